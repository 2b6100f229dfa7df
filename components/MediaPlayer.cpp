// Media player and spectrum analyser: records, copies and the code of an
// exported instance.
#include "components/MediaPlayer.h"

#include "common/Path.h"
#include "common/TextEscape.h"
#include "components/ComponentByFrame.h"
#include "components/ComponentContent.h"
#include "components/ComponentEditor.h"
#include "components/MediaPlayerStyle.h"
#include "components/PlayerItem.h"
#include "components/SlidePage.h"
#include "file/ZivTagStream.h"
#include "model/TweenSymbolShape.h"
#include "model/ZivProject.h"
#include "platform/SafeFile.h"
#include "platform/UrlOpen.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <utility>

IMPLEMENT_DYNAMIC(CShapeMediaPlayer, CShapeComponent)
IMPLEMENT_DYNAMIC(CShapeSpectrumAnalyzer, CAS3OnlyComponent)
IMPLEMENT_DYNAMIC(CMediaPlayerByFrame, CComponentByFrame)
IMPLEMENT_DYNAMIC(CSpectrumAnalyzerByFrame, CComponentByFrame)

namespace {

constexpr char kEnd[] = "\r\n";

CString Int(int value)
{
    CString s;
    s.Format("%d", value);
    return s;
}

// A hundredth of the value with the given printf form ("%#5.2f", "%#6.2f").
CString Hundredths(int value, const char* form)
{
    CString s;
    s.Format(form, value * 0.01);
    return s;
}

// The lower-case text after the last '.' of the file name.
CString LowerExtension(const CString& path)
{
    const int dot = path.ReverseFind('.');
    const int slash = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
    CString ext = dot > slash ? path.Mid(dot + 1) : CString();
    ext.MakeLower();
    return ext;
}

} // namespace

// ---------------------------------------------------------------------------
// Media player

CShapeMediaPlayer::CShapeMediaPlayer()
    : m_crDisplayBackground(RGB(223, 231, 241)), m_crComponentBackground(RGB(215, 223, 233)),
      m_crControlBase(RGB(252, 252, 252)), m_crControl1(RGB(131, 153, 187)), m_crControl2(RGB(131, 153, 187)),
      m_crControl3(RGB(215, 223, 233))
{
    SetKindNames("ZC8_MediaPlayer", "qx.components.MediaPlayer", "MediaPlayer", FALSE);
}

CShapeMediaPlayer::~CShapeMediaPlayer() = default;

CPlayerItem* CShapeMediaPlayer::GetItem(int index) const
{
    return index >= 0 && index < GetItemCount() ? m_Items[static_cast<size_t>(index)].get() : nullptr;
}

void CShapeMediaPlayer::AddItem(CPlayerItem* pItem)
{
    if (pItem)
        m_Items.emplace_back(pItem);
}

BOOL CShapeMediaPlayer::RemoveItem(CPlayerItem* pItem)
{
    for (size_t i = 0; i < m_Items.size(); ++i)
        if (m_Items[i].get() == pItem)
            return RemoveItemAt(static_cast<int>(i));
    return FALSE;
}

BOOL CShapeMediaPlayer::RemoveItemAt(int index)
{
    if (index < 0 || index >= GetItemCount())
        return FALSE;
    m_Items.erase(m_Items.begin() + index);
    return TRUE;
}

void CShapeMediaPlayer::SwapItems(int i, int j)
{
    if (i >= 0 && j >= 0 && i < GetItemCount() && j < GetItemCount())
        std::swap(m_Items[static_cast<size_t>(i)], m_Items[static_cast<size_t>(j)]);
}

void CShapeMediaPlayer::DeleteAllItems()
{
    m_Items.clear();
}

CObject* CShapeMediaPlayer::GetMediaItem(int index) const
{
    return GetItem(index);
}

void CShapeMediaPlayer::AddMediaItem(CObject* pItem)
{
    if (auto* p = dynamic_cast<CPlayerItem*>(pItem))
        AddItem(p);
    else
        delete pItem;
}

BOOL CShapeMediaPlayer::RemoveMediaItem(CObject* pItem)
{
    return RemoveItem(dynamic_cast<CPlayerItem*>(pItem));
}

COLORREF CShapeMediaPlayer::GetSkinColor(int n) const
{
    const COLORREF colors[] = {m_crDisplayBackground, m_crComponentBackground, m_crControlBase,
                               m_crControl1,          m_crControl2,            m_crControl3};
    return n >= 1 && n <= 6 ? colors[n - 1] : 0;
}

void CShapeMediaPlayer::SetSkinColor(int n, COLORREF color)
{
    COLORREF* colors[] = {&m_crDisplayBackground, &m_crComponentBackground, &m_crControlBase,
                          &m_crControl1,          &m_crControl2,            &m_crControl3};
    if (n >= 1 && n <= 6)
        *colors[n - 1] = color;
}

// --- record

int CShapeMediaPlayer::SaveParent(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent)
{
    if (!BeginKindRecord(out, "$smp$", "CShapeMediaPlayer"))
        return 0;
    out.Item("$st$", m_strStyle);
    out.Item("$r$", m_nRepeat);
    out.Item("$sb$", m_bStartPaused);
    out.Item("$sd$", m_nStillsDuration);
    out.Item("$ft$", m_nBufferTime);
    out.Item("$av$", m_nVolume);
    out.Item("$sm$", m_nScaleMode);
    const char* const tags[] = {"$dc$", "$cb$", "$bc$", "$c1$", "$c2$", "$c3$"};
    for (int i = 0; i < 6; ++i)
        out.Item(tags[i], GetSkinColor(i + 1));
    out.Item("$it$", m_bItalic);
    out.Item("$uf$", m_bShuffle);
    if (!CShapeComponent::SaveParent(out, pDoc, bAllParent))
        return 0;
    for (const auto& pItem : m_Items)
        if (!pItem->Save(out))
            return 0;
    return out.Good() ? 1 : 0;
}

int CShapeMediaPlayer::LoadParent(ZivInStream& in, CZivProjectFile* pDoc, char* line)
{
    ZivRecordContext& ctx = in.Context();
    const int version = ctx.m_FileVersion;
    BOOL bBaseRead = FALSE;
    if (version < 102) {
        if (!CShapeComponent::LoadParent(in, pDoc, line))
            return 0;
        bBaseRead = TRUE;
    }
    ctx.m_LoadingClass = "CShapeMediaPlayer";
    in.ReadLine(line);
    if (!bBaseRead && (std::strcmp(line, "$n$") == 0 || std::strcmp(line, "$name$") == 0)) {
        // The component record comes first after all: its name tag has been
        // read here.
        ctx.m_bTagLineRead = 1;
        const int ok = CShapeComponent::LoadParent(in, pDoc, line);
        ctx.m_bTagLineRead = 0;
        if (!ok)
            return 0;
        bBaseRead = TRUE;
        ctx.m_LoadingClass = "CShapeMediaPlayer";
        if (!in.ExpectTag(line, "$st$"))
            return 0;
    } else if (std::strcmp(line, "$st$") != 0) {
        ZivTagStreamError::ExpectedTag("$st$", "CShapeMediaPlayer");
        return 0;
    }
    m_strStyle = in.ReadText(line, 256);
    if (!LoadOwnFields(in, line))
        return 0;
    if (version >= 102 && !bBaseRead && !CShapeComponent::LoadParent(in, pDoc, line))
        return 0;
    return in.Failed() ? 0 : 1;
}

BOOL CShapeMediaPlayer::LoadOwnFields(ZivInStream& in, char* line)
{
    const int version = in.Version();
    if (!in.ReadIntItem(line, "$r$", nullptr, nullptr, m_nRepeat))
        return FALSE;
    if (version >= 91) {
        if (!ReadFlag(in, line, "$sb$", m_bStartPaused)
            || !in.ReadIntItem(line, "$sd$", nullptr, nullptr, m_nStillsDuration)
            || !in.ReadIntItem(line, "$ft$", nullptr, nullptr, m_nBufferTime)
            || !in.ReadIntItem(line, "$av$", nullptr, nullptr, m_nVolume)
            || !in.ReadIntItem(line, "$sm$", nullptr, nullptr, m_nScaleMode))
            return FALSE;
        const char* const tags[] = {"$dc$", "$cb$", "$bc$", "$c1$", "$c2$", "$c3$"};
        for (int i = 0; i < 6; ++i) {
            int value = 0;
            if (!in.ReadIntItem(line, tags[i], nullptr, nullptr, value))
                return FALSE;
            SetSkinColor(i + 1, static_cast<COLORREF>(value));
        }
    }
    if (version >= 99 && !ReadFlag(in, line, "$it$", m_bItalic))
        return FALSE;
    if (version >= 102 && !ReadFlag(in, line, "$uf$", m_bShuffle))
        return FALSE;
    return TRUE;
}

// --- copies

CObject* CShapeMediaPlayer::CopyContent() const
{
    std::vector<long long> colors;
    for (int n = 1; n <= 6; ++n)
        colors.push_back(GetSkinColor(n));
    return CComponentContent::Make(
        m_Items, [](const CPlayerItem& item, ZivOutStream& out) { item.Save(out); }, colors);
}

void CShapeMediaPlayer::RestoreContent(const CObject* pContent)
{
    const auto* pCopy = dynamic_cast<const CComponentContent*>(pContent);
    if (!pCopy)
        return;
    DeleteAllItems();
    for (CPlayerItem* pItem : pCopy->CloneEntries<CPlayerItem>())
        AddItem(pItem);
    for (int n = 1; n <= 6; ++n)
        SetSkinColor(n, static_cast<COLORREF>(pCopy->GetValue(n - 1)));
}

void CShapeMediaPlayer::CopyTo(CShapeParent* pTarget) const
{
    CShapeComponent::CopyTo(pTarget);
    auto* p = dynamic_cast<CShapeMediaPlayer*>(pTarget);
    if (!p || p == this)
        return;
    p->DeleteAllItems();
    for (const auto& pItem : m_Items)
        p->AddItem(pItem->Clone());
    p->m_strStyle = m_strStyle;
}

void CShapeMediaPlayer::CopySettingsTo(CShapeComponent& target) const
{
    CShapeComponent::CopySettingsTo(target);
    auto* p = dynamic_cast<CShapeMediaPlayer*>(&target);
    if (!p)
        return;
    p->m_bStartPaused = m_bStartPaused;
    p->m_bShuffle = m_bShuffle;
    p->m_bItalic = m_bItalic;
    p->m_nRepeat = m_nRepeat;
    p->m_nStillsDuration = m_nStillsDuration;
    p->m_nBufferTime = m_nBufferTime;
    p->m_nVolume = m_nVolume;
    p->m_nScaleMode = m_nScaleMode;
    for (int n = 1; n <= 6; ++n)
        p->SetSkinColor(n, GetSkinColor(n));
}

// --- code

CString CShapeMediaPlayer::MediaPath(const CPlayerItem& item) const
{
    CString path = item.m_strFile;
    const CZivProject* pProject = QxGetProject();
    if (!QxIsWebAddress(path) && pProject) {
        pProject->MakeAbsolutePath(path);
        path = pProject->MakeRelativePath(path);
        // Still absolute: relative to the folder the media were last taken
        // from, where the movie is likely published beside them.
        const CString mediaFolder = CPath(path).IsRelative() ? CString() : QxComponentEditor().MediaFolder(pProject);
        if (!mediaFolder.IsEmpty()) {
            const CString relative = CPath(path).GetRelativeTo(mediaFolder);
            if (!relative.IsEmpty())
                path = relative;
        }
    }
    if (path.Left(2) == ".\\" || path.Left(2) == "./")
        path = path.Mid(2);
    path.Replace("\\", "/");
    return path;
}

void CShapeMediaPlayer::WriteAS3Setup(CString& text, float width, float height, const CString& extra) const
{
    const int w = static_cast<int>(width), h = static_cast<int>(height);
    WriteSetSize(text, w, h);
    text += "var s:Array = [" + Int(m_BevelThickness) + "," + Int(m_BevelAngle) + ","
            + Hundredths(m_DropShadow, "%#5.2f") + "];" + kEnd;
    WriteColorArray(text, "var c:Array = ",
                    {m_crControlBase, m_crControl1, m_crControl2, m_crControl3, m_crComponentBackground,
                     m_crDisplayBackground});
    WriteExtraLine(text, extra);
    text += "videoBufferTime = " + Int(m_nBufferTime) + "; " + kEnd;
    text += "soundTransform = new SoundTransform(" + Hundredths(m_nVolume, "%#6.2f") + "); " + kEnd;
    text += "defaultTextFormat = new TextFormat('" + QxEscapeScriptString(m_FontAlias) + "'," + Int(m_FontSize) + ","
            + ScriptHex(m_TextColor) + "," + (m_FontWeight == 700 ? "1" : "0") + "," + Int(m_bItalic) + ");" + kEnd;
    const bool bPause = m_bStartPaused && (m_nRepeat == 0 || m_nRepeat == 2);
    text += CString("var plist:XML = <playlist start='0'") + (bPause ? " pause ='init'" : "") + " repeat='"
            + (m_nRepeat == 2 ? "true" : "false") + "' shuffle='" + (m_bShuffle ? "true" : "false") + "'>" + kEnd;
    for (const auto& pItem : m_Items)
        WritePlaylistItem(text, *pItem, w, h);
    text += CString("</playlist>;") + kEnd;
    text += CString("setXMLPlaylist(plist);") + kEnd;
}

void CShapeMediaPlayer::WritePlaylistItem(CString& text, const CPlayerItem& item, int width, int height) const
{
    const CString ext = LowerExtension(item.m_strFile);
    if (ext == "ogv" || ext == "webm")
        return;
    // Every value goes into an attribute between apostrophes of the XML
    // literal: escaped so that it stays one value whatever it holds.
    const CString path = QxEscapeXmlLiteralAttribute(MediaPath(item));
    CString kind = MediaPath(item).Right(3);
    kind.MakeLower();
    const CString scaleMode =
        item.m_nScaleMode <= 2 ? " scalemode='" + Int(item.m_nScaleMode) + "'" : CString();
    text += "  <item label='" + QxEscapeXmlLiteralAttribute(item.m_strLabel);
    if (kind == "mp3") {
        text += CString("'>") + kEnd + "    <audio src='" + path + "'/>" + kEnd;
    } else if (kind == "png" || kind == "gif" || kind == "jpg") {
        text += CString("' timing='still'>") + kEnd + "    <still src='" + path + "'" + scaleMode + " itime='"
                + Int(m_nStillsDuration) + "'/>" + kEnd;
    } else {
        text += CString("'>") + kEnd + "    <video src='" + path + "'" + scaleMode + "/>" + kEnd;
    }
    if (item.GetOverlayCount() > 0) {
        text += "    <overlays";
        if (item.m_nOverlayTransition > 0) {
            const int d = item.m_nOverlayTransitionTime + 1, D = item.m_nOverlayDuration;
            text += " transition='" + Int(item.m_nOverlayTransition - 1) + "' timeframe='0," + Int(d) + ","
                    + Int(D - d) + "," + Int(D) + "'";
        }
        text += ">";
        for (int i = 0; i < item.GetOverlayCount(); ++i) {
            const CTextOverlayItem* o = item.GetOverlay(i);
            const int y = o->m_bFromBottom == 1 ? height - o->m_nY - o->m_nHeight : o->m_nY;
            text += "        <overlay x='" + Int(o->m_nX) + "' y='" + Int(y) + "' width='" + Int(width - 2 * o->m_nX)
                    + "' height='" + Int(o->m_nHeight);
            if (!o->m_strText.IsEmpty())
                text += "' text='" + QxEscapeXmlLiteralAttribute(o->m_strText);
            if (!o->m_strLink.IsEmpty())
                text += "' link='" + QxEscapeXmlLiteralAttribute(o->m_strLink);
            text += "' cradius='" + Int(o->m_nRadius) + "' line='" + ScriptHex(o->m_crBorder) + "' fill='"
                    + ScriptHex(o->m_crFill) + "' />" + kEnd;
        }
        text += CString("    </overlays>") + kEnd;
    }
    text += CString("  </item>") + kEnd;
}

void CShapeMediaPlayer::WriteAS2ClipEvents(CString& text, int width, int height) const
{
    BeginClipEvents(text, width, height);
    text += "s = [" + Int(m_BevelThickness) + "," + Int(m_BevelAngle) + "," + Hundredths(m_DropShadow, "%#5.2f")
            + "];" + kEnd;
    CString prefix = m_strStyle;
    prefix.Remove(' ');
    text += "prefix = '" + QxEscapeScriptString(prefix) + "_';" + kEnd + "}" + kEnd;
    text += CString("onClipEvent(load){") + kEnd;
    WriteColorArray(text, "c = ",
                    {m_crControlBase, m_crControl1, m_crControl2, m_crControl3, m_crComponentBackground,
                     m_crDisplayBackground});
    const CZivProject* pProject = QxGetProject();
    if (const CMediaPlayerStyle* pStyle = pProject ? pProject->FindMediaPlayerStyle(m_strStyle) : nullptr)
        text += pStyle->m_strScript;
    text += kEnd;
    if (!m_Items.empty()) {
        text += CString("items = new Array();") + kEnd;
        for (const auto& pItem : m_Items) {
            CString path = MediaPath(*pItem);
            // An MP3 with frequency data is played from its ".fd" file,
            // when there is one.
            if (pItem->m_bFrequencyData && path.GetLength() > 4 && path.Right(4) == ".mp3") {
                const CString fd = path.Left(path.GetLength() - 4) + ".fd";
                CString absolute = fd;
                if (pProject)
                    pProject->MakeAbsolutePath(absolute);
                if (!pProject || pProject->m_strProjectFolder.IsEmpty() || SafeFile::Exists(absolute))
                    path = fd;
            }
            text += "items.push({label: '" + QxEscapeScriptString(pItem->m_strLabel) + "', value:'"
                    + QxEscapeScriptString(path) + "'});" + kEnd;
        }
        if (m_nScaleMode <= 2)
            text += "setScaleMode(" + Int(m_nScaleMode) + ",true);" + kEnd;
        text += "setBufferTime(" + Int(m_nBufferTime) + ");" + kEnd;
        text += "setStillsDuration(" + Int(m_nStillsDuration * 1000) + ");" + kEnd;
        text += "setVolume(" + Int(m_nVolume) + ");" + kEnd;
        text += "setRepeat(" + Int(m_nRepeat) + ");" + kEnd;
        text += CString(m_bStartPaused ? "setPlaylist(items,0,true);" : "setPlaylist(items,0);") + kEnd;
    }
    text += CString("}") + kEnd;
}

CTweenShape* CShapeMediaPlayer::CreateTween(CZivProjectFile* pDoc, int antiAlias, COLORREF background, ShapeByFrame* pStart,
                                            int tweenCount, ShapeByFrame* pEnd, int value)
{
    return new (std::nothrow) CTweenMediaPlayer(pDoc, antiAlias, background, pStart, tweenCount, pEnd, value);
}

// ---------------------------------------------------------------------------
// The player's size

BOOL QxClampToPlayerStyle(const CZivProjectFile* pDoc, const CShapeMediaPlayer& player, float& width, float& height)
{
    const CZivProject* pProject = QxProjectOf(pDoc);
    const CMediaPlayerStyle* pStyle = pProject ? pProject->FindMediaPlayerStyle(player.GetStyleName()) : nullptr;
    return pStyle && QxClampToStyleLimits(*pStyle, width, height);
}

BOOL QxClampToStyleLimits(const CMediaPlayerStyle& style, float& width, float& height)
{
    if (!style.m_bSizeLimits)
        return FALSE;
    const CMediaPlayerStyle* pStyle = &style;
    const auto clamp = [](float& value, int least, int most) {
        if (value < static_cast<float>(least))
            value = static_cast<float>(least);
        else if (value > static_cast<float>(most))
            value = static_cast<float>(most);
    };
    clamp(width, pStyle->m_nMinWidth, pStyle->m_nMaxWidth);
    clamp(height, pStyle->m_nMinHeight, pStyle->m_nMaxHeight);
    return TRUE;
}

void CMediaPlayerByFrame::FitSizeToSkin(CZivProjectFile* pDoc)
{
    const auto* pPlayer = dynamic_cast<const CShapeMediaPlayer*>(GetComponent());
    if (!pPlayer || !pPlayer->IsVersion8()) {
        CComponentByFrame::FitSizeToSkin(pDoc);
        return;
    }
    float w = m_Width, h = m_Height;
    QxClampToPlayerStyle(pDoc, *pPlayer, w, h);
    SetSizeInAllFrames(w, h);
}

// ---------------------------------------------------------------------------
// Spectrum analyser

CShapeSpectrumAnalyzer::CShapeSpectrumAnalyzer() : m_crBar(RGB(128, 128, 128)), m_crPeak(RGB(128, 128, 128))
{
    SetKindNames("", "qx.components.SpectrumAnalyzer", "SpectrumAnalyzer", FALSE);
}

int CShapeSpectrumAnalyzer::SaveParent(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent)
{
    if (!BeginKindRecord(out, "$ssz$", "CShapeSpectrumAnalyzer"))
        return 0;
    out.Item("$sba$", m_bSolidBars);
    out.Item("$agl$", m_bAfterglow);
    out.Item("$bct$", m_nBarTransparency);
    out.Item("$pct$", m_nPeakTransparency);
    out.Item("$cl1$", m_crBar);
    out.Item("$cl2$", m_crPeak);
    return CShapeComponent::SaveParent(out, pDoc, bAllParent);
}

int CShapeSpectrumAnalyzer::LoadParent(ZivInStream& in, CZivProjectFile* pDoc, char* line)
{
    in.Context().m_LoadingClass = "CShapeSpectrumAnalyzer";
    int bar = 0, peak = 0;
    if (!ReadFlag(in, line, "$sba$", m_bSolidBars) || !ReadFlag(in, line, "$agl$", m_bAfterglow)
        || !in.ReadIntItem(line, "$bct$", nullptr, nullptr, m_nBarTransparency)
        || !in.ReadIntItem(line, "$pct$", nullptr, nullptr, m_nPeakTransparency)
        || !in.ReadIntItem(line, "$cl1$", nullptr, nullptr, bar) || !in.ReadIntItem(line, "$cl2$", nullptr, nullptr, peak))
        return 0;
    m_crBar = static_cast<COLORREF>(bar);
    m_crPeak = static_cast<COLORREF>(peak);
    return CShapeComponent::LoadParent(in, pDoc, line);
}

void CShapeSpectrumAnalyzer::CopySettingsTo(CShapeComponent& target) const
{
    CShapeComponent::CopySettingsTo(target);
    auto* p = dynamic_cast<CShapeSpectrumAnalyzer*>(&target);
    if (!p)
        return;
    p->m_bSolidBars = m_bSolidBars;
    p->m_bAfterglow = m_bAfterglow;
    p->m_crBar = m_crBar;
    p->m_crPeak = m_crPeak;
    p->m_nBarTransparency = m_nBarTransparency;
    p->m_nPeakTransparency = m_nPeakTransparency;
}

void CShapeSpectrumAnalyzer::WriteAS3Setup(CString& text, float width, float height, const CString& extra) const
{
    WriteExtraLine(text, extra);
    WriteSetSize(text, static_cast<int>(width), static_cast<int>(height));
    CString color;
    ColorToScriptHexAlpha(m_crBar, m_nBarTransparency, color);
    text += "barColor = " + color + "; " + kEnd;
    ColorToScriptHexAlpha(m_crPeak, m_nPeakTransparency, color);
    text += "peakColor = " + color + "; " + kEnd;
    text += CString("solidBars = ") + (m_bSolidBars ? "true" : "false") + "; " + kEnd;
    text += CString("afterglow = ") + (m_bAfterglow ? "true" : "false") + "; " + kEnd;
}

CTweenShape* CShapeSpectrumAnalyzer::CreateTween(CZivProjectFile* pDoc, int antiAlias, COLORREF background,
                                                 ShapeByFrame* pStart, int tweenCount, ShapeByFrame* pEnd, int value)
{
    return new (std::nothrow) CTweenSpectrumAnalyzer(pDoc, antiAlias, background, pStart, tweenCount, pEnd, value);
}
