#include "effects/Preloader.h"

#include "common/Globals.h"
#include "common/RunReport.h"
#include "common/TextFile.h"
#include "effects/EffectHost.h"
#include "effects/MotionScriptParmList.h"
#include "effects/Parameter.h"
#include "file/ZivTagStream.h"
#include "model/Gradient.h"
#include "model/ModelHost.h"
#include "model/ZivProject.h"
#include "platform/FaceStyles.h"
#include "platform/FileFind.h"
#include "platform/StringTable.h"
#include "platform/SystemPath.h"
#include "text/fonts/FontName.h"

#include <algorithm>
#include <cstdlib>
#include <variant>
#include <vector>

IMPLEMENT_DYNAMIC(CPreloaderEffect, CMotionScriptEffect)
IMPLEMENT_DYNCREATE(CUserDefinedPreloader, CPreloaderEffect)
IMPLEMENT_DYNCREATE(CTextPreloader, CPreloaderEffect)
IMPLEMENT_DYNCREATE(CZivFilePreloader, CPreloaderEffect)
IMPLEMENT_DYNCREATE(CGlowBarPreloader, CPreloaderEffect)
IMPLEMENT_DYNCREATE(CMovingLinesPreloader, CPreloaderEffect)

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

// Gathers the fields' values in their order, and gives them to another
// style of the same kind in the same order: a copy of the record's fields.
using FieldValue = std::variant<CString, int, COLORREF>;
struct FieldGatherer
{
    std::vector<FieldValue> values;
    template <class Value>
    bool operator()(LPCTSTR, const Value& value)
    {
        values.emplace_back(value);
        return true;
    }
};
struct FieldSetter
{
    const std::vector<FieldValue>& values;
    size_t next = 0;
    template <class Value>
    bool operator()(LPCTSTR, Value& value)
    {
        value = std::get<Value>(values[next++]);
        return true;
    }
};

template <class Style>
void CopyFields(const Style& from, CEffect* pOther)
{
    auto* pTo = dynamic_cast<Style*>(pOther);
    if (!pTo || pTo == &from)
        return;
    FieldGatherer gatherer;
    Style::VisitFields(from, gatherer);
    FieldSetter setter{gatherer.values};
    Style::VisitFields(*pTo, setter);
}

// The style's tag line, the base's part and the fields; false when the
// base's part could not be written.
template <class Style>
bool WriteStyleFields(Style& self, ZivOutStream& out, CZivProjectFile* pDoc, LPCTSTR tag)
{
    out.Line(tag);
    if (!self.CPreloaderEffect::Save(out, pDoc))
        return false;
    FieldWriter writer{out};
    Style::VisitFields(self, writer);
    return true;
}

// The base's part and the fields, named by the class being read in a
// message about a line that is not the expected tag.
template <class Style>
bool ReadStyleFields(Style& self, ZivInStream& in, CZivProjectFile* pDoc, char* line, LPCTSTR className)
{
    if (!self.CPreloaderEffect::Load(in, pDoc, line))
        return false;
    in.Context().m_LoadingClass = className;
    FieldReader reader{in, line};
    return Style::VisitFields(self, reader);
}

template <class Style>
CEffect* CloneStyle(const Style& self)
{
    auto* pClone = new Style;
    self.CopyTo(pClone);
    return pClone;
}

} // namespace

// --- user-defined

int CUserDefinedPreloader::Save(ZivOutStream& out, CZivProjectFile* pDoc)
{
    out.Line("$upr$");
    if (!CPreloaderEffect::Save(out, pDoc))
        return 0;
    out.Line("$cl$").Value(m_name);
    return out.Good() ? 1 : 0;
}

int CUserDefinedPreloader::Load(ZivInStream& in, CZivProjectFile* pDoc, char* line)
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

int CZivFilePreloader::Save(ZivOutStream& out, CZivProjectFile* pDoc)
{
    if (!WriteStyleFields(*this, out, pDoc, "$zvp$"))
        return 0;
    out.Item("$pf$", pDoc && !m_strFile.IsEmpty() ? QxProjectOf(pDoc)->MakeRelativePath(m_strFile) : m_strFile);
    return out.Good() ? 1 : 0;
}

int CZivFilePreloader::Load(ZivInStream& in, CZivProjectFile* pDoc, char* line)
{
    CString file;
    if (!ReadStyleFields(*this, in, pDoc, line, "CZivFilePreloader") || !FieldReader{in, line}("$pf$", file))
        return 0;
    // Written relative to the project's folder where it could be; kept with
    // its full path. A preloader without a file yet has nothing to look for.
    m_strFile = file;
    if (file.IsEmpty())
        return 1;
    if (CheckPreloaderFile(file, pDoc)) {
        if (pDoc)
            QxProjectOf(pDoc)->MakeAbsolutePath(m_strFile);
    } else {
        m_strFile = AskForPreloaderFile();
    }
    return 1;
}

CEffect* CZivFilePreloader::Clone() const
{
    return CloneStyle(*this);
}

void CZivFilePreloader::CopyTo(CEffect* pOther) const
{
    CopyFields(*this, pOther);
    if (auto* p = dynamic_cast<CZivFilePreloader*>(pOther))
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

BOOL CZivFilePreloader::CheckPreloaderFile(LPCTSTR file, CZivProjectFile* pDoc)
{
    CString path = file;
    if (pDoc)
        QxProjectOf(pDoc)->MakeAbsolutePath(path);
    if (!path.IsEmpty() && SystemPath::Exists(path) && !SystemPath::IsDirectory(path))
        return 1;
    QxRunReport().Tell("Can't find preloader movie file - " + path, MB_OK, ReportSeverity::kWarning, path);
    m_strFile.Empty();
    return 0;
}

CString CZivFilePreloader::AskForPreloaderFile()
{
    const CString chosen = QxEffectHost().ChoosePreloaderFile();
    if (chosen.IsEmpty())
        return CString();
    // The extension of the file's name, as the chooser gives it.
    int start = chosen.GetLength();
    while (start > 0 && !SystemPath::IsSeparator(chosen[start - 1]))
        --start;
    const CString name = chosen.Mid(start);
    const int dot = name.ReverseFind('.');
    CString extension = dot < 0 ? CString() : name.Mid(dot + 1);
    if (extension.MakeLower() != "ziv") {
        // "Preloader file is not a .ziv file."
        QxRunReport().Tell(QxLoadText(2024), MB_OK, ReportSeverity::kWarning, chosen);
        return CString();
    }
    return chosen;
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

int CCorvelPreloader::Save(ZivOutStream& out, CZivProjectFile* pDoc)
{
    if (!WriteStyleFields(*this, out, pDoc, "$cvr$"))
        return 0;
    out.Item("$ds$", m_nDelay);
    for (const auto& pBand : m_TopBands)
        if (!pBand->SaveSecond(out, pDoc)) {
            if (pDoc)
                QxModelHost().WriteBugReport(QxProjectOf(pDoc), "corvel preloader -- pBand->Save(out)");
            return 0;
        }
    for (const auto& pBand : m_BottomBands)
        if (!pBand->SaveThird(out, pDoc)) {
            if (pDoc)
                QxModelHost().WriteBugReport(QxProjectOf(pDoc), "corvel preloader -- pBand->Save(out)");
            return 0;
        }
    return out.Good() ? 1 : 0;
}

int CCorvelPreloader::Load(ZivInStream& in, CZivProjectFile* pDoc, char* line)
{
    if (!ReadStyleFields(*this, in, pDoc, line, "CCorvelPreloader"))
        return 0;
    m_nDelay = 0;
    if (in.Version() >= 74 && !FieldReader{in, line}("$ds$", m_nDelay))
        return 0;
    return 1;
}

CEffect* CCorvelPreloader::Clone() const
{
    return CloneStyle(*this);
}

void CCorvelPreloader::CopyTo(CEffect* pOther) const
{
    auto* p = dynamic_cast<CCorvelPreloader*>(pOther);
    if (!p || p == this)
        return;
    CopyFields(*this, p);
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

// --- the titles of the rows (their string-table ids are the parameters' ids)

namespace {

constexpr int kTitleMessage = 8911, kTitleFont = 8912, kTitleTextColor = 8913, kTitleFontSize = 8914,
              kTitleFontStyle = 8915, kTitleCharSet = 8916, kTitlePercent = 8917, kTitleHasBar = 8918,
              kTitleBarWidth = 8919, kTitleBarHeight = 8920, kTitleOffsetX = 8921, kTitleOffsetY = 8922,
              kTitleBarColor = 8923, kTitleBarTransparency = 8924, kTitleFile = 3485, kTitleLineColor = 8925,
              kTitleFillColor = 8926, kTitleGlowColor = 8927, kTitleShadow = 8928, kTitleDelay = 8929,
              kTitleDirection = 8930, kTitleLineThickness = 8931, kTitleTextSize = 8932, kTitleBoldText = 8933,
              kTitleTextAlign = 8934, kTitleTextDisplay = 8935, kTitleBottomWidth = 8936,
              kTitleBottomHeight = 8937, kTitlePadding = 8938, kTitleTopLineColor = 8939,
              kTitleTopLineAlpha = 8940, kTitleTopFillType = 8941, kTitleTopRoundness = 8942,
              kTitleTopGradient = 8943, kTitleBottomLineColor = 8944, kTitleBottomLineAlpha = 8945,
              kTitleBottomFillType = 8946, kTitleBottomRoundness = 8947, kTitleBottomGradient = 8948;

const char* const kMarker = "// customize here";
constexpr DWORD kItalicBit = 0x10000000;

// A number as the scripts print it: a signed decimal of any size.
CString Number(long long value)
{
    CString text;
    text.Format("%lld", value);
    return text;
}

// A stored colour as the scripts print it: the 32 bits as a signed number
// (a colour from an old file's header keeps its opaque alpha byte).
CString ColorNumber(COLORREF color)
{
    return Number(static_cast<int>(color));
}

BOOL IsScriptName(const CString& name)
{
    if (name.IsEmpty())
        return FALSE;
    for (int i = 0; i < name.GetLength(); ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == '$';
        if (!letter && !(i > 0 && c >= '0' && c <= '9'))
            return FALSE;
    }
    return TRUE;
}

CString ProgramFolder()
{
    if (const CAppValues* pApp = QxAppValues(); pApp && !pApp->ProgramFolder().IsEmpty())
        return pApp->ProgramFolder();
    return SystemPath::ProgramFolder();
}

// The colour row of a 0xRRGGBB setting back into it (24 bits).
void ReadColor(CMotionScriptEffect& effect, CMotionScriptParmList* pList, COLORREF& color, int id)
{
    int value = static_cast<int>(color);
    effect.ReadColorParameter(pList, &value, id);
    color = static_cast<COLORREF>(value);
}

// What the glow bar and the moving lines share: the bar's width and height
// and its line colour, as rows, read back from the rows, and as the first
// lines of the settings block.
void AddBarRows(CMotionScriptEffect& effect, int width, int height, COLORREF lineColor)
{
    effect.AddIntegerParameter(width, kTitleBarWidth, 1, 500);
    effect.AddIntegerParameter(height, kTitleBarHeight, 1, 500);
    effect.AddColorParameter(static_cast<int>(lineColor), kTitleLineColor);
}

void ReadBarRows(CMotionScriptEffect& effect, CMotionScriptParmList* pList, int& width, int& height,
                 COLORREF& lineColor)
{
    effect.ReadIntegerParameter(pList, &width, kTitleBarWidth);
    effect.ReadIntegerParameter(pList, &height, kTitleBarHeight);
    ReadColor(effect, pList, lineColor, kTitleLineColor);
}

CString BarBlock(int width, int height, COLORREF lineColor)
{
    return "_pl_.bar_width = " + Number(width) + ";\r\n" + "_pl_.bar_height = " + Number(height) + ";\r\n"
           + "_pl_.line_color = " + ColorNumber(lineColor) + ";\r\n";
}

} // namespace

// --- the base: frame scripts

CString CPreloaderEffect::FramesFolder()
{
    return ProgramFolder() + "/Bin/AS3/Preloader frames";
}

CString CPreloaderEffect::ClassesFolder()
{
    return ProgramFolder() + "/Bin/AS3/Classes/qx/preloaders";
}

void CPreloaderEffect::ListClasses(CStringArray& names)
{
    names.RemoveAll();
    CFileFind finder;
    BOOL bMore = finder.FindFile(ClassesFolder() + "/*.as");
    while (bMore) {
        bMore = finder.FindNextFile();
        if (!finder.IsDirectory() && finder.GetFileName().Right(3) == ".as")
            names.Add(finder.GetFileTitle());
    }
}

BOOL CPreloaderEffect::FolderNameUsable() const
{
    return m_name.IsEmpty() || IsScriptName(m_name);
}

BOOL CPreloaderEffect::ReadFrameScript(LPCTSTR file, BOOL bCustomize, CString& text) const
{
    text.Empty();
    if (!FolderNameUsable())
        return 0;
    CString path = FramesFolder() + "/";
    if (!m_name.IsEmpty())
        path += m_name + "/";
    path += file;
    // A style without the script has none: nothing to say about it here.
    if (!SystemPath::Exists(path) || SystemPath::IsDirectory(path) || !ReadTextFile(path, text)) {
        text.Empty();
        return 0;
    }
    if (bCustomize)
        CustomizeScript(text);
    return 1;
}

void CPreloaderEffect::PutSettings(CString& script, const CString& block)
{
    script.Replace(kMarker, block);
}

CString CPreloaderEffect::ScriptString(const CString& text)
{
    CString escaped;
    for (int i = 0; i < text.GetLength(); ++i) {
        const char c = text[i];
        switch (c) {
        case '\\': escaped += "\\\\"; break;
        case '\'': escaped += "\\'"; break;
        case '"': escaped += "\\\""; break;
        case '\r': escaped += "\\r"; break;
        case '\n': escaped += "\\n"; break;
        default: escaped += c; break;
        }
    }
    return escaped;
}

void CPreloaderEffect::ReadTextParameter(CMotionScriptParmList* pList, int id, CString* pText)
{
    if (pList && pText && pList->FindRowByParameterId(id))
        pList->GetTextById(id, pText);
}

BOOL CUserDefinedPreloader::FolderNameUsable() const
{
    if (!IsScriptName(m_name))
        return FALSE;
    CStringArray names;
    ListClasses(names);
    for (int i = 0; i < names.GetSize(); ++i)
        if (names[i] == m_name)
            return TRUE;
    return FALSE;
}

// --- text message: rows and script settings

void CTextPreloader::CollectFontStyles(std::vector<CString>& names)
{
    m_StyleCodes.clear();
    const auto add = [this](DWORD code) {
        if (std::find(m_StyleCodes.begin(), m_StyleCodes.end(), code) == m_StyleCodes.end())
            m_StyleCodes.push_back(code);
    };
    std::vector<QxFaceStyle> reported;
    QxEnumFaceStyles(m_strFontFace, reported);
    for (const QxFaceStyle& style : reported)
        if (!style.strStyleName.IsEmpty())
            add(static_cast<DWORD>(style.nWeight) | (style.bItalic ? kItalicBit : 0));
    for (auto [weight, italic] : {std::pair{400L, FALSE}, {700L, FALSE}, {400L, TRUE}, {700L, TRUE}}) {
        LONG gotWeight = 0;
        BOOL gotItalic = FALSE;
        if (QxProbeFaceStyle(m_strFontFace, weight, italic, gotWeight, gotItalic) && gotWeight == weight
            && (gotItalic != 0) == (italic != 0))
            add(static_cast<DWORD>(weight) | (italic ? kItalicBit : 0));
    }
    bool regular = false, italic = false, bold = false, boldItalic = false;
    for (DWORD code : m_StyleCodes) {
        const bool heavy = (code & ~kItalicBit) >= 600;
        const bool slanted = (code & kItalicBit) != 0;
        (heavy ? (slanted ? boldItalic : bold) : (slanted ? italic : regular)) = true;
    }
    names.clear();
    if (regular)
        names.push_back("Regular");
    if (italic)
        names.push_back("Italic");
    if (bold)
        names.push_back("Bold");
    if (boldItalic)
        names.push_back("Bold Italic");
}

namespace {

CFontName* FindSortedFont(const CString& face)
{
    const CEffectHost& host = QxEffectHost();
    for (int i = 0; i < host.SortedFontCount(); ++i)
        if (CFontName* pName = host.SortedFontName(i); pName && pName->FaceName() == face)
            return pName;
    return nullptr;
}

// The character sets a face's choice lists: the face's own, without the
// OEM and default sets when it has two or more; "Western" alone for a face
// the font list does not hold.
std::vector<std::pair<BYTE, CString>> CharSetChoices(const CString& face)
{
    std::vector<std::pair<BYTE, CString>> sets;
    const CFontName* pName = FindSortedFont(face);
    if (!pName) {
        sets.emplace_back(0, "Western");
        return sets;
    }
    const int count = pName->GetCharSetCount();
    for (int i = 0; i < count; ++i) {
        BYTE charSet = 0;
        CString name;
        pName->GetCharSet(i, charSet, name);
        if (count >= 2 && (charSet == 255 || charSet == 1))
            continue;
        sets.emplace_back(charSet, name);
    }
    if (sets.empty())
        sets.emplace_back(0, "Western");
    return sets;
}

} // namespace

void CTextPreloader::BuildParameters()
{
    if (m_strFontFace.IsEmpty()) {
        if (const CAppValues* pApp = QxAppValues()) {
            m_strFontFace = pApp->UiFontName();
            m_nCharSet = pApp->UiFontCharSet();
        }
    }
    auto* pMessage = new CTextParm(kTitleMessage);
    AddParameter(pMessage);
    pMessage->SetText(m_strMessage);

    auto* pFace = new CCboParm(kTitleFont);
    AddParameter(pFace);
    int selected = -1;
    const CEffectHost& host = QxEffectHost();
    for (int i = 0; i < host.SortedFontCount(); ++i)
        if (CFontName* pName = host.SortedFontName(i)) {
            pFace->AddItem(pName->FaceName());
            if (pName->FaceName() == m_strFontFace)
                selected = i;
        }
    pFace->SetValue(selected);

    AddColorParameter(static_cast<int>(m_crTextColor), kTitleTextColor);
    AddIntegerParameter(m_nFontSize, kTitleFontSize, 6, 50);

    std::vector<CString> styles;
    CollectFontStyles(styles);
    auto* pStyle = new CCboParm(kTitleFontStyle);
    AddParameter(pStyle);
    for (const CString& name : styles)
        pStyle->AddItem(name);
    const DWORD code = static_cast<DWORD>(m_nWeight) | (m_bItalic ? kItalicBit : 0);
    const auto at = std::find(m_StyleCodes.begin(), m_StyleCodes.end(), code);
    const int styleIndex = at == m_StyleCodes.end() ? 0 : static_cast<int>(at - m_StyleCodes.begin());
    pStyle->SetValue(styleIndex < static_cast<int>(styles.size()) ? styleIndex : 0);

    auto* pCharSet = new CCboParm(kTitleCharSet);
    AddParameter(pCharSet);
    int setIndex = 0;
    const auto sets = CharSetChoices(m_strFontFace);
    for (size_t i = 0; i < sets.size(); ++i) {
        pCharSet->AddItemWithValue(sets[i].second, sets[i].first);
        if (sets[i].first == m_nCharSet)
            setIndex = static_cast<int>(i);
    }
    pCharSet->SetValue(setIndex);

    AddIntegerParameter(m_nPercent, kTitlePercent, 0, 100);
    AddYesNoParameter(m_bHasProgressBar, kTitleHasBar);
    AddIntegerParameter(m_nBarWidth, kTitleBarWidth, 10, 1000);
    AddIntegerParameter(m_nBarHeight, kTitleBarHeight, 5, 50);
    AddUnrangedIntegerParameter(m_nOffsetX, kTitleOffsetX);
    AddUnrangedIntegerParameter(m_nOffsetY, kTitleOffsetY);
    AddColorParameter(static_cast<int>(m_crBarColor), kTitleBarColor);
    AddIntegerParameter(m_nBarTransparency, kTitleBarTransparency, 0, 100);
}

void CTextPreloader::FillPropertyList(CMotionScriptParmList* pList)
{
    if (!pList || pList->GetRowCount() == 0)
        return;
    ReadTextParameter(pList, kTitleMessage, &m_strMessage);
    if (pList->FindRowByParameterId(kTitleFont)) {
        int chosen = -1;
        ReadChoiceParameter(pList, &chosen, kTitleFont);
        CString face;
        if (chosen >= 0)
            pList->GetTextById(kTitleFont, &face);
        m_strFontFace = face;
    }
    ReadColor(*this, pList, m_crTextColor, kTitleTextColor);
    ReadIntegerParameter(pList, &m_nFontSize, kTitleFontSize);
    if (pList->FindRowByParameterId(kTitleFontStyle)) {
        CString style;
        pList->GetTextById(kTitleFontStyle, &style);
        if (!style.IsEmpty()) {
            m_nWeight = style.Find("Bold") >= 0 ? 700 : 400;
            m_bItalic = style.Find("Italic") >= 0 ? 1 : 0;
        }
        std::vector<CString> names;
        CollectFontStyles(names);
    }
    if (pList->FindRowByParameterId(kTitleCharSet)) {
        int chosen = 0;
        ReadChoiceParameter(pList, &chosen, kTitleCharSet);
        const auto sets = CharSetChoices(m_strFontFace);
        m_nCharSet = chosen >= 0 && chosen < static_cast<int>(sets.size()) ? sets[static_cast<size_t>(chosen)].first : 0;
    }
    ReadIntegerParameter(pList, &m_nPercent, kTitlePercent);
    ReadIntegerParameter(pList, &m_bHasProgressBar, kTitleHasBar);
    ReadIntegerParameter(pList, &m_nBarWidth, kTitleBarWidth);
    ReadIntegerParameter(pList, &m_nBarHeight, kTitleBarHeight);
    ReadIntegerParameter(pList, &m_nOffsetX, kTitleOffsetX);
    ReadIntegerParameter(pList, &m_nOffsetY, kTitleOffsetY);
    ReadColor(*this, pList, m_crBarColor, kTitleBarColor);
    ReadIntegerParameter(pList, &m_nBarTransparency, kTitleBarTransparency);
}

void CTextPreloader::CustomizeScript(CString& script) const
{
    CString block = "_pl_.text_message = '" + ScriptString(m_strMessage) + "'; \r\n";
    block += "_pl_.text_format = new TextFormat('" + ScriptString(m_strFontFace) + "'," + Number(m_nFontSize) + ","
             + ColorNumber(m_crTextColor) + "," + Number(m_nWeight == 700 ? 1 : 0) + "," + Number(m_bItalic) + ");";
    block += m_bHasProgressBar ? "_pl_.has_progress_bar = true;" : "_pl_.has_progress_bar = false;";
    block += "_pl_.progress_bar_width = " + Number(m_nBarWidth) + "; \r\n";
    block += "_pl_.progress_bar_height = " + Number(m_nBarHeight) + "; \r\n";
    block += "_pl_.dx = " + Number(m_nOffsetX) + "; \r\n";
    block += "_pl_.dy = " + Number(m_nOffsetY) + "; \r\n";
    block += "_pl_.progress_bar_color = " + ColorNumber(m_crBarColor) + "; \r\n";
    block += "_pl_.progress_bar_transparency = " + Number(m_nBarTransparency) + "; \r\n";
    PutSettings(script, block);
}

// --- another project's movie: rows

void CZivFilePreloader::BuildParameters()
{
    auto* pFile = new CZivFileParm(kTitleFile);
    AddParameter(pFile);
    pFile->SetText(m_strFile);
    AddIntegerParameter(m_nPercent, kTitlePercent, 0, 100);
    AddYesNoParameter(m_bHasProgressBar, kTitleHasBar);
    AddIntegerParameter(m_nBarWidth, kTitleBarWidth, 10, 1000);
    AddIntegerParameter(m_nBarHeight, kTitleBarHeight, 5, 50);
    AddUnrangedIntegerParameter(m_nOffsetX, kTitleOffsetX);
    AddUnrangedIntegerParameter(m_nOffsetY, kTitleOffsetY);
    AddColorParameter(static_cast<int>(m_crBarColor), kTitleBarColor);
    AddIntegerParameter(m_nBarTransparency, kTitleBarTransparency, 0, 100);
}

void CZivFilePreloader::FillPropertyList(CMotionScriptParmList* pList)
{
    if (!pList || pList->GetRowCount() == 0)
        return;
    ReadTextParameter(pList, kTitleFile, &m_strFile);
    ReadIntegerParameter(pList, &m_nPercent, kTitlePercent);
    ReadIntegerParameter(pList, &m_bHasProgressBar, kTitleHasBar);
    ReadIntegerParameter(pList, &m_nBarWidth, kTitleBarWidth);
    ReadIntegerParameter(pList, &m_nBarHeight, kTitleBarHeight);
    ReadIntegerParameter(pList, &m_nOffsetX, kTitleOffsetX);
    ReadIntegerParameter(pList, &m_nOffsetY, kTitleOffsetY);
    ReadColor(*this, pList, m_crBarColor, kTitleBarColor);
    ReadIntegerParameter(pList, &m_nBarTransparency, kTitleBarTransparency);
}

// --- glow bar

template <class Self, class Visitor>
bool CGlowBarPreloader::VisitFields(Self& self, Visitor& visit)
{
    return visit("$dx$", self.m_nBarWidth) && visit("$dy$", self.m_nBarHeight) && visit("$c1$", self.m_crLineColor)
           && visit("$c2$", self.m_crFillColor) && visit("$c3$", self.m_crGlowColor) && visit("$sh$", self.m_bShadow);
}

void CGlowBarPreloader::BuildParameters()
{
    AddBarRows(*this, m_nBarWidth, m_nBarHeight, m_crLineColor);
    AddColorParameter(static_cast<int>(m_crFillColor), kTitleFillColor);
    AddColorParameter(static_cast<int>(m_crGlowColor), kTitleGlowColor);
    AddYesNoParameter(m_bShadow == 1 ? 1 : 0, kTitleShadow);
}

void CGlowBarPreloader::FillPropertyList(CMotionScriptParmList* pList)
{
    if (!pList || pList->GetRowCount() == 0)
        return;
    ReadBarRows(*this, pList, m_nBarWidth, m_nBarHeight, m_crLineColor);
    ReadColor(*this, pList, m_crFillColor, kTitleFillColor);
    ReadColor(*this, pList, m_crGlowColor, kTitleGlowColor);
    ReadIntegerParameter(pList, &m_bShadow, kTitleShadow);
}

void CGlowBarPreloader::CustomizeScript(CString& script) const
{
    CString block = BarBlock(m_nBarWidth, m_nBarHeight, m_crLineColor);
    block += "_pl_.fill_color = " + ColorNumber(m_crFillColor) + ";\r\n";
    block += "_pl_.glow_color = " + ColorNumber(m_crGlowColor) + ";\r\n";
    block += CString("_pl_.shadow = ") + (m_bShadow == 1 ? "true" : "false") + ";\r\n";
    PutSettings(script, block);
}

// --- moving lines

template <class Self, class Visitor>
bool CMovingLinesPreloader::VisitFields(Self& self, Visitor& visit)
{
    return visit("$dx$", self.m_nBarWidth) && visit("$dy$", self.m_nBarHeight) && visit("$c1$", self.m_crLineColor);
}

void CMovingLinesPreloader::BuildParameters()
{
    AddBarRows(*this, m_nBarWidth, m_nBarHeight, m_crLineColor);
}

void CMovingLinesPreloader::FillPropertyList(CMotionScriptParmList* pList)
{
    if (!pList || pList->GetRowCount() == 0)
        return;
    ReadBarRows(*this, pList, m_nBarWidth, m_nBarHeight, m_crLineColor);
}

void CMovingLinesPreloader::CustomizeScript(CString& script) const
{
    CString block = BarBlock(m_nBarWidth, m_nBarHeight, m_crLineColor);
    PutSettings(script, block);
}

// --- gradient bar: rows, gradient texts and the ActionScript 3 settings

CString CCorvelPreloader::GradientText(const std::vector<std::unique_ptr<CFilterGradientBand>>& bands)
{
    CString text;
    for (const auto& pBand : bands) {
        const int transparency = std::clamp(pBand->m_nTransparency, 0, 255);
        const unsigned int value = (static_cast<unsigned int>(255 - transparency) << 24)
                                   | (static_cast<unsigned int>(GetRValue(pBand->m_crColor)) << 16)
                                   | (static_cast<unsigned int>(GetGValue(pBand->m_crColor)) << 8)
                                   | GetBValue(pBand->m_crColor);
        CString stop;
        stop.Format("#%u|%d", value, static_cast<int>(pBand->m_fPosition * 10000));
        text += stop;
    }
    return text;
}

void CCorvelPreloader::ParseGradientText(const CString& text,
                                         std::vector<std::unique_ptr<CFilterGradientBand>>& bands)
{
    bands.clear();
    int at = 0;
    while (at < text.GetLength()) {
        const int bar = text.Find('|', at);
        if (bar < 0)
            break;
        const CString digits = text.Mid(at + 1, bar - at - 1);
        const auto value = static_cast<unsigned int>(std::strtoull(digits.GetString(), nullptr, 10) & 0xFFFFFFFFull);
        const int next = text.Find('#', bar + 1);
        const CString position = next < 0 ? text.Mid(bar + 1) : text.Mid(bar + 1, next - bar - 1);
        auto pBand = std::make_unique<CFilterGradientBand>();
        pBand->m_nTransparency = 255 - static_cast<int>((value >> 24) & 0xFF);
        pBand->m_fPosition = static_cast<float>(std::atoi(position.GetString()) / 10000.0);
        pBand->m_crColor = RGB((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
        bands.push_back(std::move(pBand));
        if (next < 0)
            break;
        at = next;
    }
}

namespace {

void AddDefaultStops(std::vector<std::unique_ptr<CFilterGradientBand>>& bands, COLORREF first, COLORREF last)
{
    if (bands.size() >= 2)
        return;
    for (auto [color, position] : {std::pair{first, 0.0f}, {last, 1.0f}}) {
        auto pBand = std::make_unique<CFilterGradientBand>();
        pBand->m_crColor = color;
        pBand->m_fPosition = position;
        pBand->m_nTransparency = 0;
        bands.push_back(std::move(pBand));
    }
}

} // namespace

void CCorvelPreloader::AddTopGradientParameter()
{
    AddDefaultStops(m_TopBands, RGB(0x35, 0x35, 0x35), RGB(0xFF, 0xFF, 0xFF));
    auto* pParameter = new CGradientParm(kTitleTopGradient);
    AddParameter(pParameter);
    pParameter->SetText(GradientText(m_TopBands));
}

void CCorvelPreloader::AddBottomGradientParameter()
{
    // 0xE0D0D0 as a Windows colour value: the scripts write it as 0xD0D0E0.
    AddDefaultStops(m_BottomBands, RGB(0xD0, 0xD0, 0xE0), RGB(0xD0, 0xD0, 0xE0));
    auto* pParameter = new CGradientParm(kTitleBottomGradient);
    AddParameter(pParameter);
    pParameter->SetText(GradientText(m_BottomBands));
}

void CCorvelPreloader::ReadTopGradient(CMotionScriptParmList* pList)
{
    if (!pList || !pList->FindRowByParameterId(kTitleTopGradient))
        return;
    CString text;
    pList->GetTextById(kTitleTopGradient, &text);
    ParseGradientText(text, m_TopBands);
}

void CCorvelPreloader::ReadBottomGradient(CMotionScriptParmList* pList)
{
    if (!pList || !pList->FindRowByParameterId(kTitleBottomGradient))
        return;
    CString text;
    pList->GetTextById(kTitleBottomGradient, &text);
    ParseGradientText(text, m_BottomBands);
}

void CCorvelPreloader::BuildParameters()
{
    AddUnrangedIntegerParameter(m_nOffsetX, kTitleOffsetX);
    AddUnrangedIntegerParameter(m_nOffsetY, kTitleOffsetY);
    AddIntegerParameter(m_nDelay, kTitleDelay, 0, 100000);
    AddChoiceParameter(m_nDirection, kTitleDirection, {"horizontal", "vertical", "clockwise"});
    AddIntegerParameter(m_nLineThickness, kTitleLineThickness, 1, 10);
    AddIntegerParameter(m_nTextSize, kTitleTextSize, 4, 50);
    AddColorParameter(static_cast<int>(m_crTextColor), kTitleTextColor);
    AddYesNoParameter(m_bBoldText, kTitleBoldText);
    AddChoiceParameter(m_nTextAlign, kTitleTextAlign, {"top", "middle", "bottom"});
    AddChoiceParameter(m_nTextDisplay, kTitleTextDisplay,
                       {"no numerical display", "percentage loaded", "kbytes loaded"});
    AddIntegerParameter(m_nBottomWidth, kTitleBottomWidth, 3, 500);
    AddIntegerParameter(m_nBottomHeight, kTitleBottomHeight, 3, 500);
    AddIntegerParameter(m_nPadding, kTitlePadding, 0, 60);
    AddColorParameter(static_cast<int>(m_crTopLineColor), kTitleTopLineColor);
    AddInvertedPercentParameter(m_nTopLineAlpha, kTitleTopLineAlpha);
    AddChoiceParameter(m_nTopFillType, kTitleTopFillType, {"horizontal", "vertical", "radial"});
    AddIntegerParameter(m_nTopRoundness, kTitleTopRoundness, 0, 100);
    AddTopGradientParameter();
    AddColorParameter(static_cast<int>(m_crBottomLineColor), kTitleBottomLineColor);
    AddInvertedPercentParameter(m_nBottomLineAlpha, kTitleBottomLineAlpha);
    AddChoiceParameter(m_nBottomFillType, kTitleBottomFillType, {"horizontal", "vertical", "radial"});
    AddIntegerParameter(m_nBottomRoundness, kTitleBottomRoundness, 0, 100);
    AddBottomGradientParameter();
}

void CCorvelPreloader::FillPropertyList(CMotionScriptParmList* pList)
{
    if (!pList || pList->GetRowCount() == 0)
        return;
    ReadIntegerParameter(pList, &m_nOffsetX, kTitleOffsetX);
    ReadIntegerParameter(pList, &m_nOffsetY, kTitleOffsetY);
    ReadIntegerParameter(pList, &m_nDelay, kTitleDelay);
    ReadChoiceParameter(pList, &m_nDirection, kTitleDirection);
    ReadIntegerParameter(pList, &m_nLineThickness, kTitleLineThickness);
    ReadIntegerParameter(pList, &m_nTextSize, kTitleTextSize);
    ReadColor(*this, pList, m_crTextColor, kTitleTextColor);
    ReadIntegerParameter(pList, &m_bBoldText, kTitleBoldText);
    ReadChoiceParameter(pList, &m_nTextAlign, kTitleTextAlign);
    ReadChoiceParameter(pList, &m_nTextDisplay, kTitleTextDisplay);
    ReadIntegerParameter(pList, &m_nBottomWidth, kTitleBottomWidth);
    ReadIntegerParameter(pList, &m_nBottomHeight, kTitleBottomHeight);
    ReadIntegerParameter(pList, &m_nPadding, kTitlePadding);
    ReadColor(*this, pList, m_crTopLineColor, kTitleTopLineColor);
    ReadInvertedPercentParameter(pList, &m_nTopLineAlpha, kTitleTopLineAlpha);
    ReadChoiceParameter(pList, &m_nTopFillType, kTitleTopFillType);
    ReadIntegerParameter(pList, &m_nTopRoundness, kTitleTopRoundness);
    ReadColor(*this, pList, m_crBottomLineColor, kTitleBottomLineColor);
    ReadInvertedPercentParameter(pList, &m_nBottomLineAlpha, kTitleBottomLineAlpha);
    ReadChoiceParameter(pList, &m_nBottomFillType, kTitleBottomFillType);
    ReadIntegerParameter(pList, &m_nBottomRoundness, kTitleBottomRoundness);
    ReadBottomGradient(pList);
    ReadTopGradient(pList);
}

void CCorvelPreloader::CustomizeScript(CString& script) const
{
    // The ActionScript 1/2 block with every name as a property of "_pl_",
    // up to the top bar's roundness (the delay is the old road's only).
    CString plain;
    WriteScriptVariables(plain);
    CString block;
    int at = 0;
    while (at < plain.GetLength()) {
        int end = plain.Find("\r\n", at);
        end = end < 0 ? plain.GetLength() : end + 2;
        const CString line = plain.Mid(at, end - at);
        at = end;
        if (line.Left(14) == "delay_showing ")
            continue;
        block += "_pl_." + line;
    }
    PutSettings(script, block);
}

// ---------------------------------------------------------------------------
// Styles saved, read and copied field by field

template <class Style>
int CFieldsPreloader<Style>::Save(ZivOutStream& out, CZivProjectFile* pDoc)
{
    return WriteStyleFields(static_cast<Style&>(*this), out, pDoc, Style::kTag) && out.Good() ? 1 : 0;
}

template <class Style>
int CFieldsPreloader<Style>::Load(ZivInStream& in, CZivProjectFile* pDoc, char* line)
{
    return ReadStyleFields(static_cast<Style&>(*this), in, pDoc, line, Style::kClassName) ? 1 : 0;
}

template <class Style>
CEffect* CFieldsPreloader<Style>::Clone() const
{
    return CloneStyle(static_cast<const Style&>(*this));
}

template <class Style>
void CFieldsPreloader<Style>::CopyTo(CEffect* pOther) const
{
    CopyFields(static_cast<const Style&>(*this), pOther);
}

template class CFieldsPreloader<CTextPreloader>;
template class CFieldsPreloader<CGlowBarPreloader>;
template class CFieldsPreloader<CMovingLinesPreloader>;
