// Buttons: a clip whose own timeline holds the up, over, down and hit
// states. Their painting on the canvas and in the state editor, their hit
// test, the record with the state sounds (also as older files have it),
// sound positions that name nothing, clones, turning a button instance
// back into a plain symbol, and the up sound of a button made from a
// symbol marked as a button.
#include "effects/Parameter.h"
#include "file/ZivTagStream.h"
#include "media/WavSound.h"
#include "model/KeyFrame.h"
#include "model/ModelFileFixtures.h"
#include "model/MovieHolder.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/Scene.h"
#include "model/ShapeButton.h"
#include "support/DocumentFixture.h"
#include "support/MessageLog.h"
#include "support/SymbolFixtures.h"
#include "view/DibSurface.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

using qxtest::Messages;
using qxtest::ReadBytes;
using qxtest::Reopened;
using qxtest::WithValue;
using qxtest::Without;
using qxtest::WriteBytes;

namespace {

constexpr COLORREF kStateColors[4] = {RGB(255, 0, 0), RGB(0, 160, 0), RGB(0, 0, 255), RGB(200, 200, 0)};

class ButtonTest : public qxtest::DocumentTest
{
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        Messages().Clear();
        frame = doc->GetKeyFrame(0);
        ASSERT_NE(frame, nullptr);
    }

    // A button whose movie holds four key frames, up, over, down and hit,
    // each a filled 40 x 20 rectangle at (0, 0) of the state's colour (the
    // hit state twice as wide); its instance stands at (50, 30).
    CButtonByFrame* NewButton()
    {
        auto* pDef = new CShapeButton("Button1");
        pDef->AssignNextLevelIn(movie);
        doc->AddShapeParent(pDef);
        pDef->InitMovie(doc.get());
        CZivMovie* pStates = pDef->GetClipMovie();
        for (int k = 0; k < 4; ++k) {
            pStates->AppendNewKeyFrame();
            CString name;
            name.Format("State%d", k);
            auto* pShapeDef = new NSidedShape(name, 1);
            pShapeDef->AssignNextLevelIn(pStates);
            pStates->AddShapeParent(pShapeDef);
            auto* pShape = new NSidedByFrame(pShapeDef, kStateColors[k], 0, kStateColors[k], 1);
            const float w = k == 3 ? 80.0f : 40.0f;
            for (auto [x, y] : {std::pair{0.0f, 0.0f}, {w, 0.0f}, {w, 20.0f}, {0.0f, 20.0f}})
                pShape->AddLineVertex(x, y, 0);
            EXPECT_TRUE(pStates->GetKeyFrame(k)->AddShape(pShape));
        }
        auto* pInstance = new CButtonByFrame(pDef);
        pInstance->SetXTranslate(50);
        pInstance->SetYTranslate(30);
        EXPECT_TRUE(frame->AddShape(pInstance));
        return pInstance;
    }

    // A project of these bytes does not open, and says why.
    void ExpectOpenRefused(const std::string& bytes, const char* pszMessage)
    {
        SCOPED_TRACE(pszMessage);
        WriteBytes(Path("bad.ziv"), bytes);
        Messages().Clear();
        Reopened reopened;
        EXPECT_EQ(reopened.doc->OpenProject(Path("bad.ziv").c_str()), 0);
        // (The first open of a run may also tell of the component library.)
        bool bShown = false;
        for (const auto& m : Messages().Messages())
            bShown = bShown || std::string(m.text.str()) == pszMessage;
        EXPECT_TRUE(bShown);
    }

    CWavSound* NewSound(const char* name)
    {
        const std::string path = Path(name);
        WriteBytes(path, "RIFF");
        auto* pSound = new CWavSound(path.c_str());
        doc->AddSound(pSound);
        return pSound;
    }

    std::string Path(const char* name) const { return qxtest::TestFilePath("qx_button_", name); }

    CKeyFrame* frame = nullptr;
};

TEST_F(ButtonTest, TheMovieOfANewButtonIsAButtonsAndItsInstancePaintsAndHitTestsTheUpState)
{
    CButtonByFrame* pButton = NewButton();
    CShapeParent* pDef = pButton->GetParentShape();
    ASSERT_NE(pDef->GetClipHolder(), nullptr);
    EXPECT_TRUE(pDef->GetClipHolder()->m_bButton);
    EXPECT_TRUE(pDef->GetClipMovie()->m_bButtonMovie);
    EXPECT_TRUE(pButton->IsButton());

    CDibSurface surface;
    surface.Create(200, 100);
    surface.FillColor(RGB(255, 255, 255));
    ShapePaintArgs args;
    args.pSurface = &surface;
    args.bNoMarks = 1;
    pButton->Paint(args);
    // The up state, at the instance's place; nothing of the other states.
    EXPECT_EQ(surface.GetPixel(70, 40), kStateColors[0]);
    EXPECT_EQ(surface.GetPixel(110, 40), RGB(255, 255, 255));

    // The canvas finds the button within its up state only.
    EXPECT_TRUE(pButton->ContainsPoint(CPoint(70, 40), CPoint(0, 0), 1.0f));
    EXPECT_FALSE(pButton->ContainsPoint(CPoint(110, 40), CPoint(0, 0), 1.0f));
    EXPECT_TRUE(pButton->ContainsPoint(CPoint(240, 140), CPoint(100, 60), 2.0f));
}

TEST_F(ButtonTest, TheStateEditorPaintsEachStateOverAFaintUpState)
{
    CButtonByFrame* pButton = NewButton();
    CZivMovieHolder* pHolder = pButton->GetParentShape()->GetClipHolder();
    CZivMovie* pStates = pHolder->GetMovie();
    CCurrentMovieSaver(doc.get()).SetMovie(pHolder);
    QxMainWindow().bEditingButtonMovie = 1;
    CDibSurface surface;
    const CRect client(0, 0, 120, 60);
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        QxMainWindow().nCurrentKeyFrame = k;
        pStates->GetKeyFrame(k)->Paint(&surface, nullptr, client, nullptr, CPoint(10, 10), 1.0f);
        EXPECT_EQ(surface.GetPixel(20, 20), kStateColors[k]);
        // Beside the state's own shape: only the hit state reaches there.
        EXPECT_EQ(surface.GetPixel(70, 20), k == 3 ? kStateColors[3] : doc->m_crBackground);
        // The state shapes hit-test in their own frames.
        EXPECT_TRUE(pStates->GetKeyFrame(k)->GetShape(0)->ContainsPoint(CPoint(45, 25), CPoint(10, 10), 1.0f));
    }
    // Under the over state's frame the up state shows faintly where only
    // it lies: make the over state smaller and look beside it.
    ShapeByFrame* pOver = pStates->GetKeyFrame(1)->GetShape(0);
    pOver->MoveBy(0, 10);
    QxMainWindow().nCurrentKeyFrame = 1;
    pStates->GetKeyFrame(1)->Paint(&surface, nullptr, client, nullptr, CPoint(10, 10), 1.0f);
    const COLORREF faint = surface.GetPixel(20, 12);
    EXPECT_NE(faint, kStateColors[0]);
    EXPECT_NE(faint, doc->m_crBackground);
    EXPECT_GT(GetRValue(faint), GetGValue(faint));
    QxMainWindow().bEditingButtonMovie = 0;
    CCurrentMovieSaver(doc.get()).SetMovie(doc->GetMainMovieHolder());
}

TEST_F(ButtonTest, SavesAndReopensWithItsStatesSoundsAndSettingsToTheSameBytes)
{
    CWavSound* pOver = NewSound("over.wav");
    CWavSound* pDown = NewSound("down.wav");
    CButtonByFrame* pButton = NewButton();
    CShapeParent* pDef = pButton->GetParentShape();
    pDef->SetOverSound(pOver);
    pDef->SetOverSoundLoop(2);
    pDef->SetDownSound(pDown);
    pDef->SetDownSoundLoop(5);
    pDef->SetHitArea(60);
    pDef->SetSymbolBc(1);
    pDef->SetKpFlag(1);
    pDef->SetDocumentation("first\r\nsecond");
    pButton->SetScaleX(2.0f);

    const std::string first = Path("a.ziv");
    ASSERT_TRUE(qxtest::SavePlain(*doc, first));
    const std::string bytes = ReadBytes(first);
    EXPECT_NE(bytes.find("$sbu$\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("$buf$\r\n"), std::string::npos);
    // No state drawings or up sound in a clip button's record.
    EXPECT_EQ(bytes.find("$hs$\r\n"), std::string::npos);
    EXPECT_EQ(bytes.find("$us$\r\n"), std::string::npos);

    Reopened reopened;
    ASSERT_EQ(reopened.doc->OpenProject(first.c_str()), 1);
    CKeyFrame* pFrame = reopened.doc->GetKeyFrame(0);
    ASSERT_EQ(pFrame->GetShapeCount(), 1);
    auto* pRead = dynamic_cast<CButtonByFrame*>(pFrame->GetShape(0));
    ASSERT_NE(pRead, nullptr);
    EXPECT_FLOAT_EQ(pRead->GetScaleX(), 2.0f);
    auto* pReadDef = dynamic_cast<CShapeButton*>(pRead->GetParentShape());
    ASSERT_NE(pReadDef, nullptr);
    ASSERT_NE(pReadDef->GetOverSound(), nullptr);
    ASSERT_NE(pReadDef->GetDownSound(), nullptr);
    EXPECT_NE(pReadDef->GetOverSound(), pReadDef->GetDownSound());
    EXPECT_EQ(pReadDef->GetOverSound()->GetRefCount(), 1);
    EXPECT_EQ(pReadDef->GetOverSoundLoop(), 2);
    EXPECT_EQ(pReadDef->GetDownSoundLoop(), 5);
    EXPECT_EQ(pReadDef->GetHitArea(), 60);
    EXPECT_EQ(pReadDef->GetSymbolBc(), 1);
    EXPECT_EQ(pReadDef->GetKpFlag(), 1);
    CString text;
    pReadDef->GetDocumentation(text);
    EXPECT_EQ(text, CString("first\r\nsecond"));
    ASSERT_NE(pReadDef->GetClipHolder(), nullptr);
    EXPECT_TRUE(pReadDef->GetClipHolder()->m_bButton);
    CZivMovie* pStates = pReadDef->GetClipMovie();
    ASSERT_EQ(pStates->GetKeyFrameCount(), 4);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(pStates->GetKeyFrame(k)->GetShape(0)->GetBodyColor(), kStateColors[k]);

    const std::string second = Path("b.ziv");
    ASSERT_TRUE(qxtest::SavePlain(*reopened.doc, second));
    EXPECT_EQ(ReadBytes(second), bytes);
}

TEST_F(ButtonTest, FilesFromVersion70BringTheStateSoundsAndFrom75TheCachingFlag)
{
    CWavSound* pOver = NewSound("over.wav");
    CWavSound* pDown = NewSound("down.wav");
    CShapeButton def("B1");
    def.SetOverSound(pOver);
    def.SetOverSoundLoop(2);
    def.SetDownSound(pDown);
    def.SetHitArea(70);
    def.SetSymbolBc(1);
    std::ostringstream out;
    ZivOutStream writer(out, *doc);
    ASSERT_EQ(def.SaveParent(writer, doc.get(), 1), 1);
    std::string record = out.str();
    ASSERT_EQ(record.rfind("$sbu$\r\n", 0), 0u);
    record = record.substr(7);
    // The fields of later versions in the records that come first.
    std::string v75 = record;
    for (const char* tag : {"$rx$", "$ry$"})
        v75 = Without(v75, tag);
    const std::string v74 = Without(v75, "$bc$");
    const std::string v70 = Without(v74, "$bm$");
    std::string v69 = v70;
    for (const char* tag : {"$os$", "$ol$", "$ds$", "$dl$", "$ha$"})
        v69 = Without(v69, tag);

    struct Case
    {
        int version;
        const std::string& text;
        bool bSounds;
        int bc;
    } cases[] = {{69, v69, false, 0}, {70, v70, true, 0}, {74, v74, true, 0}, {75, v75, true, 1},
                 {kZivFileVersion, record, true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        doc->m_FileVersion = c.version;
        std::istringstream in(c.text);
        ZivInStream reader(in, *doc);
        char line[kZivLineLimit];
        CShapeButton read;
        ASSERT_EQ(read.LoadParent(reader, doc.get(), line), 1);
        EXPECT_EQ(read.GetOverSound(), c.bSounds ? pOver : nullptr);
        EXPECT_EQ(read.GetDownSound(), c.bSounds ? pDown : nullptr);
        EXPECT_EQ(read.GetOverSoundLoop(), c.bSounds ? 2 : 0);
        EXPECT_EQ(read.GetHitArea(), c.bSounds ? 70 : 100);
        EXPECT_EQ(read.GetSymbolBc(), c.bc);
        EXPECT_NE(read.GetClipMovie(), nullptr);
        EXPECT_TRUE(read.GetClipHolder()->m_bButton);
    }
    doc->m_FileVersion = kZivFileVersion;
    EXPECT_EQ(pOver->GetRefCount(), 1);   // the definition's own use only
    EXPECT_EQ(Messages().Count(), 0u);
}

TEST_F(ButtonTest, SoundPositionsThatNameNothingAndAMissingCachingFlagFailTheOpen)
{
    NewSound("over.wav");
    NewButton();
    const std::string path = Path("good.ziv");
    ASSERT_TRUE(qxtest::SavePlain(*doc, path));
    const std::string bytes = ReadBytes(path);
    // Asset records carry a "$bc$" of their own: the button's is the one
    // after its record tag.
    const size_t record = bytes.find("$sbu$\r\n");
    ASSERT_NE(record, std::string::npos);
    struct Case
    {
        std::string bytes;
        const char* message;
    } cases[] = {
        {WithValue(bytes, "$os$", "1"), "bad value for $os$ in CShapeButton"},
        {WithValue(bytes, "$ds$", "-2"), "bad value for $ds$ in CShapeButton"},
        {bytes.substr(0, record) + Without(bytes.substr(record), "$bc$"), "expected $bc$ in CShapeButton"},
    };
    for (const Case& c : cases)
        ExpectOpenRefused(c.bytes, c.message);
}

TEST_F(ButtonTest, ClonesKeepTheParametersAndShareTheStates)
{
    CButtonByFrame* pButton = NewButton();
    CShapeParent* pDef = pButton->GetParentShape();
    auto* pParm = new CTextParm;
    pParm->SetText("value");
    pDef->AddParameter(pParm);
    const int uses = pDef->GetClipHolder()->IsInUse();
    for (bool bNamed : {false, true}) {
        SCOPED_TRACE(bNamed);
        CShapeParent* pClone = bNamed ? pDef->CloneWithName("Other") : pDef->Clone();
        ASSERT_NE(dynamic_cast<CShapeButton*>(pClone), nullptr);
        EXPECT_EQ(pClone->m_strName, CString(bNamed ? "Other" : "Button1"));
        ASSERT_EQ(pClone->GetParameterCount(), 1);
        EXPECT_NE(pClone->GetParameter(0), pParm);
        CString text;
        pClone->GetParameter(0)->GetText(text);
        EXPECT_EQ(text, CString("value"));
        EXPECT_EQ(pClone->GetClipMovie(), pDef->GetClipMovie());
        EXPECT_EQ(pDef->GetClipHolder()->IsInUse(), uses + 1);
        delete pClone;
        EXPECT_EQ(pDef->GetClipHolder()->IsInUse(), uses);
    }
}

TEST_F(ButtonTest, ASelectedButtonInstanceTurnsBackIntoASymbolWithoutButtonSettings)
{
    CButtonByFrame* pButton = NewButton();
    CShapeParent* pDef = pButton->GetParentShape();
    CWavSound* pSound = NewSound("over.wav");
    pDef->m_bBt = 1;
    pDef->SetOverSound(pSound);
    pDef->SetOverSoundLoop(3);
    pDef->SetHitArea(50);
    pButton->Select();
    // Even inside a button's states, turning a button back is allowed.
    QxMainWindow().bEditingButtonMovie = 1;
    pButton->ToggleButton();
    QxMainWindow().bEditingButtonMovie = 0;
    EXPECT_EQ(Messages().Count(), 0u);
    EXPECT_EQ(pDef->IsBt(), 0);
    EXPECT_EQ(pDef->GetOverSound(), nullptr);
    EXPECT_EQ(pSound->GetRefCount(), 0);
    EXPECT_EQ(pDef->GetOverSoundLoop(), 0);
    EXPECT_EQ(pDef->GetHitArea(), 100);
}

// A symbol marked as a button becomes a button clip when the movie is
// prepared for drawing; the up sound it had is written with the button and
// comes back from the file, and bad up-sound lines fail the open.
TEST_F(ButtonTest, AButtonMadeFromAMarkedSymbolKeepsItsUpSoundThroughSaveAndReopen)
{
    CWavSound* pUp = NewSound("up.wav");
    auto* pRectDef = new NSidedShape("Rect", 1);
    pRectDef->AssignNextLevelIn(movie);
    doc->AddShapeParent(pRectDef);
    auto* pRect = new NSidedByFrame(pRectDef, kStateColors[0], 0, kStateColors[0], 1);
    for (auto [x, y] : {std::pair{0.0f, 0.0f}, {40.0f, 0.0f}, {40.0f, 20.0f}, {0.0f, 20.0f}})
        pRect->AddLineVertex(x, y, 0);
    ASSERT_TRUE(frame->AddShape(pRect));
    pRect->Select();
    ShapeByFrame* pSymbol = qxtest::ConvertToSymbolInPlace(*doc, frame, pRect, 0, IDYES);
    ASSERT_NE(pSymbol, nullptr);
    pSymbol->Select();
    pSymbol->ToggleButton();
    ASSERT_EQ(pSymbol->GetParentShape()->IsBt(), 1);
    pSymbol->GetParentShape()->SetUpSound(pUp);
    pSymbol->GetParentShape()->SetUpSoundLoop(3);

    doc->PrepareMovieTree(doc->GetMainMovieHolder());
    ASSERT_EQ(frame->GetShapeCount(), 1);
    auto* pButton = dynamic_cast<CButtonByFrame*>(frame->GetShape(0));
    ASSERT_NE(pButton, nullptr);
    ASSERT_EQ(pButton->GetParentShape()->GetUpSound(), pUp);

    const std::string first = Path("a.ziv");
    ASSERT_TRUE(qxtest::SavePlain(*doc, first));
    const std::string bytes = ReadBytes(first);
    const size_t record = bytes.find("$sbu$\r\n");
    ASSERT_NE(record, std::string::npos);
    {
        Reopened reopened;
        ASSERT_EQ(reopened.doc->OpenProject(first.c_str()), 1);
        CKeyFrame* pFrame = reopened.doc->GetKeyFrame(0);
        ASSERT_EQ(pFrame->GetShapeCount(), 1);
        auto* pReadDef = dynamic_cast<CShapeButton*>(pFrame->GetShape(0)->GetParentShape());
        ASSERT_NE(pReadDef, nullptr);
        CSwfSound* pReadUp = pReadDef->GetUpSound();
        ASSERT_NE(pReadUp, nullptr);
        EXPECT_EQ(pReadUp->GetRefCount(), 1);
        EXPECT_EQ(reopened.doc->GetSoundIndex(pReadUp), 0);
        EXPECT_EQ(pReadDef->GetUpSoundLoop(), 3);
        EXPECT_EQ(pReadDef->GetOverSound(), nullptr);
        EXPECT_EQ(pReadDef->GetDownSound(), nullptr);

        const std::string second = Path("b.ziv");
        ASSERT_TRUE(qxtest::SavePlain(*reopened.doc, second));
        EXPECT_EQ(ReadBytes(second), bytes);
    }

    // The button's own "$us$" and "$ul$" are the ones after its record tag.
    const std::string head = bytes.substr(0, record), button = bytes.substr(record);
    std::string renamed = button;
    renamed.replace(renamed.find("\r\n$us$\r\n") + 2, 4, "$ux$");
    struct Case
    {
        std::string bytes;
        const char* message;
    } cases[] = {
        {head + WithValue(button, "$us$", "1"), "bad value for $us$ in CShapeButton"},
        {head + Without(button, "$ul$"), "expected $ul$ in CShapeButton"},
        {head + renamed, "expected $mci$ in CShapeButton"},
    };
    for (const Case& c : cases)
        ExpectOpenRefused(c.bytes, c.message);
}

} // namespace
