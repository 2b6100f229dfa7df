// CTextTool: the base of the tools that make or change text. It remembers
// the text and font settings last used and owns the one operation that turns
// a string into drawable characters, CreateGlyphs (see
// text/fonts/GlyphCreation.h), with the steps its members share: asking a
// text in the "Text and Font" dialog, finding the font asset, naming a text
// and placing a new static text. CNameText is made only to create the glyphs
// of the labels that symbols and widgets draw in the system face.
// AddTextTool is the canvas tool of Add Static Text; AddTextToolNoClick
// places the same text at the centre of the stage without a click.
#pragma once

#include "platform/Gdi.h"
#include "platform/String.h"
#include "tools/DrawTool.h"

class CShapeFont;
class CShapeText;
class ShapeByFrame;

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

    // --- the steps the text tools share
    // Drops trailing line breaks: "\r\r\n" and "\r\n", repeatedly.
    static void RemoveTrailingBreaks(CString& text);
    // The name of a text object: the text without its line breaks, leading
    // white space trimmed when asked, cut to its first 12 characters.
    static CString NameOfText(const CString& text, BOOL bTrimLeading);

protected:
    // The "Text and Font" dialog on the tool's settings and the font
    // description (which follows the dialog's choices). After OK the
    // settings are read back (size at least 6) and kept as the previous-font
    // preferences that new text tools start from; TRUE for OK.
    BOOL AskText(LOGFONT& logFont);
    // The font asset of the tool's settings with the given small-text and
    // second ("$f2$") flags, added to the movie when it has none; null
    // without a movie.
    CShapeFont* FindOrAddFont(BOOL bSmallText, int nSecondFlag);
    // A new static text from the tool's settings at the canvas point
    // (snapped to the grid): its definition, glyphs and per-frame state go
    // into the current key frame and it becomes the selection; unless the
    // author chose to stay in drawing mode, the select tool comes back.
    // Null when nothing was made (an empty text, or no movie).
    ShapeByFrame* PlaceText(CPoint point, LOGFONT& logFont, BOOL bTrimName);
    // What follows a dialog that made nothing: the select tool comes back
    // unless the author chose to stay in drawing mode.
    void BackToSelectTool() const;
};

class AddTextTool : public CTextTool
{
    DECLARE_DYNAMIC(AddTextTool)
public:
    AddTextTool(UINT nID, CMainFrame* pMainFrame) : CTextTool(nID, pMainFrame) {}

    // A click asks the text and places it at the click point.
    void OnLButtonDown(UINT nFlags, CPoint& point) override;
    void OnLButtonUp(UINT nFlags, CPoint& point) override;
    void OnMouseMove(UINT nFlags, CPoint& point) override { (void)nFlags; (void)point; }
};

class AddTextToolNoClick : public CTextTool
{
    DECLARE_DYNAMIC(AddTextToolNoClick)
public:
    explicit AddTextToolNoClick(CMainFrame* pMainFrame) : CTextTool(0, pMainFrame) {}

    // Asks the text and places it in the middle of the stage.
    void AddText();
};

class CNameText : public CTextTool
{
    DECLARE_DYNAMIC(CNameText)
public:
    CNameText(UINT nID, CMainFrame* pMainFrame) : CTextTool(nID, pMainFrame) {}
};
