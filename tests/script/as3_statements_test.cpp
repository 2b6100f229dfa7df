// ActionScript 3 statements compiled end to end: each program becomes the
// frame script of a movie, the independent verifier checks its ABC block,
// and the SWF player runs it; what it traces is what the statements mean.
#include "support/As3TestRun.h"

#include "swf/swf_test_support.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace as3_statements_test {

namespace {

struct Program
{
    const char* name;
    const char* source;
    std::vector<std::string> traced;
};

const Program kPrograms[] = {
    {"loops",
     "var s:String = '';\n"
     "for (var i:int = 0; i < 10; i++) { if (i == 2) continue; if (i == 5) break; s += i; }\n"
     "trace(s);\n"
     "var n:int = 0; while (n < 3) n++; trace(n);\n"
     "var m:int = 10; do { m--; } while (m > 7); trace(m);\n"
     "var f:int = 0; for (;;) { f++; if (f > 4) break; } trace(f);\n",
     {"0134", "3", "7", "5"}},
    {"labels",
     "var out:String = '';\n"
     "outer: for (var a:int = 0; a < 3; a++) {\n"
     "  for (var b:int = 0; b < 3; b++) {\n"
     "    if (b == 1) continue outer;\n"
     "    if (a == 2) break outer;\n"
     "    out += a + '' + b + ',';\n"
     "  }\n"
     "}\n"
     "trace(out);\n"
     "block: { out = 'in'; if (a > 0) break block; out = 'not reached'; }\n"
     "trace(out);\n",
     {"00,10,", "in"}},
    // The default clause stands between the cases: it is still where no
    // case leads, and it falls through into the case after it.
    {"switches",
     "function pick(v:int):String {\n"
     "  var r:String = '';\n"
     "  switch (v) {\n"
     "    case 1: r += 'one'; break;\n"
     "    default: r += 'other';\n"
     "    case 2: r += 'two'; break;\n"
     "    case 3: r += 'three';\n"
     "  }\n"
     "  return r;\n"
     "}\n"
     "trace(pick(1)); trace(pick(2)); trace(pick(3)); trace(pick(9));\n"
     "function none(v:int):String { var r:String = 'x'; switch (v) { case 1: r = 'one'; } return r; }\n"
     "trace(none(1)); trace(none(2));\n",
     {"one", "two", "three", "othertwo", "one", "x"}},
    {"enumeration",
     "var o:Object = {a: 1};\n"
     "for (var k:String in o) trace(k);\n"
     "var sum:int = 0; for each (var x:int in [4, 5, 6]) sum += x; trace(sum);\n"
     "var keys:String = ''; for (var idx:String in [7, 8]) keys += idx; trace(keys);\n"
     "function total(list:Array):int { var t:int = 0; for each (var e:int in list) t += e; return t; }\n"
     "trace(total([1, 2, 3]));\n",
     {"a", "15", "01", "6"}},
    {"exceptions",
     "function risky(n:int):int { if (n > 1) throw new Error('big'); return n; }\n"
     "function run(n:int):String {\n"
     "  var r:String = 'start';\n"
     "  try { r += risky(n); } catch (e:Error) { r += ' caught ' + e; } finally { r += ' done'; }\n"
     "  return r;\n"
     "}\n"
     "trace(run(1)); trace(run(5));\n"
     "function rethrown():String {\n"
     "  var r:String = '';\n"
     "  try { try { throw 'inner'; } finally { r += 'f'; } } catch (e) { r += e; }\n"
     "  return r;\n"
     "}\n"
     "trace(rethrown());\n",
     {"start1 done", "start caught Error: big done", "finner"}},
    // A break out of a try block, a catch handler and a finally block
    // leaves the scopes and the stack they pushed.
    {"jumps_out",
     "function leave():String {\n"
     "  var log:String = '';\n"
     "  for (var q:int = 0; q < 3; q++) { try { if (q == 1) break; log += q; } catch (e) { } }\n"
     "  for (var p:int = 0; p < 3; p++) { try { throw p; } catch (e) { if (e == 1) break; log += e; } }\n"
     "  for (var w:int = 0; w < 3; w++) { try { log += w; } finally { if (w == 1) break; } }\n"
     "  return log;\n"
     "}\n"
     "trace(leave());\n",
     {"00" "01"}},
    // A break, continue or return out of a try block or a catch handler
    // runs the finally block on its way, through every finally it leaves.
    {"finally_exits",
     "function exits():String {\n"
     "  var log:String = '';\n"
     "  for (var i:int = 0; i < 3; i++) {\n"
     "    try { if (i == 1) continue; if (i == 2) break; log += 'b' + i; } finally { log += 'f' + i; }\n"
     "  }\n"
     "  return log;\n"
     "}\n"
     "trace(exits());\n"
     "function give():String { var s:String = 'x'; try { return s + 'r'; } finally { trace('fin'); } return 'no'; }\n"
     "trace(give());\n"
     "function quiet():void { try { return; } finally { trace('quiet'); } trace('not reached'); }\n"
     "quiet();\n"
     "function fromCatch():int {\n"
     "  var n:int = 0;\n"
     "  for (var j:int = 0; j < 2; j++) {\n"
     "    try { throw j; } catch (e) { if (e == 0) continue; n += 10; break; } finally { n++; }\n"
     "  }\n"
     "  return n;\n"
     "}\n"
     "trace(fromCatch());\n"
     "function through():String {\n"
     "  var s:String = '';\n"
     "  outer: for (var k:int = 0; k < 2; k++) {\n"
     "    try { try { break outer; } finally { s += 'a'; } } finally { s += 'b'; }\n"
     "  }\n"
     "  try { try { return s + k; } finally { s += 'c'; } } finally { trace(s); }\n"
     "  return 'no';\n"
     "}\n"
     "trace(through());\n",
     {"b0f0f1f2", "fin", "xr", "quiet", "12", "abc", "ab0"}},
    // A try statement inside a finally block, and one in a catch handler.
    {"finally_try",
     "function tidy():String {\n"
     "  var s:String = '';\n"
     "  try { s += 'a'; } finally { try { throw 'e'; } catch (e) { s += e; } s += 'z'; }\n"
     "  try { throw 'x'; } catch (x) { try { s += x; } finally { s += 'y'; } }\n"
     "  try { s += 'b'; } finally { try { s += 'c'; } finally { s += 'd'; } }\n"
     "  return s;\n"
     "}\n"
     "trace(tidy());\n",
     {"aezxybcd"}},
    // Functions declared inside a function body are its own, called by
    // name (also before the declaration) and closing over its variables.
    {"inner_functions",
     "function outer(n:int):int { function twice(v:int):int { return v * 2; } return twice(n) + 1; }\n"
     "trace(outer(4));\n"
     "function counter():Function { var c:int = 0; function step():int { c++; return c; } return step; }\n"
     "var st:Function = counter(); st(); trace(st());\n"
     "function early():String { return inner('e'); function inner(t:String):String { return t + t; } }\n"
     "trace(early());\n",
     {"9", "2", "ee"}},
    // Several functions in one body: each is set before the body's first
    // statement, so they call themselves, each other and are called before
    // they are declared; they close over the body's variables and
    // parameters, also beside a try statement and inside a function literal.
    {"several_inner_functions",
     "function tally(n:int):String {\n"
     "  var s:String = isEven(n) + ',';\n"
     "  function fact(k:int):int { return k <= 1 ? 1 : k * fact(k - 1); }\n"
     "  function isEven(k:int):Boolean { return k == 0 ? true : isOdd(k - 1); }\n"
     "  function isOdd(k:int):Boolean { return k == 0 ? false : isEven(k - 1); }\n"
     "  return s + fact(n) + ',' + isOdd(n);\n"
     "}\n"
     "trace(tally(5));\n"
     "function pair(start:int):Array {\n"
     "  var total:int = start;\n"
     "  function up():int { total++; return total; }\n"
     "  function down():int { total--; return total; }\n"
     "  try { up(); } catch (e) { }\n"
     "  return [up, down];\n"
     "}\n"
     "var ud:Array = pair(10); ud[0](); trace(ud[1]() + ' ' + ud[1]());\n"
     "var lit:Function = function (a:String):String {\n"
     "  function wrap(t:String):String { return '(' + t + ')'; }\n"
     "  function twice(t:String):String { return wrap(t) + wrap(a); }\n"
     "  return twice(a + a);\n"
     "};\n"
     "trace(lit('x'));\n"
     "function mix(n:int):String {\n"
     "  var h:Function = function (t:String):String { return t + a(n); };\n"
     "  function a(k:int):String { return 'a' + k; }\n"
     "  function b():String { var inner:Function = function ():String { return h('b'); }; return inner(); }\n"
     "  return b();\n"
     "}\n"
     "trace(mix(7));\n",
     {"false,120,true", "11 10", "(xx)(x)", "ba7"}},
    // Nested functions read the outer function's variables through its
    // activation.
    {"closures",
     "function outer(k:int):int {\n"
     "  var base:int = 10;\n"
     "  var add = function (x:int):int { return base + k + x; };\n"
     "  return add(1);\n"
     "}\n"
     "trace(outer(5));\n"
     "function counter():Function { var c:int = 0; return function ():int { c++; return c; }; }\n"
     "var next:Function = counter(); next(); trace(next());\n",
     {"16", "2"}},
    // A with object is searched first; a break leaves its scope.
    {"with",
     "var obj:Object = {v: 3};\n"
     "with (obj) { trace(v); }\n"
     "function within():String {\n"
     "  var o:Object = {v: 'w'};\n"
     "  var r:String = '';\n"
     "  for (var i:int = 0; i < 3; i++) { with (o) { r += v; if (i == 1) break; } }\n"
     "  return r + i;\n"
     "}\n"
     "trace(within());\n",
     {"3", "ww1"}},
    {"returns",
     "function sign(v:int):String { if (v < 0) return 'minus'; else if (v == 0) return 'zero'; return 'plus'; }\n"
     "trace(sign(-3)); trace(sign(0)); trace(sign(8));\n"
     "function early(v:int):void { if (v > 0) { trace('early'); return; } trace('late'); }\n"
     "early(1); early(0);\n",
     {"minus", "zero", "plus", "early", "late"}},
    // An is-test tells nothing new to the code: a class held in an
    // untyped variable or parameter is constructed from its value, tested
    // or not.
    {"classes_in_variables",
     "function make(c:*):String { if (c is Class) { var o:Object = new c(); return 'made ' + (o is Array); } return 'no class'; }\n"
     "trace(make(Array)); trace(make(3));\n"
     "function plain(c):Boolean { return new c() is Array; }\n"
     "trace(plain(Array));\n"
     "var k:Class = Array; var made:Object = new k(); trace(made is Array);\n",
     {"made true", "no class", "true", "true"}},
    // The arguments after the declared ones arrive in the rest parameter.
    {"rest_parameters",
     "function count(...rest):int { return rest.length; }\n"
     "trace(count(1, 2, 3)); trace(count());\n"
     "function tail(first:int, ...more):String { try { return first + ':' + more.join('-'); } finally { } return ''; }\n"
     "trace(tail(1, 'a', 'b'));\n",
     {"3", "0", "1:a-b"}},
    // The arguments object beside an activation (a try statement, a
    // closure): the body is collected more than once and keeps one
    // arguments variable.
    {"arguments_in_activations",
     "function counted(a:int):int { try { return arguments.length + a; } catch (e) { } return -1; }\n"
     "trace(counted(5));\n"
     "function closed(a:int, b:int):int { var c:int = 3; var f:Function = function ():int { return c; }; return arguments.length * 10 + f(); }\n"
     "trace(closed(1, 2));\n",
     {"6", "23"}},
    {"regexps",
     "trace(/b+/i); trace(/x/);\n"
     "var re:RegExp = /a+/g; trace(re.source + ' ' + re.global);\n",
     {"/b+/i", "/x/", "a+ true"}},
};

// The layouts that branch offsets and counts fix, in the code of f.
TEST(AS3Statements, LayoutOfLoopsAndSwitches)
{
    struct Case
    {
        const char* source;
        const char* code;   // a pattern of the body's code (hex bytes)
    };
    const Case cases[] = {
        // A jump to the test, the label the test branches back to.
        {"function f(c) { while (c) {} }", "^D0 30 10 01 00 00 09 D1 11 FA FF FF 47$"},
        // The body runs first; the test branches back to its label.
        {"function f(c) { do {} while (c); }", "^D0 30 09 D1 11 FA FF FF 47$"},
        // Without a condition the loop jumps back unconditionally.
        {"function f() { for (;;) { break; } }", "^D0 30 10 \\S\\S 00 00 09 10 \\S\\S 00 00 10 F7 FF FF 47$"},
        // Two cases and a default: the case count is 2 (three entries).
        {"function f(v) { switch (v) { case 1: break; case 2: break; default: } }",
         " 1B (\\S\\S ){3}02( \\S\\S){9} 47$"},
        // The default between the cases is still the last entry.
        {"function f(v) { switch (v) { case 1: break; default: break; case 2: } }",
         " 1B (\\S\\S ){3}02( \\S\\S){9} 47$"},
    };
    swftest::ScratchFolder scratch;
    int n = 0;
    for (const Case& c : cases) {
        const std::string movie = scratch.File("layout" + std::to_string(n++) + ".swf");
        const as3test::Compiled compiled = as3test::CompileFrameScript(c.source, movie);
        ASSERT_TRUE(compiled.ok) << c.source << ": " << compiled.error;
        const std::string code = as3test::Hex(compiled.code.at(1));
        EXPECT_TRUE(std::regex_search(code, std::regex(c.code))) << c.source << "\n  got " << code;
        EXPECT_EQ("", as3test::VerifyAbc(movie)) << c.source;
    }
}

TEST(AS3Statements, ProgramsVerifyAndTraceWhatTheyMean)
{
    std::vector<as3test::ProgramSource> sources;
    for (const Program& program : kPrograms)
        sources.push_back({program.name, program.source});
    const std::vector<as3test::Played> played = as3test::CompileVerifyAndPlay(sources);
    ASSERT_EQ(std::size(kPrograms), played.size());
    for (size_t i = 0; i < played.size(); ++i) {
        EXPECT_EQ("", played[i].errors) << kPrograms[i].name;
        EXPECT_EQ(kPrograms[i].traced, played[i].trace) << kPrograms[i].name;
    }
}

} // namespace

}  // namespace as3_statements_test
