/*
 * Builds the adapter description from the live GL context's vendor and renderer strings, and
 * returns the untouched defaults while no context exists.
 */
#include "graphics/adapter_info.h"

#include "graphics/gl/gl_layer.h"

AdapterDescription GR_GetAdapterDescription() {
    AdapterDescription out;
    if (!gl::HasContext()) return out;
    const gl::ContextInfo& info = gl::Info();
    out.description = info.vendor;
    if (!info.renderer.empty()) {
        if (!out.description.empty()) out.description += ' ';
        out.description += info.renderer;
    }
    out.device = 1;
    out.context = 1;
    return out;
}
