"""What the made games' writers share (their make_game.py): the text of a
game made of lines, some in the "@" forms below, written in the two
encodings a compiler may emit for the same code.

  @get OBJ PROP      push OBJ.PROP (OBJ a local, or "this")
  @call OBJ M N      OBJ.M(the N values pushed, last first)
  @op OP N           top = top OP N
  @cmp KIND N        top KIND N as a bool item
  @num N             push the number N as a value
  @zero VAR          VAR = 0
  @inc VAR           VAR = VAR + 1
"""
def form(encoding, op, a):
    """The two encodings a compiler may emit for the same code: "typed"
    (integer constants as typed int32 operands, properties through the
    object selector) and "reals" (every constant a real value, properties
    through constant string keys)."""
    typed = encoding == "typed"
    obj = "call.i \"@@This@@\", 0" if a and a[0] == "this" else f"push.v local.{a[0]}" if a else ""
    key = lambda name: [f'push.s "{name}"', "conv.s.v"]
    if op == "get":
        return [obj, f"push.v objval.{a[1]}"] if typed else key(a[1]) + [obj, "push.v keyval.k"]
    if op == "call":
        if typed:
            return [obj, obj, f"push.v objval.{a[1]}", f"callv.v {a[2]}"]
        return [obj] + key(a[1]) + [obj, "push.v keyval.k", f"callv.v {a[2]}"]
    if op == "op":
        return [f"push.i {a[1]}", f"{a[0]}.i.v MODE"] if typed else [f"push.d {a[1]}", "conv.d.v", f"{a[0]}.v.v MODE"]
    if op == "cmp":
        return [f"push.i {a[1]}", f"cmp.i.v {a[0]}"] if typed else [f"push.d {a[1]}", "conv.d.v", f"cmp.v.v {a[0]}"]
    if op == "num":
        return [f"pushi.e {a[0]}", "conv.i.v"] if typed else [f"push.d {a[0]}", "conv.d.v"]
    if op == "zero":
        return ["pushi.e 0", f"pop.v.i local.{a[0]}"] if typed else ["push.d 0", "conv.d.v", f"pop.v.v local.{a[0]}"]
    if op == "inc":
        return [f"push.v local.{a[0]}"] + (["push.i 1", "add.i.v MODE"] if typed else ["push.d 1", "conv.d.v", "add.v.v MODE"]) + [f"pop.v.v local.{a[0]}"]
    raise SystemExit(f"unknown form @{op}")


def encode(lines, encoding, mode):
    """The game text: each "@" line written in the encoding's form; MODE is
    the object-model arithmetic mode of the operators (empty in a classic
    game)."""
    out = []
    for line in lines:
        if line.strip().startswith("@"):
            words = line.strip()[1:].split()
            out += ["    " + x for x in form(encoding, words[0], words[1:])]
        else:
            out.append(line)
    return "\n".join(out).replace(" MODE", mode).replace(" mode=1", mode) + "\n"



def write(lines, encoding, mode, output):
    """Writes the game to output (its folder made when missing)."""
    import os

    os.makedirs(os.path.dirname(output) or ".", exist_ok=True)
    with open(output, "w", encoding="utf-8") as f:
        f.write(encode(lines, encoding, mode))


def say_lines(label, var):
    """Lines printing "label: " and the local var's value as text."""
    return [f'    push.s "{label}: "', "    conv.s.v", f"    push.v local.{var}", "    call.i string, 1", "    add.v.v",
            "    call.i show_debug_message, 1", "    popz.v"]


def hash_step_lines(acc, value_lines):
    """Lines folding the value value_lines push into the local acc:
    acc = (acc * 31 + value) mod 1000003."""
    return ([f"    push.v local.{acc}", "    @op mul 31"] + list(value_lines) +
            ["    add.v.v", "    @op mod 1000003", f"    pop.v.v local.{acc}"])
