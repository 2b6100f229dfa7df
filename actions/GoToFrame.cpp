#include "actions/GoToFrame.h"

#include "app/ZivDoc.h"
#include "file/ZivTagStream.h"
#include "model/KeyFrame.h"
#include "model/ZivMovie.h"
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

BOOL CGoToFrame::Save(ZivOutStream& out, CZivDoc* pDoc)
{
    (void)pDoc;
    return SaveFields(out, "$go$");
}

int CGoToFrame::Load(ZivInStream& in, CZivDoc* pDoc, char* line)
{
    (void)pDoc;
    return LoadFields(in, line);
}

int CGoToFrame::FrameNumberOf(const CZivMovie* pMovie, int nKeyFrame, int nFirst)
{
    if (!pMovie)
        return 0;
    const CZivDoc* pDoc = pMovie->GetDocument();
    const int last = nKeyFrame < pMovie->GetKeyFrameCount() ? nKeyFrame : pMovie->GetKeyFrameCount();
    int frame = 0;
    for (int i = nFirst < 0 ? 0 : nFirst; i < last; ++i) {
        const CKeyFrame* pFrame = pMovie->GetKeyFrame(i);
        if (!pFrame || pFrame->IsMarked())
            continue;
        frame += pFrame->GetTweenCount(pDoc) + 1;
    }
    return frame;
}

void CGoToFrame::FillRecords(CSwfActionBuffer& actions, CExportSwf0* pWriter) const
{
    switch (GetTargetKind()) {
    case Target::KeyFrame: {
        CZivDoc* pDoc = pWriter->GetDocument();
        const CZivMovie* pMovie = pDoc ? pDoc->GetCurrentMovie() : nullptr;
        int frame = FrameNumberOf(pMovie, m_nKeyFrame);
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

void CGoToFrame::WriteAS3Code(CString& code, const CZivMovie* pMovie, int nLeadingFrames) const
{
    CString statement;
    switch (GetTargetKind()) {
    case Target::KeyFrame:
        statement.Format("%s(%d); \r\n", m_bStop ? "gotoAndStop" : "gotoAndPlay",
                         FrameNumberOf(pMovie, m_nKeyFrame) + nLeadingFrames + 1);
        break;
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

// ---------------------------------------------------------------------------

void CBtnGoToFrame::GetShortLabel(CString& text) const
{
    switch (GetTargetKind()) {
    case Target::KeyFrame:
        text = "go to frame";
        break;
    case Target::Previous:
        text = "previous frame";
        break;
    case Target::Next:
        text = "next frame";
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

BOOL CBtnGoToFrame::Save(ZivOutStream& out, CZivDoc* pDoc)
{
    (void)pDoc;
    if (!SaveFields(out, "$bgo$"))
        return 0;
    return SaveEvents(out);
}

int CBtnGoToFrame::Load(ZivInStream& in, CZivDoc* pDoc, char* line)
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

BOOL CJQueryGoToPage::Save(ZivOutStream& out, CZivDoc* pDoc)
{
    (void)pDoc;
    out.Line("$jgp$");
    out.Line("$p$").Value(m_nPage);
    return out.Good() ? 1 : 0;
}

int CJQueryGoToPage::Load(ZivInStream& in, CZivDoc* pDoc, char* line)
{
    (void)pDoc;
    SetLoadingClass(in, "CJQueryGoToPage");
    return in.ReadIntItem(line, "$p$", nullptr, nullptr, m_nPage) ? 1 : 0;
}
