// Pieces the call files of the object runtime share (this folder only).
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "values/object_base.h"
#include "values/variables.h"
#include "vm/native_call.h"

// The own value of a name, null when absent; never adds a cell.
inline KXValue* JS_OwnCell(KXObjectBase* object, const char* name) {
    int32_t slot = Variable_Find(object, name);
    if (slot < 0) return nullptr;
    KXValue* cell = (object->m_slots && slot < object->m_capacity) ? &object->m_slots[slot] : object->FindCell(slot);
    return (cell && KXValue_Kind(cell) != VALUE_UNSET) ? cell : nullptr;
}

// [[GetOwnProperty]] of Arguments objects: an index below the element
// count reads the element; anything else is an ordinary own property.
void JS_ArgumentsGetOwnProperty(KXObjectBase* object, KXValue* out, const char* name);

// An argument's own copy (KXValue_CopyInto), a real taken as it is.
inline void JS_CopyArgument(KXValue* to, const KXValue* from) {
    if (KXValue_Kind(from) == VALUE_REAL)
        *to = *from;
    else
        KXValue_CopyInto(to, from);
}

// Calls of one function object with this and argc arguments from one native
// loop (a callback of an Array method, a compare function, a replace
// function): each call as JS_Call makes it. A script function that
// a call would run in a fresh scope runs in one interpreter context set up
// once for the loop, its arguments written where its code reads them; any
// other function goes through JS_Call.
class JSRepeatedCall {
  public:
    JSRepeatedCall(KXObjectBase* thisObject, KXObjectBase* function, int argc);
    JSRepeatedCall(const JSRepeatedCall&) = delete;
    JSRepeatedCall& operator=(const JSRepeatedCall&) = delete;

    // The argument slots of the next call: each receives a value with its
    // own reference (a counted copy, or a value handed over); the call
    // releases them. Asked for again before every call (a call may move
    // them). Nothing may run between filling them and the call.
    KXValue* Args() { return run_ ? run_->Args() : own_.data(); }
    // JS_Call's status: 0, or 2 when a script exception is travelling.
    int Call(KXValue* result) {
        if (!run_) return CallThrough(result);
        if (padding_ > 0) PadArguments();
        run_->Run(result);
        return g_ScriptException.pending ? 2 : 0;
    }

    // Calls turn after turn, the first with the arguments already in
    // Args(), until the turns give no more calls or an exception travels
    // (then 2, JS_Call's status; else 0). Turns (a class) has
    //   bool TakesHere(const KXValue& result): whether Next takes this
    //     result without running script code, reporting or throwing (then
    //     it may be asked between two runs inside the interpreter);
    //   bool Next(KXValue* result, KXValue* args): takes a call's result
    //     (handed over) and fills the next call's argument slots (they hold
    //     nothing counted) with values that hold their own references;
    //     false: no more calls;
    //   and may have
    //   bool QuickNext(KXValue* result, KXValue* args): Next's common case
    //     alone, asked first between two runs inside the interpreter: true
    //     when it took the result and filled the slots as Next would, false
    //     when that case does not hold, with nothing taken or changed.
    template <class Turns>
    int CallEach(Turns& turns);

  private:
    template <class Turns>
    class InterpreterTurns;

    // Sets up the runs in one context; false for a call JS_Call must make.
    bool RunInPlace();
    void UseJSCall();
    int CallThrough(KXValue* result);
    void PadArguments();

    KXObjectBase* this_;
    // this stays alive for every call of the loop (a value of the loop's
    // caller may be all that holds it).
    RootScope keepThis_;
    KXObjectBase* function_;
    int argc_;
    // Arguments past the call's own that the function declares: undefined.
    int padding_ = 0;
    std::optional<VMRepeatedRun> run_;
    std::vector<KXValue> own_;  // the arguments of calls through JS_Call
};

// A CallEach's turns as the interpreter's run asks for them: the arguments
// past the call's own that the function declares are undefined again for
// every run.
template <class Turns>
class JSRepeatedCall::InterpreterTurns final : public VMTurns {
  public:
    InterpreterTurns(Turns& turns, int argc, int padding) : turns_(turns), argc_(argc), padding_(padding) {}
    Step Next(KXValue* result, KXValue* args, bool inLoop) override {
        // Turns that know a common turn they take with nothing to release,
        // nothing to call and nothing to find again (QuickNext: true when
        // taken, false with nothing touched) take it here, in a frame that
        // saves no registers; every other turn goes the general way.
        if constexpr (requires { turns_.QuickNext(result, args); }) {
            if (padding_ == 0 && turns_.QuickNext(result, args)) return Step::Again;
        }
        return General(result, args, inLoop);
    }

  private:
    [[gnu::noinline]] Step General(KXValue* result, KXValue* args, bool inLoop) {
        if (inLoop && !turns_.TakesHere(*result)) return Step::Declined;
        if (!turns_.Next(result, args)) return Step::Stop;
        if (padding_ > 0)
            for (int i = argc_; i < argc_ + padding_; ++i) KXValue_SetUndefined(&args[i]);
        return Step::Again;
    }

    Turns& turns_;
    int argc_;
    int padding_;
};

template <class Turns>
int JSRepeatedCall::CallEach(Turns& turns) {
    if (run_) {
        if (padding_ > 0) PadArguments();
        InterpreterTurns<Turns> runs(turns, argc_, padding_);
        run_->RunTurns(runs);
        return g_ScriptException.pending ? 2 : 0;
    }
    for (;;) {
        KXValue result;
        KXValue_SetUndefined(&result);
        if (CallThrough(&result) == 2 || g_ScriptException.pending) {
            KXValue_Free(&result);
            return 2;
        }
        if (!turns.Next(&result, own_.data())) return 0;
    }
}
