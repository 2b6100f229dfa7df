#!/usr/bin/env python3
"""Compiles a Haxe program typed against the classes of a SWF movie.

Given a movie and classes with members, writes a Haxe program that
constructs each class and calls (or reads) each member named, with
arguments of the parameter types the movie's ABC block declares, and
compiles it with `haxe --swf-lib MOVIE`: Haxe must load the movie's classes
and accept the calls.

  haxe_swflib_check.py [--swf-version V] [--keep DIR] MOVIE CLASS[:MEMBER,...]...

CLASS is the qualified name (pkg.sub.Name, or Name in the top package).
A member found in the class or its ancestors within the movie is called
with a value of each required parameter's type; a static member is called
on the class; a getter or variable is read. A member the movie does not
hold (one inherited from the player's classes) is called without
arguments, and Haxe decides. Prints "OK" and exits 0 when Haxe compiles
the program, else prints what went wrong and exits 1.
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import abc_verify as abcv  # noqa: E402

MAIN_CLASS = "SwfLibCheckMain"

# Values Haxe accepts for a parameter of each of the player's basic types;
# any other type takes null.
_ARGUMENTS = {"int": "0", "uint": "0", "Number": "0.0", "String": '""',
              "Boolean": "false"}


class CheckError(Exception):
    pass


class ClassInfo:
    def __init__(self, abc, index):
        self.abc = abc
        self.instance = abc.instances[index]
        self.cls = abc.classes[index]
        self.name = qualified_name(abc, self.instance.name)

    @property
    def is_interface(self):
        return bool(self.instance.flags & 0x04)


def qualified_name(abc, mn_index):
    """pkg.Name of a QName multiname; None for any other kind of name."""
    if not 0 < mn_index < len(abc.multinames):
        return None
    m = abc.multinames[mn_index]
    if m.kind not in (abcv.QNAME, abcv.QNAMEA):
        return None
    name = abc.strings[m.name] if m.name else "*"
    ns = abc.namespaces[m.ns] if 0 < m.ns < len(abc.namespaces) else None
    package = abc.strings[ns.name] if ns is not None and ns.name else ""
    return package + "." + name if package else name


def local_name(abc, mn_index):
    m = abc.multinames[mn_index]
    return abc.strings[m.name] if m.name else ""


def movie_classes(path):
    """The classes of every ABC block of a movie, by qualified name."""
    with open(path, "rb") as f:
        data = f.read()
    try:
        blocks = abcv.abc_blocks(data)
        abcs = [abcv.parse_abc(b.data) for b in blocks]
    except abcv.FormatError as e:
        raise CheckError("%s: %s" % (path, e))
    classes = {}
    for abc in abcs:
        for i in range(len(abc.instances)):
            info = ClassInfo(abc, i)
            if info.name:
                classes[info.name] = info
    return classes, data[3]


def arguments(abc, method_index):
    """Haxe expressions for the required parameters of a method."""
    m = abc.methods[method_index]
    required = m.param_count - len(m.options)
    out = []
    for t in m.param_types[:required]:
        type_name = qualified_name(abc, t) if t else None
        out.append(_ARGUMENTS.get(type_name, "null"))
    return ", ".join(out)


def find_member(classes, info, member):
    """(trait, is_static, abc) of a member in a class or its ancestors
    within the movie; None where the movie does not hold it."""
    seen = set()
    while info is not None and info.name not in seen:
        seen.add(info.name)
        for traits, static in ((info.instance.traits, False),
                               (info.cls.traits, True)):
            for t in traits:
                if local_name(info.abc, t.name) == member:
                    return t, static, info.abc
        info = classes.get(qualified_name(info.abc, info.instance.super_name))
    return None


def program(classes, specs):
    """The Haxe source of the program that uses the classes named."""
    lines = ["class %s {" % MAIN_CLASS, "  static function main() {"]
    for n, (name, members) in enumerate(specs):
        info = classes.get(name)
        if info is None:
            raise CheckError("the movie holds no class %s" % name)
        var = "o%d" % n
        if info.is_interface:
            lines.append("    var %s:%s = null;" % (var, name))
        else:
            lines.append("    var %s:%s = new %s(%s);"
                         % (var, name, name, arguments(info.abc, info.instance.iinit)))
        for member in members:
            found = find_member(classes, info, member)
            if found is None:
                lines.append("    %s.%s();" % (var, member))
                continue
            trait, static, abc = found
            target = name if static else var
            if trait.kind in (abcv.TRAIT_METHOD, abcv.TRAIT_FUNCTION):
                lines.append("    %s.%s(%s);"
                             % (target, member, arguments(abc, trait.method)))
            elif trait.kind in (abcv.TRAIT_GETTER, abcv.TRAIT_SLOT,
                                abcv.TRAIT_CONST):
                lines.append("    var %s_%s = %s.%s;" % (var, member, target, member))
            elif trait.kind == abcv.TRAIT_SETTER:
                raise CheckError("%s.%s can only be set" % (name, member))
            else:
                raise CheckError("%s.%s is a class" % (name, member))
    lines += ["  }", "}", ""]
    return "\n".join(lines)


def parse_spec(text):
    name, _, members = text.partition(":")
    return name, [m for m in members.split(",") if m]


def check(movie, specs, swf_version=None, keep=None):
    """Returns (ok, message). specs: [(class name, [member, ...]), ...]."""
    classes, version = movie_classes(movie)
    source = program(classes, specs)
    work = keep or tempfile.mkdtemp(prefix="swflib-")
    try:
        os.makedirs(work, exist_ok=True)
        with open(os.path.join(work, MAIN_CLASS + ".hx"), "w") as f:
            f.write(source)
        haxe = shutil.which("haxe")
        if haxe is None:
            raise CheckError("haxe is not installed (./setup installs it)")
        cmd = [haxe, "-cp", work, "--swf-lib", os.path.abspath(movie),
               "-swf", os.path.join(work, "out.swf"),
               "-swf-version", str(swf_version or max(version, 9)),
               "-main", MAIN_CLASS]
        run = subprocess.run(cmd, cwd=work, capture_output=True, text=True)
        output = (run.stdout + run.stderr).strip()
        if run.returncode != 0:
            return False, "haxe rejects the program:\n%s\n--- program ---\n%s" % (
                output, source)
        return True, "OK"
    finally:
        if keep is None:
            shutil.rmtree(work, ignore_errors=True)


def main(argv):
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    p.add_argument("--swf-version", help="Haxe's -swf-version (default: the movie's)")
    p.add_argument("--keep", metavar="DIR", help="write the program into DIR and keep it")
    p.add_argument("movie")
    p.add_argument("classes", nargs="+", metavar="CLASS[:MEMBER,...]")
    args = p.parse_args(argv[1:])
    try:
        ok, message = check(args.movie, [parse_spec(c) for c in args.classes],
                            args.swf_version, args.keep)
    except (CheckError, OSError) as e:
        print(e)
        return 1
    print(message)
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
