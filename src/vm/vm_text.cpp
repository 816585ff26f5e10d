// Text tests and copies shared by the instruction handlers and conversions.
#include "platform/memory_manager.h"
#include "vm/vm_text.h"

#include <cstring>
#include <new>

#include "platform/memory_manager.h"
#include "values/value.h"

char* String_CopyWithLength(const char* text, uint32_t* length) {
    if (!text) {
        if (length) *length = 0;
        return nullptr;
    }
    size_t n = std::strlen(text);
    // Set before the allocation, so a null result can still come with a nonzero length.
    if (length) *length = static_cast<uint32_t>(n);
    char* copy = static_cast<char*>(MemAlloc(n + 1, "vm/vm_text.cpp", __LINE__, false));
    if (copy) std::memcpy(copy, text, n + 1);
    return copy;
}

int String_BoundedLength(const char* p, int n) {
    // A negative n must stop here, as the cast to size_t below would turn it into a huge count.
    if (!p || n <= 0) return 0;
    const void* nul = std::memchr(p, 0, static_cast<size_t>(n));
    return nul ? static_cast<int>(static_cast<const char*>(nul) - p) : n;
}

void KXValue_SetStringCopy(KXValue* value, const RefCountedString* source) {
    RefCountedString* copy = nullptr;
    if (source) {
        // A source without text still gives value a string object; only a null source leaves its
        // pointer null.
        copy = source->m_Thing ? RefCountedString::MakeCopy(source->m_Thing, source->m_size)
                               : RefCountedString::MakeRoom(0);
    }
    // Released only after the copy is made, since source may be the very string value holds.
    if (KXValue_NeedsRelease(value)) KXValue_Release(value);
    value->v64 = 0;
    value->flags = 0;
    value->kind = VALUE_STRING;
    value->pRefString = copy;
}
