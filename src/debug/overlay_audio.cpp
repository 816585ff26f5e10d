// The audio views of the debug overlay (switch bits 4 and 5): the audio
// library lays them out, and the overlay lends them its font and rectangles.
#include "audio/engine/debug_view.h"
#include "debug/overlay.h"

#include <cstring>

namespace {

int32_t TextWidth(const char* text) {
    return static_cast<int32_t>(DebugOverlay_TextWidth(text, static_cast<int32_t>(std::strlen(text))));
}

void Text(int32_t x, int32_t y, const char* text, uint32_t colour, uint32_t outline, bool outlined) {
    const auto fx = static_cast<float>(x), fy = static_cast<float>(y);
    if (outlined)
        DebugOverlay_PrintfOutlined(fx, fy, outline, colour, "%s", text);
    else
        DebugOverlay_DrawText(fx, fy, 1.0f, 1.0f, colour, text, -1);
}

void FillRect(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t colour) {
    DebugOverlay_DrawRect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                          static_cast<float>(height), colour);
}

}  // namespace

void DebugOverlay_DrawAudioViews(uint32_t flags) {
    AudioDebugCanvas canvas;
    canvas.textWidth = TextWidth;
    canvas.lineHeight = DebugOverlay_LineHeight;
    canvas.text = Text;
    canvas.fillRect = FillRect;
    if (flags & 16u) DrawAudioDebug(canvas);
    if (flags & 32u) Audio_DrawSyncGroupDebug(canvas);
}
