// CHsBuffer: a growable block of bytes, the buffer through which a project
// file is compressed and expanded.
#pragma once

#include "platform/WinTypes.h"

class CHsBuffer
{
public:
    CHsBuffer() = default;
    explicit CHsBuffer(int size);
    CHsBuffer(const CHsBuffer& other);
    CHsBuffer& operator=(const CHsBuffer& other);
    virtual ~CHsBuffer();

    // n = 0 empties the buffer and answers false; otherwise the bytes are
    // reallocated to n (contents kept up to the smaller size). On failure the
    // buffer is empty and the answer false.
    bool Resize(int n);
    bool IsValid() const { return m_pData != nullptr && m_nSize != 0; }
    int GetSize() const { return m_nSize; }
    BYTE* GetData() const { return m_pData; }
    // Sets every byte to 0.
    void Clear();
    void Free();

private:
    BYTE* m_pData = nullptr;
    int m_nSize = 0;
};

// The size of the buffer the project file is compressed and expanded through.
constexpr int kZivGzBufferSize = 65535;
