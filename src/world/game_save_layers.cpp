// The layers of a running room in a saved game: see game_save_layers.h.
#include "world/game_save_layers.h"

#include <algorithm>

#include "resources/room.h"
#include "values/save_fields.h"

namespace {

// Writes a room's layers to the stream, reads them back into SavedLayer records and builds live
// layers from those. A layer is a header and four counted groups: backgrounds, tilemaps, sprites
// and tiles; other element kinds are left out. LayerSave_ReadRoom touches no live layer, while
// LayerSave_ApplyRoom builds them and empties the records. WriteGroup and ReadGroup handle the
// counts and call a function per element, so the two functions of a kind must agree on field order
// and width.
constexpr size_t kLayerHeaderMinBytes = 11 * 4 + 1;  // with an empty name
// Thirteen 4-byte fields, flags included: 52 bytes. A field added to WriteBackground must be
// counted here.
constexpr size_t kBackgroundBytes = 13 * 4;
constexpr size_t kTilemapMinBytes = 8 * 4 + 1;
constexpr size_t kSpriteBytes = 10 * 4;

void WriteBackground(ValueWriter& out, const CLayerElement& e) {
    CLayerBackgroundData none;
    const CLayerBackgroundData& b = e.background ? *e.background : none;
    SaveField_PutBool(out, b.visible);
    SaveField_PutBool(out, b.foreground);
    out.WriteS32(b.spriteIndex);
    SaveField_PutBool(out, b.htiled);
    SaveField_PutBool(out, b.vtiled);
    SaveField_PutF32(out, b.xscale);
    SaveField_PutF32(out, b.yscale);
    SaveField_PutBool(out, b.stretch);
    // The cast keeps the bits: 0xFFFFFFFF goes out as -1 and is read back by U32 as 0xFFFFFFFF.
    out.WriteS32(static_cast<int32_t>(b.blend));
    for (float v : {b.alpha, b.imageIndex, b.imageSpeed}) SaveField_PutF32(out, v);
    out.WriteS32(b.speedType);
}

// Makes the data block first, as the fields are read straight into it.
void ReadBackground(SaveFieldReader& f, CLayerElement& e) {
    e.kind = kLayerElementBackground;
    e.background = std::make_unique<CLayerBackgroundData>();
    CLayerBackgroundData& b = *e.background;
    f.Byte(b.visible);
    f.Byte(b.foreground);
    f.S32(b.spriteIndex);
    f.Byte(b.htiled);
    f.Byte(b.vtiled);
    f.F32(b.xscale);
    f.F32(b.yscale);
    f.Byte(b.stretch);
    f.U32(b.blend);
    for (float* v : {&b.alpha, &b.imageIndex, &b.imageSpeed}) f.F32(*v);
    f.S32(b.speedType);
}

void WriteTilemap(ValueWriter& out, const CLayerElement& e) {
    out.WriteS32(e.tileset);
    SaveField_PutText(out, e.name.c_str());
    SaveField_PutF32(out, e.x);
    SaveField_PutF32(out, e.y);
    out.WriteS32(e.width);
    out.WriteS32(e.height);
    SaveField_PutF32(out, e.frame);
    // A tilemap's cells are width x height words; one without cells (or
    // with fewer) writes empty cells so the record keeps its size.
    const int64_t cells = static_cast<int64_t>(std::max(e.width, 0)) * std::max(e.height, 0);
    // A 4 x 3 map with 10 cells gives 12 words, the last two 0; cells beyond width x height are
    // dropped.
    for (int64_t i = 0; i < cells; ++i)
        SaveField_PutU32(out, static_cast<size_t>(i) < e.cells.size() ? e.cells[static_cast<size_t>(i)] : 0u);
    SaveField_PutU32(out, e.mask);
}

void ReadTilemap(SaveFieldReader& f, CLayerElement& e) {
    e.kind = kLayerElementTilemap;
    f.S32(e.tileset);
    f.Text(e.name);
    f.F32(e.x);
    f.F32(e.y);
    f.S32(e.width);
    f.S32(e.height);
    f.F32(e.frame);
    // After a failed read width and height may not come from the stream, so no size is worked out
    // from them.
    if (!f.ok) return;
    // In 64 bits 65536 x 65536 is 4294967296; in 32 bits it would wrap to 0 and pass the test
    // below.
    const int64_t cells = static_cast<int64_t>(e.width) * e.height;
    // The signs are tested apart, because -2 x -3 gives 6. A cell takes 4 bytes, so a count above
    // Remaining() / 4 is refused before memory is taken for it.
    if (e.width < 0 || e.height < 0 || cells > static_cast<int64_t>(f.in.Remaining() / 4)) {
        f.ok = false;
        return;
    }
    e.cells.resize(static_cast<size_t>(cells));
    for (uint32_t& c : e.cells) f.U32(c);
    f.U32(e.mask);
}

void WriteSprite(ValueWriter& out, const CLayerElement& e) {
    out.WriteS32(e.spriteIndex);
    SaveField_PutF32(out, e.imageSpeed);
    out.WriteS32(e.speedType);
    for (float v : {e.xscale, e.yscale, e.angle}) SaveField_PutF32(out, v);
    SaveField_PutU32(out, e.blend);
    for (float v : {e.alpha, e.x, e.y}) SaveField_PutF32(out, v);
}

void ReadSprite(SaveFieldReader& f, CLayerElement& e) {
    e.kind = kLayerElementSprite;
    f.S32(e.spriteIndex);
    f.F32(e.imageSpeed);
    f.S32(e.speedType);
    for (float* v : {&e.xscale, &e.yscale, &e.angle}) f.F32(*v);
    f.U32(e.blend);
    for (float* v : {&e.alpha, &e.x, &e.y}) f.F32(*v);
    // The image index is not in the stream, so a loaded sprite starts at 0.
    e.imageIndex = 0;
}

// Two passes, since the count stands before the elements. Both must use the same test, or the
// reader would take the wrong number of elements and misread what follows.
void WriteGroup(ValueWriter& out, const CLayer* layer, int32_t kind,
                void (*write)(ValueWriter&, const CLayerElement&)) {
    int32_t count = 0;
    for (const CLayerElement* e = layer->first; e; e = e->next)
        if (e->kind == kind && (kind != kLayerElementBackground || e->background)) ++count;
    out.WriteS32(count);
    for (const CLayerElement* e = layer->first; e; e = e->next)
        if (e->kind == kind && (kind != kLayerElementBackground || e->background)) write(out, *e);
}

void WriteTileEntry(ValueWriter& out, const CLayerElement& e) { LayerSave_WriteTileElement(out, e); }

// minBytes is the smallest size of one element, used to check the count before out is resized to
// it.
bool ReadGroup(ValueReader& in, std::vector<CLayerElement>& out, size_t minBytes,
               void (*read)(SaveFieldReader&, CLayerElement&)) {
    SaveFieldReader f{in};
    int32_t count = 0;
    f.Count(count, minBytes);
    if (!f.Done("bad layer element count")) return false;
    out.resize(static_cast<size_t>(count));
    for (CLayerElement& e : out) {
        read(f, e);
        if (!f.Done("layer element truncated")) return false;
    }
    return true;
}

// The tile reader has a field reader of its own, so its failure is carried over by hand to the f
// that ReadGroup tests.
void ReadTileEntry(SaveFieldReader& f, CLayerElement& e) {
    if (f.ok && !LayerSave_ReadTileElement(f.in, e)) f.ok = false;
}

// Adds one staged group so that it ends up in front of the groups added
// before it, in its saved order.
void AddGroup(CRoom* room, CLayer* layer, std::vector<CLayerElement>& group, bool current) {
    // Walked backwards because elements enter at the front: for saved A, B, B goes in first and A
    // before it, giving A, B.
    for (auto it = group.rbegin(); it != group.rend(); ++it) {
        CLayerElement* e = Layers_AllocElement(it->kind);
        *e = std::move(*it);
        // The move also overwrote the element's links and state with the staged ones, so they are
        // reset before it is linked in.
        e->layer = nullptr;
        e->next = e->prev = nullptr;
        e->setUp = false;
        Layers_AddNewElement(room, layer, e, current);
    }
    group.clear();
}

}  // namespace

// Thirteen 4-byte fields, read back by LayerSave_ReadTileElement in the same order; spare is
// written too, so the fields after it stay in place.
void LayerSave_WriteTileElement(ValueWriter& out, const CLayerElement& t) {
    SaveField_PutBool(out, t.visible);
    out.WriteS32(t.spriteIndex);
    SaveField_PutF32(out, t.x);
    SaveField_PutF32(out, t.y);
    out.WriteS32(t.sourceLeft);
    out.WriteS32(t.sourceTop);
    for (float v : {t.xscale, t.yscale, t.spare}) SaveField_PutF32(out, v);
    SaveField_PutU32(out, t.blend);
    SaveField_PutF32(out, t.alpha);
    out.WriteS32(t.width);
    out.WriteS32(t.height);
}

bool LayerSave_ReadTileElement(ValueReader& in, CLayerElement& t) {
    SaveFieldReader f{in};
    t.kind = kLayerElementTile;
    f.Byte(t.visible);
    f.S32(t.spriteIndex);
    f.F32(t.x);
    f.F32(t.y);
    f.S32(t.sourceLeft);
    f.S32(t.sourceTop);
    for (float* v : {&t.xscale, &t.yscale, &t.spare}) f.F32(*v);
    f.U32(t.blend);
    f.F32(t.alpha);
    f.S32(t.width);
    f.S32(t.height);
    return f.Done("tile element truncated");
}

// A null room or one without a layer set writes a count of 0, which reads back as no layers.
void LayerSave_WriteRoom(CRoom* room, ValueWriter& out) {
    RoomLayerSet* set = room ? room->layers.get() : nullptr;
    int32_t count = 0;
    for (const CLayer* l = set ? set->first : nullptr; l; l = l->next) ++count;
    out.WriteS32(count);
    for (const CLayer* l = set ? set->first : nullptr; l; l = l->next) {
        out.WriteS32(l->id);
        SaveField_PutText(out, l->name.c_str());
        out.WriteS32(l->depth);
        for (float v : {l->x, l->y, l->hspeed, l->vspeed}) SaveField_PutF32(out, v);
        SaveField_PutBool(out, l->visible);
        SaveField_PutBool(out, l->dynamic);
        for (int32_t v : {l->beginScript, l->endScript, l->shader}) out.WriteS32(v);
        WriteGroup(out, l, kLayerElementBackground, WriteBackground);
        WriteGroup(out, l, kLayerElementTilemap, WriteTilemap);
        WriteGroup(out, l, kLayerElementSprite, WriteSprite);
        WriteGroup(out, l, kLayerElementTile, WriteTileEntry);
    }
}

bool LayerSave_ReadRoom(ValueReader& in, std::vector<SavedLayer>& layers) {
    SaveFieldReader f{in};
    int32_t count = 0;
    // The least a layer header takes is eleven 4-byte fields and a 1-byte empty name, 45 bytes.
    // The four group counts are not included, so this is a lower bound.
    f.Count(count, kLayerHeaderMinBytes);
    if (!f.Done("bad layer count")) return false;
    layers.resize(static_cast<size_t>(count));
    for (SavedLayer& l : layers) {
        f.S32(l.id);
        f.Text(l.name);
        f.S32(l.depth);
        for (float* v : {&l.x, &l.y, &l.hspeed, &l.vspeed}) f.F32(*v);
        f.Bool(l.visible);
        f.Bool(l.dynamic);
        for (int32_t* v : {&l.beginScript, &l.endScript, &l.shader}) f.S32(*v);
        if (!f.Done("layer truncated")) return false;
        // Nothing in the stream names a group, so this order must be the one LayerSave_WriteRoom
        // uses; a swapped pair would read one kind's bytes as another's.
        if (!ReadGroup(in, l.backgrounds, kBackgroundBytes, ReadBackground) ||
            !ReadGroup(in, l.tilemaps, kTilemapMinBytes, ReadTilemap) ||
            !ReadGroup(in, l.sprites, kSpriteBytes, ReadSprite) ||
            !ReadGroup(in, l.tiles, kTileElementSaveBytes, ReadTileEntry))
            return false;
    }
    return true;
}

// Adds the staged layers to the room and empties them. A later group goes in front of earlier
// ones, so a restored layer lists tiles first, then sprites, tilemaps and backgrounds, however the
// kinds were mixed when saved.
void LayerSave_ApplyRoom(CRoom* room, std::vector<SavedLayer>& layers, bool current) {
    if (!room) return;
    if (!Layers_Globals().poolsReady) Layers_InitPools();
    LayerGlobals& g = Layers_Globals();
    for (SavedLayer& s : layers) {
        CLayer* layer = Layers_AllocLayer();
        layer->id = s.id;
        layer->name = s.name;
        // Not in the stream, so it is worked out from the name.
        layer->hasName = !s.name.empty();
        layer->depth = s.depth;
        layer->x = s.x;
        layer->y = s.y;
        layer->hspeed = s.hspeed;
        layer->vspeed = s.vspeed;
        layer->visible = s.visible ? 1 : 0;
        layer->dynamic = s.dynamic ? 1 : 0;
        layer->beginScript = s.beginScript;
        layer->endScript = s.endScript;
        layer->shader = s.shader;
        if (layer->beginScript != -1 || layer->endScript != -1) Layers_EnsureScriptInstance();
        Layers_InsertLayer(room, layer);
        // Layers made later never take a restored layer's id.
        g.lastLayerId = std::max(g.lastLayerId, s.id);
        AddGroup(room, layer, s.backgrounds, current);
        AddGroup(room, layer, s.tilemaps, current);
        AddGroup(room, layer, s.sprites, current);
        AddGroup(room, layer, s.tiles, current);
    }
    layers.clear();
}
