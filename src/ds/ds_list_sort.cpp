#include "ds/ds_list_sort.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "ds/ds_compare.h"
#include "ds/value_ops.h"

namespace {

// An item's sort key and its place in the list.
template <typename Key>
struct Keyed {
    Key key;
    int index;
};

// Puts the items in the order of the keys (already sorted): a stable
// ascending sort, reversed whole for descending. Reversing a stable
// ascending order gives exactly what the insertion sort gives descending:
// greater items first, equal ones last-in first.
template <typename Key>
void Arrange(KXValue* items, std::vector<Keyed<Key>>& keys, bool ascending) {
    if (!ascending) std::reverse(keys.begin(), keys.end());
    std::vector<KXValue> moved(keys.size());
    for (size_t i = 0; i < keys.size(); ++i) moved[i] = items[keys[i].index];
    std::memcpy(static_cast<void*>(items), moved.data(), moved.size() * sizeof(KXValue));
}

template <typename Key, typename Less>
std::vector<Keyed<Key>> SortedKeys(std::vector<Keyed<Key>> keys, Less less) {
    std::stable_sort(keys.begin(), keys.end(),
                     [&](const Keyed<Key>& a, const Keyed<Key>& b) { return less(a.key, b.key); });
    return keys;
}

// Reals and booleans (a boolean holds its real) compare by their difference
// within the precision. Sorted by exact value, the comparison agrees with
// exact order when no two neighbours differ by a nonzero amount within the
// precision: a difference of values further apart is at least as large
// (rounding is monotone). Otherwise near values chain and the list has no
// single order. Not-a-number, infinities and a precision that is not a
// number break the comparison too.
bool SortReals(KXValue* items, int count, bool ascending, double precision) {
    if (!(precision >= 0) || std::isinf(precision)) return false;
    std::vector<Keyed<double>> keys(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const double d = dsv::RealOf(items[i]);
        if (!std::isfinite(d)) return false;
        keys[static_cast<size_t>(i)] = {d, i};
    }
    keys = SortedKeys(std::move(keys), [](double a, double b) { return a < b; });
    for (size_t i = 1; i < keys.size(); ++i) {
        const double gap = keys[i].key - keys[i - 1].key;
        if (gap != 0 && gap <= precision) return false;
    }
    Arrange(items, keys, ascending);
    return true;
}

// Integers of either width compare as 64-bit values: a total order.
void SortIntegers(KXValue* items, int count, bool ascending) {
    std::vector<Keyed<int64_t>> keys(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const KXValue& v = items[i];
        keys[static_cast<size_t>(i)] = {dsv::KindOf(v) == dsv::kInt32 ? dsv::Int32Of(v) : dsv::Int64Of(v), i};
    }
    keys = SortedKeys(std::move(keys), [](int64_t a, int64_t b) { return a < b; });
    Arrange(items, keys, ascending);
}

// Texts compare bytewise, a total order; a string without text is greater
// than every nonempty text both ways round, so it is left to the insertion
// sort.
bool SortTexts(KXValue* items, int count, bool ascending) {
    std::vector<Keyed<const char*>> keys(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const char* text = dsv::TextOf(items[i]);
        if (!text) return false;
        keys[static_cast<size_t>(i)] = {text, i};
    }
    keys = SortedKeys(std::move(keys), [](const char* a, const char* b) { return std::strcmp(a, b) < 0; });
    Arrange(items, keys, ascending);
    return true;
}

enum class ItemClass { kReals, kIntegers, kTexts, kOther };

ItemClass ClassOf(uint32_t kind) {
    switch (kind) {
        case dsv::kReal:
        case dsv::kBool:
            return ItemClass::kReals;
        case dsv::kInt32:
        case dsv::kInt64:
            return ItemClass::kIntegers;
        case dsv::kString:
            return ItemClass::kTexts;
        default:
            return ItemClass::kOther;
    }
}

}  // namespace

void DS_InsertionSortItems(KXValue* items, int count, bool ascending, double precision) {
    for (int i = 1; i < count; ++i) {
        for (int j = i; j >= 1; --j) {
            const bool greater = DS_CompareValues(items[j - 1], items[j], precision) > 0;
            if (greater != ascending) break;
            std::swap(items[j - 1], items[j]);
        }
    }
}

void DS_SortItems(KXValue* items, int count, bool ascending, double precision) {
    if (count < 2) return;
    const ItemClass first = ClassOf(dsv::KindOf(items[0]));
    bool oneClass = first != ItemClass::kOther;
    for (int i = 1; i < count && oneClass; ++i) oneClass = ClassOf(dsv::KindOf(items[i])) == first;
    if (oneClass) {
        switch (first) {
            case ItemClass::kReals:
                if (SortReals(items, count, ascending, precision)) return;
                break;
            case ItemClass::kIntegers:
                SortIntegers(items, count, ascending);
                return;
            case ItemClass::kTexts:
                if (SortTexts(items, count, ascending)) return;
                break;
            case ItemClass::kOther:
                break;
        }
    }
    DS_InsertionSortItems(items, count, ascending, precision);
}
