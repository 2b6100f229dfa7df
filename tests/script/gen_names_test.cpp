// ActionScript 1/2 code of names: variable reads, the movie-clip properties
// through ActionGetProperty, the constant pool of repeated names, the
// player-6 names, and the writer's state between exports.
#include "gen_test_support.h"

#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace gen_names_test {

using namespace gentest;

namespace {

struct Case
{
    const char* source;
    int version;
    Bytes expected;
};

void RunCases(const std::vector<Case>& cases)
{
    for (const Case& c : cases) {
        Generator gen(c.version);
        bool parsed = false;
        const Bytes bytes = gen.Expressions(c.source, &parsed);
        ASSERT_TRUE(parsed) << c.source;
        EXPECT_EQ(bytes, c.expected) << c.source << " (version " << c.version << ")";
        EXPECT_FALSE(gen.Writer().HasGenerationError()) << c.source;
    }
}

} // namespace

TEST(GenNames, ReadsOfVariablesAndProperties)
{
    const int GV = kActionGetVariable;
    const int GP = kActionGetProperty;
    RunCases({
        {"speed;", 8, Cat({Str("speed"), Op(GV)})},
        {"this;", 8, Cat({Str("this"), Op(GV)})},
        // Names keep their case from version 7, are lowered before.
        {"Speed;", 8, Cat({Str("Speed"), Op(GV)})},
        {"Speed;", 6, Cat({Str("speed"), Op(GV)})},
        {"_alpha;", 8, Cat({Str(""), Int(6), Op(GP)})},
        // The one property whose index is pushed as a double.
        {"_x;", 8, Cat({Str(""), Dbl0(), Op(GP)})},
        {"_y;", 8, Cat({Str(""), Int(1), Op(GP)})},
        // Property words in any case are the property.
        {"_X;", 8, Cat({Str(""), Dbl0(), Op(GP)})},
        {"_Alpha;", 8, Cat({Str(""), Int(6), Op(GP)})},
        {"_ALPHA;", 6, Cat({Str(""), Int(6), Op(GP)})},
        // No property index: an ordinary variable.
        {"scroll;", 8, Cat({Str("scroll"), Op(GV)})},
        {"maxscroll;", 8, Cat({Str("maxscroll"), Op(GV)})},
        // A name that only looks like a property.
        {"_xs;", 8, Cat({Str("_xs"), Op(GV)})},
    });
}

TEST(GenNames, EveryPropertyHasItsIndex)
{
    const char* const names[] = {
        "_x",           "_y",          "_xscale",     "_yscale",   "_currentframe", "_totalframes",
        "_alpha",       "_visible",    "_width",      "_height",   "_rotation",     "_target",
        "_framesloaded", "_name",      "_droptarget", "_url",      "_highquality",  "_focusrect",
        "_soundbuftime", "_quality",   "_xmouse",     "_ymouse",
    };
    for (int index = 0; index < static_cast<int>(std::size(names)); ++index) {
        Generator gen(8);
        const Bytes bytes = gen.Expressions(std::string(names[index]) + ";");
        EXPECT_EQ(bytes, Cat({Str(""), index == 0 ? Dbl0() : Int(index), Op(kActionGetProperty)})) << names[index];
    }
}

// A string pushed twice or more puts the pool in use: ActionConstantPool
// first, then one-byte indexes for the strings of the pool.
TEST(GenNames, RepeatedNamesGoThroughTheConstantPool)
{
    const int GV = kActionGetVariable;
    const int GP = kActionGetProperty;
    RunCases({
        {"a; a;", 8, Cat({Pool({"a"}), C8(0), Op(GV), C8(0), Op(GV)})},
        // Every pushed string enters the pool, repeated or not.
        {"a; b; a;", 8, Cat({Pool({"a", "b"}), C8(0), Op(GV), C8(1), Op(GV), C8(0), Op(GV)})},
        // The empty target of two property reads.
        {"_alpha; _y;", 8, Cat({Pool({""}), C8(0), Int(6), Op(GP), C8(0), Int(1), Op(GP)})},
        {"q; _alpha; _alpha; q;", 8,
         Cat({Pool({"q", ""}), C8(0), Op(GV), C8(1), Int(6), Op(GP), C8(1), Int(6), Op(GP), C8(0), Op(GV)})},
        // Nothing repeats: no pool.
        {"a; b;", 8, Cat({Str("a"), Op(GV), Str("b"), Op(GV)})},
    });
}

// Each block has its own pool: one script after another on the same
// writers finds only its own strings in it.
TEST(GenNames, EachScriptHasItsOwnPool)
{
    const int GV = kActionGetVariable;
    Generator gen(8);
    EXPECT_EQ(gen.Expressions("a; b; a;"), Cat({Pool({"a", "b"}), C8(0), Op(GV), C8(1), Op(GV), C8(0), Op(GV)}));
    EXPECT_EQ(gen.Expressions("b; c; c;"), Cat({Pool({"b", "c"}), C8(0), Op(GV), C8(1), Op(GV), C8(1), Op(GV)}));
    EXPECT_EQ(gen.Expressions("a; c;"), Cat({Str("a"), Op(GV), Str("c"), Op(GV)}));
    EXPECT_EQ(gen.Expressions("c; a; a; c;"), Cat({Pool({"c", "a"}), C8(0), Op(GV), C8(1), Op(GV), C8(1), Op(GV), C8(0), Op(GV)}));
}

// The pool index is one byte: strings past the 256th are pushed inline.
TEST(GenNames, StringsPastTheFirst256ArePushedInline)
{
    std::string source;
    for (int i = 0; i < 258; ++i)
        source += "v" + std::to_string(i) + ";";
    source += "v0; v256;";
    Generator gen(8);
    const Bytes bytes = gen.Expressions(source);
    const std::set<size_t> starts = ActionBoundaries(bytes);
    ASSERT_FALSE(starts.empty());
    ASSERT_EQ(bytes[0], kActionConstantPool);
    EXPECT_EQ(bytes[3] | (bytes[4] << 8), 258);
    // The last two reads: v0 by its index, v256 inline.
    const Bytes tail(bytes.end() - (C8(0).size() + 1 + Str("v256").size() + 1), bytes.end());
    EXPECT_EQ(tail, Cat({C8(0), Op(kActionGetVariable), Str("v256"), Op(kActionGetVariable)}));
}

TEST(GenNames, PlayerSixNamesMarkTheDocument)
{
    struct Mark
    {
        const char* source;
        bool marks;
    };
    const Mark cases[] = {
        {"onPress;", true},       {"ONENTERFRAME;", true}, {"onReleaseOutside;", true},
        {"tabIndex;", true},      {"useHandCursor;", true}, {"enabled;", true},
        {"hitArea;", true},       {"onKillFocus;", true},   {"press;", false},
        {"onPressed;", false},    {"tab;", false},          {"_alpha;", false},
    };
    for (const Mark& c : cases) {
        Generator gen(8);
        gen.Expressions(c.source);
        EXPECT_EQ(gen.Context().bNeedsVersion6 != 0, c.marks) << c.source;
        EXPECT_FALSE(gen.Context().bNeedsVersion7) << c.source;
    }
    // The pushed name keeps its case.
    Generator gen(8);
    EXPECT_EQ(gen.Expressions("onPress;"), Cat({Str("onPress"), Op(kActionGetVariable)}));
}

// The pieces the member access and the assignments call: a member name
// through the pool, the target and index of a property to set, and "/"
// (the root path) left as a string.
TEST(GenNames, MemberNamesPropertyIndexesAndTheRootPath)
{
    struct Piece
    {
        const char* name;
        void (Cexpr::*generate)(CSwfActionBuffer*);
        Bytes expected;
        bool marks;
    };
    const Piece cases[] = {
        {"onRelease", &Cexpr::GenerateMemberName, Str("onRelease"), true},
        {"Width", &Cexpr::GenerateMemberName, Str("Width"), false},
        {"_alpha", &Cexpr::GenerateMemberName, Str("_alpha"), false},
        {"tabEnabled", &Cexpr::GenerateMemberPath, Str("tabEnabled"), true},
        {"_rotation", &Cexpr::GeneratePropertyIndex, Cat({Str(""), Int(10)}), false},
        {"_X", &Cexpr::GeneratePropertyIndex, Cat({Str(""), Dbl0()}), false},
        {"_YMouse", &Cexpr::GeneratePropertyIndex, Cat({Str(""), Int(21)}), false},
        // No index: the target alone.
        {"scroll", &Cexpr::GeneratePropertyIndex, Str(""), false},
        {"/", &Cexpr::GenerateActions, Str("/"), false},
        {"/", &Cexpr::GenerateGetVariable, Bytes{}, false},
        {"_alpha", &Cexpr::GenerateGetVariable, Bytes{}, false},
        // Without its read a name leaves only itself (the class of new).
        {"Point", &Cexpr::GenerateActions, Str("Point"), false},
        {"v", &Cexpr::GenerateGetVariable, Op(kActionGetVariable), false},
        {"scroll", &Cexpr::GenerateGetVariable, Op(kActionGetVariable), false},
    };
    for (const Piece& c : cases) {
        Generator gen(8);
        Cexpr_identifier name(3, CString(c.name));
        CSwfActionBuffer& w = gen.Writer();
        const int start = w.GetLength();
        (name.*c.generate)(&w);
        EXPECT_EQ(Bytes(w.GetData() + start, w.GetData() + w.GetLength()), c.expected) << c.name;
        EXPECT_EQ(gen.Context().bNeedsVersion6 != 0, c.marks) << c.name;
        CString root;
        name.GetRootName(root);
        EXPECT_EQ(root, CString(c.name));
    }
}

// Each export begins with the generators' state at rest, whatever the
// last one left.
TEST(GenNames, BeginningAnExportResetsTheGeneratorsState)
{
    for (int version : {5, 6, 8}) {
        Generator gen(version);
        for (CSwfActionBuffer* pOne : {&gen.Writer(), gen.FirstPass()}) {
            pOne->m_KeepValue = 1;
            pOne->m_ValueRegister = 4;
            pOne->m_LowerCaseStrings = 1;
            pOne->m_InWith = 1;
            pOne->ReportGenerationError("old", 9);
            pOne->Begin(version);
            EXPECT_EQ(pOne->m_KeepValue, 0);
            EXPECT_EQ(pOne->m_ValueRegister, -1);
            EXPECT_EQ(pOne->m_LowerCaseStrings, 0);
            EXPECT_EQ(pOne->m_InWith, 0);
            EXPECT_EQ(pOne->m_Swf6OrLater, version >= 6 ? 1 : 0);
            EXPECT_FALSE(pOne->HasGenerationError());
        }
    }
}

}  // namespace gen_names_test
