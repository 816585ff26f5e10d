// The gpu_* built-ins over the wanted render and sampler states of the GPU
// state block (changes reach the device at the next batch flush), the state
// stack, the whole-state map, and the small drawing controls registered
// beside them: the alpha-blend switch and the two flushes.
//
// Setters answer -1 whatever happens; getters answer their default after an
// error or for a stage outside 0..7. Integer states are returned as
// unsigned numbers, float states (fog range, mip levels and bias) as their
// float value.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ds/ds_helpers.h"
#include "ds/ds_tables.h"
#include "graphics/d3d/d3d_host.h"
#include "graphics/d3d/three_d_functions.h"
#include "graphics/gpu_state.h"
#include "graphics/graphics.h"
#include "graphics/texture_table.h"
#include "graphics/vertex_batch.h"
#include "platform/console.h"
#include "values/getters.h"
#include "values/value.h"
#include "vm/builtin_result.h"
#include "vm/errors.h"

namespace {

CGPUState& G() { return GPUState(); }

// Writes one field on every stage, so the setters without a stage argument keep all stages equal.
// Their getters read stage 0 alone and rely on that.
void SetAllStages(int field, uint32_t value) {
    for (int s = 0; s < kSamplerStageCount; ++s) G().SetSamplerState(s, field, value);
}

// The cast makes a negative stage a huge unsigned number, so a single comparison covers both ends
// of the range: -1 becomes 4294967295 and fails.
bool ValidStage(int32_t stage) { return static_cast<uint32_t>(stage) < kSamplerStageCount; }

// Setter preamble: the answer is -1, and a wrong count reports the message.
bool SetterCount(KXValue* result, int argc, int wanted, const char* message) {
    // The answer is written before the count is checked, so callers can return early at any later
    // point and still leave -1 behind.
    SetResultReal(result, -1.0);
    if (argc == wanted) return true;
    Error_ReportRuntime(message, false);
    return false;
}

// Getter preamble: the answer starts as the default.
bool GetterCount(KXValue* result, double fallback, int argc, int wanted, const char* message) {
    // The fallback goes in first and is overwritten only once a real value has been read. A wrong
    // count or a bad stage therefore needs no result handling of its own.
    SetResultReal(result, fallback);
    if (argc == wanted) return true;
    Error_ReportRuntime(message, false);
    return false;
}

// The values of a setter that takes them either as n arguments or as one
// array holding them in its first row (exactly n, or at least n when
// atLeast). Null after reporting the message that fits.
const KXValue* ValuesOf(int argc, const KXValue* args, int n, bool atLeast, const char* countMessage,
                        const char* arrayMessage) {
    // With the full count the argument list itself is returned, whatever kinds its values have.
    // The pointer is borrowed, here from args and below from the array's row, so callers read it
    // at once and do not keep it.
    if (argc == n) return args;
    if (argc != 1) {
        Error_ReportRuntime(countMessage, false);
        return nullptr;
    }
    const KXValue& a = args[0];
    // Each pointer and length is tested before it is followed, so an empty array or a row without
    // storage falls through to the array message.
    if (KXValue_Kind(&a) == VALUE_ARRAY && a.pRefArray && a.pRefArray->length >= 1 && a.pRefArray->pArray) {
        const RefCountedArrayRow& row = a.pRefArray->pArray[0];
        // Only the first row counts. With n = 2 and atLeast set, a row of three is accepted and
        // its third value ignored; with n = 4 and atLeast clear, a row of five is refused.
        if (row.pArray && (row.length == n || (atLeast && row.length > n))) return row.pArray;
    }
    Error_ReportRuntime(arrayMessage, false);
    return nullptr;
}

// The signed number is reinterpreted modulo 2^32, so -1 is stored as 4294967295. No range check is
// made on the way into the state block.
uint32_t U32(const KXValue* v, int i) { return static_cast<uint32_t>(KXGI32(v, i)); }
uint32_t Bool(const KXValue* v, int i) { return KXGB(v, i) ? 1u : 0u; }
// Float states share the uint32_t slots of the integer ones, so the number is narrowed to float
// and stored as its bits; AsFloat is the way back. The narrowing shows: 0.1 reads back as about
// 0.100000001.
uint32_t GpuStateReal(const KXValue* v, int i) { return FloatBits(static_cast<float>(KXGR(v, i))); }

// ---- drawing controls ------------------------------------------------------------------
BUILTIN_FUNCTION(F_DrawEnableAlphaBlend) {
    // Writes the same state as gpu_set_blendenable, but without the count report and without
    // setting a result. A call with no arguments changes nothing.
    if (argc >= 1) G().SetRenderState(kRS_BlendEnable, U32(args, 0));
}

BUILTIN_FUNCTION(F_DrawTextureFlush) {
    // The batch goes first because queued vertices may still need the textures about to be
    // flushed.
    GR_Batch_Flush();
    Texture_FlushAll(false);
    Graphics_AddDebugEvent(4, "Flushed all textures");
}

BUILTIN_FUNCTION(F_DrawFlush) { GR_Batch_Flush(); }

// ---- render-state setters ---------------------------------------------------------------
template <int rs, uint32_t (*read)(const KXValue*, int), const char* const* message>
BUILTIN_FUNCTION(F_GpuSetRS) {
    // One handler is generated per state. The template argument read decides how the script value
    // becomes 32 bits, and it runs only after the count check, so args[0] is known to exist.
    if (SetterCount(result, argc, 1, *message)) G().SetRenderState(rs, read(args, 0));
}

// The messages are named constants because a string literal cannot be a template argument, while
// the address of a pointer with static storage can. The handlers take that address and read
// through it when they report.
constexpr const char* kMsgBlendEnable =
    "gpu_set_blendenable() - wrong number of parameters (takes a single true\false parameter)";
constexpr const char* kMsgZTestEnable =
    "gpu_set_ztestenable() - wrong number of parameters (takes a single true\false parameter)";
constexpr const char* kMsgZFunc = "gpu_set_zfunc() - should be passed a single parameter";
constexpr const char* kMsgZWriteEnable =
    "gpu_set_zwriteenable() - wrong number of parameters (takes a single true\false parameter)";
constexpr const char* kMsgCullMode = "gpu_set_cullmode() - should be passed a single parameter";
constexpr const char* kMsgAlphaTestEnable =
    "gpu_set_alphatestenable() - wrong number of parameters (takes a single true\false parameter)";
constexpr const char* kMsgAlphaTestRef = "gpu_set_alphatestref() - should be passed a single parameter";
constexpr const char* kMsgAlphaTestFunc = "gpu_set_alphatestfunc() - should be passed a single parameter";

BUILTIN_FUNCTION(F_GpuSetFog) {
    SetResultReal(result, -1.0);
    const KXValue* v = ValuesOf(
        argc, args, 4, false, "gpu_set_fog() - wrong number of parameters (parameters are (enable, color, start, end))",
        "gpu_set_fog() - invalid array (must be 4 values)");
    // ValuesOf has already reported the error, and the result is already -1.
    if (!v) return;
    const uint32_t enable = U32(v, 0);
    G().SetRenderState(kRS_FogEnable, enable);
    // Switching fog off leaves the colour and range as they were, so gpu_get_fog still shows the
    // last ones set. All four values must be passed even then, since the count is checked first.
    if (enable == 0) return;
    // The top byte is forced to 255, so the colour read back can differ from the one passed: 255
    // comes back as 0xFF0000FF, which is 4278190335. gpu_set_state stores the colour without this
    // step.
    G().SetRenderState(kRS_FogColour, U32(v, 1) | 0xFF000000u);
    G().SetRenderState(kRS_FogStart, GpuStateReal(v, 2));
    G().SetRenderState(kRS_FogEnd, GpuStateReal(v, 3));
}

// Writes all five blend states on every call. If the alpha factors were skipped when separate is
// 0, those of an earlier separate-alpha call would remain, and gpu_get_blendmode, which compares
// them with the colour factors, would no longer recognise the mode.
void SetBlend(uint32_t src, uint32_t dest, uint32_t srcAlpha, uint32_t destAlpha, uint32_t separate) {
    G().SetRenderState(kRS_SrcBlend, src);
    G().SetRenderState(kRS_DestBlend, dest);
    G().SetRenderState(kRS_SrcBlendAlpha, srcAlpha);
    G().SetRenderState(kRS_DestBlendAlpha, destAlpha);
    G().SetRenderState(kRS_SepAlphaEnable, separate);
}

BUILTIN_FUNCTION(F_GpuSetBlendMode) {
    if (!SetterCount(result, argc, 1, "gpu_set_blendmode() - should be passed a single parameter")) return;
    // The starting pair belongs to mode 0 and also serves each number the switch does not list:
    // mode 9 sets 5 and 6 and is then read back as 0. F_GpuGetBlendMode holds the reverse of this
    // table, so a new mode has to be added in both places.
    uint32_t src = 5, dest = 6;
    switch (KXGI32(args, 0)) {
        case 1:
            dest = 2;
            break;
        case 2:
            dest = 4;
            break;
        case 3:
            src = 1, dest = 4;
            break;
        default:
            break;
    }
    // Alpha gets the same pair as colour, which is what lets the getter match the mode again.
    SetBlend(src, dest, src, dest, 0);
}

BUILTIN_FUNCTION(F_GpuSetBlendModeExt) {
    SetResultReal(result, -1.0);
    // This is the one caller that accepts a longer array: [5, 6, 1] sets 5 and 6 and ignores the
    // 1.
    const KXValue* v = ValuesOf(argc, args, 2, true, "gpu_set_blendmode_ext() - should be passed two parameters",
                                "gpu_set_blendmode_ext() - invalid array (must be 2 values)");
    // The factors are stored unchecked and copied to alpha. A pair that matches a simple mode,
    // such as 5 and 2, is reported by gpu_get_blendmode as that mode (1); other pairs give -1.
    if (v) SetBlend(U32(v, 0), U32(v, 1), U32(v, 0), U32(v, 1), 0);
}

BUILTIN_FUNCTION(F_GpuSetBlendModeExtSepAlpha) {
    SetResultReal(result, -1.0);
    const KXValue* v =
        ValuesOf(argc, args, 4, false, "gpu_set_blendmode_ext_sepalpha() - should be passed four parameters",
                 "gpu_set_blendmode_ext_sepalpha() - invalid array (must be 4 values)");
    // The separate flag is set even when both pairs are equal. gpu_get_blendmode looks at the
    // factors and not at the flag, so equal pairs can still be reported as a simple mode.
    if (v) SetBlend(U32(v, 0), U32(v, 1), U32(v, 2), U32(v, 3), 1);
}

BUILTIN_FUNCTION(F_GpuSetColourWriteEnable) {
    SetResultReal(result, -1.0);
    const KXValue* v = ValuesOf(argc, args, 4, false, "gpu_set_colourwriteenable() - should be passed four parameters",
                                "gpu_set_colourwriteenable() - invalid array (must be 4 values)");
    if (!v) return;
    // Value i controls bit i, and each non-zero number counts as on. The values (1, 0, 1, 1) give
    // 1 + 4 + 8 = 13, which F_GpuGetColourWriteEnable unpacks in the same order.
    uint32_t mask = 0;
    for (int i = 0; i < 4; ++i)
        if (KXValue_ToReal(&v[i]) != 0.0) mask |= 1u << i;
    G().SetRenderState(kRS_ColourWriteMask, mask);
}

// ---- sampler setters --------------------------------------------------------------------
uint32_t FilterValue(const KXValue* v, int i) { return Bool(v, i); }
// The sense is inverted: repeat on is stored as 0 and off as 1. RepeatOn inverts it again when
// reading.
uint32_t RepeatValue(const KXValue* v, int i) { return KXGB(v, i) ? 0u : 1u; }

// A setter of fields f1 (and f2 when not -1) of every stage.
template <int f1, int f2, uint32_t (*read)(const KXValue*, int), const char* const* message>
BUILTIN_FUNCTION(F_GpuSetSampler) {
    if (!SetterCount(result, argc, 1, *message)) return;
    // The argument is converted once, so paired fields such as the magnify and minify filters
    // receive identical values. The getters depend on this, since they read only the first field
    // of a pair.
    const uint32_t value = read(args, 0);
    SetAllStages(f1, value);
    // The -1 marks a setter with a single field; without this test it would be used as a field
    // index.
    if (f2 >= 0) SetAllStages(f2, value);
}

// The same for one stage: (stage, value); a stage outside 0..7 sets nothing.
template <int f1, int f2, uint32_t (*read)(const KXValue*, int), const char* const* message>
BUILTIN_FUNCTION(F_GpuSetSamplerExt) {
    if (!SetterCount(result, argc, 2, *message)) return;
    const int32_t stage = KXGI32(args, 0);
    // A bad stage returns silently, before the value is read. The range must be checked here
    // because the stage is passed on as an index.
    if (!ValidStage(stage)) return;
    const uint32_t value = read(args, 1);
    G().SetSamplerState(stage, f1, value);
    if (f2 >= 0) G().SetSamplerState(stage, f2, value);
}

// These constants feed the sampler templates in the same way as the render-state messages: the
// handler table passes their addresses.
constexpr const char* kMsgTexFilter = "gpu_set_texfilter() - should be passed a single parameter";
constexpr const char* kMsgTexFilterExt =
    "gpu_set_texfilter_ext() - incorrect number of parameters, should be (stage,linear)";
constexpr const char* kMsgTexRepeat = "gpu_set_texrepeat() - should be passed a single parameter";
constexpr const char* kMsgTexRepeatExt =
    "gpu_set_texrepeat_ext() - incorrect number of parameters, should be (stage,repeat)";
constexpr const char* kMsgMipFilter = "gpu_set_texmipfilter() - should be passed a single parameter";
constexpr const char* kMsgMipFilterExt =
    "gpu_set_texmipfilter_ext() - incorrect number of parameters, should be (stage,filter)";
constexpr const char* kMsgMipBias = "gpu_set_texmipbias() - should be passed a single parameter";
constexpr const char* kMsgMipBiasExt =
    "gpu_set_texmipbias_ext() - incorrect number of parameters, should be (stage,bias)";
constexpr const char* kMsgMinMip = "gpu_set_texminmip() - should be passed a single parameter";
constexpr const char* kMsgMinMipExt =
    "gpu_set_texminmip_ext() - incorrect number of parameters, should be (stage,minmip)";
constexpr const char* kMsgMaxMip = "gpu_set_texmaxmip() - should be passed a single parameter";
constexpr const char* kMsgMaxMipExt =
    "gpu_set_texmaxmip_ext() - incorrect number of parameters, should be (stage,maxmip)";
constexpr const char* kMsgMipEnable = "gpu_set_texmipenable() - should be passed a single parameter";
constexpr const char* kMsgMipEnableExt =
    "gpu_set_texmipenable_ext() - incorrect number of parameters, should be (stage,mipenable)";

// Checks the signed value before the callers cast it, so -1 cannot turn into a large unsigned
// level. A refusal prints to the debug console instead of raising a runtime error, and the old
// level stays in place.
bool AnisoInRange(int32_t value) {
    if (value >= 1 && value <= 16) return true;
    DebugConsole().Output("gpu_set_tex_max_aniso() - value must be between 1 and 16\n");
    return false;
}

BUILTIN_FUNCTION(F_GpuSetTexMaxAniso) {
    if (!SetterCount(result, argc, 1, "gpu_set_texmaxaniso() - should be passed a single parameter")) return;
    const int32_t value = KXGI32(args, 0);
    // The value is either applied to all stages or to none. The script sees -1 in both cases, so
    // only the console shows a refusal.
    if (AnisoInRange(value)) SetAllStages(kSF_MaxAniso, static_cast<uint32_t>(value));
}

BUILTIN_FUNCTION(F_GpuSetTexMaxAnisoExt) {
    if (!SetterCount(result, argc, 2,
                     "gpu_set_texmaxaniso_ext() - incorrect number of parameters, should be (stage,maxaniso)"))
        return;
    const int32_t stage = KXGI32(args, 0), value = KXGI32(args, 1);
    // The level is tested first, so an out-of-range level is printed even when the stage is bad
    // too. A bad stage with a good level does nothing and prints nothing.
    if (AnisoInRange(value) && ValidStage(stage))
        G().SetSamplerState(stage, kSF_MaxAniso, static_cast<uint32_t>(value));
}

BUILTIN_FUNCTION(F_GpuPushState) { G().Push(); }
BUILTIN_FUNCTION(F_GpuPopState) { G().Pop(); }

// ---- getters ------------------------------------------------------------------------------
double Unsigned(uint32_t v) { return static_cast<double>(v); }
// Undoes GpuStateReal; it is meaningful only for states that were stored as float bits.
double AsFloat(uint32_t v) { return static_cast<double>(BitsFloat(v)); }
// Folds a switch to 0 or 1. gpu_set_blendenable stores its number as given, so a stored 5 is
// reported as 1.
double NonZero(uint32_t v) { return v != 0 ? 1.0 : 0.0; }

template <int rs, double (*shape)(uint32_t), const char* const* message>
BUILTIN_FUNCTION(F_GpuGetRS) {
    // The template argument shape turns the stored 32 bits into the script's number and has to fit
    // how the setter wrote them: AsFloat for float bits, Unsigned or NonZero for integers.
    if (GetterCount(result, 0.0, argc, 0, *message)) SetResultReal(result, shape(G().GetRenderState(rs)));
}

constexpr const char* kMsgGetBlendEnable = "gpu_get_blendenable() - shouldn't take any arguments";
constexpr const char* kMsgGetZTestEnable = "gpu_get_ztestenable() - shouldn't take any arguments";
constexpr const char* kMsgGetZFunc = "gpu_get_zfunc() - shouldn't take any arguments";
constexpr const char* kMsgGetZWriteEnable = "gpu_get_zwriteenable() - shouldn't take any arguments";
constexpr const char* kMsgGetCullMode = "gpu_get_cullmode() - shouldn't take any arguments";
constexpr const char* kMsgGetSrc = "gpu_get_blendmode_src() - shouldn't take any arguments";
constexpr const char* kMsgGetDest = "gpu_get_blendmode_dest() - shouldn't take any arguments";
constexpr const char* kMsgGetSrcAlpha = "gpu_get_blendmode_srcalpha() - shouldn't take any arguments";
constexpr const char* kMsgGetDestAlpha = "gpu_get_blendmode_destalpha() - shouldn't take any arguments";
constexpr const char* kMsgGetAlphaTestEnable = "gpu_get_alphatestenable() - shouldn't take any arguments";
constexpr const char* kMsgGetAlphaTestRef = "gpu_get_alphatestref() - shouldn't take any arguments";
constexpr const char* kMsgGetAlphaTestFunc = "gpu_get_alphatestfunc() - shouldn't take any arguments";

BUILTIN_FUNCTION(F_GpuGetFog) {
    // The four values come in the order gpu_set_fog takes them. Colour, start and end are reported
    // even while fog is off.
    const double fog[4] = {NonZero(G().GetRenderState(kRS_FogEnable)), Unsigned(G().GetRenderState(kRS_FogColour)),
                           AsFloat(G().GetRenderState(kRS_FogStart)), AsFloat(G().GetRenderState(kRS_FogEnd))};
    SetResultRealArray(result, fog, 4);
}

BUILTIN_FUNCTION(F_GpuGetBlendMode) {
    if (!GetterCount(result, -1.0, argc, 0, "gpu_get_blendmode() - shouldn't take any arguments")) return;
    const uint32_t s = G().GetRenderState(kRS_SrcBlend), d = G().GetRenderState(kRS_DestBlend);
    // When colour and alpha factors differ no simple mode describes the state, and the -1 written
    // above stays as the answer.
    if (s != G().GetRenderState(kRS_SrcBlendAlpha) || d != G().GetRenderState(kRS_DestBlendAlpha)) return;
    // The reverse of the switch in F_GpuSetBlendMode: 5 with 4 gives 2, and 1 with 4 gives 3. A
    // pair without a branch, such as 1 with 1, also leaves -1.
    if (s == 5 && d == 6)
        SetResultReal(result, 0);
    else if (s == 5 && d == 2)
        SetResultReal(result, 1);
    else if (s == 5 && d == 4)
        SetResultReal(result, 2);
    else if (s == 1 && d == 4)
        SetResultReal(result, 3);
}

BUILTIN_FUNCTION(F_GpuGetBlendModeExt) {
    if (!GetterCount(result, -1.0, argc, 0, "gpu_get_blendmode_ext() - shouldn't take any arguments")) return;
    // Returns the colour factors only. After a separate-alpha call the alpha pair has to be read
    // with gpu_get_blendmode_ext_sepalpha.
    const double v[2] = {Unsigned(G().GetRenderState(kRS_SrcBlend)), Unsigned(G().GetRenderState(kRS_DestBlend))};
    SetResultRealArray(result, v, 2);
}

BUILTIN_FUNCTION(F_GpuGetBlendModeExtSepAlpha) {
    if (!GetterCount(result, -1.0, argc, 0, "gpu_get_blendmode_ext_sepalpha() - shouldn't take any arguments")) return;
    // Same order as the setter's parameters: colour source and destination, then alpha source and
    // destination. The separate flag is not part of the answer.
    const double v[4] = {Unsigned(G().GetRenderState(kRS_SrcBlend)), Unsigned(G().GetRenderState(kRS_DestBlend)),
                         Unsigned(G().GetRenderState(kRS_SrcBlendAlpha)),
                         Unsigned(G().GetRenderState(kRS_DestBlendAlpha))};
    SetResultRealArray(result, v, 4);
}

BUILTIN_FUNCTION(F_GpuGetColourWriteEnable) {
    if (!GetterCount(result, 0.0, argc, 0, "gpu_get_colorwriteenable_r() - shouldn't take any arguments")) return;
    const uint32_t mask = G().GetRenderState(kRS_ColourWriteMask);
    double v[4];
    // Bit i becomes element i, so a mask of 13 gives [1, 0, 1, 1], the order in which the setter
    // takes its values.
    for (int i = 0; i < 4; ++i) v[i] = (mask >> i) & 1u ? 1.0 : 0.0;
    SetResultRealArray(result, v, 4);
}

// Stricter than NonZero: a filter of 2, which gpu_set_state can store, is reported as off.
double FilterOn(uint32_t v) { return v == 1 ? 1.0 : 0.0; }
// Only 0 means repeating, so each other addressing value is reported as not repeating.
double RepeatOn(uint32_t v) { return v == 0 ? 1.0 : 0.0; }

template <int field, int fallback, double (*shape)(uint32_t), const char* const* message>
BUILTIN_FUNCTION(F_GpuGetSampler) {
    // Stage 0 answers for all stages. A value given to another stage through an _ext setter is not
    // visible here.
    if (GetterCount(result, fallback, argc, 0, *message)) SetResultReal(result, shape(G().GetSamplerState(0, field)));
}

template <int field, int fallback, double (*shape)(uint32_t), const char* const* message>
BUILTIN_FUNCTION(F_GpuGetSamplerExt) {
    if (!GetterCount(result, fallback, argc, 1, *message)) return;
    const int32_t stage = KXGI32(args, 0);
    // For a bad stage the fallback from GetterCount stays as the answer and no error is reported.
    // The fallback comes from the handler table: 0 for filter and repeat, -1 for the other sampler
    // fields.
    if (ValidStage(stage)) SetResultReal(result, shape(G().GetSamplerState(stage, field)));
}

constexpr const char* kMsgGetTexFilter = "gpu_get_texfilter() - shouldn't take any arguments";
constexpr const char* kMsgGetTexFilterExt =
    "gpu_get_texfilter_ext() - wrong number of arguments - should take stage index";
constexpr const char* kMsgGetTexRepeat = "gpu_get_texrepeat() - shouldn't take any arguments";
constexpr const char* kMsgGetTexRepeatExt =
    "gpu_get_texrepeat_ext() - wrong number of arguments - should take stage index";
constexpr const char* kMsgGetMipFilter = "gpu_get_texmipfilter() - shouldn't take any arguments";
constexpr const char* kMsgGetMipFilterExt =
    "gpu_get_texmipfilter_ext() - incorrect number of parameters, should take stage index";
constexpr const char* kMsgGetMipBias = "gpu_get_texmipbias() - shouldn't take any parameters";
constexpr const char* kMsgGetMipBiasExt =
    "gpu_get_texmipbias_ext() - incorrect number of parameters, should take stage index";
constexpr const char* kMsgGetMinMip = "gpu_get_texminmip() - shouldn't take any parameters";
constexpr const char* kMsgGetMinMipExt =
    "gpu_get_texminmip_ext() - incorrect number of parameters, should take stage index";
constexpr const char* kMsgGetMaxMip = "gpu_get_texmaxmip() - shouldn't take any parameters";
constexpr const char* kMsgGetMaxMipExt = "gpu_get_texmaxmip_ext() - should take stage index";
constexpr const char* kMsgGetMaxAniso = "gpu_get_texmaxaniso() - shouldn't take any parameters";
constexpr const char* kMsgGetMaxAnisoExt = "gpu_get_texmaxaniso_ext() - should take stage index";
constexpr const char* kMsgGetMipEnable = "gpu_get_texmipenable() - shouldn't take any parameters";
constexpr const char* kMsgGetMipEnableExt = "gpu_get_texmipenable_ext() - should take stage index";

// ---- the state map -------------------------------------------------------------------------
struct StateKey {
    const char* name;
    int index;  // render state, or sampler field
    // Selects float bits or plain integer in StateNumber and StateValue. A wrong flag would make
    // the map show a float's bit pattern as a huge integer.
    bool real;
};

constexpr StateKey kRenderKeys[] = {
    {"blendenable", kRS_BlendEnable, false},
    {"ztestenable", kRS_ZTestEnable, false},
    {"zfunc", kRS_ZFunc, false},
    {"zwriteenable", kRS_ZWriteEnable, false},
    {"fogenable", kRS_FogEnable, false},
    {"fogcolor", kRS_FogColour, false},
    {"fogstart", kRS_FogStart, true},
    {"fogend", kRS_FogEnd, true},
    {"cullmode", kRS_CullMode, false},
    {"srcblend", kRS_SrcBlend, false},
    {"destblend", kRS_DestBlend, false},
    {"srcblendalpha", kRS_SrcBlendAlpha, false},
    {"destblendalpha", kRS_DestBlendAlpha, false},
    {"sepalphaenable", kRS_SepAlphaEnable, false},
    {"colorwriteenable", kRS_ColourWriteMask, false},
    {"alphatestenable", kRS_AlphaTestEnable, false},
    {"alphatestref", kRS_AlphaRef, false},
    {"alphatestfunc", kRS_AlphaFunc, false},
};

// These names are prefixes: the map key is the name followed by the stage, as in "magfilter0". No
// name here may begin with another, because ApplyStateEntry stops at the first prefix that fits.
constexpr StateKey kSamplerKeys[] = {
    {"magfilter", kSF_MagFilter, false}, {"minfilter", kSF_MinFilter, false}, {"mipfilter", kSF_MipFilter, false},
    {"addressu", kSF_AddressU, false},   {"addressv", kSF_AddressV, false},   {"mipmip", kSF_MinMip, true},
    {"maxmip", kSF_MaxMip, true},        {"mipbias", kSF_MipBias, true},      {"maxaniso", kSF_MaxAniso, false},
    {"mipenable", kSF_MipEnable, false},
};

// StateValue below is the inverse. The two must treat the flag alike, or a map saved by
// gpu_get_state would not restore the same state.
double StateNumber(uint32_t value, bool real) { return real ? AsFloat(value) : Unsigned(value); }

// Integers pass through 64 bits because gpu_get_state writes them unsigned: 4294967295 does not
// fit a signed 32-bit integer, but its low 32 bits survive this cast unchanged.
uint32_t StateValue(const KXValue& v, bool real) {
    if (real) return FloatBits(static_cast<float>(KXValue_ToReal(&v)));
    return static_cast<uint32_t>(KXValue_ToInt64(&v));
}

BUILTIN_FUNCTION(F_GpuGetState) {
    SetResultReal(result, -1.0);
    // Held until the function returns, so creating the map, looking it up and filling it happen
    // under one guard.
    DsLockGuard lock;
    // An empty span gives a map with no entries. Each call creates a new map, which nothing here
    // destroys; the script receives its id.
    const int id = DSMap_CreateWithPairs(std::span<const DSMapPair>());
    CDS_Map* map = DSMap_Get(id);
    if (!map) return;
    // The finished map has 18 render entries and 10 sampler fields for each of 8 stages, 98 in
    // all. It shows the state block's wanted values and does not flush the batch.
    for (const StateKey& k : kRenderKeys)
        map->AddPair(k.name, StateNumber(G().GetRenderState(k.index), k.real), nullptr);
    for (const StateKey& k : kSamplerKeys)
        for (int stage = 0; stage < kSamplerStageCount; ++stage) {
            // Large enough: the longest name has 9 letters, an int prints as at most 11
            // characters, and the terminator makes 21.
            char key[32];
            std::snprintf(key, sizeof key, "%s%d", k.name, stage);
            map->AddPair(key, StateNumber(G().GetSamplerState(stage, k.index), k.real), nullptr);
        }
    // The id replaces the -1 only after the map has been filled.
    SetResultReal(result, id);
}

// Applies one map entry. Render names are compared whole, because "srcblend" is also the start of
// "srcblendalpha"; sampler names are then tried as prefixes. A key that fits neither list is
// ignored without an error.
void ApplyStateEntry(const char* key, const KXValue& value) {
    for (const StateKey& k : kRenderKeys)
        if (std::strcmp(key, k.name) == 0) {
            G().SetRenderState(k.index, StateValue(value, k.real));
            return;
        }
    for (const StateKey& k : kSamplerKeys) {
        const size_t length = std::strlen(k.name);
        // For "mipbias3" the first 7 characters match and the number is read from "3".
        if (std::strncmp(key, k.name, length) != 0) continue;
        // The stage number is read as atoi reads it: no digits give 0.
        const long stage = std::strtol(key + length, nullptr, 10);
        // A stage outside the range, as in "magfilter8", is dropped silently. Text after the
        // digits is ignored, so "magfilter3x" sets stage 3.
        if (stage >= 0 && stage < kSamplerStageCount)
            G().SetSamplerState(static_cast<int>(stage), k.index, StateValue(value, k.real));
        // Ends the search even when the stage was refused, since no other field name can match the
        // same key.
        return;
    }
}

BUILTIN_FUNCTION(F_GpuSetState) {
    if (!SetterCount(result, argc, 1, "gpu_set_state() - wrong number of arguments - should take ds_map")) return;
    // Taken before the lookup and kept through the walk, so the map pointer and its entries are
    // used under the same guard that found them.
    DsLockGuard lock;
    CDS_Map* map = DSMap_Get(KXGI32(args, 0));
    if (!map) {
        Error_ReportRuntime("gpu_set_state() - ds_map index is invalid", false);
        return;
    }
    // Only the states named in the map are written, so a partial map changes just those and leaves
    // the rest. The step to the next entry starts from the current key, so the loop body must not
    // remove entries; it writes GPU state only.
    for (CDS_MapEntry* e = map->FindFirst(); e != nullptr; e = map->FindNext(e->key)) {
        // Keys that are not strings name no state.
        const char* key = KXValue_Kind(&e->key) == VALUE_STRING ? KXValue_GetString(&e->key) : nullptr;
        if (key) ApplyStateEntry(key, e->value);
    }
}

// These macros add the & that the templates need, so the table rows can name a message constant
// directly. The read or shape function is passed by name and has to suit the state: GpuStateReal
// pairs with AsFloat, FilterValue with FilterOn and RepeatValue with RepeatOn.
#define SETTER_RS(rs, read, msg) F_GpuSetRS<rs, read, &msg>
#define SET_SAMPLER(f1, f2, read, msg) F_GpuSetSampler<f1, f2, read, &msg>
#define SET_SAMPLER_EXT(f1, f2, read, msg) F_GpuSetSamplerExt<f1, f2, read, &msg>
#define GET_RS(rs, shape, msg) F_GpuGetRS<rs, shape, &msg>
// The fallback is an int template argument and becomes a double when passed to GetterCount.
#define GET_SAMPLER(field, fallback, shape, msg) F_GpuGetSampler<field, fallback, shape, &msg>
#define GET_SAMPLER_EXT(field, fallback, shape, msg) F_GpuGetSamplerExt<field, fallback, shape, &msg>

// Binds script names to handlers. Several names share one, such as the two spellings of colour and
// the texfilter and tex_filter forms, so a change to a handler affects each alias. The third
// column is the argument count, with -1 for the setters that take either separate values or one
// array. Write enable and alpha test use Bool and store 0 or 1, while blend enable and z test use
// U32 and keep the number given; their getters return 0 or 1 in both cases.
constexpr BuiltinTableEntry kGpuStateHandlers[] = {
    {"Tesk_EnableAlphaBlend", F_DrawEnableAlphaBlend, 1, 0},
    {"draw_enable_alphablend", F_DrawEnableAlphaBlend, 1, 0},
    {"draw_texture_flush", F_DrawTextureFlush, 0, 0},
    {"draw_flush", F_DrawFlush, 0, 0},
    {"gpu_set_blendenable", SETTER_RS(kRS_BlendEnable, U32, kMsgBlendEnable), 1, 1},
    {"gpu_set_ztestenable", SETTER_RS(kRS_ZTestEnable, U32, kMsgZTestEnable), 1, 1},
    {"gpu_set_zfunc", SETTER_RS(kRS_ZFunc, U32, kMsgZFunc), 1, 1},
    {"gpu_set_zwriteenable", SETTER_RS(kRS_ZWriteEnable, Bool, kMsgZWriteEnable), 1, 1},
    {"gpu_set_fog", F_GpuSetFog, -1, 1},
    {"gpu_set_cullmode", SETTER_RS(kRS_CullMode, U32, kMsgCullMode), 1, 1},
    {"gpu_set_blendmode", F_GpuSetBlendMode, 1, 1},
    {"gpu_set_blendmode_ext", F_GpuSetBlendModeExt, -1, 1},
    {"gpu_set_blendmode_ext_sepalpha", F_GpuSetBlendModeExtSepAlpha, -1, 1},
    {"gpu_set_colorwriteenable", F_GpuSetColourWriteEnable, -1, 1},
    {"gpu_set_colourwriteenable", F_GpuSetColourWriteEnable, -1, 1},
    {"gpu_set_alphatestenable", SETTER_RS(kRS_AlphaTestEnable, Bool, kMsgAlphaTestEnable), 1, 1},
    {"gpu_set_alphatestref", SETTER_RS(kRS_AlphaRef, U32, kMsgAlphaTestRef), 1, 1},
    {"gpu_set_alphatestfunc", SETTER_RS(kRS_AlphaFunc, U32, kMsgAlphaTestFunc), 1, 1},
    {"gpu_set_texfilter", SET_SAMPLER(kSF_MagFilter, kSF_MinFilter, FilterValue, kMsgTexFilter), 1, 1},
    {"gpu_set_texfilter_ext", SET_SAMPLER_EXT(kSF_MagFilter, kSF_MinFilter, FilterValue, kMsgTexFilterExt), 2, 1},
    {"gpu_set_texrepeat", SET_SAMPLER(kSF_AddressU, kSF_AddressV, RepeatValue, kMsgTexRepeat), 1, 1},
    {"gpu_set_texrepeat_ext", SET_SAMPLER_EXT(kSF_AddressU, kSF_AddressV, RepeatValue, kMsgTexRepeatExt), 2, 1},
    {"gpu_set_tex_filter", SET_SAMPLER(kSF_MagFilter, kSF_MinFilter, FilterValue, kMsgTexFilter), 1, 1},
    {"gpu_set_tex_filter_ext", SET_SAMPLER_EXT(kSF_MagFilter, kSF_MinFilter, FilterValue, kMsgTexFilterExt), 2, 1},
    {"gpu_set_tex_repeat", SET_SAMPLER(kSF_AddressU, kSF_AddressV, RepeatValue, kMsgTexRepeat), 1, 1},
    {"gpu_set_tex_repeat_ext", SET_SAMPLER_EXT(kSF_AddressU, kSF_AddressV, RepeatValue, kMsgTexRepeatExt), 2, 1},
    {"gpu_set_tex_mip_filter", SET_SAMPLER(kSF_MipFilter, -1, U32, kMsgMipFilter), 1, 1},
    {"gpu_set_tex_mip_filter_ext", SET_SAMPLER_EXT(kSF_MipFilter, -1, U32, kMsgMipFilterExt), 2, 1},
    {"gpu_set_tex_mip_bias", SET_SAMPLER(kSF_MipBias, -1, GpuStateReal, kMsgMipBias), 1, 1},
    {"gpu_set_tex_mip_bias_ext", SET_SAMPLER_EXT(kSF_MipBias, -1, GpuStateReal, kMsgMipBiasExt), 2, 1},
    {"gpu_set_tex_min_mip", SET_SAMPLER(kSF_MinMip, -1, GpuStateReal, kMsgMinMip), 1, 1},
    {"gpu_set_tex_min_mip_ext", SET_SAMPLER_EXT(kSF_MinMip, -1, GpuStateReal, kMsgMinMipExt), 2, 1},
    {"gpu_set_tex_max_mip", SET_SAMPLER(kSF_MaxMip, -1, GpuStateReal, kMsgMaxMip), 1, 1},
    {"gpu_set_tex_max_mip_ext", SET_SAMPLER_EXT(kSF_MaxMip, -1, GpuStateReal, kMsgMaxMipExt), 2, 1},
    {"gpu_set_tex_max_aniso", F_GpuSetTexMaxAniso, 1, 1},
    {"gpu_set_tex_max_aniso_ext", F_GpuSetTexMaxAnisoExt, 2, 1},
    {"gpu_set_tex_mip_enable", SET_SAMPLER(kSF_MipEnable, -1, U32, kMsgMipEnable), 1, 1},
    {"gpu_set_tex_mip_enable_ext", SET_SAMPLER_EXT(kSF_MipEnable, -1, U32, kMsgMipEnableExt), 2, 1},
    {"gpu_get_blendenable", GET_RS(kRS_BlendEnable, NonZero, kMsgGetBlendEnable), 0, 1},
    {"gpu_get_ztestenable", GET_RS(kRS_ZTestEnable, NonZero, kMsgGetZTestEnable), 0, 1},
    {"gpu_get_zfunc", GET_RS(kRS_ZFunc, Unsigned, kMsgGetZFunc), 0, 1},
    {"gpu_get_zwriteenable", GET_RS(kRS_ZWriteEnable, NonZero, kMsgGetZWriteEnable), 0, 1},
    {"gpu_get_fog", F_GpuGetFog, 0, 1},
    {"gpu_get_cullmode", GET_RS(kRS_CullMode, Unsigned, kMsgGetCullMode), 0, 1},
    {"gpu_get_blendmode", F_GpuGetBlendMode, 0, 1},
    {"gpu_get_blendmode_ext", F_GpuGetBlendModeExt, 0, 1},
    {"gpu_get_blendmode_ext_sepalpha", F_GpuGetBlendModeExtSepAlpha, 0, 1},
    {"gpu_get_blendmode_src", GET_RS(kRS_SrcBlend, Unsigned, kMsgGetSrc), 0, 1},
    {"gpu_get_blendmode_dest", GET_RS(kRS_DestBlend, Unsigned, kMsgGetDest), 0, 1},
    {"gpu_get_blendmode_srcalpha", GET_RS(kRS_SrcBlendAlpha, Unsigned, kMsgGetSrcAlpha), 0, 1},
    {"gpu_get_blendmode_destalpha", GET_RS(kRS_DestBlendAlpha, Unsigned, kMsgGetDestAlpha), 0, 1},
    {"gpu_get_colorwriteenable", F_GpuGetColourWriteEnable, 0, 1},
    {"gpu_get_colourwriteenable", F_GpuGetColourWriteEnable, 0, 1},
    {"gpu_get_alphatestenable", GET_RS(kRS_AlphaTestEnable, NonZero, kMsgGetAlphaTestEnable), 0, 1},
    {"gpu_get_alphatestref", GET_RS(kRS_AlphaRef, Unsigned, kMsgGetAlphaTestRef), 0, 1},
    {"gpu_get_alphatestfunc", GET_RS(kRS_AlphaFunc, Unsigned, kMsgGetAlphaTestFunc), 0, 1},
    {"gpu_get_texfilter", GET_SAMPLER(kSF_MagFilter, 0, FilterOn, kMsgGetTexFilter), 0, 1},
    {"gpu_get_texfilter_ext", GET_SAMPLER_EXT(kSF_MagFilter, 0, FilterOn, kMsgGetTexFilterExt), 1, 1},
    {"gpu_get_texrepeat", GET_SAMPLER(kSF_AddressU, 0, RepeatOn, kMsgGetTexRepeat), 0, 1},
    {"gpu_get_texrepeat_ext", GET_SAMPLER_EXT(kSF_AddressU, 0, RepeatOn, kMsgGetTexRepeatExt), 1, 1},
    {"gpu_get_tex_filter", GET_SAMPLER(kSF_MagFilter, 0, FilterOn, kMsgGetTexFilter), 0, 1},
    {"gpu_get_tex_filter_ext", GET_SAMPLER_EXT(kSF_MagFilter, 0, FilterOn, kMsgGetTexFilterExt), 1, 1},
    {"gpu_get_tex_repeat", GET_SAMPLER(kSF_AddressU, 0, RepeatOn, kMsgGetTexRepeat), 0, 1},
    {"gpu_get_tex_repeat_ext", GET_SAMPLER_EXT(kSF_AddressU, 0, RepeatOn, kMsgGetTexRepeatExt), 1, 1},
    {"gpu_get_tex_mip_filter", GET_SAMPLER(kSF_MipFilter, -1, Unsigned, kMsgGetMipFilter), 0, 1},
    {"gpu_get_tex_mip_filter_ext", GET_SAMPLER_EXT(kSF_MipFilter, -1, Unsigned, kMsgGetMipFilterExt), 1, 1},
    {"gpu_get_tex_mip_bias", GET_SAMPLER(kSF_MipBias, -1, AsFloat, kMsgGetMipBias), 0, 1},
    {"gpu_get_tex_mip_bias_ext", GET_SAMPLER_EXT(kSF_MipBias, -1, AsFloat, kMsgGetMipBiasExt), 1, 1},
    {"gpu_get_tex_min_mip", GET_SAMPLER(kSF_MinMip, -1, AsFloat, kMsgGetMinMip), 0, 1},
    {"gpu_get_tex_min_mip_ext", GET_SAMPLER_EXT(kSF_MinMip, -1, AsFloat, kMsgGetMinMipExt), 1, 1},
    {"gpu_get_tex_max_mip", GET_SAMPLER(kSF_MaxMip, -1, AsFloat, kMsgGetMaxMip), 0, 1},
    {"gpu_get_tex_max_mip_ext", GET_SAMPLER_EXT(kSF_MaxMip, -1, AsFloat, kMsgGetMaxMipExt), 1, 1},
    {"gpu_get_tex_max_aniso", GET_SAMPLER(kSF_MaxAniso, -1, Unsigned, kMsgGetMaxAniso), 0, 1},
    {"gpu_get_tex_max_aniso_ext", GET_SAMPLER_EXT(kSF_MaxAniso, -1, Unsigned, kMsgGetMaxAnisoExt), 1, 1},
    {"gpu_get_tex_mip_enable", GET_SAMPLER(kSF_MipEnable, -1, Unsigned, kMsgGetMipEnable), 0, 1},
    {"gpu_get_tex_mip_enable_ext", GET_SAMPLER_EXT(kSF_MipEnable, -1, Unsigned, kMsgGetMipEnableExt), 1, 1},
    {"gpu_push_state", F_GpuPushState, 0, 1},
    {"gpu_pop_state", F_GpuPopState, 0, 1},
    {"gpu_get_state", F_GpuGetState, 0, 1},
    {"gpu_set_state", F_GpuSetState, 1, 1},
};

}  // namespace

// The span views the constant table above, which lasts as long as the program, so a caller may
// keep it without copying.
std::span<const BuiltinTableEntry> ThreeDHandlers_GPUState() { return kGpuStateHandlers; }
