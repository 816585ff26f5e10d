// A running room's share of a saved game: see room_save.h for the layout.
#include "resources/room_save.h"

#include <cstring>
#include <string>

#include "platform/memory_manager.h"
#include "values/value.h"
#include "values/save_fields.h"

namespace {

// Fourteen four-byte fields, as WriteTile puts them. The reader uses this to judge a tile count
// against the bytes left, so a field added to the tile must be counted here too.
constexpr size_t kTileStateBytes = 14 * 4;
// The fixed part of an instance record: 45 four-byte fields up to and with
// the layer id, without the optional path state and variables.
constexpr size_t kInstanceRecordMinBytes = 45 * 4;

// Fields carry no names or tags, so ReadBackground must take them in exactly this order and with
// matching types. A change in one has to be made in the other.
void WriteBackground(ValueWriter& out, const RoomBackgroundSlot& b) {
    SaveField_PutBool(out, b.visible);
    SaveField_PutBool(out, b.foreground);
    out.WriteS32(b.index);
    SaveField_PutF32(out, b.x);
    SaveField_PutF32(out, b.y);
    SaveField_PutBool(out, b.htiled);
    SaveField_PutBool(out, b.vtiled);
    for (float v : {b.hspeed, b.vspeed, b.xscale, b.yscale}) SaveField_PutF32(out, v);
    out.WriteS32(static_cast<int32_t>(b.blend));
    SaveField_PutF32(out, b.alpha);
}

void ReadBackground(SaveFieldReader& f, RoomBackgroundSlot& b) {
    f.Byte(b.visible);
    f.Byte(b.foreground);
    f.S32(b.index);
    f.F32(b.x);
    f.F32(b.y);
    f.Byte(b.htiled);
    f.Byte(b.vtiled);
    for (float* v : {&b.hspeed, &b.vspeed, &b.xscale, &b.yscale}) f.F32(*v);
    // The blend was written as a signed number with the same bits, so reading it as unsigned
    // restores the colour.
    f.U32(b.blend);
    f.F32(b.alpha);
}

// The saved view rectangle is whole numbers, truncated toward zero.
int32_t Truncate(float v) {
    // Converting a float outside the int32_t range is undefined, so such values are saved as 0.
    // The test is written as a negation so that NaN, which fails both comparisons, is caught as
    // well. In range, -3.7 becomes -3.
    if (!(v > -2147483648.0f && v < 2147483648.0f)) return 0;
    return static_cast<int32_t>(v);
}

// Only the view rectangle loses its fraction; the angle is written as a float and the rest are
// integers already.
void WriteView(ValueWriter& out, const CRoomView& v) {
    SaveField_PutBool(out, v.visible);
    for (float r : {v.xview, v.yview, v.wview, v.hview}) out.WriteS32(Truncate(r));
    for (int32_t p : {v.xport, v.yport, v.wport, v.hport}) out.WriteS32(p);
    SaveField_PutF32(out, v.angle);
    for (int32_t p : {v.hborder, v.vborder, v.hspeed, v.vspeed, v.object, v.surfaceId, v.cameraId}) out.WriteS32(p);
}

void ReadView(SaveFieldReader& f, CRoomView& v) {
    f.Byte(v.visible);
    // The rectangle comes back from whole numbers, so a view saved at x 10.75 is restored at 10.
    // If the read fails, whole still holds its initial 0.
    for (float* r : {&v.xview, &v.yview, &v.wview, &v.hview}) {
        int32_t whole = 0;
        f.S32(whole);
        *r = static_cast<float>(whole);
    }
    for (int32_t* p : {&v.xport, &v.yport, &v.wport, &v.hport}) f.S32(*p);
    f.F32(v.angle);
    for (int32_t* p : {&v.hborder, &v.vborder, &v.hspeed, &v.vspeed, &v.object, &v.surfaceId, &v.cameraId}) f.S32(*p);
}

void WriteTile(ValueWriter& out, const CRoomTile& t) {
    SaveField_PutF32(out, t.x);
    SaveField_PutF32(out, t.y);
    for (int32_t v : {t.background, t.left, t.top, t.width, t.height}) out.WriteS32(v);
    SaveField_PutF32(out, t.depth);
    out.WriteS32(t.id);
    SaveField_PutF32(out, t.xscale);
    SaveField_PutF32(out, t.yscale);
    out.WriteS32(static_cast<int32_t>(t.blend));
    SaveField_PutF32(out, t.alpha);
    SaveField_PutBool(out, t.visible);
}

void ReadTile(SaveFieldReader& f, CRoomTile& t) {
    f.F32(t.x);
    f.F32(t.y);
    for (int32_t* v : {&t.background, &t.left, &t.top, &t.width, &t.height}) f.S32(*v);
    f.F32(t.depth);
    f.S32(t.id);
    f.F32(t.xscale);
    f.F32(t.yscale);
    f.U32(t.blend);
    f.F32(t.alpha);
    f.Bool(t.visible);
}

// The list is walked once to count and once to write, because the count has to stand before the
// records. The count comes from the links themselves, so it matches the number of records that
// follow.
void WriteList(ValueWriter& out, const CInstanceList& list) {
    int32_t count = 0;
    for (CInstance* i = list.first; i; i = i->m_pNext) ++count;
    out.WriteS32(count);
    for (CInstance* i = list.first; i; i = i->m_pNext) Instance_WriteSave(i, out);
}

bool RoomSaveReadList(ValueReader& in, std::vector<InstanceSaveRecord>& out) {
    int32_t count = 0;
    // Dividing the bytes left by the smallest record size bounds the count without a product that
    // could overflow. With 1000 bytes left, 1000 / 180 is 5, so a count of 6 is refused before the
    // vector is sized.
    if (!in.ReadS32(&count) || count < 0 || static_cast<size_t>(count) > in.Remaining() / kInstanceRecordMinBytes) {
        in.Fail("bad instance count");
        return false;
    }
    out.resize(static_cast<size_t>(count));
    for (InstanceSaveRecord& r : out)
        if (!Instance_ReadSave(in, r)) return false;
    return true;
}

// Copies a text into memory from MemAlloc, because the room's text fields are released with
// MemFree. The extra byte takes the closing zero. A failed allocation gives null.
char* HeapCopy(const std::string& text) {
    auto* copy = static_cast<char*>(MemAlloc(text.size() + 1, "resources/room_save.cpp", __LINE__, false));
    if (copy) std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

}  // namespace

// Writes the room's own state, with no instances: those follow through Room_WriteSaveInstances.
// The order here is the format that Room_ReadSaveHead expects. Backgrounds and views are written
// without a count, since their number is fixed, while the tiles are preceded by theirs.
void Room_WriteSaveHead(const CRoom* room, ValueWriter& out) {
    const RoomVariableFields& f = room->fields;
    SaveField_PutText(out, f.caption);
    out.WriteS32(f.width);
    out.WriteS32(f.height);
    out.WriteS32(f.speed);
    SaveField_PutBool(out, f.persistent);
    out.WriteS32(static_cast<int32_t>(f.backgroundColour));
    SaveField_PutBool(out, f.showColour);
    SaveField_PutText(out, room->creationCodeText);
    for (const RoomBackgroundSlot& b : f.backgrounds) WriteBackground(out, b);
    SaveField_PutBool(out, f.viewsEnabled);
    for (const CRoomView& v : f.views) WriteView(out, v);
    out.WriteS32(static_cast<int32_t>(room->tiles.size()));
    for (const CRoomTile& t : room->tiles) WriteTile(out, t);
}

// Reads into a separate head, not into a room, so a damaged save can be refused before any room
// has changed. Room_ApplySaveHead does the second step.
bool Room_ReadSaveHead(ValueReader& in, RoomSaveHead& head) {
    SaveFieldReader f{in};
    f.Text(head.caption);
    f.S32(head.width);
    f.S32(head.height);
    f.S32(head.speed);
    f.Bool(head.persistent);
    f.U32(head.backgroundColour);
    f.Bool(head.showColour);
    f.Text(head.creationCodeText);
    for (RoomBackgroundSlot& b : head.backgrounds) ReadBackground(f, b);
    f.Bool(head.viewsEnabled);
    for (CRoomView& v : head.views) ReadView(f, v);
    int32_t tiles = 0;
    f.Count(tiles, kTileStateBytes);
    // The count sizes the vector only if the reads up to here succeeded; otherwise the tiles are
    // skipped and the final Done call gives the result.
    if (f.ok) {
        head.tiles.resize(static_cast<size_t>(tiles));
        for (CRoomTile& t : head.tiles) ReadTile(f, t);
    }
    return f.Done("room state truncated or malformed");
}

// Moves a head that was read successfully into the room. Both texts are freed before their fields
// are overwritten, as the room owns them. The tiles replace the room's own and keep their saved
// ids.
void Room_ApplySaveHead(CRoom* room, const RoomSaveHead& head) {
    RoomVariableFields& f = room->fields;
    MemFree(f.caption);
    f.caption = HeapCopy(head.caption);
    f.width = head.width;
    f.height = head.height;
    f.speed = head.speed;
    f.persistent = head.persistent ? 1 : 0;
    f.backgroundColour = head.backgroundColour;
    f.showColour = head.showColour ? 1 : 0;
    MemFree(room->creationCodeText);
    room->creationCodeText = HeapCopy(head.creationCodeText);
    for (int i = 0; i < kRoomBackgroundCount; ++i) f.backgrounds[i] = head.backgrounds[i];
    f.viewsEnabled = head.viewsEnabled ? 1 : 0;
    for (int i = 0; i < kRoomViewCount; ++i) f.views[i] = head.views[i];
    room->tiles = head.tiles;
    // The cached index belonged to the old tiles, so it is reset and the next FindTile searches
    // from the start.
    room->cachedTile = -1;
}

// The active list comes first. Which list an instance belongs to is told only by this order, so
// the reader must take them the same way.
void Room_WriteSaveInstances(CRoom* room, ValueWriter& out) {
    WriteList(out, room->active);
    WriteList(out, room->inactive);
}

// If the active list fails, the inactive one is not read, since the position in the stream would
// no longer be meaningful. The result is plain save records; nothing is linked into a room here.
bool Room_ReadSaveInstances(ValueReader& in, RoomSaveInstances& instances) {
    return RoomSaveReadList(in, instances.active) && RoomSaveReadList(in, instances.inactive);
}
