// The project record of the script kinds (the ActionScript actions and the
// HTML5 JavaScript actions), after the kind's tag (and a button form's
// events record): "$bad$" and the errors flag, "$cdm$", the script's lines,
// "$cde$".
#pragma once

#include "platform/String.h"
#include "platform/WinTypes.h"

class ZivInStream;
class ZivOutStream;

// The lines of a script are read whatever their length; the tags are short.
constexpr int kScriptRecordTagLimit = 10240;

// "Action Script".
constexpr UINT IDS_ACTION_SCRIPT = 2541;

// Writes the fields. The script's lines are written whole; a line that
// reads exactly "$cde$" gets a trailing blank, so that it does not end the
// record when read back.
void QxSaveScriptFields(ZivOutStream& out, int bHasErrors, const CString& script);

// Reads the fields into the flag and the script. line holds the line after
// the tag, which the caller has read, and is the buffer for the tags. The
// script runs up to "$cde$" or the end of the input, its lines joined with
// CR LF (empty lines at the start included) and taken from the code page it
// was written in. 0 (the error reported for className) when a tag is missing.
int QxLoadScriptFields(ZivInStream& in, char* line, LPCTSTR className, int& bHasErrors, CString& script);

// Whether the word occurs in the script as a whole word, ignoring case.
BOOL QxScriptContainsWord(const CString& script, const CString& word);

// Copies the script and the errors flag of a script kind into its clone
// (made with the source's events); the answer is the clone.
template <typename T>
T* QxCopyScriptInto(T* pClone, const T& source)
{
    pClone->m_strScript = source.m_strScript;
    pClone->m_bHasErrors = source.m_bHasErrors;
    return pClone;
}
