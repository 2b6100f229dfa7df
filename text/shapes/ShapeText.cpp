#include "text/shapes/ShapeText.h"

#include "text/fonts/ShapeFont.h"

IMPLEMENT_DYNCREATE(CShapeText, CShapeSymbol)

CShapeText::CShapeText(LPCTSTR name, const CString& text, CShapeFont* pFont, int size, int letterSpacing)
    : m_strText(text)
    , m_nSize(size)
    , m_nLetterSpacing(letterSpacing)
    , m_pFont(pFont)
{
    SetNameFrom(name);
    if (m_pFont)
        m_pFont->AddRef();
}

CShapeText::~CShapeText()
{
    if (m_pFont)
        m_pFont->Release();
    m_pFont = nullptr;
}

void CShapeText::SetNameFrom(LPCTSTR name)
{
    CString instanceName = name ? name : "";
    instanceName.Remove('\r');
    instanceName.Replace('\n', ' ');
    m_strName = instanceName;
}

void CShapeText::GetText(CString& text) const
{
    text = m_strText;
    text.Replace(" \r", "\r");
    text.Replace("  \r", "\r");
    text.Replace("   \r", "\r");
    text.TrimRight();
}

BOOL CShapeText::IsMultiline() const
{
    return m_strText.FindOneOf("\r\n") >= 0 ? 1 : 0;
}

int CShapeText::GetLineCount() const
{
    CString text;
    GetText(text);
    int count = 1;
    for (int i = 0; i < text.GetLength(); ++i) {
        if (text[i] == '\n')
            ++count;
    }
    return count;
}

void CShapeText::ReplaceFont(CShapeFont* pOld, CShapeFont* pNew)
{
    if (pOld)
        pOld->Release();
    if (pNew)
        pNew->AddRef();
    m_pFont = pNew;
}

void CShapeText::SetContents(LPCTSTR name, const CString& text, CShapeFont* pFont, int size, int letterSpacing)
{
    if (pFont)
        pFont->AddRef();
    if (m_pFont)
        m_pFont->Release();
    m_pFont = pFont;
    m_strText = text;
    m_nSize = size;
    SetNameFrom(name);
    m_nLetterSpacing = letterSpacing;
}
