// What a run (an open, a save, an export, an import...) tells its user and
// asks them, one entry at a time, and the thing that answers each entry.
// The roads below the window never show a box themselves: they hand every
// entry to the asker their caller gave them (common/RunReport.h). The
// window's asker shows a message box; a test or a batch run gives its own.
#pragma once

#include "platform/MessageBox.h"
#include "platform/String.h"
#include "platform/WinTypes.h"

enum class ReportSeverity
{
    kNote,     // something done or left out that the author may want to know
    kWarning,  // the run goes on, but the result is not all it could be
    kError,    // the run, or a part of it, failed
    kQuestion, // the run waits for the author's choice
};

struct ReportEntry
{
    CString text;
    CString caption;    // empty: the program's name
    UINT type = MB_OK;  // the message box's buttons and icon
    ReportSeverity severity = ReportSeverity::kNote;
    CString subject;    // the object or file it concerns, or empty
    int answer = IDOK;  // filled in by the asker
};

// The severity a message box's buttons and icon say: a choice of buttons
// is a question, a stop icon an error, an exclamation a warning.
ReportSeverity QxSeverityOfType(UINT type);

class IRunAsker
{
public:
    virtual ~IRunAsker() = default;
    // Tells or asks one entry and gives the answer (IDOK, IDYES, IDCANCEL...).
    virtual int Answer(const ReportEntry& entry) = 0;
};

// The asker that shows each entry in a message box, with its words, buttons
// and icon (as ShowMessageBox does, so a test's responder answers it; the
// report that asks it has passed the entry through QxMessagePasses).
IRunAsker& QxMessageBoxAsker();

// The asker that shows nothing and gives each entry its first button's
// answer: a run that only gathers its report.
IRunAsker& QxSilentAsker();
