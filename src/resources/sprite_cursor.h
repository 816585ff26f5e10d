// A bounds-checked reader of little-endian words inside one region of the
// game file (a chunk's payload). A read past the region's end gives 0 and
// marks the cursor failed; the caller checks Ok() once after a group of reads
// and turns a failure into a load error naming the record.
#pragma once

#include <cstdint>

#include "resources/game_file.h"

class ChunkCursor {
  public:
    ChunkCursor(const FileImage& file, uint32_t position, uint32_t end)
        : file_(file), pos_(position), end_(end <= file.size ? end : file.size) {
        if (pos_ > end_) ok_ = false;
    }

    uint32_t U32() {
        if (!Take(4)) return 0;
        return file_.U32(pos_ - 4);
    }
    int32_t I32() { return static_cast<int32_t>(U32()); }
    float F32() {
        if (!Take(4)) return 0.0f;
        return file_.F32(pos_ - 4);
    }
    // Skips n bytes; a skip past the end fails the cursor.
    void Skip(uint64_t n) { Take(n); }
    // Skips n bytes and then up to the next multiple of 4 from `from`.
    void SkipPadded(uint64_t n, uint32_t from) {
        if (!Take(n)) return;
        const uint32_t misalign = (pos_ - from) & 3u;
        if (misalign) Take(4 - misalign);
    }
    // True when n more bytes lie inside the region (nothing is consumed).
    bool Has(uint64_t n) const { return ok_ && n <= static_cast<uint64_t>(end_ - pos_); }
    const uint8_t* Here() const { return file_.base + pos_; }
    uint32_t Position() const { return pos_; }
    uint32_t End() const { return end_; }
    bool Ok() const { return ok_; }
    void Fail() { ok_ = false; }

  private:
    bool Take(uint64_t n) {
        if (!Has(n)) {
            ok_ = false;
            return false;
        }
        pos_ += static_cast<uint32_t>(n);
        return true;
    }

    const FileImage& file_;
    uint32_t pos_;
    uint32_t end_;
    bool ok_ = true;
};
