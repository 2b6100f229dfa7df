// ActionScript 3 expressions compiled into movies, checked by the
// independent ABC verifier and played in the SWF player: what each program
// traces must be what ActionScript means by it. Every program runs three
// ways, since the same operator takes other code for each kind of
// variable: at frame-script level (the variables are typed slots of the
// timeline), inside a function (registers) and inside a function that also
// makes a closure (the slots of an activation object).
#include "support/As3TestRun.h"

#include "swf/swf_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace as3_expressions_play_test {

namespace {

struct Program
{
    const char* name;
    const char* body;
    std::vector<std::string> trace;
};

const Program kPrograms[] = {
    {"arithmetic",
     R"(var i:int = 7; var u:uint = 3; var n:Number = 2.5; var s:String = "a";
        trace(i / 2); var j:int = i / 2; trace(j); trace(i + u); trace(n * 2); trace(s + i);
        trace(1 + 2 * 3); trace(i % 4); trace(u - 4); trace(s + 1 + 2); trace(1 + 2 + s); trace(-i);
        trace(7 >> 1); trace(-1 >>> 28); trace(5 & 3); trace(5 | 3); trace(5 ^ 3); trace(~5);
        var big:Number = 4294967296; trace(big + 1); trace(0x7FFF + 0x8000); trace(-300 - 0.5);)",
     {"3.5", "3", "10", "5", "a7", "7", "3", "-1", "a12", "3a", "-7", "3", "15", "1", "7", "6", "-6",
      "4294967297", "65535", "-300.5"}},
    {"comparisons",
     R"(var a:int = 3; var b:Number = 3.5; var s:String = "3";
        if (a < b) trace("lt"); else trace("ge");
        if (a >= b) trace("ge"); else trace("not ge");
        if (a != 3) trace("ne"); else trace("eq");
        trace(a == 3); trace(a != 3); trace(s == a); trace(s === a); trace(s !== a);
        trace(a <= 3 ? "le" : "gt"); trace(b > a); trace(a is int); trace(s is Number);
        var k:int = 0; while (k < 3) k++; trace(k);
        do { k--; } while (k > 1); trace(k);)",
     {"lt", "not ge", "eq", "true", "false", "true", "false", "true", "le", "true", "true", "false", "3", "1"}},
    {"logical",
     R"(var e:String = ""; var z:* = null; var hits:int = 0;
        trace(z || "dflt"); trace("x" && 5); trace(0 && "never"); trace(e || 0);
        trace(1 < 2 && 2 < 3); trace(false && (hits = 1)); trace(hits); trace(true || (hits = 2)); trace(hits);
        var pick:String = z || e || "third"; trace(pick);
        if (z || hits == 0) trace("either"); if (!(z && true)) trace("neither");)",
     {"dflt", "5", "0", "0", "true", "false", "0", "true", "0", "third", "either", "neither"}},
    {"conditional",
     R"(var c:Boolean = true; var m:* = c ? 1 : "one"; trace(m);
        c = false; m = c ? 1 : "one"; trace(m);
        var q:int = c ? 2.7 : 4.2; trace(q); var r:String = c ? "s" : 5; trace(r);
        var nn:Number = !c ? 1 : 2.5; trace(nn); trace(c ? 1 : c ? 2 : 3); trace(1 < 2 ? "a" : 2);)",
     {"1", "one", "4", "5", "1", "3", "a"}},
    {"compound",
     R"(var s:String = "a"; s += 1; trace(s);
        var i:int = 5; i += 1; i -= 2; i *= 3; i /= 2; trace(i); i %= 4; trace(i);
        i <<= 3; trace(i); i >>= 1; i |= 1; i &= 7; i ^= 2; trace(i); i = -8; i >>>= 28; trace(i);
        var n:Number = 1.5; n += 1; trace(n); n -= 1; trace(n);
        var u:uint = 0; u -= 1; trace(u); var t:int = 7; t += 0.5; trace(t);
        var o:Object = {p: 1}; o.p += 2; o.p *= 3; trace(o.p); o.p += "x"; trace(o.p);
        var a:Array = [10, 20, 30]; a[1] += 5; a[2] -= 1; trace(a);
        var x:int; var y:int; x = y = 4; trace(x + y); trace((x += 2) + x);)",
     {"a1", "6", "2", "16", "3", "15", "2.5", "1.5", "4294967295", "7", "9", "9x", "10,25,29", "8", "12"}},
    {"increments",
     R"(var i:int = 5; trace(i++); trace(i); trace(++i); trace(i--); trace(--i); i++; ++i; trace(i);
        var n:Number = 0.5; trace(n++); trace(n); trace(++n); trace(n--); trace(n);
        var u:uint = 0; u--; trace(u); trace(++u); var x:* = "4"; trace(x++); trace(x);
        var o:Object = {p: 1}; trace(o.p++); trace(++o.p); o.p--; trace(o.p);
        var a:Array = [1, 5]; trace(a[0]++); trace(++a[0]); a[1]--; --a[1]; trace(a);)",
     {"5", "6", "7", "7", "5", "7", "0.5", "1.5", "2.5", "2.5", "1.5", "4294967295", "0", "4", "5", "1", "3", "2",
      "1", "3", "3,3"}},
    // The object and the index of a compound assignment or an increment
    // are evaluated once: here each counts its evaluations.
    {"once",
     R"(var calls:int = 0; var a:Array = [1, 2, 3]; var o:Object = {p: 1}; var list:Array = [o];
        a[++calls] += 10; trace(calls); trace(a[1]); a[calls++]++; trace(calls); trace(a[1]);
        list[(calls++) - 2].p += 5; trace(calls); trace(o.p); ++list[(calls++) - 3].p; trace(calls); trace(o.p);
        trace(a[(calls++) - 3]--); trace(calls);)",
     {"1", "12", "2", "13", "3", "6", "4", "7", "13", "5"}},
    {"construction",
     R"(var arr:Array = new Array(1, 2); trace(arr); var v:Vector.<int> = new Vector.<int>(2); trace(v.length);
        var w:Vector.<Vector.<int>> = new Vector.<Vector.<int>>(); trace(w.length);
        var p:Object = new Object(); p.k = 3; trace(p.k); var ob:Object = "t"; trace(ob as String);
        trace(ob as Array); trace(ob is String); trace("k" in p); trace([2, 2, 2, 2]);)",
     {"1,2", "2", "0", "3", "t", "null", "true", "true", "2,2,2,2"}},
    // A Vector type called as a function converts an array (or a vector),
    // each element to the type.
    {"vector conversion",
     R"(var c:Vector.<int> = Vector.<int>([5, 6.9]); trace(c); trace(c.length);
        var d:Vector.<String> = Vector.<String>(c); trace(d[1] + "!");)",
     {"5,6", "2", "6!"}},
    {"xml",
     R"(var x:XML = <a b="1"><c>t</c></a>; x.@b = 5; trace(x.@b); x.@b += 2; trace(x.@b);
        x.c += "u"; trace(x.c); x.d = "n"; trace(x.d); trace(typeof x);)",
     {"5", "52", "tu", "n", "xml"}},
    {"unary",
     R"(trace(typeof 1); trace(typeof "s"); trace(typeof true); trace(typeof undefined); trace(typeof null);
        trace(typeof {}); trace(typeof [1]); trace(typeof trace); var v:* = 2.5; trace(typeof v);
        var o:Object = {p: 1, q: 2}; trace(delete o.p); trace(o.p); trace("q" in o); delete o.q; trace("q" in o);
        var a:Array = [1, 2]; delete a[0]; trace(a[0]); trace(!o); trace(!!o); trace(void 5); trace(+"7" + 1);
        trace(-(-3)); var u:uint = -1; trace(u);)",
     {"number", "string", "boolean", "undefined", "object", "object", "object", "function", "number", "true",
      "undefined", "true", "false", "undefined", "false", "true", "undefined", "8", "3", "4294967295"}},
};

// The three places a program's variables can live in.
struct Wrapper
{
    const char* name;
    std::string (*wrap)(const std::string& body);
};

const Wrapper kWrappers[] = {
    {"frame", [](const std::string& body) { return body; }},
    {"function", [](const std::string& body) { return "function run():void {\n" + body + "\n}\nrun();"; }},
    {"activation",
     [](const std::string& body) {
         return "function run():void {\nvar keep:Function = function():void {};\n" + body + "\n}\nrun();";
     }},
};

TEST(As3ExpressionsPlayed, ProgramsVerifyAndTraceWhatActionScriptMeans)
{
    std::vector<as3test::ProgramSource> sources;
    std::vector<const Program*> programs;
    for (const Wrapper& wrapper : kWrappers)
        for (const Program& program : kPrograms) {
            sources.push_back({std::string(program.name) + "-" + wrapper.name, wrapper.wrap(program.body)});
            programs.push_back(&program);
        }
    const std::vector<as3test::Played> played = as3test::CompileVerifyAndPlay(sources);
    ASSERT_EQ(sources.size(), played.size());
    for (size_t i = 0; i < played.size(); ++i) {
        EXPECT_EQ(as3test::Joined(programs[i]->trace), as3test::Joined(played[i].trace))
            << sources[i].label << "\n" << played[i].errors;
    }
}

} // namespace

}  // namespace as3_expressions_play_test
