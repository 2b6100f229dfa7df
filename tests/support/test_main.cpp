// The main of every test binary: a headless Qt application, and message
// boxes answered by the recording responder.
#include "support/MessageLog.h"

#include "platform/FolderBrowser.h"
#include "platform/WebBrowserCtrl.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <clocale>
#include <cstdio>
#include <filesystem>
#include <utility>

#include <cstdlib>

namespace qxtest {

int MessageLog::Answer(const CString& text, const CString& caption, UINT type)
{
    m_messages.push_back({text, caption, type});
    if (!m_answers.empty()) {
        int answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    }
    return DefaultMessageBoxAnswer(type);
}

MessageLog& Messages()
{
    static MessageLog log;
    return log;
}

int ChooserLog::Answer(CFileDialog& dialog)
{
    m_shown.push_back({dialog.IsOpenDialog(), dialog.GetInitialName(), dialog.GetDefaultExt(), dialog.GetFilter()});
    if (m_paths.empty())
        return IDCANCEL;
    dialog.SetPathName(m_paths.front());
    m_paths.pop_front();
    return IDOK;
}

ChooserLog& Choosers()
{
    static ChooserLog log;
    return log;
}

namespace {

class ClearLogBetweenTests : public ::testing::EmptyTestEventListener
{
public:
    ClearLogBetweenTests() : m_startFolder(std::filesystem::current_path()) {}

private:
    void OnTestStart(const ::testing::TestInfo&) override
    {
        // Opening a project makes its folder the working folder: every test
        // starts from the one the test binary started in.
        std::error_code ignored;
        std::filesystem::current_path(m_startFolder, ignored);
        Messages().Clear();
        // No test waits on a real file chooser: one nobody answers is cancelled.
        Choosers().Clear();
        CFileDialog::SetResponder([](CFileDialog& dialog) { return Choosers().Answer(dialog); });
        // Folder browsers too: the chooser's initial name is the folder the
        // browser opened at.
        QxSetFolderBrowserResponder([](CFolderBrowseWnd& browser, CString& chosen) {
            CFileDialog asked(TRUE, nullptr, browser.GetSelectedPath(), OFN_QXFOLDER);
            const int nAnswer = Choosers().Answer(asked);
            chosen = asked.GetPathName();
            return nAnswer;
        });
    }

    std::filesystem::path m_startFolder;
};

} // namespace
} // namespace qxtest

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Settings and per-user folders go to a folder of this test process
    // alone: never the user's own, and never shared with the other test
    // processes that run at the same time.
    char folderTemplate[] = "/tmp/qxtest-XXXXXX";
    const char* home = mkdtemp(folderTemplate);
    if (!home) {
        std::perror("mkdtemp");
        return 2;
    }
    const std::filesystem::path root(home);
    for (const auto& [variable, sub] : {std::pair{"XDG_CONFIG_HOME", "config"}, std::pair{"XDG_DATA_HOME", "data"},
                                        std::pair{"XDG_CACHE_HOME", "cache"}, std::pair{"XDG_STATE_HOME", "state"}}) {
        std::filesystem::create_directories(root / sub);
        setenv(variable, (root / sub).c_str(), 1);
    }
    // Scratch files of the tests (::testing::TempDir) go there as well.
    std::filesystem::create_directories(root / "tmp");
    setenv("TEST_TMPDIR", ((root / "tmp").string() + "/").c_str(), 1);

    // The browser engine, as the program sets it up.
    QxPrepareWebEngine();
    int result = 0;
    {
        QApplication app(argc, argv);
        // As the program does: numbers always with a point, whatever the locale.
        std::setlocale(LC_NUMERIC, "C");
        SetMessageBoxResponder([](const CString& text, const CString& caption, UINT type) {
            return qxtest::Messages().Answer(text, caption, type);
        });
        ::testing::InitGoogleTest(&argc, argv);
        ::testing::UnitTest::GetInstance()->listeners().Append(new qxtest::ClearLogBetweenTests);
        result = RUN_ALL_TESTS();
    }
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
    return result;
}
