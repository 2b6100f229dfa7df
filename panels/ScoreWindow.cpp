#include "panels/ScoreWindow.h"

#include "panels/ScorePage.h"

#include "app/MainFrame.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "model/KeyFrame.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"
#include "model/ZivMovie.h"
#include "platform/Controls.h"
#include "platform/Gdi.h"
#include "platform/IdleUpdate.h"
#include "platform/StringTable.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>

IMPLEMENT_DYNAMIC(CScoreDlg, TStackedDialog)
IMPLEMENT_DYNAMIC(CScoreTitleDlg, CDialog)

namespace {

// The page's size in dialog units, and the width of the name column in characters.
constexpr int kPageWidth = 241, kPageHeight = 66, kTabHeight = 14;
constexpr int kNameWidth = 16;

} // namespace

// ---------------------------------------------------------------------------
// CScoreDlg

CScoreDlg::CScoreDlg(CMainFrame* pMainFrame, CZivDoc* pDoc, CZivApp* pApp)
    : TStackedDialog(IDC_PAGES, IDD, pMainFrame), m_pMainFrame(pMainFrame), m_pDoc(pDoc), m_pApp(pApp)
{
    MapCommand(IDC_COLLAPSE, [this] {
        // Collapses into the main window's title bar, which stands where the
        // window's top right corner stood.
        CWnd* pTitle = m_pMainFrame ? m_pMainFrame->m_pScoreTitle : nullptr;
        if (!pTitle || !pTitle->GetSafeHwnd())
            return;
        CRect rc, rcTitle;
        GetWindowRect(&rc);
        pTitle->GetWindowRect(&rcTitle);
        CString caption;
        GetWindowText(caption);
        ShowWindow(SW_HIDE);
        pTitle->SetWindowText(caption);
        pTitle->SetWindowPos(nullptr, rc.right - rcTitle.Width(), rc.top, 0, 0,
                             SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        pTitle->ShowWindow(SW_SHOWNA);
    });
}

CScoreDlg::~CScoreDlg() = default;

void CScoreDlg::BuildControls()
{
    const CString caption = AfxLoadStringOr(2784, "Score/Timeline");
    SetTemplate(caption, kPageWidth, kPageHeight + kTabHeight, WS_POPUP | WS_CAPTION | WS_SYSMENU);
    AddButton("_", IDC_COLLAPSE, kPageWidth - 12, 1, 11, 10);
    // Where the pages stand.
    AddStatic("", IDC_PAGES, 0, kTabHeight, kPageWidth, kPageHeight, SS_LEFT)->ShowWindow(SW_HIDE);
}

TStackedPage* CScoreDlg::CreatePage(UINT nPageId)
{
    if (nPageId != kSelectionPage)
        return nullptr;
    auto* pPage = new CSelectionScorePage;
    pPage->m_pScoreDlg = this;
    pPage->m_pMainFrame = m_pMainFrame;
    return pPage;
}

void CScoreDlg::OnPageChanged(UINT /*nPageId*/, BOOL /*bShown*/) {}

CScorePage* CScoreDlg::GetScorePage() const
{
    return dynamic_cast<CScorePage*>(GetPage(kSelectionPage));
}

void CScoreDlg::SetFirstVisibleFrame(int nFrame)
{
    m_nFirstFrame = std::max(nFrame, 0);
    for (int i = 0; i < GetPageCount(); ++i) {
        auto* pPage = dynamic_cast<CScorePage*>(m_PageList.GetAt(i)->GetPage());
        if (!pPage)
            continue;
        pPage->GetScrollBar().SetScrollPos(m_nFirstFrame, TRUE);
        pPage->GetHeader().Invalidate();
    }
    RebuildRows();
}

void CScoreDlg::ScrollToFrame(int /*nFrame*/)
{
    // Only the story board follows a click of the ruler, and this window
    // has no story board page.
    if (GetActivePageId() != kStoryBoardPage)
        return;
}

BOOL CScoreDlg::OnInitDialog()
{
    TStackedDialog::OnInitDialog();
    AddPage(kSelectionPage);
    ActivatePage(kSelectionPage);
    if (CScorePage* pPage = GetScorePage()) {
        // The ruler's numbers in a small face.
        LOGFONT lf{};
        if (!QxGetMenuFont(lf))
            std::strcpy(lf.lfFaceName, "DejaVu Sans");
        lf.lfHeight = -7;
        lf.lfWidth = 0;
        lf.lfWeight = 500;
        if (m_fontHeader.CreateFontIndirect(&lf))
            pPage->GetHeader().SetFont(&m_fontHeader);
    }
    CRect rcTabs(0, 0, kPageWidth, kTabHeight);
    MapDialogRect(&rcTabs);
    if (m_tabs.Create(WS_CHILD | WS_VISIBLE, rcTabs, this, IDC_TABS))
        m_tabs.InsertItem(0, AfxLoadStringOr(2784, "Score/Timeline"));
    RebuildRows();
    // A few of the main window's keys work here too.
    CMainFrame::PassKeysToMainFrame(this);
    if (m_pApp)
        SetWindowPos(nullptr, m_pApp->nXScoreDlg, m_pApp->nYScoreDlg, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_bInitialized = TRUE;
    return TRUE;
}

CListBox* CScoreDlg::GetRowList() const
{
    const CScorePage* pPage = GetScorePage();
    return pPage ? pPage->GetScoreList() : nullptr;
}

std::vector<QxScoreRow> CScoreDlg::CollectRows(CZivDoc* pDoc)
{
    std::vector<QxScoreRow> rows;
    if (!pDoc || !pDoc->GetCurrentMovie())
        return rows;
    const int first = std::max(pDoc->GetCurrentSceneFirstFrame(), 0);
    const int end = std::min(pDoc->GetCurrentSceneEndFrame(), pDoc->GetKeyFrameCount());
    const int nColumns = std::max(end - first, 0);

    // The movie marks the definitions that lie under a mask afresh.
    pDoc->GetCurrentMovie()->MarkMaskedLayers();

    // One candidate per stacking level: a later definition on a level takes
    // the place of an earlier one. Group members show in their group's row.
    std::map<int, CShapeParent*> byLevel;
    for (int i = 0; i < pDoc->GetShapeParentCount(); ++i) {
        CShapeParent* pParent = pDoc->GetShapeParent(i);
        if (pParent && !pParent->m_pGroupParent)
            byLevel[pParent->GetLevel()] = pParent;
    }
    for (auto it = byLevel.rbegin(); it != byLevel.rend(); ++it) {
        QxScoreRow row;
        row.pParent = it->second;
        it->second->GetName(row.strName);
        if (row.pParent->IsMask())
            row.layer = QxScoreRow::kMask;
        else if (row.pParent->m_bMaskedMark)
            row.layer = QxScoreRow::kMasked;
        row.marks.assign(static_cast<size_t>(nColumns), QxScoreRow::kAbsent);
        bool bAny = false;
        for (int c = 0; c < nColumns; ++c) {
            const CKeyFrame* pFrame = pDoc->GetKeyFrame(first + c);
            if (!pFrame)
                continue;
            for (int s = 0; s < pFrame->GetShapeCount(); ++s) {
                ShapeByFrame* pShape = pFrame->GetShape(s);
                ShapeByFrame* pFound = pShape ? pShape->FindByParent(row.pParent) : nullptr;
                if (!pFound)
                    continue;
                row.marks[static_cast<size_t>(c)] = pFound->IsSelected() ? QxScoreRow::kSelected
                                                                         : QxScoreRow::kPresent;
                bAny = true;
                break;
            }
        }
        if (bAny)
            rows.push_back(std::move(row));
    }
    return rows;
}

CString CScoreDlg::RowText(const QxScoreRow& row)
{
    CString name = row.strName;
    if (name.GetLength() > kNameWidth)
        name = name.Left(kNameWidth);
    CString text;
    text.Format("%-*s%c", kNameWidth, static_cast<const char*>(name), row.layer);
    text += CString(std::string(row.marks.begin(), row.marks.end()).c_str());
    return text;
}

void CScoreDlg::RebuildRows()
{
    m_rows = CollectRows(m_pDoc);
    m_nFirstColumn = m_pDoc ? std::max(m_pDoc->GetCurrentSceneFirstFrame(), 0) : 0;
    m_nColumns = 0;
    if (m_pDoc && m_pDoc->GetCurrentMovie())
        m_nColumns = std::max(std::min(m_pDoc->GetCurrentSceneEndFrame(), m_pDoc->GetKeyFrameCount()) -
                                  m_nFirstColumn, 0);

    if (CScorePage* pPage = GetScorePage())
        pPage->GetHeader().Invalidate();

    CListBox* pList = GetRowList();
    if (!pList)
        return;
    pList->ResetContent();
    // The rows start at the frame position, as the ruler does.
    for (const QxScoreRow& row : m_rows) {
        QxScoreRow shown = row;
        const size_t nSkip = std::min(shown.marks.size(), static_cast<size_t>(m_nFirstFrame));
        shown.marks.erase(shown.marks.begin(), shown.marks.begin() + static_cast<std::ptrdiff_t>(nSkip));
        pList->AddString(RowText(shown));
    }
}

void CScoreDlg::ClearRows()
{
    m_rows.clear();
    m_nColumns = 0;
    if (CScorePage* pPage = GetScorePage())
        pPage->GetHeader().Invalidate();
    if (CListBox* pList = GetRowList())
        pList->ResetContent();
}

void CScoreDlg::OnKickIdle()
{
    if (!m_pMainFrame)
        return;
    if (m_pMainFrame->m_bTimelineFramesDirty || m_pMainFrame->m_bTimelineRowsDirty ||
        m_pMainFrame->m_bTimelineEffectsDirty) {
        m_pMainFrame->m_bTimelineFramesDirty = 0;
        m_pMainFrame->m_bTimelineRowsDirty = 0;
        m_pMainFrame->m_bTimelineEffectsDirty = 0;
        RebuildRows();
    }
}

LRESULT CScoreDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_KICKIDLE) {
        OnKickIdle();
        return 0;
    }
    return TStackedDialog::WindowProc(message, wParam, lParam);
}

void CScoreDlg::OnCancel()
{
    if (m_bClosing)
        return;
    m_bClosing = TRUE;
    if (m_pMainFrame)
        m_pMainFrame->PostMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(kCloseCommand), 0), 0);
}

void CScoreDlg::OnDestroy()
{
    // The window opens next time where it stands now.
    if (m_bInitialized && m_pApp) {
        CRect rc;
        GetWindowRect(&rc);
        m_pApp->nXScoreDlg = rc.left;
        m_pApp->nYScoreDlg = rc.top;
    }
    TStackedDialog::OnDestroy();
}

void CScoreDlg::PostNcDestroy()
{
    TStackedDialog::PostNcDestroy();
    if (m_pMainFrame && m_pMainFrame->m_pScoreDlg == this) {
        m_pMainFrame->m_pScoreDlg = nullptr;
        m_pMainFrame->m_bScoreDlgOpen = 0;
    }
    delete this;
}

// ---------------------------------------------------------------------------
// CScoreTitleDlg

CScoreTitleDlg::CScoreTitleDlg(CMainFrame* pMainFrame) : CDialog(IDD, pMainFrame), m_pMainFrame(pMainFrame)
{
    MapCommand(IDC_RESTORE, &CScoreTitleDlg::OnRestore);
}

void CScoreTitleDlg::BuildControls()
{
    SetTemplate(AfxLoadStringOr(2784, "Score/Timeline"), 73, 10, WS_POPUP | WS_CAPTION);
    AddButton("+", IDC_RESTORE, 62, 0, 11, 10);
}

BOOL CScoreTitleDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CMainFrame::PassKeysToMainFrame(this);
    return TRUE;
}

void CScoreTitleDlg::OnRestore()
{
    ShowWindow(SW_HIDE);
    if (CWnd* pScore = m_pMainFrame ? m_pMainFrame->m_pScoreDlg : nullptr)
        pScore->ShowWindow(SW_SHOWNA);
}

void CScoreTitleDlg::OnCancel()
{
    OnRestore();
}

void CScoreTitleDlg::PostNcDestroy()
{
    CDialog::PostNcDestroy();
    if (m_pMainFrame && m_pMainFrame->m_pScoreTitle == this)
        m_pMainFrame->m_pScoreTitle = nullptr;
    delete this;
}
