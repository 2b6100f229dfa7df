#!/usr/bin/env python3
"""Writes the class programs of the ActionScript 3 movie benchmark, each in
ActionScript 3 and in Haxe, so that both compilers build the same classes.

  as3_classes_gen.py --classes N DIR      a class path of N class files
      (package bench: chains of ten classes, each chain's root implementing
      one of ten interfaces, fields, getters, static and overriding
      methods, loops) and a document class Main that makes one object of
      each class and traces the sum; DIR/as3 and DIR/hx.
  as3_classes_gen.py --symbols N --frames K DIR
      N symbol classes sym.S0.. (clips with a frame script each) and the
      main timeline's K frame scripts, as Haxe classes in DIR/hx (the
      movie itself is built by the benchmark); the frame scripts also as
      DIR/as3/frameK.as.

The Haxe program's entry is Main; Main.hx compiles with `haxe -cp DIR/hx
-main Main -swf OUT`.
"""

import argparse
import os
import sys

CHAIN = 10
INTERFACES = 10


def as3_class(i):
    base = None if i % CHAIN == 0 else "C%d" % (i - 1)
    lines = ["package bench {"]
    head = "  public class C%d" % i
    if base:
        head += " extends " + base
    else:
        head += " implements I%d" % ((i // CHAIN) % INTERFACES)
    lines.append(head + " {")
    lines.append("    protected var v%d:int;" % i)
    lines.append("    private var name%d:String;" % i)
    lines.append("    public function C%d(n:int) {" % i)
    if base:
        lines.append("      super(n);")
    lines.append("      v%d = n * %d + 1;" % (i, i % 7 + 1))
    lines.append("      name%d = \"c\" + n;" % i)
    lines.append("    }")
    lines.append("    public function f%d(x:int):int {" % i)
    lines.append("      var s:int = 0;")
    lines.append("      for (var k:int = 0; k < x; k++) {")
    lines.append("        if (k %% 3 == 0) { s += k * %d; } else { s -= 1; }" % (i % 5 + 1))
    lines.append("      }")
    lines.append("      return s + v%d;" % i)
    lines.append("    }")
    lines.append("    public function get value%d():int { return v%d; }" % (i, i))
    lines.append("    public function label%d():String { return name%d + \":\" + v%d; }" % (i, i, i))
    if base:
        lines.append("    override public function total():int { return super.total() + v%d; }" % i)
    else:
        lines.append("    public function total():int { return v%d; }" % i)
    lines.append("    public static function make%d(n:int):C%d { return new C%d(n); }" % (i, i, i))
    lines.append("  }")
    lines.append("}")
    return "\n".join(lines) + "\n"


def hx_class(i):
    base = None if i % CHAIN == 0 else "C%d" % (i - 1)
    lines = ["package bench;", ""]
    head = "class C%d" % i
    if base:
        head += " extends " + base
    else:
        head += " implements I%d" % ((i // CHAIN) % INTERFACES)
    lines.append(head + " {")
    lines.append("  var v%d:Int;" % i)
    lines.append("  var name%d:String;" % i)
    lines.append("  public function new(n:Int) {")
    if base:
        lines.append("    super(n);")
    lines.append("    v%d = n * %d + 1;" % (i, i % 7 + 1))
    lines.append("    name%d = \"c\" + n;" % i)
    lines.append("  }")
    lines.append("  public function f%d(x:Int):Int {" % i)
    lines.append("    var s:Int = 0;")
    lines.append("    for (k in 0...x) {")
    lines.append("      if (k %% 3 == 0) { s += k * %d; } else { s -= 1; }" % (i % 5 + 1))
    lines.append("    }")
    lines.append("    return s + v%d;" % i)
    lines.append("  }")
    lines.append("  public var value%d(get, never):Int;" % i)
    lines.append("  function get_value%d():Int { return v%d; }" % (i, i))
    lines.append("  public function label%d():String { return name%d + \":\" + v%d; }" % (i, i, i))
    if base:
        lines.append("  override public function total():Int { return super.total() + v%d; }" % i)
    else:
        lines.append("  public function total():Int { return v%d; }" % i)
    lines.append("  public static function make%d(n:Int):C%d { return new C%d(n); }" % (i, i, i))
    lines.append("}")
    return "\n".join(lines) + "\n"


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def write_classes(count, folder):
    for i in range(count):
        write(os.path.join(folder, "as3", "bench", "C%d.as" % i), as3_class(i))
        write(os.path.join(folder, "hx", "bench", "C%d.hx" % i), hx_class(i))
    for k in range(INTERFACES):
        write(os.path.join(folder, "as3", "bench", "I%d.as" % k),
              "package bench {\n  public interface I%d {\n    function total():int;\n  }\n}\n" % k)
        write(os.path.join(folder, "hx", "bench", "I%d.hx" % k),
              "package bench;\n\ninterface I%d {\n  function total():Int;\n}\n" % k)
    calls_as3 = "".join("      t += C%d.make%d(%d).total() + new C%d(%d).f%d(5);\n" % (i, i, i, i, i, i)
                        for i in range(count))
    imports = "".join("  import bench.C%d;\n" % i for i in range(count))
    write(os.path.join(folder, "as3", "Main.as"),
          "package {\n  import flash.display.MovieClip;\n" + imports +
          "  public class Main extends MovieClip {\n    public function Main() {\n"
          "      var t:int = 0;\n" + calls_as3 + "      trace(t);\n    }\n  }\n}\n")
    calls_hx = "".join("    t += bench.C%d.make%d(%d).total() + new bench.C%d(%d).f%d(5);\n" % (i, i, i, i, i, i)
                       for i in range(count))
    write(os.path.join(folder, "hx", "Main.hx"),
          "class Main extends flash.display.MovieClip {\n  public function new() {\n    super();\n"
          "    var t:Int = 0;\n" + calls_hx + "    trace(t);\n  }\n"
          "  static function main() {\n    flash.Lib.current.addChild(new Main());\n  }\n}\n")


def frame_script_as3(k):
    return ("var aK:int = K;\n"
            "var bK:Array = [aK, aK * 2, aK * 3];\n"
            "for (var iK:int = 0; iK < bK.length; iK++) {\n"
            "  if (bK[iK] > 40) { aK += bK[iK]; } else { aK -= 1; }\n"
            "}\n"
            "trace(\"frame K \" + aK);\n").replace("K", str(k))


def frame_script_hx(k):
    return ("    var aK:Int = K;\n"
            "    var bK:Array<Int> = [aK, aK * 2, aK * 3];\n"
            "    for (iK in 0...bK.length) {\n"
            "      if (bK[iK] > 40) { aK += bK[iK]; } else { aK -= 1; }\n"
            "    }\n"
            "    trace(\"frame K \" + aK);\n").replace("K", str(k))


def write_symbols(count, frames, folder):
    for i in range(count):
        write(os.path.join(folder, "hx", "sym", "S%d.hx" % i),
              "package sym;\n\nclass S%d extends flash.display.MovieClip {\n"
              "  public var n%d:Int;\n"
              "  public function new() {\n    super();\n    addFrameScript(0, frame1);\n  }\n"
              "  function frame1():Void {\n    n%d = %d;\n    if (n%d > 100) { trace(\"s%d\"); }\n  }\n}\n"
              % (i, i, i, i, i, i))
    methods = "".join("  function frame%d():Void {\n%s  }\n" % (k + 1, frame_script_hx(k)) for k in range(frames))
    adds = "".join("    addFrameScript(%d, frame%d);\n" % (k, k + 1) for k in range(frames))
    uses = "".join("    var s%d = new sym.S%d();\n" % (i, i) for i in range(count))
    write(os.path.join(folder, "hx", "Main.hx"),
          "class Main extends flash.display.MovieClip {\n  public function new() {\n    super();\n" + adds +
          "  }\n  static function symbols() {\n" + uses + "  }\n" + methods +
          "  static function main() {\n    flash.Lib.current.addChild(new Main());\n  }\n}\n")
    for k in range(frames):
        write(os.path.join(folder, "as3", "frame%d.as" % k), frame_script_as3(k))


def main(argv):
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    p.add_argument("--classes", type=int)
    p.add_argument("--symbols", type=int)
    p.add_argument("--frames", type=int, default=100)
    p.add_argument("folder")
    args = p.parse_args(argv[1:])
    if args.classes:
        write_classes(args.classes, args.folder)
    elif args.symbols:
        write_symbols(args.symbols, args.frames, args.folder)
    else:
        p.error("--classes or --symbols")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
