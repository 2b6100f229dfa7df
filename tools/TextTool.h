// CTextTool: the base of the tools that make or change text. It remembers
// the text and font settings last used and owns the one operation that turns
// a string into drawable characters, CreateGlyphs (see
// text/fonts/GlyphCreation.h). CNameText is made only to create the glyphs of
// the labels that symbols and widgets draw in the system face.
#pragma once

#include "platform/Gdi.h"
#include "platform/String.h"
#include "tools/DrawTool.h"

class CShapeFont;

class CTextTool : public CDrawTool
{
    DECLARE_DYNAMIC(CTextTool)
public:
    CTextTool(UINT nID, CMainFrame* pMainFrame);
    ~CTextTool() override = default;

    // Adds to the font the glyphs it lacks for the text, read from the
    // installed face; logFont's height becomes the design height. A face
    // that is not installed is replaced by fontconfig's substitute, with a
    // note in the status bar. TRUE on success.
    virtual BOOL CreateGlyphs(LOGFONT& logFont, CShapeFont* pFont, const CString& text, BOOL bLibrary);

    BOOL m_bSmallText = 0;
    BOOL m_bItalic = 0;
    BYTE m_nCharSet = 0;
    int m_nHeightMode = 0;
    int m_nWeight = 400;
    int m_nSize = 24;
    int m_nLetterSpacing = 0;
    CString m_strText;
    CString m_strFaceName;
    CString m_strAltFaceName;
};

class CNameText : public CTextTool
{
    DECLARE_DYNAMIC(CNameText)
public:
    CNameText(UINT nID, CMainFrame* pMainFrame) : CTextTool(nID, pMainFrame) {}
};
