// libFuzzer target for the built-ins that read text: each is called with
// arguments the input makes, among them the two empty strings a game can
// hand over (the empty literal, a string with no text, and an empty string
// made at run time), arbitrary bytes and numbers.
//
// Input: byte 0 picks the built-in from the table below; then, for each of
// its arguments, one kind byte: 0 the empty literal, 1 the run-time empty
// string, 2 a text of the next byte's length taken from the input, 3 a real
// from the next byte (-8 to 119), 4 a number text ("3", "-2.5"...); anything
// past the input is a real 1.
#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <string>
#include <cstring>
#include <vector>

#include "app/wiring_floors.h"
#include "app/wiring_interpreter.h"
#include "app/wiring_upper.h"
#include "app/wiring_variables.h"
#include "net/service_builtins.h"
#include "values/getters.h"
#include "values/value.h"
#include "vm/builtin_registry.h"
#include "vm/builtins/math_functions.h"
#include "vm/builtins/misc_functions.h"
#include "vm/errors.h"

namespace {

// The string family and the text digests and encodings: pure functions of
// their arguments, so any input may run them.
const char* const kBuiltins[] = {"string",
                                 "string_length",
                                 "string_byte_length",
                                 "string_pos",
                                 "string_copy",
                                 "string_char_at",
                                 "string_ord_at",
                                 "string_byte_at",
                                 "string_set_byte_at",
                                 "string_delete",
                                 "string_insert",
                                 "string_lower",
                                 "string_upper",
                                 "string_repeat",
                                 "string_letters",
                                 "string_digits",
                                 "string_lettersdigits",
                                 "string_replace",
                                 "string_replace_all",
                                 "string_count",
                                 "string_hash_to_newline",
                                 "string_format",
                                 "ord",
                                 "chr",
                                 "real",
                                 "md5_string_utf8",
                                 "md5_string_unicode",
                                 "sha1_string_utf8",
                                 "sha1_string_unicode",
                                 "base64_encode",
                                 "base64_decode"};

const char* const kNumberTexts[] = {"3", "-2.5", "0", "1e308", "nan", "99999999999", ".5", "+1"};

class Input {
  public:
    Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool More() const { return at_ < size_; }
    uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
    std::string Text(size_t n) {
        n = std::min(n, size_ - at_);
        std::string s(reinterpret_cast<const char*>(data_ + at_), n);
        at_ += n;
        return s;
    }

  private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

void MakeArgument(Input& in, KXValue* v) {
    if (!in.More()) {
        KXValue_SetReal(v, 1);
        return;
    }
    switch (in.Byte() % 5) {
        case 0:
            // The empty literal: a string without a record.
            v->v64 = 0;
            v->flags = 0;
            v->kind = VALUE_STRING;
            break;
        case 1:
            KXValue_MakeString(v, "");
            break;
        case 2: {
            const std::string text = in.Text(in.Byte());
            KXValue_MakeString(v, text.c_str());
            break;
        }
        case 3:
            KXValue_SetReal(v, static_cast<double>(static_cast<int>(in.Byte() % 128) - 8));
            break;
        default:
            KXValue_MakeString(v, kNumberTexts[in.Byte() % std::size(kNumberTexts)]);
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Wiring_InstallFloorHosts();
    Wiring_InstallUpperHosts();
    Wiring_InstallInterpreterHosts();
    Wiring_InstallVariableHosts();
    ErrorHooks& hooks = Error_Hooks();
    hooks.writeOutput = [](const char*) {};
    hooks.showDialog = nullptr;
    hooks.exitProcess = [](int) { Error_State().aborting = false; };
    hooks.postQuit = nullptr;
    hooks.setNextRoom = nullptr;
    hooks.setExitCode = nullptr;
    ErrorState& st = Error_State();
    st.headless = true;
    st.showErrors = false;
    InitMathFunctions();
    InitMiscFunctions();
    InitTeskFunctions();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    Input in(data, size);
    const int id = BuiltinFunction_Find(kBuiltins[in.Byte() % std::size(kBuiltins)]);
    const BuiltinFunction* record = BuiltinFunction_Get(id);
    if (record == nullptr) return 0;
    // As the interpreter calls: at least the declared count of arguments.
    const int argc = record->argc >= 0 ? record->argc : 1 + in.Byte() % 4;
    std::vector<KXValue> args(static_cast<size_t>(std::max(argc, 1)));
    for (KXValue& a : args) MakeArgument(in, &a);
    // string_repeat makes up to 2 GB when asked: a count in the billions is
    // long work, not a fault, so the target asks for small counts only.
    if (std::strcmp(record->name, "string_repeat") == 0 && args.size() > 1) {
        KXValue_Free(&args[1]);
        KXValue_SetReal(&args[1], in.More() ? in.Byte() % 64 : 2);
    }
    KXValue result{};
    KXValue_SetReal(&result, 0);
    g_pCurrentBuiltinName = record->name;
    record->handler(&result, nullptr, nullptr, argc, args.data());
    g_pCurrentBuiltinName = nullptr;
    TempString_Reset();
    KXValue_Free(&result);
    for (KXValue& a : args) KXValue_Free(&a);
    Error_State() = ErrorState{};
    Error_State().headless = true;
    return 0;
}
