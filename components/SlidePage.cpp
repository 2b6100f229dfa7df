// Slides and their text overlays: copies, list labels, records and the
// embedding of a slide's picture and sound in a SWF file. The dialogs that edit them
// are in components/dialogs/SlideContentDlg.cpp.
#include "components/SlidePage.h"

#include "common/RunReport.h"
#include "components/ComponentEditor.h"
#include "effects/described/CodeTemplates.h"
#include "file/ZivTagStream.h"
#include "file/ZivTextLines.h"
#include "import/ShapeBitmap.h"
#include "media/MP3Sound.h"
#include "media/WavSound.h"
#include "model/ZivProject.h"
#include "platform/SystemPath.h"
#include "swf/ExportDriver.h"
#include "swf/ExportSwf.h"

#include <algorithm>
#include <memory>
#include <utility>

// ---------------------------------------------------------------------------
// Text overlay

void CTextOverlayItem::GetListLabel(CString& label) const
{
    CString text = m_strText;
    text.Remove('\r');
    text.Remove('\n');
    label = text.Left(100);
}

BOOL CTextOverlayItem::Save(ZivOutStream& out) const
{
    if (m_nValid != 1) {
        out.Context().WriteBugReport("bad CTextOverlayItem");
        return FALSE;
    }
    out.Line("$toi$");
    out.Item("$l$", m_nX);
    out.Item("$t$", m_nY);
    out.Item("$r$", m_nRadius);
    out.Item("$h$", m_nHeight);
    out.Item("$ra$", m_bFromBottom);
    if (m_strText.Find('\r') >= 0 || m_strText.Find('\n') >= 0) {
        out.Line("$txm$");
        ZivWriteTextLines(out, m_strText);
        out.Line(kZivTextLinesEnd);
    } else {
        out.Item("$tx$", m_strText);
    }
    out.Item("$ur$", m_strLink);
    out.Item("$bg$", m_crFill);
    out.Item("$bo$", m_crBorder);
    return out.Good() ? TRUE : FALSE;
}

BOOL CTextOverlayItem::Load(ZivInStream& in, char* line)
{
    // The messages name the overlay without its class prefix.
    in.Context().m_LoadingClass = "TextOverlayItem";
    if (!in.ReadIntItem(line, "$l$", nullptr, nullptr, m_nX) || !in.ReadIntItem(line, "$t$", nullptr, nullptr, m_nY)
        || !in.ReadIntItem(line, "$r$", nullptr, nullptr, m_nRadius)
        || !in.ReadIntItem(line, "$h$", nullptr, nullptr, m_nHeight)
        || !in.ReadIntItem(line, "$ra$", nullptr, nullptr, m_bFromBottom, 1))
        return FALSE;
    in.ReadLine(line);
    if (CString(line) == "$tx$") {
        m_strText = in.ReadText(line);
    } else if (CString(line) == "$txm$") {
        CString text;
        if (!ZivReadTextLines(in, text))
            return FALSE;
        m_strText = ZivTextFromCodePage(text, 0);
    } else {
        ZivTagStreamError::ExpectedTag("$tx$ or $txm$", "TextOverlayItem");
        return FALSE;
    }
    if (!in.ExpectTag(line, "$ur$"))
        return FALSE;
    m_strLink = in.ReadText(line);
    int fill = 0, border = 0;
    if (!in.ReadIntItem(line, "$bg$", nullptr, nullptr, fill) || !in.ReadIntItem(line, "$bo$", nullptr, nullptr, border))
        return FALSE;
    m_crFill = static_cast<COLORREF>(fill);
    m_crBorder = static_cast<COLORREF>(border);
    return in.Failed() ? FALSE : TRUE;
}

// ---------------------------------------------------------------------------
// Slide

CSlidePage::CSlidePage() : m_strTransition(kDefaultSlideTransition), m_strLinkTarget("_blank") {}

CSlidePage::~CSlidePage() = default;

CSlidePage* CSlidePage::Clone() const
{
    auto* p = new CSlidePage;
    p->m_bEm = m_bEm;
    p->m_nScaleMode = m_nScaleMode;
    p->m_nTransitionTime = m_nTransitionTime;
    p->m_nOverlayDuration = m_nOverlayDuration;
    p->m_nOverlayTransitionTime = m_nOverlayTransitionTime;
    p->m_nSlideDuration = m_nSlideDuration;
    p->m_nTone = m_nTone;
    p->m_bExternalImage = m_bExternalImage;
    p->m_bExternalSound = m_bExternalSound;
    p->m_nOverlayTransition = m_nOverlayTransition;
    p->m_strLabel = m_strLabel;
    p->m_strTransition = m_strTransition;
    p->m_strImage = m_strImage;
    p->m_strSound = m_strSound;
    p->m_strLink = m_strLink;
    p->m_strLinkTarget = m_strLinkTarget;
    p->m_crBackground = m_crBackground;
    if (m_pHtml5Transition)
        p->SetHtml5Transition(dynamic_cast<CTransitionHtml5Parameters*>(m_pHtml5Transition->Clone()));
    for (const auto& pOverlay : m_Overlays)
        p->AddOverlay(pOverlay->Clone());
    return p;
}

void CSlidePage::SetHtml5Transition(CTransitionHtml5Parameters* pTransition)
{
    m_pHtml5Transition.reset(pTransition);
}

CTextOverlayItem* CSlidePage::GetOverlay(int index) const
{
    return index >= 0 && index < GetOverlayCount() ? m_Overlays[static_cast<size_t>(index)].get() : nullptr;
}

void CSlidePage::AddOverlay(CTextOverlayItem* pOverlay)
{
    if (pOverlay)
        m_Overlays.emplace_back(pOverlay);
}

BOOL CSlidePage::RemoveOverlay(CTextOverlayItem* pOverlay)
{
    for (size_t i = 0; i < m_Overlays.size(); ++i)
        if (m_Overlays[i].get() == pOverlay)
            return RemoveOverlayAt(static_cast<int>(i));
    return FALSE;
}

BOOL CSlidePage::RemoveOverlayAt(int index)
{
    if (index < 0 || index >= GetOverlayCount())
        return FALSE;
    m_Overlays.erase(m_Overlays.begin() + index);
    return TRUE;
}

void CSlidePage::GetListLabel(CString& label) const
{
    label = m_strImage;
    if (!m_strLink.IsEmpty())
        label += " [" + m_strLink + "]";
}

// ---------------------------------------------------------------------------
// Export

namespace {

// The absolute path of a slide's file (what: "image" or "sound"); FALSE,
// after telling the run's report, when there is no such file.
BOOL FindSlideFile(CZivProjectFile* pDoc, const CString& stored, const char* what, CString& path)
{
    path = stored;
    if (CZivProject* pProject = QxProjectOf(pDoc))
        pProject->MakeAbsolutePath(path);
    if (!path.IsEmpty() && SystemPath::Exists(path) && !SystemPath::IsDirectory(path))
        return TRUE;
    QxRunReport().Tell(CString("Can't find slide ") + what + " " + path, MB_OK, ReportSeverity::kWarning, path);
    return FALSE;
}

} // namespace

BOOL CSlidePage::ExportImage(CZivProjectFile* pDoc, CExportSwf0& writer, int* pCounter)
{
    m_nImageId = 0;
    CString path;
    if (!FindSlideFile(pDoc, m_strImage, "image", path))
        return TRUE;
    const int id = ++*pCounter;
    CShapeBitmap bitmap(path);
    if (QxExport().defineBitmap && !QxExport().defineBitmap(writer, id, &bitmap))
        return FALSE;
    if (writer.HasFailed())
        return FALSE;
    if (bitmap.m_bFileMissing || !QxExport().defineBitmap) {
        // Nothing was defined: the id goes back, so that no name is given
        // to a character the file does not hold.
        --*pCounter;
        QxRunReport().Tell("Can't find slide image " + path, MB_OK, ReportSeverity::kWarning, path);
        return TRUE;
    }
    m_nImageId = static_cast<WORD>(id);
    return TRUE;
}

BOOL CSlidePage::ExportSound(CZivProjectFile* pDoc, CExportSwf0& writer, int* pCounter)
{
    m_nSoundId = 0;
    CString path;
    if (!FindSlideFile(pDoc, m_strSound, "sound", path))
        return TRUE;
    CString type = path.Mid(path.ReverseFind('.') + 1);
    type.MakeLower();
    std::unique_ptr<CSwfSound> pSound;
    if (type == "wav")
        pSound = std::make_unique<CWavSound>(path);
    else if (type == "mp3")
        pSound = std::make_unique<CMP3Sound>(path);
    if (!pSound || !QxExport().defineSound) {
        // No character of another kind: the slide plays no sound rather
        // than one named after nothing.
        QxRunReport().Tell("Only WAV and MP3 sounds can be embedded in the movie: the slide plays no sound -- " + path,
                           MB_OK, ReportSeverity::kWarning, path);
        return TRUE;
    }
    const int id = ++*pCounter;
    if (!QxExport().defineSound(writer, id, pSound.get(), path) || writer.HasFailed())
        return FALSE;
    m_nSoundId = static_cast<WORD>(id);
    return TRUE;
}

// ---------------------------------------------------------------------------
// Record

BOOL CSlidePage::CheckImageFile(CZivProjectFile* pDoc)
{
    if (QxComponentEditor().LocateStoredPath(pDoc, CComponentEditor::StoredFile::kSlideImage, m_strImage))
        return TRUE;
    m_bImageMissing = 1;
    return FALSE;
}

BOOL CSlidePage::Save(ZivOutStream& out, CZivProjectFile* pDoc) const
{
    if (m_nValid != 1) {
        out.Context().WriteBugReport("bad CSlidePage pointer");
        return FALSE;
    }
    out.Line("$shp$");
    out.Item("$em$", m_bEm);
    out.Item("$tr$", m_strTransition);
    out.Item("$sm$", m_nScaleMode);
    out.Item("$tt$", m_nTransitionTime);
    out.Item("$it$", m_nSlideDuration);
    out.Item("$to$", m_nTone);
    out.Item("$tt$", m_nOverlayTransition);
    out.Item("$ei$", m_bExternalImage);
    out.Item("$es$", m_bExternalSound);
    out.Item("$im$", m_strImage);
    out.Item("$au$", m_strSound);
    out.Item("$bg$", m_crBackground);
    out.Item("$lab$", m_strLabel);
    out.Item("$ot1$", m_nOverlayDuration);
    out.Item("$ot2$", m_nOverlayTransitionTime);
    out.Item("$hyp$", m_strLink);
    out.Item("$tar$", m_strLinkTarget);
    if (m_pHtml5Transition && !m_pHtml5Transition->Save(out, pDoc))
        return FALSE;
    for (const auto& pOverlay : m_Overlays)
        if (!pOverlay->Save(out))
            return FALSE;
    return out.Good() ? TRUE : FALSE;
}

BOOL CSlidePage::Load(ZivInStream& in, char* line)
{
    in.Context().m_LoadingClass = "CSlidePage";
    const int version = in.Version();
    if (!in.ReadIntItem(line, "$em$", nullptr, nullptr, m_bEm, 1) || !in.ExpectTag(line, "$tr$"))
        return FALSE;
    m_strTransition = in.ReadText(line);
    if (!in.ReadIntItem(line, "$sm$", nullptr, nullptr, m_nScaleMode)
        || !in.ReadIntItem(line, "$tt$", nullptr, nullptr, m_nTransitionTime)
        || !in.ReadIntItem(line, "$it$", nullptr, nullptr, m_nSlideDuration)
        || !in.ReadIntItem(line, "$to$", nullptr, nullptr, m_nTone))
        return FALSE;
    if (version < 81) {
        m_bExternalImage = 0;
        m_bExternalSound = 0;
    } else if (!in.ReadIntItem(line, "$tt$", nullptr, nullptr, m_nOverlayTransition)
               || !in.ReadIntItem(line, "$ei$", nullptr, nullptr, m_bExternalImage, 1)
               || !in.ReadIntItem(line, "$es$", nullptr, nullptr, m_bExternalSound, 1)) {
        return FALSE;
    }
    if (!in.ExpectTag(line, "$im$"))
        return FALSE;
    m_strImage = in.ReadText(line);
    if (!in.ExpectTag(line, "$au$"))
        return FALSE;
    m_strSound = in.ReadText(line);
    int background = 0;
    if (!in.ReadIntItem(line, "$bg$", nullptr, nullptr, background))
        return FALSE;
    m_crBackground = static_cast<COLORREF>(background);
    if (version > 96) {
        if (!in.ExpectTag(line, "$lab$"))
            return FALSE;
        m_strLabel = in.ReadText(line);
        if (!in.ReadIntItem(line, "$ot1$", nullptr, nullptr, m_nOverlayDuration)
            || !in.ReadIntItem(line, "$ot2$", nullptr, nullptr, m_nOverlayTransitionTime))
            return FALSE;
    }
    if (version > 102) {
        if (!in.ExpectTag(line, "$hyp$"))
            return FALSE;
        m_strLink = in.ReadText(line);
        if (!in.ExpectTag(line, "$tar$"))
            return FALSE;
        m_strLinkTarget = in.ReadText(line);
    }
    return in.Failed() ? FALSE : TRUE;
}
