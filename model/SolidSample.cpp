#include "model/SolidSample.h"

#include "file/ZivTagStream.h"
#include "model/ZivProject.h"

IMPLEMENT_DYNCREATE(CSolidSample, CObject)

BOOL CSolidSample::Save(ZivOutStream& out, CZivProjectFile* pDoc) const
{
    (void)pDoc;
    out.Line("$ssam$");
    out.Item("$c$", m_crColor);
    out.Item("$t$", m_nTransparency);
    return out.Good() ? 1 : 0;
}

BOOL CSolidSample::Load(ZivInStream& in, CZivProjectFile* pDoc, char* line)
{
    (void)pDoc;
    in.Context().m_LoadingClass = "CSolidSample";
    if (!in.ExpectTag(line, "$c$"))
        return 0;
    m_crColor = static_cast<COLORREF>(in.ReadInt(line));
    if (!in.ExpectTag(line, "$t$"))
        return 0;
    m_nTransparency = in.ReadInt(line);
    return 1;
}
