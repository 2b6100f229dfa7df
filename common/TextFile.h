// Whole text files, the clipboard and the reports of their failures.
//
// Text files are read and written as the Windows C runtime's text mode does:
// on disk a line ends with CR LF; in memory the program joins lines with
// CR LF. What goes wrong is told to the run's report (common/RunReport.h):
// outside a run, in a message box.
#pragma once

#include "platform/String.h"
#include "platform/WinTypes.h"

// Reads the file and appends its lines to text, joined with CR LF (no line
// end after the last one). Tabs become three blanks, empty lines at the start
// of the file are dropped, and a leading UTF-8 byte-order mark is removed.
// A line that holds six or more lone CRs (a file whose lines end with CR
// alone) is split at each of them; otherwise lone CRs are dropped.
// 1 on success; 0, after a message, when the file cannot be read.
BOOL ReadTextFile(const CString& path, CString& text);
// Tells "Could not open the file", a blank and the path.
void QxReportCouldNotOpen(const CString& path);
// Creates or truncates the file and writes the text and one line end, every
// line feed as CR LF. 1 on success; 0, after a message, on failure.
BOOL WriteTextFile(const CString& path, const CString& text);
// Puts the text on the clipboard as plain text and confirms it; does
// nothing for an empty text.
void CopyTextToClipboard(HWND owner, const CString& text);
// Tells "The following file was not found: <path>".
void ReportFileNotFound(const CString& path);
void ReportFileNotFound(LPCTSTR path);
// Tells "<name> failed with error <code>: <system text>" for the thread's
// last system error, as an error of the file or object subject.
void ReportLastError(LPCTSTR name, const CString& subject = CString());
// A file that could not be made, for the system's reason of the last failed
// call: one message naming its folder, the reason and the file (gathered
// with the run's other such files where the run gathers them).
void ReportFileNotCreated(const CString& path);
// The string's length in bytes.
int GetStringLength(const CString& text);
