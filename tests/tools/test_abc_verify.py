"""Tests of the ABC verifier: the blocks Haxe writes pass, and copies of them
broken in one place each fail with the message that names the fault."""

import os
import random
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import abc_verify as abcv  # noqa: E402

HAXE_SOURCES = os.path.join(HERE, "..", "data", "haxe")


def haxe(out, main, version, *extra):
    """Compiles one of the Haxe test programs into a movie."""
    haxe_bin = shutil.which("haxe")
    if haxe_bin is None:
        raise AssertionError("haxe is not installed (./setup installs it)")
    run = subprocess.run([haxe_bin, "-cp", HAXE_SOURCES, "-main", main,
                          "-swf", out, "-swf-version", str(version)] + list(extra),
                         capture_output=True, text=True)
    if run.returncode != 0:
        raise AssertionError("haxe failed:\n" + run.stdout + run.stderr)
    return out


class Movies:
    """The test programs compiled once for all tests."""
    folder = None

    @classmethod
    def get(cls):
        if cls.folder is None:
            cls.folder = tempfile.mkdtemp(prefix="abc-verify-")
            d = cls.folder
            cls.swf9 = haxe(os.path.join(d, "v9.swf"), "app.Main", 9)
            cls.swf10 = haxe(os.path.join(d, "v10.swf"), "app.Main10", 10)
            cls.swf10_debug = haxe(os.path.join(d, "v10d.swf"), "app.Main10", 10,
                                   "-debug")
            cls.swf10_plain = haxe(os.path.join(d, "v10u.swf"), "app.Main10", 10,
                                   "-D", "no-swf-compress")
        return cls

    @classmethod
    def cleanup(cls):
        if cls.folder:
            shutil.rmtree(cls.folder, ignore_errors=True)
            cls.folder = None


def tearDownModule():
    Movies.cleanup()


def read(path):
    with open(path, "rb") as f:
        return f.read()


def u30(value, width=None):
    """A variable-length number, padded to width bytes when asked."""
    out = bytearray()
    while True:
        b = value & 0x7F
        value >>= 7
        out.append(b | 0x80)
        if not value and (width is None or len(out) >= width):
            break
    out[-1] &= 0x7F
    return bytes(out)


def widest(width):
    """The largest number a variable-length field of width bytes holds."""
    return (1 << (7 * width)) - 1


def patch(data, span, new):
    return data[:span[0]] + new + data[span[1]:]


def checked(block):
    abc = abcv.parse_abc(block)
    assert abcv.check_abc(abc) == []
    return abc


def reached(body):
    """The instructions of a body a path reaches (checked blocks only)."""
    return [body.instructions[k] for k in sorted(body.reached)]


# --- the broken copies -------------------------------------------------------
#
# Each takes the sound block parsed and checked, and returns the broken block
# and the message (or a pattern of it) the verifier must give.

def code_pos(body, ins, skip=0):
    return body.code_start + ins.offset + skip


def string_index_past_the_end(abc):
    # The first index past the end: the count of the pool.
    n = len(abc.strings)
    for b in abc.bodies:
        for ins in b.instructions:
            width = ins.size - 1
            if ins.name == "pushstring" and len(u30(n)) <= width:
                start = code_pos(b, ins, 1)
                return (patch(abc.data, (start, start + width), u30(n, width)),
                        "method %d body: offset %d: pushstring: string index %d "
                        "out of range (1..%d)" % (b.method, ins.offset, n, n - 1))


def multiname_index_past_the_end(abc):
    n = len(abc.multinames)
    for i, m in enumerate(abc.methods):
        span = m.at["return_type"]
        return (patch(abc.data, span, u30(n)),
                "method %d return type: multiname index %d out of range (1..%d)"
                % (i, n, n - 1))


def class_name_not_a_qname(abc):
    span = abc.instances[0].at["name"]
    width = span[1] - span[0]
    for i, m in enumerate(abc.multinames[1:], 1):
        if m.kind == abcv.MULTINAME and len(u30(i)) <= width:
            return (patch(abc.data, span, u30(i, width)),
                    "instance 0 name: multiname %d is a Multiname, not a QName "
                    "or QNameA" % i)


def redirect_a_branch(abc, choose_target, message):
    """The first branch a path reaches, sent to choose_target(body)."""
    for b in abc.bodies:
        for ins in reached(b):
            if ins.name == "jump" or ins.name.startswith("if"):
                target = choose_target(b)
                new = struct.pack("<i", target - (ins.offset + ins.size))[:3]
                start = code_pos(b, ins, 1)
                return (patch(abc.data, (start, start + 3), new),
                        "method %d body: offset %d: branch target %d %s"
                        % (b.method, ins.offset, target, message(b)))


def branch_into_an_instruction(abc):
    return redirect_a_branch(
        abc, lambda b: [i for i in b.instructions if i.size >= 2][0].offset + 1,
        lambda b: "not an instruction start")


def branch_to_the_end_of_the_code(abc):
    return redirect_a_branch(abc, lambda b: b.code_length,
                             lambda b: "outside the code (length %d)" % b.code_length)


def stack_underflow(abc):
    for b in abc.bodies:
        if b.instructions[0].name == "getlocal_0":
            start = code_pos(b, b.instructions[0])
            return (patch(abc.data, (start, start + 1), b"\x29"),
                    "method %d body: offset 0: stack underflow: pop takes 1, "
                    "the stack holds 0" % b.method)


def max_stack_too_small(abc):
    for b in abc.bodies:
        if 2 <= b.deepest_stack < 128:
            return (patch(abc.data, b.at["max_stack"], u30(b.deepest_stack - 1)),
                    re.compile(r"method %d body: offset \d+: stack depth %d above "
                               r"max_stack %d after \w+"
                               % (b.method, b.deepest_stack, b.deepest_stack - 1)))


def exception_past_the_code(abc):
    for b in abc.bodies:
        if b.exceptions:
            span = b.exceptions[0].at["to"]
            bad = widest(span[1] - span[0])
            if bad > b.code_length:
                return (patch(abc.data, span, u30(bad)),
                        "method %d body: exception 0: to %d past the end of the "
                        "code (length %d)" % (b.method, bad, b.code_length))


def handler_inside_an_instruction(abc):
    for b in abc.bodies:
        if b.exceptions:
            span = b.exceptions[0].at["target"]
            wide = [i for i in b.instructions if i.size >= 2]
            target = wide[0].offset + 1
            return (patch(abc.data, span, u30(target, span[1] - span[0])),
                    "method %d body: exception 0: target %d not an instruction "
                    "start" % (b.method, target))


def handler_entered_with_a_wrong_stack(abc):
    for b in abc.bodies:
        if b.exceptions:
            span = b.exceptions[0].at["target"]
            return (patch(abc.data, span, u30(0, span[1] - span[0])),
                    "method %d body: offset 0: stack depth 0 on entry but an "
                    "exception handler starts here with 1" % b.method)


def register_past_local_count(names):
    """local_count lowered to the register an instruction of the names
    uses first, where that leaves the parameters their registers."""
    def breakage(abc):
        for b in abc.bodies:
            params = abc.methods[b.method].param_count + 2
            for ins in b.instructions:
                if ins.name in names:
                    reg = ins.operands[0] if ins.operands else int(ins.name[-1])
                    if params <= reg < 128:
                        return (patch(abc.data, b.at["local_count"], u30(reg)),
                                "method %d body: offset %d: %s: register %d not "
                                "below local_count %d"
                                % (b.method, ins.offset, ins.name, reg, reg))
    breakage.__name__ = "register_past_local_count_" + "_".join(sorted(names))
    return breakage


def scope_past_max_scope_depth(abc):
    for b in abc.bodies:
        if b.deepest_scope > b.init_scope_depth and b.max_scope_depth < 128:
            deepest = b.deepest_scope
            return (patch(abc.data, b.at["max_scope_depth"], u30(deepest - 1)),
                    re.compile(r"method %d body: offset \d+: scope depth %d above "
                               r"max_scope_depth %d after (pushscope|pushwith)"
                               % (b.method, deepest, deepest - 1)))


def code_runs_off_the_end(abc):
    for b in abc.bodies:
        last = b.instructions[-1]
        if last.name == "returnvoid" and len(b.instructions) - 1 in b.reached:
            start = code_pos(b, last)
            return (patch(abc.data, (start, start + 1), b"\x02"),
                    "method %d body: offset %d: execution runs past the end of "
                    "the code after nop" % (b.method, last.offset))


def activation_without_its_flag(abc):
    for b in abc.bodies:
        m = abc.methods[b.method]
        for ins in b.instructions:
            if ins.name == "newactivation":
                flags = bytes([m.flags & ~abcv.METHOD_NEED_ACTIVATION])
                return (patch(abc.data, m.at["flags"], flags),
                        "method %d body: offset %d: newactivation in a method "
                        "without NEED_ACTIVATION" % (b.method, ins.offset))


def two_bodies_for_one_method(abc):
    first, second = abc.bodies[0], abc.bodies[1]
    span = first.at["method"]
    return (patch(abc.data, span, u30(second.method, span[1] - span[0])),
            ["method body 1: method %d already has body 0" % second.method,
             "method %d: no body" % first.method])


def traits_of(abc):
    for owner in abc.instances + abc.classes + abc.scripts:
        yield owner.traits


def slot_id_taken_twice(abc):
    for traits in traits_of(abc):
        slots = [(i, t) for i, t in enumerate(traits) if getattr(t, "slot_id", 0)]
        if len(slots) >= 2:
            (i, first), (j, second) = slots[:2]
            span = second.at["slot_id"]
            if len(u30(first.slot_id)) <= span[1] - span[0]:
                return (patch(abc.data, span, u30(first.slot_id, span[1] - span[0])),
                        re.compile(r".* trait %d: slot id %d already taken by "
                                   r"trait %d" % (j, first.slot_id, i)))


def name_declared_twice(abc):
    for traits in traits_of(abc):
        methods = [(i, t) for i, t in enumerate(traits)
                   if t.kind == abcv.TRAIT_METHOD]
        if len(methods) >= 2:
            (i, first), (j, second) = methods[:2]
            span = second.at["name"]
            if len(u30(first.name)) <= span[1] - span[0]:
                name = abc.strings[abc.multinames[first.name].name]
                return (patch(abc.data, span, u30(first.name, span[1] - span[0])),
                        re.compile(r".* trait %d: name '%s' already declared by "
                                   r"trait %d" % (j, re.escape(name), i)))


def local_name(abc, index):
    return abc.strings[abc.multinames[index].name]


def instance_named(abc, name):
    for i, inst in enumerate(abc.instances):
        if local_name(abc, inst.name) == name:
            return i, inst
    return None, None


def override_not_marked(abc):
    i, square = instance_named(abc, "Square")
    for t in square.traits if square else ():
        if t.attrs & abcv.TRAIT_ATTR_OVERRIDE:
            span = t.at["kind"]
            return (patch(abc.data, span, bytes([t.kind | (t.attrs & ~abcv.TRAIT_ATTR_OVERRIDE) << 4])),
                    "instance %d trait '%s': illegal override: the base has this member and it "
                    "is not marked override" % (i, local_name(abc, t.name)))


def interface_method_missing(abc):
    # Shape's area renamed to a public name no class has: Area's area is
    # not implemented, and Square's override overrides nothing.
    i, shape = instance_named(abc, "Shape")
    j, _ = instance_named(abc, "Square")
    taken = {local_name(abc, t.name) for inst in abc.instances for t in inst.traits}
    for t in shape.traits if shape else ():
        if local_name(abc, t.name) != "area":
            continue
        for k, m in enumerate(abc.multinames):
            if k and m.kind == abcv.QNAME and abc.namespaces[m.ns].kind == 0x16 \
                    and not abc.strings[abc.namespaces[m.ns].name] \
                    and abc.strings[m.name] not in taken and len(u30(k)) <= t.at["name"][1] - t.at["name"][0]:
                span = t.at["name"]
                return (patch(abc.data, span, u30(k, span[1] - span[0])),
                        ["instance %d: interface 'Area' method 'area' is not implemented" % i,
                         "instance %d trait 'area': marked override but no base has the member" % j])


def private_namespace_of_two_classes(abc):
    # The public namespace made private: Shape's and Square's members then
    # share one private namespace.
    i, shape = instance_named(abc, "Square")
    for t in shape.traits if shape else ():
        ns = abc.multinames[t.name].ns
        if abc.namespaces[ns].kind == 0x16:
            start = abc.namespaces[ns].at["name"][0] - 1
            return (patch(abc.data, (start, start + 1), bytes([0x05])),
                    re.compile(r"instance %d trait '.*': private namespace %d is also instance \d+'s" % (i, ns)))


def defined_after_the_class(what):
    """A class's base (or one of its interfaces) made to name a class that
    the block defines after it: the player cannot find that one when it
    defines the class."""
    def breakage(abc):
        for i, inst in enumerate(abc.instances):
            spans = [inst.at["super_name"]] if what == "base" else inst.interface_at
            for span in spans:
                for j in range(i + 1, len(abc.instances)):
                    later = abc.instances[j]
                    if len(u30(later.name)) <= span[1] - span[0]:
                        return (patch(abc.data, span, u30(later.name, span[1] - span[0])),
                                "instance %d: %s '%s' is defined after the class (instance %d)"
                                % (i, what, local_name(abc, later.name), j))
    breakage.__name__ = what + "_defined_after_the_class"
    return breakage


def unknown_opcode(abc):
    b = abc.bodies[0]
    ins = b.instructions[-1]
    start = code_pos(b, ins)
    return (patch(abc.data, (start, start + 1), b"\xff"),
            "method %d body: offset %d: unknown opcode 0xFF" % (b.method, ins.offset))


def block_cut_short(abc):
    return (abc.data[:len(abc.data) // 2], re.compile(r"truncated: .* at byte \d+, \d+ left"))


def bytes_after_the_block(abc):
    return abc.data + b"\0\0", "2 stray bytes after the last method body"


BREAKAGES = [
    string_index_past_the_end, multiname_index_past_the_end,
    class_name_not_a_qname, branch_into_an_instruction,
    branch_to_the_end_of_the_code, stack_underflow,
    max_stack_too_small, exception_past_the_code, handler_inside_an_instruction,
    handler_entered_with_a_wrong_stack,
    register_past_local_count({"getlocal_2", "getlocal_3", "setlocal_2",
                               "setlocal_3"}),
    register_past_local_count({"getlocal", "setlocal", "kill", "hasnext2",
                               "inclocal_i", "declocal_i"}),
    scope_past_max_scope_depth, code_runs_off_the_end,
    activation_without_its_flag, two_bodies_for_one_method, slot_id_taken_twice,
    name_declared_twice, override_not_marked, interface_method_missing,
    private_namespace_of_two_classes, defined_after_the_class("base"),
    defined_after_the_class("interface"), unknown_opcode,
    block_cut_short, bytes_after_the_block,
]


def first_block(path):
    blocks = abcv.abc_blocks(read(path))
    assert len(blocks) == 1
    return blocks[0]


def as_tag_72(movie):
    """An uncompressed movie with its DoABC tag rewritten as a tag 72."""
    body = abcv.swf_body(movie)
    blk = abcv.abc_blocks(movie)[0]
    header = struct.unpack_from("<H", body, blk.offset)[0]
    length = header & 0x3F
    head = 2 if length < 0x3F else 6
    if length == 0x3F:
        length = struct.unpack_from("<I", body, blk.offset + 2)[0]
    tag = struct.pack("<HI", (72 << 6) | 0x3F, len(blk.data)) + blk.data
    out = body[:blk.offset] + tag + body[blk.offset + head + length:]
    return b"FWS" + out[3:4] + struct.pack("<I", len(out)) + out[8:]


class HaxeMoviesPass(unittest.TestCase):
    def test_every_movie_verifies(self):
        m = Movies.get()
        for path in (m.swf9, m.swf10, m.swf10_debug, m.swf10_plain):
            with self.subTest(movie=os.path.basename(path)):
                self.assertEqual(abcv.verify_file(path), [])

    def test_the_programs_hold_what_the_checks_are_for(self):
        abc = checked(first_block(Movies.get().swf10).data)
        ops = {i.name for b in abc.bodies for i in b.instructions}
        self.assertLessEqual({"lookupswitch", "newfunction", "jump", "iffalse",
                              "throw", "pushscope", "applytype", "hasnext2"}, ops)
        self.assertTrue(any(len(b.exceptions) >= 2 for b in abc.bodies))
        self.assertTrue(any(m.flags & abcv.METHOD_HAS_OPTIONAL for m in abc.methods))
        # Every body reached to its stack and scope peaks, and those are
        # what Haxe itself declares.
        for b in abc.bodies:
            self.assertEqual(b.deepest_stack, b.max_stack, "method %d" % b.method)
            self.assertLessEqual(b.deepest_scope, b.max_scope_depth)

    def test_movies_compressed_plain_and_with_a_tag_72_hold_the_same_block(self):
        movie = read(Movies.get().swf10_plain)
        self.assertEqual(movie[:3], b"FWS")
        plain = abcv.abc_blocks(movie)
        self.assertEqual([b.tag for b in plain], [82])
        packed = b"CWS" + movie[3:8] + zlib.compress(movie[8:])
        old = as_tag_72(movie)
        for data, tag in ((packed, 82), (old, 72)):
            with self.subTest(tag=tag, signature=data[:3]):
                blocks = abcv.abc_blocks(data)
                self.assertEqual([(b.tag, b.data) for b in blocks],
                                 [(tag, plain[0].data)])
                self.assertEqual(abcv.verify_bytes(data), [])
        self.assertEqual(abcv.verify_bytes(plain[0].data), [])


class BrokenBlocksFail(unittest.TestCase):
    def test_each_breakage_gives_its_message(self):
        good = first_block(Movies.get().swf10).data
        for breakage in BREAKAGES:
            with self.subTest(breakage.__name__):
                abc = checked(good)
                made = breakage(abc)
                self.assertIsNotNone(made, "the program has no place for it")
                bad, expected = made
                errors = abcv.verify_bytes(bad)
                for one in expected if isinstance(expected, list) else [expected]:
                    if isinstance(one, str):
                        self.assertIn(one, errors)
                    else:
                        self.assertTrue(any(one.fullmatch(e) for e in errors),
                                        "%s not in %s" % (one.pattern, errors))

    def test_entry_zero_gives_a_default_value_but_no_operand(self):
        abc = checked(first_block(Movies.get().swf10).data)
        option = next((m, j) for m in abc.methods
                      for j, (_, kind) in enumerate(m.options) if kind == 0x03)
        span = option[0].option_at[option[1]]
        self.assertEqual(abcv.verify_bytes(
            patch(abc.data, span, u30(0, span[1] - span[0]))), [])
        b, ins = next((b, i) for b in abc.bodies for i in reached(b)
                      if i.name == "pushint")
        start = code_pos(b, ins, 1)
        bad = patch(abc.data, (start, start + ins.size - 1), u30(0, ins.size - 1))
        self.assertIn("method %d body: offset %d: pushint: integer index 0 out of "
                      "range (1..%d)" % (b.method, ins.offset, len(abc.ints) - 1),
                      abcv.verify_bytes(bad))

    def test_damaged_blocks_give_messages_never_a_crash(self):
        good = first_block(Movies.get().swf10).data
        rng = random.Random(49)
        for _ in range(300):
            bad = bytearray(good)
            for _ in range(rng.randint(1, 4)):
                bad[rng.randrange(len(bad))] = rng.randrange(256)
            errors = abcv.verify_bytes(bytes(bad[:rng.randrange(len(bad) // 2,
                                                                len(bad) + 1)]))
            self.assertTrue(all(isinstance(e, str) for e in errors))

    def test_a_broken_block_in_a_movie_is_named_by_its_tag(self):
        movie = read(Movies.get().swf10_plain)
        blk = abcv.abc_blocks(movie)[0]
        bad, expected = stack_underflow(checked(blk.data))
        start = movie.index(blk.data)
        broken = movie[:start] + bad + movie[start + len(bad):]
        self.assertIn("DoABC tag 82 '%s' at byte %d: %s"
                      % (blk.name, blk.offset, expected),
                      abcv.verify_bytes(broken))

    def test_files_that_are_no_movie_or_hold_no_code(self):
        movie = read(Movies.get().swf10_plain)
        no_code = movie[:abcv.abc_blocks(movie)[0].offset] + b"\0\0"
        cases = [
            (b"CWS\x0a\0\0\0\0garbage", re.compile(r"CWS movie does not inflate: .*")),
            (b"ZWS\x0d" + movie[4:], re.compile(r"an LZMA-compressed movie .*")),
            (no_code, "no DoABC tag in the movie"),
            (b"\x10\0\x2e\0", re.compile(r"truncated: the integer pool .*")),
        ]
        for data, expected in cases:
            with self.subTest(data=data[:12]):
                errors = abcv.verify_bytes(data)
                self.assertEqual(len(errors), 1, errors)
                if isinstance(expected, str):
                    self.assertEqual(errors[0], expected)
                else:
                    self.assertRegex(errors[0], expected)


class CommandLine(unittest.TestCase):
    def run_tool(self, *args):
        return subprocess.run([sys.executable, os.path.join(HERE, "abc_verify.py")]
                              + list(args), capture_output=True, text=True)

    def test_a_sound_movie_prints_ok_and_a_broken_block_its_errors(self):
        m = Movies.get()
        run = self.run_tool(m.swf10)
        self.assertEqual((run.returncode, run.stdout), (0, "OK\n"))
        bad, expected = stack_underflow(checked(first_block(m.swf10).data))
        path = os.path.join(m.folder, "broken.abc")
        with open(path, "wb") as f:
            f.write(bad)
        run = self.run_tool(path)
        self.assertEqual(run.returncode, 1)
        self.assertIn(expected, run.stdout.splitlines())
        run = self.run_tool(os.path.join(m.folder, "missing.swf"))
        self.assertEqual(run.returncode, 2)


if __name__ == "__main__":
    unittest.main()
