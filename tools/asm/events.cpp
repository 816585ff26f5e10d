/*
 * Turns the tokens of an event description into a numeric type, a subtype and a label.
 * ParseEventSpec accepts either two raw numbers or a type name, whose row in kTypeLabels gives the
 * type and whose switch case decides how the argument is read. Named arguments go through the
 * lookup tables, keys through KeyCode, and collision objects through the resource names. In either
 * form leftover tokens are refused, and a label not yet set is built from type and subtype.
 */
#include "events.h"

#include <array>
#include <cctype>
#include <utility>

namespace dasm {

namespace {

struct Named {
    const char* name;
    int32_t value;
};

// Letters, digits, function keys and numpad digits have no rows because KeyCode computes them. Two
// names may share a code, as vk_enter and vk_return do.
constexpr Named kKeys[] = {
    {"vk_nokey", 0},     {"vk_anykey", 1},   {"vk_backspace", 8},  {"vk_tab", 9},       {"vk_enter", 13},
    {"vk_return", 13},   {"vk_shift", 16},   {"vk_control", 17},   {"vk_alt", 18},      {"vk_pause", 19},
    {"vk_escape", 27},   {"vk_space", 32},   {"vk_pageup", 33},    {"vk_pagedown", 34}, {"vk_end", 35},
    {"vk_home", 36},     {"vk_left", 37},    {"vk_up", 38},        {"vk_right", 39},    {"vk_down", 40},
    {"vk_insert", 45},   {"vk_delete", 46},  {"vk_multiply", 106}, {"vk_add", 107},     {"vk_subtract", 109},
    {"vk_decimal", 110}, {"vk_divide", 111},
};

constexpr Named kMouse[] = {
    {"left_button", 0},
    {"right_button", 1},
    {"middle_button", 2},
    {"no_button", 3},
    {"left_pressed", 4},
    {"right_pressed", 5},
    {"middle_pressed", 6},
    {"left_released", 7},
    {"right_released", 8},
    {"middle_released", 9},
    {"mouse_enter", 10},
    {"mouse_leave", 11},
    {"global_left_button", 50},
    {"global_right_button", 51},
    {"global_middle_button", 52},
    {"global_left_pressed", 53},
    {"global_right_pressed", 54},
    {"global_middle_pressed", 55},
    {"global_left_released", 56},
    {"global_right_released", 57},
    {"global_middle_released", 58},
    {"wheel_up", 60},
    {"wheel_down", 61},
};

// Subtypes 10 to 25 have no names here; ParseEventSpec produces them from "user" and a number.
constexpr Named kOther[] = {
    {"outside_room", 0},
    {"intersect_boundary", 1},
    {"game_start", 2},
    {"game_end", 3},
    {"room_start", 4},
    {"room_end", 5},
    {"no_more_lives", 6},
    {"animation_end", 7},
    {"end_of_path", 8},
    {"no_more_health", 9},
    {"close_button", 30},
    {"animation_update", 58},
    {"async_image", 60},
    {"async_sound", 61},
    {"async_http", 62},
    {"async_dialog", 63},
    {"async_iap", 66},
    {"async_cloud", 67},
    {"async_networking", 68},
    {"async_steam", 69},
    {"async_social", 70},
    {"async_push", 71},
    {"async_save_load", 72},
    {"async_audio_recording", 73},
    {"async_audio_playback", 74},
    {"async_system", 75},
};

constexpr Named kDraw[] = {
    {"normal", 0},     {"gui", 64},     {"begin", 72}, {"end", 73},
    {"gui_begin", 74}, {"gui_end", 75}, {"pre", 76},   {"post", 77},
};

// Each event type needs its own table because the words repeat with other values: begin is 1 for a
// step but 72 for a draw event.
constexpr Named kStep[] = {{"normal", 0}, {"begin", 1}, {"end", 2}};

// Event type names; the label is the code entry's part after the object name.
constexpr std::pair<const char*, const char*> kTypeLabels[] = {
    {"create", "Create"},       {"destroy", "Destroy"},   {"alarm", "Alarm"},           {"step", "Step"},
    {"collision", "Collision"}, {"keyboard", "Keyboard"}, {"mouse", "Mouse"},           {"other", "Other"},
    {"draw", "Draw"},           {"keypress", "KeyPress"}, {"keyrelease", "KeyRelease"}, {"trigger", "Trigger"},
    {"cleanup", "CleanUp"},     {"gesture", "Gesture"},   {"precreate", "PreCreate"},
};

// The match is exact and case-sensitive, and out is left untouched when no row matches.
template <size_t N>
bool Lookup(const Named (&table)[N], const std::string& name, int32_t& out) {
    for (const auto& e : table) {
        if (name == e.name) {
            out = e.value;
            return true;
        }
    }
    return false;
}

// Subtype from a number or a name of the given table.
template <size_t N>
int32_t Subtype(TokenCursor& cur, const Named (&table)[N], const char* what) {
    if (cur.atEnd()) cur.fail(std::string("missing ") + what);
    Token t = cur.next();
    // A number needs no row in the table; only names are looked up.
    if (t.kind == TokKind::Int) return static_cast<int32_t>(t.ival);
    int32_t v = 0;
    if (t.kind == TokKind::Ident && Lookup(table, t.text, v)) return v;
    cur.fail(std::string("unknown ") + what + " " + Describe(t));
}

int32_t RangedInt(TokenCursor& cur, const char* what, int32_t lo, int32_t hi) {
    long long v = cur.expectInt(what);
    // The comparison is done in long long before narrowing, so 4294967296 is refused instead of
    // wrapping to 0.
    if (v < lo || v > hi)
        cur.fail(std::string(what) + " " + std::to_string(v) + " outside " + std::to_string(lo) + ".." +
                 std::to_string(hi));
    return static_cast<int32_t>(v);
}

}  // namespace

// Returns -1 for anything that isn't a key, which ParseEventSpec turns into an error. An integer
// token is a raw code, not a digit key: 7 gives 7, while the character '7' has code 55.
int32_t KeyCode(const Token& t) {
    if (t.kind == TokKind::Int) return t.ival >= 0 && t.ival <= 255 ? static_cast<int32_t>(t.ival) : -1;
    if (t.kind != TokKind::Ident) return -1;
    int32_t v = 0;
    if (Lookup(kKeys, t.text, v)) return v;
    // Letters are folded to upper case, so a and A both give 65.
    if (t.text.size() == 1 && std::isalnum(static_cast<unsigned char>(t.text[0])))
        return std::toupper(static_cast<unsigned char>(t.text[0]));
    if (t.text.rfind("vk_f", 0) == 0 && t.text.size() > 4) {
        int n = 0;
        for (size_t i = 4; i < t.text.size(); ++i) {
            if (!std::isdigit(static_cast<unsigned char>(t.text[i]))) return -1;
            n = n * 10 + (t.text[i] - '0');
        }
        // vk_f1 to vk_f12 map to 112 to 123, so vk_f5 gives 111 + 5 = 116. A larger number such as
        // vk_f13 falls through to the final -1.
        if (n >= 1 && n <= 12) return 111 + n;
    }
    // The size of 10 admits exactly one digit after the prefix: vk_numpad4 gives 96 + 4 = 100.
    if (t.text.rfind("vk_numpad", 0) == 0 && t.text.size() == 10 && std::isdigit(static_cast<unsigned char>(t.text[9])))
        return 96 + (t.text[9] - '0');
    return -1;
}

EventSpec ParseEventSpec(TokenCursor& cur, const ResourceNames& names) {
    EventSpec ev;
    // The numeric form checks the subtype only against this wide range, not against the limits
    // that the named forms apply per type.
    if (cur.peek().kind == TokKind::Int) {
        ev.type = RangedInt(cur, "event type", 0, 14);
        ev.subtype = RangedInt(cur, "event subtype", -0x7FFFFFFF, 0x7FFFFFFF);
    } else {
        const std::string type = cur.expectIdent("event type");
        int idx = -1;
        // The row position in kTypeLabels is the event type number and also selects the case
        // below, so rows can't be reordered or inserted without changing both.
        for (size_t i = 0; i < std::size(kTypeLabels); ++i)
            if (type == kTypeLabels[i].first) idx = static_cast<int>(i);
        // User events are a range within type 7, so "user" has no row of its own and is tested
        // before idx is rejected. For example, user 3 gives type 7, subtype 13 and the label
        // Other_13.
        if (type == "user") {
            ev.type = 7;
            ev.subtype = 10 + RangedInt(cur, "user event number", 0, 15);
        } else if (idx < 0) {
            cur.fail("unknown event type '" + type + "'");
        } else {
            ev.type = idx;
            switch (idx) {
                case 0:
                case 1:
                case 11:
                case 12:
                case 14:
                    // These types take no argument: the subtype keeps its initial value, and
                    // anything after the name is refused by expectEnd().
                    break;
                case 2:
                    ev.subtype = RangedInt(cur, "alarm number", 0, 11);
                    break;
                case 3:
                    // The step kind is optional; a bare "step" means the normal one, 0.
                    ev.subtype = cur.atEnd() ? 0 : Subtype(cur, kStep, "step kind");
                    break;
                case 4: {
                    if (cur.peek().kind == TokKind::Int) {
                        ev.subtype = RangedInt(cur, "object index", 0, 99999);
                    } else {
                        std::string obj = cur.expectIdent("object of the collision");
                        auto i = names.find(obj, ResKind::Object);
                        if (!i) cur.fail("collision with unknown object '" + obj + "'");
                        ev.subtype = *i;
                        // A collision given by name puts the object's name in the label, while one
                        // given by index gets the number from the default label below.
                        ev.label = "Collision_" + obj;
                    }
                    break;
                }
                case 5:
                case 9:
                case 10: {
                    if (cur.atEnd()) cur.fail("missing key");
                    Token t = cur.next();
                    ev.subtype = KeyCode(t);
                    if (ev.subtype < 0) cur.fail("unknown key " + Describe(t));
                    break;
                }
                case 6:
                    ev.subtype = Subtype(cur, kMouse, "mouse event");
                    break;
                case 7:
                    ev.subtype = Subtype(cur, kOther, "other event");
                    break;
                case 8:
                    ev.subtype = cur.atEnd() ? 0 : Subtype(cur, kDraw, "draw event");
                    break;
                case 13:
                    ev.subtype = RangedInt(cur, "gesture event", 0, 255);
                    break;
            }
        }
    }
    cur.expectEnd();
    if (ev.label.empty()) {
        const char* base = ev.type >= 0 && ev.type < 15 ? kTypeLabels[ev.type].second : "Event";
        ev.label = std::string(base) + "_" + std::to_string(ev.subtype);
    }
    return ev;
}

}  // namespace dasm
