// The actions that move data between the movie and the outside or into a
// text field: CSetDynamicText puts a fixed text into a dynamic text field,
// CSendVariables sends the movie's variables to a URL as a form, and
// CLoadVariables loads name=value pairs from a URL into the movie; each as a
// frame action and as a button action. None has an HTML5 form.
#pragma once

#include "actions/Action.h"
#include "actions/ButtonForm.h"

class CZivProjectFile;
class CZivProject;

class CSetDynamicText : public CAction
{
    DECLARE_DYNCREATE(CSetDynamicText)
public:
    CSetDynamicText();

    BOOL HasEditor() const override { return TRUE; }
    // The field the action fills is named by its object name.
    BOOL GetTextFieldName(CString& name) const override
    {
        name = m_strObjectName;
        return TRUE;
    }
    void SetTextFieldName(LPCTSTR name) override { m_strObjectName = name; }
    CAction* Clone() const override;
    // "$dyt$", the text ("$tx$" and one line, or "$txm$", its lines and
    // "$txe$"), "$obj$", the object name, "$vn$", the variable name.
    BOOL Save(ZivOutStream& out, CZivProjectFile* pDoc) override;
    int Load(ZivInStream& in, CZivProjectFile* pDoc, char* line) override;
    // ActionPush of the field's variable, ActionPush of the text without its
    // CRs, ActionSetVariable.
    void WriteSwfActions(CExportSwf0* pWriter) override;
    // The variable the records assign in a file of the version: the variable
    // name from version 6 on unless the document makes the object name the
    // field's variable; the object name otherwise.
    CString GetAssignedVariable(int version, const CZivProject* pProject) const;

    CString m_strText;           // lines separated by CR LF
    CString m_strObjectName;     // the object name of the dynamic text field
    CString m_strVariableName;   // the variable name of that field
    BOOL Edit(BOOL bNew) override;

protected:
    BOOL SaveFields(ZivOutStream& out, LPCTSTR tag) const;
    int LoadFields(ZivInStream& in, char* line, LPCTSTR className);
    void FillRecords(CSwfActionBuffer& actions, const CZivProject* pProject) const;

public:
    // "Set ", the object name, " [", the variable name, "]".
    void GetDescription(CString& text) const override;
};

// "$bdyt$", the fields, the events record; the frame form's text and the
// events; "set text".
class CBtnSetDynamicText : public TButtonForm<CSetDynamicText>
{
    DECLARE_DYNCREATE(CBtnSetDynamicText)
public:
    CBtnSetDynamicText();

    CAction* Clone() const override;
    BOOL Edit(BOOL bNew) override;
};

class CSendVariables : public CAction
{
    DECLARE_DYNCREATE(CSendVariables)
public:
    CSendVariables();

    BOOL HasEditor() const override { return TRUE; }
    int GetSendMethod() const { return m_bUseGet; }
    void GetURL(CString& url) const override { url = m_strURL; }
    void SetURL(LPCTSTR url) override { m_strURL = url; }
    void GetWindow(CString& window) const override { window = m_strWindow; }
    void SetWindow(LPCTSTR window) override { m_strWindow = window; }
    CAction* Clone() const override;
    // "$svr$", "$url$", the URL, "$win$", the window, "$su$", the method.
    BOOL Save(ZivOutStream& out, CZivProjectFile* pDoc) override;
    int Load(ZivInStream& in, CZivProjectFile* pDoc, char* line) override;
    // ActionPush of the URL, ActionPush of the window, ActionGetURL2 with
    // the method (GET or POST).
    void WriteSwfActions(CExportSwf0* pWriter) override;

    int m_bUseGet = 0;             // 1 GET, 0 POST
    CString m_strWindow = "_self"; // the window of the response
    CString m_strURL;
    BOOL Edit(BOOL bNew) override;

protected:
    BOOL SaveFields(ZivOutStream& out, LPCTSTR tag) const;
    // Both send-variables classes name CSendVariables in their messages.
    int LoadFields(ZivInStream& in, char* line, LPCTSTR messageClass = nullptr);
    void FillRecords(CSwfActionBuffer& actions) const;

public:
    // "Send form data".
    void GetDescription(CString& text) const override;
};

// "$bsvr$", the fields, the events record; the frame form's text and the
// events; "send form data".
class CBtnSendVariables : public TButtonForm<CSendVariables>
{
    DECLARE_DYNCREATE(CBtnSendVariables)
public:
    CBtnSendVariables();

    BOOL HasAS3Code() const override { return TRUE; }
    CAction* Clone() const override;
    BOOL Edit(BOOL bNew) override;
    // getURL('<URL>', '<window>', 'GET' or 'POST'); with its import.
    void WriteAS3Code(CString& code, const CZivMovie* pMovie = nullptr,
                      const CAS3Frames& frames = CAS3Frames()) const override;
    void WriteAS3Imports(CString& imports) const override { imports += "import flash.net.*; \r\n"; }
};

class CLoadVariables : public CAction
{
    DECLARE_DYNCREATE(CLoadVariables)
public:
    CLoadVariables();

    BOOL HasEditor() const override { return TRUE; }
    BOOL AddressesTarget() const override { return TRUE; }
    void GetURL(CString& url) const override { url = m_strURL; }
    void SetURL(LPCTSTR url) override { m_strURL = url; }
    CAction* Clone() const override;
    // "$lvr$", "$url$", the URL.
    BOOL Save(ZivOutStream& out, CZivProjectFile* pDoc) override;
    int Load(ZivInStream& in, CZivProjectFile* pDoc, char* line) override;
    // The statement this.loadVariables("<URL>"); compiled into the writer.
    void WriteSwfActions(CExportSwf0* pWriter) override;
    // That statement, the URL escaped for the string literal.
    CString GetStatement() const;

    CString m_strURL;
    BOOL Edit(BOOL bNew) override;

protected:
    // The record under the tag; both load-variables classes name
    // CLoadVariables in their messages.
    BOOL SaveFields(ZivOutStream& out, LPCTSTR tag) const;
    int LoadFields(ZivInStream& in, char* line, LPCTSTR messageClass = nullptr);
    // Compiles the statement into the writer; a failed compile fails it.
    void CompileStatement(CExportSwf0* pWriter) const;

public:
    // "Load text".
    void GetDescription(CString& text) const override;
};

// "$blvr$", "$url$", the URL, the events record; the frame form's text and
// the events; "load text".
class CBtnLoadVariables : public TButtonForm<CLoadVariables>
{
    DECLARE_DYNCREATE(CBtnLoadVariables)
public:
    CBtnLoadVariables();

    BOOL HasAS3Code() const override { return TRUE; }
    CAction* Clone() const override;
    // The compiled statement inside the button's condition record; its
    // bytes, head and end flag included, count as compiled script bytes.
    void WriteSwfActions(CExportSwf0* pWriter) override;
    BOOL Edit(BOOL bNew) override;
    // loadVariables('<URL>'); with its import.
    void WriteAS3Code(CString& code, const CZivMovie* pMovie = nullptr,
                      const CAS3Frames& frames = CAS3Frames()) const override;
    void WriteAS3Imports(CString& imports) const override { imports += "import flash.net.*; \r\n"; }
};
