#include "effects/Effect.h"

#include "effects/Parameter.h"

IMPLEMENT_DYNAMIC(CEffect, CObject)

void CEffect::AddParameter(CParameter* pParameter)
{
    delete pParameter;
}
