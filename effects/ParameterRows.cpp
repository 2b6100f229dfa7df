#include "effects/ParameterRows.h"

#include "common/Numbers.h"
#include "common/RunReport.h"
#include "effects/Parameter.h"
#include "platform/DC.h"
#include "platform/Gdi.h"
#include "platform/StringTable.h"
#include "platform/Wnd.h"

#include <cstdlib>
#include <cstring>

namespace {

// The commands the rows post.
constexpr UINT kParmArrayCmd = 756, kParmColorCmd = 758, kParmFontCmd = 759, kParmNumberCmd = 760,
               kParmTextCmd = 761, kParmTrueCmd = 764, kParmFalseCmd = 765, kParmChoiceCmd = 829,
               kParmIntegerCmd = 836, kParmGradientCmd = 997, kParmSpreadCmd = 999, kParmZivFileCmd = 1007;

constexpr int kHexColorRowId = 49;

// The number check of a typed value; bInteger checks a whole number and
// writes its bounds as integers.
BOOL ValidateParameterNumber(CParameterRow& row, BOOL bInteger)
{
    const BOOL bValid = bInteger ? IsValidIntegerString(row.m_Value) : IsValidFloatString(row.m_Value);
    if (!bValid) {
        QxRunReport().Tell(QxLoadText(bInteger ? 2897 : 2766), MB_OK, ReportSeverity::kWarning);
        row.m_Value = "0";
        return FALSE;
    }
    CString value = row.m_Value;
    const float v = ParseFloat(value);
    CString maximum, minimum;
    row.m_pParameter->GetMax(maximum);
    row.m_pParameter->GetMin(minimum);
    auto bound = [bInteger](const CString& text) {
        if (!bInteger)
            return text;
        CString whole;
        whole.Format("%d", static_cast<int>(static_cast<float>(std::atof(text))));
        return whole;
    };
    if (!maximum.IsEmpty() && static_cast<float>(std::atof(maximum)) < v) {
        const CString text = bound(maximum);
        QxRunReport().Tell(QxLoadText(2767) + " " + text, MB_OK, ReportSeverity::kWarning);
        row.m_Value = text;
        return FALSE;
    }
    if (!minimum.IsEmpty() && static_cast<float>(std::atof(minimum)) > v) {
        const CString text = bound(minimum);
        QxRunReport().Tell(QxLoadText(2768) + " " + text, MB_OK, ReportSeverity::kWarning);
        row.m_Value = text;
        return FALSE;
    }
    return TRUE;
}

// A number kind's value brought into its range before its row is made.
void ClampParameterNumber(CParameter* pParameter)
{
    CString value, minimum, maximum;
    pParameter->GetText(value);
    pParameter->GetMin(minimum);
    pParameter->GetMax(maximum);
    float v = static_cast<float>(std::atof(value));
    if (!minimum.IsEmpty() && static_cast<float>(std::atof(minimum)) > v) {
        pParameter->SetText(minimum);
        v = static_cast<float>(std::atof(minimum));
    }
    if (!maximum.IsEmpty() && static_cast<float>(std::atof(maximum)) < v)
        pParameter->SetText(maximum);
}

int HexDigit(char ch)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    return -1;
}

void DrawOneLine(CDC* pDC, const CString& text, CRect rect)
{
    pDC->DrawText(text, &rect, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

} // namespace

BOOL QxParseHexColor(const CString& text, int& red, int& green, int& blue)
{
    if (!IsHtmlColorString(text))
        return FALSE;
    const char* digits = static_cast<LPCTSTR>(text) + 1;
    int n[6];
    const int count = static_cast<int>(std::strlen(digits));
    for (int i = 0; i < count; ++i)
        n[i] = HexDigit(digits[i]);
    if (count == 3) {
        // "#FFF" stands for "#FFFFFF": each digit twice.
        red = n[0] * 17;
        green = n[1] * 17;
        blue = n[2] * 17;
    } else {
        red = n[0] * 16 + n[1];
        green = n[2] * 16 + n[3];
        blue = n[4] * 16 + n[5];
    }
    return TRUE;
}

// ---------------------------------------------------------------------------
// CParameterRow

CParameterRow::CParameterRow(CWnd* pOwner, CParameter* pParameter, int nRowId, QxParmEditor editor, UINT nCommand)
    : m_pOwner(pOwner), m_pParameter(pParameter), m_nRowId(nRowId), m_editor(editor), m_nCommand(nCommand)
{
    pParameter->GetName(m_Label);
    m_Help = pParameter->GetHelp();
}

CString CParameterRow::GetValueText() const
{
    if (m_editor != QxParmEditor::Choice)
        return m_Value;
    if (m_nChoice < 0 || m_Choices.empty())
        return CString();
    // An index past the last choice shows the first one.
    return m_nChoice < static_cast<int>(m_Choices.size()) ? m_Choices[static_cast<size_t>(m_nChoice)] : m_Choices[0];
}

int CParameterRow::GetInt() const
{
    if (m_editor == QxParmEditor::Choice)
        return m_nChoice;
    if (m_nCommand == kParmIntegerCmd)
        return std::atoi(m_Value);
    return -1;
}

CString CParameterRow::GetValueString() const
{
    if (m_nCommand == kParmTrueCmd) {
        if (m_nRowId == 142)
            return m_nChoice == 0 ? "1" : "0";
        return m_nChoice == 0 ? "true" : "false";
    }
    if (m_editor == QxParmEditor::Choice) {
        CString text;
        text.Format("%d", m_nChoice);
        return text;
    }
    return m_Value;
}

BOOL CParameterRow::GetChoiceValue(int& value) const
{
    if (m_editor != QxParmEditor::Choice || m_nChoice < 0 || m_nChoice >= static_cast<int>(m_ChoiceValues.size()))
        return FALSE;
    value = m_ChoiceValues[static_cast<size_t>(m_nChoice)];
    return TRUE;
}

BOOL CParameterRow::Validate()
{
    if (m_nCommand == kParmNumberCmd)
        return ValidateParameterNumber(*this, FALSE);
    if (m_nCommand == kParmIntegerCmd)
        return ValidateParameterNumber(*this, TRUE);
    if (m_nRowId == kHexColorRowId && m_nCommand == kParmColorCmd && !IsHtmlColorString(m_Value)) {
        QxRunReport().Tell("Require a hex number formatted like #CCCCCC or #FFF", MB_OK, ReportSeverity::kWarning);
        m_Value = "#000000";
        return FALSE;
    }
    return TRUE;
}

UINT CParameterRow::GetApplyCommand() const
{
    if (m_nCommand == kParmTrueCmd) {
        if (!m_bValueShown)
            return 0;
        return m_nChoice == 0 ? kParmTrueCmd : m_nChoice == 1 ? kParmFalseCmd : 0;
    }
    if (m_nCommand == kParmChoiceCmd)
        return m_bValueShown ? kParmChoiceCmd : 0;
    return m_nCommand;
}

void CParameterRow::Apply() const
{
    const UINT nCommand = GetApplyCommand();
    if (nCommand && m_pOwner && m_pOwner->GetSafeHwnd())
        m_pOwner->PostMessage(WM_COMMAND, MAKEWPARAM(nCommand, 0), 0);
}

void CParameterRow::OnSpreadButton() const
{
    if (m_bSpread && m_pOwner && m_pOwner->GetSafeHwnd())
        m_pOwner->PostMessage(WM_COMMAND, MAKEWPARAM(kParmSpreadCmd, 0), 0);
}

CParameter* CParameterRow::CloneObject() const
{
    return m_pParameter ? m_pParameter->Clone() : nullptr;
}

void CParameterRow::PaintValue(CDC* pDC, const CRect& rect) const
{
    const COLORREF white = RGB(255, 255, 255);
    CRect rcText = rect;
    rcText.left += 3;
    if (m_nRowId == kHexColorRowId && m_nCommand == kParmColorCmd) {
        int red = 0, green = 0, blue = 0;
        pDC->FillSolidRect(rect, white);
        if (!QxParseHexColor(m_Value, red, green, blue)) {
            DrawOneLine(pDC, m_Value, rcText);
        } else if (red == 255 && green == 255 && blue == 255) {
            DrawOneLine(pDC, QxLoadText(2477), rcText);
        } else if (red == 0 && green == 0 && blue == 0) {
            DrawOneLine(pDC, QxLoadText(2478), rcText);
        } else {
            CRect rcSwatch = rect;
            rcSwatch.left -= 3;
            pDC->FillSolidRect(rcSwatch, RGB(red, green, blue));
        }
        return;
    }
    if (m_nCommand == kParmGradientCmd) {
        pDC->FillSolidRect(rect, white);
        if (!m_bValueShown)
            return;
        DrawOneLine(pDC, !m_Value.IsEmpty() && m_Value[0] == '#' ? QxLoadText(3454) : m_Value, rcText);
        return;
    }
    if (m_nCommand == kParmZivFileCmd) {
        const COLORREF crOld = pDC->SetTextColor(RGB(0, 0, 0));
        DrawOneLine(pDC, m_Value, rcText);
        pDC->SetTextColor(crOld);
        return;
    }
    pDC->FillSolidRect(rect, white);
    if (m_nCommand == kParmColorCmd && m_Value.GetLength() > 1 && m_Value[0] == '#') {
        // "#" and the decimal colour: its low three bytes are red, green, blue.
        const unsigned long long n = std::strtoull(m_Value.Mid(1), nullptr, 10);
        CRect rcSwatch = rect;
        rcSwatch.DeflateRect(2, 2);
        pDC->FillSolidRect(rcSwatch, RGB((n >> 16) & 0xFF, (n >> 8) & 0xFF, n & 0xFF));
        return;
    }
    if (m_bValueShown)
        DrawOneLine(pDC, GetValueText(), rcText);
}

CString CParameterRow::GetSpreadSummary() const
{
    CString spread;
    if (m_pParameter)
        m_pParameter->GetSpread(spread);
    const std::string& s = spread.str();
    // Every point "#percent|position" must be 100% for "all frames".
    size_t at = 0;
    for (;;) {
        const size_t bar = s.find('|', at);
        const std::string piece = s.substr(at, bar == std::string::npos ? std::string::npos : bar - at);
        if (piece.size() < 2 || std::atoi(piece.c_str() + 1) != 100)
            return "varies by frame";
        if (bar == std::string::npos)
            break;
        at = s.find('#', bar);
        if (at == std::string::npos)
            break;
    }
    return "100% all frames";
}

void CParameterRow::PaintSpread(CDC* pDC, const CRect& rect) const
{
    CRect rc = rect;
    rc.DeflateRect(2, 0);
    CString text = GetSpreadSummary();
    // Shortened with an ellipsis to the cell's width.
    while (text.GetLength() > 0 && pDC->GetTextExtent(text + (text == GetSpreadSummary() ? "" : "...")).cx > rc.Width())
        text = text.Left(text.GetLength() - 1);
    if (text != GetSpreadSummary())
        text += "...";
    DrawOneLine(pDC, text, rc);
}

std::unique_ptr<CParameterRow> QxCreateParameterRow(CParameter* pParameter, CWnd* pOwner)
{
    if (!pParameter)
        return nullptr;
    std::unique_ptr<CParameterRow> pRow;
    auto make = [&](int nRowId, QxParmEditor editor, UINT nCommand) {
        pRow = std::make_unique<CParameterRow>(pOwner, pParameter, nRowId, editor, nCommand);
        pParameter->GetText(pRow->m_Value);
    };
    auto booleanChoices = [&] {
        pRow->m_Choices = {QxLoadText(2757), QxLoadText(2758)};
        pRow->m_ChoiceValues = {0, 0};
        pParameter->GetValue(pRow->m_nChoice);
    };
    if (pParameter->IsNumber()) {
        ClampParameterNumber(pParameter);
        make(48, QxParmEditor::Line, dynamic_cast<CIntegerParm*>(pParameter) ? kParmIntegerCmd : kParmNumberCmd);
        if (auto* pSpread = dynamic_cast<CSpreadIntegerParm*>(pParameter)) {
            pRow->m_bSpread = TRUE;
            pRow->m_bSigned = pSpread->GetSpreadSigned();
            pSpread->GetSpread(pRow->m_Spread);
        }
    } else if (pParameter->IsArray()) {
        make(44, QxParmEditor::Line, kParmArrayCmd);
    } else if (pParameter->IsBoolean()) {
        make(dynamic_cast<CBooleanIntParm*>(pParameter) ? 142 : 45, QxParmEditor::Choice, kParmTrueCmd);
        booleanChoices();
    } else if (pParameter->IsColor()) {
        make(46, QxParmEditor::Button, kParmColorCmd);
    } else if (pParameter->IsFont()) {
        make(47, QxParmEditor::Button, kParmFontCmd);
    } else if (dynamic_cast<CHexColorParm*>(pParameter)) {
        make(kHexColorRowId, QxParmEditor::Button, kParmColorCmd);
    } else if (pParameter->IsText()) {
        make(49, QxParmEditor::Line, kParmTextCmd);
    } else if (pParameter->IsChoice()) {
        make(69, QxParmEditor::Choice, kParmChoiceCmd);
        for (int i = 0; i < pParameter->GetItemCount(); ++i)
            if (CCboItem* pItem = pParameter->GetItem(i)) {
                pRow->m_Choices.push_back(pItem->m_strText);
                pRow->m_ChoiceValues.push_back(pItem->m_nValue);
            }
        pParameter->GetValue(pRow->m_nChoice);
    } else if (pParameter->IsGradient()) {
        make(89, QxParmEditor::Button, kParmGradientCmd);
    } else if (dynamic_cast<CZivFileParm*>(pParameter)) {
        make(90, QxParmEditor::Button, kParmZivFileCmd);
    }
    return pRow;
}

CParameterRow* CParameter::CreatePropertyItem(CWnd* pOwner)
{
    return QxCreateParameterRow(this, pOwner).release();
}
