#include "app/DocumentationDlg.h"

#include "app/ZivApp.h"
#include "platform/Controls.h"
#include "platform/DC.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CDocumentationDlg, CResizingDialog)

namespace {

// The font quality that draws the text as the screen shows it.
constexpr BYTE kProofQuality = 2;

} // namespace

CDocumentationDlg::CDocumentationDlg(const CString& text, CWnd* pParent)
    : CResizingDialog(IDD, pParent), m_strText(text)
{
    // The text grows with the window; the buttons keep to its right edge.
    SetControlInfo(IDC_TEXT, ANCHOR_SIZE_X | ANCHOR_SIZE_Y);
    SetControlInfo(IDOK, ANCHOR_MOVE_X);
    SetControlInfo(IDCANCEL, ANCHOR_MOVE_X);
}

void CDocumentationDlg::BuildControls()
{
    SetTemplate("Documentation", 293, 163);
    AddEdit(IDC_TEXT, 7, 7, 222, 149,
            ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL | WS_BORDER);
    AddButton("OK", IDOK, 236, 7, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 236, 24, 50, 14);
}

void CDocumentationDlg::DoDataExchange(CDataExchange* pDX)
{
    CResizingDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_TEXT, m_strText);
    DDV_MaxChars(pDX, m_strText, kMaxChars);
}

BOOL CDocumentationDlg::OnInitDialog()
{
    CResizingDialog::OnInitDialog();
    // The script font of the preferences, at its size in points.
    if (const CZivApp* pApp = QxGetZivApp()) {
        CDC screen;
        LOGFONT lf{};
        lf.lfHeight = -((pApp->nScriptFontSize * screen.GetDeviceCaps(LOGPIXELSY) + 36) / 72);
        lf.lfWeight = pApp->nScriptFontWeight;
        lf.lfCharSet = pApp->m_nFontCharSet;
        lf.lfQuality = kProofQuality;
        std::strncpy(lf.lfFaceName, pApp->m_strUiFontName, LF_FACESIZE - 1);
        if (m_font.CreateFontIndirect(&lf))
            if (CWnd* pText = GetDlgItem(IDC_TEXT))
                pText->SetFont(&m_font);
    }
    if (auto* pText = dynamic_cast<CEdit*>(GetDlgItem(IDC_TEXT)))
        pText->LimitText(kMaxChars);
    CenterWindow();
    return TRUE;
}
