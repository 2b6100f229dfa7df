// CExpandingDialog: a dialog that opens collapsed, showing only the area up
// to a marker control (in the templates a static frame whose bottom-right
// corner is the collapsed dialog's bottom-right corner), and expands to its
// full template size when the user presses the toggle button ("Advanced >>"
// / "Advanced <<"). While collapsed, every control that lies wholly outside
// the marker's rectangle is disabled. A subclass may refuse a change in
// CanChangeExpansion and hears of each change in ExpansionChanged; its
// toggle button's click handler calls ToggleExpanded. When the dialog is
// made not to toggle both ways, expanding disables the toggle button.
#pragma once

#include "platform/Dialog.h"

#include <memory>

class CExpandingDialog : public CDialog
{
    DECLARE_DYNAMIC(CExpandingDialog)
public:
    CExpandingDialog(UINT nIDTemplate, CWnd* pParentWnd, int nMarkerId, int nToggleId, BOOL bToggleBothWays);
    ~CExpandingDialog() override;

    // Loads the button texts and collapses.
    BOOL OnInitDialog() override;

    // Expands or collapses unless the subclass refuses; answers whether the
    // state now is the one asked for.
    BOOL SetExpanded(BOOL bExpand);
    BOOL ToggleExpanded();
    BOOL IsExpanded() const { return m_bExpanded; }

    virtual BOOL CanChangeExpansion(BOOL bExpanded);
    virtual void ExpansionChanged(BOOL bExpanded);

protected:
    void ShowExpanded(BOOL bExpand);

    CString m_strCollapsed; // "Advanced >>"
    CString m_strExpanded;  // "Advanced <<"
    int m_nMarkerId;
    int m_nToggleId;
    BOOL m_bToggleBothWays;
    std::unique_ptr<CSize> m_pFullSize; // outer size before the first collapse
    BOOL m_bExpanded = TRUE;
};
