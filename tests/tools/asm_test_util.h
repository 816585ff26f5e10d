#pragma once

#include <string>

#include "assembler.h"
#include "data_file_view.h"

namespace asmtest {

inline DataFileView Assemble(const std::string& source) {
    return DataFileView(dasm::AssembleSource(source, "test.asm").data);
}

// The error text of a source the assembler must refuse; "" when accepted.
inline std::string AssembleError(const std::string& source) {
    try {
        dasm::AssembleSource(source, "bad.asm");
    } catch (const dasm::AsmError& e) {
        return e.what();
    }
    return "";
}

}  // namespace asmtest
