// Request dispatch: the direct commands and the read commands (alone or in
// a batch), each read through a reader bounded by the received request.
#include "debug/debug_internal.h"
#include "debug/debugger.h"

#include "ds/buffer.h"
#include "graphics/backend.h"
#include "graphics/gr_texture.h"
#include "graphics/graphics.h"
#include "graphics/surface.h"
#include "graphics/texture_table.h"
#include "platform/console.h"
#include "resources/game_header.h"
#include "values/value.h"
#include "world/layer.h"
#include "world/run_state.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <malloc.h>

namespace {

// The heap figure of the frame status and break state: bytes in use, less
// the debugger's own buffers.
uint32_t MemoryFigure() {
    // mallinfo2 reports its counts as size_t. uordblks covers the blocks in use inside the heap
    // arena and hblkhd the large blocks that were mapped separately, so both are needed for the
    // full total.
    struct mallinfo2 info = mallinfo2();
    size_t used = info.uordblks + info.hblkhd;
    const size_t own = 65536 + static_cast<size_t>(kDebugLogSize);
    // The subtraction is on unsigned numbers, so a heap smaller than the debugger's share has to
    // be floored at 0 or the figure would wrap to a huge value.
    used = used > own ? used - own : 0;
    return static_cast<uint32_t>(used);
}

void ReadFrameStatus(DebugReader& q, DebugWriter& r) {
    DebugLinkState& s = DebugLink();
    // Both parameters are read before anything is written, but the flags take effect only further
    // down, once the reader confirms that they really arrived.
    const uint32_t token = q.U32();
    const int32_t flags = q.S32();
    r.U32(Debug_IsPaused() ? 1 : 0);
    r.U32(token);
    // Measured before the rate history and log are added to the reply, so their growth in the
    // writer is not counted.
    const uint32_t memory = MemoryFigure();
    if (Header().version2) {
        // The newer format sends each rate sample gathered since the last status request and then
        // empties the list, so a sample is reported once.
        r.U32(static_cast<uint32_t>(s.rateHistory.size()));
        for (float f : s.rateHistory) r.F32(f);
        r.S32(static_cast<int32_t>(Run_GameState().fps));
        s.rateHistory.clear();
    } else {
        if (s.rateCount == 0) {
            // The minimum integer stands for "no samples since the last request", which keeps it
            // apart from a measured rate of 0.
            r.S32(std::numeric_limits<int32_t>::min());
        } else {
            // The older format sends one truncated mean: a sum of 181 over 3 samples gives 60. Sum
            // and count restart afterwards, so each answer covers just the time since the previous
            // one.
            const float average = s.rateSum / static_cast<float>(s.rateCount);
            // Converting an infinite or NaN float to an integer is undefined in C++, so such a
            // mean is sent as 0.
            r.S32(std::isfinite(average) ? static_cast<int32_t>(average) : 0);
        }
        s.rateSum = 0;
        s.rateCount = 0;
    }
    r.U32(memory);
    r.U64(0);
    if (Header().version2) Debug_WriteEvents(r);
    Debug_WriteLog(r);
    // A request cut off before its flags leaves the profiler and throttle settings as they were.
    // Bit 1 turns the profiler on, while bit 2 turns the throttle off: flags of 3 mean profiler on
    // and throttle off.
    if (q.Ok()) {
        Profiler_SetEnabled((flags & 1) != 0);
        s.throttle = (flags & 2) == 0;
    }
    // Comes after the switch above, so this reply already reflects the profiler setting it asked
    // for.
    Profiler_WriteForDebugger(r);
}

void ReadInstances(DebugReader& q, DebugWriter& r) {
    Debug_AnswerItems(q.U32(), q, r, [&] {
        const int32_t id = q.S32();
        // Stops before anything is written for this item, so a half-received id leaves no partial
        // answer.
        if (!q.Ok()) return false;
        r.U32(static_cast<uint32_t>(id));
        // Negative ids are never looked up. They are answered like an id that is not found: the id
        // echoed, then 0 and no record.
        CInstance* inst = id >= 0 ? Instance_FindById(id) : nullptr;
        if (inst) {
            r.U32(1);
            Debug_WriteInstance(r, inst);
        } else {
            r.U32(0);
        }
        return true;
    });
}

void ReadStatus(DebugReader& q, DebugWriter& r) {
    const int32_t flags = q.S32();
    // The paused state is sampled once, so the leading word and the layout that follows it cannot
    // disagree.
    const bool paused = Debug_IsPaused();
    r.U32(paused ? 1 : 0);
    if (paused) {
        r.U32(MemoryFigure());
        r.U64(0);
        // The same flags word serves both layouts, but the running one looks at bits 1 and 8 only.
        Debug_WriteBreakState(r, flags);
    } else {
        Debug_WriteRunState(r, flags);
    }
}

void ReadDataStructures(DebugReader& q, DebugWriter& r) {
    Debug_AnswerItems(q.U32(), q, r, [&] {
        const uint32_t kind = q.U32();
        const int32_t id = q.S32();
        const int32_t start = q.S32();
        if (!q.Ok()) return false;
        r.U32(kind);
        r.U32(static_cast<uint32_t>(id));
        // The echoed start is floored at 0, while the writers below get the raw value, because a
        // negative start has its own meaning there: send everything if it is small enough. A start
        // of -1 on a list of 30 items is echoed as 0 and brings all 30.
        r.U32(static_cast<uint32_t>(std::max(start, 0)));
        switch (kind) {
            case 0:
                Debug_WriteDSList(r, id, start);
                break;
            case 1:
                Debug_WriteDSMap(r, id, start);
                break;
            case 2:
                Debug_WriteDSStack(r, id, start);
                break;
            case 3:
                Debug_WriteDSQueue(r, id, start);
                break;
            case 4:
                Debug_WriteDSPriority(r, id, start);
                break;
            case 5:
                Debug_WriteDSGrid(r, id, start);
                break;
            default:
                // An unknown kind is answered by the three echoed words alone.
                break;
        }
        return true;
    });
}

void WriteDataStructure(DebugReader& q, DebugWriter& r) {
    const uint32_t kind = q.U32();
    const int32_t id = q.S32();
    const int32_t a = q.S32();
    const int32_t b = q.S32();
    const uint32_t type = q.U32();
    KXValue value{};
    // The value is read in full before the kind is examined, so the reader ends up past this entry
    // even when the edit is refused, and the next entry of a batch starts in the right place.
    if (type == 1) {
        const std::string text = q.String();
        KXValue_SetString(&value, text.c_str());
    } else {
        KXValue_SetReal(&value, q.F64());
    }
    bool done = false;
    // A truncated request changes nothing and is answered with 0, as is an unknown kind or a
    // missing item.
    if (q.Ok()) {
        switch (kind) {
            case 0:
                done = Debug_SetDSListItem(id, a, value);
                break;
            case 1:
                done = Debug_SetDSMapValue(id, a, value);
                break;
            case 2:
                done = Debug_SetDSStackItem(id, a, value);
                break;
            case 3:
                done = Debug_SetDSQueueItem(id, a, value);
                break;
            case 4:
                done = Debug_SetDSPriorityValue(id, a, value);
                break;
            case 5:
                // Only the grid uses both coordinates. For the other kinds b is read and ignored.
                done = Debug_SetDSGridCell(id, a, b, value);
                break;
            default:
                break;
        }
    }
    // Runs on each path, including those where no setter was called, because a string value holds
    // a reference that must be given back.
    KXValue_Release(&value);
    r.U32(done ? 1 : 0);
}

// Pages of 1,024 bytes of script buffers.
void ReadBuffers(DebugReader& q, DebugWriter& r) {
    Debug_AnswerItems(q.S32(), q, r, [&] {
        const int32_t index = q.S32();
        const uint32_t page = q.U32();
        if (!q.Ok()) return false;
        r.U32(static_cast<uint32_t>(index));
        const Buffer* buffer = Buffer_Get(index);
        if (!buffer) {
            // All ones in the size field marks a missing buffer, and no further fields follow for
            // it.
            r.U32(0xFFFFFFFFu);
            return true;
        }
        const int32_t size = buffer->Size();
        r.U32(static_cast<uint32_t>(size));
        r.U32(static_cast<uint32_t>(buffer->Kind()));
        r.U32(static_cast<uint32_t>(buffer->Alignment()));
        r.U32(static_cast<uint32_t>(buffer->Position()));
        // The product is formed in 64 bits: page 4,194,304 would give exactly 2^32 and wrap to
        // offset 0 in 32 bits.
        uint64_t offset = static_cast<uint64_t>(page) * 1024u;
        // A page past the end falls back to the last page that has data. For a size of 2,500 and
        // page 9, offset 9,216 becomes 2499 / 1024 * 1024 = 2,048, and the count below is then
        // 452. An empty buffer gives offset 0 and count 0.
        if (offset >= static_cast<uint64_t>(std::max(size, 0))) offset = size > 0 ? (size - 1) / 1024 * 1024 : 0;
        const int32_t count = std::clamp(size - static_cast<int32_t>(offset), 0, 1024);
        r.U32(static_cast<uint32_t>(offset));
        r.U32(static_cast<uint32_t>(count));
        if (count > 0 && buffer->Data()) r.Raw(buffer->Data() + offset, static_cast<size_t>(count));
        return true;
    });
}

// Pixels of a surface (kind 0) or of a texture by its id (any other kind),
// read back from the device as RGBA. A block too large to address, a
// missing surface or texture, or no graphics device answers -1.
void ReadTexturePixels(DebugReader& q, DebugWriter& r) {
    Debug_AnswerItems(q.S32(), q, r, [&] {
        const int32_t id = q.S32();
        const uint32_t kind = q.U32();
        if (!q.Ok()) return false;
        int32_t textureId = id;
        int32_t surfaceId = -1;
        if (kind == 0) {
            // A surface is read through the texture behind it. A missing one becomes -1, which the
            // test below turns into a null texture.
            textureId = Surface_Exists(id) ? Surface_GetTexture(id) : -1;
            surfaceId = id;
        }
        GR_Texture* texture = Graphics_IsInitialised() && textureId >= 0 ? Texture_GetGRTexture(textureId) : nullptr;
        const int32_t w = texture ? texture->width : 0, h = texture ? texture->height : 0;
        // At four bytes a pixel, 2^29 pixels already make 2 GiB. The product is taken in 64 bits
        // because two large sides could overflow 32 bits before the comparison.
        if (w <= 0 || h <= 0 || static_cast<int64_t>(w) * static_cast<int64_t>(h) > (int64_t{1} << 29)) {
            r.S32(-1);
            return true;
        }
        const std::vector<uint8_t> pixels = GR_Texture_ReadPixels(texture, 0, 0, w, h);
        // The length is compared with the expected RGBA size, so a failed or short read-back
        // becomes -1 instead of a block that contradicts its width and height.
        if (pixels.size() != static_cast<size_t>(w) * static_cast<size_t>(h) * 4) {
            r.S32(-1);
            return true;
        }
        // On success the first word is at least 0, since a negative id never yields a texture
        // here, so it cannot be mistaken for the -1 of a failure.
        r.S32(textureId);
        r.S32(surfaceId);
        r.U32(static_cast<uint32_t>(w));
        r.U32(static_cast<uint32_t>(h));
        r.U32(static_cast<uint32_t>(pixels.size()));
        r.Raw(pixels.data(), pixels.size());
        return true;
    });
}

void ReadCommand(uint32_t command, DebugReader& q, DebugWriter& r) {
    // Serves single requests and batch entries alike. Command 19 has no case here, so a batch
    // cannot contain another batch.
    switch (command) {
        case 1:
            ReadFrameStatus(q, r);
            break;
        case 7:
            ReadInstances(q, r);
            break;
        case 8:
            Debug_ReadScriptObjects(q, r);
            break;
        case 11:
            ReadStatus(q, r);
            break;
        case 12:
            Debug_ReadArrays(q, r);
            break;
        case 10:
            Debug_ReadWatches(q, r);
            break;
        case 13:
            ReadDataStructures(q, r);
            break;
        case 15:
            r.S32(DebugLink().pickedInstance);
            break;
        case 16:
            ReadBuffers(q, r);
            break;
        case 17:
            WriteDataStructure(q, r);
            break;
        case 18:
            ReadTexturePixels(q, r);
            break;
        default:
            // Nothing is written to the reply and none of the entry's parameters are consumed.
            DebugConsole().Output("Debug_ReadCommand: unknown command %d\n", static_cast<int>(command));
            break;
    }
}

void ProcessReadPacket(uint32_t command, const std::vector<uint8_t>& packet) {
    DebugReader q(packet.data(), packet.size());
    DebugWriter r;
    r.U32(kDebugMagic);
    // Holds the place of the total reply size, which is patched in at byte 4 once the body is
    // complete.
    r.U32(0);
    r.U32(command);
    // The request header is 16 bytes long, with the command in its last four.
    q.Skip(16);
    if (command == 19) {
        // The count is signed, so zero or a negative number runs no entries and the reply carries
        // a count of 0.
        const int32_t n = q.S32();
        const size_t countAt = r.Size();
        r.U32(0);
        uint32_t written = 0;
        // A batch ends early when its request does: entries that were never
        // received are not answered.
        for (int32_t i = 0; i < n && q.Ok(); ++i) {
            const uint32_t entry = q.U32();
            if (!q.Ok()) break;
            // Each answer is preceded by its command number, so the client can tell which layout
            // comes next.
            r.U32(entry);
            ReadCommand(entry, q, r);
            ++written;
        }
        // The count sent is of entries actually answered, which can be lower than the number asked
        // for.
        r.PatchU32(countAt, written);
    } else {
        ReadCommand(command, q, r);
    }
    r.PatchU32(4, static_cast<uint32_t>(r.Size()));
    Debug_SendReply(r);
}

}  // namespace

// Sorts a received packet by its command. Commands that read state or edit data go through
// ProcessReadPacket, which builds one sized reply; the others act directly on the debugger or call
// a sender of their own.
void ProcessDebugPacket(const std::vector<uint8_t>& packet) {
    DebugReader head(packet.data(), packet.size());
    head.Skip(12);
    const uint32_t command = head.U32();
    switch (command) {
        case 1:
        case 7:
        case 8:
        case 10:
        case 11:
        case 12:
        case 13:
        case 16:
        case 17:
        case 18:
        case 19:
            // The whole packet is passed on, because the read path creates its own reader and
            // skips the header itself.
            ProcessReadPacket(command, packet);
            return;
        case 2:
            Debug_SendGameStructure();
            return;
        case 21:
            Debug_SendKXDebug();
            return;
        case 3:
            Debug_SetPaused(true);
            return;
        case 4:
            Debug_SetPaused(false);
            return;
        case 6: {
            const uint32_t mode = head.U32();
            // The step happens only if its mode word was really received.
            if (head.Ok()) Debug_Step(static_cast<int32_t>(mode));
            return;
        }
        case 9: {
            DebugReader q(packet.data(), packet.size());
            q.Skip(16);
            Debug_SetBreakpoints(q);
            return;
        }
        case 14:
            Debug_RestartGame();
            return;
        case 20:
            Debug_OnQuitCommand();
            return;
        case 15: {
            DebugWriter r;
            r.U32(kDebugMagic);
            // The size can be written outright here: four words of four bytes make 16.
            r.U32(16);
            r.U32(15);
            r.S32(DebugLink().pickedInstance);
            Debug_SendReply(r);
            return;
        }
        default:
            OutputConsole().Output("ProcessDebugPacket called with unknown command %d\n", static_cast<int>(command));
            return;
    }
}
