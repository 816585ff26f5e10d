// Helpers shared by the String and RegExp methods: the text of this and of
// arguments, integer arguments, string results, and the Arrays the pattern
// methods return.
//
// The text helpers return false when the method must return at once: a
// script exception is pending (thrown by a conversion, or the TypeError
// they raise themselves when the value has no text).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "values/object_base.h"
#include "values/value.h"

// The text of this (ToString of the this object).
bool JSString_ThisText(CInstance* self, std::string* out);
// The same held as a string value in out (whose old content is released),
// for a method that reads the text without a copy of it (JSString_View).
bool JSString_ThisString(CInstance* self, KXValue* out);
// The bytes of a string value before its first NUL, as the texts above
// hold them; empty for any other value. Valid while the value is held.
inline std::string_view JSString_View(const KXValue* string) {
    if (KXValue_Kind(string) != VALUE_STRING || !string->pRefString || !string->pRefString->m_Thing) return {};
    // (A text is read up to its first NUL, as the C-string copies read it;
    // the record measures that once.)
    RefCountedString* record = string->pRefString;
    return {record->m_Thing, record->Shape().bytes};
}
// The text of args[i] (undefined when not passed); failMessage is the
// TypeError's message when the value has no text.
bool JSString_ArgText(int argc, const KXValue* args, int i, std::string* out, const char* failMessage = "NoMessage");
// The text of a value.
bool JSString_ValueText(const KXValue* value, std::string* out, const char* failMessage = "NoMessage");
// A position or count argument: ToInteger, then a signed 32-bit integer
// (values outside that range, the infinities included, become INT32_MIN).
bool JSString_ArgIntegerSlow(int argc, const KXValue* args, int i, int32_t* out);
// The same, a real well inside the range (what a script passes nearly
// always) truncated here: a parser pays this at every character.
inline bool JSString_ArgInteger(int argc, const KXValue* args, int i, int32_t* out) {
    if (args != nullptr && i < argc && KXValue_Kind(&args[i]) == VALUE_REAL) {
        const double d = args[i].val;
        // (NaN fails both tests and goes the general way.)
        if (d > -2147483648.0 && d < 2147483648.0) {
            *out = static_cast<int32_t>(d);
            return true;
        }
    }
    return JSString_ArgIntegerSlow(argc, args, i, out);
}
// The argument, or undefined when not passed.
KXValue JSString_Arg(int argc, const KXValue* args, int i);

// result := a new string of the bytes.
void JSString_SetResult(KXValue* result, std::string_view text);
// A string value of the bytes, released by the caller.
void JSString_MakeValue(KXValue* out, std::string_view text);

// ---- Arrays of the pattern methods ----
// The Arrays the pattern methods return (exec, match, split): a new Array
// of the elements, which are released (null when it could not be made).
KXObjectBase* JSTextArray_Make(std::vector<KXValue>* elements);
// result := the array (kind object).
void JSTextArray_SetResult(KXValue* result, std::vector<KXValue>* elements);

// An Array of string elements made in place: each text becomes an element
// of its store as it is pushed, with no value in between. The builder keeps
// the Array from the collector while it lives; Finish hands it to result.
class JSTextArrayBuilder {
  public:
    // room: the elements the store is made with room for (more grow it).
    explicit JSTextArrayBuilder(uint32_t room);
    ~JSTextArrayBuilder();
    JSTextArrayBuilder(const JSTextArrayBuilder&) = delete;
    JSTextArrayBuilder& operator=(const JSTextArrayBuilder&) = delete;
    // False when the element could not be stored (no Array, or a store
    // that could not grow, which has thrown).
    bool Push(std::string_view text);
    uint32_t Count() const { return count_; }
    // result := the Array (kind object), or undefined when none was made.
    void Finish(KXValue* result);

  private:
    KXObjectBase* array_ = nullptr;
    KXObjectBase* store_ = nullptr;
    uint32_t count_ = 0;
};
