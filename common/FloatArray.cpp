/*
 * Resizes a float array by discarding it; zero or less leaves it empty.
 */
#include "common/FloatArray.h"

void CFloatArray::SetSize(int n)
{
    m_pData.reset();
    m_nSize = 0;
    if (n > 0) {
        m_pData.reset(new float[static_cast<size_t>(n)]);
        m_nSize = n;
    }
}
