// CResizingDialog: the base of the program's resizable dialogs. A subclass
// lists its controls with their anchor flags in its constructor; the list
// holds (flags << 16 | control id) per control.
#pragma once

#include "platform/Collections.h"
#include "platform/Dialog.h"

class CResizingDialog : public CDialog
{
    DECLARE_DYNAMIC(CResizingDialog)
public:
    explicit CResizingDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    // Releases the list of registered controls, then destroys the dialog.
    ~CResizingDialog() override;

    // Registers a control with its anchor flags; flags of 0 register nothing.
    void SetControlInfo(WORD nControlId, WORD nAnchorFlags);
    int GetControlInfoCount() const { return m_ControlInfo.GetSize(); }
    DWORD GetControlInfo(int index) const { return m_ControlInfo.GetAt(index); }

private:
    CDWordArray m_ControlInfo;
};
