#include "actions/JavascriptJQuery.h"

#include "common/MbcsString.h"
#include "file/ZivTagStream.h"
#include "model/ZivProject.h"

#include <ostream>
#include <string>

IMPLEMENT_DYNCREATE(CJavascriptJQuery, CAction)

CJavascriptJQuery::CJavascriptJQuery()
{
    m_nType = 14;
}

CAction* CJavascriptJQuery::Clone() const
{
    CJavascriptJQuery* pClone = NewWithEvents(*this);
    pClone->m_strScript = m_strScript;
    return pClone;
}

BOOL CJavascriptJQuery::Save(ZivOutStream& out, CZivProjectFile* pDoc)
{
    (void)pDoc;
    out.Line("$jq5$");
    out.Line("$cdm$");
    // The script goes out whole, whatever its length: the reader takes
    // lines of any length.
    out.Stream() << m_strScript.str() << "\r\n";
    out.Line("$cde$");
    return out.Good() ? 1 : 0;
}

int CJavascriptJQuery::Load(ZivInStream& in, CZivProjectFile* pDoc, char* line)
{
    (void)pDoc;
    SetLoadingClass(in, "CJavascriptJQuery");
    if (!in.ExpectTag(line, "$cdm$"))
        return 0;
    m_strScript.Empty();
    std::string text;
    std::string script;
    // The first line joins without a break, so a script that begins with
    // empty lines keeps them.
    for (bool first = true; in.ReadWholeLine(text) && text != "$cde$"; first = false) {
        std::erase(text, '\r');
        if (!first)
            script += "\r\n";
        script += text;
    }
    // A script written on Windows is in its code page.
    m_strScript = ZivTextFromCodePage(CString(script), 0);
    return 1;
}

void CJavascriptJQuery::GetDescription(CString& text) const
{
    text = "Insert Javascript";
}

BOOL CJavascriptJQuery::ContainsWord(const CString& word) const
{
    CString script = m_strScript;
    script.MakeLower();
    CString lowerWord = word;
    lowerWord.MakeLower();
    return FindWholeWord(script, lowerWord, 0) >= 0;
}

void CJavascriptJQuery::WriteJQueryScript(CString& out) const
{
    CString script = m_strScript;
    script.Remove('\r');
    AppendHtml5Line(out, script);
}
