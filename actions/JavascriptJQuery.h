// CJavascriptJQuery: the one custom script of a jQuery Mobile project,
// written into the page as it stands. The document owns it; it hangs on no
// frame or button.
#pragma once

#include "actions/Action.h"

class CJavascriptJQuery : public CAction
{
    DECLARE_DYNCREATE(CJavascriptJQuery)
public:
    CJavascriptJQuery();

    BOOL HasEditor() const override { return TRUE; }
    BOOL IsJQueryScript() const override { return TRUE; }
    void GetURL(CString& url) const override { url = m_strScript; }
    void SetURL(LPCTSTR url) override { m_strScript = url; }
    CAction* Clone() const override;
    // "$jq5$", "$cdm$", the script as it stands (its CR LF line breaks
    // included), a line end, "$cde$".
    BOOL Save(ZivOutStream& out, CZivProjectFile* pDoc) override;
    // After "$cdm$", the lines up to "$cde$" or the end of the input, joined
    // with CR LF.
    int Load(ZivInStream& in, CZivProjectFile* pDoc, char* line) override;

    CString m_strScript;   // lines separated by CR LF
    BOOL Edit(BOOL bNew) override;

    // "Insert Javascript".
    void GetDescription(CString& text) const override;
    // Whether the word occurs in the script as a whole word, ignoring case.
    BOOL ContainsWord(const CString& word) const override;
    // The script without its CRs, then a line end.
    void WriteJQueryScript(CString& out) const override;
};
