/*
 * Keeps one heap block and its size in step: construction and assignment get their memory through
 * Resize, and every failure ends in the empty state Free sets.
 */
#include "file/HsBuffer.h"

#include <cstdlib>
#include <cstring>

CHsBuffer::CHsBuffer(int size)
{
    Resize(size);
}

CHsBuffer::CHsBuffer(const CHsBuffer& other)
{
    *this = other;
}

CHsBuffer& CHsBuffer::operator=(const CHsBuffer& other)
{
    if (this == &other)
        return *this;
    // An empty source has size 0, so Resize frees this buffer and the copy is skipped.
    if (Resize(other.m_nSize))
        std::memcpy(m_pData, other.m_pData, static_cast<size_t>(m_nSize));
    return *this;
}

CHsBuffer::~CHsBuffer()
{
    Free();
}

bool CHsBuffer::Resize(int n)
{
    if (n <= 0) {
        Free();
        return false;
    }
    if (n == m_nSize && m_pData)
        return true;
    // Growing from 10 to 16 leaves the last 6 bytes uninitialised until written or cleared.
    void* p = std::realloc(m_pData, static_cast<size_t>(n));
    if (!p) {
        // A failed realloc leaves the old block allocated, and m_pData still points to it.
        Free();
        return false;
    }
    m_pData = static_cast<BYTE*>(p);
    m_nSize = n;
    return true;
}

void CHsBuffer::Clear()
{
    if (IsValid())
        std::memset(m_pData, 0, static_cast<size_t>(m_nSize));
}

void CHsBuffer::Free()
{
    std::free(m_pData);
    m_pData = nullptr;
    m_nSize = 0;
}
