#include "vm/stack_check.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <utility>

#include "platform/profile_hooks.h"
#include "vm/breakpoints.h"
#include "vm/builtin_registry.h"
#include "vm/code.h"
#include "vm/frames.h"
#include "vm/function_ids.h"
#include "vm/native_call.h"
#include "vm/errors.h"
#include "vm/vm.h"
#include "vm/string_handles.h"
#include "vm/vm_hosts.h"
#include "vm/vm_internal.h"
#include "vm/vm_shutdown.h"

using namespace vmop;

// The checked handler's helpers that run at every block are
// DRAVIK_LOOP_INLINE: the handler's frame, which deep recursion through
// native calls stacks up, stays small in a build without optimisation.

namespace {

// Bytes of a with-record as the analysis counts them: the smallest record
// pushenv lays (a done record). The others are larger, so the real depth is
// never below the counted one.
constexpr int32_t kWithRecordBytes = 24;
// A script exception lands with its value on the stack as it stood when
// its try block began.
constexpr int32_t kLandingValueBytes = 16;
// Deeper than any real code goes; the analysis gives up there rather than
// count on.
constexpr int32_t kDepthLimit = 1 << 24;

// Size of an item of a type on the stack; 0 for the types that have none.
int32_t Item(uint32_t type) { return type <= kTypeString ? static_cast<int32_t>(StackItemSize(type)) : 0; }

// A popped value of a pop instruction: a float is refused (nothing taken).
int32_t PoppedValue(uint32_t type) { return type == kTypeFloat ? 0 : Item(type); }

int32_t ObjectOperandBytes(int32_t selector) { return selector == kSelObject ? 16 : selector == kSelKey ? 32 : 0; }

// A stack selector as the handlers take it: the int32 read there, with
// 100000 added for the instance-id form (wrapping, as the int32 does).
int32_t SelectorFrom(int32_t value, int32_t bias) {
    return static_cast<int32_t>(static_cast<uint32_t>(value) + static_cast<uint32_t>(bias));
}

// The reference operands of a push or pop of a variable.
struct RefShape {
    int32_t leading = 0;     // bytes of the index and a stack selector
    int32_t selectorAt = 0;  // offset of a stack selector within them
    bool selectorOnStack = false;
    int32_t bias = 0;      // added to the selector (instance ids)
    int32_t selector = 0;  // the word's selector, bias included
};

RefShape ShapeOf(uint32_t word, const uint32_t* operand) {
    RefShape s;
    s.selector = SImm16Of(word);
    if (!HasOperand(word)) return s;
    const uint32_t ref = Load<uint32_t>(reinterpret_cast<const uint8_t*>(operand));
    if ((ref & kRefNoIndex) == 0) s.leading += 4;
    s.selectorAt = s.leading;
    if ((ref & kRefSelectorInWord) == 0) {
        s.selectorOnStack = true;
        s.leading += 4;
    }
    if (ref & kRefSelectorPlusId) s.bias = kFirstInstanceId;
    s.selector = SelectorFrom(s.selector, s.bias);
    return s;
}

struct Effect {
    int32_t need = 0;   // bytes the instruction reads off the stack
    int32_t delta = 0;  // change of the depth on the way to the next instruction
    // A number constant it pushes (a stack selector may be one): its type
    // and its first 8 bytes.
    bool pushesConstant = false;
    uint32_t constantType = kTypeInt32;
    uint64_t constant = 0;
    // A stack selector whose value the caller's selectorAt did not know:
    // taken for one with no object operands (need and delta are those), and
    // the instruction checks it when it runs (VM_DoSelectorChecked).
    bool selectorUnknown = false;
};

// ---- item types ----------------------------------------------------------------
//
// The stack holds typed items, and a handler trusts the types its word
// states: a variable operand is taken as a whole value (its kind word says
// what its payload points at), a string operand as a handle that owns a
// reference. Code that pops an item as a type it was not pushed as would
// hand the handler a made-up value, so each 4-byte word of the stack is
// followed by what it holds: part of a plain number (any width: numbers
// read as numbers of another width are harmless), a string handle, or one
// of the four words of a value.
enum Word : uint8_t { kScalar, kString, kValue0, kValue1, kValue2, kValue3, kUnknown };

// What an instruction reads, and what it pushes once its reads are
// consumed. Reads are items at byte offsets from the stack pointer; `run`
// items of one type can follow from runAt (arguments, duplicated items).
struct Typed {
    struct Read {
        int32_t at;
        uint32_t type;
    };
    Read reads[6];
    int32_t readCount = 0;
    int32_t runAt = 0, run = 0;
    uint32_t runType = 0;
    // Pushed: `pushCount` items of pushType; exact is false when the
    // result's type depends on the values met.
    uint32_t pushType = 0;
    int32_t pushCount = 0;
    bool exact = true;
    // Items exchanged in place (dup's swap form, pop's exchange form).
    bool permutes = false;
    // What it reads stays (dup, the array index check).
    bool keepsReads = false;

    void Add(int32_t at, uint32_t type) {
        if (readCount < 6) reads[readCount++] = Read{at, type};
    }
    void Push(uint32_t type, int32_t count = 1) {
        pushType = type;
        pushCount = count;
    }
};

bool IsValueType(uint32_t t) { return t == kTypeVariable; }
bool IsOperator(uint32_t d) {
    return d == kMul || d == kDiv || d == kRem || d == kMod || d == kAdd || d == kSub || d == kAnd || d == kOr ||
           d == kXor || d == kShl || d == kShr;
}
bool IsNumber(uint32_t t) { return t == kTypeDouble || t == kTypeInt32 || t == kTypeInt64; }
uint32_t Promote(uint32_t a, uint32_t b) {
    if (a == kTypeDouble || b == kTypeDouble) return kTypeDouble;
    if (a == kTypeInt64 || b == kTypeInt64) return kTypeInt64;
    return kTypeInt32;
}
constexpr uint32_t kNoType = 0xFF;

// The item a typed-mode operator pushes for its declared pair (left, right);
// kNoType when the pair is refused (the handler reports it).
uint32_t OperatorResult(uint32_t d, uint32_t left, uint32_t right) {
    const bool arithmetic = d == kAdd || d == kSub || d == kMul || d == kDiv || d == kRem || d == kMod;
    if (d == kAdd && right == kTypeString) {
        if (left == kTypeString) return kTypeString;
        return IsNumber(left) ? left : kNoType;
    }
    if (d == kMul && (left == kTypeString || right == kTypeString))
        return right == kTypeString && (left == kTypeDouble || left == kTypeInt32) ? kTypeString : kNoType;
    if (d == kAdd && left == kTypeString) return kNoType;
    // Other handlers convert string operands to reals.
    if (left == kTypeString) left = kTypeDouble;
    if (right == kTypeString) right = kTypeDouble;
    if (d == kShl || d == kShr) {
        if (!IsNumber(left) || !IsNumber(right)) return kNoType;
        if (left == kTypeInt32 && right == kTypeInt32) return kTypeInt32;
        if (left == kTypeDouble || right == kTypeDouble) return kTypeDouble;
        return kTypeInt64;
    }
    if (IsNumber(left) && IsNumber(right)) return Promote(left, right);
    if (arithmetic) return kNoType;
    if (left == kTypeBool && right == kTypeBool) return kTypeBool;
    if (d != kXor && ((left == kTypeBool && right == kTypeDouble) || (left == kTypeDouble && right == kTypeBool)))
        return kTypeDouble;
    return kNoType;
}

bool ObjectModeOf(uint32_t d, uint32_t mode) {
    if (d == kAdd) return mode == 1 || mode == 2;
    if (d == kSub || d == kMul || d == kDiv || d == kMod) return mode == 1;
    if (d == kRem) return false;
    return mode != 0;  // the bitwise family
}

// The reference operands of a push or pop of a variable, `offset` bytes
// above the stack pointer: an index and a stack selector (numbers), then
// the object and key values of the object selectors.
void AddReference(Typed& t, uint32_t word, const uint32_t* operand, int32_t offset, int32_t bytes) {
    const RefShape s = ShapeOf(word, operand);
    int32_t at = offset;
    if (s.leading > 0) {
        t.Add(at, kTypeInt32);
        if (s.leading > 4) t.Add(at + 4, kTypeInt32);
        at += s.leading;
    }
    for (; at + 16 <= offset + bytes; at += 16) t.Add(at, kTypeVariable);
}

// The typed reads and pushes of an instruction whose effect e was found.
void TypesOf(uint32_t word, const uint32_t* operand, const Effect& e, Typed& t) {
    t = Typed{};
    const uint32_t t1 = Type1Of(word), t2 = Type2Of(word);
    if (IsOperator(DispatchOf(word))) {
        t.Add(0, t1);
        t.Add(Item(t1), t2);
        uint32_t result = kNoType;
        if (ObjectModeOf(DispatchOf(word), CmpOf(word)) || IsValueType(t1) || IsValueType(t2))
            result = kTypeVariable;
        else
            result = OperatorResult(DispatchOf(word), t2, t1);
        if (result == kNoType)
            t.exact = false;
        else
            t.Push(result);
        return;
    }
    switch (DispatchOf(word)) {
        case kPush:
            if (t1 == kTypeVariable) {
                AddReference(t, word, operand, 0, e.need);
                t.Push(kTypeVariable);
            } else if (t1 == kTypeDebugString) {
                t.Push(kTypeString);
            } else if (t1 == kTypeInt16) {
                t.Push(kTypeInt32);
            } else if (t1 <= kTypeString) {
                t.Push(t1);
            }
            return;
        case kPushLocal:
        case kPushGlobal:
        case kPushBuiltin:
            t.Push(kTypeVariable);
            return;
        case kPushInt16:
            t.Push(kTypeInt32);
            return;
        case kPop:
            if (t1 == kTypeInt16) {
                t.Add(0, t2);
                t.permutes = true;
            } else if (t1 == kTypeInt32) {
                const int32_t value = PoppedValue(t2);
                if (value > 0) t.Add(0, t2);
                AddReference(t, word, operand, value, e.need - value);
            } else if (t1 == kTypeVariable) {
                const int32_t value = t2 == kTypeDelete || t2 == kTypeUndefined ? 0 : PoppedValue(t2);
                AddReference(t, word, operand, 0, e.need - value);
                if (value > 0) t.Add(e.need - value, t2);
                if (e.delta > -e.need) t.Push(kTypeVariable);  // a delete's answer
            }
            return;
        case kDup: {
            const uint32_t type = TypeByteOf(word);
            if (DupIsCopyMode(word) && DupCopiesOneItem(word)) {
                const int32_t size = Item(type);
                if (size == 0) return;
                t.Add(e.need - size, type);
                t.keepsReads = true;
                t.Push(type);
            } else if (DupIsCopyMode(word)) {
                const int32_t size = Item(type);
                if (size == 0) return;
                t.run = e.need / size;
                t.runType = type;
                t.keepsReads = true;
                t.Push(type, t.run);
            } else if (type == kTypeVariable) {
                t.run = e.need / 16;
                t.runType = kTypeVariable;
                t.permutes = true;
            }
            return;
        }
        case kConv:
            if (CmpOf(word) & 3) {
                t.Add(0, t1);
                t.Push((CmpOf(word) & 1) ? kTypeBool : kTypeVariable);
            } else if (t1 <= kTypeString && t2 <= kTypeString) {
                t.Add(0, t1);
                t.Push(t2);
            }
            return;
        case kNeg:
        case kNot: {
            const uint32_t mode = CmpOf(word);
            t.Add(0, t1);
            if (mode == 1 || mode == 2)
                t.Push(DispatchOf(word) == kNot && mode == 1 ? kTypeBool : kTypeVariable);
            else if (t1 == kTypeString)
                t.Push(kTypeVariable);
            else if (t1 <= kTypeString)
                t.Push(t1);
            return;
        }
        case kSet:
            t.Add(0, t1);
            t.Add(Item(t1), t2);
            t.Push(kTypeBool);
            return;
        case kBranchTrue:
        case kBranchFalse:
            t.Add(0, kTypeInt32);
            return;
        case kCall:
            if (e.need > 0 || t1 == kTypeInt32 || t1 == kTypeVariable) {
                t.run = e.need / 16;
                t.runType = kTypeVariable;
                t.Push(kTypeVariable);
            }
            return;
        case kPushEnv:
            t.Add(0, (word & (1u << 23)) ? kTypeVariable : kTypeInt32);
            return;  // the record is the caller's
        case kRet:
            // The outermost code's return leaves its value as the run's result.
            if (TypeByteOf(word) != kTypeInt16) t.Add(0, TypeByteOf(word));
            t.Push(kTypeVariable);
            return;
        case kPopNull:
        case kBreak:
            if (OpcodeOf(word) == kOpBreak) {
                if (Imm16Of(word) == 0xFFFF) t.Add(0, kTypeInt32);
                t.keepsReads = true;
            } else {
                t.Add(0, t1);
            }
            return;
        default:
            return;
    }
}

// Words of a stack, deepest first; the top word is the last.
using Words = std::vector<uint8_t>;

// (Word by word: checked code pushes an item at most of its instructions,
// and a push within the capacity stays inline where an insert is a call.)
// The words of one value (a call's result that came back): its own, inline.
DRAVIK_LOOP_INLINE void PushValueWords(Words& w) {
    w.push_back(kValue3);
    w.push_back(kValue2);
    w.push_back(kValue1);
    w.push_back(kValue0);
}
inline void PushWords(Words& w, uint32_t type, int32_t count = 1) {
    for (int32_t i = 0; i < count; ++i) {
        if (type == kTypeVariable) {
            w.push_back(kValue3);
            w.push_back(kValue2);
            w.push_back(kValue1);
            w.push_back(kValue0);
        } else if (type == kTypeString || type == kTypeDebugString) {
            w.push_back(kString);
        } else {
            for (int32_t n = Item(type) / 4; n > 0; --n) w.push_back(kScalar);
        }
    }
}

// Whether a word is part of an item a release gives up: a string handle or
// a value (numbers hold nothing, unknown words are left alone).
bool Counted(uint8_t w) { return w != kScalar && w != kUnknown; }

// How many leading words two pictures have in common.
size_t SameWords(const Words& a, const Words& b) {
    const size_t n = std::min(a.size(), b.size());
    return static_cast<size_t>(std::mismatch(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(n), b.begin()).first -
                               a.begin());
}

// The words PushWords adds for `count` items of a type.
int64_t WordsOf(uint32_t type, int32_t count) {
    const int64_t each = type == kTypeVariable                             ? 4
                         : type == kTypeString || type == kTypeDebugString ? 1
                                                                           : Item(type) / 4;
    return each * count;
}

// The word `at` bytes above the top, kUnknown beyond the words known.
uint8_t StackWord(const Words& w, int32_t at) {
    const int64_t i = static_cast<int64_t>(w.size()) - 1 - at / 4;
    return i >= 0 && i < static_cast<int64_t>(w.size()) ? w[static_cast<size_t>(i)] : uint8_t{kUnknown};
}

// Whether an item of a type starts `at` bytes above the top.
bool ItemIs(const Words& w, int32_t at, uint32_t type) {
    // The item's words run from index `first` (its lowest address) down.
    const int64_t first = static_cast<int64_t>(w.size()) - 1 - at / 4;
    const int64_t count = type == kTypeVariable ? 4 : type == kTypeString ? 1 : Item(type) / 4;
    // An item of no words is anywhere, even above an empty picture.
    if (count == 0) return true;
    if (at < 0 || first >= static_cast<int64_t>(w.size()) || first - count + 1 < 0) return false;
    const uint8_t* word = w.data() + first;
    if (type == kTypeVariable)
        return word[0] == kValue0 && word[-1] == kValue1 && word[-2] == kValue2 && word[-3] == kValue3;
    if (type == kTypeString) return word[0] == kString;
    for (int64_t b = 0; b < count; ++b)
        if (word[-b] != kScalar) return false;
    return true;
}

// A boundary between items `at` bytes above the top (not inside a value).
bool Boundary(const Words& w, int32_t at) {
    const uint8_t word = StackWord(w, at);
    return word != kValue1 && word != kValue2 && word != kValue3;
}

void Move(Words& w, uint32_t word);

// Buffers kept from one checked instruction to the next, so that none
// allocates; at namespace scope, as the frame and record lists, because a
// function's own static costs a guard at every call.
Words g_movedWords;
Words g_wordsBefore;

// Whether the stack holds what the instruction reads. The exchange form of
// pop moves a whole item past whole items and drops only numbers.
bool ReadsMatch(const Words& w, uint32_t word, const Typed& t) {
    for (int32_t i = 0; i < t.readCount; ++i)
        if (!ItemIs(w, t.reads[i].at, t.reads[i].type)) return false;
    const int32_t size = Item(t.runType);
    for (int32_t i = 0; i < t.run; ++i)
        if (!ItemIs(w, t.runAt + i * size, t.runType)) return false;
    if (t.permutes && DispatchOf(word) == kPop) {
        const int32_t s = Item(Type2Of(word));
        const int32_t d = static_cast<int8_t>(word & 0xFF), m = static_cast<int8_t>((word >> 8) & 0xFF);
        if (s != 0 && d * 4 == s && !ItemIs(w, s, Type2Of(word))) return false;
        if (s != 0 && d > 0 && s <= 16 && !Boundary(w, s + 4 * d)) return false;
        Words& moved = g_movedWords;
        moved.assign(w.begin(), w.end());
        Move(moved, word);
        for (int32_t b = 0; b < 4 * m; b += 4)
            if (StackWord(moved, b) != kScalar) return false;
    }
    return true;
}

// The words after a permuting instruction's moves, made as its handler
// moves the bytes (the exchange form's drop follows: Permute).
void Move(Words& w, uint32_t word) {
    auto move = [&](int32_t fromAt, int32_t bytes, int32_t toAt, Words& out, const Words& in) {
        for (int32_t b = 0; b < bytes; b += 4) {
            const int64_t from = static_cast<int64_t>(in.size()) - 1 - (fromAt + b) / 4;
            const int64_t to = static_cast<int64_t>(out.size()) - 1 - (toAt + b) / 4;
            if (from >= 0 && to >= 0) out[static_cast<size_t>(to)] = in[static_cast<size_t>(from)];
        }
    };
    Words& before = g_wordsBefore;
    before.assign(w.begin(), w.end());
    if (DispatchOf(word) == kDup) {
        const int32_t a = 16 * static_cast<int32_t>((word >> 4) & 15), b = 16 * static_cast<int32_t>(word & 15);
        move(0, a, b, w, before);
        move(a, b, 0, w, before);
        return;
    }
    const int32_t s = Item(Type2Of(word));
    const int32_t d = static_cast<int8_t>(word & 0xFF);
    if (s != 0 && d * 4 == s) {
        move(0, s, s, w, before);
        move(s, s, 0, w, before);
    } else if (s != 0 && d > 0 && s <= 16) {
        move(s, 4 * d, 0, w, before);
        move(0, s, 4 * d, w, before);
    }
}

void Permute(Words& w, uint32_t word) {
    Move(w, word);
    if (DispatchOf(word) != kPop) return;
    const int32_t m = static_cast<int8_t>((word >> 8) & 0xFF);
    if (m > 0) w.resize(w.size() - std::min(w.size(), static_cast<size_t>(m)));
    if (m < 0) w.insert(w.end(), static_cast<size_t>(-m), kUnknown);
}

// The stack effect of every instruction but popenv (whose record the caller
// knows). selectorAt(offset, &value) gives the int32 at that offset from the
// stack pointer, false when it is not known: a push or pop then counts no
// object operands and notes selectorUnknown (its selector is checked when it
// runs). Returns false when the effect depends on another value that is
// not known (a delete's result). Where the handler's effect depends
// on the values it meets, delta is the smallest (a result item at its
// narrowest): the depth that follows is never above the real one.
template <typename SelectorAt>
bool EffectOf(uint32_t word, const uint32_t* operand, SelectorAt selectorAt, Effect& e) {
    e = Effect{};
    const uint32_t t1 = Type1Of(word), t2 = Type2Of(word);
    // Reference operands starting `offset` bytes above the stack pointer.
    auto reference = [&](int32_t offset, int32_t* bytes, int32_t* selectorOut = nullptr) {
        const RefShape s = ShapeOf(word, operand);
        int32_t selector = s.selector;
        if (s.selectorOnStack) {
            int32_t value = 0;
            if (selectorAt(offset + s.selectorAt, &value))
                selector = SelectorFrom(value, s.bias);
            else
                e.selectorUnknown = true;
        }
        *bytes = s.leading + (e.selectorUnknown ? 0 : ObjectOperandBytes(selector));
        if (selectorOut) *selectorOut = selector;
        return true;
    };
    auto constant = [&](uint32_t type, uint64_t bits, int32_t bytes) {
        e.pushesConstant = true;
        e.constantType = type;
        e.constant = bits;
        e.delta = bytes;
        return true;
    };
    const auto* operandBytes = reinterpret_cast<const uint8_t*>(operand);
    switch (DispatchOf(word)) {
        case kPush:
            switch (t1) {
                case kTypeDouble:
                case kTypeInt64:
                case kTypeInt32:
                case kTypeBool: {
                    const int32_t bytes = Item(t1);
                    if (!HasOperand(word)) {
                        e.delta = bytes;
                        return true;
                    }
                    return constant(t1, bytes == 8 ? Load<uint64_t>(operandBytes) : Load<uint32_t>(operandBytes),
                                    bytes);
                }
                case kTypeInt16:
                    return constant(kTypeInt32, static_cast<uint32_t>(SImm16Of(word)), 4);
                case kTypeFloat:
                case kTypeString:
                case kTypeDebugString:
                    e.delta = 4;
                    return true;
                case kTypeVariable:
                    if (!reference(0, &e.need)) return false;
                    e.delta = 16 - e.need;
                    return true;
                default:
                    return true;
            }
        case kPushLocal:
        case kPushGlobal:
        case kPushBuiltin:
            e.delta = 16;
            return true;
        case kPushInt16:
            return constant(kTypeInt32, static_cast<uint32_t>(SImm16Of(word)), 4);
        case kPop: {
            if (t1 == kTypeInt16) {  // exchange form
                const int32_t s = Item(t2);
                const int32_t d = static_cast<int8_t>(word & 0xFF);
                const int32_t m = static_cast<int8_t>((word >> 8) & 0xFF);
                if (s != 0 && d * 4 == s)
                    e.need = 2 * s;
                else if (s != 0 && d > 0 && s <= 16)
                    e.need = s + 4 * d;
                e.need = std::max(e.need, 4 * m);
                e.delta = -4 * m;
                return true;
            }
            if (t1 == kTypeInt32) {  // the value on top, the reference beneath
                const int32_t value = PoppedValue(t2);
                int32_t ref = 0;
                if (!reference(value, &ref)) return false;
                e.need = value + ref;
            } else if (t1 == kTypeVariable) {  // the reference on top, the value beneath
                int32_t ref = 0, selector = 0;
                if (!reference(0, &ref, &selector)) return false;
                e.need = ref + (t2 == kTypeDelete || t2 == kTypeUndefined ? 0 : PoppedValue(t2));
                // A delete through a local, scope, argument or object
                // selector leaves its result: one not known here leaves
                // the effect unknown.
                if (t2 == kTypeDelete && e.selectorUnknown) return false;
                if (t2 == kTypeDelete && selector <= kSelLocal && selector >= kSelArgument &&
                    selector != kSelLocalOrSelf) {
                    e.delta = 16 - e.need;
                    return true;
                }
            }
            e.delta = -e.need;
            return true;
        }
        case kDup: {
            const uint32_t type = TypeByteOf(word);
            if (DupIsCopyMode(word)) {
                const int32_t bytes = static_cast<int32_t>((word & 0xFF) + 1) * Item(type);
                e.need = bytes;
                e.delta = DupCopiesOneItem(word) ? Item(type) : bytes;
            } else if (type == kTypeVariable) {
                e.need = 16 * static_cast<int32_t>(((word >> 4) & 15) + (word & 15));
            }
            return true;
        }
        case kConv:
            if (CmpOf(word) & 3) {
                e.need = Item(t1);
                e.delta = ((CmpOf(word) & 1) ? 4 : 16) - e.need;
            } else if (t1 <= kTypeString && t2 <= kTypeString) {
                e.need = Item(t1);
                e.delta = Item(t2) - e.need;
            }
            return true;
        case kMul:
        case kDiv:
        case kRem:
        case kMod:
        case kAdd:
        case kSub:
        case kAnd:
        case kOr:
        case kXor:
        case kShl:
        case kShr:
            e.need = Item(t1) + Item(t2);
            e.delta = (t1 == kTypeVariable || t2 == kTypeVariable ? 16 : 4) - e.need;
            return true;
        case kNeg:
        case kNot: {
            const uint32_t mode = CmpOf(word);
            if (mode == 1 || mode == 2) {
                e.need = Item(t1);
                e.delta = (DispatchOf(word) == kNot && mode == 1 ? 4 : 16) - e.need;
            } else if (t1 == kTypeString) {
                e.need = 4;
                e.delta = 12;
            } else {
                e.need = Item(t1);
            }
            return true;
        }
        case kSet:
            e.need = Item(t1) + Item(t2);
            e.delta = 4 - e.need;
            return true;
        case kBranch:
            return true;
        case kBranchTrue:
        case kBranchFalse:
            e.need = 4;
            e.delta = -4;
            return true;
        case kCall: {
            const int32_t args = 16 * static_cast<int32_t>(Imm16Of(word));
            if (t1 == kTypeInt32)
                e.need = args;
            else if (t1 == kTypeVariable)
                e.need = args + 32;  // the function value and this
            else
                return true;  // refused with a report
            e.delta = 16 - e.need;
            return true;
        }
        case kPushEnv:
            e.need = (word & (1u << 23)) ? 16 : 4;
            e.delta = kWithRecordBytes - e.need;
            return true;
        case kRet: {
            const uint32_t type = TypeByteOf(word);
            e.need = type == kTypeInt16 ? 0 : Item(type);
            return true;
        }
        case kPopNull:
        case kBreak:
            if (OpcodeOf(word) == kOpBreak) {
                if (Imm16Of(word) == 0xFFFF) e.need = 4;  // the array index check reads the index
            } else {
                e.need = Item(t1);
                e.delta = -e.need;
            }
            return true;
        default:  // exit, popenv (see the callers)
            return true;
    }
}

// ---- the analysis ------------------------------------------------------------

// A number the code pushed, still in place: its item starts `start` bytes
// above the frame's base. Constants are followed through the instructions
// that carry them on unchanged or convert them (dup's copies, the
// exchange and swap moves, conv), so that a stack selector copied by dup
// (a compound assignment's target) or converted is known where it is read.
// A value (16 bytes) is a real or an int64 the typed conversions made; the
// catch and finally offsets reach the try hook in that form.
struct Known {
    int32_t start = 0;
    uint32_t type = kTypeInt32;  // int32, bool, int64, double or variable
    bool wide = false;           // a variable holding an int64 (else a real)
    uint64_t payload = 0;        // the item's first 8 bytes (a value's payload)

    int32_t Bytes() const { return Item(type); }
    // The int32 a handler reads at the item's lowest address (a selector).
    int32_t LowWord() const { return static_cast<int32_t>(static_cast<uint32_t>(payload)); }
    bool IsInteger() const {
        return type == kTypeInt32 || type == kTypeBool || type == kTypeInt64 || (type == kTypeVariable && wide);
    }
    int64_t Integer() const {
        return type == kTypeInt64 || type == kTypeVariable ? static_cast<int64_t>(payload) : LowWord();
    }
    double Real() const {
        double d = 0;
        std::memcpy(&d, &payload, sizeof d);
        return d;
    }
    bool operator==(const Known&) const = default;

    static Known Int32(int32_t start, int32_t v) { return Known{start, kTypeInt32, false, static_cast<uint32_t>(v)}; }
    static Known Int64(int32_t start, uint32_t type, int64_t v) {
        return Known{start, type, type == kTypeVariable, static_cast<uint64_t>(v)};
    }
    static Known Double(int32_t start, uint32_t type, double d) {
        Known k{start, type, false, 0};
        std::memcpy(&k.payload, &d, sizeof d);
        return k;
    }
};

// A known number converted as the typed conv converts it; false when the
// result is not known (a type the conversion does not keep exactly, a real
// out of the integer's range).
bool ConvertKnown(const Known& from, uint32_t to, int32_t start, Known* out) {
    const bool integer = from.IsInteger();
    const int64_t i = integer ? from.Integer() : 0;
    const double d = integer ? static_cast<double>(i) : from.Real();
    switch (to) {
        case kTypeInt32:
            if (integer) {
                *out = Known::Int32(start, static_cast<int32_t>(static_cast<uint32_t>(i)));
                return true;
            }
            if (!(d > -2147483649.0 && d < 2147483648.0)) return false;
            *out = Known::Int32(start, static_cast<int32_t>(d));
            return true;
        case kTypeInt64:
            if (!integer && !(d > -9223372036854775808.0 && d < 9223372036854775808.0)) return false;
            *out = Known::Int64(start, kTypeInt64, integer ? i : static_cast<int64_t>(d));
            return true;
        case kTypeDouble:
            *out = Known::Double(start, kTypeDouble, d);
            return true;
        case kTypeBool: {
            const bool b = from.type == kTypeBool ? i != 0 : integer ? i > 0 : d > 0.5;
            *out = Known{start, kTypeBool, false, b ? 1u : 0u};
            return true;
        }
        case kTypeVariable:
            if (from.type == kTypeBool) return false;  // a value of kind bool
            if (from.type == kTypeInt64 || (from.type == kTypeVariable && from.wide))
                *out = Known::Int64(start, kTypeVariable, i);
            else
                *out = Known::Double(start, kTypeVariable, d);
            return true;
        default:
            return false;
    }
}

struct State {
    static constexpr uint8_t kKnownLimit = 8;
    int32_t depth = -1;  // -1: not reached
    int32_t with = -1;   // innermost with-record (node), -1 none
    uint8_t knownCount = 0;
    Known known[kKnownLimit];
    Words words;  // what the stack holds, 4 bytes a word

    bool Reached() const { return depth >= 0; }
    void Forget(int32_t from) {  // items touched at or above depth `from`
        uint8_t kept = 0;
        for (uint8_t i = 0; i < knownCount; ++i)
            if (known[i].start + known[i].Bytes() <= from) known[kept++] = known[i];
        knownCount = kept;
    }
    void Remember(const Known& k) {
        if (knownCount == kKnownLimit) {
            std::copy(known + 1, known + kKnownLimit, known);
            --knownCount;
        }
        known[knownCount++] = k;
    }
    const Known* At(int32_t start) const {
        for (uint8_t i = 0; i < knownCount; ++i)
            if (known[i].start == start) return &known[i];
        return nullptr;
    }
    // The int32 a handler reads as a stack selector from the 4 bytes at
    // depth `at` (the low word of the item whose lowest address is there).
    bool WordAt(int32_t at, int32_t* value) const {
        for (uint8_t i = 0; i < knownCount; ++i)
            if (known[i].start + known[i].Bytes() - 4 == at) {
                *value = known[i].LowWord();
                return true;
            }
        return false;
    }
    // The value holding an int32 that starts at `start`.
    bool IntegerValueAt(int32_t start, int32_t* value) const {
        const Known* k = At(start);
        if (k == nullptr || k->type != kTypeVariable) return false;
        const double d = k->wide ? static_cast<double>(k->Integer()) : k->Real();
        if (!(d >= -2147483648.0 && d <= 2147483647.0) || d != static_cast<double>(static_cast<int32_t>(d)))
            return false;
        *value = static_cast<int32_t>(d);
        return true;
    }
    bool Holds(const Known& k) const { return std::find(known, known + knownCount, k) != known + knownCount; }
};

// The stack selectors the analysis knows in s, for EffectOf: the int32 at
// an offset from the stack pointer.
auto SelectorsOf(const State& s) {
    return [&s](int32_t offset, int32_t* value) { return s.WordAt(s.depth - offset - 4, value); };
}

struct WithNode {
    int32_t top;     // depth with the record on top
    int32_t parent;  // enclosing record, -1 none
};

class Analysis {
  public:
    Analysis(const VMBuffer& b, const std::vector<int32_t>& starts)
        : buffer_(b),
          starts_(starts),
          count_(static_cast<int32_t>(starts.size()) - 1),
          states_(static_cast<size_t>(count_)) {}

    // False when the code may read below its frame (or the analysis cannot
    // tell).
    bool Run() {
        // Every function over the body starts with its frame empty; their
        // tables are one, so one analysis follows them all (code that falls
        // or jumps into another function's start meets it with that stack).
        for (const VMBuffer* entered : buffer_.Sharers()) {
            const uint32_t entry = entered->entryOffset;
            if (entry >= static_cast<uint32_t>(buffer_.size)) continue;  // nothing runs
            State start;
            start.depth = 0;
            if (!Enter(static_cast<int64_t>(entry), start) || !Drain()) return false;
        }
        // Catch and finally blocks are reached only by a landing exception:
        // their offsets are the constants that reach the try hook's call
        // (a landing's own code may set up further try blocks). Other
        // integer constants (script indexes, counts) name no landing, even
        // where they equal an instruction's offset.
        for (size_t k = 0; k < landings_.size(); ++k) {
            const int32_t target = landings_[k].target;
            if (target < 0 || target >= buffer_.size) continue;
            const int32_t at = IndexAt(target);
            if (at < 0 || states_[static_cast<size_t>(at)].Reached()) continue;
            const State landing = landings_[k].state;  // (draining may add landings)
            if (!Enter(target, landing) || !Drain()) return false;
        }
        return true;
    }

    // Instructions an exception may land at: the catch and finally blocks
    // of the try hooks seen, reached with the stack their hook's call left
    // (its arguments gone) and the exception's value on it, or only by
    // landing. Landing where the code runs with other items would put the
    // value over items it does not know of, and the items followed would no
    // longer be the real ones. A block two hooks with different stacks
    // share is no landing.
    std::vector<bool> Landable() const {
        std::vector<bool> landable(static_cast<size_t>(count_));
        for (const Landing& l : landings_) {
            const int32_t i = IndexAt(l.target);
            if (i < 0 || l.conflict) continue;
            const State& s = states_[static_cast<size_t>(i)];
            landable[static_cast<size_t>(i)] =
                s.Reached() && s.depth == l.state.depth && s.with == l.state.with && s.words == l.state.words;
        }
        return landable;
    }

    // The stack an exception landing at a catch or finally offset finds
    // (its value on top); null when no try hook seen names it, or two name
    // it with different stacks.
    const State* LandingAt(int64_t target) const {
        for (const Landing& l : landings_)
            if (l.target == target) return l.conflict ? nullptr : &l.state;
        return nullptr;
    }

    // Whether instruction i, reached, reads a stack selector whose value the
    // analysis does not know (an instance id read from a variable): it was
    // followed as one without object operands.
    bool SelectorUnknownAt(int32_t i) const {
        const State* s = StateAt(i);
        if (s == nullptr) return false;
        const uint32_t word = WordAt(i);
        if (DispatchOf(word) != kPush && DispatchOf(word) != kPop) return false;
        Effect e;
        return EffectOf(word, OperandOf(i), SelectorsOf(*s), e) && e.selectorUnknown;
    }

    // What the stack holds when instruction i starts (null when no path
    // reaches it), and the depths at which its with-records end, innermost
    // first.
    const State* StateAt(int32_t i) const {
        if (i < 0 || i >= count_) return nullptr;
        const State& s = states_[static_cast<size_t>(i)];
        return s.Reached() ? &s : nullptr;
    }
    // Whether the stack of s holds the stack of landing (its value aside)
    // under its own items: the same items beneath and the landing's
    // with-records among its own.
    bool Holds(const State& s, const State& landing) const {
        const size_t kept = landing.words.size() - kLandingValueBytes / 4;
        if (s.words.size() < kept || !std::equal(landing.words.begin(), landing.words.begin() + kept, s.words.begin()))
            return false;
        int32_t n = s.with;
        while (n >= 0 && n != landing.with) n = nodes_[static_cast<size_t>(n)].parent;
        return n == landing.with;
    }
    std::vector<int32_t> RecordTops(const State& s) const {
        std::vector<int32_t> tops;
        for (int32_t n = s.with; n >= 0; n = nodes_[static_cast<size_t>(n)].parent)
            tops.push_back(nodes_[static_cast<size_t>(n)].top);
        return tops;
    }

  private:
    // A breakpoint the debugger has already written stands for its saved word.
    uint32_t WordAt(int32_t i) const {
        uint8_t* at = buffer_.code + starts_[static_cast<size_t>(i)];
        const uint32_t word = Load<uint32_t>(at);
        if (word != kBreakpointWord) return word;
        const BreakpointEntry* entry = Debug_FindBreakpoint(reinterpret_cast<uint32_t*>(at));
        return entry ? entry->savedWord : word;
    }
    const uint32_t* OperandOf(int32_t i) const {
        return reinterpret_cast<const uint32_t*>(buffer_.code + starts_[static_cast<size_t>(i)] + 4);
    }
    // The instruction that starts at a byte offset, -1 for none.
    int32_t IndexAt(int64_t pc) const {
        if (pc < 0 || pc >= buffer_.size || (pc & 3) != 0) return -1;
        const int32_t i = buffer_.offsets[pc / 4];
        return starts_[static_cast<size_t>(i)] == pc ? i : -1;
    }
    int32_t Floor(const State& s) const { return s.with < 0 ? 0 : nodes_[static_cast<size_t>(s.with)].top; }
    int32_t NodeFor(int32_t top, int32_t parent) {
        auto [it, added] = nodeIds_.try_emplace(std::make_pair(top, parent), static_cast<int32_t>(nodes_.size()));
        if (added) nodes_.push_back(WithNode{top, parent});
        return it->second;
    }

    // Control reaching pc with state s: the code's end (or beyond) ends it;
    // anywhere but an instruction's start is refused.
    bool Enter(int64_t pc, const State& s) {
        // Running off the end leaves the top value as the run's result.
        if (pc < 0 || pc >= buffer_.size) return LeavesValue(s);
        const int32_t i = IndexAt(pc);
        if (i < 0) return false;
        State& at = states_[static_cast<size_t>(i)];
        if (!at.Reached()) {
            at = s;
            work_.push_back(i);
            return true;
        }
        // Paths join: the same items and with-records, or no verdict.
        if (at.depth != s.depth || at.with != s.with || at.words != s.words) return false;
        const uint8_t before = at.knownCount;
        uint8_t kept = 0;
        for (uint8_t k = 0; k < at.knownCount; ++k)
            if (s.Holds(at.known[k])) at.known[kept++] = at.known[k];
        at.knownCount = kept;
        if (kept != before) work_.push_back(i);
        return true;
    }
    bool Next(int32_t i, const State& s) {
        return i + 1 >= count_ ? LeavesValue(s) : Enter(starts_[static_cast<size_t>(i) + 1], s);
    }
    bool Jump(int32_t i, uint32_t word, const State& s) {
        return Enter(static_cast<int64_t>(starts_[static_cast<size_t>(i)]) + int64_t{BranchWordsOf(word)} * 4, s);
    }

    bool Drain() {
        while (!work_.empty()) {
            const int32_t i = work_.back();
            work_.pop_back();
            if (!Step(i, states_[static_cast<size_t>(i)])) return false;
        }
        return true;
    }

    bool Step(int32_t i, State s) {  // a copy: Enter may write the table
        const uint32_t word = WordAt(i);
        const int32_t room = s.depth - Floor(s);
        if (DispatchOf(word) == kPopEnv) {
            // The innermost with-record must be on top.
            if (s.with < 0 || room != 0) return false;
            const WithNode node = nodes_[static_cast<size_t>(s.with)];
            State left = s;
            left.depth = node.top - kWithRecordBytes;
            left.with = node.parent;
            left.Forget(left.depth);
            left.words.resize(static_cast<size_t>(left.depth / 4));
            if (!Next(i, left)) return false;
            return TypeByteOf(word) == kPopEnvEarlyExitType || Jump(i, word, s);
        }
        Effect e;
        if (!EffectOf(word, OperandOf(i), SelectorsOf(s), e)) return false;
        if (e.need > room || -e.delta > room) return false;
        Typed t;
        TypesOf(word, OperandOf(i), e, t);
        if (!ReadsMatch(s.words, word, t)) return false;
        const uint32_t d = DispatchOf(word);
        if (d == kRet) return !CountedBelow(s.words, e.need);
        if (d == kExit) return LeavesValue(s);
        State after = s;
        // What the instruction carries on of the numbers known (copies,
        // moves, conversions), before the items it touched are forgotten.
        Known carried[State::kKnownLimit];
        const int32_t carriedCount = Carried(word, e, s, carried);
        after.Forget(t.keepsReads ? s.depth : s.depth - std::max(e.need, -e.delta));
        if (t.permutes) {
            Permute(after.words, word);
        } else {
            if (!t.exact) return false;
            const int32_t consumed = t.keepsReads ? 0 : e.need;
            after.words.resize(static_cast<size_t>((s.depth - consumed) / 4));
            if (d == kPushEnv) after.words.insert(after.words.end(), kWithRecordBytes / 4, kUnknown);
            PushWords(after.words, t.pushType, t.pushCount);
        }
        after.depth = static_cast<int32_t>(after.words.size() * 4);
        if (after.depth != s.depth + e.delta && d != kPush && !IsOperator(d)) return false;
        if (after.depth > kDepthLimit) return false;
        for (int32_t k = 0; k < carriedCount; ++k)
            if (carried[k].start >= 0 && carried[k].start + carried[k].Bytes() <= after.depth)
                after.Remember(carried[k]);
        if (e.pushesConstant) after.Remember(Known{s.depth, e.constantType, false, e.constant});
        NoteLandings(word, OperandOf(i), s);
        if (d == kPushEnv) {
            after.with = NodeFor(after.depth, s.with);
            after.knownCount = 0;
            return Next(i, after) && Jump(i, word, after);
        }
        if (d == kBranch) return Jump(i, word, after);
        if (d == kBranchTrue || d == kBranchFalse) return Next(i, after) && Jump(i, word, after);
        return Next(i, after);
    }

    // The numbers known in s that the instruction carries on, at their new
    // places: dup's copies (the originals stay), the items the exchange form
    // of pop and dup's swap form move whole, and conv's result of a known
    // number. Returns how many it wrote to out.
    static int32_t Carried(uint32_t word, const Effect& e, const State& s, Known* out) {
        int32_t n = 0;
        const uint32_t d = DispatchOf(word);
        if (d == kDup && DupIsCopyMode(word)) {
            const int32_t size = Item(TypeByteOf(word));
            if (size == 0) return 0;
            // The copied bytes: the top n + 1 items, or the one n items deep.
            const int32_t low = s.depth - e.need;
            const int32_t high = DupCopiesOneItem(word) ? low + size : s.depth;
            for (uint8_t k = 0; k < s.knownCount && n < State::kKnownLimit; ++k) {
                const Known& known = s.known[k];
                if (known.start < low || known.start + known.Bytes() > high) continue;
                out[n] = known;
                out[n++].start = s.depth + (known.start - low);
            }
            return n;
        }
        if (d == kConv && CmpOf(word) == 0) {
            const Known* from = s.At(s.depth - Item(Type1Of(word)));
            if (from != nullptr && from->type == Type1Of(word) &&
                ConvertKnown(*from, Type2Of(word), s.depth - e.need, &out[0]))
                return 1;
            return 0;
        }
        const bool exchange = d == kPop && Type1Of(word) == kTypeInt16;
        const bool swap = d == kDup && !DupIsCopyMode(word) && TypeByteOf(word) == kTypeVariable;
        if (!exchange && !swap) return 0;
        // Segments (offsets from the stack pointer) that move: [from, from +
        // bytes) goes to `to`; the moves read the stack as it was.
        struct Segment {
            int32_t from, bytes, to;
        } moves[2] = {};
        if (swap) {
            const int32_t a = 16 * static_cast<int32_t>((word >> 4) & 15), b = 16 * static_cast<int32_t>(word & 15);
            moves[0] = {0, a, b};
            moves[1] = {a, b, 0};
        } else {
            const int32_t size = Item(Type2Of(word));
            const int32_t dw = static_cast<int8_t>(word & 0xFF);
            if (size != 0 && dw * 4 == size) {
                moves[0] = {0, size, size};
                moves[1] = {size, size, 0};
            } else if (size != 0 && dw > 0 && size <= 16) {
                moves[0] = {size, 4 * dw, 0};
                moves[1] = {0, size, 4 * dw};
            }
        }
        const int32_t reach = std::max(moves[0].from + moves[0].bytes, moves[1].from + moves[1].bytes);
        for (uint8_t k = 0; k < s.knownCount && n < State::kKnownLimit; ++k) {
            const Known& known = s.known[k];
            const int32_t at = s.depth - known.start - known.Bytes();  // offset of its lowest byte
            if (at >= reach) {
                out[n++] = known;  // beneath the moves: it stays
                continue;
            }
            for (const Segment& m : moves)
                if (m.bytes > 0 && at >= m.from && at + known.Bytes() <= m.from + m.bytes) {
                    out[n] = known;
                    out[n++].start = s.depth - (at - m.from + m.to) - known.Bytes();
                    break;
                }
        }
        return n;
    }

    // A call of the try hook names its landings by the known values among
    // its two arguments (the catch offset on top, the finally offset
    // beneath), each landing with the stack the call's arguments lay on.
    void NoteLandings(uint32_t word, const uint32_t* operand, const State& s) {
        const uint32_t d = DispatchOf(word);
        int32_t value = 0;
        if (d != kCall || Type1Of(word) != kTypeInt32) return;
        const int32_t id = Load<int32_t>(reinterpret_cast<const uint8_t*>(operand));
        const char* name = id >= 0 && id < kScriptFunctionBase ? BuiltinFunction_GetName(id) : nullptr;
        if (name == nullptr || std::strcmp(name, "@@try_hook@@") != 0) return;
        const int32_t argc = static_cast<int32_t>(Imm16Of(word));
        State landing;
        landing.depth = s.depth - 16 * argc;
        if (landing.depth < Floor(s)) return;
        landing.with = s.with;
        landing.words.assign(s.words.begin(), s.words.begin() + landing.depth / 4);
        PushWords(landing.words, kTypeVariable);
        landing.depth += kLandingValueBytes;
        for (int32_t n = 0; n < argc && n < 2; ++n) {
            if (!s.IntegerValueAt(s.depth - 16 * (n + 1), &value)) continue;
            const auto same =
                std::find_if(landings_.begin(), landings_.end(), [&](const Landing& l) { return l.target == value; });
            if (same == landings_.end())
                landings_.push_back(Landing{value, landing, false});
            else if (same->state.depth != landing.depth || same->state.with != landing.with ||
                     same->state.words != landing.words)
                same->conflict = true;
        }
    }

    // Code that ends with a value's worth of stack hands its top value on as
    // the run's result: it must be a value.
    // Nothing counted may lie under it: the end of a frame gives its stack up
    // without releasing what is left there (code that does run checked, and
    // the checked handler releases it).
    static bool LeavesValue(const State& s) {
        if (s.depth < 16) return !CountedBelow(s.words, 0);
        return ItemIs(s.words, 0, kTypeVariable) && !CountedBelow(s.words, 16);
    }
    // Whether a string handle or a value lies under the top `bytes`.
    static bool CountedBelow(const Words& words, int32_t bytes) {
        const size_t below = words.size() - std::min(words.size(), static_cast<size_t>(bytes / 4));
        for (size_t i = 0; i < below; ++i)
            if (words[i] != kScalar && words[i] != kUnknown) return true;
        return false;
    }

    const VMBuffer& buffer_;
    const std::vector<int32_t>& starts_;
    int32_t count_;
    std::vector<State> states_;
    std::vector<int32_t> work_;
    std::vector<WithNode> nodes_;
    std::map<std::pair<int32_t, int32_t>, int32_t> nodeIds_;
    // Catch and finally offsets, in the order found, with the stack a landing
    // there finds.
    struct Landing {
        int32_t target;
        State state;
        bool conflict;  // named by hooks with different stacks
    };
    std::vector<Landing> landings_;
};

// ---- the checked path ----------------------------------------------------------

// Where the current frame's stack starts: the frame header, below the
// locals a called script keeps in its frame, or kept there until they
// moved into a locals object (their room stays laid).
DRAVIK_LOOP_INLINE const uint8_t* FrameBase(const VMExecContext* ctx) {
    const uint8_t* base = ctx->frameHeader;
    const bool laid =
        VM_LocalsInFrame(ctx->localsMode) ||
        (base != nullptr && (reinterpret_cast<const VMFrameHeader*>(base)->frameBits & kFrameLocalsMoved) != 0);
    if (laid && ctx->Code()) base -= 16 * static_cast<size_t>(ctx->Code()->localsCount);
    return base;
}

// The instruction a word runs: a breakpoint or a step stop runs the one it
// stands in for.
uint32_t RealWord(uint32_t word, const VMExecContext* ctx, const uint8_t** at) {
    *at = nullptr;
    if (OpcodeOf(word) != kOpBreak || Imm16Of(word) != 0) return word;
    *at = ctx->CodeBytes() + ctx->currentPc;
    uint32_t real = Load<uint32_t>(*at);
    if (real == kBreakpointWord) {
        const BreakpointEntry* entry = Debug_FindBreakpoint(reinterpret_cast<uint32_t*>(const_cast<uint8_t*>(*at)));
        real = entry ? entry->savedWord : real;
    }
    return real;
}

// Bytes the instruction reads off the stack, with the run-time values it
// depends on taken from the `room` bytes that are there; more than room when
// it would read below the frame.
int64_t NeedAt(uint32_t word, const uint8_t* sp, const uint32_t* operand, int64_t room, Effect* e) {
    auto selectorAt = [&](int32_t offset, int32_t* value) {
        *value = offset + 4 <= room ? Load<int32_t>(sp + offset) : 0;
        return true;
    };
    EffectOf(word, operand, selectorAt, *e);
    return e->need;
}

// With-records that checked code laid, innermost last. Places are offsets
// from the top of the context's stack block, which growth keeps.
struct WithRecord {
    const VMExecContext* ctx;
    int64_t frame;   // the frame header
    int64_t at;      // the record's first byte
    int64_t bottom;  // just past its last byte: where the stack ends once it is gone
};
// (At namespace scope, as Frames' list: a function's own static costs a
// guard at every instruction of checked code.)
std::vector<WithRecord> g_records;
std::vector<WithRecord>& Records() { return g_records; }
int64_t OffsetOf(const VMExecContext* ctx, const uint8_t* p) { return VM_BlockTop(ctx) - p; }

bool IsOuter(const VMExecContext* ctx, const VMExecContext* other) {
    for (const VMExecContext* c = ctx->outer; c; c = c->outer)
        if (c == other) return true;
    return false;
}

// The innermost with-record of the current frame, null when it has none.
// Records of runs and frames that have ended, and records no longer on the
// stack (left by a landing exception), are dropped on the way.
WithRecord* InnermostRecord(const VMExecContext* ctx, const uint8_t* sp) {
    std::vector<WithRecord>& records = Records();
    const int64_t frame = OffsetOf(ctx, ctx->frameHeader), now = OffsetOf(ctx, sp);
    while (!records.empty()) {
        WithRecord& r = records.back();
        if (r.ctx != ctx) {
            if (IsOuter(ctx, r.ctx)) return nullptr;
        } else if (r.frame < frame) {
            return nullptr;  // the caller's
        } else if (r.frame == frame && now >= r.at) {
            return &r;
        }
        records.pop_back();
    }
    return nullptr;
}

// What the stack of a frame of checked code holds, followed instruction by
// instruction. Items that arrive unseen (a called script's result) are
// taken for what they must be; anything else unseen is unknown, which no
// instruction may read.
struct FrameItems {
    const VMExecContext* ctx;
    int64_t frame;  // the frame header
    const VMBuffer* code;
    Words words;
    bool callOpen = false;  // a call left the frame: its result comes back
};
std::vector<FrameItems> g_frames;
std::vector<FrameItems>& Frames() { return g_frames; }

// Word buffers of frames that ended, for the next frames to take: calls in
// checked code allocate none once the depth was seen. (A fixed list, so
// that giving and taking stay inline; recursion deeper than it lets the
// rest go.)
constexpr size_t kSpareLimit = 256;
Words g_spareWords[kSpareLimit];
size_t g_spareCount = 0;
inline void GiveWords(Words& words) {
    if (g_spareCount < kSpareLimit) g_spareWords[g_spareCount++] = std::move(words);
}
inline Words TakeWords() { return g_spareCount > 0 ? std::move(g_spareWords[--g_spareCount]) : Words{}; }

// ItemsOf when the items are not the last ones followed at the frame's
// depth: found in the list (the frames and runs that ended dropped on the
// way) or made, and brought to `now` words.
[[gnu::noinline]] FrameItems& ItemsFound(const VMExecContext* ctx, int64_t frame, size_t now) {
    std::vector<FrameItems>& frames = Frames();
    FrameItems* found = nullptr;
    while (!frames.empty()) {
        FrameItems& f = frames.back();
        if (f.ctx == ctx && f.frame == frame) {
            found = &f;
            break;
        }
        // Frames of this run deeper than the current one, and runs that
        // ended, are gone; the caller's frames and outer runs stay.
        if (f.ctx == ctx ? f.frame < frame : IsOuter(ctx, f.ctx)) break;
        GiveWords(f.words);
        frames.pop_back();
    }
    if (found == nullptr || found->code != ctx->codeBuffer) {
        if (found == nullptr) {
            // (A frame that ended gives its words' buffer to the next one.)
            frames.push_back(FrameItems{ctx, frame, ctx->codeBuffer, TakeWords(), false});
            found = &frames.back();
        }
        found->code = ctx->codeBuffer;
        found->words.clear();
        found->callOpen = false;
    }
    if (found->words.size() > now) found->words.resize(now);
    if (found->words.size() < now) {
        const size_t extra = now - found->words.size();
        if (found->callOpen && extra == 4)
            PushWords(found->words, kTypeVariable);
        else
            found->words.insert(found->words.end(), extra, kUnknown);
    }
    found->callOpen = false;
    return *found;
}

// The first items of a script its caller just called (the caller's are the
// last followed: no frame's lie below it in the list).
[[gnu::noinline]] FrameItems& OpenItems(const VMExecContext* ctx, int64_t frame) {
    g_frames.push_back(FrameItems{ctx, frame, ctx->codeBuffer, TakeWords(), false});
    FrameItems& f = g_frames.back();
    f.words.clear();
    return f;
}

// The items of the current frame (its stack starts at base: FrameBase),
// brought up to its stack pointer: mostly those the last checked
// instruction left, at the depth it left or with a call's result come back.
DRAVIK_LOOP_INLINE FrameItems& ItemsOf(const VMExecContext* ctx, const uint8_t* sp, const uint8_t* base) {
    const int64_t frame = OffsetOf(ctx, ctx->frameHeader);
    const int64_t depth = base - sp;
    const size_t now = depth > 0 ? static_cast<size_t>(depth) / 4 : 0;
    if (!g_frames.empty()) {
        FrameItems& last = g_frames.back();
        if (last.ctx == ctx && last.frame == frame && last.code == ctx->codeBuffer) {
            const size_t size = last.words.size();
            if (!last.callOpen && size == now) return last;
            if (last.callOpen && size + 4 == now) {
                PushValueWords(last.words);
                last.callOpen = false;
                return last;
            }
        } else if (last.ctx == ctx && last.frame < frame && last.callOpen && now == 0) {
            return OpenItems(ctx, frame);
        }
    }
    return ItemsFound(ctx, frame, now);
}
FrameItems& ItemsOf(const VMExecContext* ctx, const uint8_t* sp) { return ItemsOf(ctx, sp, FrameBase(ctx)); }

FrameItems* FindItems(const VMExecContext* ctx, int64_t frame) {
    std::vector<FrameItems>& frames = Frames();
    for (size_t i = frames.size(); i-- > 0;)
        if (frames[i].ctx == ctx && frames[i].frame == frame) return &frames[i];
    return nullptr;
}
FrameItems* FindItems(const VMExecContext* ctx, const uint8_t* header) { return FindItems(ctx, OffsetOf(ctx, header)); }

// The items after a checked instruction ran: what it read is gone and what
// it pushed is there, as far as the stack pointer it left shows. (The frame
// that ran it is named by its header's offset: a call may have moved the
// stack to a larger block.)
void FollowItems(const VMExecContext* ctx, uint32_t word, const Typed& t, const Effect& e, int64_t frame,
                 int64_t depthBefore, const uint8_t* after) {
    FrameItems* f = FindItems(ctx, frame);
    if (f == nullptr) return;
    const uint32_t d = OpcodeOf(word) == kOpBreak ? kBreak : DispatchOf(word);
    const int64_t consumed = t.keepsReads || t.permutes ? 0 : e.need;
    const size_t kept = depthBefore > consumed ? static_cast<size_t>((depthBefore - consumed) / 4) : 0;
    if (const int64_t now = OffsetOf(ctx, ctx->frameHeader); now != frame) {
        // A return closed this frame (its caller's header lies above it):
        // its items are done with, and its words go to the next frame.
        std::vector<FrameItems>& frames = Frames();
        if (d == kRet && now < frame && f == &frames.back() && !ctx->stopped && !g_ScriptException.pending) {
            GiveWords(f->words);
            frames.pop_back();
            return;
        }
        // A call opened its callee's frame: the arguments went with it and
        // the result comes back on return.
        if (f->words.size() > kept) f->words.resize(kept);
        f->callOpen = true;
        return;
    }
    if (t.permutes) {
        Permute(f->words, word);
        return;
    }
    if (f->words.size() > kept) f->words.resize(kept);
    const int64_t depth = FrameBase(ctx) - after;
    const int64_t extra = depth / 4 - static_cast<int64_t>(f->words.size());
    if (extra <= 0) {
        f->words.resize(static_cast<size_t>(std::max<int64_t>(0, depth / 4)));
        return;
    }
    if (t.exact && d != kPushEnv && WordsOf(t.pushType, t.pushCount) == extra)
        PushWords(f->words, t.pushType, t.pushCount);
    else
        f->words.insert(f->words.end(), static_cast<size_t>(extra), kUnknown);
}

// A called script's return or exit in checked code (below); `words` are
// the frame's items at sp, when the caller has them at hand.
void ReleaseLeftBehind(VMExecContext* ctx, uint8_t* sp, int64_t kept);
void ReleaseLeftBehind(VMExecContext* ctx, uint8_t* sp, int64_t kept, const uint8_t* base, const Words& words);

// The frame whose instruction the checked handler last refused: its items
// stay as they were followed, and a stop there finds them exact.
struct Refusal {
    const VMExecContext* ctx = nullptr;
    int64_t frame = 0;
};
Refusal& LastRefusal() {
    static Refusal refusal;
    return refusal;
}
void NoteRefusal(const VMExecContext* ctx) { LastRefusal() = Refusal{ctx, OffsetOf(ctx, ctx->frameHeader)}; }

// The frame whose checked instruction's handler stopped the code or threw,
// with the items as they were when the handler began.
struct StoppedIn {
    const VMExecContext* ctx = nullptr;
    int64_t frame = 0;
    Words words;
};
StoppedIn& LastStop() {
    static StoppedIn stopped;
    return stopped;
}

}  // namespace

bool VM_ResultOnTop(VMExecContext* ctx, const uint8_t* sp) {
    const VMBuffer* buffer = ctx->codeBuffer;
    if (buffer == nullptr || !buffer->stackChecked) return true;  // the analysis saw every end
    return ItemIs(ItemsOf(ctx, sp).words, 0, kTypeVariable);
}

void VM_AnalyseStack(VMBuffer& buffer, const std::vector<int32_t>& starts) {
    Analysis analysis(buffer, starts);
    if (analysis.Run()) {
        buffer.SetStackState(false, analysis.Landable());
        // A selector known only when the code runs is checked there, by the
        // instruction alone; its handler is the plain one otherwise. (The
        // local pop's handler never reads the selector.) The run loop's
        // stack-selector cases check it too: they take only an instance's,
        // self's or other's, which has no object operands.
        for (int32_t i = 0; i < buffer.instructionCount; ++i) {
            const VMHandler h = buffer.handlers[i];
            if ((h == DoPush || h == DoPop) && analysis.SelectorUnknownAt(i)) {
                buffer.handlers[i] = VM_DoSelectorChecked;
                uint8_t& op = buffer.fastOps[static_cast<size_t>(i)];
                if (op != kFastPushStack && op != kFastPopStack) op = kFastNone;
            }
        }
        return;
    }
    VM_UseCheckedHandlers(buffer);
}

void VM_UseCheckedHandlers(VMBuffer& buffer) {
    // No frame of this code was followed yet: items still kept for its
    // address are those of a buffer freed before it, which a frame that
    // goes on here must not take for its own.
    // The handlers are the body's: every function over it turns with it.
    for (const VMBuffer* sharer : buffer.Sharers())
        std::erase_if(Frames(), [&](const FrameItems& f) { return f.code == sharer; });
    buffer.SetStackState(true, {});
    for (int32_t i = 0; i < buffer.instructionCount; ++i) {
        buffer.handlers[i] = VM_DoChecked;
        buffer.fastOps[static_cast<size_t>(i)] = kFastNone;
    }
    // A call the run loop resolved into this code opened its frame itself;
    // from now on calls go through the handlers.
    VM_ScriptTableChanged();
}

namespace {

// What the checked handler works out of an instruction that does not depend
// on the values it meets (all but a push or pop whose selector lies on the
// stack): kept per instruction of checked code (VMStackFacts::steps) from
// its first run, so a loop's later turns look it up.
struct CheckedStep {
    uint32_t word = 0;  // the word it was made for (a breakpoint changes it)
    bool made = false;
    Effect e;
    Typed t;
    VMHandler handler = nullptr;
    // A push or pop whose selector lies on the stack, `selectorAt` bytes
    // above the stack pointer (-1: none): e and t take it for one with no
    // object operands, which a block checks before it runs the instruction.
    int32_t selectorAt = -1;
    int32_t selectorBias = 0;
};
// The step of the instruction at ctx->currentPc, null when it must be
// worked out at each run.
const CheckedStep* StepOf(VMExecContext* ctx, uint32_t word, const uint32_t* operand);

// A run of instructions that the checked handler vouches for at once: from
// the instruction it starts at to a branch or to the first instruction whose
// effect depends on the values it meets, calls, returns or touches a
// with-record. Following the items of such a run needs nothing but the
// items at its start, so the checked handler compares those with the ones it
// was made for and then runs the instructions on their plain handlers, as
// the run loop would, testing only that each moves the stack pointer by what
// its effect says. Made at the first run from each start.
struct BlockOp {
    VMHandler handler;
    uint32_t word;
    const uint32_t* operand;
    uint32_t pc, next;
    int32_t index, nextIndex;
    int32_t grows;  // bytes the stack grows by
    // A stack selector to check before the handler runs (CheckedStep).
    int32_t selectorAt;
    int32_t selectorBias;
};
struct CheckedBlock {
    uint32_t word = 0;  // the first instruction's word when it was made
    bool made = false;
    std::vector<BlockOp> ops;  // none: no run starts here
    // The items at its start that it may read or change are the top
    // `examined` words (when `wholeStack`, the start had exactly that many);
    // under them nothing changes.
    size_t examined = 0;
    bool wholeStack = false;
    Words expected;    // those words
    int64_t room = 0;  // bytes the frame must hold above its floor
    // The last instruction: a branch (its effect is the block's), or one
    // whose effect is followed from what its handler did (a call, a
    // return, a with-block edge). A popenv needs its record right under
    // the stack pointer: the start then needs exactly `room` bytes.
    bool endsFollowed = false;
    bool endsInPopEnv = false;
    // The words that replace them: before each instruction, and at the end.
    std::vector<Words> before;
    Words after;
    // How many of the after words are those it started with (most blocks
    // that end a statement leave the stack as they found it): only the
    // rest is written, nothing when `afterKeeps`.
    size_t afterSame = 0;
    bool afterKeeps = false;
    // A last instruction the block follows by itself where its handler
    // did what it mostly does (RunLast): a call of a script, which opens
    // its frame (the words left then, its operands gone: callAfter), a
    // call of a built-in, which leaves its value in their place (callAfter:
    // the words then; callAfterSame of them are those before the call,
    // lastBeforeSame of which are those at the block's start; callNeed: the
    // bytes it takes), or a return (`retReleases`: what lies under its item
    // may hold something to release, or the words under the block's are
    // not known here).
    enum class End : uint8_t { Other, ScriptCall, BuiltinCall, Return };
    End end = End::Other;
    Words callAfter;
    size_t callAfterSame = 0;
    size_t lastBeforeSame = 0;
    int64_t callNeed = 0;
    bool callKeeps = false;
    bool retReleases = true;
    // The blocks found next where it ended (RunBlocks): the code and place
    // each starts at, kept while no block went since (g_blockGeneration).
    struct Link {
        const VMBuffer* buffer = nullptr;
        uint32_t pc = 0;
        uint32_t generation = 0;
        // The next block reads only words this one's end lays, and they
        // are those it was made for: after a branch that completed as
        // made, in a frame with no with-record, only its room is tested.
        bool implied = false;
        const CheckedBlock* next = nullptr;
    };
    mutable Link links[2];
    mutable uint8_t nextLink = 0;
};
// Counts the times blocks went (a buffer's facts deleted, a block made
// again): a link made before is not followed.
uint32_t g_blockGeneration = 0;
// The block starting at pc for the items f holds there, null when the
// instruction must go through the checked handler by itself.
const CheckedBlock* BlockAt(VMExecContext* ctx, uint32_t pc, uint32_t word, const FrameItems& f, int64_t room,
                            bool inRecord);
// Runs a block whose start matched (sp: the stack at its start; base: the
// frame's, FrameBase), and the blocks that follow it (RunBlocks).
uint8_t* RunBlocks(const CheckedBlock* b, uint8_t* sp, VMExecContext* ctx, const uint8_t* base);

// What follows the handler of a checked instruction (real, read as t and e)
// that ran in the frame at frameBefore with its stack at depthBefore (the
// offset `before` from the block's top) and left it at after: the frame's
// items, the place of a stop, and the with-records it laid or took.
void FinishChecked(VMExecContext* ctx, uint32_t real, const Typed& t, const Effect& e, int64_t frameBefore,
                   int64_t depthBefore, int64_t before, const uint8_t* after) {
    if ((ctx->stopped || g_ScriptException.pending) && OffsetOf(ctx, ctx->frameHeader) == frameBefore)
        if (const FrameItems* f = FindItems(ctx, frameBefore)) LastStop() = StoppedIn{ctx, frameBefore, f->words};
    FollowItems(ctx, real, t, e, frameBefore, depthBefore, after);
    const uint32_t d = OpcodeOf(real) == kOpBreak ? kBreak : DispatchOf(real);
    if (d == kPushEnv && OffsetOf(ctx, after) > before - e.need) {
        Records().push_back(WithRecord{ctx, OffsetOf(ctx, ctx->frameHeader), OffsetOf(ctx, after), before - e.need});
    } else if (d == kPopEnv && !Records().empty()) {
        // Left (the stack is back where the record began) or back to the
        // block's start: the record stays, and a one-more record that
        // handed out its instance is a word shorter, so its top moves.
        WithRecord& r = Records().back();
        if (OffsetOf(ctx, after) <= r.bottom)
            Records().pop_back();
        else
            r.at = OffsetOf(ctx, after);
    }
}

// The checked handler; `blocks` false runs the instruction alone (a block
// that met a stack selector it did not vouch for hands it over here).
uint8_t* DoChecked(uint32_t word, uint8_t* sp, const uint32_t* operand, VMExecContext* ctx, bool blocks) {
    const uint8_t* realAt = nullptr;
    const uint32_t real = RealWord(word, ctx, &realAt);
    if (realAt) operand = reinterpret_cast<const uint32_t*>(realAt + 4);
    // The stack of the frame ends at its innermost with-record: only popenv
    // takes that, and only when it is on top.
    const WithRecord* record = Records().empty() ? nullptr : InnermostRecord(ctx, sp);
    const uint8_t* const base = FrameBase(ctx);
    const uint8_t* floor = record ? VM_BlockTop(ctx) - record->at : base;
    const int64_t room = floor - sp;
    const uint32_t d = OpcodeOf(real) == kOpBreak ? kBreak : DispatchOf(real);
    // (The debug loop runs one instruction at a time: it may stop at any.)
    if (blocks && realAt == nullptr && room >= 0 && !g_DebuggerConnected && !Profiler_IsOn)
        if (const CheckedBlock* block =
                BlockAt(ctx, ctx->currentPc, word, ItemsOf(ctx, sp, base), room, record != nullptr))
            return RunBlocks(block, sp, ctx, base);
    const CheckedStep* step = realAt == nullptr ? StepOf(ctx, word, operand) : nullptr;
    Effect own;
    if (step == nullptr && d != kPopEnv) NeedAt(real, sp, operand, room, &own);
    const Effect& e = step ? step->e : own;
    const int64_t need = e.need;
    if (room < 0 || need > room || (d == kPopEnv && (record == nullptr || room != 0))) {
        NoteRefusal(ctx);
        VM_ReportError(ctx, "VM stack underflow");
        return sp;
    }
    // The items it reads must be of the types it reads them as.
    Typed ownTypes;
    if (step == nullptr) TypesOf(real, operand, e, ownTypes);
    const Typed& t = step ? step->t : ownTypes;
    const int64_t depthBefore = base - sp;
    if (d != kPopEnv && !ReadsMatch(ItemsOf(ctx, sp, base).words, real, t)) {
        NoteRefusal(ctx);
        VM_ReportError(ctx, "VM stack type mismatch");
        return sp;
    }
    // (An exit's frame end releases them itself: VM_ReleaseFrameEnd.)
    if (d == kRet && ctx->frameCount > 0) ReleaseLeftBehind(ctx, sp, e.need);
    // Places as offsets from the block's top: a call may move the stack
    // into a larger block.
    const int64_t frameBefore = OffsetOf(ctx, ctx->frameHeader);
    const int64_t before = OffsetOf(ctx, sp);
    // The handler vouched code would run (a breakpoint's stop runs the
    // opcode's: it stands in for the instruction).
    const VMHandler handler = step ? step->handler
                              : realAt != nullptr
                                  ? g_OpcodeTable[DispatchOf(word)]
                                  : VM_HandlerOf(word, reinterpret_cast<const uint8_t*>(operand),
                                                 ctx->currentPc + 8 <= static_cast<uint32_t>(ctx->CodeLength()));
    uint8_t* after = handler(word, sp, operand, ctx);
    FinishChecked(ctx, real, t, e, frameBefore, depthBefore, before, after);
    return after;
}

}  // namespace

uint8_t* VM_DoChecked(uint32_t word, uint8_t* sp, const uint32_t* operand, VMExecContext* ctx) {
    return DoChecked(word, sp, operand, ctx, true);
}

// Releases what the landing of a script exception in ctx gives up (below);
// false when the stack did not fit what is known of it.
bool VM_ReleaseCaught(VMExecContext* ctx, uint8_t* sp);

void VM_CheckLanding(VMExecContext* ctx, uint8_t* sp) {
    VMBuffer* buffer = ctx ? ctx->codeBuffer : nullptr;
    if (buffer == nullptr || buffer->handlers == nullptr) return;
    // What the landing gives up is released first, by the tables the code
    // ran with until now. A stack that does not fit them leaves the code
    // unvouched from here on: what it holds under the landing is unknown.
    const bool fits = sp == nullptr || VM_ReleaseCaught(ctx, sp);
    // Code that catches its own throws loops without a branch: landings
    // count towards the long-run check as branches do.
    static uint32_t landings = 0;
    if ((++landings & 63) == 0)
        if (auto check = VM_WorldHost().longRunCheck) check();
    const uint32_t pc = ctx->pc;
    if (!buffer->stackChecked && pc < static_cast<uint32_t>(buffer->size)) {
        // Words inside an operand map to instruction 0, which starts at 0.
        const int32_t i = buffer->offsets[pc / 4];
        const bool start = (pc & 3) == 0 && (i != 0 || pc == 0) && i < buffer->instructionCount;
        if (!start || !buffer->landable[static_cast<size_t>(i)] || !fits) VM_UseCheckedHandlers(*buffer);
    }
    // Checked code follows its items: the exception value lands above the
    // catch's depth.
    if (buffer->stackChecked) PushWords(ItemsOf(ctx, g_ScriptException.catchSp).words, kTypeVariable);
}

// ---- the items of a stopped run --------------------------------------------------
//
// A stopped frame's stack is walked from its top down to its base by the
// item words known for it; a value is released whole, a string handle drops
// its reference, numbers and unknown words are passed over. The walk is only
// made when it ends exactly at the frame's base: a top or a type picture that
// does not fit leaves the frame's items as they are (they leak, they are
// never released twice).

// A vouched buffer's analysis, made again when a landing or a stopped run
// first needs the item types at one of its instructions (the pre-decoder's
// own is not kept: most code never throws, and the picture of every
// instruction's stack is large), then kept with the buffer. The try hooks
// it names landings by are found by the built-in's name, so a change of the
// registry makes it again.
// Checked code keeps its instructions' steps here instead (CheckedStep).
struct VMStackFacts {
    std::vector<int32_t> starts;
    std::unique_ptr<Analysis> analysis;
    bool ran = false;
    uint32_t builtinGeneration = 0;
    std::vector<CheckedStep> steps;
    std::vector<CheckedBlock> blocks;
};

void VMStackFactsDelete::operator()(VMStackFacts* facts) const {
    ++g_blockGeneration;
    delete facts;
}

namespace {

// The step of instruction `index` of a checked buffer, starting at pc.
const CheckedStep* StepAt(VMBuffer* buffer, int32_t index, uint32_t pc, uint32_t word, const uint32_t* operand) {
    std::unique_ptr<VMStackFacts, VMStackFactsDelete>& facts = buffer->stackFacts;
    if (facts == nullptr) facts.reset(new VMStackFacts);
    std::vector<CheckedStep>& steps = facts->steps;
    if (steps.empty()) steps.resize(static_cast<size_t>(buffer->instructionCount));
    if (index < 0 || index >= buffer->instructionCount) return nullptr;
    CheckedStep& step = steps[static_cast<size_t>(index)];
    if (step.made && step.word == word) return &step;
    const uint32_t d = DispatchOf(word);
    const bool reference = (d == kPush && Type1Of(word) == kTypeVariable) || (d == kPop && Type1Of(word) != kTypeInt16);
    const RefShape shape = reference ? ShapeOf(word, operand) : RefShape{};
    step = CheckedStep{};
    if (shape.selectorOnStack) {
        // Taken for a selector with no object operands (a delete's result
        // is not known ahead: it goes alone).
        if (!EffectOf(
                word, operand, [](int32_t, int32_t*) { return false; }, step.e))
            return nullptr;
        step.selectorAt =
            shape.selectorAt + (d == kPop && Type1Of(word) == kTypeInt32 ? PoppedValue(Type2Of(word)) : 0);
        step.selectorBias = shape.bias;
    } else if (d != kPopEnv) {
        // (No value is read: sp is not needed.)
        NeedAt(word, nullptr, operand, 0, &step.e);
    }
    TypesOf(word, operand, step.e, step.t);
    step.handler =
        VM_HandlerOf(word, reinterpret_cast<const uint8_t*>(operand), pc + 8 <= static_cast<uint32_t>(buffer->size));
    step.word = word;
    step.made = true;
    return &step;
}

const CheckedStep* StepOf(VMExecContext* ctx, uint32_t word, const uint32_t* operand) {
    VMBuffer* buffer = ctx->codeBuffer;
    const uint32_t pc = ctx->currentPc;
    if (buffer == nullptr || !buffer->stackChecked || pc >= static_cast<uint32_t>(buffer->size) || (pc & 3) != 0 ||
        reinterpret_cast<const uint8_t*>(operand) != buffer->code + pc + 4)
        return nullptr;
    // (An instruction alone reads its stack selector where it stands.)
    const CheckedStep* step = StepAt(buffer, buffer->offsets[pc / 4], pc, word, operand);
    return step != nullptr && step->selectorAt < 0 ? step : nullptr;
}

// Longest block made: its pictures are kept per instruction.
constexpr size_t kBlockLimit = 48;

// Makes the block of instruction `index` (at pc) for the items `entry` at
// its start, following them as the checked handler would one instruction
// at a time: the block ends where that handler would refuse or could not
// work the effect out ahead.
void MakeBlock(CheckedBlock& b, VMBuffer* buffer, int32_t index, uint32_t pc, const Words& entry) {
    Words w = entry;
    const int64_t size = static_cast<int64_t>(entry.size());
    int64_t lowest = size, room = 0;
    std::vector<Words> before;
    for (int32_t i = index; i < buffer->instructionCount && b.ops.size() < kBlockLimit; ++i) {
        const uint8_t* at = buffer->code + pc;
        const uint32_t word = Load<uint32_t>(at);
        const uint32_t d = DispatchOf(word);
        if (word == kBreakpointWord || OpcodeOf(word) == kOpBreak || d == kExit) break;
        const bool followed = d == kCall || d == kRet || d == kPushEnv || d == kPopEnv;
        const uint32_t next = pc + InstructionSize(word);
        if (next > static_cast<uint32_t>(buffer->size)) break;
        const auto* operand = reinterpret_cast<const uint32_t*>(at + 4);
        const CheckedStep* step = StepAt(buffer, i, pc, word, operand);
        if (step == nullptr || (!followed && !step->t.exact && !step->t.permutes) ||
            (d != kPopEnv && !ReadsMatch(w, word, step->t)))
            break;
        const Effect& e = step->e;
        const int64_t above = (static_cast<int64_t>(w.size()) - size) * 4;
        if (d == kPopEnv) {
            if (room > -above) break;  // an instruction before it reads deeper
            room = -above;
            b.endsInPopEnv = true;
        }
        room = std::max<int64_t>(room, e.need - above);
        // (A word deeper than its reads: the exchange form's boundary.)
        const int64_t reach = std::max(e.need, -e.delta) + 16;
        lowest = std::min(lowest, static_cast<int64_t>(w.size()) - reach / 4);
        before.push_back(w);
        const size_t sizeBefore = w.size();
        if (followed) {
            // (followed from what its handler does)
        } else if (step->t.permutes) {
            Permute(w, word);
        } else {
            const size_t consumed = step->t.keepsReads ? 0 : static_cast<size_t>(e.need / 4);
            w.resize(w.size() - std::min(w.size(), consumed));
            PushWords(w, step->t.pushType, step->t.pushCount);
        }
        const int32_t grows = 4 * (static_cast<int32_t>(w.size()) - static_cast<int32_t>(sizeBefore));
        b.ops.push_back(
            BlockOp{step->handler, word, operand, pc, next, i, i + 1, grows, step->selectorAt, step->selectorBias});
        pc = next;
        b.endsFollowed = followed;
        if (followed || d == kBranch || d == kBranchTrue || d == kBranchFalse) break;
    }
    const size_t low = static_cast<size_t>(std::max<int64_t>(0, lowest));
    b.wholeStack = lowest <= 0;
    b.examined = entry.size() - low;
    b.expected.assign(entry.begin() + static_cast<std::ptrdiff_t>(low), entry.end());
    b.room = room;
    for (Words& picture : before) picture.erase(picture.begin(), picture.begin() + static_cast<std::ptrdiff_t>(low));
    b.before = std::move(before);
    b.after.assign(w.begin() + static_cast<std::ptrdiff_t>(low), w.end());
    b.afterSame = SameWords(b.expected, b.after);
    b.afterKeeps = b.afterSame == b.examined && b.after.size() == b.examined;
    if (b.ops.empty() || !b.endsFollowed) return;
    const BlockOp& last = b.ops.back();
    const Words& picture = b.before.back();
    const size_t taken = std::min(
        picture.size(), static_cast<size_t>(buffer->stackFacts->steps[static_cast<size_t>(last.index)].e.need / 4));
    const Words::const_iterator under = picture.end() - static_cast<std::ptrdiff_t>(taken);
    const uint32_t d = DispatchOf(last.word);
    const CheckedStep& step = buffer->stackFacts->steps[static_cast<size_t>(last.index)];
    if (d == kCall && (last.handler == DoCallBuiltin || last.handler == DoCall) && step.t.exact &&
        step.t.pushType == kTypeVariable && step.t.pushCount == 1 && step.e.need == 4 * static_cast<int64_t>(taken)) {
        b.end = CheckedBlock::End::BuiltinCall;
        b.callAfter.assign(picture.begin(), under);
        PushValueWords(b.callAfter);
        b.callAfterSame = SameWords(picture, b.callAfter);
        b.lastBeforeSame = SameWords(b.expected, picture);
        b.callNeed = step.e.need;
    } else if (d == kCall && last.handler == DoCallScript) {
        b.end = CheckedBlock::End::ScriptCall;
        b.callAfter.assign(picture.begin(), under);
        b.callAfterSame = SameWords(b.expected, b.callAfter);
        b.callKeeps = b.callAfterSame == b.examined && b.callAfter.size() == b.examined;
    } else if (d == kRet) {
        b.end = CheckedBlock::End::Return;
        b.retReleases = !b.wholeStack || std::any_of(picture.begin(), under, Counted);
    }
}

// The blocks of a checked buffer, one place per instruction (made at the
// first block it runs).
[[gnu::noinline]] std::vector<CheckedBlock>& MakeBlocks(VMBuffer* buffer) {
    std::unique_ptr<VMStackFacts, VMStackFactsDelete>& facts = buffer->stackFacts;
    if (facts == nullptr) facts.reset(new VMStackFacts);
    std::vector<CheckedBlock>& blocks = facts->blocks;
    if (blocks.empty()) blocks.resize(static_cast<size_t>(buffer->instructionCount));
    return blocks;
}

// (Out of the way of BlockAt, which runs at every block.)
[[gnu::noinline]] void RemakeBlock(CheckedBlock& b, VMBuffer* buffer, int32_t index, uint32_t pc, uint32_t word,
                                   const Words& entry) {
    ++g_blockGeneration;
    b = CheckedBlock{};
    b.word = word;
    b.made = true;
    MakeBlock(b, buffer, index, pc, entry);
}

// Whether n bytes at a and b are the same (the pictures are short: a call
// of memcmp costs more than the words).
inline bool SameBytes(const uint8_t* a, const uint8_t* b, size_t n) {
    if (n >= 8) {
        // Eight at a time, the last eight overlapping those before.
        for (size_t i = 0; i + 8 < n; i += 8)
            if (Load<uint64_t>(a + i) != Load<uint64_t>(b + i)) return false;
        return Load<uint64_t>(a + n - 8) == Load<uint64_t>(b + n - 8);
    }
    if (n >= 4) return Load<uint32_t>(a) == Load<uint32_t>(b) && Load<uint32_t>(a + n - 4) == Load<uint32_t>(b + n - 4);
    for (size_t i = 0; i < n; ++i)
        if (a[i] != b[i]) return false;
    return true;
}

// Whether block b runs for the items f holds at its start, with `room`
// bytes above the floor: those it was made for, or the instruction goes
// alone.
inline bool Fits(const CheckedBlock& b, const FrameItems& f, int64_t room, bool inRecord) {
    const size_t size = f.words.size();
    return !b.ops.empty() && room >= b.room && (!b.endsInPopEnv || (room == b.room && inRecord)) &&
           size >= b.examined && (!b.wholeStack || size == b.examined) &&
           SameBytes(b.expected.data(), f.words.data() + (size - b.examined), b.examined);
}

const CheckedBlock* BlockAt(VMExecContext* ctx, uint32_t pc, uint32_t word, const FrameItems& f, int64_t room,
                            bool inRecord) {
    VMBuffer* buffer = ctx->codeBuffer;
    if (buffer == nullptr || !buffer->stackChecked || pc >= static_cast<uint32_t>(buffer->size) || (pc & 3) != 0)
        return nullptr;
    const int32_t index = buffer->offsets[pc / 4];
    if (index < 0 || index >= buffer->instructionCount) return nullptr;
    const VMStackFacts* facts = buffer->stackFacts.get();
    std::vector<CheckedBlock>& blocks =
        facts != nullptr && !facts->blocks.empty() ? buffer->stackFacts->blocks : MakeBlocks(buffer);
    CheckedBlock& b = blocks[static_cast<size_t>(index)];
    if (!b.made || b.word != word) [[unlikely]]
        RemakeBlock(b, buffer, index, pc, word, f.words);
    return Fits(b, f, room, inRecord) ? &b : nullptr;
}

// Replaces the top `region` words with a picture of a block's, whose first
// `same` words are those there already. (Only the rest is written, then a
// resize or pushes within the capacity: no call at all for most blocks,
// where an insert is one.)
void ReplaceTop(Words& words, size_t region, const Words& picture, size_t same = 0) {
    const size_t examined = std::min(region, words.size());
    const size_t keep = words.size() - examined, over = std::min(examined, picture.size());
    // (A few words: copied in place, where memcpy would be a call.)
    uint8_t* to = words.data() + keep;
    for (size_t i = same; i < over; ++i) to[i] = picture[i];
    if (picture.size() < examined) words.resize(keep + picture.size());
    for (size_t i = over; i < picture.size(); ++i) words.push_back(picture[i]);
}

// The items of the running frame as they stand before the block's
// instruction k (k == ops: after the last), from those at its start.
void TakePicture(const CheckedBlock& b, size_t k, Words& words) {
    if (k < b.ops.size())
        ReplaceTop(words, b.examined, b.before[k]);
    else
        ReplaceTop(words, b.examined, b.after, b.afterSame);
}

// The items of the frame at `frame` of ctx, at the place in the list they
// were found at before (a handler that ran code may have changed the list).
DRAVIK_LOOP_INLINE FrameItems* ItemsAt(const VMExecContext* ctx, int64_t frame, size_t& place) {
    std::vector<FrameItems>& frames = Frames();
    FrameItems* const at = frames.data() + place;
    if (at < std::to_address(frames.end()) && at->ctx == ctx && at->frame == frame) return at;
    FrameItems* f = FindItems(ctx, frame);
    if (f != nullptr) place = static_cast<size_t>(f - frames.data());
    return f;
}

// A followed last instruction whose handler did not do what RunLast takes
// for granted: followed from the items before it (still those at the
// block's start: `region` words of them are the block's) as the checked
// handler follows one instruction. `before`: the place of the stack before
// it, as an offset.
uint8_t* FollowLast(const CheckedBlock& b, size_t k, VMExecContext* ctx, int64_t frame, size_t place,
                    int64_t depthBefore, int64_t before, uint8_t* after, size_t region) {
    FrameItems* f = ItemsAt(ctx, frame, place);
    if (f == nullptr) return after;
    const BlockOp& op = b.ops[k];
    ReplaceTop(f->words, region, b.before[k]);
    const CheckedStep& step = ctx->codeBuffer->stackFacts->steps[static_cast<size_t>(op.index)];
    FinishChecked(ctx, op.word, step.t, step.e, frame, depthBefore, before, after);
    return after;
}

// The block's last instruction (k), the frame's items as they stood at the
// block's start in f.
uint8_t* RunLast(const CheckedBlock& b, size_t k, uint8_t* sp, VMExecContext* ctx, FrameItems& f, int64_t frame,
                 size_t place, int64_t depthBefore, bool& asMade) {
    const BlockOp& op = b.ops[k];
    const int64_t before = OffsetOf(ctx, sp);
    switch (b.end) {
        case CheckedBlock::End::ScriptCall: {
            // Nothing reads this frame's items while the handler opens the
            // callee's frame; once it is open, the arguments went with it
            // and the result comes back on return.
            uint8_t* const after = op.handler(op.word, sp, op.operand, ctx);
            if (ctx->stopped || g_ScriptException.pending || OffsetOf(ctx, ctx->frameHeader) <= frame) [[unlikely]]
                return FollowLast(b, k, ctx, frame, place, depthBefore, before, after, b.examined);
            if (FrameItems* at = ItemsAt(ctx, frame, place)) {
                if (!b.callKeeps) ReplaceTop(at->words, b.examined, b.callAfter, b.callAfterSame);
                at->callOpen = true;
            }
            return after;
        }
        case CheckedBlock::End::BuiltinCall: {
            // The items as they stand at the call: a run under it may walk
            // them (a collection it makes), a stop or a throw starts there.
            ReplaceTop(f.words, b.examined, b.before[k], b.lastBeforeSame);
            // (Its step is this code's: the call may have opened another's frame.)
            const CheckedStep& step = ctx->codeBuffer->stackFacts->steps[static_cast<size_t>(op.index)];
            uint8_t* const after = op.handler(op.word, sp, op.operand, ctx);
            if (ctx->stopped || g_ScriptException.pending || OffsetOf(ctx, ctx->frameHeader) != frame ||
                after != sp + b.callNeed - 16) [[unlikely]] {
                if (ItemsAt(ctx, frame, place) == nullptr) return after;
                FinishChecked(ctx, op.word, step.t, step.e, frame, depthBefore, before, after);
                return after;
            }
            // Its operands gone, its value in their place.
            if (FrameItems* at = ItemsAt(ctx, frame, place))
                ReplaceTop(at->words, b.before[k].size(), b.callAfter, b.callAfterSame);
            return after;
        }
        case CheckedBlock::End::Return: {
            // Nothing to release under the returned item (the block knows
            // every word of the frame, and no with-record is laid): the
            // frame closes, and its items with it.
            if (b.retReleases || !Records().empty() || ctx->frameCount == 0) break;
            uint8_t* const after = op.handler(op.word, sp, op.operand, ctx);
            std::vector<FrameItems>& frames = Frames();
            if (ctx->stopped || g_ScriptException.pending || OffsetOf(ctx, ctx->frameHeader) >= frame ||
                frames.empty() || frames.back().ctx != ctx || frames.back().frame != frame) [[unlikely]]
                return FollowLast(b, k, ctx, frame, place, depthBefore, before, after, b.examined);
            GiveWords(frames.back().words);
            frames.pop_back();
            return after;
        }
        case CheckedBlock::End::Other:
            break;
    }
    const CheckedStep& step = ctx->codeBuffer->stackFacts->steps[static_cast<size_t>(op.index)];
    if (b.endsFollowed) {
        // Any other call, a return that releases, a with-block edge: it
        // sees the items as they stand there (a built-in it calls may ask
        // for a collection, a return releases what lies under its item) and
        // is followed from what its handler did.
        TakePicture(b, k, f.words);
        if (DispatchOf(op.word) == kRet && ctx->frameCount > 0)
            ReleaseLeftBehind(ctx, sp, step.e.need, FrameBase(ctx), f.words);
        uint8_t* const after = op.handler(op.word, sp, op.operand, ctx);
        FinishChecked(ctx, op.word, step.t, step.e, frame, depthBefore, before, after);
        return after;
    }
    // Any other last instruction (mostly a branch) completes as the block
    // followed it: the items after it are laid first. A collection a branch
    // asks for walks the items under its operand only, which are the same.
    if (!b.afterKeeps) TakePicture(b, k + 1, f.words);
    uint8_t* const after = op.handler(op.word, sp, op.operand, ctx);
    const bool moved = after != sp - op.grows && FrameBase(ctx) - after != depthBefore + op.grows;
    if (moved || ctx->stopped || g_ScriptException.pending) [[unlikely]]
        return FollowLast(b, k, ctx, frame, place, depthBefore, before, after, b.after.size());
    asMade = true;
    return after;
}

// (asMade: set when the block ended in a branch that completed as it was
// made, the frame's items then those of its end.)
uint8_t* RunBlock(const CheckedBlock& b, uint8_t* sp, VMExecContext* ctx, const uint8_t* base, bool& asMade) {
    const int64_t frame = OffsetOf(ctx, ctx->frameHeader);
    // (ItemsOf found the frame's items last in the list.)
    size_t place = Frames().size() - 1;
    const size_t last = b.ops.size() - 1;
    int64_t depthBefore = base - sp;
    for (size_t k = 0;; ++k) {
        const BlockOp& op = b.ops[k];
        ctx->currentPc = op.pc;
        ctx->pc = op.next;
        ctx->nextIndex = op.nextIndex;
        if (op.selectorAt >= 0) {
            const int32_t selector = SelectorFrom(Load<int32_t>(sp + op.selectorAt), op.selectorBias);
            if (selector == kSelObject || selector == kSelKey) [[unlikely]] {
                // Object operands the block did not count: the instruction
                // goes alone, with the items as they stand before it.
                FrameItems* f = ItemsAt(ctx, frame, place);
                if (f == nullptr) return sp;
                TakePicture(b, k, f->words);
                return DoChecked(op.word, sp, op.operand, ctx, false);
            }
        }
        if (k == last) [[unlikely]] {
            FrameItems* f = ItemsAt(ctx, frame, place);
            if (f == nullptr) return sp;
            return RunLast(b, k, sp, ctx, *f, frame, place, depthBefore, asMade);
        }
        uint8_t* const after = op.handler(op.word, sp, op.operand, ctx);
        const bool moved = after != sp - op.grows && FrameBase(ctx) - after != depthBefore + op.grows;
        // (A stop moves the code to its end, which is not where an
        // instruction before the block's last goes on.)
        if (moved || g_ScriptException.pending || ctx->pc != op.next) [[unlikely]] {
            // Followed from here as the checked handler follows one
            // instruction.
            FrameItems* f = ItemsAt(ctx, frame, place);
            if (f == nullptr) return after;
            TakePicture(b, k, f->words);
            const CheckedStep& step = ctx->codeBuffer->stackFacts->steps[static_cast<size_t>(op.index)];
            FinishChecked(ctx, op.word, step.t, step.e, frame, depthBefore, OffsetOf(ctx, sp), after);
            return after;
        }
        sp = after;
        depthBefore += op.grows;
    }
}

// The block a link of b names for the code ctx runs at pc, null when
// there is none or it may have gone.
inline const CheckedBlock::Link* Linked(const CheckedBlock& b, const VMBuffer* buffer, uint32_t pc) {
    static_assert(std::size(CheckedBlock{}.links) == 2);
    const CheckedBlock::Link* l = b.links;
    if (l->pc != pc || l->buffer != buffer) {
        ++l;
        if (l->pc != pc || l->buffer != buffer) return nullptr;
    }
    // (A link made names its code: an empty one names none.)
    return l->generation == g_blockGeneration && l->next != nullptr &&
                   Load<uint32_t>(buffer->code + pc) == l->next->word
               ? l
               : nullptr;
}

// Whether block n's start is what block b's end lays (Link::implied).
bool Implied(const CheckedBlock& b, const CheckedBlock& n) {
    const size_t size = b.after.size();
    return b.end == CheckedBlock::End::Other && !b.endsFollowed && !n.endsInPopEnv && n.examined <= size &&
           (!n.wholeStack || (b.wholeStack && n.examined == size)) &&
           SameBytes(n.expected.data(), b.after.data() + (size - n.examined), n.examined);
}

uint8_t* RunBlocks(const CheckedBlock* b, uint8_t* sp, VMExecContext* ctx, const uint8_t* base) {
    // Where a block ends (a branch, a call that opened its callee's frame, a
    // return), the run loop would reload and hand the next instruction to
    // this handler again: it is found here as the loop finds it, and when a
    // block starts there it runs at once. Anything the loop itself must see
    // (a stop, an exception, the code's end, code that is not checked, a
    // breakpoint) goes back to it with ctx as the handler left it.
    for (;;) {
        const uint32_t generation = g_blockGeneration;
        bool asMade = false;
        sp = RunBlock(*b, sp, ctx, base, asMade);
        if (ctx->stopped || g_ScriptException.pending || g_DebuggerConnected || Profiler_IsOn) return sp;
        const VMBuffer* const buffer = ctx->codeBuffer;
        const uint32_t pc = ctx->pc;
        // A block found there before (the same word, none gone since) is
        // checked code's: only its items are tested again.
        const bool kept = generation == g_blockGeneration;
        const CheckedBlock::Link* link = kept ? Linked(*b, buffer, pc) : nullptr;
        const CheckedBlock* next = link ? link->next : nullptr;
        if (link != nullptr && link->implied && asMade && Records().empty()) {
            base = FrameBase(ctx);
            if (base - sp < next->room) return sp;
            b = next;
            continue;
        }
        uint32_t word = 0;
        if (next == nullptr) {
            const int32_t index = ctx->nextIndex;
            if (buffer == nullptr || pc >= static_cast<uint32_t>(buffer->size) || index < 0 ||
                index >= buffer->instructionCount || buffer->handlers[index] != VM_DoChecked)
                return sp;
            word = Load<uint32_t>(buffer->code + pc);
            if (OpcodeOf(word) == kOpBreak) return sp;
        }
        const WithRecord* record = Records().empty() ? nullptr : InnermostRecord(ctx, sp);
        base = FrameBase(ctx);
        const int64_t room = (record ? VM_BlockTop(ctx) - record->at : base) - sp;
        if (room < 0) return sp;
        const FrameItems& f = ItemsOf(ctx, sp, base);
        if (next != nullptr) {
            if (!Fits(*next, f, room, record != nullptr)) return sp;
        } else {
            next = BlockAt(ctx, pc, word, f, room, record != nullptr);
            if (next == nullptr) return sp;
            // (Made or found now: b is still there unless a block went.)
            if (kept && generation == g_blockGeneration) {
                CheckedBlock::Link& l = b->links[b->nextLink];
                b->nextLink = static_cast<uint8_t>((b->nextLink + 1) % std::size(b->links));
                l = CheckedBlock::Link{buffer, pc, g_blockGeneration, Implied(*b, *next), next};
            }
        }
        b = next;
    }
}
}  // namespace

namespace {

const VMStackFacts* AnalysisOf(const VMBuffer* buffer) {
    std::unique_ptr<VMStackFacts, VMStackFactsDelete>& kept = buffer->stackFacts;
    if (kept == nullptr || kept->builtinGeneration != g_BuiltinTableGeneration) {
        kept.reset(new VMStackFacts);
        VMStackFacts& made = *kept;
        made.builtinGeneration = g_BuiltinTableGeneration;
        // The instruction starts, as the pre-decoder found them: the offset
        // table maps each start to its instruction (operand words map to 0).
        const int32_t count = buffer->instructionCount;
        made.starts.assign(static_cast<size_t>(count) + 1, 0);
        for (int32_t w = 1; w < buffer->size / 4; ++w) {
            const int32_t i = buffer->offsets[w];
            if (i > 0 && i < count && made.starts[static_cast<size_t>(i)] == 0)
                made.starts[static_cast<size_t>(i)] = 4 * w;
        }
        made.starts[static_cast<size_t>(count)] = buffer->size;
        made.analysis = std::make_unique<Analysis>(*buffer, made.starts);
        made.ran = made.analysis->Run();
    }
    return kept->ran ? kept.get() : nullptr;
}

// Every with-record ends with the other and the self it saved.
void GatherRecord(const uint8_t* record, int32_t bytes, VMRunningRoots& out) {
    out.objects.push_back(Load<KXObjectBase*>(record + bytes - 16));
    out.objects.push_back(Load<KXObjectBase*>(record + bytes - 8));
}

// Walks the first `count` words of `words` (deepest first; the last of them
// lies at top) down to base, which lies at the depth floorDepth of the
// words (0: the frame's base; a landing keeps what lies under its place).
// With-records end at the depths in recordTops (innermost first, counted as
// the analysis counts them); each is read from the stack for its real size.
// Returns whether the walk ends at base, between two items; only then, and
// with release set, is anything released.
// With `gather`, the walk also hands it what the items hold (release is
// then false): every value, and the self and other each with-record saved.
// A word the walk cannot place (unknown, or part of a value that is not
// whole) fails it there: a collection must know every value the stack holds.
bool WalkItems(const Words& words, size_t count, const std::vector<int32_t>& recordTops, uint8_t* top,
               const uint8_t* base, bool release, int64_t floorDepth = 0, VMRunningRoots* gather = nullptr) {
    uint8_t* p = top;
    int64_t depth = 4 * static_cast<int64_t>(count);
    size_t record = 0;
    if (floorDepth < 0 || floorDepth > depth) return false;
    while (depth > floorDepth) {
        if (record < recordTops.size() && depth <= recordTops[record]) {
            if (depth != recordTops[record] || base - p < kWithRecordBytes || depth - kWithRecordBytes < floorDepth)
                return false;
            const int32_t bytes = VM_WithRecordBytes(p);
            if (base - p < bytes) return false;
            if (release) VM_DropWithRecord(p);
            if (gather) GatherRecord(p, bytes, *gather);
            p += bytes;
            depth -= kWithRecordBytes;
            ++record;
            continue;
        }
        const size_t k = static_cast<size_t>(depth / 4) - 1;
        if (k >= 3 && words[k] == kValue0 && words[k - 1] == kValue1 && words[k - 2] == kValue2 &&
            words[k - 3] == kValue3) {
            if (depth - 16 < floorDepth) return false;
            if (base - p < 16) return false;
            if (release) ReleaseStackValue(p);
            if (gather) gather->values.push_back(LoadValue(p));
            p += 16;
            depth -= 16;
            continue;
        }
        if (base - p < 4) return false;
        if (gather && words[k] != kScalar && words[k] != kString) return false;
        if (release && words[k] == kString) {
            vmstr::Release(Load<uint32_t>(p));
            Store<uint32_t>(p, 0);
        }
        p += 4;
        depth -= 4;
    }
    return p == base && depth == floorDepth;
}

// The instruction word at an instruction start: a breakpoint's saved word.
uint32_t SavedWordAt(const uint8_t* at) {
    const uint32_t word = Load<uint32_t>(at);
    if (word != kBreakpointWord) return word;
    const BreakpointEntry* entry = Debug_FindBreakpoint(reinterpret_cast<uint32_t*>(const_cast<uint8_t*>(at)));
    return entry ? entry->savedWord : word;
}

// Bytes an instruction pushes when it completes; `fallback` when that
// depends on the values met.
int32_t PushedBytes(const Typed& t, int32_t fallback) { return t.exact ? t.pushCount * Item(t.pushType) : fallback; }

// The items of checked code's innermost frame once the handler of its
// instruction (at ctx->currentPc) has stopped or thrown, from the items as
// the handler found them (`before`) and the bytes its stack now holds
// (`room`). The handler left its operands as they were (the stack as
// before), took them and pushed nothing, or completed (its result pushed):
// where the stack pointer shows which, that picture; where leaving the
// operands and completing leave the same room, only the items both agree on
// (the rest unknown). False when no picture fits.
bool PictureAfter(const VMExecContext* ctx, const Words& before, int64_t room, Words* out) {
    const int64_t depth = static_cast<int64_t>(before.size()) * 4;
    Effect e;
    Typed t;
    bool known = false;
    if (ctx->currentPc + 4 <= ctx->CodeLength()) {
        const uint8_t* at = ctx->CodeBytes() + ctx->currentPc;
        const uint32_t real = SavedWordAt(at);
        const auto* operand = reinterpret_cast<const uint32_t*>(at + 4);
        if (DispatchOf(real) != kPopEnv) {
            // The operands' run-time values (selectors) as the handler found
            // them: read where they lay, inside what the stack held.
            NeedAt(real, FrameBase(ctx) - depth, operand, depth, &e);
            TypesOf(real, operand, e, t);
            known = e.need <= depth && !t.permutes;
        }
    }
    if (!known) return false;
    // An instruction that keeps what it reads takes nothing off.
    const int32_t taken = t.keepsReads ? 0 : e.need;
    const size_t kept = static_cast<size_t>((depth - taken) / 4);
    Words completed(before.begin(), before.begin() + static_cast<std::ptrdiff_t>(kept));
    const bool exact = t.exact;
    if (exact) PushWords(completed, t.pushType, t.pushCount);
    if (room == depth) {
        *out = before;
        if (exact && completed.size() == before.size()) {
            const auto differ = std::mismatch(out->begin(), out->end(), completed.begin()).first;
            std::fill(differ, out->end(), kUnknown);
        } else if (!exact) {
            std::fill(out->begin() + static_cast<std::ptrdiff_t>(kept), out->end(), kUnknown);
        }
        return true;
    }
    if (room == static_cast<int64_t>(kept) * 4) {
        out->assign(before.begin(), before.begin() + static_cast<std::ptrdiff_t>(kept));
        return true;
    }
    if (exact && room == static_cast<int64_t>(completed.size()) * 4) {
        *out = std::move(completed);
        return true;
    }
    return false;
}

// Where a landing cuts its frame's stack back to: the try block's place
// and the offset the exception lands at (which names the stack the
// analysis knows there). With `at` null, the whole frame goes.
struct LandingFloor {
    uint8_t* at = nullptr;
    uint32_t pc = 0;
};

// A frame of code the analysis vouched for. Its caller frames stand at a
// call with the callee's arguments gone: the stack ends at sp exactly. The
// innermost frame stands at the instruction that was running when the code
// was stopped, and its handler has either completed (its operands taken,
// its result pushed) or given up before taking them: each top is tried, and
// the instruction's own operands or result are left alone in both. Down to
// a landing's floor only, when there is one. Returns whether the items were
// known and released.
bool ReleaseVouched(VMExecContext* ctx, uint8_t* sp, const uint8_t* base, bool innermost, LandingFloor floor) {
    const VMBuffer* buffer = ctx->codeBuffer;
    const VMStackFacts* stop = AnalysisOf(buffer);
    if (stop == nullptr) return false;
    const std::vector<int32_t>& starts = stop->starts;
    const int32_t count = buffer->instructionCount;
    // The instruction the frame stands at: the running one, or the caller's
    // call (the instruction before its place to come back to).
    int32_t index = -1;
    if (innermost) {
        const uint32_t pc = ctx->currentPc;
        if (pc < static_cast<uint32_t>(buffer->size) && (pc & 3) == 0) index = buffer->offsets[pc / 4];
        if (index < 0 || index >= count || starts[static_cast<size_t>(index)] != static_cast<int32_t>(pc)) return false;
    } else {
        index = ctx->nextIndex - 1;
        if (index < 0 || index >= count || starts[static_cast<size_t>(index) + 1] != static_cast<int32_t>(ctx->pc))
            return false;
    }
    const State* state = stop->analysis->StateAt(index);
    if (state == nullptr) return false;
    const uint8_t* const at = buffer->code + starts[static_cast<size_t>(index)];
    const auto* operand = reinterpret_cast<const uint32_t*>(at + 4);
    const uint32_t word = SavedWordAt(at);
    if (!innermost && DispatchOf(word) != kCall) return false;
    Effect e;
    if (DispatchOf(word) != kPopEnv && !EffectOf(word, operand, SelectorsOf(*state), e)) return false;
    if (e.need > state->depth) return false;
    // A landing keeps the items under its try block's place: the stack its
    // hook's call left, which lies under this one.
    int64_t floorDepth = 0;
    if (floor.at != nullptr) {
        const State* landing = stop->analysis->LandingAt(floor.pc);
        if (landing == nullptr || !stop->analysis->Holds(*state, *landing)) return false;
        floorDepth = landing->depth - kLandingValueBytes;
        base = floor.at;
    }
    const auto walk = [&](const Words& words, size_t n, const std::vector<int32_t>& recordTops, uint8_t* top,
                          bool release) { return WalkItems(words, n, recordTops, top, base, release, floorDepth); };
    Typed t;
    TypesOf(word, operand, e, t);
    // What lies under the instruction's operands.
    const size_t rest = static_cast<size_t>((state->depth - e.need) / 4);
    std::vector<int32_t> tops;
    for (int32_t top : stop->analysis->RecordTops(*state))
        if (top <= state->depth - e.need) tops.push_back(top);
    if (!innermost) {
        if (walk(state->words, rest, tops, sp, false)) return walk(state->words, rest, tops, sp, true);
        return false;
    }
    // The handler either completed (its operands taken, its result pushed)
    // or gave up before taking anything; the stack pointer it left tells
    // which, unless both fit. The two pictures agree below the operands.
    Words completed(state->words.begin(), state->words.begin() + static_cast<std::ptrdiff_t>(rest));
    const bool simple = t.exact && !t.permutes && !t.keepsReads;
    if (simple) PushWords(completed, t.pushType, t.pushCount);
    const std::vector<int32_t> untouchedTops = stop->analysis->RecordTops(*state);
    const bool completedFits = simple && walk(completed, completed.size(), tops, sp, false);
    const bool untouchedFits = walk(state->words, state->words.size(), untouchedTops, sp, false);
    if (completedFits && untouchedFits) {
        // The same room for the operands as for the result: released only
        // when both pictures give the same items there.
        if (completed == state->words)
            walk(completed, completed.size(), tops, sp, true);
        else if (walk(state->words, rest, tops, sp + e.need, false))
            walk(state->words, rest, tops, sp + e.need, true);
    } else if (completedFits) {
        walk(completed, completed.size(), tops, sp, true);
    } else if (untouchedFits) {
        walk(state->words, state->words.size(), untouchedTops, sp, true);
    } else if (walk(state->words, rest, tops, sp, false)) {
        // Its operands taken and nothing pushed: a handler that threw or
        // stopped after popping them.
        walk(state->words, rest, tops, sp, true);
    } else {
        return false;
    }
    return true;
}

// With-records that checked code laid in the current frame and that are
// still on its stack (between sp and base): their words are unknown to the
// following, and each is dropped where it lies.
// (owner: the live context the records were laid under, when ctx is a copy
// of it as it stood in a frame an exception closed.)
// Records under base (a landing's floor) stay, and so does their entry.
void DropFrameRecords(const VMExecContext* ctx, uint8_t* sp, const uint8_t* base, const Words& words,
                      const VMExecContext* owner = nullptr) {
    std::vector<WithRecord>& records = Records();
    const int64_t frame = OffsetOf(ctx, ctx->frameHeader), now = OffsetOf(ctx, sp), floor = OffsetOf(ctx, base);
    if (owner == nullptr) owner = ctx;
    for (size_t i = records.size(); i-- > 0;) {
        const WithRecord& r = records[i];
        if (r.ctx != owner || r.frame != frame || r.at <= floor) continue;
        uint8_t* const record = VM_BlockTop(ctx) - r.at;
        bool lies = now >= r.at && base - record >= kWithRecordBytes;
        const int32_t bytes = lies ? VM_WithRecordBytes(record) : 0;
        lies = lies && base - record >= bytes;
        for (int32_t b = 0; lies && b < bytes; b += 4)
            lies = StackWord(words, static_cast<int32_t>(record - sp) + b) == kUnknown;
        if (lies) VM_DropWithRecord(record);
        records.erase(records.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// A frame of checked code: its items were followed as it ran, to the depth
// its stack really has; with-records it laid are in Records(). The
// innermost frame's top items may be the stopped instruction's result as
// the following assumed it, or its operands as the handler left them: they
// are left alone. Down to a landing's floor only, when there is one.
// Returns whether the items were known and released.
bool ReleaseChecked(VMExecContext* ctx, uint8_t* sp, const uint8_t* base, bool innermost, uint8_t* floor) {
    Words words = ItemsOf(ctx, sp).words;
    if (static_cast<int64_t>(words.size()) * 4 != base - sp) return false;
    const int64_t floorDepth = floor ? base - floor : 0;
    if (floor) base = floor;
    if (innermost) {
        // The following took the instruction as completed and laid its
        // result's types where the stack pointer showed room for exactly
        // that: the words there may be its operands, left by a handler that
        // gave up. (A region of any other size it left unknown.)
        int32_t pushed = 16;
        const Refusal refused = std::exchange(LastRefusal(), Refusal{});
        const StoppedIn stopped = std::exchange(LastStop(), StoppedIn{});
        if (refused.ctx == ctx && refused.frame == OffsetOf(ctx, ctx->frameHeader)) {
            pushed = 0;  // refused before its handler ran
        } else if (stopped.ctx == ctx && stopped.frame == OffsetOf(ctx, ctx->frameHeader) &&
                   PictureAfter(ctx, stopped.words, base - sp, &words)) {
            // The items as the stopping handler found them tell what it left.
            pushed = 0;
        } else if (ctx->currentPc + 8 <= ctx->CodeLength()) {
            const uint8_t* at = ctx->CodeBytes() + ctx->currentPc;
            const uint32_t real = SavedWordAt(at);
            pushed = 0;
            if (DispatchOf(real) != kPopEnv) {
                Effect e;
                NeedAt(real, sp, reinterpret_cast<const uint32_t*>(at + 4), base - sp, &e);
                Typed t;
                TypesOf(real, reinterpret_cast<const uint32_t*>(at + 4), e, t);
                pushed = PushedBytes(t, 0);
            }
        }
        const size_t hidden = std::min(words.size(), static_cast<size_t>(pushed / 4));
        std::fill(words.end() - static_cast<std::ptrdiff_t>(hidden), words.end(), kUnknown);
    }
    DropFrameRecords(ctx, sp, base, words);
    if (!WalkItems(words, words.size(), {}, sp, base, false, floorDepth)) return false;
    return WalkItems(words, words.size(), {}, sp, base, true, floorDepth);
}

// A called script's return gives up its frame's stack: what lies under the
// top `kept` bytes (the returned item) is released first, by the items
// followed.
void ReleaseLeftBehind(VMExecContext* ctx, uint8_t* sp, int64_t kept) {
    const uint8_t* base = FrameBase(ctx);
    ReleaseLeftBehind(ctx, sp, kept, base, ItemsOf(ctx, sp, base).words);
}
void ReleaseLeftBehind(VMExecContext* ctx, uint8_t* sp, int64_t kept, const uint8_t* base, const Words& words) {
    if (static_cast<int64_t>(words.size()) * 4 != base - sp || kept > base - sp) return;
    // Nothing counted under the item and no with-record of this frame:
    // nothing to release (most returns).
    const auto under = words.end() - static_cast<std::ptrdiff_t>(kept / 4);
    const bool counted = std::any_of(words.begin(), under, Counted);
    const int64_t frame = OffsetOf(ctx, ctx->frameHeader);
    if (!counted && std::none_of(Records().begin(), Records().end(),
                                 [&](const WithRecord& r) { return r.ctx == ctx && r.frame == frame; }))
        return;
    // The words under the returned item, copied into a buffer kept for the
    // next return (one per nesting: a release may run code that returns).
    static std::deque<Words> buffers;
    static size_t nesting = 0;
    if (buffers.size() <= nesting) buffers.emplace_back();
    Words& below = buffers[nesting];
    below.assign(words.begin(), words.end() - static_cast<std::ptrdiff_t>(kept / 4));
    ++nesting;
    DropFrameRecords(ctx, sp + kept, base, below);
    WalkItems(below, below.size(), {}, sp + kept, base, true);
    --nesting;
}

}  // namespace

namespace {

// Returns whether the frame's items were known and released.
bool ReleaseStoppedFrame(VMExecContext* ctx, uint8_t* sp, bool innermost, LandingFloor floor = {}) {
    const VMBuffer* buffer = ctx->codeBuffer;
    if (buffer == nullptr || buffer->handlers == nullptr || sp == nullptr) return false;
    const uint8_t* base = FrameBase(ctx);
    if (sp < ctx->stackBlock || sp > base) return false;
    if (buffer->stackChecked) return ReleaseChecked(ctx, sp, base, innermost, floor.at);
    return ReleaseVouched(ctx, sp, base, innermost, floor);
}

}  // namespace

namespace {

// Closes the frames of ctx from the current one to the outermost (which a
// run's end closes), releasing each one's items first; sp is where the
// current one's stack ends.
void ReleaseFrames(VMExecContext* ctx, uint8_t* sp, bool innermost) {
    for (;; innermost = false) {
        ReleaseStoppedFrame(ctx, sp, innermost);
        if (reinterpret_cast<const VMFrameHeader*>(ctx->frameHeader)->callerCode == nullptr) break;
        ++ctx->frameCount;  // the stop left it at 0; the close counts it down
        sp = VM_CloseFrame(ctx);
    }
    ctx->frameCount = 0;
    // What was noted of the stop is the run's alone: a later run may stand
    // at the same places.
    LastRefusal() = Refusal{};
    LastStop() = StoppedIn{};
}

// Frames a script exception closed on its way out, innermost first, kept
// until the run lands the exception or ends: the context as it stood in
// each, where the frame's caller's stack ended after it closed, and, for
// checked code, the items followed in it (its entry goes with the frame).
struct UnwoundFrame {
    const VMExecContext* owner;
    VMExecContext view;
    uint8_t* end;
    // The caller's place after its call, which a report that stops the run
    // before its loop ends would not leave in the context.
    uint32_t callerPc = 0;
    int32_t callerIndex = 0;
    Words words;
    bool followed = false;
};
std::vector<UnwoundFrame>& Unwound() {
    static std::vector<UnwoundFrame> frames;
    return frames;
}

// The frame a dispatch chose to catch in, as it stood when the exception
// reached it (the dispatch then moves its place to the handler).
struct CatchingFrame {
    const VMExecContext* ctx = nullptr;
    uint32_t pc = 0;
    uint32_t currentPc = 0;
    int32_t nextIndex = 0;
};
CatchingFrame& Catching() {
    static CatchingFrame frame;
    return frame;
}

std::vector<UnwoundFrame> TakeUnwound(const VMExecContext* ctx) {
    std::vector<UnwoundFrame> mine;
    std::vector<UnwoundFrame>& frames = Unwound();
    for (UnwoundFrame& f : frames)
        if (f.owner == ctx) mine.push_back(std::move(f));
    std::erase_if(frames, [&](const UnwoundFrame& f) { return f.owner == ctx; });
    return mine;
}

// The items of a frame an exception closed, from sp (where its stack ended)
// down to its base. Vouched code: as a stopped frame's. Checked code: by the
// items followed up to the instruction the exception left, which for the
// innermost frame are those its handler found (PictureAfter tells what it
// left; a call leaves its arguments released as undefined values); only a
// stack that fits them exactly is released.
void ReleaseUnwoundFrame(UnwoundFrame& f, uint8_t* sp, bool innermost) {
    const VMBuffer* buffer = f.view.codeBuffer;
    if (buffer == nullptr || buffer->handlers == nullptr || sp == nullptr) return;
    if (!buffer->stackChecked) {
        ReleaseStoppedFrame(&f.view, sp, innermost);
        return;
    }
    const uint8_t* base = FrameBase(&f.view);
    if (!f.followed || sp < f.view.stackBlock || sp > base) return;
    Words words = f.words;
    if (innermost && !PictureAfter(&f.view, f.words, base - sp, &words)) return;
    if (static_cast<int64_t>(words.size()) * 4 != base - sp) return;
    DropFrameRecords(&f.view, sp, base, words, f.owner);
    WalkItems(words, words.size(), {}, sp, base, true);
}

// Releases the frames of ctx that the exception closed (sp: where the
// innermost one's stack ended); returns where the last one's caller's stack
// ends and whether none was closed. The caller then stands at its call
// again, as the close left it.
uint8_t* ReleaseUnwoundFrames(VMExecContext* ctx, uint8_t* sp, bool* none) {
    std::vector<UnwoundFrame> mine = TakeUnwound(ctx);
    *none = mine.empty();
    bool innermost = true;
    for (UnwoundFrame& f : mine) {
        ReleaseUnwoundFrame(f, sp, innermost);
        sp = f.end;
        innermost = false;
    }
    if (!mine.empty()) {
        ctx->pc = mine.back().callerPc;
        ctx->nextIndex = mine.back().callerIndex;
    }
    return sp;
}

}  // namespace

void VM_ReleaseLeftOver(VMExecContext* ctx, uint8_t* sp) {
    // Vouched code ends with nothing counted under its result (the analysis
    // sees to it); checked code's items were followed to its end.
    const VMBuffer* buffer = ctx->codeBuffer;
    if (buffer == nullptr || !buffer->stackChecked || sp == nullptr) return;
    const uint8_t* base = FrameBase(ctx);
    if (sp < ctx->stackBlock || sp > base) return;
    const Words words = ItemsOf(ctx, sp).words;
    if (static_cast<int64_t>(words.size()) * 4 != base - sp) return;
    DropFrameRecords(ctx, sp, base, words);
    WalkItems(words, words.size(), {}, sp, base, true);
}

void VM_ReleaseFrameEnd(VMExecContext* ctx, uint8_t* sp) {
    const VMBuffer* buffer = ctx->codeBuffer;
    if (buffer == nullptr || sp == nullptr) return;
    if (buffer->stackChecked) {
        ReleaseLeftBehind(ctx, sp, 0);
        return;
    }
    // The analysis vouched for this end: a value on top when the frame's
    // stack holds 16 bytes or more (with-records lie under it), nothing
    // counted under it.
    const uint8_t* base = FrameBase(ctx);
    if (sp >= ctx->stackBlock && base - sp >= 16) ReleaseStackValue(sp);
}

void VM_ReleaseStoppedRun(VMExecContext* ctx, uint8_t* sp) {
    // The frames are found by their headers, innermost first, each closed as
    // a return closes it (its locals, try record and arguments go) once its
    // own items are released. A stop between a dispatch into this run and
    // its landing finds the frames the exception closed first.
    VM_ReleaseUnwoundRun(ctx, sp);
}

void VM_UnwindFrame(VMExecContext* ctx) {
    UnwoundFrame frame{ctx, *ctx, nullptr, 0, 0, {}, false};
    // Checked code's items were followed under the live context, which the
    // frame no longer shows once it is closed: they go with it.
    if (ctx->codeBuffer && ctx->codeBuffer->stackChecked)
        if (const FrameItems* items = FindItems(ctx, ctx->frameHeader); items && items->code == ctx->codeBuffer) {
            frame.words = items->words;
            frame.followed = true;
        }
    frame.end = VM_PopFrame(ctx->frameHeader, ctx);
    frame.callerPc = ctx->pc;
    frame.callerIndex = ctx->nextIndex;
    Unwound().push_back(std::move(frame));
}

void VM_CatchIn(const VMExecContext* ctx) { Catching() = CatchingFrame{ctx, ctx->pc, ctx->currentPc, ctx->nextIndex}; }

bool VM_ReleaseCaught(VMExecContext* ctx, uint8_t* sp) {
    const CatchingFrame caught = std::exchange(Catching(), CatchingFrame{});
    if (caught.ctx != ctx || sp == nullptr) {
        TakeUnwound(ctx);  // (no such landing: nothing known to release by)
        return false;
    }
    // The frames the exception closed in this run, then the catching frame's
    // own items above its try block's place, which the landing gives up: the
    // catching frame stands at the instruction the exception left
    // (innermost) or at the call it made.
    const uint32_t pc = ctx->pc, currentPc = ctx->currentPc;
    const int32_t nextIndex = ctx->nextIndex;
    bool innermost = false;
    sp = ReleaseUnwoundFrames(ctx, sp, &innermost);
    // The place lies between the frame's top and its base. One above the
    // top is gone (code left with-blocks of the try block without unhooking
    // it): the landing keeps what is there and the self and other in force.
    uint8_t* floor = g_ScriptException.catchSp;
    uint8_t* const base = const_cast<uint8_t*>(FrameBase(ctx));
    bool placed = true;
    if (floor == nullptr || floor > base) {
        floor = base;  // (a try block whose place was not known)
    } else if (floor < sp) {
        floor = sp;
        g_ScriptException.restoresSelf = false;
        placed = false;
    }
    g_ScriptException.catchSp = floor;
    ctx->pc = caught.pc;
    ctx->currentPc = caught.currentPc;
    ctx->nextIndex = caught.nextIndex;
    const bool released = ReleaseStoppedFrame(ctx, sp, innermost, LandingFloor{floor, pc});
    ctx->pc = pc;
    ctx->currentPc = currentPc;
    ctx->nextIndex = nextIndex;
    return placed && released;
}

void VM_ReleaseUnwoundRun(VMExecContext* ctx, uint8_t* sp) {
    // The items of the frames the exception closed lie where they were: the
    // innermost ends at the run loop's last stack pointer, each caller where
    // its callee's arguments ended.
    if (Catching().ctx == ctx) Catching() = CatchingFrame{};
    bool none = true;
    sp = ReleaseUnwoundFrames(ctx, sp, &none);
    // What the exception left open (frames under one whose try block did
    // not take it) closes as a stopped run's frames do.
    ReleaseFrames(ctx, sp, none);
}

void VM_ForgetStackChecks() {
    // Every entry names a context, a code buffer or a frame position by
    // address: the next run's may stand at the same addresses.
    Records().clear();
    Frames().clear();
    LastRefusal() = Refusal{};
    LastStop() = StoppedIn{};
    Unwound().clear();
    Catching() = CatchingFrame{};
}

namespace {

// Built-ins that hold nothing a collection would not find, innermost last:
// the context that called each, and its handler.
struct RootedNative {
    const VMExecContext* caller;
    TRoutine handler;
};
std::vector<RootedNative>& RootedNatives() {
    static std::vector<RootedNative> natives;
    return natives;
}

// The items of one frame of vouched code standing at the instruction
// `index`: with its operands taken (`whole` false), or still on the stack
// (a call out to native code, which leaves them there while it runs). Its
// stack ends at top.
bool GatherFrameItems(const VMExecContext& frame, uint8_t* top, int32_t index, bool whole, VMRunningRoots& out) {
    const VMBuffer* buffer = frame.codeBuffer;
    if (buffer == nullptr || buffer->handlers == nullptr || buffer->stackChecked) return false;
    const uint8_t* base = FrameBase(&frame);
    if (top < frame.stackBlock || top > base) return false;
    const VMStackFacts* facts = AnalysisOf(buffer);
    if (facts == nullptr || index < 0 || index >= buffer->instructionCount) return false;
    const State* state = facts->analysis->StateAt(index);
    if (state == nullptr) return false;
    const uint8_t* const at = buffer->code + facts->starts[static_cast<size_t>(index)];
    const auto* operand = reinterpret_cast<const uint32_t*>(at + 4);
    const uint32_t word = SavedWordAt(at);
    if (DispatchOf(word) == kPopEnv) return false;
    Effect e;
    if (!EffectOf(word, operand, SelectorsOf(*state), e) || e.need > state->depth) return false;
    const int32_t taken = whole ? 0 : e.need;
    const size_t rest = static_cast<size_t>((state->depth - taken) / 4);
    std::vector<int32_t> tops;
    for (int32_t recordTop : facts->analysis->RecordTops(*state))
        if (recordTop <= state->depth - taken) tops.push_back(recordTop);
    return WalkItems(state->words, rest, tops, top, base, false, 0, &out);
}

// The items of one frame of checked code, as they were followed while it
// ran, and what the with-records it laid saved. Its stack ends at top:
// where the branch that asks for the collection left it (`atBranch`: the
// items followed still hold the branch's operand), at the call of native
// code (its operands still there), or at a call that opened the frame
// above (its arguments gone with it).
bool GatherCheckedItems(const VMExecContext* owner, const VMExecContext& frame, uint8_t* top, bool atBranch,
                        VMRunningRoots& out) {
    const uint8_t* base = FrameBase(&frame);
    if (top < frame.stackBlock || top > base) return false;
    const int64_t frameAt = OffsetOf(&frame, frame.frameHeader);
    const FrameItems* f = FindItems(owner, frameAt);
    if (f == nullptr || f->code != frame.codeBuffer) return false;
    const int64_t depth = base - top, followed = static_cast<int64_t>(f->words.size()) * 4;
    if (atBranch ? followed < depth : followed != depth) return false;
    const bool caller = frame.frameHeader != owner->frameHeader;
    if (caller != f->callOpen) return false;
    // The records on its stack, innermost (nearest the top) first, as
    // depths above base.
    const int64_t baseAt = OffsetOf(&frame, base);
    std::vector<std::pair<int64_t, int64_t>> records;
    for (const WithRecord& r : Records())
        if (r.ctx == owner && r.frame == frameAt && r.at - baseAt <= depth)
            records.emplace_back(r.at - baseAt, r.bottom - baseAt);
    std::sort(records.begin(), records.end(), std::greater<>());
    uint8_t* p = top;
    int64_t now = depth;
    for (const auto& [recordTop, recordBottom] : records) {
        uint8_t* const record = const_cast<uint8_t*>(base) - recordTop;
        if (recordBottom < 0 || recordTop > now || recordTop - recordBottom < kWithRecordBytes ||
            VM_WithRecordBytes(record) != recordTop - recordBottom)
            return false;
        // Its words were pushed unseen; anything else there means the
        // record is gone.
        for (int64_t w = recordBottom / 4; w < recordTop / 4; ++w)
            if (f->words[static_cast<size_t>(w)] != kUnknown) return false;
        if (!WalkItems(f->words, static_cast<size_t>(now / 4), {}, p, record, false, recordTop, &out)) return false;
        GatherRecord(record, static_cast<int32_t>(recordTop - recordBottom), out);
        p = record + (recordTop - recordBottom);
        now = recordBottom;
    }
    return WalkItems(f->words, static_cast<size_t>(now / 4), {}, p, base, false, 0, &out);
}

// What a frame holds outside its stack: its locals object (or the scope it
// will have), the values of locals laid in the frame, self, other and
// arguments.
void GatherFrameObjects(const VMExecContext& frame, VMRunningRoots& out) {
    if (frame.localsMode != VMLocalsMode::InFrame && frame.locals) out.objects.push_back(frame.locals);
    if (VM_LocalsInFrame(frame.localsMode) && frame.Code()) {
        const uint32_t count = frame.Code()->localsCount;
        const KXValue* const values = VM_FrameLocals(&frame, count);
        out.values.insert(out.values.end(), values, values + count);
    }
    out.objects.push_back(reinterpret_cast<KXObjectBase*>(frame.self));
    out.objects.push_back(reinterpret_cast<KXObjectBase*>(frame.other));
    const auto& h = *reinterpret_cast<const VMFrameHeader*>(frame.frameHeader);
    const KXValue* args = VM_FrameArgs(frame.frameHeader);
    for (int32_t i = 0; i < h.calleeArgc; ++i) out.values.push_back(args[i]);
}

// The instruction index of a frame's place (`pc` at its start), -1 when the
// place is no instruction start of vouched code.
int32_t InstructionAt(const VMBuffer* buffer, uint32_t pc, const VMStackFacts** facts) {
    *facts = nullptr;
    if (buffer == nullptr || pc + 4 > static_cast<uint32_t>(buffer->size) || (pc & 3) != 0) return -1;
    // (Checked code stands where its run loop put it: at a start.)
    if (buffer->stackChecked) return buffer->offsets[pc / 4];
    *facts = AnalysisOf(buffer);
    const int32_t index = buffer->offsets[pc / 4];
    if (*facts == nullptr || index < 0 || index >= buffer->instructionCount ||
        (*facts)->starts[static_cast<size_t>(index)] != static_cast<int32_t>(pc))
        return -1;
    return index;
}

// Every frame of ctx, from the current one (which stands at the
// instruction at ctx->currentPc, its operands on the stack or not as
// `whole` says; its stack ends at top) to the outermost, each caller at the
// call that opened the frame above it.
bool GatherFrames(const VMExecContext* ctx, uint8_t* top, bool whole, VMRunningRoots& out) {
    if (ctx->frameHeader == nullptr || ctx->stopped) return false;
    // Frames are visited through a copy of the context, moved to each
    // caller as a return would move it; the running code is not touched.
    VMExecContext frame = *ctx;
    const VMStackFacts* facts = nullptr;
    int32_t index = InstructionAt(frame.codeBuffer, frame.currentPc, &facts);
    bool atBranch = !whole;
    for (;;) {
        if (frame.codeBuffer == nullptr) return false;
        if (frame.codeBuffer->stackChecked) {
            if (!GatherCheckedItems(ctx, frame, top, atBranch, out)) return false;
        } else if (index < 0 || !GatherFrameItems(frame, top, index, whole, out)) {
            return false;
        }
        GatherFrameObjects(frame, out);
        const auto& h = *reinterpret_cast<const VMFrameHeader*>(frame.frameHeader);
        if (h.callerCode == nullptr) return true;
        uint8_t* const header = frame.frameHeader;
        uint8_t* const callerHeader = VM_CallerFrame(header, h);
        if (callerHeader == nullptr || callerHeader >= VM_BlockTop(&frame)) return false;
        // The caller's stack ended where this frame's arguments end.
        top = header + kFrameHeaderSize + 16 * static_cast<size_t>(h.calleeArgc) + (h.frameBits & kFrameArgShiftMask);
        frame.pc = h.callerPc;
        frame.nextIndex = h.callerIndex;
        VM_RestoreCaller(&frame, h, h.callerCode, callerHeader);
        whole = false;
        atBranch = false;
        // It stands at its call: the instruction just before its place to
        // come back to. (Checked code's items tell that themselves.)
        const VMBuffer* buffer = frame.codeBuffer;
        if (buffer == nullptr) return false;
        if (buffer->stackChecked) continue;
        index = frame.nextIndex - 1;
        facts = buffer->stackChecked ? nullptr : AnalysisOf(buffer);
        if (facts == nullptr || index < 0 || index >= buffer->instructionCount ||
            facts->starts[static_cast<size_t>(index) + 1] != static_cast<int32_t>(frame.pc) ||
            DispatchOf(SavedWordAt(buffer->code + facts->starts[static_cast<size_t>(index)])) != kCall)
            return false;
    }
}

// The handler the call a context stands at names: a built-in by index, or
// the native function value a callv calls (on top of the stack its sp
// shows); null for anything else.
TRoutine CalledHandler(const VMExecContext* ctx) {
    const VMBuffer* buffer = ctx->codeBuffer;
    const VMStackFacts* facts = nullptr;
    if (ctx->sp == nullptr || InstructionAt(buffer, ctx->currentPc, &facts) < 0) return nullptr;
    const uint8_t* at = buffer->code + ctx->currentPc;
    const uint32_t word = SavedWordAt(at);
    if (DispatchOf(word) != kCall) return nullptr;
    if (Type1Of(word) == kTypeInt32) {
        if (ctx->currentPc + 8 > static_cast<uint32_t>(buffer->size)) return nullptr;
        const int32_t id = Load<int32_t>(at + 4);
        const BuiltinFunction* record = id >= 0 && id < kScriptFunctionBase ? BuiltinFunction_Get(id) : nullptr;
        return record ? record->handler : nullptr;
    }
    if (ctx->sp + 16 > FrameBase(ctx)) return nullptr;
    const KXValue fn = LoadValue(ctx->sp);
    if (KXValue_Kind(&fn) != VALUE_OBJECT || fn.pObj == nullptr || fn.pObj->m_objectKind != OBJECT_KIND_FUNCTION)
        return nullptr;
    const auto* function = static_cast<const CScriptRef*>(fn.pObj);
    return function->m_pCode == nullptr ? function->m_pNativeHandler : nullptr;
}

// Whether the native code between ctx and the run it started holds nothing
// a collection would not find (VMNativeHoldsRooted).
bool NativeHoldsRooted(const VMExecContext* ctx) {
    const TRoutine called = CalledHandler(ctx);
    if (called == nullptr) return false;
    for (const RootedNative& native : RootedNatives())
        if (native.caller == ctx && native.handler == called) return true;
    return false;
}

}  // namespace

VMNativeHoldsRooted::VMNativeHoldsRooted(TRoutine handler) {
    RootedNatives().push_back(RootedNative{g_CurrentContext, handler});
}

VMNativeHoldsRooted::~VMNativeHoldsRooted() {
    if (!RootedNatives().empty()) RootedNatives().pop_back();
}

bool VM_GatherRunningRoots(const VMExecContext* ctx, const uint8_t* sp, VMRunningRoots& out) {
    if (ctx == nullptr || g_ScriptException.pending) return false;
    // The current frame stands at the branch that asks for the collection.
    const VMStackFacts* facts = nullptr;
    if (InstructionAt(ctx->codeBuffer, ctx->currentPc, &facts) < 0) return false;
    const uint32_t branch = DispatchOf(SavedWordAt(ctx->codeBuffer->code + ctx->currentPc));
    if (branch != kBranch && branch != kBranchTrue && branch != kBranchFalse) return false;
    // Each run under it stands at the call of the native code that started
    // the run above, the call's operands still on its stack. (The natives
    // are asked first: a loop under one that holds values of its own asks
    // again every few thousand branches.)
    for (const VMExecContext* run = ctx->outer; run != nullptr; run = run->outer)
        if (!NativeHoldsRooted(run)) return false;
    if (!GatherFrames(ctx, const_cast<uint8_t*>(sp), false, out)) return false;
    for (const VMExecContext* run = ctx->outer; run != nullptr; run = run->outer)
        if (!GatherFrames(run, run->sp, true, out)) return false;
    return true;
}

namespace {

// The words of a frame of vouched code as its stack really is, from the
// first `rest` words of the analysis's picture s, in which with-records
// count at their smallest: each record is read off the stack (top: where
// the picture's last word lies; base: the frame's) for its real size, its
// words unknown as the checked handler's following leaves them. The
// records, innermost first, go to records as (first byte, just past it).
// False when the stack does not fit the picture.
bool RealPicture(const Analysis& a, const State& s, size_t rest, const uint8_t* top, const uint8_t* base, Words& out,
                 std::vector<std::pair<const uint8_t*, const uint8_t*>>& records) {
    struct Piece {
        size_t from, to;      // words of the picture
        int32_t recordBytes;  // or a record's
    };
    std::vector<Piece> pieces;  // from the top down
    const uint8_t* p = top;
    int64_t depth = static_cast<int64_t>(rest) * 4;
    for (const int32_t recordTop : a.RecordTops(s)) {
        if (recordTop > depth) continue;  // (laid by the instruction's own operands: none)
        p += depth - recordTop;
        if (p < top || base - p < kWithRecordBytes) return false;
        const int32_t bytes = VM_WithRecordBytes(p);
        if (base - p < bytes) return false;
        pieces.push_back(Piece{static_cast<size_t>(recordTop / 4), static_cast<size_t>(depth / 4), 0});
        pieces.push_back(Piece{0, 0, bytes});
        records.emplace_back(p, p + bytes);
        p += bytes;
        depth = recordTop - kWithRecordBytes;
    }
    if (depth < 0 || base - p != depth) return false;
    pieces.push_back(Piece{0, static_cast<size_t>(depth / 4), 0});
    out.clear();
    for (auto it = pieces.rbegin(); it != pieces.rend(); ++it)
        if (it->recordBytes > 0)
            out.insert(out.end(), static_cast<size_t>(it->recordBytes / 4), kUnknown);
        else
            out.insert(out.end(), s.words.begin() + static_cast<std::ptrdiff_t>(it->from),
                       s.words.begin() + static_cast<std::ptrdiff_t>(it->to));
    return true;
}

// A frame of code that goes on checked, as the checked handler would have
// followed it: its items and the with-records on its stack (offsets from
// its block's top, outermost first).
struct SwitchedFrame {
    const VMExecContext* ctx;
    int64_t frame;
    Words words;
    bool callOpen;
    std::vector<std::pair<int64_t, int64_t>> records;
};

// The picture of a frame of vouched code standing at instruction `index`,
// its stack ending at top: all of its items (`whole`), or with the
// instruction's operands taken (a call that opened a frame above it, or a
// call of native code whose run is under way: what comes back is its
// result).
bool SwitchedPicture(const VMExecContext* owner, const VMExecContext& frame, const VMStackFacts* facts, int32_t index,
                     const uint8_t* top, bool whole, bool running, std::vector<SwitchedFrame>& out) {
    const State* state = facts->analysis->StateAt(index);
    if (state == nullptr) return false;
    const uint8_t* const at = frame.codeBuffer->code + facts->starts[static_cast<size_t>(index)];
    const uint32_t word = SavedWordAt(at);
    if (DispatchOf(word) == kPopEnv) return false;
    Effect e;
    if (!EffectOf(word, reinterpret_cast<const uint32_t*>(at + 4), SelectorsOf(*state), e) || e.need > state->depth)
        return false;
    const size_t rest = static_cast<size_t>((state->depth - (whole ? 0 : e.need)) / 4);
    SwitchedFrame f{owner, OffsetOf(&frame, frame.frameHeader), {}, !running, {}};
    std::vector<std::pair<const uint8_t*, const uint8_t*>> records;
    if (!RealPicture(*facts->analysis, *state, rest, top, FrameBase(&frame), f.words, records)) return false;
    // A run under way below here took the call's operands when it began.
    if (whole && !running) f.words.resize(f.words.size() - static_cast<size_t>(e.need / 4));
    for (auto it = records.rbegin(); it != records.rend(); ++it)
        f.records.emplace_back(OffsetOf(&frame, it->first), OffsetOf(&frame, it->second));
    out.push_back(std::move(f));
    return true;
}

// The frames of a run (ctx) that stand in `buffer`, innermost first: its
// current frame at the instruction at its currentPc (`running`: the one
// being run, which has all its items; else the call of the native code that
// started a run above it), each caller at the call that opened the frame
// above it. False when one of them cannot be pictured.
bool SwitchedFramesOf(const VMExecContext* ctx, uint8_t* top, bool running, const VMBuffer* buffer,
                      std::vector<SwitchedFrame>& out) {
    if (ctx->frameHeader == nullptr || top == nullptr) return false;
    VMExecContext frame = *ctx;
    bool innermost = true;
    for (;;) {
        if (frame.codeBuffer == buffer) {
            const VMStackFacts* facts = nullptr;
            int32_t index = -1;
            if (innermost) {
                index = InstructionAt(buffer, frame.currentPc, &facts);
            } else {
                // It stands at its call, just before its place to come back to.
                facts = AnalysisOf(buffer);
                index = frame.nextIndex - 1;
                if (facts != nullptr &&
                    (index < 0 || index >= buffer->instructionCount ||
                     facts->starts[static_cast<size_t>(index) + 1] != static_cast<int32_t>(frame.pc)))
                    index = -1;
            }
            // (A frame of another run that cannot be pictured is left
            // unknown: what it reads there is refused.)
            const bool pictured = facts != nullptr && index >= 0 &&
                                  SwitchedPicture(ctx, frame, facts, index, top, innermost, running && innermost, out);
            if (!pictured && running) return false;
        }
        const auto& h = *reinterpret_cast<const VMFrameHeader*>(frame.frameHeader);
        if (h.callerCode == nullptr) return true;
        uint8_t* const header = frame.frameHeader;
        uint8_t* const callerHeader = VM_CallerFrame(header, h);
        if (callerHeader == nullptr || callerHeader >= VM_BlockTop(&frame)) return !running;
        top = header + kFrameHeaderSize + 16 * static_cast<size_t>(h.calleeArgc) + (h.frameBits & kFrameArgShiftMask);
        frame.pc = h.callerPc;
        frame.nextIndex = h.callerIndex;
        VM_RestoreCaller(&frame, h, h.callerCode, callerHeader);
        innermost = false;
    }
}

// Places a frame's followed items and its records among those kept: after
// every entry of runs outside its own and of its run's shallower frames
// (the lists are kept innermost last).
void InstallSwitchedFrame(const VMBuffer* buffer, SwitchedFrame& f) {
    const auto before = [&](const VMExecContext* c, int64_t place, int64_t mine) {
        return c == f.ctx ? place < mine : IsOuter(f.ctx, c);
    };
    std::vector<FrameItems>& frames = Frames();
    std::erase_if(frames, [&](const FrameItems& e) { return e.ctx == f.ctx && e.frame == f.frame; });
    size_t at = frames.size();
    while (at > 0 && !before(frames[at - 1].ctx, frames[at - 1].frame, f.frame)) --at;
    frames.insert(frames.begin() + static_cast<std::ptrdiff_t>(at),
                  FrameItems{f.ctx, f.frame, buffer, std::move(f.words), f.callOpen});
    std::vector<WithRecord>& records = Records();
    for (const auto& [first, end] : f.records) {
        size_t r = records.size();
        while (r > 0 && !before(records[r - 1].ctx, records[r - 1].at, first)) --r;
        records.insert(records.begin() + static_cast<std::ptrdiff_t>(r), WithRecord{f.ctx, f.frame, first, end});
    }
}

// A selector met by an instruction the analysis followed as one without
// object operands (VM_DoSelectorChecked) names an object or a key: when the
// operands the selector names are there as values, the code goes on checked
// from this instruction (its stack no longer is the one the analysis
// followed); otherwise the instruction is refused as the checked path
// refuses it, with nothing taken. Every frame of the code that is open (this
// one, callers of it in this run, and those of runs this one was started
// under) goes on checked with the items and with-records the analysis knows
// there, as the checked handler would have followed them.
uint8_t* ObjectSelectorMet(uint32_t word, uint8_t* sp, const uint32_t* operand, VMExecContext* ctx) {
    VMBuffer* buffer = ctx->codeBuffer;
    std::vector<SwitchedFrame> frames;
    bool fits = SwitchedFramesOf(ctx, sp, true, buffer, frames) && !frames.empty();
    for (const VMExecContext* run = ctx->outer; fits && run != nullptr; run = run->outer)
        SwitchedFramesOf(run, run->sp, false, buffer, frames);
    if (fits) {
        // The stack of this frame ends at its innermost with-record.
        const SwitchedFrame& here = frames.front();
        const uint8_t* floor = here.records.empty() ? FrameBase(ctx) : VM_BlockTop(ctx) - here.records.back().first;
        Effect e;
        Typed t;
        NeedAt(word, sp, operand, floor - sp, &e);
        TypesOf(word, operand, e, t);
        fits = e.need <= floor - sp && ReadsMatch(here.words, word, t);
    }
    if (!fits) {
        VM_ReportError(ctx, "VM stack type mismatch");
        return sp;
    }
    VM_UseCheckedHandlers(*buffer);
    for (auto it = frames.rbegin(); it != frames.rend(); ++it) InstallSwitchedFrame(buffer, *it);
    return VM_DoChecked(word, sp, operand, ctx);
}

}  // namespace

uint8_t* VM_DoSelectorChecked(uint32_t word, uint8_t* sp, const uint32_t* operand, VMExecContext* ctx) {
    // The selector lies under the index (when there is one), and under the
    // value for the form that takes the value first.
    const uint32_t ref = Load<uint32_t>(reinterpret_cast<const uint8_t*>(operand));
    int32_t at = (ref & kRefNoIndex) ? 0 : 4;
    if (DispatchOf(word) == kPop && Type1Of(word) == kTypeInt32) at += PoppedValue(Type2Of(word));
    const int32_t selector = SelectorFrom(Load<int32_t>(sp + at), (ref & kRefSelectorPlusId) ? kFirstInstanceId : 0);
    if (selector != kSelObject && selector != kSelKey) [[likely]]
        return g_OpcodeTable[DispatchOf(word)](word, sp, operand, ctx);
    return ObjectSelectorMet(word, sp, operand, ctx);
}

VMHandlerFn VM_VouchedHandlerAt(const VMExecContext* ctx, uint32_t pc, uint32_t word) {
    const VMBuffer* buffer = ctx->codeBuffer;
    const uint32_t d = DispatchOf(word);
    if (buffer != nullptr && !buffer->stackChecked && buffer->handlers != nullptr && (d == kPush || d == kPop) &&
        pc < static_cast<uint32_t>(buffer->size) && (pc & 3) == 0 &&
        buffer->handlers[buffer->offsets[pc / 4]] == VM_DoSelectorChecked)
        return VM_DoSelectorChecked;
    return g_OpcodeTable[d];
}
