// libFuzzer target for the data structures' text forms (ds_*_read): every
// structure reads the text, both as the current and as the legacy layout; a
// text that reads is written back, read again and walked by whole-structure
// operations, so a size the text could not hold shows up as a stall here.
//
// The first byte picks the structure and the layout; the rest is the text.
#include "app/wiring_floors.h"
#include "ds/ds_structures.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

template <typename T>
void ReadWriteRead(T& s, const std::string& text, bool legacy) {
    if (!s.ReadFromString(text.c_str(), legacy)) return;
    const std::string again = s.WriteToString();
    T back;
    (void)back.ReadFromString(again.c_str(), false);
}

void Grid(const std::string& text, bool legacy) {
    CDS_Grid g(1, 1);
    if (!g.ReadFromString(text.c_str(), legacy)) return;
    KXValue receiver{};
    g.GetMean(receiver, 0, 0, g.Width() - 1, g.Height() - 1);
    g.Sort(0, 1);
    g.Resize(g.Height(), g.Width());  // the same number of cells, turned
    const std::string again = g.WriteToString();
    CDS_Grid back(0, 0);
    (void)back.ReadFromString(again.c_str(), false);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Wiring_InstallFloorHosts();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const bool legacy = (data[0] & 1) != 0;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);  // NUL-terminated copy
    switch ((data[0] >> 1) % 6) {
        case 0:
            Grid(text, legacy);
            break;
        case 1: {
            CDS_List l;
            ReadWriteRead(l, text, legacy);
            break;
        }
        case 2: {
            CDS_Map m;
            ReadWriteRead(m, text, legacy);
            break;
        }
        case 3: {
            CDS_Priority p;
            ReadWriteRead(p, text, legacy);
            break;
        }
        case 4: {
            CDS_Queue q;
            ReadWriteRead(q, text, legacy);
            break;
        }
        default: {
            CDS_Stack s;
            ReadWriteRead(s, text, legacy);
            break;
        }
    }
    return 0;
}
