// The compiler's input stream.
#include "script/StreamString.h"

#include <algorithm>

CStreamString::CStreamString(const CString& text, CZivProject* pDoc, CScriptContainer* pMethod, CSymbolHolder* pSymbols)
    : m_Copy(text), m_pSource(&m_Copy), m_pProject(pDoc), m_pSymbols(pSymbols), m_pMethod(pMethod)
{
    m_pText = m_Copy.GetString();
    m_Length = m_Copy.GetLength();
}

CStreamString::CStreamString(InPlace, const CString& text, CZivProject* pDoc, CScriptContainer* pMethod,
                             CSymbolHolder* pSymbols)
    : m_pSource(&text), m_pProject(pDoc), m_pSymbols(pSymbols), m_pMethod(pMethod)
{
    m_pText = text.GetString();
    m_Length = text.GetLength();
}

void CStreamString::SetVersion(int version)
{
    // Passing 0 differs from never calling this: it turns case keeping off, which starts on.
    // Version 7 keeps case but stays ActionScript 1/2; 9 turns on both.
    m_nVersion = version;
    m_bAS3 = version > 8;
    m_bKeepCase = version >= 7;
}

void CStreamString::Seek(int position)
{
    m_Position = std::clamp(position, 0, m_Length);
    m_bPushedBack = 0;
}

void CStreamString::Splice(int first, int end, const CString& replacement)
{
    first = std::clamp(first, 0, m_Length);
    end = std::clamp(end, first, m_Length);
    // Built before m_Copy changes, because m_pText may already point into m_Copy.
    CString text = CString(m_pText, first) + replacement + CString(m_pText + end, m_Length - end);
    // Replacing 10 to 14 with nine characters moves position 20 to 25; position 12, inside the
    // replaced text, falls back to 10, so the replacement is read from its start.
    if (m_Position >= end)
        m_Position += replacement.GetLength() - (end - first);
    else if (m_Position > first)
        m_Position = first;
    m_Copy = std::move(text);
    m_pSource = &m_Copy;
    m_pText = m_Copy.GetString();
    m_Length = m_Copy.GetLength();
}

CString CStreamString::Mid(int first, int end) const
{
    first = std::clamp(first, 0, m_Length);
    // Clamping end against first makes a reversed range give an empty string.
    end = std::clamp(end, first, m_Length);
    return CString(m_pText + first, end - first);
}
