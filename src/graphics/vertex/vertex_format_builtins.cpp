// The vertex_format_* built-ins: building script vertex formats. Misuse is
// a non-fatal runtime error after which the built-in does nothing.
#include <string>

#include "graphics/vertex/vertex_builtins.h"
#include "graphics/vertex/vertex_format.h"
#include "values/getters.h"
#include "vm/builtin_registry.h"
#include "vm/builtin_result.h"
#include "vm/errors.h"

namespace {

// The result is -1 on success too; a refusal shows only as the runtime error. A format already
// open stays open with its elements.
BUILTIN_FUNCTION(F_VertexFormatBegin) {
    SetResultReal(result, -1);
    if (argc != 0) {
        Error_ReportRuntime("vertex_format_begin(): Illegal argument count", false);
        return;
    }
    if (!VertexFormat_Begin())
        Error_ReportRuntime("vertex_format_begin(): Can't start a new format, still creating another one.", false);
}

BUILTIN_FUNCTION(F_VertexFormatEnd) {
    const int32_t id = VertexFormat_End();
    // An id is a counter from 0 with bit 24 set, the first being 0x1000000, so -1 is free to mean
    // that no format was open.
    if (id == -1) {
        Error_ReportRuntime("vertex_format_end(): Can't end format, you haven't started one yet.", false);
        return;
    }
    SetResultReal(result, id);
}

// The id is read as unsigned and cast back for the lookup; an unknown one raises no error.
BUILTIN_FUNCTION(F_VertexFormatDelete) { VertexFormat_Delete(KXGU32(args, 0)); }

// One named add: the built-in's name gives both messages.
template <int32_t Type, int32_t Usage>
void AddNamed(const char* name) {
    // Both refusals leave the table as it was. After kTooMany the format is still open, so
    // vertex_format_end can close it with the elements it has.
    switch (VertexFormat_AddNamed(Type, Usage)) {
        case VertexAddResult::kNotStarted:
            Error_ReportRuntime((std::string(name) + "(): haven't started a new format.").c_str(), false);
            break;
        case VertexAddResult::kTooMany:
            Error_ReportRuntime((std::string(name) + "(): Too many elements").c_str(), false);
            break;
        case VertexAddResult::kAdded:
            break;
    }
}

BUILTIN_FUNCTION(F_VertexFormatAddPosition) { AddNamed<kVertexFloat2, kUsagePosition>("vertex_format_add_position"); }
BUILTIN_FUNCTION(F_VertexFormatAddPosition3d) {
    AddNamed<kVertexFloat3, kUsagePosition>("vertex_format_add_position_3d");
}
BUILTIN_FUNCTION(F_VertexFormatAddColour) { AddNamed<kVertexColour, kUsageColour>("vertex_format_add_colour"); }
BUILTIN_FUNCTION(F_VertexFormatAddNormal) { AddNamed<kVertexFloat3, kUsageNormal>("vertex_format_add_normal"); }
// Both spellings in the table below share this handler, so the errors name
// vertex_format_add_textcoord whichever one the script called.
BUILTIN_FUNCTION(F_VertexFormatAddTexcoord) { AddNamed<kVertexFloat2, kUsageTexCoord>("vertex_format_add_textcoord"); }

BUILTIN_FUNCTION(F_VertexFormatAddCustom) {
    const int32_t type = KXGI32(args, 0), usage = KXGI32(args, 1);
    // The ranges are checked before the open format, so a bad type outside begin and end reports
    // the type. Types past this range would count 0 bytes and give the next element the same
    // offset.
    if (type < 1 || type > 6) {
        Error_ReportRuntime("vertex_format_add_custom(): illegal types", false);
        return;
    }
    // Usages 5 and 6 pass here and are stored as 4 by VertexFormat_AddCustom.
    if (usage < 1 || usage > 14) {
        Error_ReportRuntime("vertex_format_add_custom(): illegal usage", false);
        return;
    }
    // The only refusal left is a missing begin: unlike the named adds, this one has no limit of 32
    // elements.
    if (!VertexFormat_AddCustom(type, usage))
        Error_ReportRuntime("vertex_format_add_custom(): haven't started a new format.", false);
}

constexpr BuiltinTableEntry kVertexFormatFunctions[] = {
    {"vertex_format_begin", F_VertexFormatBegin, 0},
    {"vertex_format_end", F_VertexFormatEnd, 0},
    {"vertex_format_delete", F_VertexFormatDelete, 1},
    {"vertex_format_add_position", F_VertexFormatAddPosition, 0},
    {"vertex_format_add_position_3d", F_VertexFormatAddPosition3d, 0},
    {"vertex_format_add_colour", F_VertexFormatAddColour, 0},
    {"vertex_format_add_color", F_VertexFormatAddColour, 0},
    {"vertex_format_add_normal", F_VertexFormatAddNormal, 0},
    {"vertex_format_add_textcoord", F_VertexFormatAddTexcoord, 0},
    {"vertex_format_add_texcoord", F_VertexFormatAddTexcoord, 0},
    {"vertex_format_add_custom", F_VertexFormatAddCustom, 2},
};

}  // namespace

void InitVertexFormatFunctions() { BuiltinFunction_AddTable(kVertexFormatFunctions); }
