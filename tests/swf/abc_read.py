#!/usr/bin/env python3
"""Reads the DoABC tags of a file of SWF tags (no file header) and prints what
they hold as "key=value" lines, after the abcFile layout of the published
AVM2 format. Written for the tests from the format alone; it shares nothing
with the program's writer.

Every index is checked against the pool or list it refers to; each fault is
printed as a "fault.N=..." line. Names are printed resolved:
  "*"                         index 0
  "pkg[22]::Name"             a QName (namespace name, namespace kind)
  "@pkg[22]::Name"            a QNameA
  "Name{3}"                   a Multiname with namespace set 3
  "base<arg>"                 a TypeName
Exit code: 0 when the tags were read to their end, 2 otherwise.
"""
import struct
import sys


class Reader:
    def __init__(self, data):
        self.data = data
        self.pos = 0

    def u8(self):
        value = self.data[self.pos]
        self.pos += 1
        return value

    def u16(self):
        value = struct.unpack_from("<H", self.data, self.pos)[0]
        self.pos += 2
        return value

    def u32(self):
        value = struct.unpack_from("<I", self.data, self.pos)[0]
        self.pos += 4
        return value

    def u30_with_length(self):
        value = 0
        for i in range(5):
            byte = self.u8()
            value |= (byte & 0x7F) << (7 * i)
            if not byte & 0x80:
                return value & 0xFFFFFFFF, i + 1
        return value & 0xFFFFFFFF, 5

    def u30(self):
        return self.u30_with_length()[0]

    def s32(self):
        value = self.u30()
        return value - (1 << 32) if value & 0x80000000 else value

    def d64(self):
        raw = self.data[self.pos:self.pos + 8]
        self.pos += 8
        return raw

    def cstring(self):
        end = self.data.index(0, self.pos)
        text = self.data[self.pos:end].decode("utf-8")
        self.pos = end + 1
        return text


class Abc:
    def __init__(self, data, prefix, out):
        self.r = Reader(data)
        self.prefix = prefix
        self.out = out
        self.faults = []

    def put(self, key, value):
        self.out.append("%s%s=%s" % (self.prefix, key, value))

    def check(self, index, count, what):
        if index >= count:
            self.faults.append("%s index %d of %d" % (what, index, count))
        return index

    # -- constant pool
    def read_pool(self):
        r = self.r
        counts = {}
        self.ints = [0]
        n = r.u30()
        counts["int"] = n
        for _ in range(max(n - 1, 0)):
            self.ints.append(r.s32())
        self.uints = [0]
        n = r.u30()
        counts["uint"] = n
        for _ in range(max(n - 1, 0)):
            self.uints.append(r.u30())
        self.doubles = [b""]
        n = r.u30()
        counts["double"] = n
        for _ in range(max(n - 1, 0)):
            self.doubles.append(r.d64())
        self.strings = [None]
        n = r.u30()
        counts["string"] = n
        for _ in range(max(n - 1, 0)):
            size = r.u30()
            self.strings.append(r.data[r.pos:r.pos + size].decode("utf-8"))
            r.pos += size
        self.namespaces = [None]
        n = r.u30()
        counts["namespace"] = n
        for _ in range(max(n - 1, 0)):
            kind = r.u8()
            name = self.check(r.u30(), len(self.strings), "namespace name")
            self.namespaces.append((kind, name))
        self.nssets = [None]
        n = r.u30()
        counts["nsset"] = n
        for _ in range(max(n - 1, 0)):
            members = [self.check(r.u30(), len(self.namespaces), "nsset member") for _ in range(r.u30())]
            self.nssets.append(members)
        self.names = [None]
        n = r.u30()
        counts["multiname"] = n
        for _ in range(max(n - 1, 0)):
            kind = r.u8()
            if kind in (0x07, 0x0D):
                entry = (kind, self.check(r.u30(), len(self.namespaces), "QName namespace"),
                         self.check(r.u30(), len(self.strings), "QName name"))
            elif kind in (0x0F, 0x10):
                entry = (kind, self.check(r.u30(), len(self.strings), "RTQName name"))
            elif kind in (0x11, 0x12):
                entry = (kind,)
            elif kind in (0x09, 0x0E):
                entry = (kind, self.check(r.u30(), len(self.strings), "Multiname name"),
                         self.check(r.u30(), len(self.nssets), "Multiname nsset"))
            elif kind in (0x1B, 0x1C):
                entry = (kind, self.check(r.u30(), len(self.nssets), "MultinameL nsset"))
            elif kind == 0x1D:
                base = r.u30()
                params = [r.u30() for _ in range(r.u30())]
                entry = (kind, base, params)
            else:
                self.faults.append("multiname kind %d" % kind)
                entry = (kind,)
            self.names.append(entry)
        # TypeName refers to entries anywhere in the pool.
        for entry in self.names[1:]:
            if entry[0] == 0x1D:
                self.check(entry[1], len(self.names), "TypeName base")
                for p in entry[2]:
                    self.check(p, len(self.names), "TypeName parameter")
        for key, value in counts.items():
            self.put("pool.%s_count" % key, value)
        for i in range(1, len(self.ints)):
            self.put("int.%d" % i, self.ints[i])
        for i in range(1, len(self.uints)):
            self.put("uint.%d" % i, self.uints[i])
        for i in range(1, len(self.doubles)):
            self.put("double.%d" % i, self.doubles[i].hex())
            self.put("double.%d.value" % i, repr(struct.unpack("<d", self.doubles[i])[0]))
        for i in range(1, len(self.strings)):
            self.put("string.%d" % i, self.strings[i])
        for i in range(1, len(self.namespaces)):
            kind, name = self.namespaces[i]
            self.put("namespace.%d" % i, "%d:%d" % (kind, name))
        for i in range(1, len(self.nssets)):
            self.put("nsset.%d" % i, ",".join(self.ns_text(m) for m in self.nssets[i]))
        for i in range(1, len(self.names)):
            self.put("multiname.%d" % i, self.name_text(i))

    def string(self, index):
        if index >= len(self.strings):
            return "<bad>"
        return "*" if index == 0 else self.strings[index]

    def ns_text(self, index):
        if index == 0 or index >= len(self.namespaces):
            return "*"
        kind, name = self.namespaces[index]
        return "%s[%d]" % ("" if name == 0 else self.string(name), kind)

    def name_text(self, index, depth=0):
        if index >= len(self.names):
            return "<bad>"
        if index == 0:
            return "*"
        entry = self.names[index]
        kind = entry[0]
        if kind in (0x07, 0x0D):
            return "%s%s::%s" % ("@" if kind == 0x0D else "", self.ns_text(entry[1]), self.string(entry[2]))
        if kind in (0x09, 0x0E):
            return "%s%s{%d}" % ("@" if kind == 0x0E else "", self.string(entry[1]), entry[2])
        if kind in (0x0F, 0x10):
            return "rt::%s" % self.string(entry[1])
        if kind in (0x1B, 0x1C):
            return "[]{%d}" % entry[1]
        if kind == 0x1D and depth < 10:
            return "%s<%s>" % (self.name_text(entry[1], depth + 1),
                               ",".join(self.name_text(p, depth + 1) for p in entry[2]))
        return "kind%d" % kind

    # -- records
    def read_traits(self, key):
        r = self.r
        count = r.u30()
        self.put(key + ".trait_count", count)
        for t in range(count):
            k = "%s.trait.%d" % (key, t)
            name = self.check(r.u30(), len(self.names), "trait name")
            kind_byte = r.u8()
            kind = kind_byte & 0x0F
            self.put(k + ".name", self.name_text(name))
            self.put(k + ".kind", kind)
            self.put(k + ".attributes", kind_byte >> 4)
            if kind in (0, 6):
                self.put(k + ".slot_id", r.u30())
                self.put(k + ".type", self.name_text(self.check(r.u30(), len(self.names), "slot type")))
                vindex = r.u30()
                self.put(k + ".vindex", vindex)
                if vindex:
                    vkind = r.u8()
                    self.put(k + ".vkind", vkind)
                    self.put(k + ".value", self.constant(vindex, vkind))
            elif kind == 4:
                self.put(k + ".slot_id", r.u30())
                self.pending_classes.append(r.u30())
                self.put(k + ".class", self.pending_classes[-1])
            elif kind in (1, 2, 3, 5):
                self.put(k + ".disp_id", r.u30())
                self.put(k + ".method", self.method_ref(r.u30()))
            else:
                self.faults.append("trait kind %d" % kind)
            if (kind_byte >> 4) & 0x04:
                for _ in range(r.u30()):
                    r.u30()

    def constant(self, index, kind):
        if kind == 0x01:
            if index == 0:
                self.faults.append("string value at index 0")
            return self.string(self.check(index, len(self.strings), "string value"))
        if kind == 0x03:
            return self.ints[self.check(index, len(self.ints), "int value")] if index < len(self.ints) else "<bad>"
        if kind == 0x04:
            return self.uints[self.check(index, len(self.uints), "uint value")] if index < len(self.uints) else "<bad>"
        if kind == 0x06:
            if self.check(index, len(self.doubles), "double value") < len(self.doubles):
                return self.doubles[index].hex()
            return "<bad>"
        if kind in (0x0A, 0x0B, 0x0C):
            if index != kind:
                self.faults.append("constant %d with index %d" % (kind, index))
            return {0x0A: "false", 0x0B: "true", 0x0C: "null"}[kind]
        if kind in (0x08, 0x16, 0x17, 0x18, 0x19, 0x1A, 0x05):
            return self.ns_text(self.check(index, len(self.namespaces), "namespace value"))
        self.faults.append("constant kind %d" % kind)
        return "<kind %d>" % kind

    def method_ref(self, index):
        self.pending_methods.append(index)
        return index

    def read(self):
        r = self.r
        self.pending_methods = []
        self.pending_classes = []
        minor = r.u16()
        major = r.u16()
        self.put("version", "%d.%d" % (major, minor))
        self.read_pool()
        method_count = r.u30()
        self.put("method_count", method_count)
        for m in range(method_count):
            k = "method.%d" % m
            params = r.u30()
            self.put(k + ".param_count", params)
            self.put(k + ".return", self.name_text(self.check(r.u30(), len(self.names), "return type")))
            self.put(k + ".params", ",".join(self.name_text(self.check(r.u30(), len(self.names), "param type"))
                                             for _ in range(params)))
            self.put(k + ".name", self.string(self.check(r.u30(), len(self.strings), "method name")))
            flags = r.u8()
            self.put(k + ".flags", flags)
            if flags & 0x08:
                options = []
                for _ in range(r.u30()):
                    index = r.u30()
                    kind = r.u8()
                    options.append("%d:%s" % (kind, self.constant(index, kind)))
                self.put(k + ".options", ";".join(options))
            if flags & 0x80:
                self.put(k + ".param_names", ",".join(str(r.u30()) for _ in range(params)))
        metadata = r.u30()
        self.put("metadata_count", metadata)
        for _ in range(metadata):
            r.u30()
            for _ in range(r.u30()):
                r.u30()
                r.u30()
        class_count = r.u30()
        self.put("class_count", class_count)
        for c in range(class_count):
            k = "instance.%d" % c
            self.put(k + ".name", self.name_text(self.check(r.u30(), len(self.names), "instance name")))
            self.put(k + ".super", self.name_text(self.check(r.u30(), len(self.names), "super name")))
            flags = r.u8()
            self.put(k + ".flags", flags)
            if flags & 0x08:
                self.put(k + ".protected_ns", self.ns_text(self.check(r.u30(), len(self.namespaces), "protectedNs")))
            self.put(k + ".interfaces", ",".join(self.name_text(self.check(r.u30(), len(self.names), "interface"))
                                                 for _ in range(r.u30())))
            self.put(k + ".iinit", self.method_ref(r.u30()))
            self.read_traits(k)
        for c in range(class_count):
            k = "class.%d" % c
            self.put(k + ".cinit", self.method_ref(r.u30()))
            self.read_traits(k)
        script_count = r.u30()
        self.put("script_count", script_count)
        for s in range(script_count):
            k = "script.%d" % s
            self.put(k + ".init", self.method_ref(r.u30()))
            self.read_traits(k)
        body_count = r.u30()
        self.put("body_count", body_count)
        seen = set()
        for b in range(body_count):
            k = "body.%d" % b
            method = r.u30()
            if method in seen:
                self.faults.append("second body for method %d" % method)
            seen.add(method)
            self.method_ref(method)
            self.put(k + ".method", method)
            self.put(k + ".max_stack", r.u30())
            self.put(k + ".local_count", r.u30())
            self.put(k + ".init_scope_depth", r.u30())
            self.put(k + ".max_scope_depth", r.u30())
            length, length_bytes = r.u30_with_length()
            self.put(k + ".code_length", length)
            self.put(k + ".code_length_bytes", length_bytes)
            code = r.data[r.pos:r.pos + length]
            if len(code) != length:
                self.faults.append("body %d code runs past the end" % b)
            r.pos += length
            self.put(k + ".code", code.hex())
            exceptions = r.u30()
            self.put(k + ".exception_count", exceptions)
            for e in range(exceptions):
                frm, to, target = r.u30(), r.u30(), r.u30()
                for offset in (frm, to, target):
                    if offset > length:
                        self.faults.append("body %d exception offset %d past the code" % (b, offset))
                exc_type = self.check(r.u30(), len(self.names), "exception type")
                var_name = self.check(r.u30(), len(self.names), "exception variable")
                self.put("%s.exception.%d" % (k, e), "%d,%d,%d,%s,%s" % (
                    frm, to, target, self.name_text(exc_type), self.name_text(var_name)))
            self.read_traits(k)
        for index in self.pending_methods:
            self.check(index, method_count, "method")
        for index in self.pending_classes:
            self.check(index, class_count, "class")
        self.put("rest", len(r.data) - r.pos)
        for i, fault in enumerate(self.faults):
            self.put("fault.%d" % i, fault)
        self.put("fault_count", len(self.faults))


def main():
    data = open(sys.argv[1], "rb").read()
    out = []
    pos = 0
    tag = 0
    while pos + 2 <= len(data):
        head = struct.unpack_from("<H", data, pos)[0]
        code, length = head >> 6, head & 0x3F
        pos += 2
        long_form = length == 0x3F
        if long_form:
            length = struct.unpack_from("<I", data, pos)[0]
            pos += 4
        body = data[pos:pos + length]
        pos += length
        out.append("tag.%d=%d,%d,%d" % (tag, code, length, 1 if long_form else 0))
        if code == 82:
            flags = struct.unpack_from("<I", body, 0)[0]
            end = body.index(0, 4)
            out.append("tag.%d.flags=%d" % (tag, flags))
            out.append("tag.%d.name=%s" % (tag, body[4:end].decode("utf-8")))
            Abc(body[end + 1:], "abc.", out).read()
        tag += 1
    out.append("tag_count=%d" % tag)
    print("\n".join(out))
    return 0 if pos == len(data) else 2


if __name__ == "__main__":
    try:
        sys.exit(main())
    except (IndexError, struct.error, ValueError, UnicodeDecodeError) as error:
        print("error=%s" % error)
        sys.exit(2)
