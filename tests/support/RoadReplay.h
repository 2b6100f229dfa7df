// The replay of a road's messages (an open, a save, an export, a check)
// against the ones kept in a file beside its test. Every row runs the road
// twice with nothing of the window in the process: once under a run's
// report with a scripted asker, where no box may show, and once with no
// report, where the same messages show in boxes answered alike. The two
// must agree in words, buttons and order and in what came of the run; the
// report's entries (buttons and icon, severity, answer, words, what they
// concern), the dialogs the run opened and what came of it are then
// compared with the row kept in the file. Lines of the file that begin with
// # say where its words come from; they are no rows. QX_WRITE_ROAD_MESSAGES=1
// writes the files from what the roads tell now, those lines kept.
#pragma once

#include "common/Globals.h"
#include "common/RunReport.h"
#include "platform/Dialog.h"
#include "platform/WinApp.h"
#include "platform/Wnd.h"
#include "support/MessageLog.h"
#include "support/NothingOfTheWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace qxtest {

// The words as a row keeps them: each folder by its name (the longest
// first, as one folder may hold another), line breaks as \r and \n.
inline std::string KeptWords(const std::string& text, std::vector<std::pair<std::string, std::string>> names)
{
    std::string words = text;
    std::sort(names.begin(), names.end(),
              [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
    for (const auto& [folder, name] : names)
        for (size_t at = words.find(folder); !folder.empty() && at != std::string::npos;
             at = words.find(folder, at + name.size()))
            words.replace(at, folder.size(), name);
    for (size_t at = words.find('\n'); at != std::string::npos; at = words.find('\n', at))
        words.replace(at, 1, "\\n");
    for (size_t at = words.find('\r'); at != std::string::npos; at = words.find('\r', at))
        words.replace(at, 1, "\\r");
    return words;
}

// The lines of a file of kept rows that say where its words come from: those
// that begin with #, before the first row.
inline std::string KeptHeader(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::string header, line;
    while (std::getline(in, line) && !line.empty() && line[0] == '#')
        header += line + "\n";
    return header;
}

// The rows of a file of kept rows, each "[name...]" line with the lines
// below it; the lines of its header are no rows.
inline std::map<std::string, std::string> KeptRows(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::istringstream kept(std::string(std::istreambuf_iterator<char>(in), {}));
    std::map<std::string, std::string> rows;
    std::string line, key;
    while (std::getline(kept, line)) {
        if (key.empty() && !line.empty() && line[0] == '#')
            continue;
        if (!line.empty() && line[0] == '[')
            rows[key = line + "\n"];
        else
            rows[key] += line + "\n";
    }
    return rows;
}

// The rows found by a run against the ones kept in the file: each kept row
// was run and told the same, and no run made a row the file lacks. Fatal
// when the file holds no rows or a kept row was not run: call it with
// ASSERT_NO_FATAL_FAILURE.
inline void ExpectRowsAsKept(std::map<std::string, std::string> found, const std::string& path)
{
    const std::map<std::string, std::string> expected = KeptRows(path);
    ASSERT_FALSE(expected.empty()) << "no rows in " << path;
    for (const auto& [row, lines] : expected) {
        ASSERT_TRUE(found.count(row)) << "no run for the row " << row;
        EXPECT_EQ(found[row], lines) << row;
    }
    EXPECT_EQ(found.size(), expected.size()) << "rows not in " << path;
}

inline const char* SeverityName(ReportSeverity severity)
{
    switch (severity) {
    case ReportSeverity::kNote: return "note";
    case ReportSeverity::kWarning: return "warning";
    case ReportSeverity::kError: return "error";
    case ReportSeverity::kQuestion: return "question";
    }
    return "?";
}

inline std::string AnswerName(int answer)
{
    switch (answer) {
    case IDOK: return "OK";
    case IDCANCEL: return "Cancel";
    case IDABORT: return "Abort";
    case IDRETRY: return "Retry";
    case IDIGNORE: return "Ignore";
    case IDYES: return "Yes";
    case IDNO: return "No";
    }
    return std::to_string(answer);
}

class RoadReplay
{
public:
    // golden: the file of rows beside the test. folders: the run's own
    // folders, kept as <dir>, <dir2>... in the rows; the program's folder
    // (the test binary's) is kept as <program>.
    explicit RoadReplay(std::string golden, const std::vector<std::string>& folders = {})
        : m_golden(std::move(golden))
    {
        for (size_t i = 0; i < folders.size(); ++i)
            m_folders.emplace_back(folders[i], i == 0 ? "<dir>" : "<dir" + std::to_string(i + 1) + ">");
        std::error_code failed;
        const std::filesystem::path program = std::filesystem::canonical("/proc/self/exe", failed).parent_path();
        if (!failed)
            m_folders.emplace_back(program.string(), "<program>");
    }

    // The words as a row keeps them: the run's folders by name, line
    // breaks as \r and \n.
    std::string Kept(const std::string& text) const { return KeptWords(text, m_folders); }

    std::string EntryLine(const ReportEntry& entry) const
    {
        char head[16];
        std::snprintf(head, sizeof head, "%04x ", entry.type);
        std::string line = head + std::string(SeverityName(entry.severity)) + " " + AnswerName(entry.answer) + " "
                           + Kept(entry.text.GetString());
        if (!entry.caption.IsEmpty())
            line += " | caption " + Kept(entry.caption.GetString());
        if (!entry.subject.IsEmpty())
            line += " | about " + Kept(entry.subject.GetString());
        return line;
    }

    // Runs the row: run makes its input afresh, runs the road and says what
    // came of it; answers are the author's answers in turn (then each
    // message's first button).
    void Row(const std::string& name, const std::vector<int>& answers, const std::function<std::string()>& run)
    {
        SCOPED_TRACE(name);
        ASSERT_NO_FATAL_FAILURE(AssertNothingOfTheWindow());
        // A dialog the run opens is closed at once, as nobody answers it.
        std::string dialogs;
        const CDialog::ModalDriver former = CDialog::SetModalDriver(
            [&](CDialog& d) { dialogs += "dialog " + std::to_string(d.GetTemplateID()) + "\n"; });

        // As the window shows it: message boxes, answered alike.
        Messages().Clear();
        for (const int answer : answers)
            Messages().QueueAnswer(answer);
        const std::string shownOutcome = run();
        const std::vector<ShownMessage> shown = Messages().Messages();
        Messages().Clear();
        const std::string shownDialogs = dialogs;
        dialogs.clear();

        // As a run below the window: the report.
        CScriptedAsker asker(answers);
        CRunReport report(&asker);
        std::string outcome;
        {
            CRunScope scope(report);
            outcome = run();
        }
        CDialog::SetModalDriver(former);
        EXPECT_EQ(Messages().Count(), 0u) << "a box showed under the report:\n" << Messages().Texts();
        Messages().Clear();
        // A failure here is fatal but the row is still compared below.
        AssertNothingOfTheWindow();

        EXPECT_EQ(outcome, shownOutcome) << "the run went another way under the report";
        EXPECT_EQ(dialogs, shownDialogs);
        const std::vector<ReportEntry>& entries = report.GetEntries();
        EXPECT_EQ(entries.size(), shown.size()) << report.Text();
        for (size_t i = 0; i < std::min(entries.size(), shown.size()); ++i) {
            EXPECT_EQ(entries[i].text, shown[i].text) << i;
            EXPECT_EQ(entries[i].type, shown[i].type) << i;
        }

        std::string lines;
        for (const ReportEntry& entry : entries)
            lines += EntryLine(entry) + "\n";
        lines += dialogs;
        lines += "= " + Kept(outcome) + "\n";
        std::string key = "[" + name;
        if (!answers.empty()) {
            key += " answered";
            for (const int answer : answers)
                key += " " + AnswerName(answer);
        }
        key += "]\n";
        EXPECT_EQ(m_found.count(key), 0u) << "two rows named " << key;
        m_found[key] = lines;
        m_written += key + lines;
    }

    // Every row against the file; or, asked to, the file written.
    void Check()
    {
        if (std::getenv("QX_WRITE_ROAD_MESSAGES")) {
            const std::string header = KeptHeader(m_golden);
            std::ofstream(m_golden, std::ios::binary) << header << m_written;
            GTEST_SKIP() << "wrote " << m_golden;
        }
        ASSERT_NO_FATAL_FAILURE(ExpectRowsAsKept(m_found, m_golden));
    }

private:
    std::string m_golden;
    std::vector<std::pair<std::string, std::string>> m_folders;
    std::map<std::string, std::string> m_found;
    std::string m_written;
};

} // namespace qxtest
