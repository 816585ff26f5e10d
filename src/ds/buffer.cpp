/*
 * Moves typed items, texts and raw runs of bytes between callers and blocks of memory, and keeps
 * blocks in a process-wide table under small integer indexes. Outside the fast kind, a typed write
 * first aligns the cursor, then encodes the value to bytes, makes room if the block may grow,
 * copies, and records how far the data reaches; a read aligns, checks the range and decodes. The
 * cursor, the phase and the used size are shared state, so the result of one call depends on those
 * before it. Growing replaces the whole block, so a data pointer taken earlier does not outlive
 * it.
 */
#include "ds/buffer.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "platform/threads.h"
#include "values/getters.h"
#include "vm/errors.h"

namespace {

// Atomic, so buffers made on different threads still get different numbers. Counting starts at 1
// because 0 is what serial_ holds before a buffer is given its number.
std::atomic<uint64_t> g_NextSerial{1};

int64_t Clamp32(int64_t v) { return std::clamp<int64_t>(v, INT32_MIN, INT32_MAX); }

// The old content is released before the fields are overwritten, so r must already be an
// initialised value; the two setters below ask the same.
void SetInt32(KXValue* r, int32_t v) {
    KXValue_Release(r);
    r->v64 = 0;
    r->v32 = v;
    r->flags = 0;
    r->kind = VALUE_INT32;
}

void SetInt64(KXValue* r, int64_t v) {
    KXValue_Release(r);
    r->v64 = v;
    r->flags = 0;
    r->kind = VALUE_INT64;
}

void SetReal(KXValue* r, double v) {
    KXValue_Release(r);
    KXValue_SetReal(r, v);
}

}  // namespace

bool Buffer_EncodeItem(int32_t type, const KXValue* value, std::string& out, bool fillRules) {
    // Replaces the content of out instead of appending, so after a successful call it holds just
    // this one item.
    auto put = [&out](const void* p, size_t n) { out.assign(static_cast<const char*>(p), n); };
    // The range covers the six integer types. The low bytes of one int32 are stored: 300 has the
    // bytes 2C 01 00 00, so an 8-bit item keeps 2C (44) and a 16-bit item keeps 300.
    if (fillRules && type >= kBufU8 && type <= kBufS32) {
        const int32_t v = KXGI32(value, 0);
        put(&v, static_cast<size_t>(Buffer_TypeSize(type)));
        return true;
    }
    switch (type) {
        // Both signs share one encoding, the low eight bits: -1 is stored as 255, and the type
        // used for reading decides whether it comes back as 255 or -1.
        case kBufU8:
        case kBufS8: {
            const uint8_t b = static_cast<uint8_t>(KXGI32(value, 0));
            put(&b, 1);
            return true;
        }
        case kBufU16: {
            const uint16_t v = static_cast<uint16_t>(KXGU32(value, 0));
            put(&v, 2);
            return true;
        }
        case kBufS16: {
            const uint16_t v = static_cast<uint16_t>(KXGI32(value, 0));
            put(&v, 2);
            return true;
        }
        case kBufU32: {
            const uint32_t v = KXGU32(value, 0);
            put(&v, 4);
            return true;
        }
        case kBufS32: {
            const int32_t v = KXGI32(value, 0);
            put(&v, 4);
            return true;
        }
        case kBufF32: {
            const float v = KXGF(value, 0);
            put(&v, 4);
            return true;
        }
        case kBufF64: {
            const double v = KXGR(value, 0);
            put(&v, 8);
            return true;
        }
        case kBufBool: {
            const uint8_t b = KXGB(value, 0) ? 1 : 0;
            put(&b, 1);
            return true;
        }
        case kBufU64: {
            const int64_t v = KXValue_ToInt64(value);
            put(&v, 8);
            return true;
        }
        case kBufString:
        case kBufText: {
            // An empty string literal comes as a string with no text: it is
            // written as the empty text (a string still gets its NUL), so a
            // save that writes one stays aligned for every later read.
            const char* text = KXGS(value, 0);
            if (text == nullptr && KXValue_Kind(value) != VALUE_STRING) return false;
            out.assign(text != nullptr ? text : "");
            // The terminator is the one difference between the two text types: "ab" takes three
            // bytes as kBufString and two as kBufText.
            if (type == kBufString) out.push_back('\0');
            return true;
        }
        default:
            return false;
    }
}

namespace {

// The value of n item bytes as Read gives it; false for f16 and unknown types.
bool DecodeItem(int32_t type, const uint8_t* p, KXValue* result) {
    // memcpy is used for the wider types because p is a plain byte pointer with no promised
    // alignment. Up to eight bytes are read, so callers pass an eight-byte array. On false the
    // result is left as it was.
    switch (type) {
        case kBufU8:
        // The byte is returned as stored, so a 5 written as kBufU8 reads as 5 through kBufBool; it
        // is the encoder that reduces truth values to 0 or 1.
        case kBufBool:
            SetInt32(result, p[0]);
            return true;
        case kBufS8:
            SetInt32(result, static_cast<int8_t>(p[0]));
            return true;
        case kBufU16: {
            uint16_t v;
            std::memcpy(&v, p, 2);
            SetInt32(result, v);
            return true;
        }
        case kBufS16: {
            int16_t v;
            std::memcpy(&v, p, 2);
            SetInt32(result, v);
            return true;
        }
        // Widened to 64 bits because the upper half of the range, such as 4000000000, does not fit
        // an int32.
        case kBufU32: {
            uint32_t v;
            std::memcpy(&v, p, 4);
            SetInt64(result, v);
            return true;
        }
        case kBufS32: {
            int32_t v;
            std::memcpy(&v, p, 4);
            SetInt32(result, v);
            return true;
        }
        case kBufF32: {
            float v;
            std::memcpy(&v, p, 4);
            SetReal(result, v);
            return true;
        }
        case kBufF64: {
            double v;
            std::memcpy(&v, p, 8);
            SetReal(result, v);
            return true;
        }
        // The eight bytes are taken as signed, so a stored pattern with the top bit set comes back
        // negative.
        case kBufU64: {
            int64_t v;
            std::memcpy(&v, p, 8);
            SetInt64(result, v);
            return true;
        }
        default:
            return false;
    }
}

}  // namespace

int32_t Buffer_TypeSize(int32_t type) {
    switch (type) {
        case kBufU8:
        case kBufS8:
        case kBufBool:
            return 1;
        case kBufU16:
        case kBufS16:
        // Has a size although neither the encoder nor the decoder handles it: Read steps over two
        // bytes and then reports kBufferBadType.
        case kBufF16:
            return 2;
        case kBufU32:
        case kBufS32:
        case kBufF32:
            return 4;
        case kBufF64:
        case kBufU64:
            return 8;
        default:
            return 0;
    }
}

int32_t Buffer_NormaliseAlignment(int32_t requested) {
    // The largest alignment is itself; above it only the low nine bits count
    // (1024 gives 1, 600 gives 128).
    if (requested == 512) return 512;
    // The mask also makes a negative request non-negative (-1 gives 511, hence 512), and 0 leaves
    // the result at 1. The result must be a power of two because Allocate and Align round with a
    // bit mask.
    const int32_t low = requested & 511;
    int32_t a = 1;
    while (a < low) a <<= 1;
    return a;
}

// --- construction -------------------------------------------------------------------

Buffer::Buffer(int32_t size, int32_t kind, int32_t alignment) {
    kind_ = kind;
    // Has to be set before Allocate, which sizes its padding and places data_ by alignment_.
    alignment_ = Buffer_NormaliseAlignment(alignment);
    serial_ = g_NextSerial++;
    Allocate(std::clamp<int32_t>(size, 0, static_cast<int32_t>(kBufferMaxSize)));
    used_ = size_;
}

std::unique_ptr<Buffer> Buffer::Empty() {
    std::unique_ptr<Buffer> b(new Buffer());
    b->serial_ = g_NextSerial++;
    // Even at size 0 one byte of padding is allocated, so data_ is not null.
    b->Allocate(0);
    return b;
}

std::unique_ptr<Buffer> Buffer::FromBytes(std::vector<uint8_t> bytes) {
    std::unique_ptr<Buffer> b(new Buffer());
    b->serial_ = g_NextSerial++;
    b->kind_ = kBufferFixed;
    // Input longer than kBufferMaxSize is cut off at that length.
    b->Allocate(static_cast<int32_t>(std::min<size_t>(bytes.size(), kBufferMaxSize)));
    // An empty vector may give a null data pointer, which memcpy must not receive even for zero
    // bytes.
    if (b->size_ > 0) std::memcpy(b->data_, bytes.data(), static_cast<size_t>(b->size_));
    b->used_ = b->size_;
    return b;
}

void Buffer::Allocate(int32_t size) {
    // The extra bytes let data_ move up to the next aligned address without losing any of the
    // requested size. With alignment 16 and a base of 1003, the aligned address is 1008, so data_
    // starts five bytes into raw_.
    const size_t total = static_cast<size_t>(size) + static_cast<size_t>(alignment_);
    // Assigning here frees the block raw_ held before, so a caller that still needs the old bytes
    // must move raw_ away first, as Resize does.
    raw_ = std::make_unique<uint8_t[]>(total);  // zero-filled
    const uintptr_t base = reinterpret_cast<uintptr_t>(raw_.get());
    const uintptr_t aligned = (base + static_cast<uintptr_t>(alignment_) - 1) & ~static_cast<uintptr_t>(alignment_ - 1);
    data_ = raw_.get() + (aligned - base);
    size_ = size;
}

bool Buffer::Resize(int32_t newSize) {
    if (newSize < 0 || newSize > kBufferMaxSize) return false;
    // Keeps the old block alive until its bytes have been copied; it is freed when this function
    // returns.
    std::unique_ptr<uint8_t[]> oldRaw = std::move(raw_);
    const uint8_t* oldData = data_;
    const int32_t oldSize = size_;
    Allocate(newSize);
    // Copies the part both sizes share; bytes gained by growing stay zero.
    if (oldData != nullptr) std::memcpy(data_, oldData, static_cast<size_t>(std::min(oldSize, newSize)));
    // A cursor at or past the new end restarts at 0, and its phase goes with it: shrinking to 4
    // bytes with the cursor at 4 gives 0.
    if (position_ >= newSize) {
        position_ = 0;
        phase_ = 0;
    }
    // Bytes before the cursor count as used, up to the new size: used 6 and cursor 8 in a block
    // grown to 20 give 8.
    used_ = std::min(std::max(used_, position_), newSize);
    return true;
}

// Makes the block at least needed bytes long and never shrinks it. Doubling from 10 for 35 bytes
// goes 20, 40; without doubling the new size is exactly needed.
bool Buffer::GrowTo(int64_t needed, bool doubling) {
    if (needed > kBufferMaxSize) return false;
    int64_t size = size_;
    if (doubling) {
        size = std::max<int64_t>(size, 1);
        while (size < needed) size *= 2;
        // The cap cannot bring the size below needed, since a larger need was refused at the top.
        size = std::min(size, kBufferMaxSize);
    } else {
        size = needed;
    }
    return size <= size_ || Resize(static_cast<int32_t>(size));
}

void Buffer::RaiseUsed(int64_t end) {
    // The used size only rises here; an end past the block, as a wrapped Poke passes, counts as
    // the full size.
    used_ = static_cast<int32_t>(std::min<int64_t>(std::max<int64_t>(used_, end), size_));
}

int32_t Buffer::WrapOffset(int64_t offset) const {
    int64_t r = offset % size_;
    // The remainder keeps the sign of the offset in C++: -3 in a block of 10 gives -3, which
    // becomes 7.
    if (r < 0) r += size_;
    return static_cast<int32_t>(r);
}

void Buffer::WrapPosition() {
    if (kind_ != kBufferWrap || size_ <= 0 || position_ < size_) return;
    const int64_t turns = position_ / size_;
    position_ = static_cast<int32_t>(position_ - turns * size_);
    // The phase carries what the removed turns contributed to alignment, so items stay aligned to
    // the running distance and not to the place in the block. With size 10 and alignment 4,
    // position 12 becomes 2 with phase 2; their sum 4 is a multiple of 4, just as 12 is. Reducing
    // the factors first keeps the product small.
    phase_ = static_cast<int32_t>((phase_ + (turns % alignment_) * (size_ % alignment_)) % alignment_);
}

void Buffer::Align() {
    if (alignment_ > 1) {
        const int64_t a = alignment_;
        // Rounds position plus phase up to a multiple of the alignment, then takes the phase off
        // again. With alignment 4, phase 2 and position 3, the sum 5 becomes 8 and the position 6.
        // This may land past the end, so callers check the range after aligning.
        const int64_t p = ((static_cast<int64_t>(position_) + phase_ + a - 1) & ~(a - 1)) - phase_;
        position_ = static_cast<int32_t>(std::clamp<int64_t>(p, 0, INT32_MAX));
    }
    WrapPosition();
}

// --- typed access -------------------------------------------------------------------

int Buffer::Write(int32_t type, const KXValue* value) {
    // The fast kind takes single unsigned bytes only and skips alignment, growth and the used
    // size.
    if (kind_ == kBufferFast) {
        if (type != kBufU8) return kBufferUnsupported;
        if (position_ >= size_) return kBufferNoRoom;
        data_[position_++] = static_cast<uint8_t>(KXGI32(value, 0));
        return kBufferOk;
    }
    // Moves the cursor before anything can be refused, so a failed write may still leave it at the
    // next aligned position.
    Align();
    // A grow buffer passes because room can be made once the length is known. A wrap buffer stops
    // here only when its size is 0, which keeps the byte loop below from indexing an empty block.
    if (position_ >= size_ && kind_ != kBufferGrow) return kBufferNoRoom;
    std::string item;
    if (!Buffer_EncodeItem(type, value, item, false)) return kBufferBadType;
    const int64_t n = static_cast<int64_t>(item.size());
    const int64_t end = static_cast<int64_t>(position_) + n;
    if (end > size_) {
        if (kind_ == kBufferGrow) {
            if (!GrowTo(end, true)) return kBufferNoRoom;
        } else if (kind_ != kBufferWrap) {
            return kBufferNoRoom;
        }
    }
    if (kind_ == kBufferWrap) {
        // Goes byte by byte because an item may straddle the end: four bytes at position 4 of a
        // 6-byte block land at 4, 5, 0 and 1. Each return to 0 adds the block size to the phase,
        // as one turn in WrapPosition would.
        for (char c : item) {
            data_[position_++] = static_cast<uint8_t>(c);
            if (position_ >= size_) {
                position_ = 0;
                phase_ = (phase_ + size_) % alignment_;
            }
        }
    } else {
        if (n > 0) std::memcpy(data_ + position_, item.data(), static_cast<size_t>(n));
        position_ = static_cast<int32_t>(end);
    }
    RaiseUsed(position_);
    return kBufferOk;
}

int Buffer::Read(int32_t type, KXValue* result) {
    // Set first so that result holds a number on every error path; running out of data in the
    // kinds other than fast replaces it with -3.
    SetReal(result, 0.0);
    if (kind_ == kBufferFast) {
        if (type != kBufU8) return kBufferUnsupported;
        if (position_ >= size_) return kBufferNoRoom;
        // Gives a real, where the other kinds give an int32 for the same type.
        SetReal(result, data_[position_++]);
        return kBufferOk;
    }
    Align();
    if (position_ >= size_) {
        SetReal(result, -3.0);
        return kBufferBadType;
    }
    if (type == kBufString || type == kBufText) {
        // The text ends at a NUL or at the used size, whichever comes first, and is not followed
        // round the end of a wrap buffer.
        const int32_t limit = std::min(used_, size_);
        int32_t end = position_;
        while (end < limit && data_[end] != 0) ++end;
        // The cursor may already stand beyond the used size; the text is then empty.
        const int32_t length = std::max(end - position_, 0);
        const std::string text(reinterpret_cast<const char*>(data_ + position_), static_cast<size_t>(length));
        KXValue_SetString(result, text.c_str());
        // Steps over the terminator too: "ab" read from 0 leaves the cursor at 3. The step is
        // taken even when the text ended without a NUL.
        position_ = static_cast<int32_t>(Clamp32(static_cast<int64_t>(position_) + length + 1));
        return kBufferOk;
    }
    // An unknown type has length 0, so it consumes nothing and is turned down by DecodeItem at the
    // end.
    const int32_t n = (type >= 1 && type <= 13) ? Buffer_TypeSize(type) : 0;
    if (static_cast<int64_t>(position_) + n > size_ && kind_ != kBufferWrap) {
        SetReal(result, -3.0);
        return kBufferBadType;
    }
    uint8_t item[8] = {};
    if (kind_ == kBufferWrap) {
        for (int32_t i = 0; i < n; ++i) {
            item[i] = data_[position_++];
            if (position_ >= size_) {
                position_ = 0;
                phase_ = (phase_ + size_) % alignment_;
            }
        }
    } else {
        std::memcpy(item, data_ + position_, static_cast<size_t>(n));
        position_ += n;
    }
    return DecodeItem(type, item, result) ? kBufferOk : kBufferBadType;
}

int32_t Buffer::Seek(int32_t base, int32_t offset) {
    // Used by the absolute bases, where a negative offset counts as 0; the relative base uses
    // offset as given.
    const int32_t c = std::max(offset, 0);
    switch (base) {
        case 0:
            // A seek from either end starts a new distance, so the phase of earlier turns no
            // longer applies. The position may lie past the block; later calls check it.
            phase_ = 0;
            position_ = c;
            break;
        case 1: {
            const int64_t p = static_cast<int64_t>(position_) + offset;
            if (kind_ != kBufferWrap) {
                position_ = static_cast<int32_t>(std::clamp<int64_t>(p, 0, INT32_MAX));
            } else if (size_ <= 0) {
                position_ = 0;
            } else {
                // Division rounded down, so that moving back before the start lands inside the
                // block: p of -3 with size 10 gives -1 turn and position 7.
                const int64_t turns = p >= 0 ? p / size_ : -((-p + size_ - 1) / size_);
                position_ = static_cast<int32_t>(p - turns * size_);
                const int64_t a = alignment_;
                // Negative turns are first brought into 0 to a-1. For -1 turn with size 10 and
                // alignment 4 this is 3 * 2 = 6, so a phase of 0 becomes 2; position 7 plus 2 is
                // 9, which leaves 1 modulo 4, as -3 does.
                const int64_t step = (((turns % a) + a) % a) * (size_ % a);
                phase_ = static_cast<int32_t>(((phase_ + step) % a + a) % a);
            }
            break;
        }
        case 2:
            phase_ = 0;
            // Counts back from the end: size 10 and offset 3 give 7, and an offset larger than the
            // block gives 0.
            position_ = size_ - std::min(c, size_);
            break;
        default:
            break;
    }
    return position_;
}

void Buffer::Peek(int32_t offset, int32_t type, KXValue* result) const {
    if (kind_ == kBufferFast) {
        SetReal(result, 0.0);
        if (type == kBufU8 && offset >= 0 && offset < size_) SetReal(result, data_[offset]);
        return;
    }
    const int32_t n = Buffer_TypeSize(type);
    // Out-of-range offsets leave result untouched in these kinds, so the caller must have put a
    // default there. The cursor is neither used nor moved.
    if (offset < 0) return;
    int64_t at = offset;
    if (kind_ == kBufferWrap) {
        if (size_ <= 0) return;
        at = WrapOffset(offset);
    } else if (at > static_cast<int64_t>(size_) - n) {
        return;
    }
    SetReal(result, 0.0);
    uint8_t item[8] = {};
    // Only a wrap buffer goes round: a 16-bit item at offset 5 of a 6-byte block takes bytes 5 and
    // 0.
    for (int32_t i = 0; i < n; ++i) item[i] = data_[kind_ == kBufferWrap ? (at + i) % size_ : at + i];
    if (type == kBufF16 || type == kBufString || type == kBufText) return;
    DecodeItem(type, item, result);
}

void Buffer::Poke(int32_t offset, int32_t type, const KXValue* value) {
    if (kind_ == kBufferFast) {
        if (type == kBufU8 && offset >= 0 && offset < size_) data_[offset] = static_cast<uint8_t>(KXGI32(value, 0));
        return;
    }
    if (offset < 0 || type < 1 || type > 13) return;
    std::string item;
    // Encoded before the range test because the length of a text is not known until then. A grow
    // buffer does not grow here; an item that does not fit is dropped whole.
    if (!Buffer_EncodeItem(type, value, item, false)) return;
    const int64_t n = static_cast<int64_t>(item.size());
    int64_t at = offset;
    if (kind_ == kBufferWrap) {
        if (size_ <= 0) return;
        at = WrapOffset(offset);
    } else if (at > static_cast<int64_t>(size_) - n || at >= size_) {
        return;
    }
    RaiseUsed(at + n);
    // The remainder matters for wrap buffers alone; for the others the test above already keeps at
    // + n within the block.
    for (int64_t i = 0; i < n; ++i) data_[(at + i) % size_] = static_cast<uint8_t>(item[static_cast<size_t>(i)]);
}

int Buffer::WriteString(const char* text) {
    KXValue v{};
    KXValue_SetString(&v, text ? text : "\x04");
    const int rc = Write(kBufString, &v);
    KXValue_Release(&v);
    return rc;
}

std::optional<std::string> Buffer::ReadString() {
    KXValue v{};
    KXValue_SetReal(&v, 0);
    Read(kBufString, &v);
    std::optional<std::string> out;
    // A failed Read leaves a real in v, so the kind test is what turns failure into an empty
    // optional. The text is copied before v is released.
    if (KXValue_Kind(&v) == VALUE_STRING && KXValue_GetString(&v) != nullptr) out = KXValue_GetString(&v);
    KXValue_Release(&v);
    return out;
}

// --- raw transfers ---------------------------------------------------------------------

int Buffer::WriteArray(int32_t type, const uint8_t* bytes, int32_t count) {
    if (type != kBufU8) return kBufferUnsupported;
    if (bytes == nullptr || count <= 0) return kBufferOk;
    // Starts at the cursor as it stands, without aligning, and writes the whole array or nothing;
    // a wrap buffer does not go round here.
    const int64_t end = static_cast<int64_t>(position_) + count;
    // Filling the block exactly also grows it: 4 bytes at position 12 of 16 double the size to 32.
    if (end >= size_ && kind_ == kBufferGrow) {
        if (!GrowTo(std::max<int64_t>(2 * static_cast<int64_t>(size_), end), false)) return kBufferNoRoom;
    }
    if (end > size_) return kBufferNoRoom;
    std::memcpy(data_ + position_, bytes, static_cast<size_t>(count));
    position_ = static_cast<int32_t>(end);
    RaiseUsed(position_);
    return kBufferOk;
}

size_t Buffer::WriteBytes(const void* source, size_t itemSize, size_t count) {
    // Dividing the limit, not multiplying the arguments, avoids overflow and keeps the product
    // within kBufferMaxSize.
    if (source == nullptr || itemSize == 0 || count == 0 || count > kBufferMaxSize / itemSize) return 0;
    const int64_t n = static_cast<int64_t>(itemSize * count);
    const uint8_t* src = static_cast<const uint8_t*>(source);
    if (kind_ == kBufferGrow) {
        position_ = std::max(position_, 0);
        const int64_t end = static_cast<int64_t>(position_) + n;
        // Grows to the exact end without spare room, and moves nothing when that fails.
        if (end > size_ && !GrowTo(end, false)) return 0;
        std::memcpy(data_ + position_, src, static_cast<size_t>(n));
        position_ = static_cast<int32_t>(end);
        RaiseUsed(position_);
        return static_cast<size_t>(n);
    }
    if (kind_ == kBufferWrap) {
        if (size_ < 1) return 0;
        position_ = WrapOffset(position_);
        int64_t left = n;
        while (left > 0) {
            // Each piece runs to the end of the block at most: 5 bytes at position 7 of 10 go as 3
            // at 7 and 2 at 0, leaving the cursor at 2.
            const int64_t piece = std::min<int64_t>(left, size_ - position_);
            std::memcpy(data_ + position_, src, static_cast<size_t>(piece));
            src += piece;
            left -= piece;
            RaiseUsed(static_cast<int64_t>(position_) + piece);
            position_ = static_cast<int32_t>((position_ + piece) % size_);
        }
        return static_cast<size_t>(n);
    }
    if (size_ < 1) return 0;
    position_ = std::max(position_, 0);
    if (position_ >= size_) return 0;
    // The remaining kinds take what fits and return that count, so a caller must compare it with
    // what was asked.
    const int64_t m = std::min<int64_t>(n, size_ - position_);
    std::memcpy(data_ + position_, src, static_cast<size_t>(m));
    position_ += static_cast<int32_t>(m);
    RaiseUsed(position_);
    return static_cast<size_t>(m);
}

size_t Buffer::ReadBytes(void* destination, size_t itemSize, size_t count) {
    if (destination == nullptr || itemSize == 0 || count == 0 || count > kBufferMaxSize / itemSize) return 0;
    const int64_t n = static_cast<int64_t>(itemSize * count);
    uint8_t* dst = static_cast<uint8_t*>(destination);
    if (kind_ != kBufferWrap) {
        position_ = std::max(position_, 0);
        if (position_ >= size_) return 0;
        // Bounded by the block size and not by the used size; near the end fewer bytes are
        // returned.
        const int64_t m = std::min<int64_t>(n, size_ - position_);
        std::memcpy(dst, data_ + position_, static_cast<size_t>(m));
        position_ += static_cast<int32_t>(m);
        return static_cast<size_t>(m);
    }
    if (size_ < 1) return 0;
    position_ = WrapOffset(position_);
    int64_t left = n;
    // The full count is delivered even when it exceeds the block, by repeating it: 25 bytes from
    // position 0 of 10 come as 10, 10 and 5.
    while (left > 0) {
        const int64_t piece = std::min<int64_t>(left, size_ - position_);
        std::memcpy(dst, data_ + position_, static_cast<size_t>(piece));
        dst += piece;
        left -= piece;
        position_ = static_cast<int32_t>((position_ + piece) % size_);
    }
    return static_cast<size_t>(n);
}

// --- the table ----------------------------------------------------------------------------

namespace {

struct BufferTable {
    Mutex lock{"Buffer_Alloc"};
    std::vector<std::unique_ptr<Buffer>> slots;
};

BufferTable& Table() {
    // Built on first use, so it exists even if another static initialiser stores a buffer.
    static BufferTable table;
    return table;
}

}  // namespace

int Buffer_Store(std::unique_ptr<Buffer> buffer) {
    BufferTable& t = Table();
    MutexGuard guard(t.lock);
    for (size_t i = 0; i < t.slots.size(); ++i) {
        if (!t.slots[i]) {
            t.slots[i] = std::move(buffer);
            return static_cast<int>(i);
        }
    }
    const size_t index = t.slots.size();
    // Reached when no slot is free: the table goes from 0 to 32, then doubles, and the old length
    // is the first new index. The slots own heap objects, so Buffer pointers stay valid when the
    // vector moves.
    t.slots.resize(index == 0 ? 32 : index * 2);
    t.slots[index] = std::move(buffer);
    return static_cast<int>(index);
}

int Buffer_Create(int32_t size, int32_t kind, int32_t alignment) {
    // A size out of range is refused here, where the constructor would clamp it.
    if (kind < kBufferFixed || kind > kBufferVBuffer || size < 0 || size > kBufferMaxSize) return -1;
    return Buffer_Store(std::make_unique<Buffer>(size, kind, alignment));
}

Buffer* Buffer_Get(int index) {
    BufferTable& t = Table();
    if (index < 0 || static_cast<size_t>(index) >= t.slots.size()) return nullptr;
    // The table keeps ownership; the pointer is good until the buffer is deleted. An empty slot
    // gives null.
    return t.slots[static_cast<size_t>(index)].get();
}

Buffer* Buffer_GetSame(int index, uint64_t serial) {
    Buffer* b = Buffer_Get(index);
    // Slots are reused, so an index kept across a deletion can name a different buffer; the serial
    // then differs and the result is null.
    return b != nullptr && b->Serial() == serial ? b : nullptr;
}

void Buffer_Delete(int index) {
    BufferTable& t = Table();
    if (index < 0 || static_cast<size_t>(index) >= t.slots.size()) return;
    // Moving the owner out empties the slot before the buffer is destroyed at the end of the
    // function.
    std::unique_ptr<Buffer> gone = std::move(t.slots[static_cast<size_t>(index)]);
}

void Buffer_FreeAll() {
    // The slots stay in the vector, emptied, so the next stored buffer gets index 0 if the table
    // has grown before; serials keep counting.
    for (auto& slot : Table().slots) slot.reset();
    BufferAsync_ForgetGroup();
}

int Buffer_CountAlive() {
    int n = 0;
    for (const auto& slot : Table().slots) n += slot ? 1 : 0;
    return n;
}

int Buffer_WriteValue(int index, int32_t type, const KXValue* value) {
    Buffer* b = Buffer_Get(index);
    if (b == nullptr) {
        Error_Fatal("Illegal Buffer Index %d", index);
        // Has the same value as kBufferBadType, so the return code alone does not tell a missing
        // buffer from a refused item.
        return -1;
    }
    return b->Write(type, value);
}
