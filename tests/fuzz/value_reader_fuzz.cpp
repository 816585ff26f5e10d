// libFuzzer target for the binary value reader behind buffers and game saves:
// arbitrary bytes are read as values one after another until the bytes end
// or a read fails; every value read is written back and must read back to
// the same bytes, and is freed.
#include "app/wiring_floors.h"
#include "values/value.h"
#include "values/value_serial.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Wiring_InstallFloorHosts();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ValueReader reader(data, size);
    for (int n = 0; n < 64 && reader.Remaining() > 0; ++n) {
        KXValue value{};
        value.kind = VALUE_UNDEFINED;
        if (!KXValue_ReadFromBuffer(&value, reader)) break;
        ValueWriter first;
        KXValue_WriteToBuffer(&value, first);
        KXValue_Free(&value);

        ValueReader again(first.Bytes().data(), first.Bytes().size());
        KXValue back{};
        back.kind = VALUE_UNDEFINED;
        if (!KXValue_ReadFromBuffer(&back, again)) std::abort();  // what was written must read
        ValueWriter second;
        KXValue_WriteToBuffer(&back, second);
        KXValue_Free(&back);
        if (second.Bytes() != first.Bytes()) std::abort();
    }
    return 0;
}
