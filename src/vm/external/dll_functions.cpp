#include "vm/external/dll_functions.h"

#include <dlfcn.h>
#include <ffi.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <memory>
#include <utility>

#include "platform/console.h"
#include "platform/save_area.h"
#include "values/getters.h"

namespace {

// One successful definition. An id is the entry's index; entries are never
// removed while the game runs, a free only clears the module handle.
struct DllFunction {
    std::string path;        // resolved path the library was loaded from
    void* module = nullptr;  // dlopen handle, null once freed (not owned: never closed at exit)
    std::string name;
    void* procedure = nullptr;
    bool decorated = false;  // found only as "_name@bytes"
    int32_t count = 0;
    std::array<int32_t, kDllMaxArguments> kinds{};  // 0 real, else string
    int32_t resultKind = 0;                         // 0 real, 1 string
};

std::vector<std::unique_ptr<DllFunction>>& Functions() {
    static std::vector<std::unique_ptr<DllFunction>> list;
    return list;
}

bool g_callsSkipped = false;

// dlopen with the library's folder as the current folder for the load, so
// a library that opens files next to itself by relative name finds them.
void* OpenLibrary(const std::string& path, int* errorCode) {
    std::string folder;
    if (const size_t slash = path.find_last_of('/'); slash != std::string::npos)
        folder = path.substr(0, slash + 1);
    else if (const size_t back = path.find_last_of('\\'); back != std::string::npos)
        folder = path.substr(0, back + 1);
    std::array<char, 4096> saved{};
    const bool haveSaved = getcwd(saved.data(), saved.size()) != nullptr;
    const bool moved = !folder.empty() && chdir(folder.c_str()) == 0;
    errno = 0;
    // A name with a folder opens that file; dlopen resolves a bare name
    // through the library search path, so a bare name is taken from the
    // current folder first.
    std::string target = path;
    if (path.find('/') == std::string::npos && access(path.c_str(), F_OK) == 0) target = "./" + path;
    void* module = dlopen(target.c_str(), RTLD_NOW | RTLD_LOCAL);
    *errorCode = module ? 0 : (errno != 0 ? errno : ENOENT);
    if (moved && haveSaved && chdir(saved.data()) != 0) DebugConsole().Output("Could not restore the current folder\n");
    return module;
}

// The path a definition loads: the save-area copy of the file, else the
// bundle copy, else the name unchanged.
std::string ResolvePath(const char* path) {
    std::string resolved;
    if (LoadSave_SaveFileExists(path))
        resolved = LoadSave_ResolveSavePath(path);
    else if (LoadSave_BundleFileExists(path))
        resolved = LoadSave_ResolveBundlePath(path);
    if (resolved.empty()) resolved = path;
    if (resolved.size() > 1023) resolved.resize(1023);
    return resolved;
}

bool EndsWithDll(const std::string& path) {
    if (path.size() < 4) return false;
    std::string tail = path.substr(path.size() - 4);
    for (char& c : tail) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return tail == ".dll";
}

// The callbacks handed over as plain C functions.
extern "C" void DllCallbackPost(int mapId, int subtype) {
    if (DLL_CallbackHost().postAsyncMap) DLL_CallbackHost().postAsyncMap(mapId, subtype);
}

void RegisterCallbacks(void* procedure) {
    const DllCallbackHost& host = DLL_CallbackHost();
    void* pointers[4] = {reinterpret_cast<void*>(&DllCallbackPost), reinterpret_cast<void*>(host.createMap),
                         reinterpret_cast<void*>(host.addReal), reinterpret_cast<void*>(host.addString)};
    ffi_cif cif;
    std::array<ffi_type*, 4> types = {&ffi_type_pointer, &ffi_type_pointer, &ffi_type_pointer, &ffi_type_pointer};
    std::array<void*, 4> values = {&pointers[0], &pointers[1], &pointers[2], &pointers[3]};
    if (ffi_prep_cif(&cif, FFI_DEFAULT_ABI, 4, &ffi_type_void, types.data()) != FFI_OK) return;
    ffi_call(&cif, FFI_FN(procedure), nullptr, values.data());
}

}  // namespace

DllCallbackHost& DLL_CallbackHost() {
    static DllCallbackHost host;
    return host;
}

void DLL_SetCallsSkipped(bool skipped) { g_callsSkipped = skipped; }

int32_t DLL_Count() { return static_cast<int32_t>(Functions().size()); }

void DLL_FreeAll() { Functions().clear(); }

int32_t DLL_Define(const char* path, const char* name, int32_t /*convention*/, int32_t count, const int32_t* kinds,
                   int32_t resultKind) {
    const char* shownName = name ? name : "";
    if (count > kDllMaxArguments) {
        DebugConsole().Output("ERROR :: DLL_Define :: function %s has too many parameters (limit 16) - has %d\n",
                              shownName, count);
        return -1;
    }
    if (count < 0) count = 0;
    if (count > 4) {
        for (int i = 0; i < count; ++i) {
            if (kinds[i] != 0) {
                DebugConsole().Output(
                    "ERROR :: DLL_Define :: function %s has more than 4 parameters and they are not all numbers\n",
                    shownName);
                return -1;
            }
        }
    }
    if (path == nullptr || name == nullptr) return -1;
    std::string resolved = ResolvePath(path);

    // A library already loaded for this path is shared; the last definition
    // of the path decides.
    void* module = nullptr;
    for (const auto& entry : Functions())
        if (entry->path == resolved) module = entry->module;
    if (module == nullptr) {
        int errorCode = 0;
        module = OpenLibrary(resolved, &errorCode);
        if (module == nullptr && EndsWithDll(path)) {
            const std::string so = std::string(path).substr(0, std::strlen(path) - 4) + ".so";
            const std::string soResolved = ResolvePath(so.c_str());
            for (const auto& entry : Functions())
                if (entry->path == soResolved) module = entry->module;
            int soError = 0;
            if (module == nullptr) module = OpenLibrary(soResolved, &soError);
            if (module != nullptr) resolved = soResolved;
        }
        if (module == nullptr) {
            OutputConsole().Output("LoadLibraryA failed with error code %d\n", errorCode);
            return -1;
        }
    }

    auto entry = std::make_unique<DllFunction>();
    entry->path = resolved;
    entry->module = module;
    entry->name = name;
    entry->procedure = dlsym(module, name);
    if (entry->procedure == nullptr) {
        int bytes = 0;
        for (int i = 0; i < count; ++i) bytes += kinds[i] == 0 ? 8 : 4;
        const std::string decorated = "_" + std::string(name) + "@" + std::to_string(bytes);
        entry->procedure = dlsym(module, decorated.c_str());
        entry->decorated = true;
    }
    if (entry->procedure == nullptr) return -1;
    entry->count = count;
    for (int i = 0; i < count; ++i) entry->kinds[static_cast<size_t>(i)] = kinds[i];
    entry->resultKind = resultKind;
    void* procedure = entry->procedure;
    Functions().push_back(std::move(entry));
    if (std::strstr(name, "RegisterCallbacks") != nullptr) RegisterCallbacks(procedure);
    return static_cast<int32_t>(Functions().size()) - 1;
}

void DLL_Call(int32_t id, int32_t count, const KXValue* args, KXValue* result) {
    KXValue_Release(result);
    KXValue_SetReal(result, 0.0);
    if (id < 0 || id >= DLL_Count()) return;
    const DllFunction& f = *Functions()[static_cast<size_t>(id)];
    if (count != f.count || f.module == nullptr || g_callsSkipped) return;

    // Reals and text pointers in declaration order; a value of another kind
    // than its parameter wants passes as 0 or as a null pointer.
    std::array<double, kDllMaxArguments> reals{};
    std::array<const void*, kDllMaxArguments> pointers{};
    std::array<ffi_type*, kDllMaxArguments> types{};
    std::array<void*, kDllMaxArguments> values{};
    for (int i = 0; i < count; ++i) {
        const size_t k = static_cast<size_t>(i);
        const KXValue* v = &args[i];
        const uint32_t kind = KXValue_Kind(v);
        if (f.kinds[k] == 0) {
            if (kind == VALUE_REAL || kind == VALUE_INT32 || kind == VALUE_INT64 || kind == VALUE_BOOL)
                reals[k] = KXGR(args, i);
            types[k] = &ffi_type_double;
            values[k] = &reals[k];
        } else {
            if (kind == VALUE_STRING)
                pointers[k] = v->pRefString ? v->pRefString->m_Thing : nullptr;
            else if (v->kind == VALUE_PTR)
                pointers[k] = v->ptr;
            types[k] = &ffi_type_pointer;
            values[k] = &pointers[k];
        }
    }
    ffi_cif cif;
    ffi_type* resultType = f.resultKind == 1 ? &ffi_type_pointer : &ffi_type_double;
    if (ffi_prep_cif(&cif, FFI_DEFAULT_ABI, static_cast<unsigned>(count), resultType, types.data()) != FFI_OK) return;
    if (f.resultKind == 1) {
        const char* text = nullptr;
        ffi_call(&cif, FFI_FN(f.procedure), &text, values.data());
        if (text != nullptr) {
            KXValue_SetString(result, text);
        } else {
            result->v64 = 0;
            result->pRefString = nullptr;
            result->flags = 0;
            result->kind = VALUE_STRING;
        }
    } else {
        double value = 0;
        ffi_call(&cif, FFI_FN(f.procedure), &value, values.data());
        KXValue_SetReal(result, value);
    }
}

void DLL_Free(const char* path) {
    if (path == nullptr) return;
    // The name the game gives matches the path a definition of that same
    // name resolved to, as well as that path written out.
    const std::string resolved = ResolvePath(path);
    std::string soResolved;
    if (EndsWithDll(path)) {
        const std::string so = std::string(path).substr(0, std::strlen(path) - 4) + ".so";
        soResolved = ResolvePath(so.c_str());
    }
    bool closed = false;
    for (const auto& entry : Functions()) {
        if (entry->module == nullptr) continue;
        if (entry->path != path && entry->path != resolved && (soResolved.empty() || entry->path != soResolved))
            continue;
        if (!closed) dlclose(entry->module);
        closed = true;
        entry->module = nullptr;
    }
}
