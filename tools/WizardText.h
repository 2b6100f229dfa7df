// CWizardText: the text tool of the text effect wizard. It makes a static
// text from the wizard's settings without asking anything, or changes the
// text it made when the author edits the wizard's choices. The caller sets
// the inherited text settings (face, weight, italic, character set, size,
// height mode, letter spacing) before each call.
#pragma once

#include "tools/TextTool.h"

class CShapeText;
class CTextByFrame;

class CWizardText : public CTextTool
{
    DECLARE_DYNAMIC(CWizardText)
public:
    explicit CWizardText(CMainFrame* pMainFrame) : CTextTool(0, pMainFrame) {}

    // A new text definition in the current movie, its glyphs made, and its
    // object in the colour at the stage's centre; the object is in no key
    // frame yet. Null when nothing could be made (an empty text, no movie,
    // no face).
    CTextByFrame* MakeText(const CString& text, LOGFONT& logFont, COLORREF crText);
    // The definition takes the text and the settings; FALSE when its glyphs
    // could not be made (the definition is then unchanged).
    BOOL ChangeText(CShapeText* pText, const CString& text, LOGFONT& logFont);
};
