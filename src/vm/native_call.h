// Runs of one script function's code, again and again, from one native loop
// (the callback of an Array method, the compare function of sort, the
// function of a replace): the stack block, the frame's place and the
// argument slots are set up once, and each run finds its arguments where
// its code reads them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "vm/vm.h"

namespace vmrun {
// Where the arguments of a run from native code lie: at the top of its
// block (the block grows downward, so they stay at the same distance from
// its top).
inline uint8_t* RunArgBase(const VMExecContext& ctx, int argc) {
    return ctx.stackBlock + ctx.stackSize - 16 - 16 * static_cast<size_t>(argc);
}
}  // namespace vmrun

class VMRepeatedRun {
  public:
    // Runs of code with self as this and other and argc arguments, as
    // VM_ExecInScope(code, self, result, scope, argc, ...) runs it; code
    // that has no locals runs as VM_Exec with no locals given. The code must
    // neither keep its locals object nor read its Arguments object.
    VMRepeatedRun(CCode* code, CInstance* self, KXObjectBase* scope, int argc);
    ~VMRepeatedRun();
    VMRepeatedRun(const VMRepeatedRun&) = delete;
    VMRepeatedRun& operator=(const VMRepeatedRun&) = delete;

    // False when no block could be had (reported): nothing runs.
    bool Ready() const { return open_; }
    // The argc argument slots of the next run (only when ready). Each
    // holds a value with its own reference (a counted copy) when Run is
    // called; the run releases them, and a run may move them, so they are
    // asked for again before every run.
    KXValue* Args() const { return args_; }
    // One run into result (may be null), as VM_Exec gives it.
    void Run(KXValue* result);

  private:
    CCode* code_;
    VMBuffer* buffer_ = nullptr;
    CInstance* self_;
    KXObjectBase* scope_;
    int argc_;
    bool inScope_;
    bool open_ = false;
    VMExecContext ctx_;
    // Where the arguments lie in the block (kept across runs: only a run
    // that moves the block moves them).
    KXValue* args_ = nullptr;
};
