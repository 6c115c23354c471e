#pragma once
// PropertyBag: the stored properties of a control, in the order they were written.
// A property is written only when it differs from its default; reading one that was
// never written gives the default.

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

class PropertyBag {
public:
    QVariant ReadProperty(const QString& name, const QVariant& defaultValue = {}) const;
    void WriteProperty(const QString& name, const QVariant& value, const QVariant& defaultValue = {});

    // The written names, in order.
    QStringList Names() const;

private:
    QList<QPair<QString, QVariant>> entries_;
};
