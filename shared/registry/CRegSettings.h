#pragma once
// CRegSettings: reads, writes and deletes text values below one base key of the per-user
// store. A section is a sub-key of Key; the value name "*" stands for the section's default
// (unnamed) value. Nothing here ever raises: failures read as the default or return false.

#include <QString>

class CRegSettings {
public:
    QString Key = QStringLiteral("Software\\Microsoft\\Windows");

    // The stored text, or the default when the section or value is missing or empty.
    QString GetSetting(const QString& section, const QString& name, const QString& def) const;
    bool SaveSetting(const QString& section, const QString& name, const QString& setting) const;
    // With an empty name: removes the whole section (and nothing above it).
    bool DeleteSetting(const QString& section, const QString& name) const;

private:
    QString fullKey(const QString& section) const;
};
