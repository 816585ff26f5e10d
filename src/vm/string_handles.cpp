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

std::vector<RefCountedString*>& Constants() {
    static auto* constants = new std::vector<RefCountedString*>;
    return *constants;
}

}  // namespace

uint32_t CachedConstant(uint32_t index) {
    std::vector<RefCountedString*>& constants = Constants();
    if (index >= constants.size() || constants[index] == nullptr) return 0;
    constants[index]->IncRef();
    return Adopt(constants[index]);
}

uint32_t Constant(uint32_t index, const char* text, uint32_t length) {
    if (text == nullptr || length == 0) return 0;
    std::vector<RefCountedString*>& constants = Constants();
    if (index >= constants.size()) constants.resize(static_cast<size_t>(index) + 1, nullptr);
    RefCountedString*& record = constants[index];
    if (record) record->DecRef();
    record = new RefCountedString(length);
    std::memcpy(record->m_Thing, text, length);
    record->IncRef();
    return Adopt(record);
}

void ForgetConstants() {
    std::vector<RefCountedString*>& constants = Constants();
    for (RefCountedString* record : constants)
        if (record) record->DecRef();
    constants.clear();
    constants.shrink_to_fit();
}

}  // namespace vmstr
