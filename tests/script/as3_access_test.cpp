// Member access, index access and calls of ActionScript 3 frame scripts,
// compiled into movies that the independent ABC verifier accepts and that
// the SWF player runs: members of player objects and of what they hold,
// arrays and objects by index, user functions with typed parameters,
// nested and package-level functions, new of player classes, the player's
// static methods, String methods, results kept or dropped; and the
// conversions a call writes for its arguments and its result.
#include "support/As3TestRun.h"
#include "support/As3Passes.h"

#include "script/as3/GenAccessAS3.h"

#include "swf/swf_test_support.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace as3_access_test {

namespace {

struct Program
{
    const char* name;
    const char* source;
    const char* trace;   // the lines the movie traces, each ended by "\n"
};

// Every program played in one run of the player.
const Program kPrograms[] = {
    {"display",
     "import flash.display.Sprite;\n"
     "var s:Sprite = new Sprite();\n"
     "s.x = 12;\n"
     "trace(s.x);\n"
     "s.graphics.beginFill(0xff0000);\n"
     "s.graphics.drawRect(0, 0, 30, 20);\n"
     "s.graphics.endFill();\n"
     "trace(s.width + s.height);\n"
     "addChild(s);\n"
     "trace(numChildren);\n"
     "trace(getChildAt(0) == s);\n",
     "12\n50\n1\ntrue\n"},
    {"index",
     "var a:Array = [3, 5, 7];\n"
     "trace(a[1]);\n"
     "var i:int = 2;\n"
     "trace(a[i] + 1);\n"
     "var n:int = a[0];\n"
     "trace(n * 2);\n"
     "var o:Object = {k: \"v\"};\n"
     "trace(o[\"k\"]);\n"
     "delete o[\"k\"];\n"
     "trace(o[\"k\"]);\n"
     "var d:Object = {};\n"
     "d.p = 4;\n"
     "trace(d.p);\n"
     "delete d.p;\n"
     "trace(d.p);\n"
     "var grid:Array = [[1, 2], [3, 4]];\n"
     "trace(grid[1][0]);\n",
     "5\n8\n6\nv\nundefined\n4\nundefined\n3\n"},
    {"functions",
     "function half(n:Number):Number { return n / 2; }\n"
     "function label(s:String, k:int):String { return s + \"#\" + k; }\n"
     "function outer():int {\n"
     "  var inner:Function = function (k:int):int { return k * 2; };\n"
     "  return inner(4) + 1;\n"
     "}\n"
     "function apply(fn:Function, v:int):int { return fn(v); }\n"
     "trace(half(3));\n"
     "trace(label(\"x\", 7));\n"
     "trace(outer());\n"
     "trace(apply(function (x:int):int { return x * 3; }, 5));\n"
     "var fs:Array = [function (v:int):int { return v + 1; }];\n"
     "trace(fs[0](41));\n"
     "function maker():Function { return function (v:int):int { return v * 10; }; }\n"
     "trace(maker()(4));\n",
     "1.5\nx#7\n9\n15\n42\n40\n"},
    {"player",
     "import flash.geom.Point;\n"
     "var p:Point = new Point(3, 4);\n"
     "trace(p.length);\n"
     "var q = new flash.geom.Point(1, 2);\n"
     "trace(q.x + q.y);\n"
     "trace(Math.max(2, 9, 4));\n"
     "trace(Math.floor(7.8));\n"
     "var f:int = Math.floor(2.5);\n"
     "trace(f);\n"
     "trace(getQualifiedClassName(p));\n"
     "trace(getTimer() >= 0);\n",
     "5\n3\n9\n7\n2\nflash.geom::Point\ntrue\n"},
    {"strings",
     "var t:String = \"Hello\";\n"
     "trace(t.toUpperCase());\n"
     "trace(t.charAt(1));\n"
     "trace(t.split(\"l\").length);\n"
     "trace(t.substr(1, 3));\n"
     "trace(t.length);\n"
     "var arr:Array = [];\n"
     "arr.push(1);\n"
     "var len:int = arr.push(2, 3);\n"
     "trace(len);\n"
     "trace(arr.join(\"-\"));\n"
     "Math.random();\n"
     "trace(arr.indexOf(3));\n",
     "HELLO\ne\n3\nell\n5\n3\n1-2-3\n2\n"},
    {"xml",
     "var x:XML = <root><item id=\"1\">a</item><item id=\"2\">b</item><sub><item id=\"3\">c</item></sub></root>;\n"
     "trace(x.item.length());\n"
     "trace(x.item[1].@id);\n"
     "trace(x..item.length());\n"
     "trace(x.item.(@id == \"2\").toString());\n"
     "trace(x.sub.item.@id);\n"
     "trace(x..item.(@id > 1).(@id < 3).toString());\n"
     "function above(l:XML, n:int):int { return l..item.(@id > n).length(); }\n"
     "trace(above(x, 1));\n",
     "2\n2\n3\nb\n3\nb\n2\n"},
};

TEST(AS3Access, ProgramsVerifyAndTraceWhatTheyMean)
{
    std::vector<as3test::ProgramSource> sources;
    for (const Program& program : kPrograms)
        sources.push_back({std::string("") + program.name, program.source});
    const std::vector<as3test::Played> played = as3test::CompileVerifyAndPlay(sources);
    ASSERT_EQ(std::size(kPrograms), played.size());
    for (size_t i = 0; i < played.size(); ++i) {
        EXPECT_EQ("", played[i].errors) << kPrograms[i].name;
        EXPECT_EQ(kPrograms[i].trace, as3test::Joined(played[i].trace)) << kPrograms[i].name;
    }
}

// The conversions a call writes: each argument to its parameter's type,
// the result to the type of what it is assigned to.
TEST(AS3Access, CallsConvertArgumentsAndResults)
{
    struct Case
    {
        const char* source;
        int body;           // 0: the frame script, then each function in order
        const char* code;   // a stretch the body's code contains
    };
    const Case cases[] = {
        // A gradient box takes five Numbers: each String argument is
        // converted.
        {"import flash.geom.Matrix;\n"
         "function f(m:Matrix, t:String):void { m.createGradientBox(t, t, 1, t, t); }",
         1, "D1 D2 75 D2 75 24 01 D2 75 D2 75 4F ?? 05"},
        // An int argument of a function's String parameter is converted.
        {"function g(s:String):void {}\nfunction c():void { var v:int = 4; g(v); }", 2, "5D ?? D1 85 4F ?? 01"},
        // A Number result returned as a String is converted; as a Number
        // it is not.
        {"function s(b:Boolean):String { if (b) return Math.sqrt(2); return \"\"; }", 1, "46 ?? 01 85 48"},
        {"function s(b:Boolean):Number { if (b) return Math.sqrt(2); return 0; }", 1, "46 ?? 01 48"},
        // Four equal literals of a player call: the literal, two dups, the
        // literal again.
        {"var w = Math.max(1, 1, 1, 1);", 0, "24 01 2A 2A 24 01 46"},
        // A call as a statement drops its result with callpropvoid.
        {"function z():int { return 1; }\nz();", 0, "4F ?? 00"},
    };
    swftest::ScratchFolder scratch;
    int n = 0;
    for (const Case& c : cases) {
        const std::string movie = scratch.File("call" + std::to_string(n++) + ".swf");
        const as3test::Compiled compiled = as3test::CompileFrameScript(c.source, movie);
        ASSERT_TRUE(compiled.ok) << c.source << ": " << compiled.error;
        ASSERT_LT(c.body, static_cast<int>(compiled.code.size())) << c.source;
        const std::string code = as3test::Hex(compiled.code[c.body]);
        // "??" stands for any byte; "!75" for any byte but 75.
        std::string pattern;
        for (const char* p = c.code; *p; ++p) {
            if (p[0] == '?' && p[1] == '?') {
                pattern += "[0-9A-F]{2}";
                ++p;
            } else if (p[0] == '!') {
                pattern += std::string("(?!") + p[1] + p[2] + ")[0-9A-F]{2}";
                p += 2;
            } else {
                pattern += *p;
            }
        }
        EXPECT_TRUE(std::regex_search(code, std::regex(pattern))) << c.source << "\n  got " << code;
        EXPECT_EQ("", as3test::VerifyAbc(movie)) << c.source;
    }
}

// What a read's value is converted with, by the type expected of it and
// what the compiler knows the value to be.
TEST(AS3Access, ConversionAfterAReadGoesByWhatTheValueIsKnownToBe)
{
    struct Case
    {
        const char* expected;
        const char* package;
        const char* own;    // the value's static type ("" unknown)
        int forced;
        int source;         // kConvertMember or kConvertCall
        int opcode;         // 0: nothing
    };
    const Case cases[] = {
        // Nothing is known of the value: it is left as it is.
        {"int", "", "", 0, kConvertMember, 0},
        {"int", "", "*", 0, kConvertMember, 0},
        {"int", "", "String", 0, kConvertMember, kAvm2ConvertI},
        {"int", "", "Number", 0, kConvertMember, 0},
        {"uint", "", "int", 0, kConvertMember, kAvm2ConvertU},
        {"Number", "", "uint", 0, kConvertMember, 0},
        {"Number", "", "String", 0, kConvertMember, kAvm2ConvertD},
        {"Boolean", "", "int", 0, kConvertMember, 0},
        {"Boolean", "", "Number", 0, kConvertMember, kAvm2ConvertB},
        {"String", "", "int", 0, kConvertMember, kAvm2CoerceS},
        {"String", "", "String", 1, kConvertMember, kAvm2CoerceS},
        // Object and Function only when the parent insists.
        {"Object", "", "Sprite", 0, kConvertMember, 0},
        {"Function", "", "Sprite", 1, kConvertMember, kAvm2Coerce},
        // A class type: coerced unless the value is of it.
        {"Array", "", "Array", 0, kConvertMember, 0},
        {"Array", "", "Object", 0, kConvertMember, kAvm2Coerce},
        {"Sprite", "flash.display", "Sprite", 0, kConvertMember, 0},
        {"Sprite", "flash.display", "", 0, kConvertMember, kAvm2Coerce},
        // The any-type: a call's result is made an any-value, a member's
        // is left.
        {"*", "", "int", 0, kConvertCall, kAvm2CoerceA},
        {"*", "", "*", 0, kConvertCall, 0},
        {"*", "", "int", 0, kConvertMember, 0},
    };
    for (const Case& c : cases) {
        CAbcConstantPools pools;
        as3test::CollectingModule pass;
        pass.SetAbcPools(&pools);
        pass.ResetMethodState();
        const CStringArray none;
        QxEmitReadConversion(&pass, c.expected, c.package, none, none, c.forced, c.own, "", c.source);
        const std::vector<BYTE>& code = pass.GetAbcCode();
        EXPECT_EQ(c.opcode, code.empty() ? 0 : code[0])
            << c.expected << " from " << c.own << (c.forced ? " forced" : "") << ": " << as3test::Hex(code);
    }
}

} // namespace

}  // namespace as3_access_test
