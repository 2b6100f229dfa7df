#include "effects/SpinRotateEffect.h"

#include "effects/EffectHost.h"
#include "file/ZivTagStream.h"
#include "model/ZivProject.h"
#include "platform/StringTable.h"

#include <cmath>
#include <limits>

IMPLEMENT_DYNAMIC(CSpinRotateEffect, CEffect)
IMPLEMENT_DYNCREATE(CSpinEffect, CSpinRotateEffect)
IMPLEMENT_DYNCREATE(CRotateEffect, CSpinRotateEffect)

namespace {

constexpr UINT IDS_SPIN = 2535;
constexpr UINT IDS_SPIN_SHORT = 2536;
constexpr UINT IDS_ROTATE = 2225;
constexpr UINT IDS_ROTATE_SHORT = 2537;

} // namespace

double CSpinRotateEffect::Angle(long long e, int steps) const
{
    // Whole degrees, as the integer quotient; settings read from a file are
    // multiplied in 64 bits and the quotient kept within an int.
    const long long divisor = static_cast<long long>(steps) + 1;
    __int128 degrees = divisor != 0 ? (static_cast<__int128>(e) * m_nDegrees) / divisor : 0;
    if (degrees > std::numeric_limits<int>::max() || degrees < std::numeric_limits<int>::min())
        degrees %= 360;
    const float angle = static_cast<float>(degrees);
    return angle * 3.141592653589793 / 180.0;
}

const CSpinRotateEffect::Turn& CSpinRotateEffect::Turned(long long e, int steps) const
{
    // The turn of no step is the one kept at first: the angle 0 of any
    // degrees gives 1 and 0.
    if (e != m_Last.e || steps != m_Last.steps || (m_nDegrees != m_Last.degrees && e != 0)) {
        const double angle = Angle(e, steps);
        m_Last = Turn{e, steps, m_nDegrees, std::cos(angle), std::sin(angle)};
    }
    return m_Last;
}

int CSpinRotateEffect::Load(ZivInStream& in, CZivProjectFile* pDoc, char* line)
{
    (void)pDoc;
    in.Context().m_LoadingClass = "CSpinRotateEffect";
    return in.ReadIntItem(line, "$di$", nullptr, nullptr, m_nDirection)
        && in.ReadIntItem(line, "$de$", nullptr, nullptr, m_nDegrees);
}

void CSpinRotateEffect::CopyTo(CEffect* pOther) const
{
    if (!pOther)
        return;
    pOther->SetDirection(m_nDirection);
    pOther->SetDegrees(m_nDegrees);
    pOther->SetInitialFramesFlag(m_bInitialFrames);
    pOther->SetFinalFramesFlag(m_bFinalFrames);
    pOther->SetAllFramesFlag(m_bAllFrames);
    pOther->SetInitialFrameCount(m_nInitialFrames);
    pOther->SetFinalFrameCount(m_nFinalFrames);
    pOther->SetAddFrames(m_bAddFrames);
}

// ---------------------------------------------------------------------------

int CSpinEffect::Scale(int axis, int frame, int step, int steps, float* value) const
{
    if (m_nDirection != axis)
        return 0;
    const long long e = (static_cast<long long>(steps) + 1) * frame + step;
    if (value)
        *value = static_cast<float>(*value * Cos(e, steps));
    return 1;
}

int CSpinEffect::AdjustScaleX(int frame, int step, int count, int steps, float* value)
{
    (void)count;
    return Scale(0, frame, step, steps, value);
}

int CSpinEffect::AdjustScaleY(int frame, int step, int count, int steps, float* value)
{
    (void)count;
    return Scale(1, frame, step, steps, value);
}

void CSpinEffect::GetDescription(CString& text) const
{
    AfxLoadString(IDS_SPIN, text);
}

void CSpinEffect::GetShortName(CString& text) const
{
    AfxLoadString(IDS_SPIN_SHORT, text);
}

int CSpinEffect::Save(ZivOutStream& out, CZivProjectFile* pDoc)
{
    (void)pDoc;
    out.Line("$se$");
    out.Item("$di$", m_nDirection);
    out.Item("$de$", m_nDegrees);
    return 1;
}

CEffect* CSpinEffect::Clone() const
{
    auto* pCopy = new CSpinEffect;
    CopyTo(pCopy);
    return pCopy;
}

int CSpinEffect::Edit(BOOL bAdding)
{
    return QxEffectHost().Edit(*this, bAdding);
}

// ---------------------------------------------------------------------------

bool CRotateEffect::TurnSteps(int frame, int step, int count, int steps, long long& e) const
{
    const long long span = static_cast<long long>(steps) + 1;
    const long long fromEnd = static_cast<long long>(count) - frame;
    if (m_bInitialFrames && frame < m_nInitialFrames) {
        e = span * frame + step;
        return true;
    }
    if (m_bFinalFrames && fromEnd <= m_nFinalFrames) {
        e = span * (m_nFinalFrames - fromEnd) + step;
        return true;
    }
    if (m_bAllFrames) {
        e = span * frame + step;
        return true;
    }
    return false;
}

int CRotateEffect::AdjustScaleX(int frame, int step, int count, int steps, float* value)
{
    long long e = 0;
    if (TurnSteps(frame, step, count, steps, e) && value)
        *value = static_cast<float>(*value * Cos(e, steps));
    return 1;
}

int CRotateEffect::AdjustScaleY(int frame, int step, int count, int steps, float* value)
{
    return AdjustScaleX(frame, step, count, steps, value);
}

int CRotateEffect::AdjustSkew0(int frame, int step, int count, int steps, float* value)
{
    long long e = 0;
    if (TurnSteps(frame, step, count, steps, e) && value) {
        const double s = Sin(e, steps);
        *value = static_cast<float>(m_nDirection == 0 ? -s : s);
    }
    return 1;
}

int CRotateEffect::AdjustSkew1(int frame, int step, int count, int steps, float* value)
{
    long long e = 0;
    if (!TurnSteps(frame, step, count, steps, e)) {
        if (value)
            *value = -*value;
        return 1;
    }
    const double s = Sin(e, steps);
    if (value)
        *value = static_cast<float>(m_nDirection == 0 ? s : -s);
    return 1;
}

void CRotateEffect::GetDescription(CString& text) const
{
    AfxLoadString(IDS_ROTATE, text);
}

void CRotateEffect::GetShortName(CString& text) const
{
    AfxLoadString(IDS_ROTATE_SHORT, text);
}

int CRotateEffect::Save(ZivOutStream& out, CZivProjectFile* pDoc)
{
    (void)pDoc;
    out.Line("$re$");
    out.Item("$di$", m_nDirection);
    out.Item("$de$", m_nDegrees);
    out.Item("$af$", m_bAddFrames);
    out.Item("$bif$", m_bInitialFrames);
    out.Item("$bff$", m_bFinalFrames);
    out.Item("$baf$", m_bAllFrames);
    out.Item("$if$", m_nInitialFrames);
    out.Item("$ff$", m_nFinalFrames);
    return 1;
}

int CRotateEffect::Load(ZivInStream& in, CZivProjectFile* pDoc, char* line)
{
    (void)pDoc;
    in.Context().m_LoadingClass = "CRotateEffect";
    return in.ReadIntItem(line, "$di$", nullptr, nullptr, m_nDirection)
        && in.ReadIntItem(line, "$de$", nullptr, nullptr, m_nDegrees)
        && in.ReadIntItem(line, "$af$", nullptr, nullptr, m_bAddFrames, 1)
        && in.ReadIntItem(line, "$bif$", nullptr, nullptr, m_bInitialFrames, 1)
        && in.ReadIntItem(line, "$bff$", nullptr, nullptr, m_bFinalFrames, 1)
        && in.ReadIntItem(line, "$baf$", nullptr, nullptr, m_bAllFrames, 1)
        && in.ReadIntItem(line, "$if$", nullptr, nullptr, m_nInitialFrames)
        && in.ReadIntItem(line, "$ff$", nullptr, nullptr, m_nFinalFrames);
}

int CRotateEffect::Edit(BOOL bAdding)
{
    return QxEffectHost().Edit(*this, bAdding);
}

CEffect* CRotateEffect::Clone() const
{
    auto* pCopy = new CRotateEffect;
    CopyTo(pCopy);
    return pCopy;
}
