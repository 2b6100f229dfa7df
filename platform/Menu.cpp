/*
 * Gives QMenu the interface of the platform's menus. A QxMenuLink hangs on each wrapped QMenu and
 * ties it to its CMenu wrappers; the entries are QActions that carry their command id as data.
 * Choosing an entry runs RunMenuCommand, which sends WM_COMMAND to the window found up the parent
 * chain, and a menu about to show lets that window update it through PrepareMenu. The editing and
 * query methods locate entries with FindEntry, and LoadMenu builds whole menus from text through
 * the same AppendMenu.
 */
#include "platform/Menu.h"
#include "platform/PopupDriver.h"
#include "platform/MenuTracking.h"

#include "platform/CommandPrompt.h"
#include "platform/Wnd.h"
#include "platform/WndQt.h"

#include <QAction>
#include <QMenu>
#include <QSignalBlocker>

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

IMPLEMENT_DYNAMIC(CMenu, CObject)

namespace {

// Answered where no entry is found. As a position it lies beyond every index, which AppendMenu
// uses to add at the end.
constexpr UINT kNoEntry = static_cast<UINT>(-1);

// Finds the link of a menu. The map does not own the links: each is a child of its QMenu and takes
// itself out when destroyed.
std::unordered_map<const QMenu*, QxMenuLink*>& LinkMap()
{
    static std::unordered_map<const QMenu*, QxMenuLink*> map;
    return map;
}

// The window a menu belongs to: the first ancestor that is not a menu.
CWnd* OwnerOf(const QMenu* pMenu)
{
    QWidget* pWidget = pMenu ? pMenu->parentWidget() : nullptr;
    // A sub-menu's parent is the menu that holds it, as MakeEntry arranges, so the walk climbs
    // from any depth to the window.
    while (qobject_cast<QMenu*>(pWidget))
        pWidget = pWidget->parentWidget();
    return CWnd::FromWidget(pWidget);
}

void RunMenuCommand(QAction* pAction, bool bChecked);
void PrepareMenu(QMenu* pMenu);

// Above 0 while a popup tracks with TPM_NONOTIFY: its owner hears nothing.
int g_nSilentTracking = 0;

} // namespace

// Keeps the CMenu wrappers of one Qt menu in step with it: when the menu is
// destroyed they lose it. It also wires the menu to its window.
class QxMenuLink : public QObject
{
public:
    explicit QxMenuLink(QMenu* pMenu) : QObject(pMenu), m_pMenu(pMenu)
    {
        LinkMap()[pMenu] = this;
        QObject::connect(pMenu, &QMenu::aboutToShow, this, [pMenu] { PrepareMenu(pMenu); });
    }
    ~QxMenuLink() override
    {
        // Runs while the QMenu is being destroyed, so m_pMenu serves only as a key. The wrappers
        // lose their handle before the temporary one is freed; otherwise its destructor would
        // detach from this link and could delete the menu a second time.
        LinkMap().erase(m_pMenu);
        for (CMenu* pWrapper : m_wrappers)
            pWrapper->m_hMenu = nullptr;
        m_wrappers.clear();
        m_pTemporary.reset();
    }

    // Answers the menu's link, making it on first use. The new link enters itself in the map and
    // is owned by the menu, so nobody has to delete it.
    static QxMenuLink* Of(QMenu* pMenu)
    {
        if (!pMenu)
            return nullptr;
        auto it = LinkMap().find(pMenu);
        return it != LinkMap().end() ? it->second : new QxMenuLink(pMenu);
    }

    QMenu* m_pMenu;
    // Not owned. A CMenu enters itself in Attach and leaves in Detach.
    std::vector<CMenu*> m_wrappers;
    // The wrapper FromHandle makes for a menu no CMenu holds; it lives as long as the menu. It is
    // listed in m_wrappers as well.
    std::unique_ptr<CMenu> m_pTemporary;
};

namespace {

void RunMenuCommand(QAction* pAction, bool bChecked)
{
    // Qt has already flipped a checkable entry when this runs, and bChecked is the new state.
    // Clicking a checked entry arrives with false, so true is set back, with signals blocked so
    // that the correction is not announced.
    if (pAction->isCheckable()) {
        // Entries do not check themselves: the update handlers do.
        QSignalBlocker block(pAction);
        pAction->setChecked(!bChecked);
    }
    // Tested only after the check mark is restored, so a silent popup leaves its entries' marks
    // unchanged too.
    if (g_nSilentTracking > 0)
        return;
    // The action's parent is the menu MakeEntry created it for, which may be a sub-menu; the
    // search for the window starts there.
    CWnd* pOwner = OwnerOf(qobject_cast<QMenu*>(pAction->parent()));
    UINT nID = pAction->data().toUInt();
    if (pOwner && nID)
        pOwner->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(nID), 0), 0);
}

void PrepareMenu(QMenu* pMenu)
{
    if (g_nSilentTracking > 0)
        return;
    CWnd* pOwner = OwnerOf(pMenu);
    if (!pOwner)
        return;
    UINT nIndex = 0;
    // The index is the popup's position among the entries of the menu that holds it; a popup
    // directly under a window gets 0.
    if (auto* pParent = qobject_cast<QMenu*>(pMenu->parentWidget())) {
        int i = static_cast<int>(pParent->actions().indexOf(pMenu->menuAction()));
        nIndex = i < 0 ? 0 : static_cast<UINT>(i);
    }
    pOwner->OnInitMenuPopup(CMenu::FromHandle(pMenu), nIndex, FALSE);
}

// Finds an entry: in this menu by position, or by command id in this menu
// and its popups. Answers the menu holding it and its index.
std::pair<QMenu*, int> FindEntry(QMenu* pMenu, UINT nPosition, UINT nFlags)
{
    // Null is accepted so that callers can pass m_hMenu unchecked and just test the result.
    if (!pMenu)
        return {nullptr, -1};
    const QList<QAction*> actions = pMenu->actions();
    if (nFlags & MF_BYPOSITION) {
        // The unsigned comparison also turns away a position of -1.
        if (nPosition < static_cast<UINT>(actions.size()))
            return {pMenu, static_cast<int>(nPosition)};
        return {nullptr, -1};
    }
    for (int i = 0; i < actions.size(); ++i) {
        QAction* pAction = actions[i];
        // By command, popups are searched depth first where they stand, and the first match wins.
        // A popup entry itself never matches an id, nor does a separator.
        if (QMenu* pSub = pAction->menu()) {
            auto found = FindEntry(pSub, nPosition, nFlags);
            if (found.first)
                return found;
        } else if (!pAction->isSeparator() && pAction->data().toUInt() == nPosition) {
            return {pMenu, i};
        }
    }
    return {nullptr, -1};
}

QAction* EntryAt(const std::pair<QMenu*, int>& entry)
{
    // The index fits only the menu as it was when FindEntry ran, so the entry must be fetched
    // before the menu changes.
    return entry.first ? entry.first->actions().at(entry.second) : nullptr;
}

void ApplyStateFlags(QAction* pAction, UINT nFlags)
{
    // The flags give the full state, not a change: without MF_GRAYED or MF_DISABLED the entry is
    // enabled, without MF_CHECKED it is unchecked.
    pAction->setEnabled(!(nFlags & (MF_GRAYED | MF_DISABLED)));
    bool bChecked = (nFlags & MF_CHECKED) != 0;
    QSignalBlocker block(pAction);
    // Checkable goes first, as Qt checks only checkable actions.
    pAction->setCheckable(bChecked);
    pAction->setChecked(bChecked);
}

// Makes the entry described by the flags, to be placed in pMenu.
QAction* MakeEntry(QMenu* pMenu, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    QAction* pAction = nullptr;
    if (nFlags & MF_POPUP) {
        // For a popup the id parameter carries the menu's handle, a QMenu pointer, as an integer.
        // Null, or the menu itself, is refused before anything changes.
        QMenu* pSub = reinterpret_cast<QMenu*>(nIDNewItem);
        if (!pSub || pSub == pMenu)
            return nullptr;
        // The popup now belongs to this menu.
        pSub->setParent(pMenu, pSub->windowFlags());
        // Makes sure a link exists, so that the popup's aboutToShow reaches the window even if no
        // CMenu ever wrapped it.
        QxMenuLink::Of(pSub);
        pSub->setTitle(QxToQString(lpszNewItem));
        pAction = pSub->menuAction();
    } else if (nFlags & MF_SEPARATOR) {
        pAction = new QAction(pMenu);
        pAction->setSeparator(true);
    } else {
        pAction = new QAction(QxToQString(lpszNewItem), pMenu);
        // FindEntry, GetMenuItemID and RunMenuCommand all read the command id from here.
        pAction->setData(static_cast<uint>(nIDNewItem));
        // The entry's prompt shows in the status bar while it is hovered.
        pAction->setStatusTip(QxToQString(AfxCommandStatusText(static_cast<UINT>(nIDNewItem))));
        QObject::connect(pAction, &QAction::triggered, pAction,
                         [pAction](bool bChecked) { RunMenuCommand(pAction, bChecked); });
    }
    ApplyStateFlags(pAction, nFlags);
    return pAction;
}

// Takes the entry out of its menu; a popup is handed back (without owner)
// unless bDestroy, a plain entry is deleted.
void TakeEntry(QMenu* pMenu, QAction* pAction, bool bDestroy)
{
    // A popup's action belongs to the popup: it is only removed here and goes when the popup is
    // deleted. Left without a parent, the popup is again one that its wrapper's destructor
    // deletes.
    if (QMenu* pSub = pAction->menu()) {
        pMenu->removeAction(pAction);
        if (bDestroy)
            delete pSub;
        else
            pSub->setParent(nullptr, pSub->windowFlags());
    } else {
        pMenu->removeAction(pAction);
        delete pAction;
    }
}

} // namespace

// ---------------------------------------------------------------------------

CMenu::CMenu() = default;

CMenu::~CMenu()
{
    if (!m_hMenu)
        return;
    // Detaching first takes this wrapper off the link's list, so the link's destructor does not
    // touch an object that is going away.
    HMENU hMenu = Detach();
    // A menu that belongs to nobody goes with its maker.
    if (!hMenu->parent())
        delete hMenu;
}

// Answers the first wrapper attached to the menu, so a menu made by a CMenu gives back that
// object. Otherwise a temporary wrapper is made; Attach lists it, and later calls find it. Null
// gives null.
CMenu* CMenu::FromHandle(HMENU hMenu)
{
    QxMenuLink* pLink = QxMenuLink::Of(hMenu);
    if (!pLink)
        return nullptr;
    if (!pLink->m_wrappers.empty())
        return pLink->m_wrappers.front();
    if (!pLink->m_pTemporary) {
        auto pTemporary = std::make_unique<CMenu>();
        pTemporary->Attach(hMenu);
        pLink->m_pTemporary = std::move(pTemporary);
    }
    return pLink->m_pTemporary.get();
}

BOOL CMenu::CreateMenu()
{
    if (m_hMenu)
        return FALSE;
    // The new menu has no parent, so it goes with this object unless it is detached or placed in
    // another menu.
    return Attach(new QMenu);
}

BOOL CMenu::CreatePopupMenu()
{
    return CreateMenu();
}

BOOL CMenu::DestroyMenu()
{
    if (!m_hMenu)
        return FALSE;
    HMENU hMenu = m_hMenu;
    delete hMenu; // the link clears every wrapper, this one included
    m_hMenu = nullptr;
    return TRUE;
}

// Refuses when this object already holds a menu, which would otherwise be lost. It does not take
// ownership by itself: the destructor decides by whether the menu has a parent.
BOOL CMenu::Attach(HMENU hMenu)
{
    if (m_hMenu || !hMenu)
        return FALSE;
    m_hMenu = hMenu;
    QxMenuLink::Of(hMenu)->m_wrappers.push_back(this);
    return TRUE;
}

// Hands the menu to the caller without deleting it. The link is looked up in the map directly, not
// through Of, which would create one.
HMENU CMenu::Detach()
{
    HMENU hMenu = m_hMenu;
    if (!hMenu)
        return nullptr;
    auto it = LinkMap().find(hMenu);
    if (it != LinkMap().end()) {
        auto& wrappers = it->second->m_wrappers;
        wrappers.erase(std::remove(wrappers.begin(), wrappers.end(), this), wrappers.end());
    }
    m_hMenu = nullptr;
    return hMenu;
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    return InsertMenu(kNoEntry, nFlags | MF_BYPOSITION, nIDNewItem, lpszNewItem);
}

BOOL CMenu::InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    if (!m_hMenu)
        return FALSE;
    QMenu* pTarget = m_hMenu;
    QAction* pBefore = nullptr;
    if (nFlags & MF_BYPOSITION) {
        const QList<QAction*> actions = m_hMenu->actions();
        // A position past the end leaves pBefore null, and Qt then appends.
        if (nPosition < static_cast<UINT>(actions.size()))
            pBefore = actions[static_cast<int>(nPosition)];
    } else {
        auto entry = FindEntry(m_hMenu, nPosition, nFlags);
        if (!entry.first)
            return FALSE;
        // By command the entry may sit in a nested popup; the new one is made for that popup and
        // placed there, not in this menu.
        pTarget = entry.first;
        pBefore = EntryAt(entry);
    }
    QAction* pAction = MakeEntry(pTarget, nFlags, nIDNewItem, lpszNewItem);
    if (!pAction)
        return FALSE;
    pTarget->insertAction(pBefore, pAction);
    return TRUE;
}

BOOL CMenu::ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    auto entry = FindEntry(m_hMenu, nPosition, nFlags);
    QAction* pAction = EntryAt(entry);
    if (!pAction)
        return FALSE;
    bool bPlainNow = !pAction->menu() && !pAction->isSeparator();
    bool bPlainWanted = !(nFlags & (MF_POPUP | MF_SEPARATOR));
    // Changing in place keeps the QAction and its connection to RunMenuCommand.
    if (bPlainNow && bPlainWanted) {
        // Same kind of entry: change it in place.
        pAction->setText(QxToQString(lpszNewItem));
        pAction->setData(static_cast<uint>(nIDNewItem));
        pAction->setStatusTip(QxToQString(AfxCommandStatusText(static_cast<UINT>(nIDNewItem))));
        ApplyStateFlags(pAction, nFlags);
        return TRUE;
    }
    QMenu* pMenu = entry.first;
    QAction* pNew = MakeEntry(pMenu, nFlags, nIDNewItem, lpszNewItem);
    if (!pNew)
        return FALSE;
    // The new entry goes in before the old one, which is then removed, so the position stays the
    // same. If MakeEntry fails, the old entry is still untouched.
    pMenu->insertAction(pAction, pNew);
    TakeEntry(pMenu, pAction, true);
    return TRUE;
}

BOOL CMenu::RemoveMenu(UINT nPosition, UINT nFlags)
{
    auto entry = FindEntry(m_hMenu, nPosition, nFlags);
    QAction* pAction = EntryAt(entry);
    if (!pAction)
        return FALSE;
    // A popup taken out survives, and its wrapper can go on using it; a plain entry is deleted.
    TakeEntry(entry.first, pAction, false);
    return TRUE;
}

BOOL CMenu::DeleteMenu(UINT nPosition, UINT nFlags)
{
    auto entry = FindEntry(m_hMenu, nPosition, nFlags);
    QAction* pAction = EntryAt(entry);
    if (!pAction)
        return FALSE;
    // A popup is deleted with its entry, and its link then sets the handle of its wrappers to
    // null.
    TakeEntry(entry.first, pAction, true);
    return TRUE;
}

UINT CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable)
{
    // One argument carries both the way to look up and the new state: EnableMenuItem(2,
    // MF_BYPOSITION | MF_GRAYED) greys the third entry and answers the state it had before.
    QAction* pAction = EntryAt(FindEntry(m_hMenu, nIDEnableItem, nEnable));
    if (!pAction)
        return kNoEntry;
    UINT nPrevious = pAction->isEnabled() ? MF_ENABLED : MF_GRAYED;
    pAction->setEnabled(!(nEnable & (MF_GRAYED | MF_DISABLED)));
    return nPrevious;
}

UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck)
{
    QAction* pAction = EntryAt(FindEntry(m_hMenu, nIDCheckItem, nCheck));
    if (!pAction)
        return kNoEntry;
    UINT nPrevious = pAction->isChecked() ? MF_CHECKED : MF_UNCHECKED;
    bool bChecked = (nCheck & MF_CHECKED) != 0;
    QSignalBlocker block(pAction);
    // Only checked entries show a check box, as on the platform.
    pAction->setCheckable(bChecked);
    pAction->setChecked(bChecked);
    return nPrevious;
}

int CMenu::GetMenuItemCount() const
{
    return m_hMenu ? static_cast<int>(m_hMenu->actions().size()) : -1;
}

UINT CMenu::GetMenuItemID(int nPos) const
{
    if (nPos < 0)
        return kNoEntry;
    QAction* pAction = EntryAt(FindEntry(m_hMenu, static_cast<UINT>(nPos), MF_BYPOSITION));
    // Popups answer kNoEntry, like a missing entry, while separators answer 0.
    if (!pAction || pAction->menu())
        return kNoEntry;
    return pAction->isSeparator() ? 0 : pAction->data().toUInt();
}

UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const
{
    QAction* pAction = EntryAt(FindEntry(m_hMenu, nID, nFlags));
    if (!pAction)
        return kNoEntry;
    // A plain, enabled, unchecked entry gives 0. Compare the answer with kNoEntry before testing
    // bits, since that value has all of them set.
    UINT nState = 0;
    if (!pAction->isEnabled())
        nState |= MF_GRAYED;
    if (pAction->isChecked())
        nState |= MF_CHECKED;
    if (pAction->isSeparator())
        nState |= MF_SEPARATOR;
    if (pAction->menu())
        nState |= MF_POPUP;
    return nState;
}

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const
{
    QAction* pAction = EntryAt(FindEntry(m_hMenu, nIDItem, nFlags));
    rString = pAction ? QxFromQString(pAction->text()) : CString();
    return rString.GetLength();
}

CMenu* CMenu::GetSubMenu(int nPos) const
{
    if (nPos < 0)
        return nullptr;
    QAction* pAction = EntryAt(FindEntry(m_hMenu, static_cast<UINT>(nPos), MF_BYPOSITION));
    // A plain entry has no menu, and FromHandle turns that null into a null answer.
    return pAction ? FromHandle(pAction->menu()) : nullptr;
}

// ---------------------------------------------------------------------------
// Menus from the program's resources
//
// resources/ui/menus.txt holds every menu as a block:
//
//     MENU 128
//     POPUP "&File"
//     ITEM 57600 "&New\tCtrl+N"
//     SEPARATOR
//     END
//     END
//
// In a text, \t stands for a tab and \" for a quote. Lines starting with #
// are comments.

#include "platform/Resources.h"

#include <QCursor>
#include <QPoint>
#include <sstream>
#include <string>

namespace {

// The quoted text of a line, with its escapes resolved.
bool QuotedText(const std::string& line, std::string& text)
{
    // Takes the first quoted text and ignores what follows its closing quote; a missing closing
    // quote is a failure.
    size_t q = line.find('"');
    if (q == std::string::npos)
        return false;
    text.clear();
    for (size_t i = q + 1; i < line.size(); ++i) {
        char c = line[i];
        if (c == '\\' && i + 1 < line.size()) {
            char n = line[++i];
            text += n == 't' ? '\t' : n;
        } else if (c == '"') {
            return true;
        } else {
            text += c;
        }
    }
    return false;
}

// Fills pMenu from the lines up to the END of its block; false on a
// malformed line.
bool FillMenu(CMenu& menu, std::istringstream& in)
{
    std::string raw;
    // Nested calls read from the same stream: the call for a POPUP consumes lines through its own
    // END, and this loop goes on after it. In the example above, the first END closes "&File" and
    // the second the menu.
    while (std::getline(in, raw)) {
        std::string line = QxTrimResourceLine(raw);
        if (line.empty() || line[0] == '#')
            continue;
        if (line == "END")
            return true;
        if (line == "SEPARATOR") {
            menu.AppendMenu(MF_SEPARATOR);
            continue;
        }
        std::string text;
        if (line.rfind("POPUP", 0) == 0) {
            if (!QuotedText(line, text))
                return false;
            CMenu sub;
            sub.CreatePopupMenu();
            // On failure the destructor of sub deletes the half-built popup.
            if (!FillMenu(sub, in))
                return false;
            // Detach leaves sub empty, so its destructor does not delete the popup that now
            // belongs to menu.
            menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(sub.Detach()), text.c_str());
            continue;
        }
        if (line.rfind("ITEM", 0) == 0) {
            unsigned long nID = std::strtoul(line.c_str() + 4, nullptr, 10);
            // A missing or unreadable number comes out of strtoul as 0. Ids above 0xFFFF are
            // refused because RunMenuCommand sends only a WORD.
            if (nID == 0 || nID > 0xFFFF || !QuotedText(line, text))
                return false;
            menu.AppendMenu(MF_STRING, static_cast<UINT_PTR>(nID), text.c_str());
            continue;
        }
        return false;
    }
    return false; // no END
}

} // namespace

BOOL CMenu::LoadMenu(UINT nIDResource)
{
    if (m_hMenu)
        return FALSE;
    const char* pszText = QxFindResource("menus.txt");
    if (!pszText)
        return FALSE;
    std::istringstream in(pszText);
    std::string raw;
    const std::string header = "MENU " + std::to_string(nIDResource);
    while (std::getline(in, raw)) {
        // The whole trimmed line must match, so a search for menu 12 does not stop at "MENU 128".
        if (QxTrimResourceLine(raw) != header)
            continue;
        // Built in a local menu first: a malformed block frees what was made and leaves this
        // object without a menu, ready for another try.
        CMenu menu;
        menu.CreateMenu();
        if (!FillMenu(menu, in))
            return FALSE;
        return Attach(menu.Detach());
    }
    return FALSE;
}

namespace {

// Empty until QxSetPopupDriver stores a function; while it is empty, TrackPopupMenu opens the
// popup itself.
std::function<void(CMenu&)>& PopupDriver()
{
    static std::function<void(CMenu&)> driver;
    return driver;
}

} // namespace

void QxSetPopupDriver(std::function<void(CMenu&)> driver)
{
    PopupDriver() = std::move(driver);
}

int CMenu::GetPopupHeight() const
{
    return m_hMenu && !m_hMenu->actions().isEmpty() ? m_hMenu->sizeHint().height() : 0;
}

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT /*lpRect*/)
{
    QMenu* pMenu = m_hMenu;
    if (!pMenu || !pWnd || !pWnd->GetWidget())
        return FALSE;
    // While it shows, the popup belongs to the window, so that its entries'
    // commands and update handlers take that window's routing.
    QWidget* pOldParent = pMenu->parentWidget();
    Qt::WindowFlags flags = pMenu->windowFlags();
    pMenu->setParent(pWnd->GetWidget(), flags);
    QPoint at(x, y);
    // With right alignment x is the popup's right edge: x = 300 and a width of 120 put the left
    // edge at 180. Bottom alignment treats y the same way.
    if (nFlags & TPM_RIGHTALIGN)
        at.rx() -= pMenu->sizeHint().width();
    if (nFlags & TPM_BOTTOMALIGN)
        at.ry() -= pMenu->sizeHint().height();
    // The chosen entry, from this popup or one of its sub-menus.
    UINT nChosenID = 0;
    bool bChosen = false;
    const QMetaObject::Connection chosen =
        QObject::connect(pMenu, &QMenu::triggered, pMenu, [&bChosen, &nChosenID](QAction* pAction) {
            bChosen = true;
            nChosenID = pAction->data().toUInt();
        });
    const bool bSilent = (nFlags & TPM_NONOTIFY) != 0;
    // A counter rather than a flag, so that a popup tracked inside another does not end the outer
    // one's silence.
    if (bSilent)
        ++g_nSilentTracking;
    if (PopupDriver()) {
        // The driver finds the popup where it would have opened.
        pMenu->move(at);
        // exec would emit this itself; without it the window could not update the entries before
        // the driver sees them.
        Q_EMIT pMenu->aboutToShow();
        PopupDriver()(*this);
    } else {
        pMenu->exec(at);
    }
    if (bSilent)
        --g_nSilentTracking;
    // The handler holds references to local variables, so it must be gone before this function
    // returns.
    QObject::disconnect(chosen);
    pMenu->setParent(pOldParent, flags);
    // With TPM_RETURNCMD the answer is the chosen command's id, or 0 when the popup was dismissed;
    // otherwise it tells only whether something was chosen.
    if (nFlags & TPM_RETURNCMD)
        return bChosen ? static_cast<BOOL>(nChosenID) : 0;
    return bChosen ? TRUE : FALSE;
}
