// The order a priority queue's best entry is found in without a scan.
//
// A priority queue answers its lowest (or highest) priority by a scan that
// keeps the first entry of those no later entry beats by more than the
// precision. While every priority is a finite real, a binary heap over
// the entry indices, ordered by (priority, index), gives its root as that
// scan's answer whenever no other priority lies within the precision of
// the root's without being equal to it: then every entry either ties the
// root exactly (and the lowest index of those wins, as in the scan) or
// loses to it outright. Answer() says when that holds; otherwise the
// queue scans as before.
#pragma once

#include <vector>

#include "values/value.h"

class PriorityHeap {
  public:
    explicit PriorityHeap(bool maximum) : maximum_(maximum) {}

    bool Built() const { return built_; }
    // Forgets the order (the queue's entries changed wholesale).
    void Drop();
    // Orders entries 0 .. count-1 of p, each a finite real.
    void Build(const KXValue* p, int count);

    // Entry `entry` was added (the last one, its priority a finite real).
    void Added(const KXValue* p, int entry);
    // Entry `entry` is about to go; p still holds every entry.
    void Removing(const KXValue* p, int entry);
    // The last entry `from` now lies at `to` (its priority moved with it).
    void Moved(const KXValue* p, int from, int to);
    // Entry `entry`'s priority changed (to a finite real).
    void Changed(const KXValue* p, int entry);

    // The scan's answer, or -1 when a priority near the best one may change
    // it (or the entries tying the best are too many to look through).
    int Answer(const KXValue* p, double precision) const;

  private:
    bool Before(const KXValue* p, int a, int b) const;
    void Place(int at, int entry);
    void SiftUp(const KXValue* p, int at);
    void SiftDown(const KXValue* p, int at);

    bool maximum_;
    bool built_ = false;
    std::vector<int> heap_;      // entry indices, the best first
    std::vector<int> position_;  // each entry's place in heap_
};
