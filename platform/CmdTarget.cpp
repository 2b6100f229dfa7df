#include "platform/CmdTarget.h"

#include "platform/Controls.h"
#include "platform/Menu.h"
#include "platform/Wnd.h"

#include <utility>

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

// ---------------------------------------------------------------------------
// CCmdUI

void CCmdUI::Enable(BOOL bOn)
{
    m_bEnableChanged = TRUE;
    if (m_pMenu) {
        m_pMenu->EnableMenuItem(m_nIndex, MF_BYPOSITION | (bOn ? MF_ENABLED : MF_GRAYED));
    } else if (m_pOther) {
        m_pOther->EnableWindow(bOn);
    }
}

void CCmdUI::SetCheck(int nCheck)
{
    if (m_pMenu) {
        m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | (nCheck ? MF_CHECKED : MF_UNCHECKED));
    } else if (CButton* pButton = DYNAMIC_DOWNCAST(CButton, m_pOther)) {
        pButton->SetCheck(nCheck);
    }
}

void CCmdUI::SetRadio(BOOL bOn)
{
    SetCheck(bOn ? 1 : 0);
}

void CCmdUI::SetText(LPCTSTR lpszText)
{
    if (m_pMenu) {
        CString current;
        m_pMenu->GetMenuString(m_nIndex, current, MF_BYPOSITION);
        if (current != (lpszText ? lpszText : "")) {
            // The entry keeps its enabled and checked state.
            UINT nState = m_pMenu->GetMenuState(m_nIndex, MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED | MF_CHECKED);
            m_pMenu->ModifyMenu(m_nIndex, MF_BYPOSITION | MF_STRING | nState, m_nID, lpszText);
        }
    } else if (m_pOther) {
        m_pOther->SetWindowText(lpszText);
    }
}

BOOL CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler)
{
    if (!pTarget)
        return FALSE;
    m_bEnableChanged = FALSE;
    m_bContinueRouting = FALSE;
    BOOL bHandled = pTarget->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, nullptr);
    if (!bHandled && bDisableIfNoHndler && !m_bEnableChanged) {
        AFX_CMDHANDLERINFO info;
        Enable(pTarget->OnCmdMsg(m_nID, CN_COMMAND, nullptr, &info));
    }
    return bHandled;
}

namespace {

// Records what an update handler decides, acting on nothing.
class QxStateCmdUI : public CCmdUI
{
public:
    void Enable(BOOL bOn) override
    {
        m_bEnableChanged = TRUE;
        m_bEnabled = bOn;
    }
    void SetCheck(int nCheck) override { m_nCheck = nCheck; }
    void SetText(LPCTSTR) override {}
    BOOL m_bEnabled = FALSE;
    int m_nCheck = 0;
};

} // namespace

BOOL QxIsCommandEnabled(CCmdTarget* pTarget, UINT nID, int* pnCheck)
{
    QxStateCmdUI state;
    state.m_nID = nID;
    // An update handler that sets nothing leaves the entry enabled.
    state.m_bEnabled = TRUE;
    if (!state.DoUpdate(pTarget, TRUE) && !state.m_bEnableChanged)
        state.m_bEnabled = FALSE;
    // An update handler alone makes nothing happen.
    AFX_CMDHANDLERINFO info;
    if (state.m_bEnabled && !pTarget->OnCmdMsg(nID, CN_COMMAND, nullptr, &info))
        state.m_bEnabled = FALSE;
    if (pnCheck)
        *pnCheck = state.m_nCheck;
    return state.m_bEnabled;
}

// ---------------------------------------------------------------------------
// CCmdTarget

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (nCode == CN_UPDATE_COMMAND_UI) {
        for (auto it = m_updates.rbegin(); it != m_updates.rend(); ++it) {
            if (nID < it->nFirst || nID > it->nLast)
                continue;
            if (pHandlerInfo) {
                pHandlerInfo->pTarget = this;
                return TRUE;
            }
            CCmdUI* pCmdUI = static_cast<CCmdUI*>(pExtra);
            if (!pCmdUI)
                return FALSE;
            pCmdUI->m_bContinueRouting = FALSE;
            // Copy: a handler may change the table.
            std::function<void(CCmdUI*)> fn = it->fn;
            fn(pCmdUI);
            BOOL bHandled = !pCmdUI->m_bContinueRouting;
            pCmdUI->m_bContinueRouting = FALSE;
            return bHandled;
        }
        return FALSE;
    }

    for (auto it = m_commands.rbegin(); it != m_commands.rend(); ++it) {
        if (it->nCode != nCode || nID < it->nFirst || nID > it->nLast)
            continue;
        if (pHandlerInfo) {
            pHandlerInfo->pTarget = this;
            return TRUE;
        }
        std::function<void(UINT)> fn = it->fn;
        fn(nID);
        return TRUE;
    }
    return FALSE;
}

void CCmdTarget::MapCommand(UINT nID, std::function<void()> fn)
{
    AddCommandEntry(CN_COMMAND, nID, nID, [fn = std::move(fn)](UINT) { fn(); });
}

void CCmdTarget::MapUpdate(UINT nID, std::function<void(CCmdUI*)> fn)
{
    AddUpdateEntry(nID, nID, std::move(fn));
}

void CCmdTarget::AddCommandEntry(int nCode, UINT nFirst, UINT nLast, std::function<void(UINT)> fn)
{
    m_commands.push_back({nCode, nFirst, nLast, std::move(fn)});
}

void CCmdTarget::AddUpdateEntry(UINT nFirst, UINT nLast, std::function<void(CCmdUI*)> fn)
{
    m_updates.push_back({nFirst, nLast, std::move(fn)});
}
