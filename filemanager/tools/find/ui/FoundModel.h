#pragma once
// The find window's result list as a model: one row per hit, kept as its path and length
// and turned into its line ("C:\A.TXT   1 byte") only when a row is painted, so that a walk
// of hundreds of thousands of hits lists them at its own speed. Rows arrive in batches.
// The view's rows are all as wide as the widest line, which the model keeps from the
// font's character widths as the rows arrive (a uniform row size needs no measuring of
// every row by the view).

#include "tools/find/FindSearch.h"

#include <QAbstractListModel>
#include <QFont>
#include <QHash>
#include <QStringList>
#include <QStyledItemDelegate>

#include <array>
#include <cstdint>
#include <vector>

class FoundModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit FoundModel(QObject* parent = nullptr);

    void setFont(const QFont& font);
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // One batch of hits, appended as one insertion.
    void append(std::vector<FindHit>&& hits);
    // Replaces every row with these lines (after Delete).
    void setLines(const QStringList& lines);
    void clear();
    int count() const { return int(rows_.size()); }
    QString line(int row) const;
    QStringList lines() const;
    // Pixels of the widest line, as the font's character widths add up.
    int widest() const { return widest_; }

private:
    struct Row {
        QString path;              // the whole line when length < 0
        std::int64_t length = -1;
    };
    int advance(const QString& text) const;
    int tailWidth(std::int64_t length) const;
    void measure(const Row& row);

    std::vector<Row> rows_;
    QFont font_;
    int widest_ = 0;
    mutable std::array<int, 256> latin_{};
    mutable QHash<char16_t, int> other_;
};

// Draws the rows as the standard delegate does, every row as wide as the widest line.
class FoundDelegate : public QStyledItemDelegate {
public:
    FoundDelegate(const FoundModel* model, QObject* parent) : QStyledItemDelegate(parent), model_(model) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    const FoundModel* model_;
};
