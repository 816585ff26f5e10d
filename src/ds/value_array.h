#pragma once
// Growable inline storage of values for the data structures: one array per
// structure, grown by reallocation, new slots zero-filled (so they read as the
// real 0). It never releases values by itself: the structure decides which
// slots hold live references.
#include <cstddef>
#include <cstring>
#include <type_traits>

#include "ds/value_ops.h"

static_assert(std::is_trivially_copyable_v<KXValue>, "slots are moved as raw 16-byte blocks");

class DsValueArray {
  public:
    DsValueArray() = default;
    DsValueArray(const DsValueArray&) = delete;
    DsValueArray& operator=(const DsValueArray&) = delete;
    DsValueArray(DsValueArray&& o) noexcept : data_(o.data_), capacity_(o.capacity_) {
        o.data_ = nullptr;
        o.capacity_ = 0;
    }
    DsValueArray& operator=(DsValueArray&& o) noexcept {
        if (this != &o) {
            Free();
            data_ = o.data_;
            capacity_ = o.capacity_;
            o.data_ = nullptr;
            o.capacity_ = 0;
        }
        return *this;
    }
    ~DsValueArray() { Free(); }

    // Changes the slot count; slots added are zero-filled. Shrinking drops the
    // tail without releasing it. Returns false (and keeps the old array) when
    // memory runs out.
    bool Resize(int capacity);
    // Frees the storage without releasing the values.
    void Free();

    KXValue* data() { return data_; }
    const KXValue* data() const { return data_; }
    int capacity() const { return capacity_; }
    KXValue& operator[](int i) { return data_[i]; }
    const KXValue& operator[](int i) const { return data_[i]; }

  private:
    KXValue* data_ = nullptr;
    int capacity_ = 0;
};
