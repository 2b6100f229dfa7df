// Opening a file with the desktop's program for its kind, or a web address
// with the desktop's browser (the desktop opener, started with the path or
// address as its one argument, never through a shell).
#pragma once

#include "platform/String.h"

#include <functional>

// The shell's result codes the callers tell apart.
constexpr int QX_SHELL_FILE_NOT_FOUND = 2;
constexpr int QX_SHELL_NO_ASSOCIATION = 31;

// Above 32 when the file was handed to its program; else the reason, one of
// the codes above. The opener runs on after this answers; where fnFailed is
// given, it is called from the event loop with the opener's exit code when
// the opener then ends without success (the program for the file did not
// start: a browser that refuses to run as the root user, say). An opener
// that hands the file on and returns at once, as some desktops' do, tells
// nothing of its program.
int QxShellOpenFile(const CString& path, std::function<void(int nExitCode)> fnFailed = nullptr);

// The same for a web address (http or https), which the opener hands to
// the desktop's browser; QX_SHELL_FILE_NOT_FOUND for any other text.
int QxShellOpenAddress(const CString& address, std::function<void(int nExitCode)> fnFailed = nullptr);

// Tests: a responder takes the path (or address) instead of the desktop opener and
// answers for it (none: the opener runs again); fnFailed is then not
// called. Answers the previous one.
using QxShellOpenResponder = std::function<int(const CString& path)>;
QxShellOpenResponder QxSetShellOpenResponder(QxShellOpenResponder responder);
