/*
 * Keeps search hits as rows and builds a row's text when the view asks for it. Batches enter
 * through append and a full replacement through setLines; both hand each new row to measure, which
 * raises the running maximum that FoundDelegate turns into the row width. Character widths are
 * cached for the current font, so changing the font empties the caches and measures every row
 * again.
 */
#include "FoundModel.h"

#include "tools/find/FindCriteria.h"

#include <QFontMetrics>

FoundModel::FoundModel(QObject* parent) : QAbstractListModel(parent) { latin_.fill(-1); }

void FoundModel::setFont(const QFont& font)
{
    font_ = font;
    // -1 marks a width not taken yet. The cached widths belong to the old font, so they must go
    // before the rows are measured below.
    latin_.fill(-1);
    other_.clear();
    widest_ = 0;
    for (const Row& r : rows_)
        measure(r);
}

int FoundModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

QVariant FoundModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= count())
        return {};
    return line(index.row());
}

QString FoundModel::line(int row) const
{
    const Row& r = rows_[std::size_t(row)];
    return r.length < 0 ? r.path : ResultLine(r.path, r.length);
}

QStringList FoundModel::lines() const
{
    QStringList out;
    out.reserve(count());
    for (int i = 0; i < count(); ++i)
        out << line(i);
    return out;
}

void FoundModel::append(std::vector<FindHit>&& hits)
{
    if (hits.empty())
        return;
    // The last row is inclusive: 5 hits after 10 rows announce rows 10 to 14. An empty batch would
    // put the last row before the first, hence the return above.
    beginInsertRows({}, count(), count() + int(hits.size()) - 1);
    rows_.reserve(rows_.size() + hits.size());
    for (FindHit& h : hits) {
        rows_.push_back({std::move(h.path), h.length});
        measure(rows_.back());
    }
    endInsertRows();
}

void FoundModel::setLines(const QStringList& lines)
{
    beginResetModel();
    rows_.clear();
    widest_ = 0;
    rows_.reserve(std::size_t(lines.size()));
    for (const QString& l : lines) {
        rows_.push_back({l, -1});
        measure(rows_.back());
    }
    endResetModel();
}

void FoundModel::clear()
{
    beginResetModel();
    rows_.clear();
    rows_.shrink_to_fit();
    widest_ = 0;
    endResetModel();
}

// Adds up the widths of single UTF-16 units, asking the font once for each different unit; kerning
// between neighbours does not count.
int FoundModel::advance(const QString& text) const
{
    int w = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        int a;
        if (u < 256) {
            a = latin_[u];
            if (a < 0)
                a = latin_[u] = QFontMetrics(font_).horizontalAdvance(c);
        } else {
            const auto it = other_.constFind(u);
            a = it != other_.constEnd() ? *it : *other_.insert(u, QFontMetrics(font_).horizontalAdvance(c));
        }
        w += a;
    }
    return w;
}

// "   1,234 bytes" after the path: digits, group separators and the words.
int FoundModel::tailWidth(std::int64_t length) const
{
    // For 1234 the loop ends with 4 digits, and (4 - 1) / 3 gives one separator; 999 gives none.
    int digits = 1;
    for (std::int64_t v = length; v >= 10; v /= 10)
        ++digits;
    return advance(QStringLiteral("    bytes")) + digits * advance(QStringLiteral("0"))
           + (digits - 1) / 3 * advance(QStringLiteral(","));
}

void FoundModel::measure(const Row& r)
{
    const int w = advance(r.path) + (r.length < 0 ? 0 : tailWidth(r.length));
    if (w > widest_)
        widest_ = w;
}

QSize FoundDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize s = QStyledItemDelegate::sizeHint(option, index);
    s.setWidth(std::max(s.width(), model_->widest() + 16));
    return s;
}
