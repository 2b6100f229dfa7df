#include "effects/Preloader.h"

#include "app/ZivDoc.h"
#include "file/ZivTagStream.h"
#include "model/Gradient.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "platform/SystemPath.h"

IMPLEMENT_DYNAMIC(CPreloaderEffect, CMotionScriptEffect)
IMPLEMENT_DYNCREATE(CUserDefinedPreloader, CPreloaderEffect)
IMPLEMENT_DYNCREATE(CTextPreloader, CPreloaderEffect)
IMPLEMENT_DYNCREATE(CZivFilePreloader, CPreloaderEffect)

namespace {

// A Windows colour value (0x00BBGGRR) as an opaque 0xAARRGGBB colour.
COLORREF OpaqueRgb(COLORREF color)
{
    return 0xFF000000u | (static_cast<COLORREF>(GetRValue(color)) << 16)
           | (static_cast<COLORREF>(GetGValue(color)) << 8) | GetBValue(color);
}

// Writes each field as its tag line and its value line.
struct FieldWriter
{
    ZivOutStream& out;
    bool operator()(LPCTSTR tag, const CString& value) { out.Item(tag, value); return true; }
    bool operator()(LPCTSTR tag, int value) { out.Item(tag, value); return true; }
    bool operator()(LPCTSTR tag, COLORREF value) { out.Item(tag, value); return true; }
};

// Reads each field after its tag line; a line other than the tag shows
// "expected <tag> in <the class being read>" and stops the record.
struct FieldReader
{
    ZivInStream& in;
    char* line;
    bool operator()(LPCTSTR tag, CString& value)
    {
        if (!in.ExpectTag(line, tag))
            return false;
        value = in.ReadText(line);
        return true;
    }
    bool operator()(LPCTSTR tag, int& value)
    {
        if (!in.ExpectTag(line, tag))
            return false;
        value = in.ReadInt(line);
        return true;
    }
    bool operator()(LPCTSTR tag, COLORREF& value)
    {
        if (!in.ExpectTag(line, tag))
            return false;
        value = static_cast<COLORREF>(in.ReadInt(line));
        return true;
    }
};

} // namespace

// --- user-defined

int CUserDefinedPreloader::Save(ZivOutStream& out, CZivDoc* pDoc)
{
    out.Line("$upr$");
    if (!CPreloaderEffect::Save(out, pDoc))
        return 0;
    out.Line("$cl$").Value(m_name);
    return out.Good() ? 1 : 0;
}

int CUserDefinedPreloader::Load(ZivInStream& in, CZivDoc* pDoc, char* line)
{
    if (!CPreloaderEffect::Load(in, pDoc, line))
        return 0;
    in.Context().m_LoadingClass = "CUserDefinedPreloader";
    if (!in.ExpectTag(line, "$cl$"))
        return 0;
    m_name = in.ReadText(line);
    return 1;
}

// --- text message

CTextPreloader::CTextPreloader()
{
    m_name = "TextMessagePreloader";
    AfxLoadString(2255, m_strMessage);   // "Loading"
}

template <class Self, class Visitor>
bool CTextPreloader::VisitFields(Self& self, Visitor& visit)
{
    return visit("$pm$", self.m_strMessage) && visit("$pf$", self.m_strFontFace)
           && visit("$pc$", self.m_crTextColor) && visit("$ps$", self.m_nFontSize)
           && visit("$pw$", self.m_nWeight) && visit("$pi$", self.m_bItalic) && visit("$ph$", self.m_nCharSet)
           && visit("$pb$", self.m_bHasProgressBar) && visit("$pp$", self.m_nPercent)
           && visit("$bw$", self.m_nBarWidth) && visit("$bh$", self.m_nBarHeight)
           && visit("$bx$", self.m_nOffsetX) && visit("$by$", self.m_nOffsetY)
           && visit("$bt$", self.m_nBarTransparency) && visit("$bc$", self.m_crBarColor);
}

int CTextPreloader::Save(ZivOutStream& out, CZivDoc* pDoc)
{
    out.Line("$tpr$");
    if (!CPreloaderEffect::Save(out, pDoc))
        return 0;
    FieldWriter writer{out};
    VisitFields(*this, writer);
    return out.Good() ? 1 : 0;
}

int CTextPreloader::Load(ZivInStream& in, CZivDoc* pDoc, char* line)
{
    if (!CPreloaderEffect::Load(in, pDoc, line))
        return 0;
    in.Context().m_LoadingClass = "CTextPreloader";
    FieldReader reader{in, line};
    return VisitFields(*this, reader) ? 1 : 0;
}

CEffect* CTextPreloader::Clone() const
{
    auto* pClone = new CTextPreloader;
    CopyTo(pClone);
    return pClone;
}

void CTextPreloader::CopyTo(CEffect* pOther) const
{
    auto* p = dynamic_cast<CTextPreloader*>(pOther);
    if (!p)
        return;
    p->m_bItalic = m_bItalic;
    p->m_bHasProgressBar = m_bHasProgressBar;
    p->m_nPercent = m_nPercent;
    p->m_nFontSize = m_nFontSize;
    p->m_nBarWidth = m_nBarWidth;
    p->m_nBarHeight = m_nBarHeight;
    p->m_nOffsetX = m_nOffsetX;
    p->m_nOffsetY = m_nOffsetY;
    p->m_nCharSet = m_nCharSet;
    p->m_nWeight = m_nWeight;
    p->m_nBarTransparency = m_nBarTransparency;
    p->m_crBarColor = m_crBarColor;
    p->m_crTextColor = m_crTextColor;
    p->m_strFontFace = m_strFontFace;
    p->m_strMessage = m_strMessage;
}

void CTextPreloader::SetTextPreloaderValues(int percent, LPCTSTR message, int fontSize, COLORREF textColor,
                                            LPCTSTR fontFace, int weight, int italic, BYTE charSet,
                                            int hasProgressBar, int barWidth, int barHeight, COLORREF barColor,
                                            int barTransparency, int offsetX, int offsetY)
{
    m_nPercent = percent;
    m_strMessage = message;
    m_nFontSize = fontSize;
    m_crTextColor = OpaqueRgb(textColor);
    m_strFontFace = fontFace;
    m_nWeight = weight;
    m_bItalic = italic;
    m_nCharSet = charSet;
    m_bHasProgressBar = hasProgressBar;
    m_nBarWidth = barWidth;
    m_nBarHeight = barHeight;
    m_crBarColor = OpaqueRgb(barColor);
    m_nBarTransparency = barTransparency;
    m_nOffsetX = offsetX;
    m_nOffsetY = offsetY;
}

// --- another project's movie

template <class Self, class Visitor>
bool CZivFilePreloader::VisitFields(Self& self, Visitor& visit)
{
    return visit("$pb$", self.m_bHasProgressBar) && visit("$pp$", self.m_nPercent)
           && visit("$bw$", self.m_nBarWidth) && visit("$bh$", self.m_nBarHeight)
           && visit("$bx$", self.m_nOffsetX) && visit("$by$", self.m_nOffsetY)
           && visit("$bt$", self.m_nBarTransparency) && visit("$bc$", self.m_crBarColor);
}

int CZivFilePreloader::Save(ZivOutStream& out, CZivDoc* pDoc)
{
    out.Line("$zvp$");
    if (!CPreloaderEffect::Save(out, pDoc))
        return 0;
    FieldWriter writer{out};
    VisitFields(*this, writer);
    out.Item("$pf$", pDoc && !m_strFile.IsEmpty() ? pDoc->MakeRelativePath(m_strFile) : m_strFile);
    return out.Good() ? 1 : 0;
}

int CZivFilePreloader::Load(ZivInStream& in, CZivDoc* pDoc, char* line)
{
    if (!CPreloaderEffect::Load(in, pDoc, line))
        return 0;
    in.Context().m_LoadingClass = "CZivFilePreloader";
    FieldReader reader{in, line};
    CString file;
    if (!VisitFields(*this, reader) || !reader("$pf$", file))
        return 0;
    // Written relative to the project's folder where it could be; kept with
    // its full path. A preloader without a file yet has nothing to look for.
    m_strFile = file;
    if (file.IsEmpty())
        return 1;
    if (CheckPreloaderFile(file, pDoc)) {
        if (pDoc)
            pDoc->MakeAbsolutePath(m_strFile);
    } else {
        m_strFile = AskForPreloaderFile();
    }
    return 1;
}

CEffect* CZivFilePreloader::Clone() const
{
    auto* pClone = new CZivFilePreloader;
    CopyTo(pClone);
    return pClone;
}

void CZivFilePreloader::CopyTo(CEffect* pOther) const
{
    auto* p = dynamic_cast<CZivFilePreloader*>(pOther);
    if (!p)
        return;
    p->m_bHasProgressBar = m_bHasProgressBar;
    p->m_nPercent = m_nPercent;
    p->m_nBarWidth = m_nBarWidth;
    p->m_nBarHeight = m_nBarHeight;
    p->m_nOffsetX = m_nOffsetX;
    p->m_nOffsetY = m_nOffsetY;
    p->m_nBarTransparency = m_nBarTransparency;
    p->m_crBarColor = m_crBarColor;
    p->m_strFile = m_strFile;
}

void CZivFilePreloader::SetZivFilePreloaderValues(int percent, LPCTSTR file, int hasProgressBar, int barWidth,
                                                  int barHeight, COLORREF barColor, int barTransparency,
                                                  int offsetX, int offsetY)
{
    m_nPercent = percent;
    m_strFile = file;
    m_bHasProgressBar = hasProgressBar;
    m_nBarWidth = barWidth;
    m_nBarHeight = barHeight;
    m_crBarColor = OpaqueRgb(barColor);
    m_nBarTransparency = barTransparency;
    m_nOffsetX = offsetX;
    m_nOffsetY = offsetY;
}

BOOL CZivFilePreloader::CheckPreloaderFile(LPCTSTR file, CZivDoc* pDoc)
{
    CString path = file;
    if (pDoc)
        pDoc->MakeAbsolutePath(path);
    if (!path.IsEmpty() && SystemPath::Exists(path) && !SystemPath::IsDirectory(path))
        return 1;
    AfxMessageBox("Can't find preloader movie file - " + path);
    m_strFile.Empty();
    return 0;
}

CString CZivFilePreloader::AskForPreloaderFile()
{
    CFileDialog dialog(TRUE, "ziv", nullptr, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, QxLoadText(2724));
    if (dialog.DoModal() != IDOK)
        return CString();
    CString extension = dialog.GetFileExt();
    if (extension.MakeLower() != "ziv") {
        AfxMessageBox(QxLoadText(2024));   // "Preloader file is not a .ziv file."
        return CString();
    }
    return dialog.GetPathName();
}

// --- gradient bar

IMPLEMENT_DYNCREATE(CCorvelPreloader, CPreloaderEffect)

CCorvelPreloader::CCorvelPreloader()
{
    m_name = "GradientBarPreloader";
}

CCorvelPreloader::~CCorvelPreloader() = default;

template <class Self, class Visitor>
bool CCorvelPreloader::VisitFields(Self& self, Visitor& visit)
{
    return visit("$dx$", self.m_nOffsetX) && visit("$dy$", self.m_nOffsetY) && visit("$pt$", self.m_nDirection)
           && visit("$lt$", self.m_nLineThickness) && visit("$ts$", self.m_nTextSize)
           && visit("$tc$", self.m_crTextColor) && visit("$tb$", self.m_bBoldText)
           && visit("$ta$", self.m_nTextAlign) && visit("$di$", self.m_nTextDisplay)
           && visit("$ip$", self.m_nPadding) && visit("$ilc$", self.m_crTopLineColor)
           && visit("$ila$", self.m_nTopLineAlpha) && visit("$ift$", self.m_nTopFillType)
           && visit("$ir$", self.m_nTopRoundness) && visit("$ow$", self.m_nBottomWidth)
           && visit("$oh$", self.m_nBottomHeight) && visit("$olc$", self.m_crBottomLineColor)
           && visit("$ola$", self.m_nBottomLineAlpha) && visit("$oft$", self.m_nBottomFillType)
           && visit("$or$", self.m_nBottomRoundness);
}

int CCorvelPreloader::Save(ZivOutStream& out, CZivDoc* pDoc)
{
    out.Line("$cvr$");
    if (!CPreloaderEffect::Save(out, pDoc))
        return 0;
    FieldWriter writer{out};
    VisitFields(*this, writer);
    writer("$ds$", m_nDelay);
    for (const auto& pBand : m_TopBands)
        if (!pBand->SaveSecond(out, pDoc)) {
            if (pDoc)
                pDoc->WriteBugReport("corvel preloader -- pBand->Save(out)");
            return 0;
        }
    for (const auto& pBand : m_BottomBands)
        if (!pBand->SaveThird(out, pDoc)) {
            if (pDoc)
                pDoc->WriteBugReport("corvel preloader -- pBand->Save(out)");
            return 0;
        }
    return out.Good() ? 1 : 0;
}

int CCorvelPreloader::Load(ZivInStream& in, CZivDoc* pDoc, char* line)
{
    if (!CPreloaderEffect::Load(in, pDoc, line))
        return 0;
    in.Context().m_LoadingClass = "CCorvelPreloader";
    FieldReader reader{in, line};
    if (!VisitFields(*this, reader))
        return 0;
    m_nDelay = 0;
    if (in.Version() >= 74 && !reader("$ds$", m_nDelay))
        return 0;
    return 1;
}

CEffect* CCorvelPreloader::Clone() const
{
    auto* pClone = new CCorvelPreloader;
    CopyTo(pClone);
    return pClone;
}

void CCorvelPreloader::CopyTo(CEffect* pOther) const
{
    auto* p = dynamic_cast<CCorvelPreloader*>(pOther);
    if (!p || p == this)
        return;
    p->m_nOffsetX = m_nOffsetX;
    p->m_nOffsetY = m_nOffsetY;
    p->m_nDirection = m_nDirection;
    p->m_nLineThickness = m_nLineThickness;
    p->m_nTextSize = m_nTextSize;
    p->m_crTextColor = m_crTextColor;
    p->m_bBoldText = m_bBoldText;
    p->m_nTextAlign = m_nTextAlign;
    p->m_nTextDisplay = m_nTextDisplay;
    p->m_nBottomWidth = m_nBottomWidth;
    p->m_nBottomHeight = m_nBottomHeight;
    p->m_crBottomLineColor = m_crBottomLineColor;
    p->m_nBottomLineAlpha = m_nBottomLineAlpha;
    p->m_nBottomFillType = m_nBottomFillType;
    p->m_nBottomRoundness = m_nBottomRoundness;
    p->m_nPadding = m_nPadding;
    p->m_crTopLineColor = m_crTopLineColor;
    p->m_nTopLineAlpha = m_nTopLineAlpha;
    p->m_nTopFillType = m_nTopFillType;
    p->m_nTopRoundness = m_nTopRoundness;
    p->m_nDelay = m_nDelay;
    p->DeleteTopBands();
    for (const auto& pBand : m_TopBands)
        p->AddTopBand(pBand->Clone());
    p->DeleteBottomBands();
    for (const auto& pBand : m_BottomBands)
        p->AddBottomBand(pBand->Clone());
}

namespace {

BOOL TakeFilterBand(std::vector<std::unique_ptr<CFilterGradientBand>>& bands, CGradientBand* pBand)
{
    auto* pFilterBand = dynamic_cast<CFilterGradientBand*>(pBand);
    if (!pFilterBand)
        return 0;
    bands.emplace_back(pFilterBand);
    return 1;
}

CFilterGradientBand* BandAt(const std::vector<std::unique_ptr<CFilterGradientBand>>& bands, int i)
{
    return i >= 0 && i < static_cast<int>(bands.size()) ? bands[static_cast<size_t>(i)].get() : nullptr;
}

// "name = [a,b,c];\r\n" with each stop's value.
template <class Value>
void AppendStopArray(CString& text, const char* name,
                     const std::vector<std::unique_ptr<CFilterGradientBand>>& bands, Value value)
{
    text += name;
    text += " = [";
    for (size_t i = 0; i < bands.size(); ++i) {
        if (i > 0)
            text += ",";
        CString number;
        number.Format("%d", value(*bands[i]));
        text += number;
    }
    text += "];\r\n";
}

// A bar's three fill arrays: colours as 0xRRGGBB, alphas 0 to 255 and
// ratios 0 to 255 along the bar.
void AppendFill(CString& text, const char* prefix, const std::vector<std::unique_ptr<CFilterGradientBand>>& bands)
{
    const CString p = prefix;
    AppendStopArray(text, p + "_fill_colors", bands, [](const CFilterGradientBand& b) {
        return static_cast<int>((static_cast<DWORD>(GetRValue(b.m_crColor)) << 16)
                                | (static_cast<DWORD>(GetGValue(b.m_crColor)) << 8) | GetBValue(b.m_crColor));
    });
    AppendStopArray(text, p + "_fill_alphas", bands,
                    [](const CFilterGradientBand& b) { return 255 - b.m_nTransparency; });
    AppendStopArray(text, p + "_fill_ratios", bands,
                    [](const CFilterGradientBand& b) { return static_cast<int>(b.m_fPosition * 255.0); });
}

void AppendNumber(CString& text, const char* name, long long value)
{
    CString line;
    line.Format("%s = %lld;\r\n", name, value);
    text += line;
}

} // namespace

BOOL CCorvelPreloader::AddTopBand(CGradientBand* pBand)
{
    return TakeFilterBand(m_TopBands, pBand);
}

BOOL CCorvelPreloader::AddBottomBand(CGradientBand* pBand)
{
    return TakeFilterBand(m_BottomBands, pBand);
}

void CCorvelPreloader::DeleteTopBands()
{
    while (!m_TopBands.empty())
        m_TopBands.pop_back();
}

void CCorvelPreloader::DeleteBottomBands()
{
    while (!m_BottomBands.empty())
        m_BottomBands.pop_back();
}

CFilterGradientBand* CCorvelPreloader::GetTopBand(int i) const
{
    return BandAt(m_TopBands, i);
}

CFilterGradientBand* CCorvelPreloader::GetBottomBand(int i) const
{
    return BandAt(m_BottomBands, i);
}

void CCorvelPreloader::WriteScriptVariables(CString& text) const
{
    // Colours read from a record are whatever it held: printed as the
    // signed 32-bit numbers the script sees.
    const auto color = [](COLORREF c) { return static_cast<long long>(static_cast<int>(c)); };
    AppendNumber(text, "dx", m_nOffsetX);
    AppendNumber(text, "dy", m_nOffsetY);
    AppendNumber(text, "progress_type", m_nDirection);
    AppendNumber(text, "line_thickness", m_nLineThickness);
    CString format;
    format.Format("text_format = new TextFormat('Verdana',%d,%lld,%d);\r\n", m_nTextSize, color(m_crTextColor),
                  m_bBoldText);
    text += format;
    AppendNumber(text, "text_align", m_nTextAlign);
    AppendNumber(text, "display", m_nTextDisplay);
    AppendNumber(text, "os_width", m_nBottomWidth);
    AppendNumber(text, "os_height", m_nBottomHeight);
    AppendNumber(text, "os_line_color", color(m_crBottomLineColor));
    AppendNumber(text, "os_line_alpha", m_nBottomLineAlpha);
    AppendNumber(text, "os_fill_type", m_nBottomFillType);
    AppendFill(text, "os", m_BottomBands);
    AppendNumber(text, "os_roundness", m_nBottomRoundness);
    AppendNumber(text, "is_padding", m_nPadding);
    AppendNumber(text, "is_line_color", color(m_crTopLineColor));
    AppendNumber(text, "is_line_alpha", m_nTopLineAlpha);
    AppendNumber(text, "is_fill_type", m_nTopFillType);
    AppendFill(text, "is", m_TopBands);
    AppendNumber(text, "is_roundness", m_nTopRoundness);
    AppendNumber(text, "delay_showing", m_nDelay);
}
