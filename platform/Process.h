// Outside programs the program starts (the user's image and sound editors):
// run by QProcess with the program's path and its arguments as a list,
// never through a shell, so no argument is ever read as a command. Their
// output is discarded and their input is empty.
//
// A started process is known by a handle that the starter closes with
// CloseHandle when it no longer needs it. Neither closing the handle nor
// ending the program stops the process: an editor the user still works in
// stays open.
//
// A CProcessWatch tells its owner on the user-interface thread when a
// process has ended; destroying the watch ends the watching, so a watch
// that belongs to a window never calls into a window that is gone.
#pragma once

#include "platform/String.h"
#include "platform/WinTypes.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QObject;
class QProcess;

struct PROCESS_INFORMATION
{
    HANDLE hProcess = nullptr;
    DWORD dwProcessId = 0;
};

// Starts the program with the arguments and waits until it runs. TRUE with
// the process's handle and id; FALSE (and an empty record) when it cannot be
// started.
BOOL QxCreateProcess(const CString& program, const std::vector<CString>& arguments, PROCESS_INFORMATION* pInfo);
// Runs the program with the arguments and waits for it without a time
// limit, taking no input meanwhile (the user-interface thread does not
// pump events). TRUE when it ran to its end, with its exit code (-1 when it
// crashed) in *pExitCode; FALSE when it could not be started, with the
// reason in *pError.
BOOL QxRunProcess(const CString& program, const std::vector<CString>& arguments, int* pExitCode, CString* pError);
// Lets a process handle go; FALSE for a handle that is not open.
BOOL CloseHandle(HANDLE hObject);
// Whether the process of an open handle has ended.
BOOL QxProcessHasEnded(HANDLE hProcess);

class CProcessWatch
{
public:
    CProcessWatch();
    // Ends the watching; the function is not called after this.
    ~CProcessWatch();
    CProcessWatch(const CProcessWatch&) = delete;
    CProcessWatch& operator=(const CProcessWatch&) = delete;

    // Calls fnEnded once, from the event loop, when the process of the open
    // handle has ended (soon after this call when it has ended already).
    // Replaces an earlier watch of this object. FALSE for a handle that is
    // not open.
    BOOL Watch(HANDLE hProcess, std::function<void()> fnEnded);
    // Ends the watching.
    void Stop();

private:
    std::unique_ptr<QObject> m_pContext;
};

// A run of an outside tool that the user-interface thread does not wait
// for: the program keeps repainting and taking input, so the user can stop
// the tool. The tool runs in the given working folder (the program's own
// stays as it is), with its output discarded and its input empty unless
// SetInput gave it one.
class CProcessRun
{
public:
    CProcessRun();
    // Stops a tool that still runs; the function is not called.
    ~CProcessRun();
    CProcessRun(const CProcessRun&) = delete;
    CProcessRun& operator=(const CProcessRun&) = delete;

    // Starts the program. fnEnded gets the exit code (-1 when the tool
    // crashed), from the event loop, once the tool has ended by itself.
    // FALSE, with the reason in *pError, when it cannot be started or a run
    // of this object is still going.
    BOOL Start(const CString& program, const std::vector<CString>& arguments, const CString& workingFolder,
               std::function<void(int nExitCode)> fnEnded, CString* pError);
    BOOL IsRunning() const;
    // Stops the tool and waits until it has gone; fnEnded is not called.
    void Cancel();
    // The next Start gives the tool this text (a line the tool asks for,
    // such as a password) as its standard input, then closes it; the text
    // is wiped from the run's memory once the tool has it, or when Start
    // fails. Nothing else ever sees it: it is on no argument list.
    void SetInput(const CString& text);

private:
    void WipeInput();

    std::unique_ptr<QProcess> m_pProcess;
    std::string m_input;
};

// An outside tool run for what it writes: the input goes to its standard
// input, what it writes to its standard output (and error) comes back. The
// tool is started by QProcess with its arguments as a list, never through a
// shell, and it is bounded: it is stopped when it runs past the time limit
// or writes more than the output limit, and it may take at most the given
// address space (the system refuses it more), so a tool that loops or
// grows without end on a crafted input costs seconds, not the machine.
// The user-interface thread waits for it (under the wait cursor).
#include <cstddef>

struct QxToolLimits
{
    int nMilliseconds = 10000;
    size_t nMaxOutput = 64u << 20;
    size_t nMaxMemory = 1024u << 20;   // 0: no limit of its own
};

struct QxToolResult
{
    bool bStarted = false;
    bool bTimedOut = false;
    bool bOutputCut = false;
    int nExitCode = -1;   // -1 when it crashed or was stopped
    std::string output;   // standard output, then what the tool wrote as errors
    CString error;        // why it could not be started
};

void QxRunTool(const CString& program, const std::vector<CString>& arguments, const std::string& input,
               const QxToolLimits& limits, QxToolResult& result);
