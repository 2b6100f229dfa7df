#include "model/SvgGradient.h"

#include "model/Gradient.h"

IMPLEMENT_DYNAMIC(CSvgGradient, CObject)

CSvgGradient::~CSvgGradient()
{
    for (int i = m_Stops.GetSize() - 1; i >= 0; --i)
        delete m_Stops.GetAt(i);
    m_Stops.RemoveAll();
}

CGradientBand* CSvgGradient::GetStop(int index) const
{
    return index >= 0 && index < m_Stops.GetSize() ? m_Stops.GetAt(index) : nullptr;
}
