// Controller mapping strings and the mapping database.
#include "input/gamepad_mapping.h"

#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/save_area.h"

namespace {

// Converts controller mapping text to GamepadMapping objects and back, and keeps a list of them
// that is searched by GUID. Mapping_Parse splits one line and gives each known key's value to
// Mapping_ParseBinding; Mapping_ParseDatabase does this line by line and stores what parses.
// Mapping_LoadDatabase sends the built-in lines, a file and an environment variable through that
// parser in turn, and as searches start at the newest entry, each source overrides those before
// it. A key's position in this table is its index in GamepadMapping::bindings, for reading and
// writing alike.
constexpr const char* kElementKeys[kMappingElements] = {
    "a",     "b",     "x",         "y",          "leftshoulder", "rightshoulder", "lefttrigger", "righttrigger",
    "guide", "start", "leftstick", "rightstick", "dpup",         "dpdown",        "dpleft",      "dpright",
    "leftx", "lefty", "rightx",    "righty",     "back"};

// Oldest first: a later mapping for the same pad wins, so lookups and the
// listing walk it from the back.
std::vector<std::unique_ptr<GamepadMapping>> g_Database;

// Entry i here goes with entry i of kBuiltinGuids, so an insertion or removal must be made at the
// same place in both. Names may repeat, since lookups compare only the GUID.
constexpr const char* kBuiltinNames[] = {"Acme",
                                         "Afterglow PS3 Controller",
                                         "GameStop Gamepad",
                                         "Generic DirectInput Controller",
                                         "HORIPAD 4",
                                         "Logitech F710 Gamepad",
                                         "PS3 Controller",
                                         "PS3 Controller",
                                         "PS3 DualShock",
                                         "Sony DualShock 4",
                                         "Sony DualShock 4",
                                         "Sony DualShock 4 Wireless Adaptor",
                                         "Logitech RumblePad 2 USB",
                                         "OUYA Controller",
                                         "Thrustmaster Firestorm Dual Power",
                                         "RetroUSB.com RetroPad",
                                         "RetroUSB.com Super RetroPort",
                                         "GamePad Pro USB",
                                         "SVEN X-PAD",
                                         "Piranha xtreme",
                                         "Multilaser JS071 USB",
                                         "PS2 USB",
                                         "G-Shark GS-GP702",
                                         "NYKO AIRFLO",
                                         "PowerA Pro Ex",
                                         "Saitek P2500",
                                         "Thrustmaster Dual Analog 3.2",
                                         "Rock Candy Gamepad for PS3",
                                         "iBuffalo USB 2-axis 8-button Gamepad",
                                         "PS1 USB",
                                         "Ipega PG-9023",
                                         "Dual Trigger 3-in-1",
                                         "Hatsune Miku Sho Controller",
                                         "Mayflash GameCube Controller Adapter",
                                         "Mayflash WiiU Pro Game Controller Adapter (DInput)",
                                         "Mayflash Wii Classic Controller",
                                         "Saitek P480 Rumble Pad",
                                         "8Bitdo SFC30 GamePad",
                                         "USB Vibration Joystick (BM)",
                                         "8Bitdo NES30 PRO Wireless",
                                         "8Bitdo NES30 PRO USB",
                                         "Gembird JPD-DualForce",
                                         "EXEQ RF USB Gamepad 8206",
                                         "Battalife Joystick",
                                         "NEXT Classic USB Game Controller",
                                         "NGS Phantom",
                                         "Nintendo Switch Pro Controller"};

// A GUID may occur twice. Entries 22 and 45, counted from 0, are equal, and because the search
// runs from the back, a lookup gives entry 45.
constexpr const char* kBuiltinGuids[] = {
    "8f0e1200000000000000504944564944", "341a3608000000000000504944564944", "ffff0000000000000000504944564944",
    "6d0416c2000000000000504944564944", "0d0f6e00000000000000504944564944", "6d0419c2000000000000504944564944",
    "88880803000000000000504944564944", "4c056802000000000000504944564944", "25090500000000000000504944564944",
    "4c05c405000000000000504944564944", "4c05cc09000000000000504944564944", "4c05a00b000000000000504944564944",
    "6d0418c2000000000000504944564944", "36280100000000000000504944564944", "4f0400b3000000000000504944564944",
    "00f00300000000000000504944564944", "00f0f100000000000000504944564944", "28040140000000000000504944564944",
    "ff113133000000000000504944564944", "8f0e0300000000000000504944564944", "8f0e0d31000000000000504944564944",
    "10080300000000000000504944564944", "79000600000000000000504944564944", "4b12014d000000000000504944564944",
    "d6206dca000000000000504944564944", "a3060cff000000000000504944564944", "4f0415b3000000000000504944564944",
    "6f0e1e01000000000000504944564944", "83056020000000000000504944564944", "10080100000000000000504944564944",
    "49190204000000000000504944564944", "4f0423b3000000000000504944564944", "0d0f4900000000000000504944564944",
    "79004318000000000000504944564944", "79000018000000000000504944564944", "2509e803000000000000504944564944",
    "300f1001000000000000504944564944", "10280900000000000000504944564944", "63252305000000000000504944564944",
    "20380900000000000000504944564944", "02200090000000000000504944564944", "ff113133000000000000504944564944",
    "341a0108000000000000504944564944", "c0111352000000000000504944564944", "100801e5000000000000504944564944",
    "79000600000000000000504944564944", "7e050920000000000000504944564944"};
// Mapping_LoadDatabase loops over the names and uses the same index for the GUIDs, so unequal
// lengths would read past the end of the shorter table. Adding a pad means changing both counts
// here too.
static_assert(std::size(kBuiltinNames) == 47 && std::size(kBuiltinGuids) == 47);

// The common layout of these pads: four face buttons, shoulders and
// triggers on buttons 4-7, back and start on 8 and 9, the pad on hat 0.
constexpr const char* kBuiltinBindings =
    "platform:Windows,x:b2,a:b0,b:b1,y:b3,back:b8,start:b9,dpleft:h0.8,dpdown:h0.4,dpright:h0.2,dpup:h0.1,"
    "leftshoulder:b4,lefttrigger:b5,rightshoulder:b6,righttrigger:b7,leftstick:b10,rightstick:b11,leftx:a0,"
    "lefty:a1,rightx:a2,righty:a3,";

// The cast to unsigned char matters: std::tolower is undefined for negative values other than EOF,
// which a plain char above 127 can become.
bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Reads a decimal number at text[at]; false when there is no digit.
bool ReadNumber(std::string_view text, size_t& at, int32_t* out) {
    // On return, at stands just past the digits, which lets the caller look for what follows the
    // number, such as "~" or ".".
    size_t start = at;
    // The 64-bit sum stops growing once it reaches the 32-bit maximum, so it cannot overflow. For
    // "99999999999" the first loop stops after ten digits at 9999999999, the second skips the last
    // digit, and the result is 2147483647.
    int64_t v = 0;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) && v < 0x7FFFFFFF)
        v = v * 10 + (text[at++] - '0');
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) ++at;
    *out = static_cast<int32_t>(std::min<int64_t>(v, 0x7FFFFFFF));
    // With no digits *out is still set, to 0. Mapping_ParseBinding ignores this return value, so a
    // bare "b" means button 0.
    return at > start;
}

}  // namespace

// The order read is an optional sign, a kind letter, a number, then a suffix. "-a2~" gives flag 2
// for the sign, kind 1, index 2, and adds 4 for the tilde, so flags end as 6. The binding is
// replaced as a whole, and only when the letter is known.
void Mapping_ParseBinding(GamepadBinding& b, std::string_view value) {
    int32_t flags = 0;
    size_t at = 0;
    if (!value.empty() && (value[0] == '+' || value[0] == '-')) {
        flags = value[0] == '+' ? 1 : 2;
        at = 1;
    }
    // An empty value or a lone sign has no letter; the zero character stands in for it and leads
    // to the default case.
    const char letter = at < value.size() ? value[at] : '\0';
    ++at;
    int32_t n = 0;
    switch (letter) {
        case 'a':
            ReadNumber(value, at, &n);
            // The inversion mark follows the number, however many digits it has.
            if (at < value.size() && value[at] == '~') flags |= 4;
            // The mask of -1 marks a binding that is not a hat.
            b = GamepadBinding{1, n, -1, flags};
            return;
        case 'b':
            ReadNumber(value, at, &n);
            b = GamepadBinding{2, n, -1, flags};
            return;
        case 'h': {
            ReadNumber(value, at, &n);
            // The mask stays 0 when no dot follows: "h0.4" gives hat 0 with mask 4, while "h0"
            // gives hat 0 with mask 0.
            int32_t mask = 0;
            if (at < value.size() && value[at] == '.') {
                ++at;
                ReadNumber(value, at, &mask);
            }
            b = GamepadBinding{3, n, mask, flags};
            return;
        }
        default:
            // The view is not zero-terminated, so its length is passed as the precision. The
            // binding keeps its earlier value.
            OutputConsole().Output("Unable to parse gamepad mapping value - %.*s", static_cast<int>(value.size()),
                                   value.data());
            return;
    }
}

std::unique_ptr<GamepadMapping> Mapping_Parse(std::string_view text) {
    const size_t c1 = text.find(',');
    // Only the two commas are required; the GUID or name between them may be empty, so ",," parses
    // to a mapping without bindings.
    if (c1 == std::string_view::npos) return nullptr;
    const size_t c2 = text.find(',', c1 + 1);
    if (c2 == std::string_view::npos) return nullptr;
    auto m = std::make_unique<GamepadMapping>();
    m->guid = std::string(text.substr(0, c1));
    // The length leaves out both commas: in "G,N,a:b0" they are at 1 and 3, which gives one
    // character from position 2, "N".
    m->name = std::string(text.substr(c1 + 1, c2 - c1 - 1));
    size_t at = c2 + 1;
    while (at < text.size()) {
        size_t end = text.find(',', at);
        const bool last = end == std::string_view::npos;
        // The final field may lack a comma and then runs to the end of the text. If the text does
        // end in a comma, at equals the size and the loop stops without an empty field.
        if (last) end = text.size();
        const std::string_view field = text.substr(at, end - at);
        const size_t colon = field.find(':');
        // A field without a colon ends the parse but keeps what was read before it, so
        // "G,N,a:b0,,b:b1" yields only the binding for a.
        if (colon == std::string_view::npos) break;
        const std::string_view key = field.substr(0, colon), value = field.substr(colon + 1);
        if (EqualNoCase(key, "platform")) {
            // Names are matched without regard to case. An unknown platform counts as 0, the same
            // as Windows.
            m->platform = EqualNoCase(value, "windows")    ? 0
                          : EqualNoCase(value, "mac os x") ? 1
                          : EqualNoCase(value, "linux")    ? 6
                          : EqualNoCase(value, "android")  ? 4
                                                           : 0;
        } else if (!value.empty()) {
            // Unknown keys are passed over without a message. When a key is repeated, the later
            // valid value replaces the earlier one.
            for (int e = 0; e < kMappingElements; ++e)
                if (EqualNoCase(key, kElementKeys[e])) {
                    Mapping_ParseBinding(m->bindings[e], value);
                    break;
                }
        }
        if (last) break;
        at = end + 1;
    }
    return m;
}

std::string Mapping_ToString(const GamepadMapping& m) {
    std::string out = m.guid + "," + m.name + ",platform:";
    // The codes match those set in Mapping_Parse, and any other value is written as Windows.
    out += m.platform == 1 ? "Mac OS X" : m.platform == 4 ? "android" : m.platform == 6 ? "linux" : "Windows";
    out += ",";
    for (int e = 0; e < kMappingElements; ++e) {
        const GamepadBinding& b = m.bindings[e];
        // Kind 0 is an element without a binding. Skipping it keeps the line to bindings that can
        // be read back.
        if (b.kind == 0) continue;
        out += kElementKeys[e];
        out += ":";
        // Only the kind, index and hat mask are written. The flags are left out, so a binding read
        // from "-a2~" is listed as "a2".
        if (b.kind == 1)
            out += "a" + std::to_string(b.index);
        else if (b.kind == 2)
            out += "b" + std::to_string(b.index);
        else
            out += "h" + std::to_string(b.index) + "." + std::to_string(b.hatMask);
        out += ",";
    }
    // The line ends in a comma, which Mapping_Parse accepts: button 0 on a for GUID G and name N
    // gives "G,N,platform:Windows,a:b0,".
    return out;
}

void Mapping_AddToDatabase(std::unique_ptr<GamepadMapping> mapping) {
    if (!mapping) return;
    // Set for database entries alone; a mapping straight from Mapping_Parse still has it false.
    mapping->shared = true;
    // The back of the vector is the head of the database, as lookups and the listing go in
    // reverse.
    g_Database.push_back(std::move(mapping));
}

int Mapping_ParseDatabase(std::string_view text) {
    int count = 0;
    size_t at = 0;
    while (at < text.size()) {
        // Either line-ending character ends a line, so Unix and Windows files both work and no
        // carriage return is left in the last value.
        size_t end = text.find_first_of("\r\n", at);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(at, end - at);
        // A whole run of line ends is skipped at once: in "a\r\n\r\nb" the line ends at 1 and the
        // next starts at 5. An empty line is therefore seen only when the text begins with a line
        // break.
        at = text.find_first_not_of("\r\n", end);
        if (at == std::string_view::npos) at = text.size();
        if (line.empty() || line[0] == '#') continue;
        // A bad line is logged and passed over, so it does not stop the lines after it. Only
        // mappings really added are counted.
        if (auto m = Mapping_Parse(line)) {
            Mapping_AddToDatabase(std::move(m));
            ++count;
        } else {
            DebugConsole().Output("Unable to parse mapping string - %.*s\n", static_cast<int>(line.size()),
                                  line.data());
        }
    }
    return count;
}

int Mapping_LoadFile(const char* name) {
    std::optional<FileBytes> bytes;
    // The save area comes first, so a file there hides a bundled one of the same name. The bundle
    // is not tried when the save file exists but cannot be read.
    if (LoadSave_SaveFileExists(name))
        bytes = LoadSave_ReadSaveFile(name);
    else if (LoadSave_BundleFileExists(name))
        bytes = LoadSave_ReadBundleFile(name);
    if (!bytes) return 0;
    return Mapping_ParseDatabase(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

// The pointer refers to an object owned by the database. Adding mappings does not move that
// object, since the vector holds unique_ptrs, but Mapping_FreeDatabase destroys it.
const GamepadMapping* Mapping_FindForGUID(const std::string& guidText) {
    constexpr int kOs = 0;  // os_type on this engine
    OutputConsole().Output("checking for mapping for %s on %d\n", guidText.c_str(), kOs);
    for (auto newest = g_Database.rbegin(); newest != g_Database.rend(); ++newest) {
        const GamepadMapping& m = **newest;
        OutputConsole().Output("checking against os=%d, guid=%s\n", m.platform, m.guid.c_str());
        // Entries for other platforms stay in the list and in its text but are never returned
        // here.
        if (m.platform == kOs && EqualNoCase(m.guid, guidText)) return &m;
    }
    return nullptr;
}

std::string Mapping_DatabaseText() {
    std::string out;
    // Newest first, the reverse of the order Mapping_ParseDatabase adds in. Loading this text
    // again would turn round which of two equal GUIDs wins.
    for (auto newest = g_Database.rbegin(); newest != g_Database.rend(); ++newest)
        out += Mapping_ToString(**newest) + "\n";
    return out;
}

void Mapping_LoadDatabase() {
    std::string text = "# Windows - DINPUT\n";
    // Each line is GUID, name and the shared bindings, joined by commas as Mapping_Parse expects.
    // Going through the parser gives built-in pads the same treatment as those from a file.
    for (size_t i = 0; i < std::size(kBuiltinNames); ++i)
        text += std::string(kBuiltinGuids[i]) + "," + kBuiltinNames[i] + "," + kBuiltinBindings + "\n";
    Mapping_ParseDatabase(text);
    // The file is optional: when it is missing this adds nothing, and the count is not needed.
    Mapping_LoadFile("gamecontrollerdb.txt");
    // Read last, so it overrides both the built-in lines and the file for its GUID. The whole
    // value is parsed as one mapping, and an unset variable gives null and is skipped.
    if (const char* env = std::getenv("SDL_GAMECONTROLLERCONFIG")) {
        if (auto m = Mapping_Parse(env))
            Mapping_AddToDatabase(std::move(m));
        else
            DebugConsole().Output("Unable to parse mapping string - %s\n", env);
    }
}

// Ends the life of the mappings, and with them the pointers that Mapping_FindForGUID returned.
void Mapping_FreeDatabase() { g_Database.clear(); }
