/*
 * Carries a colour from a modeless window to the document through a shared preview, apply and
 * revert flow. CPreviewColorDlg owns the flow; the two derived windows supply PreviewFill,
 * ApplyFill and RevertFill for the background or for the border in the current key frame. OK,
 * Cancel and the close box all go through Close, which settles the colour and posts the closing
 * command. m_bSettled keeps OnDestroy from undoing what Close has settled. The object deletes
 * itself, so it has to be created with new.
 */
#include "panels/ColorWindowDlgs.h"

#include "app/MainFrame.h"
#include "app/ZivDoc.h"
#include "model/KeyFrame.h"
#include "tools/GlobalOps.h"

IMPLEMENT_DYNAMIC(CPreviewColorDlg, CFillDlg)
IMPLEMENT_DYNAMIC(CBackgroundColorDlg, CPreviewColorDlg)
IMPLEMENT_DYNAMIC(CBorderColorDlg, CPreviewColorDlg)

namespace {


CKeyFrame* CurrentKeyFrame(CMainFrame* f)
{
    CZivDoc* pDoc = f ? f->GetDocument() : nullptr;
    return pDoc ? pDoc->GetKeyFrame(f->m_nCurrentKeyFrame) : nullptr;
}

} // namespace

// ---------------------------------------------------------------------------
// CPreviewColorDlg

CPreviewColorDlg::CPreviewColorDlg(UINT nIDTemplate, COLORREF crColor, int nTransparency, CMainFrame* pMainFrame)
    : CFillDlg(nIDTemplate, crColor, pMainFrame)
{
    SetTransparency(nTransparency);
    MapCommand(IDC_PREVIEW, &CPreviewColorDlg::OnPreview);
}

void CPreviewColorDlg::BuildPreviewForm(LPCTSTR lpszCaption, bool bTransparency)
{
    BuildRgbForm(lpszCaption, bTransparency);
    AddButton("Preview", IDC_PREVIEW, 283, 86, 50, 14);
}

void CPreviewColorDlg::OnPreview()
{
    CloseSliders();
    PreviewFill();
    m_bPreviewed = 1;
    if (m_pMainFrame)
        m_pMainFrame->InvalidateView(TRUE);
}

void CPreviewColorDlg::Close(bool bApply)
{
    RestoreTool();
    CloseSliders();
    if (bApply) {
        // Without this mark the OnDestroy that follows would revert a previewed colour that has
        // just been applied.
        m_bSettled = 1;
        ApplyFill();
    } else if (m_bPreviewed && !m_bSettled) {
        m_bSettled = 1;
        RevertFill();
    }
    OnClosing();
    if (m_pMainFrame) {
        m_pMainFrame->InvalidateView(TRUE);
        // Posted rather than sent, so this handler returns before the main window acts on the
        // command. PostNcDestroy deletes the object, and Close must not still be running then.
        m_pMainFrame->PostMessage(WM_COMMAND, kCloseFillDialogCommand, 0);
    }
}

void CPreviewColorDlg::OnOK()
{
    Close(true);
}

void CPreviewColorDlg::OnCancel()
{
    Close(false);
}

void CPreviewColorDlg::OnClose()
{
    Close(false);
}

void CPreviewColorDlg::OnDestroy()
{
    // Closed by the main window with a preview showing: it goes back.
    if (m_bPreviewed && !m_bSettled) {
        m_bSettled = 1;
        RevertFill();
    }
    CFillDlg::OnDestroy();
}

void CPreviewColorDlg::PostNcDestroy()
{
    // The slot is cleared only while it still points here, so another window that has taken it
    // stays registered.
    if (m_pMainFrame && m_pMainFrame->m_pFillDlg == this) {
        m_pMainFrame->m_pFillDlg = nullptr;
        m_pMainFrame->m_bFillDlgOpen = 0;
    }
    delete this;
}

// ---------------------------------------------------------------------------
// CBackgroundColorDlg

CBackgroundColorDlg::CBackgroundColorDlg(COLORREF crColor, CMainFrame* pMainFrame)
    : CPreviewColorDlg(IDD, crColor, 0, pMainFrame)
{
    m_nAdjustTemplate = CColorAdjust::kTemplateNoTransparency;
}

void CBackgroundColorDlg::BuildControls()
{
    BuildPreviewForm("Background Color", false);
}

void CBackgroundColorDlg::PreviewFill()
{
    CZivDoc* pDoc = m_pMainFrame ? m_pMainFrame->GetDocument() : nullptr;
    if (!pDoc)
        return;
    // Only the first preview saves the colour. On a white background, previews of red and then
    // blue still leave white in m_crSaved for Cancel.
    if (!m_bSaved) {
        m_crSaved = pDoc->m_crBackground;
        m_bSaved = 1;
    }
    pDoc->m_crBackground = m_crColor;
}

void CBackgroundColorDlg::RevertFill()
{
    CZivDoc* pDoc = m_pMainFrame ? m_pMainFrame->GetDocument() : nullptr;
    if (pDoc && m_bSaved)
        pDoc->m_crBackground = m_crSaved;
}

// After a preview the document already holds the new colour, so the comparison uses m_crSaved:
// white previewed and applied as red still marks the project as modified.
void CBackgroundColorDlg::ApplyFill()
{
    CZivDoc* pDoc = m_pMainFrame ? m_pMainFrame->GetDocument() : nullptr;
    if (!pDoc)
        return;
    // An unchanged colour is no change of the project.
    const COLORREF crBefore = m_bSaved ? m_crSaved : pDoc->m_crBackground;
    pDoc->m_crBackground = m_crColor;
    if (crBefore != m_crColor)
        pDoc->SetModifiedFlag(TRUE);
}

void CBackgroundColorDlg::OnClosing()
{
    if (m_pMainFrame) {
        m_pMainFrame->m_nCurrentTool = 0;
        m_pMainFrame->SelectDefaultTool();
    }
}

// ---------------------------------------------------------------------------
// CBorderColorDlg

CBorderColorDlg::CBorderColorDlg(COLORREF crColor, int nTransparency, CMainFrame* pMainFrame)
    : CPreviewColorDlg(IDD, crColor, nTransparency, pMainFrame)
{
}

void CBorderColorDlg::BuildControls()
{
    BuildPreviewForm("Line Color", true);
}

void CBorderColorDlg::PreviewFill()
{
    if (CKeyFrame* pFrame = CurrentKeyFrame(m_pMainFrame)) {
        m_Preview.crColor = m_crColor;
        m_Preview.nTransparencyPercent = GetTransparencyPercent();
        pFrame->ApplyBorderPreview(m_Preview);
    }
}

void CBorderColorDlg::RevertFill()
{
    if (CKeyFrame* pFrame = CurrentKeyFrame(m_pMainFrame))
        pFrame->RestoreBorder();
}

void CBorderColorDlg::ApplyFill()
{
    CMainFrame* f = m_pMainFrame;
    if (!f)
        return;
    // The edit records the lines as they were before any preview.
    if (IsPreviewed())
        RevertFill();
    // Both values must be in the main window before ApplyLineColorToSelection, which is given no
    // arguments.
    f->m_crBorderColor = m_crColor;
    f->m_nBorderTransparency = GetTransparency();
    f->ApplyLineColorToSelection();
}
