// Reading the layer list of a version-2 ROOM record. Every offset, count and
// size is held to the file before it is followed.
#include "resources/room.h"

namespace {

constexpr uint32_t kRoomLayerRecordsTagROOM = ChunkTag("ROOM");
// Bytes of a layer header, from the name at offset 0 to the visible flag at 32. The type-specific
// body starts right after it.
constexpr uint32_t kHeaderSize = 36;
constexpr uint32_t kBackgroundSize = 40;
// The tile fields read below end with the colour at offset 44, four bytes long, which gives 48.
// The bytes from 28 to 35 are part of the record but are not read.
constexpr uint32_t kTileSize = 48;
constexpr uint32_t kSpriteSize = 44;

// A list {u32 count, count u32 offsets}, each offset naming `recordSize`
// bytes inside the file.
bool ReadList(uint32_t list, uint32_t recordSize, const char* what, std::vector<uint32_t>& out) {
    const FileImage& f = GameFile();
    out.clear();
    if (!f.Fits(list, 4)) {
        LoadError_Set(kRoomLayerRecordsTagROOM, "%s list at offset %u lies outside the file", what, list);
        return false;
    }
    const uint32_t count = f.U32(list);
    // The sizes are computed in 64 bits because a count of 0x40000000 times 4 would wrap to 0 in
    // 32 bits and pass the check. Testing before the reserve also keeps a false count from asking
    // for a huge allocation.
    if (!f.Fits(static_cast<uint64_t>(list) + 4, static_cast<uint64_t>(count) * 4)) {
        LoadError_Set(kRoomLayerRecordsTagROOM, "%s list at offset %u holds %u entries past the end of the file", what,
                      list, count);
        return false;
    }
    out.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t at = f.U32(list + 4 + 4 * i);
        // A zero entry inside a list is an error, unlike a zero list offset, which the callers
        // take as "no list".
        if (at == 0 || !f.Fits(at, recordSize)) {
            LoadError_Set(kRoomLayerRecordsTagROOM, "%s record at offset %u lies outside the file", what, at);
            return false;
        }
        out.push_back(at);
    }
    return true;
}

// A missing name and an empty one both give an empty string; has, when given, tells them apart.
// False means that the string field itself could not be read.
bool ReadName(uint32_t field, const char* what, std::string& name, bool* has) {
    const char* text = nullptr;
    if (!ReadStringField(kRoomLayerRecordsTagROOM, field, what, &text)) return false;
    if (has) *has = text != nullptr;
    name = text ? text : "";
    return true;
}

// Reads one layer: the common header, then a body whose form depends on the type. The header's
// bytes must have been checked already, which ReadList does for RoomLayers_Load. In the switch, a
// break means that the body does not fit and leads to the shared error at the end, while failures
// that have set their own error return directly so that their message stays.
bool ReadLayer(uint32_t at, RoomLayerRecord& r) {
    const FileImage& f = GameFile();
    if (!ReadName(at, "layer name", r.name, &r.hasName)) return false;
    r.id = f.I32(at + 4);
    r.type = f.I32(at + 8);
    r.depth = f.I32(at + 12);
    r.x = f.F32(at + 16);
    r.y = f.F32(at + 20);
    r.hspeed = f.F32(at + 24);
    r.vspeed = f.F32(at + 28);
    r.visible = f.U32(at + 32) != 0;
    const uint32_t body = at + kHeaderSize;
    std::vector<uint32_t> list;
    switch (r.type) {
        case 1:
            // One check covers the whole fixed body: its last field starts at 36 and ends at 40.
            if (!f.Fits(body, kBackgroundSize)) break;
            r.bgVisible = f.U32(body) != 0;
            r.bgForeground = f.U32(body + 4) != 0;
            r.bgSprite = f.I32(body + 8);
            r.bgHTiled = f.U32(body + 12) != 0;
            r.bgVTiled = f.U32(body + 16) != 0;
            r.bgStretch = f.U32(body + 20) != 0;
            r.bgColour = f.U32(body + 24);
            r.bgImageIndex = f.F32(body + 28);
            r.bgImageSpeed = f.F32(body + 32);
            r.bgSpeedType = f.I32(body + 36);
            return true;
        case 2: {
            if (!f.Fits(body, 4)) break;
            const uint32_t count = f.U32(body);
            // The count is checked against the file before it sizes the instance list, again in 64
            // bits so that the product cannot wrap.
            if (!f.Fits(static_cast<uint64_t>(body) + 4, static_cast<uint64_t>(count) * 4)) break;
            r.instances.reserve(count);
            for (uint32_t i = 0; i < count; ++i) r.instances.push_back(f.I32(body + 4 + 4 * i));
            return true;
        }
        case 3: {
            if (!f.Fits(body, 8)) break;
            // Two list offsets, either of which may be 0 when the layer has no tiles or no
            // sprites. The same vector serves both lists, since ReadList clears it first.
            const uint32_t tiles = f.U32(body), sprites = f.U32(body + 4);
            if (tiles != 0) {
                if (!ReadList(tiles, kTileSize, "layer tile", list)) return false;
                for (uint32_t t : list) {
                    RoomLayerTileRecord tr;
                    tr.x = f.I32(t);
                    tr.y = f.I32(t + 4);
                    tr.sprite = f.I32(t + 8);
                    tr.left = f.I32(t + 12);
                    tr.top = f.I32(t + 16);
                    tr.width = f.I32(t + 20);
                    tr.height = f.I32(t + 24);
                    tr.xscale = f.F32(t + 36);
                    tr.yscale = f.F32(t + 40);
                    tr.colour = f.U32(t + 44);
                    r.tiles.push_back(tr);
                }
            }
            if (sprites != 0) {
                if (!ReadList(sprites, kSpriteSize, "layer sprite", list)) return false;
                for (uint32_t s : list) {
                    RoomLayerSpriteRecord sr;
                    // The size check in ReadList covers only the record, not the text its name
                    // field refers to, so the name can still fail and end the load.
                    if (!ReadName(s, "layer sprite name", sr.name, nullptr)) return false;
                    sr.sprite = f.I32(s + 4);
                    sr.x = f.I32(s + 8);
                    sr.y = f.I32(s + 12);
                    sr.xscale = f.F32(s + 16);
                    sr.yscale = f.F32(s + 20);
                    sr.colour = f.U32(s + 24);
                    sr.imageSpeed = f.F32(s + 28);
                    sr.speedType = f.I32(s + 32);
                    sr.imageIndex = f.F32(s + 36);
                    sr.angle = f.F32(s + 40);
                    r.sprites.push_back(std::move(sr));
                }
            }
            return true;
        }
        case 4: {
            if (!f.Fits(body, 12)) break;
            r.tileset = f.I32(body);
            r.width = f.I32(body + 4);
            r.height = f.I32(body + 8);
            // Negative sizes must be refused before the conversion to unsigned, where -1 would
            // become an enormous number.
            if (r.width < 0 || r.height < 0) {
                LoadError_Set(kRoomLayerRecordsTagROOM, "tilemap layer at offset %u has a size of %d by %d", at,
                              r.width, r.height);
                return false;
            }
            // Two non-negative 32-bit sizes multiplied in 64 bits, and then by 4, cannot overflow.
            // A map of 20 by 15 has 300 cells, so 1200 bytes must follow the 12 bytes of tileset
            // and size.
            const uint64_t cells = static_cast<uint64_t>(r.width) * static_cast<uint64_t>(r.height);
            if (!f.Fits(static_cast<uint64_t>(body) + 12, cells * 4)) break;
            r.cells.resize(cells);
            for (uint64_t i = 0; i < cells; ++i) r.cells[i] = f.U32(static_cast<uint32_t>(body + 12 + 4 * i));
            return true;
        }
        // A layer of another type is accepted with its header alone; its body is neither checked
        // nor read.
        default:
            return true;
    }
    LoadError_Set(kRoomLayerRecordsTagROOM, "layer record at offset %u runs past the end of the file", at);
    return false;
}

}  // namespace

// Reads the offsets first and then the records into out in file order. A list offset of 0 is a
// room without layers and succeeds with an empty result. After a failure out may be partly filled,
// so the caller has to go by the return value.
bool RoomLayers_Load(uint32_t list, std::vector<RoomLayerRecord>& out) {
    out.clear();
    if (list == 0) return true;
    std::vector<uint32_t> records;
    if (!ReadList(list, kHeaderSize, "layer", records)) return false;
    out.resize(records.size());
    for (size_t i = 0; i < records.size(); ++i)
        if (!ReadLayer(records[i], out[i])) return false;
    return true;
}
