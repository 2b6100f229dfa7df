/*
 * Routes commands and their interface updates to handlers held in tables. CCmdUI::DoUpdate sends
 * an update request through CCmdTarget::OnCmdMsg, and the handler answers by calling Enable,
 * SetCheck or SetText on the CCmdUI it receives. OnCmdMsg searches the target's own entries and an
 * optional shared map, the latest made first. Given an AFX_CMDHANDLERINFO it only reports that a
 * handler exists, which is how a command is tested without being run.
 */
#include "platform/CmdTarget.h"

#include "platform/Controls.h"
#include "platform/Menu.h"
#include "platform/Wnd.h"

#include <type_traits>
#include <utility>

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

// ---------------------------------------------------------------------------
// CCmdUI

void CCmdUI::Enable(BOOL bOn)
{
    // Set even when there is no menu or window to change, because DoUpdate uses it to tell whether
    // the handler made a decision.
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
        // An entry that already shows the text is left alone. Null counts as empty text in this
        // comparison.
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
    // With no update handler and no decision made, the entry follows the command itself: enabled
    // if some handler would take it. Passing info makes this a lookup, so the command does not
    // run. The return value still speaks of the update handler alone.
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
    // DoUpdate settles an unhandled command by calling Enable, so FALSE with nothing changed means
    // it returned early on a null target. Clearing the flag also keeps the next test from using
    // that pointer.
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

namespace {

// Walks the entries of a target from the one made last to the first: its
// own entries made after the shared table was taken, the shared table, then
// its own entries made before. Stops at the first entry visit accepts.
template <class Own, class Shared, class Visit>
bool FindEntry(const std::vector<Own>& own, size_t nBeforeMap, const std::vector<Shared>* pShared, Visit visit)
{
    // With five own entries, two of them made before the map, the order is 4, 3, 2, then the map
    // from its end, then 1, 0. A visit that runs a handler must return true: the walk then stops
    // without touching a table the handler may have changed.
    for (size_t i = own.size(); i > nBeforeMap; --i)
        if (visit(own[i - 1]))
            return true;
    if (pShared)
        for (auto it = pShared->rbegin(); it != pShared->rend(); ++it)
            if (visit(*it))
                return true;
    for (size_t i = nBeforeMap; i > 0; --i)
        if (visit(own[i - 1]))
            return true;
    return false;
}

} // namespace

// For CN_UPDATE_COMMAND_UI, pExtra must point to a CCmdUI unless pHandlerInfo is given.
BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // Whether the handler was run (or found, with pHandlerInfo): an update
    // handler that asks for routing to go on counts as not handled.
    BOOL bHandled = FALSE;
    if (nCode == CN_UPDATE_COMMAND_UI) {
        const auto run = [&](auto fn) {
            if (pHandlerInfo) {
                pHandlerInfo->pTarget = this;
                bHandled = TRUE;
                return;
            }
            CCmdUI* pCmdUI = static_cast<CCmdUI*>(pExtra);
            if (!pCmdUI)
                return;
            // Cleared before the call so that just this handler's request counts, and after it so
            // that the request does not leak to the caller. A request to go on makes the result
            // FALSE, yet earlier entries of this target are not tried.
            pCmdUI->m_bContinueRouting = FALSE;
            fn(pCmdUI);
            bHandled = !pCmdUI->m_bContinueRouting;
            pCmdUI->m_bContinueRouting = FALSE;
        };
        FindEntry(
            m_updates, m_nUpdatesBeforeMap, m_pMap ? &m_pMap->m_updates : nullptr, [&](const auto& entry) {
                // Both ends of the range belong to it; a single command has nFirst equal to nLast.
                if (nID < entry.nFirst || nID > entry.nLast)
                    return false;
                // An own entry is copied (a handler may change the table);
                // the shared table does not change.
                if constexpr (std::is_same_v<std::decay_t<decltype(entry)>, UpdateEntry>)
                    run(std::function<void(CCmdUI*)>(entry.fn));
                else
                    run([this, &entry](CCmdUI* pCmdUI) { entry.fn(*this, pCmdUI); });
                return true;
            });
        return bHandled;
    }

    FindEntry(m_commands, m_nCommandsBeforeMap, m_pMap ? &m_pMap->m_commands : nullptr, [&](const auto& entry) {
        if (entry.nCode != nCode || nID < entry.nFirst || nID > entry.nLast)
            return false;
        bHandled = TRUE;
        if (pHandlerInfo) {
            pHandlerInfo->pTarget = this;
            return true;
        }
        // Own entries hold functions that take the id alone. Shared entries belong to no one
        // object, so they also receive the target. The copy keeps the running function alive if
        // the handler adds an entry and the vector moves its storage.
        if constexpr (std::is_same_v<std::decay_t<decltype(entry)>, CommandEntry>) {
            std::function<void(UINT)> fn = entry.fn; // a handler may change the table
            fn(nID);
        } else {
            entry.fn(*this, nID);
        }
        return true;
    });
    return bHandled;
}

// Lists the ranges as stored, own entries first and then the map's. They may repeat or overlap,
// and the order is not the one OnCmdMsg searches in.
std::vector<std::pair<UINT, UINT>> CCmdTarget::GetCommandRanges() const
{
    std::vector<std::pair<UINT, UINT>> ranges;
    for (const CommandEntry& entry : m_commands)
        if (entry.nCode == CN_COMMAND)
            ranges.emplace_back(entry.nFirst, entry.nLast);
    if (m_pMap)
        for (const CCmdMap::CommandEntry& entry : m_pMap->m_commands)
            if (entry.nCode == CN_COMMAND)
                ranges.emplace_back(entry.nFirst, entry.nLast);
    return ranges;
}

void CCmdTarget::MapCommand(UINT nID, std::function<void()> fn)
{
    AddCommandEntry(CN_COMMAND, nID, nID, [fn = std::move(fn)](UINT) { fn(); });
}

void CCmdTarget::MapUpdate(UINT nID, std::function<void(CCmdUI*)> fn)
{
    AddUpdateEntry(nID, nID, std::move(fn));
}

// Adding does not replace: a later entry for the same id and code is found first and hides the
// earlier one.
void CCmdTarget::AddCommandEntry(int nCode, UINT nFirst, UINT nLast, std::function<void(UINT)> fn)
{
    m_commands.push_back({nCode, nFirst, nLast, std::move(fn)});
}

void CCmdTarget::AddUpdateEntry(UINT nFirst, UINT nLast, std::function<void(CCmdUI*)> fn)
{
    m_updates.push_back({nFirst, nLast, std::move(fn)});
}

void CCmdTarget::UseCommandMap(const CCmdMap& map)
{
    // Only the address is kept, so the map must outlive the target. The two sizes mark where it
    // stands among the own entries: those added later take precedence over it, those already there
    // come after it. A second call replaces the first map and moves both marks.
    m_pMap = &map;
    m_nCommandsBeforeMap = m_commands.size();
    m_nUpdatesBeforeMap = m_updates.size();
}
