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

namespace {

struct ConstantEntry {
    const char* source = nullptr;  // the table's text the record was made from
    RefCountedString* record = nullptr;
};

std::vector<ConstantEntry>& Constants() {
    static auto* constants = new std::vector<ConstantEntry>;
    return *constants;
}

}  // namespace

uint32_t Constant(uint32_t index, const char* text, uint32_t length) {
    if (text == nullptr || length == 0) return 0;
    std::vector<ConstantEntry>& constants = Constants();
    if (index >= constants.size()) constants.resize(static_cast<size_t>(index) + 1);
    ConstantEntry& e = constants[index];
    // A table replaced in place (tests, a new game at the same address)
    // shows as a different text: the entry is made again.
    if (e.record && e.source == text && e.record->m_size == length &&
        std::memcmp(e.record->m_Thing, text, length) == 0) {
        e.record->IncRef();
        return Adopt(e.record);
    }
    if (e.record) e.record->DecRef();
    e.record = new RefCountedString(length);
    std::memcpy(e.record->m_Thing, text, length);
    e.source = text;
    e.record->IncRef();
    return Adopt(e.record);
}

void ForgetConstants() {
    std::vector<ConstantEntry>& constants = Constants();
    for (ConstantEntry& e : constants)
        if (e.record) e.record->DecRef();
    constants.clear();
    constants.shrink_to_fit();
}

}  // namespace vmstr
