// Writes a few well-formed games as the fuzzer's starting corpus.
#include "../resources/game_builder.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    using testgame::Game;
    auto write = [&](const std::string& name, const std::vector<uint8_t>& bytes) {
        std::string path = std::string(argv[1]) + "/" + name;
        FILE* f = std::fopen(path.c_str(), "wb");
        if (!f) return;
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    };
    // The version also steers two layout switches below: 14 and 16 take the new options, and 16
    // alone puts the bodies after the entries. The seeds for 7 and 13 differ only in the version
    // number set here.
    for (int version : {7, 13, 14, 16}) {
        Game g;
        g.bytecode = version;
        g.roomOrder = {0, 1};
        for (int i = 0; i < 4; ++i) {
            Game::CodeEntry e;
            e.name = "code" + std::to_string(i);
            // Each entry gets four words, an instruction at words 0 and 2 with a zero operand
            // after each. The reference pairs further down use only 0 or 2 as their second number,
            // so changing this layout means changing them too.
            for (int k = 0; k < 2; ++k) {
                e.words.push_back(testgame::Word(0x45, testgame::kTypeVariable, true));
                e.words.push_back(0);
            }
            g.code.push_back(e);
        }
        g.bodiesAfterEntries = version == 16;
        g.variables = {{"score", -5, 0, {{0, 0}, {1, 2}}}, {"hp", -1, 0, {{2, 0}}}};
        g.functions = {{"show_debug_message", 0, 0, {{3, 0}, {3, 2}}}};
        g.localNames = {{"code0", {"i"}}};
        g.globals = 1;
        g.instances = 1;
        g.scripts = {std::make_pair(std::string("scr"), 1), std::nullopt};
        Game::Object a{"a"}, b{"b"}, c{"c"};
        a.events = {{0, 0, 0}, {4, 1, 2}, {2, 3, 1}};
        a.points = {{1, 2}};
        b.parent = 0;
        b.events = {{3, 0, 3}};
        // Parents are positions in g.objects, so c leads to b and b to a. Reordering that list
        // would change the chain.
        c.parent = 1;
        g.objects = {a, b, c};
        g.timelines = {std::make_pair(std::string("tl"), std::vector<Game::Moment>{{5, 1}, {9, 2}})};
        g.globalInit = {3};
        g.constants = {{"Speed", "3"}, {"@@DrawColour", "0xFF"}};
        g.newOptions = version >= 14;
        write("seed_v" + std::to_string(version), g.Build());
    }
    return 0;
}
