// Pop-up menus answered as the user answers them, without a real pop-up:
// while the opener runs, the platform's popup driver takes the user's place,
// notes what the popup offered and chooses one entry, so that no test waits
// for a menu to show.
#pragma once

#include "platform/Menu.h"
#include "platform/PopupDriver.h"
#include "support/ProgramWindow.h"

#include <QAction>
#include <QMenu>
#include <QPoint>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace qxtest {

// What a popup offered: its entries in order (a sub-menu as its title with
// id 0, separators left out) with the state its update handlers gave them,
// the entries of its sub-menus (in order, with their state), where it
// opened, and whether the entry asked for was chosen (an entry of a sub-menu
// is chosen when the popup itself has none of that id).
struct OfferedPopup
{
    bool bShown = false;
    bool bChosen = false;
    std::vector<std::pair<UINT, std::string>> entries;
    std::vector<bool> enabled;
    std::vector<std::pair<UINT, std::string>> subEntries;
    std::vector<bool> subEnabled;
    QPoint at;

    std::vector<UINT> Ids() const
    {
        std::vector<UINT> ids;
        for (const auto& entry : entries)
            ids.push_back(entry.first);
        return ids;
    }
};

// Runs open, which should make a popup track; the popup's entry of nChoose
// is chosen when it is there and enabled (0 chooses none). Events posted by
// the choice are delivered before this returns.
inline OfferedPopup ChooseInPopup(const std::function<void()>& open, UINT nChoose)
{
    OfferedPopup offered;
    QxSetPopupDriver([&](CMenu& popup) {
        QMenu* pMenu = popup.m_hMenu;
        offered.bShown = true;
        offered.at = pMenu->pos();
        QAction* pChosen = nullptr;
        for (QAction* pAction : pMenu->actions()) {
            if (pAction->isSeparator())
                continue;
            const UINT nID = pAction->menu() ? 0 : pAction->data().toUInt();
            offered.entries.emplace_back(nID, pAction->text().toStdString());
            offered.enabled.push_back(pAction->isEnabled());
            if (nChoose != 0 && nID == nChoose && pAction->isEnabled())
                pChosen = pAction;
        }
        // The sub-menus, each brought up to date as it opens.
        std::function<void(QMenu*)> walk = [&](QMenu* pSub) {
            Q_EMIT pSub->aboutToShow();
            for (QAction* pAction : pSub->actions()) {
                if (pAction->isSeparator())
                    continue;
                if (pAction->menu()) {
                    walk(pAction->menu());
                    continue;
                }
                const UINT nID = pAction->data().toUInt();
                offered.subEntries.emplace_back(nID, pAction->text().toStdString());
                offered.subEnabled.push_back(pAction->isEnabled());
                if (!pChosen && nChoose != 0 && nID == nChoose && pAction->isEnabled())
                    pChosen = pAction;
            }
        };
        const bool bChosenAbove = pChosen != nullptr;
        for (QAction* pAction : pMenu->actions())
            if (pAction->menu())
                walk(pAction->menu());
        if (bChosenAbove || pChosen) {
            offered.bChosen = true;
            pChosen->trigger();
        }
    });
    open();
    PumpEvents();
    QxSetPopupDriver(nullptr);
    return offered;
}

// Presses a bar button (or any action) whose command opens a popup.
inline OfferedPopup ChooseInPopup(QAction* pOpener, UINT nChoose)
{
    return ChooseInPopup([pOpener] { pOpener->trigger(); }, nChoose);
}

} // namespace qxtest
