// The get-URL actions: CGetURL opens a URL in a browser window (or a named
// frame) when the playhead enters its key frame, CBtnGetURL on a button's
// mouse events, and CGoToUrlOnRelease is the record of old project files
// for a get-URL button action on release, saved as its base. The FS command
// (a command and its arguments for the player's host), the print commands,
// the e-mail and the QuickTime movie of a frame are get-URL actions too.
#pragma once

#include "actions/Action.h"
#include "actions/ButtonForm.h"

class CGetURL : public CAction
{
    DECLARE_DYNCREATE(CGetURL)
public:
    CGetURL();

    BOOL HasEditor() const override { return TRUE; }
    BOOL AddressesTarget() const override { return TRUE; }
    BOOL HasAS3Code() const override { return TRUE; }
    BOOL IsUsableInAS3() const override { return TRUE; }
    BOOL IsGetURL() const override { return TRUE; }
    void GetURL(CString& url) const override { url = m_strURL; }
    void SetURL(LPCTSTR url) override { m_strURL = url; }
    void GetWindow(CString& window) const override { window = m_strWindow; }
    void SetWindow(LPCTSTR window) override { m_strWindow = window; }
    CAction* Clone() const override;
    // "$gur$", "$url$", the URL, "$win$", the window.
    BOOL Save(ZivOutStream& out, CZivProjectFile* pDoc) override;
    int Load(ZivInStream& in, CZivProjectFile* pDoc, char* line) override;
    // ActionGetURL with the URL and the window.
    void WriteSwfActions(CExportSwf0* pWriter) override;

    CString m_strURL;
    CString m_strWindow;   // "_self", "_blank", "_parent", "_top", a name or empty
    BOOL Edit(BOOL bNew) override;

protected:
    // A new action of the class T with the source's address and event flags.
    template <typename T>
    static T* CloneWithAddress(const T& source)
    {
        T* pClone = NewWithEvents(source);
        pClone->m_strURL = source.m_strURL;
        pClone->m_strWindow = source.m_strWindow;
        return pClone;
    }
    BOOL SaveFields(ZivOutStream& out, LPCTSTR tag);
    // Reads "$url$" and "$win$"; the messages name messageClass.
    int LoadFields(ZivInStream& in, char* line, LPCTSTR messageClass);

public:
    // "Get ", the URL, then " (", the window, ")" when there is a window.
    void GetDescription(CString& text) const override;
    // The words of the statements, navigateToURL( and getURL(.
    BOOL ContainsWord(const CString& word) const override;
    // navigateToURL(new URLRequest('<URL>'), '<window>'); or, without a
    // window, navigateToURL(new URLRequest('<URL>'));
    void WriteAS3Code(CString& code, const CZivMovie* pMovie = nullptr,
                      const CAS3Frames& frames = CAS3Frames()) const override;
    void WriteAS3Imports(CString& imports) const override;
};

// "$bgur$", the fields, then the events record; the frame form's text and
// the events; "get url".
class CBtnGetURL : public TButtonForm<CGetURL>
{
    DECLARE_DYNCREATE(CBtnGetURL)
public:
    CBtnGetURL();

    BOOL IsButtonGetURL() const override { return TRUE; }
    CAction* Clone() const override { return CloneWithAddress(*this); }
    BOOL Edit(BOOL bNew) override;

    // getURL('<URL>', '<window>'); or, without a window, getURL('<URL>');
    void WriteAS3Code(CString& code, const CZivMovie* pMovie = nullptr,
                      const CAS3Frames& frames = CAS3Frames()) const override;
    // The page goes to the URL on the button's event.
    void WriteHtml5ButtonScript(LPCTSTR button, CString& out) const override;
    // The address the statements and the HTML5 line go to.
    virtual CString GetTargetURL() const { return m_strURL; }

protected:
    // The print, FS command, e-mail and JavaScript forms: their own tag and
    // short name; they are read as the get-URL button form.
    CBtnGetURL(const char* tag, UINT shortNameId);
};

class CGoToUrlOnRelease : public CBtnGetURL
{
    DECLARE_DYNCREATE(CGoToUrlOnRelease)
public:
    CGoToUrlOnRelease() = default;

    // The old record: "$url$" and "$win$" without events; runs on release.
    int Load(ZivInStream& in, CZivProjectFile* pDoc, char* line) override;
};

// The FS command: the URL holds the command ("FScommand:" and its name), the
// window its arguments; written as the get-URL record.
class CFSCommand : public CGetURL
{
    DECLARE_DYNCREATE(CFSCommand)
public:
    CFSCommand();

    CAction* Clone() const override;
    // "$fsc$", "$url$", the command, "$win$", the arguments.
    BOOL Save(ZivOutStream& out, CZivProjectFile* pDoc) override;
    BOOL Edit(BOOL bNew) override;

    // "FS Command".
    void GetDescription(CString& text) const override;
};

class CBtnFSCommand : public CBtnGetURL
{
    DECLARE_DYNCREATE(CBtnFSCommand)
public:
    // "$bfsc$", the fields, the events record; "FS Command".
    CBtnFSCommand();

    CAction* Clone() const override { return CloneWithAddress(*this); }
    BOOL Edit(BOOL bNew) override;

    // "FS Command" and the events.
    void GetDescription(CString& text) const override;
};

// A QuickTime movie named by a frame: its URL and its layer. Nothing of it
// goes into SWF files.
class CDefineMovie : public CGetURL
{
    DECLARE_DYNCREATE(CDefineMovie)
public:
    CDefineMovie();

    BOOL IsDefineMovie() const override { return TRUE; }
    int GetDefineMovieOption() const override { return m_nLayer; }
    CAction* Clone() const override;
    // "$dm$", "$url$", the URL, "$la$", the layer.
    BOOL Save(ZivOutStream& out, CZivProjectFile* pDoc) override;
    int Load(ZivInStream& in, CZivProjectFile* pDoc, char* line) override;
    void WriteSwfActions(CExportSwf0* pWriter) override { (void)pWriter; }

    int m_nLayer = 1;   // 0 top, 1 bottom
    BOOL Edit(BOOL bNew) override;

    // "QuickTime movie".
    void GetDescription(CString& text) const override;
};

// The print commands: button get-URL actions to "Print:/" or "PrintAsBitmap:/".
// "$bpr$" / "$bpb$", the fields, the events record; "print" / "print as
// bitmap".
class CBtnPrint : public CBtnGetURL
{
    DECLARE_DYNCREATE(CBtnPrint)
public:
    CBtnPrint();

    CAction* Clone() const override { return CloneWithAddress(*this); }
    BOOL Edit(BOOL bNew) override;

    // "Print " and the events.
    void GetDescription(CString& text) const override;
};

class CBtnPrintAsBmp : public CBtnGetURL
{
    DECLARE_DYNCREATE(CBtnPrintAsBmp)
public:
    CBtnPrintAsBmp();

    CAction* Clone() const override { return CloneWithAddress(*this); }
    BOOL Edit(BOOL bNew) override;

    // "Print as bitmap" and the events.
    void GetDescription(CString& text) const override;
};

// A new e-mail to the address in m_strURL with the subject in m_strWindow.
class CBtnEmail : public CBtnGetURL
{
    DECLARE_DYNCREATE(CBtnEmail)
public:
    // "$bem$", "$url$", the address, "$win$", the subject, the events record.
    CBtnEmail();

    CAction* Clone() const override { return CloneWithAddress(*this); }
    // ActionGetURL to "mailto:" and the address, with "?subject=" and the
    // subject percent-encoded when there is one, in the window "_self".
    void WriteSwfActions(CExportSwf0* pWriter) override;
    // The mailto: URL written into SWF files.
    CString GetMailtoURL() const;
    BOOL Edit(BOOL bNew) override;

    // "Email To" and the events; "email to".
    void GetDescription(CString& text) const override;
    void GetShortName(CString& text) const override;
    // The statements and the HTML5 line go to the mailto: URL, without a window.
    CString GetTargetURL() const override { return GetMailtoURL(); }
    void WriteAS3Code(CString& code, const CZivMovie* pMovie = nullptr,
                      const CAS3Frames& frames = CAS3Frames()) const override;
};
