/*
 * Maps a section and value name to a store key and value name, then hands each call to the
 * registry functions; the object's only state is Key.
 */
#include "CRegSettings.h"
#include "RegistryStore.h"

namespace {
QString valueName(const QString& name)
{
    return name == QLatin1String("*") ? QString() : name;
}
}

QString CRegSettings::fullKey(const QString& section) const
{
    // With Key "A", section "B" gives "A\B"; an empty section gives an empty key, not Key itself.
    return section.isEmpty() ? QString() : Key + QLatin1Char('\\') + section;
}

QString CRegSettings::GetSetting(const QString& section, const QString& name,
                                 const QString& def) const
{
    const auto value = registry::readValue(fullKey(section), valueName(name));
    // An empty value is indistinguishable from a missing one.
    return value && !value->isEmpty() ? *value : def;
}

bool CRegSettings::SaveSetting(const QString& section, const QString& name,
                               const QString& setting) const
{
    return registry::writeValue(fullKey(section), valueName(name), setting);
}

bool CRegSettings::DeleteSetting(const QString& section, const QString& name) const
{
    // Tested before valueName() maps "*" to an empty name, so "*" deletes just the default value
    // while "" removes the section.
    if (name.isEmpty()) {
        // Only a section directly below Key; an empty section would name Key's parent.
        if (section.isEmpty())
            return false;
        return registry::deleteKey(fullKey(section));
    }
    return registry::deleteValue(fullKey(section), valueName(name));
}
