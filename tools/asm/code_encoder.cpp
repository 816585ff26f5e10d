/*
 * Turns instruction tokens into bytecode words, appended to the code body that is open. beginBody
 * opens a body with its first entry, addNestedEntry adds entries that share its bytes, and encode
 * picks the form of each instruction by mnemonic. Uses of labels, variables and functions are
 * recorded by byte offset as the words are written. endBody patches the label uses, while variable
 * and function uses stay listed in the body. The members body_ and entry_ select where bytes and
 * locals go, and are -1 when nothing is open. A body has to be ended after its last instruction,
 * or its label uses stay unpatched.
 */
#include "code_encoder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "builtin_names.h"
#include "events.h"
#include "isa.h"

namespace dasm {

namespace {

using namespace isa;

struct TypeName {
    const char* suffix;
    uint32_t type;
};
// Suffixes are compared as whole identifiers, so "d", "ds" and "del" do not clash and the order of
// the rows is free.
constexpr TypeName kTypes[] = {
    {"d", kTypeDouble},   {"f", kTypeFloat},     {"i", kTypeInt32},  {"l", kTypeInt64},
    {"b", kTypeBool},     {"v", kTypeVariable},  {"s", kTypeString}, {"ds", kTypeDebugString},
    {"del", kTypeDelete}, {"u", kTypeUndefined}, {"e", kTypeInt16},
};

struct CmpName {
    const char* name;
    uint32_t kind;
};
// Kinds 1 to 6 are the ones encode accepts below bytecode 15. The number ends up in bits 8 to 15
// of the instruction word.
constexpr CmpName kCmpKinds[] = {
    {"lt", 1},    {"le", 2},     {"eq", 3},  {"ne", 4},     {"ge", 5},     {"gt", 6},      {"objlt", 7},   {"objgt", 8},
    {"objle", 9}, {"objge", 10}, {"in", 11}, {"objeq", 12}, {"objne", 13}, {"objseq", 14}, {"objsne", 15},
};

struct SelectorName {
    const char* name;
    int32_t selector;
};
// This table is searched before the object names, so an object called "other" cannot be named as a
// selector. The words "stack" and "arg" are not listed because encodeVariableRef treats them
// separately.
constexpr SelectorName kSelectors[] = {
    {"self", kSelSelf},     {"other", kSelOther},     {"all", kSelAll},     {"noone", kSelNoone},
    {"global", kSelGlobal}, {"builtin", kSelBuiltin}, {"local", kSelLocal}, {"localself", kSelLocalOrSelf},
    {"objval", kSelObject}, {"keyval", kSelKey},      {"scope", kSelScope}, {"chain", kSelLocalChain},
    {"unset", kSelUnset},
};

// Built-in constants that code operands may name (besides vk_ key names and
// resource names): instance keywords and colours (0xBBGGRR).
struct NamedConstant {
    const char* name;
    int32_t value;
};
// intValue searches this table last, so a resource with the same name hides the constant. With
// blue in the high byte, c_red is 255 (0x0000FF) and c_blue is 16711680 (0xFF0000).
constexpr NamedConstant kConstants[] = {
    {"self", -1},          {"other", -2},           {"all", -3},
    {"noone", -4},         {"global", -5},          {"local", -7},
    {"c_aqua", 16776960},  {"c_black", 0},          {"c_blue", 16711680},
    {"c_dkgray", 4210752}, {"c_fuchsia", 16711935}, {"c_gray", 8421504},
    {"c_green", 32768},    {"c_lime", 65280},       {"c_ltgray", 12632256},
    {"c_maroon", 128},     {"c_navy", 8388608},     {"c_olive", 32896},
    {"c_purple", 8388736}, {"c_red", 255},          {"c_silver", 12632256},
    {"c_teal", 8421376},   {"c_white", 16777215},   {"c_yellow", 65535},
    {"c_orange", 4235519},
};

// The name kind a variable reference registers, by its selector.
VarScope ScopeFor(int32_t selector, const std::string& name) {
    // The order of the tests matters. A local may share its name with a built-in, so local.x stays
    // a local while self.x becomes a built-in.
    if (selector == kSelLocal || selector == kSelLocalOrSelf || selector == kSelLocalChain) return VarScope::Local;
    if (IsBuiltinVariable(name)) return VarScope::Builtin;
    if (selector == kSelGlobal) return VarScope::Global;
    return VarScope::Instance;
}

}  // namespace

void CodeEncoder::word(uint32_t w) { bytes(&w, 4); }

// Grows the open body, which moves here() on by n. Code that records the offset of an instruction
// must therefore read here() before it writes the word.
void CodeEncoder::bytes(const void* p, size_t n) {
    const auto* b = static_cast<const uint8_t*>(p);
    body().bytes.insert(body().bytes.end(), b, b + n);
}

int CodeEncoder::beginBody(const std::string& entryName, uint32_t args, uint32_t flags, const SourcePos& pos) {
    // The previous body has to be finished while body_ still selects it. After the switch its
    // branches would keep a distance of zero.
    endBody();
    game_.bodies.emplace_back();
    body_ = static_cast<int>(game_.bodies.size()) - 1;
    body().file = pos.file;
    return addNestedEntry(entryName, args, flags, pos);
}

// Adds an entry that starts at the current end of the open body and makes it the current one, so
// locals named from here on belong to it. The first entry of a body comes through here too, from
// beginBody, and is exempt from the version and offset checks.
int CodeEncoder::addNestedEntry(const std::string& entryName, uint32_t args, uint32_t flags, const SourcePos& pos) {
    if (body_ < 0) throw AsmError(pos, "a code entry needs an open code block");
    if (!body().entries.empty() && bytecode_ < 15)
        throw AsmError(pos, "nested functions need bytecode 15 or later (shared code bodies)");
    // Only the owner of a body starts at offset 0; the loader tells nested
    // functions from scripts by their non-zero start.
    if (!body().entries.empty() && here() == 0)
        throw AsmError(pos, "a nested function cannot start the body; put the script's own code first");
    // Names are compared with the entries of the whole game, not just those of this body.
    for (const auto& e : game_.entries)
        if (e.name == entryName) throw AsmError(pos, "code entry '" + entryName + "' is defined twice");
    // The largest count accepted is 8191 (13 bits), and the flags must fit 3 bits.
    if (args > 0x1FFF) throw AsmError(pos, "argument count above 8191");
    if (flags > 7) throw AsmError(pos, "code flags above 7");
    CodeEntry e;
    e.name = entryName;
    e.body = body_;
    e.startOffset = here();
    e.argCount = args;
    e.flags = flags;
    e.pos = pos;
    // Takes slot 0 before any other name is added, so the first local of the source gets slot 1
    // under this object model and slot 0 otherwise.
    if (objectModel_) e.locals.push_back("arguments");
    game_.entries.push_back(std::move(e));
    entry_ = static_cast<int>(game_.entries.size()) - 1;
    body().entries.push_back(entry_);
    return entry_;
}

// Fills in the label uses once all labels of the body are known, which is what allows a jump
// forward. With no body open it returns at once, so beginBody can call it every time.
void CodeEncoder::endBody() {
    if (body_ < 0) return;
    CodeBody& b = body();
    for (const auto& use : b.branches) {
        auto it = b.labels.find(use.label);
        if (it == b.labels.end()) throw AsmError(use.pos, "unknown label '" + use.label + "'");
        // The distance counts words from the branch instruction itself, not from the one after it.
        // A branch at byte 8 to a label at byte 20 gives 3, and to a label at byte 0 gives -2. The
        // subtraction is done in 64 bits so that a backward jump comes out negative.
        const int64_t words = (static_cast<int64_t>(it->second) - use.at) / 4;
        // The distance must fit a signed 23-bit field, -4194304 to 4194303.
        if (words < -(1 << 22) || words >= (1 << 22))
            throw AsmError(use.pos, "branch to '" + use.label + "' is too far");
        uint32_t w;
        std::memcpy(&w, &b.bytes[use.at], 4);
        // The opcode and flag bits written by encodeBranch are kept. The mask is needed for
        // backward jumps: -2 is 0xFFFFFFFE as a word, and its upper bits would otherwise overwrite
        // the opcode.
        w |= static_cast<uint32_t>(words) & kBranchMask;
        std::memcpy(&b.bytes[use.at], &w, 4);
    }
    // These operands take the label's byte offset from the start of the body, not a distance. A
    // label at byte 20 is stored as 20, whichever instruction pushes it.
    for (const auto& use : b.labelValues) {
        auto it = b.labels.find(use.label);
        if (it == b.labels.end()) throw AsmError(use.pos, "unknown label '" + use.label + "'");
        std::memcpy(&b.bytes[use.at], &it->second, 4);
    }
    // With both indexes cleared, a later instruction, label or .local is refused until a new body
    // is opened.
    body_ = -1;
    entry_ = -1;
}

// Returns the slot of a local in the current entry and adds the name if it is new. Merely using an
// undeclared local thus declares it, and slots follow the order of first mention.
int32_t CodeEncoder::localSlot(const std::string& name) {
    auto& locals = entry().locals;
    auto it = std::find(locals.begin(), locals.end(), name);
    if (it != locals.end()) return static_cast<int32_t>(it - locals.begin());
    locals.push_back(name);
    return static_cast<int32_t>(locals.size()) - 1;
}

// Fixes slot numbers by the order of the names; the commas between them are optional. A name that
// an earlier instruction already used counts as declared, because localSlot has added it, so
// .local has to come before the first use.
void CodeEncoder::declareLocals(TokenCursor& cur) {
    if (body_ < 0) cur.fail(".local outside a code block");
    if (cur.atEnd()) cur.fail("missing local names");
    while (!cur.atEnd()) {
        std::string n = cur.expectIdent("local name");
        auto& locals = entry().locals;
        if (std::find(locals.begin(), locals.end(), n) != locals.end()) cur.fail("local '" + n + "' declared twice");
        locals.push_back(n);
        cur.acceptPunct(",");
    }
}

void CodeEncoder::defineLabel(const std::string& name, const SourcePos& pos) {
    if (body_ < 0) throw AsmError(pos, "label '" + name + "' outside a code block");
    // The label stands for the next byte to be written, so it may also mark the very end of the
    // body. Labels belong to the body, so entries that share it also share one set of label names.
    if (!body().labels.emplace(name, here()).second) throw AsmError(pos, "label '" + name + "' defined twice");
}

// Reads one suffix, so instructions with two types call it twice, in source order. It only checks
// that the suffix exists; whether the type suits the instruction is left to the caller.
uint32_t CodeEncoder::parseType(TokenCursor& cur, const char* mnemonic) {
    if (!cur.acceptPunct(".")) cur.fail(std::string("'") + mnemonic + "' needs a type suffix such as ." + "i");
    std::string s = cur.expectIdent("type suffix");
    for (const auto& t : kTypes)
        if (s == t.suffix) return t.type;
    cur.fail("unknown type suffix '." + s + "' (d f i l b v s e u del ds)");
}

// Reads an integer operand given as a number or a name. Names are tried as true or false, then as
// resources, key names and constants, and the first match wins. For example, c_lime gives 65280
// unless a resource has that name, in which case its index is returned.
long long CodeEncoder::intValue(TokenCursor& cur, const char* what) {
    if (cur.atEnd()) cur.fail(std::string("missing ") + what);
    const Token& t = cur.peek();
    if (t.kind == TokKind::Int) return cur.next().ival;
    if (t.kind == TokKind::Ident) {
        if (t.text == "true") {
            cur.next();
            return 1;
        }
        if (t.text == "false") {
            cur.next();
            return 0;
        }
        if (auto r = names_.find(t.text)) {
            cur.next();
            return r->index;
        }
        if (t.text.rfind("vk_", 0) == 0) {
            // A negative code means the key is not known. The name then goes on to the constants
            // and ends in the error below if it is not there either.
            int32_t k = KeyCode(t);
            if (k >= 0) {
                cur.next();
                return k;
            }
        }
        for (const auto& c : kConstants) {
            if (t.text == c.name) {
                cur.next();
                return c.value;
            }
        }
        cur.fail(std::string("unknown name '") + t.text + "' for " + what);
    }
    cur.fail(std::string("expected ") + what + " (an integer or a resource name), found " + Describe(t));
}

// Anything but a real literal goes through intValue, so push.d takes 3, true or a resource name as
// well. Whole numbers beyond 2^53 may be rounded by the conversion.
double CodeEncoder::realValue(TokenCursor& cur, const char* what) {
    if (cur.peek().kind == TokKind::Real) return cur.next().rval;
    return static_cast<double>(intValue(cur, what));
}

// Reads an optional "mode=N" and returns it in bits 8 to 11, so mode=2 gives 0x200. Without the
// option the result is 0 and no token is consumed.
uint32_t CodeEncoder::modeOption(TokenCursor& cur) {
    if (!cur.peekIdent() || cur.peek().text != "mode") return 0;
    cur.next();
    cur.expectPunct("=");
    long long m = cur.expectInt("mode");
    if (m < 0 || m > 15) cur.fail("mode outside 0..15");
    return static_cast<uint32_t>(m) << 8;
}

// Writes a variable access as two words: the instruction, with the selector in its low 16 bits,
// and a reference word that holds flags. Unless it is an argument, the use is also added to the
// body's vars with its name and scope. The whole operand is parsed before the first word is
// written.
void CodeEncoder::encodeVariableRef(TokenCursor& cur, uint32_t opcode, uint32_t type1, uint32_t type2, bool isPop) {
    // selector '.' name ['[' ']']
    int32_t selector = 0;
    bool selectorOnStack = false;
    bool argument = false;
    uint32_t argDepth = 0;
    if (cur.atEnd()) cur.fail("missing variable reference");
    Token sel = cur.next();
    // Only "arg" may have a parenthesis before the dot, as in arg(1).0. A bare name such as score
    // is refused here with a hint to add a selector.
    if (!cur.peekPunct(".") && !(sel.text == "arg" && cur.peekPunct("(")))
        cur.fail("a variable reference needs a selector, e.g. self." + sel.text + " or global." + sel.text);
    if (sel.kind == TokKind::Int) {
        // The upper limit leaves room for instance ids, which are stored below as an offset from
        // kFirstInstanceId. The check for 16 bits comes later, after that split.
        if (sel.ival < -32768 || sel.ival > kFirstInstanceId + 32767)
            cur.fail("selector " + sel.text + " out of range");
        selector = static_cast<int32_t>(sel.ival);
    } else if (sel.kind == TokKind::Ident) {
        bool known = false;
        for (const auto& s : kSelectors)
            if (sel.text == s.name) {
                selector = s.selector;
                known = true;
            }
        if (!known && sel.text == "stack") {
            // The selector is not known to the assembler here. Its 16 bits stay 0 and
            // kRefSelectorInWord is left unset.
            selectorOnStack = true;
            known = true;
        }
        if (!known && sel.text == "arg") {
            argument = true;
            known = true;
            selector = kSelArgument;
            if (cur.acceptPunct("(")) {
                long long d = cur.expectInt("argument scope depth");
                if (d < 0 || d > 255) cur.fail("argument scope depth outside 0..255");
                argDepth = static_cast<uint32_t>(d);
                cur.expectPunct(")");
            }
        }
        if (!known) {
            // Only objects are looked up, so the name of another kind of resource is not accepted
            // as a selector.
            auto obj = names_.find(sel.text, ResKind::Object);
            if (!obj)
                cur.fail("unknown selector '" + sel.text +
                         "' (self, other, all, noone, global, local, an object name...)");
            selector = *obj;
        }
    } else {
        cur.fail("expected a variable reference such as self.NAME, found " + Describe(sel));
    }
    cur.expectPunct(".");

    uint32_t ref = kRefNoIndex;
    std::string name;
    if (argument) {
        long long n = cur.expectInt("argument number");
        if (n < 0 || n > 255) cur.fail("argument number outside 0..255");
        // Both numbers are limited to 8 bits and cannot overlap: arg(1).2 adds 0x102 to the
        // reference word.
        ref |= (argDepth << 8) | static_cast<uint32_t>(n);
        name = "argument" + std::to_string(n);
    } else {
        name = cur.expectIdent("variable name");
    }
    if (selector == kSelGlobal && IsBuiltinVariable(name)) {
        // The engine reads global.NAME from the global object's slots, which
        // never hold a built-in; a global built-in such as score is the
        // built-in itself, so it is reached through the built-in lookup. A
        // global slot of that name instead would also capture every other
        // reference to the built-in in the file (the loader binds a lookup
        // record to a global of the same name first).
        if (!IsGlobalBuiltinVariable(name))
            cur.fail("'" + name + "' is an instance built-in variable; global has no variable of that name");
        selector = kSelBuiltin;
    }

    uint32_t low16 = 0;
    if (!selectorOnStack) {
        ref |= kRefSelectorInWord;
        int32_t imm = selector;
        // An instance id is stored as its distance from kFirstInstanceId, with a flag to mark it.
        // The id kFirstInstanceId + 5 is written as 5 plus kRefSelectorPlusId.
        if (selector >= kFirstInstanceId) {
            ref |= kRefSelectorPlusId;
            imm = selector - kFirstInstanceId;
        }
        if (imm < -32768 || imm > 32767)
            cur.fail("selector " + std::to_string(selector) + " does not fit the instruction");
        // Going through int16_t and uint16_t keeps the two's complement form without sign bits
        // above it: -1 becomes 0xFFFF. A direct cast to uint32_t would also set the type and
        // opcode bits.
        low16 = static_cast<uint16_t>(static_cast<int16_t>(imm));
    }
    // The brackets must be empty. They only clear the no-index flag, and the index itself is not
    // part of these two words.
    if (cur.acceptPunct("[")) {
        cur.expectPunct("]");
        ref &= ~kRefNoIndex;
    }
    if (isPop && cur.peekIdent() && cur.peek().text == "nonconfig") {
        // Older chains read the distance from 29 bits, so bit 28 would corrupt it.
        requireNewerBytecode(cur, "nonconfig");
        cur.next();
        ref |= kRefNotConfigurable;
    }
    cur.expectEnd();

    // Taken before the words are written, so the record points at the instruction and not at the
    // reference word after it.
    const uint32_t at = here();
    word(MakeWord(opcode, type1, type2, low16));
    word(ref);
    // An argument is fully described by the numbers in its reference word, so it gets no record in
    // vars and no local slot.
    if (argument) return;
    VarKey key{name, ScopeFor(selector, name), 0};
    if (key.scope == VarScope::Local) key.localSlot = localSlot(name);
    body().vars.push_back({at, key, cur.pos()});
}

// Encodes the short push forms, where the opcode already fixes the scope. The source gives only a
// name, with no selector or brackets, and the two words have the same layout as in
// encodeVariableRef.
void CodeEncoder::encodeNamedVariable(TokenCursor& cur, uint32_t opcode, VarScope scope, int32_t selector) {
    std::string name = cur.expectIdent("variable name");
    cur.expectEnd();
    if (scope == VarScope::Global && IsBuiltinVariable(name))
        cur.fail("'" + name + "' is a built-in variable; use pushb");
    VarKey key{name, scope, 0};
    if (scope == VarScope::Local) key.localSlot = localSlot(name);
    const uint32_t at = here();
    word(MakeWord(opcode, kTypeVariable, 0, static_cast<uint16_t>(static_cast<int16_t>(selector))));
    word(kRefNoIndex | kRefSelectorInWord);
    body().vars.push_back({at, key, cur.pos()});
}

// Encodes a push by operand type. A 16-bit value sits inside the instruction word, so push.e takes
// 4 bytes. Types with a 32-bit operand take 8 bytes, and push.d and push.l take 12.
void CodeEncoder::encodePush(TokenCursor& cur, uint32_t type) {
    switch (type) {
        case kTypeVariable:
            encodeVariableRef(cur, kOpPush, kTypeVariable, 0, false);
            return;
        case kTypeInt16: {
            long long v = intValue(cur, "16-bit value");
            if (v < -32768 || v > 32767) cur.fail("value " + std::to_string(v) + " does not fit 16 bits; use push.i");
            cur.expectEnd();
            word(MakeWord(kOpPush, kTypeInt16, 0, static_cast<uint16_t>(static_cast<int16_t>(v))));
            return;
        }
        case kTypeDouble: {
            double d = realValue(cur, "number");
            cur.expectEnd();
            word(MakeWord(kOpPush, type));
            bytes(&d, 8);
            return;
        }
        case kTypeFloat: {
            float f = static_cast<float>(realValue(cur, "number"));
            cur.expectEnd();
            word(MakeWord(kOpPush, type));
            bytes(&f, 4);
            return;
        }
        case kTypeInt32:
        case kTypeBool: {
            if (type == kTypeInt32 && cur.acceptPunct("@")) {
                // A label's byte offset in the body (try blocks name their
                // catch and finally code so), filled in when the body ends.
                std::string label = cur.expectIdent("label");
                cur.expectEnd();
                word(MakeWord(kOpPush, type));
                // The word is already written, so here() is the offset of the operand. Branches do
                // the opposite and record the instruction, because their distance lies inside it.
                body().labelValues.push_back({here(), label, cur.pos()});
                word(0);
                return;
            }
            long long v = intValue(cur, "integer");
            // Signed and unsigned spellings are both accepted: -1 and 4294967295 give the same
            // word, 0xFFFFFFFF.
            if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<uint32_t>::max())
                cur.fail("value " + std::to_string(v) + " does not fit 32 bits");
            cur.expectEnd();
            uint32_t u = static_cast<uint32_t>(v);
            word(MakeWord(kOpPush, type));
            word(u);
            return;
        }
        case kTypeInt64: {
            long long v = intValue(cur, "integer");
            cur.expectEnd();
            word(MakeWord(kOpPush, type));
            bytes(&v, 8);
            return;
        }
        case kTypeString: {
            // Only the bare word means a missing string. A quoted "notext" is a string token and
            // is interned as ordinary text.
            if (cur.peekIdent() && cur.peek().text == "notext") {
                cur.next();
                cur.expectEnd();
                word(MakeWord(kOpPush, type));
                word(game_.strings.internMissing());
                return;
            }
            std::string s = cur.expectString("text");
            cur.expectEnd();
            word(MakeWord(kOpPush, type));
            word(game_.strings.intern(s));
            return;
        }
        default:
            cur.fail("push cannot take this type");
    }
}

void CodeEncoder::encodeBranch(TokenCursor& cur, uint32_t opcode, uint32_t extraBits) {
    std::string label = cur.expectIdent("label");
    if (opcode == kOpPushEnv && cur.peekIdent() && cur.peek().text == "object") {
        cur.next();
        extraBits |= kPushEnvObjectForm;
    }
    cur.expectEnd();
    // Must come before the word is written, because endBody patches the word at this offset and
    // measures the distance from it. Until then the distance bits are 0.
    body().branches.push_back({here(), label, cur.pos()});
    word((opcode << 24) | extraBits);
}

void CodeEncoder::requireNewerBytecode(TokenCursor& cur, const std::string& what) {
    if (bytecode_ < 15) cur.fail(what + " needs bytecode 15 or later");
}

// Encodes one instruction from the mnemonic to the end of its operands. Each case parses and
// checks its operands before it writes, and expectEnd rejects leftover tokens. Mnemonics that
// share an opcode, such as swap and dupat, are told apart by name inside the case.
void CodeEncoder::encode(TokenCursor& cur) {
    if (body_ < 0) cur.fail("instruction outside a code block (open one with .script, .event, ...)");
    const std::string m = cur.expectIdent("instruction");
    // Pairs the offset of the coming instruction with its source line, so it has to run before any
    // word is written.
    body().lines.emplace_back(here(), cur.pos().textLine);

    const uint32_t op = OpcodeOfMnemonic(m);
    switch (op) {
        case kOpPush:
            encodePush(cur, parseType(cur, "push"));
            return;
        case kOpPushInt16: {
            requireNewerBytecode(cur, m);
            if (parseType(cur, "pushi") != kTypeInt16) cur.fail("pushi takes the type .e");
            long long v = intValue(cur, "16-bit value");
            if (v < -32768 || v > 32767) cur.fail("value " + std::to_string(v) + " does not fit 16 bits");
            cur.expectEnd();
            word(MakeWord(kOpPushInt16, kTypeInt16, 0, static_cast<uint16_t>(static_cast<int16_t>(v))));
            return;
        }
        case kOpPushLocal:
        case kOpPushGlobal:
        case kOpPushBuiltin:
            requireNewerBytecode(cur, m);
            if (parseType(cur, m.c_str()) != kTypeVariable) cur.fail(m + " takes the type .v");
            if (op == kOpPushLocal)
                encodeNamedVariable(cur, op, VarScope::Local, kSelLocal);
            else if (op == kOpPushGlobal)
                encodeNamedVariable(cur, op, VarScope::Global, kSelGlobal);
            else
                encodeNamedVariable(cur, op, VarScope::Builtin, kSelBuiltin);
            return;
        case kOpPop: {
            const uint32_t t1 = parseType(cur, "pop");
            const uint32_t t2 = parseType(cur, "pop");
            if (t1 == kTypeInt16) {
                // Exchange form: pop.e.T depth, move
                long long d = cur.expectInt("exchange depth");
                cur.acceptPunct(",");
                long long mv = cur.expectInt("stack move");
                cur.expectEnd();
                if (d < -128 || d > 127 || mv < -128 || mv > 127) cur.fail("exchange operands outside -128..127");
                // The depth goes in the low byte and the move in the byte above: pop.e.v 5, 3
                // gives 0x0305. The masks cut a negative number to its own byte, so -1 becomes
                // 0xFF and does not spill over.
                word(MakeWord(kOpPop, t1, t2,
                              (static_cast<uint32_t>(mv & 0xFF) << 8) | static_cast<uint32_t>(d & 0xFF)));
                return;
            }
            encodeVariableRef(cur, kOpPop, t1, t2, true);
            return;
        }
        case kOpPopNull: {
            requireNewerBytecode(cur, m);
            const uint32_t t = parseType(cur, "popz");
            cur.expectEnd();
            word(MakeWord(kOpPopNull, t));
            return;
        }
        case kOpDup: {
            const uint32_t t = parseType(cur, m.c_str());
            if (m == "swap") {
                long long a = cur.expectInt("moved value count");
                cur.acceptPunct(",");
                long long b = cur.expectInt("raised value count");
                cur.expectEnd();
                if (a < 0 || a > 15 || b < 0 || b > 15) cur.fail("swap counts outside 0..15");
                // Bit 8 marks the swap form, with one count in each of the two lower 4-bit fields:
                // swap with 2 and 1 gives 0x121.
                word(MakeWord(kOpDup, t, 0, 0x100u | static_cast<uint32_t>(a << 4 | b)));
                return;
            }
            long long n = cur.atEnd() ? 0 : cur.expectInt("item count");
            cur.expectEnd();
            // The limit keeps bit 15 free, which the next line uses to mark dupat. A dup without a
            // number has the count 0.
            if (n < 0 || n > 0x7FFF) cur.fail("dup count outside 0..32767");
            word(MakeWord(kOpDup, t, 0, static_cast<uint32_t>(n) | (m == "dupat" ? 0x8000u : 0u)));
            return;
        }
        case kOpConv: {
            const uint32_t from = parseType(cur, "conv");
            const uint32_t to = parseType(cur, "conv");
            const uint32_t mode = modeOption(cur);
            cur.expectEnd();
            word(MakeWord(kOpConv, from, to, mode));
            return;
        }
        case kOpMul:
        case kOpDiv:
        case kOpRem:
        case kOpMod:
        case kOpAdd:
        case kOpSub:
        case kOpAnd:
        case kOpOr:
        case kOpXor:
        case kOpShl:
        case kOpShr: {
            // The right operand's type is written first in the source and goes into the first type
            // field.
            const uint32_t right = parseType(cur, m.c_str());
            const uint32_t left = parseType(cur, m.c_str());
            uint32_t low = modeOption(cur);
            if (op == kOpShr && cur.peekIdent() && cur.peek().text == "unsigned") {
                cur.next();
                // Bit 15 lies above the mode field in bits 8 to 11, so both options can be
                // combined: mode=2 unsigned gives 0x8200.
                low |= 0x8000u;
            }
            cur.expectEnd();
            word(MakeWord(op, right, left, low));
            return;
        }
        case kOpNeg:
        case kOpNot: {
            const uint32_t t = parseType(cur, m.c_str());
            const uint32_t mode = modeOption(cur);
            cur.expectEnd();
            word(MakeWord(op, t, 0, mode));
            return;
        }
        case kOpSet: {
            const uint32_t right = parseType(cur, "cmp");
            const uint32_t left = parseType(cur, "cmp");
            uint32_t kind = 0;
            // A kind may be given by name or by number, so cmp with lt and with 1 both put 0x100
            // in the low bits.
            if (cur.peek().kind == TokKind::Int) {
                long long k = cur.expectInt("comparison kind");
                if (k < 0 || k > 255) cur.fail("comparison kind outside 0..255");
                kind = static_cast<uint32_t>(k);
            } else {
                std::string k = cur.expectIdent("comparison (lt le eq ne ge gt ...)");
                bool found = false;
                for (const auto& c : kCmpKinds)
                    if (k == c.name) {
                        kind = c.kind;
                        found = true;
                    }
                if (!found) cur.fail("unknown comparison '" + k + "'");
            }
            cur.expectEnd();
            if (bytecode_ < 15 && (kind < 1 || kind > 6))
                cur.fail("comparison kinds other than 1-6 need bytecode 15 or later");
            word(MakeWord(kOpSet, right, left, kind << 8));
            return;
        }
        case kOpBranch:
        case kOpBranchTrue:
        case kOpBranchFalse:
        case kOpPushEnv:
            encodeBranch(cur, op, 0);
            return;
        case kOpPopEnv:
            if (cur.peekIdent() && cur.peek().text == "exit") {
                cur.next();
                cur.expectEnd();
                // This form has no label. It adds no branch record, so endBody leaves the word as
                // written here.
                word((static_cast<uint32_t>(kOpPopEnv) << 24) | (kPopEnvEarlyExitType << 16));
                return;
            }
            encodeBranch(cur, kOpPopEnv, 0);
            return;
        case kOpCall: {
            if (parseType(cur, "call") != kTypeInt32)
                cur.fail("call takes the type .i (use callv.v for function values)");
            // Names that are no identifiers (the runtime's "@@new@@", "$PRINT")
            // are written as strings.
            std::string fn = cur.peek().kind == TokKind::String ? cur.expectString("function name")
                                                                : cur.expectIdent("function name");
            cur.acceptPunct(",");
            long long argc = cur.expectInt("argument count");
            cur.expectEnd();
            if (argc < 0 || argc > 0xFFFF) cur.fail("argument count outside 0..65535");
            // The name cannot be put in the instruction, so it is recorded with the offset of the
            // call word. The second word is written as 0 to reserve its place.
            body().funcs.push_back({here(), fn, cur.pos()});
            word(MakeWord(kOpCall, kTypeInt32, 0, static_cast<uint32_t>(argc)));
            word(0);
            return;
        }
        case kOpCallV: {
            if (parseType(cur, "callv") != kTypeVariable) cur.fail("callv takes the type .v");
            long long argc = cur.expectInt("argument count");
            cur.expectEnd();
            if (argc < 0 || argc > 0xFFFF) cur.fail("argument count outside 0..65535");
            // The function is a value here, not a name, so the instruction is a single word and
            // nothing is recorded.
            word(MakeWord(kOpCallV, kTypeVariable, 0, static_cast<uint32_t>(argc)));
            return;
        }
        case kOpRet:
        case kOpExit: {
            const uint32_t t = parseType(cur, m.c_str());
            cur.expectEnd();
            word(MakeWord(op, t));
            return;
        }
        case kOpBreak: {
            long long imm = 0;
            if (m == "chkindex")
                imm = 0xFFFF;
            else if (!cur.atEnd())
                imm = cur.expectInt("break code");
            cur.expectEnd();
            // Signed and unsigned 16-bit spellings are both allowed, so break -1 encodes to the
            // same word as chkindex. A break without a code uses 0.
            if (imm < -32768 || imm > 0xFFFF) cur.fail("break code does not fit 16 bits");
            // Type 15 carries no operand, so the word stands alone.
            word(MakeWord(kOpBreak, kTypeInt16, 0, static_cast<uint32_t>(imm) & 0xFFFFu));
            return;
        }
        default:
            break;
    }
    // Writes the given numbers unchanged, with optional commas between them. Nothing is recorded
    // for them beyond the source line, so a branch, variable or call written this way is not
    // patched or listed by name.
    if (m == "raw") {
        if (cur.atEnd()) cur.fail("raw needs at least one word");
        while (!cur.atEnd()) {
            long long w = cur.expectInt("word");
            if (w < std::numeric_limits<int32_t>::min() || w > std::numeric_limits<uint32_t>::max())
                cur.fail("raw word does not fit 32 bits");
            word(static_cast<uint32_t>(w));
            cur.acceptPunct(",");
        }
        return;
    }
    cur.fail("unknown instruction '" + m + "'");
}

}  // namespace dasm
