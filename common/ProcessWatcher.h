// WaitInfo: the process watcher. A dialog that starts an outside editor
// holds one as a member and starts it with the editor's process; when the
// process ends, and the application's editor-watch flag is still set, the
// dialog receives the registered message QxProcessTerminatedMessage() with
// 0 and the process handle (the dialog closes the handle and reloads the
// edited file). The watching belongs to the record: when the dialog, and
// with it the record, is destroyed first, nothing is posted.
#pragma once

#include "platform/Process.h"
#include "platform/WinTypes.h"

#include <memory>

class CWnd;
class CZivApp;

// The application's editor-watch flag: a dialog that starts an outside
// editor sets it before the launch and clears it when it closes; the
// watcher tells the dialog that the editor ended only while it is set.
BOOL& QxEditorWatchFlag();

// What the author is told when an outside program is asked for while one
// that the program started still runs.
inline constexpr const char* kQxOutsideProgramRunning =
    "An outside program started from Quillaxon is still running. Close it before starting another.";

// The registered message "UWM_PROCESS_TERMINATED-{F7113F80-6D03-11d3-9FDD-006067718D04}".
UINT QxProcessTerminatedMessage();

class WaitInfo
{
public:
    WaitInfo() = default;
    virtual ~WaitInfo() = default;
    WaitInfo(const WaitInfo&) = delete;
    WaitInfo& operator=(const WaitInfo&) = delete;

    // Keeps the three values (the application is not read) and watches the process (an earlier watch of
    // this record ends). The watch, or null when the handle is not an open
    // process handle.
    CProcessWatch* Start(HANDLE hProcess, CWnd* pWnd, CZivApp* pApp);

    HANDLE m_hProcess = nullptr;
    CWnd* m_pWnd = nullptr;
    CZivApp* m_pApp = nullptr;

private:
    // The process has ended: tell the window when the application asks for it.
    void OnProcessEnded();

    CProcessWatch m_Watch;
};
