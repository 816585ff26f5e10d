// Whole-range operations of buffers: copies, files, base64, digests, fills and
// compression. None of them aligns or moves the position.
#include <zlib.h>

#include <algorithm>
#include <cstring>

#include "ds/buffer.h"
#include "ds/buffer_base64.h"
#include "ds/file_builtins.h"
#include "platform/console.h"
#include "platform/digest.h"
#include "platform/save_area.h"
#include "values/getters.h"

namespace {

// Remainder that is never negative for a positive m: Mod(-3, 10) is 7, where % alone gives -3.
// This lets offsets before the start count back from the end of a wrapping buffer.
int64_t Mod(int64_t v, int64_t m) {
    const int64_t r = v % m;
    return r < 0 ? r + m : r;
}

// Walks a hashed range of the whole size; false for an empty buffer.
template <class Feed>
bool WalkDigestRange(const Buffer& b, int32_t offset, int32_t size, Feed feed) {
    const int64_t total = b.Size();
    if (total <= 0) return false;
    int64_t n = size < 0 ? total : size;
    int64_t at = offset;
    if (!b.IsWrap()) {
        // Without wrapping, the range is cut at the end: of 10 bytes, offset 8 with size 5 feeds
        // 2, and an offset past the end feeds the last byte only.
        at = std::clamp<int64_t>(at, 0, total - 1);
        n = std::min(n, total - at);
        feed(b.Data() + at, static_cast<size_t>(n));
        return true;
    }
    // A wrapping buffer goes on at the start: of 10 bytes, offset 8 with size 5 feeds bytes 8 and
    // 9, then 0 to 2. A size above the total feeds bytes more than once.
    at = Mod(at, total);
    while (n > 0) {
        const int64_t piece = std::min(n, total - at);
        feed(b.Data() + at, static_cast<size_t>(piece));
        n -= piece;
        at = (at + piece) % total;
    }
    return true;
}

}  // namespace

// The copy that Copy, Load, Base64Decode and asynchronous loads share. It returns the destination
// offset after the last byte, or -1 if nothing could be copied. When grow is set, destinationWrap
// is not looked at.
int32_t Buffer_CopyMemoryIn(Buffer* buffer, const uint8_t* source, int64_t sourceSize, int64_t sourceOffset,
                            int64_t count, int64_t destinationOffset, bool grow, bool destinationWrap,
                            bool sourceWrap) {
    if (buffer == nullptr || source == nullptr || sourceSize < 1) return -1;
    // A negative count asks for the whole source; without source wrapping it is then cut to what
    // follows sourceOffset.
    if (count < 0) count = sourceSize;
    bool wraps = false;
    if (sourceWrap) {
        sourceOffset = Mod(sourceOffset, sourceSize);
        wraps = sourceOffset + count > sourceSize;
    } else {
        sourceOffset = std::clamp<int64_t>(sourceOffset, 0, sourceSize - 1);
        count = std::min(count, sourceSize - sourceOffset);
    }
    if (grow) {
        destinationOffset = std::max<int64_t>(destinationOffset, 0);
        const int64_t end = destinationOffset + count;
        // The limit is tested before the cast, since the 64-bit end may not fit an int32_t. On
        // refusal no byte has been copied.
        if (end > buffer->Size() && (end > kBufferMaxSize || !buffer->Resize(static_cast<int32_t>(end)))) return -1;
    } else {
        if (buffer->Size() < 1) return -1;
        if (destinationWrap) {
            destinationOffset = Mod(destinationOffset, buffer->Size());
            wraps = wraps || destinationOffset + count > buffer->Size();
        } else {
            destinationOffset = std::max<int64_t>(destinationOffset, 0);
            // Neither growing nor wrapping: an offset at or past the end copies nothing, and a
            // longer range is cut at the end.
            if (destinationOffset >= buffer->Size()) return -1;
            count = std::min<int64_t>(count, buffer->Size() - destinationOffset);
        }
    }
    // Read only now, because the resize above may have changed it.
    const int64_t size = buffer->Size();
    if (!wraps) {
        if (count > 0)
            std::memcpy(buffer->Data() + destinationOffset, source + sourceOffset, static_cast<size_t>(count));
        buffer->RaiseUsed(destinationOffset + count);
        return static_cast<int32_t>(destinationOffset + count);
    }
    int64_t left = count;
    while (left > 0) {
        // Each piece stops at the nearer of the two ends. Six bytes written at offset 8 of a
        // 10-byte buffer go as 2, then 4, and the function returns 4.
        const int64_t piece = std::min({left, size - destinationOffset, sourceSize - sourceOffset});
        std::memcpy(buffer->Data() + destinationOffset, source + sourceOffset, static_cast<size_t>(piece));
        buffer->RaiseUsed(destinationOffset + piece);
        destinationOffset = (destinationOffset + piece) % size;
        sourceOffset = (sourceOffset + piece) % sourceSize;
        left -= piece;
    }
    return static_cast<int32_t>(destinationOffset);
}

// Measures against the used bytes, not the full size, so saved, encoded and compressed output
// leaves out the part never written. With 20 used, offset 15 and size 10 give 5 bytes; an offset
// past the end gives the last used byte. It does not wrap, whatever the buffer's kind.
std::vector<uint8_t> Buffer::CopyRangeOut(int32_t offset, int32_t size) const {
    const int64_t used = std::min(used_, size_);
    if (used <= 0) return {};
    const int64_t at = std::clamp<int64_t>(offset, 0, used - 1);
    int64_t n = size < 0 ? used : size;
    n = std::min(n, used - at);
    return std::vector<uint8_t>(data_ + at, data_ + at + n);
}

int32_t Buffer::Copy(int32_t sourceOffset, int32_t size, Buffer& destination, int32_t destinationOffset) const {
    // The source range counts up to the full size, unlike CopyRangeOut. The destination's kind
    // decides about growing, and each side's kind about its own wrapping.
    return Buffer_CopyMemoryIn(&destination, data_, size_, sourceOffset, size, destinationOffset,
                               destination.GrowsOnCopy(), destination.IsWrap(), IsWrap());
}

bool Buffer::Save(const char* name, int32_t offset, int32_t size) const {
    if (!File_NameAcceptable(name)) return false;
    const std::vector<uint8_t> bytes = CopyRangeOut(offset, size);
    return LoadSave_WriteFile(name, bytes.data(), bytes.size());
}

int Buffer::Load(const char* name, int32_t sourceOffset, int32_t size, int32_t destinationOffset) {
    if (!File_NameAcceptable(name)) return 0;
    // Web addresses are turned away before any file lookup.
    if (std::strncmp(name, "http://", 7) == 0 || std::strncmp(name, "https://", 8) == 0) return 0;
    std::optional<FileBytes> bytes;
    if (LoadSave_SaveFileExists(name))
        bytes = LoadSave_ReadSaveFile(name);
    else if (LoadSave_BundleFileExists(name))
        bytes = LoadSave_ReadBundleFile(name);
    if (!bytes) return 0;
    Buffer_CopyMemoryIn(this, bytes->data(), static_cast<int64_t>(bytes->size()), sourceOffset, size, destinationOffset,
                        GrowsOnCopy(), IsWrap(), false);
    // Says that the file was read, not how many of its bytes found room.
    return 1;
}

std::optional<std::string> Buffer::Base64Encode(int32_t offset, int32_t size) const {
    const std::vector<uint8_t> bytes = CopyRangeOut(offset, size);
    return Base64_EncodeBytes(bytes.data(), bytes.size());
}

int Buffer::Base64Decode(const char* text, int32_t destinationOffset, int32_t size) {
    if (text == nullptr) return 0;
    const std::vector<uint8_t> bytes = Base64_DecodeText(text);
    // Here size counts decoded bytes, not characters of the text.
    if (bytes.empty()) return 0;
    Buffer_CopyMemoryIn(this, bytes.data(), static_cast<int64_t>(bytes.size()), 0, size, destinationOffset,
                        GrowsOnCopy(), IsWrap(), false);
    return 1;
}

std::optional<std::string> Buffer::Md5(int32_t offset, int32_t size) const {
    MD5Context ctx;
    MD5_Init(&ctx);
    if (!WalkDigestRange(*this, offset, size, [&ctx](const uint8_t* p, size_t n) { MD5_Update(&ctx, p, n); }))
        return std::nullopt;
    MD5_Final(&ctx);
    // 32 hex digits and the closing zero; the SHA-1 text below needs 40 and one.
    char hex[33];
    MD5_ToHex(&ctx, hex);
    return std::string(hex);
}

std::optional<std::string> Buffer::Sha1(int32_t offset, int32_t size) const {
    SHA1Context ctx;
    SHA1_Reset(&ctx);
    if (!WalkDigestRange(*this, offset, size, [&ctx](const uint8_t* p, size_t n) { SHA1_Input(&ctx, p, n); }))
        return std::nullopt;
    if (!SHA1_Result(&ctx)) return std::nullopt;
    char hex[41];
    SHA1_ToHex(&ctx, hex);
    return std::string(hex);
}

// Repeats one encoded item over a range. A stride below 1 puts items at aligned offsets; a
// positive stride puts one every stride bytes from the start, without alignment. Unless the buffer
// wraps, an offset outside it does nothing and the range is cut at the end.
void Buffer::Fill(int32_t offset, int32_t count, int32_t type, const KXValue* value, int32_t stride, bool clearGaps) {
    if (size_ <= 0) return;
    std::string item;
    if (!Buffer_EncodeItem(type, value, item, true) || item.empty()) return;
    int64_t n = count < 0 ? size_ : count;
    int64_t start = offset;
    if (!IsWrap()) {
        if (start < 0 || start >= size_) return;
        n = std::min<int64_t>(n, size_ - start);
    } else {
        start = Mod(start, size_);
    }
    // Writes len bytes (or zeros) at the range's offset `at`, wrapping round.
    auto put = [this, start](int64_t at, const char* bytes, int64_t len) {
        for (int64_t i = 0; i < len; ++i) {
            const int64_t p = (start + at + i) % size_;
            data_[p] = bytes ? static_cast<uint8_t>(bytes[i]) : 0;
            RaiseUsed(p + 1);
        }
    };
    auto gap = [&](int64_t at, int64_t len) {
        if (clearGaps) {
            put(at, nullptr, len);
        } else {
            // Bytes skipped without clearing keep their value but still count as used.
            for (int64_t i = 0; i < len; ++i) RaiseUsed((start + at + i) % size_ + 1);
        }
    };
    const int64_t itemSize = static_cast<int64_t>(item.size());
    if (stride < 1) {
        const int64_t a = alignment_;
        int64_t covered = 0;
        while (covered < n) {
            // Alignment is taken from the offset in the buffer, not from the start of the range.
            // With alignment 4, a 2-byte item and 10 bytes from 0, items land at 0, 4 and 8, and
            // bytes 2-3 and 6-7 are gaps.
            const int64_t p = (start + covered) % size_;
            const int64_t misalign = p % a;
            if (misalign == 0 && itemSize <= n - covered) {
                put(covered, item.data(), itemSize);
                covered += itemSize;
            } else {
                // Up to the next aligned offset; a tail too short for an item is a gap.
                const int64_t len = misalign == 0 ? n - covered : std::min(a - misalign, n - covered);
                gap(covered, len);
                covered += len;
            }
        }
        return;
    }
    // An item longer than the stride is cut to it. A 4-byte item with stride 6 over 10 bytes fills
    // 0-3 and 6-9 and leaves 4-5 as the gap.
    const int64_t piece = std::min<int64_t>(itemSize, stride);
    for (int64_t at = 0; at < n; at += stride) {
        const int64_t len = std::min(piece, n - at);
        put(at, item.data(), len);
        const int64_t rest = std::min<int64_t>(stride, n - at) - len;
        if (rest > 0) gap(at + len, rest);
    }
}

std::vector<uint8_t> Buffer::Compress(int32_t offset, int32_t size) const {
    const std::vector<uint8_t> range = CopyRangeOut(offset, size);
    if (range.empty()) return {};
    // The worst case zlib can need. compress then replaces length with the real size, to which the
    // output is cut.
    uLongf length = compressBound(static_cast<uLong>(range.size()));
    std::vector<uint8_t> out(length);
    if (compress(out.data(), &length, range.data(), static_cast<uLong>(range.size())) != Z_OK) return {};
    out.resize(length);
    return out;
}

std::vector<uint8_t> Buffer::Decompress() const {
    const int32_t used = std::min(used_, size_);
    if (data_ == nullptr || used < 1) return {};
    z_stream stream{};
    int rc = inflateInit(&stream);
    if (rc != Z_OK) {
        DebugConsole().Output("inflateInit failed with error:%d\n", rc);
        return {};
    }
    // First size and growth step of the output: 100 used bytes give 8192, and 10000 give 20000.
    const size_t step = std::max<size_t>(2 * static_cast<size_t>(used), 8192);
    std::vector<uint8_t> out(step);
    // zlib's field is not const, but inflate only reads its input.
    stream.next_in = const_cast<Bytef*>(data_);
    stream.avail_in = static_cast<uInt>(used);
    size_t total = 0;
    for (;;) {
        if (total == out.size()) {
            // Stops before the output could pass the largest size a buffer may have.
            if (out.size() + step > static_cast<size_t>(kBufferMaxSize)) {
                rc = Z_MEM_ERROR;
                break;
            }
            out.resize(out.size() + step);
        }
        // Set again on each round, since the resize may have moved the bytes.
        stream.next_out = out.data() + total;
        stream.avail_out = static_cast<uInt>(out.size() - total);
        rc = inflate(&stream, Z_NO_FLUSH);
        total = out.size() - stream.avail_out;
        if (rc == Z_STREAM_END) break;
        // Data that ends too early also leaves here: inflate reports an error once it can make no
        // progress.
        if (rc != Z_OK) break;
    }
    inflateEnd(&stream);
    // Only a stream that reached its end counts; partial output is thrown away.
    if (rc != Z_STREAM_END) {
        DebugConsole().Output("inflate failed with error:%d\n", rc == Z_OK ? Z_BUF_ERROR : rc);
        return {};
    }
    out.resize(total);
    return out;
}
