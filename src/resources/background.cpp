// The background record, the background table and the BGND reader.
#include "resources/background.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "graphics/image/bitmap.h"
#include "graphics/image/image_block.h"
#include "platform/save_area.h"
#include "resources/game_header.h"
#include "resources/loader_services.h"
#include "resources/sprite_cursor.h"
#include "resources/sprite_http.h"
#include "resources/sprite_image.h"
#include "resources/sprite_pages.h"

namespace {

constexpr uint32_t kTagBGND = ChunkTag("BGND");
constexpr uint32_t kRecordHead = 20;  // name, three flags, page entry

// The two vectors run in parallel, so code that adds or removes a slot must change both. A null
// pointer marks an empty slot whose index stays taken. Backgrounds sit behind unique_ptr so that
// their addresses hold when the vector grows; a reference to a slot does not.
struct BackgroundTable {
    std::vector<std::unique_ptr<CBackground>> backgrounds;
    std::vector<std::string> names;
};

BackgroundTable& Table() {
    static BackgroundTable table;
    return table;
}

// True for empty slots too, which lets Background_Replace and Background_Assign fill them; code
// that needs a background must also test the pointer.
bool InRange(int32_t index) { return index >= 0 && static_cast<size_t>(index) < Table().backgrounds.size(); }

// An image from decoded RGBA pixels as a platform bitmap.
std::unique_ptr<IBitmap> BitmapOf(const DecodedImage& image) {
    std::unique_ptr<BitmapLoader> loader = BitmapLoader_CreateFromRGBA(image.rgba.data(), image.width, image.height);
    return loader ? loader->GetBitmap(0) : nullptr;
}

}  // namespace

// Reads the record with one cursor, so the order of the reads is the file layout. A failure part
// way leaves the fields read so far, and Background_Load then drops the object.
bool CBackground::LoadFromChunk(uint32_t record, uint32_t chunkStart, uint32_t chunkEnd) {
    Clear();
    const FileImage& f = GameFile();
    if (record < chunkStart || record >= chunkEnd) {
        LoadError_Set(kTagBGND, "background record at offset %u lies outside the chunk", record);
        return false;
    }
    ChunkCursor c(f, record, chunkEnd);
    c.Skip(4);
    transparent = c.U32() != 0;
    smooth = c.U32() != 0;
    preload = c.U32() != 0;
    const uint32_t page = c.U32();
    if (!c.Ok()) {
        LoadError_Set(kTagBGND, "background record at offset %u is cut short by the end of the chunk", record);
        return false;
    }
    if (page != 0) {
        if (!SpritePageEntry_Read(f, page, &entry)) {
            LoadError_Set(kTagBGND, "background record at offset %u: page entry %u lies outside the file", record,
                          page);
            return false;
        }
        width = entry.untrimmedWidth;
        height = entry.untrimmedHeight;
    }
    if (!Header().version2) return true;
    const uint32_t version = c.U32();
    // A record that ends before the version word counts as one without tiles, not as an error.
    if (!c.Ok() || version < 2) return true;  // no tileset block
    tileWidth = c.I32();
    tileHeight = c.I32();
    borderX = c.I32();
    borderY = c.I32();
    columns = c.I32();
    const uint32_t framesWord = c.U32();
    const uint32_t tilesWord = c.U32();
    c.Skip(4);
    const uint32_t lengthLow = c.U32();
    const uint32_t lengthHigh = c.U32();
    // The counts are widened before they are multiplied. The INT32_MAX tests stand before cells *
    // 4 in the condition because two counts of at most 2^31 - 1 need at most 2^64 - 2^34 + 4
    // bytes, which still fits 64 bits. 100 tiles of 4 frames need 1600 bytes.
    const uint64_t cells = uint64_t(framesWord) * tilesWord;
    if (!c.Ok() || framesWord > INT32_MAX || tilesWord > INT32_MAX || !c.Has(cells * 4)) {
        LoadError_Set(kTagBGND, "background record at offset %u: tile table of %u x %u cells does not fit the chunk",
                      record, tilesWord, framesWord);
        return false;
    }
    framesPerTile = static_cast<int32_t>(framesWord);
    tileCount = static_cast<int32_t>(tilesWord);
    frameLength = uint64_t(lengthHigh) << 32 | lengthLow;
    // The cells stay in the file. The cursor has passed 16 words, so this is record + 64.
    tileTable = c.Position();
    return true;
}

// The loading and creating methods call this before they set their own flags and size, which it
// would wipe. The texture is released along with the bitmap it was made from.
void CBackground::Clear() {
    FreeTexture();
    bitmap.reset();
    entry = SpritePageEntry{};
    ownsEntry = false;
    width = height = 0;
    transparent = smooth = preload = false;
    tileWidth = tileHeight = borderX = borderY = columns = 0;
}

// Has to follow a change of the bitmap. An entry taken from the data file is left alone; otherwise
// it is rebuilt to cover the whole bitmap, so 64 x 32 pixels give 64 for the three widths and 32
// for the three heights. Without a bitmap the entry goes back to its defaults.
void CBackground::MakePageEntry() {
    FreeTexture();  // the bitmap changed: its texture is made again when drawn
    if (entry.present && !ownsEntry) return;
    entry = SpritePageEntry{};
    ownsEntry = false;
    if (!bitmap) return;
    const auto w = static_cast<int16_t>(bitmap->GetWidth());
    const auto h = static_cast<int16_t>(bitmap->GetHeight());
    entry.width = entry.cropWidth = entry.untrimmedWidth = w;
    entry.height = entry.cropHeight = entry.untrimmedHeight = h;
    entry.present = true;
    ownsEntry = true;
}

void CBackground::Assign(const CBackground& other) {
    if (&other == this) return;  // taking a copy of itself leaves it as it is
    Clear();
    width = other.width;
    height = other.height;
    transparent = other.transparent;
    smooth = other.smooth;
    preload = other.preload;
    // An entry the other background owns describes that one's bitmap, so it is not copied:
    // MakePageEntry below builds a new one and sets ownsEntry. A data-file entry is taken as it is
    // and stays unowned.
    if (!other.ownsEntry) entry = other.entry;
    if (other.bitmap) bitmap = *other.bitmap;
    if (other.entry.present && !other.ownsEntry) return;
    MakePageEntry();
}

void CBackground::CreateFromBitmap(IBitmap& image, bool removeBackground, bool smoothFlag, bool preloadFlag,
                                   bool keepAlpha) {
    Clear();
    transparent = removeBackground;
    smooth = smoothFlag;
    preload = preloadFlag;
    width = image.GetWidth();
    height = image.GetHeight();
    bitmap = keepAlpha ? CBitmap32::CBitmap32_FromBitmapExt(image, removeBackground, smoothFlag, true)
                       : CBitmap32::CBitmap32_FromBitmap(image, removeBackground, smoothFlag);
    MakePageEntry();
}

namespace {

// Sizes past the largest texture are cut to it, with the device's message.
void ClampToTextureSize(int32_t* w, int32_t* h) {
    // Each side is cut by itself, so an image that is too wide but not too high keeps its height.
    if (*w <= kImageMaxSide && *h <= kImageMaxSide) return;
    Loader_DebugOutput("Error creating background: image width or height exceeds maximum texture size of %d\n",
                       kImageMaxSide);
    *w = std::min(*w, kImageMaxSide);
    *h = std::min(*h, kImageMaxSide);
}

}  // namespace

void CBackground::CreateFilled(int32_t w, int32_t h, uint32_t colour, bool preloadFlag) {
    Clear();
    preload = preloadFlag;
    ClampToTextureSize(&w, &h);
    bitmap = CBitmap32::CBitmap32_Fill(w, h, colour);
    // The size is read back from the bitmap, so it is the one after clamping and not the one asked
    // for.
    width = bitmap->GetWidth();
    height = bitmap->GetHeight();
    MakePageEntry();
}

void CBackground::CreateGradient(int32_t w, int32_t h, uint32_t colour1, uint32_t colour2, int32_t kind,
                                 bool preloadFlag) {
    Clear();
    preload = preloadFlag;
    ClampToTextureSize(&w, &h);
    bitmap = CBitmap32::CBitmap32_Gradient(w, h, colour1, colour2, kind);
    width = bitmap->GetWidth();
    height = bitmap->GetHeight();
    MakePageEntry();
}

// Decodes into a temporary frame first. CreateFromBitmap, with its Clear, is the first step that
// changes this object, so it has to stay behind the failure return. The path serves the message
// only and may be null.
bool CBackground::LoadFromMemory(const char* path, const uint8_t* data, size_t size, bool removeBackground,
                                 bool smoothFlag, bool preloadFlag, bool keepAlpha) {
    DecodedImage image;
    std::unique_ptr<IBitmap> frame;
    if (SpriteImage_Decode(data, size, ImageOrder::ByMagicOnly, &image)) frame = BitmapOf(image);
    if (!frame) {
        Loader_DebugOutput("Failed to decode background data in %s\n", path ? path : "");
        return false;
    }
    CreateFromBitmap(*frame, removeBackground, smoothFlag, preloadFlag, keepAlpha);
    return true;
}

bool CBackground::LoadFromFile(const char* path, bool removeBackground, bool smoothFlag, bool preloadFlag,
                               bool keepAlpha) {
    const std::optional<FileBytes> bytes = LoadSave_ReadSaveOrBundleFile(path);
    if (!bytes) return false;
    // The image is decoded before anything of the background is let go: a
    // file that does not decode leaves it whole.
    return LoadFromMemory(path, bytes->data(), bytes->size(), removeBackground, smoothFlag, preloadFlag, keepAlpha);
}

bool CBackground::MakeBitmapFromPage() {
    if (bitmap || !entry.present) return false;
    PageCache cache;
    CBitmap32 read;
    if (!TexturePage_FrameBitmap(cache, entry, &read)) return false;
    // The old entry is kept for its sizes, since it has to be reset below: MakePageEntry would
    // leave a present entry that is not owned as it is.
    const SpritePageEntry source = entry;
    bitmap = std::move(read);
    entry = SpritePageEntry{};
    ownsEntry = false;
    MakePageEntry();
    // Drawn at the size of the source background.
    const int32_t scale = std::max(1, source.cropWidth / std::max<int32_t>(1, source.width));
    // A page may hold the image smaller than it is drawn. With a source width of 512 and a crop
    // width of 1024 the scale is 2, so a bitmap 512 wide gets a crop width of 1024 while
    // entry.width stays 512. The max calls cover a zero width and a quotient of 0.
    entry.cropWidth = entry.untrimmedWidth = static_cast<int16_t>(entry.cropWidth * scale);
    entry.cropHeight = entry.untrimmedHeight = static_cast<int16_t>(entry.cropHeight * scale);
    return true;
}

void CBackground::SetAlphaFromBackground(const CBackground& other) {
    if (!bitmap || !other.bitmap) {
        Loader_DebugOutput("Both bitmaps need to be duplicated first\n");
        return;
    }
    // The pixels change in place, so MakePageEntry must follow to free the texture made from the
    // old ones.
    bitmap->SetAlphaFromIntensity(*other.bitmap);
    MakePageEntry();
}

// ---- the table -------------------------------------------------------------------

bool Background_Load(const ChunkView& chunk) {
    Background_Clear();
    std::vector<uint32_t> records;
    if (!ReadRecordTable(chunk, kRecordHead, records)) return false;
    BackgroundTable& t = Table();
    // Both vectors get their full size at once, because an index is the position in the chunk and
    // empty records must keep theirs.
    t.backgrounds.resize(records.size());
    t.names.resize(records.size());
    for (size_t i = 0; i < records.size(); ++i) {
        if (records[i] == 0) continue;
        const char* name = nullptr;
        if (!ReadStringField(kTagBGND, records[i], "background name", &name)) return false;
        auto b = std::make_unique<CBackground>();
        if (!b->LoadFromChunk(records[i], chunk.offset, chunk.offset + chunk.length)) return false;
        t.names[i] = name ? name : "";
        t.backgrounds[i] = std::move(b);
    }
    return true;
}

void Background_Clear() {
    Table().backgrounds.clear();
    Table().names.clear();
}

// The table keeps ownership; the pointer is good until the slot is deleted or the table cleared.
CBackground* Background_Data(int32_t index) {
    return InRange(index) ? Table().backgrounds[static_cast<size_t>(index)].get() : nullptr;
}

bool Background_Exists(int32_t index) { return Background_Data(index) != nullptr; }

int32_t Background_Count() { return static_cast<int32_t>(Table().backgrounds.size()); }

// An empty slot gives the same text as a bad index. The pointer belongs to the table's string and
// should not be kept across a change to the table.
const char* Background_GetName(int32_t index) {
    return Background_Exists(index) ? Table().names[static_cast<size_t>(index)].c_str() : "<undefined>";
}

int32_t Background_FindByName(const char* name) {
    if (!name) return -1;
    const BackgroundTable& t = Table();
    for (size_t i = 0; i < t.backgrounds.size(); ++i)
        if (t.backgrounds[i] && t.names[i] == name) return static_cast<int32_t>(i);
    return -1;
}

// Appends even when there are deleted slots, which stay empty. With 12 slots in the table the new
// index is 12 and the name __newbackground12.
int32_t Background_AddEmpty() {
    BackgroundTable& t = Table();
    const auto index = static_cast<int32_t>(t.backgrounds.size());
    char name[64];
    std::snprintf(name, sizeof name, "__newbackground%d", index);
    t.backgrounds.push_back(std::make_unique<CBackground>());
    t.names.emplace_back(name);
    return index;
}

namespace {

// Undoes Background_AddEmpty, and is right only while the slot just added is still the last one.
void RemoveLast() {
    Table().backgrounds.pop_back();
    Table().names.pop_back();
}

int32_t AddLocal(const char* name, bool removeBackground, bool smooth, bool preload, bool keepAlpha) {
    if (!LoadSave_SaveFileExists(name) && !LoadSave_BundleFileExists(name)) return -1;
    // LoadFromFile works on an existing object, so the slot comes first; when loading fails it is
    // taken off again and the table is as before.
    const int32_t index = Background_AddEmpty();
    if (!Background_Data(index)->LoadFromFile(name, removeBackground, smooth, preload, keepAlpha)) {
        RemoveLast();
        return -1;
    }
    return index;
}

ImageUrlRequest UrlRequest(int32_t index, bool removeBackground, bool smooth, bool preload) {
    ImageUrlRequest r;
    r.background = true;
    r.index = index;
    r.flags = (removeBackground ? kImageUrlRemoveBackground : 0) | (smooth ? kImageUrlSmooth : 0) |
              (preload ? kImageUrlPreload : 0);
    return r;
}

}  // namespace

int32_t Background_AddFromFile(const char* name, bool removeBackground, bool smooth, bool preload) {
    if (!name) return -1;
    if (ImageUrl_Is(name)) {
        // The background exists (empty) from now; its image arrives later.
        const int32_t index = Background_AddEmpty();
        ImageUrl_Start(name, UrlRequest(index, removeBackground, smooth, preload));
        return index;
    }
    // keepAlpha is the opposite of removeBackground, so CreateFromBitmap takes its Ext conversion
    // just when no background is to be removed.
    return AddLocal(name, removeBackground, smooth, preload, !removeBackground);
}

bool Background_Replace(int32_t index, const char* name, bool removeBackground, bool smooth, bool preload) {
    if (!InRange(index) || !name) return false;
    auto& slot = Table().backgrounds[static_cast<size_t>(index)];
    if (ImageUrl_Is(name)) {
        if (!slot) slot = std::make_unique<CBackground>();
        ImageUrl_Start(name, UrlRequest(index, removeBackground, smooth, preload));
        // False because nothing has been replaced yet when the download starts.
        return false;
    }
    if (!LoadSave_SaveFileExists(name) && !LoadSave_BundleFileExists(name)) return false;
    if (!slot) slot = std::make_unique<CBackground>();
    return slot->LoadFromFile(name, removeBackground, smooth, preload, !removeBackground);
}

bool Background_Assign(int32_t destination, int32_t source) {
    const CBackground* from = Background_Data(source);
    if (!from || !InRange(destination)) return false;
    auto& slot = Table().backgrounds[static_cast<size_t>(destination)];
    if (!slot) slot = std::make_unique<CBackground>();
    slot->Assign(*from);
    return true;
}

int32_t Background_Duplicate(int32_t index) {
    if (!Background_Exists(index)) return -1;
    const int32_t copy = Background_AddEmpty();
    CBackground* b = Background_Data(copy);
    // The copy of a data-file background shares its page entry at first; MakeBitmapFromPage then
    // gives it pixels of its own. That call returns false when a bitmap was copied already, which
    // is no failure here.
    b->Assign(*Background_Data(index));
    b->MakeBitmapFromPage();
    return copy;
}

bool Background_Delete(int32_t index) {
    if (!Background_Exists(index)) return false;
    // The slot stays as null with an empty name. Erasing it would shift the indices of the
    // backgrounds behind it, which a running game may hold.
    Table().backgrounds[static_cast<size_t>(index)].reset();
    Table().names[static_cast<size_t>(index)].clear();
    return true;
}
