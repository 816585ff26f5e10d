// Recording the frame's input to a file and playing it back: one 3,034-byte
// little-endian record per frame, nothing between records.
#include <cstdio>
#include <cstring>

#include "input/input.h"
#include "input/input_internal.h"
#include "platform/save_area.h"

namespace {

// The mode is set before the file is opened and stays set when opening fails, so the frame
// functions below test the file handle as well as, or instead of, the mode.
enum class Mode { None, Record, Playback };
// The open recording or playback, from input start-up to shut-down;
// Reset() closes it.
struct RecordState {
    Mode mode = Mode::None;
    FilePtr file;

    void Reset() { *this = RecordState{}; }
};
RecordState g_Record;

// A bare cursor with no bounds check: the caller provides the whole buffer, and the writes of one
// frame must add up to no more than kInputFrameRecordSize.
struct Writer {
    uint8_t* p;
    void U8s(const uint8_t* bytes, size_t n) {
        std::memcpy(p, bytes, n);
        p += n;
    }
    void U16(uint16_t v) {
        *p++ = static_cast<uint8_t>(v);
        *p++ = static_cast<uint8_t>(v >> 8);
    }
    void U32(uint32_t v) {
        // Shifting the bytes out keeps the file the same on every host: 0x11223344 is written as
        // 44 33 22 11.
        for (int i = 0; i < 4; ++i) *p++ = static_cast<uint8_t>(v >> (8 * i));
    }
};

struct InputRecordReader {
    const uint8_t* p;
    void U8s(uint8_t* bytes, size_t n) {
        std::memcpy(bytes, p, n);
        p += n;
    }
    uint16_t U16() {
        const uint16_t v = static_cast<uint16_t>(p[0] | (p[1] << 8));
        p += 2;
        return v;
    }
    uint32_t U32() {
        uint32_t v = 0;
        // The cast comes before the shift because a byte promotes to a signed int, and a shift by
        // 24 could reach its sign bit.
        for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(p[i]) << (8 * i);
        p += 4;
        return v;
    }
};

}  // namespace

// The order of these calls is the file format, and IO_DecodeFrame must mirror it call for call.
// Mouse fields go out by field, not by device: lastButton of all devices, then button of all
// devices, and so on.
void IO_EncodeFrame(uint8_t out[kInputFrameRecordSize]) {
    const InputFrame& f = IO_Frame();
    Writer w{out};
    w.U16(f.lastChar);
    for (uint16_t u : f.keyboardString) w.U16(u);
    w.U32(f.lastKey);
    w.U32(f.currentKey);
    w.U8s(f.keyDown, kInputKeyCount);
    w.U8s(f.keyReleased, kInputKeyCount);
    w.U8s(f.keyPressed, kInputKeyCount);
    for (const InputMouseDevice& m : f.mouse) w.U32(m.lastButton);
    for (const InputMouseDevice& m : f.mouse) w.U32(m.button);
    for (const InputMouseDevice& m : f.mouse) w.U8s(m.down, kInputMouseButtons);
    for (const InputMouseDevice& m : f.mouse) w.U8s(m.released, kInputMouseButtons);
    for (const InputMouseDevice& m : f.mouse) w.U8s(m.pressed, kInputMouseButtons);
    for (const InputMouseDevice& m : f.mouse) w.U8s(&m.wheelUp, 1);
    for (const InputMouseDevice& m : f.mouse) w.U8s(&m.wheelDown, 1);
    w.U32(static_cast<uint32_t>(f.cursorX));
    w.U32(static_cast<uint32_t>(f.cursorY));
    w.U32(static_cast<uint32_t>(f.windowMouseX));
    w.U32(static_cast<uint32_t>(f.windowMouseY));
}

void IO_DecodeFrame(const uint8_t in[kInputFrameRecordSize]) {
    InputFrame& f = IO_Frame();
    InputRecordReader r{in};
    f.lastChar = r.U16();
    for (uint16_t& u : f.keyboardString) u = r.U16();
    f.keyboardString[kKeyboardStringUnits - 1] = 0;  // the text always ends inside the array
    f.lastKey = r.U32();
    f.currentKey = r.U32();
    r.U8s(f.keyDown, kInputKeyCount);
    r.U8s(f.keyReleased, kInputKeyCount);
    r.U8s(f.keyPressed, kInputKeyCount);
    for (InputMouseDevice& m : f.mouse) m.lastButton = r.U32();
    for (InputMouseDevice& m : f.mouse) m.button = r.U32();
    for (InputMouseDevice& m : f.mouse) r.U8s(m.down, kInputMouseButtons);
    for (InputMouseDevice& m : f.mouse) r.U8s(m.released, kInputMouseButtons);
    for (InputMouseDevice& m : f.mouse) r.U8s(m.pressed, kInputMouseButtons);
    for (InputMouseDevice& m : f.mouse) r.U8s(&m.wheelUp, 1);
    for (InputMouseDevice& m : f.mouse) r.U8s(&m.wheelDown, 1);
    f.cursorX = static_cast<int32_t>(r.U32());
    f.cursorY = static_cast<int32_t>(r.U32());
    f.windowMouseX = static_cast<int32_t>(r.U32());
    f.windowMouseY = static_cast<int32_t>(r.U32());
    // The record has no position per device. PollWindowState gives device 0 the window mouse
    // position, so it is restored from there; the other devices keep the position they had.
    f.mouse[0].x = f.windowMouseX;
    f.mouse[0].y = f.windowMouseY;
}

void IO_OpenRecordOrPlayback() {
    g_Record.Reset();
    const InputConfig& c = IO_Config();
    if (c.file.empty() || (!c.record && !c.playback)) return;
    // Playback wins when the configuration asks for both. Recording opens with "w+b", which
    // empties an existing file.
    g_Record.mode = c.playback ? Mode::Playback : Mode::Record;
    g_Record.file = LoadSave_fopen(c.file, c.playback ? "rb" : "w+b");
    // setvbuf has to come before the first read or write on the stream.
    if (g_Record.file) std::setvbuf(g_Record.file.get(), nullptr, _IONBF, 0);
}

void IO_CloseRecordOrPlayback() { g_Record.Reset(); }

bool IO_PlayingBack() { return g_Record.mode == Mode::Playback; }

// IO_Update has zeroed the pressed, released and wheel bytes before this call. After the last full
// record, held keys therefore stay held but no new press is reported. A partial record at the end
// is dropped.
void IO_PlaybackFrame() {
    if (!g_Record.file) return;
    uint8_t record[kInputFrameRecordSize];
    // At the end of the file the last frame read stays in force.
    if (std::fread(record, 1, sizeof record, g_Record.file.get()) == sizeof record) IO_DecodeFrame(record);
}

void IO_RecordFrame() {
    // IO_Update calls this in every mode, playback included, so the mode is tested here.
    if (g_Record.mode != Mode::Record || !g_Record.file) return;
    uint8_t record[kInputFrameRecordSize];
    IO_EncodeFrame(record);
    std::fwrite(record, 1, sizeof record, g_Record.file.get());
    std::fflush(g_Record.file.get());
}
