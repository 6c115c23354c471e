#pragma once
// The names of the entries selected in a panel, in listing order: what the tests compare a
// selection with.

#include "core/VnState.h"
#include "panels/Selection.h"

#include <QStringList>
#include <cstdint>

inline QStringList SelectedNames(const VnState& st, int p)
{
    QStringList out;
    const auto& n = st.Panel[std::size_t(p)].Record.Names;
    for (std::size_t i = 0; i < n.size(); ++i)
        if (st.Panel[p].isSelected(std::int64_t(i)))
            out << n[i];
    return out;
}
