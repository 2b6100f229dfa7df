// The by-character text effects in a project file: saved with their object,
// opened again with the same settings and to the same bytes; a damaged
// record stops the open with its message.
#include "effects/text/ByCharEffect.h"
#include "support/MessageLog.h"
#include "RecordsFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace qxtest;

namespace {

// Builds small projects with by-character effects, saves them and opens the saved file in a second
// document, so that whatever is checked after the open has come through the file. Build adds two
// configured effects to the definition S1; two tests start from it, and the third attaches its own
// effects. The round-trip tests then save the reopened document and compare the bytes with those
// of the first save. The damage test edits the saved bytes instead and expects the open to return
// 0 with a given message.
class TextEffectRecords : public qxtest::RecordsTest
{
protected:
    // A project whose first outline carries a Spin and a Float to Center
    // effect, each with settings of its own.
    void Build(CZivDoc& doc)
    {
        BuildProject(doc, 2);
        CShapeParent* pShape = Definition(doc, "S1");
        // A failed ASSERT returns from Build alone; the calling test carries on after the call.
        ASSERT_NE(pShape, nullptr);
        CByCharAS* pSpin = CByCharAS::Create(33118);
        pSpin->SetInt("numCir", 4);
        pSpin->SetText("axis", "h");
        pShape->AddMotionScript(pSpin);
        CByCharAS* pFloat = CByCharAS::Create(842);
        pFloat->SetInitialWait(12);
        pFloat->SetInt("sub_order", 14);
        pFloat->SetReal("glow_factor", 0.25f);
        // The order of the two adds matters: the reopening test expects the Spin at index 0 and
        // the Float at index 1.
        pShape->AddMotionScript(pFloat);
    }
};

TEST_F(TextEffectRecords, EffectsReopenOnTheirObjectAndSaveToTheSameBytes)
{
    TestDocument built;
    Build(*built.doc);
    ASSERT_TRUE(Save(*built.doc, Path("a.ziv")));
    const std::string bytes = ReadBytes(Path("a.ziv"));
    // The 4 is the numCir set in Build; the -0.5 is not set there, so it is a value the effect has
    // from its creation.
    EXPECT_NE(bytes.find("\r\n$spms$\r\n$sp$\r\n-0.5\r\n$nc$\r\n4\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("\r\n$ftc$\r\n$pau$\r\n12\r\n$oe$\r\n"), std::string::npos);

    TestDocument reopened;
    ASSERT_EQ(reopened.doc->OpenProject(Path("a.ziv").c_str()), 1) << Messages().Last().str();
    CShapeParent* pShape = Definition(*reopened.doc, "S1");
    ASSERT_NE(pShape, nullptr);
    ASSERT_EQ(pShape->GetMotionScriptCount(), 2);
    auto* pSpin = dynamic_cast<CByCharAS*>(pShape->GetMotionScript(0));
    auto* pFloat = dynamic_cast<CByCharAS*>(pShape->GetMotionScript(1));
    ASSERT_TRUE(pSpin && pFloat);
    EXPECT_EQ(pSpin->m_nIdentifier, 33118);
    EXPECT_EQ(pSpin->GetInt("numCir"), 4);
    EXPECT_EQ(pSpin->GetText("axis"), CString("h"));
    EXPECT_EQ(pFloat->GetInitialWait(), 12);
    // Holds because of the sub_order of 14 given in Build.
    EXPECT_TRUE(pFloat->UsesRandomSubOrder());
    EXPECT_FLOAT_EQ(pFloat->GetReal("glow_factor"), 0.25f);
    ASSERT_TRUE(Save(*reopened.doc, Path("b.ziv")));
    EXPECT_TRUE(ReadBytes(Path("b.ziv")) == bytes);
}

TEST_F(TextEffectRecords, DamagedRecordsStopTheOpen)
{
    TestDocument built;
    Build(*built.doc);
    ASSERT_TRUE(Save(*built.doc, Path("a.ziv")));
    const std::string good = ReadBytes(Path("a.ziv"));
    struct Case
    {
        const char* from;
        const char* to;
        const char* message;
    };
    // Each from text must occur in the good file, and its first occurrence alone is replaced. In
    // the second case "4" becomes "four", so the file grows by three bytes and the tag lines
    // around the value stay intact.
    const Case cases[] = {
        {"$ax$\r\nh\r\n$wc$\r\n", "$ax$\r\nh\r\n$wx$\r\n", "expected $wc$ in CSpinAS"},
        {"$nc$\r\n4\r\n", "$nc$\r\nfour\r\n", "bad value for $nc$ in CSpinAS"},
        {"$ftc$\r\n$pau$\r\n", "$ftc$\r\n$pause$\r\n", "expected $pau$"},
        // A text effect with no object before it.
        {"$sce$", "$spms$\r\n$sce$", "bad value for $spms$ in CZivFile"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        std::string bad = good;
        const size_t at = bad.find(c.from);
        ASSERT_NE(at, std::string::npos);
        bad.replace(at, std::strlen(c.from), c.to);
        WriteBytes(Path("bad.ziv"), bad);
        // Drops the messages of the previous case, so that a match below comes from this open.
        Messages().Clear();
        TestDocument reopened;
        EXPECT_EQ(reopened.doc->OpenProject(Path("bad.ziv").c_str()), 0);
        EXPECT_TRUE(Shown(c.message)) << Messages().Last().str();
    }
}

TEST_F(TextEffectRecords, GlowColoursReturnAsBandsAndNoEffectIsNotStored)
{
    TestDocument built;
    BuildProject(*built.doc, 2);
    CShapeParent* pFirst = Definition(*built.doc, "S1");
    CShapeParent* pSecond = Definition(*built.doc, "S2");
    ASSERT_TRUE(pFirst && pSecond);
    CByCharAS* pShapes = CByCharAS::Create(983);
    // Three entries, each a # with a number, a bar and a position, give the three bands counted
    // below. The first and last numbers exceed 2147483647, so they would not survive as signed
    // 32-bit values.
    pShapes->SetGradientText("#4294901760|0#2131763248|5000#4278190335|10000");
    pFirst->AddMotionScript(pShapes);
    pSecond->AddMotionScript(CByCharAS::Create(791));
    ASSERT_TRUE(Save(*built.doc, Path("a.ziv")));
    const std::string bytes = ReadBytes(Path("a.ziv"));

    TestDocument reopened;
    ASSERT_EQ(reopened.doc->OpenProject(Path("a.ziv").c_str()), 1) << Messages().Last().str();
    CShapeParent* pShape = Definition(*reopened.doc, "S1");
    ASSERT_NE(pShape, nullptr);
    ASSERT_EQ(pShape->GetMotionScriptCount(), 1);
    auto* pRead = dynamic_cast<CByCharAS*>(pShape->GetMotionScript(0));
    ASSERT_NE(pRead, nullptr);
    EXPECT_EQ(pRead->GetGradientBandCount(), 3);
    EXPECT_EQ(pRead->GradientText(), CString("#4294901760|0#2131763248|5000#4278190335|10000"));
    // The effect created with 791 was attached to S2 before the save, yet none comes back. The
    // second save still matches, since the first file already lacked it.
    EXPECT_EQ(Definition(*reopened.doc, "S2")->GetMotionScriptCount(), 0);
    ASSERT_TRUE(Save(*reopened.doc, Path("b.ziv")));
    EXPECT_TRUE(ReadBytes(Path("b.ziv")) == bytes);
}

} // namespace
