#!/usr/bin/env python3
"""Reads and verifies ActionScript byte code (ABC) blocks.

An independent check of the ABC blocks the script compiler writes, written
from the published AVM2 file format and instruction set and sharing no code
with the compiler. It reads a SWF movie (FWS or CWS; every DoABC tag, codes
82 and 72) or a raw .abc file, parses the whole block (version, the seven
constant pools, methods, metadata, instances, classes, scripts, method
bodies with their exceptions and traits) and checks:

  - every index is in range and names an entry of the right kind;
  - the code decodes into whole instructions, and every branch and
    lookupswitch target is an instruction start inside the code;
  - on every path the operand stack depth is the same where paths meet,
    never negative and never above max_stack; the scope depth stays
    between init_scope_depth and max_scope_depth; no path runs off the end;
  - registers are below local_count;
  - exception ranges and targets lie inside the code on instruction starts,
    and a handler is entered with the one value the player pushes.

Command line: abc_verify.py FILE... prints "OK" and exits 0, or prints one
error a line and exits 1 (2 when a file cannot be read).

As a module: verify_file(path) and verify_bytes(data) return the list of
error messages; parse_abc(block) returns the parsed block (field positions
included, for tests that corrupt a block on purpose) and check_abc(abc)
checks it.
"""

import struct
import sys
import zlib

# --- constants of the format -------------------------------------------------

NAMESPACE_KINDS = {
    0x08: "Namespace",
    0x16: "PackageNamespace",
    0x17: "PackageInternalNs",
    0x18: "ProtectedNamespace",
    0x19: "ExplicitNamespace",
    0x1A: "StaticProtectedNs",
    0x05: "PrivateNs",
}

QNAME, QNAMEA = 0x07, 0x0D
RTQNAME, RTQNAMEA = 0x0F, 0x10
RTQNAMEL, RTQNAMELA = 0x11, 0x12
MULTINAME, MULTINAMEA = 0x09, 0x0E
MULTINAMEL, MULTINAMELA = 0x1B, 0x1C
TYPENAME = 0x1D

MULTINAME_KINDS = {
    QNAME: "QName", QNAMEA: "QNameA",
    RTQNAME: "RTQName", RTQNAMEA: "RTQNameA",
    RTQNAMEL: "RTQNameL", RTQNAMELA: "RTQNameLA",
    MULTINAME: "Multiname", MULTINAMEA: "MultinameA",
    MULTINAMEL: "MultinameL", MULTINAMELA: "MultinameLA",
    TYPENAME: "TypeName",
}

# How many operands a name of each kind takes from the stack at run time.
RUNTIME_PARTS = {RTQNAME: 1, RTQNAMEA: 1, RTQNAMEL: 2, RTQNAMELA: 2,
                 MULTINAMEL: 1, MULTINAMELA: 1}

METHOD_NEED_ARGUMENTS = 0x01
METHOD_NEED_ACTIVATION = 0x02
METHOD_NEED_REST = 0x04
METHOD_HAS_OPTIONAL = 0x08
METHOD_NATIVE = 0x20
METHOD_HAS_PARAM_NAMES = 0x80

CLASS_INTERFACE = 0x04
CLASS_PROTECTED_NS = 0x08

TRAIT_SLOT, TRAIT_METHOD, TRAIT_GETTER, TRAIT_SETTER = 0, 1, 2, 3
TRAIT_CLASS, TRAIT_FUNCTION, TRAIT_CONST = 4, 5, 6
TRAIT_KINDS = {0: "Slot", 1: "Method", 2: "Getter", 3: "Setter",
               4: "Class", 5: "Function", 6: "Const"}
TRAIT_ATTR_METADATA = 0x4
TRAIT_ATTR_FINAL, TRAIT_ATTR_OVERRIDE = 0x1, 0x2

# Constant kinds of default values (slot values and optional parameters):
# the pool each names, None where the kind carries its value itself.
CONSTANT_KINDS = {
    0x03: ("Int", "int"), 0x04: ("UInt", "uint"), 0x06: ("Double", "double"),
    0x01: ("Utf8", "string"), 0x0B: ("True", None), 0x0A: ("False", None),
    0x0C: ("Null", None), 0x00: ("Undefined", None),
}
for _k, _n in NAMESPACE_KINDS.items():
    CONSTANT_KINDS[_k] = (_n, "namespace")

# --- the instruction set -----------------------------------------------------
#
# Operand kinds: u8 "byte"; u30 "int" (a plain number), "argc", "reg"
# (a register), and the indexes "mn" (multiname), "str", "intc", "uintc",
# "dbl", "ns", "meth", "cls", "exc" (an exception of the body), "scope"
# (getscopeobject); s24 "off" (a branch offset). Stack effects: pops and
# pushes; "argc" effects are computed in stack_effect().

_OPS = {}


def _op(code, name, operands=(), pop=0, push=0, flow=None, scope=0):
    _OPS[code] = (name, tuple(operands), pop, push, flow, scope)


_op(0x01, "bkpt")
_op(0x02, "nop")
_op(0x03, "throw", pop=1, flow="end")
_op(0x04, "getsuper", ["mn"], 1, 1)
_op(0x05, "setsuper", ["mn"], 2, 0)
_op(0x06, "dxns", ["str"])
_op(0x07, "dxnslate", pop=1)
_op(0x08, "kill", ["reg"])
_op(0x09, "label")
for _c, _n in ((0x0C, "ifnlt"), (0x0D, "ifnle"), (0x0E, "ifngt"), (0x0F, "ifnge"),
               (0x13, "ifeq"), (0x14, "ifne"), (0x15, "iflt"), (0x16, "ifle"),
               (0x17, "ifgt"), (0x18, "ifge"), (0x19, "ifstricteq"),
               (0x1A, "ifstrictne")):
    _op(_c, _n, ["off"], 2, 0, flow="branch")
_op(0x10, "jump", ["off"], flow="jump")
_op(0x11, "iftrue", ["off"], 1, 0, flow="branch")
_op(0x12, "iffalse", ["off"], 1, 0, flow="branch")
_op(0x1B, "lookupswitch", [], 1, 0, flow="switch")
_op(0x1C, "pushwith", pop=1, scope=1)
_op(0x1D, "popscope", scope=-1)
_op(0x1E, "nextname", pop=2, push=1)
_op(0x1F, "hasnext", pop=2, push=1)
_op(0x20, "pushnull", push=1)
_op(0x21, "pushundefined", push=1)
_op(0x23, "nextvalue", pop=2, push=1)
_op(0x24, "pushbyte", ["byte"], push=1)
_op(0x25, "pushshort", ["int"], push=1)
_op(0x26, "pushtrue", push=1)
_op(0x27, "pushfalse", push=1)
_op(0x28, "pushnan", push=1)
_op(0x29, "pop", pop=1)
_op(0x2A, "dup", pop=1, push=2)
_op(0x2B, "swap", pop=2, push=2)
_op(0x2C, "pushstring", ["str"], push=1)
_op(0x2D, "pushint", ["intc"], push=1)
_op(0x2E, "pushuint", ["uintc"], push=1)
_op(0x2F, "pushdouble", ["dbl"], push=1)
_op(0x30, "pushscope", pop=1, scope=1)
_op(0x31, "pushnamespace", ["ns"], push=1)
_op(0x32, "hasnext2", ["reg", "reg"], push=1)
for _c, _n in ((0x35, "li8"), (0x36, "li16"), (0x37, "li32"), (0x38, "lf32"),
               (0x39, "lf64")):
    _op(_c, _n, pop=1, push=1)
for _c, _n in ((0x3A, "si8"), (0x3B, "si16"), (0x3C, "si32"), (0x3D, "sf32"),
               (0x3E, "sf64")):
    _op(_c, _n, pop=2)
_op(0x40, "newfunction", ["meth"], push=1)
_op(0x41, "call", ["argc"])
_op(0x42, "construct", ["argc"])
_op(0x43, "callmethod", ["int", "argc"])
_op(0x44, "callstatic", ["meth", "argc"])
_op(0x45, "callsuper", ["mn", "argc"])
_op(0x46, "callproperty", ["mn", "argc"])
_op(0x47, "returnvoid", flow="end")
_op(0x48, "returnvalue", pop=1, flow="end")
_op(0x49, "constructsuper", ["argc"])
_op(0x4A, "constructprop", ["mn", "argc"])
_op(0x4C, "callproplex", ["mn", "argc"])
_op(0x4E, "callsupervoid", ["mn", "argc"])
_op(0x4F, "callpropvoid", ["mn", "argc"])
_op(0x50, "sxi1", pop=1, push=1)
_op(0x51, "sxi8", pop=1, push=1)
_op(0x52, "sxi16", pop=1, push=1)
_op(0x53, "applytype", ["argc"])
_op(0x55, "newobject", ["argc"])
_op(0x56, "newarray", ["argc"])
_op(0x57, "newactivation", push=1)
_op(0x58, "newclass", ["cls"], 1, 1)
_op(0x59, "getdescendants", ["mn"], 1, 1)
_op(0x5A, "newcatch", ["exc"], push=1)
_op(0x5D, "findpropstrict", ["mn"], 0, 1)
_op(0x5E, "findproperty", ["mn"], 0, 1)
_op(0x5F, "finddef", ["mn"], 0, 1)
_op(0x60, "getlex", ["mn"], 0, 1)
_op(0x61, "setproperty", ["mn"], 2, 0)
_op(0x62, "getlocal", ["reg"], push=1)
_op(0x63, "setlocal", ["reg"], pop=1)
_op(0x64, "getglobalscope", push=1)
_op(0x65, "getscopeobject", ["scope"], push=1)
_op(0x66, "getproperty", ["mn"], 1, 1)
_op(0x68, "initproperty", ["mn"], 2, 0)
_op(0x6A, "deleteproperty", ["mn"], 1, 1)
_op(0x6C, "getslot", ["int"], 1, 1)
_op(0x6D, "setslot", ["int"], 2, 0)
_op(0x6E, "getglobalslot", ["int"], 0, 1)
_op(0x6F, "setglobalslot", ["int"], 1, 0)
for _c, _n in ((0x70, "convert_s"), (0x71, "esc_xelem"), (0x72, "esc_xattr"),
               (0x73, "convert_i"), (0x74, "convert_u"), (0x75, "convert_d"),
               (0x76, "convert_b"), (0x77, "convert_o"), (0x78, "checkfilter"),
               (0x81, "coerce_b"), (0x82, "coerce_a"), (0x83, "coerce_i"),
               (0x84, "coerce_d"), (0x85, "coerce_s"), (0x88, "coerce_u"),
               (0x89, "coerce_o"), (0x90, "negate"), (0x91, "increment"),
               (0x93, "decrement"), (0x95, "typeof"), (0x96, "not"),
               (0x97, "bitnot"), (0xC0, "increment_i"), (0xC1, "decrement_i"),
               (0xC4, "negate_i")):
    _op(_c, _n, pop=1, push=1)
_op(0x80, "coerce", ["mn"], 1, 1)
_op(0x86, "astype", ["mn"], 1, 1)
_op(0xB2, "istype", ["mn"], 1, 1)
for _c, _n in ((0x87, "astypelate"), (0xA0, "add"), (0xA1, "subtract"),
               (0xA2, "multiply"), (0xA3, "divide"), (0xA4, "modulo"),
               (0xA5, "lshift"), (0xA6, "rshift"), (0xA7, "urshift"),
               (0xA8, "bitand"), (0xA9, "bitor"), (0xAA, "bitxor"),
               (0xAB, "equals"), (0xAC, "strictequals"), (0xAD, "lessthan"),
               (0xAE, "lessequals"), (0xAF, "greaterthan"),
               (0xB0, "greaterequals"), (0xB1, "instanceof"),
               (0xB3, "istypelate"), (0xB4, "in"), (0xC5, "add_i"),
               (0xC6, "subtract_i"), (0xC7, "multiply_i")):
    _op(_c, _n, pop=2, push=1)
for _c, _n in ((0x92, "inclocal"), (0x94, "declocal"), (0xC2, "inclocal_i"),
               (0xC3, "declocal_i")):
    _op(_c, _n, ["reg"])
for _i in range(4):
    _op(0xD0 + _i, "getlocal_%d" % _i, push=1)
    _op(0xD4 + _i, "setlocal_%d" % _i, pop=1)
_op(0xEF, "debug", ["byte", "str0", "byte", "int"])
_op(0xF0, "debugline", ["int"])
_op(0xF1, "debugfile", ["str"])
_op(0xF2, "bkptline", ["int"])
_op(0xF3, "timestamp")

# Names whose multiname operand must be resolvable without run-time parts.
_STATIC_NAME_OPS = {"getlex", "finddef", "coerce", "astype", "istype"}
# The stack effect of the instructions counted by their argc operand:
# (pops beyond the arguments, pushes); newobject pops two per argument.
_ARGC_EFFECTS = {
    "call": (2, 1), "construct": (1, 1), "callmethod": (1, 1),
    "callstatic": (1, 1), "callsuper": (1, 1), "callproperty": (1, 1),
    "constructsuper": (1, 0), "constructprop": (1, 1), "callproplex": (1, 1),
    "callsupervoid": (1, 0), "callpropvoid": (1, 0), "applytype": (1, 1),
    "newarray": (0, 1), "newobject": (0, 1),
}


class FormatError(Exception):
    """The bytes do not follow the format far enough to go on reading."""


# --- reading -----------------------------------------------------------------

class Reader:
    def __init__(self, data, pos=0, end=None):
        self.data = data
        self.pos = pos
        self.end = len(data) if end is None else end
        self.what = "the block"

    def need(self, n):
        if self.pos + n > self.end:
            raise FormatError("truncated: %s needs %d bytes at byte %d, %d left"
                              % (self.what, n, self.pos, self.end - self.pos))

    def u8(self):
        self.need(1)
        v = self.data[self.pos]
        self.pos += 1
        return v

    def u16(self):
        self.need(2)
        v = struct.unpack_from("<H", self.data, self.pos)[0]
        self.pos += 2
        return v

    def u32(self):
        self.need(4)
        v = struct.unpack_from("<I", self.data, self.pos)[0]
        self.pos += 4
        return v

    def s24(self):
        self.need(3)
        b = self.data[self.pos:self.pos + 3]
        self.pos += 3
        v = b[0] | (b[1] << 8) | (b[2] << 16)
        return v - (1 << 24) if v & 0x800000 else v

    def d64(self):
        self.need(8)
        v = struct.unpack_from("<d", self.data, self.pos)[0]
        self.pos += 8
        return v

    def var32(self):
        """A variable-length 32-bit number: 7 bits a byte, at most 5 bytes."""
        start = self.pos
        v = 0
        for i in range(5):
            b = self.u8()
            v |= (b & 0x7F) << (7 * i)
            if not b & 0x80:
                return v & 0xFFFFFFFF
        raise FormatError("malformed variable-length number at byte %d in %s"
                          % (start, self.what))

    def u30(self):
        return self.var32()

    def s32(self):
        v = self.var32()
        return v - (1 << 32) if v & 0x80000000 else v

    def u30_at(self, obj, field):
        """Reads a u30 and notes where it lies, for messages and for tests."""
        start = self.pos
        v = self.u30()
        obj.at[field] = (start, self.pos)
        return v

    def bytes(self, n):
        self.need(n)
        v = self.data[self.pos:self.pos + n]
        self.pos += n
        return v


class Item:
    """One record of the block; at maps a field to its (start, end) bytes."""

    def __init__(self, **fields):
        self.at = {}
        self.__dict__.update(fields)


class Instr:
    __slots__ = ("offset", "size", "op", "name", "operands", "targets")

    def __init__(self, offset, op, name):
        self.offset = offset
        self.op = op
        self.name = name
        self.operands = []
        self.targets = []
        self.size = 0

    def __repr__(self):
        return "%d: %s %s" % (self.offset, self.name,
                              " ".join(str(o) for o in self.operands))


class Abc:
    pass


def _read_traits(r, owner):
    traits = []
    count = r.u30()
    for i in range(count):
        r.what = "%s trait %d" % (owner, i)
        t = Item()
        t.name = r.u30_at(t, "name")
        t.at["kind"] = (r.pos, r.pos + 1)
        kind_byte = r.u8()
        t.kind = kind_byte & 0x0F
        t.attrs = kind_byte >> 4
        if t.kind in (TRAIT_SLOT, TRAIT_CONST):
            t.slot_id = r.u30_at(t, "slot_id")
            t.type_name = r.u30_at(t, "type_name")
            t.vindex = r.u30_at(t, "vindex")
            t.vkind = r.u8() if t.vindex else None
        elif t.kind == TRAIT_CLASS:
            t.slot_id = r.u30_at(t, "slot_id")
            t.classi = r.u30_at(t, "classi")
        elif t.kind == TRAIT_FUNCTION:
            t.slot_id = r.u30_at(t, "slot_id")
            t.method = r.u30_at(t, "method")
        elif t.kind in (TRAIT_METHOD, TRAIT_GETTER, TRAIT_SETTER):
            t.disp_id = r.u30()
            t.method = r.u30_at(t, "method")
        else:
            raise FormatError("%s trait %d: unknown trait kind %d"
                              % (owner, i, t.kind))
        t.metadata = []
        if t.attrs & TRAIT_ATTR_METADATA:
            t.metadata = [r.u30() for _ in range(r.u30())]
        traits.append(t)
    return traits


def parse_abc(data):
    """Parses a whole ABC block; raises FormatError where it cannot go on."""
    data = bytes(data)
    r = Reader(data)
    abc = Abc()
    abc.data = data
    r.what = "the version"
    abc.minor = r.u16()
    abc.major = r.u16()

    r.what = "the integer pool"
    n = r.u30()
    abc.ints = [0] + [r.s32() for _ in range(max(n - 1, 0))]
    r.what = "the unsigned integer pool"
    n = r.u30()
    abc.uints = [0] + [r.var32() for _ in range(max(n - 1, 0))]
    r.what = "the double pool"
    n = r.u30()
    abc.doubles = [0.0] + [r.d64() for _ in range(max(n - 1, 0))]
    n = r.u30()
    abc.strings = [""]
    abc.bad_strings = []
    for i in range(1, max(n, 1)):
        r.what = "string %d" % i
        raw = r.bytes(r.u30())
        try:
            abc.strings.append(raw.decode("utf-8"))
        except UnicodeDecodeError:
            abc.bad_strings.append(i)
            abc.strings.append(raw.decode("utf-8", "replace"))
    n = r.u30()
    abc.namespaces = [None]
    for i in range(1, max(n, 1)):
        r.what = "namespace %d" % i
        ns = Item()
        ns.kind = r.u8()
        ns.name = r.u30_at(ns, "name")
        abc.namespaces.append(ns)
    n = r.u30()
    abc.ns_sets = [None]
    for i in range(1, max(n, 1)):
        r.what = "namespace set %d" % i
        s = Item()
        s.namespaces = [r.u30() for _ in range(r.u30())]
        abc.ns_sets.append(s)
    n = r.u30()
    abc.multinames = [None]
    for i in range(1, max(n, 1)):
        r.what = "multiname %d" % i
        m = Item(ns=None, name=None, ns_set=None, qname=None, params=())
        m.at["kind"] = (r.pos, r.pos + 1)
        m.kind = r.u8()
        if m.kind in (QNAME, QNAMEA):
            m.ns = r.u30_at(m, "ns")
            m.name = r.u30_at(m, "name")
        elif m.kind in (RTQNAME, RTQNAMEA):
            m.name = r.u30_at(m, "name")
        elif m.kind in (RTQNAMEL, RTQNAMELA):
            pass
        elif m.kind in (MULTINAME, MULTINAMEA):
            m.name = r.u30_at(m, "name")
            m.ns_set = r.u30_at(m, "ns_set")
        elif m.kind in (MULTINAMEL, MULTINAMELA):
            m.ns_set = r.u30_at(m, "ns_set")
        elif m.kind == TYPENAME:
            m.qname = r.u30_at(m, "qname")
            m.params = [r.u30() for _ in range(r.u30())]
        else:
            raise FormatError("multiname %d: unknown kind 0x%02X" % (i, m.kind))
        abc.multinames.append(m)

    abc.methods = []
    for i in range(r.u30()):
        r.what = "method %d" % i
        m = Item()
        m.start = r.pos
        m.param_count = r.u30_at(m, "param_count")
        m.return_type = r.u30_at(m, "return_type")
        m.param_types = [r.u30() for _ in range(m.param_count)]
        m.name = r.u30_at(m, "name")
        m.at["flags"] = (r.pos, r.pos + 1)
        m.flags = r.u8()
        m.options = []
        m.option_at = []
        if m.flags & METHOD_HAS_OPTIONAL:
            for _ in range(r.u30()):
                start = r.pos
                m.options.append((r.u30(), r.u8()))
                m.option_at.append((start, r.pos - 1))
        m.param_names = []
        if m.flags & METHOD_HAS_PARAM_NAMES:
            m.param_names = [r.u30() for _ in range(m.param_count)]
        m.body = None
        abc.methods.append(m)

    abc.metadata = []
    for i in range(r.u30()):
        r.what = "metadata %d" % i
        md = Item()
        md.name = r.u30()
        # Keys and values are all string indexes; which of them is a key
        # does not matter to the checks.
        md.strings = [r.u30() for _ in range(2 * r.u30())]
        abc.metadata.append(md)

    class_count = r.u30()
    abc.instances = []
    for i in range(class_count):
        r.what = "instance %d" % i
        inst = Item()
        inst.name = r.u30_at(inst, "name")
        inst.super_name = r.u30_at(inst, "super_name")
        inst.flags = r.u8()
        inst.protected_ns = r.u30() if inst.flags & CLASS_PROTECTED_NS else None
        inst.interfaces, inst.interface_at = [], []
        for _ in range(r.u30()):
            start = r.pos
            inst.interfaces.append(r.u30())
            inst.interface_at.append((start, r.pos))
        inst.iinit = r.u30_at(inst, "iinit")
        inst.traits = _read_traits(r, "instance %d" % i)
        abc.instances.append(inst)
    abc.classes = []
    for i in range(class_count):
        r.what = "class %d" % i
        c = Item()
        c.cinit = r.u30_at(c, "cinit")
        c.traits = _read_traits(r, "class %d" % i)
        abc.classes.append(c)
    abc.scripts = []
    for i in range(r.u30()):
        r.what = "script %d" % i
        s = Item()
        s.init = r.u30_at(s, "init")
        s.traits = _read_traits(r, "script %d" % i)
        abc.scripts.append(s)

    abc.bodies = []
    for i in range(r.u30()):
        r.what = "method body %d" % i
        b = Item()
        b.index = i
        b.method = r.u30_at(b, "method")
        b.max_stack = r.u30_at(b, "max_stack")
        b.local_count = r.u30_at(b, "local_count")
        b.init_scope_depth = r.u30_at(b, "init_scope_depth")
        b.max_scope_depth = r.u30_at(b, "max_scope_depth")
        b.code_length = r.u30_at(b, "code_length")
        b.code_start = r.pos
        b.code = r.bytes(b.code_length)
        b.exceptions = []
        for j in range(r.u30()):
            r.what = "method body %d exception %d" % (i, j)
            e = Item()
            e.from_ = r.u30_at(e, "from")
            e.to = r.u30_at(e, "to")
            e.target = r.u30_at(e, "target")
            e.exc_type = r.u30_at(e, "exc_type")
            e.var_name = r.u30_at(e, "var_name")
            b.exceptions.append(e)
        b.traits = _read_traits(r, "method body %d" % i)
        abc.bodies.append(b)
    abc.trailing = len(data) - r.pos
    return abc


def decode_code(code):
    """Splits code into instructions. Returns (instructions, error or None):
    decoding stops at the first byte that is not an instruction."""
    out = []
    r = Reader(code)
    while r.pos < len(code):
        start = r.pos
        op = code[start]
        if op not in _OPS:
            return out, "offset %d: unknown opcode 0x%02X" % (start, op)
        name, operands, _, _, flow, _ = _OPS[op]
        ins = Instr(start, op, name)
        r.pos += 1
        r.what = "%s at offset %d" % (name, start)
        try:
            if flow == "switch":
                default = r.s24()
                count = r.u30()
                offsets = [r.s24() for _ in range(count + 1)]
                ins.operands = [default, count] + offsets
                ins.targets = [start + o for o in [default] + offsets]
            else:
                for kind in operands:
                    if kind == "byte":
                        ins.operands.append(r.u8())
                    elif kind == "off":
                        ins.operands.append(r.s24())
                    else:
                        ins.operands.append(r.u30())
                if flow in ("branch", "jump"):
                    ins.targets = [r.pos + ins.operands[0]]
        except FormatError:
            return out, ("offset %d: %s runs past the end of the code"
                         % (start, name))
        ins.size = r.pos - start
        out.append(ins)
    return out, None


# --- checking ----------------------------------------------------------------

class Checker:
    def __init__(self, abc):
        self.abc = abc
        self.errors = []

    def err(self, where, text):
        self.errors.append("%s: %s" % (where, text) if where else text)

    # Pool indexes. zero_ok: index 0 is allowed (it means "any" or "none").
    def pool(self, where, what, size, index, zero_ok=False):
        if index == 0 and zero_ok:
            return True
        if index == 0 or index >= size:
            if size <= 1:
                self.err(where, "%s index %d: the pool is empty" % (what, index))
            else:
                self.err(where, "%s index %d out of range (1..%d)"
                         % (what, index, size - 1))
            return False
        return True

    def string(self, where, index, zero_ok=False):
        return self.pool(where, "string", len(self.abc.strings), index, zero_ok)

    def namespace(self, where, index, zero_ok=False):
        return self.pool(where, "namespace", len(self.abc.namespaces), index,
                         zero_ok)

    def multiname(self, where, index, zero_ok=False, kinds=None, static=False):
        """A multiname index; kinds limits the kinds allowed, static forbids
        names with run-time parts."""
        if not self.pool(where, "multiname", len(self.abc.multinames), index,
                         zero_ok):
            return False
        if index == 0:
            return True
        kind = self.abc.multinames[index].kind
        if kinds is not None and kind not in kinds:
            self.err(where, "multiname %d is a %s, not a %s"
                     % (index, MULTINAME_KINDS[kind],
                        " or ".join(MULTINAME_KINDS[k] for k in kinds)))
            return False
        if static and kind in RUNTIME_PARTS:
            self.err(where, "multiname %d is a %s, which needs run-time parts"
                     % (index, MULTINAME_KINDS[kind]))
            return False
        return True

    def method(self, where, index):
        n = len(self.abc.methods)
        if index >= n:
            self.err(where, "method index %d out of range (0..%d)" % (index, n - 1)
                     if n else "method index %d: there are no methods" % index)
            return False
        return True

    def class_index(self, where, index):
        n = len(self.abc.classes)
        if index >= n:
            self.err(where, "class index %d out of range (0..%d)" % (index, n - 1)
                     if n else "class index %d: there are no classes" % index)
            return False
        return True

    def constant(self, where, vkind, vindex):
        if vkind not in CONSTANT_KINDS:
            self.err(where, "unknown constant kind 0x%02X" % vkind)
            return
        name, pool = CONSTANT_KINDS[vkind]
        sizes = {"int": len(self.abc.ints), "uint": len(self.abc.uints),
                 "double": len(self.abc.doubles),
                 "string": len(self.abc.strings),
                 "namespace": len(self.abc.namespaces)}
        # Entry 0 of the number and string pools stands for 0, 0, NaN and
        # the empty string where it gives a default value.
        if pool is not None:
            self.pool(where, "%s constant: %s" % (name, pool), sizes[pool], vindex,
                      zero_ok=pool != "namespace")

    # The parts of the block.
    def check_pools(self):
        a = self.abc
        if a.major != 46:
            self.err("", "version %d.%d: major version is not 46" % (a.major, a.minor))
        for i in a.bad_strings:
            self.err("string %d" % i, "not valid UTF-8")
        for i, ns in enumerate(a.namespaces[1:], 1):
            where = "namespace %d" % i
            if ns.kind not in NAMESPACE_KINDS:
                self.err(where, "unknown namespace kind 0x%02X" % ns.kind)
            self.string(where, ns.name, zero_ok=True)
        for i, s in enumerate(a.ns_sets[1:], 1):
            for ns in s.namespaces:
                self.namespace("namespace set %d" % i, ns)
        for i, m in enumerate(a.multinames[1:], 1):
            where = "multiname %d (%s)" % (i, MULTINAME_KINDS[m.kind])
            if m.ns is not None:
                self.namespace(where, m.ns, zero_ok=True)
            if m.name is not None:
                self.string(where, m.name, zero_ok=True)
            if m.ns_set is not None:
                self.pool(where, "namespace set", len(a.ns_sets), m.ns_set)
            if m.kind == TYPENAME:
                self.multiname(where, m.qname, kinds=(QNAME, QNAMEA))
                for p in m.params:
                    self.multiname(where + " parameter", p, zero_ok=True,
                                   static=True)

    def qname_key(self, index):
        """What makes two QNames the same name: the namespace's kind and
        URI (a private namespace is itself alone) and the local name."""
        m = self.abc.multinames[index]
        ns = self.abc.namespaces[m.ns] if 0 < m.ns < len(self.abc.namespaces) else None
        if ns is None or ns.kind == 0x05:
            space = ("index", m.ns)
        else:
            space = (ns.kind, self.abc.strings[ns.name] if ns.name < len(
                self.abc.strings) else ns.name)
        return space, self.abc.strings[m.name] if m.name < len(self.abc.strings) else m.name

    def check_traits(self, where, traits):
        a = self.abc
        names = {}
        slots = {}
        for i, t in enumerate(traits):
            tw = "%s trait %d" % (where, i)
            if self.multiname(tw + " name", t.name, kinds=(QNAME, QNAMEA)):
                # A name is declared once, but for a getter and setter pair.
                key = self.qname_key(t.name)
                if key in names:
                    first, kinds = names[key]
                    if sorted(kinds + [t.kind]) != [TRAIT_GETTER, TRAIT_SETTER]:
                        self.err(tw, "name '%s' already declared by trait %d"
                                 % (key[1], first))
                    kinds.append(t.kind)
                else:
                    names[key] = (i, [t.kind])
            if t.kind in (TRAIT_SLOT, TRAIT_CONST, TRAIT_CLASS, TRAIT_FUNCTION) \
                    and t.slot_id:
                if t.slot_id in slots:
                    self.err(tw, "slot id %d already taken by trait %d"
                             % (t.slot_id, slots[t.slot_id]))
                else:
                    slots[t.slot_id] = i
            if t.kind in (TRAIT_SLOT, TRAIT_CONST):
                self.multiname(tw + " type", t.type_name, zero_ok=True,
                               static=True)
                if t.vindex:
                    self.constant(tw + " value", t.vkind, t.vindex)
            elif t.kind == TRAIT_CLASS:
                self.class_index(tw, t.classi)
            else:
                self.method(tw, t.method)
            for md in t.metadata:
                if md >= len(a.metadata):
                    self.err(tw, "metadata index %d out of range (%d entries)"
                             % (md, len(a.metadata)))

    def check_methods(self):
        for i, m in enumerate(self.abc.methods):
            where = "method %d" % i
            self.multiname(where + " return type", m.return_type, zero_ok=True,
                           static=True)
            for j, p in enumerate(m.param_types):
                self.multiname("%s parameter %d type" % (where, j), p,
                               zero_ok=True, static=True)
            self.string(where + " name", m.name, zero_ok=True)
            if len(m.options) > m.param_count:
                self.err(where, "%d optional parameters but %d parameters"
                         % (len(m.options), m.param_count))
            for j, (val, kind) in enumerate(m.options):
                self.constant("%s optional %d" % (where, j), kind, val)
            for j, n in enumerate(m.param_names):
                self.string("%s parameter %d name" % (where, j), n, zero_ok=True)
        for i, md in enumerate(self.abc.metadata):
            self.string("metadata %d name" % i, md.name)
            for s in md.strings:
                self.string("metadata %d item" % i, s, zero_ok=True)

    def check_classes(self):
        a = self.abc
        for i, inst in enumerate(a.instances):
            where = "instance %d" % i
            self.multiname(where + " name", inst.name, kinds=(QNAME, QNAMEA))
            self.multiname(where + " super name", inst.super_name, zero_ok=True,
                           static=True)
            if inst.protected_ns is not None:
                self.namespace(where + " protected namespace", inst.protected_ns)
            for j, itf in enumerate(inst.interfaces):
                self.multiname("%s interface %d" % (where, j), itf, static=True)
            self.method(where + " iinit", inst.iinit)
            self.check_traits(where, inst.traits)
        for i, c in enumerate(a.classes):
            self.method("class %d cinit" % i, c.cinit)
            self.check_traits("class %d" % i, c.traits)
        for i, s in enumerate(a.scripts):
            self.method("script %d init" % i, s.init)
            self.check_traits("script %d" % i, s.traits)
        if not a.scripts:
            self.err("", "no scripts")

    def check_linking(self):
        """How the block's classes fit together: a member of a base's name
        overrides it (marked so, of its kind, the base's not final), a
        member marked override has a base member to override, no two
        classes name members in one private namespace, and a class holds a
        public method for each method of the interfaces it implements, and
        a class's base and interfaces of the block are defined before it
        (the player looks them up when it defines the class, and refuses
        the whole block when one is still missing). Bases and interfaces
        outside the block are not known here: the checks that need them
        are left out."""
        a = self.abc
        nm, nn = len(a.multinames), len(a.namespaces)

        def key_of(index):
            if not 0 < index < nm or a.multinames[index].kind not in (QNAME, QNAMEA):
                return None
            if not 0 < a.multinames[index].ns < nn:
                return None
            return self.qname_key(index)

        by_name = {}
        for i, inst in enumerate(a.instances):
            k = key_of(inst.name)
            if k is not None:
                by_name.setdefault(k, i)

        def instance_of(index):
            """The instance a type name (a QName, or a Multiname whose set
            holds the instance's namespace) names in the block."""
            k = key_of(index)
            if k is not None:
                return by_name.get(k)
            if not 0 < index < nm or a.multinames[index].kind not in (MULTINAME, MULTINAMEA):
                return None
            m = a.multinames[index]
            nss = a.ns_sets[m.ns_set].namespaces if 0 < m.ns_set < len(a.ns_sets) else []
            for j, inst in enumerate(a.instances):
                if 0 < inst.name < nm and a.multinames[inst.name].name == m.name \
                        and a.multinames[inst.name].ns in nss:
                    return j
            return None

        # Definition order: what a class names as its base or interface
        # comes earlier in the block.
        for i, inst in enumerate(a.instances):
            named = [("base", inst.super_name)] if inst.super_name else []
            named += [("interface", itf) for itf in inst.interfaces]
            for what, index in named:
                j = instance_of(index)
                if j is not None and j > i:
                    self.err("instance %d" % i, "%s '%s' is defined after the class (instance %d)"
                             % (what, self.qname_key(a.instances[j].name)[1], j))

        def chain(i):
            """The bases of instance i in the block, nearest first, and
            whether the chain ends outside the block (not at Object)."""
            bases, seen, open_end = [], {i}, False
            while True:
                sup = a.instances[i].super_name
                if not sup:
                    return bases, False
                k = key_of(sup)
                j = instance_of(sup)
                if j is None:
                    name = k[1] if k is not None else None
                    return bases, not (k is not None and name == "Object" and k[0] == (0x16, ""))
                if j in seen:
                    self.err("instance %d" % i, "the class is its own base")
                    return bases, True
                seen.add(j)
                bases.append(j)
                i = j

        # Private namespaces: one class's own.
        private_owner = {}
        for i, inst in enumerate(a.instances):
            for t in inst.traits + a.classes[i].traits if i < len(a.classes) else inst.traits:
                if not 0 < t.name < nm or a.multinames[t.name].kind not in (QNAME, QNAMEA):
                    continue
                ns = a.multinames[t.name].ns
                if 0 < ns < nn and a.namespaces[ns].kind == 0x05:
                    first = private_owner.setdefault(ns, i)
                    if first != i:
                        self.err("instance %d trait '%s'" % (i, self.qname_key(t.name)[1]),
                                 "private namespace %d is also instance %d's" % (ns, first))

        def member_key(index):
            # Each class's protected namespace stands for its bases' too.
            k = key_of(index)
            if k is not None and a.namespaces[a.multinames[index].ns].kind == 0x18:
                return ("protected",), k[1]
            return k

        methods = (TRAIT_METHOD, TRAIT_GETTER, TRAIT_SETTER)
        for i, inst in enumerate(a.instances):
            if inst.flags & CLASS_INTERFACE:
                continue
            bases, open_end = chain(i)
            for t in inst.traits:
                k = member_key(t.name)
                if k is None:
                    continue
                tw = "instance %d trait '%s'" % (i, k[1])
                found = None
                for j in bases:
                    for bt in a.instances[j].traits:
                        if member_key(bt.name) == k and (bt.kind == t.kind or bt.kind not in methods
                                                      or t.kind not in methods):
                            found = bt
                            break
                    if found is not None:
                        break
                if found is not None:
                    if t.kind not in methods or found.kind not in methods:
                        self.err(tw, "illegal override: a %s over a base's %s"
                                 % (TRAIT_KINDS.get(t.kind, t.kind), TRAIT_KINDS.get(found.kind, found.kind)))
                    elif not t.attrs & TRAIT_ATTR_OVERRIDE:
                        self.err(tw, "illegal override: the base has this member and it is not marked override")
                    elif found.attrs & TRAIT_ATTR_FINAL:
                        self.err(tw, "illegal override: the base's member is final")
                elif t.kind in methods and t.attrs & TRAIT_ATTR_OVERRIDE and not open_end:
                    self.err(tw, "marked override but no base has the member")
            # The interfaces' methods.
            if open_end:
                continue
            own = {}
            for j in [i] + bases:
                for t in a.instances[j].traits:
                    k = key_of(t.name)
                    if k is not None and k[0] == (0x16, "") and t.kind in methods:
                        own.setdefault((k[1], t.kind), True)
            pending = list(inst.interfaces)
            done = set()
            while pending:
                itf = pending.pop()
                j = instance_of(itf)
                if j is None or j in done:
                    continue
                done.add(j)
                pending.extend(a.instances[j].interfaces)
                for t in a.instances[j].traits:
                    tk = key_of(t.name)
                    if tk is not None and t.kind in methods and (tk[1], t.kind) not in own:
                        self.err("instance %d" % i, "interface '%s' method '%s' is not implemented"
                                 % (self.qname_key(a.instances[j].name)[1], tk[1]))

    def check_bodies(self):
        a = self.abc
        for b in a.bodies:
            where = "method body %d" % b.index
            if not self.method(where, b.method):
                continue
            m = a.methods[b.method]
            if m.body is not None:
                self.err(where, "method %d already has body %d"
                         % (b.method, m.body.index))
                continue
            m.body = b
            if m.flags & METHOD_NATIVE:
                self.err(where, "method %d is native but has a body" % b.method)
            self.check_body(b, m)
        # Every method the player may call has a body: all but native ones
        # and the methods an interface declares.
        declared = set()
        for inst in a.instances:
            if inst.flags & CLASS_INTERFACE:
                declared.add(inst.iinit)
                declared.update(t.method for t in inst.traits
                                if t.kind in (TRAIT_METHOD, TRAIT_GETTER, TRAIT_SETTER))
        for i, m in enumerate(a.methods):
            if m.body is None and not m.flags & METHOD_NATIVE and i not in declared:
                self.err("method %d" % i, "no body")
        if a.trailing:
            self.err("", "%d stray bytes after the last method body" % a.trailing)

    def check_body(self, b, m):
        where = "method %d body" % b.method
        self.check_traits(where, b.traits)
        args = m.param_count + 1
        if m.flags & (METHOD_NEED_REST | METHOD_NEED_ARGUMENTS):
            args += 1
        if b.local_count < args:
            self.err(where, "local_count %d below the %d registers the "
                     "parameters take" % (b.local_count, args))
        if b.max_scope_depth < b.init_scope_depth:
            self.err(where, "max_scope_depth %d below init_scope_depth %d"
                     % (b.max_scope_depth, b.init_scope_depth))
        code, error = decode_code(b.code)
        b.instructions = code
        b.reached = set()
        if error:
            self.err(where, error)
            return
        if not code:
            self.err(where, "no code")
            return
        starts = {ins.offset: k for k, ins in enumerate(code)}
        length = b.code_length

        def at(off):
            return "%s: offset %d" % (where, off)

        # Exceptions: ranges and targets on instruction starts.
        handlers = []
        for j, e in enumerate(b.exceptions):
            ew = "%s: exception %d" % (where, j)
            ok = True
            for field, v, end_ok in (("from", e.from_, False), ("to", e.to, True),
                                     ("target", e.target, False)):
                if v > length or (v == length and not end_ok):
                    self.err(ew, "%s %d past the end of the code (length %d)"
                             % (field, v, length))
                    ok = False
                elif v not in starts and v != length:
                    self.err(ew, "%s %d not an instruction start" % (field, v))
                    ok = False
            if ok and e.from_ >= e.to:
                self.err(ew, "from %d not before to %d" % (e.from_, e.to))
            self.multiname(ew + " type", e.exc_type, zero_ok=True, static=True)
            self.multiname(ew + " variable name", e.var_name, zero_ok=True,
                           kinds=(QNAME, QNAMEA))
            if ok:
                handlers.append(e.target)

        # Operands: indexes, registers, targets.
        for ins in code:
            w = at(ins.offset)
            name, kinds = ins.name, _OPS[ins.op][1]
            if ins.op == 0x1B:
                kinds = ()
            for kind, v in zip(kinds, ins.operands):
                if kind == "mn":
                    self.multiname("%s: %s" % (w, name), v,
                                   static=name in _STATIC_NAME_OPS)
                elif kind == "str":
                    self.string("%s: %s" % (w, name), v)
                elif kind == "str0":
                    self.string("%s: %s" % (w, name), v, zero_ok=True)
                elif kind == "intc":
                    self.pool("%s: %s" % (w, name), "integer", len(self.abc.ints), v)
                elif kind == "uintc":
                    self.pool("%s: %s" % (w, name), "unsigned integer",
                              len(self.abc.uints), v)
                elif kind == "dbl":
                    self.pool("%s: %s" % (w, name), "double",
                              len(self.abc.doubles), v)
                elif kind == "ns":
                    self.namespace("%s: %s" % (w, name), v)
                elif kind == "meth":
                    self.method("%s: %s" % (w, name), v)
                elif kind == "cls":
                    self.class_index("%s: %s" % (w, name), v)
                elif kind == "exc" and v >= len(b.exceptions):
                    self.err(w, "newcatch: exception index %d out of range "
                             "(%d exceptions)" % (v, len(b.exceptions)))
                elif kind == "reg" and v >= b.local_count:
                    self.err(w, "%s: register %d not below local_count %d"
                             % (name, v, b.local_count))
            if name.startswith(("getlocal_", "setlocal_")):
                reg = int(name[-1])
                if reg >= b.local_count:
                    self.err(w, "%s: register %d not below local_count %d"
                             % (name, reg, b.local_count))
            if name == "newactivation" and not m.flags & METHOD_NEED_ACTIVATION:
                self.err(w, "newactivation in a method without NEED_ACTIVATION")

        reached = self.flow(b, code, starts, handlers, at)
        b.reached = set(reached)
        # Branch targets. Code no path reaches is never run; compilers leave
        # a jump to the end of the code after a return there, which is let
        # pass. Any other target must be an instruction start.
        for k, ins in enumerate(code):
            for t in ins.targets:
                if t == length and k not in reached:
                    continue
                if t < 0 or t >= length:
                    self.err(at(ins.offset), "branch target %d outside the code "
                             "(length %d)" % (t, length))
                elif t not in starts:
                    self.err(at(ins.offset), "branch target %d not an "
                             "instruction start" % t)

    def flow(self, b, code, starts, handlers, at):
        """Follows every path through the code: the stack and scope depths
        where paths meet must agree, and stay within their limits. Returns
        the instructions reached (their index: their depths)."""
        a = self.abc
        init = b.init_scope_depth
        states = {}
        reported = set()
        work = []
        b.deepest_stack = 0
        b.deepest_scope = init

        def enter(k, stack, scope, source):
            if k in states:
                if states[k] != (stack, scope) and k not in reported:
                    reported.add(k)
                    have = states[k]
                    off = code[k].offset
                    other = ("an exception handler starts here with"
                             if k in handler_starts else "another path brings")
                    if have[0] != stack:
                        self.err(at(off), "stack depth %d %s but %s %d"
                                 % (stack, source, other, have[0]))
                    else:
                        self.err(at(off), "scope depth %d %s but %s %d"
                                 % (scope, source, other, have[1]))
                return
            states[k] = (stack, scope)
            work.append(k)

        # A handler starts with the exception alone on the stack and no
        # scope of this method's own; it is entered before the paths that
        # run into it, so a path that disagrees is the one reported.
        handler_starts = {starts[t] for t in handlers}
        for t in handlers:
            enter(starts[t], 1, init, "entering an exception handler")
        if code:
            enter(0, 0, init, "on entry")
        while work:
            k = work.pop()
            ins = code[k]
            stack, scope = states[k]
            w = at(ins.offset)
            name, kinds, pop, push, flow, scope_change = _OPS[ins.op]
            if name in _ARGC_EFFECTS:
                argc = ins.operands[-1]
                extra, push = _ARGC_EFFECTS[name]
                pop = extra + (2 * argc if name == "newobject" else argc)
            if "mn" in kinds:
                mi = ins.operands[kinds.index("mn")]
                if 0 < mi < len(a.multinames):
                    pop += RUNTIME_PARTS.get(a.multinames[mi].kind, 0)
            if pop > stack:
                self.err(w, "stack underflow: %s takes %d, the stack holds %d"
                         % (name, pop, stack))
                stack = pop
            stack = stack - pop + push
            if stack > b.max_stack:
                self.err(w, "stack depth %d above max_stack %d after %s"
                         % (stack, b.max_stack, name))
            b.deepest_stack = max(b.deepest_stack, stack)
            if scope_change < 0 and scope <= init:
                self.err(w, "scope stack underflow: popscope with no scope "
                         "pushed in this method")
            else:
                scope += scope_change
            if scope > b.max_scope_depth:
                self.err(w, "scope depth %d above max_scope_depth %d after %s"
                         % (scope, b.max_scope_depth, name))
            b.deepest_scope = max(b.deepest_scope, scope)
            if name == "getscopeobject" and ins.operands[0] >= scope - init:
                self.err(w, "getscopeobject %d: only %d scopes pushed in this "
                         "method" % (ins.operands[0], scope - init))
            if len(self.errors) > 200:
                break
            for t in ins.targets:
                if t in starts:
                    enter(starts[t], stack, scope, "from offset %d" % ins.offset)
            if flow in ("end", "jump", "switch"):
                continue
            if k + 1 < len(code):
                enter(k + 1, stack, scope, "from offset %d" % ins.offset)
            else:
                self.err(w, "execution runs past the end of the code after %s"
                         % name)
        return states

    def run(self):
        self.check_pools()
        self.check_methods()
        self.check_classes()
        self.check_linking()
        self.check_bodies()
        return self.errors


def check_abc(abc):
    """Returns the error messages of a parsed block (empty when it is sound)."""
    return Checker(abc).run()


def verify_abc(block):
    """Parses and checks one ABC block; returns the error messages."""
    try:
        abc = parse_abc(block)
    except FormatError as e:
        return [str(e)]
    return check_abc(abc)


# --- SWF ---------------------------------------------------------------------

class AbcBlock:
    def __init__(self, tag, name, offset, data):
        self.tag = tag          # 82 (DoABC) or 72 (DoABC without a header)
        self.name = name
        self.offset = offset    # of the tag, in the uncompressed movie
        self.data = data

    def label(self):
        return "DoABC tag %d%s at byte %d" % (
            self.tag, " '%s'" % self.name if self.name else "", self.offset)


def swf_body(data):
    """The uncompressed movie of a SWF file (header included)."""
    sig = bytes(data[:3])
    if sig == b"FWS":
        return bytes(data)
    if sig == b"CWS":
        try:
            return bytes(data[:8]) + zlib.decompress(bytes(data[8:]))
        except zlib.error as e:
            raise FormatError("CWS movie does not inflate: %s" % e)
    raise FormatError("not a SWF movie (signature %r)" % sig)


def abc_blocks(data):
    """The ABC blocks of a SWF movie, in tag order."""
    movie = swf_body(data)
    r = Reader(movie, 8)
    r.what = "the frame rectangle"
    r.need(1)
    bits = movie[8] >> 3
    r.pos += (5 + 4 * bits + 7) // 8
    r.what = "the frame rate and count"
    r.u16()
    r.u16()
    blocks = []
    while r.pos < len(movie):
        start = r.pos
        r.what = "the tag at byte %d" % start
        code_len = r.u16()
        code, length = code_len >> 6, code_len & 0x3F
        if length == 0x3F:
            length = r.u32()
        r.need(length)
        body = movie[r.pos:r.pos + length]
        r.pos += length
        if code == 82:
            if len(body) < 5:
                raise FormatError("DoABC tag at byte %d too short" % start)
            end = body.find(b"\0", 4)
            if end < 0:
                raise FormatError("DoABC tag at byte %d: name has no end" % start)
            blocks.append(AbcBlock(82, body[4:end].decode("utf-8", "replace"),
                                   start, body[end + 1:]))
        elif code == 72:
            blocks.append(AbcBlock(72, "", start, body))
        if code == 0:
            break
    return blocks


def verify_bytes(data):
    """Errors of a SWF movie's ABC blocks or of a raw ABC block."""
    if bytes(data[:3]) == b"ZWS":
        return ["an LZMA-compressed movie (ZWS) is not read: write it with "
                "zlib (CWS) or uncompressed (FWS)"]
    if bytes(data[:3]) in (b"FWS", b"CWS"):
        try:
            blocks = abc_blocks(data)
        except FormatError as e:
            return [str(e)]
        if not blocks:
            return ["no DoABC tag in the movie"]
        errors = []
        for blk in blocks:
            errors += ["%s: %s" % (blk.label(), e) for e in verify_abc(blk.data)]
        return errors
    return verify_abc(data)


def verify_file(path):
    with open(path, "rb") as f:
        return verify_bytes(f.read())


def main(argv):
    if len(argv) < 2 or argv[1] in ("-h", "--help"):
        print("usage: abc_verify.py FILE...  (SWF movies or raw .abc blocks)",
              file=sys.stderr)
        return 2
    errors = []
    for path in argv[1:]:
        try:
            found = verify_file(path)
        except OSError as e:
            print("%s: %s" % (path, e.strerror), file=sys.stderr)
            return 2
        prefix = path + ": " if len(argv) > 2 else ""
        errors += [prefix + e for e in found]
    if errors:
        print("\n".join(errors))
        return 1
    print("OK")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
