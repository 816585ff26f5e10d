// Digests of texts and files, and Base64 of texts.
#include <string>
#include <vector>

#include "ds/buffer_base64.h"
#include "net/service_builtins.h"
#include "net/service_text.h"
#include "platform/digest.h"
#include "platform/save_area.h"
#include "values/getters.h"
#include "vm/builtin_result.h"

// Script texts and files are reduced to a run of bytes, digested, and returned as hex strings. The
// Unicode built-ins first widen the UTF-8 text to 16-bit units here, low byte first, so the euro
// sign E2 82 AC becomes AC 20; the UTF-8 ones digest the text's bytes as they are. A null text
// gives no bytes. The Base64 built-ins share only the argument handling.
std::vector<uint8_t> Service_Utf16Bytes(const char* text) {
    std::vector<uint8_t> out;
    if (text == nullptr) return out;
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    while (*p) {
        uint32_t unit = *p;
        int extra = 0;
        // Testing the following bytes for zero keeps a sequence cut short at the end of the text
        // from carrying the pointer past the terminator.
        if (unit >= 0xE0 && p[1] && p[2]) {
            unit = ((unit & 0x0Fu) << 12) | ((p[1] & 0x3Fu) << 6) | (p[2] & 0x3Fu);
            extra = 2;
        } else if (unit >= 0xC0 && p[1]) {
            unit = ((unit & 0x1Fu) << 6) | (p[1] & 0x3Fu);
            extra = 1;
        }
        out.push_back(static_cast<uint8_t>(unit));
        out.push_back(static_cast<uint8_t>(unit >> 8));
        p += 1 + extra;
    }
    return out;
}

std::string Service_Md5Hex(const void* data, size_t size) {
    MD5Context ctx;
    MD5_Init(&ctx);
    MD5_Update(&ctx, data, size);
    MD5_Final(&ctx);
    // Room for 32 hex digits and the terminating zero.
    char hex[33];
    MD5_ToHex(&ctx, hex);
    return hex;
}

std::string Service_Sha1Hex(const void* data, size_t size) {
    SHA1Context ctx;
    SHA1_Reset(&ctx);
    SHA1_Input(&ctx, data, size);
    // A failed SHA1_Result gives an empty string instead of a digest.
    if (!SHA1_Result(&ctx)) return "";
    char hex[41];
    SHA1_ToHex(&ctx, hex);
    return hex;
}

namespace {

// A file of the save area, else of the game's bundle; none when in neither.
std::optional<FileBytes> ReadFile(const char* name) { return LoadSave_ReadSaveOrBundleFile(name); }

// A text argument; an empty string literal comes as no text at all, which
// is the empty text here.
const char* TextArg(KXValue* args, int i) {
    const char* text = KXGS(args, i);
    return text != nullptr ? text : "";
}

}  // namespace

BUILTIN_FUNCTION(F_Md5StringUtf8) {
    const std::string text = TextArg(args, 0);
    SetResultString(result, Service_Md5Hex(text.data(), text.size()));
}

BUILTIN_FUNCTION(F_Md5StringUnicode) {
    // The text "a" is digested as the two bytes 61 00, so the result differs from the UTF-8
    // built-in even for plain ASCII.
    const std::vector<uint8_t> units = Service_Utf16Bytes(TextArg(args, 0));
    SetResultString(result, Service_Md5Hex(units.data(), units.size()));
}

BUILTIN_FUNCTION(F_Md5File) {
    const std::optional<FileBytes> file = ReadFile(KXGS(args, 0));
    // An empty result means the file was not found; an empty file still gives the digest of zero
    // bytes.
    SetResultString(result, file ? Service_Md5Hex(file->data(), file->size()) : std::string());
}

BUILTIN_FUNCTION(F_Sha1StringUtf8) {
    const std::string text = TextArg(args, 0);
    SetResultString(result, Service_Sha1Hex(text.data(), text.size()));
}

BUILTIN_FUNCTION(F_Sha1StringUnicode) {
    const std::vector<uint8_t> units = Service_Utf16Bytes(TextArg(args, 0));
    SetResultString(result, Service_Sha1Hex(units.data(), units.size()));
}

BUILTIN_FUNCTION(F_Sha1File) {
    const std::optional<FileBytes> file = ReadFile(KXGS(args, 0));
    SetResultString(result, file ? Service_Sha1Hex(file->data(), file->size()) : std::string());
}

BUILTIN_FUNCTION(F_Base64Encode) {
    // The length is taken from the string, so the terminating zero is not encoded.
    const std::string text = TextArg(args, 0);
    SetResultString(result, Base64_EncodeBytes(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

BUILTIN_FUNCTION(F_Base64Decode) {
    const std::vector<uint8_t> bytes = Base64_DecodeText(KXGS(args, 0));
    // The bytes become a string up to the first zero byte.
    const std::string text(bytes.begin(), bytes.end());
    SetResultString(result, text.c_str());
}
