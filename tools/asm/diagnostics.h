// Errors of the game assembler: every refusal names the source file and line.
#pragma once

#include <stdexcept>
#include <string>

namespace dasm {

// Where a line came from: the file and line an error names, and the line's
// place in the whole source with its includes expanded (what the debug
// symbols' source text holds).
struct SourcePos {
    std::string file;
    int line = 0;
    int textLine = 0;
};

// Thrown by every stage of the assembler; main() prints what() and exits 1.
// The text is already "file:line: message".
class AsmError : public std::runtime_error {
  public:
    AsmError(const SourcePos& pos, const std::string& message)
        : std::runtime_error(pos.file + ":" + std::to_string(pos.line) + ": " + message),
          pos_(pos),
          message_(message) {}
    const SourcePos& pos() const { return pos_; }
    const std::string& message() const { return message_; }

  private:
    SourcePos pos_;
    std::string message_;
};

}  // namespace dasm
