/*
 * Answers report entries through a message box or silently from their type alone, and grades a
 * type into a severity.
 */
#include "platform/RunAsker.h"

namespace {

class CMessageBoxAsker final : public IRunAsker
{
public:
    int Answer(const ReportEntry& entry) override
    {
        return ShowPassedMessageBox(nullptr, entry.text,
                                    entry.caption.IsEmpty() ? nullptr : entry.caption.GetString(), entry.type);
    }
};

class CSilentAsker final : public IRunAsker
{
public:
    int Answer(const ReportEntry& entry) override { return DefaultMessageBoxAnswer(entry.type); }
};

} // namespace

ReportSeverity QxSeverityOfType(UINT type)
{
    // Buttons outrank the icon: MB_YESNO | MB_ICONHAND is a question, not an error.
    if ((type & MB_TYPEMASK) != MB_OK || (type & MB_ICONMASK) == MB_ICONQUESTION)
        return ReportSeverity::kQuestion;
    switch (type & MB_ICONMASK) {
    case MB_ICONHAND: return ReportSeverity::kError;
    case MB_ICONEXCLAMATION: return ReportSeverity::kWarning;
    default: return ReportSeverity::kNote;
    }
}

IRunAsker& QxMessageBoxAsker()
{
    // Made at the first call and shared by all callers, who must not delete it.
    static CMessageBoxAsker asker;
    return asker;
}

IRunAsker& QxSilentAsker()
{
    static CSilentAsker asker;
    return asker;
}
