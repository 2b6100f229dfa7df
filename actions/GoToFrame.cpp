#include "actions/GoToFrame.h"

#include "common/Globals.h"
#include "common/TextEscape.h"
#include "file/ZivTagStream.h"
#include "model/KeyFrame.h"
#include "model/Scene.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"
#include "swf/ExportSwf.h"
#include "swf/SwfActionBuffer.h"
#include "swf/SwfActionCodes.h"

IMPLEMENT_DYNCREATE(CGoToFrame, CAction)
IMPLEMENT_DYNCREATE(CBtnGoToFrame, CGoToFrame)
IMPLEMENT_DYNCREATE(CJQueryGoToPage, CAction)

namespace {

constexpr UINT IDS_GO_TO_FRAME = 2337;
constexpr UINT IDS_GO_TO_PAGE = 21193;
constexpr int kTypeGoToFrame = 10;
constexpr int kTypeGoToPage = 22;
constexpr UINT IDS_KEY_FRAME_PREFIX = 2288;
constexpr UINT IDS_GO_TO = 2316;
constexpr UINT IDS_GO_TO_PREVIOUS_FRAME = 2317;
constexpr UINT IDS_GO_TO_NEXT_FRAME = 2318;
constexpr UINT IDS_GO_TO_FRAME_SHORT = 2319;
constexpr UINT IDS_PREVIOUS_FRAME_SHORT = 2320;
constexpr UINT IDS_NEXT_FRAME_SHORT = 2321;
constexpr UINT IDS_AND_STOP = 2543;
constexpr UINT IDS_AND_PLAY = 2544;

} // namespace

CGoToFrame::CGoToFrame()
{
    SetKind(IDS_GO_TO_FRAME, kTypeGoToFrame);
}

CGoToFrame::CGoToFrame(int bStop, int bGoToKeyFrame, int bPrevious, int bNext, int nKeyFrame)
    : CGoToFrame()
{
    m_bStop = bStop;
    m_bGoToKeyFrame = bGoToKeyFrame;
    m_bPrevious = bPrevious;
    m_bNext = bNext;
    m_nKeyFrame = nKeyFrame;
}

CGoToFrame::Target CGoToFrame::GetTargetKind() const
{
    if (m_bGoToKeyFrame)
        return Target::KeyFrame;
    if (m_bPrevious)
        return Target::Previous;
    if (m_bNext)
        return Target::Next;
    return Target::None;
}

void CGoToFrame::FrameDeleted(int d)
{
    if (m_bGoToKeyFrame && m_nKeyFrame >= d)
        m_nKeyFrame = m_nKeyFrame > 0 ? m_nKeyFrame - 1 : 0;
}

void CGoToFrame::RetargetFrame(CZivMovie* pMovie)
{
    if (!m_bGoToKeyFrame || !pMovie)
        return;
    const int count = pMovie->GetKeyFrameCount();
    for (int i = 0; i < count; ++i) {
        const CKeyFrame* pFrame = pMovie->GetKeyFrame(i);
        if (pFrame && pFrame->m_nExportIndex == m_nKeyFrame) {
            m_nKeyFrame = i;
            break;
        }
    }
    if (count > 0 && m_nKeyFrame > count - 1)
        m_nKeyFrame = count - 1;
}

void CGoToFrame::CopyFieldsTo(CGoToFrame* pOther) const
{
    pOther->m_bStop = m_bStop;
    pOther->m_bGoToKeyFrame = m_bGoToKeyFrame;
    pOther->m_bPrevious = m_bPrevious;
    pOther->m_bNext = m_bNext;
    pOther->m_nKeyFrame = m_nKeyFrame;
}

CAction* CGoToFrame::Clone() const
{
    CGoToFrame* pClone = NewWithEvents(*this);
    CopyFieldsTo(pClone);
    return pClone;
}

BOOL CGoToFrame::SaveFields(ZivOutStream& out, LPCTSTR tag) const
{
    out.Line(tag);
    out.Line("$bf$").Value(m_bGoToKeyFrame);
    out.Line("$st$").Value(m_bStop);
    out.Line("$bp$").Value(m_bPrevious);
    out.Line("$bn$").Value(m_bNext);
    out.Line("$kf$").Value(m_nKeyFrame);
    return out.Good() ? 1 : 0;
}

// Both go-to-frame classes name CGoToFrame in the messages of their fields.
int CGoToFrame::LoadFields(ZivInStream& in, char* line)
{
    SetLoadingClass(in, "CGoToFrame");
    for (auto [tag, field] : {std::pair{"$bf$", &CGoToFrame::m_bGoToKeyFrame},
                              {"$st$", &CGoToFrame::m_bStop},
                              {"$bp$", &CGoToFrame::m_bPrevious},
                              {"$bn$", &CGoToFrame::m_bNext}}) {
        if (!in.ReadIntItem(line, tag, nullptr, nullptr, this->*field, TRUE))
            return 0;
    }
    return in.ReadIntItem(line, "$kf$", nullptr, nullptr, m_nKeyFrame) ? 1 : 0;
}

BOOL CGoToFrame::Save(ZivOutStream& out, CZivProjectFile* pDoc)
{
    (void)pDoc;
    return SaveFields(out, "$go$");
}

int CGoToFrame::Load(ZivInStream& in, CZivProjectFile* pDoc, char* line)
{
    (void)pDoc;
    return LoadFields(in, line);
}

namespace {

// The frames before key frame nKeyFrame from nFirst on; bOneAtLeast gives
// a key frame whose count is below 0 one frame, as the CreateJS-based
// page's timeline lays it out.
int CountFramesBefore(const CZivMovie* pMovie, int nKeyFrame, int nFirst, BOOL bOneAtLeast)
{
    if (!pMovie)
        return 0;
    const CZivProjectFile* pDoc = QxProjectFileOf(pMovie->GetDocument());
    const int last = nKeyFrame < pMovie->GetKeyFrameCount() ? nKeyFrame : pMovie->GetKeyFrameCount();
    int frame = 0;
    for (int i = nFirst < 0 ? 0 : nFirst; i < last; ++i) {
        const CKeyFrame* pFrame = pMovie->GetKeyFrame(i);
        if (!pFrame || pFrame->IsMarked())
            continue;
        const int tweens = pFrame->GetTweenCount(QxProjectOf(pDoc));
        frame += (bOneAtLeast && tweens < 0 ? 0 : tweens) + 1;
    }
    return frame;
}

} // namespace

int CGoToFrame::FrameNumberOf(const CZivMovie* pMovie, int nKeyFrame, int nFirst)
{
    return CountFramesBefore(pMovie, nKeyFrame, nFirst, FALSE);
}

int CGoToFrame::Html5PositionOf(const CZivMovie* pMovie, int nKeyFrame, BOOL bOwnRuntime)
{
    return CountFramesBefore(pMovie, nKeyFrame, 0, !bOwnRuntime);
}

namespace {

// FrameNumberOf during an export: the starts of the timeline's key frames are
// counted once for the whole file, not once per action.
int ExportFrameNumberOf(CExportSwf0* pWriter, const CZivMovie* pMovie, int nKeyFrame)
{
    if (!pMovie || !pWriter->IsExportUnderWay())
        return CGoToFrame::FrameNumberOf(pMovie, nKeyFrame);
    std::vector<int>& starts = pWriter->Session().m_KeyFrameStarts[pMovie];
    if (starts.empty()) {
        const int count = pMovie->GetKeyFrameCount();
        const CZivProjectFile* pDoc = QxProjectFileOf(pMovie->GetDocument());
        starts.reserve(static_cast<size_t>(count) + 1);
        int frame = 0;
        for (int i = 0; i < count; ++i) {
            starts.push_back(frame);
            const CKeyFrame* pFrame = pMovie->GetKeyFrame(i);
            if (pFrame && !pFrame->IsMarked())
                frame += pFrame->GetTweenCount(QxProjectOf(pDoc)) + 1;
        }
        starts.push_back(frame);
    }
    const int last = static_cast<int>(starts.size()) - 1;
    return starts[static_cast<size_t>(nKeyFrame < 0 ? 0 : nKeyFrame < last ? nKeyFrame : last)];
}

} // namespace

void CGoToFrame::FillRecords(CSwfActionBuffer& actions, CExportSwf0* pWriter) const
{
    switch (GetTargetKind()) {
    case Target::KeyFrame: {
        CZivProject* pDoc = pWriter->GetProject();
        const CZivMovie* pMovie = pDoc ? pDoc->GetCurrentMovie() : nullptr;
        int frame = ExportFrameNumberOf(pWriter, pMovie, m_nKeyFrame);
        // The preloader's frames come before the main movie's own.
        if (pDoc && pDoc->m_bHasPreloader && pMovie && pMovie->m_bMainMovie && pWriter->HasSession())
            frame += pWriter->Session().m_nPreloaderFrames;
        actions.WriteActionU16(kActionGotoFrame, {frame & 0xFFFF});
        if (!m_bStop)
            actions.WriteAction(kActionPlay);
        break;
    }
    case Target::Previous:
        actions.WriteAction(kActionPreviousFrame);
        break;
    case Target::Next:
        actions.WriteAction(kActionNextFrame);
        break;
    case Target::None:
        break;
    }
}

void CGoToFrame::WriteSwfActions(CExportSwf0* pWriter)
{
    if (pWriter && !IsAS3Writer(pWriter))
        WriteRecords(pWriter, [&](CSwfActionBuffer& actions) { FillRecords(actions, pWriter); });
}

void CGoToFrame::WriteAS3Code(CString& code, const CZivMovie* pMovie, const CAS3Frames& frames) const
{
    CString statement;
    switch (GetTargetKind()) {
    case Target::KeyFrame: {
        const CZivMovie* pGiven = MovieOrMain(pMovie);
        CZivProject* pDoc = QxProjectOf(DocumentOf(pGiven));
        const char* verb = m_bStop ? "gotoAndStop" : "gotoAndPlay";
        const BOOL bMainMovie = pGiven && pGiven->m_bMainMovie;
        if (pDoc && pDoc->GetSceneCount() > 1 && frames.bExportingMainTimeline && bMainMovie) {
            // Frames count within the target's scene, which the statement names.
            const int scene = pDoc->GetSceneOfFrame(m_nKeyFrame);
            const CZivMovie* pCurrent = pDoc->GetCurrentMovie();
            int number = FrameNumberOf(pCurrent, m_nKeyFrame, pDoc->GetSceneFirstFrame(scene));
            if (scene == 0 && pDoc->m_bHasPreloader && pCurrent && pCurrent->m_bMainMovie)
                number += frames.nPreloaderFrames;
            const CScene* pScene = pDoc->GetScene(scene);
            const CString name = pScene ? pScene->GetSceneName() : CString();
            statement.Format("%s(%d,'%s'); \r\n", verb, number + 1,
                             static_cast<LPCTSTR>(QxEscapeScriptString(name)));
        } else {
            int number = FrameNumberOf(pGiven, m_nKeyFrame);
            if (pDoc && pDoc->m_bHasPreloader && bMainMovie)
                number += frames.nPreloaderFrames;
            statement.Format("%s(%d); \r\n", verb, number + 1);
        }
        break;
    }
    case Target::Previous:
        statement = "prevFrame(); \r\n";
        break;
    case Target::Next:
        statement = "nextFrame(); \r\n";
        break;
    case Target::None:
        break;
    }
    code += statement;
}

void CGoToFrame::WriteHtml5FrameScript(LPCTSTR timeline, int frame, CString& out, const CZivMovie* pMovie) const
{
    int target = 0;
    const BOOL bOwn = UsesOwnHtml5Runtime(DocumentOf(MovieOrMain(pMovie)));
    switch (GetTargetKind()) {
    case Target::KeyFrame:
        target = Html5PositionOf(MovieOrMain(pMovie), m_nKeyFrame, bOwn);
        break;
    case Target::Previous:
        target = frame > 0 ? frame - 1 : 0;
        break;
    case Target::Next:
        target = frame + 1;
        break;
    case Target::None:
        return;
    }
    CString line;
    if (bOwn)
        line.Format("%s.gf2(%d,%d,%d);", timeline, frame, target, m_bStop ? 1 : 0);
    else
        line.Format("%s.action({at:%d, gotoframe:%d, %s});", timeline, frame, target,
                    m_bStop ? "stop:true" : "play:true");
    AppendHtml5Line(out, line);
}

void CGoToFrame::GetDescription(CString& text) const
{
    DescribeTarget(text, QxCurrentMovie());
}

void CGoToFrame::GetDisplayText(CString& text, CZivMovie* pMovie) const
{
    DescribeTarget(text, pMovie);
}

void CGoToFrame::DescribeTarget(CString& text, CZivMovie* pMovie) const
{
    switch (GetTargetKind()) {
    case Target::KeyFrame: {
        // A stale target past the last key frame is shown as the last one;
        // the stored index stays as it is.
        const int count = pMovie ? pMovie->GetKeyFrameCount() : 0;
        int keyFrame = m_nKeyFrame;
        if (keyFrame >= count)
            keyFrame = count - 1;
        if (keyFrame < 0)
            keyFrame = 0;
        CZivProject* pDoc = QxProjectOf(DocumentOf(pMovie));
        const BOOL bScenes = pDoc && pDoc->UsesScenes() && pDoc->GetSceneCount() > 1;
        const int scene = bScenes ? pDoc->GetSceneOfFrame(keyFrame) : 0;
        const int number = bScenes ? keyFrame - pDoc->GetSceneFirstFrame(scene) + 1 : keyFrame + 1;
        CString label;
        if (CKeyFrame* pFrame = pMovie ? pMovie->GetKeyFrame(keyFrame) : nullptr)
            pFrame->GetLabel(label, number, TRUE);
        else
            label.Format("%s%d", static_cast<LPCTSTR>(LoadText(IDS_KEY_FRAME_PREFIX)), number);
        if (bScenes)
            if (const CScene* pScene = pDoc->GetScene(scene))
                label += " [" + pScene->GetSceneName() + "]";
        text = LoadText(IDS_GO_TO) + label + LoadText(m_bStop ? IDS_AND_STOP : IDS_AND_PLAY);
        break;
    }
    case Target::Previous:
        text = LoadText(IDS_GO_TO_PREVIOUS_FRAME);
        break;
    case Target::Next:
        text = LoadText(IDS_GO_TO_NEXT_FRAME);
        break;
    case Target::None:
        break;
    }
}

// ---------------------------------------------------------------------------

void CBtnGoToFrame::GetShortName(CString& text) const
{
    switch (GetTargetKind()) {
    case Target::KeyFrame:
        text = LoadText(IDS_GO_TO_FRAME_SHORT);
        break;
    case Target::Previous:
        text = LoadText(IDS_PREVIOUS_FRAME_SHORT);
        break;
    case Target::Next:
        text = LoadText(IDS_NEXT_FRAME_SHORT);
        break;
    case Target::None:
        text.Empty();
        break;
    }
}

CAction* CBtnGoToFrame::Clone() const
{
    CBtnGoToFrame* pClone = NewWithEvents(*this);
    CopyFieldsTo(pClone);
    return pClone;
}

BOOL CBtnGoToFrame::Save(ZivOutStream& out, CZivProjectFile* pDoc)
{
    (void)pDoc;
    if (!SaveFields(out, "$bgo$"))
        return 0;
    return SaveEvents(out);
}

int CBtnGoToFrame::Load(ZivInStream& in, CZivProjectFile* pDoc, char* line)
{
    (void)pDoc;
    if (!LoadFields(in, line))
        return 0;
    SetLoadingClass(in, "CBtnGoToFrame");
    return LoadEvents(in, line);
}

void CBtnGoToFrame::WriteSwfActions(CExportSwf0* pWriter)
{
    if (pWriter && !IsAS3Writer(pWriter))
        WriteButtonRecords(pWriter, [&](CSwfActionBuffer& actions) { FillRecords(actions, pWriter); });
}

// ---------------------------------------------------------------------------

CJQueryGoToPage::CJQueryGoToPage()
{
    SetKind(IDS_GO_TO_PAGE, kTypeGoToPage);
}

CJQueryGoToPage::CJQueryGoToPage(int nPage) : CJQueryGoToPage()
{
    m_nPage = nPage;
}

CAction* CJQueryGoToPage::Clone() const
{
    CJQueryGoToPage* pClone = NewWithEvents(*this);
    pClone->m_nPage = m_nPage;
    return pClone;
}

BOOL CJQueryGoToPage::Save(ZivOutStream& out, CZivProjectFile* pDoc)
{
    (void)pDoc;
    out.Line("$jgp$");
    out.Line("$p$").Value(m_nPage);
    return out.Good() ? 1 : 0;
}

int CJQueryGoToPage::Load(ZivInStream& in, CZivProjectFile* pDoc, char* line)
{
    (void)pDoc;
    SetLoadingClass(in, "CJQueryGoToPage");
    return in.ReadIntItem(line, "$p$", nullptr, nullptr, m_nPage) ? 1 : 0;
}

// ---------------------------------------------------------------------------
// Texts and HTML5 lines of the button forms and of the page action.

void CBtnGoToFrame::GetDescription(CString& text) const
{
    CGoToFrame::GetDescription(text);
    AppendEventsToDescription(text);
}

void CBtnGoToFrame::GetDisplayText(CString& text, CZivMovie* pMovie) const
{
    CGoToFrame::GetDisplayText(text, pMovie);
    AppendEventsToDescription(text);
}

void CBtnGoToFrame::WriteHtml5ButtonScript(LPCTSTR button, CString& out) const
{
    if (GetTargetKind() != Target::KeyFrame)
        return;
    const BOOL bOwn = UsesOwnHtml5Runtime(QxProjectFileOf(QxGetProject()));
    const int target = Html5PositionOf(QxCurrentMovie(), m_nKeyFrame, bOwn);
    CString line;
    if (bOwn)
        line.Format("%s.action = function(){ root.gf(%d,%d); }", button, target, m_bStop ? 1 : 0);
    else
        line.Format("%s.action({mouse:\"%s\", gotoframe:%d, %s});", button,
                    static_cast<LPCTSTR>(GetHtml5MouseWord()), target, m_bStop ? "stop:true" : "play:true");
    AppendHtml5Line(out, line);
}

void CJQueryGoToPage::GetDescription(CString& text) const
{
    const CZivProject* pDoc = QxGetProject();
    const int count = pDoc ? pDoc->GetSceneCount() : 0;
    if (count == 0) {
        text = "problem - no pages";
        return;
    }
    // A page past the last is shown as the last; the stored index stays.
    const int page = m_nPage >= count ? count - 1 : (m_nPage < 0 ? 0 : m_nPage);
    const CScene* pScene = pDoc->GetScene(page);
    text = LoadText(IDS_GO_TO) + (pScene ? pScene->GetSceneName() : CString());
}

void CJQueryGoToPage::GetShortName(CString& text) const
{
    GetDescription(text);
    text.MakeLower();
}
