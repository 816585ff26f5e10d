/*
 * Records surfaces as the frames of a GIF and encodes them when the script saves. F_GifOpen puts a
 * capture into a slot of g_gifs and returns the slot number, F_GifAddSurface turns a surface into
 * colour indexes and appends them, and either save function calls Encode, which writes everything
 * through giflib into the capture's buffer. Encoding takes the capture out of its slot, so an id
 * ends with the first save that reaches it, even if the encoder fails. A frame uses either a
 * palette learned from its own pixels or the fixed palette shared by the whole GIF.
 */
#include "graphics/image/gif_capture.h"

#include <gif_lib.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ds/buffer.h"
#include "graphics/image/neuquant.h"
#include "graphics/surface.h"
#include "values/getters.h"
#include "vm/builtin_result.h"
#include "vm/errors.h"

namespace {

constexpr int kPaletteSize = 256;
constexpr int kQuantiserSampleFactor = 30;

// Closes the encoder on the paths where Encode gives up early; on success Encode releases the
// pointer and closes it itself to see the result.
struct GifWriterCloser {
    void operator()(GifFileType* gif) const {
        int error = 0;
        EGifCloseFile(gif, &error);
    }
};

struct ColourMapFree {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};
using ColourMap = std::unique_ptr<ColorMapObject, ColourMapFree>;

// One recorded frame: full GIF size at 0,0, one colour index per pixel.
struct GifFrame {
    std::vector<GifByteType> indexes;
    ColourMap palette;  // the learned palette; none for the fixed one
    int delay = 0;      // hundredths of a second
};

// One GIF being recorded. The encoded bytes go to a grow buffer of its own,
// which becomes a game buffer only when gif_save_buffer hands it over, so a
// script cannot delete it from under the encoder. The frames are kept here
// and written in one pass when the GIF is saved.
struct GifCapture {
    std::unique_ptr<Buffer> output = Buffer::Empty();
    ColourMap screenPalette;
    std::vector<GifFrame> frames;
    int width = 0;
    int height = 0;
    int background = 0;
};

// The index is the id scripts hold, and a null entry is a free slot. Captures live on the heap, so
// growing the vector does not move them.
std::vector<std::unique_ptr<GifCapture>> g_gifs;

// giflib calls this for its output, with UserData being the capture that was passed to EGifOpen.
// The number of bytes written is returned so that giflib can notice a short write.
int WriteToBuffer(GifFileType* gif, const GifByteType* bytes, int length) {
    auto* capture = static_cast<GifCapture*>(gif->UserData);
    if (length <= 0) return 0;
    return static_cast<int>(capture->output->WriteBytes(bytes, 1, static_cast<size_t>(length)));
}

ColourMap FixedPalette() {
    ColourMap map(GifMakeMapObject(kPaletteSize, nullptr));
    if (!map) return map;
    for (int r = 0; r < 8; ++r)
        for (int g = 0; g < 8; ++g)
            for (int b = 0; b < 4; ++b) {
                // Red and green have 8 levels and blue has 4, which makes 8 * 8 * 4 = 256 entries.
                // The index formula must match GifCapture_FixedIndex.
                GifColorType& c = map->Colors[r * 32 + g * 4 + b];
                // Each entry is the middle of its range, rounded down: red level 0 is 15 and level
                // 7 is 239, while blue level 3 is 223.
                c.Red = static_cast<GifByteType>((r + 0.5) * 255 / 8);
                c.Green = static_cast<GifByteType>((g + 0.5) * 255 / 8);
                c.Blue = static_cast<GifByteType>((b + 0.5) * 255 / 4);
            }
    return map;
}

// The first free slot is used again before the vector grows, by doubling: 0, 1, 2, 4. The slot is
// not marked as taken, so the caller must fill it before asking for another.
int TakeSlot() {
    for (size_t i = 0; i < g_gifs.size(); ++i)
        if (!g_gifs[i]) return static_cast<int>(i);
    const size_t first = g_gifs.size();
    g_gifs.resize(first == 0 ? 1 : first * 2);
    return static_cast<int>(first);
}

GifCapture* Find(int id) {
    if (id < 0 || static_cast<size_t>(id) >= g_gifs.size()) return nullptr;
    return g_gifs[static_cast<size_t>(id)].get();
}

// The width is that of the pixel data, not of the GIF. There is no range check, so the position
// must have been tested before. Copying the four bytes keeps their order in memory, which the
// quantising code relies on.
uint32_t PixelAt(const std::vector<uint8_t>& rgba, int width, int x, int y) {
    uint32_t pixel = 0;
    std::memcpy(&pixel,
                rgba.data() + (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4, 4);
    return pixel;
}

// Every frame carries the loop-forever block and its graphic control block
// (no disposal, no user input, no transparent colour).
bool WriteFrame(GifFileType* gif, const GifCapture& capture, const GifFrame& frame) {
    static GifByteType kLoopName[] = "NETSCAPE2.0";
    // A sub-block number of 1, then the repeat count in two bytes, low byte first; a count of 0
    // means no end.
    static GifByteType kLoopForever[] = {1, 0, 0};
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSAL_UNSPECIFIED;
    control.UserInputFlag = false;
    control.DelayTime = frame.delay;
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType controlBytes[4];
    const size_t controlSize = EGifGCBToExtension(&control, controlBytes);
    // The order is part of the format: a graphic control block applies to the image that follows
    // it, so it must come before the image descriptor. The name is 11 bytes long, without its
    // terminating zero.
    if (EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) != GIF_OK ||
        EGifPutExtensionBlock(gif, 11, kLoopName) != GIF_OK || EGifPutExtensionBlock(gif, 3, kLoopForever) != GIF_OK ||
        EGifPutExtensionTrailer(gif) != GIF_OK ||
        EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(controlSize), controlBytes) != GIF_OK)
        return false;
    // A frame without a palette of its own passes null here, and its indexes then refer to the
    // screen palette.
    if (EGifPutImageDesc(gif, 0, 0, capture.width, capture.height, false, frame.palette.get()) != GIF_OK) return false;
    for (int y = 0; y < capture.height; ++y) {
        auto* row = const_cast<GifByteType*>(frame.indexes.data() + static_cast<size_t>(y) * capture.width);
        if (EGifPutLine(gif, row, capture.width) != GIF_OK) return false;
    }
    return true;
}

// Encodes the whole GIF into its buffer and empties its slot; the buffer, or
// null when the encoder failed.
std::unique_ptr<Buffer> Encode(int id) {
    // The capture is declared before the encoder and so destroyed after it. This is needed because
    // closing the encoder may still write to the capture's buffer. The id must have passed Find.
    std::unique_ptr<GifCapture> capture = std::move(g_gifs[static_cast<size_t>(id)]);
    int error = 0;
    std::unique_ptr<GifFileType, GifWriterCloser> gif(EGifOpen(capture.get(), WriteToBuffer, &error));
    if (!gif) return nullptr;
    // The extension blocks belong to GIF89a, and the version is written with the screen
    // descriptor, so it has to be chosen before that.
    EGifSetGifVersion(gif.get(), true);
    // The screen palette is passed as a map of our own: giflib replaces its
    // file's screen map with a copy of the one given.
    if (EGifPutScreenDesc(gif.get(), capture->width, capture->height, 8, capture->background,
                          capture->screenPalette.get()) != GIF_OK)
        return nullptr;
    for (const GifFrame& frame : capture->frames)
        if (!WriteFrame(gif.get(), *capture, frame)) return nullptr;
    // Closing writes the end of the file, so it must happen before the buffer is handed over.
    // Releasing the pointer first keeps the closer from closing a second time.
    if (EGifCloseFile(gif.release(), &error) != GIF_OK) return nullptr;
    return std::move(capture->output);
}

}  // namespace

// Takes channels from 0 to 255. Example: 200, 100, 50 gives levels 6, 3, 0 and the index 6 * 32 +
// 3 * 4 + 0 = 204.
int GifCapture_FixedIndex(int red, int green, int blue) {
    return (red * 8 / 256) * 32 + (green * 8 / 256) * 4 + (blue * 4 / 256);
}

void GifCapture_FreeAll() {
    g_gifs.clear();
    g_gifs.shrink_to_fit();
}

BUILTIN_FUNCTION(F_GifOpen) {
    // The result starts as failure, so every early return below reports -1.
    SetResultReal(result, -1);
    if (argc < 2) {
        Error_ReportRuntime("gif_open: must specify dimensions for gif", false);
        return;
    }
    const int width = KXGI32(args, 0);
    const int height = KXGI32(args, 1);
    // A GIF's screen is at most 65,535 pixels each way.
    if (width <= 0 || height <= 0 || width > 0xFFFF || height > 0xFFFF) return;
    auto capture = std::make_unique<GifCapture>();
    capture->screenPalette = FixedPalette();
    if (!capture->screenPalette) return;
    if (argc >= 3) {
        // Going through a 64-bit integer lets a negative number keep its low 32 bits: -1 becomes
        // 0xFFFFFFFF, which gives index 255. Red is the lowest byte.
        const auto colour = static_cast<uint32_t>(static_cast<int64_t>(KXGR(args, 2)));
        capture->background =
            GifCapture_FixedIndex(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                                  static_cast<int>((colour >> 16) & 0xFF));
    }
    capture->width = width;
    capture->height = height;
    // The slot is taken only after everything that can fail, so a refused call leaves the list
    // unchanged.
    const int id = TakeSlot();
    g_gifs[static_cast<size_t>(id)] = std::move(capture);
    SetResultReal(result, id);
}

BUILTIN_FUNCTION(F_GifAddSurface) {
    SetResultReal(result, -1);
    if (argc < 3) return;
    const int id = KXGI32(args, 0);
    const int surface = KXGI32(args, 1);
    // Truncated; a delay beyond the int range is kept at its end.
    const double delayArgument = KXGR(args, 2);
    const int delay = delayArgument >= 2147483647.0    ? INT32_MAX
                      : delayArgument <= -2147483648.0 ? INT32_MIN
                      : std::isnan(delayArgument)      ? 0
                                                       : static_cast<int>(delayArgument);
    // The offsets count only as a pair; with four arguments the fourth is ignored.
    const int xOffset = argc >= 5 ? KXGI32(args, 3) : 0;
    const int yOffset = argc >= 5 ? KXGI32(args, 4) : 0;
    // Learning a palette is the default, and only an explicit 0 as sixth argument selects the
    // fixed one.
    const bool quantise = !(argc >= 6 && KXGR(args, 5) == 0);
    GifCapture* capture = Find(id);
    if (capture == nullptr || !Surface_Exists(surface)) return;

    const int width = capture->width;
    const int height = capture->height;
    const size_t pixelCount = static_cast<size_t>(width) * static_cast<size_t>(height);
    GifFrame frame;
    frame.indexes.assign(pixelCount, static_cast<GifByteType>(capture->background));
    frame.delay = delay;
    // From here on the script gets 0, also when the grab below is empty and no frame is added.
    SetResultReal(result, 0);

    const int surfaceWidth = Surface_GetWidth(surface);
    const int surfaceHeight = Surface_GetHeight(surface);
    const std::vector<uint8_t> rgba = Surface_GrabPixels(surface, 0, 0, surfaceWidth, surfaceHeight);
    if (rgba.empty()) return;
    // The offsets are added to the GIF position to find the surface position: with an x offset of
    // 10, GIF column 0 shows surface column 10, and with -5 the first five GIF columns lie
    // outside.
    auto inside = [&](int x, int y) {
        return x + xOffset >= 0 && x + xOffset < surfaceWidth && y + yOffset >= 0 && y + yOffset < surfaceHeight;
    };

    if (quantise) {
        // Pixels the offsets put outside the surface learn and map as black.
        std::vector<uint32_t> image(pixelCount, 0);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (inside(x, y))
                    image[static_cast<size_t>(y) * width + x] = PixelAt(rgba, surfaceWidth, x + xOffset, y + yOffset);
        std::string error;
        std::optional<NeuQuantizer> quantiser = NeuQuantizer::Make(image, kQuantiserSampleFactor, error);
        if (!quantiser) {
            Error_Fatal("%s", error.c_str());
            return;
        }
        // Run does the learning, so it must come before Colour and Search are used.
        quantiser->Run();
        frame.palette.reset(GifMakeMapObject(kPaletteSize, nullptr));
        if (!frame.palette) return;
        for (int i = 0; i < kPaletteSize; ++i) {
            const auto c = quantiser->Colour(i);
            frame.palette->Colors[i] = GifColorType{c[0], c[1], c[2]};
        }
        for (size_t i = 0; i < pixelCount; ++i) {
            const auto* bytes = reinterpret_cast<const uint8_t*>(&image[i]);
            // The bytes lie in memory as red, green, blue, and Search is given them in reverse.
            // The index it returns must refer to the same numbering as Colour, from which the
            // palette was filled.
            frame.indexes[i] = static_cast<GifByteType>(quantiser->Search(bytes[2], bytes[1], bytes[0]));
        }
    } else {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                // Pixels outside the surface keep the background index set above, which fits here
                // because this branch uses the screen palette that index was made for.
                if (!inside(x, y)) continue;
                const uint8_t* p =
                    rgba.data() +
                    (static_cast<size_t>(y + yOffset) * surfaceWidth + static_cast<size_t>(x + xOffset)) * 4;
                frame.indexes[static_cast<size_t>(y) * width + x] =
                    static_cast<GifByteType>(GifCapture_FixedIndex(p[0], p[1], p[2]));
            }
    }
    // The frame joins the GIF only at this point, so the early returns leave the recording as it
    // was.
    capture->frames.push_back(std::move(frame));
}

BUILTIN_FUNCTION(F_GifSave) {
    SetResultReal(result, -1);
    if (argc < 2) return;
    const int id = KXGI32(args, 0);
    if (Find(id) == nullptr) return;
    // No name (the getter has reported it): the GIF stays open.
    const char* name = KXGS(args, 1);
    if (name == nullptr) return;
    std::unique_ptr<Buffer> bytes = Encode(id);
    if (!bytes) return;
    bytes->Save(name, 0, -1);
    SetResultReal(result, 0);
}

BUILTIN_FUNCTION(F_GifSaveBuffer) {
    SetResultReal(result, -1);
    if (argc < 1) return;
    const int id = KXGI32(args, 0);
    if (Find(id) == nullptr) return;
    std::unique_ptr<Buffer> bytes = Encode(id);
    if (!bytes) return;
    // The buffer changes owner here, and the script receives what Buffer_Store returns for it.
    SetResultReal(result, Buffer_Store(std::move(bytes)));
}
