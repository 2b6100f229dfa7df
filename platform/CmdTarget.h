// Command routing. A command target (window, document, application) keeps a
// table of the command ids it handles: a command handler runs when a menu
// entry, button or posted command with that id reaches the target; an update
// handler decides whether the menu entry or control of the id is enabled,
// checked or retitled. Control notifications (a button clicked, an edit
// changed, a list selection changed) are looked up in the same table by the
// control's id and the notification code.
//
// A class fills its table in its constructor:
//
//     CMyDlg::CMyDlg(CWnd* pParent) : CDialog(IDD, pParent)
//     {
//         MapCommand(IDC_BROWSE, &CMyDlg::OnBrowse);               // button or menu entry
//         MapNotify(LBN_SELCHANGE, IDC_LIST, &CMyDlg::OnSelChangeList);
//         MapUpdate(ID_EDIT_COPY, &CMyDlg::OnUpdateEditCopy);    // void (CCmdUI*)
//         MapCommandRange(ID_TOOL_FIRST, ID_TOOL_LAST, &CMyDlg::OnTool);  // void (UINT nID)
//     }
//
// Entries made later take precedence, so a derived class that maps an id its
// base class maps replaces the base's handler.
//
// A class whose objects are made often (a document for every project) fills
// one table for all of them instead, once, when the first one is made:
//
//     CMyDoc::CMyDoc()
//     {
//         static const CCmdMapOf<CMyDoc> map = [] {
//             CCmdMapOf<CMyDoc> m;
//             m.MapCommand(ID_EDIT_COPY, &CMyDoc::OnEditCopy);
//             m.MapUpdate(ID_EDIT_COPY, [](CMyDoc& doc, CCmdUI* pCmdUI) { pCmdUI->Enable(doc.CanCopy()); });
//             return m;
//         }();
//         UseCommandMap(map);
//     }
//
// Its handlers are given the object they act on. The shared entries stand
// where UseCommandMap is called among the object's own entries: they replace
// the entries made before, and entries made after replace them. OnCmdMsg is virtual: targets
// that pass commands on (the frame to its view and the application) override
// it and call the next target's OnCmdMsg.
#pragma once

#include "platform/Object.h"

#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

class CCmdTarget;
class CMenu;
class CWnd;

// Codes of OnCmdMsg besides the notification codes of the controls.
constexpr int CN_COMMAND = 0;            // a command (also BN_CLICKED)
constexpr int CN_UPDATE_COMMAND_UI = -1; // pExtra is the CCmdUI to update

// Filled by OnCmdMsg when it is only asked whether a handler exists: the
// handler is found but not run.
struct AFX_CMDHANDLERINFO
{
    CCmdTarget* pTarget = nullptr;
};

// The state of one user-interface item of a command (a menu entry, a control,
// a tool-bar button) as an update handler sets it.
class CCmdUI
{
public:
    CCmdUI() = default;
    virtual ~CCmdUI() = default;

    UINT m_nID = 0;           // the command id
    UINT m_nIndex = 0;        // position of the menu entry
    UINT m_nIndexMax = 0;     // number of entries of the menu
    CMenu* m_pMenu = nullptr; // the menu holding the entry, or null
    CWnd* m_pOther = nullptr; // the control or window of the command, or null

    // The item acts on the menu entry when m_pMenu is set, otherwise on the
    // window m_pOther (enable it, check it when it is a button, set its text).
    virtual void Enable(BOOL bOn = TRUE);
    virtual void SetCheck(int nCheck = 1); // 0 unchecked, 1 checked, 2 indeterminate
    virtual void SetRadio(BOOL bOn = TRUE);
    virtual void SetText(LPCTSTR lpszText);

    // Called by an update handler that wants the targets after it asked too.
    void ContinueRouting() { m_bContinueRouting = TRUE; }

    // Runs the update handler of m_nID in pTarget's routing. When none exists
    // and bDisableIfNoHndler is set, the item is enabled only if a command
    // handler exists. Returns whether an update handler ran.
    BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);

    BOOL m_bEnableChanged = FALSE;   // Enable was called
    BOOL m_bContinueRouting = FALSE;
};

// Asks pTarget's routing whether command nID can run now (for keys and
// buttons): a command handler exists and the update handler, if any, enables
// it. *pnCheck (when given) receives the check the update handler set (0
// when it set none).
BOOL QxIsCommandEnabled(CCmdTarget* pTarget, UINT nID, int* pnCheck = nullptr);

// The handlers of one class, shared by all its objects (see above): each is
// given the object it acts on.
class CCmdMap
{
public:
    struct CommandEntry
    {
        int nCode;
        UINT nFirst;
        UINT nLast;
        std::function<void(CCmdTarget&, UINT)> fn;
    };
    struct UpdateEntry
    {
        UINT nFirst;
        UINT nLast;
        std::function<void(CCmdTarget&, CCmdUI*)> fn;
    };
    std::vector<CommandEntry> m_commands;
    std::vector<UpdateEntry> m_updates;
};

// Fills a CCmdMap with handlers of class T: member functions of T or any
// callable taking a T&.
template <class T>
class CCmdMapOf : public CCmdMap
{
public:
    void MapCommand(UINT nID, std::function<void(T&)> fn)
    {
        m_commands.push_back(
            {CN_COMMAND, nID, nID, [fn = std::move(fn)](CCmdTarget& target, UINT) { fn(static_cast<T&>(target)); }});
    }
    void MapUpdate(UINT nID, std::function<void(T&, CCmdUI*)> fn)
    {
        m_updates.push_back({nID, nID, [fn = std::move(fn)](CCmdTarget& target, CCmdUI* pCmdUI) {
                                 fn(static_cast<T&>(target), pCmdUI);
                             }});
    }
};

class CCmdTarget : public CObject
{
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget() = default;
    ~CCmdTarget() override = default;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;

    // Handles command nID with code nCode (CN_COMMAND, a control notification
    // code, or CN_UPDATE_COMMAND_UI with the CCmdUI in pExtra) from this
    // target's own table. With pHandlerInfo the handler is only looked for.
    // Returns whether a handler was found.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

    // The id ranges (first, last) of the command handlers (CN_COMMAND
    // entries) of this target's own table and its shared table, in no
    // particular order: what the checks that every command can be reached
    // walk.
    std::vector<std::pair<UINT, UINT>> GetCommandRanges() const;

protected:
    // Table entries; pfn is a member function of the derived class T.
    template <class T>
    void MapCommand(UINT nID, void (T::*pfn)())
    {
        AddCommandEntry(CN_COMMAND, nID, nID, [this, pfn](UINT) { (Self<T>()->*pfn)(); });
    }
    template <class T>
    void MapCommandRange(UINT nFirst, UINT nLast, void (T::*pfn)(UINT))
    {
        AddCommandEntry(CN_COMMAND, nFirst, nLast, [this, pfn](UINT nID) { (Self<T>()->*pfn)(nID); });
    }
    template <class T>
    void MapNotify(int nCode, UINT nID, void (T::*pfn)())
    {
        AddCommandEntry(nCode, nID, nID, [this, pfn](UINT) { (Self<T>()->*pfn)(); });
    }
    template <class T>
    void MapNotifyRange(int nCode, UINT nFirst, UINT nLast, void (T::*pfn)(UINT))
    {
        AddCommandEntry(nCode, nFirst, nLast, [this, pfn](UINT nID) { (Self<T>()->*pfn)(nID); });
    }
    template <class T>
    void MapUpdate(UINT nID, void (T::*pfn)(CCmdUI*))
    {
        AddUpdateEntry(nID, nID, [this, pfn](CCmdUI* pCmdUI) { (Self<T>()->*pfn)(pCmdUI); });
    }
    template <class T>
    void MapUpdateRange(UINT nFirst, UINT nLast, void (T::*pfn)(CCmdUI*))
    {
        AddUpdateEntry(nFirst, nLast, [this, pfn](CCmdUI* pCmdUI) { (Self<T>()->*pfn)(pCmdUI); });
    }

    // The same with any callable, for handlers that need no member function.
    void MapCommand(UINT nID, std::function<void()> fn);
    void MapUpdate(UINT nID, std::function<void(CCmdUI*)> fn);

    void AddCommandEntry(int nCode, UINT nFirst, UINT nLast, std::function<void(UINT)> fn);
    void AddUpdateEntry(UINT nFirst, UINT nLast, std::function<void(CCmdUI*)> fn);

    // Searches the shared table map (which outlives this object) after the
    // entries made from now on and before those made so far.
    void UseCommandMap(const CCmdMap& map);

private:
    template <class T>
    T* Self()
    {
        static_assert(std::is_base_of_v<CCmdTarget, T>, "handlers belong to a command target");
        return static_cast<T*>(this);
    }

    struct CommandEntry
    {
        int nCode;
        UINT nFirst;
        UINT nLast;
        std::function<void(UINT)> fn;
    };
    struct UpdateEntry
    {
        UINT nFirst;
        UINT nLast;
        std::function<void(CCmdUI*)> fn;
    };
    std::vector<CommandEntry> m_commands;
    std::vector<UpdateEntry> m_updates;
    const CCmdMap* m_pMap = nullptr;
    size_t m_nCommandsBeforeMap = 0; // own entries made before UseCommandMap
    size_t m_nUpdatesBeforeMap = 0;
};
