#include "ds/priority_heap.h"

#include <utility>

namespace {

// Entries tying the best one that Answer looks through before it leaves
// the question to the scan (a queue of many equal priorities).
constexpr int kMaxTiesLooked = 64;

}  // namespace

void PriorityHeap::Drop() {
    built_ = false;
    heap_.clear();
    position_.clear();
}

bool PriorityHeap::Before(const KXValue* p, int a, int b) const {
    const double x = p[a].val, y = p[b].val;
    if (x != y) return maximum_ ? x > y : x < y;
    return a < b;
}

void PriorityHeap::Place(int at, int entry) {
    heap_[static_cast<size_t>(at)] = entry;
    position_[static_cast<size_t>(entry)] = at;
}

void PriorityHeap::SiftUp(const KXValue* p, int at) {
    const int entry = heap_[static_cast<size_t>(at)];
    while (at > 0) {
        const int parent = (at - 1) / 2;
        const int above = heap_[static_cast<size_t>(parent)];
        if (!Before(p, entry, above)) break;
        Place(at, above);
        at = parent;
    }
    Place(at, entry);
}

void PriorityHeap::SiftDown(const KXValue* p, int at) {
    const int size = static_cast<int>(heap_.size());
    const int entry = heap_[static_cast<size_t>(at)];
    for (;;) {
        int child = 2 * at + 1;
        if (child >= size) break;
        if (child + 1 < size && Before(p, heap_[static_cast<size_t>(child + 1)], heap_[static_cast<size_t>(child)]))
            ++child;
        const int below = heap_[static_cast<size_t>(child)];
        if (!Before(p, below, entry)) break;
        Place(at, below);
        at = child;
    }
    Place(at, entry);
}

void PriorityHeap::Build(const KXValue* p, int count) {
    heap_.resize(static_cast<size_t>(count));
    position_.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) Place(i, i);
    for (int i = count / 2 - 1; i >= 0; --i) SiftDown(p, i);
    built_ = true;
}

void PriorityHeap::Added(const KXValue* p, int entry) {
    heap_.push_back(entry);
    if (position_.size() <= static_cast<size_t>(entry)) position_.resize(static_cast<size_t>(entry) + 1);
    position_[static_cast<size_t>(entry)] = static_cast<int>(heap_.size()) - 1;
    SiftUp(p, static_cast<int>(heap_.size()) - 1);
}

void PriorityHeap::Removing(const KXValue* p, int entry) {
    const int at = position_[static_cast<size_t>(entry)];
    // (The last entry's place goes with it; another moves in by Moved.)
    if (static_cast<size_t>(entry) + 1 == position_.size()) position_.pop_back();
    const int last = heap_.back();
    heap_.pop_back();
    if (last == entry) return;
    // The heap's last node fills the hole, then finds its place either way.
    Place(at, last);
    SiftUp(p, at);
    SiftDown(p, position_[static_cast<size_t>(last)]);
}

void PriorityHeap::Moved(const KXValue* p, int from, int to) {
    const int at = position_[static_cast<size_t>(from)];
    Place(at, to);
    position_.resize(static_cast<size_t>(from));
    // Same priority, lower index: it can only come earlier.
    SiftUp(p, at);
}

void PriorityHeap::Changed(const KXValue* p, int entry) {
    SiftUp(p, position_[static_cast<size_t>(entry)]);
    SiftDown(p, position_[static_cast<size_t>(entry)]);
}

int PriorityHeap::Answer(const KXValue* p, double precision) const {
    if (heap_.empty()) return -1;
    const int best = heap_[0];
    const double b = p[best].val;
    // The entries equal to the best form a subtree at the root; the
    // priority nearest the best among the rest is a child of that subtree.
    int pending[kMaxTiesLooked];
    int count = 0, looked = 0;
    pending[count++] = 0;
    bool found = false;
    double nearest = 0;
    const int size = static_cast<int>(heap_.size());
    while (count > 0) {
        const int at = pending[--count];
        for (int child = 2 * at + 1; child <= 2 * at + 2 && child < size; ++child) {
            const double v = p[heap_[static_cast<size_t>(child)]].val;
            if (v == b) {
                if (++looked >= kMaxTiesLooked || count == kMaxTiesLooked) return -1;
                pending[count++] = child;
            } else if (!found || (maximum_ ? v > nearest : v < nearest)) {
                nearest = v;
                found = true;
            }
        }
    }
    // The scan keeps the best against an entry only when the difference it
    // works out (the same subtraction) passes the precision.
    if (found && !(maximum_ ? b - nearest > precision : b - nearest < -precision)) return -1;
    return best;
}
