// The properties panel on the main window's side: gathering the selection
// summary, the refresh that keeps the panel in step with the selection
// (keeping a fitting dialog and reloading it, or replacing it), and
// Objects > Properties (32952), which opens and closes the panel. The
// commands the panel's rows post are the main window's menu commands.
#include "app/MainFrame.h"

#include "app/TitleBarDlg.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "model/KeyFrame.h"
#include "model/ShapeByFrame.h"
#include "model/ShapePropertyValues.h"
#include "panels/PropertiesDlg.h"
#include "view/ZivView.h"

namespace {

constexpr UINT kObjectsProperties = 32952;
// Posted to the main window: refresh the panel now.
constexpr UINT kRefreshPanelLater = WM_APP + 0x152;

CPropertiesDlg* Panel(CWnd* pWnd)
{
    return dynamic_cast<CPropertiesDlg*>(pWnd);
}

// The top-left corner of the selected objects' bounds in stage units, or
// empty without a selected object.
CString SelectionPositionText(const CMainFrame& frame, CKeyFrame* pFrame)
{
    CZivDoc* pDoc = frame.GetDocument();
    const float fZoom = frame.GetZoom();
    if (!pFrame || fZoom == 0.0f)
        return CString();
    float fRight = -2147483648.0f, fLeft = 2147483648.0f, fBottom = -2147483648.0f, fTop = 2147483648.0f;
    BOOL bFound = FALSE;
    for (int i = 0; i < pFrame->GetShapeCount(); ++i)
        if (ShapeByFrame* pShape = pFrame->GetShape(i))
            pShape->AddSelectedBoundsF(frame.m_ptMovieOrigin, fZoom, &fRight, &fLeft, &fBottom, &fTop, &bFound);
    if (!bFound || fLeft > fRight || fTop > fBottom)
        return CString();
    // The stage's corner: the movie frame in the main movie, the movie's
    // origin inside a clip.
    const BOOL bMainMovie = !pDoc || pDoc->GetCurrentMovie() == pDoc->GetMainMovie();
    const double ox = bMainMovie ? frame.m_rcMovieFrame.left : frame.m_ptMovieOrigin.x;
    const double oy = bMainMovie ? frame.m_rcMovieFrame.top : frame.m_ptMovieOrigin.y;
    auto number = [](double v) {
        CString text;
        text.Format("%#6.1f", v);
        return text.TrimLeft();
    };
    return "(" + number((fLeft - ox) / fZoom) + ", " + number((fTop - oy) / fZoom) + ")";
}

// The summary of the current key frame's selection. Whether the movie is
// an ActionScript 3 movie comes from the caller: finding it out walks the
// whole movie.
void GatherSelectionSummary(CMainFrame& frame, BOOL bAS3, CSelectionSummary& summary)
{
    CZivDoc* pDoc = frame.GetDocument();
    CKeyFrame* pFrame = pDoc ? pDoc->GetKeyFrame(frame.m_nCurrentKeyFrame) : nullptr;
    ShapePropertyValues merged;
    const BOOL bHasShapes = pFrame && pFrame->GetShapeCount() > 0;
    if (bHasShapes)
        for (int i = 0; i < pFrame->GetShapeCount(); ++i)
            if (ShapeByFrame* pShape = pFrame->GetShape(i))
                pShape->FillPropertyValues(merged);
    QxSummaryContext context;
    if (CZivApp* pApp = QxGetZivApp())
        context.nSkillLevel = pApp->nSkillLevel;
    context.bAS3 = bAS3;
    context.bButtonStateMovie = pDoc ? pDoc->IsEditingButtonStates() : FALSE;
    QxFinishSelectionSummary(merged, bHasShapes, context, summary);
    // The position of the selection: the top-left corner of the selected
    // objects' bounds in stage units, the same for every object. Outside a
    // drag the objects find no selection rectangle to read it from.
    if (bHasShapes && merged.m_nShapeCount > 0 && summary.m_strText[55] == "-1") {
        CString position = SelectionPositionText(frame, pFrame);
        if (!position.IsEmpty())
            summary.m_strText[55] = position;
    }
}

// The definition of the current key frame's topmost selected object.
CShapeParent* TopmostSelected(CMainFrame& frame)
{
    ShapeByFrame* pShape = frame.TopSelectedShape();
    return pShape ? pShape->GetParentShape() : nullptr;
}

} // namespace

void CMainFrame::GetSelectionProperties(CSelectionSummary& summary)
{
    CZivDoc* pDoc = GetDocument();
    GatherSelectionSummary(*this, pDoc ? pDoc->IsAS3() : FALSE, summary);
}

void CMainFrame::OpenPropertiesPanel(const CSelectionSummary& summary, BOOL bAnythingSelected,
                                     BOOL bButtonTimeline)
{
    CPropertiesDlg* pDlg =
        QxCreatePropertiesDlg(summary, bAnythingSelected, bButtonTimeline, this, TopmostSelected(*this));
    // A widget's dialog without a selected widget: the panel stays closed.
    if (!pDlg)
        return;
    m_pPropertiesDlg = pDlg;
    m_bPropertiesShown = 1;
    if (!pDlg->Create(CPropertiesDlg::IDD, this)) {
        m_pPropertiesDlg = nullptr;
        m_bPropertiesShown = 0;
        delete pDlg;
        return;
    }
    pDlg->ShowWindow(SW_SHOW);
    QxInstallTitleBar(new CPropertiesTitleDlg(this));
    if (CZivView* pView = GetView())
        pView->SetFocus();
}

void CMainFrame::RefreshPropertiesPanel()
{
    CPropertiesDlg* pDlg = Panel(m_pPropertiesDlg);
    if (!pDlg || !m_bPropertiesShown || !pDlg->GetSafeHwnd() || m_bRefreshingPanel)
        return;
    // The panel waits in one of its handlers: the refresh (which may
    // replace it) runs once that handler is done.
    if (pDlg->IsBusy()) {
        pDlg->RefreshWhenDone();
        return;
    }
    // A refresh runs once at a time: a command it causes cannot start another.
    m_bRefreshingPanel = 1;
    CZivDoc* pDoc = GetDocument();
    const BOOL bButtonTimeline = pDoc ? pDoc->IsEditingButtonStates() : FALSE;
    // Whether the movie is an ActionScript 3 movie takes a walk through the
    // whole movie; only the variable name (text 51) of text fields and the
    // dialogs that say so depend on it.
    CSelectionSummary summary;
    GatherSelectionSummary(*this, FALSE, summary);
    int nAS3 = -1;
    if (summary.m_nInt[QxSummaryKind::kTextField] || pDlg->UsesMovieVersion()) {
        nAS3 = pDoc && pDoc->IsAS3() ? 1 : 0;
        if (nAS3)
            summary.m_strText[51].Empty();
    }
    if (bButtonTimeline)
        summary.m_nInt[3] = 0;
    const BOOL bSelected = HasSelectedObject();
    BOOL bKeep = TRUE;
    if (!pDlg->IsEmptyPropertiesDlg() && (!bSelected || !summary.HasDialogKind()))
        bKeep = FALSE;
    else if (bSelected)
        for (int i = 45; i <= 85 && bKeep; ++i)
            if (summary.m_nInt[i] && !pDlg->AcceptsSummaryKind(i))
                bKeep = FALSE;
    if (bKeep && bSelected && !pDlg->TakeSelection(TopmostSelected(*this)))
        bKeep = FALSE;
    if (bKeep) {
        // A reload that changed nothing paints nothing.
        if (pDlg->LoadValues(CPropertyValues(summary), nAS3))
            pDlg->Invalidate(TRUE);
        if (CZivView* pView = GetView())
            pView->SetFocus();
    } else {
        CloseFloatingWindow();
        OpenPropertiesPanel(summary, bSelected, bButtonTimeline);
    }
    m_bRefreshingPanel = 0;
}

void CMainFrame::PostPropertiesPanelRefresh()
{
    if (GetSafeHwnd())
        PostMessage(kRefreshPanelLater, 0, 0);
}

LRESULT CMainFrame::OnRefreshPanelLater(WPARAM, LPARAM)
{
    RefreshPropertiesPanel();
    return 0;
}

BOOL CMainFrame::IsPropertiesPanelBusy() const
{
    const CPropertiesDlg* pDlg = Panel(m_pPropertiesDlg);
    return pDlg && pDlg->IsBusy();
}

void CMainFrame::ShowPropertiesDialog()
{
    if (m_bPlaying)
        return;
    EndCurrentMode(0, 0);
    if (m_pPropertiesDlg && m_bPropertiesShown)
        return;
    CZivDoc* pDoc = GetDocument();
    const BOOL bButtonTimeline = pDoc ? pDoc->IsEditingButtonStates() : FALSE;
    CSelectionSummary summary;
    if (!HasSelectedObject()) {
        summary.SetStartValues();
        OpenPropertiesPanel(summary, FALSE, bButtonTimeline);
        return;
    }
    // One group selected: the author may first pick objects inside it.
    OpenGroupSelect();
    GetSelectionProperties(summary);
    if (bButtonTimeline)
        summary.m_nInt[3] = 0;
    OpenPropertiesPanel(summary, HasSelectedObject(), bButtonTimeline);
}

void CMainFrame::OnObjectsProperties()
{
    if (m_bPlaying)
        return;
    EndCurrentMode(0, 0);
    if (m_pPropertiesDlg && m_bPropertiesShown)
        CloseFloatingWindow();
    else
        ShowPropertiesDialog();
}

void CMainFrame::MapPropertiesPanelCommands()
{
    MapCommand(kObjectsProperties, [this] { OnObjectsProperties(); });
    MapMessage(kRefreshPanelLater, &CMainFrame::OnRefreshPanelLater);
    MapUpdate(kObjectsProperties, [this](CCmdUI* pCmdUI) {
        pCmdUI->Enable(!m_bPlaying);
        pCmdUI->SetCheck(m_pPropertiesDlg && m_bPropertiesShown ? 1 : 0);
    });
}
