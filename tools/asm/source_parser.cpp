/*
 * Turns assembler source text into a Game. The Parser constructor tokenizes the text into one
 * merged list of lines, splicing in included files. A prescan then reads .game and gives named
 * resources their indices, after which each line is parsed in order: directives fill game_, and
 * other lines go to the encoder as instructions. Directives such as .event or .instance attach to
 * the latest object, room or layer, remembered in index members that leaveContexts() resets. A
 * last step fills defaults and checks links between the finished records. Errors end the parse by
 * throwing.
 */
#include "source_parser.h"

#include <algorithm>
#include <cstdio>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

#include "code_encoder.h"
#include "directive_args.h"
#include "events.h"
#include "image.h"
#include "lexer.h"
#include "names.h"

namespace dasm {

namespace {

// One source line after tokenizing. Blank lines are kept too, with no tokens, because the number
// of entries gives the line number in the merged text.
struct Line {
    SourcePos pos;
    std::vector<Token> toks;
};

// The size test comes first, so blank and one-token lines do not reach the lookups of toks[0] and
// toks[1].
bool IsDirective(const std::vector<Token>& toks) {
    return toks.size() >= 2 && toks[0].kind == TokKind::Punct && toks[0].text == "." && toks[1].kind == TokKind::Ident;
}

// Reads the whitespace-separated 32-bit words of a key into `out` from its
// start (its size is the most the key may give) and returns how many it read.
size_t ReadWords(DirectiveArgs& a, const std::string& key, std::vector<uint32_t>& out, const std::string& what,
                 const char* tooMany) {
    // Entries beyond the words given keep what the caller put in `out`: three words for a 4 by 2
    // tile map set cells 0 to 2 and leave the other five as they were.
    std::istringstream in(a.takeString(key, ""));
    std::string word;
    size_t k = 0;
    while (in >> word) {
        // Comes before the write below and relies on fail() not returning; otherwise out[k] would
        // run past the end.
        if (k >= out.size()) a.fail(tooMany);
        char* end = nullptr;
        // Base 0 lets the prefix choose the radix: "0x1F" and "31" both give 31, while "010" gives
        // 8. `end` must reach the terminator, so "12x" is refused. The upper limit matters where
        // long has 64 bits.
        unsigned long v = std::strtoul(word.c_str(), &end, 0);
        if (*end != 0 || v > 0xFFFFFFFFul) a.fail("bad " + what + " '" + word + "'");
        out[k++] = static_cast<uint32_t>(v);
    }
    return k;
}

// Deep enough for any sensible nesting, shallow enough to stop a cycle
// through differently spelled paths.
constexpr int kMaxIncludeDepth = 16;

// Cuts at the last slash, so "sub/a.txt" gives "sub", and a path without a slash gives the
// fallback. "/a.txt" gives an empty folder, which still works because include() puts a "/" between
// folder and file.
std::string FolderOf(const std::string& path, const std::string& fallback) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? fallback : path.substr(0, slash);
}

// Holds the state of one parse. The constructor only collects the lines; run() does the rest and
// is meant to be called once, since it moves the finished game out.
class Parser {
  public:
    Parser(const std::string& text, const std::string& fileName, std::string baseDir)
        : baseDir_(std::move(baseDir)), encoder_(game_, names_) {
        // Holds the paths of the included files that are open at the moment. The main file is not
        // put on it, so a main file that includes itself is caught at the second level, not the
        // first.
        std::vector<std::string> stack;
        readLines(text, fileName, baseDir_, stack);
    }

    Game run() {
        // Also sets the encoder's object model and bytecode version, so no instruction may be
        // encoded before it.
        prescan();
        for (const Line& l : lines_) parseLine(l);
        // The last body has no directive after it that would close it, so it is closed here.
        encoder_.endBody();
        finishGame();
        // A plain return of a member would copy the whole Game; std::move hands its contents over
        // and leaves game_ hollow.
        return std::move(game_);
    }

  private:
    // Reads the lines of one file; a line `.include "file"` is replaced by the
    // lines of that file (found beside the including file), so the source the
    // rest of the parser sees, and the debug symbols show, is one text.
    void readLines(const std::string& text, const std::string& fileName, const std::string& folder,
                   std::vector<std::string>& stack) {
        std::istringstream in(text);
        std::string s;
        int n = 0;
        while (std::getline(in, s)) {
            SourcePos pos{fileName, ++n, static_cast<int>(lines_.size()) + 1};
            std::vector<Token> toks = Tokenize(s, pos);
            // The include line itself is not stored, so it takes up no number in the merged text.
            if (IsDirective(toks) && toks[1].text == "include") {
                include(toks, pos, folder, stack);
                continue;
            }
            game_.sourceText += s;
            // The text keeps its bytes: a last line without a newline stays so.
            if (!in.eof() || (!text.empty() && text.back() == '\n')) game_.sourceText += '\n';
            lines_.push_back({pos, std::move(toks)});
        }
    }

    void include(const std::vector<Token>& toks, const SourcePos& pos, const std::string& folder,
                 std::vector<std::string>& stack) {
        // The three tokens are the dot, the word and the quoted name, so anything after the name
        // is refused as well.
        if (toks.size() != 3 || toks[2].kind != TokKind::String || toks[2].text.empty())
            throw AsmError(pos, ".include needs one file name in quotes");
        const std::string& file = toks[2].text;
        // A relative name is joined to the folder of the file that holds the line, not to
        // baseDir_. Inside "src/rooms/a.txt" the name "b.txt" means "src/rooms/b.txt".
        const std::string path = file[0] == '/' ? file : folder + "/" + file;
        // The size counts the included files already open, so 16 may be nested and the next one is
        // refused.
        if (stack.size() >= static_cast<size_t>(kMaxIncludeDepth))
            throw AsmError(pos, ".include nests deeper than " + std::to_string(kMaxIncludeDepth) + " files");
        // Compares with files still open only, and by the text of the path. Including a file twice
        // in a row passes this test, but a resource declared in it would then clash by name in
        // prescan().
        if (std::find(stack.begin(), stack.end(), path) != stack.end())
            throw AsmError(pos, "'" + file + "' includes itself");
        std::ifstream in(path, std::ios::binary);
        if (!in) throw AsmError(pos, "cannot read included file '" + path + "'");
        std::ostringstream read;
        read << in.rdbuf();
        const std::string text = read.str();
        // The path stays on the stack only while its lines are read. The list in game_ keeps it
        // for good, in the order the files were opened, and once more for each repeat.
        stack.push_back(path);
        game_.includes.push_back(path);
        readLines(text, path, FolderOf(path, "."), stack);
        stack.pop_back();
    }

    // Registers every resource name first so code and directives may refer
    // to resources declared further down. Also reads .game, whose object-model
    // flag decides how locals are numbered.
    void prescan() {
        bool gameSeen = false;
        for (const Line& l : lines_) {
            if (!IsDirective(l.toks)) continue;
            const std::string& d = l.toks[1].text;
            if (d == "game") {
                if (gameSeen) throw AsmError(l.pos, ".game given twice");
                gameSeen = true;
                TokenCursor cur(l.toks, l.pos);
                // Steps over the dot and the word "game", so parseGame() starts at the first
                // argument, as handlers called from parseLine() do.
                cur.next();
                cur.next();
                parseGame(cur);
                continue;
            }
            ResKind kind;
            // Directives whose records go into the same list must share a kind and so one index
            // sequence: .func counts with .script, and .skeleton with .sprite.
            if (d == "script" || d == "func")
                kind = ResKind::Script;
            else if (d == "object")
                kind = ResKind::Object;
            else if (d == "room")
                kind = ResKind::Room;
            else if (d == "timeline")
                kind = ResKind::Timeline;
            else if (d == "sprite" || d == "skeleton")
                kind = ResKind::Sprite;
            else if (d == "background")
                kind = ResKind::Background;
            else if (d == "path")
                kind = ResKind::Path;
            else if (d == "sound")
                kind = ResKind::Sound;
            else if (d == "font")
                kind = ResKind::Font;
            else if (d == "shader")
                kind = ResKind::Shader;
            else
                continue;
            if (l.toks.size() < 3 || (l.toks[2].kind != TokKind::Ident && l.toks[2].kind != TokKind::String) ||
                l.toks[2].text.empty())
                throw AsmError(l.pos, "." + d + " needs a name");
            const std::string& name = l.toks[2].text;
            if (auto prev = names_.find(name))
                throw AsmError(l.pos, "name '" + name + "' is already used by a " + ResKindName(prev->kind));
            // The index is the count of that kind so far, so the third .object gets 2. The line
            // pass appends its records in the same order, which is what makes this index match the
            // place in the list. A handler that skipped or reordered records would send references
            // by name to the wrong resource.
            names_.add(name, kind, names_.count(kind));
        }
        // Done after the loop because .game may stand below other declarations. Without a .game
        // line the header's defaults decide.
        encoder_.setObjectModel((game_.header.infoFlags & (1u << 15)) != 0);
        encoder_.setBytecodeVersion(game_.header.bytecodeVersion);
    }

    // A line may hold labels alone. With "a: b:" in front of an instruction, both labels are
    // defined before that instruction is encoded.
    void parseLine(const Line& l) {
        if (l.toks.empty()) return;
        TokenCursor cur(l.toks, l.pos);
        // Labels: "name:" (any number) before an instruction.
        while (cur.peekIdent() && cur.peekPunct(":", 1)) {
            std::string label = cur.next().text;
            cur.next();
            encoder_.defineLabel(label, l.pos);
        }
        if (cur.atEnd()) return;
        if (cur.peekPunct(".") && cur.peekIdent(1)) {
            cur.next();
            // The handler gets the cursor just past the directive word, at the first argument.
            directive(cur.next().text, cur);
            return;
        }
        encoder_.encode(cur);
    }

    // Picks the handler by name. The order matters at the top: .local and .func belong to the code
    // body that is open, so they return before endBody(). Every other directive closes the body,
    // and only some of them open a new one.
    void directive(const std::string& d, TokenCursor& cur) {
        if (d == "local") {
            encoder_.declareLocals(cur);
            return;
        }
        if (d == "func") {
            func(cur);
            return;
        }
        // Reached also when no body is open, as with the first directive of a source, so endBody()
        // has to accept that.
        encoder_.endBody();
        if (d == "game") return;  // read by the prescan
        if (d == "options") {
            options(cur);
            return;
        }
        if (d == "constant") {
            constant(cur);
            return;
        }
        if (d == "roomorder") {
            roomOrder(cur);
            return;
        }
        if (d == "script") {
            script(cur);
            return;
        }
        if (d == "object") {
            object(cur);
            return;
        }
        if (d == "event") {
            event(cur);
            return;
        }
        if (d == "timeline") {
            timeline(cur);
            return;
        }
        if (d == "moment") {
            moment(cur);
            return;
        }
        if (d == "room") {
            room(cur);
            return;
        }
        if (d == "roomcode") {
            roomCode(cur);
            return;
        }
        if (d == "roombackground") {
            roomBackground(cur);
            return;
        }
        if (d == "sprite") {
            sprite(cur);
            return;
        }
        if (d == "skeleton") {
            skeletonSprite(cur);
            return;
        }
        if (d == "background") {
            background(cur);
            return;
        }
        if (d == "path") {
            path(cur);
            return;
        }
        if (d == "point") {
            pathPoint(cur);
            return;
        }
        if (d == "sound") {
            sound(cur);
            return;
        }
        if (d == "font") {
            font(cur);
            return;
        }
        if (d == "shader") {
            shader(cur);
            return;
        }
        if (d == "extension") {
            extension(cur);
            return;
        }
        if (d == "extfile") {
            extensionFile(cur);
            return;
        }
        if (d == "extfunction") {
            extensionFunction(cur);
            return;
        }
        if (d == "language") {
            language(cur);
            return;
        }
        if (d == "text") {
            languageText(cur);
            return;
        }
        if (d == "view") {
            roomView(cur);
            return;
        }
        if (d == "instance") {
            instance(cur);
            return;
        }
        if (d == "instancecode" || d == "precreate") {
            instanceCode(cur, d == "precreate");
            return;
        }
        if (d == "tile") {
            tile(cur);
            return;
        }
        if (d == "layer") {
            layer(cur);
            return;
        }
        if (d == "layertile") {
            layerTile(cur);
            return;
        }
        if (d == "layersprite") {
            layerSprite(cur);
            return;
        }
        if (d == "globalinit" || d == "gameend") {
            gameCode(cur, d == "gameend");
            return;
        }
        cur.fail("unknown directive '." + d + "'");
    }

    // Called by directives that begin a new top-level block, so that an .event after a .sprite
    // cannot attach to the object above it. Directives that add to a block, such as .event or
    // .layer, do not call it, nor do .options, .constant and .roomorder.
    void leaveContexts() {
        curObject_ = curTimeline_ = curRoom_ = curLayer_ = curPath_ = curExtension_ = curLanguage_ = -1;
        curInstance_ = -1;
        inScript_ = false;
    }

    // Called from prescan(), not from the line pass. Keys left out keep the header's values,
    // except display and project, which start empty so that finishGame() can fill them from the
    // name.
    void parseGame(TokenCursor& cur) {
        DirectiveArgs a(cur, ".game");
        GameHeader& h = game_.header;
        h.name = a.takeString("name", h.name);
        h.displayName = a.takeString("display", "");
        h.projectName = a.takeString("project", "");
        h.configName = a.takeString("config", h.configName);
        h.gameId = a.takeU32("id", h.gameId);
        h.bytecodeVersion = static_cast<uint8_t>(a.takeInt("bytecode", h.bytecodeVersion, 1, 255));
        h.majorVersion = static_cast<int32_t>(a.takeInt("major", h.majorVersion, INT32_MIN, INT32_MAX));
        h.debugBuild = a.takeBool("debug", h.debugBuild);
        h.windowWidth = static_cast<int32_t>(a.takeInt("width", h.windowWidth, 1, 65535));
        h.windowHeight = static_cast<int32_t>(a.takeInt("height", h.windowHeight, 1, 65535));
        h.infoFlags = a.takeU32("flags", h.infoFlags);
        // Read after flags so that this key wins. It changes bit 15 alone: flags=0x8001 with the
        // object model turned off gives 0x0001.
        if (a.has("objectmodel")) {
            if (a.takeBool("objectmodel", false))
                h.infoFlags |= 1u << 15;
            else
                h.infoFlags &= ~(1u << 15);
        }
        h.frameRate = static_cast<float>(a.takeReal("fps", h.frameRate));
        h.steamAppId = a.takeU32("steam", h.steamAppId);
        h.debuggerPort = a.takeU32("port", h.debuggerPort);
        if (a.has("mask")) {
            // Read as a signed 64-bit number and then converted, so -1 sets all 64 bits.
            long long m = a.takeInt("mask", 0, INT64_MIN, INT64_MAX);
            h.functionMask = static_cast<uint64_t>(m);
        }
        game_.texturePageSize = static_cast<int>(a.takeInt("texturepage", game_.texturePageSize, 16, 16384));
        a.finish(0);
    }

    void options(TokenCursor& cur) {
        DirectiveArgs a(cur, ".options");
        Options& o = game_.options;
        if (a.has("layout")) {
            std::string layout = a.takeName("layout", "new");
            if (layout != "new" && layout != "old") a.fail("layout must be new or old");
            o.newerLayout = layout == "new";
        }
        // Gives the whole word first; the keys in the table below then set or clear one bit each,
        // and a key left out leaves its bit alone. A value of 0x11 with cursor (bit 4) turned off
        // becomes 0x01.
        o.bits = a.takeU32("bits", o.bits);
        struct Bit {
            const char* key;
            uint32_t bit;
        };
        static constexpr Bit kBits[] = {
            {"fullscreen", 0}, {"newaudio", 2},  {"cursor", 4},    {"changedisplay", 7}, {"altenter", 9},
            {"freeze", 15},    {"abortall", 21}, {"colltree", 26}, {"collision2", 27},
        };
        for (const auto& b : kBits) {
            if (!a.has(b.key)) continue;
            if (a.takeBool(b.key, false))
                o.bits |= 1u << b.bit;
            else
                o.bits &= ~(1u << b.bit);
        }
        o.windowColour = a.takeU32("colour", o.windowColour);
        o.colourDepth = a.takeU32("depth", o.colourDepth);
        o.resolution = a.takeU32("resolution", o.resolution);
        o.frequency = a.takeU32("frequency", o.frequency);
        // This key and drawcolour are stored as constants, in the same list that .constant appends
        // to, so the order of the source lines decides the order of the entries.
        if (a.has("sleepmargin"))
            o.constants.push_back({"@@SleepMargin", std::to_string(a.takeInt("sleepmargin", 0, 0, 1000000))});
        if (a.has("drawcolour")) {
            char buf[16];
            // Writes at least six digits, so 255 becomes "0x0000FF". The longest result,
            // "0xFFFFFFFF", needs 11 bytes with its terminator and fits the buffer.
            std::snprintf(buf, sizeof buf, "0x%06X", a.takeU32("drawcolour", 0));
            o.constants.push_back({"@@DrawColour", buf});
        }
        a.finish(0);
    }

    // The value is kept as the token's text and is not evaluated, so a number and a string are
    // both stored as text.
    void constant(TokenCursor& cur) {
        DirectiveArgs a(cur, ".constant");
        std::string name = a.positionalName(0, "a constant name");
        const Token& v = a.positional(1);
        if (v.kind == TokKind::Punct) a.fail("bad constant value");
        a.finish(2);
        game_.options.constants.push_back({name, v.text});
    }

    void roomOrder(TokenCursor& cur) {
        // A list with entries is proof of an earlier .roomorder, because one that names no room
        // fails at the end of this method.
        if (!game_.header.roomOrder.empty()) cur.fail(".roomorder given twice");
        game_.header.roomOrderPos = cur.pos();
        while (!cur.atEnd()) {
            std::string r = cur.expectIdent("room name");
            // Tests whether there is a result, not its value: the first room has index 0 and must
            // pass. Rooms declared further down are found too, thanks to prescan(). Commas between
            // the names are optional.
            if (!names_.find(r, ResKind::Room)) cur.fail("unknown room '" + r + "'");
            game_.header.roomOrder.push_back(r);
            cur.acceptPunct(",");
        }
        if (game_.header.roomOrder.empty()) cur.fail(".roomorder needs at least one room");
    }

    // The body opened here stays open after the method returns, and the instructions on the
    // following lines go into it. The script record keeps the value beginBody() returned, which
    // ties the name to its code.
    void script(TokenCursor& cur) {
        leaveContexts();
        DirectiveArgs a(cur, ".script");
        std::string name = a.positionalName(0, "a script name");
        uint32_t args = static_cast<uint32_t>(a.takeInt("args", 0, 0, 0x1FFF));
        uint32_t flags = static_cast<uint32_t>(a.takeInt("flags", 0, 0, 7));
        a.finish(1);
        int e = encoder_.beginBody("pwl_Script_" + name, args, flags, cur.pos());
        game_.scripts.push_back({name, e, cur.pos()});
        inScript_ = true;
    }

    void func(TokenCursor& cur) {
        // Both tests are needed. inScript_ stays true after a .constant line, although that line
        // closed the body, and a body may also be open for an event, which is no script.
        if (!inScript_ || !encoder_.isOpen()) cur.fail(".func is only allowed inside a .script block");
        DirectiveArgs a(cur, ".func");
        std::string name = a.positionalName(0, "a function name");
        uint32_t args = static_cast<uint32_t>(a.takeInt("args", 0, 0, 0x1FFF));
        uint32_t flags = static_cast<uint32_t>(a.takeInt("flags", 0, 0, 7));
        a.finish(1);
        // Adds an entry to the body already open and starts no new one. The record still joins the
        // list of scripts, as prescan() counted it there.
        int e = encoder_.addNestedEntry("pwl_Script_" + name, args, flags, cur.pos());
        game_.scripts.push_back({name, e, cur.pos()});
    }

    // An empty name means that the key was missing or held a number, and `index` then has the
    // answer. A number is returned without a look at the declared resources, so -1 may be written
    // out; a name must exist and be of the right kind.
    int32_t resolveIndex(DirectiveArgs& a, const std::string& key, ResKind kind, int32_t def) {
        int32_t index = def;
        std::string name = a.takeNameOrIndex(key, index);
        if (name.empty()) return index;
        auto i = names_.find(name, kind);
        if (!i) a.fail(std::string("unknown ") + ResKindName(kind) + " '" + name + "' for '" + key + "'");
        return *i;
    }

    void object(TokenCursor& cur) {
        leaveContexts();
        DirectiveArgs a(cur, ".object");
        Object o;
        o.name = a.positionalName(0, "an object name");
        o.pos = cur.pos();
        o.spriteIndex = resolveIndex(a, "sprite", ResKind::Sprite, -1);
        o.maskIndex = resolveIndex(a, "mask", ResKind::Sprite, -1);
        o.visible = a.takeBool("visible", true);
        o.solid = a.takeBool("solid", false);
        o.persistent = a.takeBool("persistent", false);
        o.depth = static_cast<int32_t>(a.takeInt("depth", 0, INT32_MIN, INT32_MAX));
        int32_t parent = -1;
        o.parentName = a.takeNameOrIndex("parent", parent);
        if (!o.parentName.empty()) {
            auto pi = names_.find(o.parentName, ResKind::Object);
            if (!pi) a.fail("unknown parent object '" + o.parentName + "'");
            // Catches only a parent given by its own name. A number that points back at the
            // object, or a longer loop, is found in finishGame().
            if (o.parentName == o.name) a.fail("an object cannot be its own parent");
            o.parentIndex = *pi;
        } else {
            // A number is written as given: games may name a missing parent.
            o.parentIndex = parent;
        }
        PhysicsProps& p = o.physics;
        p.enabled = a.takeBool("physics", p.enabled);
        p.sensor = a.takeBool("sensor", p.sensor);
        p.shape = static_cast<uint32_t>(a.takeInt("shape", p.shape, 0, 2));
        p.density = static_cast<float>(a.takeReal("density", p.density));
        p.restitution = static_cast<float>(a.takeReal("restitution", p.restitution));
        p.group = static_cast<int32_t>(a.takeInt("group", p.group, INT32_MIN, INT32_MAX));
        p.linearDamping = static_cast<float>(a.takeReal("lineardamping", p.linearDamping));
        p.angularDamping = static_cast<float>(a.takeReal("angulardamping", p.angularDamping));
        p.friction = static_cast<float>(a.takeReal("friction", p.friction));
        p.awake = a.takeBool("awake", p.awake);
        p.kinematic = a.takeBool("kinematic", p.kinematic);
        if (a.has("points")) {
            // "x,y x,y ...": the points of a polygon shape
            std::istringstream in(a.takeString("points", ""));
            std::string pair;
            // Whitespace separates the points, so none may stand inside one: "0,0 16,0" gives two
            // points, while "0, 0" fails on the word "0,".
            while (in >> pair) {
                float x = 0, y = 0;
                char comma = 0;
                std::istringstream ps(pair);
                if (!(ps >> x >> comma >> y) || comma != ',') a.fail("points must read \"x,y x,y ...\"");
                p.points.emplace_back(x, y);
            }
        }
        a.finish(1);
        game_.objects.push_back(std::move(o));
        // Contexts are kept as indices and not as pointers or references, because a later
        // push_back may move the records in memory.
        curObject_ = static_cast<int>(game_.objects.size()) - 1;
    }

    // Type and subtype together identify an event. A second event with the same pair on one object
    // fails before a body is opened for it, and the message names the line of the first.
    void event(TokenCursor& cur) {
        if (curObject_ < 0) cur.fail(".event outside an .object");
        Object& o = game_.objects[static_cast<size_t>(curObject_)];
        EventSpec parsed = ParseEventSpec(cur, names_);
        for (const Event& e : o.events)
            if (e.type == parsed.type && e.subtype == parsed.subtype)
                cur.fail("object '" + o.name + "' already has this event (line " + std::to_string(e.pos.line) + ")");
        Event e;
        e.type = parsed.type;
        e.subtype = parsed.subtype;
        e.pos = cur.pos();
        e.code = encoder_.beginBody("pwl_Object_" + o.name + "_" + parsed.label, 0, 0, cur.pos());
        o.events.push_back(std::move(e));
    }

    void timeline(TokenCursor& cur) {
        leaveContexts();
        DirectiveArgs a(cur, ".timeline");
        Timeline t;
        t.name = a.positionalName(0, "a timeline name");
        t.pos = cur.pos();
        a.finish(1);
        game_.timelines.push_back(std::move(t));
        curTimeline_ = static_cast<int>(game_.timelines.size()) - 1;
    }

    void moment(TokenCursor& cur) {
        if (curTimeline_ < 0) cur.fail(".moment outside a .timeline");
        Timeline& t = game_.timelines[static_cast<size_t>(curTimeline_)];
        long long step = cur.expectInt("moment step");
        cur.expectEnd();
        // The step is held as long long up to here, so a number too large for int32_t is refused
        // and not cut off by the cast below.
        if (step < 0 || step > INT32_MAX) cur.fail("moment step outside 0..2147483647");
        // Equal steps fail as well: after step 10 the next must be 11 or more. Comparing with the
        // last moment is enough because the list is kept sorted this way.
        if (!t.moments.empty() && t.moments.back().step >= step) cur.fail("moments must come in ascending step order");
        Moment m;
        m.step = static_cast<int32_t>(step);
        m.pos = cur.pos();
        m.code = encoder_.beginBody("pwl_Timeline_" + t.name + "_" + std::to_string(step), 0, 0, cur.pos());
        t.moments.push_back(m);
    }

    void room(TokenCursor& cur) {
        // Drops the layer and instance of the room before, whose indices would point at other
        // entries, or at none, in the new room's lists.
        leaveContexts();
        DirectiveArgs a(cur, ".room");
        Room r;
        r.name = a.positionalName(0, "a room name");
        r.pos = cur.pos();
        r.caption = a.takeString("caption", "");
        r.width = static_cast<int32_t>(a.takeInt("width", r.width, 1, INT32_MAX));
        r.height = static_cast<int32_t>(a.takeInt("height", r.height, 1, INT32_MAX));
        r.speed = static_cast<int32_t>(a.takeInt("speed", r.speed, 1, INT32_MAX));
        r.persistent = a.takeBool("persistent", r.persistent);
        r.colour = a.takeU32("colour", r.colour);
        r.showColour = a.takeBool("showcolour", r.showColour);
        r.viewsEnabled = a.takeBool("views", r.viewsEnabled);
        r.clearWithWindowColour = a.takeBool("clearwindow", r.clearWithWindowColour);
        r.clearDisplayBuffer = a.takeBool("cleardisplay", r.clearDisplayBuffer);
        r.physicsWorld = a.takeBool("physics", r.physicsWorld);
        r.gravityX = static_cast<float>(a.takeReal("gravityx", r.gravityX));
        r.gravityY = static_cast<float>(a.takeReal("gravityy", r.gravityY));
        r.pixelsToMetres = static_cast<float>(a.takeReal("metres", r.pixelsToMetres));
        a.finish(1);
        game_.rooms.push_back(std::move(r));
        curRoom_ = static_cast<int>(game_.rooms.size()) - 1;
        curLayer_ = -1;
    }

    // Gives a reference into game_.rooms that holds until another room is added. `what` is the
    // directive's name for the error message.
    Room& currentRoom(TokenCursor& cur, const char* what) {
        if (curRoom_ < 0) cur.fail(std::string(what) + " outside a .room");
        return game_.rooms[static_cast<size_t>(curRoom_)];
    }

    void roomCode(TokenCursor& cur) {
        Room& r = currentRoom(cur, ".roomcode");
        cur.expectEnd();
        // Any value from 0 up means that code is attached already; 0 is a valid body, not a sign
        // of none.
        if (r.creationCode >= 0) cur.fail("room '" + r.name + "' already has creation code");
        r.creationCode = encoder_.beginBody("pwl_RoomCC_" + r.name + "_Create", 0, 0, cur.pos());
    }

    void roomBackground(TokenCursor& cur) {
        Room& r = currentRoom(cur, ".roombackground");
        DirectiveArgs a(cur, ".roombackground");
        long long slot = a.positionalInt(0, "a slot number 0..7");
        if (slot < 0 || slot > 7) a.fail("background slot outside 0..7");
        // The list grows only as far as the highest slot used. Slot 3 given first makes four
        // entries, of which 0 to 2 keep their defaults. A slot given again takes the values of the
        // later line.
        if (r.backgrounds.size() <= static_cast<size_t>(slot)) r.backgrounds.resize(static_cast<size_t>(slot) + 1);
        // Taken after the resize, which may move the entries.
        RoomBackground& b = r.backgrounds[static_cast<size_t>(slot)];
        b.visible = a.takeBool("visible", true);
        b.foreground = a.takeBool("foreground", false);
        b.background = resolveIndex(a, "image", ResKind::Background, -1);
        b.x = static_cast<int32_t>(a.takeInt("x", 0, INT32_MIN, INT32_MAX));
        b.y = static_cast<int32_t>(a.takeInt("y", 0, INT32_MIN, INT32_MAX));
        b.tileH = a.takeBool("htiled", true);
        b.tileV = a.takeBool("vtiled", true);
        b.hspeed = static_cast<int32_t>(a.takeInt("hspeed", 0, INT32_MIN, INT32_MAX));
        b.vspeed = static_cast<int32_t>(a.takeInt("vspeed", 0, INT32_MIN, INT32_MAX));
        b.stretch = a.takeBool("stretch", false);
        a.finish(1);
    }

    void roomView(TokenCursor& cur) {
        Room& r = currentRoom(cur, ".view");
        DirectiveArgs a(cur, ".view");
        long long slot = a.positionalInt(0, "a slot number 0..7");
        if (slot < 0 || slot > 7) a.fail("view slot outside 0..7");
        if (r.views.size() <= static_cast<size_t>(slot)) r.views.resize(static_cast<size_t>(slot) + 1);
        RoomView& v = r.views[static_cast<size_t>(slot)];
        auto i32 = [&](const char* k, int32_t def) {
            return static_cast<int32_t>(a.takeInt(k, def, INT32_MIN, INT32_MAX));
        };
        v.visible = a.takeBool("visible", true);
        v.viewX = i32("x", 0);
        v.viewY = i32("y", 0);
        v.viewW = i32("w", 640);
        v.viewH = i32("h", 480);
        v.portX = i32("portx", 0);
        v.portY = i32("porty", 0);
        // The port falls back to the size of the view, so viewW and viewH must be read before it:
        // w=320 alone makes the port 320 wide too.
        v.portW = i32("portw", v.viewW);
        v.portH = i32("porth", v.viewH);
        v.borderH = i32("hborder", 32);
        v.borderV = i32("vborder", 32);
        v.speedH = i32("hspeed", -1);
        v.speedV = i32("vspeed", -1);
        v.follow = resolveIndex(a, "follow", ResKind::Object, -1);
        a.finish(1);
    }

    // The image of a sprite or background: a PNG file named relative to the
    // source, or a solid colour (fill=0xAARRGGBB width=W height=H).
    Image loadImage(DirectiveArgs& a) {
        const bool filled = a.has("fill");
        // The fallback 0 lies outside the range 1 to 16384, so it stands for a missing key in the
        // tests below.
        const int w = static_cast<int>(a.takeInt("width", 0, 1, 16384));
        const int h = static_cast<int>(a.takeInt("height", 0, 1, 16384));
        if (filled) {
            // Positional 0 is the name of the resource, so a count above one means that a file was
            // given as well.
            if (a.positionalCount() > 1) a.fail("give either an image file or fill=, not both");
            if (w == 0 || h == 0) a.fail("fill= needs width= and height=");
            return SolidImage(w, h, a.takeU32("fill", 0));
        }
        if (a.positionalCount() < 2 || a.positional(1).kind != TokKind::String)
            a.fail("needs an image file (\"name.png\") or fill=0xAARRGGBB with width= and height=");
        if (w != 0 || h != 0) a.fail("width= and height= go with fill=; an image file has its own size");
        std::string file = a.positional(1).text;
        // Relative names start at baseDir_ even when the line came from an included file in
        // another folder; only .include itself looks beside the including file.
        std::string path = file.empty() || file[0] == '/' ? file : baseDir_ + "/" + file;
        Image img;
        std::string why;
        if (!ReadPng(path, img, why)) a.fail("cannot read image '" + file + "': " + why);
        return img;
    }

    // The frames lie side by side in one strip image. A strip 128 wide with frames=4 gives four
    // frames of 32, cut at x 0, 32, 64 and 96; a strip 130 wide leaves 2 pixels over and fails.
    void sprite(TokenCursor& cur) {
        leaveContexts();
        DirectiveArgs a(cur, ".sprite");
        Sprite s;
        s.name = a.positionalName(0, "a sprite name");
        s.pos = cur.pos();
        const int frames = static_cast<int>(a.takeInt("frames", 1, 1, 4096));
        Image strip = loadImage(a);
        if (strip.width % frames != 0)
            a.fail("image width " + std::to_string(strip.width) + " does not split into " + std::to_string(frames) +
                   " frames");
        s.width = strip.width / frames;
        s.height = strip.height;
        for (int i = 0; i < frames; ++i) s.frames.push_back(strip.crop(i * s.width, 0, s.width, s.height));
        s.xorigin = static_cast<int32_t>(a.takeInt("xorigin", 0, INT32_MIN, INT32_MAX));
        s.yorigin = static_cast<int32_t>(a.takeInt("yorigin", 0, INT32_MIN, INT32_MAX));
        s.bboxMode = static_cast<int32_t>(a.takeInt("bboxmode", 0, 0, 2));
        s.collision = static_cast<int32_t>(a.takeInt("collision", 1, 0, 2));
        s.transparent = a.takeBool("transparent", true);
        s.smooth = a.takeBool("smooth", false);
        s.preload = a.takeBool("preload", true);
        s.speed = static_cast<float>(a.takeReal("speed", 30));
        s.speedType = static_cast<int32_t>(a.takeInt("speedtype", 0, 0, 1));
        // The box the engine would compute: opaque pixels of every frame.
        if (s.bboxMode == 0 && s.transparent) {
            // Starts at the far edges so that std::min can pull them in: in frames 32 wide whose
            // opaque pixels begin at x 5, left goes from 31 to 5. One box is shared by all frames,
            // so the outermost pixel of any frame counts.
            s.left = s.width - 1;
            s.top = s.height - 1;
            for (const Image& f : s.frames)
                for (int y = 0; y < f.height; ++y)
                    for (int x = 0; x < f.width; ++x)
                        if (f.alpha(x, y) != 0) {
                            s.left = std::min(s.left, x);
                            s.right = std::max(s.right, x);
                            s.top = std::min(s.top, y);
                            s.bottom = std::max(s.bottom, y);
                        }
        } else {
            // Other box modes, and sprites that are not transparent, start with the full frame.
            // Coordinates are inclusive, hence the - 1.
            s.right = s.width - 1;
            s.bottom = s.height - 1;
        }
        // Must follow the block above, because it replaces the full frame set there. The four keys
        // are read in this mode only, and each edge left out falls back to the frame's own edge.
        if (s.bboxMode == 2) {
            s.left = static_cast<int32_t>(a.takeInt("left", 0, 0, s.width - 1));
            s.right = static_cast<int32_t>(a.takeInt("right", s.width - 1, 0, s.width - 1));
            s.top = static_cast<int32_t>(a.takeInt("top", 0, 0, s.height - 1));
            s.bottom = static_cast<int32_t>(a.takeInt("bottom", s.height - 1, 0, s.height - 1));
        }
        a.finish(2);
        game_.sprites.push_back(std::move(s));
    }

    void background(TokenCursor& cur) {
        leaveContexts();
        DirectiveArgs a(cur, ".background");
        Background b;
        b.name = a.positionalName(0, "a background name");
        b.pos = cur.pos();
        b.image = loadImage(a);
        b.transparent = a.takeBool("transparent", false);
        b.smooth = a.takeBool("smooth", false);
        b.preload = a.takeBool("preload", true);
        b.tileWidth = static_cast<int32_t>(a.takeInt("tilewidth", 0, 0, INT32_MAX));
        b.tileHeight = static_cast<int32_t>(a.takeInt("tileheight", 0, 0, INT32_MAX));
        b.borderX = static_cast<int32_t>(a.takeInt("borderx", 0, 0, INT32_MAX));
        b.borderY = static_cast<int32_t>(a.takeInt("bordery", 0, 0, INT32_MAX));
        b.columns = static_cast<int32_t>(a.takeInt("columns", 0, 0, INT32_MAX));
        b.tileCount = static_cast<int32_t>(a.takeInt("tilecount", 0, 0, 1 << 20));
        b.framesPerTile = static_cast<int32_t>(a.takeInt("frames", 1, 1, 1 << 10));
        b.frameLength = static_cast<uint64_t>(a.takeInt("frametime", 0, 0, INT64_MAX));
        // Limits the table before it is filled. 1048576 tiles of one frame just pass, while 2048
        // tiles of 1024 frames would need 2097152 cells and fail.
        if (static_cast<int64_t>(b.tileCount) * b.framesPerTile > (1 << 20))
            a.fail("tilecount x frames is above 1048576");
        // Tile t, frame f shows cell tileTable[t * frames + f]; by default
        // every frame of tile t shows cell t.
        for (int32_t t = 0; t < b.tileCount; ++t) b.tileTable.insert(b.tileTable.end(), b.framesPerTile, t);
        // The words overwrite the default table in place, so its size is both the most and the
        // least that may be given. With tilecount=3 and frames=2 the default is 0 0 1 1 2 2, and
        // six words are needed to replace it.
        if (a.has("tiletable") && ReadWords(a, "tiletable", b.tileTable, "tile table cell",
                                            "more tile table cells than tilecount x frames") != b.tileTable.size())
            a.fail("the tile table needs tilecount x frames cells");
        a.finish(2);
        game_.backgrounds.push_back(std::move(b));
    }

    // Absolute paths are used as they are. An empty name stays empty, so opening it fails; joined
    // to baseDir_ it would name the folder itself.
    std::string resolvePath(const std::string& file) const {
        return file.empty() || file[0] == '/' ? file : baseDir_ + "/" + file;
    }

    // Binary mode keeps line ends and other bytes as they are in the file. An empty file gives an
    // empty vector and no error.
    std::vector<uint8_t> readFile(DirectiveArgs& a, const std::string& file) {
        std::ifstream in(resolvePath(file), std::ios::binary);
        if (!in) a.fail("cannot read file '" + file + "'");
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // .skeleton NAME "x.json" "x.atlas" "page.png"... : a skeleton sprite whose
    // texts and page images are written into its record.
    void skeletonSprite(TokenCursor& cur) {
        leaveContexts();
        DirectiveArgs a(cur, ".skeleton");
        Sprite s;
        s.name = a.positionalName(0, "a sprite name");
        s.pos = cur.pos();
        // The name, the two texts and one page make four; more pages may follow.
        if (a.positionalCount() < 4) a.fail("needs a skeleton file, an atlas file and at least one page image");
        for (size_t i = 1; i < a.positionalCount(); ++i)
            if (a.positional(i).kind != TokKind::String) a.fail("files are given as strings (\"name.json\")");
        auto src = std::make_unique<SkeletonSource>();
        src->json = readFile(a, a.positional(1).text);
        src->atlas = readFile(a, a.positional(2).text);
        for (size_t i = 3; i < a.positionalCount(); ++i) {
            SkeletonSource::Page page;
            page.png = readFile(a, a.positional(i).text);
            // The size from the PNG header: signature, IHDR length and tag,
            // then big-endian width and height.
            const auto& b = page.png;
            // 24 bytes are the least that the reads below need, as the height takes up bytes 20 to
            // 23.
            if (b.size() < 24 || b[1] != 'P' || b[2] != 'N' || b[3] != 'G')
                a.fail("'" + a.positional(i).text + "' is not a PNG file");
            auto be = [&](size_t at) {
                // The first byte is the highest: 00 00 02 00 gives 512. Each byte is widened to
                // uint32_t before the shift, since shifting a promoted int by 24 could reach its
                // sign bit.
                return static_cast<int32_t>(uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 |
                                            uint32_t(b[at + 2]) << 8 | uint32_t(b[at + 3]));
            };
            page.width = be(16);
            page.height = be(20);
            // `b` refers to page.png, so it must not be read after this move.
            src->pages.push_back(std::move(page));
        }
        // The sprite's own size comes from these keys, 1 by 1 when they are missing, and not from
        // the page images.
        s.width = static_cast<int32_t>(a.takeInt("width", 1, 0, 65535));
        s.height = static_cast<int32_t>(a.takeInt("height", 1, 0, 65535));
        s.xorigin = static_cast<int32_t>(a.takeInt("xorigin", 0, INT32_MIN, INT32_MAX));
        s.yorigin = static_cast<int32_t>(a.takeInt("yorigin", 0, INT32_MIN, INT32_MAX));
        s.collision = static_cast<int32_t>(a.takeInt("collision", 1, 0, 2));
        s.speed = static_cast<float>(a.takeReal("speed", 30));
        s.speedType = static_cast<int32_t>(a.takeInt("speedtype", 0, 0, 1));
        s.right = s.width - 1;
        s.bottom = s.height - 1;
        s.skeleton = std::move(src);
        // Passes the count itself, because the number of pages has no fixed limit here.
        a.finish(a.positionalCount());
        game_.sprites.push_back(std::move(s));
    }

    void path(TokenCursor& cur) {
        leaveContexts();
        DirectiveArgs a(cur, ".path");
        Path p;
        p.name = a.positionalName(0, "a path name");
        p.pos = cur.pos();
        p.smooth = a.takeBool("smooth", false);
        p.closed = a.takeBool("closed", false);
        p.precision = static_cast<int32_t>(a.takeInt("precision", 4, INT32_MIN, INT32_MAX));
        a.finish(1);
        game_.paths.push_back(std::move(p));
        curPath_ = static_cast<int>(game_.paths.size()) - 1;
    }

    void pathPoint(TokenCursor& cur) {
        if (curPath_ < 0) cur.fail(".point outside a .path");
        DirectiveArgs a(cur, ".point");
        PathPoint pt;
        const Token& x = a.positional(0);
        const Token& y = a.positional(1);
        if ((x.kind != TokKind::Int && x.kind != TokKind::Real) || (y.kind != TokKind::Int && y.kind != TokKind::Real))
            a.fail(".point needs x and y numbers");
        // rval is read for whole numbers too, so "10" and "10.5" are handled alike.
        pt.x = static_cast<float>(x.rval);
        pt.y = static_cast<float>(y.rval);
        pt.speed = static_cast<float>(a.takeReal("speed", 100));
        a.finish(2);
        game_.paths[static_cast<size_t>(curPath_)].points.push_back(pt);
    }

    // 16-bit mono PCM WAV of the given length in silence.
    static std::vector<uint8_t> SilentWav(uint32_t milliseconds) {
        const uint32_t rate = 22050, samples = rate * milliseconds / 1000, bytes = samples * 2;
        std::vector<uint8_t> w;
        // Byte by byte: GCC 12 takes a range insert here for an overflow at -O1.
        auto text = [&](const char* t) {
            // A chunk tag is four characters; the terminator of the literal is not written.
            for (int i = 0; i < 4; ++i) w.push_back(static_cast<uint8_t>(t[i]));
        };
        auto u32 = [&](uint32_t v) {
            // WAV stores numbers with the lowest byte first: 22050 is 0x5622 and is written as 22
            // 56 00 00.
            for (int i = 0; i < 4; ++i) w.push_back(static_cast<uint8_t>(v >> (8 * i)));
        };
        auto u16 = [&](uint16_t v) {
            w.push_back(static_cast<uint8_t>(v));
            w.push_back(static_cast<uint8_t>(v >> 8));
        };
        text("RIFF");
        // Counts what follows this field: 36 of the 44 header bytes, plus the samples. For 44100
        // bytes of samples it is 44136.
        u32(36 + bytes);
        text("WAVE");
        text("fmt ");
        // The length of the fields up to the "data" tag: format 1 for PCM, one channel, samples
        // per second, bytes per second, bytes per sample and bits per sample, which take 2 + 2 + 4
        // + 4 + 2 + 2 bytes.
        u32(16);
        u16(1);
        u16(1);
        u32(rate);
        u32(rate * 2);
        u16(2);
        u16(16);
        text("data");
        u32(bytes);
        // Silence in signed 16-bit samples is the value zero, so the data is just zero bytes.
        w.resize(w.size() + bytes, 0);
        return w;
    }

    void sound(TokenCursor& cur) {
        leaveContexts();
        DirectiveArgs a(cur, ".sound");
        Sound s;
        s.name = a.positionalName(0, "a sound name");
        s.pos = cur.pos();
        if (a.has("silence")) {
            if (a.positionalCount() > 1) a.fail("give either a sound file or silence=, not both");
            s.data = SilentWav(static_cast<uint32_t>(a.takeInt("silence", 0, 1, 600000)));
            // Generated data has no file behind it, so a file name is made from the sound's name.
            // The extension is then worked out from it below, as for a real file.
            s.fileName = s.name + ".wav";
        } else {
            if (a.positionalCount() < 2 || a.positional(1).kind != TokKind::String)
                a.fail("needs a sound file (\"name.wav\" or \"name.ogg\") or silence=MILLISECONDS");
            const std::string file = a.positional(1).text;
            s.data = readFile(a, file);
            // Both kinds of slash count, so "sfx/hit.ogg" and "sfx\hit.ogg" are both recorded as
            // "hit.ogg".
            const auto slash = file.find_last_of("/\\");
            s.fileName = slash == std::string::npos ? file : file.substr(slash + 1);
        }
        const auto dot = s.fileName.find_last_of('.');
        // The extension keeps its dot, and a name without a dot has an empty one.
        s.extension = dot == std::string::npos ? "" : s.fileName.substr(dot);
        std::string lower = s.extension;
        // Only this copy is changed, so ".OGG" is matched as ".ogg" but stored as written. The
        // inner cast is needed because tolower() is undefined for the negative values a plain char
        // may hold.
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        s.flags = lower == ".ogg" ? 102 : 101;
        // The value chosen by extension is only the fallback; a flags key replaces it whole.
        s.flags = a.takeU32("flags", s.flags);
        s.kind = static_cast<int32_t>(a.takeInt("kind", 0, 0, 3));
        s.volume = static_cast<float>(a.takeReal("volume", 1));
        s.pan = static_cast<float>(a.takeReal("pan", 0));
        s.preload = a.takeBool("preload", true);
        s.effects = static_cast<int32_t>(a.takeInt("effects", 0, INT32_MIN, INT32_MAX));
        a.finish(2);
        game_.sounds.push_back(std::move(s));
    }

    void font(TokenCursor& cur) {
        leaveContexts();
        DirectiveArgs a(cur, ".font");
        Font f;
        f.name = a.positionalName(0, "a font name");
        f.pos = cur.pos();
        f.face = a.takeString("face", f.name);
        f.size = static_cast<float>(a.takeReal("size", 12));
        if (f.size < 0) a.fail("font size must not be negative");
        f.bold = a.takeBool("bold", false);
        f.italic = a.takeBool("italic", false);
        f.first = static_cast<int32_t>(a.takeInt("first", 32, 0, 0xFFFF));
        f.last = static_cast<int32_t>(a.takeInt("last", 127, 0, 0xFFFF));
        if (f.last < f.first) a.fail("last character below the first");
        f.charset = static_cast<int32_t>(a.takeInt("charset", 0, 0, 255));
        f.antialias = static_cast<int32_t>(a.takeInt("antialias", -1, -1, 254));
        f.cellWidth = static_cast<int32_t>(a.takeInt("cellwidth", 8, 1, 4096));
        f.cellHeight = static_cast<int32_t>(a.takeInt("cellheight", 8, 1, 4096));
        // Falls back to the cell width, so it has to be read after cellwidth.
        f.shift = static_cast<int32_t>(a.takeInt("shift", f.cellWidth, -32768, 32767));
        f.yoffset = static_cast<int32_t>(a.takeInt("yoffset", 0, INT32_MIN, INT32_MAX));
        f.xscale = static_cast<float>(a.takeReal("xscale", 1));
        f.yscale = static_cast<float>(a.takeReal("yscale", 1));
        f.image = loadImage(a);
        // Only whole cells count; pixels left over at the right or bottom edge are ignored. The
        // ranges of cellwidth and cellheight start at 1, which rules out a division by zero.
        const int cols = f.image.width / f.cellWidth;
        const int rows = f.image.height / f.cellHeight;
        // The default range 32 to 127 asks for 96 characters. With 8 by 8 cells an image of 128 by
        // 48 has 16 x 6 = 96 cells and just passes. The product is taken in 64 bits so that a
        // large image cannot overflow it.
        if (cols < 1 || static_cast<long long>(cols) * rows < f.last - f.first + 1)
            a.fail("the glyph image holds " + std::to_string(std::max(cols, 0) * rows) + " cells of " +
                   std::to_string(f.cellWidth) + "x" + std::to_string(f.cellHeight) + ", fewer than the " +
                   std::to_string(f.last - f.first + 1) + " characters");
        a.finish(2);
        game_.fonts.push_back(std::move(f));
    }

    void shader(TokenCursor& cur) {
        leaveContexts();
        DirectiveArgs a(cur, ".shader");
        Shader sh;
        sh.name = a.positionalName(0, "a shader name");
        sh.pos = cur.pos();
        sh.type = a.takeU32("type", 1);
        // Both texts are required, so a missing key fails here and its fallback is not passed on
        // as a file name. The bytes go into the string unchanged.
        auto text = [&](const char* key) {
            if (!a.has(key)) a.fail(std::string(".shader needs ") + key + "=\"file\"");
            std::vector<uint8_t> bytes = readFile(a, a.takeString(key, ""));
            return std::string(bytes.begin(), bytes.end());
        };
        sh.vertex = text("vertex");
        sh.fragment = text("fragment");
        // Split at whitespace. A given key replaces the three default names and does not add to
        // them.
        std::istringstream in(a.takeString("attributes", "in_Position in_Colour in_TextureCoord"));
        for (std::string attr; in >> attr;) sh.attributes.push_back(attr);
        a.finish(1);
        game_.shaders.push_back(std::move(sh));
    }

    // Positional value i: a resource of the kind by name, or a raw index.
    int32_t positionalResource(DirectiveArgs& a, size_t i, ResKind kind) {
        const Token& t = a.positional(i);
        if (t.kind == TokKind::Int) {
            // Tested before the cast, so a number that is too large fails and is not cut off. An
            // index in range is taken as it stands, with no check that such a resource is
            // declared.
            if (t.ival < INT32_MIN || t.ival > INT32_MAX) a.fail("index out of range");
            return static_cast<int32_t>(t.ival);
        }
        const std::string what = std::string("a ") + ResKindName(kind) + " name";
        std::string n = a.positionalName(i, what.c_str());
        auto r = names_.find(n, kind);
        if (!r) a.fail(std::string("unknown ") + ResKindName(kind) + " '" + n + "'");
        return *r;
    }

    // An instance or tile id: the one asked for (unique), or one above the
    // highest so far when 0.
    int32_t assignId(DirectiveArgs& a, long long requested, long long& last, std::set<int32_t>& used,
                     const char* what) {
        // `last` is never below an id already in use, so last + 1 is free. It is a long long, so
        // it can go past INT32_MAX without overflow and be refused by the next test.
        if (requested == 0) requested = last + 1;
        if (requested > INT32_MAX) a.fail(std::string("no ") + what + " id left above " + std::to_string(last));
        if (used.count(static_cast<int32_t>(requested)))
            a.fail(std::string(what) + " id " + std::to_string(requested) + " is used twice");
        used.insert(static_cast<int32_t>(requested));
        // A low id does not pull the counter down: at the start id=7 leaves the next automatic
        // instance id unchanged, while id=100050 makes it 100051.
        last = std::max(last, requested);
        return static_cast<int32_t>(requested);
    }

    void extension(TokenCursor& cur) {
        leaveContexts();
        DirectiveArgs a(cur, ".extension");
        Extension e;
        e.name = a.positionalName(0, "an extension name");
        e.pos = cur.pos();
        e.secondText = a.takeString("second", "");
        e.thirdText = a.takeString("third", "");
        a.finish(1);
        // prescan() does not register extension names, so duplicates are looked for here, and an
        // extension may share its name with a resource.
        for (const Extension& o : game_.extensions)
            if (o.name == e.name) a.fail("extension '" + e.name + "' is declared twice");
        game_.extensions.push_back(std::move(e));
        curExtension_ = static_cast<int>(game_.extensions.size()) - 1;
    }

    void extensionFile(TokenCursor& cur) {
        if (curExtension_ < 0) cur.fail(".extfile outside an .extension");
        DirectiveArgs a(cur, ".extfile");
        ExtensionFile f;
        f.fileName = a.positionalName(0, "a library file name");
        f.initFunction = a.takeName("init", "");
        f.finalFunction = a.takeName("final", "");
        f.kind = static_cast<int32_t>(a.takeInt("kind", 1, INT32_MIN, INT32_MAX));
        a.finish(1);
        game_.extensions[static_cast<size_t>(curExtension_)].files.push_back(std::move(f));
    }

    void extensionFunction(TokenCursor& cur) {
        // The context must be tested first, because -1 cast to size_t would index far outside the
        // list. The function joins the last .extfile of the current extension, so there has to be
        // one.
        if (curExtension_ < 0 || game_.extensions[static_cast<size_t>(curExtension_)].files.empty())
            cur.fail(".extfunction needs an .extfile above");
        DirectiveArgs a(cur, ".extfunction");
        ExtensionFunction fn;
        fn.name = a.positionalName(0, "a function name");
        // The set covers all extensions, so ids are unique in the whole game and the automatic
        // ones carry on from one extension to the next: after functions 1 and 2 comes 3.
        fn.id = static_cast<int32_t>(a.takeInt("id", static_cast<long long>(extensionIds_.size()) + 1, 0, 499999));
        if (!extensionIds_.insert(fn.id).second)
            a.fail("extension function id " + std::to_string(fn.id) + " is used twice");
        fn.externalName = a.takeName("external", fn.name);
        fn.kind = static_cast<int32_t>(a.takeInt("kind", 12, INT32_MIN, INT32_MAX));
        fn.returnType = static_cast<int32_t>(a.takeInt("returns", 2, INT32_MIN, INT32_MAX));
        std::istringstream in(a.takeString("args", ""));
        for (std::string t; in >> t;) {
            char* end = nullptr;
            // Base 10 is fixed here, so "010" is 10, unlike in ReadWords(). The list "1 2 2" gives
            // three argument types.
            const long v = std::strtol(t.c_str(), &end, 10);
            if (*end != 0) a.fail("argument types are numbers (1 string, 2 real), not '" + t + "'");
            fn.argTypes.push_back(static_cast<int32_t>(v));
        }
        a.finish(1);
        game_.extensions[static_cast<size_t>(curExtension_)].files.back().functions.push_back(std::move(fn));
    }

    void language(TokenCursor& cur) {
        leaveContexts();
        DirectiveArgs a(cur, ".language");
        Language l;
        l.name = a.positionalName(0, "a language name");
        l.secondText = a.takeString("second", "");
        a.finish(1);
        game_.languages.push_back(std::move(l));
        curLanguage_ = static_cast<int>(game_.languages.size()) - 1;
    }

    void languageText(TokenCursor& cur) {
        if (curLanguage_ < 0) cur.fail(".text outside a .language");
        DirectiveArgs a(cur, ".text");
        std::string key = a.positionalName(0, "an entry name");
        const Token& v = a.positional(1);
        if (v.kind != TokKind::String) a.fail("the text must be a string");
        a.finish(2);
        Language& l = game_.languages[static_cast<size_t>(curLanguage_)];
        // emplace() leaves an existing entry alone and reports false, which is how a repeated key
        // shows. The same key in another language is no clash.
        if (!l.texts.emplace(key, v.text).second)
            a.fail("language '" + l.name + "' already has the text '" + key + "'");
        // Collects each key once for all languages, in the order first seen: "title" in two
        // languages makes one entry.
        if (std::find(game_.languageEntries.begin(), game_.languageEntries.end(), key) == game_.languageEntries.end())
            game_.languageEntries.push_back(key);
    }

    void instance(TokenCursor& cur) {
        Room& r = currentRoom(cur, ".instance");
        DirectiveArgs a(cur, ".instance");
        RoomInstance in;
        in.pos = cur.pos();
        in.objectIndex = positionalResource(a, 0, ResKind::Object);
        in.x = static_cast<int32_t>(a.positionalInt(1, "x"));
        in.y = static_cast<int32_t>(a.positionalInt(2, "y"));
        // The fallback 0 asks assignId() for the next automatic id, and so does id=0 written out.
        long long id = a.takeInt("id", 0, 0, INT32_MAX);
        in.xscale = static_cast<float>(a.takeReal("xscale", 1));
        in.yscale = static_cast<float>(a.takeReal("yscale", 1));
        in.imageSpeed = static_cast<float>(a.takeReal("imagespeed", 1));
        in.imageIndex = static_cast<int32_t>(a.takeInt("imageindex", 0, INT32_MIN, INT32_MAX));
        in.colour = a.takeU32("colour", in.colour);
        in.angle = static_cast<float>(a.takeReal("angle", 0));
        a.finish(3);
        in.id = assignId(a, id, lastInstanceId_, instanceIds_, "instance");
        // With a layer open, the id is listed on it while the record itself goes to the room.
        // Without one the instance is in the room only, and finishGame() finds it a layer in a
        // version-2 game.
        if (curLayer_ >= 0) {
            RoomLayer& l = r.layers[static_cast<size_t>(curLayer_)];
            if (l.type != RoomLayer::Instances) a.fail("instances go on an instances layer, not on '" + l.name + "'");
            l.instanceIds.push_back(in.id);
        }
        r.instances.push_back(in);
        // Stays set until the next .instance or the next top-level block, so .instancecode and
        // .precreate can both follow the same instance.
        curInstance_ = static_cast<int>(r.instances.size()) - 1;
    }

    void instanceCode(TokenCursor& cur, bool preCreate) {
        Room& r = currentRoom(cur, preCreate ? ".precreate" : ".instancecode");
        cur.expectEnd();
        if (curInstance_ < 0) cur.fail("no .instance above to attach the code to");
        RoomInstance& in = r.instances[static_cast<size_t>(curInstance_)];
        // A reference to the chosen field, so the test and the assignment below serve both
        // directives, and one instance can have one body of each sort.
        int& slot = preCreate ? in.preCreateCode : in.creationCode;
        if (slot >= 0) cur.fail("this instance already has that code");
        // The id keeps the names apart: instance 100001 in room "hall" gives
        // "pwl_RoomCC_hall_100001", with "_PreCreate" added for .precreate.
        std::string name = "pwl_RoomCC_" + r.name + "_" + std::to_string(in.id) + (preCreate ? "_PreCreate" : "");
        slot = encoder_.beginBody(name, 0, 0, cur.pos());
    }

    void tile(TokenCursor& cur) {
        Room& r = currentRoom(cur, ".tile");
        DirectiveArgs a(cur, ".tile");
        RoomTile t;
        t.pos = cur.pos();
        t.background = positionalResource(a, 0, ResKind::Background);
        auto i32 = [&](const char* k, int32_t def) {
            return static_cast<int32_t>(a.takeInt(k, def, INT32_MIN, INT32_MAX));
        };
        t.x = static_cast<int32_t>(a.positionalInt(1, "x"));
        t.y = static_cast<int32_t>(a.positionalInt(2, "y"));
        t.left = i32("left", 0);
        t.top = i32("top", 0);
        t.width = i32("w", 16);
        t.height = i32("h", 16);
        t.depth = i32("depth", 1000000);
        long long id = a.takeInt("id", 0, 0, INT32_MAX);
        t.xscale = static_cast<float>(a.takeReal("xscale", 1));
        t.yscale = static_cast<float>(a.takeReal("yscale", 1));
        t.colour = a.takeU32("colour", t.colour);
        a.finish(3);
        // Tiles have their own counter and set of ids, so a tile and an instance may carry the
        // same number.
        t.id = assignId(a, id, lastTileId_, tileIds_, "tile");
        r.tiles.push_back(t);
    }

    // The limits passed on are those of int32_t, so the cast does not change a value within them.
    int32_t i32Key(DirectiveArgs& a, const char* key, int32_t def) {
        return static_cast<int32_t>(a.takeInt(key, def, INT32_MIN, INT32_MAX));
    }
    float f32Key(DirectiveArgs& a, const char* key, float def) { return static_cast<float>(a.takeReal(key, def)); }

    void layer(TokenCursor& cur) {
        Room& r = currentRoom(cur, ".layer");
        DirectiveArgs a(cur, ".layer");
        RoomLayer l;
        l.name = a.positionalName(0, "a layer name");
        l.pos = cur.pos();
        const std::string type = a.positionalName(1, "a layer type (instances, background, assets, tilemap)");
        if (type == "background")
            l.type = RoomLayer::Background;
        else if (type == "instances")
            l.type = RoomLayer::Instances;
        else if (type == "assets")
            l.type = RoomLayer::Assets;
        else if (type == "tilemap")
            l.type = RoomLayer::Tilemap;
        else
            a.fail("unknown layer type '" + type + "' (instances, background, assets, tilemap)");
        // Names need to be unique within one room only. finishGame() looks for the layer
        // "Instances" by name and relies on finding no more than one.
        for (const RoomLayer& o : r.layers)
            if (o.name == l.name) a.fail("room '" + r.name + "' already has a layer '" + l.name + "'");
        // Comes first because lastLayerId_ + 1 is computed below even when an id is given, and it
        // would overflow.
        if (lastLayerId_ == INT32_MAX) a.fail("no layer id left");
        l.id = i32Key(a, "id", lastLayerId_ + 1);
        // The counter is not reset for a new room, so automatic ids run on through the whole game.
        // A higher id given by hand moves it up: after id=40 in a fresh source the next automatic
        // one is 41.
        lastLayerId_ = std::max(lastLayerId_, l.id);
        l.depth = i32Key(a, "depth", 0);
        l.x = f32Key(a, "x", 0);
        l.y = f32Key(a, "y", 0);
        l.hspeed = f32Key(a, "hspeed", 0);
        l.vspeed = f32Key(a, "vspeed", 0);
        l.visible = a.takeBool("visible", true);
        // From here on only the keys of the layer's own type are read; instances and assets layers
        // have no further ones.
        if (l.type == RoomLayer::Background) {
            l.sprite = resolveIndex(a, "sprite", ResKind::Sprite, -1);
            l.bgVisible = a.takeBool("bgvisible", true);
            l.foreground = a.takeBool("foreground", false);
            l.htiled = a.takeBool("htiled", false);
            l.vtiled = a.takeBool("vtiled", false);
            l.stretch = a.takeBool("stretch", false);
            l.colour = a.takeU32("colour", l.colour);
            l.imageIndex = f32Key(a, "imageindex", 0);
            l.imageSpeed = f32Key(a, "imagespeed", 1);
            l.speedType = static_cast<int32_t>(a.takeInt("speedtype", 0, 0, 1));
        } else if (l.type == RoomLayer::Tilemap) {
            l.tileset = resolveIndex(a, "tileset", ResKind::Background, -1);
            l.mapWidth = static_cast<int32_t>(a.takeInt("width", 0, 0, 1 << 16));
            l.mapHeight = static_cast<int32_t>(a.takeInt("height", 0, 0, 1 << 16));
            // Multiplied as size_t because 65536 x 65536 does not fit in an int. The zeros must be
            // in place before ReadWords(), which takes the size of the list as its limit.
            l.cells.assign(static_cast<size_t>(l.mapWidth) * static_cast<size_t>(l.mapHeight), 0);
            if (a.has("tiles")) ReadWords(a, "tiles", l.cells, "tile word", "more tiles than width x height");
        }
        a.finish(2);
        r.layers.push_back(std::move(l));
        curLayer_ = static_cast<int>(r.layers.size()) - 1;
    }

    // Like currentRoom(), but for directives that need an assets layer. The reference holds until
    // the room gets another layer.
    RoomLayer& assetLayer(TokenCursor& cur, const char* what) {
        Room& r = currentRoom(cur, what);
        if (curLayer_ < 0 || r.layers[static_cast<size_t>(curLayer_)].type != RoomLayer::Assets)
            cur.fail(std::string(what) + " needs an assets .layer above");
        return r.layers[static_cast<size_t>(curLayer_)];
    }

    void layerTile(TokenCursor& cur) {
        RoomLayer& l = assetLayer(cur, ".layertile");
        DirectiveArgs a(cur, ".layertile");
        LayerTile t;
        // Takes its image from a sprite, whereas a .tile placed directly in the room takes a
        // background.
        t.sprite = positionalResource(a, 0, ResKind::Sprite);
        t.x = static_cast<int32_t>(a.positionalInt(1, "x"));
        t.y = static_cast<int32_t>(a.positionalInt(2, "y"));
        t.left = i32Key(a, "left", 0);
        t.top = i32Key(a, "top", 0);
        t.width = i32Key(a, "w", 16);
        t.height = i32Key(a, "h", 16);
        t.xscale = f32Key(a, "xscale", 1);
        t.yscale = f32Key(a, "yscale", 1);
        t.colour = a.takeU32("colour", t.colour);
        a.finish(3);
        l.tiles.push_back(t);
    }

    void layerSprite(TokenCursor& cur) {
        RoomLayer& l = assetLayer(cur, ".layersprite");
        DirectiveArgs a(cur, ".layersprite");
        LayerSprite s;
        s.sprite = positionalResource(a, 0, ResKind::Sprite);
        s.x = static_cast<int32_t>(a.positionalInt(1, "x"));
        s.y = static_cast<int32_t>(a.positionalInt(2, "y"));
        s.name = a.takeName("name", "");
        s.xscale = f32Key(a, "xscale", 1);
        s.yscale = f32Key(a, "yscale", 1);
        s.colour = a.takeU32("colour", s.colour);
        s.imageSpeed = f32Key(a, "imagespeed", 1);
        s.speedType = static_cast<int32_t>(a.takeInt("speedtype", 0, 0, 1));
        s.imageIndex = f32Key(a, "imageindex", 0);
        s.angle = f32Key(a, "angle", 0);
        a.finish(3);
        l.sprites.push_back(s);
    }

    void gameCode(TokenCursor& cur, bool gameEnd) {
        leaveContexts();
        cur.expectEnd();
        auto& list = gameEnd ? game_.gameEnd : game_.globalInit;
        // More than one block is allowed, and the count so far keeps the names apart:
        // pwl_GlobalScript_0, then pwl_GlobalScript_1.
        std::string name = (gameEnd ? "pwl_GameEnd_" : "pwl_GlobalScript_") + std::to_string(list.size());
        list.push_back(encoder_.beginBody(name, 0, 0, cur.pos()));
    }

    // Needs the complete lists of rooms, layers and objects, so it runs after the last line. The
    // project and display names fall back to the game's name here because .game may leave them
    // out.
    void finishGame() {
        GameHeader& h = game_.header;
        if (h.projectName.empty()) h.projectName = h.name;
        if (h.displayName.empty()) h.displayName = h.name;
        // In a version-2 game every instance sits on a layer: instances that no
        // layer lists go on an "Instances" layer at depth 0, made when needed.
        if (h.majorVersion >= 2) {
            for (Room& r : game_.rooms) {
                std::set<int32_t> placed;
                // Gathers the ids from all layers of the room first, so an instance that was put
                // on a layer is not listed a second time.
                for (const RoomLayer& l : r.layers) placed.insert(l.instanceIds.begin(), l.instanceIds.end());
                std::vector<int32_t> loose;
                for (const RoomInstance& in : r.instances)
                    if (!placed.count(in.id)) loose.push_back(in.id);
                if (loose.empty()) continue;
                RoomLayer* target = nullptr;
                for (RoomLayer& l : r.layers)
                    if (l.type == RoomLayer::Instances && l.name == "Instances") target = &l;
                if (!target) {
                    RoomLayer l;
                    if (lastLayerId_ == INT32_MAX) throw AsmError(r.pos, "no layer id left for the instances layer");
                    l.name = "Instances";
                    l.id = ++lastLayerId_;
                    l.pos = r.pos;
                    r.layers.push_back(std::move(l));
                    // Taken after the push, which may move the layers in memory.
                    target = &r.layers.back();
                }
                // Loose instances follow those already on the layer and keep the order in which
                // they were declared.
                target->instanceIds.insert(target->instanceIds.end(), loose.begin(), loose.end());
            }
        }
        // Each counter is at or above every id given out, or at its starting value when there was
        // none. assignId() keeps both within int32_t, so the casts lose nothing.
        game_.lastInstanceId = static_cast<int32_t>(lastInstanceId_);
        game_.lastTileId = static_cast<int32_t>(lastTileId_);
        // Refuse parent cycles: the engine walks parent chains without a limit.
        for (const Object& o : game_.objects) {
            // Starts empty for each object. The walk ends at a negative parent or at an index with
            // no object, so a missing parent is accepted; an index met twice is a loop. If 0 has
            // parent 1 and 1 has parent 0, the walk from 0 visits 1, 0 and 1 again, and throws.
            std::set<int32_t> seen;
            for (int32_t p = o.parentIndex; p >= 0 && static_cast<size_t>(p) < game_.objects.size();
                 p = game_.objects[static_cast<size_t>(p)].parentIndex) {
                if (!seen.insert(p).second)
                    throw AsmError(o.pos, "object '" + o.name + "' has a parent cycle through '" +
                                              game_.objects[static_cast<size_t>(p)].name + "'");
            }
        }
    }

    Game game_;
    ResourceNames names_;
    std::string baseDir_;
    // Must stay below game_ and names_: members are built in the order of declaration, and the
    // encoder's constructor is given both.
    CodeEncoder encoder_;
    std::vector<Line> lines_;
    // Indices into the lists of game_, or of the current room for curInstance_ and curLayer_. -1
    // means that no such block is open.
    int curObject_ = -1, curTimeline_ = -1, curRoom_ = -1, curInstance_ = -1, curLayer_ = -1, curPath_ = -1;
    int curExtension_ = -1, curLanguage_ = -1;
    std::set<int32_t> extensionIds_;
    // The highest layer id so far, so the first automatic one is 1.
    int32_t lastLayerId_ = 0;
    bool inScript_ = false;
    // Starting points of the automatic ids: the first instance gets 100001 and the first tile
    // 10000001.
    long long lastInstanceId_ = 100000;
    long long lastTileId_ = 10000000;
    std::set<int32_t> instanceIds_, tileIds_;
};

}  // namespace

// fileName only labels positions and is not opened here, as the text is passed in. baseDir is the
// folder for relative file names. The parser is a temporary, so no state carries over from one
// source to the next.
Game ParseSource(const std::string& text, const std::string& fileName, const std::string& baseDir) {
    return Parser(text, fileName, baseDir).run();
}

}  // namespace dasm
