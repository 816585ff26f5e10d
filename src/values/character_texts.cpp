#include "values/character_texts.h"

#include <mutex>

TwoByteCharacterTexts g_TwoByteCharacterTexts;
ThreeByteCharacterTexts g_ThreeByteCharacterTexts;

[[gnu::noinline]] RefCountedString* CharacterTexts_Make(std::atomic<RefCountedString*>* place, const char* bytes,
                                                        size_t length) {
    static std::mutex making;
    const std::lock_guard<std::mutex> hold(making);
    // Another thread may have made it while this one waited.
    if (RefCountedString* made = place->load(std::memory_order_acquire)) return made;
    RefCountedString* record = RefCountedString::MakeCopy(bytes, static_cast<uint32_t>(length));
    if (record == nullptr) return nullptr;
    if (record->m_Thing == nullptr) {
        // No room for the text: nothing is kept, and the next caller tries
        // again.
        record->DecRef();
        return nullptr;
    }
    record->MakeImmortal();
    record->MeasureShape();
    record->ComputeHash();
    // Published whole: a thread that loads the record sees its fields.
    place->store(record, std::memory_order_release);
    return record;
}
