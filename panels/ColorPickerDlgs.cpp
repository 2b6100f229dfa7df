/*
 * Runs the colour pickers from opening to reporting back. For a modeless one, Open closes what is
 * showing, builds the picker on the heap, which links it to its owner, and OpenIn claims the main
 * window's fill slot. OK, Cancel and the close box then meet in Close, which settles the outcome
 * once, asks the main window to close the picker and calls the owner if there still is one.
 * PostNcDestroy finally frees the slot and the object. The modal picker has no owner link: it
 * writes through references to its opener's variables.
 */
#include "panels/ColorPickerDlgs.h"

#include "app/MainFrame.h"
#include "common/ColorBtn.h"
#include "common/Globals.h"

IMPLEMENT_DYNAMIC(CModelessPickerDlg, CFillDlg)
IMPLEMENT_DYNAMIC(CPaletteColorDlg, CModelessPickerDlg)
IMPLEMENT_DYNAMIC(CShadowColorDlg, CModelessPickerDlg)
IMPLEMENT_DYNAMIC(CColorButtonDlg, CFillDlg)

// ---------------------------------------------------------------------------
// CPickerOwner

CPickerOwner::~CPickerOwner()
{
    // Only the back pointer is cleared; the picker stays open. Its Close later finds no owner and
    // so never calls into a destroyed object.
    if (m_pPicker)
        m_pPicker->m_pOwner = nullptr;
}

// ---------------------------------------------------------------------------
// CModelessPickerDlg

CModelessPickerDlg::CModelessPickerDlg(UINT nIDTemplate, COLORREF crColor, int nTransparency,
                                       CMainFrame* pMainFrame, CPickerOwner* pOwner)
    : CFillDlg(nIDTemplate, crColor, pMainFrame), m_pOwner(pOwner)
{
    SetTransparency(nTransparency);
    if (m_pOwner) {
        // An owner reports to one picker: an older one forgets it.
        if (CModelessPickerDlg* pOlder = m_pOwner->m_pPicker)
            pOlder->m_pOwner = nullptr;
        m_pOwner->m_pPicker = this;
    }
}

CModelessPickerDlg::~CModelessPickerDlg()
{
    Unlink();
}

void CModelessPickerDlg::Unlink()
{
    // The owner's pointer is cleared only while it names this picker, so the registration of a
    // newer picker survives the death of an older one.
    if (m_pOwner && m_pOwner->m_pPicker == this)
        m_pOwner->m_pPicker = nullptr;
    m_pOwner = nullptr;
}

BOOL CModelessPickerDlg::OpenIn(CMainFrame* pMainFrame, CWnd* pParent)
{
    if (!pMainFrame)
        return FALSE;
    // The slot is claimed before Create because the dialog's set-up runs inside that call and
    // should already find this picker registered. A failed Create undoes both fields.
    pMainFrame->m_bFillDlgOpen = 1;
    pMainFrame->m_pFillDlg = this;
    if (!Create(GetTemplateID(), pParent ? pParent : pMainFrame)) {
        pMainFrame->m_pFillDlg = nullptr;
        pMainFrame->m_bFillDlgOpen = 0;
        return FALSE;
    }
    ShowWindow(SW_SHOW);
    return TRUE;
}

void CModelessPickerDlg::Close(bool bChosen)
{
    // These two steps come before the settled check, so they run on every press, including a
    // repeated one.
    RestoreTool();
    CloseSliders();
    // A second press before the main window closed the window reports
    // nothing more.
    if (m_bSettled)
        return;
    // Set before the owner is called, so that a callback which leads back into Close cannot cause
    // a second report.
    m_bSettled = 1;
    EndDialog(bChosen ? IDOK : IDCANCEL);
    // Posted, not sent: the main window acts on it only when messages are next dispatched, so the
    // picker still exists for the report made below.
    if (m_pMainFrame)
        m_pMainFrame->PostMessage(WM_COMMAND, kCloseFillDialogCommand, 0);
    if (!m_pOwner)
        return;
    if (bChosen)
        ReportChoice();
    else
        ReportCancel();
}

void CModelessPickerDlg::OnOK()
{
    Close(true);
}

void CModelessPickerDlg::OnCancel()
{
    Close(false);
}

void CModelessPickerDlg::OnClose()
{
    Close(false);
}

void CModelessPickerDlg::PostNcDestroy()
{
    // The slot is emptied only if it still holds this picker; another dialog may have taken it
    // since.
    if (m_pMainFrame && m_pMainFrame->m_pFillDlg == this) {
        m_pMainFrame->m_pFillDlg = nullptr;
        m_pMainFrame->m_bFillDlgOpen = 0;
    }
    // The picker must therefore come from new, and no member may be touched after this line.
    delete this;
}

// ---------------------------------------------------------------------------
// CPaletteColorDlg

CPaletteColorDlg::CPaletteColorDlg(COLORREF crColor, int nTransparency, CMainFrame* pMainFrame, int nIndex,
                                   CPaletteColorOwner* pOwner)
    : CModelessPickerDlg(IDD, crColor, nTransparency, pMainFrame, pOwner), m_nIndex(nIndex)
{
}

CPaletteColorDlg* CPaletteColorDlg::Open(CMainFrame* pMainFrame, CWnd* pOpener, CPaletteColorOwner* pOwner,
                                         int nIndex, COLORREF crColor, int nTransparency)
{
    if (!pMainFrame)
        return nullptr;
    pMainFrame->CloseFillAndEffectDialogs();
    // The constructor already links the picker to pOwner, before a window exists. If opening
    // fails, the delete below breaks that link again through the destructor.
    auto* pDlg = new CPaletteColorDlg(crColor, nTransparency, pMainFrame, nIndex, pOwner);
    if (!pDlg->OpenIn(pMainFrame, pOpener)) {
        delete pDlg;
        return nullptr;
    }
    // The caller must not delete the result, since the picker frees itself when its window is
    // destroyed.
    return pDlg;
}

void CPaletteColorDlg::BuildControls()
{
    BuildRgbForm("Palette Color", true);
}

void CPaletteColorDlg::ReportChoice()
{
    // The cast holds because the constructor accepts only a CPaletteColorOwner, and Close calls
    // this only with an owner present.
    static_cast<CPaletteColorOwner*>(GetOwner())->PaletteColorChosen(m_nIndex, GetColor(), GetTransparency());
}

void CPaletteColorDlg::ReportCancel()
{
    static_cast<CPaletteColorOwner*>(GetOwner())->PaletteColorCancelled();
}

// ---------------------------------------------------------------------------
// CShadowColorDlg

CShadowColorDlg::CShadowColorDlg(COLORREF crColor, CMainFrame* pMainFrame, CShadowColorOwner* pOwner)
    : CModelessPickerDlg(IDD, crColor, 0, pMainFrame, pOwner)
{
}

CShadowColorDlg* CShadowColorDlg::Open(CMainFrame* pMainFrame, CShadowColorOwner* pOwner, COLORREF crColor)
{
    if (!pMainFrame)
        return nullptr;
    // The drop shadow window that asks stays open.
    pMainFrame->CloseFillDialog();
    auto* pDlg = new CShadowColorDlg(crColor, pMainFrame, pOwner);
    // With no parent passed, the picker becomes a window of the main window, not of the one that
    // asked.
    if (!pDlg->OpenIn(pMainFrame)) {
        delete pDlg;
        return nullptr;
    }
    return pDlg;
}

void CShadowColorDlg::BuildControls()
{
    BuildRgbForm("Drop Shadow Color", false);
    // The sliders window keeps its transparency slider here.
    m_nAdjustTemplate = CColorAdjust::kTemplate;
}

void CShadowColorDlg::ReportChoice()
{
    static_cast<CShadowColorOwner*>(GetOwner())->ShadowColorChosen(GetColor());
}

// ---------------------------------------------------------------------------
// CColorButtonDlg

CColorButtonDlg::CColorButtonDlg(COLORREF& crColor, int& nTransparency, CColorBtn* pButton, CWnd* pParent)
    : CFillDlg(IDD, crColor, pParent), m_crTarget(crColor), m_nTargetTransparency(nTransparency),
      m_pButton(pButton)
{
    SetTransparency(nTransparency);
}

INT_PTR CColorButtonDlg::Pick(CWnd* pOpener, COLORREF& crColor, int& nTransparency, CColorBtn* pButton)
{
    // One fill dialog at a time.
    if (CMainFrame* pMainFrame = QxGetMainFrame())
        pMainFrame->CloseFillDialog();
    // The picker keeps references to crColor and nTransparency. Both outlive it because DoModal
    // returns only after the dialog has ended.
    CColorButtonDlg picker(crColor, nTransparency, pButton, pOpener);
    return picker.DoModal();
}

void CColorButtonDlg::BuildControls()
{
    BuildRgbForm("Line Color", true);
}

void CColorButtonDlg::OnOK()
{
    RestoreTool();
    CloseSliders();
    // These assignments go through the references straight into the opener's variables. Nothing is
    // written before OK, which is why Cancel needs no undo.
    m_crTarget = GetColor();
    m_nTargetTransparency = GetTransparency();
    if (m_pButton) {
        m_pButton->SetColor(m_crTarget);
        m_pButton->SetTransparency(m_nTargetTransparency);
        if (m_pButton->GetSafeHwnd())
            m_pButton->Invalidate();
    }
    EndDialog(IDOK);
}
