#include "actions/ScriptRecord.h"

#include "common/MbcsString.h"
#include "file/ZivTagStream.h"

#include <cstring>
#include <string>

namespace {

// The line that ends a script's record.
constexpr const char* kScriptRecordEnd = "$cde$";

} // namespace

void QxSaveScriptFields(ZivOutStream& out, int bHasErrors, const CString& script)
{
    out.Line("$bad$").Value(bHasErrors);
    out.Line("$cdm$");
    // The script's own CR LF line breaks stay; each line is written whole.
    CString text = script;
    text.Remove('\r');
    int start = 0;
    for (;;) {
        const int end = text.Find('\n', start);
        CString piece = end < 0 ? text.Mid(start) : text.Mid(start, end - start);
        if (piece == kScriptRecordEnd)
            piece += " ";
        out.Line(piece);
        if (end < 0)
            break;
        start = end + 1;
    }
    out.Line(kScriptRecordEnd);
}

int QxLoadScriptFields(ZivInStream& in, char* line, LPCTSTR className, int& bHasErrors, CString& script)
{
    if (std::strcmp(line, "$bad$") != 0) {
        ZivTagStreamError::ExpectedTag("$bad$", className);
        return 0;
    }
    bHasErrors = in.ReadInt(line, kScriptRecordTagLimit);
    in.ReadLine(line, kScriptRecordTagLimit);
    if (std::strcmp(line, "$cdm$") != 0) {
        ZivTagStreamError::ExpectedTag("$cdm$", className);
        return 0;
    }
    std::string text;
    CString lines;
    for (bool first = true; in.ReadWholeLine(text); first = false) {
        std::erase(text, '\r');
        if (text == kScriptRecordEnd)
            break;
        if (!first)
            lines += "\r\n";
        lines += text.c_str();
    }
    // A script written on Windows is in its code page.
    script = ZivTextFromCodePage(lines, 0);
    return 1;
}

BOOL QxScriptContainsWord(const CString& script, const CString& word)
{
    CString lowerScript = script;
    lowerScript.MakeLower();
    CString lowerWord = word;
    lowerWord.MakeLower();
    return FindWholeWord(lowerScript, lowerWord, 0) >= 0;
}
