/*
 * Switches the display mode if the game options ask for it, starts graphics with the header's
 * window size and flags, then has backgrounds, sprites and fonts set up their textures, which
 * happens only once graphics has started.
 */
#include "resources/graphics_start.h"

#include "resources/game_header.h"
#include "resources/loader_services.h"
#include "resources/options.h"

bool InitGraphicsAndTextures() {
    const LoaderServices& s = Loader_Services();
    const GameOptions& o = Options();
    if (o.changeDisplayMode && s.setDisplayMode) {
        static const int kDepth[] = {-1, 16, 32};
        static const int kWidth[] = {-1, 320, 640, 800, 1024, 1280, 1600};
        static const int kHeight[] = {-1, 240, 480, 600, 768, 1024, 1200};
        static const int kFrequency[] = {-1, 60, 70, 85, 100, 120};
        // Code 0 or one beyond the table gives -1: width code 3 gives 800, code 7 gives -1. The
        // sizes passed below must match the table lengths.
        auto pick = [](const int* table, int size, int code) { return code > 0 && code < size ? table[code] : -1; };
        s.setDisplayMode(pick(kWidth, 7, o.resolutionCode), pick(kHeight, 7, o.resolutionCode),
                         pick(kFrequency, 6, o.frequencyCode), pick(kDepth, 3, o.colourDepthCode));
    }
    Loader_Trace("GR_D3D_Init()\n");
    const GameHeaderInfo& h = Header();
    // An absent service counts as success.
    if (s.graphicsInit && !s.graphicsInit(h.windowWidth, h.windowHeight, h.infoFlags)) return false;
    Loader_Trace("Background_InitTextures()\n");
    if (s.backgroundInitTextures) s.backgroundInitTextures();
    Loader_Trace("Sprite_InitTextures()\n");
    if (s.spriteInitTextures) s.spriteInitTextures();
    Loader_Trace("Font_InitTextures()\n");
    if (s.fontInitTextures) s.fontInitTextures();
    return true;
}

bool Dravik_ShowVideo(const char*, bool) { return true; }
