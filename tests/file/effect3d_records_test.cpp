// The 3D effects in a project file: every kind saved with its object comes
// back with the same settings and saves the same bytes; a damaged record
// stops the open with its message.
#include "effects/3d/Builtin3dEffect.h"
#include "support/MessageLog.h"
#include "RecordsFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>

using namespace qxtest;

namespace effect3drecordstest {

// Checks the built-in 3D effects by a full round trip: a project is built in memory, saved to a
// file, opened in a second document and saved again. An effect is compared through the text its
// own Save writes, and the whole project through the bytes of the two saves. The damage test
// derives its bad files from one good save by replacing a piece of text, then expects the open to
// return 0 and show the message for that damage.
class Effect3dRecords : public qxtest::RecordsTest
{
protected:
    static std::string Record(CEffect& effect)
    {
        ZivRecordContext context;
        std::ostringstream text;
        ZivOutStream out(text, context);
        effect.Save(out, nullptr);
        return text.str();
    }
};

// Every kind, its settings away from the defaults, on the first outline;
// the second carries one user slot between two ready-made kinds.
TEST_F(Effect3dRecords, EveryKindReopensWithItsSettingsAndSavesTheSameBytes)
{
    TestDocument built;
    BuildProject(*built.doc, 2);
    CShapeParent* pFirst = Definition(*built.doc, "S1");
    CShapeParent* pSecond = Definition(*built.doc, "S2");
    ASSERT_TRUE(pFirst && pSecond);
    std::vector<std::string> records;
    int n = 0;
    // n counts from 1 over all cards, so the effects get different settings. For n = 12 the frame
    // count is 17, the focal length 112, the line thickness 1 (12 % 11), the Y light angle 348 and
    // the point removal distance 2 (12 % 10).
    for (const Qx3dEffectCard& card : Qx3dEffectCards()) {
        auto* p = new CBuiltIn3dEffect(card);
        ++n;
        if (card.kind != Qx3dCardKind::UserSlot) {
            // Turns 0 into 1 and 1 into 0, so the loop flag leaves its default whichever of the
            // two that is.
            p->SetLoop(1 - p->GetLoop());
            p->SetFrameCount(5 + n);
            p->SetFocalLength(100 + n);
            p->SetThickness(1 + n);
            p->SetLineThickness(n % 11);
            p->SetPercentAmbient(n);
            p->SetLightAngleX(n);
            p->SetLightAngleY(360 - n);
            p->SetLightAngleZ(2 * n);
            p->SetPointRemovalDistance(n % 10);
            p->SetHueCycles(-2.5f);
        }
        // Moves each value one above its default, or to its minimum when the default is already
        // the maximum: with a maximum of 10, a default of 4 becomes 5 and a default of 10 becomes
        // the minimum. The result never passes the maximum.
        for (const Qx3dValue& v : card.values)
            p->SetValue(v.tag, v.def == v.maximum ? v.minimum : v.def + 1);
        pFirst->Add3dEffect(p);
        records.push_back(Record(*p));
    }
    // The loop over the reopened effects below uses the same 49; a change to the number of cards
    // has to be made in all three places.
    ASSERT_EQ(records.size(), 49u);
    pSecond->Add3dEffect(CBuiltIn3dEffect::Create(3577));
    pSecond->Add3dEffect(CBuiltIn3dEffect::Create(6018));
    pSecond->Add3dEffect(CBuiltIn3dEffect::Create(6080));
    ASSERT_TRUE(Save(*built.doc, Path("a.ziv")));
    const std::string bytes = ReadBytes(Path("a.ziv"));

    TestDocument reopened;
    ASSERT_EQ(reopened.doc->OpenProject(Path("a.ziv").c_str()), 1) << Messages().Last().str();
    CShapeParent* pShape = Definition(*reopened.doc, "S1");
    ASSERT_NE(pShape, nullptr);
    ASSERT_EQ(pShape->Get3dEffectCount(), 49);
    for (int i = 0; i < 49; ++i) {
        auto* p = dynamic_cast<CBuiltIn3dEffect*>(pShape->Get3dEffect(i));
        ASSERT_NE(p, nullptr) << i;
        SCOPED_TRACE(p->Card().className);
        // Effects were added in card order, so position i must lead to card i. The addresses are
        // compared: the effect has to refer to the table's own entry, not to an equal copy.
        EXPECT_EQ(&p->Card(), &Qx3dEffectCards()[static_cast<size_t>(i)]);
        EXPECT_EQ(Record(*p), records[static_cast<size_t>(i)]);
    }
    CShapeParent* pOther = Definition(*reopened.doc, "S2");
    ASSERT_NE(pOther, nullptr);
    ASSERT_EQ(pOther->Get3dEffectCount(), 3);
    auto* pSlot = dynamic_cast<CBuiltIn3dEffect*>(pOther->Get3dEffect(1));
    ASSERT_NE(pSlot, nullptr);
    EXPECT_TRUE(pSlot->IsUserSlot());
    // Nothing was set on this slot after Create, so 50 frames and loop 1 are its starting settings
    // after the round trip.
    EXPECT_EQ(pSlot->GetFrameCount(), 50);
    EXPECT_EQ(pSlot->GetLoop(), 1);
    EXPECT_TRUE(pOther->Has3dEffectFlag());
    ASSERT_TRUE(Save(*reopened.doc, Path("b.ziv")));
    EXPECT_TRUE(ReadBytes(Path("b.ziv")) == bytes);
}

TEST_F(Effect3dRecords, DamagedRecordsStopTheOpen)
{
    TestDocument built;
    BuildProject(*built.doc, 2);
    CShapeParent* pShape = Definition(*built.doc, "S1");
    ASSERT_NE(pShape, nullptr);
    pShape->Add3dEffect(CBuiltIn3dEffect::Create(6066));   // Arch
    pShape->Add3dEffect(CBuiltIn3dEffect::Create(6014));   // a user slot
    ASSERT_TRUE(Save(*built.doc, Path("a.ziv")));
    const std::string good = ReadBytes(Path("a.ziv"));
    ASSERT_NE(good.find("\r\n$3d1$\r\n"), std::string::npos);
    struct Case
    {
        const char* from;
        const char* to;
        const char* message;
    };
    const Case cases[] = {
        {"$xr$\r\n2\r\n$mz$\r\n", "$xr$\r\n2\r\n$us$\r\n", "expected $mz$ in CArch3d"},
        {"$ar3d$\r\n$nf$\r\n", "$ar3d$\r\n$nf3$\r\n", "expected $nf$ in C3dEffect"},
        // A 3D effect with no object before it.
        {"$sce$", "$ts3d$\r\n$sce$", "bad value for $ts3d$ in CZivFile"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        std::string bad = good;
        const size_t at = bad.find(c.from);
        // If the writer's text changes and a pattern is no longer found, the test stops here
        // instead of opening an undamaged file.
        ASSERT_NE(at, std::string::npos);
        bad.replace(at, std::strlen(c.from), c.to);
        WriteBytes(Path("bad.ziv"), bad);
        // Empties the log so that a message from an earlier case cannot satisfy the check below.
        Messages().Clear();
        TestDocument reopened;
        EXPECT_EQ(reopened.doc->OpenProject(Path("bad.ziv").c_str()), 0);
        EXPECT_TRUE(Shown(c.message)) << Messages().Last().str();
    }
}

} // namespace effect3drecordstest
