// The text tools made on the spot for one operation on an existing object:
// CEditText changes a static text object's text and font in the "Text and
// Font" dialog (the canvas's Edit Text... command). It keeps its target's
// definition, never a per-frame object, so the edit stays valid whatever
// the key frames' undo copies do. CDynamicText does the same for the font of
// a text field in the "Dynamic Text Type" dialog and builds the glyphs of
// the characters the field embeds.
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

class CDynamicText : public CTextTool
{
    DECLARE_DYNAMIC(CDynamicText)
public:
    CDynamicText(CShapeParent* pTarget, CMainFrame* pMainFrame);

    // Shows the text field's font and text in the dialog (sizes in points,
    // the player's device fonts offered). On OK the tool holds the chosen
    // face, listed name (m_strAltFaceName), weight, italic, size, character
    // set and text, for the caller to hand to the selected fields; TRUE.
    BOOL EditFont();
    // The field's font asset for its embedded characters: none when it
    // embeds nothing, else the asset of its face (character height, "$f2$"
    // 1), found or added, with the glyphs of every embedded character.
    void RebuildEmbeddedGlyphs();

    CShapeParent* m_pTarget;   // not owned
};
