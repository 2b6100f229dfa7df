/*
 * Edits one solid colour in number fields, a hex field and a clickable palette picture, and passes
 * changes on to the owning fill dialog. Typed, spun and clicked values go into the number fields
 * first; ApplyEditedColor then reads those fields, stores the result in the dialog, shows it in
 * the sample and rewrites the hex text. SetColorAndTransparency sets the dialog first and the
 * fields after it. The page raises m_bUpdating around its own writes, because they send the same
 * change notices as typing, and the edit handlers return at once while it is above zero.
 */
#include "panels/FillColorPage.h"

#include "common/ColorModel.h"
#include "common/ControlPaint.h"
#include "panels/ColorSample.h"
#include "panels/FillDlg.h"
#include "platform/Cursor.h"
#include "platform/MessageBox.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>

IMPLEMENT_DYNAMIC(CColorPalettePicture, CPaintedButton)
IMPLEMENT_DYNAMIC(CFillColorPage, CFillPage)

CString QxHexColorText(COLORREF cr)
{
    char text[8];
    // Eight bytes hold the hash, six digits and the closing zero. RGB(10, 11, 12) gives #0A0B0C.
    std::snprintf(text, sizeof text, "#%02X%02X%02X", GetRValue(cr), GetGValue(cr), GetBValue(cr));
    return CString(text);
}

// Writes cr only for kColor, so the caller's value survives the other results. The length is
// tested first: #12 is incomplete, while 1234567 gets as far as the missing hash.
QxHexColor QxParseHexColor(const CString& text, COLORREF& cr)
{
    if (text.GetLength() != 7)
        return QxHexColor::kIncomplete;
    const std::string s(text.GetString());
    if (s[0] != '#')
        return QxHexColor::kNoHash;
    for (int i = 1; i < 7; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(s[i])))
            return QxHexColor::kBadDigit;
    // Reads two digits as one byte: in #0A0B0C the pairs at 1, 3 and 5 give 10, 11 and 12. The
    // digit check above keeps stoi from throwing.
    const auto pair = [&](int i) { return static_cast<int>(std::stoi(s.substr(i, 2), nullptr, 16)); };
    cr = RGB(pair(1), pair(3), pair(5));
    return QxHexColor::kColor;
}

// ---------------------------------------------------------------------------
// CColorPalettePicture

void CColorPalettePicture::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    const CRect rc(lpDrawItemStruct->rcItem);
    const int W = rc.Width(), H = rc.Height();
    if (W <= 0 || H <= 0)
        return;
    if (!m_Picture.IsLoaded())
        m_Picture.LoadBitmap(kPicture);
    // The surface is kept after painting because GetShownColor answers clicks from it, so it has
    // to follow the control's size.
    if (!m_Surface.GetBits())
        m_Surface.Create(W, H);
    else
        m_Surface.EnsureSize(W, H);
    if (!m_Surface.GetBits() || !m_Surface.HasSize(W, H))
        return;
    m_Surface.FillColor(QxEdgeColors::Face());
    // The picture stretched over the control.
    const int pw = m_Picture.GetWidth(), pictureHeight = m_Picture.GetHeight();
    if (pw > 0 && pictureHeight > 0) {
        for (int y = 0; y < H; ++y) {
            // Nearest-pixel scaling in whole numbers: with a picture 50 rows high on a control of
            // 100, row 99 reads picture row 49.
            const int v = std::min(pictureHeight - 1, y * pictureHeight / H);
            for (int x = 0; x < W; ++x)
                m_Surface.SetPixel(x, y, m_Picture.GetPixel(std::min(pw - 1, x * pw / W), v));
        }
    }
    lpDrawItemStruct->hDC->BitBlt(0, 0, W, H, m_Surface.GetDC(), 0, 0, SRCCOPY);
}

COLORREF CColorPalettePicture::GetShownColor(CPoint point) const
{
    // The top byte of kNoColor is set, which no RGB value has, so white (0x00FFFFFF) is not
    // mistaken for it.
    if (!m_Surface.GetBits() || !m_Surface.IsInside(point.x, point.y))
        return kNoColor;
    return m_Surface.GetPixel(point.x, point.y);
}

void CColorPalettePicture::OnLButtonDown(UINT /*nFlags*/, CPoint point)
{
    const COLORREF cr = GetShownColor(point);
    if (cr != kNoColor && m_pPage)
        m_pPage->TakeColor(cr);
}

void CColorPalettePicture::OnMouseMove(UINT /*nFlags*/, CPoint /*point*/)
{
    SetCursor(AfxLoadCursor(kEyedropperCursor));
}

// ---------------------------------------------------------------------------
// CFillColorPage

CFillColorPage::CFillColorPage(CFillDlg* pFillDlg) : CFillPage(IDD, pFillDlg)
{
    // The handlers subtract the first id of a range to get the field number, so the red, green and
    // blue ids must stay consecutive and in field order. Transparency has its own id and is mapped
    // separately.
    MapNotifyRange(UDN_DELTAPOS, IDC_RED_SPIN, IDC_BLUE_SPIN, &CFillColorPage::OnFieldSpin);
    MapNotifyRange(UDN_DELTAPOS, IDC_TRANSPARENCY_SPIN, IDC_TRANSPARENCY_SPIN, &CFillColorPage::OnFieldSpin);
    MapNotifyRange(EN_CHANGE, IDC_RED, IDC_BLUE, &CFillColorPage::OnFieldEdited);
    MapNotifyRange(EN_CHANGE, IDC_TRANSPARENCY, IDC_TRANSPARENCY, &CFillColorPage::OnFieldEdited);
    MapNotify(EN_CHANGE, IDC_HEX, &CFillColorPage::OnHexEdited);
    MapCommand(CFillDlg::IDC_SLIDERS, &CFillColorPage::OnSlidersButton);
    MapCommand(IDC_GRAB, &CFillColorPage::OnGrabButton);
}

CFillColorPage::~CFillColorPage() = default;

void CFillColorPage::BuildControls()
{
    SetTemplate("", 275, 103, WS_CHILD | WS_VISIBLE);
    AddColorFields(7, 4);
    AddStatic("HTML", IDC_STATIC, 7, 71, 50, 8);
    AddEdit(IDC_HEX, 59, 68, 44, 14, ES_AUTOHSCROLL | WS_BORDER)->SetTip("HTML Hex Color");
    AddButton("Sliders...", CFillDlg::IDC_SLIDERS, 7, 86, 46, 14)->SetTip("RGB and HSL Sliders");
    AddButton("Grab", IDC_GRAB, 57, 86, 46, 14)->SetTip("Grab Color from Other Shapes");
    CRect rc(112, 4, 270, 98);
    MapDialogRect(&rc);
    m_Palette.Create("", WS_CHILD | WS_VISIBLE, rc, this, IDC_PALETTE);
    m_Palette.SetPage(this);
}

BOOL CFillColorPage::OnInitDialog()
{
    CFillPage::OnInitDialog();
    if (m_pFillDlg) {
        const COLORREF cr = m_pFillDlg->GetColor();
        // Without the guard, filling red would run OnFieldEdited, which would overwrite the
        // dialog's transparency from a field that is not filled yet.
        ++m_bUpdating;
        SetColorField(kRed, GetRValue(cr));
        SetColorField(kGreen, GetGValue(cr));
        SetColorField(kBlue, GetBValue(cr));
        SetColorField(kTransparency, std::clamp(m_pFillDlg->GetTransparencyPercent(), 0, 100));
        --m_bUpdating;
    }
    InitColorFields();
    // ApplyEditedColor tests the same flag, so the hidden field never reaches the dialog.
    if (m_pFillDlg && m_pFillDlg->m_bNoTransparency) {
        for (UINT nID : {IDC_TRANSPARENCY, IDC_TRANSPARENCY_SPIN}) {
            if (CWnd* p = GetDlgItem(static_cast<int>(nID))) {
                p->ShowWindow(SW_HIDE);
                p->EnableWindow(FALSE);
            }
        }
        HideFieldLabel(kTransparency);
    }
    if (m_pFillDlg && m_pFillDlg->m_bNoPreview) {
        if (CWnd* p = GetDlgItem(IDC_GRAB)) {
            p->ShowWindow(SW_HIDE);
            p->EnableWindow(FALSE);
        }
    }
    WriteHex();
    // The callback captures this, so it must not be called once the page is gone.
    m_MouseWatch.Watch(this, nullptr, [this](UINT nFlags, CPoint point) { OnPageMouseMove(nFlags, point); });
    return TRUE;
}

void CFillColorPage::WriteHex()
{
    // Clamped here as well, because a field can hold an out-of-range number while it is being
    // typed.
    const COLORREF cr = RGB(std::clamp(GetColorField(kRed), 0, 255), std::clamp(GetColorField(kGreen), 0, 255),
                            std::clamp(GetColorField(kBlue), 0, 255));
    ++m_bUpdating;
    SetDlgItemText(IDC_HEX, QxHexColorText(cr));
    --m_bUpdating;
}

void CFillColorPage::ApplyEditedColor(BOOL bRefreshCode)
{
    if (!m_pFillDlg)
        return;
    const COLORREF cr = RGB(std::clamp(GetColorField(kRed), 0, 255) & 0xFF,
                            std::clamp(GetColorField(kGreen), 0, 255) & 0xFF,
                            std::clamp(GetColorField(kBlue), 0, 255) & 0xFF);
    m_pFillDlg->SetColor(cr);
    // A dialog without transparency keeps the value it has; the hidden field is not read.
    if (!m_pFillDlg->m_bNoTransparency)
        m_pFillDlg->SetTransparencyPercent(std::clamp(GetColorField(kTransparency), 0, 100));
    m_pFillDlg->ShowSolidSample();
    if (bRefreshCode)
        WriteHex();
}

// The caller's values go to the dialog directly instead of being read back from the fields. The
// guard keeps the four field writes from sending half-changed colours to the dialog.
void CFillColorPage::SetColorAndTransparency(COLORREF cr, int nPercent)
{
    if (!m_pFillDlg)
        return;
    m_pFillDlg->SetColor(cr);
    m_pFillDlg->SetTransparencyPercent(nPercent);
    ++m_bUpdating;
    SetColorField(kRed, GetRValue(cr));
    SetColorField(kGreen, GetGValue(cr));
    SetColorField(kBlue, GetBValue(cr));
    SetColorField(kTransparency, std::clamp(nPercent, 0, 100));
    --m_bUpdating;
    WriteHex();
    m_pFillDlg->SetColor(cr);
    m_pFillDlg->ShowSolidSample();
}

// ApplyEditedColor then sends all four fields back, so the colour that counts afterwards is the
// one in the fields, not one set only in the dialog.
void CFillColorPage::RefreshTransparency()
{
    if (!m_pFillDlg)
        return;
    ++m_bUpdating;
    SetColorField(kTransparency, std::clamp(m_pFillDlg->GetTransparencyPercent(), 0, 100));
    --m_bUpdating;
    ApplyEditedColor(1);
}

// The three fields change under the guard, so the dialog gets one complete colour rather than
// three mixed ones. The transparency field is left alone and is read again with them.
void CFillColorPage::TakeColor(COLORREF cr)
{
    ++m_bUpdating;
    SetColorField(kRed, GetRValue(cr));
    SetColorField(kGreen, GetGValue(cr));
    SetColorField(kBlue, GetBValue(cr));
    --m_bUpdating;
    ApplyEditedColor(1);
}

void CFillColorPage::OnFieldSpin(UINT nID)
{
    const bool bTransparency = nID == IDC_TRANSPARENCY_SPIN;
    const int nField = bTransparency ? kTransparency : static_cast<int>(nID - IDC_RED_SPIN);
    // The step starts from the number in the field, not from the control's own position: 250 with
    // a step of 10 stops at 255, and transparency 98 with a step of 5 stops at 100.
    const int nValue = std::clamp(GetColorField(nField) + m_Spins[nField].GetLastDelta(), 0, bTransparency ? 100 : 255);
    ++m_bUpdating;
    SetDlgItemText(static_cast<int>(FieldId(nField)), CString(std::to_string(nValue).c_str()));
    --m_bUpdating;
    ApplyEditedColor(1);
}

void CFillColorPage::OnFieldEdited(UINT nID)
{
    if (m_bUpdating)
        return;
    const bool bTransparency = nID == IDC_TRANSPARENCY;
    const int nField = bTransparency ? kTransparency : static_cast<int>(nID - IDC_RED);
    const int nValue = GetColorField(nField);
    const int nCorrected = std::clamp(nValue, 0, bTransparency ? 100 : 255);
    ++m_bUpdating;
    // A typed 300 is replaced by 255. A number in range is left as typed, so the caret is not
    // disturbed, and only the up-down control is brought level with it.
    if (nCorrected != nValue)
        SetColorField(nField, nCorrected);
    else if (m_Spins[nField].GetSafeHwnd())
        m_Spins[nField].SetPos(nValue);
    --m_bUpdating;
    ApplyEditedColor(1);
}

void CFillColorPage::OnHexEdited()
{
    if (m_bUpdating)
        return;
    CString text;
    GetDlgItemText(IDC_HEX, text);
    COLORREF cr = 0;
    // This runs on every keystroke, so a text of the wrong length is passed over in silence. At
    // seven characters a bad text brings a message and leaves the dialog's colour as it was.
    switch (QxParseHexColor(text, cr)) {
    case QxHexColor::kIncomplete:
        return;
    case QxHexColor::kNoHash:
        AfxMessageBox(kMsgStartWithHash, MB_OK);
        return;
    case QxHexColor::kBadDigit:
        AfxMessageBox(kMsgBadHexDigit, MB_OK);
        return;
    case QxHexColor::kColor:
        break;
    }
    ++m_bUpdating;
    SetColorField(kRed, GetRValue(cr));
    SetColorField(kGreen, GetGValue(cr));
    SetColorField(kBlue, GetBValue(cr));
    --m_bUpdating;
    // The field is written back in its own form (#0a0B0c becomes #0A0B0C);
    // the write itself is not read again.
    ApplyEditedColor(1);
}

void CFillColorPage::OnSlidersButton()
{
    if (!m_pFillDlg)
        return;
    // The dialog toggles the window, so a second press closes it. Without transparency a fixed 0
    // is passed, as the field is hidden.
    const int nPercent = m_pFillDlg->m_bNoTransparency ? 0 : std::clamp(GetColorField(kTransparency), 0, 100);
    m_pFillDlg->ToggleColorAdjust(this, m_pFillDlg->GetColor(), nPercent, m_pFillDlg->m_nAdjustTemplate,
                                  GetDlgItem(CFillDlg::IDC_SLIDERS));
}

void CFillColorPage::OnGrabButton()
{
    // The button's id, 700, also serves as the tool number; CFillDlg::RestoreTool tests for that
    // number, so the two must change together.
    if (m_pFillDlg)
        m_pFillDlg->StartGrabTool(IDC_GRAB);
}

void CFillColorPage::OnPageMouseMove(UINT /*nFlags*/, CPoint /*point*/)
{
    // Puts the arrow back after the palette has set its eyedropper.
    SetCursor(LoadStandardCursor(IDC_ARROW));
}
