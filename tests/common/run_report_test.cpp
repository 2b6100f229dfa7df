// A run's report: what the run tells reaches the asker its caller gave, in
// order, with the asker's answers; without a scope, message boxes answer.
#include "common/RunReport.h"

#include "platform/ModalGate.h"
#include "support/MessageLog.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// What a run deep below its caller does: tells, asks, and goes on by the answer.
int RunThatAsks()
{
    QxRunReport().Tell("Read 3 shapes", MB_OK, "a.svg");
    const int answer = QxRunReport().Tell("Replace the file?", MB_YESNO | MB_ICONQUESTION);
    if (answer == IDYES)
        QxRunReport().Tell("Could not write", MB_OK, ReportSeverity::kError, "out.swf");
    return answer;
}

TEST(RunReportTest, AScopedRunTellsItsCallersAskerInOrderAndKeepsTheAnswers)
{
    struct Case
    {
        std::vector<int> answers;
        size_t entries;
        bool errors;
    };
    for (const Case& c : {Case{{}, 3, true}, Case{{IDOK, IDNO}, 2, false}}) {
        CScriptedAsker asker(c.answers);
        CRunReport report(&asker);
        {
            CRunScope scope(report);
            RunThatAsks();
        }
        ASSERT_EQ(report.GetEntries().size(), c.entries);
        EXPECT_EQ(report.GetEntries()[0].severity, ReportSeverity::kNote);
        EXPECT_EQ(report.GetEntries()[0].subject, CString("a.svg"));
        EXPECT_EQ(report.GetEntries()[1].severity, ReportSeverity::kQuestion);
        EXPECT_EQ(report.GetEntries()[1].answer, c.answers.empty() ? IDYES : IDNO);
        EXPECT_EQ(report.HasErrors(), c.errors);
    }
    // Nothing went to a message box.
    EXPECT_EQ(qxtest::Messages().Count(), 0u);
}

TEST(RunReportTest, ScopesNestAndEachThreadHasItsOwnRun)
{
    CRunReport outer(&QxSilentAsker());
    CRunReport inner(&QxSilentAsker());
    CRunScope outerScope(outer);
    {
        CRunScope innerScope(inner);
        QxRunReport().Tell("inner");
        std::thread([] { QxRunReport().Tell("from another thread"); }).join();
    }
    QxRunReport().Tell("outer");
    ASSERT_EQ(inner.GetEntries().size(), 1u);
    ASSERT_EQ(outer.GetEntries().size(), 1u);
    EXPECT_EQ(outer.GetEntries()[0].text, CString("outer"));
    // The other thread had no run: its message went to a box.
    ASSERT_EQ(qxtest::Messages().Count(), 1u);
    EXPECT_EQ(qxtest::Messages().Last(), CString("from another thread"));
}

TEST(RunReportTest, WithoutAScopeMessageBoxesAnswerWithTheSameWordsAndButtons)
{
    qxtest::Messages().QueueAnswer(IDOK);
    qxtest::Messages().QueueAnswer(IDNO);
    EXPECT_EQ(RunThatAsks(), IDNO);
    ASSERT_EQ(qxtest::Messages().Count(), 2u);
    EXPECT_EQ(qxtest::Messages().Messages()[1].text, CString("Replace the file?"));
    EXPECT_EQ(qxtest::Messages().Messages()[1].type, UINT(MB_YESNO | MB_ICONQUESTION));
    // A standing asker, as a batch run installs, takes the boxes' place.
    CScriptedAsker batch({IDYES});
    IRunAsker* former = QxSetStandingAsker(&batch);
    EXPECT_EQ(RunThatAsks(), IDYES);
    QxSetStandingAsker(former);
    EXPECT_EQ(qxtest::Messages().Count(), 2u);
}

// A run under a modal gate and a repeated-message counter, as a project's
// read runs: a report with its own asker holds what the run's message boxes
// would have shown, and takes the same answers: nothing while the gate
// refuses (a question answered as a box closed without a choice), and each
// OK-only message once, its repeats counted.
TEST(RunReportTest, AReportPassesTheModalGatesAndCountsRepeatsAsMessageBoxesDo)
{
    struct Told
    {
        std::vector<std::string> texts;
        int answer = 0;
        int repeats = 0;
    };
    const auto run = [](bool bGateOpens) {
        Told told;
        CModalGate gate([bGateOpens] { return bGateOpens; });
        CRepeatedMessageCounter repeats;
        for (int i = 0; i < 3; ++i)
            QxRunReport().Tell("Shape 4 has no parent", MB_OK, ReportSeverity::kWarning, "a.ziv");
        // A question is asked each time, never counted.
        QxRunReport().Tell("Shape 4 has no parent", MB_YESNO);
        told.answer = QxRunReport().Tell("Go on reading?", MB_YESNO | MB_ICONQUESTION);
        told.repeats = repeats.GetRepeatCount();
        return told;
    };
    for (const bool bGateOpens : {true, false}) {
        SCOPED_TRACE(bGateOpens ? "the gate opens" : "the gate refuses");
        qxtest::Messages().Clear();
        const Told boxes = [&] {
            Told told = run(bGateOpens);
            for (const qxtest::ShownMessage& shown : qxtest::Messages().Messages())
                told.texts.push_back(shown.text.GetString());
            return told;
        }();
        CScriptedAsker asker;
        CRunReport report(&asker);
        const Told scripted = [&] {
            CRunScope scope(report);
            Told told = run(bGateOpens);
            for (const ReportEntry& entry : report.GetEntries())
                told.texts.push_back(entry.text.GetString());
            return told;
        }();
        const std::vector<std::string> expected =
            bGateOpens ? std::vector<std::string>{"Shape 4 has no parent", "Shape 4 has no parent", "Go on reading?"}
                       : std::vector<std::string>{};
        EXPECT_EQ(boxes.texts, expected);
        EXPECT_EQ(scripted.texts, expected);
        EXPECT_EQ(scripted.answer, boxes.answer);
        EXPECT_EQ(scripted.answer, bGateOpens ? IDYES : IDCANCEL);
        EXPECT_EQ(scripted.repeats, boxes.repeats);
        EXPECT_EQ(scripted.repeats, bGateOpens ? 2 : 0);
        EXPECT_EQ(qxtest::Messages().Count(), expected.size()) << "the scripted run showed a box";
    }
}

} // namespace
