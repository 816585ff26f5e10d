// The INI, JSON, CSV and zip members of the file family.
#include <zip.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "ds/csv_grid.h"
#include "ds/file_builtins.h"
#include "ds/file_state.h"
#include "ds/json_convert.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/ini_file.h"
#include "platform/memory_manager.h"
#include "platform/save_area.h"
#include "vm/errors.h"

namespace {

// A reference to the owner in the run record, so callers can test it, replace it or empty it in
// place. At most one INI file is open at a time.
std::unique_ptr<IniFile>& OpenIni() { return File_Run().ini; }

// Gives the open INI file, or reports the caller's message and gives null. Every caller has to
// test the result before using it.
IniFile* IniFor(const char* message) {
    if (!OpenIni()) Error_ReportRuntime(message, false);
    return OpenIni().get();
}

constexpr char kReadMessage[] = "Trying to read from undefined INI file";
constexpr char kChangeMessage[] = "Trying to change undefined INI file";

// Flush has to come before the reset, since the content lives only in the object being dropped.
// Does nothing when no INI file is open, so both open functions call it without a test.
void CloseIni() {
    if (OpenIni()) OpenIni()->Flush();
    OpenIni().reset();
}

// Largest entry a zip may unpack.
constexpr zip_uint64_t kZipEntryMax = 1u << 30;

// A zip entry name that stays inside the destination folder: relative, no
// ".." step, no control characters.
bool SafeEntryName(std::string& name) {
    // The name is rewritten in place, so the caller builds its target path from the same form that
    // the checks below have seen.
    name = Path_ToSlashes(name);
    if (name.empty() || name[0] == '/' || !File_NameAcceptable(name.c_str())) return false;
    // Refuses a drive prefix, as in "C:x".
    if (name.size() > 1 && name[1] == ':') return false;
    size_t start = 0;
    // Walks the name one step at a time between slashes. "a/../b" gives "a", then "..", and is
    // refused, while "a..b" is a single step and passes. A trailing slash leaves start equal to
    // the size, which compares as an empty step and ends the loop.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0 && end - start == 2) return false;
        start = end + 1;
    }
    return true;
}

}  // namespace

// Unpacks every entry of the archive into the folder; the entry count, 0 when
// the archive does not open. Entries that would leave the folder are skipped.
int Command_Unzip(const std::string& archive, const std::string& destination) {
    int error = 0;
    zip_t* zip = zip_open(archive.c_str(), ZIP_RDONLY, &error);
    if (zip == nullptr) return 0;
    // This count is the result, skipped entries included: an archive of 5 entries with 2 skipped
    // still gives 5.
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* raw = zip_get_name(zip, static_cast<zip_uint64_t>(i), 0);
        // A name that cannot be read becomes the empty text, which SafeEntryName refuses, so the
        // entry is skipped.
        std::string name = raw ? raw : "";
        if (!SafeEntryName(name)) {
            DebugConsole().Output("zip: skipping entry '%s'\n", raw ? raw : "");
            continue;
        }
        const std::string target = destination + "/" + name;
        // Entries of size 0 (folders, empty files) are skipped: writing a
        // file creates the folders it needs.
        zip_stat_t st;
        // st.size means something only when ZIP_STAT_SIZE is set in st.valid, so the flag is
        // tested first. The limit of 1,073,741,824 bytes is tested before the buffer of that size
        // is allocated. name.back() has a character to read because empty names were skipped
        // above.
        if (zip_stat_index(zip, static_cast<zip_uint64_t>(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) ||
            st.size == 0 || st.size > kZipEntryMax || name.back() == '/')
            continue;
        zip_file_t* file = zip_fopen_index(zip, static_cast<zip_uint64_t>(i), 0);
        if (file == nullptr) continue;
        std::vector<uint8_t> bytes(static_cast<size_t>(st.size));
        // The whole entry is read in one call. A failed or short read skips the entry, so no
        // partly filled file is written.
        const zip_int64_t got = zip_fread(file, bytes.data(), bytes.size());
        zip_fclose(file);
        if (got < 0 || static_cast<zip_uint64_t>(got) != st.size) continue;
        LoadSave_WriteFile(target.c_str(), bytes.data(), bytes.size());
    }
    // Closes the archive and frees it without trying to write anything back.
    zip_discard(zip);
    return static_cast<int>(count);
}

// The name is checked before CloseIni, so a refused name leaves the INI file that was open in
// place. Otherwise the earlier one is flushed first.
BUILTIN_FUNCTION(F_IniOpen) {
    const char* name = File_NameArg(args, 0);
    if (name == nullptr) return;
    CloseIni();
    OpenIni() = std::make_unique<IniFile>(name);
}

// Fills an INI file from text instead of from a name. A null text gives an empty one.
BUILTIN_FUNCTION(F_IniOpenFromString) {
    const char* text = KXGS(args, 0);
    CloseIni();
    OpenIni() = std::make_unique<IniFile>(IniFile::IniFileEmpty());
    OpenIni()->OpenFromString(text ? text : "");
}

// The empty text is stored first, so closing with nothing open gives "" and no error. The text
// from Flush is kept in a local because the object is gone after the reset.
BUILTIN_FUNCTION(F_IniClose) {
    SetResultString(result, "");
    if (!OpenIni()) return;
    const std::string text = OpenIni()->Flush();
    OpenIni().reset();
    SetResultString(result, text);
}

BUILTIN_FUNCTION(F_IniReadString) {
    IniFile* ini = IniFor(kReadMessage);
    if (ini == nullptr) return;
    if (IniKey* key = ini->FindKey(KXGS(args, 0), KXGS(args, 1))) {
        SetResultString(result, key->value);
        return;
    }
    // No such key: the default is turned into text whatever kind of value it is. The append
    // allocates the buffer through these three variables, and it has to be released with MemFree
    // once the result is set.
    char* start = nullptr;
    char* position = nullptr;
    int capacity = 0;
    KXValue_AppendText(&position, &start, &capacity, &args[2]);
    SetResultString(result, start ? start : "");
    MemFree(start);
}

// The default is stored first and stays when no INI file is open or the key is missing. A key that
// exists but holds no number gives 0 from atof, not the default; "12abc" gives 12.
BUILTIN_FUNCTION(F_IniReadReal) {
    IniFile* ini = IniFor(kReadMessage);
    const double def = KXGR(args, 2);
    SetResultReal(result, def);
    if (ini == nullptr) return;
    if (IniKey* key = ini->FindKey(KXGS(args, 0), KXGS(args, 1))) SetResultReal(result, std::atof(key->value.c_str()));
}

BUILTIN_FUNCTION(F_IniWriteString) {
    if (IniFile* ini = IniFor(kChangeMessage)) ini->WriteString(KXGS(args, 0), KXGS(args, 1), KXGS(args, 2));
}

// Stores six decimals: 0.1 becomes "0.100000" and 0.0000001 becomes "0.000000".
BUILTIN_FUNCTION(F_IniWriteReal) {
    IniFile* ini = IniFor(kChangeMessage);
    if (ini == nullptr) return;
    char text[256];
    std::snprintf(text, sizeof text, "%f", KXGR(args, 2));
    ini->WriteString(KXGS(args, 0), KXGS(args, 1), text);
}

BUILTIN_FUNCTION(F_IniKeyExists) {
    if (IniFile* ini = IniFor(kReadMessage)) SetResultReal(result, ini->FindKey(KXGS(args, 0), KXGS(args, 1)) ? 1 : 0);
}

BUILTIN_FUNCTION(F_IniSectionExists) {
    if (IniFile* ini = IniFor(kReadMessage)) SetResultReal(result, ini->FindSection(KXGS(args, 0)) ? 1 : 0);
}

BUILTIN_FUNCTION(F_IniKeyDelete) {
    if (IniFile* ini = IniFor(kChangeMessage)) ini->DeleteKey(KXGS(args, 0), KXGS(args, 1));
}

BUILTIN_FUNCTION(F_IniSectionDelete) {
    if (IniFile* ini = IniFor(kChangeMessage)) ini->DeleteSection(KXGS(args, 0));
}

// A map that cannot be converted gives the empty text, and the reason is reported afterwards.
BUILTIN_FUNCTION(F_JsonEncode) {
    std::string error;
    SetResultString(result, Json_MapToText(KXGI32(args, 0), &error).value_or(""));
    if (!error.empty()) Error_ReportRuntime(("json_encode - " + error).c_str(), false);
}

BUILTIN_FUNCTION(F_JsonDecode) {
    if (KXValue_Kind(&args[0]) == VALUE_STRING && KXValue_GetString(&args[0]) != nullptr) {
        SetResultReal(result, Json_Decode(KXValue_GetString(&args[0])));
        return;
    }
    // A number is wrapped as a map with one key, so 5 becomes { "default" : "5.00" }. The longest
    // finite double takes 313 characters here; with 18 for the wrapping and the end mark that is
    // 332, within the 400.
    char text[400];
    std::snprintf(text, sizeof text, "{ \"default\" : \"%.2f\" }", KXGR(args, 0));
    SetResultReal(result, Json_Decode(text));
}

// An argument that is not a string is reported; a refused name gives -1 without a report.
BUILTIN_FUNCTION(F_LoadCsv) {
    if (KXValue_Kind(&args[0]) != VALUE_STRING) {
        Error_ReportRuntime("load_csv - parameter should be a filename", false);
        SetResultReal(result, -1);
        return;
    }
    const char* name = File_NameArg(args, 0);
    SetResultReal(result, name ? LoadCSV(name) : -1);
}

BUILTIN_FUNCTION(F_ZipUnzip) {
    const char* name = File_NameArg(args, 0);
    const char* folder = File_NameArg(args, 1);
    if (name == nullptr || folder == nullptr) return;
    std::string archive;
    // The save area wins over the bundle. With the file in neither, the save path is used, and
    // Command_Unzip gives 0 when it cannot open it. The folder is resolved in the save area alone.
    if (LoadSave_SaveFileExists(name))
        archive = LoadSave_ResolveSavePath(name);
    else if (LoadSave_BundleFileExists(name))
        archive = LoadSave_FindBundleFile(name);
    else
        archive = LoadSave_ResolveSavePath(name);
    const std::string destination = LoadSave_ResolveSavePath(folder);
    if (archive.empty() || destination.empty()) return;
    SetResultReal(result, Command_Unzip(archive, destination));
}
