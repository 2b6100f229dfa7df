// CDialog: a modal or modeless dialog over a QDialog.
//
// There are no resource templates: a dialog class builds its controls in
// BuildControls, which runs when the window is created, before
// OnInitDialog. Positions and sizes are in dialog units, as in a template
// (a quarter of the font's average character width, an eighth of its
// height), so that numbers from a template carry over:
//
//     class CAddNameDlg : public CDialog
//     {
//     public:
//         explicit CAddNameDlg(CWnd* pParent = nullptr) : CDialog(4604, pParent) {}
//         CString m_strName;
//     protected:
//         void BuildControls() override
//         {
//             SetTemplate("Add Name", 186, 54);
//             AddStatic("Name", IDC_STATIC, 7, 9, 30, 8);
//             AddEdit(1821, 40, 7, 139, 14);
//             AddButton("OK", IDOK, 74, 33, 50, 14, BS_DEFPUSHBUTTON);
//             AddButton("Cancel", IDCANCEL, 129, 33, 50, 14);
//         }
//         void DoDataExchange(CDataExchange* pDX) override
//         {
//             CDialog::DoDataExchange(pDX);
//             DDX_Text(pDX, 1821, m_strName);
//         }
//     };
//
// Handlers for buttons and notifications go in the constructor's command
// table (MapCommand, MapNotify; see CmdTarget.h). OK and Cancel are mapped
// to OnOK and OnCancel, which a dialog overrides to check or refuse.
//
// DoModal creates the window, runs OnInitDialog (which loads the members
// into the controls with UpdateData(FALSE)), runs the dialog until
// EndDialog, destroys the window and answers EndDialog's value (IDOK,
// IDCANCEL...). OnOK takes the controls back into the members with
// UpdateData(TRUE) and ends with IDOK only when every exchange and check
// passed; OnCancel ends with IDCANCEL and leaves the members alone.
//
// Tests: a modal driver (SetModalDriver) replaces the modal loop. DoModal
// shows the initialised dialog and calls the driver, which fills controls,
// presses buttons (GetDlgItem(IDOK)->SendMessage(BM_CLICK)) and reads
// what it wants; DoModal then answers the value of the EndDialog that a
// button caused, or IDCANCEL when the driver ended nothing. Nothing waits.
#pragma once

#include "platform/Controls.h"
#include "platform/Wnd.h"

#include <functional>
#include <memory>
#include <vector>

class CDialog;
class CFont;
class QFont;
class QWidget;
struct CREATESTRUCT;

// One data exchange between a dialog's controls and its members: loading
// the controls (m_bSaveAndValidate FALSE) or saving and checking them.
// The first failed conversion or check shows its message, puts the focus on
// the control and skips the rest of the exchange; the members saved before
// it get their previous values back, so a failed save changes no member.
class CDataExchange
{
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate);

    // Called by an exchange before it saves into a member.
    template <class T>
    void Remember(T& member)
    {
        if (m_bSaveAndValidate)
            m_undo.push_back([&member, previous = member] { member = previous; });
    }
    // Gives the remembered members their previous values.
    void Rollback();

    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;
    BOOL m_bFailed = FALSE;

    // The control nIDC, remembered as the one a following check refers to.
    CWnd* PrepareCtrl(int nIDC);
    CWnd* PrepareEditCtrl(int nIDC);
    // Marks the exchange failed and puts the focus on the last control.
    void Fail();

    CWnd* m_pLastControl = nullptr;
    BOOL m_bEditLastControl = FALSE;

private:
    std::vector<std::function<void()>> m_undo;
};

// Exchanges. Text: the control's text, as a string or converted to and
// from a number (a number that does not parse shows "Enter an integer.",
// "Enter a positive integer." or "Enter a number.").
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value);
void DDX_Text(CDataExchange* pDX, int nIDC, float& value);
void DDX_Text(CDataExchange* pDX, int nIDC, double& value);
// Check box state (BST_).
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
// The index of the checked radio button of the group that starts with nIDC, or -1.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value);
// Selection index of a combo box or list box (-1 for none).
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);
void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index);
// Selected text: saving takes the box's text; loading selects the first
// entry that starts with the value (an editable combo box shows the value
// itself when none does).
void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value);
void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value);
// Makes rControl the window object of control nIDC (once).
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);

// Checks, after the exchange of the value's control, when saving. Out of
// range: "Enter an integer between %1 and %2." (or "Enter a number between
// %1 and %2.") with the limits in place of the markers. DDV_MaxChars counts
// bytes ("Enter no more than %1 characters."); when loading it limits the
// edit box to that many characters.
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);
void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal);
void DDV_MinMaxFloat(CDataExchange* pDX, float const& value, float minVal, float maxVal);
void DDV_MinMaxDouble(CDataExchange* pDX, double const& value, double minVal, double maxVal);
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars);

// The template of a dialog: its size and style, its font and, in order,
// the id and rectangle (dialog units) of each control its builder added.
// Building a dialog records its template under the dialog's id, where the
// dialog font scaler (and anything else that reads templates) finds it.
struct DLGITEMINFO
{
    UINT nID = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
};

constexpr DWORD DS_SETFONT = 0x0040;
constexpr DWORD WS_EX_CONTROLPARENT = 0x00010000;

struct CDialogTemplate
{
    UINT nID = 0;
    DWORD dwStyle = 0;      // has DS_SETFONT when the template names its font
    DWORD dwExStyle = 0;
    short cx = 0, cy = 0;   // dialog units
    BOOL bMenu = FALSE;     // dialogs here have no menu bar
    CString strFaceName;    // the font, with DS_SETFONT
    WORD wPointSize = 0;
    WORD wWeight = 0;
    BYTE bItalic = 0;
    std::vector<DLGITEMINFO> items;
};

// The module whose templates the program's dialogs are built from.
HINSTANCE AfxGetResourceHandle();
// The template nID of the module, or null when no dialog of that id has
// been built yet. It stays valid until a dialog of that id is built again.
const CDialogTemplate* QxFindDialogTemplate(HINSTANCE hInstance, UINT nID);

// Messages a dialog hears besides those of CWnd. WM_CREATE (lParam a
// CREATESTRUCT with the outer size) comes once the builder has made the
// controls; -1 refuses the window. WM_SIZE (FrameWnd.h) tells the client
// size. WM_GETMINMAXINFO (lParam a MINMAXINFO) is asked after WM_CREATE:
// a minimum tracking size set there is the smallest outer size the user
// can make the window. WM_PAINT comes after the dialog painted its
// background; QxDrawSizeGrip draws there. WM_NCHITTEST (lParam the screen
// point) is asked when a mouse button goes down on the dialog itself:
// HTBOTTOMRIGHT starts sizing the window from its bottom-right corner.
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_GETMINMAXINFO = 0x0024;
constexpr UINT WM_NCHITTEST = 0x0084;
constexpr LRESULT HTNOWHERE = 0;
constexpr LRESULT HTCLIENT = 1;
constexpr LRESULT HTBOTTOMRIGHT = 17;
struct MINMAXINFO
{
    POINT ptReserved;
    POINT ptMaxSize;
    POINT ptMaxPosition;
    POINT ptMinTrackSize;
    POINT ptMaxTrackSize;
};
// The corner mark of a sizable window in the rectangle (client coordinates
// of pWnd); only from pWnd's WM_PAINT handler.
BOOL QxDrawSizeGrip(CWnd* pWnd, const CRect& rect);

// The window's font as WM_GETFONT answers it, kept so that it can be given
// back (WM_SETFONT) later.
class CSavedFont
{
public:
    CSavedFont();
    ~CSavedFont();
    CSavedFont(const CSavedFont&);
    CSavedFont& operator=(const CSavedFont&);

    // Remembers the font pWnd draws with now.
    void Save(const CWnd* pWnd);
    // Gives pWnd the remembered font.
    void Restore(CWnd* pWnd, BOOL bRedraw = TRUE) const;
    BOOL IsEmpty() const { return m_pFont == nullptr; }
    void Clear();

private:
    std::shared_ptr<const QFont> m_pFont;
};

// The height (tmHeight) of a font and the width of a text in it, as a
// device context of a window measures them.
int QxFontHeight(const CFont& font);
int QxTextWidth(const CFont& font, LPCTSTR lpszText);

class CDialog : public CWnd
{
    DECLARE_DYNAMIC(CDialog)
public:
    CDialog();
    // nIDTemplate names the dialog (it keeps the template number of the
    // original program); pParentWnd is its owner (the main window when null).
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    // Runs the dialog modally; -1 when its window cannot be made.
    virtual INT_PTR DoModal();
    // Creates the dialog modeless: built and initialised, shown only when
    // SetTemplate's style has WS_VISIBLE (else call ShowWindow).
    BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    // Ends the dialog with nResult: a modal dialog's DoModal answers it; a
    // modeless dialog is hidden.
    void EndDialog(int nResult);

    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();

    // Exchanges the members with the controls (see CDataExchange); FALSE
    // when a conversion or check failed.
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

    UINT GetTemplateID() const { return m_nIDTemplate; }
    // Converts a rectangle from dialog units to pixels.
    void MapDialogRect(LPRECT lpRect) const;
    // Moves the focus to a control (and selects an edit box's text).
    void GotoDlgCtrl(CWnd* pWndCtrl);

    // Test hook; see the top of this file. Answers the driver it replaces.
    using ModalDriver = std::function<void(CDialog& dialog)>;
    static ModalDriver SetModalDriver(ModalDriver driver);

    // The picture a push button added with the caption "help" shows (cell
    // nCell, nCellWidth pixels wide, of the strip; greyed from the disabled
    // strip), with the tip "Help"; the caption stays its window text. Until
    // a program gives one, and after ForgetHelpPicture of that strip, such a
    // button shows its caption.
    static void SetHelpPicture(const CBitmap* pStrip, int nCell, int nCellWidth,
                               const CBitmap* pDisabledStrip = nullptr);
    static void ForgetHelpPicture(const CBitmap* pStrip);

    // Moving or sizing a dialog through these tells the dialog of its new
    // client size at once (WM_SIZE), shown or not, as on the platform; a
    // size the user drags, or one set through the CWnd part, reaches it
    // when the window next shows or at once when it is visible.
    BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);
    void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
    void MoveWindow(LPCRECT lpRect, BOOL bRepaint = TRUE);

    // The dialog's template as its builder made it (see CDialogTemplate).
    const CDialogTemplate& GetDialogTemplate() const { return m_template; }

    // Layer code: tells the dialog its client size (WM_SIZE, SIZE_RESTORED)
    // when it changed since the last time; with bMinimized, that the window
    // was minimized (SIZE_MINIMIZED, 0, 0).
    void SendSizeIfChanged(BOOL bMinimized = FALSE);

protected:
    // Builds the controls (and calls SetTemplate). The base builds nothing.
    virtual void BuildControls();
    virtual void DoDataExchange(CDataExchange* pDX);
    // The close box means Cancel.
    void OnClose() override;

    // Builder, for BuildControls. Sizes in dialog units. The dialog's client
    // size, caption and style (WS_CHILD makes a dialog that sits inside its
    // parent, WS_VISIBLE shows a modeless dialog at once). Without it the
    // dialog is sized to its controls.
    void SetTemplate(LPCTSTR lpszCaption, int cx, int cy, DWORD dwStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU);
    // The template's font (DS_SETFONT): the dialog and its controls draw in
    // it and dialog units follow it. Call it first in BuildControls, before
    // any control is added. Without it a dialog uses the system's font.
    void SetTemplateFont(LPCTSTR lpszFace, int nPointSize, int nWeight = 400, BOOL bItalic = FALSE);
    // Records a control made in BuildControls by other means than the Add
    // functions (sizes in dialog units), so that the template lists it.
    void AddTemplateItem(UINT nID, int x, int y, int cx, int cy);
    // Controls, visible and (buttons, edits, lists) tab stops; hide one with
    // ShowWindow(SW_HIDE). The style adds to that: BS_DEFPUSHBUTTON,
    // BS_AUTOCHECKBOX, BS_AUTORADIOBUTTON | WS_GROUP, ES_MULTILINE,
    // CBS_DROPDOWN, WS_DISABLED...
    CStatic* AddStatic(LPCTSTR lpszText, UINT nID, int x, int y, int cx, int cy, DWORD dwStyle = SS_LEFT);
    CButton* AddButton(LPCTSTR lpszText, UINT nID, int x, int y, int cx, int cy, DWORD dwStyle = BS_PUSHBUTTON);
    CEdit* AddEdit(UINT nID, int x, int y, int cx, int cy, DWORD dwStyle = ES_AUTOHSCROLL | WS_BORDER);
    CListBox* AddListBox(UINT nID, int x, int y, int cx, int cy,
                         DWORD dwStyle = LBS_NOTIFY | WS_BORDER | WS_VSCROLL);
    CComboBox* AddComboBox(UINT nID, int x, int y, int cx, int cy, DWORD dwStyle = CBS_DROPDOWNLIST | WS_VSCROLL);

    UINT m_nIDTemplate = 0;
    CWnd* m_pParentWnd = nullptr;

private:
    // pModalOwner: the window a modal dialog stands in front of.
    BOOL CreateDialogWindow(QWidget* pModalOwner = nullptr);
    CRect DialogUnits(int x, int y, int cx, int cy) const;
    // A modal dialog about to show that is too small for a control it
    // shows grows to hold it.
    void GrowToShowControls();
    void RecordItem(UINT nID, int x, int y, int cx, int cy);
    CDialogTemplate m_template;
    int m_nSentWidth = -1;
    int m_nSentHeight = -1;

    int m_nBaseUnitX = 6;
    int m_nBaseUnitY = 13;
    BOOL m_bTemplateSize = FALSE;
    DWORD m_dwTemplateStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    BOOL m_bModal = FALSE;
    BOOL m_bEnded = FALSE;
    int m_nModalResult = -1;
};
