// ActionScript 1/2 code of member and element access, target paths, new,
// calls of the script's own functions and of the player objects' methods:
// the action records each writes and the player-version marks it sets.
#include "gen_calls_support.h"

#include "support/DocumentFixture.h"

#include <gtest/gtest.h>

namespace gen_calls_test {

using namespace gencalls;

namespace {

struct Case
{
    const char* source;
    const char* actions;   // the decoded records
};

class GenCallsTest : public qxtest::DocumentTest
{
protected:
    void Check(const Case* cases, size_t count, int version = 8)
    {
        for (size_t i = 0; i < count; ++i) {
            const Compiled compiled = CompileExpressions(doc.get(), cases[i].source, version);
            EXPECT_TRUE(compiled.ok) << cases[i].source;
            EXPECT_EQ(compiled.actions, cases[i].actions) << "source: " << cases[i].source;
        }
    }
};

TEST_F(GenCallsTest, MemberElementAndPathReads)
{
    const Case cases[] = {
        {"a.b.c;", "Push 'a'; GetVariable; Push 'b'; GetMember; Push 'c'; GetMember"},
        {"a[0].b;", "Push 'a'; GetVariable; Push 0; GetMember; Push 'b'; GetMember"},
        {"a[i];", "Push 'a'; GetVariable; Push 'i'; GetVariable; GetMember"},
        {"Math.PI;", "Push 'Math'; GetVariable; Push 'PI'; GetMember"},
        // Objects that are no names still give their value to the member.
        {"f().x;", "Push 0.0d; Push 'f'; CallFunction; Push 'x'; GetMember"},
        {"'s'.length;", "Push 's'; Push 'length'; GetMember"},
        // The target:variable path as a string; read as a value, its variable.
        {"clip:score;", "Push 'clip'; Push ':'; StringAdd; Push 'score'; StringAdd"},
        {"a.b:c;", "Push 'a'; Push '.'; StringAdd; Push 'b'; StringAdd; Push ':'; StringAdd; Push 'c'; StringAdd"},
        {"f(clip:score);",
         "Push 'clip'; Push ':'; StringAdd; Push 'score'; StringAdd; GetVariable; Push 1; Push 'f'; CallFunction"},
    };
    Check(cases, std::size(cases));
}

// An element's string index keeps its case in a read, also for players
// below 7.
TEST_F(GenCallsTest, StringIndexOfAReadKeepsItsCase)
{
    const Case cases[] = {{"obj['Name'];", "Push 'obj'; GetVariable; Push 'Name'; GetMember"}};
    Check(cases, std::size(cases), 6);
    Check(cases, std::size(cases), 8);
}

TEST_F(GenCallsTest, Construction)
{
    const Case cases[] = {
        {"new Foo(1, 2);", "Push 2; Push 1; Push 2; Push 'Foo'; NewObject"},
        {"new Foo();", "Push 0.0d; Push 'Foo'; NewObject"},
        {"new Date();", "Push 0.0d; Push 'Date'; NewObject"},
        {"new Array(n);", "Push 'n'; GetVariable; Push 1; Push 'Array'; NewObject"},
        {"new a.B(x);", "Push 'x'; GetVariable; Push 1; Push 'a'; GetVariable; Push 'B'; NewMethod"},
        {"new a.b.C();", "Push 0.0d; Push 'a'; GetVariable; Push 'b'; GetMember; Push 'C'; NewMethod"},
    };
    Check(cases, std::size(cases));
}

TEST_F(GenCallsTest, UserAndPlayerMethodCalls)
{
    const Case cases[] = {
        {"f(a1, a2);", "Push 'a2'; GetVariable; Push 'a1'; GetVariable; Push 2; Push 'f'; CallFunction"},
        {"f();", "Push 0.0d; Push 'f'; CallFunction"},
        {"o.f();", "Push 0.0d; Push 'o'; GetVariable; Push 'f'; CallMethod"},
        {"a[i](x);", "Push 'x'; GetVariable; Push 1; Push 'a'; GetVariable; Push 'i'; GetVariable; CallMethod"},
        {"a['f'](1);", "Push 1; Push 1; Push 'a'; GetVariable; Push 'f'; CallMethod"},
        // A call of what a call returned calls that value.
        {"f(1)(2);", "Push 2; Push 1; Push 1; Push 1; Push 'f'; CallFunction; Push undefined; CallMethod"},
        // A value method's result is popped only when it is not used.
        {"s.charAt(i);", "Push 'i'; GetVariable; Push 1; Push 's'; GetVariable; Push 'charAt'; CallMethod; Pop"},
        {"f(s.charAt(i));",
         "Push 'i'; GetVariable; Push 1; Push 's'; GetVariable; Push 'charAt'; CallMethod; Push 1; Push 'f'; "
         "CallFunction"},
        {"f(Math.max(a, b));",
         "Push 'b'; GetVariable; Push 'a'; GetVariable; Push 2; Push 'Math'; GetVariable; Push 'max'; CallMethod; "
         "Push 1; Push 'f'; CallFunction"},
        {"mc.gotoAndStop(5);", "Push 5; Push 1; Push 'mc'; GetVariable; Push 'gotoAndStop'; CallMethod; Pop"},
        {"Mouse.hide();", "Push 0.0d; Push 'Mouse'; GetVariable; Push 'hide'; CallMethod; Pop"},
        // A void method whose result the script uses leaves it for the code
        // around.
        {"f(arr.push(5));",
         "Push 5; Push 1; Push 'arr'; GetVariable; Push 'push'; CallMethod; Push 1; Push 'f'; CallFunction"},
        {"a.b.charAt(0);", "Push 0; Push 1; Push 'a'; GetVariable; Push 'b'; GetMember; Push 'charAt'; CallMethod; Pop"},
    };
    Check(cases, std::size(cases));
}

// The first argument of a few methods is an instance or member name: a
// string literal there is lowered for players below 7.
TEST_F(GenCallsTest, InstanceNameArgumentsAreLoweredBelowPlayer7)
{
    const Case v6[] = {
        {"createEmptyMovieClip('Holder', 1);", "Push 1; Push 'holder'; Push 2; Push 'createemptymovieclip'; CallFunction"},
        {"this.createEmptyMovieClip('Holder', 1);",
         "Push 1; Push 'holder'; Push 2; Push 'this'; GetVariable; Push 'createemptymovieclip'; CallMethod; Pop"},
        {"o.watch('Speed', f);",
         "Push 'f'; GetVariable; Push 'speed'; Push 2; Push 'o'; GetVariable; Push 'watch'; CallMethod; Pop"},
        {"mc.createTextField('T', 1, 0, 0, 10, 10);",
         "Push 10; Push 10; Push 0; Push 0; Push 1; Push 'T'; Push 6; Push 'mc'; GetVariable; "
         "Push 'createtextfield'; CallMethod; Pop"},
    };
    Check(v6, std::size(v6), 6);
    const Case v7[] = {
        {"createEmptyMovieClip('Holder', 1);", "Push 1; Push 'Holder'; Push 2; Push 'createEmptyMovieClip'; CallFunction"},
    };
    Check(v7, std::size(v7), 7);
}

TEST_F(GenCallsTest, PlayerVersionMarks)
{
    const struct
    {
        const char* source;
        BOOL bVersion6;
        BOOL bVersion7;
    } cases[] = {
        {"Stage.width;", TRUE, FALSE},
        {"stage.scaleMode;", TRUE, FALSE},
        {"stage.foo;", FALSE, FALSE},
        {"System.capabilities;", TRUE, FALSE},
        {"_global.x;", TRUE, FALSE},
        {"mc.onPress;", TRUE, FALSE},
        {"lineTo(10, 10);", TRUE, FALSE},
        {"mc.lineTo(10, 10);", TRUE, FALSE},
        {"mc.getDepth();", TRUE, FALSE},
        {"mc.charAt(0);", FALSE, FALSE},
        {"lv.sendAndLoad(url, target);", TRUE, FALSE},
        {"f(x);", FALSE, FALSE},
        {"new TextFormat();", TRUE, FALSE},
        {"new LoadVars();", TRUE, FALSE},
        {"new MovieClipLoader();", FALSE, TRUE},
        {"new Error('e');", FALSE, TRUE},
        {"new Object();", FALSE, FALSE},
        {"new a.B();", TRUE, FALSE},
        {"new TextField.StyleSheet();", TRUE, TRUE},
    };
    for (const auto& c : cases) {
        const Compiled compiled = CompileExpressions(doc.get(), c.source);
        EXPECT_TRUE(compiled.ok) << c.source;
        EXPECT_EQ(doc->ScriptNeedsVersion6(), c.bVersion6) << c.source;
        EXPECT_EQ(doc->ScriptNeedsVersion7(), c.bVersion7) << c.source;
    }
}

} // namespace

namespace {

// Through the compile entries, with the statements around the calls: a
// user call's unused result is popped by its statement, a method's result
// that the script assigns is kept for the assignment.
TEST_F(GenCallsTest, CallsInStatementsThroughTheCompileEntries)
{
    const Case frames[] = {
        {"f(1);", "Push 1; Push 1; Push 'f'; CallFunction; Pop"},
        {"o.f();", "Push 0.0d; Push 'o'; GetVariable; Push 'f'; CallMethod; Pop"},
        {"n = s.charAt(0);", "Push 'n'; Push 0; Push 1; Push 's'; GetVariable; Push 'charAt'; CallMethod; SetVariable"},
        {"n = arr.push(5);", "Push 'n'; Push 5; Push 1; Push 'arr'; GetVariable; Push 'push'; CallMethod; SetVariable"},
        {"arr.push(5);", "Push 5; Push 1; Push 'arr'; GetVariable; Push 'push'; CallMethod; Pop"},
        {"x = new Foo(a);", "Push 'x'; Push 'a'; GetVariable; Push 1; Push 'Foo'; NewObject; SetVariable"},
        {"x = getTimer() - t;", "Push 'x'; GetTime; Push 't'; GetVariable; Subtract; SetVariable"},
    };
    for (const Case& c : frames) {
        const Compiled compiled = Compile(doc.get(), c.source);
        EXPECT_TRUE(compiled.ok) << c.source << ": " << compiled.actions;
        EXPECT_EQ(compiled.actions, c.actions) << "source: " << c.source;
    }
    const Compiled button = Compile(doc.get(), "on (release) { getURL('http://x'); }", 8, Kind::Button);
    EXPECT_TRUE(button.ok) << button.actions;
    EXPECT_EQ(button.actions, "Push 'http://x'; Push ''; GetURL2 0x00");
}

} // namespace

}  // namespace gen_calls_test
