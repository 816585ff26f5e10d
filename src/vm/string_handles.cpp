#include "vm/string_handles.h"

#include <cstring>

namespace vmstr {

uint32_t NewCopy(const char* text) { return Adopt(RefCountedString::Make(text)); }

uint32_t NewCopy(const char* text, uint32_t length) { return Adopt(RefCountedString::MakeCopy(text, length)); }

namespace {

// The pinned handle of each string-table entry made so far (0: none yet).
std::vector<uint32_t>& Constants() {
    static auto* constants = new std::vector<uint32_t>;
    return *constants;
}

}  // namespace

uint32_t g_constantsGeneration = 1;

RefCountedString* ConstantRecord(uint32_t index) {
    const std::vector<uint32_t>& constants = Constants();
    if (index >= constants.size() || constants[index] == 0) return nullptr;
    return Get(constants[index]);
}

uint32_t CachedConstant(uint32_t index) {
    const std::vector<uint32_t>& constants = Constants();
    if (index >= constants.size() || constants[index] == 0) return 0;
    const uint32_t h = constants[index];
    Strings().pinned[h & ~kPinnedBit]->IncRef();
    return h;
}

uint32_t Constant(uint32_t index, const char* text, uint32_t length) {
    // Only an entry without a text is the null string; an entry of length 0
    // is the empty text, the same string as an empty text made at run time.
    if (text == nullptr) return 0;
    std::vector<uint32_t>& constants = Constants();
    std::vector<RefCountedString*>& pinned = Strings().pinned;
    if (index >= constants.size()) constants.resize(static_cast<size_t>(index) + 1, 0);
    if (pinned.size() >= kPinnedBit - 1) return NewCopy(text, length);  // the list is full: a plain copy
    auto* record = RefCountedString::MakeCopy(text, length);
    if (record == nullptr || record->m_Thing == nullptr) {
        RefCountedString_Release(record);
        return NewCopy(text, length);
    }
    // The record lives until the process ends: its copies count nothing.
    record->MakeImmortal();
    pinned.push_back(record);  // the list's reference
    const uint32_t h = kPinnedBit | static_cast<uint32_t>(pinned.size() - 1);
    constants[index] = h;
    record->IncRef();  // the handle's
    return h;
}

void ForgetConstants() {
    // Records stay in the pinned list: handles to them may still be held.
    std::vector<uint32_t>& constants = Constants();
    constants.clear();
    constants.shrink_to_fit();
    if (++g_constantsGeneration == 0) g_constantsGeneration = 1;
}

}  // namespace vmstr
