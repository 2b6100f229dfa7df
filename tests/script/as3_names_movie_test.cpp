// Names in whole frame scripts compiled into movies: script variables as
// slots of the timeline, locals in registers, activation slots read from a
// nested function, this, player classes, names nothing declares, timeline
// properties and a local shadowing a script variable; the independent
// verifier must accept every block.
#include "support/As3Harness.h"

#include "swf/swf_test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(AS3NamesMovie, FrameScriptsWithEveryKindOfNameVerify)
{
    const char* const sources[] = {
        // script variables, read and stored
        "var a:int = 1; var b:int = a; b = a + 2;",
        // a parameter and a local in registers
        "function f(a:int):int { var b:int = a; return b + 1; }",
        // a local of the enclosing function read from a function literal
        "function outer():Function { var n:int = 5; return function():int { return n + 1; }; }",
        // the receiver
        "var t:Object = this;",
        // a player class named by its package
        "var s:Sprite = new Sprite();",
        // names nothing declares, and a timeline property
        "score = 5; alpha = 0.5; var copy = score;",
        // a local shadowing a script variable of the same name
        "var v:String = 'outer'; function g():String { var v:String = 'inner'; return v; }",
        // a parameter read inside a try
        "function h(p:int):int { try { p = p + 1; } catch (e:Error) { p = 0; } return p; }",
        // conversions after reads
        "function k(a:Number):int { var i:int = a; var u:uint = a; var s:String = 'x' + a; return i; }",
    };
    swftest::ScratchFolder scratch;
    int n = 0;
    for (const char* source : sources) {
        SCOPED_TRACE(source);
        const std::string movie = scratch.File("names" + std::to_string(n++) + ".swf");
        const as3test::Compiled compiled = as3test::CompileFrameScript(source, movie);
        ASSERT_TRUE(compiled.ok) << compiled.error;
        EXPECT_EQ("", as3test::VerifyAbc(movie));
    }
}

} // namespace
