// The Background Image dialog as the author uses it: a new image is placed
// on the middle of the canvas, Clear empties it, the arrows step the
// position past its range (which OK then refuses), Enter in a position box
// does not end it, and the HTML5 levels hide the JPEG quality.
#include "common/Globals.h"
#include "panels/ImagePosition.h"
#include "platform/Slider.h"
#include "support/MessageLog.h"
#include "support/ProgramWindow.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <QTemporaryDir>

#include <functional>
#include <string>

namespace background_image_dialog_test {

namespace {

struct Shown
{
    CString file, left, top, quality;
    int previewWidth = 0, previewHeight = 0;   // the preview's image (0: none)
    BOOL bQualityVisible = TRUE;
    INT_PTR result = 0;
    CImagePosition* pDialog = nullptr;
};

// Runs the dialog; drive acts on it as the author would before it ends.
Shown RunDialog(CImagePosition& dialog, const std::function<void(CDialog&)>& drive)
{
    Shown shown;
    CDialog::SetModalDriver([&](CDialog& d) {
        drive(d);
        d.GetDlgItem(CImagePosition::IDC_FILE)->GetWindowText(shown.file);
        d.GetDlgItem(CImagePosition::IDC_LEFT)->GetWindowText(shown.left);
        d.GetDlgItem(CImagePosition::IDC_TOP)->GetWindowText(shown.top);
        shown.bQualityVisible = d.GetDlgItem(CImagePosition::IDC_QUALITY)->IsWindowVisible();
        if (dialog.Preview().HasImage()) {
            shown.previewWidth = dialog.Preview().GetImageWidth();
            shown.previewHeight = dialog.Preview().GetImageHeight();
        }
        if (d.GetSafeHwnd())
            d.GetDlgItem(IDCANCEL)->SendMessage(BM_CLICK);
    });
    shown.result = dialog.DoModal();
    CDialog::SetModalDriver(nullptr);
    return shown;
}

class BackgroundImageDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        CFileDialog::SetResponder([](CFileDialog& d) { return qxtest::Choosers().Answer(d); });
        qxtest::Choosers().Clear();
        qxtest::Messages().Clear();
    }
    void TearDown() override
    {
        CFileDialog::SetResponder(nullptr);
        QxApp().nSkillLevel = m_nLevel;
    }
    CString Picture(int w, int h)
    {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(qRgb(10, 20, 30));
        const QString path = m_dir.path() + QString("/pic%1x%2.png").arg(w).arg(h);
        EXPECT_TRUE(image.save(path, "PNG"));
        return path.toUtf8().constData();
    }
    QTemporaryDir m_dir;
    int m_nLevel = QxApp().nSkillLevel;
};

} // namespace

TEST_F(BackgroundImageDialog, ANewImageIsCentredOnTheCanvasAndClearEmptiesIt)
{
    struct Case
    {
        const char* name;
        int w, h;             // 0: the chooser is cancelled
        int dx, dy;           // the origin's offset from the stage's corner
        const char* left;
        const char* top;
    };
    const Case cases[] = {
        {"700 x 500, origin at the corner", 700, 500, 0, 1, "-46", "-46"},
        {"101 x 51, origin moved", 101, 51, 10, 21, "263", "198"},
        {"cancelled: the old position stays", 0, 0, 0, 1, "5", "6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qxtest::Choosers().Clear();
        const CString path = c.w ? Picture(c.w, c.h) : CString();
        if (c.w)
            qxtest::Choosers().QueuePath(path);
        CImagePosition dialog("old.png", 5, 6, 80);
        dialog.SetOriginOffset(c.dx, c.dy);
        QString tip;
        const Shown shown = RunDialog(dialog, [&tip](CDialog& d) {
            tip = d.GetDlgItem(CImagePosition::IDC_BROWSE)->GetWidget()->toolTip();
            d.GetDlgItem(CImagePosition::IDC_BROWSE)->SendMessage(BM_CLICK);
        });
        EXPECT_EQ(QString("Select Image"), tip);
        EXPECT_EQ(c.w ? path : CString("old.png"), shown.file);
        EXPECT_EQ(CString(c.left), shown.left);
        EXPECT_EQ(CString(c.top), shown.top);
        // The preview shows the new image (the old file is not there).
        EXPECT_EQ(c.w, shown.previewWidth);
        EXPECT_EQ(c.h, shown.previewHeight);
        ASSERT_EQ(1u, qxtest::Choosers().Count());
        EXPECT_EQ(CString("All Formats|*.bmp;*.gif;*.jpg;*.pcx;*.png;*.tif|BMP (Windows Bitmap)|*.bmp|GIF (Graphics "
                          "Interchange Format)|*.gif|JPG (JPEG)|*.jpg|PCX (PC Paintbrush)|*.pcx|PNG (Portable "
                          "Network Graphics)|*.png|TIF (Tagged Image File)|*.tif||"),
                  qxtest::Choosers().Choosers()[0].filter);
    }

    // An image the dialog opens with is in the preview; Clear, then OK: no
    // file, an empty preview, position 0, 0.
    CImagePosition cleared(Picture(30, 20), 5, 6, 80);
    BOOL bPreviewed = FALSE, bEmptied = FALSE;
    CDialog::SetModalDriver([&](CDialog& d) {
        bPreviewed = cleared.Preview().HasImage() && cleared.Preview().GetImageWidth() == 30;
        d.GetDlgItem(CImagePosition::IDC_CLEAR)->SendMessage(BM_CLICK);
        bEmptied = !cleared.Preview().HasImage();
        d.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
    });
    EXPECT_EQ(IDOK, cleared.DoModal());
    EXPECT_TRUE(bPreviewed);
    EXPECT_TRUE(bEmptied);
    CDialog::SetModalDriver(nullptr);
    EXPECT_TRUE(cleared.m_strFile.IsEmpty());
    EXPECT_EQ(0, cleared.m_nLeft);
    EXPECT_EQ(0, cleared.m_nTop);

    // Without a file the given position is not shown.
    CImagePosition empty("", 50, 60, 80);
    const Shown shown = RunDialog(empty, [](CDialog&) {});
    EXPECT_EQ(CString("0"), shown.left);
    EXPECT_EQ(CString("0"), shown.top);
}

TEST_F(BackgroundImageDialog, TheArrowsStepPastTheRangeWhichOkRefuses)
{
    CImagePosition dialog("old.png", 1000, -3, 80);
    int nEnds = 0;
    CString left;
    CDialog::SetModalDriver([&](CDialog& d) {
        auto* pSpin = dynamic_cast<CSpinButtonCtrl*>(d.GetDlgItem(CImagePosition::IDC_LEFT_SPIN));
        ASSERT_NE(nullptr, pSpin);
        pSpin->Step(+1);
        d.GetDlgItem(CImagePosition::IDC_LEFT)->GetWindowText(left);
        d.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
        nEnds += d.GetSafeHwnd() && d.IsWindowVisible() ? 0 : 1;
        // Still open: the range message was shown; step back and take it.
        pSpin->Step(-1);
        d.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
    });
    EXPECT_EQ(IDOK, dialog.DoModal());
    CDialog::SetModalDriver(nullptr);
    EXPECT_EQ(CString("1001"), left);
    EXPECT_EQ(0, nEnds);
    EXPECT_EQ(1u, qxtest::Messages().Count()) << qxtest::Messages().Texts();
    EXPECT_EQ(1000, dialog.m_nLeft);
    EXPECT_EQ(-3, dialog.m_nTop);
}

// The dialog's default button is hidden and does nothing: Enter while a
// position is typed leaves the dialog open, and only OK takes the position.
TEST_F(BackgroundImageDialog, EnterInAPositionBoxKeepsTheDialogOpen)
{
    CImagePosition dialog("old.png", 5, 6, 80);
    bool bHiddenDefault = false, bOpenAfterEnter = false;
    CDialog::SetModalDriver([&](CDialog& d) {
        CWnd* pDefault = d.GetDlgItem(CImagePosition::IDC_HIDDEN_DEFAULT);
        bHiddenDefault = pDefault && !pDefault->IsWindowVisible();
        for (UINT nBox : {CImagePosition::IDC_LEFT, CImagePosition::IDC_TOP}) {
            d.SetDlgItemText(nBox, "12");
            d.GetDlgItem(nBox)->SetFocus();
            qxtest::PressKeyOn(d.GetDlgItem(nBox)->GetWidget(), Qt::Key_Return);
        }
        bOpenAfterEnter = d.GetWidget()->isVisible();
        d.GetDlgItem(IDCANCEL)->SendMessage(BM_CLICK);
    });
    EXPECT_EQ(IDCANCEL, dialog.DoModal());
    CDialog::SetModalDriver(nullptr);
    EXPECT_TRUE(bHiddenDefault);
    EXPECT_TRUE(bOpenAfterEnter);
    EXPECT_EQ(5, dialog.m_nLeft);
    EXPECT_EQ(6, dialog.m_nTop);
    EXPECT_EQ(0u, qxtest::Messages().Count()) << qxtest::Messages().Texts();
}

TEST_F(BackgroundImageDialog, TheHtml5LevelsHideTheQualityAndKeepTheOneGiven)
{
    for (int level : {QX_SKILL_HTML5_KEYFRAMES, QX_SKILL_HTML5_JQUERY}) {
        SCOPED_TRACE(level);
        QxApp().nSkillLevel = level;
        CImagePosition dialog("old.png", 1, 2, 65);
        CDialog::SetModalDriver([](CDialog& d) {
            EXPECT_FALSE(d.GetDlgItem(CImagePosition::IDC_QUALITY)->IsWindowVisible());
            EXPECT_FALSE(d.GetDlgItem(CImagePosition::IDC_QUALITY_LABEL)->IsWindowVisible());
            d.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
        });
        EXPECT_EQ(IDOK, dialog.DoModal());
        CDialog::SetModalDriver(nullptr);
        EXPECT_EQ(CString("65"), dialog.m_strQuality);
    }
}

} // namespace background_image_dialog_test
