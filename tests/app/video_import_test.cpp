// Import FLV from the tool palette's import drawer: the dialog's file and
// size choices become a video clip centred on the stage, the chosen file's
// folder becomes the media folder, formats that need H.264 are noted, and a
// file that is no video is refused. The dialog's size box follows the size
// choices, and its help button opens its page.
#include "app/CustomSizeDlg.h"
#include "app/ImportFlvObjectDlg.h"
#include "app/SubMenuBar.h"
#include "app/ToolPalette.h"
#include "app/ZivApp.h"
#include "common/ContextHelpDlg.h"
#include "model/ImportedClip.h"
#include "model/KeyFrame.h"
#include "model/ShapeFlv.h"
#include "platform/Controls.h"
#include "platform/FileDialog.h"
#include "platform/IdleUpdate.h"
#include "support/DialogControls.h"
#include "support/MessageLog.h"
#include "support/PaletteWindow.h"
#include "support/ProgramWindow.h"
#include "support/ToolButtons.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QFileInfo>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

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
        ImportThroughPalette(file, [nSizeRadio](CDialog& d) { d.GetDlgItem(nSizeRadio)->SendMessage(BM_CLICK); });
    }
    // The same with what the author does between the browse button and OK;
    // other dialogs opened meanwhile go to the other driver.
    void ImportThroughPalette(const CString& file, const std::function<void(CDialog&)>& choose,
                              const std::function<void(CDialog&)>& other = nullptr)
    {
        CFileDialog::SetResponder([file](CFileDialog& d) {
            d.SetPathName(file);
            return IDOK;
        });
        CDialog::SetModalDriver([choose, other, this](CDialog& d) {
            if (!dynamic_cast<CImportFlvObjectDlg*>(&d)) {
                if (other)
                    other(d);
                return;
            }
            ++m_nDialogs;
            m_strTips = d.GetDlgItem(CImportFlvObjectDlg::IDC_BROWSE)->GetWidget()->toolTip().toStdString() + ", "
                        + d.GetDlgItem(CImportFlvObjectDlg::IDC_HELP_BUTTON)->GetWidget()->toolTip().toStdString();
            d.GetDlgItem(CImportFlvObjectDlg::IDC_BROWSE)->SendMessage(BM_CLICK);
            choose(d);
            d.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
        });
        CToolbarBtn* pImports = m_pPalette->GetButton(kImportsButton);
        ASSERT_NE(pImports, nullptr);
        qxtest::OpenDrawerByMark(pImports);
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

// The size box shows the size of "Other..." (the last one chosen, or the
// custom size dialog's) and is closed by a preset; the video is made at the
// size chosen. A video that plays without H.264 (m4v) is not noted.
TEST_F(VideoImport, TheSizeBoxFollowsTheChoicesAndTheVideoTakesTheSize)
{
    using Dlg = CImportFlvObjectDlg;
    struct Case
    {
        const char* what;
        std::vector<UINT> clicks;
        const char* sizeText;
        BOOL bSizeOpen;   // the size box and its "..." button
        int width, height;
    };
    const Case cases[] = {
        {"untouched", {}, "", TRUE, 320, 240},
        {"Other... after 160 x 120", {Dlg::kSizeIds[1], Dlg::kSizeIds[5]}, "160 x 120", TRUE, 160, 120},
        {"a custom size", {Dlg::kSizeIds[5], Dlg::IDC_CUSTOM_SIZE}, "200 x 150", TRUE, 200, 150},
        {"a preset after Other...", {Dlg::kSizeIds[5], Dlg::kSizeIds[2]}, "", FALSE, 176, 144},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Messages().Clear();
        CString shown;
        BOOL bBoxOpen = FALSE, bButtonOpen = FALSE;
        ImportThroughPalette(
            "/tmp/qx-videos/clip.m4v",
            [&](CDialog& d) {
                for (UINT nID : c.clicks)
                    qxtest::Click(d, nID);
                d.GetDlgItem(Dlg::IDC_SIZE_TEXT)->GetWindowText(shown);
                bBoxOpen = d.GetDlgItem(Dlg::IDC_SIZE_TEXT)->IsWindowEnabled();
                bButtonOpen = d.GetDlgItem(Dlg::IDC_CUSTOM_SIZE)->IsWindowEnabled();
            },
            [](CDialog& d) {
                ASSERT_NE(nullptr, dynamic_cast<CCustomSize*>(&d));
                d.SetDlgItemText(CCustomSize::IDC_WIDTH, "200");
                d.SetDlgItemText(CCustomSize::IDC_HEIGHT, "150");
                qxtest::Click(d, IDOK);
            });
        EXPECT_EQ(CString(c.sizeText), shown);
        EXPECT_EQ(c.bSizeOpen, bBoxOpen);
        EXPECT_EQ(c.bSizeOpen, bButtonOpen);
        EXPECT_EQ(0u, Messages().Count()) << Messages().Last();
        CKeyFrame* pFrame = Doc()->GetKeyFrame(0);
        ASSERT_GE(pFrame->GetShapeCount(), 1);
        auto* pClip = dynamic_cast<CShapeFlvSprite*>(pFrame->GetShape(pFrame->GetShapeCount() - 1)->GetParentShape());
        ASSERT_NE(pClip, nullptr);
        CZivMovie* pInner = pClip->GetClipMovie();
        ASSERT_NE(pInner, nullptr);
        ASSERT_EQ(pInner->GetKeyFrame(0)->GetShapeCount(), 1);
        // The video is centred on the clip's origin.
        EXPECT_FLOAT_EQ(pInner->GetKeyFrame(0)->GetShape(0)->GetX(), -c.width / 2.0f);
        EXPECT_FLOAT_EQ(pInner->GetKeyFrame(0)->GetShape(0)->GetY(), -c.height / 2.0f);
    }
}

// The help button opens the page on importing a video, which is shipped.
TEST_F(VideoImport, TheHelpButtonOpensTheVideoImportPage)
{
    QxGetZivApp()->m_strProgramFolder = QX_SOURCE_DIR "/resources/program";
    CString page;
    ImportThroughPalette(
        "/tmp/qx-videos/clip.flv", [](CDialog& d) { qxtest::Click(d, CImportFlvObjectDlg::IDC_HELP_BUTTON); },
        [&](CDialog& d) {
            if (auto* pHelp = dynamic_cast<CContextHelpDlg*>(&d))
                page = pHelp->GetPagePath();
            d.EndDialog(IDCANCEL);
        });
    EXPECT_TRUE(page.Right(26) == "Context Help/importflv.htm") << page.GetString();
    EXPECT_TRUE(QFileInfo::exists(QString::fromUtf8(page.GetString()))) << page.GetString();
}

} // namespace
