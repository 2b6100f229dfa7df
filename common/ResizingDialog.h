// CResizingDialog: the base of the program's resizable dialogs. A subclass
// lists its controls with their anchor flags in its constructor; the list
// holds (flags << 16 | control id) per control. When the user resizes the
// dialog, every listed control is moved or stretched by the change of the
// client size. The dialog draws a size grip in its bottom-right corner
// (dragging it sizes the window), cannot be made smaller than the size it
// was created with, and remembers its last outer size per template in the
// application's profile: section "%x" of the profile id (or of the template
// id when that is 0; template 4395 gives "112b"), values "CX" and "CY". The
// stored size is applied when the dialog opens and written back when it
// closes after any size change (applying a stored size is one).
//
// CResizingLayout holds the state and the steps that CResizingDialog and
// CStackedResizingDialog (StackedDialog.h) share.
#pragma once

#include "platform/Collections.h"
#include "platform/Dialog.h"

// Anchor flags: what a control does when the client size changes by dx, dy.
constexpr WORD ANCHOR_MOVE_X = 1; // moves right by dx
constexpr WORD ANCHOR_MOVE_Y = 2; // moves down by dy
constexpr WORD ANCHOR_SIZE_X = 4; // its right edge moves by dx (ANCHOR_MOVE_X is then ignored)
constexpr WORD ANCHOR_SIZE_Y = 8; // its bottom edge moves by dy (ANCHOR_MOVE_Y is then ignored)

class CResizingLayout
{
public:
    explicit CResizingLayout(UINT nIDTemplate) : m_nIDTemplate(nIDTemplate) {}

    // Registers a control with its anchor flags; flags of 0 register
    // nothing. Nothing checks for duplicates: a control listed twice moves twice.
    void SetControlInfo(WORD nControlId, WORD nAnchorFlags);
    int GetControlInfoCount() const { return m_ControlInfo.GetSize(); }
    DWORD GetControlInfo(int index) const { return m_ControlInfo.GetAt(index); }

    // "%x" of the profile id, or of the template id when that is 0.
    CString FormatProfileSection() const;

    BOOL m_bRememberSize = TRUE; // apply the stored size at start, store it at the end
    BOOL m_bDrawGripper = TRUE;  // draw the grip; its corner sizes the window
    int m_nLastWidth = 0;        // client size at the previous size change; 0: none seen
    int m_nLastHeight = 0;
    int m_nMinTrackWidth = 0;    // outer size at creation; 0: no minimum
    int m_nMinTrackHeight = 0;
    BOOL m_bResized = FALSE;     // a size change followed the first recorded size
    CDWordArray m_ControlInfo;
    UINT m_nIDTemplate;
    CRect m_rcGrip;              // client coordinates, from the last paint
    UINT m_nProfileId = 0;       // names the profile section when not 0

protected:
    // The steps of the message handlers, for the dialog pDialog.
    LRESULT LayoutOnCreate(LPARAM lParam);
    void LayoutOnGetMinMaxInfo(LPARAM lParam) const;
    void LayoutOnSize(CWnd* pDialog, UINT nType, int cx, int cy);
    void LayoutOnPaint(CWnd* pDialog);
    LRESULT LayoutOnNcHitTest(CWnd* pDialog, LPARAM lParam) const;
    // Applies the stored size (section) to the dialog.
    void RestoreSize(CDialog* pDialog, const CString& section);
    // Stores the size when it changed, then forgets the sizes.
    void SaveSizeAndReset(CWnd* pDialog, const CString& section);
};

class CResizingDialog : public CDialog, public CResizingLayout
{
    DECLARE_DYNAMIC(CResizingDialog)
public:
    explicit CResizingDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    // Releases the list of registered controls, then destroys the dialog.
    ~CResizingDialog() override;

    // The profile section of the dialog's size (see the top of this file).
    virtual void GetProfileSection(CString& section);

    // Applies the stored size; answers FALSE. Subclasses call it first.
    BOOL OnInitDialog() override;

    // Handlers (WM_SIZE, WM_NCHITTEST), open to callers that drive them.
    void OnSize(UINT nType, int cx, int cy);
    LRESULT OnNcHitTest(CPoint point);

protected:
    // Writes the size when it changed, and clears the sizes so that the
    // same object can open its window again.
    void OnDestroy() override;

private:
    LRESULT OnCreateMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnSizeMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetMinMaxInfoMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnPaintMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnNcHitTestMessage(WPARAM wParam, LPARAM lParam);
};
