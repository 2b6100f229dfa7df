// The slide show. Topics: slides, version changes, the record, copies, the
// export of the slides' pictures and the code of versions 8 and 9.
#include "components/SlideShow.h"

#include "common/RunReport.h"
#include "common/TextEscape.h"
#include "components/ComponentContent.h"
#include "components/ComponentEditor.h"
#include "components/SlidePage.h"
#include "effects/described/CodeTemplates.h"
#include "file/ZivTagStream.h"
#include "model/TweenSymbolShape.h"
#include "model/ZivProject.h"
#include "platform/SystemPath.h"
#include "swf/SwfActionBuffer.h"
#include "swf/SwfActionCodes.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <map>
#include <string>
#include <new>
#include <utility>

IMPLEMENT_DYNAMIC(CShapeSlideShow, CShapeComponent)

namespace {

const char* const kSkinColorTags[6] = {"$dc$", "$cb$", "$bc$", "$c1$", "$c2$", "$c3$"};

// A transition identifier as the code writes it: a hexadecimal literal. One
// that is not (a damaged or foreign project) must not become code.
CString TransitionLiteral(const CString& id)
{
    bool bHex = id.GetLength() > 2 && id.GetLength() <= 10 && (id.Left(2) == "0x" || id.Left(2) == "0X");
    for (int i = 2; bHex && i < id.GetLength(); ++i)
        bHex = std::strchr("0123456789abcdefABCDEF", id[i]) != nullptr;
    return bHex ? id : CString("0x0");
}

// The file name of a path: the part after the last backslash or slash.
CString FileNameOf(const CString& path)
{
    int start = 0;
    for (int i = 0; i < path.GetLength(); ++i)
        if (path[i] == '\\' || path[i] == '/')
            start = i + 1;
    return path.Mid(start);
}

bool EndsInPictureType(const CString& path)
{
    CString lower = path;
    lower.MakeLower();
    const CString end = lower.Right(3);
    return end == "jpg" || end == "png" || end == "gif";
}

} // namespace

CShapeSlideShow::CShapeSlideShow()
    : m_crSkinColors{RGB(223, 231, 241), RGB(215, 223, 233), RGB(252, 252, 252),
                     RGB(131, 153, 187), RGB(131, 153, 187), RGB(215, 223, 233)}
{
    SetKindNames("ZC8_SlideShow", "qx.components.SlideShow", "MediaPlayer", TRUE);
    m_AltComponentName = "SlideShow";
    m_AS3SkinName = "AzureFade";
}

CShapeSlideShow::~CShapeSlideShow() = default;

// ---------------------------------------------------------------------------
// Slides

CSlidePage* CShapeSlideShow::GetSlidePage(int index) const
{
    return index >= 0 && index < GetSlideCount() ? m_Slides[static_cast<size_t>(index)].get() : nullptr;
}

CObject* CShapeSlideShow::GetSlide(int index) const
{
    return GetSlidePage(index);
}

void CShapeSlideShow::AddSlide(CObject* pSlide)
{
    if (auto* p = dynamic_cast<CSlidePage*>(pSlide))
        m_Slides.emplace_back(p);
}

BOOL CShapeSlideShow::RemoveSlide(CObject* pSlide)
{
    for (size_t i = 0; i < m_Slides.size(); ++i)
        if (m_Slides[i].get() == pSlide)
            return RemoveSlideAt(static_cast<int>(i));
    return FALSE;
}

BOOL CShapeSlideShow::RemoveSlideAt(int index)
{
    if (index < 0 || index >= GetSlideCount())
        return FALSE;
    m_Slides.erase(m_Slides.begin() + index);
    return TRUE;
}

void CShapeSlideShow::SwapSlides(int i, int j)
{
    if (i >= 0 && j >= 0 && i < GetSlideCount() && j < GetSlideCount())
        std::swap(m_Slides[static_cast<size_t>(i)], m_Slides[static_cast<size_t>(j)]);
}

void CShapeSlideShow::DeleteSlides()
{
    m_Slides.clear();
}

int CShapeSlideShow::CountEmbeddedImages() const
{
    return static_cast<int>(LastOfEachFile(FALSE).size());
}

int CShapeSlideShow::CountEmbeddedSounds() const
{
    return static_cast<int>(LastOfEachFile(TRUE).size());
}

std::map<std::string, size_t> CShapeSlideShow::LastOfEachFile(BOOL bSounds) const
{
    std::map<std::string, size_t> last;
    for (size_t i = 0; i < m_Slides.size(); ++i) {
        const CSlidePage& s = *m_Slides[i];
        if (bSounds ? s.m_bExternalSound || s.m_strSound.IsEmpty() : s.m_bExternalImage)
            continue;
        last[std::string(bSounds ? s.m_strSound : s.m_strImage)] = i;
    }
    return last;
}

BOOL CShapeSlideShow::SetHtml5SkinParameters(CComponentSkinHtml5Parameters* pSkin)
{
    m_pHtml5Skin.reset(pSkin);
    return 1;
}

BOOL CShapeSlideShow::AttachDefaultHtml5Skin(CZivProjectFile* pDoc)
{
    if (!pDoc)
        return 0;
    return AttachHtml5Skin();
}

BOOL CShapeSlideShow::AttachHtml5Skin()
{
    CObArray skins;
    QxLoadHtml5Skins(skins);
    BOOL attached = 0;
    for (int i = 0; i < skins.GetSize() && !attached; ++i) {
        const auto* pSkin = dynamic_cast<const CComponentSkinHtml5Parameters*>(skins.GetAt(i));
        if (pSkin && pSkin->GetSkinFolder() == GetAltComponentName() && pSkin->GetId() == kDefaultHtml5Skin) {
            SetHtml5SkinParameters(dynamic_cast<CComponentSkinHtml5Parameters*>(pSkin->Clone()));
            attached = m_pHtml5Skin != nullptr;
        }
    }
    QxClearCatalogue(skins);
    return attached;
}

BOOL CShapeSlideShow::EnsureHtml5SkinAtHtml5Level(CZivProjectFile* pDoc)
{
    if (!QxComponentEditor().AtHtml5Level() || m_pHtml5Skin)
        return 1;
    return AttachDefaultHtml5Skin(pDoc);
}

// ---------------------------------------------------------------------------
// Versions

void CShapeSlideShow::BeforeLeaveVersion8()
{
    // Version 8 has three sound modes, version 9 two.
    m_nSoundMode = m_nSoundMode == 2 ? 1 : 0;
}

void CShapeSlideShow::BeforeLeaveVersion9()
{
    m_nSoundMode = m_nSoundMode == 1 ? 2 : 1;
}

// ---------------------------------------------------------------------------
// Record

int CShapeSlideShow::SaveParent(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent)
{
    if (!BeginKindRecord(out, "$ssh$", "CShapeSlideShow"))
        return 0;
    out.Item("$na$", m_bNavigation);
    out.Item("$l$", m_bLoop);
    out.Item("$it$", m_bItalic);
    out.Item("$ta$", m_nTextAlign);
    out.Item("$ss$", m_nSoundMode);
    for (int i = 0; i < 6; ++i)
        out.Item(kSkinColorTags[i], m_crSkinColors[i]);
    out.Item("$uf$", m_bShuffle);
    if (!CShapeComponent::SaveParent(out, pDoc, bAllParent))
        return 0;
    for (const auto& pSlide : m_Slides)
        if (!pSlide->Save(out, pDoc))
            return 0;
    if (m_pHtml5Skin && !m_pHtml5Skin->Save(out, pDoc))
        return 0;
    return out.Good() ? 1 : 0;
}

int CShapeSlideShow::LoadParent(ZivInStream& in, CZivProjectFile* pDoc, char* line)
{
    ZivRecordContext& ctx = in.Context();
    const int version = in.Version();
    BOOL bComponentRead = FALSE;
    if (version < 102) {
        if (!CShapeComponent::LoadParent(in, pDoc, line))
            return 0;
        bComponentRead = TRUE;
    }
    ctx.m_LoadingClass = "CShapeSlideShow";
    in.ReadLine(line);
    if (!bComponentRead && std::strcmp(line, "$n$") == 0) {
        // A record of this form holds the component record first; its name
        // tag is the line just read.
        ctx.m_bTagLineRead = 1;
        const int ok = CShapeComponent::LoadParent(in, pDoc, line);
        ctx.m_bTagLineRead = 0;
        if (!ok)
            return 0;
        bComponentRead = TRUE;
        ctx.m_LoadingClass = "CShapeSlideShow";
        in.ReadLine(line);
    }
    if (std::strcmp(line, "$na$") != 0) {
        ZivTagStreamError::ExpectedTag("$na$", "CShapeSlideShow");
        return 0;
    }
    const int navigation = in.ReadInt(line);
    if (navigation != 0 && navigation != 1) {
        ZivTagStreamError::BadValue("$na$", "CShapeSlideShow");
        return 0;
    }
    m_bNavigation = navigation;
    if (version > 76 && !ReadFlag(in, line, "$l$", m_bLoop))
        return 0;
    if (version < 81) {
        m_FontName = "Arial";
        m_FontAlias = "Arial";
        m_nSoundMode = 0;
    } else if (!ReadFlag(in, line, "$it$", m_bItalic) || !in.ReadIntItem(line, "$ta$", nullptr, nullptr, m_nTextAlign)
               || !in.ReadIntItem(line, "$ss$", nullptr, nullptr, m_nSoundMode)) {
        return 0;
    }
    if (version > 97) {
        for (int i = 0; i < 6; ++i) {
            int color = 0;
            if (!in.ReadIntItem(line, kSkinColorTags[i], nullptr, nullptr, color))
                return 0;
            m_crSkinColors[i] = static_cast<COLORREF>(color);
        }
    }
    if (version > 101 && !ReadFlag(in, line, "$uf$", m_bShuffle))
        return 0;
    if (!bComponentRead && !CShapeComponent::LoadParent(in, pDoc, line))
        return 0;
    // The old files' fonts: the component record read first set its own.
    if (version < 81) {
        m_FontName = "Arial";
        m_FontAlias = "Arial";
    }
    return in.Failed() ? 0 : 1;
}

// ---------------------------------------------------------------------------
// Copies

CObject* CShapeSlideShow::CopyContent() const
{
    return CComponentContent::Make(
        m_Slides, [](const CSlidePage& slide, ZivOutStream& out) { slide.Save(out, nullptr); },
        std::vector<long long>(std::begin(m_crSkinColors), std::end(m_crSkinColors)));
}

void CShapeSlideShow::RestoreContent(const CObject* pContent)
{
    const auto* pCopy = dynamic_cast<const CComponentContent*>(pContent);
    if (!pCopy)
        return;
    DeleteSlides();
    for (CSlidePage* pSlide : pCopy->CloneEntries<CSlidePage>())
        AddSlide(pSlide);
    for (int i = 0; i < 6; ++i)
        m_crSkinColors[i] = static_cast<COLORREF>(pCopy->GetValue(i));
}

void CShapeSlideShow::CopyTo(CShapeParent* pTarget) const
{
    CShapeComponent::CopyTo(pTarget);
    auto* p = dynamic_cast<CShapeSlideShow*>(pTarget);
    if (!p || p == this)
        return;
    p->SetHtml5SkinParameters(m_pHtml5Skin ? dynamic_cast<CComponentSkinHtml5Parameters*>(m_pHtml5Skin->Clone())
                                           : nullptr);
    p->DeleteSlides();
    for (const auto& pSlide : m_Slides)
        p->AddSlide(pSlide->Clone());
}

void CShapeSlideShow::CopySettingsTo(CShapeComponent& target) const
{
    CShapeComponent::CopySettingsTo(target);
    auto* p = dynamic_cast<CShapeSlideShow*>(&target);
    if (!p)
        return;
    p->m_bNavigation = m_bNavigation;
    p->m_bLoop = m_bLoop;
    p->m_bItalic = m_bItalic;
    p->m_nTextAlign = m_nTextAlign;
    p->m_nSoundMode = m_nSoundMode;
    for (int i = 0; i < 6; ++i)
        p->m_crSkinColors[i] = m_crSkinColors[i];
    p->m_bShuffle = m_bShuffle;
}

// ---------------------------------------------------------------------------
// Export

BOOL CShapeSlideShow::ExportSlideImages(CZivProjectFile* pDoc, CExportSwf0& writer, int* pCounter, int& nextImage,
                                        std::vector<std::pair<int, CString>>& entries)
{
    return ExportSlideFiles(FALSE, pDoc, writer, pCounter, nextImage, entries);
}

BOOL CShapeSlideShow::ExportSlideSounds(CZivProjectFile* pDoc, CExportSwf0& writer, int* pCounter, int& nextSound,
                                        std::vector<std::pair<int, CString>>& entries)
{
    return ExportSlideFiles(TRUE, pDoc, writer, pCounter, nextSound, entries);
}

BOOL CShapeSlideShow::ExportSlideFiles(BOOL bSounds, CZivProjectFile* pDoc, CExportSwf0& writer, int* pCounter, int& next,
                                       std::vector<std::pair<int, CString>>& entries)
{
    for (const auto& pSlide : m_Slides) {
        (bSounds ? pSlide->m_strSoundExportName : pSlide->m_strImageExportName).Empty();
        (bSounds ? pSlide->m_nSoundId : pSlide->m_nImageId) = 0;
    }
    // Each file is defined for the last slide that embeds it.
    const std::map<std::string, size_t> last = LastOfEachFile(bSounds);
    for (size_t i = 0; i < m_Slides.size(); ++i) {
        CSlidePage& slide = *m_Slides[i];
        const auto it = last.find(std::string(bSounds ? slide.m_strSound : slide.m_strImage));
        if (it == last.end() || it->second != i)
            continue;
        if (!(bSounds ? slide.ExportSound(pDoc, writer, pCounter) : slide.ExportImage(pDoc, writer, pCounter)))
            return FALSE;
        const WORD id = bSounds ? slide.m_nSoundId : slide.m_nImageId;
        if (id == 0)
            continue;   // not defined: told, and nothing named
        CString& name = bSounds ? slide.m_strSoundExportName : slide.m_strImageExportName;
        name.Format(bSounds ? "ZC8_SLIDESOUND_%d" : "ZC8_SLIDEIMAGE_%d", next++);
        entries.emplace_back(id, name);
    }
    return TRUE;
}

void CShapeSlideShow::NeedsTransitionsBitmap(BOOL* pFlag) const
{
    constexpr unsigned long kMaskBits = 0xF80FFC00ul;
    if (!pFlag || *pFlag)
        return;
    for (const auto& pSlide : m_Slides) {
        const unsigned long bits = std::strtoul(pSlide->m_strTransition, nullptr, 16) & kMaskBits;
        if (bits != 0 && bits != kMaskBits) {
            *pFlag = 1;
            return;
        }
    }
}

void CShapeSlideShow::CollectAS3SlideImages(CZivProject* pProject, std::vector<CString>& paths, std::vector<CString>& names,
                                            int& counter)
{
    for (const auto& pSlide : m_Slides) {
        pSlide->m_strImageAsset.Empty();
        if (pSlide->m_bExternalImage || !EndsInPictureType(pSlide->m_strImage))
            continue;
        CString file = pSlide->m_strImage;
        if (pProject)
            pProject->MakeAbsolutePath(file);
        if (!SystemPath::Exists(file) || SystemPath::IsDirectory(file)) {
            QxRunReport().Tell("Can't find slide image " + file, MB_OK, ReportSeverity::kWarning, file);
            continue;
        }
        paths.push_back(file);
        pSlide->m_strImageAsset.Format("Image_%d", counter++);
        names.push_back(pSlide->m_strImageAsset);
    }
}

// ---------------------------------------------------------------------------
// Code

CString CShapeSlideShow::MediaNameOf(const CSlidePage& slide, BOOL bSound,
                                     const std::map<std::string, CString>& exported) const
{
    const CString& path = bSound ? slide.m_strSound : slide.m_strImage;
    if (bSound ? slide.m_bExternalSound : slide.m_bExternalImage)
        return FileNameOf(path);
    const CString& own = bSound ? slide.m_strSoundExportName : slide.m_strImageExportName;
    if (!own.IsEmpty())
        return own;
    const auto it = exported.find(std::string(path));
    return it == exported.end() ? CString() : it->second;
}

CString CShapeSlideShow::BevelShadowArray() const
{
    CString text;
    text.Format("[%d,%d,%#5.2f]", m_BevelThickness, m_BevelAngle, m_DropShadow * 0.01);
    return text;
}

void CShapeSlideShow::WriteAS2ClipEvents(CString& text, int width, int height) const
{
    WriteAS2ClipEventsText(text, width, height, nullptr);
}

void CShapeSlideShow::WriteAS2ClipEventActions(CString& text, int width, int height,
                                               QxWrittenStatements& written) const
{
    WriteAS2ClipEventsText(text, width, height, &written);
}

namespace {

// What a slide's line of the load handler holds:
// slides.push([transition,time,'picture',duration,scale,background,tone,sound]);
struct SlideShowPushValues
{
    CString transition;   // a hexadecimal literal
    int time = 0;
    CString picture;
    int duration = 0;
    int scale = 0;
    COLORREF background = 0;
    int tone = -1;        // 0, 2, 4 or 8; -1 leaves the element out
    CString sound;        // empty: null
};

void AppendSlideShowPushLine(CString& text, const SlideShowPushValues& v)
{
    CString part;
    part.Format("slides.push([%s,%d,'", static_cast<LPCTSTR>(v.transition), v.time);
    text += part;
    text += QxEscapeScriptString(v.picture);
    text += "',";
    part.Format("%d,%d,", v.duration, v.scale);
    text += part;
    text += CShapeComponent::ScriptHex(v.background);
    text += ",";
    if (v.tone >= 0) {
        part.Format("%d", v.tone);
        text += part;
    }
    text += ",";
    if (v.sound.IsEmpty()) {
        text += "null";
    } else {
        text += "'";
        text += QxEscapeScriptString(v.sound);
        text += "'";
    }
}

// A number as the compiler pushes a literal of its value: within 32 signed
// bits as an integer, beyond them as a double.
void PushSlideShowNumber(CSwfActionBuffer& out, long long value)
{
    if (value >= INT32_MIN && value <= INT32_MAX)
        out.PushInteger(static_cast<int>(value));
    else
        out.PushDouble(static_cast<double>(value));
}

// A decimal literal as the text writes it ("%d"): a negative one is the
// unary minus of its magnitude, 0 - n.
void PushSlideShowDecimal(CSwfActionBuffer& out, int value)
{
    if (value >= 0) {
        PushSlideShowNumber(out, value);
        return;
    }
    out.PushInteger(0);
    PushSlideShowNumber(out, -static_cast<long long>(value));
    out.WriteAction(kActionSubtract);
}

// The actions the compiler makes of AppendSlideShowPushLine's line: the
// array's elements last to first, its length and ActionInitArray, the
// argument count, the array named "slides", "push", ActionCallMethod and
// ActionPop of the unused answer.
void WriteSlideShowPushActions(CSwfActionBuffer& out, const SlideShowPushValues& v)
{
    if (v.sound.IsEmpty())
        out.PushNull();
    else
        out.PushPooledString(v.sound);
    if (v.tone >= 0)
        out.PushInteger(v.tone);
    else
        out.PushUndefined();   // the hole of ",,"
    out.PushInteger(static_cast<int>((GetRValue(v.background) << 16) | (GetGValue(v.background) << 8)
                                     | GetBValue(v.background)));
    PushSlideShowDecimal(out, v.scale);
    PushSlideShowDecimal(out, v.duration);
    out.PushPooledString(v.picture);
    PushSlideShowDecimal(out, v.time);
    PushSlideShowNumber(out, static_cast<long long>(std::strtoull(static_cast<LPCTSTR>(v.transition) + 2, nullptr, 16)));
    out.PushInteger(8);
    out.WriteAction(kActionInitArray);
    out.PushInteger(1);
    out.PushPooledString("slides");
    out.WriteAction(kActionGetVariable);
    out.PushPooledString("push");
    out.WriteAction(kActionCallMethod);
    out.WriteAction(kActionPop);
}

// Whether WriteSlideShowPushActions writes the line: its texts are far
// within what a push holds in any encoding (a longer one is the compiler's
// to report, on its line).
bool SlideShowPushIsWritable(const SlideShowPushValues& v)
{
    constexpr int kLongest = CSwfActionBuffer::kMaxPushedString / 4;
    return v.picture.GetLength() <= kLongest && v.sound.GetLength() <= kLongest;
}

// The number of the line that the text's next character starts.
int NextLineNumber(const CString& text)
{
    int lines = 1;
    for (int i = 0; i < text.GetLength(); ++i)
        lines += text[i] == '\n';
    return lines;
}

} // namespace

void CShapeSlideShow::WriteAS2ClipEventsText(CString& text, int width, int height, QxWrittenStatements* pWritten) const
{
    CString line;
    BeginClipEvents(text, width, height);
    WriteColorArray(text, "c = ", {m_ScrollTrackColor, m_ScrollBarColor, m_FaceColor, m_ArrowColor, m_BackgroundColor});
    text += "s = " + BevelShadowArray() + ";" + kComponentLineEnd;
    line.Format("navigation = %d;", m_bNavigation);
    text += line + kComponentLineEnd;
    line.Format("border = %d;", m_Border);
    text += line + kComponentLineEnd;
    line.Format("soundmode = %d;", m_nSoundMode);
    text += line + kComponentLineEnd;
    text += CString("}") + kComponentLineEnd;
    if (m_Slides.empty())
        return;
    text += CString("onClipEvent(load){") + kComponentLineEnd;
    text += CString("slides = new Array();") + kComponentLineEnd;
    text += CString("cc = new Array();") + kComponentLineEnd;
    // The export name of each embedded file: that of its first slide that
    // has one.
    std::map<std::string, CString> exported, exportedSounds;
    for (const auto& pSlide : m_Slides) {
        if (!pSlide->m_bExternalImage && !pSlide->m_strImageExportName.IsEmpty())
            exported.emplace(std::string(pSlide->m_strImage), pSlide->m_strImageExportName);
        if (!pSlide->m_bExternalSound && !pSlide->m_strSoundExportName.IsEmpty())
            exportedSounds.emplace(std::string(pSlide->m_strSound), pSlide->m_strSoundExportName);
    }
    // The slides' lines, but for the overlays; an embedded picture the
    // export could not define is left out: its slide would show nothing.
    std::vector<std::pair<const CSlidePage*, SlideShowPushValues>> lines;
    lines.reserve(m_Slides.size());
    bool bWritable = pWritten != nullptr;
    for (const auto& pSlide : m_Slides) {
        const CSlidePage& s = *pSlide;
        SlideShowPushValues v;
        v.picture = MediaNameOf(s, FALSE, exported);
        if (v.picture.IsEmpty())
            continue;
        v.transition = TransitionLiteral(s.m_strTransition);
        v.time = s.m_nTransitionTime + 1;
        v.duration = s.m_nSlideDuration;
        v.scale = s.m_nScaleMode;
        v.background = s.m_crBackground;
        static const int kTones[] = {0, 2, 4, 8};
        v.tone = s.m_nTone >= 0 && s.m_nTone < 4 ? kTones[s.m_nTone] : -1;
        // A sound the export could not embed is left out: the slide shows
        // without it.
        if (!s.m_strSound.IsEmpty())
            v.sound = MediaNameOf(s, TRUE, exportedSounds);
        bWritable = bWritable && s.GetOverlayCount() == 0 && SlideShowPushIsWritable(v);
        lines.emplace_back(&s, std::move(v));
    }
    if (bWritable && !lines.empty()) {
        // Thousands of slides make as many lines: their actions are written
        // rather than printed here and read back by the compiler. The lines
        // stay, empty, so that the lines after them keep their numbers.
        pWritten->at = 2;
        pWritten->line = NextLineNumber(text);
        auto values = std::make_shared<std::vector<SlideShowPushValues>>();
        values->reserve(lines.size());
        for (auto& entry : lines) {
            values->push_back(std::move(entry.second));
            text += kComponentLineEnd;
        }
        pWritten->write = [values](CSwfActionBuffer& out) {
            for (const SlideShowPushValues& v : *values)
                WriteSlideShowPushActions(out, v);
        };
        text += CString(m_bLoop ? "setSlides(slides, 0);" : "setSlides(slides);") + kComponentLineEnd;
        text += CString("}") + kComponentLineEnd;
        return;
    }
    int overlayNumber = 0;
    for (const auto& [pSlide, v] : lines) {
        const CSlidePage& s = *pSlide;
        // Each line is built by appending in place: 2,000 slides make as
        // many lines, and every temporary string would be a copy.
        AppendSlideShowPushLine(text, v);
        CString part;
        if (s.GetOverlayCount() > 0) {
            text += ",[";
            for (int k = 0; k < s.GetOverlayCount(); ++k) {
                part.Format(k == 0 ? "%d" : ",%d", overlayNumber + k);
                text += part;
            }
            part.Format("],%d", s.m_nOverlayTransition - 1);
            text += part;
        }
        text += "]);";
        text += kComponentLineEnd;
        if (s.GetOverlayCount() == 0)
            continue;
        CString items;
        for (int k = 0; k < s.GetOverlayCount(); ++k) {
            const CTextOverlayItem& o = *s.GetOverlay(k);
            const int bottom = m_bNavigation ? height - 19 : height;
            const int y = o.m_bFromBottom ? bottom - o.m_nY - o.m_nHeight : o.m_nY;
            part.Format("cc.push({x:%d, y:%d, w:%d, h:%d", o.m_nX, y, width - 2 * o.m_nX - 4, o.m_nHeight);
            items += part;
            if (!o.m_strText.IsEmpty())
                items += ", text:'" + QxEscapeScriptString(o.m_strText) + "'";
            part.Format(", cradius:%d, line:", o.m_nRadius);
            items += part + ScriptHex(o.m_crBorder) + ", fill:" + ScriptHex(o.m_crFill);
            if (!o.m_strLink.IsEmpty())
                items += ", link:'" + QxEscapeScriptString(o.m_strLink) + "'";
            items += "});";
        }
        overlayNumber += s.GetOverlayCount();
        text += items + kComponentLineEnd;
    }
    if (overlayNumber > 0) {
        line.Format("tf = new TextFormat(\"%s\",%d,%s,%d,%d);", static_cast<LPCTSTR>(QxEscapeScriptString(m_FontAlias)),
                    m_FontSize, static_cast<LPCTSTR>(ScriptHex(m_TextColor)), m_FontWeight == 700 ? 1 : 0,
                    m_bItalic ? 1 : 0);
        text += line + kComponentLineEnd;
        const char* align = m_nTextAlign == 0 ? "left" : m_nTextAlign == 2 ? "right" : "center";
        text += CString("tf.align = '") + align + "';" + kComponentLineEnd;
        text += CString(m_bLoop ? "setSlides(slides, 0, cc, tf);" : "setSlides(slides, -1, cc, tf);") + kComponentLineEnd;
    } else {
        text += CString(m_bLoop ? "setSlides(slides, 0);" : "setSlides(slides);") + kComponentLineEnd;
    }
    text += CString("}") + kComponentLineEnd;
}

void CShapeSlideShow::WriteAS3Setup(CString& text, float width, float height, const CString& extra) const
{
    const int w = static_cast<int>(width), h = static_cast<int>(height);
    WriteSetSize(text, w, h);
    text += "var s:Array = " + BevelShadowArray() + ";" + kComponentLineEnd;
    WriteColorArray(text, "var c:Array = ",
                    {m_crSkinColors[2], m_crSkinColors[3], m_crSkinColors[4], m_crSkinColors[5], m_crSkinColors[1],
                     m_crSkinColors[0]});
    WriteExtraLine(text, extra);
    CString line;
    if (!m_Slides.empty()) {
        CString font = m_FontAlias;
        font = QxEscapeScriptString(font);
        line.Format("defaultTextFormat = new TextFormat('%s',%d,%s,%d,%d);", static_cast<LPCTSTR>(font), m_FontSize,
                    static_cast<LPCTSTR>(ScriptHex(m_TextColor)), m_FontWeight == 700 ? 1 : 0, m_bItalic ? 1 : 0);
        text += line + kComponentLineEnd;
    }
    text += CString("var plist:XML = <playlist start='0' repeat='") + (m_bLoop ? "true" : "false") + "' shuffle='"
            + (m_bShuffle ? "true" : "false") + "'>" + kComponentLineEnd;
    const BOOL bWaitForSound = m_nSoundMode == 1;
    CZivMovie* pClip = GetClipMovie();
    CZivProject* pDoc = pClip ? QxProjectOf(QxProjectFileOf(pClip->GetDocument())) : nullptr;
    const auto prepared = [](CString value) {
        if (value.Left(2) == ".\\" || value.Left(2) == "./")
            value = value.Mid(2);
        value.Replace("\\", "/");
        return QxEscapeXmlLiteralAttribute(value);
    };
    for (const auto& pSlide : m_Slides) {
        const CSlidePage& s = *pSlide;
        if (!EndsInPictureType(s.m_strImage))
            continue;
        CString path = s.m_strImage;
        if (pDoc) {
            pDoc->MakeAbsolutePath(path);
            path = pDoc->MakeRelativePath(path);
        }
        line = "  <item label='" + (s.m_strLabel.IsEmpty() ? CString(" ") : QxEscapeXmlLiteralAttribute(s.m_strLabel));
        if (!s.m_strLink.IsEmpty())
            line += "' link='" + prepared(s.m_strLink) + "' linktarget='" + prepared(s.m_strLinkTarget);
        line += bWaitForSound ? "'>" : "' timing='still'>";
        text += line + kComponentLineEnd;
        if (!s.m_bExternalImage && !s.m_strImageAsset.IsEmpty())
            line = "    <still asset='qx.slideimages." + s.m_strImageAsset + "'";
        else
            line = "    <still src='" + prepared(path) + "'";
        line += " bgcolor='" + ScriptHex(s.m_crBackground) + "'";
        CString part;
        if (s.m_nScaleMode <= 2) {
            part.Format(" scalemode='%d'", s.m_nScaleMode);
            line += part;
        }
        if (!s.m_strTransition.IsEmpty() && s.m_nTransitionTime >= 0) {
            part.Format("' ttime='%d'", s.m_nTransitionTime + 1);
            line += " tid='" + QxEscapeXmlLiteralAttribute(s.m_strTransition) + part;
        }
        if (!bWaitForSound) {
            part.Format(" itime='%d'", s.m_nSlideDuration);
            line += part;
        }
        if (s.m_nTone >= 1 && s.m_nTone <= 5) {
            part.Format(" effects='%d'", 1 << s.m_nTone);
            line += part;
        }
        text += line + "/>" + kComponentLineEnd;
        if (!s.m_strSound.IsEmpty())
            text += "    <audio src='" + prepared(s.m_strSound) + "' />" + kComponentLineEnd;
        if (s.GetOverlayCount() > 0) {
            line = "    <overlays";
            if (s.m_nOverlayTransition > 0) {
                part.Format(" transition='%d' timeframe='0,%d,%d,%d'", s.m_nOverlayTransition - 1,
                            s.m_nOverlayTransitionTime + 1, s.m_nOverlayDuration - s.m_nOverlayTransitionTime - 1,
                            s.m_nOverlayDuration);
                line += part;
            }
            text += line + ">" + kComponentLineEnd;
            for (int k = 0; k < s.GetOverlayCount(); ++k) {
                const CTextOverlayItem& o = *s.GetOverlay(k);
                const int y = o.m_bFromBottom ? h - o.m_nY - o.m_nHeight : o.m_nY;
                part.Format("        <overlay x='%d' y='%d' width='%d' height='%d", o.m_nX, y, w - 2 * o.m_nX,
                            o.m_nHeight);
                line = part;
                if (!o.m_strText.IsEmpty())
                    line += "' text='" + QxEscapeXmlLiteralAttribute(o.m_strText);
                if (!o.m_strLink.IsEmpty())
                    line += "' link='" + QxEscapeXmlLiteralAttribute(o.m_strLink);
                part.Format("' cradius='%d' line='", o.m_nRadius);
                line += part + ScriptHex(o.m_crBorder) + "' fill='" + ScriptHex(o.m_crFill) + "' />";
                text += line + kComponentLineEnd;
            }
            text += CString("    </overlays>") + kComponentLineEnd;
        }
        text += CString("  </item>") + kComponentLineEnd;
    }
    text += CString("</playlist>;") + kComponentLineEnd;
    text += CString("setXMLPlaylist(plist);") + kComponentLineEnd;
}

CTweenShape* CShapeSlideShow::CreateTween(CZivProjectFile* pDoc, int antiAlias, COLORREF background, ShapeByFrame* pStart,
                                          int tweenCount, ShapeByFrame* pEnd, int value)
{
    return new (std::nothrow) CTweenSlideShow(pDoc, antiAlias, background, pStart, tweenCount, pEnd, value);
}
