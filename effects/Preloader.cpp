#include "effects/Preloader.h"

#include "file/ZivTagStream.h"

IMPLEMENT_DYNAMIC(CPreloaderEffect, CMotionScriptEffect)
IMPLEMENT_DYNCREATE(CUserDefinedPreloader, CPreloaderEffect)

int CUserDefinedPreloader::Save(ZivOutStream& out, CZivDoc* pDoc)
{
    out.Line("$upr$");
    if (!CPreloaderEffect::Save(out, pDoc))
        return 0;
    out.Line("$cl$").Value(m_name);
    return out.Good() ? 1 : 0;
}

int CUserDefinedPreloader::Load(ZivInStream& in, CZivDoc* pDoc, char* line)
{
    if (!CPreloaderEffect::Load(in, pDoc, line))
        return 0;
    in.Context().m_LoadingClass = "CUserDefinedPreloader";
    if (!in.ExpectTag(line, "$cl$"))
        return 0;
    m_name = in.ReadText(line);
    return 1;
}
