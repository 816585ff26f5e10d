// Frames of whole-game tests saved from outside the game: preloaded into the
// engine (LD_PRELOAD) by run_game_test.cmake when a test names FRAMES, it
// reads the window's back buffer just before the engine presents it and
// writes it as a PNG, so a game that never reads the screen itself is seen
// as the player sees it.
//
// DRAVIK_TEST_FRAMES holds "N:name.png" words separated by spaces: the N-th
// presented frame (SDL_GL_SwapWindow, counted from 1) is written to
// DRAVIK_TEST_FRAMES_DIR/name.png. A word that does not parse, or a frame
// that cannot be read or written, ends the run with a message, so a broken
// capture never passes silently.
#include <SDL.h>
#include <dlfcn.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The few GL entry points and names the read needs, taken from the context
// at the time of the read.
using GLenum = unsigned int;
using GLint = int;
using GLsizei = int;
constexpr GLenum kReadFramebuffer = 0x8CA8;
constexpr GLenum kReadFramebufferBinding = 0x8CAA;
constexpr GLenum kReadBuffer = 0x0C02;
constexpr GLenum kBack = 0x0405;
constexpr GLenum kPackAlignment = 0x0D05;
constexpr GLenum kPackRowLength = 0x0D02;
constexpr GLenum kRgba = 0x1908;
constexpr GLenum kUnsignedByte = 0x1401;
using GetIntegervFn = void (*)(GLenum, GLint*);
using BindFramebufferFn = void (*)(GLenum, unsigned int);
using ReadBufferFn = void (*)(GLenum);
using PixelStoreiFn = void (*)(GLenum, GLint);
using ReadPixelsFn = void (*)(GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, void*);

struct Wanted {
    long frame = 0;
    std::string name;
};

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "frame capture: %s\n", what.c_str());
    std::_Exit(3);
}

struct Capture {
    std::vector<Wanted> wanted;
    std::string dir;
    long shown = 0;

    Capture() {
        const char* list = std::getenv("DRAVIK_TEST_FRAMES");
        const char* folder = std::getenv("DRAVIK_TEST_FRAMES_DIR");
        if (list == nullptr) return;
        if (folder == nullptr) Fail("DRAVIK_TEST_FRAMES needs DRAVIK_TEST_FRAMES_DIR");
        dir = folder;
        std::istringstream words(list);
        std::string word;
        while (words >> word) {
            const size_t colon = word.find(':');
            Wanted w;
            char* end = nullptr;
            w.frame = colon == std::string::npos ? 0 : std::strtol(word.c_str(), &end, 10);
            if (w.frame <= 0 || end != word.c_str() + colon || colon + 1 >= word.size())
                Fail("\"" + word + "\" is not FRAME:NAME.png");
            w.name = word.substr(colon + 1);
            wanted.push_back(w);
        }
    }
};

Capture& TheCapture() {
    static Capture capture;
    return capture;
}

template <typename Fn>
Fn Gl(const char* name) {
    Fn fn = reinterpret_cast<Fn>(SDL_GL_GetProcAddress(name));
    if (fn == nullptr) Fail(std::string("no ") + name);
    return fn;
}

// The back buffer of the current context, rows top first, and the engine's
// read state as it was.
void Save(SDL_Window* window, const std::string& path) {
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window, &width, &height);
    if (width <= 0 || height <= 0) Fail("the window has no size for " + path);
    const auto getIntegerv = Gl<GetIntegervFn>("glGetIntegerv");
    const auto bindFramebuffer = Gl<BindFramebufferFn>("glBindFramebuffer");
    const auto readBuffer = Gl<ReadBufferFn>("glReadBuffer");
    const auto pixelStorei = Gl<PixelStoreiFn>("glPixelStorei");
    const auto readPixels = Gl<ReadPixelsFn>("glReadPixels");
    GLint oldFramebuffer = 0, oldReadBuffer = 0, oldAlignment = 4, oldRowLength = 0;
    getIntegerv(kReadFramebufferBinding, &oldFramebuffer);
    getIntegerv(kPackAlignment, &oldAlignment);
    getIntegerv(kPackRowLength, &oldRowLength);
    bindFramebuffer(kReadFramebuffer, 0);
    getIntegerv(kReadBuffer, &oldReadBuffer);
    readBuffer(kBack);
    pixelStorei(kPackAlignment, 1);
    pixelStorei(kPackRowLength, 0);
    std::vector<unsigned char> bottomUp(static_cast<size_t>(width) * height * 4);
    readPixels(0, 0, width, height, kRgba, kUnsignedByte, bottomUp.data());
    readBuffer(static_cast<GLenum>(oldReadBuffer));
    pixelStorei(kPackAlignment, oldAlignment);
    pixelStorei(kPackRowLength, oldRowLength);
    bindFramebuffer(kReadFramebuffer, static_cast<unsigned int>(oldFramebuffer));

    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<unsigned char> topDown(bottomUp.size());
    for (int y = 0; y < height; ++y)
        std::memcpy(&topDown[static_cast<size_t>(y) * row], &bottomUp[static_cast<size_t>(height - 1 - y) * row], row);
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&image, path.c_str(), 0, topDown.data(), 0, nullptr))
        Fail("cannot write " + path + ": " + image.message);
}

}  // namespace

using SwapFn = void (*)(SDL_Window*);

extern "C" void SDL_GL_SwapWindow(SDL_Window* window) {
    static const SwapFn realSwap = reinterpret_cast<SwapFn>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
    Capture& capture = TheCapture();
    ++capture.shown;
    for (const Wanted& w : capture.wanted)
        if (w.frame == capture.shown) Save(window, capture.dir + "/" + w.name);
    if (realSwap) realSwap(window);
}
