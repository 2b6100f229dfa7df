// The pop-up menus that list the outside audio and image editors the user
// registered in the preferences: the sound and fill dialogs open them from
// their buttons that start an outside editor, and receive the chosen
// editor's command.
#include "app/MainFrame.h"

#include "app/OutsideEditor.h"
#include "app/ZivApp.h"
#include "platform/Menu.h"

#include <algorithm>

namespace {

constexpr UINT kEditorsMenu = 535;
// The commands of the editors 0 to 5.
constexpr UINT kAudioEditorCommands[CMainFrame::kMaxEditorMenuItems] = {32984, 32985, 32986, 32987, 32988, 32989};
constexpr UINT kImageEditorCommands[CMainFrame::kMaxEditorMenuItems] = {33040, 644, 645, 646, 647, 648};

// Loads the editors' pop-up, fits it to the names and tracks it.
template <class TEditor>
void TrackEditorMenu(const CTypedPtrArray<CObArray, TEditor*>& editors, const UINT* pCommands, UINT nAlign,
                     CWnd* pOwner, int x, int y)
{
    CMenu menu;
    if (!pOwner || !menu.LoadMenu(kEditorsMenu))
        return;
    CMenu* pPopup = menu.GetSubMenu(0);
    if (!pPopup)
        return;
    const int n = editors.GetSize();
    while (pPopup->GetMenuItemCount() > n)
        pPopup->DeleteMenu(static_cast<UINT>(pPopup->GetMenuItemCount() - 1), MF_BYPOSITION);
    const int nShown = std::min(n, static_cast<int>(CMainFrame::kMaxEditorMenuItems));
    for (int i = 0; i < nShown; ++i) {
        const TEditor* pEditor = editors[i];
        const CString name = pEditor ? pEditor->m_strName : CString();
        if (i < pPopup->GetMenuItemCount())
            pPopup->ModifyMenu(static_cast<UINT>(i), MF_BYPOSITION | MF_STRING, pCommands[i], name);
        else
            pPopup->AppendMenu(MF_STRING, pCommands[i], name);
    }
    pPopup->TrackPopupMenu(nAlign | TPM_LEFTBUTTON, x, y, pOwner);
}

} // namespace

void CMainFrame::ShowAudioEditorMenu(CWnd* pOwner, int x, int y)
{
    const CZivApp* pApp = QxGetZivApp();
    if (pApp)
        TrackEditorMenu(pApp->m_AudioEditors, kAudioEditorCommands, TPM_LEFTALIGN, pOwner, x, y);
}

void CMainFrame::ShowImageEditorMenu(CWnd* pOwner, int x, int y)
{
    const CZivApp* pApp = QxGetZivApp();
    if (pApp)
        TrackEditorMenu(pApp->m_ImageEditors, kImageEditorCommands, TPM_RIGHTALIGN, pOwner, x, y);
}
