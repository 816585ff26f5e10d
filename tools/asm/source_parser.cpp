#include "source_parser.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <sstream>

#include "code_encoder.h"
#include "directive_args.h"
#include "events.h"
#include "lexer.h"
#include "names.h"

namespace dasm {

namespace {

struct Line {
    SourcePos pos;
    std::vector<Token> toks;
};

bool IsDirective(const std::vector<Token>& toks)
{
    return toks.size() >= 2 && toks[0].kind == TokKind::Punct && toks[0].text == "." &&
           toks[1].kind == TokKind::Ident;
}

class Parser {
public:
    Parser(const std::string& text, const std::string& fileName) : encoder_(game_, names_)
    {
        std::istringstream in(text);
        std::string s;
        int n = 0;
        while (std::getline(in, s)) {
            SourcePos pos{fileName, ++n};
            lines_.push_back({pos, Tokenize(s, pos)});
        }
        game_.sourceText = text;
    }

    Game run()
    {
        prescan();
        for (const Line& l : lines_) parseLine(l);
        encoder_.endBody();
        finishGame();
        return std::move(game_);
    }

private:
    // Registers every resource name first so code and directives may refer
    // to resources declared further down. Also reads .game, whose object-model
    // flag decides how locals are numbered.
    void prescan()
    {
        bool gameSeen = false;
        for (const Line& l : lines_) {
            if (!IsDirective(l.toks)) continue;
            const std::string& d = l.toks[1].text;
            if (d == "game") {
                if (gameSeen) throw AsmError(l.pos, ".game given twice");
                gameSeen = true;
                TokenCursor cur(l.toks, l.pos);
                cur.next();
                cur.next();
                parseGame(cur);
                continue;
            }
            ResKind kind;
            if (d == "script" || d == "func") kind = ResKind::Script;
            else if (d == "object") kind = ResKind::Object;
            else if (d == "room") kind = ResKind::Room;
            else if (d == "timeline") kind = ResKind::Timeline;
            else continue;
            if (l.toks.size() < 3 || (l.toks[2].kind != TokKind::Ident && l.toks[2].kind != TokKind::String) ||
                l.toks[2].text.empty())
                throw AsmError(l.pos, "." + d + " needs a name");
            const std::string& name = l.toks[2].text;
            if (auto prev = names_.find(name))
                throw AsmError(l.pos, "name '" + name + "' is already used by a " + ResKindName(prev->kind));
            names_.add(name, kind, names_.count(kind));
        }
        encoder_.setObjectModel((game_.header.infoFlags & (1u << 15)) != 0);
        encoder_.setBytecodeVersion(game_.header.bytecodeVersion);
    }

    void parseLine(const Line& l)
    {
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
            directive(cur.next().text, cur);
            return;
        }
        encoder_.encode(cur);
    }

    void directive(const std::string& d, TokenCursor& cur)
    {
        if (d == "local") { encoder_.declareLocals(cur); return; }
        if (d == "func") { func(cur); return; }
        encoder_.endBody();
        if (d == "game") return;  // read by the prescan
        if (d == "options") { options(cur); return; }
        if (d == "constant") { constant(cur); return; }
        if (d == "roomorder") { roomOrder(cur); return; }
        if (d == "script") { script(cur); return; }
        if (d == "object") { object(cur); return; }
        if (d == "event") { event(cur); return; }
        if (d == "timeline") { timeline(cur); return; }
        if (d == "moment") { moment(cur); return; }
        if (d == "room") { room(cur); return; }
        if (d == "roomcode") { roomCode(cur); return; }
        if (d == "background") { roomBackground(cur); return; }
        if (d == "view") { roomView(cur); return; }
        if (d == "instance") { instance(cur); return; }
        if (d == "instancecode" || d == "precreate") { instanceCode(cur, d == "precreate"); return; }
        if (d == "tile") { tile(cur); return; }
        if (d == "globalinit" || d == "gameend") { gameCode(cur, d == "gameend"); return; }
        cur.fail("unknown directive '." + d + "'");
    }

    void leaveContexts()
    {
        curObject_ = curTimeline_ = curRoom_ = -1;
        curInstance_ = -1;
        inScript_ = false;
    }

    void parseGame(TokenCursor& cur)
    {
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
        if (a.has("objectmodel")) {
            if (a.takeBool("objectmodel", false)) h.infoFlags |= 1u << 15;
            else h.infoFlags &= ~(1u << 15);
        }
        h.frameRate = static_cast<float>(a.takeReal("fps", h.frameRate));
        h.steamAppId = a.takeU32("steam", h.steamAppId);
        h.debuggerPort = a.takeU32("port", h.debuggerPort);
        if (a.has("mask")) {
            long long m = a.takeInt("mask", 0, INT64_MIN, INT64_MAX);
            h.functionMask = static_cast<uint64_t>(m);
        }
        a.finish(0);
    }

    void options(TokenCursor& cur)
    {
        DirectiveArgs a(cur, ".options");
        Options& o = game_.options;
        if (a.has("layout")) {
            std::string layout = a.takeName("layout", "new");
            if (layout != "new" && layout != "old") a.fail("layout must be new or old");
            o.newerLayout = layout == "new";
        }
        o.bits = a.takeU32("bits", o.bits);
        struct Bit { const char* key; uint32_t bit; };
        static constexpr Bit kBits[] = {
            {"fullscreen", 0}, {"newaudio", 2}, {"cursor", 4}, {"changedisplay", 7}, {"altenter", 9},
            {"freeze", 15}, {"abortall", 21}, {"colltree", 26}, {"collision2", 27},
        };
        for (const auto& b : kBits) {
            if (!a.has(b.key)) continue;
            if (a.takeBool(b.key, false)) o.bits |= 1u << b.bit;
            else o.bits &= ~(1u << b.bit);
        }
        o.windowColour = a.takeU32("colour", o.windowColour);
        o.colourDepth = a.takeU32("depth", o.colourDepth);
        o.resolution = a.takeU32("resolution", o.resolution);
        o.frequency = a.takeU32("frequency", o.frequency);
        if (a.has("sleepmargin"))
            o.constants.push_back({"@@SleepMargin", std::to_string(a.takeInt("sleepmargin", 0, 0, 1000000))});
        if (a.has("drawcolour")) {
            char buf[16];
            std::snprintf(buf, sizeof buf, "0x%06X", a.takeU32("drawcolour", 0));
            o.constants.push_back({"@@DrawColour", buf});
        }
        a.finish(0);
    }

    void constant(TokenCursor& cur)
    {
        DirectiveArgs a(cur, ".constant");
        std::string name = a.positionalName(0, "a constant name");
        const Token& v = a.positional(1);
        if (v.kind == TokKind::Punct) a.fail("bad constant value");
        a.finish(2);
        game_.options.constants.push_back({name, v.text});
    }

    void roomOrder(TokenCursor& cur)
    {
        if (!game_.header.roomOrder.empty()) cur.fail(".roomorder given twice");
        game_.header.roomOrderPos = cur.pos();
        while (!cur.atEnd()) {
            std::string r = cur.expectIdent("room name");
            if (!names_.find(r, ResKind::Room)) cur.fail("unknown room '" + r + "'");
            game_.header.roomOrder.push_back(r);
            cur.acceptPunct(",");
        }
        if (game_.header.roomOrder.empty()) cur.fail(".roomorder needs at least one room");
    }

    void script(TokenCursor& cur)
    {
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

    void func(TokenCursor& cur)
    {
        if (!inScript_ || !encoder_.isOpen()) cur.fail(".func is only allowed inside a .script block");
        DirectiveArgs a(cur, ".func");
        std::string name = a.positionalName(0, "a function name");
        uint32_t args = static_cast<uint32_t>(a.takeInt("args", 0, 0, 0x1FFF));
        uint32_t flags = static_cast<uint32_t>(a.takeInt("flags", 0, 0, 7));
        a.finish(1);
        int e = encoder_.addNestedEntry("pwl_Script_" + name, args, flags, cur.pos());
        game_.scripts.push_back({name, e, cur.pos()});
    }

    int32_t resolveIndex(DirectiveArgs& a, const std::string& key, ResKind kind, int32_t def)
    {
        int32_t index = def;
        std::string name = a.takeNameOrIndex(key, index);
        if (name.empty()) return index;
        auto i = names_.find(name, kind);
        if (!i) a.fail(std::string("unknown ") + ResKindName(kind) + " '" + name + "' for '" + key + "'");
        return *i;
    }

    void object(TokenCursor& cur)
    {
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
        curObject_ = static_cast<int>(game_.objects.size()) - 1;
    }

    void event(TokenCursor& cur)
    {
        if (curObject_ < 0) cur.fail(".event outside an .object");
        Object& o = game_.objects[static_cast<size_t>(curObject_)];
        EventSpec spec = ParseEventSpec(cur, names_);
        for (const Event& e : o.events)
            if (e.type == spec.type && e.subtype == spec.subtype)
                cur.fail("object '" + o.name + "' already has this event (line " + std::to_string(e.pos.line) + ")");
        Event e;
        e.type = spec.type;
        e.subtype = spec.subtype;
        e.pos = cur.pos();
        e.code = encoder_.beginBody("pwl_Object_" + o.name + "_" + spec.label, 0, 0, cur.pos());
        o.events.push_back(std::move(e));
    }

    void timeline(TokenCursor& cur)
    {
        leaveContexts();
        DirectiveArgs a(cur, ".timeline");
        Timeline t;
        t.name = a.positionalName(0, "a timeline name");
        t.pos = cur.pos();
        a.finish(1);
        game_.timelines.push_back(std::move(t));
        curTimeline_ = static_cast<int>(game_.timelines.size()) - 1;
    }

    void moment(TokenCursor& cur)
    {
        if (curTimeline_ < 0) cur.fail(".moment outside a .timeline");
        Timeline& t = game_.timelines[static_cast<size_t>(curTimeline_)];
        long long step = cur.expectInt("moment step");
        cur.expectEnd();
        if (step < 0 || step > INT32_MAX) cur.fail("moment step outside 0..2147483647");
        if (!t.moments.empty() && t.moments.back().step >= step)
            cur.fail("moments must come in ascending step order");
        Moment m;
        m.step = static_cast<int32_t>(step);
        m.pos = cur.pos();
        m.code = encoder_.beginBody("pwl_Timeline_" + t.name + "_" + std::to_string(step), 0, 0, cur.pos());
        t.moments.push_back(m);
    }

    void room(TokenCursor& cur)
    {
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
    }

    Room& currentRoom(TokenCursor& cur, const char* what)
    {
        if (curRoom_ < 0) cur.fail(std::string(what) + " outside a .room");
        return game_.rooms[static_cast<size_t>(curRoom_)];
    }

    void roomCode(TokenCursor& cur)
    {
        Room& r = currentRoom(cur, ".roomcode");
        cur.expectEnd();
        if (r.creationCode >= 0) cur.fail("room '" + r.name + "' already has creation code");
        r.creationCode = encoder_.beginBody("pwl_RoomCC_" + r.name + "_Create", 0, 0, cur.pos());
    }

    void roomBackground(TokenCursor& cur)
    {
        Room& r = currentRoom(cur, ".background");
        DirectiveArgs a(cur, ".background");
        long long slot = a.positionalInt(0, "a slot number 0..7");
        if (slot < 0 || slot > 7) a.fail("background slot outside 0..7");
        if (r.backgrounds.size() <= static_cast<size_t>(slot)) r.backgrounds.resize(static_cast<size_t>(slot) + 1);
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

    void roomView(TokenCursor& cur)
    {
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
        v.portW = i32("portw", v.viewW);
        v.portH = i32("porth", v.viewH);
        v.borderH = i32("hborder", 32);
        v.borderV = i32("vborder", 32);
        v.speedH = i32("hspeed", -1);
        v.speedV = i32("vspeed", -1);
        v.follow = resolveIndex(a, "follow", ResKind::Object, -1);
        a.finish(1);
    }

    void instance(TokenCursor& cur)
    {
        Room& r = currentRoom(cur, ".instance");
        DirectiveArgs a(cur, ".instance");
        RoomInstance in;
        in.pos = cur.pos();
        const Token& objTok = a.positional(0);
        if (objTok.kind == TokKind::Int) {
            in.objectIndex = static_cast<int32_t>(objTok.ival);
        } else {
            std::string obj = a.positionalName(0, "an object name");
            auto i = names_.find(obj, ResKind::Object);
            if (!i) a.fail("unknown object '" + obj + "'");
            in.objectIndex = *i;
            in.objectName = obj;
        }
        in.x = static_cast<int32_t>(a.positionalInt(1, "x"));
        in.y = static_cast<int32_t>(a.positionalInt(2, "y"));
        long long id = a.takeInt("id", 0, 0, INT32_MAX);
        in.xscale = static_cast<float>(a.takeReal("xscale", 1));
        in.yscale = static_cast<float>(a.takeReal("yscale", 1));
        in.imageSpeed = static_cast<float>(a.takeReal("imagespeed", 1));
        in.imageIndex = static_cast<int32_t>(a.takeInt("imageindex", 0, INT32_MIN, INT32_MAX));
        in.colour = a.takeU32("colour", in.colour);
        in.angle = static_cast<float>(a.takeReal("angle", 0));
        a.finish(3);
        if (id == 0) {
            id = lastInstanceId_ + 1;
        } else if (!instanceIds_.insert(static_cast<int32_t>(id)).second) {
            a.fail("instance id " + std::to_string(id) + " is used twice");
        }
        instanceIds_.insert(static_cast<int32_t>(id));
        lastInstanceId_ = std::max<long long>(lastInstanceId_, id);
        in.id = static_cast<int32_t>(id);
        r.instances.push_back(in);
        curInstance_ = static_cast<int>(r.instances.size()) - 1;
    }

    void instanceCode(TokenCursor& cur, bool preCreate)
    {
        Room& r = currentRoom(cur, preCreate ? ".precreate" : ".instancecode");
        cur.expectEnd();
        if (curInstance_ < 0) cur.fail("no .instance above to attach the code to");
        RoomInstance& in = r.instances[static_cast<size_t>(curInstance_)];
        int& slot = preCreate ? in.preCreateCode : in.creationCode;
        if (slot >= 0) cur.fail("this instance already has that code");
        std::string name = "pwl_RoomCC_" + r.name + "_" + std::to_string(in.id) + (preCreate ? "_PreCreate" : "");
        slot = encoder_.beginBody(name, 0, 0, cur.pos());
    }

    void tile(TokenCursor& cur)
    {
        Room& r = currentRoom(cur, ".tile");
        DirectiveArgs a(cur, ".tile");
        RoomTile t;
        t.pos = cur.pos();
        const Token& bg = a.positional(0);
        if (bg.kind == TokKind::Int) {
            t.background = static_cast<int32_t>(bg.ival);
        } else {
            std::string name = a.positionalName(0, "a background name");
            auto i = names_.find(name, ResKind::Background);
            if (!i) a.fail("unknown background '" + name + "'");
            t.background = *i;
        }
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
        if (id == 0) {
            id = lastTileId_ + 1;
        } else if (!tileIds_.insert(static_cast<int32_t>(id)).second) {
            a.fail("tile id " + std::to_string(id) + " is used twice");
        }
        tileIds_.insert(static_cast<int32_t>(id));
        lastTileId_ = std::max<long long>(lastTileId_, id);
        t.id = static_cast<int32_t>(id);
        r.tiles.push_back(t);
    }

    void gameCode(TokenCursor& cur, bool gameEnd)
    {
        leaveContexts();
        cur.expectEnd();
        auto& list = gameEnd ? game_.gameEnd : game_.globalInit;
        std::string name = (gameEnd ? "pwl_GameEnd_" : "pwl_GlobalScript_") + std::to_string(list.size());
        list.push_back(encoder_.beginBody(name, 0, 0, cur.pos()));
    }

    void finishGame()
    {
        GameHeader& h = game_.header;
        if (h.projectName.empty()) h.projectName = h.name;
        if (h.displayName.empty()) h.displayName = h.name;
        game_.lastInstanceId = static_cast<int32_t>(lastInstanceId_);
        game_.lastTileId = static_cast<int32_t>(lastTileId_);
        // Refuse parent cycles: the engine walks parent chains without a limit.
        for (const Object& o : game_.objects) {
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
    CodeEncoder encoder_;
    std::vector<Line> lines_;
    int curObject_ = -1, curTimeline_ = -1, curRoom_ = -1, curInstance_ = -1;
    bool inScript_ = false;
    long long lastInstanceId_ = 100000;
    long long lastTileId_ = 10000000;
    std::set<int32_t> instanceIds_, tileIds_;
};

}  // namespace

Game ParseSource(const std::string& text, const std::string& fileName)
{
    return Parser(text, fileName).run();
}

}  // namespace dasm
