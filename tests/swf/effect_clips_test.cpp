// The clips of motion scripts and 3D effects in a file exported through
// File > Export/Publish Movie > As SWF, read back with the independent
// reader. Before the body, each motion script of an object builds a clip
// that is written as a sprite, and every 3D effect of an object on the main
// timeline or inside a placed clip writes its clip from the object's first
// per-frame shape, the running id raised by one before each; the object
// keeps the id of its last clip, which the body places; an object no key
// frame holds gets none. A script whose clip cannot be built, and ids past
// 65,535, stop the export with a message and leave no file behind.
#include "app/ZivDoc.h"
#include "effects/Effect3d.h"
#include "effects/MotionScriptEffect.h"
#include "model/KeyFrame.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/ShapeSprite.h"
#include "model/SpriteByFrame.h"
#include "model/ZivMovie.h"
#include "support/MessageLog.h"
#include "support/ProgramWindow.h"
#include "swf/ExportClipHooks.h"
#include "swf/ExportSwf.h"
#include "swf_test_support.h"
#include "swf/SwfExportRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace effect_clips_test {

namespace {

using qxtest::Messages;
using swftest::ReaderResult;

constexpr UINT kExportSwf = 4000;

std::string At(int index) { return "tag[" + std::to_string(index) + "]"; }

// A 3D effect as the export sees one: it defines one shape per step under
// the ids from the counter on, then the sprite that shows them.
class StepEffect : public C3dEffect
{
public:
    explicit StepEffect(int steps) : m_nSteps(steps) {}
    void WriteSwfClip(CExportSwf0* pWriter, ShapeByFrame* pShape, int* pCounter) override
    {
        ++m_nCalls;
        m_pShape = pShape;
        m_nFirstId = *pCounter;
        for (int i = 0; i < m_nSteps; ++i) {
            pWriter->CheckCapacity();
            pWriter->Flush(FALSE);
            pWriter->WriteHitRectShape(*pCounter + i, -10 - i, 10 + i, -5, 5);
        }
        pWriter->Write3dEffectSprite(pCounter, m_nSteps, 1, FALSE, "spin");
    }

    int m_nSteps;
    int m_nCalls = 0;
    int m_nFirstId = 0;
    ShapeByFrame* m_pShape = nullptr;
};

// A motion script as a script engine builds one: a clip of one key frame
// holding a rectangle as wide as the script's number; none when the engine
// is missing. While it builds, it moves the object's shape (the export puts
// the shape back).
class ClipScript : public CMotionScriptEffect
{
public:
    explicit ClipScript(int width, bool bMissing = false) : m_nWidth(width), m_bMissing(bMissing) {}
    CShapeParent* BuildTextEffectClip(CZivMovie* pMovie, CShapeParent* pObject, float* pX, float* pY, COLORREF,
                                      int, ShapeByFrame* pShape) override
    {
        ++m_nBuilt;
        m_bSuppressedWhileBuilt = pObject->m_bEffectsSuppressed != 0;
        if (m_bMissing)
            return nullptr;
        pShape->SetXTranslate(999.0f);
        *pX = 3.0f;
        *pY = 4.0f;
        auto* pClip = new CShapeSprite("effect");
        pClip->InitMovie(pMovie->GetDocument());
        CZivMovie* pClipMovie = pClip->GetClipMovie();
        if (pClipMovie->GetKeyFrameCount() == 0)
            pClipMovie->AppendNewKeyFrame();
        pClipMovie->GetKeyFrame(0)->SetTweenCountRaw(0);
        auto* pBox = new NSidedShape("bar", 1);
        pBox->AssignNextLevelIn(pClipMovie);
        pClipMovie->AddShapeParent(pBox);
        auto* pBoxShape = new NSidedByFrame(pBox, RGB(0, 0, 255), 1, RGB(0, 0, 0), 1);
        for (auto [vx, vy] : {std::pair{0, 0}, {m_nWidth, 0}, {m_nWidth, 10}, {0, 10}})
            pBoxShape->AddLineVertex(static_cast<float>(vx), static_cast<float>(vy), 0);
        pClipMovie->GetKeyFrame(0)->AddShape(pBoxShape);
        return pClip;
    }

    int m_nWidth;
    bool m_bMissing;
    int m_nBuilt = 0;
    bool m_bSuppressedWhileBuilt = false;
};

class EffectClips : public ::testing::Test
{
protected:
    void SetUp() override
    {
        doc = window.Doc();
        ASSERT_NE(doc, nullptr);
        doc->m_nSwfVersion = 8;
        doc->m_bCompressSwf = 0;
        QxInstallClipExportHooks();
        main = doc->GetMainMovie();
        ASSERT_GT(main->GetKeyFrameCount(), 0);
        main->GetKeyFrame(0)->SetTweenCountRaw(0);
        Messages().Clear();
    }

    // A rectangle in the key frames given (none: held by no key frame).
    static NSidedShape* AddRect(CZivMovie* pMovie, const char* name, std::initializer_list<int> frames)
    {
        auto* pParent = new NSidedShape(name, 1);
        pParent->AssignNextLevelIn(pMovie);
        pMovie->AddShapeParent(pParent);
        for (int k : frames) {
            auto* pShape = new NSidedByFrame(pParent, RGB(255, 0, 0), 1, RGB(0, 0, 0), 1);
            for (auto [vx, vy] : {std::pair{0, 0}, {40, 0}, {40, 20}, {0, 20}})
                pShape->AddLineVertex(static_cast<float>(vx), static_cast<float>(vy), 0);
            pShape->SetXTranslate(static_cast<float>(20 + 50 * k));
            pShape->SetYTranslate(30);
            pMovie->GetKeyFrame(k)->AddShape(pShape);
        }
        return pParent;
    }
    static StepEffect* AddEffect(CShapeParent* pObject, int steps)
    {
        auto* pEffect = new StepEffect(steps);
        pObject->Add3dEffect(pEffect);
        return pEffect;
    }
    // A clip placed on the main timeline's first key frame.
    CShapeSprite* AddClip(const char* name)
    {
        auto* pClip = new CShapeSprite(name);
        pClip->InitMovie(doc);
        pClip->AssignNextLevelIn(main);
        main->AddShapeParent(pClip);
        CZivMovie* pMovie = pClip->GetClipMovie();
        if (pMovie->GetKeyFrameCount() == 0)
            pMovie->AppendNewKeyFrame();
        pMovie->GetKeyFrame(0)->SetTweenCountRaw(0);
        auto* pShape = new CSpriteByFrame(pClip);
        pShape->SetXTranslate(200);
        pShape->SetYTranslate(50);
        EXPECT_TRUE(main->GetKeyFrame(0)->AddShape(pShape));
        return pClip;
    }
    std::string Export(const std::string& name)
    {
        path = scratch.File(name);
        qxtest::Choosers().QueuePath(path.c_str());
        EXPECT_TRUE(window.ChooseMenu(kExportSwf));
        return path;
    }

    qxtest::ProgramWindow window;
    CZivDoc* doc = nullptr;
    CZivMovie* main = nullptr;
    swftest::ScratchFolder scratch;
    std::string path;
};

TEST_F(EffectClips, EachEffectWritesItsClipBeforeTheObjectIsPlaced)
{
    main->AppendNewKeyFrame();
    main->GetKeyFrame(1)->SetTweenCountRaw(0);
    NSidedShape* pSpin = AddRect(main, "spin", {0, 1});
    StepEffect* pSpinEffect = AddEffect(pSpin, 3);
    // Two effects on an object that only the second key frame holds.
    NSidedShape* pTwice = AddRect(main, "twice", {1});
    StepEffect* pFirst = AddEffect(pTwice, 2);
    StepEffect* pSecond = AddEffect(pTwice, 4);
    // An effect on an object inside a placed clip.
    CShapeSprite* pHolder = AddClip("holder");
    NSidedShape* pInner = AddRect(pHolder->GetClipMovie(), "inner", {0});
    StepEffect* pInnerEffect = AddEffect(pInner, 2);

    const ReaderResult read = swftest::ReadWithReaderScript("export_assets_read.py", Export("effects.swf"));
    ASSERT_NE(read.status, 3) << "python3-yaswfp is not installed";
    ASSERT_EQ(read.status, 0);
    EXPECT_EQ(Messages().Count(), 0u) << Messages().Last().str();
    std::vector<std::string> names;
    for (int i = 0; read.Get(At(i)) != "<none>"; ++i)
        names.push_back(read.Get(At(i)));
    const auto spriteAt = [&](int id) {
        for (int i = 0; i < static_cast<int>(names.size()); ++i)
            if (names[i] == "DefineSprite" && read.Get(At(i) + ".CharacterID") == std::to_string(id))
                return i;
        return -1;
    };
    const auto placedAt = [&](int id) {
        for (int i = 0; i < static_cast<int>(names.size()); ++i)
            if (names[i] == "PlaceObject2" && read.Get(At(i) + ".CharacterId") == std::to_string(id))
                return i;
        return -1;
    };

    // Each effect ran once, on the object's shape of the first key frame
    // holding it; its sprite's id follows its step shapes' and is the
    // object's.
    struct Expect
    {
        const char* name;
        StepEffect* pEffect;
        CShapeParent* pObject;
        CKeyFrame* pFrame;   // the key frame whose shape the effect got
        bool bOwnsId;        // the object keeps this effect's id
    };
    const Expect expects[] = {
        {"spin", pSpinEffect, pSpin, main->GetKeyFrame(0), true},
        {"twice, first", pFirst, pTwice, main->GetKeyFrame(1), false},
        {"twice, second", pSecond, pTwice, main->GetKeyFrame(1), true},
        {"inner", pInnerEffect, pInner, pHolder->GetClipMovie()->GetKeyFrame(0), true},
    };
    for (const Expect& e : expects) {
        SCOPED_TRACE(e.name);
        ASSERT_EQ(e.pEffect->m_nCalls, 1);
        ASSERT_NE(e.pEffect->m_pShape, nullptr);
        EXPECT_EQ(e.pFrame->FindShapeByParent(e.pObject), e.pEffect->m_pShape);
        const int spriteId = e.pEffect->m_nFirstId + e.pEffect->m_nSteps;
        const int sprite = spriteAt(spriteId);
        ASSERT_GE(sprite, 0);
        EXPECT_EQ(read.Get(At(sprite) + ".FrameCount"), std::to_string(e.pEffect->m_nSteps));
        if (e.bOwnsId) {
            EXPECT_EQ(e.pObject->GetClipExportId(), spriteId);
        }
    }
    EXPECT_EQ(pSecond->m_nFirstId, pFirst->m_nFirstId + pFirst->m_nSteps + 1);
    // The main timeline places the clips of its objects after defining them;
    // the holder's clip places the inner object's.
    for (CShapeParent* pObject : {static_cast<CShapeParent*>(pSpin), static_cast<CShapeParent*>(pTwice)}) {
        const int placed = placedAt(pObject->GetClipExportId());
        ASSERT_GE(placed, 0);
        EXPECT_GT(placed, spriteAt(pObject->GetClipExportId()));
    }
    const int holder = spriteAt(pHolder->GetClipExportId());
    ASSERT_GE(holder, 0);
    EXPECT_GT(holder, spriteAt(pInner->GetClipExportId()));
    bool innerPlaced = false;
    for (int k = 0; read.Get(At(holder) + ".ControlTags[" + std::to_string(k) + "]") != "<none>"; ++k)
        innerPlaced |= read.Get(At(holder) + ".ControlTags[" + std::to_string(k) + "].CharacterId")
                       == std::to_string(pInner->GetClipExportId());
    EXPECT_TRUE(innerPlaced);
    // Every character is defined once.
    std::set<std::string> defined;
    for (int i = 0; i < static_cast<int>(names.size()); ++i)
        if (const std::string id = read.Get(At(i) + ".DefinedId"); id != "<none>") {
            EXPECT_TRUE(defined.insert(id).second) << "id " << id << " defined twice";
        }

    // A second export writes the same bytes.
    const auto bytes = [](const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return std::vector<char>(std::istreambuf_iterator<char>(in), {});
    };
    const std::vector<char> first = bytes(path);
    Export("again.swf");
    EXPECT_EQ(bytes(path), first);
}

// Two motion scripts give two sprites, the object keeping the second's id,
// which the body places; its shape is put back after each build. A script
// whose clip cannot be built stops the export with its message.
TEST_F(EffectClips, EachMotionScriptIsOneSpriteAndAMissingEngineStopsTheExport)
{
    // The run the exports of this test join, for a look at its writer.
    const CSwfExportRun exportRun(*doc);
    NSidedShape* pObject = AddRect(main, "title", {0});
    auto* pFirst = new ClipScript(30);
    auto* pSecond = new ClipScript(70);
    pObject->AddMotionScript(pFirst);
    pObject->AddMotionScript(pSecond);
    ShapeByFrame* pShape = main->GetKeyFrame(0)->FindShapeByParent(pObject);
    ASSERT_NE(pShape, nullptr);
    const float x = pShape->m_fX;

    const ReaderResult read = swftest::ReadWithReaderScript("export_assets_read.py", Export("scripts.swf"));
    ASSERT_NE(read.status, 3) << "python3-yaswfp is not installed";
    ASSERT_EQ(read.status, 0);
    EXPECT_EQ(Messages().Count(), 0u) << Messages().Last().str();
    EXPECT_EQ(pFirst->m_nBuilt, 1);
    EXPECT_EQ(pSecond->m_nBuilt, 1);
    EXPECT_TRUE(pFirst->m_bSuppressedWhileBuilt);
    EXPECT_FALSE(pObject->m_bEffectsSuppressed);
    EXPECT_EQ(pShape->m_fX, x);
    // Two sprites, each showing its clip's rectangle; the object's id is
    // the second's, and the main timeline places it after defining it.
    std::vector<int> sprites;
    int placed = -1;
    const std::string id = std::to_string(pObject->GetClipExportId());
    for (int i = 0; read.Get(At(i)) != "<none>"; ++i) {
        if (read.Get(At(i)) == "DefineSprite")
            sprites.push_back(i);
        if (read.Get(At(i)) == "PlaceObject2" && read.Get(At(i) + ".CharacterId") == id && placed < 0)
            placed = i;
    }
    ASSERT_EQ(sprites.size(), 2u);
    EXPECT_EQ(read.Get(At(sprites[1]) + ".CharacterID"), id);
    ASSERT_GE(placed, 0);
    EXPECT_GT(placed, sprites[1]);

    // An engine that is missing.
    auto* pMissing = new ClipScript(10, true);
    pObject->AddMotionScript(pMissing);
    Messages().Clear();
    Export("missing.swf");
    EXPECT_EQ(pMissing->m_nBuilt, 1);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(exportRun.Writer().GetFlushedBytes().empty());
    bool problem = false;
    for (const auto& message : Messages().Messages())
        problem |= std::string(message.text.GetString())
                   == "There is a problem with the motion scripts. One or more of them is probably missing from the "
                      "Motion Scripts folder.";
    EXPECT_TRUE(problem);
    EXPECT_EQ(pObject->GetClipExportId(), 0);
    EXPECT_FALSE(pObject->m_bEffectsSuppressed);
}

// The preview's form for one object: an object that no key frame holds
// gets no clip and the counter stays; a held one gets its effect's clip.
TEST_F(EffectClips, OneObjectGetsItsClipOnlyWhereAKeyFrameHoldsIt)
{
    NSidedShape* pHeld = AddRect(main, "held", {0});
    StepEffect* pHeldEffect = AddEffect(pHeld, 3);
    NSidedShape* pLoose = AddRect(main, "loose", {});
    StepEffect* pLooseEffect = AddEffect(pLoose, 3);
    const CSwfExportRun exportRun(*doc);
    CExportSwf0* pWriter = &exportRun.Writer();
    ASSERT_TRUE(pWriter->Begin(8));
    pWriter->WriteFrameRect(550, 400);
    pWriter->WriteFixed8(12);
    pWriter->WriteFrameCountPlaceholder(1);
    int counter = 40;
    EXPECT_EQ(main->Export3dEffectClipsOfShape(&counter, pLoose), 0);
    EXPECT_EQ(counter, 40);
    EXPECT_EQ(pLooseEffect->m_nCalls, 0);
    EXPECT_EQ(pLoose->GetClipExportId(), 0);
    EXPECT_EQ(main->Export3dEffectClipsOfShape(&counter, pHeld), 1);
    EXPECT_EQ(pHeldEffect->m_nCalls, 1);
    EXPECT_EQ(pHeldEffect->m_nFirstId, 41);
    EXPECT_EQ(counter, 44);
    EXPECT_EQ(pHeld->GetClipExportId(), 44);
    pWriter->Close(TRUE);
}

// The 3D pre-pass takes ids until the file has none left: the effect's own
// sprite passes 65,535, or its sprite takes the last id and the clip
// written after it passes it.
TEST_F(EffectClips, IdsPastTheLastStopTheExport)
{
    // The run the exports of this test join, for a look at its writer.
    const CSwfExportRun exportRun(*doc);
    NSidedShape* pObject = AddRect(main, "many", {0});
    StepEffect* pEffect = AddEffect(pObject, 1);
    CShapeSprite* pClip = AddClip("clip");
    AddRect(pClip->GetClipMovie(), "box", {0});
    // The ids the export takes before the effect's first one.
    Export("probe.swf");
    ASSERT_TRUE(std::filesystem::exists(path));
    const int before = pEffect->m_nFirstId;
    ASSERT_GT(before, 0);

    struct Case
    {
        const char* name;
        int spriteId;          // the effect's sprite
        const char* message;   // a text of the message
    };
    const Case cases[] = {
        {"the effect's sprite", 65536, "(character id 65536)"},
        {"the clip after it", 65535, "65,535"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pEffect->m_nSteps = c.spriteId - before;
        Messages().Clear();
        Export("full.swf");
        EXPECT_EQ(pEffect->m_nFirstId, before);
        EXPECT_FALSE(std::filesystem::exists(path));
        EXPECT_TRUE(exportRun.Writer().GetFlushedBytes().empty());
        bool idMessage = false, notCreated = false;
        for (const auto& message : Messages().Messages()) {
            const std::string text = message.text.GetString();
            idMessage |= text.find(c.message) != std::string::npos;
            notCreated |= text.find("SWF file was not created.") != std::string::npos;
        }
        EXPECT_TRUE(idMessage);
        EXPECT_TRUE(notCreated);
    }
}

// The body places an effect's clip under its object's name, cleaned of
// blanks, dots, dashes and slashes, unless another object that scripts
// address bears that name: then under "mscrpt_" and the object's index. A
// plain shape of the same name does not count, a clip does: the movie's
// own duplicate test decides.
TEST_F(EffectClips, EffectClipIsNamedAfterItsObjectUnlessAnAddressedObjectSharesTheName)
{
    // A plain shape shares the first object's name.
    NSidedShape* pSpin = AddRect(main, "spin", {0});
    AddEffect(pSpin, 1);
    AddRect(main, "spin", {0});
    // A clip shares the second's.
    NSidedShape* pTurn = AddRect(main, "turn", {0});
    AddEffect(pTurn, 1);
    AddClip("turn");
    // Nothing shares the third's.
    NSidedShape* pBall = AddRect(main, "my ball.2-b/c", {0});
    AddEffect(pBall, 1);

    const ReaderResult read = swftest::ReadWithReaderScript("export_assets_read.py", Export("names.swf"));
    ASSERT_NE(read.status, 3) << "python3-yaswfp is not installed";
    ASSERT_EQ(read.status, 0);
    EXPECT_EQ(Messages().Count(), 0u) << Messages().Last().str();
    struct Expect
    {
        const char* label;
        CShapeParent* pObject;
        std::string name;
    };
    const Expect expects[] = {
        {"a plain shape shares it", pSpin, "spin"},
        {"a clip shares it", pTurn, "mscrpt_" + std::to_string(main->FindShapeParent(pTurn))},
        {"nothing shares it", pBall, "myball2bc"},
    };
    for (const Expect& e : expects) {
        SCOPED_TRACE(e.label);
        EXPECT_EQ(main->HasDuplicateInstanceName(e.pObject), e.name.rfind("mscrpt_", 0) == 0);
        const std::string id = std::to_string(e.pObject->GetClipExportId());
        ASSERT_NE(id, "0");
        std::string placedName = "<not placed>";
        for (int i = 0; read.Get(At(i)) != "<none>"; ++i) {
            if (read.Get(At(i)) == "PlaceObject2" && read.Get(At(i) + ".CharacterId") == id) {
                placedName = read.Get(At(i) + ".Name");
                break;
            }
        }
        EXPECT_EQ(placedName, e.name);
    }
}

} // namespace

}  // namespace effect_clips_test
