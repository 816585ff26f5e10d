#include "lexer.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>

namespace dasm {

namespace {

bool IsIdentStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsIdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Appends code point cp as UTF-8.
void AppendUtf8(std::string& out, unsigned long cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

std::vector<Token> Tokenize(const std::string& line, const SourcePos& pos) {
    std::vector<Token> out;
    size_t i = 0;
    const size_t n = line.size();
    while (i < n) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        if (c == ';') break;
        if (c == '"') {
            std::string s;
            ++i;
            bool closed = false;
            while (i < n) {
                char d = line[i++];
                if (d == '"') {
                    closed = true;
                    break;
                }
                if (d != '\\') {
                    s += d;
                    continue;
                }
                if (i >= n) break;
                char e = line[i++];
                switch (e) {
                    case 'n':
                        s += '\n';
                        break;
                    case 't':
                        s += '\t';
                        break;
                    case 'r':
                        s += '\r';
                        break;
                    case '0':
                        s += '\0';
                        break;
                    case '\\':
                        s += '\\';
                        break;
                    case '"':
                        s += '"';
                        break;
                    case 'x': {
                        int h1 = i < n ? HexValue(line[i]) : -1;
                        int h2 = i + 1 < n ? HexValue(line[i + 1]) : -1;
                        if (h1 < 0 || h2 < 0) throw AsmError(pos, "bad \\x escape in string");
                        s += static_cast<char>(h1 * 16 + h2);
                        i += 2;
                        break;
                    }
                    case 'u': {
                        unsigned long cp = 0;
                        for (int k = 0; k < 4; ++k) {
                            int h = i < n ? HexValue(line[i]) : -1;
                            if (h < 0) throw AsmError(pos, "bad \\u escape in string (4 hex digits)");
                            cp = cp * 16 + static_cast<unsigned long>(h);
                            ++i;
                        }
                        AppendUtf8(s, cp);
                        break;
                    }
                    default:
                        throw AsmError(pos, std::string("unknown escape \\") + e + " in string");
                }
            }
            if (!closed) throw AsmError(pos, "unterminated string");
            out.push_back({TokKind::String, s});
            continue;
        }
        const bool signedNumber = (c == '-' || c == '+') && i + 1 < n &&
                                  (IsDigit(line[i + 1]) || (line[i + 1] == '.' && i + 2 < n && IsDigit(line[i + 2])));
        if (IsDigit(c) || signedNumber) {
            size_t start = i;
            if (c == '-' || c == '+') ++i;
            bool real = false;
            if (line[i] == '0' && i + 1 < n && (line[i + 1] == 'x' || line[i + 1] == 'X')) {
                i += 2;
                while (i < n && HexValue(line[i]) >= 0) ++i;
            } else {
                while (i < n && IsDigit(line[i])) ++i;
                if (i + 1 < n && line[i] == '.' && IsDigit(line[i + 1])) {
                    real = true;
                    ++i;
                    while (i < n && IsDigit(line[i])) ++i;
                }
                if (i < n && (line[i] == 'e' || line[i] == 'E')) {
                    size_t j = i + 1;
                    if (j < n && (line[j] == '+' || line[j] == '-')) ++j;
                    if (j < n && IsDigit(line[j])) {
                        real = true;
                        i = j;
                        while (i < n && IsDigit(line[i])) ++i;
                    }
                }
            }
            if (i < n && IsIdentChar(line[i]))
                throw AsmError(pos, "bad number '" + line.substr(start, i - start + 1) + "'");
            Token t{real ? TokKind::Real : TokKind::Int, line.substr(start, i - start)};
            errno = 0;
            if (real) {
                t.rval = std::strtod(t.text.c_str(), nullptr);
            } else {
                // Parse the magnitude unsigned so 0xFFFFFFFF and -2147483648 both fit.
                const char* digits = t.text.c_str();
                bool neg = false;
                if (*digits == '-' || *digits == '+') {
                    neg = *digits == '-';
                    ++digits;
                }
                unsigned long long mag = std::strtoull(digits, nullptr, 0);
                if (errno == ERANGE || mag > 0x8000000000000000ull ||
                    (!neg && mag > 0x7FFFFFFFFFFFFFFFull &&
                     !(digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X'))))
                    throw AsmError(pos, "number out of range '" + t.text + "'");
                t.ival = neg ? static_cast<long long>(0 - mag) : static_cast<long long>(mag);
                t.rval = static_cast<double>(t.ival);
            }
            out.push_back(std::move(t));
            continue;
        }
        if (IsIdentStart(c)) {
            size_t start = i;
            while (i < n && IsIdentChar(line[i])) ++i;
            out.push_back({TokKind::Ident, line.substr(start, i - start)});
            continue;
        }
        static const std::string kPunct = ".,=:()[]@#!-+";
        if (kPunct.find(c) != std::string::npos) {
            out.push_back({TokKind::Punct, std::string(1, c)});
            ++i;
            continue;
        }
        throw AsmError(pos, std::string("unexpected character '") + c + "'");
    }
    return out;
}

std::string Describe(const Token& t) {
    switch (t.kind) {
        case TokKind::String:
            return "string \"" + t.text + "\"";
        case TokKind::Int:
        case TokKind::Real:
            return "number " + t.text;
        case TokKind::Ident:
            return "'" + t.text + "'";
        case TokKind::Punct:
            return "'" + t.text + "'";
    }
    return t.text;
}

const Token& TokenCursor::peek(size_t ahead) const {
    static const Token kEnd{TokKind::Punct, ""};
    return i_ + ahead < toks_.size() ? toks_[i_ + ahead] : kEnd;
}

bool TokenCursor::peekPunct(const char* p, size_t ahead) const {
    const Token& t = peek(ahead);
    return i_ + ahead < toks_.size() && t.kind == TokKind::Punct && t.text == p;
}

bool TokenCursor::peekIdent(size_t ahead) const {
    return i_ + ahead < toks_.size() && toks_[i_ + ahead].kind == TokKind::Ident;
}

Token TokenCursor::next() {
    if (atEnd()) fail("unexpected end of line");
    return toks_[i_++];
}

bool TokenCursor::acceptPunct(const char* p) {
    if (!peekPunct(p)) return false;
    ++i_;
    return true;
}

void TokenCursor::expectPunct(const char* p) {
    if (atEnd()) fail(std::string("expected '") + p + "' at end of line");
    if (!acceptPunct(p)) fail(std::string("expected '") + p + "', found " + Describe(peek()));
}

std::string TokenCursor::expectIdent(const char* what) {
    if (atEnd()) fail(std::string("missing ") + what);
    if (!peekIdent()) fail(std::string("expected ") + what + ", found " + Describe(peek()));
    return toks_[i_++].text;
}

long long TokenCursor::expectInt(const char* what) {
    if (atEnd()) fail(std::string("missing ") + what);
    if (peek().kind != TokKind::Int) fail(std::string("expected ") + what + " (an integer), found " + Describe(peek()));
    return toks_[i_++].ival;
}

double TokenCursor::expectNumber(const char* what) {
    if (atEnd()) fail(std::string("missing ") + what);
    const Token& t = peek();
    if (t.kind != TokKind::Int && t.kind != TokKind::Real)
        fail(std::string("expected ") + what + " (a number), found " + Describe(t));
    ++i_;
    return t.rval;
}

std::string TokenCursor::expectString(const char* what) {
    if (atEnd()) fail(std::string("missing ") + what);
    if (peek().kind != TokKind::String)
        fail(std::string("expected ") + what + " (a string), found " + Describe(peek()));
    return toks_[i_++].text;
}

void TokenCursor::expectEnd() {
    if (!atEnd()) fail("unexpected " + Describe(peek()) + " at end of line");
}

}  // namespace dasm
