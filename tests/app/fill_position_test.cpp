// Where the fill and colour windows open: where the last one stood, moved
// by the author, kept over the program's exit for its next start.
#include "app/MainFrame.h"
#include "app/Registry.h"
#include "app/ZivApp.h"
#include "common/Globals.h"
#include "panels/ColorWindowDlgs.h"
#include "platform/Dialog.h"
#include "platform/DocTemplate.h"
#include "platform/Settings.h"
#include "support/KeepAppSettings.h"
#include "support/ListWindowClicks.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSettings>
#include <QWidget>

namespace {

constexpr UINT kBackgroundColor = 1055;

// Movie > Background Color..., the colour window the main window keeps.
CWnd* OpenBackgroundWindow(CMainFrame* f)
{
    f->SendMessage(WM_COMMAND, kBackgroundColor, 0);
    qxtest::PumpPostedAndDeleted();
    return dynamic_cast<CBackgroundColorDlg*>(f->m_pFillDlg);
}

using qxtest::KeepAppSettings;

CPoint Corner(CWnd* pWnd)
{
    CRect rc;
    pWnd->GetWindowRect(&rc);
    return rc.TopLeft();
}

TEST(FillWindowPosition, AMovedFillWindowOpensThereAgainAfterTheNextStart)
{
    const KeepAppSettings keepSettings;
    QSettings store(QString::fromUtf8(Settings::FileOfKey(QX_PREFERENCES_KEY).GetString()), QSettings::IniFormat);
    ASSERT_NE(store.fileName().indexOf(qxtest::ConfigFolder().c_str()), -1);
    store.clear();
    store.sync();
    CRegistry registry(HKEY_CURRENT_USER);
    // No getting-started question.
    registry.WriteDword(QX_PREFERENCES_KEY, "bDontAskGuideWizard", 1);
    const CDialog::ModalDriver previousDriver = CDialog::SetModalDriver([](CDialog&) {});
    {
        CZivApp app;
        ASSERT_TRUE(app.InitInstance());
        auto* f = dynamic_cast<CMainFrame*>(app.GetDocTemplate()->GetFrame());
        ASSERT_NE(f, nullptr);
        CWnd* pDlg = OpenBackgroundWindow(f);
        ASSERT_NE(pDlg, nullptr);
        EXPECT_EQ(CPoint(60, 15), Corner(pDlg));
        // The author drags it; the place is known before the window closes.
        pDlg->SetWindowPos(nullptr, 321, 222, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        qxtest::PumpPostedAndDeleted();
        EXPECT_EQ(CPoint(321, 222), CPoint(app.nXFillDlg, app.nYFillDlg));
        // The main window closes with the colour window open.
        f->GetWidget()->close();
        qxtest::PumpPostedAndDeleted();
        app.ExitInstance();
    }
    DWORD x = 0, y = 0;
    ASSERT_TRUE(registry.ReadDword(QX_PREFERENCES_KEY, "nXFillDlg", x));
    ASSERT_TRUE(registry.ReadDword(QX_PREFERENCES_KEY, "nYFillDlg", y));
    EXPECT_EQ(321u, x);
    EXPECT_EQ(222u, y);
    {
        CZivApp app;
        ASSERT_TRUE(app.InitInstance());
        auto* f = dynamic_cast<CMainFrame*>(app.GetDocTemplate()->GetFrame());
        ASSERT_NE(f, nullptr);
        CWnd* pDlg = OpenBackgroundWindow(f);
        ASSERT_NE(pDlg, nullptr);
        EXPECT_EQ(CPoint(321, 222), Corner(pDlg));
        f->GetWidget()->close();
        qxtest::PumpPostedAndDeleted();
        app.ExitInstance();
    }
    CDialog::SetModalDriver(previousDriver);
    QxSetMainFrame(nullptr);
    QxSetDocument(nullptr);
}

} // namespace
