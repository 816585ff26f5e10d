"""A small writer of object-model game code from expression trees, shared by
the apart_* games written at build time (their make_game.py): each game
gives its functions and its main code as trees, and this module writes them
as the interpreter's assembly in one of two encodings a compiler may emit
for the same code:

  "named"  properties by the object selector (objval.NAME), every number a
           real (push.d), locals read with push.v;
  "keyed"  properties by a constant text key (keyval), whole numbers as
           typed int32 items (pushi.e / push.i), assigned locals read with
           the short local push (pushl.v), calls of methods through a
           temporary local;
  "typed"  (an option of keyed, the t2 games) whole constants on the right
           of arithmetic and numeric compares stay int32 items under a
           typed operator (add.i.v, cmp.i.v lt), and locals are set from
           them (pop.v.i), as a compiler emits loop counters.

Every encoding must print the same: the lines each game lists, worked out
by hand.
"""
import os

# ---------------------------------------------------------------- expressions


class Expr:
    simple = False


class Num(Expr):
    """A number; kind "real" or "int" forces the pushed item's kind in both
    encodings (an int32 item becomes a real once it is a value)."""
    simple = True

    def __init__(self, x, kind=None):
        self.x, self.kind = x, kind

    def emit(self, em):
        x = self.x
        whole = float(x).is_integer() and abs(x) < 2**31
        as_int = self.kind == "int" or (self.kind is None and em.keyed and whole)
        if as_int:
            x = int(x)
            em.out("pushi.e %d" % x if -32768 <= x <= 32767 else "push.i %d" % x)
            em.out("conv.i.v")
        else:
            negative_zero = x == 0 and str(float(x)).startswith("-")
            text = "%d" % x if whole and not negative_zero else repr(float(x))
            em.out("push.d %s" % text)
            em.out("conv.d.v")


def _int_item(e):
    """the push of e as an int32 item when e is a whole constant that fits"""
    if not isinstance(e, Num) or e.kind == "real" or not float(e.x).is_integer():
        return None
    x = int(e.x)
    if not -2**31 <= x < 2**31:
        return None
    return "pushi.e %d" % x if -32768 <= x <= 32767 else "push.i %d" % x


class Bool(Expr):
    """true or false as a bool value"""
    simple = True

    def __init__(self, b):
        self.b = b

    def emit(self, em):
        em.out("push.b %s" % ("true" if self.b else "false"))
        em.out("conv.b.v")


class Txt(Expr):
    simple = True

    def __init__(self, t):
        self.t = t

    def emit(self, em):
        em.text(self.t)


class Loc(Expr):
    """A local of the running function (written before it is read)."""
    simple = True

    def __init__(self, name):
        self.name = name

    def emit(self, em):
        em.use_local(self.name)
        em.out(("pushl.v %s" if em.keyed else "push.v local.%s") % self.name)


class Chain(Expr):
    """A variable found along the scopes: the function's own, then its makers'."""
    simple = True

    def __init__(self, name):
        self.name = name

    def emit(self, em):
        em.out("push.v chain.%s" % self.name)


class Arg(Expr):
    simple = True

    def __init__(self, n):
        self.n = n

    def emit(self, em):
        em.out("push.v arg.%d" % self.n)


class This(Expr):
    simple = True

    def emit(self, em):
        em.out('call.i "@@This@@", 0')


class Null(Expr):
    simple = True

    def emit(self, em):
        em.out('call.i "@@Null@@", 0')


class Glob(Expr):
    """A property of the global object (a standard constructor)."""
    simple = True

    def __init__(self, name):
        self.name = name

    def emit(self, em):
        em.prop_get(This_global, self.name)


class _GlobalScope(Expr):
    simple = True

    def emit(self, em):
        em.out('call.i "@@GlobalScope@@", 0')


This_global = _GlobalScope()


class Get(Expr):
    """obj.name"""

    def __init__(self, obj, name):
        self.obj, self.name = obj, name

    def emit(self, em):
        em.prop_get(self.obj, self.name)


class Key(Expr):
    """obj[key], the key computed at run time in both encodings"""

    def __init__(self, obj, key):
        self.obj, self.key = obj, key

    def emit(self, em):
        self.key.emit(em)
        self.obj.emit(em)
        em.out("push.v keyval.k")


class Fn(Expr):
    """The function value of a function of the game (made here, so that its
    scope is the running call's locals)."""

    def __init__(self, name):
        self.name = name

    def emit(self, em):
        em.out("push.i %s" % self.name)
        em.out("conv.i.v")
        em.out("push.i 100000")
        em.out("conv.i.v")
        em.out("add.v.v")
        em.out('call.i "@@script_ref@@", 1')


def _push_args(em, args):
    for a in reversed(args):
        a.emit(em)


class Call(Expr):
    """f(args...) with this = the running self"""

    def __init__(self, f, *args):
        self.f, self.args = f, list(args)

    def emit(self, em):
        _push_args(em, self.args)
        em.out('call.i "@@This@@", 0')
        self.f.emit(em)
        em.out("callv.v %d" % len(self.args))


class CallOn(Expr):
    """f(args...) with the given this"""

    def __init__(self, this, f, *args):
        self.this, self.f, self.args = this, f, list(args)

    def emit(self, em):
        _push_args(em, self.args)
        self.this.emit(em)
        self.f.emit(em)
        em.out("callv.v %d" % len(self.args))


class Meth(Expr):
    """obj.name(args...)"""

    def __init__(self, obj, name, *args):
        self.obj, self.name, self.args = obj, name, list(args)

    def emit(self, em):
        obj = self.obj
        if not obj.simple or (em.keyed and not isinstance(obj, (Loc, Arg))):
            tmp = em.temp()
            obj.emit(em)
            em.out("pop.v.v local.%s" % tmp)
            obj = Loc(tmp)
        _push_args(em, self.args)
        obj.emit(em)
        em.prop_get(obj, self.name)
        em.out("callv.v %d" % len(self.args))


class New(Expr):
    def __init__(self, ctor, *args):
        self.ctor, self.args = ctor, list(args)

    def emit(self, em):
        _push_args(em, self.args)
        self.ctor.emit(em)
        em.out('call.i "@@new@@", %d' % (len(self.args) + 1))


class Obj(Expr):
    """An object literal: pairs (name, value), a name a text or, made at
    run time, an expression."""

    def __init__(self, *pairs):
        self.pairs = list(pairs)

    def emit(self, em):
        for name, value in reversed(self.pairs):
            value.emit(em)
            if isinstance(name, Expr):
                name.emit(em)
            else:
                em.text(name)
        em.out('call.i "@@NewObject@@", %d' % (2 * len(self.pairs)))


class Arr(Expr):
    def __init__(self, *items):
        self.items = list(items)

    def emit(self, em):
        _push_args(em, self.items)
        em.out('call.i "@@NewArray@@", %d' % len(self.items))


class Bin(Expr):
    """a OP b with the object model's arithmetic (add sub mul div mod)"""

    def __init__(self, op, a, b):
        self.op, self.a, self.b = op, a, b

    def emit(self, em):
        self.a.emit(em)
        item = _int_item(self.b) if em.typed and not isinstance(self.a, Txt) else None
        if item and self.op in ("add", "sub", "mul", "mod"):
            em.out(item)
            em.out("%s.i.v" % self.op)
            return
        self.b.emit(em)
        em.out("%s.v.v%s" % (self.op, em.mode))


def cat(*parts):
    e = parts[0]
    for p in parts[1:]:
        e = Bin("add", e, p)
    return e


class Str(Expr):
    """the text of e: "" + e with the object model, string(e) without it"""

    def __init__(self, e):
        self.e = e

    def emit(self, em):
        if em.objectmodel:
            em.text("")
            self.e.emit(em)
            em.out("add.v.v%s" % em.mode)
        else:
            self.e.emit(em)
            em.out("call.i string, 1")


def text(e):
    return Str(e)


class Cmp(Expr):
    """a KIND b as a bool value (objlt objle objeq objne objge objgt objseq objsne)"""

    def __init__(self, kind, a, b):
        self.kind, self.a, self.b = kind, a, b

    def emit_bool(self, em):
        self.a.emit(em)
        item = _int_item(self.b) if em.typed and not isinstance(self.a, Txt) else None
        if item and self.kind in ("objlt", "objle", "objeq", "objne", "objge", "objgt"):
            em.out(item)
            em.out("cmp.i.v %s" % self.kind[3:])
            return
        self.b.emit(em)
        kind = self.kind if em.objectmodel else self.kind[3:]
        em.out("cmp.v.v %s" % kind)

    def emit(self, em):
        self.emit_bool(em)
        em.out("conv.b.v")


class Typeof(Expr):
    def __init__(self, e):
        self.e = e

    def emit(self, em):
        self.e.emit(em)
        em.out('call.i "@@typeof@@", 1')


class BI(Expr):
    """a built-in function called by name"""

    def __init__(self, name, *args):
        self.name, self.args = name, list(args)

    def emit(self, em):
        _push_args(em, self.args)
        em.out("call.i %s, %d" % (self.name, len(self.args)))


def Str(e):
    """the string built-in in every variant, with or without the object model"""
    return BI("string", e)


class DelProp(Expr):
    """delete obj.name, giving its bool; named=True keeps the object selector
    in both encodings"""

    def __init__(self, obj, name, named=False):
        self.obj, self.name, self.named = obj, name, named

    def emit(self, em):
        if em.keyed and not self.named:
            em.text(self.name)
            self.obj.emit(em)
            em.out("pop.v.del keyval.k")
        else:
            self.obj.emit(em)
            em.out("pop.v.del objval.%s" % self.name)


class DelKey(Expr):
    """delete obj[key], key computed at run time"""

    def __init__(self, obj, key):
        self.obj, self.key = obj, key

    def emit(self, em):
        self.key.emit(em)
        self.obj.emit(em)
        em.out("pop.v.del keyval.k")


class BV(Expr):
    """a built-in variable (argument_count, argument1, undefined...)"""
    simple = True

    def __init__(self, name):
        self.name = name

    def emit(self, em):
        em.out("push.v builtin.%s" % self.name)


class GlobalVar(Expr):
    """global.NAME"""
    simple = True

    def __init__(self, name):
        self.name = name

    def emit(self, em):
        em.out("push.v global.%s" % self.name)


class Lines(Expr):
    """a value pushed by the given lines"""
    simple = True

    def __init__(self, *lines):
        self.lines = lines

    def emit(self, em):
        for line in self.lines:
            em.out(line)


def ref_index(em, idx):
    idx.emit(em)
    em.out("conv.v.i")


class El(Expr):
    """SCOPE.NAME[idx], scope global or local"""

    def __init__(self, scope, name, idx):
        self.scope, self.name, self.idx = scope, name, idx

    def emit(self, em):
        if self.scope == "local":
            em.use_local(self.name)
        ref_index(em, self.idx)
        em.out("push.v %s.%s[]" % (self.scope, self.name))


class SetEl(El):
    """SCOPE.NAME[idx] = e"""

    def __init__(self, scope, name, idx, e):
        super().__init__(scope, name, idx)
        self.e = e

    def emit(self, em):
        self.e.emit(em)
        if self.scope == "local":
            em.use_local(self.name)
        ref_index(em, self.idx)
        em.out("pop.v.v %s.%s[]" % (self.scope, self.name))


def spaced(*parts):
    """the texts of parts joined by spaces ("" + ... with the object model,
    string() of each part without it)"""
    out = [parts[0]]
    for p in parts[1:]:
        out += [Txt(" "), p]
    return _Spaced(out)


class _Spaced(Expr):
    def __init__(self, parts):
        self.parts = parts

    def emit(self, em):
        if em.objectmodel:
            cat(Txt(""), *self.parts).emit(em)
        else:
            cat(*[p if isinstance(p, Txt) else Str(p) for p in self.parts]).emit(em)


# ----------------------------------------------------------------- statements


class Stmt:
    pass


class IGet(Expr):
    """holder.name, holder a local holding an instance id or object index"""

    def __init__(self, holder, name):
        self.holder, self.name = holder, name

    def emit(self, em):
        self.holder.emit(em)
        em.out("conv.v.i")
        em.out("push.v stack.%s" % self.name)


class ISet(Stmt):
    def __init__(self, holder, name, e):
        self.holder, self.name, self.e = holder, name, e

    def emit(self, em):
        self.e.emit(em)
        self.holder.emit(em)
        em.out("conv.v.i")
        em.out("pop.v.v stack.%s" % self.name)


class Set(Stmt):
    """var = e, var a Loc or a Chain"""

    def __init__(self, var, e):
        self.var, self.e = var, e

    def emit(self, em):
        item = _int_item(self.e) if em.typed and isinstance(self.var, Loc) else None
        if item:
            em.out(item)
            em.use_local(self.var.name)
            em.out("pop.v.i local.%s" % self.var.name)
            return
        self.e.emit(em)
        if isinstance(self.var, Chain):
            em.out("pop.v.v chain.%s" % self.var.name)
        else:
            em.use_local(self.var.name)
            em.out("pop.v.v local.%s" % self.var.name)


class SetP(Stmt):
    """obj.name = e"""

    def __init__(self, obj, name, e):
        self.obj, self.name, self.e = obj, name, e

    def emit(self, em):
        self.e.emit(em)
        if em.keyed:
            em.text(self.name)
            self.obj.emit(em)
            em.out("pop.v.v keyval.k")
        else:
            self.obj.emit(em)
            em.out("pop.v.v objval.%s" % self.name)


class SetK(Stmt):
    """obj[key] = e"""

    def __init__(self, obj, key, e):
        self.obj, self.key, self.e = obj, key, e

    def emit(self, em):
        self.e.emit(em)
        self.key.emit(em)
        self.obj.emit(em)
        em.out("pop.v.v keyval.k")


class SetGlobal(Stmt):
    """global.NAME = e"""

    def __init__(self, name, e):
        self.name, self.e = name, e

    def emit(self, em):
        self.e.emit(em)
        em.out("pop.v.v global.%s" % self.name)


class Throw(Stmt):
    """throw e"""

    def __init__(self, e):
        self.e = e

    def emit(self, em):
        self.e.emit(em)
        em.out('call.i "@@throw@@", 1')
        em.out("popz.v")


class Do(Stmt):
    """an expression whose value is dropped"""

    def __init__(self, e):
        self.e = e

    def emit(self, em):
        self.e.emit(em)
        em.out("popz.v")


class Say(Stmt):
    """prints label + ": " + e"""

    def __init__(self, label, e):
        self.label, self.e = label, e

    def emit(self, em):
        em.text(self.label + ": ")
        Str(self.e).emit(em) if not em.objectmodel else self.e.emit(em)
        em.out("add.v.v%s" % em.mode)
        em.out("call.i show_debug_message, 1")
        em.out("popz.v")


def _cond(em, c, false_label):
    if isinstance(c, Cmp):
        c.emit_bool(em)
    else:
        c.emit(em)
        em.out("conv.v.b")
    em.out("bf %s" % false_label)


class If(Stmt):
    def __init__(self, c, then, other=()):
        self.c, self.then, self.other = c, list(then), list(other)

    def emit(self, em):
        l_else, l_end = em.label(), em.label()
        _cond(em, self.c, l_else)
        em.block(self.then)
        em.out("b %s" % l_end)
        em.put_label(l_else)
        em.block(self.other)
        em.put_label(l_end)


class While(Stmt):
    def __init__(self, c, body):
        self.c, self.body = c, list(body)

    def emit(self, em):
        l_top, l_end = em.label(), em.label()
        em.put_label(l_top)
        _cond(em, self.c, l_end)
        em.block(self.body)
        em.out("b %s" % l_top)
        em.put_label(l_end)


def For(var, n, body):
    """for (var = 0; var < n; var++) body"""
    return [Set(Loc(var), Num(0)),
            While(Cmp("objlt", Loc(var), n if isinstance(n, Expr) else Num(n)),
                  list(body) + [Set(Loc(var), Bin("add", Loc(var), Num(1)))])]


class ForIn(Stmt):
    """for (var in obj) body"""

    def __init__(self, var, obj, body):
        self.var, self.obj, self.body = var, obj, list(body)

    def emit(self, em):
        it = em.temp()
        l_top, l_end = em.label(), em.label()
        self.obj.emit(em)
        em.out('call.i "@@ForInIterator@@", 1')
        em.out("pop.v.v local.%s" % it)
        em.put_label(l_top)
        em.out("push.v local.%s" % it)
        em.out('call.i "@@ForInIteratorGetNext@@", 1')
        em.use_local(self.var)
        em.out("pop.v.v local.%s" % self.var)
        em.out("push.v local.%s" % self.var)
        em.out('call.i "@@typeof@@", 1')
        em.text("undefined")
        em.out("cmp.v.v objseq")
        em.out("bt %s" % l_end)
        em.block(self.body)
        em.out("b %s" % l_top)
        em.put_label(l_end)
        em.out("push.v local.%s" % it)
        em.out('call.i "@@ForInIteratorDelete@@", 1')
        em.out("popz.v")


class Try(Stmt):
    """try { body } catch (var) { handler }"""

    def __init__(self, body, var, handler):
        self.body, self.var, self.handler = list(body), var, list(handler)

    def emit(self, em):
        l_catch, l_end = em.label(), em.label()
        em.out("push.i -1")
        em.out("conv.i.v")
        em.out("push.i @%s" % l_catch)
        em.out("conv.i.v")
        em.out('call.i "@@try_hook@@", 2')
        em.out("popz.v")
        em.block(self.body)
        em.out('call.i "@@try_unhook@@", 0')
        em.out("popz.v")
        em.out("b %s" % l_end)
        em.put_label(l_catch)
        em.use_local(self.var)
        em.out("pop.v.v local.%s" % self.var)
        em.out('call.i "@@try_unhook@@", 0')
        em.out("popz.v")
        em.out('call.i "@@finish_catch@@", 0')
        em.out("popz.v")
        em.block(self.handler)
        em.put_label(l_end)


class Ret(Stmt):
    def __init__(self, e):
        self.e = e

    def emit(self, em):
        self.e.emit(em)
        em.out("ret.v")


class Raw(Stmt):
    """assembly lines as they are"""

    def __init__(self, *lines):
        self.lines = lines

    def emit(self, em):
        for line in self.lines:
            em.out(line)


def key_order_funcs():
    """fn_sorted(o): Object.keys(o).sort().join(","); fn_forin(o): the names
    for-in gives, each followed by ","; fn_agree(o): whether for-in and
    Object.keys give the same names in the same order (the order is the
    property table's, so games check names sorted and orders only agreeing)"""
    keys = lambda o: Meth(Glob("Object"), "keys", o)
    return [
        Func("fn_sorted", 1, [], [Ret(Meth(Meth(keys(Arg(0)), "sort"), "join", Txt(",")))]),
        Func("fn_forin", 1, ["s", "name"], [
            Set(Loc("s"), Txt("")),
            ForIn("name", Arg(0), [Set(Loc("s"), cat(Loc("s"), Loc("name"), Txt(",")))]),
            Ret(Loc("s"))]),
        Func("fn_agree", 1, [], [
            Ret(Cmp("objseq", CallOn(This(), Fn("fn_forin"), Arg(0)),
                    cat(Meth(keys(Arg(0)), "join", Txt(",")), Txt(","))))]),
    ]


# ------------------------------------------------------------------- writing


class Func:
    """A function of the game. locals lists its locals in slot order: a
    closure that reads its maker's locals through Chain names them at the
    same places. flags: 1 uses its Arguments object, 2 keeps its locals
    after it returns (every maker of a closure)."""

    def __init__(self, name, args, locals_, body, flags=0):
        self.name, self.args, self.locals = name, args, list(locals_)
        self.body, self.flags = list(body), flags


class Emitter:
    def __init__(self, keyed, objectmodel, typed=False):
        self.keyed, self.objectmodel, self.typed = keyed, objectmodel, typed
        self.mode = " mode=1" if objectmodel else ""
        self.lines = []
        self.labels = 0

    def out(self, line):
        self.lines.append("    " + line)

    def text(self, t):
        t = t.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n")
        self.out('push.s "%s"' % t)
        self.out("conv.s.v")

    def label(self):
        self.labels += 1
        return "L%d" % self.labels

    def put_label(self, name):
        self.lines.append(name + ":")

    def temp(self):
        name = "t%d" % self.temps
        self.temps += 1
        self.use_local(name)
        return name

    def use_local(self, name):
        # "arguments" is every function's slot 0 already
        if name != "arguments" and name not in self.locals:
            self.locals.append(name)

    def prop_get(self, obj, name):
        if self.keyed:
            self.text(name)
            obj.emit(self)
            self.out("push.v keyval.k")
        else:
            obj.emit(self)
            self.out("push.v objval.%s" % name)

    def block(self, stmts):
        for s in stmts:
            if isinstance(s, list):
                self.block(s)
            else:
                s.emit(self)

    def body(self, header, locals_, stmts):
        """header lines, then .local, then the code"""
        self.locals = list(locals_)
        self.temps = 0
        start = len(self.lines)
        self.block(stmts)
        code = self.lines[start:]
        del self.lines[start:]
        self.lines += header
        if self.locals:
            self.lines.append(".local " + " ".join(self.locals))
        self.lines += code


def game(name, comment, funcs, main, keyed, major=1, objectmodel=True, typed=False,
         events=(), objects=()):
    """The game's text. events: further (".event ...", statements) of
    obj_main after its create event; given any, the create event no longer
    ends the game and their code must. objects: lines of further objects and
    their events (raw assembly), written before the room."""
    em = Emitter(keyed, objectmodel, typed)
    em.lines += ["; " + line for line in comment]
    em.lines.append('.game name="%s" width=64 height=64%s%s'
                    % (name, " objectmodel=1" if objectmodel else "",
                       " major=2" if major >= 2 else ""))
    em.lines += [".script scr_lib", "    b lib_end"]
    for f in funcs:
        tail = [] if f.body and isinstance(f.body[-1], Ret) else [Ret(Num(0))]
        em.body([".func %s args=%d flags=%d" % (f.name, f.args, f.flags)], f.locals,
                f.body + tail)
    em.lines += ["lib_end:", "    exit.i", "", ".object obj_main", ".event create"]
    em.body([], [], main + ([] if events else [Do(BI("game_end"))]))
    for header, stmts in events:
        em.lines.append(header)
        em.body([], [], stmts)
    if objects:
        em.lines += [""] + list(objects)
    em.lines += ["", ".room rm_main width=64 height=64", ".instance obj_main 0 0"]
    return "\n".join(em.lines) + "\n"


HEAD = ["Attempting to set gamepadcount to 12", "Sound_Init()", "Wave_Init()"]
TAIL = ["**********************************.", "Entering main loop.",
        "**********************************.", "Attempting to set gamepadcount to 0"]
STATS = ["-" * 63, "minFPS, maxFPS, avgFPS", "<figures>", "-" * 63]


def expected_text(lines):
    return "\n".join(HEAD + lines + TAIL + STATS + STATS) + "\n"


VARIANTS = {  # test name suffix: (keyed, major, object model)
    "v1": (False, 1, None),
    "v2": (True, 2, None),
    # a game without the object model played again with it
    "om": (False, 1, True),
    # v2 with typed operators on whole constants
    "t2": (True, 2, None),
}
TYPED = {"t2"}


def write_game(path, source):
    """Writes a game's source where the build assembles it."""
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(source)


def main(argv, name, comment, funcs, main_code, here, expected, objectmodel=True,
         variants=("v1", "v2")):
    """make_game.py VARIANT OUTPUT writes that variant's game (at build
    time); without arguments it writes expected (the lines the game prints,
    worked out by hand) as the expected.txt of each variant."""
    if len(argv) == 3:
        keyed, major, model = VARIANTS[argv[1]]
        src = game("%s_%s" % (name, argv[1]), comment, funcs, main_code, keyed, major,
                   objectmodel if model is None else model, argv[1] in TYPED)
        write_game(argv[2], src)
        return
    group = os.path.dirname(here)
    for variant in variants:
        folder = os.path.join(group, "%s_%s" % (name, variant))
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, "expected.txt"), "w", encoding="utf-8") as f:
            f.write(expected_text(expected))


def run_maker(argv, here, name, variants, source, expected_of):
    """The command line of a maker whose variants print different lines:
    make_game.py VARIANT OUTPUT writes source(VARIANT) there (at build
    time); without arguments, expected_of(variant) (the whole text) becomes
    the expected.txt of each variant's folder, NAME_VARIANT beside here."""
    if len(argv) == 3:
        write_game(argv[2], source(argv[1]))
        return
    for variant in variants:
        folder = os.path.join(os.path.dirname(here), "%s_%s" % (name, variant))
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, "expected.txt"), "w", encoding="utf-8") as f:
            f.write(expected_of(variant))


def fatal_report(event, obj, message, entry, line, text):
    """The lines a fatal runtime error prints (with -noerrors, which ends
    the game): the event and object, the message, where it happened (the
    line of the source with its includes expanded, and that line's text)
    and the one-frame call stack."""
    return [
        "ERROR!!! :: " + "#" * 92,
        "FATAL ERROR in",
        "action number 1",
        "of %s" % event,
        "for object %s:" % obj,
        "",
        "",
        message,
        " at %s (line %d) - %s" % (entry, line, text),
        "#" * 92,
        "-" * 92,
        "stack frame is",
        "%s (line %d)" % (entry, line),
        "",
    ]


def last_line_of(source, text, here):
    """the number of the last line that is text in source, counted with
    its includes (named relative to here) expanded, as the debug symbols
    count them"""
    lines = []
    for line in source.split("\n"):
        if line.startswith(".include "):
            with open(os.path.join(here, line.split('"')[1]), encoding="utf-8") as f:
                lines += f.read().rstrip("\n").split("\n")
        else:
            lines.append(line)
    return [n for n, line in enumerate(lines, 1) if line == text][-1]
