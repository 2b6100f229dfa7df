#include "app/ListWindowDlgs.h"

#include "app/MainFrame.h"
#include "app/ShapeList.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "model/KeyFrame.h"
#include "model/Scene.h"
#include "model/ShapeByFrame.h"
#include "platform/Controls.h"
#include "platform/StringTable.h"
#include "view/ZivView.h"

using namespace MainFrameIds;

IMPLEMENT_DYNAMIC(CListWindowDlg, CDialog)
IMPLEMENT_DYNAMIC(CExplorerListDlg, CResizingDialog)
IMPLEMENT_DYNAMIC(CFrameTreeCtrl, CTreeCtrlEx)
IMPLEMENT_DYNAMIC(CSceneTreeCtrl, CFrameTreeCtrl)
IMPLEMENT_DYNAMIC(CFramesDlg, CExplorerListDlg)
IMPLEMENT_DYNAMIC(CFramesScenesDlg, CFramesDlg)
IMPLEMENT_DYNAMIC(CScenesDlg, CExplorerListDlg)
IMPLEMENT_DYNAMIC(CPagesDlg, CScenesDlg)
IMPLEMENT_DYNAMIC(CFloatingHelpDlg, CDialog)
IMPLEMENT_DYNAMIC(CHtml5VideoFloatingHelpDlg, CFloatingHelpDlg)

namespace {

// The commands the windows post when they are closed.
constexpr UINT kCloseObjectsList = 601, kCloseFramesList = 548, kCloseScenesList = 928, kClosePagesList = 6222,
               kCloseFloatingHelp = 1015;

// The window's caption and size in dialog units.
struct ListLook
{
    const char* pszCaption;
    int cx, cy;
};

ListLook LookOf(QxListKind kind)
{
    switch (kind) {
    case QxListKind::Objects: return {"Objects", 110, 160};
    case QxListKind::KeyFrames: return {"Key Frames", 90, 160};
    case QxListKind::Scenes: return {"Scenes", 100, 110};
    case QxListKind::Pages: return {"Pages", 100, 110};
    }
    return {"", 100, 100};
}

// An object's row: its name, or the kind of object with its place.
CString ObjectRowText(const ShapeByFrame* pShape, int nIndex)
{
    CString name;
    pShape->GetName(name);
    if (name.IsEmpty())
        name.Format("Object %d", nIndex + 1);
    return name;
}

} // namespace

// ---------------------------------------------------------------------------
// CListWindowDlg

CListWindowDlg::CListWindowDlg(UINT nIDTemplate, CMainFrame* pMainFrame, QxListKind kind)
    : CDialog(nIDTemplate, pMainFrame), m_pMainFrame(pMainFrame), m_kind(kind)
{
    MapNotify(LBN_SELCHANGE, IDC_ITEMS, &CListWindowDlg::OnSelChange);
}

CListWindowDlg::~CListWindowDlg() = default;

UINT CListWindowDlg::GetCloseCommand() const
{
    switch (m_kind) {
    case QxListKind::Objects: return kCloseObjectsList;
    case QxListKind::KeyFrames: return kCloseFramesList;
    case QxListKind::Scenes: return kCloseScenesList;
    case QxListKind::Pages: return kClosePagesList;
    }
    return 0;
}

void CListWindowDlg::BuildControls()
{
    const ListLook look = LookOf(m_kind);
    SetTemplate(look.pszCaption, look.cx, look.cy, WS_POPUP | WS_CAPTION | WS_SYSMENU);
    // Several objects can be picked at once; one key frame, scene or page.
    const DWORD dwStyle = LBS_NOTIFY | WS_BORDER | WS_VSCROLL | LBS_NOINTEGRALHEIGHT |
                          (m_kind == QxListKind::Objects ? LBS_EXTENDEDSEL : 0);
    AddListBox(IDC_ITEMS, 0, 0, look.cx, look.cy, dwStyle);
}

BOOL CListWindowDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The window stands where the list stood when it last closed.
    if (const int* pX = PlaceX(); pX && PlaceY())
        SetWindowPos(nullptr, *pX, *PlaceY(), 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_bInitialized = TRUE;
    // A few of the main window's keys work here too.
    CMainFrame::PassKeysToMainFrame(this);
    return TRUE;
}

CListBox* CListWindowDlg::GetList() const
{
    return dynamic_cast<CListBox*>(GetDlgItem(IDC_ITEMS));
}

int CListWindowDlg::GetRowCount() const
{
    const CListBox* pList = GetList();
    return pList ? pList->GetCount() : 0;
}

CString CListWindowDlg::GetRowText(int nRow) const
{
    CString text;
    if (const CListBox* pList = GetList(); pList && nRow >= 0 && nRow < pList->GetCount())
        pList->GetText(nRow, text);
    return text;
}

BOOL CListWindowDlg::IsRowSelected(int nRow) const
{
    const CListBox* pList = GetList();
    return pList && nRow >= 0 && nRow < pList->GetCount() && pList->GetSel(nRow) > 0;
}

void CListWindowDlg::CollectRows(std::vector<CString>& texts, std::vector<int>& indexes) const
{
    texts.clear();
    indexes.clear();
    CZivDoc* pDoc = m_pMainFrame ? m_pMainFrame->GetDocument() : nullptr;
    if (!pDoc)
        return;
    switch (m_kind) {
    case QxListKind::Objects: {
        // Top first, as the objects lie on the canvas.
        CKeyFrame* pFrame = pDoc->GetKeyFrame(m_pMainFrame->m_nCurrentKeyFrame);
        for (int i = pFrame ? pFrame->GetShapeCount() - 1 : -1; i >= 0; --i)
            if (const ShapeByFrame* pShape = pFrame->GetShape(i)) {
                texts.push_back(ObjectRowText(pShape, i));
                indexes.push_back(i);
            }
        break;
    }
    case QxListKind::KeyFrames: {
        const BOOL bScenes = pDoc->UsesScenes() && pDoc->GetSceneCount() > 1;
        for (int i = 0; i < pDoc->GetKeyFrameCount(); ++i) {
            CKeyFrame* pFrame = pDoc->GetKeyFrame(i);
            if (!pFrame)
                continue;
            CString text;
            pFrame->GetDisplayName(text, i + 1, TRUE, FALSE);
            if (bScenes)
                if (const CScene* pScene = pDoc->GetScene(pDoc->GetSceneOfFrame(i)))
                    text = pScene->GetSceneName() + ": " + text;
            texts.push_back(text);
            indexes.push_back(i);
        }
        break;
    }
    case QxListKind::Scenes:
    case QxListKind::Pages:
        for (int i = 0; i < pDoc->GetSceneCount(); ++i)
            if (const CScene* pScene = pDoc->GetScene(i)) {
                texts.push_back(pScene->GetSceneName());
                indexes.push_back(i);
            }
        break;
    }
}

void CListWindowDlg::Rebuild()
{
    CListBox* pList = GetList();
    if (!pList)
        return;
    std::vector<CString> texts;
    CollectRows(texts, m_indexes);
    m_bFilling = TRUE;
    pList->ResetContent();
    for (const CString& text : texts)
        pList->AddString(text);
    m_bFilling = FALSE;
    ShowSelection();
}

void CListWindowDlg::ShowSelection()
{
    CListBox* pList = GetList();
    CZivDoc* pDoc = m_pMainFrame ? m_pMainFrame->GetDocument() : nullptr;
    if (!pList || !pDoc)
        return;
    std::vector<CString> texts;
    std::vector<int> indexes;
    CollectRows(texts, indexes);
    if (indexes != m_indexes || static_cast<int>(texts.size()) != pList->GetCount()) {
        Rebuild();
        return;
    }
    m_bFilling = TRUE;
    switch (m_kind) {
    case QxListKind::Objects: {
        CKeyFrame* pFrame = pDoc->GetKeyFrame(m_pMainFrame->m_nCurrentKeyFrame);
        for (int row = 0; row < static_cast<int>(m_indexes.size()); ++row) {
            const ShapeByFrame* pShape = pFrame ? pFrame->GetShape(m_indexes[static_cast<size_t>(row)]) : nullptr;
            pList->SetSel(row, pShape && pShape->IsSelected());
        }
        break;
    }
    case QxListKind::KeyFrames: {
        int nRow = -1;
        for (int row = 0; row < static_cast<int>(m_indexes.size()); ++row)
            if (m_indexes[static_cast<size_t>(row)] == m_pMainFrame->m_nCurrentKeyFrame)
                nRow = row;
        pList->SetCurSel(nRow);
        break;
    }
    case QxListKind::Scenes:
    case QxListKind::Pages:
        pList->SetCurSel(pDoc->GetCurrentScene() < pList->GetCount() ? pDoc->GetCurrentScene() : -1);
        break;
    }
    m_bFilling = FALSE;
}

void CListWindowDlg::OnSelChange()
{
    CListBox* pList = GetList();
    CZivDoc* pDoc = m_pMainFrame ? m_pMainFrame->GetDocument() : nullptr;
    if (m_bFilling || !pList || !pDoc || m_pMainFrame->m_bPlaying)
        return;
    switch (m_kind) {
    case QxListKind::Objects: {
        // The objects picked in the list become the selection of the frame;
        // locked and hidden objects cannot be picked.
        CKeyFrame* pFrame = pDoc->GetKeyFrame(m_pMainFrame->m_nCurrentKeyFrame);
        if (!pFrame)
            return;
        m_pMainFrame->EndCurrentMode(1, 1);
        for (int row = 0; row < static_cast<int>(m_indexes.size()); ++row) {
            ShapeByFrame* pShape = pFrame->GetShape(m_indexes[static_cast<size_t>(row)]);
            if (!pShape)
                continue;
            if (pList->GetSel(row) > 0 && pShape->IsEditable())
                pShape->Select();
            else
                pShape->Deselect();
        }
        m_pMainFrame->UpdateSelectionState();
        if (CZivView* pView = m_pMainFrame->GetView())
            pView->Invalidate(TRUE);
        m_pMainFrame->RefreshPropertiesPanel();
        ShowSelection();
        break;
    }
    case QxListKind::KeyFrames: {
        const int nRow = pList->GetCurSel();
        if (nRow >= 0 && nRow < static_cast<int>(m_indexes.size()) &&
            m_indexes[static_cast<size_t>(nRow)] != m_pMainFrame->m_nCurrentKeyFrame)
            m_pMainFrame->SetCurrentKeyFrame(m_indexes[static_cast<size_t>(nRow)], 0, 0, 1, 1, 1, 0);
        break;
    }
    case QxListKind::Scenes:
    case QxListKind::Pages: {
        const int nRow = pList->GetCurSel();
        if (nRow >= 0 && nRow < pDoc->GetSceneCount() && nRow != pDoc->GetCurrentScene())
            m_pMainFrame->SetCurrentKeyFrame(pDoc->GetSceneFirstFrame(nRow), 0, 1, 0, 1, 1, 0);
        break;
    }
    }
}

void CListWindowDlg::OnCancel()
{
    if (m_pMainFrame)
        m_pMainFrame->PostMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetCloseCommand()), 0), 0);
}

int* CListWindowDlg::PlaceX() const
{
    CZivApp* pApp = QxGetZivApp();
    if (!pApp)
        return nullptr;
    switch (m_kind) {
    case QxListKind::Objects: return &pApp->nXShapesDlg;
    case QxListKind::KeyFrames: return &pApp->nXFramesDlg;
    case QxListKind::Scenes: return &pApp->nXScenesDlg;
    case QxListKind::Pages: return nullptr;
    }
    return nullptr;
}

int* CListWindowDlg::PlaceY() const
{
    CZivApp* pApp = QxGetZivApp();
    if (!pApp)
        return nullptr;
    switch (m_kind) {
    case QxListKind::Objects: return &pApp->nYShapesDlg;
    case QxListKind::KeyFrames: return &pApp->nYFramesDlg;
    case QxListKind::Scenes: return &pApp->nYScenesDlg;
    case QxListKind::Pages: return nullptr;
    }
    return nullptr;
}

CWnd** CListWindowDlg::Slot() const
{
    if (!m_pMainFrame)
        return nullptr;
    switch (m_kind) {
    case QxListKind::Objects: return &m_pMainFrame->m_pShapesDlg;
    case QxListKind::KeyFrames: return &m_pMainFrame->m_pFramesDlg;
    case QxListKind::Scenes: return &m_pMainFrame->m_pScenesDlg;
    case QxListKind::Pages: return &m_pMainFrame->m_pPagesDlg;
    }
    return nullptr;
}

BOOL* CListWindowDlg::OpenFlag() const
{
    if (!m_pMainFrame)
        return nullptr;
    switch (m_kind) {
    case QxListKind::Objects: return &m_pMainFrame->m_bShapesDlgOpen;
    case QxListKind::KeyFrames: return &m_pMainFrame->m_bFramesDlgOpen;
    case QxListKind::Scenes: return &m_pMainFrame->m_bScenesDlgOpen;
    case QxListKind::Pages: return &m_pMainFrame->m_bPagesDlgOpen;
    }
    return nullptr;
}

void CListWindowDlg::OnDestroy()
{
    // The place is kept for the next time the list opens (also after a restart).
    if (m_bInitialized)
        if (int* pX = PlaceX(); pX && PlaceY()) {
            CRect rc;
            GetWindowRect(&rc);
            *pX = rc.left;
            *PlaceY() = rc.top;
        }
    CDialog::OnDestroy();
}

void CListWindowDlg::PostNcDestroy()
{
    CDialog::PostNcDestroy();
    if (CWnd** pSlot = Slot(); pSlot && *pSlot == this) {
        *pSlot = nullptr;
        if (BOOL* pOpen = OpenFlag())
            *pOpen = 0;
    }
    delete this;
}

// ---------------------------------------------------------------------------
// CListWindowModel

CListWindowDlg* CListWindowModel::Window() const
{
    if (!m_pMainFrame)
        return nullptr;
    CWnd* pWindow = nullptr;
    switch (m_nID) {
    case kListOfObjects: pWindow = m_pMainFrame->m_bShapesDlgOpen ? m_pMainFrame->m_pShapesDlg : nullptr; break;
    case kListOfKeyFrames: pWindow = m_pMainFrame->m_bFramesDlgOpen ? m_pMainFrame->m_pFramesDlg : nullptr; break;
    case kListOfScenes: pWindow = m_pMainFrame->m_bScenesDlgOpen ? m_pMainFrame->m_pScenesDlg : nullptr; break;
    case kListOfPages: pWindow = m_pMainFrame->m_bPagesDlgOpen ? m_pMainFrame->m_pPagesDlg : nullptr; break;
    default: break;
    }
    auto* pList = dynamic_cast<CListWindowDlg*>(pWindow);
    return pList && pList->GetSafeHwnd() ? pList : nullptr;
}

void CListWindowModel::Rebuild(BOOL /*bFull*/)
{
    if (CListWindowDlg* pWindow = Window())
        pWindow->Rebuild();
}

void CListWindowModel::ShowSelection()
{
    if (CListWindowDlg* pWindow = Window())
        pWindow->ShowSelection();
}

// ---------------------------------------------------------------------------
// CExplorerListDlg

namespace {

// The current-frame marker beside the current key frame or scene.
constexpr UINT kMarkerBitmap = 4433;
// The button column of the explorer windows, in pixels.
constexpr int kNoButtons = 0;
// The trees of the key frames, scenes and pages windows: their labels can be edited.
constexpr DWORD kListTreeStyle =
    TVS_HASBUTTONS | TVS_HASLINES | TVS_EDITLABELS | TVS_SHOWSELALWAYS | TVS_DISABLEDRAGDROP | TVS_NOTOOLTIPS;

// The entry after hItem in a walk of the whole tree (children first), or null.
HTREEITEM NextEntry(const CTreeCtrl& tree, HTREEITEM hItem)
{
    if (HTREEITEM hChild = tree.GetChildItem(hItem))
        return hChild;
    for (HTREEITEM h = hItem; h; h = tree.GetParentItem(h))
        if (HTREEITEM hNext = tree.GetNextSiblingItem(h))
            return hNext;
    return nullptr;
}

} // namespace

CExplorerListDlg::CExplorerListDlg(UINT nIDTemplate, CMainFrame* pMainFrame, UINT nListId, CWnd** ppSlot,
                                   BOOL* pOpen)
    : CResizingDialog(nIDTemplate, pMainFrame), m_pMainFrame(pMainFrame), m_nListId(nListId), m_ppSlot(ppSlot),
      m_pOpen(pOpen)
{
}

CExplorerListDlg::~CExplorerListDlg() = default;

BOOL CExplorerListDlg::OnInitDialog()
{
    CResizingDialog::OnInitDialog();
    if (CTreeCtrlEx* pTree = GetTree())
        pTree->SetListId(static_cast<int>(m_nListId));
    // The window stands where it stood when it last closed.
    if (const int* pX = PlaceX(); pX && PlaceY())
        SetWindowPos(nullptr, *pX, *PlaceY(), 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_bInitialized = TRUE;
    // The main window's keys work here too, but not while a label is edited.
    CMainFrame::PassKeysToMainFrame(this, [](CWnd* pWindow) -> BOOL {
        auto* pList = dynamic_cast<CExplorerListDlg*>(pWindow);
        CTreeCtrlEx* pTree = pList ? pList->GetTree() : nullptr;
        return pTree && pTree->GetSafeHwnd() && pTree->IsEditingLabel();
    });
    return TRUE;
}

void CExplorerListDlg::PlaceTree(UINT nTreeId, int nButtonColumn, DWORD dwTreeStyle, int nTop)
{
    CTreeCtrlEx* pTree = GetTree();
    if (!pTree || pTree->GetSafeHwnd())
        return;
    CRect rc;
    GetClientRect(&rc);
    rc.right -= nButtonColumn;
    rc.top += nTop;
    pTree->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | dwTreeStyle, rc, this, nTreeId);
    pTree->SetBkColor(RGB(255, 255, 255));
    pTree->SetMainFrame(m_pMainFrame);
}

void CExplorerListDlg::EmptyList()
{
    if (CTreeCtrlEx* pTree = GetTree(); pTree && pTree->GetSafeHwnd()) {
        pTree->DeleteAllItems();
        pTree->ResetSelectionState();
    }
}

HTREEITEM CExplorerListDlg::GetRowItem(int nRow)
{
    CTreeCtrlEx* pTree = GetTree();
    if (!pTree || nRow < 0)
        return nullptr;
    HTREEITEM hRoot = pTree->GetRootItem();
    int n = 0;
    for (HTREEITEM h = hRoot ? NextEntry(*pTree, hRoot) : nullptr; h; h = NextEntry(*pTree, h), ++n)
        if (n == nRow)
            return h;
    return nullptr;
}

int CExplorerListDlg::GetRowCount()
{
    CTreeCtrlEx* pTree = GetTree();
    HTREEITEM hRoot = pTree ? pTree->GetRootItem() : nullptr;
    int n = 0;
    for (HTREEITEM h = hRoot ? NextEntry(*pTree, hRoot) : nullptr; h; h = NextEntry(*pTree, h))
        ++n;
    return n;
}

CString CExplorerListDlg::GetRowText(int nRow)
{
    HTREEITEM h = GetRowItem(nRow);
    return h ? GetTree()->GetItemText(h) : CString();
}

BOOL CExplorerListDlg::IsRowSelected(int nRow)
{
    HTREEITEM h = GetRowItem(nRow);
    return h && GetTree()->IsItemSelected(h);
}

void CExplorerListDlg::OnCancel()
{
    if (m_pMainFrame)
        m_pMainFrame->PostMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetCloseCommand()), 0), 0);
}

void CExplorerListDlg::OnDestroy()
{
    // The place is kept for the next time the window opens (also after a restart).
    if (m_bInitialized)
        if (int* pX = PlaceX(); pX && PlaceY()) {
            CRect rc;
            GetWindowRect(&rc);
            *pX = rc.left;
            *PlaceY() = rc.top;
        }
    CResizingDialog::OnDestroy();
}

void CExplorerListDlg::PostNcDestroy()
{
    CResizingDialog::PostNcDestroy();
    if (m_ppSlot && *m_ppSlot == this) {
        *m_ppSlot = nullptr;
        if (m_pOpen)
            *m_pOpen = 0;
    }
    delete this;
}

// ---------------------------------------------------------------------------
// CFrameTreeCtrl, CSceneTreeCtrl

int CFrameTreeCtrl::GetRowNumber(HTREEITEM hItem) const
{
    HTREEITEM hRoot = GetRootItem();
    if (!hItem || !hRoot)
        return -1;
    if (hItem == hRoot)
        return 0;
    int n = 2;
    for (HTREEITEM h = NextEntry(*this, hRoot); h; h = NextEntry(*this, h), ++n)
        if (h == hItem)
            return n;
    return -1;
}

BOOL CFrameTreeCtrl::IsMarkedRow(HTREEITEM hItem, int nRow) const
{
    (void)hItem;
    // Row 0 is the first key frame of the list, the current scene's first.
    CMainFrame* pMainFrame = MainFrame();
    const CZivDoc* pDoc = pMainFrame ? pMainFrame->GetDocument() : nullptr;
    if (!pDoc)
        return 0;
    const int nFirst = pDoc->UsesScenes() ? pDoc->GetSceneFirstFrame(pDoc->GetCurrentScene()) : 0;
    return nRow == pMainFrame->m_nCurrentKeyFrame - nFirst;
}

BOOL CSceneTreeCtrl::IsMarkedRow(HTREEITEM hItem, int nRow) const
{
    (void)hItem;
    CMainFrame* pMainFrame = MainFrame();
    const CZivDoc* pDoc = pMainFrame ? pMainFrame->GetDocument() : nullptr;
    return pDoc && nRow == pDoc->GetCurrentScene();
}

void CFrameTreeCtrl::PaintTree(CTreePaintDC& dc)
{
    CTreeCtrlEx::PaintTree(dc);
    if (!m_pMarker || !m_pMarker->IsLoaded())
        return;
    HTREEITEM hRoot = GetRootItem();
    // Rows count the entries below the root in order, the first one 0.
    int nRow = 0;
    for (HTREEITEM h = hRoot ? NextEntry(*this, hRoot) : nullptr; h; h = NextEntry(*this, h), ++nRow) {
        if (!GetItemObject(h) || !IsMarkedRow(h, nRow))
            continue;
        CRect rc;
        if (GetItemRect(h, &rc, TRUE))
            dc.DrawBitmap(rc.right + 2, rc.top + 1 + (rc.Height() - m_pMarker->GetHeight()) / 2, m_pMarker);
    }
}

// ---------------------------------------------------------------------------
// CFramesDlg, CFramesScenesDlg

CFramesDlg::CFramesDlg(CMainFrame* pMainFrame, UINT nIDTemplate)
    : CExplorerListDlg(nIDTemplate, pMainFrame, kListOfKeyFrames, pMainFrame ? &pMainFrame->m_pFramesDlg : nullptr,
                       pMainFrame ? &pMainFrame->m_bFramesDlgOpen : nullptr)
{
}

void CFramesDlg::BuildControls()
{
    SetTemplate("Key Frames", 100, 170, WS_POPUP | WS_CAPTION | WS_SYSMENU);
}

BOOL CFramesDlg::OnInitDialog()
{
    // The scene selector, when there is one, stands above the tree.
    int nTop = 0;
    if (CWnd* pSelector = GetDlgItem(IDC_SCENES)) {
        CRect rc;
        pSelector->GetWindowRect(&rc);
        nTop = rc.Height() + 2;
    }
    PlaceTree(IDC_TREE, kNoButtons, kListTreeStyle, nTop);
    m_bmpMarker.LoadBitmap(kMarkerBitmap);
    m_Tree.SetMarkerBitmap(&m_bmpMarker);
    m_Tree.SetMainFrame(m_pMainFrame);
    return CExplorerListDlg::OnInitDialog();
}

int* CFramesDlg::PlaceX() const
{
    CZivApp* pApp = QxGetZivApp();
    return pApp ? &pApp->nXFramesDlg : nullptr;
}

int* CFramesDlg::PlaceY() const
{
    CZivApp* pApp = QxGetZivApp();
    return pApp ? &pApp->nYFramesDlg : nullptr;
}

CFramesScenesDlg::CFramesScenesDlg(CMainFrame* pMainFrame) : CFramesDlg(pMainFrame, 4597)
{
    MapNotify(CBN_SELCHANGE, IDC_SCENES, &CFramesScenesDlg::OnSceneChosen);
}

void CFramesScenesDlg::BuildControls()
{
    CFramesDlg::BuildControls();
    AddComboBox(IDC_SCENES, 0, 0, 100, 120);
}

CComboBox* CFramesScenesDlg::GetSceneSelector() const
{
    return dynamic_cast<CComboBox*>(GetDlgItem(IDC_SCENES));
}

void CFramesScenesDlg::RefillScenes()
{
    CComboBox* pCombo = GetSceneSelector();
    const CZivDoc* pDoc = m_pMainFrame ? m_pMainFrame->GetDocument() : nullptr;
    if (!pCombo || !pDoc)
        return;
    pCombo->ResetContent();
    for (int i = 0; i < pDoc->GetSceneCount(); ++i)
        if (const CScene* pScene = pDoc->GetScene(i))
            pCombo->AddString(pScene->GetSceneName());
    pCombo->SetCurSel(pDoc->GetCurrentScene());
}

void CFramesScenesDlg::OnSceneChosen()
{
    CComboBox* pCombo = GetSceneSelector();
    CZivDoc* pDoc = m_pMainFrame ? m_pMainFrame->GetDocument() : nullptr;
    if (!pCombo || !pDoc || m_pMainFrame->m_bPlaying)
        return;
    const int nScene = pCombo->GetCurSel();
    if (nScene < 0 || nScene >= pDoc->GetSceneCount() || nScene == pDoc->GetCurrentScene())
        return;
    pDoc->SetCurrentScene(nScene);
    pDoc->ShowCurrentScene();
    m_pMainFrame->RefreshKeyFrameViews(1);
}

// ---------------------------------------------------------------------------
// CScenesDlg, CPagesDlg

CScenesDlg::CScenesDlg(CMainFrame* pMainFrame, UINT nIDTemplate)
    : CExplorerListDlg(nIDTemplate, pMainFrame, nIDTemplate == 4833 ? kListOfPages : kListOfScenes,
                       pMainFrame ? (nIDTemplate == 4833 ? &pMainFrame->m_pPagesDlg : &pMainFrame->m_pScenesDlg)
                                  : nullptr,
                       pMainFrame ? (nIDTemplate == 4833 ? &pMainFrame->m_bPagesDlgOpen : &pMainFrame->m_bScenesDlgOpen)
                                  : nullptr)
{
}

CPagesDlg::CPagesDlg(CMainFrame* pMainFrame) : CScenesDlg(pMainFrame, 4833) {}

void CScenesDlg::BuildControls()
{
    SetTemplate(m_nIDTemplate == 4833 ? "Pages" : "Scenes", 110, 120, WS_POPUP | WS_CAPTION | WS_SYSMENU);
}

BOOL CScenesDlg::OnInitDialog()
{
    PlaceTree(IDC_TREE, kNoButtons, kListTreeStyle);
    m_bmpMarker.LoadBitmap(kMarkerBitmap);
    m_Tree.SetMarkerBitmap(&m_bmpMarker);
    m_Tree.SetMainFrame(m_pMainFrame);
    return CExplorerListDlg::OnInitDialog();
}

// The scenes and pages windows share one place.
int* CScenesDlg::PlaceX() const
{
    CZivApp* pApp = QxGetZivApp();
    return pApp ? &pApp->nXScenesDlg : nullptr;
}

int* CScenesDlg::PlaceY() const
{
    CZivApp* pApp = QxGetZivApp();
    return pApp ? &pApp->nYScenesDlg : nullptr;
}

// ---------------------------------------------------------------------------
// CFloatingHelpDlg

CFloatingHelpDlg::CFloatingHelpDlg(CMainFrame* pMainFrame, UINT nPageStringId)
    : CDialog(IDD, pMainFrame), m_pMainFrame(pMainFrame), m_nPageStringId(nPageStringId)
{
}

CFloatingHelpDlg::~CFloatingHelpDlg() = default;

CString CFloatingHelpDlg::GetPagePath() const
{
    CString page;
    if (!AfxLoadString(m_nPageStringId, page) || page.IsEmpty() || !m_pMainFrame)
        return CString();
    // The string names the page below the help folder, with the separators
    // of the original help files.
    page.Replace('\\', '/');
    CString folder = m_pMainFrame->GetHelpFilePath();
    const int nSlash = folder.ReverseFind('/');
    folder = nSlash >= 0 ? folder.Left(nSlash) : CString();
    return folder + "/" + page;
}

void CFloatingHelpDlg::BuildControls()
{
    SetTemplate("Hint", 200, 150, WS_POPUP | WS_CAPTION | WS_SYSMENU);
}

BOOL CFloatingHelpDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CRect rc;
    GetClientRect(&rc);
    m_pPage = std::make_unique<CBrowserCtrl>();
    if (m_pPage->Create(WS_CHILD | WS_VISIBLE, rc, this, IDC_PAGE))
        m_pPage->Navigate(GetPagePath());
    return TRUE;
}

void CFloatingHelpDlg::OnCancel()
{
    if (m_pMainFrame)
        m_pMainFrame->PostMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(kCloseFloatingHelp), 0), 0);
}

void CFloatingHelpDlg::PostNcDestroy()
{
    CDialog::PostNcDestroy();
    if (m_pMainFrame && m_pMainFrame->m_pFloatingHelpDlg == this) {
        m_pMainFrame->m_pFloatingHelpDlg = nullptr;
        m_pMainFrame->m_bFloatingHelpOpen = 0;
    }
    delete this;
}
