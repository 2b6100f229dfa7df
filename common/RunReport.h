// The report of one run: what an open, a save, an export, an import or a
// check had to tell, in order, with the answers given. The caller makes the
// report with the asker that answers it (the window's message boxes, a
// test's recorder) and installs it for the run with a CRunScope; the code
// of the run, however deep, tells through QxRunReport().
#pragma once

#include "platform/RunAsker.h"

#include <vector>

class CRunReport
{
public:
    // A null asker answers through the standing asker (QxSetStandingAsker).
    explicit CRunReport(IRunAsker* asker = nullptr, bool bKeepsEntries = true);
    CRunReport(const CRunReport&) = delete;
    CRunReport& operator=(const CRunReport&) = delete;

    // Tells (or, with a choice of buttons, asks) one thing; gives the answer.
    // Every entry first passes the thread's modal gates and the repeated-
    // message counter as a message box does (QxMessagePasses): one held
    // back or counted is neither asked nor kept.
    int Tell(const CString& text, UINT type = MB_OK, const CString& subject = CString());
    // The string-table entry idPrompt.
    int Tell(UINT idPrompt, UINT type = MB_OK, const CString& subject = CString());
    // The same with a caption of its own.
    int TellWithCaption(const CString& text, const CString& caption, UINT type,
                        const CString& subject = CString());
    // The same with the severity the run gives it (a message box's icon
    // does not always say it).
    int Tell(const CString& text, UINT type, ReportSeverity severity, const CString& subject = CString());
    int Tell(ReportEntry entry);

    const std::vector<ReportEntry>& GetEntries() const { return m_entries; }
    bool HasErrors() const;
    // The entries' texts, one per line: what a batch run prints.
    CString Text() const;

private:
    IRunAsker* m_pAsker;
    bool m_bKeepsEntries;
    std::vector<ReportEntry> m_entries;
};

// The report of the run in progress on this thread: the innermost scope's,
// else the standing report, which keeps no entries and answers through the
// standing asker.
CRunReport& QxRunReport();

// While alive, report is the thread's report of the run.
class CRunScope
{
public:
    explicit CRunScope(CRunReport& report);
    ~CRunScope();
    CRunScope(const CRunScope&) = delete;
    CRunScope& operator=(const CRunScope&) = delete;

private:
    CRunReport* m_pOuter;
};

// The asker of reports made without one: message boxes until the program
// or a batch run installs its own. Returns the one it replaces.
IRunAsker* QxSetStandingAsker(IRunAsker* asker);

// A test's or batch run's asker: records nothing itself (the report does)
// and answers each entry from its answers in turn, then with the first
// button's answer.
class CScriptedAsker : public IRunAsker
{
public:
    CScriptedAsker() = default;
    explicit CScriptedAsker(std::vector<int> answers) : m_answers(std::move(answers)) {}
    int Answer(const ReportEntry& entry) override;

private:
    std::vector<int> m_answers;
    size_t m_nNext = 0;
};
