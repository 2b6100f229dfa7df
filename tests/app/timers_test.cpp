// The main window's timers: the properties panel refreshes once, 250 ms
// after the last of a burst of new objects; the grace period after the
// group-select dialog and that refresh never take each other's expiry; the
// autosave writes a copy beside a saved project and leaves the project's
// name and modified mark alone; the lists' switch to the select tool.
#include "app/MainFrame.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "model/KeyFrame.h"
#include "platform/DocTemplate.h"
#include "support/MessageLog.h"
#include "support/ProgramWindow.h"
#include "view/ZivView.h"

#include <gtest/gtest.h>

#include <functional>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMouseEvent>

#include <filesystem>
#include <memory>
#include <string>
#include "panels/PropertiesDlg.h"

#include <unistd.h>
#include <vector>

namespace {

constexpr UINT kPropertiesCommand = 32952, kRectangleTool = 32775;

// When each Objects > Properties that the main window received arrived, in
// milliseconds on the test's clock.
QElapsedTimer g_clock;
std::vector<qint64> g_propertiesCommands;

// The main window, counting the panel's reopening requests.
class CCountingFrame : public CMainFrame
{
    DECLARE_DYNCREATE(CCountingFrame)
public:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (LOWORD(wParam) == kPropertiesCommand && lParam == 0)
            g_propertiesCommands.push_back(g_clock.elapsed());
        return CMainFrame::OnCommand(wParam, lParam);
    }
};
IMPLEMENT_DYNCREATE(CCountingFrame, CMainFrame)

class TimersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!AfxGetApp())
            m_pApp = std::make_unique<CZivApp>();
        m_pTemplate = std::make_unique<CSingleDocTemplate>(128, RUNTIME_CLASS(CZivDoc), RUNTIME_CLASS(CCountingFrame),
                                                           RUNTIME_CLASS(CZivView));
        m_pDoc = dynamic_cast<CZivDoc*>(m_pTemplate->OpenDocumentFile(nullptr, TRUE));
        m_pFrame = dynamic_cast<CMainFrame*>(m_pTemplate->GetFrame());
        ASSERT_NE(nullptr, m_pDoc);
        ASSERT_NE(nullptr, m_pFrame);
        m_pDoc->m_pMainFrame = m_pFrame;
        QxSetDocument(m_pDoc);
        m_pFrame->GetWidget()->setGeometry(100, 100, 1000, 700);
        qxtest::PumpEvents();
        qxtest::Messages().Clear();
        g_propertiesCommands.clear();
        g_clock.start();
    }
    void TearDown() override
    {
        if (m_pFrame && m_pFrame->m_pPropertiesDlg == m_pPanel)
            m_pFrame->m_pPropertiesDlg = nullptr;
        delete m_pPanel;
        QxSetDocument(nullptr);
        m_pTemplate.reset();
        qxtest::PumpEvents();
        m_pApp.reset();
        if (!m_folder.empty())
            std::filesystem::remove_all(m_folder);
    }

    // A window standing in for the properties panel, shown.
    void ShowPanel()
    {
        m_pPanel = new CWnd;
        ASSERT_TRUE(m_pPanel->Create(nullptr, "Properties", 0, CRect(0, 0, 20, 20), nullptr, 4000));
        m_pFrame->m_pPropertiesDlg = m_pPanel;
        m_pFrame->m_bPropertiesShown = 1;
    }
    // A rectangle drawn with the rectangle tool, as the author draws one.
    void DrawRectangle(QPoint from)
    {
        m_pFrame->SendMessage(WM_COMMAND, kRectangleTool, 0);
        QWidget* pCanvas = m_pFrame->GetView()->GetWidget();
        const auto mouse = [pCanvas](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
            const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
            QMouseEvent e(type, QPointF(at), QPointF(pCanvas->mapToGlobal(at)), button, buttons, Qt::NoModifier);
            QCoreApplication::sendEvent(pCanvas, &e);
        };
        mouse(QEvent::MouseButtonPress, from, Qt::LeftButton);
        for (int i = 1; i <= 4; ++i)
            mouse(QEvent::MouseMove, from + QPoint(15 * i, 10 * i), Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, from + QPoint(60, 40), Qt::NoButton);
        qxtest::PumpEvents();
    }
    static void Wait(int ms)
    {
        QElapsedTimer wait;
        wait.start();
        while (wait.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    // Runs the events until done() or the deadline; a loaded machine may
    // deliver a timer late, never early.
    static bool WaitUntil(const std::function<bool()>& done, int deadlineMs = 10000)
    {
        QElapsedTimer wait;
        wait.start();
        while (!done() && wait.elapsed() < deadlineMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        return done();
    }

    std::unique_ptr<CZivApp> m_pApp;
    std::unique_ptr<CSingleDocTemplate> m_pTemplate;
    CZivDoc* m_pDoc = nullptr;
    CMainFrame* m_pFrame = nullptr;
    CWnd* m_pPanel = nullptr;
    std::filesystem::path m_folder;
};

TEST_F(TimersTest, TwoObjectsDrawnInABurstGiveOneRefreshAfterTheLast)
{
    // With the panel closed a rectangle asks for nothing.
    DrawRectangle(QPoint(100, 100));
    ASSERT_EQ(1, m_pDoc->GetKeyFrame(0)->GetShapeCount());
    EXPECT_EQ(0u, m_pFrame->m_nPropertiesTimer);

    ShowPanel();
    DrawRectangle(QPoint(200, 100));
    const qint64 first = g_clock.elapsed();
    Wait(100);
    const qint64 second = g_clock.elapsed();
    DrawRectangle(QPoint(300, 100));
    if (g_clock.elapsed() - first >= 200)
        GTEST_SKIP() << "drawing took too long here to make a burst";
    ASSERT_EQ(3, m_pDoc->GetKeyFrame(0)->GetShapeCount());
    EXPECT_EQ(CMainFrame::kPropertiesTimerId, m_pFrame->m_nPropertiesTimer);
    ASSERT_TRUE(WaitUntil([] { return !g_propertiesCommands.empty(); })) << "waited 10 s for the panel's refresh";
    // Time for a second refresh, had the burst given two.
    Wait(400);
    // One refresh, counted from the second rectangle (a coarse timer may
    // end a few percent early; one counted from the first would come
    // within 150 ms of the second): the panel was closed and asked to open
    // again for the new selection.
    ASSERT_EQ(1u, g_propertiesCommands.size());
    EXPECT_GE(g_propertiesCommands[0], second + 200);
    EXPECT_EQ(0u, m_pFrame->m_nPropertiesTimer);
    // The panel that stood is gone; Objects > Properties opened the shape
    // dialog for the rectangle drawn last.
    auto* pDlg = dynamic_cast<CPropertiesDlg*>(m_pFrame->m_pPropertiesDlg);
    ASSERT_NE(nullptr, pDlg);
    EXPECT_TRUE(pDlg->IsNonTextPropertiesDlg());
    EXPECT_TRUE(m_pFrame->m_bPropertiesShown);
}

TEST_F(TimersTest, TheGroupSelectGraceAndAPanelRefreshEachRunTheirCourse)
{
    m_pFrame->m_bGroupSelectOpen = 1;
    const qint64 start = g_clock.elapsed();
    m_pFrame->m_nGroupSelectTimer = m_pFrame->StartGroupSelectTimer();
    ShowPanel();
    m_pFrame->RequestPropertiesRefresh(0);
    EXPECT_NE(m_pFrame->m_nGroupSelectTimer, m_pFrame->m_nPropertiesTimer);
    ASSERT_TRUE(WaitUntil([] { return !g_propertiesCommands.empty(); })) << "waited 10 s for the panel's refresh";
    // The refresh came; the grace period still runs (timers never end early).
    EXPECT_EQ(1u, g_propertiesCommands.size());
    if (g_clock.elapsed() - start < 500) {
        EXPECT_TRUE(m_pFrame->m_bGroupSelectOpen);
    }
    EXPECT_TRUE(WaitUntil([this] { return !m_pFrame->m_bGroupSelectOpen; }))
        << "waited 10 s for the group select's grace period to end";
    EXPECT_EQ(0u, m_pFrame->m_nGroupSelectTimer);
    EXPECT_EQ(1u, g_propertiesCommands.size());
}

TEST_F(TimersTest, AutosaveWritesACopyAndLeavesTheProjectAsItWas)
{
    m_folder = std::filesystem::temp_directory_path() / ("qx_autosave_" + std::to_string(::getpid()));
    std::filesystem::create_directories(m_folder);
    const std::string path = (m_folder / "movie.ziv").string();
    const std::filesystem::path copy = m_folder / "AutoSave_movie.ziv";
    m_pFrame->m_bAutoSave = 1;
    m_pFrame->m_nAutoSaveInterval = 0;
    ASSERT_TRUE(m_pDoc->DoSave(path.c_str(), TRUE));
    // The first save starts the timer.
    ASSERT_EQ(CMainFrame::kAutoSaveTimerId, m_pFrame->m_nAutoSaveTimer);
    const CString name = m_pDoc->GetPathName();

    m_pDoc->SetModifiedFlag(TRUE);
    m_pFrame->SendMessage(WM_TIMER, CMainFrame::kAutoSaveTimerId, 0);
    EXPECT_TRUE(std::filesystem::exists(copy));
    EXPECT_EQ(name, m_pDoc->GetPathName());
    EXPECT_TRUE(m_pDoc->IsModified());
    // The next copy comes one period later.
    EXPECT_EQ(CMainFrame::kAutoSaveTimerId, m_pFrame->m_nAutoSaveTimer);

    // Once closing began, no copy.
    std::filesystem::remove(copy);
    m_pFrame->m_bAutoSaveAllowed = 0;
    m_pFrame->SendMessage(WM_TIMER, CMainFrame::kAutoSaveTimerId, 0);
    EXPECT_FALSE(std::filesystem::exists(copy));
    EXPECT_EQ(0u, m_pFrame->m_nAutoSaveTimer);
    EXPECT_EQ(0u, qxtest::Messages().Count());

    struct Period
    {
        int nInterval;
        UINT nMilliseconds;
    };
    for (const Period& p : {Period{0, 600000u}, Period{2, 1800000u}, Period{5, 3600000u}, Period{40, 3600000u},
                            Period{-1, 600000u}})
        EXPECT_EQ(p.nMilliseconds, CMainFrame::AutoSavePeriod(p.nInterval)) << p.nInterval;
}

TEST_F(TimersTest, TheListsMakeTheObjectSelectToolCurrent)
{
    using namespace MainFrameIds;
    struct Case
    {
        UINT nTool;
        int nScope;
        UINT nToolAfter;
        int nScopeAfter;
    };
    const Case cases[] = {
        {kSelectPointsAll, 1, kSelectObjects, 0},
        {kSelectObjectsAll, 1, kSelectObjectsAll, 1}, // an object select tool stays
        {kRectangleTool, 0, kSelectObjects, 0},
    };
    for (const Case& c : cases) {
        m_pFrame->m_nCurrentTool = static_cast<int>(c.nTool);
        m_pFrame->m_nSelectionScope = c.nScope;
        m_pFrame->m_bPointsSelected = 1;
        m_pFrame->SwitchToSelectTool(m_pDoc->GetKeyFrame(0));
        EXPECT_EQ(static_cast<int>(c.nToolAfter), m_pFrame->m_nCurrentTool) << c.nTool;
        EXPECT_EQ(c.nScopeAfter, m_pFrame->m_nSelectionScope) << c.nTool;
        EXPECT_FALSE(m_pFrame->m_bPointsSelected) << c.nTool;
    }
}

} // namespace
