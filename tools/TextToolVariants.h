// The text tools made on the spot for one operation on an existing object:
// CEditText changes a static text object's text and font in the "Text and
// Font" dialog (the canvas's Edit Text... command). It keeps its target's
// definition, never a per-frame object, so the edit stays valid whatever
// the key frames' undo copies do.
#pragma once

#include "tools/TextTool.h"

class CShapeParent;

class CEditText : public CTextTool
{
    DECLARE_DYNAMIC(CEditText)
public:
    CEditText(CShapeParent* pTarget, CMainFrame* pMainFrame);

    // Shows the target's text and font in the dialog. On OK the target takes
    // the text (trailing line breaks dropped), its name, font asset, size
    // and letter spacing, and the font gets the glyphs it lacks; an empty
    // text is refused with a message and changes nothing. TRUE when the
    // target changed.
    BOOL EditText();

    CShapeParent* m_pTarget;   // not owned
};
