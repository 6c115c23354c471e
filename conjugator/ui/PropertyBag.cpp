/*
 * Stores named values in a list and matches names without regard to case. WriteProperty removes
 * the old entry before adding a new one, so a name occurs at most once and ReadProperty can return
 * the first match.
 */
#include "PropertyBag.h"

QVariant PropertyBag::ReadProperty(const QString& name, const QVariant& defaultValue) const
{
    for (const auto& [key, value] : entries_)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return defaultValue;
}

void PropertyBag::WriteProperty(const QString& name, const QVariant& value, const QVariant& defaultValue)
{
    // The old entry goes even when the new value is the default, which is how a property returns
    // to unwritten. A rewritten property moves to the end of the order. The loop must stop after
    // erase, which invalidates the iterator.
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->first.compare(name, Qt::CaseInsensitive) == 0) {
            entries_.erase(it);
            break;
        }
    }
    if (value != defaultValue)
        entries_.append({name, value});
}

QStringList PropertyBag::Names() const
{
    QStringList names;
    for (const auto& entry : entries_)
        names.append(entry.first);
    return names;
}
