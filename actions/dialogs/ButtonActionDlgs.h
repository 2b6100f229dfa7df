// The edit dialogs of the button actions. Each holds copies of an action's
// values: the caller constructs it with them, runs it and, after OK, reads
// the members back and decides what changed. A dialog never touches the
// action itself.
//
// Every dialog shows the mouse events that run the action in a group "On
// Mouse Events". The ActionScript 1/2 form offers Press, Release, Release
// outside, Roll over, Roll out, Drag over and Drag out; the ActionScript 3
// form (the second template number of a dialog) offers Click (release),
// Roll over, Roll out, Double click, Drag over and Drag out. The events a
// form does not offer pass through unchanged. The load-movie, unload-movie,
// set-dynamic-text and tell-target dialogs never offer Double click.
//
// Text boxes take texts of any length: a long URL, target or text that an
// action holds comes back whole.
//
// CActionDlgBase, the base of these dialogs, is also the base of the frame
// action dialogs (actions/FrameActionDlgs.h, CGetURLDlg), and the helpers
// for the target-window box, the method box and the level serve both forms.
#pragma once

#include "platform/Dialog.h"

class CAction;

// What every action dialog shares: OK and Cancel at the top right, the
// help button that opens a context help page, and the pictures of its
// image buttons.
class CActionDlgBase : public CDialog
{
    DECLARE_DYNAMIC(CActionDlgBase)
public:
    static constexpr UINT IDC_HELP_BUTTON = 1674;

protected:
    CActionDlgBase(UINT nIDTemplate, CWnd* pParent);
    // OK and Cancel at the top right of a dialog cx units wide.
    void AddOkCancel(int cx, DWORD dwOkStyle = BS_DEFPUSHBUTTON);
    // A help button at (x, y) with its tip, opening the page of the string.
    void AddHelpButton(int x, int y, UINT nHelpString);
    BOOL OnInitDialog() override;
    void OnHelp();

    UINT m_nHelpString = 0;
};

// The event check boxes every button action dialog shares.
class CBtnEventsDlgBase : public CActionDlgBase
{
    DECLARE_DYNAMIC(CBtnEventsDlgBase)
public:
    static constexpr UINT IDC_DOUBLE_CLICK = 30056, IDC_PRESS = 1256, IDC_RELEASE = 1257,
                          IDC_RELEASE_OUTSIDE = 1258, IDC_ROLL_OVER = 1259, IDC_ROLL_OUT = 1260,
                          IDC_DRAG_OVER = 1262, IDC_DRAG_OUT = 1263;

    // bAS3: the ActionScript 3 form of the events; bDoubleClick: whether
    // the form may offer Double click at all.
    CBtnEventsDlgBase(UINT nIDTemplate, BOOL bAS3, BOOL bDoubleClick, CWnd* pParent = nullptr);

    // The action's eight flags in and out.
    void SetEvents(const CAction& action);
    void GetEvents(CAction& action) const;
    // Whether the dialog's flags differ from the action's (double click
    // counts only where the dialog carries it).
    BOOL EventsDiffer(const CAction& action) const;

    int m_bDoubleClick = 0;
    int m_bPress = 0;
    int m_bRelease = 0;
    int m_bReleaseOutside = 0;
    int m_bRollOver = 0;
    int m_bRollOut = 0;
    int m_bDragOver = 0;
    int m_bDragOut = 0;

    BOOL IsAS3Form() const { return m_bAS3; }

protected:
    // The group box and its check boxes at (x, y), 150 × 56 dialog units.
    void AddEventControls(int x, int y);
    void DoDataExchange(CDataExchange* pDX) override;

    BOOL m_bAS3;
    BOOL m_bDoubleClickForm;
};

// Only the mouse events of an action (templates 356; 4725 "Button Action").
class CBtnMouseEvents : public CBtnEventsDlgBase
{
    DECLARE_DYNAMIC(CBtnMouseEvents)
public:
    static constexpr UINT IDD = 356, IDD_AS3 = 4725;
    CBtnMouseEvents(UINT nIDTemplate, const CString& caption, CWnd* pParent = nullptr);

    CString m_Caption;

protected:
    void BuildControls() override;
};

// The mouse events and the target clip of a tell-target action (482).
class CBtnTellTarget : public CBtnEventsDlgBase
{
    DECLARE_DYNAMIC(CBtnTellTarget)
public:
    static constexpr UINT IDD = 482, IDC_TARGET = 1399;
    CBtnTellTarget(const CString& caption, const CString& target, CWnd* pParent = nullptr);

    CString m_Caption;
    CString m_Target;

protected:
    void BuildControls() override;
    void DoDataExchange(CDataExchange* pDX) override;
};

// The pictures of an action dialog's image buttons, from the main window's
// strips: the help button (1674) and the key-frame view button (1242).
void QxSetActionButtonImages(CDialog& dialog);

// The target-window box of the get-URL and send-variables dialogs: an
// editable list of the empty entry and the four standard windows. It shows
// the target as it is; an entry is selected only when it equals the target.
void QxFillTargetWindowBox(CDialog& dialog, UINT nID, const CString& target);
// The URL and the target window of those dialogs in and out: the target is
// only read back, as typed (QxFillTargetWindowBox shows it), and OK refuses
// a typed target of more than kMaxTargetWindow characters. With nMaxURL the URL
// is a typed text of at most that many characters (QxExchangeTypedText).
constexpr int kMaxTargetWindow = 500, kMaxTypedURL = 511, kMaxFsCommandText = 1023, kMaxDynamicText = 5000;
void QxExchangeUrlAndTarget(CDataExchange* pDX, UINT nURL, CString& url, UINT nTarget, CString& target,
                            int nMaxURL = 0);
// A text box whose typing stops at nMax characters and whose edited text
// reaches the value cut to nMax characters; a text left as it was shown
// keeps the value whole, however long it came in.
void QxExchangeTypedText(CDataExchange* pDX, UINT nID, CString& value, int nMax);
// A text box whose typing stops at nMax characters (edit boxes) and whose
// edited text OK refuses when it is longer ("Enter no more than %1
// characters."); a text left as it was shown passes whole.
void QxExchangeCheckedText(CDataExchange* pDX, UINT nID, CString& value, int nMax);
// The method box of the send-variables dialogs: "POST" (0) and "GET" (1).
void QxFillMethodBox(CDialog& dialog, UINT nID);
// The level of the load- and unload-movie dialogs in and out, 0 to 100.
void QxExchangeLevel(CDataExchange* pDX, UINT nID, int& level);

// "Go to URL" (361; 4721): the URL and the target window.
class CBtnGetURLDlg : public CBtnEventsDlgBase
{
    DECLARE_DYNAMIC(CBtnGetURLDlg)
public:
    static constexpr UINT IDD = 361, IDD_AS3 = 4721, IDC_URL = 1189, IDC_TARGET = 1194;
    static constexpr UINT kHelpString = 880;   // "Context Help\geturl.htm"
    CBtnGetURLDlg(UINT nIDTemplate, const CString& url, const CString& target, CWnd* pParent = nullptr);

    CString m_URL;
    CString m_Target;

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
};

// "FS Command" (406; 4728): the command (starting "FScommand:") and its arguments.
class CBtnFSCommandDlg : public CBtnEventsDlgBase
{
    DECLARE_DYNAMIC(CBtnFSCommandDlg)
public:
    static constexpr UINT IDD = 406, IDD_AS3 = 4728, IDC_COMMAND = 1349, IDC_ARGUMENTS = 546;
    CBtnFSCommandDlg(UINT nIDTemplate, const CString& command, const CString& arguments, CWnd* pParent = nullptr);

    CString m_Command;
    CString m_Arguments;

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
};

// "Javascript" (437; 4726): the code of a Javascript command (starting
// "Javascript:"), at most 10,000 characters.
class CBtnJavascriptDlg : public CBtnEventsDlgBase
{
    DECLARE_DYNAMIC(CBtnJavascriptDlg)
public:
    static constexpr UINT IDD = 437, IDD_AS3 = 4726, IDC_CODE = 1349;
    static constexpr int kMaxCode = 10000;
    CBtnJavascriptDlg(UINT nIDTemplate, const CString& code, CWnd* pParent = nullptr);

    CString m_Code;

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
};

// "Email" (4707; 4727): the address and the subject.
class CBtnEmailDlg : public CBtnEventsDlgBase
{
    DECLARE_DYNAMIC(CBtnEmailDlg)
public:
    static constexpr UINT IDD = 4707, IDD_AS3 = 4727, IDC_MAIL_TO = 1399, IDC_SUBJECT = 30034;
    CBtnEmailDlg(UINT nIDTemplate, const CString& mailTo, const CString& subject, CWnd* pParent = nullptr);

    CString m_MailTo;
    CString m_Subject;

protected:
    void BuildControls() override;
    void DoDataExchange(CDataExchange* pDX) override;
};

// "Send Variables" (4299; 4730): the URL, the target window and the method
// (0 POST, 1 GET).
class CBtnSendVariablesDlg : public CBtnEventsDlgBase
{
    DECLARE_DYNAMIC(CBtnSendVariablesDlg)
public:
    static constexpr UINT IDD = 4299, IDD_AS3 = 4730, IDC_URL = 1405, IDC_TARGET = 1194, IDC_METHOD = 1406;
    CBtnSendVariablesDlg(UINT nIDTemplate, const CString& url, const CString& target, int method,
                         CWnd* pParent = nullptr);

    CString m_URL;
    CString m_Target;
    int m_Method;

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
};

// "Load Dynamic Text" (4303; 4729): the text file.
class CBtnLoadVariablesDlg : public CBtnEventsDlgBase
{
    DECLARE_DYNAMIC(CBtnLoadVariablesDlg)
public:
    static constexpr UINT IDD = 4303, IDD_AS3 = 4729, IDC_URL = 1189;
    static constexpr UINT kHelpString = 6081;   // "Context Help\loaddynamictext.htm"
    CBtnLoadVariablesDlg(UINT nIDTemplate, const CString& url, CWnd* pParent = nullptr);

    CString m_URL;

protected:
    void BuildControls() override;
    void DoDataExchange(CDataExchange* pDX) override;
};

// "Load Movie" (358): the movie's URL and the level, 0 to 100.
class CBtnLoadMovieDlg : public CBtnEventsDlgBase
{
    DECLARE_DYNAMIC(CBtnLoadMovieDlg)
public:
    static constexpr UINT IDD = 358, IDC_URL = 1233, IDC_LEVEL = 1234;
    static constexpr UINT kHelpString = 871;   // "Context Help\loadmovie.htm"
    CBtnLoadMovieDlg(const CString& url, int level, CWnd* pParent = nullptr);

    CString m_URL;
    int m_Level;

protected:
    void BuildControls() override;
    void DoDataExchange(CDataExchange* pDX) override;
};

// "Unload Movie" (357): the level, 0 to 100.
class CBtnUnloadMovieDlg : public CBtnEventsDlgBase
{
    DECLARE_DYNAMIC(CBtnUnloadMovieDlg)
public:
    static constexpr UINT IDD = 357, IDC_LEVEL = 1234;
    CBtnUnloadMovieDlg(int level, CWnd* pParent = nullptr);

    int m_Level;

protected:
    void BuildControls() override;
    void DoDataExchange(CDataExchange* pDX) override;
};

// The text-field chooser of the set-dynamic-text dialogs: the sorted list of
// the instance names of the current movie's text fields, the object name it
// leaves chosen and that field's variable name.
class CTextFieldChooser
{
public:
    static constexpr UINT IDC_OBJECT = 1404;
    // Fills the list; selects the entry of the object name, or the first
    // entry when the name is empty (which then becomes the object name).
    void Fill(CDialog& dialog, CString& objectName, CString& variableName);
    // The user chose another entry.
    void OnChoose(CDialog& dialog, CString& objectName, CString& variableName);
    // The variable name of the last text field with the instance name;
    // FALSE (and the variable left alone) when no field has that name.
    static BOOL VariableNameOf(const CString& objectName, CString& variable);
    // Whether the object name names a text field of the movie.
    BOOL FieldFound() const { return m_bFieldFound; }

private:
    BOOL m_bFieldFound = FALSE;
};

// "Set Dynamic Text" (4294): the text and the text field it goes into.
class CBtnSetDynamicTextDlg : public CBtnEventsDlgBase
{
    DECLARE_DYNAMIC(CBtnSetDynamicTextDlg)
public:
    static constexpr UINT IDD = 4294, IDC_OBJECT = CTextFieldChooser::IDC_OBJECT, IDC_TEXT = 1403,
                          IDC_NO_DEFAULT = 1182;
    CBtnSetDynamicTextDlg(const CString& text, const CString& objectName, CWnd* pParent = nullptr);

    CString m_Text;
    CString m_ObjectName;
    CString m_VariableName;
    // Whether m_ObjectName names a text field; m_VariableName is its
    // variable only then.
    BOOL FieldFound() const { return m_chooser.FieldFound(); }

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnObjectChosen();

private:
    CTextFieldChooser m_chooser;
};
