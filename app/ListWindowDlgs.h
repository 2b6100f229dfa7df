// The floating list windows of the main window: List of Objects, List of
// Key Frames, List of Scenes and List of Pages. Each is a small modeless
// window over the canvas with one list: the objects of the current key frame
// (top first, the selected ones marked), the key frames of the movie (the
// current one marked), or the scenes (pages) of the movie (the current one
// marked). A pick in the list acts on the document: it selects the objects
// picked, or makes the key frame, scene or page current.
//
// The main window opens them (app/MainFrameListWindows.cpp) and refreshes
// them through its list models (CTreeList, found by the command id of the
// window). Closing a window by its close box posts the window's close
// command to the main window, which destroys it; a window that goes clears
// its slot and open flag in the main window and frees itself, and keeps its
// screen place for the next time it opens.
//
// The "Hint" window (CFloatingHelpDlg) shows one help page of the program
// and posts its close command (1015) when closed.
#pragma once

#include "app/ShapesDlg.h"
#include "app/TreeList.h"
#include "platform/BrowserCtrl.h"
#include "platform/Dialog.h"

#include <memory>
#include <vector>

class CMainFrame;
class CListBox;

// What a list window lists.
enum class QxListKind { Objects, KeyFrames, Scenes, Pages };

class CListWindowDlg : public CDialog
{
    DECLARE_DYNAMIC(CListWindowDlg)
public:
    static constexpr UINT IDC_ITEMS = 1001;

    CListWindowDlg(UINT nIDTemplate, CMainFrame* pMainFrame, QxListKind kind);
    ~CListWindowDlg() override;

    QxListKind GetKind() const { return m_kind; }
    // The command this window posts to the main window when it is closed.
    UINT GetCloseCommand() const;

    // Empties and refills the list from the document, then marks the selection.
    void Rebuild();
    // Marks the current selection (objects) or the current key frame, scene
    // or page; refills first when the document's count changed.
    void ShowSelection();

    int GetRowCount() const;
    CString GetRowText(int nRow) const;
    BOOL IsRowSelected(int nRow) const;
    CListBox* GetList() const;

    BOOL OnInitDialog() override;

protected:
    void BuildControls() override;
    void OnOK() override {}
    // The close box: the main window closes the window.
    void OnCancel() override;
    void OnDestroy() override;
    void PostNcDestroy() override;
    void OnSelChange();

private:
    // The rows the document gives now: text and the index each stands for.
    void CollectRows(std::vector<CString>& texts, std::vector<int>& indexes) const;
    // Where the window of the kind stands (the preferences), or null.
    int* PlaceX() const;
    int* PlaceY() const;
    // The main window's slot and open flag of this window.
    CWnd** Slot() const;
    BOOL* OpenFlag() const;

    CMainFrame* m_pMainFrame;
    QxListKind m_kind;
    std::vector<int> m_indexes; // key frame index, object index or scene index per row
    BOOL m_bFilling = FALSE;
    BOOL m_bInitialized = FALSE;
};

// The windows by kind (the templates of the original program's dialogs).
// The List of Objects is the Shapes panel (app/ShapesDlg.h).
class CFramesDlg : public CListWindowDlg
{
    DECLARE_DYNAMIC(CFramesDlg)
public:
    explicit CFramesDlg(CMainFrame* pMainFrame, UINT nIDTemplate = 409)
        : CListWindowDlg(nIDTemplate, pMainFrame, QxListKind::KeyFrames) {}
};

// The key frames grouped by scene, for a document with several scenes.
class CFramesScenesDlg : public CFramesDlg
{
    DECLARE_DYNAMIC(CFramesScenesDlg)
public:
    explicit CFramesScenesDlg(CMainFrame* pMainFrame) : CFramesDlg(pMainFrame, 4597) {}
};

class CScenesDlg : public CListWindowDlg
{
    DECLARE_DYNAMIC(CScenesDlg)
public:
    explicit CScenesDlg(CMainFrame* pMainFrame) : CListWindowDlg(4596, pMainFrame, QxListKind::Scenes) {}
};

class CPagesDlg : public CListWindowDlg
{
    DECLARE_DYNAMIC(CPagesDlg)
public:
    explicit CPagesDlg(CMainFrame* pMainFrame) : CListWindowDlg(4833, pMainFrame, QxListKind::Pages) {}
};

// The list model of a list window: refreshes the window while it is open.
class CListWindowModel : public CTreeList
{
public:
    CListWindowModel(UINT nID, CMainFrame* pMainFrame) : CTreeList(nID, pMainFrame) {}
    void Rebuild(BOOL bFull) override;
    void ShowSelection() override;

private:
    CListWindowDlg* Window() const;
};

// The list model of a command id: a list window's for the four list
// windows, the plain model for the others.
CTreeList* QxMakeListModel(UINT nID, CMainFrame* pMainFrame);

// The "Hint" window: one help page of the program, named by a string of the
// string table as a path under the program's help folder.
class CFloatingHelpDlg : public CDialog
{
    DECLARE_DYNAMIC(CFloatingHelpDlg)
public:
    static constexpr UINT IDD = 4666;
    static constexpr UINT IDC_PAGE = 1002;

    CFloatingHelpDlg(CMainFrame* pMainFrame, UINT nPageStringId);
    ~CFloatingHelpDlg() override;

    UINT GetPageStringId() const { return m_nPageStringId; }
    // The file of the page: the string's path under the help folder.
    CString GetPagePath() const;
    CBrowserCtrl* GetPage() const { return m_pPage.get(); }

    BOOL OnInitDialog() override;

protected:
    void BuildControls() override;
    void OnOK() override {}
    void OnCancel() override;
    void PostNcDestroy() override;

private:
    CMainFrame* m_pMainFrame;
    UINT m_nPageStringId;
    std::unique_ptr<CBrowserCtrl> m_pPage;
};

// The hint of the HTML5 video player.
class CHtml5VideoFloatingHelpDlg : public CFloatingHelpDlg
{
    DECLARE_DYNAMIC(CHtml5VideoFloatingHelpDlg)
public:
    CHtml5VideoFloatingHelpDlg(CMainFrame* pMainFrame, UINT nPageStringId)
        : CFloatingHelpDlg(pMainFrame, nPageStringId) {}
};
