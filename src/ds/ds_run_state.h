#pragma once
// The ds library's run state as one record: the six id tables behind ds_*
// ids and the precision every comparison is given. A run's end resets it
// (DS_FreeAll, in the ordered list of end-of-run resets); start-up finds it
// as the process began and resets nothing.
//
// An id is the index of a slot in the table of its kind; it is valid when
// 0 <= id < count and the slot is not null. Destroyed ids are reused. The
// tables own their structures.
#include <cstddef>
#include <cstdint>
#include <vector>

class CDS_Map;
class CDS_List;
class CDS_Stack;
class CDS_Queue;
class CDS_Grid;
class CDS_Priority;

// One table per kind: slots grow by 16, count is a high-water mark.
template <class T>
class DsTable {
  public:
    constexpr DsTable() = default;
    ~DsTable();
    DsTable(const DsTable&) = delete;
    DsTable& operator=(const DsTable&) = delete;

    // The first null slot, else a new slot at the end (the table growing by 16).
    int FindFreeSlot();
    // Stores `object` (owned from now on) in a slot from FindFreeSlot.
    // Each store gets a new stamp, so a holder of an id can tell its own
    // structure from a later one that reused the slot.
    void Store(int id, T* object) {
        slots_[id] = object;
        if (stamps_.size() <= static_cast<size_t>(id)) stamps_.resize(static_cast<size_t>(id) + 1);
        stamps_[static_cast<size_t>(id)] = ++lastStamp_;
    }
    // The stamp of the structure last stored at id (0: none).
    uint64_t Stamp(int id) const {
        return id >= 0 && static_cast<size_t>(id) < stamps_.size() ? stamps_[static_cast<size_t>(id)] : 0;
    }
    // Slot lookup with the id check; null for a bad id.
    T* Get(int id) const { return (id >= 0 && id < count_) ? slots_[id] : nullptr; }
    bool InRange(int id) const { return id >= 0 && id < count_; }
    // Nulls the slot, then deletes the structure (so a structure that marks its
    // own id, directly or through others, never sees itself again).
    void Destroy(int id);
    void DestroyAll();
    int Count() const { return count_; }
    int Capacity() const { return capacity_; }
    int CountAlive() const;
    T* const* Slots() const { return slots_; }

  private:
    T** slots_ = nullptr;
    int count_ = 0;
    int capacity_ = 0;
    std::vector<uint64_t> stamps_;
    uint64_t lastStamp_ = 0;
};

// The precision the data structures compare with: 1e-08 at process start
// and again after every run's end.
inline constexpr double kDSDefaultPrecision = 1e-08;

struct DsRunState {
    DsTable<CDS_Map> maps;
    DsTable<CDS_List> lists;
    DsTable<CDS_Stack> stacks;
    DsTable<CDS_Queue> queues;
    DsTable<CDS_Grid> grids;
    DsTable<CDS_Priority> priorities;
    double precision = kDSDefaultPrecision;

    // Destroys every structure, under the ds lock, and puts the precision
    // back.
    void Reset();
};

// The record lives in storage made at compile time and never torn down, so
// it is there before any static constructor runs and after every static
// destructor (producers on other threads may still reach a map at exit);
// reaching a table is a plain address, which every ds_* call pays.
namespace ds_run_detail {
union NeverDestroyed {
    DsRunState state;
    constexpr NeverDestroyed() : state() {}
    ~NeverDestroyed() {}
};
extern constinit NeverDestroyed g_run;
}  // namespace ds_run_detail

inline DsRunState& DS_Run() { return ds_run_detail::g_run.state; }

inline double DS_GetPrecision() { return DS_Run().precision; }
// Stores the absolute value of `precision`.
void DS_SetPrecision(double precision);
