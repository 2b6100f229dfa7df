// The effect, action and parameter records of a project: every kind the
// reader knows comes back from a save to the same bytes, attached where it
// was; damaged ones fail the open with their message; records an owner does
// not keep are read past; old symbols keep their fades inside their record.
#include "actions/ButtonGetURL.h"
#include "actions/ButtonMovieControl.h"
#include "effects/Parameter.h"
#include "effects/SimpleTransition.h"
#include "effects/SpinRotateEffect.h"
#include "effects/described/CodeTemplates.h"
#include "effects/described/CssEffects.h"
#include "effects/filters/FilterEffectV10.h"
#include "effects/filters/NativeFilters.h"
#include "model/NonTextSymbol.h"
#include "model/ShapeGroup.h"
#include "model/ShapeGroupParent.h"
#include "support/MessageLog.h"
#include "support/SymbolFixtures.h"
#include "RecordsFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace qxtest;

namespace {

// Tests the records by saving a built project, editing the saved text where an old, foreign or
// damaged form is wanted, and opening the result in a fresh document; the last test instead
// expects the save itself to fail. Success is judged by the objects found in the reopened document
// and by the bytes of a second save. BuildWithEffects supplies the project that several tests
// share, and those tests find their places in its file by exact text with CRLF line ends. A
// changed setting in the builder, or a changed record layout, therefore also affects the search
// texts further down.
class EffectRecordsTest : public qxtest::RecordsTest
{
protected:
    // A project whose first drawn outline carries every transition and
    // both spin and rotate, a group definition with button actions, and
    // frame actions in the first key frame.
    void BuildWithEffects(CZivDoc& doc)
    {
        BuildProject(doc, 2);
        CShapeParent* pShape = Definition(doc, "S1");
        // A failed ASSERT returns from this helper only; the calling test carries on with its next
        // statement.
        ASSERT_NE(pShape, nullptr);
        auto* pFadeIn = new CFadeIn;
        // The 3 is part of the search texts of later tests, which look for a fade-in record with
        // $nk$ 3 and $af$ 1.
        pFadeIn->SetFrameCount(3);
        pShape->AddTransition(pFadeIn);
        pShape->AddTransition(new CFadeOut);
        pShape->AddTransition(new CExpand);
        pShape->AddTransition(new CShrink);
        auto* pZoom = new CZoomIn;
        pZoom->SetZoomPercent(250);
        pShape->AddTransition(pZoom);
        pShape->AddTransition(new CZoomOut);
        pShape->AddSpinRotate(new CSpinEffect);
        auto* pRotate = new CRotateEffect;
        // Writes $bff$ with the value 1, which the damage test looks for and turns into 7.
        pRotate->SetFinalFramesFlag(1);
        pShape->AddSpinRotate(pRotate);

        auto* pGroup = new CShapeGroupParent("G1");
        auto* pUrl = new CBtnGetURL;
        pUrl->SetURL("http://example.org/a b");
        pUrl->SetWindow("_blank");
        pGroup->AddAction(pUrl);
        pGroup->AddAction(new CBtnPlayMovie);
        pGroup->AddAction(new CBtnStopMovie);
        pGroup->AddTransition(new CFadeOut);
        // The group's member is an outline with its own definition, so M1 goes into the document
        // along with G1.
        auto* pMemberDef = new NSidedShape("M1", 1);
        doc.AddShapeParent(pMemberDef);
        doc.AddShapeParent(pGroup);
        auto* pMember = new NSidedByFrame(pMemberDef, RGB(1, 2, 3), 1, RGB(0, 0, 0), 1);
        // Only the first point names its type; the other two braces take theirs from it. The three
        // points make a triangle.
        for (auto [x, y] : {std::pair{0, 0}, {10, 0}, {10, 10}})
            pMember->AddLineVertex(static_cast<float>(x), static_cast<float>(y), 0);
        auto* pInstance = new CShapeGroup(pGroup);
        pInstance->AddMember(pMember);
        // The instance goes into the second key frame, so the shape count of the first, checked as
        // 4 after reopening, is not changed by it.
        EXPECT_TRUE(doc.GetKeyFrame(1)->AddShape(pInstance));

        CKeyFrame* pFrame = doc.GetKeyFrame(0);
        pFrame->AddAction(new CStopMovie);
        auto* pGet = new CGetURL;
        pGet->SetURL("page.html");
        pFrame->AddAction(pGet);
        doc.GetKeyFrame(1)->AddAction(new CPlayMovie);
        // The definitions' levels follow their use, as the editor keeps them.
        doc.GetMainMovie()->NumberParentsByFirstUse();
    }
};

// The described effects: a CSS3 animation, a Textillate effect with its in
// set and options, and HTML5 and ActionScript 3 motion scripts come back
// to their lists with their values, and save to the same bytes.
TEST_F(EffectRecordsTest, DescribedEffectsReopenWithTheirValues)
{
    TestDocument built;
    BuildProject(*built.doc, 2);
    CShapeParent* pShape = Definition(*built.doc, "S1");
    ASSERT_NE(pShape, nullptr);
    auto* pCss = new CCSSEffectParameters("shake", "animate.min.css");
    pCss->SetId("css");
    pCss->AddValue("#duration", "2");
    // A value of 4000 characters has to come back whole; a reader that cut long lines would fail
    // the settings comparison below.
    pCss->AddValue("#note", std::string(4000, 'n').c_str());
    pShape->AddCssEffect(pCss);
    auto* pTill = new CTextillateEffect;
    auto* pIn = new CTextillateInEffectParameters("fadeIn", "animate.min.css");
    pIn->AddValue("#delay", "100");
    // Only the in set and the options are given. The out set stays unset, and the reopened effect
    // must report it as null rather than as an empty set.
    pTill->SetInEffect(pIn);
    pTill->SetOptions(new CTextillateEffectOptions("options", "animate.min.css"));
    pShape->AddTextillateEffect(pTill);
    auto* pHtml5 = new CMotionScriptHtml5Parameters("slide");
    pHtml5->AddValue("#dx", "5");
    pShape->AddMotionScript(pHtml5);
    auto* pAs3 = new CMotionScriptAS3Parameters("orbit");
    pAs3->SetId("orb-1");
    pShape->AddMotionScript(pAs3);
    ASSERT_TRUE(Save(*built.doc, Path("d.ziv")));

    TestDocument reopened;
    ASSERT_EQ(1, reopened.doc->OpenProject(Path("d.ziv").c_str())) << Messages().Last().str();
    CShapeParent* pBack = Definition(*reopened.doc, "S1");
    ASSERT_NE(pBack, nullptr);
    ASSERT_EQ(1, pBack->GetCssEffectCount());
    auto* pCssBack = dynamic_cast<CCSSEffectParameters*>(pBack->GetCssEffect(0));
    ASSERT_NE(pCssBack, nullptr);
    // The original pCss, and pIn further down, are still read here, so the built document has to
    // stay in scope beside the reopened one.
    EXPECT_TRUE(pCss->HasSameSettings(pCssBack));
    ASSERT_EQ(1, pBack->GetTextillateEffectCount());
    auto* pTillBack = dynamic_cast<CTextillateEffect*>(pBack->GetTextillateEffect(0));
    ASSERT_NE(pTillBack, nullptr);
    ASSERT_NE(pTillBack->GetInEffect(), nullptr);
    EXPECT_TRUE(pIn->HasSameSettings(pTillBack->GetInEffect()));
    EXPECT_EQ(pTillBack->GetOutEffect(), nullptr);
    EXPECT_NE(pTillBack->GetOptions(), nullptr);
    // Both kinds of motion script share one list. The HTML5 script was added first, so the
    // ActionScript 3 one is expected at index 1.
    ASSERT_EQ(2, pBack->GetMotionScriptCount());
    EXPECT_TRUE(pBack->GetMotionScript(1)->IsAS3MotionScript());
    ASSERT_TRUE(Save(*reopened.doc, Path("e.ziv")));
    EXPECT_EQ(ReadBytes(Path("d.ziv")), ReadBytes(Path("e.ziv")));
}

// The native filters come back to the filter list in order, a gradient
// filter with its bands after it, and save to the same bytes.
TEST_F(EffectRecordsTest, NativeFiltersReopenInOrderWithTheirBands)
{
    TestDocument built;
    BuildProject(*built.doc, 2);
    CShapeParent* pShape = Definition(*built.doc, "S1");
    ASSERT_NE(pShape, nullptr);
    auto* pShadow = new CDropShadowFilter;
    pShadow->m_strDistanceSpread = "#0|0#100|100";
    pShape->AddFilterEffect(pShadow);
    auto* pBevel = new CGradientBevelFilter;
    pBevel->BuildParameters();   // its three default bands
    // Dropping the parameters leaves the bands that BuildParameters made: the next line still
    // changes band 1, and three bands are expected after reopening.
    pBevel->DeleteParameters();
    pBevel->GetBand(1)->m_fPosition = 0.25;
    pShape->AddFilterEffect(pBevel);
    auto* pColor = new CAdjustColorFilter;
    // A negative hue also checks that the sign survives the record.
    pColor->m_nHue = -90;
    pShape->AddFilterEffect(pColor);
    auto* pKernel = new CConvolutionFilter;
    pKernel->m_Cells[4] = 5.0f;
    pShape->AddFilterEffect(pKernel);
    // The casts give the four pointers one common type; without them the braced list has no single
    // element type and the loop would not compile.
    for (CEffect* pFilter : {static_cast<CEffect*>(new CBlurFilter), static_cast<CEffect*>(new CGlowFilter),
                             static_cast<CEffect*>(new CBevelFilter), static_cast<CEffect*>(new CGradientGlowFilter)})
        pShape->AddFilterEffect(pFilter);
    ASSERT_TRUE(Save(*built.doc, Path("f.ziv")));

    TestDocument reopened;
    ASSERT_EQ(1, reopened.doc->OpenProject(Path("f.ziv").c_str())) << Messages().Last().str();
    CShapeParent* pBack = Definition(*reopened.doc, "S1");
    ASSERT_NE(pBack, nullptr);
    ASSERT_EQ(8, pBack->GetFilterEffectCount());
    // Listed in the order of the AddFilterEffect calls above, so a filter that moves within the
    // list shows up as a wrong name at its index.
    const char* const kinds[] = {"drop shadow", "gradient bevel", "adjust color", "convolution",
                                 "blur",        "glow",           "bevel",        "gradient glow"};
    for (int i = 0; i < 8; ++i) {
        CString name;
        pBack->GetFilterEffect(i)->GetShortName(name);
        EXPECT_EQ(std::string(name), kinds[i]);
    }
    auto* pBevelBack = dynamic_cast<CGradientBevelFilter*>(pBack->GetFilterEffect(1));
    ASSERT_NE(pBevelBack, nullptr);
    ASSERT_EQ(3, pBevelBack->GetBandCount());
    EXPECT_DOUBLE_EQ(0.25, pBevelBack->GetBand(1)->m_fPosition);
    // The test never sets this colour, so it is the default of the middle band. In a COLORREF the
    // lowest byte is red, which makes 0x0000FF pure red.
    EXPECT_EQ(0x0000FFu, pBevelBack->GetBand(1)->m_crColor);
    // This filter was added without a call to BuildParameters and so has no bands. It must come
    // back with none, not with the three defaults.
    EXPECT_EQ(0, dynamic_cast<CGradientGlowFilter*>(pBack->GetFilterEffect(7))->GetBandCount());
    // Filter 0 is the drop shadow whose m_strDistanceSpread was set; it must still count as
    // animated after the round trip.
    EXPECT_TRUE(pBack->GetFilterEffect(0)->IsAnimated());
    ASSERT_TRUE(Save(*reopened.doc, Path("g.ziv")));
    EXPECT_EQ(ReadBytes(Path("f.ziv")), ReadBytes(Path("g.ziv")));
}

// The eleven version-10 filters come back to their own list, after the
// native one and in their order, with their values, and save to the same
// bytes.
TEST_F(EffectRecordsTest, Version10FiltersReopenInTheirOwnListInOrder)
{
    TestDocument built;
    BuildProject(*built.doc, 2);
    CShapeParent* pShape = Definition(*built.doc, "S1");
    ASSERT_NE(pShape, nullptr);
    // With one native filter present, the counts after reopening show that neither list has taken
    // filters from the other: 1 here, and one per statement in the version-10 list.
    pShape->AddFilterEffect(new CBlurFilter);
    std::vector<std::string> statements;
    for (int nameId : QxFilterV10NameIds()) {
        CFilterEffectV10* pFilter = QxNewFilterV10ByName(nameId);
        ASSERT_NE(pFilter, nullptr);
        if (auto* pKey = dynamic_cast<CKeyFilter*>(pFilter)) {
            pKey->m_nInvertMask = 1;
            // 0.625 is 5/8, which a float holds exactly, so rounding cannot blur the comparison.
            pKey->m_fLumaTolerance = 0.625f;
        }
        if (auto* pSketch = dynamic_cast<CSketchFilter*>(pFilter))
            pSketch->m_nToning = 17;
        CString text;
        // The ActionScript text stands in for a comparison field by field: it is kept for each
        // filter in list order and compared with the text the reopened filter writes at the same
        // index.
        pFilter->WriteAS3Source(text);
        statements.emplace_back(text);
        pShape->AddFilterEffectV10(pFilter);
    }
    ASSERT_TRUE(Save(*built.doc, Path("v10.ziv")));

    TestDocument reopened;
    ASSERT_EQ(1, reopened.doc->OpenProject(Path("v10.ziv").c_str())) << Messages().Last().str();
    CShapeParent* pBack = Definition(*reopened.doc, "S1");
    ASSERT_NE(pBack, nullptr);
    EXPECT_EQ(1, pBack->GetFilterEffectCount());
    ASSERT_EQ(static_cast<int>(statements.size()), pBack->GetFilterEffectV10Count());
    for (int i = 0; i < pBack->GetFilterEffectV10Count(); ++i) {
        auto* pFilter = dynamic_cast<CFilterEffectV10*>(pBack->GetFilterEffectV10(i));
        ASSERT_NE(pFilter, nullptr) << i;
        CString text;
        pFilter->WriteAS3Source(text);
        EXPECT_EQ(std::string(text), statements[static_cast<size_t>(i)]);
    }
    ASSERT_TRUE(Save(*reopened.doc, Path("v10b.ziv")));
    EXPECT_EQ(ReadBytes(Path("v10.ziv")), ReadBytes(Path("v10b.ziv")));
}

TEST_F(EffectRecordsTest, EffectsAndActionsReopenWhereTheyWereAndSaveToTheSameBytes)
{
    TestDocument built;
    BuildWithEffects(*built.doc);
    ASSERT_TRUE(Save(*built.doc, Path("a.ziv")));
    const std::string bytes = ReadBytes(Path("a.ziv"));
    // The line ends on both sides make each tag match only as a whole line, not as part of a
    // longer value.
    for (const char* tag : {"$fai$", "$fao$", "$exp$", "$shr$", "$zi$", "$zo$", "$se$", "$re$", "$bgur$", "$bplm$",
                            "$bstm$", "$stm$", "$gur$", "$plm$", "$lmp$"})
        EXPECT_NE(bytes.find(std::string("\r\n") + tag + "\r\n"), std::string::npos) << tag;

    TestDocument reopened;
    CZivDoc& doc = *reopened.doc;
    ASSERT_EQ(doc.OpenProject(Path("a.ziv").c_str()), 1) << Messages().Last().str();
    CShapeParent* pShape = Definition(doc, "S1");
    ASSERT_NE(pShape, nullptr);
    // The transitions keep the order in which they were added: index 0 is the fade-in with 3
    // frames, 4 the zoom-in at 250 percent and 5 the zoom-out.
    ASSERT_EQ(pShape->GetTransitionCount(), 6);
    EXPECT_TRUE(pShape->GetTransition(0)->IsFadeIn());
    EXPECT_EQ(pShape->GetTransition(0)->GetFrameCount(), 3);
    EXPECT_TRUE(pShape->GetTransition(4)->IsZoomIn());
    EXPECT_EQ(pShape->GetTransition(4)->GetZoomPercent(), 250);
    EXPECT_TRUE(pShape->GetTransition(5)->IsZoomOut());
    ASSERT_EQ(pShape->GetSpinRotateCount(), 2);
    EXPECT_TRUE(pShape->GetSpinRotate(0)->IsSpin());
    EXPECT_TRUE(pShape->GetSpinRotate(1)->RotatesFinalFrames());
    CShapeParent* pGroup = Definition(doc, "G1");
    ASSERT_NE(pGroup, nullptr);
    ASSERT_EQ(pGroup->GetActionCount(), 3);
    EXPECT_TRUE(pGroup->GetAction(0)->IsButtonGetURL());
    CString url;
    pGroup->GetAction(0)->GetURL(url);
    EXPECT_STREQ(url, "http://example.org/a b");
    EXPECT_EQ(pGroup->GetTransitionCount(), 1);
    ASSERT_EQ(doc.GetKeyFrame(0)->GetActionCount(), 2);
    EXPECT_TRUE(doc.GetKeyFrame(0)->GetAction(0)->IsStopMovie());
    EXPECT_TRUE(doc.GetKeyFrame(0)->GetAction(1)->IsGetURL());
    EXPECT_EQ(doc.GetKeyFrame(1)->GetActionCount(), 1);
    // The frame actions stand among the key frame's records: its shapes
    // are all there.
    EXPECT_EQ(doc.GetKeyFrame(0)->GetShapeCount(), 4);
    ASSERT_TRUE(Save(doc, Path("b.ziv")));
    EXPECT_TRUE(ReadBytes(Path("b.ziv")) == bytes);
}

// The records that the owner does not keep, and the old forms, are read
// completely and the open goes on.
TEST_F(EffectRecordsTest, RecordsTheOwnerDoesNotKeepAreReadPast)
{
    TestDocument built;
    BuildWithEffects(*built.doc);
    ASSERT_TRUE(Save(*built.doc, Path("a.ziv")));
    std::string bytes = ReadBytes(Path("a.ziv"));
    // After the fade-in of S1: a band for a preloader's list, a clip
    // parameter and a content-less button action on a drawn outline.
    const std::string fade = "$fai$\r\n$nk$\r\n3\r\n$af$\r\n1\r\n";
    const size_t at = bytes.find(fade);
    ASSERT_NE(at, std::string::npos);
    // Each record here is written out in full, although none is kept: the reader has to consume
    // exactly its lines to find the next tag. The skin's $num$ of 1 is followed by one name and
    // value, #w and 40.
    const std::string extra =
        "$fbi$\r\n$col$\r\n255\r\n$pos$\r\n0.5\r\n$tra$\r\n0\r\n"
        "$bipm$\r\n$n$\r\nloop\r\n$h$\r\n\r\n$v$\r\n0\r\n"
        "$plr$\r\n"
        "$bfsc$\r\n$url$\r\nx.html\r\n$win$\r\n\r\n$pr$\r\n0\r\n$rl$\r\n1\r\n$ro$\r\n0\r\n$rv$\r\n0\r\n"
        "$ru$\r\n0\r\n$dv$\r\n0\r\n$du$\r\n0\r\n$dk$\r\n0\r\n"
        // An HTML5 skin, which only a slide show keeps.
        "$ch5$\r\n$c$\r\nSlideShow\r\n$id$\r\nvcr\r\n$n$\r\nVCRControls\r\n$num$\r\n1\r\n#w\r\n40\r\n";
    // Goes in directly behind the whole fade-in record, so S1 is the current owner when the extra
    // records are read and its remaining transitions follow them.
    bytes.insert(at + fade.size(), extra);
    WriteBytes(Path("extra.ziv"), bytes);
    TestDocument reopened;
    ASSERT_EQ(reopened.doc->OpenProject(Path("extra.ziv").c_str()), 1) << Messages().Last().str();
    CShapeParent* pShape = Definition(*reopened.doc, "S1");
    ASSERT_NE(pShape, nullptr);
    EXPECT_EQ(pShape->GetTransitionCount(), 6);
    EXPECT_EQ(pShape->GetActionCount(), 0);
    EXPECT_EQ(pShape->GetParameterCount(), 0);
    ASSERT_TRUE(Save(*reopened.doc, Path("b.ziv")));
    // Saving again must give the file as it was before the insertion: the extra records leave no
    // trace and nothing after them is lost or moved.
    EXPECT_TRUE(ReadBytes(Path("b.ziv")) == ReadBytes(Path("a.ziv")));

    // The old button-action forms are read into their current kinds and
    // saved as those.
    const size_t group = bytes.find("$bgur$");
    ASSERT_NE(group, std::string::npos);
    // Starts again from the file without the extra records. Positions found in bytes do not apply
    // to it, so $bgur$ is searched for anew.
    std::string old = ReadBytes(Path("a.ziv"));
    old.insert(old.find("$bgur$"), "$plr$\r\n$gor$\r\n$url$\r\nold.html\r\n$win$\r\n_top\r\n");
    WriteBytes(Path("old.ziv"), old);
    TestDocument oldDoc;
    ASSERT_EQ(oldDoc.doc->OpenProject(Path("old.ziv").c_str()), 1) << Messages().Last().str();
    CShapeParent* pGroup = Definition(*oldDoc.doc, "G1");
    ASSERT_NE(pGroup, nullptr);
    // The three actions the builder gave G1 and the two inserted old ones. The same $plr$ was
    // dropped on the drawn outline above, but a group keeps it.
    ASSERT_EQ(pGroup->GetActionCount(), 5);
    ASSERT_TRUE(Save(*oldDoc.doc, Path("c.ziv")));
    const std::string resaved = ReadBytes(Path("c.ziv"));
    EXPECT_NE(resaved.find("$bplm$\r\n$pr$\r\n0\r\n$rl$\r\n1\r\n"), std::string::npos);
    // The address old.html occurs only in the inserted $gor$ record, so a match under $bgur$ shows
    // that the old form was converted with both its values.
    EXPECT_NE(resaved.find("$bgur$\r\n$url$\r\nold.html\r\n$win$\r\n_top\r\n"), std::string::npos);
}

TEST_F(EffectRecordsTest, DamagedRecordsFailTheOpenWithTheirMessage)
{
    TestDocument built;
    BuildWithEffects(*built.doc);
    ASSERT_TRUE(Save(*built.doc, Path("a.ziv")));
    const std::string good = ReadBytes(Path("a.ziv"));
    // The first place holding from is replaced by to. The two may differ in length, because the
    // records are read line by line and not by offset.
    struct Case
    {
        const char* from;
        const char* to;
        const char* message;
    };
    // The first four cases damage a value or a tag inside a record, and the message names the
    // class that reads that part: a zoom-in fails in CSimpleTransition, a spin in
    // CSpinRotateEffect. The $sce$ cases put a record where nothing can own it, which CZivFile
    // reports itself. In the last case $n$ comes where $id$ is due, so even a skin that the group
    // would not keep has to be well formed.
    const Case cases[] = {
        {"$fai$\r\n$nk$\r\n3\r\n$af$\r\n1\r\n", "$fai$\r\n$nk$\r\n3\r\n$af$\r\n2\r\n",
         "bad value for $af$ in CSimpleTransition"},
        {"$zi$\r\n$nk$\r\n", "$zi$\r\n$nf$\r\n", "expected $nk$ in CSimpleTransition"},
        {"$bff$\r\n1\r\n", "$bff$\r\n7\r\n", "bad value for $bff$ in CRotateEffect"},
        {"$se$\r\n$di$\r\n", "$se$\r\n$dir$\r\n", "expected $di$ in CSpinRotateEffect"},
        // A band with no effect before it, an effect with no definition.
        {"$sce$", "$fbd$\r\n$sce$", "bad value for $fbd$ in CZivFile"},
        {"$sce$", "$se$\r\n$sce$", "bad value for $se$ in CZivFile"},
        {"$sce$", "$npm$\r\n$sce$", "bad value for $npm$ in CZivFile"},
        {"$sce$", "$ch5$\r\n$sce$", "bad value for $ch5$ in CZivFile"},
        {"$bgur$", "$ch5$\r\n$c$\r\nSlideShow\r\n$n$\r\nx\r\n$bgur$", "expected $id$ in CComponentSkinHtml5Parameters"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        std::string bad = good;
        const size_t at = bad.find(c.from);
        ASSERT_NE(at, std::string::npos);
        // Changes a fresh copy of the good file, so each case holds one damage only.
        bad.replace(at, std::strlen(c.from), c.to);
        WriteBytes(Path("bad.ziv"), bad);
        Messages().Clear();
        TestDocument reopened;
        EXPECT_EQ(reopened.doc->OpenProject(Path("bad.ziv").c_str()), 0);
        EXPECT_TRUE(Shown(c.message)) << Messages().Last().str();
    }
}

// Files of symbol-record versions 14 and later may hold a fade-in, a
// fade-out and a second fade-in inside the symbol's own record.
TEST_F(EffectRecordsTest, ASymbolRecordMayHoldItsFades)
{
    TestDocument built;
    CZivDoc& doc = *built.doc;
    auto* pDefinition = new NSidedShape("R1", 1);
    doc.AddShapeParent(pDefinition);
    NSidedByFrame* pShape = AddOutline(doc, doc.GetKeyFrame(0), pDefinition, 0, 0.0f);
    pShape->Select();
    ASSERT_NE(qxtest::ConvertToSymbolInPlace(doc, doc.GetKeyFrame(0), pShape), nullptr);
    ASSERT_TRUE(Save(doc, Path("a.ziv")));
    std::string bytes = ReadBytes(Path("a.ziv"));
    const size_t symbol = bytes.find("$ntp$\r\n");
    ASSERT_NE(symbol, std::string::npos);
    // The search starts at the symbol's own tag, so an $hs$ line earlier in the file cannot be
    // taken for the symbol's.
    const size_t states = bytes.find("$hs$\r\n", symbol);
    ASSERT_NE(states, std::string::npos);
    // The fades go in just before $hs$, in the middle of the symbol's record. Their values differ
    // (3 and 1, 4 and 0, 5 and 1), so the checks below can tell the first fade-in from the second
    // and notice a changed order.
    bytes.insert(states, "$fai$\r\n$nk$\r\n3\r\n$af$\r\n1\r\n$fao$\r\n$nk$\r\n4\r\n$af$\r\n0\r\n"
                         "$fai$\r\n$nk$\r\n5\r\n$af$\r\n1\r\n");
    WriteBytes(Path("old.ziv"), bytes);

    TestDocument reopened;
    ASSERT_EQ(reopened.doc->OpenProject(Path("old.ziv").c_str()), 1) << Messages().Last().str();
    // Reaches the symbol through the shape that uses it in the first key frame, so its name does
    // not matter.
    CShapeParent* pSymbol = reopened.doc->GetKeyFrame(0)->GetShape(0)->GetParentShape();
    ASSERT_TRUE(pSymbol->IsNonTextDefinition());
    ASSERT_EQ(pSymbol->GetTransitionCount(), 3);
    EXPECT_TRUE(pSymbol->GetTransition(0)->IsFadeIn());
    EXPECT_EQ(pSymbol->GetTransition(0)->GetFrameCount(), 3);
    EXPECT_TRUE(pSymbol->GetTransition(1)->IsFadeOut());
    EXPECT_EQ(pSymbol->GetTransition(1)->GetAddFrames(), 0);
    EXPECT_TRUE(pSymbol->GetTransition(2)->IsFadeIn());
    EXPECT_EQ(pSymbol->GetTransition(2)->GetFrameCount(), 5);

    // A bad fade there fails the open with the fade's message.
    std::string bad = bytes;
    bad.replace(bad.find("$nk$\r\n4\r\n$af$\r\n0"), 17, "$nk$\r\n4\r\n$af$\r\n9");
    WriteBytes(Path("bad.ziv"), bad);
    Messages().Clear();
    TestDocument failed;
    EXPECT_EQ(failed.doc->OpenProject(Path("bad.ziv").c_str()), 0);
    EXPECT_TRUE(Shown("bad value for $af$ in CSimpleTransition")) << Messages().Last().str();
}

// An effect kind that writes no record of its own fails the save of its
// project, rather than dropping out of the file unnoticed: the file saved
// before stays as it was.
class CRecordlessEffect : public CEffect
{
public:
    // Clone is all this class overrides, so saving it runs the Save inherited from CEffect, and
    // that is what has to make the project's save fail.
    CEffect* Clone() const override { return new CRecordlessEffect; }
};

TEST_F(EffectRecordsTest, AnEffectWithoutItsOwnRecordFailsTheSave)
{
    TestDocument built;
    BuildProject(*built.doc, 1);
    CShapeParent* pShape = Definition(*built.doc, "S1");
    ASSERT_NE(pShape, nullptr);
    // This save succeeds and leaves the file to compare with. It also shows that the project can
    // be saved until the effect is added.
    ASSERT_TRUE(Save(*built.doc, Path("e.ziv")));
    std::ifstream before(Path("e.ziv"), std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration. Binary mode leaves the CRLF line ends as they are.
    const std::string saved((std::istreambuf_iterator<char>(before)), std::istreambuf_iterator<char>());
    before.close();
    pShape->AddTransition(new CRecordlessEffect);
    // Saves to the same path on purpose: a save that emptied the old file before it met the
    // failing effect would be caught by the comparison below.
    EXPECT_FALSE(Save(*built.doc, Path("e.ziv")));
    std::ifstream after(Path("e.ziv"), std::ios::binary);
    EXPECT_EQ(saved, std::string((std::istreambuf_iterator<char>(after)), std::istreambuf_iterator<char>()));
}

} // namespace
