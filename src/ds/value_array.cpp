#include "ds/value_array.h"

#include "platform/memory_manager.h"

bool DsValueArray::Resize(int capacity) {
  if (capacity <= 0) {
    Free();
    return true;
  }
  if (capacity == capacity_) return true;
  // The manager never shrinks a block; slots past a shrink are cleared again
  // below when the array grows back over them.
  void* grown = MemRealloc(data_, static_cast<size_t>(capacity) * sizeof(KXValue), __FILE__, __LINE__);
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
  MemFree(data_);
  data_ = nullptr;
  capacity_ = 0;
}
