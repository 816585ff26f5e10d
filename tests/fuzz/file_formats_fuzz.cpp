// libFuzzer target for the text and byte forms the file family reads from
// outside: INI texts, JSON texts (with json_decode's wrapping), base64 and
// zlib streams loaded into buffers, and secure-map bytes.
//
// The first byte picks the form; the rest is the input.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/wiring_floors.h"
#include "ds/buffer.h"
#include "ds/ds_tables.h"
#include "ds/json_convert.h"
#include "platform/ini_file.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Wiring_InstallFloorHosts();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 4) {
        case 0: {
            IniFile ini = IniFile::IniFileEmpty();
            ini.OpenFromString(text.c_str());
            (void)ini.Flush();
            break;
        }
        case 1: {
            const int map = Json_Decode(text.c_str());
            std::string error;
            if (map >= 0) (void)Json_MapToText(map, &error);
            DS_FreeAll();
            break;
        }
        case 2: {
            std::unique_ptr<Buffer> b = Buffer::Empty();
            b->Base64Decode(text.c_str(), 0, -1);
            (void)b->Md5(0, -1);
            break;
        }
        default: {
            std::unique_ptr<Buffer> b = Buffer::FromBytes(std::vector<uint8_t>(data + 1, data + size));
            (void)b->Decompress();
            break;
        }
    }
    return 0;
}
