/*
 * Writes a map as a check block followed by base64 of its JSON text, to a file or a buffer, and
 * reads it back. Both save built-ins get their text from SecureText, and both load built-ins pass
 * their bytes to MapFromSecureBytes, so the two carriers share one format. The check block is
 * compared before anything is decoded, and a mismatch gives -1 instead of a map.
 */
#include "ds/secure_map.h"

#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "ds/buffer.h"
#include "ds/buffer_base64.h"
#include "ds/file_builtins.h"
#include "ds/json_convert.h"
#include "platform/digest.h"
#include "platform/save_area.h"
#include "values/getters.h"
#include "vm/builtin_result.h"
#include "vm/errors.h"

namespace {

// Two SHA-1 digests of 20 bytes, each written as 40 hexadecimal digits.
constexpr size_t kCheckLength = 80;

std::string MachineId() {
    for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        std::ifstream in(path);
        std::string line;
        if (in && std::getline(in, line) && !line.empty()) return line;
    }
    // Machines where neither file gives a line share this text, and so the same check block.
    return "NOT SUPPORTED";
}

std::string Sha1Hex(const std::string& text) {
    SHA1Context ctx;
    SHA1_Reset(&ctx);
    SHA1_Input(&ctx, text.data(), text.size());
    SHA1_Result(&ctx);
    char hex[41];
    SHA1_ToHex(&ctx, hex);
    return hex;
}

// Check block, then base64 of the JSON text and its NUL. Nothing for a map
// that cannot be written (reported, naming the built-in): the file or
// buffer keeps what it held.
std::optional<std::string> SecureText(int mapId, const char* builtin) {
    // The error text decides, not the optional: with no error, absent JSON is written as an empty
    // object.
    std::string error;
    std::string json = Json_MapToText(mapId, &error).value_or("{ }");
    if (!error.empty()) {
        Error_ReportRuntime((std::string(builtin) + " - " + error).c_str(), false);
        return std::nullopt;
    }
    // The NUL is encoded along with the text, so the decoded bytes already end as a C string.
    json.push_back('\0');
    return DSMapSecure_BuildCheck() + Base64_EncodeBytes(reinterpret_cast<const uint8_t*>(json.data()), json.size());
}

// The map of the bytes after a matching check block, or -1.
int MapFromSecureBytes(const uint8_t* bytes, size_t length) {
    // Tested first because the next line reads 80 bytes unconditionally. Exactly 80 bytes pass,
    // and the decoder then gets an empty text.
    if (length < kCheckLength) return -1;
    const std::string check(reinterpret_cast<const char*>(bytes), kCheckLength);
    if (!DSMapSecure_CheckMatches(check.c_str())) return -1;
    const std::string rest(reinterpret_cast<const char*>(bytes + kCheckLength), length - kCheckLength);
    std::vector<uint8_t> decoded = Base64_DecodeText(rest.c_str());
    // Ends the text even when the base64 part decodes to nothing or carries no NUL.
    decoded.push_back(0);
    return Json_DecodeIntoMap(reinterpret_cast<const char*>(decoded.data()), -1);
}

}  // namespace

std::string DSMapSecure_BuildCheck() {
    // Worked out on the first call and kept, so the machine's files are read once per process.
    static const std::string check = [] {
        const std::string id = MachineId();
        return Sha1Hex("secure-map-check:0:" + id) + Sha1Hex("secure-map-check:1:" + id);
    }();
    return check;
}

bool DSMapSecure_CheckMatches(const char* check80) {
    // strncmp stops at a NUL in both texts, and anything after the 80th character is ignored.
    return check80 != nullptr && std::strncmp(check80, DSMapSecure_BuildCheck().c_str(), kCheckLength) == 0 &&
           std::strlen(check80) >= kCheckLength;
}

BUILTIN_FUNCTION(F_DsMapSecureSave) {
    const int mapId = KXGI32(args, 0);
    const char* name = File_NameArg(args, 1);
    if (name == nullptr) return;
    const std::optional<std::string> text = SecureText(mapId, "ds_map_secure_save");
    if (text) LoadSave_WriteFile(name, text->data(), text->size());
}

BUILTIN_FUNCTION(F_DsMapSecureSaveBuffer) {
    const int mapId = KXGI32(args, 0);
    const int bufferId = KXGI32(args, 1);
    const std::optional<std::string> text = SecureText(mapId, "ds_map_secure_save_buffer");
    if (!text) return;
    KXValue value{};
    KXValue_SetString(&value, text->c_str());
    SetResultReal(result, Buffer_WriteValue(bufferId, kBufText, &value));
    KXValue_Release(&value);
}

BUILTIN_FUNCTION(F_DsMapSecureLoad) {
    // Set before the checks so that each early return leaves -1 as the answer.
    SetResultReal(result, -1);
    const char* name = File_NameArg(args, 0);
    if (name == nullptr) return;
    const std::optional<FileBytes> bytes = LoadSave_ReadSaveFile(name);
    if (!bytes) return;
    SetResultReal(result, MapFromSecureBytes(bytes->data(), bytes->size()));
}

BUILTIN_FUNCTION(F_DsMapSecureLoadBuffer) {
    SetResultReal(result, -1);
    Buffer* b = Buffer_Get(KXGI32(args, 0));
    if (b == nullptr) return;
    std::vector<uint8_t> bytes(kCheckLength);
    if (b->ReadBytes(bytes.data(), 1, kCheckLength) != kCheckLength) return;
    if (b->Size() > static_cast<int32_t>(kCheckLength)) {
        std::vector<uint8_t> rest(static_cast<size_t>(b->Size()) - kCheckLength + 1);
        const size_t got = b->ReadBytes(rest.data(), 1, rest.size());
        // Appends only the bytes really read; the unused zero tail of `rest` stays out of the
        // base64 text.
        bytes.insert(bytes.end(), rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(got));
    }
    SetResultReal(result, MapFromSecureBytes(bytes.data(), bytes.size()));
}
