#include "common/RunReport.h"

#include "platform/StringTable.h"

#include <atomic>

namespace {

std::atomic<IRunAsker*>& StandingAsker()
{
    static std::atomic<IRunAsker*> asker{nullptr};
    return asker;
}

thread_local CRunReport* t_pCurrent = nullptr;

} // namespace

CRunReport::CRunReport(IRunAsker* asker, bool bKeepsEntries) : m_pAsker(asker), m_bKeepsEntries(bKeepsEntries) {}

int CRunReport::Tell(const CString& text, UINT type, const CString& subject)
{
    ReportEntry entry;
    entry.text = text;
    entry.type = type;
    entry.subject = subject;
    entry.severity = QxSeverityOfType(type);
    return Tell(std::move(entry));
}

int CRunReport::Tell(const CString& text, UINT type, ReportSeverity severity, const CString& subject)
{
    ReportEntry entry;
    entry.text = text;
    entry.type = type;
    entry.subject = subject;
    entry.severity = severity;
    return Tell(std::move(entry));
}

int CRunReport::Tell(UINT idPrompt, UINT type, const CString& subject)
{
    CString text;
    AfxLoadString(idPrompt, text);
    return Tell(text, type, subject);
}

int CRunReport::TellWithCaption(const CString& text, const CString& caption, UINT type, const CString& subject)
{
    ReportEntry entry;
    entry.text = text;
    entry.caption = caption;
    entry.type = type;
    entry.subject = subject;
    entry.severity = QxSeverityOfType(type);
    return Tell(std::move(entry));
}

int CRunReport::Tell(ReportEntry entry)
{
    // As a message box would, whoever answers: an entry a modal gate of the
    // thread holds back is not told (it answers as a box closed without a
    // choice), and a repeat the repeated-message counter has seen is counted
    // instead. A scripted run's report holds what its boxes would show.
    if (int answer = 0; !QxMessagePasses(entry.text, entry.type, answer))
        return answer;
    IRunAsker* asker = m_pAsker ? m_pAsker : StandingAsker().load();
    entry.answer = (asker ? *asker : QxMessageBoxAsker()).Answer(entry);
    const int answer = entry.answer;
    if (m_bKeepsEntries)
        m_entries.push_back(std::move(entry));
    return answer;
}

bool CRunReport::HasErrors() const
{
    for (const ReportEntry& entry : m_entries)
        if (entry.severity == ReportSeverity::kError)
            return true;
    return false;
}

CString CRunReport::Text() const
{
    CString text;
    for (const ReportEntry& entry : m_entries) {
        if (!entry.subject.IsEmpty())
            text += entry.subject + ": ";
        text += entry.text + "\n";
    }
    return text;
}

CRunReport& QxRunReport()
{
    static CRunReport standing(nullptr, false);
    return t_pCurrent ? *t_pCurrent : standing;
}

CRunScope::CRunScope(CRunReport& report) : m_pOuter(t_pCurrent)
{
    t_pCurrent = &report;
}

CRunScope::~CRunScope()
{
    t_pCurrent = m_pOuter;
}

IRunAsker* QxSetStandingAsker(IRunAsker* asker)
{
    return StandingAsker().exchange(asker);
}

int CScriptedAsker::Answer(const ReportEntry& entry)
{
    if (m_nNext < m_answers.size())
        return m_answers[m_nNext++];
    return DefaultMessageBoxAnswer(entry.type);
}
