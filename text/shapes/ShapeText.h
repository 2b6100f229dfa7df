// CShapeText: the definition of a static text: its characters, the font
// asset whose glyph outlines draw them, the text size, letter spacing, line
// pitch, alignment and leading. The text holds one use of its font.
#pragma once

#include "model/ShapeSymbol.h"

class CShapeFont;

class CShapeText : public CShapeSymbol
{
    DECLARE_DYNCREATE(CShapeText)
public:
    CShapeText() = default;
    // The instance name is the name with CR removed and LF turned into
    // blanks; the text is stored as it stands. Adds a use to the font.
    CShapeText(LPCTSTR name, const CString& text, CShapeFont* pFont, int size, int letterSpacing);
    // Gives back the use of the font.
    ~CShapeText() override;

    // Alignment values.
    enum { kAlignLeft = 0, kAlignCenter = 1, kAlignRight = 2, kAlignJustify = 3 };

    BOOL IsText() const override { return 1; }
    BOOL IsSymbolDefinition() const override { return 1; }
    int GetAlignment() const override { return m_nAlignment; }
    BOOL IsAlignLeft() const override { return m_nAlignment == kAlignLeft; }
    BOOL IsAlignRight() const override { return m_nAlignment == kAlignRight; }
    BOOL IsAlignCenter() const override { return m_nAlignment == kAlignCenter; }
    BOOL IsAlignJustify() const override { return m_nAlignment == kAlignJustify; }
    int GetFontSize() const override { return m_nSize; }
    // 1 plus the line feeds of GetText.
    int GetTextLineCount() const override { return GetLineCount(); }
    int GetTextSpacing() const override { return m_nLetterSpacing; }
    int GetLineSpacing() const override { return m_nLinePitch; }
    // The stored text without the blanks typed before line breaks and
    // without trailing white space: what every measurement lays out.
    void GetText(CString& text) const override;
    // Releases the old font, counts the new one.
    void ReplaceFont(CShapeFont* pOld, CShapeFont* pNew) override;
    void SetFontSize(int value) override { m_nSize = value; }
    void SetTextSpacing(int value) override { m_nLetterSpacing = value; }
    void SetAlignment(int value) override { m_nAlignment = value; }
    void SetLineSpacing(int value) override { m_nLinePitch = value; }
    CShapeFont* GetTextFont() const override { return m_pFont; }

    // The text's own accessors: each reads or writes its field only.
    BOOL IsJustified() const { return m_nAlignment == kAlignJustify; }
    int GetLetterSpacing() const { return m_nLetterSpacing; }
    void SetLetterSpacing(int value) { m_nLetterSpacing = value; }
    int GetLeading() const { return m_nLeading; }
    void SetLeading(int value) { m_nLeading = value; }
    int GetLinePitch() const { return m_nLinePitch; }
    void SetLinePitch(int value) { m_nLinePitch = value; }
    const CString& GetStoredText() const { return m_strText; }
    void SetStoredText(const CString& text) { m_strText = text; }
    // Stores the pointer without touching use counts.
    CShapeFont* GetFont() const { return m_pFont; }
    void SetFont(CShapeFont* pFont) { m_pFont = pFont; }

    // The stored text holds a line break.
    BOOL IsMultiline() const;
    int GetLineCount() const;
    // Replaces name, text, font (moving the use), size and letter spacing.
    void SetContents(LPCTSTR name, const CString& text, CShapeFont* pFont, int size, int letterSpacing);

protected:
    CString m_strText;            // lines separated by CR LF ("$tx$" / "$txm$")
    int m_nAlignment = kAlignLeft;   // "$al$"
    int m_nSize = 0;              // canvas units ("$z$")
    int m_nLetterSpacing = 0;     // font design units ("$sp$")
    int m_nLeading = 0;           // "$le$"
    int m_nLinePitch = 100;       // percent of the font's line height ("$lp$")
    CShapeFont* m_pFont = nullptr;   // one counted use ("$f$")

private:
    void SetNameFrom(LPCTSTR name);
};
