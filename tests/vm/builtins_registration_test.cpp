// The registration snapshot: every name of the math and miscellaneous
// families in registration order with its registered argument count.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "builtins_support.h"

namespace {

// One row of a snapshot. The hand-written lists and the rows read from the live table share this
// type, so ExpectSame can compare them field by field.
struct Registered {
    // Only the pointer is held: a row made by Snapshot points at the same text as the table's
    // record. The tests compare a snapshot before they free the table again.
    const char* name;
    // -1 marks a row without a fixed count, such as min, max or choose, while 0 means the built-in
    // takes no arguments.
    int argc;
};

// Position matters as much as content, because ExpectSame pairs rows by index: is_bool must be
// record 0 and typeof record 11. A name added in the middle of the registration shifts the rows
// after it, so it has to be added at the same place here.
const Registered kMathFamily[] = {
    {"is_bool", 1},
    {"is_real", 1},
    {"is_string", 1},
    {"is_array", 1},
    {"is_undefined", 1},
    {"is_int32", 1},
    {"is_int64", 1},
    {"is_ptr", 1},
    {"is_vec3", 1},
    {"is_vec4", 1},
    {"is_matrix", 1},
    {"typeof", 1},
    {"array_length_1d", 1},
    {"array_length_2d", 2},
    {"array_height_2d", 1},
    {"array_get", 2},
    {"array_set", 3},
    {"array_set_pre", 3},
    {"array_set_post", 3},
    {"array_get_2D", 2},
    {"array_set_2D", 3},
    {"array_set_2D_pre", 3},
    {"array_set_2D_post", 3},
    {"array_equals", 2},
    {"array_create", -1},
    {"array_copy", 5},
    {"random", 1},
    {"random_range", 2},
    {"irandom", 1},
    {"irandom_range", 2},
    {"random_use_old_version", 1},
    {"random_set_seed", 1},
    {"random_get_seed", 0},
    {"randomize", 0},
    {"randomise", 0},
    {"abs", 1},
    {"round", 1},
    {"floor", 1},
    {"ceil", 1},
    {"sign", 1},
    {"frac", 1},
    {"sqrt", 1},
    {"sqr", 1},
    {"exp", 1},
    {"ln", 1},
    {"log2", 1},
    {"log10", 1},
    {"sin", 1},
    {"cos", 1},
    {"tan", 1},
    {"arcsin", 1},
    {"arccos", 1},
    {"arctan", 1},
    {"arctan2", 2},
    {"dsin", 1},
    {"dcos", 1},
    {"dtan", 1},
    {"darcsin", 1},
    {"darccos", 1},
    {"darctan", 1},
    {"darctan2", 2},
    {"degtorad", 1},
    {"radtodeg", 1},
    {"power", 2},
    {"logn", 2},
    {"min", -1},
    {"max", -1},
    {"min3", 3},
    {"max3", 3},
    {"mean", -1},
    {"median", -1},
    {"choose", -1},
    {"clamp", 3},
    {"lerp", 3},
    {"real", 1},
    {"bool", 1},
    {"string", 1},
    {"int64", 1},
    {"ptr", 1},
    {"string_format", 3},
    {"chr", 1},
    {"ansi_char", 1},
    {"ord", 1},
    {"string_length", 1},
    {"string_pos", 2},
    {"string_copy", 3},
    {"string_char_at", 2},
    {"string_ord_at", 2},
    {"string_byte_length", 1},
    {"string_byte_at", 2},
    {"string_set_byte_at", 3},
    {"string_delete", 3},
    {"string_insert", 3},
    {"string_lower", 1},
    {"string_upper", 1},
    {"string_repeat", 2},
    {"string_letters", 1},
    {"string_digits", 1},
    {"string_lettersdigits", 1},
    {"string_replace", 3},
    {"string_replace_all", 3},
    {"string_count", 2},
    {"string_hash_to_newline", 1},
    {"point_distance", 4},
    {"point_direction", 4},
    {"lengthdir_x", 2},
    {"lengthdir_y", 2},
    {"point_distance_3d", 6},
    {"dot_product", 4},
    {"dot_product_normalised", 4},
    {"dot_product_normalized", 4},
    {"dot_product_3d", 6},
    {"dot_product_3d_normalised", 6},
    {"dot_product_3d_normalized", 6},
    {"math_set_epsilon", 1},
    {"math_get_epsilon", 0},
    {"angle_difference", 1},
};

// The full family, including names that a given start may leave out; the tests filter it by prefix
// to get what they expect. The counts follow no formula that could replace a row: external_define0
// to external_define4 run from 3 to 7, but external_define5 to external_define8 are registered
// with 3, while external_call0 to external_call8 run from 1 to 9.
const Registered kMiscFamily[] = {
    {"event_inherited", 0},
    {"event_perform", 2},
    {"event_user", 1},
    {"event_perform_object", 3},
    {"external_define", -1},
    {"external_call", -1},
    {"external_free", 1},
    {"external_define0", 3},
    {"external_call0", 1},
    {"external_define1", 4},
    {"external_call1", 2},
    {"external_define2", 5},
    {"external_call2", 3},
    {"external_define3", 6},
    {"external_call3", 4},
    {"external_define4", 7},
    {"external_call4", 5},
    {"external_define5", 3},
    {"external_call5", 6},
    {"external_define6", 3},
    {"external_call6", 7},
    {"external_define7", 3},
    {"external_call7", 8},
    {"external_define8", 3},
    {"external_call8", 9},
    {"window_handle", 0},
    {"window_device", 0},
    {"show_debug_message", 1},
    {"show_debug_overlay", 1},
    {"debug_event", 1},
    {"debug_get_callstack", 0},
    {"set_program_priority", 1},
    {"set_application_title", 1},
    {"gif_add_surface", 3},
    {"gif_save", 2},
    {"gif_save_buffer", 1},
    {"gif_open", -1},
    {"alarm_set", 2},
    {"alarm_get", 1},
    {"variable_global_exists", 1},
    {"variable_global_get", 1},
    {"variable_global_set", 2},
    {"variable_instance_exists", 2},
    {"variable_instance_get", 2},
    {"variable_instance_set", 3},
    {"variable_instance_get_names", 1},
    {"clipboard_has_text", 0},
    {"clipboard_set_text", 1},
    {"clipboard_get_text", 0},
    {"date_current_datetime", 0},
    {"date_current_date", 0},
    {"date_current_time", 0},
    {"date_create_datetime", 6},
    {"date_create_date", 3},
    {"date_create_time", 3},
    {"date_valid_datetime", 6},
    {"date_valid_date", 3},
    {"date_valid_time", 3},
    {"date_inc_year", 2},
    {"date_inc_month", 2},
    {"date_inc_week", 2},
    {"date_inc_day", 2},
    {"date_inc_hour", 2},
    {"date_inc_minute", 2},
    {"date_inc_second", 2},
    {"date_get_year", 1},
    {"date_get_month", 1},
    {"date_get_week", 1},
    {"date_get_day", 1},
    {"date_get_hour", 1},
    {"date_get_minute", 1},
    {"date_get_second", 1},
    {"date_get_weekday", 1},
    {"date_get_day_of_year", 1},
    {"date_get_hour_of_year", 1},
    {"date_get_minute_of_year", 1},
    {"date_get_second_of_year", 1},
    {"date_year_span", 2},
    {"date_month_span", 2},
    {"date_week_span", 2},
    {"date_day_span", 2},
    {"date_hour_span", 2},
    {"date_minute_span", 2},
    {"date_second_span", 2},
    {"date_compare_datetime", 2},
    {"date_compare_date", 2},
    {"date_compare_time", 2},
    {"date_date_of", 1},
    {"date_time_of", 1},
    {"date_datetime_string", 1},
    {"date_date_string", 1},
    {"date_time_string", 1},
    {"date_days_in_month", 1},
    {"date_days_in_year", 1},
    {"date_leap_year", 1},
    {"date_is_today", 1},
    {"date_set_timezone", 1},
    {"date_get_timezone", 0},
    {"game_set_speed", 2},
    {"game_get_speed", 2},
};

// Reads the live table by index from 0 up, so the result keeps the order in which the records were
// registered.
std::vector<Registered> Snapshot() {
    std::vector<Registered> out;
    for (int i = 0; i < BuiltinFunction_Count(); ++i) {
        const BuiltinFunction* record = BuiltinFunction_Get(i);
        out.push_back({record->name, record->argc});
    }
    return out;
}

void ExpectSame(const std::vector<Registered>& got, const std::vector<Registered>& want) {
    // A size mismatch leaves this function at once, which keeps the loop from reading past the end
    // of the shorter list. The calling test still goes on, since a fatal assertion returns only
    // from the function it stands in.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        // Compares the characters, not the addresses: the literal here and the name in the record
        // need not be the same pointer.
        EXPECT_STREQ(got[i].name, want[i].name) << "entry " << i;
        EXPECT_EQ(got[i].argc, want[i].argc) << want[i].name;
    }
}

// The table of built-ins is shared by the whole process, so it is emptied before and after a test.
// Without that, names left by another test would shift the indexes that Snapshot reads.
class Registration : public ::testing::Test {
  protected:
    void SetUp() override { BuiltinFunction_FreeTable(); }
    void TearDown() override {
        BuiltinFunction_FreeTable();
        // The sandbox test installs a query that answers true and leaves it in place; clearing it
        // here keeps later tests from losing their external built-ins.
        Builtins_SetSandboxQuery(nullptr);
    }
};

TEST_F(Registration, MathFamilyInOrder) {
    InitMathFunctions();
    ExpectSame(Snapshot(), std::vector<Registered>(std::begin(kMathFamily), std::end(kMathFamily)));
    // Pairs share one handler; min3 and max3 run min and max.
    auto handler = [](const char* name) { return BuiltinFunction_GetHandler(BuiltinFunction_Find(name)); };
    // Equal handler pointers show that two names lead to one function, so a change to the handler
    // of one spelling reaches the other too.
    EXPECT_EQ(handler("randomize"), handler("randomise"));
    EXPECT_EQ(handler("dot_product_normalised"), handler("dot_product_normalized"));
    EXPECT_EQ(handler("dot_product_3d_normalised"), handler("dot_product_3d_normalized"));
    EXPECT_EQ(handler("min3"), handler("min"));
    EXPECT_EQ(handler("max3"), handler("max"));
}

// Gives every name of the family a handler, as the folders that implement
// them do at start-up (a name without one stays unregistered).
void GiveEveryMiscHandler() {
    for (const Registered& r : kMiscFamily)
        MiscFunctions_SetHandler(r.name, [](KXValue*, CInstance*, CInstance*, int, KXValue*) {});
}

// Starts the family twice with the same handlers, first plainly and then sandboxed, and derives
// both expected lists from kMiscFamily. Filtering keeps the remaining rows in order, so the order
// is checked along with the omissions.
TEST_F(Registration, MiscFamilyLeavesOutGifOnFirstStartAndExternalsWhenSandboxed) {
    GiveEveryMiscHandler();
    std::vector<Registered> want;
    for (const Registered& r : kMiscFamily) {
        // rfind with position 0 can match only at the very start, so this is a prefix test:
        // "gif_save" gives 0 and is skipped, while a name with the text further in would be kept.
        if (std::string(r.name).rfind("gif_", 0) != 0) want.push_back(r);
    }
    InitMiscFunctions();
    ExpectSame(Snapshot(), want);

    // Only the table is emptied. The handlers given above are not given again, yet the second
    // start is expected to find them, so they have to outlive the table.
    BuiltinFunction_FreeTable();
    // Must be set before InitMiscFunctions, because the answer decides which names get registered.
    // Setting it afterwards would leave the external built-ins in the table.
    Builtins_SetSandboxQuery([] { return true; });
    InitMiscFunctions();
    std::vector<Registered> sandboxed;
    for (const Registered& r : want) {
        if (std::string(r.name).rfind("external_", 0) != 0) sandboxed.push_back(r);
    }
    ExpectSame(Snapshot(), sandboxed);
    // Pins the size of the filtered list itself: 100 rows, less 4 GIF names, less 21 external ones
    // (define, call and free, plus nine numbered pairs from 0 to 8), leaves 75.
    EXPECT_EQ(sandboxed.size(), 100u - 4u - 21u);
}

// A handler given after registration must reach the record already in the table, not just a later
// InitMiscFunctions.
TEST_F(Registration, ForeignHandlersReplaceRegisteredOnes) {
    // Static because the handler is a plain function pointer: the lambda may not capture, but it
    // can reach a static.
    static bool called = false;
    GiveEveryMiscHandler();
    InitMiscFunctions();
    MiscFunctions_SetHandler("clipboard_has_text",
                             [](KXValue*, CInstance*, CInstance*, int, KXValue*) { called = true; });
    const BuiltinFunction* record = BuiltinFunction_Get(BuiltinFunction_Find("clipboard_has_text"));
    ASSERT_NE(record, nullptr);
    KXValue result;
    // The result slot holds a valid value before the call, since this handler writes nothing to
    // it.
    KXValue_SetReal(&result, 0);
    // Called through the record itself, to show that the stored pointer changed. The null
    // instances and arguments are fine here because the lambda reads none of them.
    record->handler(&result, nullptr, nullptr, 0, nullptr);
    EXPECT_TRUE(called);
}

}  // namespace
