// Names in whole frame scripts compiled into movies: script variables as
// slots of the timeline, locals in registers, activation slots read from a
// nested function, this, player classes, names nothing declares, timeline
// properties and a local shadowing a script variable. The independent
// verifier must accept every block, and the player must trace what the
// script means.
#include "support/As3TestRun.h"

#include "swf/swf_test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace as3_names_movie_test {

namespace {

struct Program
{
    const char* name;
    const char* source;
    const char* trace;   // the lines traced, each ended by "\n"
};

const Program kPrograms[] = {
    {"script_variables", "var a:int = 1; var b:int = a; b = a + 2; trace(b);", "3\n"},
    {"registers", "function f(a:int):int { var b:int = a * 2; return b + 1; }\ntrace(f(3));", "7\n"},
    {"closure",
     "function outer():Function { var n:int = 5; return function():int { return n + 1; }; }\n"
     "var g:Function = outer();\ntrace(g());",
     "6\n"},
    {"literal_reads_two_levels_out",
     "function outer():int { var n:int = 5; var mid:Function = function():int {\n"
     "  var inner:Function = function():int { return n * 2; }; return inner(); }; return mid(); }\n"
     "trace(outer());",
     "10\n"},
    {"literal_with_try_reads_a_parameter",
     "function f(p:int):int { var g:Function = function():int {\n"
     "  try { return p + 1; } catch (e:Error) { } return -1; }; return g(); }\n"
     "trace(f(7));",
     "8\n"},
    {"assigned_in_functions",
     "function setUp():void { total = 3; x = 40; }\nsetUp();\ntrace(total);\ntrace(x);", "3\n40\n"},
    {"parameter_shadows_script_variable",
     "var w:int = 1;\nfunction s(w:int):int { return w; }\ntrace(s(9));\ntrace(w);", "9\n1\n"},
    {"arguments", "function count(a, b):int { return arguments.length; }\ntrace(count(1, 2));", "2\n"},
    {"this", "trace(this);", "[object Main]\n"},
    {"player_class", "var s:Sprite = new Sprite();\ntrace(s);\ntrace(getQualifiedClassName(s));",
     "[object Sprite]\nflash.display::Sprite\n"},
    {"undeclared", "score = 5;\ntrace(score);\nx = 12;\ntrace(x);\nalpha = 0.5;\ntrace(alpha);", "5\n12\n0.5\n"},
    {"shadowing",
     "var v:String = 'outer';\nfunction g():String { var v:String = 'inner'; return v; }\ntrace(g());\ntrace(v);",
     "inner\nouter\n"},
    {"script_variable_in_function", "var count:int = 2;\nfunction twice():int { return count * 2; }\ntrace(twice());",
     "4\n"},
    {"parameter_in_try",
     "function h(p:int):int { try { p = p + 1; } catch (e:Error) { p = 0; } return p; }\ntrace(h(4));", "5\n"},
    // A variable declared in a try block, a catch handler that does not
    // run or a finally block is a variable of the whole script.
    {"vars_in_try",
     "try { var tone:String = 'a'; } catch (e) { var lost:int = 1; }\n"
     "finally { var last:int = 2; }\ntrace(tone + last + lost);",
     "a20\n"},
    {"conversions",
     "function k(a:Number):String { var i:int = a; var u:uint = a; return i + ',' + u; }\ntrace(k(3.7));",
     "3,3\n"},
    {"open_names", "var o:Object = {a: 1};\ntrace(o.a);\ntrace(Math.max(2, 9));\ntrace(int.MAX_VALUE);",
     "1\n9\n2147483647\n"},
};

TEST(AS3NamesMovie, ProgramsVerifyAndTraceWhatTheyMean)
{
    std::vector<as3test::ProgramSource> sources;
    for (const Program& program : kPrograms)
        sources.push_back({std::string("names_") + program.name, program.source});
    const std::vector<as3test::Played> played = as3test::CompileVerifyAndPlay(sources);
    ASSERT_EQ(std::size(kPrograms), played.size());
    for (size_t i = 0; i < played.size(); ++i) {
        EXPECT_EQ("", played[i].errors) << kPrograms[i].name;
        EXPECT_EQ(kPrograms[i].trace, as3test::Joined(played[i].trace)) << kPrograms[i].name;
    }
}

} // namespace

}  // namespace as3_names_movie_test
