// Error objects, Error.prototype.toString, and the report of an exception
// that no handler takes (no script runs here, so every throw is uncaught).
#include <string>

#include "object_runtime/js_error.h"
#include "object_runtime/js_exception.h"
#include "object_runtime/js_runtime.h"
#include "standard_objects_fixture.h"
#include "values/gc.h"
#include "vm/errors.h"
#include "vm/vm.h"

using namespace rt;

namespace {

// Builds error objects through the global constructors and checks what they hold, how they turn
// into text, and what the fatal report says when a throw finds no handler. Construct fetches a
// constructor by name and calls it natively, and Property and ToString read the result back as
// text. The throwing tests then look at shared state: the exit count, the report text and the
// pending exception. A throw function returns to the test here, so that state can be inspected
// straight after the call.
class Exceptions : public StandardObjects {
  protected:
    // A null message and an empty one are different calls: null passes an argument count of 0,
    // while "" passes 1 with an empty text. The Text is built either way, so the argument pointer
    // is valid even when the count says to ignore it.
    static KXObjectBase* Construct(const char* className, const char* message) {
        Value ctor;
        JS_Get(g_pGlobal, ctor.get(), className);
        EXPECT_EQ(KXValue_Kind(ctor.get()), VALUE_OBJECT) << className;
        auto* f = static_cast<CScriptRef*>(ctor.get()->pObj);
        Text text(message ? message : "");
        KXValue made{};
        KXValue_SetUndefined(&made);
        f->m_construct(&made, f, message ? 1 : 0, text.get());
        return made.pObj;
    }
    static std::string Property(KXObjectBase* o, const char* name) {
        Value v;
        JS_Get(o, v.get(), name);
        return StringOf(v.get());
    }
    static std::string ToString(KXObjectBase* error) {
        Value result;
        JS_ErrorToString(result.get(), reinterpret_cast<CInstance*>(error), nullptr, 0, nullptr);
        return StringOf(result.get());
    }
};

TEST_F(Exceptions, ErrorObjectsCarryTheirClassMessageAndCallStack) {
    KXObjectBase* e = Construct("TypeError", "x");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(Property(e, "message"), "x");
    EXPECT_EQ(Property(e, "name"), "TypeError");
    // The class name is "Error" even for a TypeError. The kinds are told apart by their prototype
    // and by the name read through it, so code that tests for an error object can't learn the kind
    // from m_pClassName.
    EXPECT_STREQ(e->m_pClassName, "Error");
    EXPECT_EQ(e->m_pPrototype, JS_Standard.typeErrorPrototype);
    EXPECT_EQ(JS_Standard.typeErrorPrototype->m_pPrototype, JS_Standard.errorPrototype);
    EXPECT_EQ(JS_Standard.errorPrototype->m_pPrototype, JS_Standard.objectPrototype);
    EXPECT_TRUE(e->HasVariable("callstack"));
    EXPECT_EQ(ToString(e), "TypeError: x");
}

TEST_F(Exceptions, ToStringJoinsNameAndMessage) {
    // The ": " appears only when both sides have text: an empty name leaves "bad", an empty
    // message leaves "EvalError", and two empty sides give "".
    struct Case {
        const char* cls;
        const char* message;
        const char* name;  // set on the object when given
        const char* expected;
    } cases[] = {
        {"Error", nullptr, nullptr, "Error"}, {"RangeError", "too far", nullptr, "RangeError: too far"},
        {"URIError", "bad", "", "bad"},       {"EvalError", "", nullptr, "EvalError"},
        {"SyntaxError", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cls);
        KXObjectBase* e = Construct(c.cls, c.message);
        // This tests the pointer, not the text, so a name of "" is still written to the object and
        // hides the one its prototype supplies.
        if (c.name) e->AddString("name", c.name, 7);
        EXPECT_EQ(ToString(e), c.expected);
    }
}

TEST_F(Exceptions, ToStringOfAPrototypeThrowsTypeError) {
    // The prototype is not itself an error instance, so the conversion throws. The returned text
    // is ignored because only the throw matters.
    ToString(JS_Standard.typeErrorPrototype);
    EXPECT_EQ(Exits(), 1);
    EXPECT_NE(Report().find("Unable to find a handler for exception TypeError: NoMessage"), std::string::npos)
        << Report();
    ASSERT_EQ(KXValue_Kind(JS_PendingException()), VALUE_OBJECT);
    EXPECT_EQ(JS_PendingException()->pObj->m_pPrototype, JS_Standard.typeErrorPrototype);
    EXPECT_TRUE(JS_ExceptionPending());
}

TEST_F(Exceptions, UncaughtNumberReportsItsTextWithoutCallStack) {
    KXValue five = Real(5);
    JS_ThrowValue(&five);
    EXPECT_EQ(Exits(), 1);
    EXPECT_NE(Report().find("Unable to find a handler for exception 5\nNO CALLSTACK\n"), std::string::npos) << Report();
    // No script runs: nothing is left unwinding.
    EXPECT_FALSE(g_ScriptException.pending);
}

BUILTIN_FUNCTION(F_TestThrowingToString) { JS_ThrowTypeError("no text"); }

TEST_F(Exceptions, UncaughtValueWhoseToStringThrowsIsReportedByItsClass) {
    KXObjectBase* o = JS_MakeObject(JS_Standard.objectPrototype, "Object");
    // Only C++ locals hold this object while script-level calls run, so it is rooted until the
    // checks are done; the matching removal ends the test.
    GC_AddRoot(o);
    o->AddObject("toString", JS_CreateBuiltinFunctionObject(F_TestThrowingToString, 0, false), 7);
    KXValue thrown{};
    KXValue_SetObjectRaw(&thrown, o);
    JS_ThrowValue(&thrown);
    // Two throws happen, the value itself and the TypeError from its toString, yet a single exit
    // is counted and the report falls back to the class text.
    EXPECT_EQ(Exits(), 1);
    EXPECT_NE(Report().find("Unable to find a handler for exception [object Object]\nNO CALLSTACK\n"),
              std::string::npos)
        << Report();
    GC_RemoveRoot(o);
}

TEST_F(Exceptions, ThrowFunctionsRaiseTheirClass) {
    struct Case {
        void (*fn)(const char*);
        // Kept as the address of the field, so the prototype is read when the comparison is made.
        KXObjectBase** prototype;
        const char* text;
    } cases[] = {
        {JS_ThrowRangeError, &JS_Standard.rangeErrorPrototype, "RangeError: r"},
        {JS_ThrowReferenceError, &JS_Standard.referenceErrorPrototype, "ReferenceError: r"},
        {JS_ThrowSyntaxError, &JS_Standard.syntaxErrorPrototype, "SyntaxError: r"},
        {JS_ThrowTypeError, &JS_Standard.typeErrorPrototype, "TypeError: r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Without this an earlier case's report would still be in the text being searched.
        Report().clear();
        Error_State() = ErrorState{};  // one fatal report per run otherwise
        c.fn("r");
        ASSERT_EQ(KXValue_Kind(JS_PendingException()), VALUE_OBJECT);
        EXPECT_EQ(JS_PendingException()->pObj->m_pPrototype, *c.prototype);
        EXPECT_NE(Report().find(std::string("exception ") + c.text), std::string::npos) << Report();
    }
}

TEST_F(Exceptions, ErrorConstructorsAreGlobalsWithTheirPrototypes) {
    for (const char* name :
         {"Error", "EvalError", "RangeError", "ReferenceError", "SyntaxError", "TypeError", "URIError"}) {
        SCOPED_TRACE(name);
        Value ctor;
        JS_Get(g_pGlobal, ctor.get(), name);
        ASSERT_EQ(KXValue_Kind(ctor.get()), VALUE_OBJECT);
        KXObjectBase* f = ctor.get()->pObj;
        KXValue* slot0 = f->FindCell(kJSSlotPrototype);
        ASSERT_NE(slot0, nullptr);
        Value back;
        JS_Get(slot0->pObj, back.get(), "constructor");
        // Constructor and prototype must point at each other: following the prototype slot and
        // then "constructor" has to lead back to the same function object.
        EXPECT_EQ(back.get()->pObj, f);
        EXPECT_EQ(Property(slot0->pObj, "name"), name);
    }
}

}  // namespace
