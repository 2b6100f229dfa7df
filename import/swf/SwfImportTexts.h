// The texts of an imported SWF. A DefineText or DefineText2 becomes a
// static text set in the embedded font its records name (the glyphs take
// the records' advances), or, when those advances do not fit the embedded
// outlines, in the installed face of the same name, weight and style; a
// DefineEditText becomes a text field with its options, variable name,
// initial text, box, font, colour and alignment, or, placed as a mask and
// drawn in the outlines of its font in the file, a static text of them (a
// clip of one for each line where its lines start at different places).
#pragma once

#include "import/swf/TagObjects.h"
#include "platform/String.h"
#include "platform/WinTypes.h"

#include <memory>
#include <string>
#include <vector>

class CShapeFont;

// A DefineText or DefineText2 until placed.
class CTextTagObject : public CTagObject
{
public:
    explicit CTextTagObject(int id) : CTagObject(id) {}

    // A text of the characters in the frame under construction, or none
    // (no font of the records' id, or no installed face for it).
    ShapeByFrame* Place(CExtractSwf& run, CPlaceObject& placement, const SwfPlacement& args) override;

    BOOL m_bFontChosen = FALSE;   // only the first font of the records counts
    int m_nFontId = 0;
    int m_nTransparency = 0;
    int m_nSize = 0;              // pixels
    int m_nXOffset = 0;           // pixels, from the style records before the first glyph
    int m_nYOffset = 0;
    int m_nMatrixX = 0;           // the text matrix's translation, twips
    int m_nMatrixY = 0;
    COLORREF m_crColor = 0;
    CString m_strText;            // lines separated by CR LF
    // The pixels from one line's baseline to the next; 0: the font's line
    // height.
    double m_fLineStep = 0.0;
    // Where the glyph records put each line (twips): its pen at the first
    // glyph and its baseline; and the pen between records.
    struct LineStart
    {
        int x = 0, baseline = 0;
    };
    std::vector<LineStart> m_Lines;
    int m_nPenX = 0, m_nPenY = 0;

private:
    // The font the text is set in, taken into the target movie; none when
    // there is none.
    CShapeFont* TakeFont(CExtractSwf& run);

    // The clips its placements became where its lines start at several
    // places.
    std::vector<std::unique_ptr<CTagObject>> m_Clips;
};

// A DefineEditText until placed.
class CTextFieldTagObject : public CTagObject
{
public:
    explicit CTextFieldTagObject(int id) : CTagObject(id) {}

    // A text field with the box and settings in the frame under
    // construction, or none. Placed as a mask, a field drawn in the
    // outlines of its font in the file becomes a static text of them laid
    // out as the player lays out the field (or a clip of one for each
    // line); one that cannot (a report line says why) stays a field.
    ShapeByFrame* Place(CExtractSwf& run, CPlaceObject& placement, const SwfPlacement& args) override;

    BYTE m_nCharSet = 0;
    int m_bReadOnly = 0;
    int m_bSelectable = 1;
    int m_bBorder = 1;
    int m_bWordWrap = 1;
    int m_bMultiline = 1;
    int m_bPassword = 0;
    int m_bHtml = 0;
    int m_bItalic = 0;
    int m_nWeight = 400;
    int m_nAlignment = 0;          // 0 left, 1 centre, 2 right, 3 justify
    int m_nTransparency = 0;
    int m_nSize = 16;              // pixels
    int m_nLeading = -1;           // pixels; -1: the field's default
    float m_fLeft = 0.0f, m_fTop = 0.0f, m_fRight = 0.0f, m_fBottom = 0.0f;   // pixels
    CString m_strFaceName;
    CString m_strText;
    CString m_strVariableName;
    COLORREF m_crColor = RGB(255, 255, 255);
    // As the file gives them: the box's left, right and top, the font and
    // its height, whether the field is drawn in the font's outlines, the
    // alignment (0 left, 1 right, 2 centre, 3 justify), margins, indent and
    // leading (twips).
    int m_nBoxLeft = 0, m_nBoxRight = 0, m_nBoxTop = 0;
    int m_nFontId = -1;   // -1: none
    int m_nHeight = 0;
    BOOL m_bUseOutlines = FALSE;
    int m_nFileAlignment = 0;
    int m_nLeftMargin = 0, m_nRightMargin = 0, m_nIndent = 0, m_nFileLeading = 0;
    // The characters of the initial text as the file gives it (before its
    // line breaks took line feeds): a password field shows as many '*'.
    int m_nFileCharacters = 0;

private:
    // One line of the field laid out: its characters, where it starts
    // (twips, in the field's coordinates) and whether it holds more than
    // blanks.
    struct OutlinedLine
    {
        std::string text;
        int start = 0;
        BOOL bShows = FALSE;
    };
    struct OutlinedLayout
    {
        std::vector<OutlinedLine> lines;
        int size = 0;             // of the static texts, pixels
        double lineStep = 0.0;    // from one baseline to the next, pixels
        int baseline = 0;         // the first line's, twips
    };
    // The field's characters in its font's outlines, laid out as the
    // player lays out the field; the glyphs take the font's advances at the
    // text's size. Empty when it can be, else why not.
    CString LayOutOutlines(CExtractSwf& run, OutlinedLayout& layout);
    // The mask of the layout: a static text where its lines start at one
    // place, else a clip of one static text for each line.
    ShapeByFrame* PlaceOutlined(CExtractSwf& run, CPlaceObject& placement, const SwfPlacement& args,
                                const OutlinedLayout& layout);

    // What the field's placements as masks became.
    std::vector<std::unique_ptr<CTagObject>> m_Outlined;
};
