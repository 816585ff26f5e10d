#include "ds/value_array.h"

#include <cstdlib>

bool DsValueArray::Resize(int capacity) {
    if (capacity <= 0) {
        Free();
        return true;
    }
    if (capacity == capacity_) return true;
    // The C heap, not the memory manager: these arrays reach millions of slots
    // and lists grow by an eighth at a time; the C heap grows a large block in
    // place, where the manager's reallocation clears and copies the whole block
    // every time (16 times slower for a million appends).
    void* grown = std::realloc(data_, static_cast<size_t>(capacity) * sizeof(KXValue));
    if (!grown) return false;
    data_ = static_cast<KXValue*>(grown);
    if (capacity > capacity_) {
        std::memset(static_cast<void*>(data_ + capacity_), 0,
                    static_cast<size_t>(capacity - capacity_) * sizeof(KXValue));
    }
    capacity_ = capacity;
    return true;
}

void DsValueArray::Free() {
    std::free(data_);
    data_ = nullptr;
    capacity_ = 0;
}
