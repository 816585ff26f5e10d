/*
 * Splits the rest of a directive line into positional tokens and a map of key=value tokens, then
 * hands them out converted and checked. The constructor consumes the cursor to its end. The typed
 * getters for keys go through take(), which marks a key as used, and finish() refuses keys left
 * unmarked, so it has to run after the directive has asked for everything it knows.
 */
#include "directive_args.h"

#include <cmath>

namespace dasm {

// The cursor is kept by reference for later errors, so it must outlive this object.
DirectiveArgs::DirectiveArgs(TokenCursor& cur, std::string directive) : cur_(cur), directive_(std::move(directive)) {
    while (!cur.atEnd()) {
        // An identifier is a key only when '=' follows it; otherwise it falls through to the
        // positional values.
        if (cur.peekIdent() && cur.peekPunct("=", 1)) {
            std::string key = cur.next().text;
            cur.next();
            if (cur.atEnd()) cur.fail("missing value for '" + key + "'");
            Token v = cur.next();
            if (v.kind == TokKind::Punct) cur.fail("bad value " + Describe(v) + " for '" + key + "'");
            if (values_.count(key)) cur.fail("'" + key + "' given twice");
            values_[key] = v;
            used_[key] = false;
            continue;
        }
        // Commas are skipped only among positional values: after the first pair, a comma is
        // refused here like any other token that doesn't start a pair.
        if (!values_.empty()) cur.fail("positional value " + Describe(cur.peek()) + " after key=value pairs");
        Token t = cur.next();
        if (t.kind == TokKind::Punct) {
            if (t.text == ",") continue;
            cur.fail("unexpected " + Describe(t));
        }
        positional_.push_back(t);
    }
}

const Token& DirectiveArgs::positional(size_t i) const {
    if (i >= positional_.size()) cur_.fail(directive_ + " needs more values");
    return positional_[i];
}

std::string DirectiveArgs::positionalName(size_t i, const char* what) const {
    if (i >= positional_.size()) cur_.fail(std::string(directive_) + " needs " + what);
    const Token& t = positional_[i];
    if (t.kind != TokKind::Ident && t.kind != TokKind::String)
        cur_.fail(std::string("expected ") + what + ", found " + Describe(t));
    if (t.text.empty()) cur_.fail(std::string("empty ") + what);
    return t.text;
}

long long DirectiveArgs::positionalInt(size_t i, const char* what) const {
    if (i >= positional_.size()) cur_.fail(std::string(directive_) + " needs " + what);
    const Token& t = positional_[i];
    if (t.kind != TokKind::Int) cur_.fail(std::string("expected ") + what + " (an integer), found " + Describe(t));
    return t.ival;
}

// has() marks nothing, so a key that is tested but not taken is still refused by finish().
const Token& DirectiveArgs::take(const std::string& key) {
    used_[key] = true;
    return values_.at(key);
}

// The default is returned without a range check, so it may lie outside lo..hi. The words true and
// false become 1 and 0 and must pass the same range as a number.
long long DirectiveArgs::takeInt(const std::string& key, long long def, long long lo, long long hi) {
    if (!has(key)) return def;
    const Token& t = take(key);
    long long v = 0;
    if (t.kind == TokKind::Int)
        v = t.ival;
    else if (t.kind == TokKind::Ident && (t.text == "true" || t.text == "false"))
        v = t.text == "true";
    else
        cur_.fail("'" + key + "' needs an integer, found " + Describe(t));
    if (v < lo || v > hi)
        cur_.fail("'" + key + "' = " + std::to_string(v) + " outside " + std::to_string(lo) + ".." +
                  std::to_string(hi));
    return v;
}

// Negative input down to INT32_MIN is accepted and wraps to its 32-bit pattern: -1 becomes
// 0xFFFFFFFF.
uint32_t DirectiveArgs::takeU32(const std::string& key, uint32_t def) {
    return static_cast<uint32_t>(takeInt(key, def, INT32_MIN, UINT32_MAX));
}

double DirectiveArgs::takeReal(const std::string& key, double def) {
    if (!has(key)) return def;
    const Token& t = take(key);
    if (t.kind != TokKind::Int && t.kind != TokKind::Real)
        cur_.fail("'" + key + "' needs a number, found " + Describe(t));
    return t.rval;
}

bool DirectiveArgs::takeBool(const std::string& key, bool def) { return takeInt(key, def ? 1 : 0, 0, 1) != 0; }

std::string DirectiveArgs::takeString(const std::string& key, const std::string& def) {
    if (!has(key)) return def;
    const Token& t = take(key);
    if (t.kind != TokKind::String) cur_.fail("'" + key + "' needs a string, found " + Describe(t));
    return t.text;
}

std::string DirectiveArgs::takeName(const std::string& key, const std::string& def) {
    if (!has(key)) return def;
    const Token& t = take(key);
    if (t.kind != TokKind::String && t.kind != TokKind::Ident)
        cur_.fail("'" + key + "' needs a name, found " + Describe(t));
    return t.text;
}

// An absent key also returns "", and index is written only for an integer, so a caller that must
// tell the two apart has to preset index.
std::string DirectiveArgs::takeNameOrIndex(const std::string& key, int32_t& index) {
    if (!has(key)) return "";
    const Token& t = take(key);
    if (t.kind == TokKind::Int) {
        if (t.ival < INT32_MIN || t.ival > INT32_MAX) cur_.fail("'" + key + "' out of range");
        index = static_cast<int32_t>(t.ival);
        return "";
    }
    if (t.kind != TokKind::String && t.kind != TokKind::Ident)
        cur_.fail("'" + key + "' needs a name or an index, found " + Describe(t));
    return t.text;
}

void DirectiveArgs::finish(size_t maxPositional) {
    if (positional_.size() > maxPositional) cur_.fail("too many values for " + directive_);
    for (const auto& [k, used] : used_)
        if (!used) cur_.fail("unknown key '" + k + "' for " + directive_);
}

}  // namespace dasm
