// Runs of one script function's code, again and again, from one native loop
// (the callback of an Array method, the compare function of sort, the
// function of a replace): the stack block, the frame's place and the
// argument slots are set up once, and each run finds its arguments where
// its code reads them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "values/object_base.h"
#include "vm/vm.h"

namespace vmrun {
// Where the arguments of a run from native code lie: at the top of its
// block (the block grows downward, so they stay at the same distance from
// its top).
inline uint8_t* RunArgBase(const VMExecContext& ctx, int argc) {
    return ctx.stackBlock + ctx.stackSize - 16 - 16 * static_cast<size_t>(argc);
}
}  // namespace vmrun

// What the run loop reads of the object runtime's declarations once per
// entry: taken by whoever starts it, so that a native loop that runs one
// function again and again (VMRepeatedRun) takes them once for all its runs
// (the declarations are made at start-up; no script changes them).
struct VMLoopConstants {
    // The plain objects' hooks, for key access the loop does itself, and
    // whether the object compares answer as the runtime's equality (only
    // where it is there). Outside object-model mode neither is used (the
    // key access is the handler's), so a run there skips the look-ups.
    bool objectModel = false;
    bool objectEquality = false;
    ObjectGetOwnPropertyHook plainGet = nullptr;
    ObjectDefineOwnPropertyHook plainDefine = nullptr;
    ObjectGetOwnPropertyHook arrayGet = nullptr;
};

// The turns of a native loop that runs one function's code again and again
// (VMRepeatedRun::RunTurns): each run's result goes to Next, which gives the
// next run's arguments. The run loop asks at the outermost code's return,
// and when Next gives more, starts the code again from there: the loop's
// entry and exit and the frame's set-up are paid once for all the turns.
class VMTurns {
  public:
    enum class Step { Again, Stop, Declined };
    // Takes a run's result (handed over: Next keeps or releases it) and
    // fills the next run's argument slots (the call's own count; they hold
    // nothing counted) with values that hold their own references: Again
    // runs once more, Stop ends the turns. inLoop: asked inside the run
    // loop, between two runs; when what Next would do with this result may
    // run script code, report or throw, it answers Declined and takes
    // nothing: the run then ends as any run does, and Next is asked again
    // after it (inLoop false, where Declined is no answer).
    virtual Step Next(KXValue* result, KXValue* args, bool inLoop) = 0;

    // Where every run starts, set by RunTurns for the run loop.
    struct Start {
        uint32_t pc = 0;
        int32_t index = 0;
        CInstance* self = nullptr;
        KXObjectBase* locals = nullptr;
        VMLocalsMode localsMode = VMLocalsMode::Borrowed;
    };
    Start start;
    // Set by the run loop when Next ended the turns inside it (the run
    // then hands on no result).
    bool endedInLoop = false;

  protected:
    VMTurns() = default;
    ~VMTurns() = default;
    VMTurns(const VMTurns&) = default;
    VMTurns& operator=(const VMTurns&) = default;
};

// Native code that runs script code holds values of its own between the
// runs; a collection made while such a run loops must find every one of
// them. A built-in that keeps everything it holds where a collection looks
// (the owner stack, the arguments its call left on the calling code's
// stack, the runs' own frames and arguments) says so for its extent, naming
// its own handler. The runs it starts may then be collected in, as long as
// the calling code stands at a call of that very handler: then no other
// native code lies between the two. Runs that any other native code starts
// are never collected in.
class VMNativeHoldsRooted {
  public:
    explicit VMNativeHoldsRooted(TRoutine handler);
    ~VMNativeHoldsRooted();
    VMNativeHoldsRooted(const VMNativeHoldsRooted&) = delete;
    VMNativeHoldsRooted& operator=(const VMNativeHoldsRooted&) = delete;
};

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
    // Runs after runs, the first with the arguments already in Args(), each
    // result handed to turns.Next (see VMTurns), until Next gives no more or
    // a script exception travels.
    void RunTurns(VMTurns& turns);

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
    // Where the code starts, and the run loop's constants: the same for
    // every run of the loop.
    uint32_t startPc_ = 0;
    VMLoopConstants constants_;
};
