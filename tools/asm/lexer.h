// Splits one source line into tokens. The source format is line-oriented:
// a line holds a label, a directive or an instruction; ';' starts a comment.
#pragma once

#include <string>
#include <vector>

#include "diagnostics.h"

namespace dasm {

enum class TokKind { Ident, Int, Real, String, Punct };

struct Token {
    TokKind kind;
    std::string text;    // identifier, punctuation, decoded string, number text
    long long ival = 0;  // Int
    double rval = 0;     // Real (and Int, converted)
};

// Tokenizes one line (without its newline). Refuses bad numbers, unknown
// characters and unterminated strings with the line's position.
std::vector<Token> Tokenize(const std::string& line, const SourcePos& pos);

// Cursor over a line's tokens with the checks every parser needs.
class TokenCursor {
  public:
    TokenCursor(std::vector<Token> toks, SourcePos pos) : toks_(std::move(toks)), pos_(std::move(pos)) {}

    bool atEnd() const { return i_ >= toks_.size(); }
    const Token& peek(size_t ahead = 0) const;
    bool peekPunct(const char* p, size_t ahead = 0) const;
    bool peekIdent(size_t ahead = 0) const;
    Token next();
    bool acceptPunct(const char* p);
    void expectPunct(const char* p);
    std::string expectIdent(const char* what);
    long long expectInt(const char* what);
    double expectNumber(const char* what);
    std::string expectString(const char* what);
    void expectEnd();
    [[noreturn]] void fail(const std::string& msg) const { throw AsmError(pos_, msg); }
    const SourcePos& pos() const { return pos_; }

  private:
    std::vector<Token> toks_;
    SourcePos pos_;
    size_t i_ = 0;
};

std::string Describe(const Token& t);

}  // namespace dasm
