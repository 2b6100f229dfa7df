// The button events dialogs: "Button Actions and Sounds" (CButtonEvents), a
// sheet of the pages "Actions", "Over Sound" and "Down Sound" for an
// ordinary button, and "Button Actions" (CJQueryButtonEvents), the same
// frame around the "Actions" page alone for a jQuery Mobile button widget.
// The sheet sits inside a plain dialog, so that it has no OK, Cancel or
// Apply: the actions change on the button as they are edited, the sounds
// when the dialog closes (by its close box or by Esc).
#pragma once

#include "actions/dialogs/ButtonActionsDlg.h"
#include "media/dialogs/ButtonSoundDlgs.h"
#include "platform/PropertySheet.h"

class CShapeParent;

class CButtonEventsSheet : public CPropertySheet
{
public:
    // bSounds: the over and down sound pages follow the actions page.
    explicit CButtonEventsSheet(BOOL bSounds);

    CButtonActionsPage m_ActionsPage;
    COverSoundPage m_OverPage;
    CDownSoundPage m_DownPage;

protected:
    void BuildControls() override;
};

class CButtonEvents : public CDialog
{
public:
    static constexpr UINT IDD = 4427, IDC_PLACEHOLDER = 1079;

    CButtonEvents(CShapeParent* pButton, CWnd* pParentWnd = nullptr);

    int m_bChanged = 0; // something changed; set when the dialog closes
    CButtonEventsSheet m_Sheet;

protected:
    // bSounds: the sound pages are part of the dialog.
    CButtonEvents(CShapeParent* pButton, CWnd* pParentWnd, BOOL bSounds);
    void BuildControls() override;
    BOOL OnInitDialog() override;
    // The close box and Esc both end here: the sounds go into the button.
    void OnCancel() override;
    void OnDestroy() override;

    CShapeParent* m_pButton; // not owned
    BOOL m_bSounds;
};

class CJQueryButtonEvents : public CButtonEvents
{
public:
    CJQueryButtonEvents(CShapeParent* pButton, CWnd* pParentWnd = nullptr);
};
