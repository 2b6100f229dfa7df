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
IMPLEMENT_DYNAMIC(CFramesDlg, CListWindowDlg)
IMPLEMENT_DYNAMIC(CFramesScenesDlg, CFramesDlg)
IMPLEMENT_DYNAMIC(CScenesDlg, CListWindowDlg)
IMPLEMENT_DYNAMIC(CPagesDlg, CListWindowDlg)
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

CTreeList* QxMakeListModel(UINT nID, CMainFrame* pMainFrame)
{
    switch (nID) {
    case kListOfObjects: return new CShapeList(pMainFrame);
    case kListOfKeyFrames:
    case kListOfScenes:
    case kListOfPages: return new CListWindowModel(nID, pMainFrame);
    default: return new CTreeList(nID, pMainFrame);
    }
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
