#include "vm/string_handles.h"

#include <cstring>

namespace vmstr {

// Never destroyed: records still held by handles stay reachable.
Table& Strings() {
    static Table* table = new Table;
    return *table;
}

uint32_t NewCopy(const char* text) { return Adopt(new RefCountedString(text)); }

uint32_t NewCopy(const char* text, uint32_t length) {
    auto* record = new RefCountedString(length);
    if (length) std::memcpy(record->m_Thing, text, length);
    record->m_Thing[length] = '\0';
    return Adopt(record);
}

}  // namespace vmstr
