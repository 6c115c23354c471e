#pragma once
// CSortedCollection: a 1-based list of values that keeps itself in ascending order
// while Sorted is on, drops values it already holds and finds values by binary search.
// Each item may carry a text key, unique within the list, to fetch it by.
// The ending sets of the conjugation rules are two of these.

#include <QString>

#include <stdexcept>
#include <vector>

template <typename T>
class CSortedCollection {
    struct Entry {
        T value;
        QString key;  // empty: no key
    };

public:
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;

        const_iterator() = default;
        explicit const_iterator(typename std::vector<Entry>::const_iterator it) : it_(it) {}
        const T& operator*() const { return it_->value; }
        const T* operator->() const { return &it_->value; }
        const_iterator& operator++() { ++it_; return *this; }
        const_iterator operator++(int) { auto old = *this; ++it_; return old; }
        bool operator==(const const_iterator&) const = default;

    private:
        typename std::vector<Entry>::const_iterator it_;
    };

    bool Sorted = true;

    // Sorted: inserts in order and returns quietly when the value is already held
    // (its key is then not stored). Not sorted: appends. A key already used by
    // another item throws std::invalid_argument and adds nothing.
    void Add(const T& Value, const QString& sKey = {})
    {
        if (!Sorted || items_.empty()) {
            insertAt(items_.size(), Value, sKey);
            return;
        }
        int lo = 1;
        int hi = Count();
        int mid = 0;
        while (hi >= lo) {
            mid = (lo + hi) / 2;
            const T& probe = at(mid);
            if (probe < Value) {
                lo = mid + 1;
            } else if (probe == Value) {
                return;
            } else {
                hi = mid - 1;
            }
        }
        // mid < lo: the last step moved lo, so the value belongs after mid.
        insertAt(mid < lo ? mid : mid - 1, Value, sKey);
    }

    // The item at a position (1 to Count); throws std::out_of_range otherwise.
    const T& Item(int position) const
    {
        if (position < 1 || position > Count())
            throw std::out_of_range("CSortedCollection: no item at this position");
        return at(position);
    }

    // The item with this key; throws std::out_of_range when no item has it.
    const T& Item(const QString& key) const
    {
        const int position = keyPosition(key);
        if (position == 0)
            throw std::out_of_range("CSortedCollection: no item with this key");
        return at(position);
    }

    const T& operator[](int position) const { return Item(position); }

    // The position (1-based) of the value, or 0. Right only while the list is in order.
    int FindItem(const T& Value) const
    {
        int lo = 1;
        int hi = Count();
        while (hi >= lo) {
            const int mid = (lo + hi) / 2;
            const T& probe = at(mid);
            if (probe == Value)
                return mid;
            if (probe < Value)
                lo = mid + 1;
            else
                hi = mid - 1;
        }
        return 0;
    }

    void ReplaceItem(int position, const T& Value, const QString& sKey = {})
    {
        if (position < 1 || position > Count())
            return;
        Remove(position);
        if (Sorted)
            Add(Value, sKey);
        else
            insertAt(static_cast<std::size_t>(position - 1), Value, sKey);
    }

    int Count() const { return static_cast<int>(items_.size()); }

    void Remove(int position)
    {
        if (position > 0 && position <= Count())
            items_.erase(items_.begin() + (position - 1));
    }

    void Clear()
    {
        while (Count() > 0)
            Remove(1);
    }

    // For-each over the items in order.
    const_iterator begin() const { return const_iterator(items_.cbegin()); }
    const_iterator end() const { return const_iterator(items_.cend()); }

private:
    const T& at(int position) const { return items_[static_cast<std::size_t>(position - 1)].value; }

    int keyPosition(const QString& key) const
    {
        if (key.isEmpty())
            return 0;
        for (std::size_t i = 0; i < items_.size(); ++i)
            if (items_[i].key == key)
                return static_cast<int>(i) + 1;
        return 0;
    }

    // Inserts before the 0-based index (items_.size() appends).
    void insertAt(std::size_t index, const T& value, const QString& key)
    {
        if (keyPosition(key) != 0)
            throw std::invalid_argument("CSortedCollection: key already in use");
        items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), Entry{value, key});
    }

    std::vector<Entry> items_;
};
