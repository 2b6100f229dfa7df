#include "model/MotionPath.h"

#include "file/ZivTagStream.h"

IMPLEMENT_DYNAMIC(CMotionPath, CObject)
IMPLEMENT_DYNAMIC(CNoMotionPath, CMotionPath)
IMPLEMENT_DYNAMIC(CLinearMotionPath, CMotionPath)
IMPLEMENT_DYNAMIC(CQuadraticMotionPath, CMotionPath)
IMPLEMENT_DYNAMIC(CCubicMotionPath, CMotionPath)

namespace {

// The kinds' names when the string table lacks them.
const char* FallbackName(int id)
{
    switch (id) {
    case 6141: return "Linear";
    case 6142: return "Quadratic";
    case 6143: return "Cubic";
    default: return "";
    }
}

} // namespace

CMotionPath::CMotionPath()
    : m_NameId(0), m_Valid(1)
{
}

int CMotionPath::Save(ZivOutStream& out, CZivProjectFile* pDoc)
{
    (void)out;
    (void)pDoc;
    return 1;
}

int CMotionPath::Load(ZivInStream& in, CZivProjectFile* pDoc, char* line)
{
    (void)in;
    (void)pDoc;
    (void)line;
    return 1;
}

double CMotionPath::MapFraction(float fraction) const
{
    (void)fraction;
    return 0.0;
}

void CMotionPath::ApplyToPoints(MotionPathPoint* points, int count) const
{
    (void)points;
    (void)count;
}

void CMotionPath::GetName(CString& name) const
{
    name.Empty();
    if (m_NameId == 0)
        return;
    if (!name.LoadString(static_cast<UINT>(m_NameId)))
        name = FallbackName(m_NameId);
}

CString& CMotionPath::GetLowerName(CString& name) const
{
    GetName(name);
    name.MakeLower();
    return name;
}

int CLinearMotionPath::Save(ZivOutStream& out, CZivProjectFile* pDoc)
{
    (void)pDoc;
    if (m_Valid != 1) {
        out.Context().WriteBugReport("bad CLinearMotionPath pointer");
        return 0;
    }
    out.Line("$lmp$");
    return 1;
}

int CLinearMotionPath::Load(ZivInStream& in, CZivProjectFile* pDoc, char* line)
{
    (void)pDoc;
    (void)line;
    in.Context().m_LoadingClass = "CLinearMotionPath";
    return 1;
}

void CLinearMotionPath::ApplyToPoints(MotionPathPoint* points, int count) const
{
    if (points == nullptr || count < 3)
        return;
    const float x0 = points[0].x;
    const float y0 = points[0].y;
    const float xn = points[count - 1].x;
    const float yn = points[count - 1].y;
    for (int i = 1; i < count - 1; ++i) {
        points[i].x = x0 + (xn - x0) * points[i].t;
        points[i].y = y0 + (yn - y0) * points[i].t;
    }
}
