// Sprites: the image resources that instances show, drawing built-ins draw
// and collision tests read, and the global sprite table.
//
// A sprite has frames of one size, an origin, a bounding box, optional
// per-pixel collision masks and an animation speed. Kinds: 0 bitmap (frames
// are texture-page entries of the data file, or frame bitmaps of its own when
// made at run time), 1 vector (timeline frames of triangle shapes), 2
// skeleton (a skeletal animation, resources/skeleton/skeleton_sprite.h;
// 2147483647 frames).
//
// SPRT: u32 count, count record offsets (0 = empty slot). Record (words):
//   0 name  4 width  8 height  12 left  16 right  20 bottom  24 top
//   28 transparent  32 smooth  36 preload  40 bbox mode  44 collision kind
//   (1 precise, 2 rotated box)  48 x origin  52 y origin  56 frame count, or
//   -1 for the extended layout: 60 layout version (not read), 64 kind, and
//   with the version-2 flag 68 f32 speed, 72 speed type.
// Bitmap data: (version-2 flag and frame count still 0: u32 frame count),
//   frame-count TPAG entry offsets, u32 packed mask count M, M masks of
//   height rows of (width + 7) / 8 bytes, the leftmost pixel in the top bit.
// Vector data: u32 version V, (V > 7: u32 P, P TPAG entry offsets), then the
//   vector block (sprite_vector.h).
// Skeleton data: the skeleton block (skeleton/skeleton_record.h).
// Every count and offset is checked against the chunk; a bad one fails the
// load with a message naming the sprite.
//
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graphics/image/bitmap32.h"
#include "resources/game_file.h"

class CInstance;

struct VectorSpriteData;
class CSkeletonSprite;
struct TPageEntry;

// A frame's rectangle on a texture page (the 22-byte TPAG entry, 16-bit
// fields), copied out of the file or made for a frame bitmap.
struct SpritePageEntry {
    int16_t x = 0, y = 0, width = 0, height = 0;
    int16_t xOffset = 0, yOffset = 0, cropWidth = 0, cropHeight = 0;
    int16_t untrimmedWidth = 0, untrimmedHeight = 0;
    int16_t texture = -1;     // texture page index (data file) or texture id
    uint32_t fileOffset = 0;  // of the TPAG entry; 0 for entries made here
    int32_t handle = -1;      // the drawing table's handle of a data-file entry
    bool present = false;     // a zero offset in the record gives no entry
};

// Reads the 22-byte TPAG entry at a file offset; false when it does not fit
// the file.
bool SpritePageEntry_Read(const FileImage& file, uint32_t offset, SpritePageEntry* out);

enum SpriteKind : int32_t { SPRITE_BITMAP = 0, SPRITE_VECTOR = 1, SPRITE_SKELETON = 2 };

class CSprite {
  public:
    CSprite();
    ~CSprite();
    CSprite(const CSprite&) = delete;
    CSprite& operator=(const CSprite&) = delete;

    // Releases frames, masks and vector data and returns to the empty state;
    // the speed, speed type, rotated-box flag, data-file flag and packed masks
    // stay.
    void Free();
    // Fills the sprite from one SPRT record; false (with a load error) when a
    // count or offset does not fit the chunk [chunkStart, chunkEnd).
    bool LoadFromChunk(uint32_t record, uint32_t chunkStart, uint32_t chunkEnd);
    void ComputeBoundingBox();
    void ComputeRadius();
    // Reads every frame back from its texture page into frame bitmaps; false
    // when the sprite is not a bitmap sprite or a frame cannot be read.
    bool ExtractBitmaps();
    // Copies a bitmap sprite (size, box, flags, origin, frames); the page
    // entries of a data-file source are shared, frame bitmaps copied.
    void CopyFrom(const CSprite& source);
    // Cuts one image into `frames` frames side by side (the remainder
    // columns are dropped).
    void LoadStrip(const CBitmap32& image, int32_t frames, bool transparent, bool smooth);
    // Makes a one-or-more-frame sprite from RGBA pixels (a strip).
    bool LoadFromPixels(const uint8_t* rgba, int32_t width, int32_t height, int32_t frames, bool precise,
                        bool transparent, bool smooth, int32_t xorigin, int32_t yorigin, bool keepAlpha);
    // Runs after frame bitmaps change: page entries for them, the box and the
    // masks.
    void FramesChanged();
    // One page entry per frame bitmap, covering it whole (owned).
    void MakeOwnedEntries();

    // Frame number reduced into 0 .. frames-1 (negative numbers wrap); -1
    // when the sprite has no frames.
    int32_t WrapFrame(int32_t frame) const;
    // Whether the page entries come from the data file (frames have no
    // bitmaps of their own until extracted).
    bool UsesDataFileEntries() const { return !entries.empty() && !ownsEntries; }
    bool HasBitmaps() const { return !bitmaps.empty(); }

    void SetBbox(const int32_t box[4]);
    void SetBboxMode(int32_t mode);
    void SetPrecise(bool flag);

    // ---- drawing (sprite_draw.cpp) ----
    // Colours 0x00BBGGRR (-1 untinted), alpha 0..1, angles in degrees. Each
    // does nothing for a sprite without frames; a frame number wraps.
    // DrawSimple, Draw and DrawGeneral skip a sprite that lies wholly outside
    // the culling rectangle (see InView in sprite_draw.cpp).
    void DrawSimple(int32_t frame, float x, float y);
    // A skeleton sprite's pose at a frame (skeleton sprites only).
    void DrawSkeletonFrame(float subimage, float x, float y, float xscale, float yscale, float angle, uint32_t colour,
                           float alpha);
    void Draw(float subimage, float x, float y, float xscale, float yscale, float angle, uint32_t colour, float alpha);
    // An instance's sprite at its position, scales, angle, blend and alpha
    // (untransformed: only its position), showing the frame of image_index
    // truncated toward zero, so -0.5 shows frame 0. A skeleton takes the
    // position as it is and draws with the instance as its current one.
    void DrawInstance(CInstance* instance, bool untransformed);
    // A part of the frame, turned about (x, y), with four corner colours
    // (top-left, top-right, bottom-right, bottom-left).
    void DrawGeneral(int32_t frame, float left, float top, float w, float h, float x, float y, float xscale,
                     float yscale, float angle, const uint32_t colours[4], float alpha);
    void DrawPart(int32_t frame, float left, float top, float w, float h, float x, float y, float xscale, float yscale,
                  uint32_t colour, float alpha);
    // The frame stretched onto four corners (x1, y1 .. x4, y4: top-left,
    // top-right, bottom-right, bottom-left).
    void DrawPos(int32_t frame, const float corners[8], uint32_t colour, float alpha);
    void DrawStretched(int32_t frame, float x, float y, float w, float h, uint32_t colour, float alpha);
    // Repeats the frame across `area` (left, top, width, height).
    void DrawTiled(int32_t frame, float x, float y, float xscale, float yscale, bool tileH, bool tileV,
                   const float area[4], uint32_t colour, float alpha);
    // The page entry a bitmap frame (already wrapped) is drawn from; a frame
    // with a texture of its own is described whole in `own`. Null when the
    // frame has neither.
    TPageEntry* FramePage(int32_t frame, TPageEntry* own);
    // The texture id a frame (wrapped) is drawn from: its page's or its own;
    // -1 when there is none.
    int32_t FrameTextureId(int32_t frame);
    // The texture id frame `frame` (already wrapped) draws from when it has
    // no data-file page entry: made from its bitmap on first use.
    int32_t FrameTexture(int32_t frame);
    // Drops the frames' textures (their bitmaps changed).
    void FreeTextures();

    // ---- vector data (sprite_vector.cpp) ----
    // Parses a vector block in [position, end) of the file; false with a
    // message naming the fault when a count or offset does not fit.
    bool LoadVectorData(const FileImage& file, uint32_t position, uint32_t end, int32_t xo, int32_t yo,
                        std::string* error);

    // ---- vector drawing (vector_frame.cpp) ----
    // Draws timeline frame `frame` (wrapped) with its clip-depth masks; the
    // stencil, colour-write, depth-write and texture-address states are as
    // before afterwards.
    void DrawVectorFrame(int32_t frame, float xo, float yo, float x, float y, float xscale, float yscale, float angle,
                         uint32_t colour, float alpha);
    // Repeats the frame across `area` (left, top, width, height).
    void DrawVectorTiled(int32_t frame, float x, float y, float xscale, float yscale, bool tileH, bool tileV,
                         const float area[4], uint32_t colour, float alpha);
    // Whether the point lies in a filled triangle of the shape with that id
    // placed at (x, y) with the scales and angle (degrees).
    bool CollisionShape(int32_t shapeId, float x, float y, float angle, float xscale, float yscale, float px,
                        float py) const;

    // ---- masks (sprite_mask.cpp) ----
    // Makes the data file's packed masks on first use.
    void UnpackMasks();
    // Precise masks from the frame bitmaps' alpha.
    void CreateMasks();
    void FreeMasks();
    // sprite_collision_mask: kind 0 precise, 1 rectangle, 2 ellipse, 3
    // diamond; the tolerance is already shifted into the alpha byte.
    void CreateCollisionMask(bool separate, int32_t bboxMode, const int32_t box[4], int32_t kind, uint32_t tolerance);
    // Run-length masks of a vector block (one stream per mask).
    void UnpackVectorMasks(const std::vector<std::pair<const uint8_t*, uint32_t>>& blocks);

    // ---- fields ----
    std::string name;  // the table's name ("" for sprites outside the table)
    int32_t kind = SPRITE_BITMAP;
    int32_t width = 1, height = 1;
    int32_t xorigin = 0, yorigin = 0;
    int32_t bboxMode = 0;
    int32_t bbox[4] = {0, 0, 0, 0};  // left, top, right, bottom (inclusive)
    int32_t frames = 0;
    int32_t radius = 0;
    float speed = 30.0f;
    int32_t speedType = 0;
    bool precise = true;
    bool rotatedBox = false;
    bool transparent = true;
    bool smooth = false;
    bool preload = true;
    bool fromDataFile = false;  // set before a data-file vector block is parsed

    std::vector<SpritePageEntry> entries;  // one per frame (may be absent)
    bool ownsEntries = false;
    std::vector<CBitmap32> bitmaps;  // frame bitmaps (sprites made or extracted)
    std::vector<int32_t> textures;   // per frame bitmap, -1 until made

    // Masks: width x height bytes each, 1 solid.
    std::vector<std::vector<uint8_t>> masks;
    bool masksMade = false;
    int32_t packedMaskCount = 0;
    uint32_t packedMaskOffset = 0;  // file offset of the first packed mask

    std::unique_ptr<VectorSpriteData> vector;
    std::unique_ptr<CSkeletonSprite> skeleton;  // skeleton sprites only
};

// ---- the sprite table ----
// Reads the SPRT chunk (clearing the table first).
bool Sprite_Load(const ChunkView& chunk);
void Sprite_Clear();
CSprite* Sprite_Data(int32_t index);
bool Sprite_Exists(int32_t index);
// The index of the sprite with exactly that name, -1 when none.
int32_t Sprite_FindByName(const char* name);
const char* Sprite_GetName(int32_t index);
int32_t Sprite_Count();
int32_t Sprite_CountForDebug();
// Appends a slot holding `sprite` with the given name ("" names it
// "__newsprite<index>"); gives the index.
int32_t Sprite_Append(std::unique_ptr<CSprite> sprite, const std::string& name = "");
// Gives back the last slot (a failed add).
void Sprite_RemoveLast();
// Empties a slot: false when it is out of range or empty. The index is not
// given out again.
bool Sprite_Delete(int32_t index);
// The sprite of an in-range slot, making an empty one when the slot is
// empty; null when the index is out of range.
CSprite* Sprite_EnsureSlot(int32_t index);
// Renames the slot in the name table (sprite_replace enters the name again).
void Sprite_EnterName(int32_t index);

float Sprite_WrapSubimage(float value, int32_t n);
