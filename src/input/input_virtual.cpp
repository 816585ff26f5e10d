// Virtual buttons: rectangles of the GUI layer that act as keys or mouse
// buttons while a held pointer lies on them, and their save block.
#include <cctype>
#include <cstring>
#include <memory>

#include "input/input.h"
#include "input/input_internal.h"
#include "values/value.h"
#include "vm/builtins/constants.h"

namespace {

// Everything the virtual buttons keep between calls. The table exists from
// input start-up to shut-down; Reset() leaves the state of process start.
struct VirtualButtonState {
    std::unique_ptr<VirtualButton[]> table;
    int32_t count = 0;
    // Bit i stands for table slot i, so only the first 32 slots can have one.
    uint32_t previousMask = 0;  // the buttons held in the last update

    void Reset() { *this = VirtualButtonState{}; }
};
VirtualButtonState g_Virtual;

// Only sets bytes, never clears them. A button held for three updates gives pressed, down, down,
// and the update after it is let go gives released; down is not set together with pressed.
void ApplyRule(uint8_t* pressed, uint8_t* down, uint8_t* released, int index, bool now, bool changed) {
    if (now && changed) pressed[index] = 1;
    if (now && !changed) down[index] = 1;
    if (!now && changed) released[index] = 1;
}

void PutS32(std::vector<uint8_t>& out, int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(u >> (8 * i)));
}
void PutS16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

// Each read either takes its full width or fails and leaves both the position and the output as
// they were.
struct InputVirtualReader {
    std::span<const uint8_t> block;
    size_t at = 0;
    bool S32(int32_t* v) {
        // Testing at first keeps the unsigned subtraction from wrapping round.
        if (at > block.size() || block.size() - at < 4) return false;
        uint32_t u = 0;
        for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(block[at + i]) << (8 * i);
        at += 4;
        *v = static_cast<int32_t>(u);
        return true;
    }
    bool S16(uint16_t* v) {
        if (at > block.size() || block.size() - at < 2) return false;
        *v = static_cast<uint16_t>(block[at] | (block[at + 1] << 8));
        at += 2;
        return true;
    }
};

}  // namespace

void IO_MakeVirtualButtonTable() {
    g_Virtual.table = std::make_unique<VirtualButton[]>(kVirtualButtonCount);
    for (int i = 0; i < kVirtualButtonCount; ++i) g_Virtual.table[i].index = static_cast<uint16_t>(i);
    g_Virtual.count = kVirtualButtonCount;
    g_Virtual.previousMask = 0;
}

void IO_FreeVirtualButtonTable() { g_Virtual.Reset(); }

// Flags of 0 mean a free slot. The search reserves nothing, so until the caller sets the flags,
// the next call returns the same slot.
VirtualButton* IO_FindFreeVirtualButton() {
    for (int i = 0; i < g_Virtual.count; ++i)
        if (g_Virtual.table[i].flags == 0) return &g_Virtual.table[i];
    return nullptr;
}

void IO_DeleteVirtualButton(int index) {
    // Only the flags are zeroed: the other fields keep their old values, and pointers to the slot
    // remain valid until the table is freed.
    if (index >= 0 && index < g_Virtual.count) g_Virtual.table[index].flags = 0;
}

void IO_ClearVirtualButtons() {
    for (int i = 0; i < g_Virtual.count; ++i) g_Virtual.table[i].flags = 0;
}

VirtualButton* IO_VirtualButton(int index) {
    return index >= 0 && index < g_Virtual.count ? &g_Virtual.table[index] : nullptr;
}
int IO_VirtualButtonCount() { return g_Virtual.count; }

// The point passes through unchanged, so button rectangles are compared in the units of the
// pointer records.
void IO_DeviceToGui(float x, float y, float* gx, float* gy) {
    *gx = x;
    *gy = y;
}

// Finds which buttons any held pointer lies on, compares that with the last update and writes the
// result into the frame. It must run after PollWindowState, whose copy of the held bytes would
// overwrite what is set here.
void IO_UpdateVirtualButtons() {
    if (!g_Virtual.table) return;
    uint32_t mask = 0;
    PointerRecord* pointers = IO_FramePointersMutable();
    for (int p = 0; p < kPointerRecordCount; ++p) {
        if (!(static_cast<uint32_t>(pointers[p].state) & 0x80000000u)) continue;
        float fx = 0, fy = 0;
        IO_DeviceToGui(static_cast<float>(pointers[p].x), static_cast<float>(pointers[p].y), &fx, &fy);
        const auto gx = static_cast<int32_t>(fx), gy = static_cast<int32_t>(fy);
        // The hit mask is 32 bits wide: records past the 32nd never react.
        for (int i = 0; i < g_Virtual.count && i < 32; ++i) {
            const VirtualButton& b = g_Virtual.table[i];
            // Right and bottom are exclusive: x = 10 and right = 20 cover 10 to 19, so adjoining
            // buttons never share a point.
            if ((b.flags & 1) && b.x <= gx && gx < b.right && b.y <= gy && gy < b.bottom) mask |= 1u << i;
        }
        // The record is used up here, and IO_CopyLiveBlock has to bring in the state again for a
        // pointer that is still held.
        pointers[p].state = 0;
    }
    // With mask 0110 and previous mask 0011 the change is 0101: button 0 was let go, button 1 is
    // still held and button 2 is newly hit.
    const uint32_t changed = mask ^ g_Virtual.previousMask;
    InputFrame& f = IO_Frame();
    for (int i = 0; i < g_Virtual.count && i < 32; ++i) {
        const VirtualButton& b = g_Virtual.table[i];
        if (!(b.flags & 1)) continue;
        const bool now = (mask >> i) & 1, chg = (changed >> i) & 1;
        // The key has priority: with a non-zero key the mouse button is ignored, even if the key
        // is out of range.
        if (b.key != 0) {
            if (b.key > 0 && b.key < kInputKeyCount) ApplyRule(f.keyPressed, f.keyDown, f.keyReleased, b.key, now, chg);
        } else if (b.mouseButton >= 1 && b.mouseButton <= kInputMouseButtons) {
            InputMouseDevice& m = f.mouse[0];
            ApplyRule(m.pressed, m.down, m.released, b.mouseButton - 1, now, chg);
        }
    }
    g_Virtual.previousMask = mask;
}

// Writes a marker, the count, then 44 bytes per button (two 16-bit and ten 32-bit values),
// little-endian. IO_ReadState expects exactly this order.
void IO_WriteState(std::vector<uint8_t>& out) {
    PutS32(out, kInputStateMarker);
    PutS32(out, g_Virtual.count);
    for (int i = 0; i < g_Virtual.count; ++i) {
        const VirtualButton& b = g_Virtual.table[i];
        PutS16(out, b.flags);
        PutS16(out, b.index);
        for (int32_t v : {b.x, b.y, b.right, b.bottom, b.w, b.h, b.u, b.v, b.key, b.mouseButton}) PutS32(out, v);
    }
}

bool IO_ReadState(std::span<const uint8_t> block) {
    InputVirtualReader r{block};
    int32_t marker = 0, count = 0;
    if (!r.S32(&marker) || marker != kInputStateMarker) return false;
    // The table keeps its size: a saved count past it cannot be read into it.
    if (!r.S32(&count) || count < 0 || count > g_Virtual.count) return false;
    // Everything is read into a temporary table first, so a block that ends too early leaves the
    // live buttons untouched.
    std::unique_ptr<VirtualButton[]> read = std::make_unique<VirtualButton[]>(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        VirtualButton& b = read[i];
        int32_t* fields[] = {&b.x, &b.y, &b.right, &b.bottom, &b.w, &b.h, &b.u, &b.v, &b.key, &b.mouseButton};
        if (!r.S16(&b.flags) || !r.S16(&b.index)) return false;
        for (int32_t* f : fields)
            if (!r.S32(f)) return false;
    }
    // Slots past the saved count keep their present contents.
    for (int i = 0; i < count; ++i) g_Virtual.table[i] = read[i];
    return true;
}
