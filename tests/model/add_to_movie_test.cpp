// Placing a newly made object into key frames of the current movie: where
// the object is centred (main movie and clip), which key frames take it for
// each answer of the "Add to Movie" dialog, the undo versions the placement
// leaves, and a cancelled placement, which changes no key frame and leaves
// nothing of the object behind.
#include "model/KeyFrame.h"
#include "model/ModifiedFrame.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/Scene.h"
#include "platform/Dialog.h"
#include "support/DocumentFixture.h"
#include "support/MessageLog.h"
#include "tools/AddToMovieDlg.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <vector>

namespace {

class AddToMovieTest : public qxtest::DocumentTest
{
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        doc->m_nMovieWidth = 550;
        doc->m_nMovieHeight = 400;
    }
    void TearDown() override
    {
        CDialog::SetModalDriver(nullptr);
        DocumentTest::TearDown();
    }

    // A 100 x 50 rectangle at (0, 0) on a new definition of the current movie.
    NSidedByFrame* NewRect()
    {
        CZivMovie* pMovie = doc->GetCurrentMovie();
        auto* pDef = new NSidedShape("R", 1);
        pDef->AssignNextLevelIn(pMovie);
        pMovie->AddShapeParent(pDef);
        auto* pShape = new NSidedByFrame(pDef, RGB(200, 0, 0), 1, RGB(0, 0, 0), 1);
        for (auto [x, y] : {std::pair{0, 0}, {100, 0}, {100, 50}, {0, 50}})
            pShape->AddLineVertex(static_cast<float>(x), static_cast<float>(y), 0);
        return pShape;
    }

    static void CentreOf(ShapeByFrame* p, float& cx, float& cy)
    {
        float l = 0, t = 0, r = 0, b = 0;
        p->GetBoundsF(l, t, r, b, CPoint(0, 0), 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
        cx = (l + r) / 2;
        cy = (t + b) / 2;
    }

    void MakeKeyFrames(int n)
    {
        while (movie->GetKeyFrameCount() < n)
            doc->AppendNewKeyFrame();
    }

    // Answers the dialog with a choice (or closes it) and records the choice
    // it opened on.
    void AnswerDialog(std::optional<int> choice)
    {
        CDialog::SetModalDriver([this, choice](CDialog& dlg) {
            ++shown;
            for (int i = 0; i < 5; ++i) {
                auto* pRadio = static_cast<CButton*>(dlg.GetDlgItem(CAddClipartOptionsDlg::IDC_FIRST_CHOICE + i));
                if (pRadio && pRadio->GetCheck())
                    openedOn = i;
            }
            if (!choice)
                return;
            dlg.GetDlgItem(CAddClipartOptionsDlg::IDC_FIRST_CHOICE + *choice)->SendMessage(BM_CLICK);
            dlg.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
        });
    }

    // The key frames whose newest version is the placement's.
    std::vector<int> PlacedFrames(CZivMovie* pMovie) const
    {
        std::vector<int> placed;
        for (int k = 0; k < pMovie->GetKeyFrameCount(); ++k) {
            const CModifiedFrame* pMod = pMovie->GetKeyFrame(k)->GetCurrentMod();
            if (pMod && pMod->m_strLabel == "Add to Movie") {
                EXPECT_EQ(pMovie->GetKeyFrame(k)->GetShapeCount(), 1) << "key frame " << k;
                placed.push_back(k);
            }
        }
        return placed;
    }

    int shown = 0;
    int openedOn = -1;
};

TEST_F(AddToMovieTest, TheObjectIsCentredOnTheStageOrOnTheClipOrigin)
{
    // Main movie: bounds (0, 0, 100, 50) move by (254, 178); one key frame,
    // so nothing is asked and the current frame takes the object itself.
    AnswerDialog(std::nullopt);
    NSidedByFrame* pShape = NewRect();
    ASSERT_TRUE(movie->PlaceNewObject(movie->GetKeyFrame(0), pShape));
    EXPECT_EQ(shown, 0);
    float cx = 0, cy = 0;
    CentreOf(pShape, cx, cy);
    EXPECT_NEAR(cx, 50 + 254, 0.01);
    EXPECT_NEAR(cy, 25 + 178, 0.01);
    EXPECT_EQ(movie->GetKeyFrame(0)->GetShape(0), pShape);

    // A clip's movie: by the rounding of (-50, -25), (-49, -24).
    CZivMovieHolder* pClip = NewClipHolder(doc->GetMainMovieHolder());
    CCurrentMovieSaver saver(doc.get());
    saver.SetMovie(pClip);
    NSidedByFrame* pInClip = NewRect();
    CZivMovie* pClipMovie = pClip->GetMovie();
    ASSERT_TRUE(pClipMovie->PlaceNewObject(pClipMovie->GetKeyFrame(0), pInClip));
    CentreOf(pInClip, cx, cy);
    EXPECT_NEAR(cx, 50 - 49, 0.01);
    EXPECT_NEAR(cy, 25 - 24, 0.01);
    saver.Restore();
    EXPECT_EQ(doc->GetCurrentMovie(), movie);
}

TEST_F(AddToMovieTest, EachAnswerOfTheDialogChoosesItsKeyFrames)
{
    struct Case
    {
        const char* name;
        int choice;
        int label;   // key frame with a name, or -1
        std::vector<int> frames;
    };
    const std::vector<Case> cases = {
        {"current frame", 0, -1, {2}},
        {"all frames", 1, -1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"current frame to last", 2, -1, {2, 3, 4, 5, 6, 7, 8, 9}},
        {"to the next labelled frame", 3, 6, {2, 3, 4, 5}},
        {"no later label: to the last", 3, 1, {2, 3, 4, 5, 6, 7, 8, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(doc->OnNewDocument());
        movie = doc->GetMainMovie();
        MakeKeyFrames(10);
        if (c.label >= 0)
            movie->GetKeyFrame(c.label)->SetName("L");
        QxMainWindow().nCurrentKeyFrame = 2;
        shown = 0;
        openedOn = -1;
        AnswerDialog(c.choice);
        NSidedByFrame* pShape = NewRect();
        ASSERT_TRUE(movie->PlaceNewObject(movie->GetKeyFrame(2), pShape));
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(openedOn, CAddClipartOptionsDlg::kCurrentToLast);
        EXPECT_EQ(PlacedFrames(movie), c.frames);
        // The given key frame holds the object itself, the others copies;
        // several key frames are one edit.
        EXPECT_EQ(movie->GetKeyFrame(2)->GetShape(0), pShape);
        std::set<int> numbers;
        for (int k : c.frames) {
            const CModifiedFrame* pMod = movie->GetKeyFrame(k)->GetCurrentMod();
            EXPECT_EQ(pMod->m_bGlobal, c.frames.size() > 1 ? 1 : 0);
            numbers.insert(pMod->m_nEditNumber);
            if (k != 2) {
                EXPECT_FALSE(movie->GetKeyFrame(k)->GetShape(0)->IsSelected());
            }
        }
        EXPECT_EQ(numbers.size(), 1u);
        if (c.frames.size() == 1) {
            EXPECT_EQ(*numbers.begin(), 0);
        }
    }
}

TEST_F(AddToMovieTest, ACancelledPlacementChangesNoKeyFrameAndLeavesNothingBehind)
{
    MakeKeyFrames(3);
    QxMainWindow().nCurrentKeyFrame = 1;
    AnswerDialog(std::nullopt);
    const int definitionsBefore = movie->GetShapeParentCount();
    NSidedByFrame* pShape = NewRect();
    CShapeParent* pDef = pShape->GetParentShape();
    ASSERT_EQ(movie->FindShapeParent(pDef), definitionsBefore);
    std::vector<const CModifiedFrame*> modsBefore;
    for (int k = 0; k < 3; ++k)
        modsBefore.push_back(movie->GetKeyFrame(k)->GetCurrentMod());

    EXPECT_FALSE(movie->PlaceNewObject(movie->GetKeyFrame(1), pShape));
    EXPECT_EQ(shown, 1);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(movie->GetKeyFrame(k)->GetShapeCount(), 0);
        EXPECT_EQ(movie->GetKeyFrame(k)->GetCurrentMod(), modsBefore[k]);
    }
    EXPECT_EQ(movie->GetShapeParentCount(), definitionsBefore);
}

TEST_F(AddToMovieTest, FromAFrameAndToTheLastFrameNeverAsk)
{
    MakeKeyFrames(5);
    AnswerDialog(std::nullopt);
    // From key frame 3: 3 and 4, one edit, even though the current key
    // frame is another.
    QxMainWindow().nCurrentKeyFrame = 0;
    NSidedByFrame* pFrom = NewRect();
    ASSERT_TRUE(movie->PlaceObjectFromFrame(movie->GetKeyFrame(3), pFrom));
    EXPECT_EQ(PlacedFrames(movie), (std::vector<int>{3, 4}));
    EXPECT_EQ(movie->GetKeyFrame(3)->GetShape(0), pFrom);
    EXPECT_EQ(movie->GetKeyFrame(4)->GetCurrentMod()->m_bGlobal, 1);
    EXPECT_EQ(movie->GetKeyFrame(4)->GetCurrentMod()->m_nEditNumber,
              movie->GetKeyFrame(3)->GetCurrentMod()->m_nEditNumber);

    // To the last: the current key frame (1) and every later one.
    ASSERT_TRUE(doc->OnNewDocument());
    movie = doc->GetMainMovie();
    MakeKeyFrames(4);
    QxMainWindow().nCurrentKeyFrame = 1;
    NSidedByFrame* pToLast = NewRect();
    ASSERT_TRUE(movie->PlaceObjectToLastFrame(movie->GetKeyFrame(1), pToLast));
    EXPECT_EQ(PlacedFrames(movie), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(shown, 0);
}

TEST_F(AddToMovieTest, MarkedKeyFramesNeverTakeTheObject)
{
    MakeKeyFrames(4);
    movie->GetKeyFrame(1)->m_bMarked = 1;
    QxMainWindow().nCurrentKeyFrame = 0;
    AnswerDialog(CAddClipartOptionsDlg::kAllFrames);
    ASSERT_TRUE(movie->PlaceNewObject(movie->GetKeyFrame(0), NewRect()));
    EXPECT_EQ(PlacedFrames(movie), (std::vector<int>{0, 2, 3}));
    EXPECT_EQ(movie->GetKeyFrame(1)->GetShapeCount(), 0);
}

// An object made for a key frame that the answer does not choose: the
// chosen key frames get copies and the object itself is not kept (the
// caller is told, so that it does not select or use it).
TEST_F(AddToMovieTest, AnObjectWhoseFrameIsNotChosenLeavesOnlyCopies)
{
    MakeKeyFrames(3);
    QxMainWindow().nCurrentKeyFrame = 2;
    AnswerDialog(CAddClipartOptionsDlg::kCurrentFrame);
    NSidedByFrame* pShape = NewRect();
    CShapeParent* pDef = pShape->GetParentShape();
    EXPECT_FALSE(movie->PlaceNewObject(movie->GetKeyFrame(0), pShape));
    EXPECT_EQ(PlacedFrames(movie), (std::vector<int>{2}));
    EXPECT_EQ(movie->GetKeyFrame(0)->GetShapeCount(), 0);
    EXPECT_EQ(movie->GetKeyFrame(2)->GetShape(0)->GetParentShape(), pDef);
    EXPECT_GE(movie->FindShapeParent(pDef), 0);
}

} // namespace
