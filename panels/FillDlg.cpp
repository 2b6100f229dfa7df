#include "panels/FillDlg.h"

#include "app/MainFrame.h"
#include "common/ColorModel.h"
#include "common/ColorSample.h"
#include "model/Gradient.h"
#include "model/Marker.h"
#include "platform/Cursor.h"

#include <algorithm>
#include <cstdlib>
#include <string>

IMPLEMENT_DYNAMIC(CFillDlg, CDialog)
IMPLEMENT_DYNAMIC(CBasicColorNoTransDlg, CFillDlg)

namespace {

// The leading decimal number of a text, as atoi reads it.
int LeadingNumber(const CString& text)
{
    return std::atoi(text.GetString());
}

// 8-bit transparency as a percentage, and back.
int PercentOf(int nTransparency)
{
    return static_cast<int>(nTransparency * 100 / 255.0 + 0.5);
}

constexpr UINT kEyedropperCursor = 174;

} // namespace

CFillDlg::CFillDlg(UINT nIDTemplate, COLORREF crColor, CWnd* pParentWnd)
    : CDialog(nIDTemplate, pParentWnd), m_crColor(crColor), m_pMainFrame(dynamic_cast<CMainFrame*>(pParentWnd))
{
    if (m_pMainFrame) {
        m_nSavedTool = m_pMainFrame->m_nCurrentTool;
        m_hSavedCursor = m_pMainFrame->m_hCurrentCursor;
    }
    MapCommand(IDC_SLIDERS, &CFillDlg::OnSlidersButton);
    MapCommand(CColorAdjust::kCloseCommand, &CFillDlg::OnCloseColorAdjust);
    MapNotifyRange(UDN_DELTAPOS, kIdTransparencySpin, kIdTransparencySpin, &CFillDlg::OnFieldSpin);
    MapNotifyRange(UDN_DELTAPOS, kIdRedSpin, kIdBlueSpin, &CFillDlg::OnFieldSpin);
    MapNotifyRange(EN_CHANGE, kIdRed, kIdTransparency, &CFillDlg::OnFieldEdited);
}

CFillDlg::~CFillDlg()
{
    CloseColorAdjust();
    for (int i = 0; i < m_Markers.GetSize(); ++i)
        delete m_Markers.GetAt(i);
    m_Markers.RemoveAll();
}

BOOL CFillDlg::OnInitDialog()
{
    const BOOL bResult = CDialog::OnInitDialog();
    // A few of the main window's keys work here too.
    CMainFrame::PassKeysToMainFrame(this);
    if (m_bRgbForm) {
        const UINT edits[4] = {kIdRed, kIdGreen, kIdBlue, kIdTransparency};
        for (int i = 0; i < 4; ++i) {
            if (!m_FieldSpins[i].GetSafeHwnd())
                continue;
            m_FieldSpins[i].SetRange(0, 255);
            m_FieldSpins[i].SetBuddy(GetDlgItem(static_cast<int>(edits[i])));
            CString text;
            GetDlgItemText(static_cast<int>(edits[i]), text);
            m_FieldSpins[i].SetPos(LeadingNumber(text));
        }
        ApplyEditedColor(0);
    }
    return bResult;
}

void CFillDlg::OnDestroy()
{
    // The sliders window goes with the dialog.
    CloseColorAdjust();
    CDialog::OnDestroy();
}

int CFillDlg::GetTransparency() const
{
    // A percentage nobody changed gives back the exact value it came from
    // (1 of 255 shows as 0 % but stays 1).
    if (m_nExactTransparency >= 0 && PercentOf(m_nExactTransparency) == m_nTransparency)
        return m_nExactTransparency;
    return QxTransparencyFromPercent(m_nTransparency);
}

void CFillDlg::SetTransparency(int nTransparency)
{
    m_nExactTransparency = nTransparency;
    m_nTransparency = PercentOf(nTransparency);
}

void CFillDlg::TakePickedColor(COLORREF crColor, int nTransparency)
{
    m_crColor = crColor;
    SetTransparency(nTransparency);
}

void CFillDlg::ShowSolidSample()
{
    if (m_pSample)
        m_pSample->SetColor(m_crColor, GetTransparency());
    RepaintSample();
}

void CFillDlg::StartGrabTool(UINT nTool)
{
    CloseSliders();
    if (!m_pMainFrame)
        return;
    m_pMainFrame->m_nCurrentTool = static_cast<int>(nTool);
    m_pMainFrame->m_nCurrentOverlay = 0;
    m_pMainFrame->m_hCurrentCursor = AfxLoadCursor(kEyedropperCursor);
}

void CFillDlg::RestoreTool()
{
    if (!m_pMainFrame)
        return;
    if (m_pMainFrame->m_nCurrentTool == 700 || m_pMainFrame->m_nCurrentTool == 701) {
        m_pMainFrame->m_nCurrentTool = m_nSavedTool;
        m_pMainFrame->m_hCurrentCursor = m_hSavedCursor;
    }
}

void CFillDlg::TakePickedGradient(const CGradient& gradient)
{
    m_pPickedGradient.reset(gradient.Clone());
}

// ---------------------------------------------------------------------------
// The sliders window

void CFillDlg::ToggleColorAdjust(CColorFields* pPage, COLORREF crColor, int nPercent, UINT nTemplate, CWnd* pButton)
{
    if (m_bColorAdjustOpen || m_pColorAdjust) {
        CloseColorAdjust();
        return;
    }
    CRect rcButton;
    if (pButton && pButton->GetSafeHwnd())
        pButton->GetWindowRect(&rcButton);
    auto* pAdjust = new CColorAdjust(nTemplate, pPage, this, crColor, nPercent, rcButton.right, rcButton.bottom);
    m_pColorAdjust = pAdjust;
    m_bColorAdjustOpen = 1;
    if (!pAdjust->Create(nTemplate, pPage ? pPage->GetFieldsWindow() : this)) {
        m_pColorAdjust = nullptr;
        m_bColorAdjustOpen = 0;
        delete pAdjust;
        return;
    }
    pAdjust->ShowWindow(SW_SHOW);
}

void CFillDlg::CloseColorAdjust()
{
    m_bColorAdjustOpen = 0;
    if (CColorAdjust* pAdjust = m_pColorAdjust) {
        m_pColorAdjust = nullptr;
        // The window deletes itself when destroyed.
        if (pAdjust->GetSafeHwnd())
            pAdjust->DestroyWindow();
        else
            delete pAdjust;
    }
}

void CFillDlg::ForgetColorAdjust(CColorAdjust* pAdjust)
{
    if (m_pColorAdjust == pAdjust) {
        m_pColorAdjust = nullptr;
        m_bColorAdjustOpen = 0;
    }
}

void CFillDlg::OnCloseColorAdjust()
{
    CloseColorAdjust();
}

void CFillDlg::OnSlidersButton()
{
    if (!m_bRgbForm)
        return;
    ToggleColorAdjust(this, RGB(GetColorField(kRed), GetColorField(kGreen), GetColorField(kBlue)),
                      m_bFormTransparency ? GetColorField(kTransparency) : 0, m_nAdjustTemplate,
                      GetDlgItem(IDC_SLIDERS));
}

// ---------------------------------------------------------------------------
// Gradient stops

void CFillDlg::RemoveMarker(int nIndex)
{
    if (nIndex < 0 || nIndex >= m_Markers.GetSize())
        return;
    delete m_Markers.GetAt(nIndex);
    m_Markers.RemoveAt(nIndex);
}

void CFillDlg::EnsureDefaultStops()
{
    if (m_Markers.GetSize() > 0)
        return;
    for (int i = 0; i < 2; ++i) {
        auto* pStop = new CMarker;
        pStop->m_fPosition = static_cast<float>(i);
        pStop->m_crColor = i == 0 ? RGB(255, 255, 255) : RGB(0, 0, 0);
        pStop->m_nTransparency = 0;
        m_Markers.Add(pStop);
    }
}

void CFillDlg::RepaintSample()
{
    if (m_pSample && m_pSample->GetSafeHwnd())
        m_pSample->Invalidate();
}

// ---------------------------------------------------------------------------
// The plain colour form

void CFillDlg::BuildRgbForm(LPCTSTR lpszCaption, bool bTransparency)
{
    m_bRgbForm = 1;
    m_bFormTransparency = bTransparency;
    if (!bTransparency)
        m_nAdjustTemplate = CColorAdjust::kTemplateNoTransparency;
    SetTemplate(lpszCaption, 150, 92);
    const struct
    {
        const char* label;
        UINT nID;
        UINT nSpin;
    } fields[] = {{"Red", kIdRed, kIdRedSpin},
                  {"Green", kIdGreen, kIdGreenSpin},
                  {"Blue", kIdBlue, kIdBlueSpin},
                  {"Transparency", kIdTransparency, kIdTransparencySpin}};
    int y = 7;
    int i = 0;
    for (const auto& field : fields) {
        if (field.nID == kIdTransparency && !bTransparency)
            break;
        AddStatic(field.label, IDC_STATIC, 7, y + 2, 46, 8);
        AddEdit(field.nID, 56, y, 30, 14);
        CRect rc(76, y, 86, y + 14);
        MapDialogRect(&rc);
        m_FieldSpins[i++].Create(WS_CHILD | WS_VISIBLE, rc, this, field.nSpin);
        y += 18;
    }
    AddButton("OK", IDOK, 93, 7, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 93, 24, 50, 14);
    AddButton("Sliders...", IDC_SLIDERS, 93, 41, 50, 14)->SetTip("RGB and HSL Sliders");
    m_pFormSample = std::make_unique<CColorSample>();
    CRect rcSample(93, 60, 143, 85);
    MapDialogRect(&rcSample);
    m_pFormSample->Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, rcSample, this, kIdSample);
    m_pFormSample->SetFillDialog(this);
    m_pSample = m_pFormSample.get();
}

void CFillDlg::ExchangeRgb(CDataExchange* pDX, int& nRed, int& nGreen, int& nBlue, int* pTransparency)
{
    const struct
    {
        UINT nID;
        int* pValue;
    } fields[] = {{kIdRed, &nRed}, {kIdGreen, &nGreen}, {kIdBlue, &nBlue}, {kIdTransparency, pTransparency}};
    for (const auto& field : fields) {
        if (!field.pValue)
            break;
        DDX_Text(pDX, static_cast<int>(field.nID), *field.pValue);
        DDV_MinMaxInt(pDX, *field.pValue, 0, 255);
    }
}

int CFillDlg::GetColorField(int nField) const
{
    static constexpr UINT edits[4] = {kIdRed, kIdGreen, kIdBlue, kIdTransparency};
    if (nField < 0 || nField > 3 || !GetDlgItem(static_cast<int>(edits[nField])))
        return 0;
    CString text;
    GetDlgItemText(static_cast<int>(edits[nField]), text);
    const int nValue = LeadingNumber(text);
    // The form's transparency field holds 0-255; the fields speak percent.
    return nField == kTransparency ? PercentOf(nValue) : nValue;
}

void CFillDlg::SetColorField(int nField, int nValue)
{
    static constexpr UINT edits[4] = {kIdRed, kIdGreen, kIdBlue, kIdTransparency};
    if (nField < 0 || nField > 3 || !GetDlgItem(static_cast<int>(edits[nField])))
        return;
    if (nField == kTransparency)
        nValue = QxTransparencyFromPercent(nValue);
    SetDlgItemText(static_cast<int>(edits[nField]), CString(std::to_string(nValue).c_str()));
    if (m_FieldSpins[nField].GetSafeHwnd())
        m_FieldSpins[nField].SetPos(nValue & 0xFFFF);
}

void CFillDlg::ApplyEditedColor(BOOL /*bRefreshCode*/)
{
    if (!m_bRgbForm || !m_pSample)
        return;
    // The form shows what is typed; the dialog's colour is taken on OK.
    const COLORREF cr = RGB(std::clamp(GetColorField(kRed), 0, 255), std::clamp(GetColorField(kGreen), 0, 255),
                            std::clamp(GetColorField(kBlue), 0, 255));
    const int nPercent = m_bFormTransparency ? std::clamp(GetColorField(kTransparency), 0, 100) : 0;
    m_pSample->SetColor(cr, QxTransparencyFromPercent(nPercent));
    RepaintSample();
}

void CFillDlg::OnFieldSpin(UINT nID)
{
    const int nField = nID == kIdTransparencySpin ? kTransparency : static_cast<int>(nID - kIdRedSpin);
    static constexpr UINT edits[4] = {kIdRed, kIdGreen, kIdBlue, kIdTransparency};
    CString text;
    GetDlgItemText(static_cast<int>(edits[nField]), text);
    const int nValue = std::clamp(LeadingNumber(text) + m_FieldSpins[nField].GetLastDelta(), 0, 255);
    SetDlgItemText(static_cast<int>(edits[nField]), CString(std::to_string(nValue).c_str()));
    ApplyEditedColor(1);
}

void CFillDlg::OnFieldEdited(UINT /*nID*/)
{
    ApplyEditedColor(1);
}

// ---------------------------------------------------------------------------
// CBasicColorNoTransDlg

void CBasicColorNoTransDlg::BuildControls()
{
    BuildRgbForm("Color Option", false);
}

void CBasicColorNoTransDlg::DoDataExchange(CDataExchange* pDX)
{
    CFillDlg::DoDataExchange(pDX);
    ExchangeRgb(pDX, m_nRed, m_nGreen, m_nBlue);
}

void CBasicColorNoTransDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    m_crColor = RGB(m_nRed, m_nGreen, m_nBlue);
    EndDialog(IDOK);
}
