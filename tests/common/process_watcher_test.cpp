/*
 * Starts real outside programs and checks that their arguments arrive unaltered and that a dialog
 * hears of their end. QxCreateProcess fills a PROCESS_INFORMATION, WaitInfo::Start takes its
 * handle with the dialog to tell, and the end arrives as a message through Qt's event loop, so
 * nothing is heard unless the test pumps events. Whether the dialog is told depends on the shared
 * QxEditorWatchFlag, which the fixture sets before each test and clears after it. The dialog's
 * handler closes the handle it hears of; otherwise the test must.
 */
#include "common/ProcessWatcher.h"
#include "platform/Dialog.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <filesystem>
#include <memory>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A dialog that starts an outside program and hears when it ends.
class CEditorDialog : public CDialog
{
public:
    CEditorDialog()
    {
        MapMessage(QxProcessTerminatedMessage(), &CEditorDialog::OnProcessTerminated);
        Create(0);
    }
    LRESULT OnProcessTerminated(WPARAM wParam, LPARAM lParam)
    {
        // The handle's value is kept for comparison before it is closed. After that the process
        // can no longer be asked through it, so RunUntilEnded looks at m_heard as well.
        m_heard.push_back({wParam, reinterpret_cast<HANDLE>(lParam)});
        CloseHandle(reinterpret_cast<HANDLE>(lParam));
        return 0;
    }
    struct Heard
    {
        WPARAM wParam;
        HANDLE hProcess;
    };
    std::vector<Heard> m_heard;
    WaitInfo m_WaitInfo;
};

// Runs the event loop until the process has ended (or its handle was
// closed on hearing so) and what it posted has arrived, or a few seconds
// passed.
void RunUntilEnded(HANDLE hProcess, const CEditorDialog* pDialog = nullptr)
{
    QElapsedTimer timer;
    timer.start();
    while (!QxProcessHasEnded(hProcess) && !(pDialog && !pDialog->m_heard.empty()) && timer.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // The loop above can leave on the process's end while the message about it is still queued;
    // these rounds deliver it.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

class ProcessWatcherTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_dir = fs::temp_directory_path() /
                ("qx_process_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run under the same seed and test name left, as the test counts
        // the directory's entries.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        QxEditorWatchFlag() = TRUE;
    }
    void TearDown() override
    {
        QxEditorWatchFlag() = FALSE;
        fs::remove_all(m_dir);
    }

    fs::path m_dir;
};

TEST_F(ProcessWatcherTest, ArgumentsReachTheProgramAsTheyAre)
{
    // No shell reads the argument: it names one file, blanks, quote and semicolon included.
    const fs::path odd = m_dir / "a b; touch \"$HOME\" `x`";
    PROCESS_INFORMATION pi;
    ASSERT_TRUE(QxCreateProcess("touch", {CString(odd.string())}, &pi));
    ASSERT_NE(nullptr, pi.hProcess);
    EXPECT_NE(0u, pi.dwProcessId);
    RunUntilEnded(pi.hProcess);
    EXPECT_TRUE(QxProcessHasEnded(pi.hProcess));
    EXPECT_TRUE(fs::exists(odd));
    EXPECT_EQ(1, std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()));
    EXPECT_TRUE(CloseHandle(pi.hProcess));
    EXPECT_FALSE(CloseHandle(pi.hProcess));

    PROCESS_INFORMATION none;
    EXPECT_FALSE(QxCreateProcess((m_dir / "no such program").string().c_str(), {}, &none));
    // After a failed start hProcess is null, so there is no handle to close.
    EXPECT_EQ(nullptr, none.hProcess);
}

TEST_F(ProcessWatcherTest, TheDialogHearsOfTheEndOnlyWhileTheFlagIsSet)
{
    for (const BOOL bWatch : {TRUE, FALSE}) {
        QxEditorWatchFlag() = bWatch;
        CEditorDialog dialog;
        PROCESS_INFORMATION pi;
        ASSERT_TRUE(QxCreateProcess("sleep", {"0.2"}, &pi));
        ASSERT_NE(nullptr, dialog.m_WaitInfo.Start(pi.hProcess, &dialog, nullptr));
        QCoreApplication::processEvents();
        EXPECT_TRUE(dialog.m_heard.empty()) << "before the end";
        RunUntilEnded(pi.hProcess, &dialog);
        if (bWatch) {
            ASSERT_EQ(1u, dialog.m_heard.size());
            EXPECT_EQ(0u, dialog.m_heard[0].wParam);
            EXPECT_EQ(pi.hProcess, dialog.m_heard[0].hProcess);
        } else {
            // With the flag off no handler ran and closed the handle, so the test closes it.
            EXPECT_TRUE(dialog.m_heard.empty());
            CloseHandle(pi.hProcess);
        }
    }
}

TEST_F(ProcessWatcherTest, ADialogGoneBeforeTheEndHearsNothingAndTheProgramRunsOn)
{
    PROCESS_INFORMATION pi;
    ASSERT_TRUE(QxCreateProcess("sleep", {"0.2"}, &pi));
    {
        auto pDialog = std::make_unique<CEditorDialog>();
        // The dialog dies at the end of this block, while sleep is still running.
        ASSERT_NE(nullptr, pDialog->m_WaitInfo.Start(pi.hProcess, pDialog.get(), nullptr));
    }
    EXPECT_FALSE(QxProcessHasEnded(pi.hProcess));
    RunUntilEnded(pi.hProcess);
    EXPECT_TRUE(QxProcessHasEnded(pi.hProcess));
    CloseHandle(pi.hProcess);

    // A handle that is not open is not watched.
    WaitInfo info;
    // pi.hProcess still holds its old value here, but that handle was closed above.
    EXPECT_EQ(nullptr, info.Start(pi.hProcess, nullptr, nullptr));
}

} // namespace
