// The ease in/out dialog (the properties panel's ease row posts its
// command): the curve graph follows the chosen row, the preview page and
// movie are written into the run's private temporary folder, Cancel after
// browsing gives every key frame's state its own equation back, and OK is
// one undoable edit labelled "Easing".
#include "app/PreviewPages.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "effects/EasingEquations.h"
#include "model/KeyFrame.h"
#include "model/ModifiedFrame.h"
#include "model/ShapeParent.h"
#include "panels/EaseInOutDlg.h"
#include "platform/SafeFile.h"
#include "platform/ShellOpen.h"
#include "platform/WebBrowserCtrl.h"
#include "support/DialogControls.h"
#include "support/PageLoads.h"
#include "swf/swf_test_support.h"
#include "tools/EditWindow.h"
#include "view/DibSurface.h"

#include <gtest/gtest.h>

#include <QUrl>
#include <QWidget>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using qxtest::EditWindowTest;
using qxtest::PumpEvents;

constexpr UINT kEaseInOut = 6049;

std::string FileText(const CString& path)
{
    std::ifstream in(path.GetString(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The red pixels of the graph.
int RedPixels(CDialog& d)
{
    auto* pGraph = dynamic_cast<CPreviewMovieBtn*>(d.GetDlgItem(CEaseInOutDlg::IDC_GRAPH));
    if (!pGraph || !pGraph->IsSurfaceCreated())
        return -1;
    pGraph->GetWidget()->repaint();
    PumpEvents();
    const CDibSurface& s = pGraph->GetSurface();
    int n = 0;
    for (int y = 0; y < s.GetHeight(); ++y)
        for (int x = 0; x < s.GetWidth(); ++x)
            if (GetRValue(s.GetPixel(x, y)) - GetGValue(s.GetPixel(x, y)) > 60)
                ++n;
    return n;
}

class EaseDialogTest : public EditWindowTest
{
protected:
    void Open(const char* name, int nLevel)
    {
        OpenMovie(name, 3);
        // The document's easing list, as its initialisation makes it.
        if (m_pDoc->m_EasingEquations.empty())
            AddStandardEasingEquations(m_pDoc->m_EasingEquations);
        QxGetZivApp()->nSkillLevel = nLevel;
        for (int i = 0; i < 3; ++i)
            Rect(i)->SetEase(i == 1 ? 5 : 2);
        SelectRectangle();
    }
};

// Browsing changes the object while the dialog is open; Cancel and OK put
// back every state's own equation, and OK then gives the selection the
// chosen one as one step of the undo history.
TEST_F(EaseDialogTest, CancelRestoresEveryStateAndOkIsOneEasingStep)
{
    struct Case
    {
        int nButton;
        std::vector<int> after;   // the three key frames' equations
    };
    const Case cases[] = {{IDCANCEL, {2, 5, 2}}, {IDOK, {29, 5, 2}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nButton == IDOK ? "OK" : "Cancel");
        Open(c.nButton == IDOK ? "qx_ease_ok" : "qx_ease_cancel", QX_SKILL_ADVANCED);
        const int nUndo = Frame(0)->GetUndoCount();
        std::vector<int> whileOpen;
        std::vector<int> red;
        CDialog::SetModalDriver([&](CDialog& d) {
            EXPECT_EQ(31u, qxtest::ListEntries(d, CEaseInOutDlg::IDC_LIST).size());
            EXPECT_EQ(CString("Quadratic ease out"), qxtest::ListSelected(d, CEaseInOutDlg::IDC_LIST));
            for (const char* choice : {"Cubic ease in", "Elastic ease in*", "Bounce ease out*"}) {
                qxtest::ChooseListEntry(d, CEaseInOutDlg::IDC_LIST, choice);
                PumpEvents();
                whileOpen.push_back(Rect(0)->GetEase());
                red.push_back(RedPixels(d));
            }
            qxtest::Click(d, static_cast<UINT>(c.nButton));
        });
        m_pFrame->SendMessage(WM_COMMAND, kEaseInOut);
        CDialog::SetModalDriver(nullptr);
        EXPECT_EQ((std::vector<int>{4, 22, 29}), whileOpen);
        for (int n : red)
            EXPECT_GT(n, 20);
        EXPECT_EQ(c.after, (std::vector<int>{Rect(0)->GetEase(), Rect(1)->GetEase(), Rect(2)->GetEase()}));
        if (c.nButton == IDOK) {
            ASSERT_EQ(nUndo + 1, Frame(0)->GetUndoCount());
            EXPECT_STREQ("Easing", Frame(0)->GetCurrentMod()->m_strLabel);
        } else {
            EXPECT_EQ(nUndo, Frame(0)->GetUndoCount());
        }
        TearDown();
    }
}

// The preview: a blank page first, then the tween's movie and its page in
// the private temporary folder, shown in the dialog's browser. At an HTML5
// level the list has 22 rows, "Preview all" and "Replay" are hidden and no
// movie is exported.
TEST_F(EaseDialogTest, ThePreviewIsWrittenIntoThePrivateFolder)
{
    struct Case
    {
        int nLevel;
        size_t nRows;
        bool bMovie;
    };
    for (const Case& c : {Case{QX_SKILL_ADVANCED, 31, true}, Case{QX_SKILL_HTML5_KEYFRAMES, 22, false}}) {
        SCOPED_TRACE(c.nLevel);
        Open("qx_ease_preview", c.nLevel);
        SafeFile::Remove(QxPreviewMoviePath());
        SafeFile::Remove(QxPreviewPagePath());
        size_t nRows = 0;
        CString shown;
        BOOL bReplayVisible = TRUE;
        CDialog::SetModalDriver([&](CDialog& d) {
            PumpEvents();
            nRows = qxtest::ListEntries(d, CEaseInOutDlg::IDC_LIST).size();
            bReplayVisible = d.GetDlgItem(CEaseInOutDlg::IDC_REPLAY)->IsWindowVisible();
            if (auto* pBrowser = dynamic_cast<CWebBrowserCtrl*>(d.GetDlgItem(CEaseInOutDlg::IDC_BROWSER)))
                shown = pBrowser->GetLocationPath();
            qxtest::Click(d, IDCANCEL);
        });
        m_pFrame->SendMessage(WM_COMMAND, kEaseInOut);
        CDialog::SetModalDriver(nullptr);
        EXPECT_EQ(c.nRows, nRows);
        EXPECT_EQ(c.bMovie, bReplayVisible != FALSE);
        EXPECT_EQ(QxPreviewPagePath(), shown);
        EXPECT_EQ(0, QxPreviewPagePath().Find(QxPreviewFolder()));
        EXPECT_EQ(c.bMovie, SafeFile::Exists(QxPreviewMoviePath()));
        const std::string page = FileText(QxPreviewPagePath());
        EXPECT_EQ(c.bMovie, page.find("<param name=\"movie\" value=\"~player.swf\">") != std::string::npos) << page;
        EXPECT_NE(std::string::npos, page.find("BGCOLOR=\"#ffffff\""));
        TearDown();
    }
}

// The browser control stretches with the dialog while the list grows in
// height only. Through the engine the preview page itself loads in the
// control, Replay loads it again (and opens no window of the desktop's
// browser, which plays the page only where the program has no engine), and
// so does the end of a resize, half a second after it.
TEST_F(EaseDialogTest, ThePreviewLoadsInTheControlAndReplays)
{
    Open("qx_ease_browser", QX_SKILL_ADVANCED);
    CRect rcList0, rcBrowser0, rcList1, rcBrowser1;
    CString url;
    BOOL bLoaded = FALSE, bOk = FALSE, bReplayed = FALSE, bResized = FALSE;
    std::vector<CString> desktopOpened;
    const QxShellOpenResponder previous = QxSetShellOpenResponder([&](const CString& path) {
        desktopOpened.push_back(path);
        return 42;
    });
    CDialog::SetModalDriver([&](CDialog& d) {
        auto* pBrowser = dynamic_cast<CWebBrowserCtrl*>(d.GetDlgItem(CEaseInOutDlg::IDC_BROWSER));
        ASSERT_NE(nullptr, pBrowser);
        PumpEvents();
        d.GetDlgItem(CEaseInOutDlg::IDC_LIST)->GetWindowRect(&rcList0);
        pBrowser->GetWindowRect(&rcBrowser0);
        if (CWebBrowserCtrl::HasEngine()) {
            bLoaded = qxtest::WaitForPageLoads(*pBrowser, 1);
            url = pBrowser->GetLocationURL();
            bOk = pBrowser->GetLastLoadOk();
        }
        const int nLoads = pBrowser->GetLoadCount();
        qxtest::Click(d, CEaseInOutDlg::IDC_REPLAY);
        if (CWebBrowserCtrl::HasEngine())
            bReplayed = qxtest::WaitForPageLoads(*pBrowser, nLoads + 1);
        const int nBeforeResize = pBrowser->GetLoadCount();
        QWidget* pWidget = d.GetWidget();
        pWidget->resize(pWidget->width() + 100, pWidget->height() + 60);
        PumpEvents();
        d.GetDlgItem(CEaseInOutDlg::IDC_LIST)->GetWindowRect(&rcList1);
        pBrowser->GetWindowRect(&rcBrowser1);
        if (CWebBrowserCtrl::HasEngine())
            bResized = qxtest::WaitForPageLoads(*pBrowser, nBeforeResize + 1);
        qxtest::Click(d, IDCANCEL);
    });
    m_pFrame->SendMessage(WM_COMMAND, kEaseInOut);
    CDialog::SetModalDriver(nullptr);
    QxSetShellOpenResponder(previous);
    const std::vector<CString> expectOpened =
        CWebBrowserCtrl::HasEngine() ? std::vector<CString>{} : std::vector<CString>{QxPreviewPageAddress(QxPreviewPagePath())};
    EXPECT_EQ(expectOpened, desktopOpened);
    EXPECT_EQ(rcBrowser0.Width() + 100, rcBrowser1.Width());
    EXPECT_EQ(rcBrowser0.Height() + 60, rcBrowser1.Height());
    EXPECT_EQ(rcList0.Width(), rcList1.Width());
    EXPECT_EQ(rcList0.Height() + 60, rcList1.Height());
    if (!CWebBrowserCtrl::HasEngine())
        GTEST_SKIP() << "built without the browser engine (Qt WebEngine missing, or a build with "
                        "AddressSanitizer, under which the engine cannot run): the preview is not loaded";
    EXPECT_TRUE(bLoaded) << "the preview page did not load in time";
    EXPECT_TRUE(bOk);
    EXPECT_EQ(CString(QUrl::fromLocalFile(QString::fromUtf8(QxPreviewPagePath().GetString())).toString().toUtf8().constData()),
              url);
    EXPECT_TRUE(bReplayed) << "Replay loaded no page";
    EXPECT_TRUE(bResized) << "the end of the resize loaded no page";
}

// "Preview all" plays the whole movie with the object kept on the stage to
// the end: an object that leaves after its first key frame is not removed
// in the preview movie (read back by the independent reader).
TEST_F(EaseDialogTest, PreviewAllKeepsTheObjectOnTheStage)
{
    Open("qx_ease_all", QX_SKILL_ADVANCED);
    CShapeParent* pDef = Rect(0)->GetParentShape();
    for (int i : {1, 2})
        Frame(i)->DeleteShapesOfParent(pDef);
    SelectRectangle();
    CZivApp* pApp = QxGetZivApp();
    const BOOL bWasAll = pApp->bPreviewEntireMovie;
    pApp->bPreviewEntireMovie = FALSE;
    SafeFile::Remove(QxPreviewMoviePath());
    CDialog::SetModalDriver([&](CDialog& d) {
        PumpEvents();
        qxtest::Click(d, CEaseInOutDlg::IDC_PREVIEW_ALL);
        PumpEvents();
        qxtest::Click(d, IDCANCEL);
    });
    m_pFrame->SendMessage(WM_COMMAND, kEaseInOut);
    CDialog::SetModalDriver(nullptr);
    EXPECT_TRUE(pApp->bPreviewEntireMovie);
    pApp->bPreviewEntireMovie = bWasAll;
    EXPECT_FALSE(pDef->m_bNoRemoval);
    const swftest::ReaderResult read = swftest::ReadWithIndependentReader(QxPreviewMoviePath().GetString());
    ASSERT_EQ(0, read.status) << "python3-yaswfp must be installed, and the preview movie written";
    int nPlaced = 0, nRemoved = 0;
    for (int t = 0; t < std::stoi(read.Get("tags")); ++t) {
        const std::string tag = read.Get("tag[" + std::to_string(t) + "]");
        nPlaced += tag.rfind("PlaceObject", 0) == 0;
        nRemoved += tag.rfind("RemoveObject", 0) == 0;
    }
    EXPECT_GT(nPlaced, 0);
    EXPECT_EQ(0, nRemoved);
}

} // namespace
