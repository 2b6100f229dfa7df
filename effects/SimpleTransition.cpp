#include "effects/SimpleTransition.h"

#include "effects/EffectHost.h"
#include "file/ZivTagStream.h"
#include "model/ZivProject.h"
#include "platform/StringTable.h"

IMPLEMENT_DYNAMIC(CSimpleTransition, CEffect)
IMPLEMENT_DYNCREATE(CFadeIn, CSimpleTransition)
IMPLEMENT_DYNCREATE(CFadeOut, CSimpleTransition)
IMPLEMENT_DYNCREATE(CExpand, CSimpleTransition)
IMPLEMENT_DYNCREATE(CShrink, CSimpleTransition)
IMPLEMENT_DYNAMIC(CZoom, CSimpleTransition)
IMPLEMENT_DYNCREATE(CZoomIn, CZoom)
IMPLEMENT_DYNCREATE(CZoomOut, CZoom)

namespace {

constexpr UINT IDS_KEY_FRAMES = 2493;   // " key frames"
// The scale the grow and shrink transitions start from or end at.
constexpr float kTinyScale = 0.05f;

// numerator / denominator as the progress of a transition; false when it
// has run its course (1 or more, or a zero denominator). Products of
// frame counts read from a file are taken in 64 bits, so none overflows.
bool Progress(long long numerator, long long denominator, float& t)
{
    if (denominator == 0)
        return false;
    t = static_cast<float>(numerator) / static_cast<float>(denominator);
    if (!(t < 1.0f))
        return false;
    if (t < 0.0f)
        t = 0.0f;
    return true;
}

} // namespace

void CSimpleTransition::SetDisplayName(UINT nId)
{
    AfxLoadString(nId, m_name);
}

bool CSimpleTransition::ProgressFromStart(int frame, int step, int steps, float& t) const
{
    const long long span = static_cast<long long>(steps) + 1;
    return Progress(span * frame + step, span * m_nFrameCount, t);
}

bool CSimpleTransition::ProgressFromEnd(int frame, int step, int count, int steps, float& t) const
{
    const long long span = static_cast<long long>(steps) + 1;
    return Progress((static_cast<long long>(count) - frame - 1) * span - step, span * m_nFrameCount, t);
}

void CSimpleTransition::BlendTransparency(float t, int* pValue)
{
    if (pValue)
        *pValue = static_cast<int>((1.0 - t) * 255.0 + *pValue * static_cast<double>(t));
}

void CSimpleTransition::BlendScale(float t, float s0, float* pValue)
{
    if (pValue)
        *pValue = (1.0f - t) * s0 + *pValue * t;
}

void CSimpleTransition::GetDescription(CString& text) const
{
    CString start;
    CString tail;
    AfxLoadString(DescriptionId(), start);
    AfxLoadString(IDS_KEY_FRAMES, tail);
    CString count;
    count.Format("%d", m_nFrameCount);
    text = start + count + tail;
}

void CSimpleTransition::GetShortName(CString& text) const
{
    AfxLoadString(ShortNameId(), text);
}

int CSimpleTransition::Save(ZivOutStream& out, CZivProjectFile* pDoc)
{
    (void)pDoc;
    out.Line(RecordTag());
    out.Item("$nk$", m_nFrameCount);
    out.Item("$af$", m_bAddFrames);
    return 1;
}

int CSimpleTransition::Load(ZivInStream& in, CZivProjectFile* pDoc, char* line)
{
    (void)pDoc;
    in.Context().m_LoadingClass = "CSimpleTransition";
    return in.ReadIntItem(line, "$nk$", nullptr, nullptr, m_nFrameCount)
        && in.ReadIntItem(line, "$af$", nullptr, nullptr, m_bAddFrames, 1);
}

void CSimpleTransition::CopyTo(CEffect* pOther) const
{
    if (!pOther)
        return;
    pOther->SetFrameCount(m_nFrameCount);
    pOther->SetAddFrames(m_bAddFrames);
}

int CSimpleTransition::Edit(BOOL bAdding)
{
    return QxEffectHost().Edit(*this, bAdding);
}

// ---------------------------------------------------------------------------

namespace {

template <class T>
CEffect* CloneOf(const T& source)
{
    auto* pCopy = new T;
    source.CopyTo(pCopy);
    return pCopy;
}

} // namespace

CFadeIn::CFadeIn() { SetDisplayName(2338); }
CFadeOut::CFadeOut() { SetDisplayName(2339); }
CExpand::CExpand() { SetDisplayName(2350); }
CShrink::CShrink() { SetDisplayName(2351); }
CZoomIn::CZoomIn() { SetDisplayName(2518); }
CZoomOut::CZoomOut() { SetDisplayName(2521); }

CEffect* CFadeIn::Clone() const { return CloneOf(*this); }
CEffect* CFadeOut::Clone() const { return CloneOf(*this); }
CEffect* CExpand::Clone() const { return CloneOf(*this); }
CEffect* CShrink::Clone() const { return CloneOf(*this); }
CEffect* CZoomIn::Clone() const { return CloneOf(*this); }
CEffect* CZoomOut::Clone() const { return CloneOf(*this); }

int CFadeIn::AdjustColors(int frame, int step, int count, int steps, int* pBody, int* pBorder)
{
    (void)count;
    float t = 0.0f;
    if (!ProgressFromStart(frame, step, steps, t))
        return 0;
    BlendTransparency(t, pBody);
    BlendTransparency(t, pBorder);
    return 1;
}

int CFadeOut::AdjustColors(int frame, int step, int count, int steps, int* pBody, int* pBorder)
{
    float t = 0.0f;
    if (!ProgressFromEnd(frame, step, count, steps, t))
        return 0;
    BlendTransparency(t, pBody);
    BlendTransparency(t, pBorder);
    return 1;
}

int CExpand::AdjustScale(int frame, int step, int count, int steps, float* value)
{
    (void)count;
    float t = 0.0f;
    if (!ProgressFromStart(frame, step, steps, t))
        return 0;
    BlendScale(t, kTinyScale, value);
    return 1;
}

int CShrink::AdjustScale(int frame, int step, int count, int steps, float* value)
{
    float t = 0.0f;
    if (!ProgressFromEnd(frame, step, count, steps, t))
        return 0;
    BlendScale(t, kTinyScale, value);
    return 1;
}

int CZoomIn::AdjustScale(int frame, int step, int count, int steps, float* value)
{
    (void)count;
    float t = 0.0f;
    if (!ProgressFromStart(frame, step, steps, t))
        return 0;
    BlendScale(t, ZoomScale(), value);
    return 1;
}

int CZoomOut::AdjustScale(int frame, int step, int count, int steps, float* value)
{
    float t = 0.0f;
    if (!ProgressFromEnd(frame, step, count, steps, t))
        return 0;
    BlendScale(t, ZoomScale(), value);
    return 1;
}

// ---------------------------------------------------------------------------

int CZoom::Save(ZivOutStream& out, CZivProjectFile* pDoc)
{
    CSimpleTransition::Save(out, pDoc);
    out.Item("$zf$", m_nZoomPercent);
    return 1;
}

int CZoom::Load(ZivInStream& in, CZivProjectFile* pDoc, char* line)
{
    if (!CSimpleTransition::Load(in, pDoc, line))
        return 0;
    in.Context().m_LoadingClass = "CZoom";
    return in.ReadIntItem(line, "$zf$", nullptr, nullptr, m_nZoomPercent);
}

int CZoom::Edit(BOOL bAdding)
{
    return QxEffectHost().Edit(*this, bAdding);
}

void CZoom::CopyTo(CEffect* pOther) const
{
    CSimpleTransition::CopyTo(pOther);
    if (pOther)
        pOther->SetZoomPercent(m_nZoomPercent);
}
