/*
 * Shows a key frame in a small window filled by one owner-drawn button. The constructor keeps only
 * the anchor's top-right corner, OnInitDialog places the window from it, and PaintPreview draws
 * the picture on request.
 */
#include "app/ViewFrameDlg.h"

#include "model/KeyFrame.h"
#include "platform/Controls.h"

IMPLEMENT_DYNAMIC(CViewFrame, CDialog)

CViewFrame::CViewFrame(CKeyFrame* pKeyFrame, const CString& caption, const CRect& rcAnchor, CWnd* pParent)
    : CDialog(IDD, pParent), m_pKeyFrame(pKeyFrame), m_strCaption(caption), m_anchor(rcAnchor.right, rcAnchor.top)
{
}

void CViewFrame::BuildControls()
{
    SetTemplate("", 153, 63);
    AddButton("", IDC_FRAME, 2, 2, 150, 60, BS_OWNERDRAW);
}

void CViewFrame::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_FRAME, m_btnFrame);
}

BOOL CViewFrame::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Makes this window the button's preview owner, whose PaintPreview supplies the picture.
    m_btnFrame.SetOwner(this);
    SetWindowText(m_strCaption);
    // Just above and to the right of the button that opened it.
    CRect rcClient;
    GetClientRect(&rcClient);
    // With the anchor's top at 400 and a client height of 120, the window's top lands at 275.
    // SWP_NOSIZE makes the two zero sizes count for nothing.
    SetWindowPos(nullptr, m_anchor.x, m_anchor.y - rcClient.Height() - 5, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
}

void CViewFrame::PaintPreview(CPreviewMovieBtn* pButton)
{
    if (m_pKeyFrame && pButton)
        m_pKeyFrame->PaintFitted(&pButton->GetSurface(), nullptr);
}
