// The GL context, textures, render targets, viewport, clears and read-back.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "graphics/gl/gl_internal.h"
#include "graphics/gl/gl_sanitizer.h"
#include "graphics/gl/gl_layer.h"

namespace gl {

namespace {

// A copy of one target's whole colour buffer onto another of the same size,
// not made yet: until either is next used `to` reads as `from` did at the
// copy, and `from`'s pixels are still those. The frame's application surface
// is copied onto the back buffer so: presenting shows `from` straight away,
// and when `from` is cleared whole for the next frame, the two trade colour
// storage in place of a pass over every pixel.
struct PendingCopy {
    Texture* from = nullptr;
    Texture* to = nullptr;
};

// Everything the context holds: what the context is drawing into and the
// viewport asked for. Destroying the context puts it back as at process
// start, so a context made for the next run asks for nothing of this one's.
struct ContextState {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    ContextInfo info;
    Texture* target = nullptr;
    // The framebuffer draws go to (0: the window's).
    GLuint boundFramebuffer = 0;
    // Shared by every draw into several targets at once; attachments change
    // with the targets.
    GLuint multiFramebuffer = 0;
    int32_t viewX = 0, viewY = 0, viewW = 0, viewH = 0;
    PendingCopy pendingCopy;

    void Reset() { *this = ContextState{}; }
};

ContextState g_Ctx;

std::string Text(GLenum name) {
    const GLubyte* s = glGetString(name);
    return s ? reinterpret_cast<const char*>(s) : "";
}

bool HasExtension(const char* name) {
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
        const GLubyte* e = glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i));
        if (e && std::strcmp(reinterpret_cast<const char*>(e), name) == 0) return true;
    }
    return false;
}

// Tries a 3.3 core context; on failure reports the version a default
// context gives, for the message.
SDL_GLContext TryCore(SDL_Window* window, std::string* foundVersion) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    // Vector sprites clip with the stencil buffer.
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GLContext c = SDL_GL_CreateContext(window);
    if (c) {
        int major = 0, minor = 0;
        glGetIntegerv(GL_MAJOR_VERSION, &major);
        glGetIntegerv(GL_MINOR_VERSION, &minor);
        if (major > 3 || (major == 3 && minor >= 3)) return c;
        *foundVersion = Text(GL_VERSION);
        SDL_GL_DeleteContext(c);
        return nullptr;
    }
    SDL_GL_ResetAttributes();
    SDL_GLContext any = SDL_GL_CreateContext(window);
    if (any) {
        if (foundVersion->empty()) *foundVersion = Text(GL_VERSION);
        SDL_GL_DeleteContext(any);
    }
    return nullptr;
}

void FillInfo() {
    g_Ctx.info.vendor = Text(GL_VENDOR);
    g_Ctx.info.renderer = Text(GL_RENDERER);
    g_Ctx.info.version = Text(GL_VERSION);
    const std::string& r = g_Ctx.info.renderer;
    g_Ctx.info.software = r.find("llvmpipe") != std::string::npos || r.find("softpipe") != std::string::npos ||
                          r.find("Software") != std::string::npos;
    GLint major = 0, minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    g_Ctx.info.clipControl = major > 4 || (major == 4 && minor >= 5) || HasExtension("GL_ARB_clip_control");
    g_Ctx.info.maxAnisotropy = 0.0f;
    if (HasExtension("GL_EXT_texture_filter_anisotropic") || HasExtension("GL_ARB_texture_filter_anisotropic"))
        glGetFloatv(0x84FF /* MAX_TEXTURE_MAX_ANISOTROPY */, &g_Ctx.info.maxAnisotropy);
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &g_Ctx.info.maxTextureSize);
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    g_Ctx.info.multisampleMask = 0;
    for (int n = 2; n <= 16; n *= 2)
        if (n <= maxSamples) g_Ctx.info.multisampleMask |= static_cast<uint32_t>(n);
}

// Gives the bound texture's colour storage at `level` the window's byte order
// (blue, green, red, alpha) where the driver offers it, answering whether it
// did. The software renderer gains twice: a target presented on the window is
// copied there byte for byte (an 800 x 600 copy between storages of different
// orders shades every pixel, about 2 ms of processor time a frame; between
// the same orders it is a plain memory copy, about 0.1 ms), and plain
// textured drawing from a texture of this order onto a target of this order
// with no depth-stencil buffer takes its fast path for such drawing, a third
// of the processor time of its general one for a screen of sprites. The
// order is the driver's to pick for an unsized format given pixels in that
// order; should it pick fewer than 8 bits a channel, the storage is made as
// 8-bit RGBA, which every driver has. Pixels are given and read back as RGBA
// whatever the storage: the driver turns the bytes round on the way, which
// changes no value. `zeroed` is null or all zero bytes (the same in any
// order).
bool AllocateWindowOrderColour(GLint level, int32_t width, int32_t height, const void* zeroed, bool windowOrder) {
    if (windowOrder) {
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, zeroed);
        bool eightBits = true;
        for (GLenum channel :
             {GL_TEXTURE_RED_SIZE, GL_TEXTURE_GREEN_SIZE, GL_TEXTURE_BLUE_SIZE, GL_TEXTURE_ALPHA_SIZE}) {
            GLint bits = 0;
            glGetTexLevelParameteriv(GL_TEXTURE_2D, level, channel, &bits);
            eightBits = eightBits && bits == 8;
        }
        if (eightBits) return true;
    }
    glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, zeroed);
    return false;
}

// Gives a target made with a depth-stencil buffer the buffer, attached to its
// framebuffer, the first time a draw needs it or may not take the software
// renderer's fast path (see MarkTargetDrawn), or a draw into several targets
// shares it: until then the target has none. Nothing reads or writes the
// buffer before then, so it holds what a buffer made with the target would.
void AttachDepthStencil(Texture* t) {
    if (!t || !t->depthWanted || t->depthStencil || !t->framebuffer) return;
    glGenRenderbuffers(1, &t->depthStencil);
    glBindRenderbuffer(GL_RENDERBUFFER, t->depthStencil);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, t->width, t->height);
    glBindFramebuffer(GL_FRAMEBUFFER, t->framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t->depthStencil);
    glBindFramebuffer(GL_FRAMEBUFFER, g_Ctx.boundFramebuffer);
}

}  // namespace

bool CreateContext(SDL_Window* window, std::string* message) {
    if (g_Ctx.context) return true;
    if (!window) {
        if (message) *message = "There is no window to draw into.";
        return false;
    }
    std::string found;
    SDL_GL_SetAttribute(SDL_GL_ACCELERATED_VISUAL, 1);
    SDL_GLContext c = TryCore(window, &found);
    if (!c) {
        // The software renderer stands in when no hardware context is there.
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        SDL_GL_SetAttribute(SDL_GL_ACCELERATED_VISUAL, 0);
        c = TryCore(window, &found);
    }
    if (!c) {
        if (message) {
            char text[512];
            std::snprintf(text, sizeof text,
                          "This program requires OpenGL 3.3 or later; the OpenGL version found is %s.",
                          found.empty() ? "none" : found.c_str());
            *message = text;
        }
        return false;
    }
    g_Ctx.window = window;
    g_Ctx.context = c;
    KeepDriverResident();
    SDL_GL_MakeCurrent(window, c);
    FillInfo();
    if (g_Ctx.info.clipControl) glClipControl(GL_LOWER_LEFT, GL_ZERO_TO_ONE);
    glEnable(GL_SCISSOR_TEST);
    // The engine's colours are written as they are: no dithering.
    glDisable(GL_DITHER);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    g_Ctx.target = nullptr;
    g_Ctx.boundFramebuffer = 0;
    ResetStateCache();
    return true;
}

void DestroyContext() {
    if (!g_Ctx.context) return;
    ReleaseBuiltinPrograms();
    ReleaseStateObjects();
    if (g_Ctx.multiFramebuffer) glDeleteFramebuffers(1, &g_Ctx.multiFramebuffer);
    SDL_GL_DeleteContext(g_Ctx.context);
    ForgetProgramState();
    g_Ctx.Reset();
}

bool HasContext() { return g_Ctx.context != nullptr; }
const ContextInfo& Info() { return g_Ctx.info; }

void SwapWindow(int interval) {
    if (!g_Ctx.context) return;
    SDL_GL_SetSwapInterval(interval);
    SDL_GL_SwapWindow(g_Ctx.window);
}

void WindowDrawableSize(int* width, int* height) {
    *width = 0;
    *height = 0;
    if (g_Ctx.window) SDL_GL_GetDrawableSize(g_Ctx.window, width, height);
}

// ---- textures and targets -------------------------------------------------

bool CreateTexture(Texture* t, int32_t width, int32_t height, const void* rgba, bool target, bool depth, int32_t levels,
                   int32_t samples) {
    if (!g_Ctx.context || !t || width <= 0 || height <= 0) return false;
    if (levels < 1 || target) levels = 1;
    DestroyTexture(t);
    glGenTextures(1, &t->name);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, t->name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels - 1);
    std::vector<uint8_t> zero;
    if (!rgba) zero.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4u, 0);
    const bool multisampled = target && samples > 1 && (g_Ctx.info.multisampleMask & static_cast<uint32_t>(samples));
    // Multisampled targets keep 8-bit RGBA: their resolve copies need
    // identical formats on some drivers. So do targets without a depth-stencil
    // buffer: nothing would keep drawing that is more than plain texels off
    // the renderer's fast path there (see MarkTargetDrawn).
    const bool windowOrder =
        AllocateWindowOrderColour(0, width, height, rgba ? nullptr : zero.data(), !multisampled && (depth || !target));
    t->windowOrder = windowOrder;
    if (rgba) glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // The further levels are allocated zeroed here (so the texture is
    // complete at once) and filled by WriteTextureLevel.
    int32_t lw = width, lh = height;
    for (int32_t level = 1; level < levels; ++level) {
        lw = lw > 1 ? lw / 2 : 1;
        lh = lh > 1 ? lh / 2 : 1;
        zero.assign(static_cast<size_t>(lw) * static_cast<size_t>(lh) * 4u, 0);
        AllocateWindowOrderColour(level, lw, lh, zero.data(), windowOrder);
    }
    t->width = width;
    t->height = height;
    t->levels = levels;
    if (target) {
        glGenFramebuffers(1, &t->framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, t->framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t->name, 0);
        bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, g_Ctx.boundFramebuffer);
        t->depthWanted = depth;
        // A multisampled target's buffers are all made at once.
        if (complete && multisampled) {
            AttachDepthStencil(t);
            complete = MakeMultisampled(t, samples, depth);
            glBindFramebuffer(GL_FRAMEBUFFER, g_Ctx.boundFramebuffer);
        }
        if (!complete) {
            DestroyTexture(t);
            return false;
        }
    }
    RebindStage0();
    return true;
}

void DestroyTexture(Texture* t) {
    if (!t) return;
    // The destination of a pending copy needs it no more; its source gives
    // it up first.
    if (t == g_Ctx.pendingCopy.from) CarryOutClear(t, false);
    if (t == g_Ctx.pendingCopy.from || t == g_Ctx.pendingCopy.to) g_Ctx.pendingCopy = PendingCopy{};
    if (g_Ctx.context) {
        if (g_Ctx.target == t) SetTarget(nullptr);
        if (t->framebuffer) glDeleteFramebuffers(1, &t->framebuffer);
        if (t->depthStencil) glDeleteRenderbuffers(1, &t->depthStencil);
        if (t->msFramebuffer) glDeleteFramebuffers(1, &t->msFramebuffer);
        if (t->msColour) glDeleteRenderbuffers(1, &t->msColour);
        if (t->msDepthStencil) glDeleteRenderbuffers(1, &t->msDepthStencil);
        if (t->name) glDeleteTextures(1, &t->name);
        ForgetTexture(t);
    }
    *t = Texture{};
}

namespace {

// Binds a framebuffer for drawing with `first` as the target the viewport
// and orientation follow.
void BindDrawTarget(Texture* first, GLuint framebuffer) {
    const bool kindChanged = (g_Ctx.target != nullptr) != (first != nullptr);
    g_Ctx.target = first;
    g_Ctx.boundFramebuffer = framebuffer;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    // The engine's front faces are clockwise on screen. A texture target
    // gets its y flipped on the way in, which turns the winding GL sees.
    glFrontFace(first ? GL_CCW : GL_CW);
    if (kindChanged) OnTargetKindChanged();
    SetViewport(g_Ctx.viewX, g_Ctx.viewY, g_Ctx.viewW, g_Ctx.viewH);
}

// Copies a rectangle of one framebuffer's colour buffer into another, pixel
// for pixel; a destination given bottom above top turns the rows over.
void BlitRect(GLuint from, GLuint to, int32_t sx, int32_t sy, int32_t width, int32_t height, int32_t dx0, int32_t dy0,
              int32_t dx1, int32_t dy1) {
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    glBlitFramebuffer(sx, sy, sx + width, sy + height, dx0, dy0, dx1, dy1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, g_Ctx.boundFramebuffer);
    glEnable(GL_SCISSOR_TEST);
}

// Copies the whole colour buffer of one framebuffer into another.
void BlitColour(GLuint from, GLuint to, int32_t width, int32_t height) {
    BlitRect(from, to, 0, 0, width, height, 0, 0, width, height);
}

// Gives two targets of one size each other's colour texture.
void TradeColour(Texture* a, Texture* b) {
    std::swap(a->name, b->name);
    for (const Texture* t : {a, b}) {
        glBindFramebuffer(GL_FRAMEBUFFER, t->framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t->name, 0);
        RebindTexture(t);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, g_Ctx.boundFramebuffer);
}

// Makes the pending copy before `t`'s pixels are used, when it is part of
// it. A source about to be cleared whole has pixels no one else needs: the
// destination takes them over.
void SettleCopy(const Texture* t) {
    const PendingCopy p = g_Ctx.pendingCopy;
    if (!p.to || (t != p.from && t != p.to)) return;
    g_Ctx.pendingCopy = PendingCopy{};
    if (t == p.from && p.from->clearColourPending && p.from->windowOrder == p.to->windowOrder)
        TradeColour(p.from, p.to);
    else
        BlitColour(p.from->framebuffer, p.to->framebuffer, p.to->width, p.to->height);
}

}  // namespace

bool MakeMultisampled(Texture* t, int32_t samples, bool depth) {
    glGenRenderbuffers(1, &t->msColour);
    glBindRenderbuffer(GL_RENDERBUFFER, t->msColour);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, t->width, t->height);
    glGenFramebuffers(1, &t->msFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, t->msFramebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t->msColour);
    if (depth) {
        glGenRenderbuffers(1, &t->msDepthStencil);
        glBindRenderbuffer(GL_RENDERBUFFER, t->msDepthStencil);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, t->width, t->height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t->msDepthStencil);
    }
    t->samples = samples;
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

void SetTarget(Texture* t) {
    if (!g_Ctx.context) return;
    if (t && !t->framebuffer) t = nullptr;
    if (t && t->msFramebuffer) {
        if (t->msStale) {
            CarryOutClear(t, false);
            BlitColour(t->framebuffer, t->msFramebuffer, t->width, t->height);
            t->msStale = false;
        }
        t->resolvePending = true;
        BindDrawTarget(t, t->msFramebuffer);
        return;
    }
    BindDrawTarget(t, t ? t->framebuffer : 0);
}

void SetTargets(Texture* const colour[4], Texture* depth) {
    if (!g_Ctx.context) return;
    Texture* first = nullptr;
    int used = 0;
    for (int i = 0; i < 4; ++i)
        if (colour[i] && colour[i]->framebuffer) {
            if (!first) first = colour[i];
            ++used;
        }
    if (used <= 1 && (!first || first == colour[0]) && (!depth || depth == first)) {
        SetTarget(first);
        return;
    }
    // Pending clears go to each texture's own framebuffer, before the
    // shared one is bound and its attachments changed.
    for (int i = 0; i < 4; ++i) CarryOutClear(colour[i] && colour[i]->framebuffer ? colour[i] : nullptr, true);
    AttachDepthStencil(depth);
    CarryOutClear(depth, true);
    if (!g_Ctx.multiFramebuffer) glGenFramebuffers(1, &g_Ctx.multiFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, g_Ctx.multiFramebuffer);
    GLenum buffers[4] = {GL_NONE, GL_NONE, GL_NONE, GL_NONE};
    for (int i = 0; i < 4; ++i) {
        Texture* c = colour[i] && colour[i]->framebuffer ? colour[i] : nullptr;
        // The textures themselves are attached: a multisampled target gets
        // its pending drawing first, and its buffer the result afterwards.
        if (c && c->msFramebuffer) {
            Resolve(c);
            c->msStale = true;
        }
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0 + static_cast<GLenum>(i), GL_TEXTURE_2D,
                               c ? c->name : 0, 0);
    }
    if (colour[0] && colour[0]->framebuffer) buffers[0] = GL_COLOR_ATTACHMENT0;
    glDrawBuffers(4, buffers);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              depth ? depth->depthStencil : 0);
    BindDrawTarget(first, g_Ctx.multiFramebuffer);
}

void CarryOutClear(const Texture* t, bool depth) {
    if (!g_Ctx.context || !t) return;
    SettleCopy(t);
    // A depth-stencil clear waits for the buffer it clears.
    depth = depth && t->depthStencil;
    if (!(t->clearColourPending || (depth && t->clearDepthPending))) return;
    GLbitfield mask = 0;
    if (t->clearColourPending) {
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(t->clearRgba[0], t->clearRgba[1], t->clearRgba[2], t->clearRgba[3]);
        mask |= GL_COLOR_BUFFER_BIT;
        t->clearColourPending = false;
    }
    if (depth && t->clearDepthPending) {
        glDepthMask(GL_TRUE);
        glStencilMask(0xFF);
        glClearDepth(1.0);
        glClearStencil(0);
        mask |= GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
        t->clearDepthPending = false;
    }
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, t->framebuffer);
    glClear(mask);
    glBindFramebuffer(GL_FRAMEBUFFER, g_Ctx.boundFramebuffer);
    glEnable(GL_SCISSOR_TEST);
    // The masks changed above belong to the blend and depth-stencil states.
    InvalidateWriteMasks();
}

void MarkTargetDrawn(bool texelsOnly) {
    // A draw that tests neither depth nor stencil leaves that buffer as it
    // is: its clear waits for the first draw that reads it, and a 2D game's
    // frames never spend the renderer's time on it.
    if (g_Ctx.target && g_Ctx.boundFramebuffer == g_Ctx.target->framebuffer) {
        const bool tested = DepthOrStencilTested();
        if (tested || !texelsOnly || !NearestTexelsPlainlyBlended()) AttachDepthStencil(g_Ctx.target);
        CarryOutClear(g_Ctx.target, tested);
    }
    CarryOutSampledClears();
    if (g_Ctx.target && g_Ctx.target->msFramebuffer && g_Ctx.boundFramebuffer == g_Ctx.target->msFramebuffer)
        g_Ctx.target->resolvePending = true;
}

void Resolve(Texture* t) {
    if (!g_Ctx.context || !t || !t->msFramebuffer || !t->resolvePending) return;
    BlitColour(t->msFramebuffer, t->framebuffer, t->width, t->height);
    t->resolvePending = false;
}

bool TargetIsTexture() { return g_Ctx.target != nullptr; }

bool CopyColour(Texture* from, int32_t sx, int32_t sy, int32_t width, int32_t height, Texture* to, int32_t dx,
                int32_t dy) {
    if (!g_Ctx.context || !from || !to || !from->framebuffer || !to->framebuffer || to->msFramebuffer || width <= 0 ||
        height <= 0)
        return false;
    if (sx < 0 || sy < 0 || dx < 0 || dy < 0 || int64_t{sx} + width > from->width ||
        int64_t{sy} + height > from->height || int64_t{dx} + width > to->width || int64_t{dy} + height > to->height)
        return false;
    SettleCopy(to);
    Resolve(from);
    const bool whole = dx == 0 && dy == 0 && width == to->width && height == to->height;
    // Whole onto whole, between plain targets, while no shared framebuffer
    // holds either: left pending.
    const bool deferred = whole && from != to && sx == 0 && sy == 0 && width == from->width && height == from->height &&
                          !from->msFramebuffer &&
                          (g_Ctx.multiFramebuffer == 0 || g_Ctx.boundFramebuffer != g_Ctx.multiFramebuffer);
    if (deferred && from->clearColourPending) {
        // A source that holds only its clear colour (a frame that drew
        // nothing on the application surface) makes the copy that clear on
        // the destination: both clears pack the one colour into the same
        // bytes, and neither runs before its target's pixels are used.
        to->clearColourPending = true;
        std::memcpy(to->clearRgba, from->clearRgba, sizeof to->clearRgba);
        return true;
    }
    CarryOutClear(from, false);
    if (whole)
        to->clearColourPending = false;
    else
        CarryOutClear(to, false);
    if (deferred) {
        SettleCopy(g_Ctx.pendingCopy.to);
        g_Ctx.pendingCopy = PendingCopy{from, to};
        return true;
    }
    BlitRect(from->framebuffer, to->framebuffer, sx, sy, width, height, dx, dy, dx + width, dy + height);
    return true;
}

bool CopyToWindow(Texture* from) {
    if (!g_Ctx.context || !from || !from->framebuffer) return false;
    int w = 0, h = 0;
    WindowDrawableSize(&w, &h);
    if (w != from->width || h != from->height) return false;
    // A target still waiting for its copy shows the copy's source, whose
    // pixels are still the copied ones.
    const Texture* source = from;
    if (from == g_Ctx.pendingCopy.to) {
        source = g_Ctx.pendingCopy.from;
    } else if (from->clearColourPending && !from->msFramebuffer) {
        // A target that holds only its clear colour (a frame that drew
        // nothing on it) shows as that colour: the window is cleared with
        // it, which packs the colour into the same bytes the target's clear
        // would, and the target's own clear still waits for its next use.
        // Clearing the target and copying it made the renderer run and wait
        // for a pass of its own every idle frame.
        glDisable(GL_SCISSOR_TEST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(from->clearRgba[0], from->clearRgba[1], from->clearRgba[2], from->clearRgba[3]);
        glClear(GL_COLOR_BUFFER_BIT);
        glBindFramebuffer(GL_FRAMEBUFFER, g_Ctx.boundFramebuffer);
        glEnable(GL_SCISSOR_TEST);
        InvalidateWriteMasks();
        return true;
    } else {
        Resolve(from);
        CarryOutClear(from, false);
    }
    // Texture rows count from the top, the window's from the bottom: the
    // copy turns them over. The software renderer keeps the window's rows
    // top first in memory, so this turned copy is the one it makes as a
    // plain memory copy (when the orders of bytes match, see
    // AllocateWindowOrderColour); an unturned one would shade every pixel.
    BlitRect(source->framebuffer, 0, 0, 0, w, h, 0, h, w, 0);
    return true;
}

void WriteTexture(const Texture* t, int32_t x, int32_t y, int32_t width, int32_t height, const void* rgba,
                  int32_t rowPixels) {
    if (!g_Ctx.context || !t || !t->name || !rgba || width <= 0 || height <= 0) return;
    CarryOutClear(t, false);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, t->name);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rowPixels);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    RebindStage0();
}

void WriteTextureLevel(const Texture* t, int32_t level, int32_t width, int32_t height, const void* rgba) {
    if (!g_Ctx.context || !t || !t->name || !rgba || level < 0 || level >= t->levels || width <= 0 || height <= 0)
        return;
    CarryOutClear(t, false);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, t->name);
    glTexSubImage2D(GL_TEXTURE_2D, level, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    RebindStage0();
}

bool ReadTexture(Texture* t, int32_t x, int32_t y, int32_t width, int32_t height, void* out) {
    if (!g_Ctx.context || !t || !t->name || !out || width <= 0 || height <= 0) return false;
    Resolve(t);
    CarryOutClear(t, false);
    GLuint fb = t->framebuffer;
    GLuint temp = 0;
    if (!fb) {
        glGenFramebuffers(1, &temp);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, temp);
        glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t->name, 0);
        fb = temp;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fb);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, g_Ctx.boundFramebuffer);
    if (temp) glDeleteFramebuffers(1, &temp);
    return glGetError() == GL_NO_ERROR;
}

// ---- viewport and clears --------------------------------------------------

void SetViewport(int32_t x, int32_t y, int32_t width, int32_t height) {
    g_Ctx.viewX = x;
    g_Ctx.viewY = y;
    g_Ctx.viewW = width;
    g_Ctx.viewH = height;
    if (!g_Ctx.context) return;
    int32_t gy = y;
    if (!g_Ctx.target) {
        // The window's rows count from the bottom.
        int w = 0, h = 0;
        WindowDrawableSize(&w, &h);
        gy = h - (y + height);
    }
    PlaceViewport(x, gy, width, height);
    glScissor(x, gy, width < 0 ? 0 : width, height < 0 ? 0 : height);
}

void ClearTarget(bool colour, const float rgba[4], bool depthStencil) {
    if (!g_Ctx.context) return;
    if (g_Ctx.target && !g_Ctx.target->msFramebuffer && g_Ctx.boundFramebuffer == g_Ctx.target->framebuffer) {
        // A pending copy onto the target is cleared over.
        if (colour && g_Ctx.target == g_Ctx.pendingCopy.to) g_Ctx.pendingCopy = PendingCopy{};
        if (colour) {
            g_Ctx.target->clearColourPending = true;
            std::memcpy(g_Ctx.target->clearRgba, rgba, sizeof g_Ctx.target->clearRgba);
        }
        if (depthStencil && g_Ctx.target->depthWanted) g_Ctx.target->clearDepthPending = true;
        return;
    }
    GLbitfield mask = 0;
    if (colour) {
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(rgba[0], rgba[1], rgba[2], rgba[3]);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if (depthStencil && g_Ctx.target && (g_Ctx.target->depthStencil || g_Ctx.target->msDepthStencil)) {
        glDepthMask(GL_TRUE);
        glStencilMask(0xFF);
        glClearDepth(1.0);
        glClearStencil(0);
        mask |= GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
    }
    if (!mask) return;
    MarkTargetDrawn();
    glDisable(GL_SCISSOR_TEST);
    glClear(mask);
    glEnable(GL_SCISSOR_TEST);
    // The masks changed above belong to the blend and depth-stencil states.
    InvalidateWriteMasks();
}

}  // namespace gl
