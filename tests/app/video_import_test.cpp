// Import FLV from the tool palette's import drawer: the dialog's file and
// size choices become a video clip centred on the stage, the chosen file's
// folder becomes the media folder, formats that need H.264 are noted, and a
// file that is no video is refused.
#include "app/ImportFlvObjectDlg.h"
#include "app/SubMenuBar.h"
#include "app/ToolPalette.h"
#include "app/ZivApp.h"
#include "model/ImportedClip.h"
#include "model/KeyFrame.h"
#include "model/ShapeFlv.h"
#include "platform/Controls.h"
#include "platform/FileDialog.h"
#include "platform/IdleUpdate.h"
#include "support/MessageLog.h"
#include "support/PaletteWindow.h"
#include "support/ProgramWindow.h"
#include "support/ToolButtons.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QWidget>

#include <string>

using qxtest::Messages;
using qxtest::ProgramWindow;

namespace {

constexpr UINT kImportFlv = 33195;
constexpr UINT kImportsButton = 1461;

class VideoImport : public qxtest::PaletteWindowTest
{
protected:

    // The import drawer opened from the palette, its Import FLV button
    // pressed, and the dialog answered: the browse button picks the file,
    // then a size radio and OK.
    void ImportThroughPalette(const CString& file, UINT nSizeRadio)
    {
        CFileDialog::SetResponder([file](CFileDialog& d) {
            d.SetPathName(file);
            return IDOK;
        });
        CDialog::SetModalDriver([nSizeRadio, this](CDialog& d) {
            if (!dynamic_cast<CImportFlvObjectDlg*>(&d))
                return;
            ++m_nDialogs;
            m_strTips = d.GetDlgItem(CImportFlvObjectDlg::IDC_BROWSE)->GetWidget()->toolTip().toStdString() + ", "
                        + d.GetDlgItem(CImportFlvObjectDlg::IDC_HELP_BUTTON)->GetWidget()->toolTip().toStdString();
            d.GetDlgItem(CImportFlvObjectDlg::IDC_BROWSE)->SendMessage(BM_CLICK);
            d.GetDlgItem(nSizeRadio)->SendMessage(BM_CLICK);
            d.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
        });
        CToolbarBtn* pImports = m_pPalette->GetButton(kImportsButton);
        ASSERT_NE(pImports, nullptr);
        qxtest::PressToolButton(pImports, QPoint(3, 3), 400);
        ASSERT_NE(f->m_pSubToolBar, nullptr);
        QAction* pFlv = qxtest::FindBarButton(f->m_pSubToolBar, kImportFlv);
        ASSERT_NE(pFlv, nullptr);
        pFlv->trigger();
        qxtest::PumpEvents();
    }

    int m_nDialogs = 0;
    std::string m_strTips;   // the browse and help buttons' tips
};

TEST_F(VideoImport, TheChosenVideoBecomesAClipCentredOnTheStage)
{
    ImportThroughPalette("/tmp/qx-videos/clip one.flv", CImportFlvObjectDlg::kSizeIds[0]);
    EXPECT_EQ(m_nDialogs, 1);
    EXPECT_EQ("Select File, Help", m_strTips);
    EXPECT_EQ(Doc()->m_strMediaFolder, CString("/tmp/qx-videos"));
    EXPECT_EQ(Messages().Count(), 0u) << Messages().Last();
    CKeyFrame* pFrame = Doc()->GetKeyFrame(0);
    ASSERT_EQ(pFrame->GetShapeCount(), 1);
    auto* pInstance = dynamic_cast<CFlvSpriteByFrame*>(pFrame->GetShape(0));
    ASSERT_NE(pInstance, nullptr);
    // The import ends on the Select/Move tool.
    EXPECT_EQ(f->m_nCurrentTool, 32882);
    auto* pClip = dynamic_cast<CShapeFlvSprite*>(pInstance->GetParentShape());
    ASSERT_NE(pClip, nullptr);
    CZivMovie* pInner = pClip->GetClipMovie();
    ASSERT_NE(pInner, nullptr);
    EXPECT_EQ(pInner->m_bVideoMovie, 1);
    ASSERT_EQ(pInner->GetKeyFrameCount(), 1);
    ASSERT_EQ(pInner->GetKeyFrame(0)->GetShapeCount(), 1);
    auto* pVideo = dynamic_cast<CShapeFlv*>(pInner->GetKeyFrame(0)->GetShape(0)->GetParentShape());
    ASSERT_NE(pVideo, nullptr);
    CString source;
    pVideo->GetSourcePath(source);
    EXPECT_TRUE(source.Find("clip one.flv") >= 0) << source;
    // The 128 x 96 video is centred on the clip's origin, and the clip on
    // the stage's centre.
    EXPECT_FLOAT_EQ(pInner->GetKeyFrame(0)->GetShape(0)->GetX(), -64.0f);
    EXPECT_FLOAT_EQ(pInner->GetKeyFrame(0)->GetShape(0)->GetY(), -48.0f);
    CRect rc;
    pInstance->GetBounds(rc, CPoint(0, 0), 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
    EXPECT_NEAR(rc.CenterPoint().x, 304, 1);
    EXPECT_NEAR(rc.CenterPoint().y, 203, 1);
    EXPECT_TRUE(Doc()->IsModified());
}

TEST_F(VideoImport, FormatsThatNeedH264AreNotedAndOtherFilesRefused)
{
    ImportThroughPalette("/tmp/qx-videos/clip.mov", CImportFlvObjectDlg::kSizeIds[3]);
    ASSERT_GE(Messages().Count(), 1u);
    EXPECT_TRUE(Messages().Last().Find("H.264") >= 0) << Messages().Last();
    EXPECT_EQ(Doc()->GetKeyFrame(0)->GetShapeCount(), 1);

    // A file of another kind: its folder is remembered, but no video.
    Messages().Clear();
    ImportThroughPalette("/tmp/qx-other/film.avi", CImportFlvObjectDlg::kSizeIds[3]);
    EXPECT_EQ(Doc()->m_strMediaFolder, CString("/tmp/qx-other"));
    ASSERT_EQ(Messages().Count(), 1u);
    EXPECT_EQ(Messages().Last(), CString("Not a video file."));
    EXPECT_EQ(Doc()->GetKeyFrame(0)->GetShapeCount(), 1);
}

} // namespace
