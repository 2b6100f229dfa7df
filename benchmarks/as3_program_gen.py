#!/usr/bin/env python3
"""Generates an ActionScript 3 program of about N lines and the same program
in Haxe, for timing the script compiler against haxe.

The program is a main class Bench with one static function a unit, and one
class a unit: fields, a constructor, methods with while and for loops, if,
switch, try/catch, string concatenation and a function literal. Bench's run()
calls every unit, so no compiler can drop one as unused.

  as3_program_gen.py [--lines N] [--frame] OUT_DIR   writes OUT_DIR/Bench.as
                                                     and OUT_DIR/Bench.hx
With --frame the ActionScript program is a frame script: the same units as
functions, with no classes (as a movie's timeline holds them), and the Haxe
program the same functions, static in Bench.
As a module: programs(lines) and frame_programs(lines) return (ActionScript
source, Haxe source).
"""

import argparse
import os
import sys

AS3_ITEM = """\
class Item{k} {
    public var value:int;
    private var name:String;

    public function Item{k}(v:int) {
        value = v;
        name = "item{k}-" + v;
    }

    public function step(n:int):int {
        var s:int = value;
        var i:int = 0;
        while (i < n) {
            if (i % 3 == {r}) {
                s += i * {m};
            } else {
                s -= 1;
            }
            i++;
        }
        return s;
    }

    public function safe(d:int):int {
        try {
            if (d == 0) {
                throw new Error("zero");
            }
            return int(value / d);
        } catch (e:Error) {
            return -1;
        }
        return 0;
    }

    public function label():String {
        return name + ":" + value;
    }
}
"""

HAXE_ITEM = """\
class Item{k} {
    public var value:Int;
    var name:String;

    public function new(v:Int) {
        value = v;
        name = "item{k}-" + v;
    }

    public function step(n:Int):Int {
        var s:Int = value;
        var i:Int = 0;
        while (i < n) {
            if (i % 3 == {r}) {
                s += i * {m};
            } else {
                s -= 1;
            }
            i++;
        }
        return s;
    }

    public function safe(d:Int):Int {
        try {
            if (d == 0) {
                throw "zero";
            }
            return Std.int(value / d);
        } catch (e:Dynamic) {
            return -1;
        }
        return 0;
    }

    public function label():String {
        return name + ":" + value;
    }
}
"""

AS3_CALC = """\
        public static function calc{k}(n:int):int {
            var total:int = 0;
            for (var j:int = 0; j < n; j++) {
                var item:Item{k} = new Item{k}(j);
                total += item.step(4) + item.safe(j % 2) + item.label().length;
                switch (j % 4) {
                    case 0:
                        total += 1;
                        break;
                    case 1:
                        total -= 2;
                        break;
                    default:
                        total ^= j;
                }
            }
            var f:Function = function(x:int):int {
                return x * 2 + {m};
            };
            return f(total);
        }
"""

HAXE_CALC = """\
    public static function calc{k}(n:Int):Int {
        var total:Int = 0;
        for (j in 0...n) {
            var item:Item{k} = new Item{k}(j);
            total += item.step(4) + item.safe(j % 2) + item.label().length;
            switch (j % 4) {
                case 0:
                    total += 1;
                case 1:
                    total -= 2;
                default:
                    total ^= j;
            }
        }
        var f = function(x:Int):Int {
            return x * 2 + {m};
        };
        return f(total);
    }
"""


def _fill(template, k):
    return (template.replace("{k}", str(k)).replace("{r}", str(k % 3))
            .replace("{m}", str(k % 7 + 1)))


def _lines(text):
    return text.count("\n")


def programs(lines):
    """(ActionScript 3 source, Haxe source) of at least `lines` lines of
    ActionScript; the Haxe program is the same units."""
    per_unit = _lines(_fill(AS3_ITEM, 0)) + _lines(_fill(AS3_CALC, 0)) + 2
    units = max(1, -(-(lines - 12) // per_unit))
    as3 = ["package {", "    public class Bench {",
           "        public function Bench() {",
           "            trace(run());", "        }", ""]
    hx = ["class Bench {", "    static function main() {",
          "        trace(run());", "    }", ""]
    for k in range(units):
        as3.append(_fill(AS3_CALC, k))
        hx.append(_fill(HAXE_CALC, k))
    as3.append("        public static function run():int {")
    as3.append("            var r:int = 0;")
    hx.append("    public static function run():Int {")
    hx.append("        var r:Int = 0;")
    for k in range(units):
        as3.append("            r += calc%d(%d);" % (k, 3 + k % 5))
        hx.append("        r += calc%d(%d);" % (k, 3 + k % 5))
    as3 += ["            return r;", "        }", "    }", "}", ""]
    hx += ["        return r;", "    }", "}", ""]
    for k in range(units):
        as3.append(_fill(AS3_ITEM, k))
        hx.append(_fill(HAXE_ITEM, k))
    return "\n".join(as3), "\n".join(hx)


AS3_FUNCTIONS = """\
function step{k}(value:int, n:int):int {
    var s:int = value;
    var i:int = 0;
    while (i < n) {
        if (i % 3 == {r}) {
            s += i * {m};
        } else {
            s -= 1;
        }
        i++;
    }
    return s;
}

function safe{k}(value:int, d:int):int {
    try {
        if (d == 0) {
            throw new Error("zero");
        }
        return int(value / d);
    } catch (e:Error) {
        return -1;
    }
    return 0;
}

function label{k}(value:int):String {
    return "item{k}-" + value + ":" + value;
}

function calc{k}(n:int):int {
    var total:int = 0;
    for (var j:int = 0; j < n; j++) {
        total += step{k}(j, 4) + safe{k}(j, j % 2) + label{k}(j).length;
        switch (j % 4) {
            case 0:
                total += 1;
                break;
            case 1:
                total -= 2;
                break;
            default:
                total ^= j;
        }
    }
    var f:Function = function(x:int):int {
        return x * 2 + {m};
    };
    return f(total);
}
"""

HAXE_FUNCTIONS = """\
    static function step{k}(value:Int, n:Int):Int {
        var s:Int = value;
        var i:Int = 0;
        while (i < n) {
            if (i % 3 == {r}) {
                s += i * {m};
            } else {
                s -= 1;
            }
            i++;
        }
        return s;
    }

    static function safe{k}(value:Int, d:Int):Int {
        try {
            if (d == 0) {
                throw "zero";
            }
            return Std.int(value / d);
        } catch (e:Dynamic) {
            return -1;
        }
        return 0;
    }

    static function label{k}(value:Int):String {
        return "item{k}-" + value + ":" + value;
    }

    static function calc{k}(n:Int):Int {
        var total:Int = 0;
        for (j in 0...n) {
            total += step{k}(j, 4) + safe{k}(j, j % 2) + label{k}(j).length;
            switch (j % 4) {
                case 0:
                    total += 1;
                case 1:
                    total -= 2;
                default:
                    total ^= j;
            }
        }
        var f = function(x:Int):Int {
            return x * 2 + {m};
        };
        return f(total);
    }
"""


def frame_programs(lines):
    """(ActionScript 3 frame script, Haxe source) of at least `lines` lines
    of ActionScript: the units as functions of one script (no classes),
    called at its end; the Haxe program is the same functions, static in
    its class Bench."""
    per_unit = _lines(_fill(AS3_FUNCTIONS, 0)) + 2
    units = max(1, -(-(lines - 3) // per_unit))
    as3 = []
    hx = ["class Bench {", "    static function main() {",
          "        trace(run());", "    }", ""]
    for k in range(units):
        as3.append(_fill(AS3_FUNCTIONS, k))
        hx.append(_fill(HAXE_FUNCTIONS, k))
    as3.append("var r:int = 0;")
    hx.append("    static function run():Int {")
    hx.append("        var r:Int = 0;")
    for k in range(units):
        as3.append("r += calc%d(%d);" % (k, 3 + k % 5))
        hx.append("        r += calc%d(%d);" % (k, 3 + k % 5))
    as3 += ["trace(r);", ""]
    hx += ["        return r;", "    }", "}", ""]
    return "\n".join(as3), "\n".join(hx)


def write(lines, folder, frame=False):
    """Writes Bench.as and Bench.hx into folder; returns their paths."""
    as3, hx = frame_programs(lines) if frame else programs(lines)
    os.makedirs(folder, exist_ok=True)
    paths = (os.path.join(folder, "Bench.as"), os.path.join(folder, "Bench.hx"))
    for path, text in zip(paths, (as3, hx)):
        with open(path, "w") as f:
            f.write(text)
    return paths


def main(argv):
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    p.add_argument("--lines", type=int, default=20000)
    p.add_argument("--frame", action="store_true", help="a frame script of functions")
    p.add_argument("out_dir")
    args = p.parse_args(argv[1:])
    for path in write(args.lines, args.out_dir, args.frame):
        with open(path) as f:
            print("%s: %d lines" % (path, _lines(f.read())))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
