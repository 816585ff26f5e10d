// Bad sources are refused with "file:line: message".
#include <gtest/gtest.h>

#include "asm_test_util.h"

using asmtest::AssembleError;

namespace {

// The tables use the error text in two ways. BadSourcesNameFileAndLine compares the position
// exactly and accepts the message part anywhere in the error, while LayerMistakes needs the error
// to begin with the whole text.
struct BadSource {
    const char* source;
    const char* error;  // expected prefix "bad.asm:LINE: " plus a part of the message
};

// Each row is assembled by itself, so the line number in the expected text counts from the start
// of that row's source. Rows that need an earlier declaration or a first use of a name put the
// mistake on a later line, which also shows that the error points at the offending line and not at
// the first one.
TEST(AsmErrors, BadSourcesNameFileAndLine) {
    const BadSource cases[] = {
        {"push.i 1", "bad.asm:1: instruction outside a code block"},
        {".script s\n  frob.i 1", "bad.asm:2: unknown instruction 'frob'"},
        {".script s\n  push.q 1", "bad.asm:2: unknown type suffix '.q'"},
        {".script s\n  push 1", "bad.asm:2: 'push' needs a type suffix"},
        {".script s\n  pushi.e 40000", "bad.asm:2: value 40000 does not fit 16 bits"},
        {".script s\n  push.i 0x100000000", "bad.asm:2: value 4294967296 does not fit 32 bits"},
        {".script s\n  b nowhere", "bad.asm:2: unknown label 'nowhere'"},
        {".script s\nx:\nx:\n  exit.i", "bad.asm:3: label 'x' defined twice"},
        {".script s\n  push.v hp", "bad.asm:2: a variable reference needs a selector, e.g. self.hp"},
        {".script s\n  push.v nobody.hp", "bad.asm:2: unknown selector 'nobody'"},
        {".script s\n  push.v 200000.hp", "bad.asm:2: selector 200000 out of range"},
        {".script s\n  push.s \"open", "bad.asm:2: unterminated string"},
        {".script s\n  push.s \"a\\q\"", "bad.asm:2: unknown escape \\q"},
        {".script s\n  push.i 12ab", "bad.asm:2: bad number"},
        {".script s\n  push.i 1 2", "bad.asm:2: unexpected number 2 at end of line"},
        {".script s\n  pushg.v x", "bad.asm:2: 'x' is a built-in variable"},
        {".script s\n  call.v f, 1", "bad.asm:2: call takes the type .i"},
        {".script s\n  push.i nothing", "bad.asm:2: unknown name 'nothing'"},
        {".script s\n.script s", "bad.asm:2: name 's' is already used by a script"},
        {".object s\n.room s", "bad.asm:2: name 's' is already used by a object"},
        {".object o\n.event create\n.event create", "bad.asm:3: object 'o' already has this event (line 2)"},
        {".event create", "bad.asm:1: .event outside an .object"},
        {".object o\n.event collision ghost", "bad.asm:2: collision with unknown object 'ghost'"},
        {".object o\n.event keypress vk_nothing", "bad.asm:2: unknown key 'vk_nothing'"},
        {".object o\n.event alarm 12", "bad.asm:2: alarm number 12 outside 0..11"},
        {".object o\n.event teleport", "bad.asm:2: unknown event type 'teleport'"},
        {".object o parent=p", "bad.asm:1: unknown parent object 'p'"},
        {".object a parent=b\n.object b parent=a", "bad.asm:1: object 'a' has a parent cycle"},
        {".object o colour=3", "bad.asm:1: unknown key 'colour' for .object"},
        {".room r width=0", "bad.asm:1: 'width' = 0 outside 1.."},
        {".room r\n.instance ghost 0 0", "bad.asm:2: unknown object 'ghost'"},
        {".room r\n.instance 0 0", "bad.asm:2: .instance needs y"},
        {".room r\n.instance 0 1 2 id=100005\n.instance 0 1 2 id=100005",
         "bad.asm:3: instance id 100005 is used twice"},
        {".instance 0 1 2", "bad.asm:1: .instance outside a .room"},
        {".room r\n.instance 0 1 2 id=2147483647\n.instance 0 1 2", "bad.asm:3: no instance id left above 2147483647"},
        {".room r\n.instancecode", "bad.asm:2: no .instance above"},
        {".room r\n.roomcode\n.roomcode", "bad.asm:3: room 'r' already has creation code"},
        {".room r\n.view 8", "bad.asm:2: view slot outside 0..7"},
        {".timeline t\n.moment 5\n.moment 5", "bad.asm:3: moments must come in ascending step order"},
        {".moment 1", "bad.asm:1: .moment outside a .timeline"},
        {".object o\n.func f", "bad.asm:2: .func is only allowed inside a .script block"},
        {".script s\n.func f", "bad.asm:2: a nested function cannot start the body"},
        {".roomorder nowhere", "bad.asm:1: unknown room 'nowhere'"},
        {".game bytecode=0", "bad.asm:1: 'bytecode' = 0 outside 1..255"},
        {".game name=\"a\"\n.game name=\"b\"", "bad.asm:2: .game given twice"},
        {".frobnicate", "bad.asm:1: unknown directive '.frobnicate'"},
        {".script s\n  push.i 1 $", "bad.asm:2: unexpected character '$'"},
        {".script s\n  .local a a", "bad.asm:2: local 'a' declared twice"},
    };
    for (const auto& c : cases) {
        const std::string err = AssembleError(c.source);
        const std::string want = c.error;
        // "bad.asm:" is 8 characters long, so the search starts at the line number and finds the
        // separator after it. For "bad.asm:2: ..." colon is 9 and the position prefix is the first
        // 11 characters.
        const auto colon = want.find(": ", 8);
        EXPECT_EQ(err.substr(0, colon + 2), want.substr(0, colon + 2)) << c.source;
        // Only a part of the message has to match, so a row can leave out the words around it. The
        // source is printed on failure because the rows have no names.
        EXPECT_NE(err.find(want.substr(colon + 2)), std::string::npos) << c.source << "\n  got: " << err;
    }
}

TEST(AsmErrors, MissingSourceFile) {
    try {
        dasm::AssembleFile("/nonexistent/dir/game.asm");
        // Reached only if AssembleFile returns normally. Without it the test would pass when no
        // exception is thrown at all.
        FAIL() << "accepted a missing file";
    } catch (const dasm::AsmError& e) {
        // The whole text is compared here, unlike in the table above, so the path must appear just
        // as it was given to AssembleFile.
        EXPECT_EQ(std::string(e.what()), "/nonexistent/dir/game.asm:0: cannot read the source file");
    }
}

}  // namespace

namespace {

TEST(AsmErrors, LayerMistakes) {
    // The third row declares object o first, so that the error is about the kind of layer and not
    // about an unknown object. The second row repeats the name L with another layer type, which
    // shows that names are unique per room whatever the type. The last row gives two tiles for 1 x
    // 1 = 1 cell.
    const BadSource cases[] = {
        {".room r\n.layer L walls", "bad.asm:2: unknown layer type 'walls'"},
        {".room r\n.layer L instances\n.layer L assets", "bad.asm:3: room 'r' already has a layer 'L'"},
        {".object o\n.room r\n.layer B background\n.instance o 0 0", "bad.asm:4: instances go on an instances layer"},
        {".room r\n.layertile 0 1 2", "bad.asm:2: .layertile needs an assets .layer above"},
        {".room r\n.layer M tilemap width=1 height=1 tiles=\"1 2\"", "bad.asm:2: more tiles than width x height"},
    };
    // Searching backwards from position 0 can match only at the start, so rfind(..., 0) == 0 means
    // "begins with". Any other result is npos.
    for (const auto& c : cases)
        EXPECT_EQ(AssembleError(c.source).rfind(c.error, 0), 0u) << c.source << "\n got " << AssembleError(c.source);
}

}  // namespace

namespace {

// Scrambled sources are refused with a position, never a crash (this suite
// runs under the sanitizers).
TEST(AsmErrors, ScrambledSourcesNeverCrash) {
    // The list mixes directives, instructions, operands and broken tokens such as "arg(" and
    // "width=", so that many sources get past the first word before they go wrong. Picks are taken
    // modulo the size of the list, so adding or removing a piece changes which sources the fixed
    // seed produces.
    const std::vector<std::string> pieces = {".script",
                                             ".object",
                                             ".event",
                                             ".room",
                                             ".instance",
                                             ".timeline",
                                             ".moment",
                                             ".layer",
                                             ".sprite",
                                             ".font",
                                             ".path",
                                             ".point",
                                             ".func",
                                             ".local",
                                             ".roomcode",
                                             ".instancecode",
                                             ".tile",
                                             ".view",
                                             "push.v",
                                             "pop.v.v",
                                             "push.i",
                                             "pushi.e",
                                             "call.i",
                                             "b",
                                             "bt",
                                             "cmp.v.v",
                                             "dup.v",
                                             "pushenv",
                                             "popenv",
                                             "self.x",
                                             "global.g",
                                             "arg(",
                                             ")",
                                             ".",
                                             ",",
                                             "=",
                                             "[",
                                             "]",
                                             "lbl:",
                                             "lbl",
                                             "create",
                                             "step",
                                             "o",
                                             "s",
                                             "r",
                                             "0",
                                             "-1",
                                             "100000",
                                             "0x7FFFFFFF",
                                             "1.5",
                                             "\"txt\"",
                                             "width=",
                                             "fill=0xFF000000",
                                             "frames=2",
                                             "height=4",
                                             "instances",
                                             "tiles=\"1 2\"",
                                             "exit.i",
                                             "ret.v",
                                             "collision",
                                             "keypress",
                                             "vk_left"};
    // A fixed seed gives the same 400 sources on every run, so a failure can be repeated.
    uint32_t seed = 12345;
    // A linear congruential generator. Unsigned arithmetic wraps modulo 2^32, which the method
    // relies on. The low bits of such a generator repeat quickly, so the result is taken from bits
    // 16 to 30 and lies in 0..32767. The first call returns 21468.
    auto next = [&] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7FFF;
    };
    for (int round = 0; round < 400; ++round) {
        std::string src;
        // One to twelve lines. The first draw, 21468, is divisible by 12, so the first source has
        // a single line.
        const int lines = 1 + static_cast<int>(next() % 12);
        for (int l = 0; l < lines; ++l) {
            const int words = 1 + static_cast<int>(next() % 5);
            // Each piece is followed by a space, so "width=" stands apart from the number that may
            // come after it.
            for (int w = 0; w < words; ++w) src += pieces[next() % pieces.size()] + " ";
            src += "\n";
        }
        // A source that happens to be valid is accepted without a check. Only AsmError is caught,
        // so any other exception leaves the loop and fails the test.
        try {
            dasm::AssembleSource(src, "rnd.asm");
        } catch (const dasm::AsmError& e) {
            // Only the file name part of the position is checked, since the line of the first
            // mistake in a random source is not known beforehand. The source is printed so that it
            // can be assembled again alone.
            EXPECT_EQ(std::string(e.what()).rfind("rnd.asm:", 0), 0u) << src;
        }
    }
}

}  // namespace
