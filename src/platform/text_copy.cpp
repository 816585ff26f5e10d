#include "platform/text_copy.h"

#include "platform/console.h"

#include <cstring>
#include <mutex>

namespace {

// The skeletal-animation runtime's errors: how many and the last one's
// text, under their lock. Start-up reports those its load met; shut-down
// forgets them, so a second run reports its own and not the last run's.
struct SpineErrors {
    std::mutex lock;
    int count = 0;
    char last[1024] = {};
};
SpineErrors g_spine;

}  // namespace

std::u16string Common_CharToWide(std::string_view bytes) {
    std::u16string out;
    out.reserve(bytes.size());
    for (char c : bytes) out.push_back(static_cast<char16_t>(static_cast<unsigned char>(c)));
    return out;
}

std::string Common_WideToChar(std::u16string_view wide) {
    std::string out;
    out.reserve(wide.size());
    for (char16_t u : wide) out.push_back(static_cast<char>(u & 0xFF));
    return out;
}

std::optional<std::string> String_TrimCopy(const char* text) {
    if (text == nullptr) return std::nullopt;
    const unsigned char* begin = reinterpret_cast<const unsigned char*>(text);
    const unsigned char* end = begin + std::strlen(text);
    while (begin < end && *begin <= 32) ++begin;
    while (end > begin && end[-1] <= 32) --end;
    return std::string(reinterpret_cast<const char*>(begin), static_cast<size_t>(end - begin));
}

void Spine_ErrorSink(const char* text) {
    if (text == nullptr) text = "";
    DebugConsole().Output("Spine Error:%s\n", text);
    std::lock_guard<std::mutex> guard(g_spine.lock);
    std::strncpy(g_spine.last, text, sizeof g_spine.last - 1);
    g_spine.last[sizeof g_spine.last - 1] = '\0';
    ++g_spine.count;
}

int Spine_ErrorCount() {
    std::lock_guard<std::mutex> guard(g_spine.lock);
    return g_spine.count;
}

void Spine_ForgetErrors() {
    std::lock_guard<std::mutex> guard(g_spine.lock);
    g_spine.count = 0;
    g_spine.last[0] = '\0';
}

std::string Spine_LastError() {
    std::lock_guard<std::mutex> guard(g_spine.lock);
    return g_spine.last;
}
