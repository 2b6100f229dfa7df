// CLibFont: an entry of the document's font library. It points to a library
// font asset (a CShapeFont with its own glyph parents), which it does not
// own; the library holds one use of the font while the entry is listed.
#pragma once

#include "platform/Object.h"

class CShapeFont;

class CLibFont : public CObject
{
    DECLARE_DYNAMIC(CLibFont)
public:
    explicit CLibFont(CShapeFont* pFont = nullptr) : m_pFont(pFont) {}
    CShapeFont* GetFont() const { return m_pFont; }
    void SetFont(CShapeFont* pFont) { m_pFont = pFont; }

private:
    CShapeFont* m_pFont;   // not owned
};
