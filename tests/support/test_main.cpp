// The main of every test binary: a headless Qt application, and message
// boxes answered by the recording responder.
#include "support/MessageLog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QStandardPaths>

#include <clocale>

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

namespace {

class ClearLogBetweenTests : public ::testing::EmptyTestEventListener
{
    void OnTestStart(const ::testing::TestInfo&) override { Messages().Clear(); }
};

} // namespace
} // namespace qxtest

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    // As the program does: numbers always with a point, whatever the locale.
    std::setlocale(LC_NUMERIC, "C");
    // Settings and per-user folders go to a test location, never the
    // user's own.
    QStandardPaths::setTestModeEnabled(true);
    SetMessageBoxResponder([](const CString& text, const CString& caption, UINT type) {
        return qxtest::Messages().Answer(text, caption, type);
    });
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new qxtest::ClearLogBetweenTests);
    return RUN_ALL_TESTS();
}
