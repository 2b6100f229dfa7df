#include "model/GradientSample.h"

#include "file/ZivTagStream.h"
#include "model/Gradient.h"
#include "model/ZivProject.h"

IMPLEMENT_DYNCREATE(CGradientSample, CObject)

CGradientSample::CGradientSample() = default;

CGradientSample::CGradientSample(CGradient* pGradient) : m_pGradient(pGradient) {}

CGradientSample::~CGradientSample() = default;

void CGradientSample::SetGradient(CGradient* pGradient)
{
    m_pGradient.reset(pGradient);
}

BOOL CGradientSample::Save(ZivOutStream& out, CZivProjectFile* pDoc) const
{
    out.Line("$gsam$");
    if (!m_pGradient)
        return out.Good() ? 1 : 0;
    return m_pGradient->SaveAsSample(out, pDoc);
}

BOOL CGradientSample::Load(ZivInStream& in, CZivProjectFile* pDoc, char* line)
{
    (void)in;
    (void)pDoc;
    (void)line;
    return 1;
}
