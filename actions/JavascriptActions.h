// The actions that run JavaScript in the page that shows the movie.
//
// CJavascript (frame) and CBtnJavascript (button) are get-URL actions whose
// URL is a "Javascript:" address that the player hands to the browser.
//
// CJavascriptHtml5 (frame) and CBtnJavascriptHtml5 (button) carry a script
// for HTML5 pages: the export writes it into the page as a function and the
// action writes the line that makes the runtime call that function at its
// frame or on its button's mouse event. CLoadTextAreaHtml5 and its button
// form generate their script: it loads a text file into a text area of the
// page.
#pragma once

#include "actions/ButtonGetURL.h"

class CJavascript : public CGetURL
{
    DECLARE_DYNCREATE(CJavascript)
public:
    CJavascript();

    CAction* Clone() const override;
    // The code in the "Javascript" dialog; it comes back on one line.
    BOOL Edit(BOOL bNew) override;
    // "$js$", "$url$", the script, "$win$", the window.
    BOOL Save(ZivOutStream& out, CZivProjectFile* pDoc) override;
    // "Javascript Command".
    void GetDescription(CString& text) const override;
};

// "$bjs$", "$url$", the script, "$win$", the window, the events record;
// "javascript".
class CBtnJavascript : public CBtnGetURL
{
    DECLARE_DYNCREATE(CBtnJavascript)
public:
    CBtnJavascript();

    CAction* Clone() const override;
    // The code and the mouse events in the button's "Javascript" dialog;
    // the code comes back on one line.
    BOOL Edit(BOOL bNew) override;
    // "Javascript Command" and the events.
    void GetDescription(CString& text) const override;
};

class CJavascriptHtml5 : public CAction
{
    DECLARE_DYNCREATE(CJavascriptHtml5)
public:
    CJavascriptHtml5();

    BOOL HasEditor() const override { return TRUE; }
    BOOL IsHtml5Script() const override { return TRUE; }
    // Opens the JavaScript editor on the script (actions/ScriptActionEdit.cpp).
    BOOL Edit(BOOL bNew) override;
    // The script the export writes into the page as a function.
    void GetURL(CString& url) const override { url = m_strScript; }
    void SetURL(LPCTSTR url) override { m_strScript = url; }
    int HasErrors() const override { return m_bHasErrors; }
    void SetHasErrors(int bErrors) override { m_bHasErrors = bErrors; }
    // The name of the function the export made for the script.
    void SetSecondaryText(LPCTSTR text) override { m_strFunctionName = text; }
    // Whether the word occurs in the script as a whole word, ignoring case.
    BOOL ContainsWord(const CString& word) const override;
    CAction* Clone() const override;
    // "$js5$", "$bad$", the errors flag, "$cdm$", the script's lines, "$cde$".
    BOOL Save(ZivOutStream& out, CZivProjectFile* pDoc) override;
    int Load(ZivInStream& in, CZivProjectFile* pDoc, char* line) override;
    // "Javascript".
    void GetDescription(CString& text) const override;
    // One entry per line of the script (one empty entry for a text area).
    void GetObjectsTreeLines(CStringArray& lines, CZivMovie* pMovie) const override
    {
        (void)pMovie;
        AddScriptLines(lines, m_strScript);
    }
    // <timeline>.action({at:<frame>, js:"<function>"}); for either runtime.
    void WriteHtml5FrameScript(LPCTSTR timeline, int frame, CString& out,
                               const CZivMovie* pMovie = nullptr) const override;

    int m_bHasErrors = 0;        // "$bad$": the editor found errors
    CString m_strScript;         // lines separated by CR LF
    CString m_strFunctionName;   // not saved: set by the HTML5 export

protected:
    // The record under the tag; a button form writes its events record
    // after the tag.
    BOOL SaveScript(ZivOutStream& out, LPCTSTR tag, BOOL bEvents) const;
    // After the tag: the events record when the record has one, then the
    // script's fields.
    int LoadScript(ZivInStream& in, char* line, BOOL bButton);
    // <button>.action({mouse:"down" or "over", js:"<function>"});
    void WriteButtonLine(LPCTSTR button, CString& out) const;
    // "javascript", the short name of the button forms.
    static void GetButtonShortName(CString& text);
};

// The button form runs on its button's mouse events. Its record holds its
// events record right after the tag; records without one (the form the
// program wrote before) read as an action on release.
class CBtnJavascriptHtml5 : public CJavascriptHtml5
{
    DECLARE_DYNCREATE(CBtnJavascriptHtml5)
public:
    CBtnJavascriptHtml5() = default;

    CAction* Clone() const override;
    // The JavaScript editor's button kind.
    BOOL Edit(BOOL bNew) override;
    // "$bjs5$", the events record, then the fields of "$js5$".
    BOOL Save(ZivOutStream& out, CZivProjectFile* pDoc) override;
    int Load(ZivInStream& in, CZivProjectFile* pDoc, char* line) override;
    // "javascript".
    void GetShortName(CString& text) const override;
    void WriteHtml5ButtonScript(LPCTSTR button, CString& out) const override { WriteButtonLine(button, out); }
};

class CLoadTextAreaHtml5 : public CJavascriptHtml5
{
    DECLARE_DYNCREATE(CLoadTextAreaHtml5)
public:
    CLoadTextAreaHtml5();

    // The text area and the text file in the "Load TextArea" dialog (the
    // script is generated from them).
    BOOL Edit(BOOL bNew) override;
    // The generated script: a request for the text file whose answer
    // becomes the value of the page element with the id m_strObject.
    void GetURL(CString& url) const override;
    CAction* Clone() const override;
    // "$lt5$", "$obj$", the element's id, "$url$", the text file's URL.
    BOOL Save(ZivOutStream& out, CZivProjectFile* pDoc) override;
    int Load(ZivInStream& in, CZivProjectFile* pDoc, char* line) override;

    CString m_strObject;    // the id of the text area in the page
    CString m_strTextURL;   // the URL of the text file

protected:
    BOOL SaveFields(ZivOutStream& out, LPCTSTR tag, BOOL bEvents) const;
    int LoadFields(ZivInStream& in, char* line, BOOL bButton);
    // A new action of class T with the element's id and the file's URL.
    template <typename T>
    static T* CloneTextArea(const T& source)
    {
        T* pClone = NewWithEvents(source);
        pClone->m_strObject = source.m_strObject;
        pClone->m_strTextURL = source.m_strTextURL;
        return pClone;
    }
};

// The button form; its record holds its events record as CBtnJavascriptHtml5's does.
class CBtnLoadTextAreaHtml5 : public CLoadTextAreaHtml5
{
    DECLARE_DYNCREATE(CBtnLoadTextAreaHtml5)
public:
    CBtnLoadTextAreaHtml5() = default;

    CAction* Clone() const override;
    // "$blt5$", the events record, then the fields of "$lt5$".
    BOOL Save(ZivOutStream& out, CZivProjectFile* pDoc) override;
    int Load(ZivInStream& in, CZivProjectFile* pDoc, char* line) override;
    // "javascript".
    void GetShortName(CString& text) const override;
    void WriteHtml5ButtonScript(LPCTSTR button, CString& out) const override { WriteButtonLine(button, out); }
};
