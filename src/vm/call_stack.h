// Call-stack walking for error reports and the call-stack texts (internal).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct VMExecContext;
class VMBuffer;

struct CallStackPlace {
    std::string file;                // code name (no "#line" file known)
    bool fromLineDirective = false;  // file is the name a "#line" directive gave
    int line = -1;                   // -1 without a line table
    std::string sourceLine;          // text of that source line
};

// Place of a pc inside code with the given line table and source text.
CallStackPlace CallStack_PlaceOf(const char* name, const VMBuffer* lineTable, const char* source, uint32_t pc);

// The "stack frame is" / "called from" text of an error report. Updates
// *action from callers whose file name starts with "pwl_Object".
std::string CallStack_ErrorText(VMExecContext* ctx, int* action);

struct CallStackEntry {
    std::string name;
    int line;  // -1 without a line table
};
// One entry per running position, innermost first: each context, then its
// frames' callers.
std::vector<CallStackEntry> CallStack_Entries(VMExecContext* ctx);
// "name:line\n" per entry; "allocated_outside_vm:-1" with no running code.
std::string CallStack_PlainText(VMExecContext* ctx);
