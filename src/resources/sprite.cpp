// The sprite record, the sprite table and the SPRT reader.
#include "resources/sprite.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <unordered_map>

#include "graphics/image/bitmap.h"
#include "graphics/texture_page.h"
#include "resources/game_header.h"
#include "platform/text_copy.h"
#include "resources/loader_services.h"
#include "resources/skeleton/skeleton_sprite.h"
#include "resources/sprite_cursor.h"
#include "resources/sprite_pages.h"
#include "resources/sprite_vector.h"

namespace {

constexpr uint32_t kTagSPRT = ChunkTag("SPRT");
constexpr uint32_t kHeadBytes = 60;  // the common head of every record

struct SpriteTable {
    std::vector<std::unique_ptr<CSprite>> sprites;
    std::vector<std::string> names;  // parallel; "" for an empty slot
    // Name to index. Lookups compare the whole text, so two names whose
    // hashes collide never find each other's sprite.
    std::unordered_map<std::string, int32_t> byName;
};

SpriteTable& Sprites() {
    static SpriteTable table;
    return table;
}

bool SpriteInRange(int32_t index) { return index >= 0 && static_cast<size_t>(index) < Sprites().sprites.size(); }

// Ceiling of the distance from the origin to the farthest image corner, in
// single precision.
int32_t CornerRadius(int32_t width, int32_t height, int32_t xorigin, int32_t yorigin) {
    const int32_t xs[2] = {0, width};
    const int32_t ys[2] = {0, height};
    float best = 0.0f;
    for (int32_t x : xs)
        for (int32_t y : ys) {
            const float dx = static_cast<float>(x) - static_cast<float>(xorigin);
            const float dy = static_cast<float>(y) - static_cast<float>(yorigin);
            best = std::max(best, std::ceil(std::sqrt(dx * dx + dy * dy)));
        }
    return best >= 2147483520.0f ? INT32_MAX : static_cast<int32_t>(best);
}

}  // namespace

bool SpritePageEntry_Read(const FileImage& file, uint32_t offset, SpritePageEntry* out) {
    if (!file.Fits(offset, 22)) return false;
    int16_t v[11];
    std::memcpy(v, file.base + offset, sizeof v);
    out->x = v[0];
    out->y = v[1];
    out->width = v[2];
    out->height = v[3];
    out->xOffset = v[4];
    out->yOffset = v[5];
    out->cropWidth = v[6];
    out->cropHeight = v[7];
    out->untrimmedWidth = v[8];
    out->untrimmedHeight = v[9];
    out->texture = v[10];
    out->fileOffset = offset;
    out->handle = TPageEntry_FromFile(file.base, file.size, offset);
    out->present = true;
    return true;
}

CSprite::CSprite() = default;
CSprite::~CSprite() { FreeTextures(); }

void CSprite::Free() {
    vector.reset();
    skeleton.reset();
    FreeTextures();
    entries.clear();
    ownsEntries = false;
    bitmaps.clear();
    frames = 0;
    bbox[0] = bbox[1] = bbox[2] = bbox[3] = 0;
    width = height = 1;
    transparent = true;
    smooth = false;
    preload = true;
    bboxMode = 0;
    precise = true;
    xorigin = yorigin = 0;
    FreeMasks();
    kind = SPRITE_BITMAP;
}

int32_t CSprite::WrapFrame(int32_t frame) const {
    if (frames <= 0) return -1;
    // Nearly every draw asks for a frame in range: no division for those.
    if (frame >= 0 && frame < frames) return frame;
    int32_t f = frame % frames;
    if (f < 0) f += frames;
    return f;
}

void CSprite::ComputeRadius() { radius = CornerRadius(width, height, xorigin, yorigin); }

bool CSprite::LoadFromChunk(uint32_t record, uint32_t chunkStart, uint32_t chunkEnd) {
    const FileImage& f = GameFile();
    Free();
    if (record < chunkStart || record >= chunkEnd) {
        LoadError_Set(kTagSPRT, "sprite record at offset %u lies outside the chunk", record);
        return false;
    }
    ChunkCursor c(f, record, chunkEnd);
    c.Skip(4);  // name: read by the table
    width = c.I32();
    height = c.I32();
    bbox[0] = c.I32();  // left
    bbox[2] = c.I32();  // right
    bbox[3] = c.I32();  // bottom
    bbox[1] = c.I32();  // top
    transparent = c.U32() != 0;
    smooth = c.U32() != 0;
    preload = c.U32() != 0;
    bboxMode = c.I32();
    const int32_t collision = c.I32();
    precise = collision == 1;
    rotatedBox = collision == 2;
    xorigin = c.I32();
    yorigin = c.I32();
    int32_t frameWord = c.I32();
    const bool v2 = Header().version2;
    int32_t recordKind = SPRITE_BITMAP;
    if (frameWord == -1) {
        c.Skip(4);  // layout version
        recordKind = c.I32();
        if (v2) {
            speed = c.F32();
            speedType = c.I32();
        }
        frameWord = 0;
    }
    if (!c.Ok()) {
        LoadError_Set(kTagSPRT, "sprite record at offset %u is cut short by the end of the chunk", record);
        return false;
    }
    if (width < 0 || height < 0) {
        LoadError_Set(kTagSPRT, "sprite record at offset %u has a negative size %d x %d", record, width, height);
        return false;
    }
    if (recordKind == SPRITE_BITMAP) {
        if (v2 && frameWord == 0) frameWord = c.I32();
        if (frameWord < 0 || !c.Has(uint64_t(frameWord) * 4)) {
            LoadError_Set(kTagSPRT, "sprite record at offset %u: frame count %d does not fit the chunk", record,
                          frameWord);
            return false;
        }
        frames = frameWord;
        entries.assign(static_cast<size_t>(frames), SpritePageEntry{});
        for (int32_t i = 0; i < frames; ++i) {
            const uint32_t at = c.U32();
            if (at != 0 && !SpritePageEntry_Read(f, at, &entries[static_cast<size_t>(i)])) {
                LoadError_Set(kTagSPRT, "sprite record at offset %u: page entry %u of frame %d lies outside the file",
                              record, at, i);
                return false;
            }
        }
        const uint32_t maskCount = c.U32();
        const uint64_t maskBytes = uint64_t(height) * ((uint64_t(width) + 7) / 8);
        if (!c.Ok() || maskCount > INT32_MAX || !c.Has(maskBytes * maskCount)) {
            LoadError_Set(kTagSPRT, "sprite record at offset %u: %u collision masks do not fit the chunk", record,
                          maskCount);
            return false;
        }
        packedMaskCount = static_cast<int32_t>(maskCount);
        packedMaskOffset = maskCount > 0 ? c.Position() : 0;
        ComputeRadius();
        return true;
    }
    if (recordKind == SPRITE_VECTOR) {
        const uint32_t version = c.U32();
        if (version > 7) {
            const uint32_t count = c.U32();
            if (!c.Ok() || !c.Has(uint64_t(count) * 4)) {
                LoadError_Set(kTagSPRT, "sprite record at offset %u: %u page entries do not fit the chunk", record,
                              count);
                return false;
            }
            entries.assign(count, SpritePageEntry{});
            for (uint32_t i = 0; i < count; ++i) {
                const uint32_t at = c.U32();
                if (at != 0 && !SpritePageEntry_Read(f, at, &entries[i])) {
                    LoadError_Set(kTagSPRT, "sprite record at offset %u: page entry %u lies outside the file", record,
                                  at);
                    return false;
                }
            }
        }
        if (!c.Ok()) {
            LoadError_Set(kTagSPRT, "sprite record at offset %u is cut short by the end of the chunk", record);
            return false;
        }
        fromDataFile = true;
        std::string error;
        if (!LoadVectorData(f, c.Position(), chunkEnd, xorigin, yorigin, &error)) {
            LoadError_Set(kTagSPRT, "vector sprite record at offset %u: %s", record, error.c_str());
            return false;
        }
        return true;
    }
    if (recordKind == SPRITE_SKELETON) {
        SkeletonRecord block;
        std::string error;
        if (!SkeletonRecord_Read(f, c.Position(), chunkEnd, &block, &error)) {
            LoadError_Set(kTagSPRT, "skeleton sprite record at offset %u: %s", record, error.c_str());
            return false;
        }
        kind = SPRITE_SKELETON;
        frames = INT32_MAX;
        auto loaded = std::make_unique<CSkeletonSprite>();
        if (block.version <= 2) loaded->LoadFromRecord(block);
        if (!loaded->IsValid()) {
            const char* text = nullptr;
            f.String(f.U32(record), &text);
            const std::string line(77, '!');
            Loader_Output("%s\n%s\n", line.c_str(), line.c_str());
            Loader_Output("Spine Error Detected: %s - %s\n", text ? text : "", Spine_LastError().c_str());
            Loader_Output("%s\n%s\n", line.c_str(), line.c_str());
        }
        if (block.version <= 2) skeleton = std::move(loaded);
        return true;
    }
    return true;  // any other kind: no frames
}

void CSprite::ComputeBoundingBox() {
    ComputeRadius();
    if (bboxMode == 2) return;
    if (!transparent || bboxMode == 1) {
        bbox[0] = 0;
        bbox[1] = 0;
        bbox[2] = width - 1;
        bbox[3] = height - 1;
        return;
    }
    if (frames == 0) {
        bbox[0] = bbox[1] = bbox[2] = bbox[3] = 0;
        return;
    }
    if (kind == SPRITE_VECTOR) {
        if (vector) VectorSprite_TimelineBox(*vector, bbox);
        return;
    }
    if (bboxMode != 0) return;
    if (bitmaps.empty()) ExtractBitmaps();
    if (bitmaps.empty()) return;
    int32_t box[4] = {width - 1, height - 1, 0, 0};
    for (const CBitmap32& b : bitmaps) {
        const auto o = b.GetOpaqueBounds();
        box[0] = std::min(box[0], o[0]);
        box[1] = std::min(box[1], o[1]);
        box[2] = std::max(box[2], o[2]);
        box[3] = std::max(box[3], o[3]);
    }
    std::copy(box, box + 4, bbox);
}

void CSprite::CopyFrom(const CSprite& source) {
    if (source.kind != SPRITE_BITMAP) return;
    Free();
    width = source.width;
    height = source.height;
    std::copy(source.bbox, source.bbox + 4, bbox);
    transparent = source.transparent;
    smooth = source.smooth;
    preload = source.preload;
    bboxMode = source.bboxMode;
    precise = source.precise;
    xorigin = source.xorigin;
    yorigin = source.yorigin;
    frames = source.frames;
    radius = source.radius;
    bitmaps = source.bitmaps;
    if (source.UsesDataFileEntries())
        entries = source.entries;  // the data file's entries, shared
    else if (!bitmaps.empty())
        MakeOwnedEntries();
    CreateMasks();
}

void CSprite::LoadStrip(const CBitmap32& image, int32_t frameCount, bool transparentFlag, bool smoothFlag) {
    Free();
    transparent = transparentFlag;
    smooth = smoothFlag;
    if (!image.IsValid()) {
        frames = frameCount;
        Loader_DebugOutput("CSprite::LoadStrip :: Unable to load sprite data\n");
        return;
    }
    // Every frame keeps at least one column: a count above the image's width
    // would otherwise make that many empty frames.
    frames = std::clamp(frameCount, 1, std::max(1, image.GetWidth()));
    width = image.GetWidth() / frames;
    height = image.GetHeight();
    bitmaps.clear();
    bitmaps.reserve(static_cast<size_t>(frames));
    for (int32_t i = 0; i < frames; ++i)
        bitmaps.push_back(CBitmap32::CBitmap32_Part(image, width * i, 0, width, height));
}

bool CSprite::LoadFromPixels(const uint8_t* rgba, int32_t w, int32_t h, int32_t frameCount, bool preciseFlag,
                             bool transparentFlag, bool smoothFlag, int32_t xo, int32_t yo, bool keepAlpha) {
    std::unique_ptr<BitmapLoader> loader = BitmapLoader_CreateFromRGBA(rgba, w, h);
    std::unique_ptr<IBitmap> frame = loader ? loader->GetBitmap(0) : nullptr;
    CBitmap32 image;
    if (frame)
        image = keepAlpha ? CBitmap32::CBitmap32_FromBitmapExt(*frame, false, false, true)
                          : CBitmap32::CBitmap32_FromBitmapExt(*frame, transparentFlag, smoothFlag, false);
    LoadStrip(image, frameCount, transparentFlag, smoothFlag);
    precise = preciseFlag;
    xorigin = xo;
    yorigin = yo;
    bboxMode = 0;
    preload = true;
    FramesChanged();
    return true;
}

void CSprite::MakeOwnedEntries() {
    FreeTextures();
    // One page entry per frame bitmap, covering it whole.
    entries.assign(bitmaps.size(), SpritePageEntry{});
    for (size_t i = 0; i < bitmaps.size(); ++i) {
        SpritePageEntry& e = entries[i];
        const auto w = static_cast<int16_t>(bitmaps[i].GetWidth());
        const auto h = static_cast<int16_t>(bitmaps[i].GetHeight());
        e.width = e.cropWidth = e.untrimmedWidth = w;
        e.height = e.cropHeight = e.untrimmedHeight = h;
        e.present = true;
    }
    ownsEntries = true;
}

void CSprite::FramesChanged() {
    MakeOwnedEntries();
    ComputeBoundingBox();
    CreateMasks();
}

bool CSprite::ExtractBitmaps() {
    if (kind != SPRITE_BITMAP || frames <= 0 || entries.size() < static_cast<size_t>(frames)) return false;
    PageCache cache;
    std::vector<CBitmap32> read(static_cast<size_t>(frames));
    for (size_t i = 0; i < read.size(); ++i)
        if (!TexturePage_FrameBitmap(cache, entries[i], &read[i])) return false;
    bitmaps = std::move(read);
    return true;
}

void CSprite::SetBbox(const int32_t box[4]) {
    if (bboxMode != 2) return;
    std::copy(box, box + 4, bbox);
}

void CSprite::SetBboxMode(int32_t mode) {
    if (mode >= 3 || mode == bboxMode) return;
    bboxMode = mode;
    ComputeBoundingBox();
}

void CSprite::SetPrecise(bool flag) {
    if (flag == precise) return;
    precise = flag;
    if (kind == SPRITE_BITMAP) CreateMasks();
}

// ---- the table --------------------------------------------------------------------

void Sprite_Clear() {
    SpriteTable& t = Sprites();
    t.sprites.clear();
    t.names.clear();
    t.byName.clear();
}

bool Sprite_Load(const ChunkView& chunk) {
    Sprite_Clear();
    std::vector<uint32_t> records;
    if (!ReadRecordTable(chunk, kHeadBytes, records)) return false;
    SpriteTable& t = Sprites();
    t.sprites.resize(records.size());
    t.names.resize(records.size());
    const uint32_t end = chunk.offset + chunk.length;
    for (size_t i = 0; i < records.size(); ++i) {
        if (records[i] == 0) continue;
        const char* name = nullptr;
        if (!ReadStringField(kTagSPRT, records[i], "sprite name", &name)) return false;
        auto sprite = std::make_unique<CSprite>();
        if (!sprite->LoadFromChunk(records[i], chunk.offset, end)) return false;
        sprite->name = name ? name : "";
        t.names[i] = sprite->name;
        t.byName[sprite->name] = static_cast<int32_t>(i);
        t.sprites[i] = std::move(sprite);
    }
    return true;
}

CSprite* Sprite_Data(int32_t index) {
    // Every drawn instance looks its sprite up: the table once, not twice.
    const std::vector<std::unique_ptr<CSprite>>& sprites = Sprites().sprites;
    return index >= 0 && static_cast<size_t>(index) < sprites.size() ? sprites[static_cast<size_t>(index)].get()
                                                                     : nullptr;
}

bool Sprite_Exists(int32_t index) { return Sprite_Data(index) != nullptr; }

int32_t Sprite_FindByName(const char* name) {
    if (!name) return -1;
    const SpriteTable& t = Sprites();
    const auto found = t.byName.find(name);
    return found == t.byName.end() ? -1 : found->second;
}

const char* Sprite_GetName(int32_t index) {
    if (!Sprite_Exists(index)) return "<undefined>";
    return Sprites().names[static_cast<size_t>(index)].c_str();
}

int32_t Sprite_Count() { return static_cast<int32_t>(Sprites().sprites.size()); }

int32_t Sprite_CountForDebug() {
    int32_t n = 0;
    for (const auto& s : Sprites().sprites) n += s ? 1 : 0;
    return n;
}

int32_t Sprite_Append(std::unique_ptr<CSprite> sprite, const std::string& name) {
    SpriteTable& t = Sprites();
    const auto index = static_cast<int32_t>(t.sprites.size());
    std::string text = name;
    if (text.empty()) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "__newsprite%d", index);
        text = buffer;
    }
    sprite->name = text;
    t.sprites.push_back(std::move(sprite));
    t.names.push_back(text);
    t.byName[text] = index;
    return index;
}

void Sprite_RemoveLast() {
    SpriteTable& t = Sprites();
    if (t.sprites.empty()) return;
    const auto index = static_cast<int32_t>(t.sprites.size() - 1);
    const auto found = t.byName.find(t.names.back());
    if (found != t.byName.end() && found->second == index) t.byName.erase(found);
    t.sprites.pop_back();
    t.names.pop_back();
}

bool Sprite_Delete(int32_t index) {
    if (!Sprite_Exists(index)) return false;
    SpriteTable& t = Sprites();
    const auto i = static_cast<size_t>(index);
    const auto found = t.byName.find(t.names[i]);
    if (found != t.byName.end() && found->second == index) t.byName.erase(found);
    t.sprites[i].reset();
    t.names[i].clear();
    return true;
}

CSprite* Sprite_EnsureSlot(int32_t index) {
    if (!SpriteInRange(index)) return nullptr;
    SpriteTable& t = Sprites();
    auto& slot = t.sprites[static_cast<size_t>(index)];
    if (!slot) {
        slot = std::make_unique<CSprite>();
        if (t.names[static_cast<size_t>(index)].empty()) {
            char buffer[64];
            std::snprintf(buffer, sizeof buffer, "__newsprite%d", index);
            t.names[static_cast<size_t>(index)] = buffer;
        }
        slot->name = t.names[static_cast<size_t>(index)];
    }
    return slot.get();
}

void Sprite_EnterName(int32_t index) {
    if (!Sprite_Exists(index)) return;
    SpriteTable& t = Sprites();
    t.byName[t.names[static_cast<size_t>(index)]] = index;
}

float Sprite_WrapSubimage(float value, int32_t n) {
    if (n <= 0) return value;
    return value - std::floor(value / static_cast<float>(n)) * static_cast<float>(n);
}
