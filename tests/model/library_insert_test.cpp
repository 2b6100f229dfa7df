// The animation libraries brought into a movie: a folder of project files
// read into the side list (each file's item named after the file, the scan
// ending at a file that cannot be read), a clip-art item placed as a group
// into the key frames each scope code chooses, under one shared edit, a
// button item made a real button with the item's other objects in its up
// state, and the clean-up after an item index that does not exist.
#include "../file/ProjectFixtures.h"
#include "actions/ButtonMovieControl.h"
#include "actions/ScriptActions.h"
#include "model/KeyFrame.h"
#include "model/ModifiedFrame.h"
#include "model/MovieHolder.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/Scene.h"
#include "model/ShapeButton.h"
#include "model/ShapeGroup.h"
#include "model/ShapeGroupParent.h"
#include "model/ZivMovieLibraryInsert.h"
#include "platform/Dialog.h"
#include "support/DocumentFixture.h"
#include "support/FrameShapeNames.h"
#include "support/MessageLog.h"
#include "support/SymbolFixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

using qxtest::Messages;
using qxtest::NameOf;
using qxtest::ShapeNames;

namespace {

class LibraryInsertTest : public qxtest::DocumentTest
{
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        Messages().Clear();
        folder = qxtest::TestFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        // No dialog may wait for the user.
        previousDriver = CDialog::SetModalDriver([this](CDialog&) { ++dialogs; });
    }
    void TearDown() override
    {
        CDialog::SetModalDriver(previousDriver);
        EXPECT_EQ(dialogs, 0);
        DocumentTest::TearDown();
    }

    // A new document in place of the fixture's, with n key frames.
    void NewDocument(int n)
    {
        for (auto* p : holders) {
            p->GetMovie()->DeleteContents();
            p->Release();
            delete p;
        }
        holders.clear();
        doc = std::make_unique<CZivDoc>();
        QxSetDocument(doc.get());
        ASSERT_TRUE(doc->OnNewDocument());
        movie = doc->GetMainMovie();
        for (int i = 1; i < n; ++i)
            doc->AppendNewKeyFrame();
        doc->GetScene(0)->SetFrameCount(n);
    }

    static NSidedByFrame* NewRect(CZivDoc& d, CKeyFrame* pFrame, const char* name, float x, float y)
    {
        auto* pDef = new NSidedShape(name, 1);
        pDef->AssignNextLevelIn(d.GetCurrentMovie());
        d.AddShapeParent(pDef);
        auto* pShape = new NSidedByFrame(pDef, RGB(200, 0, 0), 1, RGB(0, 0, 0), 1);
        pShape->SetXTranslate(x);
        pShape->SetYTranslate(y);
        for (auto [px, py] : {std::pair{0, 0}, {40, 0}, {40, 30}, {0, 30}})
            pShape->AddLineVertex(static_cast<float>(px), static_cast<float>(py), 0);
        EXPECT_TRUE(pFrame->AddShape(pShape));
        return pShape;
    }

    // A library file of key frames holding rectangles of the names given.
    void SaveLibraryFile(const std::string& name, const std::vector<std::vector<const char*>>& frames)
    {
        {
            qxtest::TestDocument source;
            CZivDoc& d = *source.doc;
            for (size_t f = 0; f < frames.size(); ++f) {
                if (f > 0)
                    d.AppendNewKeyFrame();
                CKeyFrame* pFrame = d.GetKeyFrame(static_cast<int>(f));
                pFrame->SetName(CString(("F" + std::to_string(f)).c_str()));
                float x = 10.0f;
                for (const char* shape : frames[f]) {
                    NewRect(d, pFrame, shape, x, 20.0f);
                    x += 50.0f;
                }
            }
            d.GetScene(0)->SetFrameCount(static_cast<int>(frames.size()));
            d.m_bSaveCompressed = FALSE;
            ASSERT_EQ(d.OnSave((folder + "/" + name).c_str(), 0), 1);
        }
        QxSetDocument(doc.get());
    }

    std::string folder;
    CDialog::ModalDriver previousDriver;
    int dialogs = 0;
};

// Project files of the folder in name order, any case of ".ziv"; other
// files and folders are passed over; the last side frame of each file has
// the file's name without blanks; a damaged file ends the scan with what was
// read before it kept.
TEST_F(LibraryInsertTest, AFolderOfProjectFilesBecomesTheSideList)
{
    SaveLibraryFile("a b.ziv", {{"A", "B"}, {"C"}});
    SaveLibraryFile("c.ZIV", {{"D"}});
    qxtest::WriteBytes(folder + "/d.ziv", "this is not a project");
    SaveLibraryFile("e.ziv", {{"E"}});
    qxtest::WriteBytes(folder + "/b.txt", "notes");
    std::filesystem::create_directory(folder + "/b folder.ziv");

    movie->LoadLibraryFolder(folder.c_str(), 0);
    ASSERT_EQ(movie->GetAltKeyFrameCount(), 3);
    EXPECT_EQ(ShapeNames(movie->GetAltKeyFrame(0)), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(ShapeNames(movie->GetAltKeyFrame(1)), (std::vector<std::string>{"C"}));
    EXPECT_EQ(ShapeNames(movie->GetAltKeyFrame(2)), (std::vector<std::string>{"D"}));
    EXPECT_EQ(movie->GetAltKeyFrame(0)->GetUserName(), CString("F0"));
    EXPECT_EQ(movie->GetAltKeyFrame(1)->GetUserName(), CString("ab"));
    EXPECT_EQ(movie->GetAltKeyFrame(2)->GetUserName(), CString("c"));
    // The damaged file was reported; nothing of the file after it was read.
    EXPECT_GT(Messages().Count(), 0u);
    for (int i = 0; i < movie->GetShapeParentCount(); ++i)
        EXPECT_NE(NameOf(movie->GetShapeParent(i)), CString("E"));

    // Loading again starts from an empty side list; a trailing separator
    // names the same folder.
    movie->LoadLibraryFolder((folder + "/").c_str(), 0);
    EXPECT_EQ(movie->GetAltKeyFrameCount(), 3);
    EXPECT_EQ(movie->GetShapeParentCount(), 4);
}

// Each scope code chooses its key frames (a marked key frame never takes
// the item); every chosen key frame gets a group of copies of the item's
// shapes under one group definition, in a version labelled "Add Clip Art";
// several key frames share one edit number, a single one is a local edit;
// the group in the current key frame is selected; the side list is gone.
TEST_F(LibraryInsertTest, ClipArtGoesIntoTheKeyFramesOfTheScope)
{
    SaveLibraryFile("art.ziv", {{"A", "B"}});
    struct Case
    {
        int scope;
        int current;
        const char* label3;   // the name of key frame 3
        std::set<int> frames;
    };
    const Case cases[] = {
        {588, 1, "L", {1}},
        {589, 0, "L", {0, 1, 3, 4}},
        {1299, 1, "L", {1, 3, 4}},
        {882, 0, "L", {0, 1}},
        {882, 3, "", {3, 4}},
        {1826, 1, "", {1, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scope);
        SCOPED_TRACE(c.current);
        NewDocument(5);
        doc->GetKeyFrame(2)->m_bMarked = 1;
        doc->GetKeyFrame(3)->SetName(c.label3);
        QxMainWindow().nCurrentKeyFrame = c.current;
        movie->LoadLibraryFolder(folder.c_str(), 0);
        ASSERT_EQ(movie->GetAltKeyFrameCount(), 1);
        const float x0 = movie->GetAltKeyFrame(0)->GetShape(0)->GetX();
        movie->InsertLibraryClipArt(c.scope, 0);
        EXPECT_EQ(movie->GetAltKeyFrameCount(), 0);

        const bool bGlobal = c.frames.size() > 1;
        CShapeParent* pGroupDef = nullptr;
        std::set<int> numbers;
        for (int k = 0; k < 5; ++k) {
            CKeyFrame* pFrame = doc->GetKeyFrame(k);
            if (!c.frames.count(k)) {
                EXPECT_EQ(pFrame->GetShapeCount(), 0) << k;
                continue;
            }
            ASSERT_EQ(pFrame->GetShapeCount(), 1) << k;
            auto* pGroup = dynamic_cast<CShapeGroup*>(pFrame->GetShape(0));
            ASSERT_NE(pGroup, nullptr) << k;
            ASSERT_EQ(pGroup->GetMemberCount(), 2);
            EXPECT_EQ(NameOf(pGroup->GetMember(0)->GetParentShape()), CString("A"));
            EXPECT_EQ(pGroup->GetMember(0)->GetGroupParent(), pGroup->GetParentShape());
            EXPECT_EQ(pGroup->GetMember(0)->GetX(), x0);   // the main movie keeps positions
            // Only the group of the current key frame is selected (with its members).
            EXPECT_EQ(pGroup->IsSelected(), k == c.current ? TRUE : FALSE) << k;
            EXPECT_EQ(pGroup->GetMember(0)->IsSelected(), pGroup->IsSelected()) << k;
            if (pGroupDef) {
                EXPECT_EQ(pGroup->GetParentShape(), pGroupDef);
            }
            pGroupDef = pGroup->GetParentShape();
            CModifiedFrame* pMod = pFrame->GetCurrentMod();
            EXPECT_EQ(pMod->m_strLabel, CString("Add Clip Art"));
            EXPECT_EQ(pMod->m_bGlobal, bGlobal ? TRUE : FALSE);
            numbers.insert(pMod->m_nEditNumber);
        }
        ASSERT_NE(pGroupDef, nullptr);
        EXPECT_EQ(numbers.size(), 1u);
        EXPECT_EQ(*numbers.begin() != 0, bGlobal);
        // The group stands above every other definition of the movie.
        for (int i = 0; i < movie->GetShapeParentCount(); ++i)
            EXPECT_LE(movie->GetShapeParent(i)->GetLevel(), pGroupDef->GetLevel());
        // Undoing the edit takes the item out of every key frame at once.
        doc->Undo(c.current);
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(doc->GetKeyFrame(k)->GetShapeCount(), 0) << k;
    }
}

// In a clip's movie the copies move from stage to clip coordinates.
TEST_F(LibraryInsertTest, ClipArtInAClipMovesToTheClipOrigin)
{
    SaveLibraryFile("art.ziv", {{"A"}});
    CZivMovieHolder* pClip = NewClipHolder(doc->GetMainMovieHolder());
    CCurrentMovieSaver saver(doc.get());
    saver.SetMovie(pClip);
    CZivMovie* pMovie = pClip->GetMovie();
    QxMainWindow().nCurrentKeyFrame = 0;
    pMovie->LoadLibraryFolder(folder.c_str(), 0);
    ASSERT_EQ(pMovie->GetAltKeyFrameCount(), 1);
    const ShapeByFrame* pSource = pMovie->GetAltKeyFrame(0)->GetShape(0);
    const float x = pSource->GetX(), y = pSource->GetY();
    pMovie->InsertLibraryClipArt(588, 0);
    auto* pGroup = dynamic_cast<CShapeGroup*>(pMovie->GetKeyFrame(0)->GetShape(0));
    ASSERT_NE(pGroup, nullptr);
    EXPECT_FLOAT_EQ(pGroup->GetMember(0)->GetX(), x - 304.5f);
    EXPECT_FLOAT_EQ(pGroup->GetMember(0)->GetY(), y - 203.0f);
    saver.Restore();
}

// An item index the side list does not have, or an unknown scope, inserts
// nothing; the library's frames and definitions do not stay behind.
TEST_F(LibraryInsertTest, AnItemThatDoesNotExistLeavesNothingBehind)
{
    SaveLibraryFile("art.ziv", {{"A", "B"}});
    for (auto [scope, index] : {std::pair{588, 1}, {588, -1}, {12, 0}}) {
        SCOPED_TRACE(index);
        movie->LoadLibraryFolder(folder.c_str(), 0);
        ASSERT_EQ(movie->GetShapeParentCount(), 2);
        movie->InsertLibraryClipArt(scope, index);
        EXPECT_EQ(movie->GetAltKeyFrameCount(), 0);
        EXPECT_EQ(movie->GetShapeParentCount(), 0);
        EXPECT_EQ(doc->GetKeyFrame(0)->GetShapeCount(), 0);
    }
}

// A button item: the symbol marked to be a button becomes one, the item's
// other objects go into its up state, the button takes a name of this
// movie, and in an ActionScript 3 movie only the actions that work there
// stay with it.
TEST_F(LibraryInsertTest, AButtonItemBecomesAButtonWithTheOtherObjectsInItsUpState)
{
    {
        qxtest::TestDocument source;
        CZivDoc& d = *source.doc;
        CKeyFrame* pFrame = d.GetKeyFrame(0);
        NSidedByFrame* pFace = NewRect(d, pFrame, "face", 10, 10);
        pFace->Select();
        ShapeByFrame* pSymbol = qxtest::ConvertToSymbolInPlace(d, pFrame, pFace, 0, IDYES);
        ASSERT_NE(pSymbol, nullptr);
        pSymbol->Deselect();
        CShapeParent* pDef = pSymbol->GetParentShape();
        pDef->m_bBt = 1;
        pDef->SetName("face");
        pDef->AddAction(new CBtnPlayMovie);
        pDef->AddAction(new CBtnActionScripting("trace(1);"));
        NewRect(d, pFrame, "caption", 30, 12);
        d.m_bSaveCompressed = FALSE;
        ASSERT_EQ(d.OnSave((folder + "/button.ziv").c_str(), 0), 1);
    }
    QxSetDocument(doc.get());
    for (int version : {8, 9}) {
        SCOPED_TRACE(version);
        NewDocument(2);
        doc->m_nSwfVersion = version;
        QxMainWindow().nCurrentKeyFrame = 1;
        movie->LoadLibraryFolder(folder.c_str(), 0);
        ASSERT_EQ(movie->GetAltKeyFrameCount(), 1) << Messages().Last();
        movie->InsertLibraryButton(589, 0);
        EXPECT_EQ(movie->GetAltKeyFrameCount(), 0);
        EXPECT_EQ(doc->GetCurrentMovie(), movie);
        for (int k = 0; k < 2; ++k) {
            CKeyFrame* pFrame = doc->GetKeyFrame(k);
            ASSERT_EQ(pFrame->GetShapeCount(), 1) << k;
            auto* pButton = dynamic_cast<CButtonByFrame*>(pFrame->GetShape(0));
            ASSERT_NE(pButton, nullptr) << k;
            EXPECT_EQ(pButton->IsSelected(), k == 1 ? TRUE : FALSE);
            EXPECT_EQ(pFrame->GetCurrentMod()->m_strLabel, CString("Add Library Button"));
            CShapeParent* pDef = pButton->GetParentShape();
            EXPECT_NE(NameOf(pDef), CString("face"));
            EXPECT_FALSE(NameOf(pDef).IsEmpty());
            // Up, over, down; the face and the caption in the up state.
            CZivMovie* pStates = pDef->GetClipMovie();
            ASSERT_NE(pStates, nullptr);
            ASSERT_EQ(pStates->GetKeyFrameCount(), 3);
            EXPECT_EQ(pStates->GetKeyFrame(0)->GetShapeCount(), 2);
            ASSERT_EQ(pDef->GetActionCount(), version == 9 ? 1 : 2);
            EXPECT_TRUE(pDef->GetAction(0)->IsUsableInAS3());
        }
        EXPECT_EQ(doc->GetKeyFrame(0)->GetShape(0)->GetParentShape(),
                  doc->GetKeyFrame(1)->GetShape(0)->GetParentShape());
    }
}

// ActionScript 3 keeps play, stop, the get-URL family and click-tag.
TEST(LibraryActions, OnlyTheseActionsWorkInActionScript3)
{
    EXPECT_TRUE(CPlayMovie().IsUsableInAS3());
    EXPECT_TRUE(CBtnStopMovie().IsUsableInAS3());
    EXPECT_TRUE(CClickTagAction().IsUsableInAS3());
    EXPECT_FALSE(CActionScripting("x = 1;").IsUsableInAS3());
    EXPECT_FALSE(CBtnMouseEvent().IsUsableInAS3());
}

} // namespace
