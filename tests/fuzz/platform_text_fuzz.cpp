// libFuzzer target for the platform layer's parsers of outside input: INI
// texts, CSV texts, hexadecimal stream texts, stream records and compressed
// blocks. The first byte picks the parser; the rest is its input.
#include "platform/console.h"
#include "platform/file_handle.h"
#include "platform/ini_file.h"
#include "platform/memory_stream.h"

#include <cstdint>
#include <string>

// Runs each input through one parser, so a crash points at that parser alone. Cases 0 to 2 also
// check a size rule on the result and trap when it fails; the last two only have to get through
// their reads. An empty input has no selector byte and ends at once.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const uint8_t selector = data[0];
    // May hold NUL bytes: the cases that pass c_str() lose the length, the others take all the
    // bytes.
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (selector % 5) {
        case 0: {
            IniFile ini = IniFile::IniFileEmpty();
            ini.OpenFromString(text.c_str());
            std::string flushed = ini.Flush();
            if (static_cast<size_t>(ini.GetTextLength()) != flushed.size()) __builtin_trap();
            ini.ReadString("a", "b", "");
            break;
        }
        case 1: {
            CsvTable table = CSV_Parse(text);
            for (const auto& row : table.cells)
                if (row.size() != static_cast<size_t>(table.width)) __builtin_trap();
            break;
        }
        case 2: {
            CStream s;
            s.FromHexString(text.c_str());
            s.SetPosition(s.GetSize());
            // Two digits are due for each byte of the whole stream, even with the position at its
            // end: 3 bytes give 6 characters.
            if (s.GetSize() > 0 && s.ToHexString()->size() != static_cast<size_t>(s.GetSize()) * 2) __builtin_trap();
            break;
        }
        case 3: {
            CStream s;
            s.SetBuffer(std::vector<uint8_t>(text.begin(), text.end()));
            // The cap ends the loop even if a read leaves the position where it was.
            for (int step = 0; step < 64 && s.Position() < s.GetSize(); ++step) {
                // The low three bits pick the read, so 13 gives 5 and -1 gives 7, the default.
                switch (s.ReadInteger() & 7) {
                    case 0:
                        s.ReadString();
                        break;
                    case 1:
                        s.ReadStream();
                        break;
                    case 2:
                        s.SkipBlock();
                        break;
                    case 3:
                        s.ReadReal();
                        break;
                    case 4:
                        s.ReadInt64();
                        break;
                    case 5:
                        ZDecompressStream(s);
                        break;
                    default:
                        s.ReadBoolean();
                        break;
                }
            }
            break;
        }
        default: {
            FileHandle h;
            h.bytes.assign(text.begin(), text.end());
            double v;
            while (!FileHandle_Eof(h))
                if (FileHandle_ReadReal(h, v) == 0) FileHandle_ReadChar(h);
            break;
        }
    }
    return 0;
}
