/*
 * Reads extension packages from the EXTN chunk, binds their functions to dynamic libraries and
 * calls them by id. Extension_Load builds a tree of packages, files and functions;
 * Extension_Prepare then walks it to fill the id bindings, and must run before
 * Extension_CallFunction can succeed. The initialization and finalization passes go through the
 * same tree, trying a script of the given name before an extension function. All of this shares
 * g_Extensions, which each load clears first.
 */
#include "resources/extension.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <unordered_map>

#include "platform/program_paths.h"
#include "platform/random.h"
#include "resources/script.h"
#include "values/instance.h"
#include "vm/errors.h"
#include "vm/external/dll_functions.h"

namespace {

constexpr uint32_t kTagEXTN = ChunkTag("EXTN");

// The binding of each function id: its DLL function id (-1 when binding
// failed) and binding kind (-1 until bound, 0 once bound to a library
// function).
struct ExtensionBinding {
    // The defaults describe an unbound function; Extension_CallFunction accepts an entry only when
    // kind is 0.
    int32_t dllId = -1;
    int32_t kind = -1;
};

// The package table (a slot may be empty) and the bindings by extension
// id. Ids come from the file and may be any 32-bit value, so the bindings
// hold the ids that exist rather than one entry for every id up to the
// highest (a single large id would otherwise ask for gigabytes).
// Extension_Clear() (at a load and at shut-down) leaves the state of
// process start.
struct ExtensionTable {
    std::vector<std::unique_ptr<CExtensionPackage>> packages;
    // Upper bound for ids accepted by Extension_CallFunction. An id below it may still have no
    // binding, since ids can have gaps.
    int32_t highestId = 0;
    std::unordered_map<int32_t, ExtensionBinding> bindings;

    void Reset() { *this = ExtensionTable{}; }
};
ExtensionTable g_Extensions;

// Bounds-checked reads of the record fields; a fault sets the load error.
bool Word(uint32_t offset, uint32_t* out) {
    const FileImage& f = GameFile();
    if (!f.Fits(offset, 4)) {
        LoadError_Set(kTagEXTN, "field at offset %u lies outside the file", offset);
        return false;
    }
    *out = f.U32(offset);
    return true;
}

// Copies the text into the record, so it does not depend on the file image afterwards. A null
// string from a successful read becomes an empty one.
bool Text(uint32_t fieldOffset, const char* what, std::string* out) {
    const char* text = nullptr;
    if (!ReadStringField(kTagEXTN, fieldOffset, what, &text)) return false;
    *out = text ? text : "";
    return true;
}

// Reads six fixed words (name, id, kind, return type, external name, argument count), followed by
// the argument types from offset 24. The third type, for example, is at rec + 32.
bool ReadFunction(uint32_t rec, CExtensionFunction& fn) {
    uint32_t id = 0, kind = 0, ret = 0, count = 0;
    if (!Text(rec, "function name", &fn.name) || !Word(rec + 4, &id) || !Word(rec + 8, &kind) ||
        !Word(rec + 12, &ret) || !Text(rec + 16, "external name", &fn.externalName) || !Word(rec + 20, &count))
        return false;
    fn.id = static_cast<int32_t>(id);
    fn.kind = static_cast<int32_t>(kind);
    fn.returnType = static_cast<int32_t>(ret);
    fn.argumentCount = static_cast<int32_t>(count);
    // Stores at most kExtensionMaxArgumentTypes types, the size of the array, although
    // argumentCount keeps the full number from the file. A negative count reads no types.
    for (int32_t k = 0; k < fn.argumentCount && k < kExtensionMaxArgumentTypes; ++k) {
        uint32_t type = 0;
        if (!Word(rec + 24 + 4 * static_cast<uint32_t>(k), &type)) return false;
        fn.argumentTypes[k] = static_cast<int32_t>(type);
    }
    return true;
}

// A file record has five fixed words, then the offsets of its function records from offset 20. A
// count of zero or less is a valid file without functions.
bool ReadFile(uint32_t rec, CExtensionFile& file) {
    uint32_t kind = 0, count = 0;
    if (!Text(rec, "file name", &file.fileName) || !Text(rec + 4, "finalization name", &file.finalFunction) ||
        !Text(rec + 8, "initialization name", &file.initFunction) || !Word(rec + 12, &kind) || !Word(rec + 16, &count))
        return false;
    file.kind = static_cast<int32_t>(kind);
    const int32_t m = static_cast<int32_t>(count);
    if (m <= 0) return true;
    // The whole offset list is checked before anything is allocated, so a huge count fails at
    // once. The 64-bit product matters: a count of 0x40000000 times 4 would wrap to 0 in 32 bits
    // and pass.
    if (!GameFile().Fits(rec + 20, 4ull * static_cast<uint32_t>(m))) {
        LoadError_Set(kTagEXTN, "file '%s' lists %d functions past the end of the file", file.fileName.c_str(), m);
        return false;
    }
    for (int32_t j = 0; j < m; ++j) {
        auto fn = std::make_unique<CExtensionFunction>();
        uint32_t at = 0;
        if (!Word(rec + 20 + 4 * static_cast<uint32_t>(j), &at)) return false;
        // A zero offset still adds a function with default fields, so positions in the list match
        // the file.
        if (at != 0 && !ReadFunction(at, *fn)) return false;
        file.functions.push_back(std::move(fn));
    }
    return true;
}

// Same pattern as ReadFile, one level up: four fixed words, then file record offsets from offset
// 16, where a zero offset adds a default file.
bool ReadPackage(uint32_t rec, CExtensionPackage& package) {
    uint32_t count = 0;
    if (!Text(rec, "package name", &package.name) || !Text(rec + 4, "package text", &package.secondText) ||
        !Text(rec + 8, "package text", &package.thirdText) || !Word(rec + 12, &count))
        return false;
    const int32_t n = static_cast<int32_t>(count);
    if (n <= 0) return true;
    if (!GameFile().Fits(rec + 16, 4ull * static_cast<uint32_t>(n))) {
        LoadError_Set(kTagEXTN, "package '%s' lists %d files past the end of the file", package.name.c_str(), n);
        return false;
    }
    for (int32_t i = 0; i < n; ++i) {
        auto file = std::make_unique<CExtensionFile>();
        uint32_t at = 0;
        if (!Word(rec + 16 + 4 * static_cast<uint32_t>(i), &at)) return false;
        if (at != 0 && !ReadFile(at, *file)) return false;
        package.files.push_back(std::move(file));
    }
    return true;
}

// Runs one file's initialization or finalization function on a temporary
// instance of object 0 that belongs to no list.
bool RunFileFunction(const CExtensionPackage& package, const std::string& name, bool init) {
    DiscardedInstance temp = MakeStandInInstance(0);
    // A script takes precedence over an extension function of the same name. Only the script
    // receives the temporary instance, as both self and other.
    if (const int script = Script_FindByName(name.c_str()); script >= 0) {
        KXValue result;
        KXValue_SetReal(&result, 0);
        const bool ok = Script_Execute(script, temp.get(), temp.get(), 0, &result, nullptr);
        KXValue_Release(&result);
        if (!ok) {
            Error_Show(Error_State().lastError.c_str(), true);
            return false;
        }
        return true;
    }
    // The search covers just the package that owns the file, so a function in another package is
    // not found.
    const CExtensionFunction* fn = package.FindByName(name.c_str());
    if (fn == nullptr) {
        char text[1024];
        std::snprintf(
            text, sizeof text,
            init ? "Could not locate initialization function %s" : "Could not locate finalization function %s",
            name.c_str());
        Error_Show(text, true);
        return false;
    }
    KXValue result;
    KXValue_SetReal(&result, 0);
    KXValue none;
    KXValue_SetUndefined(&none);
    Extension_CallFunction(fn->id, 0, &none, &result);
    KXValue_Release(&result);
    return true;
}

// Walks packages and files in table order for both passes; finalization is not run in reverse.
// Empty names are skipped, and the first failure ends the pass, leaving later files untouched.
bool RunFileFunctions(bool init) {
    for (const auto& package : g_Extensions.packages) {
        if (!package) continue;
        for (const auto& file : package->files) {
            const std::string& name = init ? file->initFunction : file->finalFunction;
            if (name.empty()) continue;
            if (!RunFileFunction(*package, name, init)) return false;
        }
    }
    return true;
}

}  // namespace

// Returns the first match in file order, or null. The pointer belongs to the package and ends with
// it.
const CExtensionFunction* CExtensionPackage::FindById(int32_t id) const {
    for (const auto& file : files)
        for (const auto& fn : file->functions)
            if (fn->id == id) return fn.get();
    return nullptr;
}

// Compares whole names, case included. The name must not be null, because it is compared with a
// std::string.
const CExtensionFunction* CExtensionPackage::FindByName(const char* wanted) const {
    for (const auto& file : files)
        for (const auto& fn : file->functions)
            if (fn->name == wanted) return fn.get();
    return nullptr;
}

void Extension_Clear() { g_Extensions.Reset(); }

// Fills the table only; no library is touched until Extension_Prepare. If a record is bad, loading
// stops and the packages read before it stay in the table until the next clear.
bool Extension_Load(const ChunkView& chunk) {
    Extension_Clear();
    if (chunk.length == 0) return true;  // an empty chunk lists no packages
    uint32_t count = 0, first = 0;
    if (!ReadCountedWords(chunk, &count, &first)) return false;
    g_Extensions.packages.resize(count);
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t rec = GameFile().U32(first + 4 * i);
        // A zero offset leaves a null slot, so package indices keep the file's numbering; every
        // loop over the table therefore tests for null.
        if (rec == 0) continue;
        auto package = std::make_unique<CExtensionPackage>();
        package->name = "temp" + std::to_string(Random_Int(999));
        if (!ReadPackage(rec, *package)) return false;
        g_Extensions.packages[i] = std::move(package);
    }
    return true;
}

// Rebuilds the highest id and all bindings from the loaded packages, so it must follow
// Extension_Load. Removing a package empties its slot without shifting the others.
bool Extension_Prepare() {
    // The engine's own package plays no part in a run.
    for (auto& package : g_Extensions.packages)
        if (package && package->name == "TeskGames") package.reset();
    g_Extensions.highestId = 0;
    for (const auto& package : g_Extensions.packages) {
        if (!package) continue;
        for (const auto& file : package->files)
            for (const auto& fn : file->functions) g_Extensions.highestId = std::max(g_Extensions.highestId, fn->id);
    }
    g_Extensions.bindings.clear();
    for (const auto& package : g_Extensions.packages) {
        if (!package) continue;
        const std::string& folder = GetGameDirectory();
        for (const auto& file : package->files) {
            for (const auto& fn : file->functions) {
                int32_t kinds[kExtensionMaxArgumentTypes] = {};
                // Argument types are reduced to two values for DLL_Define: 1 stays 1 and anything
                // else becomes 0. The return type is treated the same way below.
                for (int k = 0; k < kExtensionMaxArgumentTypes; ++k) kinds[k] = fn->argumentTypes[k] == 1 ? 1 : 0;
                // The folder and file name are joined as they are, with no separator added. The
                // result is cut to at most 1023 characters.
                std::string path = folder + file->fileName;
                if (path.size() > 1023) path.resize(1023);
                const int32_t dll = DLL_Define(path.c_str(), fn->externalName.c_str(), fn->kind == 12 ? 0 : 1,
                                               fn->argumentCount, kinds, fn->returnType == 1 ? 1 : 0);
                // A function with a negative id has been defined by now but gets no binding, so it
                // cannot be called by id. When two functions share an id, the later one replaces
                // the earlier.
                if (fn->id < 0) continue;
                g_Extensions.bindings[fn->id] = ExtensionBinding{dll, 0};
            }
        }
    }
    return true;
}

bool Extension_RunInitFunctions() { return RunFileFunctions(true); }
bool Extension_RunFinalFunctions() { return RunFileFunctions(false); }

// Returns false, leaving the result untouched, for an id that was never bound. True means only
// that a binding was found and the call was passed on, not that the library call succeeded.
bool Extension_CallFunction(int32_t id, int32_t argc, KXValue* args, KXValue* result) {
    if (id < 0 || id > g_Extensions.highestId) return false;
    auto it = g_Extensions.bindings.find(id);
    if (it == g_Extensions.bindings.end() || it->second.kind != 0) return false;
    DLL_Call(it->second.dllId, argc, args, result);
    return true;
}

// Gives -100 when no package has the id. A negative count is remembered but does not end the
// search: if one package gives -1 and a later one gives 2, the answer is 2; without the later one
// it is -1.
int32_t Extension_GetFunctionArgCount(int32_t id) {
    int32_t result = -100;
    for (const auto& package : g_Extensions.packages) {
        if (!package) continue;
        if (const CExtensionFunction* fn = package->FindById(id)) result = fn->argumentCount;
        if (result >= 0) break;
    }
    return result;
}

// Takes the first name match of each package, and moves on to the next package when that match has
// a negative id, since such functions have no binding.
int32_t Extension_FindFunctionId(const char* name) {
    if (name == nullptr) return -1;
    for (const auto& package : g_Extensions.packages) {
        if (!package) continue;
        if (const CExtensionFunction* fn = package->FindByName(name); fn != nullptr && fn->id >= 0) return fn->id;
    }
    return -1;
}

// Counts slots, including empty ones, so it is the bound for Extension_Package rather than the
// number of usable packages.
int32_t Extension_PackageCount() { return static_cast<int32_t>(g_Extensions.packages.size()); }

// Null means either an index out of range or an empty slot. The table keeps ownership, so the
// pointer must not be held across a clear or a new load.
const CExtensionPackage* Extension_Package(int32_t index) {
    return index >= 0 && static_cast<size_t>(index) < g_Extensions.packages.size()
               ? g_Extensions.packages[static_cast<size_t>(index)].get()
               : nullptr;
}
