// A picture copied from the main movie into a clip's timeline through the
// window (Copy, Frames > Edit Movie Clip Frames, Paste) arrives with a
// bitmap of the clip's own, of the same file and pixels, which stays when
// the original picture is deleted.
#include "app/SymbolTimelineFixture.h"
#include "app/TopToolBar.h"
#include "import/DavBitmap.h"
#include "model/KeyFrame.h"
#include "model/ShapeParent.h"
#include "model/ZivMovie.h"
#include "support/MessageLog.h"
#include "support/ProgramWindow.h"

#include <gtest/gtest.h>

using namespace qxtest;

namespace picture_copy_test {

constexpr UINT kAddClip = 33082, kExitClip = 703, kCopyObjects = 57634, kPasteObjects = 57637,
               kDeleteObjects = 32796;

class PictureCopy : public SymbolTimelineTest
{
protected:
    void SelectOnly(BOOL (ShapeByFrame::*is)() const)
    {
        doc->ResetFrames();
        CKeyFrame* pFrame = doc->GetKeyFrame(f->m_nCurrentKeyFrame);
        for (int i = 0; i < pFrame->GetShapeCount(); ++i)
            if ((pFrame->GetShape(i)->*is)())
                pFrame->GetShape(i)->Select();
        f->UpdateSelectionState();
    }
    static BOOL MovieHolds(const CZivMovie* pMovie, const CShapeBitmap* pBitmap)
    {
        for (int i = 0; i < pMovie->GetShapeBitmapCount(); ++i)
            if (pMovie->GetShapeBitmap(i) == pBitmap)
                return TRUE;
        return FALSE;
    }
};

TEST_F(PictureCopy, APictureCopiedIntoAClipHasItsOwnBitmapThatOutlivesTheOriginal)
{
    Choose(kAddClip);
    CZivMovie* pClip = doc->GetCurrentMovie();
    ASSERT_FALSE(pClip->m_bMainMovie);
    PressBarButton(f->m_pSpriteBar, kExitClip);
    CZivMovie* pMain = doc->GetMainMovie();
    ASSERT_EQ(pMain, doc->GetCurrentMovie());

    // A rectangle filled with a picture of the main movie.
    const CString file = QX_TEST_DATA_DIR "/model/paint_rectangle.png";
    auto* pBitmap = new CDavBitmap(file);
    ASSERT_TRUE(pBitmap->LoadImage(doc, 1, 1, 0));
    pMain->AddShapeBitmap(pBitmap);
    const int width = pBitmap->GetWidth(), height = pBitmap->GetHeight();
    std::vector<COLORREF> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.push_back(pBitmap->GetPixel(x, y));
    doc->ResetFrames();
    ShapeByFrame* pPicture = AddRectangle(f->m_nCurrentKeyFrame, 400, 300);
    pPicture->GetParentShape()->SetShapeBitmap(pBitmap);
    Choose(kCopyObjects);
    ASSERT_EQ(1, doc->GetCopiedShapeCount());

    SelectOnly(&ShapeByFrame::IsClipLike);
    PressKeyOn(w.Canvas(), Qt::Key_F, Qt::ControlModifier);
    ASSERT_EQ(pClip, doc->GetCurrentMovie());
    Choose(kPasteObjects);
    CKeyFrame* pClipFrame = doc->GetKeyFrame(f->m_nCurrentKeyFrame);
    ASSERT_EQ(1, pClipFrame->GetShapeCount());
    CShapeBitmap* pCopy = pClipFrame->GetShape(0)->GetParentShape()->GetShapeBitmap();
    ASSERT_NE(nullptr, pCopy);
    EXPECT_NE(pBitmap, pCopy);
    EXPECT_TRUE(MovieHolds(pClip, pCopy));
    EXPECT_FALSE(MovieHolds(pClip, pBitmap));
    EXPECT_EQ(file, pCopy->GetFileName());

    // The original picture goes.
    PressBarButton(f->m_pSpriteBar, kExitClip);
    ASSERT_EQ(pMain, doc->GetCurrentMovie());
    SelectOnly(&ShapeByFrame::IsNSided);
    ASSERT_TRUE(f->m_bObjectsSelected);
    Choose(kDeleteObjects);
    CKeyFrame* pMainFrame = doc->GetKeyFrame(f->m_nCurrentKeyFrame);
    for (int i = 0; i < pMainFrame->GetShapeCount(); ++i)
        EXPECT_FALSE(pMainFrame->GetShape(i)->IsNSided());
    // Going into the clip again leaves the main movie's undo behind.
    SelectOnly(&ShapeByFrame::IsClipLike);
    PressKeyOn(w.Canvas(), Qt::Key_F, Qt::ControlModifier);
    ASSERT_EQ(pClip, doc->GetCurrentMovie());

    // The clip's copy is whole.
    ASSERT_TRUE(MovieHolds(pClip, pCopy));
    ASSERT_EQ(width, pCopy->GetWidth());
    ASSERT_EQ(height, pCopy->GetHeight());
    for (int y = 0, i = 0; y < height; ++y)
        for (int x = 0; x < width; ++x, ++i)
            ASSERT_EQ(pixels[i], pCopy->GetPixel(x, y)) << x << "," << y;
    EXPECT_EQ(pCopy, pClipFrame->GetShape(0)->GetParentShape()->GetShapeBitmap());
}

} // namespace picture_copy_test
