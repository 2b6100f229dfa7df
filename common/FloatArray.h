// CFloatArray: a fixed-size array of 32-bit floats (the HTML5 export of
// component skins keeps its numbers in one). SetSize allocates; the values
// of new elements are not set. Indices run from 0 to GetSize() - 1 and are
// the caller's to keep in range.
#pragma once

#include <memory>

class CFloatArray
{
public:
    CFloatArray() = default;
    virtual ~CFloatArray() = default;
    CFloatArray(const CFloatArray&) = delete;
    CFloatArray& operator=(const CFloatArray&) = delete;

    // Frees the old elements; n above 0 allocates n new ones.
    void SetSize(int n);
    int GetSize() const { return m_nSize; }

    void SetAt(int nIndex, float value) { m_pData[nIndex] = value; }
    float GetAt(int nIndex) const { return m_pData[nIndex]; }
    float& ElementAt(int nIndex) { return m_pData[nIndex]; }

private:
    std::unique_ptr<float[]> m_pData;
    int m_nSize = 0;
};
