/*
 * Serves reads, writes and seeks from one byte vector and one shared position. Open fills the
 * vector or leaves it empty, block and text writes both grow it through WriteAt, and Close hands
 * all of it to LoadSave_WriteFile. Until Close runs nothing written reaches the save area, so a
 * handle that is merely destroyed loses its changes. Nothing here locks, so two threads must not
 * use one handle at once.
 */
#include "platform/file_handle.h"

#include "platform/save_area.h"

#include <algorithm>
#include <locale.h>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

bool IsSpace(uint8_t c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

bool IsDigit(uint8_t c) { return c >= '0' && c <= '9'; }

// Length of the decimal number at the start of [p, end): optional sign,
// digits with an optional fraction (at least one digit), optional exponent.
size_t ScanNumber(const uint8_t* p, const uint8_t* end) {
    const uint8_t* q = p;
    if (q < end && (*q == '+' || *q == '-')) ++q;
    size_t digits = 0;
    while (q < end && IsDigit(*q)) {
        ++q;
        ++digits;
    }
    if (q < end && *q == '.') {
        ++q;
        while (q < end && IsDigit(*q)) {
            ++q;
            ++digits;
        }
    }
    // The digits on both sides of the point are counted together, so "5." and ".5" both give 2,
    // while "-." gives 0.
    if (digits == 0) return 0;
    if (q < end && (*q == 'e' || *q == 'E')) {
        const uint8_t* e = q + 1;
        if (e < end && (*e == '+' || *e == '-')) ++e;
        // The exponent is taken only when a digit follows it: "12e+x" gives 2 and leaves "e+x"
        // unread.
        if (e < end && IsDigit(*e)) {
            while (e < end && IsDigit(*e)) ++e;
            q = e;
        }
    }
    return static_cast<size_t>(q - p);
}

// Files keep the 32-bit size limit of the file built-ins; a write that would
// grow past it (after a far seek, say) writes nothing.
constexpr uint64_t kMaxFileSize = 0x7FFFFFFF;

bool WriteAt(FileHandle& h, const uint8_t* data, size_t n) {
    uint64_t pos = static_cast<uint64_t>(h.position);
    // Subtracting from the limit, rather than adding n to pos, keeps the test free of overflow. At
    // position 0x7FFFFFFF a single byte is refused.
    if (pos > kMaxFileSize || n > kMaxFileSize - pos) return false;
    // A gap left by a seek past the end is filled with zeros: 2 bytes written at position 10 of a
    // 4-byte file make 12 bytes, with 4 to 9 zero.
    if (pos + n > h.bytes.size()) h.bytes.resize(static_cast<size_t>(pos + n), 0);
    std::memcpy(h.bytes.data() + pos, data, n);
    h.position += static_cast<int64_t>(n);
    return true;
}

}  // namespace

std::unique_ptr<FileHandle> FileHandle_Open(const char* name, const char* mode) {
    if (name == nullptr || mode == nullptr) return nullptr;
    bool text = std::strchr(mode, 't') != nullptr;
    bool read = std::strchr(mode, 'r') != nullptr;
    bool write = std::strchr(mode, 'w') != nullptr;
    bool append = std::strchr(mode, 'a') != nullptr;
    bool canWrite = write || append || std::strchr(mode, '+') != nullptr;

    std::unique_ptr<FileHandle> handle;
    // Mode "w" alone skips the load, so the handle starts empty and Close replaces the old
    // contents. "r+" keeps them.
    if (read || append) {
        // The save area first: that is where writes go.
        std::optional<FileBytes> bytes = LoadSave_ReadSaveOrBundleFile(name);
        if (bytes) {
            handle = std::make_unique<FileHandle>();
            handle->bytes = std::move(*bytes);
            // The mark stays in the bytes: the position starts at 3, write-back preserves it, and
            // a seek to 0 lands on it.
            if (text && handle->bytes.size() > 2 && handle->bytes[0] == 0xEF && handle->bytes[1] == 0xBB &&
                handle->bytes[2] == 0xBF)
                handle->position = 3;
        }
    }
    if (canWrite) {
        if (!handle)
            handle = std::make_unique<FileHandle>();
        else if (append)
            handle->position = static_cast<int64_t>(handle->bytes.size());
        handle->name = name;
        // Set at opening, not at the first write, so Close writes the bytes back even when nothing
        // changed.
        handle->writeBack = true;
    }
    if (handle) handle->text = text;
    return handle;
}

bool FileHandle_Close(std::unique_ptr<FileHandle> handle) {
    // Null, read-only and nameless handles have nothing to write, which counts as success. The
    // handle is destroyed on return, even after a failed write.
    if (!handle || !handle->writeBack || handle->name.empty()) return true;
    return LoadSave_WriteFile(handle->name.c_str(), handle->bytes.data(), handle->bytes.size());
}

size_t FileHandle_Read(void* destination, size_t size, size_t count, FileHandle& handle) {
    if (size == 0 || count == 0 || destination == nullptr) return 0;
    int64_t left = static_cast<int64_t>(handle.bytes.size()) - handle.position;
    if (left <= 0) return 0;
    // Only whole items are read: with 10 bytes left, size 4 and count 5 give 2 items, and the last
    // 2 bytes stay unread. Limiting the count first also keeps the product within what is left.
    size_t items = std::min(count, static_cast<size_t>(left) / size);
    size_t n = items * size;
    std::memcpy(destination, handle.bytes.data() + handle.position, n);
    handle.position += static_cast<int64_t>(n);
    return items;
}

size_t FileHandle_Write(const void* source, size_t size, size_t count, FileHandle& handle) {
    // The division catches a size times count that would wrap around. WriteAt stores everything or
    // nothing, so the result is count or 0, never a part.
    if (size == 0 || count == 0 || source == nullptr || count > SIZE_MAX / size) return 0;
    return WriteAt(handle, static_cast<const uint8_t*>(source), size * count) ? count : 0;
}

int FileHandle_ReadChar(FileHandle& handle) {
    // A stored 0xFF byte gives the same result as the end, so callers need FileHandle_Eof before
    // the read to tell them apart.
    int c = 0xFF;
    if (handle.position < static_cast<int64_t>(handle.bytes.size()))
        c = handle.bytes[static_cast<size_t>(handle.position)];
    ++handle.position;
    return c;
}

int FileHandle_ReadReal(FileHandle& handle, double& out) {
    const int64_t size = static_cast<int64_t>(handle.bytes.size());
    while (handle.position < size && IsSpace(handle.bytes[static_cast<size_t>(handle.position)])) ++handle.position;
    out = 0;
    if (handle.position >= size) return 0;
    const uint8_t* start = handle.bytes.data() + handle.position;
    size_t length = ScanNumber(start, handle.bytes.data() + size);
    // The white space stays consumed and out stays 0. For "  12.5abc" the result is 4, without the
    // 2 spaces, and the position moves by 6.
    if (length == 0) return 0;
    // Converted from a terminated copy (the data has no terminator of its
    // own) in the "C" locale, whatever decimal mark the process locale uses.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    std::string number(reinterpret_cast<const char*>(start), length);
    // Only if the "C" locale could not be made does the process locale's decimal mark apply.
    out = cLocale ? strtod_l(number.c_str(), nullptr, cLocale) : std::strtod(number.c_str(), nullptr);
    handle.position += static_cast<int64_t>(length);
    return static_cast<int>(length);
}

size_t FileHandle_WriteText(FileHandle& handle, const char* text) {
    if (text == nullptr || *text == '\0') return 0;
    std::string out;
    for (const char* p = text; *p; ++p) {
        // The test for the first character keeps p[-1] inside the text. "a\nb" becomes 4 bytes,
        // and the count returned includes the added CR.
        if (*p == '\n' && (p == text || p[-1] != '\r')) out.push_back('\r');
        out.push_back(*p);
    }
    return WriteAt(handle, reinterpret_cast<const uint8_t*>(out.data()), out.size()) ? out.size() : 0;
}

int64_t FileHandle_Seek(FileHandle& handle, int64_t offset, int origin) {
    // An origin other than 1 or 2 counts from the start.
    int64_t base = origin == 1 ? handle.position : origin == 2 ? static_cast<int64_t>(handle.bytes.size()) : 0;
    // There is no upper bound: past the end, reads give 0 items and Eof is true, and the file
    // grows only on a write.
    handle.position = std::max<int64_t>(0, base + offset);
    return handle.position;
}

int64_t FileHandle_Tell(const FileHandle& handle) { return handle.position; }

bool FileHandle_Eof(const FileHandle& handle) { return handle.position >= static_cast<int64_t>(handle.bytes.size()); }

bool FileHandle_Eoln(const FileHandle& handle) {
    // Testing the end first also keeps the index below within the bytes.
    if (FileHandle_Eof(handle)) return true;
    uint8_t c = handle.bytes[static_cast<size_t>(handle.position)];
    // Either half of a CR LF pair counts, so after passing the CR the line end is still reported
    // at the LF.
    return c == '\r' || c == '\n';
}
