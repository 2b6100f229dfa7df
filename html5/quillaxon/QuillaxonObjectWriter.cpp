/*
 * Turns one shape of a key frame into the script statements that create it: a text, an effect
 * object, a bitmap or a vector path. The public entries set the position and container flags for
 * WriteHtml5ObjectStatements, which picks the kind and writes it. Pieces gather in m_statements,
 * of which the first m_used bytes count, and reach m_out only through Flush, so text sent to m_out
 * by another way would overtake what is still gathered. WriteHtml5TextEffect leaves its statements
 * gathered, and its callers flush them.
 */
#include "html5/quillaxon/QuillaxonObjectWriter.h"

#include "common/Numbers.h"
#include "common/TextEscape.h"
#include "html5/export/Html5Export.h"
#include "effects/described/CodeTemplates.h"
#include "html5/export/Html5Tree.h"
#include "import/ShapeBitmap.h"
#include "model/Gradient.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"
#include "model/VertexByFrame.h"
#include "model/ZivProject.h"
#include "text/fonts/GlyphHolder.h"
#include "text/fonts/ShapeFont.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

namespace
{
// "#" and six lower-case hexadecimal digits red, green, blue.
CString QuillaxonHashColour(COLORREF colour)
{
    CString text;
    ColorToHexString(colour, text);
    return "#" + text;
}
}

void CQuillaxonObjectWriter::PutInt(int value)
{
    // The digits go straight into the gathered text.
    constexpr size_t kLongest = 11;
    // Eleven characters hold the longest int, "-2147483648". m_used then moves on by the digits
    // really written, 2 for 42, so the room left over is used by the next piece.
    if (m_used + kLongest > m_statements.size())
        Make(kLongest);
    char* at = m_statements.data() + m_used;
    m_used += static_cast<size_t>(QxHtml5Digits(at, value) - at);
}

// Called when the next piece does not fit. The very first piece comes here too, since m_statements
// starts empty. Pointers into the buffer taken before the call no longer hold after it.
void CQuillaxonObjectWriter::Make(size_t length)
{
    // Must come before the resize: it hands the old text over and sets m_used to 0, which leaves
    // the whole buffer free for the new piece.
    Flush();
    m_statements.resize(std::max(kFlushAt, length));
}

void CQuillaxonObjectWriter::Flush()
{
    if (m_used == 0)
        return;
    // The gathered text goes to the stream in place, by its length.
    m_out.Write(m_statements.data(), m_used);
    // The buffer keeps its size, so the next pieces overwrite the text already sent without a new
    // allocation.
    m_used = 0;
}

float CQuillaxonObjectWriter::Snap(float value)
{
    // 0.0004 and -0.0004 both become 0, while 0.001 itself stays.
    return std::fabs(value) < 0.001f ? 0.0f : value;
}

CString CQuillaxonObjectWriter::ScriptText(const CString& text)
{
    // Apostrophes and double quotes get a backslash; so do backslashes and
    // line breaks, and "<" cannot close the page's script element.
    return QxEscapeScriptString(text);
}

CString CQuillaxonObjectWriter::PathNumber(float value) const
{
    return FormatFloat(Snap(value), m_project.m_nPrecision + 1);
}

// Two starts give "[a,b]". An empty vector gives a bare 0 instead of "[]", which marks a line
// whose words are left as they are.
CString CQuillaxonObjectWriter::WordStartsList(const std::vector<float>& wordStarts)
{
    if (wordStarts.empty())
        return "0";
    CString list;
    for (size_t i = 0; i < wordStarts.size(); ++i)
        list += (i == 0 ? "[" : ",") + QxHtml5Number(Snap(wordStarts[i]));
    return list + "]";
}

void CQuillaxonObjectWriter::WriteTextOptions(const CString& variable, const CShapeParent* pParent,
                                              const CString& colour, const std::vector<float>& wordStarts,
                                              const std::vector<std::vector<float>>& lineWordStarts)
{
    const CShapeFont* pFont = pParent->GetTextFont();
    const BOOL bCharacterHeight = pFont && pFont->GetHeightMode() != 0;
    CString font;
    if (pFont && pFont->IsItalic())
        font += "italic ";
    if (pFont && pFont->GetWeight() > 500)
        font += "bold ";
    // The cast cuts the fraction off: a font size of 20 gives 15pt with a character height and
    // 17px (from 17.4) without one.
    const int size = static_cast<int>(pParent->GetFontSize() * (bCharacterHeight ? 0.75 : 0.87));
    font += IntToString(size) + (bCharacterHeight ? "pt " : "px ");
    const CString face = pFont ? ScriptText(pFont->GetFontName()) : CString("sans-serif");
    // A face name with a blank is put in double quotes, which can stand inside the single-quoted
    // script string around the whole font.
    font += face.Find(' ') >= 0 ? "\"" + face + "\"" : face;
    CString words;
    // wordStarts and lineWordStarts are alternatives. A caller fills at most one of them, since
    // both would write the "words" key twice.
    if (!wordStarts.empty())
        words = ",words:" + WordStartsList(wordStarts);
    // One entry a line, so the place in the list is the line's number. Two lines, the first
    // without starts, give ",words:[0,[a,b]]".
    for (size_t i = 0; i < lineWordStarts.size(); ++i)
        words += (i == 0 ? ",words:[" : ",") + WordStartsList(lineWordStarts[i]);
    if (!lineWordStarts.empty())
        words += "]";
    if (const float spacing = LetterSpacingOf(pParent); spacing != 0.0f)
        WriteStatement(variable, ".setOptions({font:'", font, "',color:'#", colour, "',spacing:",
                       QxHtml5Number(spacing), words, "});");
    else
        WriteStatement(variable, ".setOptions({font:'", font, "',color:'#", colour, "'", words, "});");
}

// May be called for whatever object was just written: a null definition or one without a shadow
// writes nothing. The variable must already be declared in the script.
void CQuillaxonObjectWriter::WriteShadow(const CString& variable, const CShapeParent* pParent)
{
    if (!pParent || !pParent->HasShadow())
        return;
    WriteStatement(variable, ".setShadow('", ShadowColourOf(pParent), "',", pParent->GetShadowX(), ",",
                   pParent->GetShadowY(), ",", kShadowBlur, ");");
}

// The font's line height is scaled by font size / 51 and by the line spacing in percent, then cut
// to whole pixels. A line height of 60 at size 102 and spacing 150 gives 60 * 1.5 * 2 = 180. A
// definition without a font gives 0.
int CQuillaxonObjectWriter::TextLineHeight(const CShapeParent* pParent)
{
    const CShapeFont* pFont = pParent->GetTextFont();
    const double spacing = static_cast<float>(pParent->GetLineSpacing() / 100.0f)
                           * static_cast<double>(static_cast<float>(pParent->GetFontSize() / 51.0f));
    return static_cast<int>((pFont ? pFont->GetLineHeight() : 0) * spacing);
}

void CQuillaxonObjectWriter::WriteHtml5TextEffect(const ShapeByFrame* pShape, CMotionScriptHtml5Parameters* pEffect,
                                                  const CString& variable, const CString& colour, BOOL bPositioned,
                                                  float originX, float originY)
{
    const CShapeParent* pParent = pShape->GetParentShape();
    CString text;
    pParent->GetText(text);
    // CR LF is replaced first; the other way round each CR LF would turn into two line feeds and
    // add an empty line.
    text.Replace("\r\n", "\n");
    text.Replace('\r', '\n');
    const CRect bounds = BoundsOf(pShape);
    // The text stands by its origin, as a plain one: the browser starts
    // each letter its side bearing right of where it is drawn.
    CString position = "{x:0,y:0}";
    if (bPositioned)
        position = "{x:" + QxHtml5Number(Snap(pShape->GetX())) + ",y:" + QxHtml5Number(Snap(pShape->GetY())) + "}";
    WriteStatement("var ", variable, " = new TextEffect('", ScriptText(text), "',", position, ",",
                   TextLineHeight(pParent), ",", QxHtml5Number(Snap(originX)), ",", QxHtml5Number(Snap(originY)),
                   ");");
    // Gets the text with its line ends already unified, so that the word starts are worked out for
    // the same lines as the constructor above was given.
    WriteTextOptions(variable, pParent, colour, {}, QxHtml5LineWordStarts(pParent, text));
    WriteShadow(variable, pParent);
    if (pEffect->UsesClipToPicture())
    {
        // The box of the text's ink with a margin: 2 pixels left, above and
        // right, 4 below, in the object's own pixels.
        const float top = bounds.top - pShape->GetY() + originY;
        // top is the ink's upper edge measured from the object's origin. With bounds.top 80, the
        // shape at y 100 and originY 0 it is -20, so the second and fourth values are -22 and -16.
        WriteStatement(variable, ".clipToBox(", QxHtml5Number(Snap(originX - 2)), ",", QxHtml5Number(Snap(top - 2)),
                       ",", QxHtml5Number(Snap(originX + 2)), ",", QxHtml5Number(Snap(top + 4)), ");");
    }
    // The script writes to a standard stream, so its code is collected here first. It follows the
    // options, shadow and clip box, which are therefore set when it runs. Empty code adds no blank
    // line.
    std::ostringstream code;
    pEffect->WriteHtml5Code(code, variable);
    if (!code.str().empty())
        WriteStatement(code.str().c_str());
}

// Writes one object in full. An object without a container is declared as name. With one, name is
// the container and the object itself is childName, so a caller can go on addressing name in both
// cases.
void CQuillaxonObjectWriter::WriteHtml5ObjectStatements(const ShapeByFrame* pShape, const CString& name,
                                                        const CString& childName, const CString& colour,
                                                        BOOL bPositioned, BOOL bContainer, int containerX,
                                                        int containerY)
{
    // A null shape or one without a definition writes nothing, not even its container.
    const CShapeParent* pParent = pShape ? pShape->GetParentShape() : nullptr;
    if (!pParent)
        return;
    const BOOL bText = pShape->IsText();
    const BOOL bBitmap = !bText && pParent->GetShapeBitmap() != nullptr;
    const CRect bounds = BoundsOf(pShape);
    float x = 0.0f, y = 0.0f;
    if (bPositioned)
    {
        // A text stands by its origin: the browser starts its first letter
        // that letter's side bearing to the right of it, as the canvas does.
        x = Snap(bBitmap ? static_cast<float>(bounds.left) : pShape->GetX());
        y = Snap(bBitmap ? static_cast<float>(bounds.top) : pShape->GetY());
    }

    // A drawn symbol without a drawing writes nothing at all.
    const ShapeByFrame* pDrawn = nullptr;
    if (!bText && !bBitmap)
    {
        if (!pParent->IsNonTextDefinition())
            return;
        CGlyphHolder* pHolder = pParent->GetGlyphHolder();
        pDrawn = pHolder ? pHolder->GetCurrentShape() : nullptr;
        if (!pDrawn || !pDrawn->IsVertexShape())
            return;
    }

    // Nothing has been written up to here, so the returns above cannot leave an empty container in
    // the script.
    CString variable = name;
    if (bContainer)
    {
        variable = childName;
        WriteStatement("var ", name, " = new D(D.CONTAINER);");
    }
    // Closes the quoted string that the constructor call before it left open, so it has to follow
    // that piece directly. Without a position the text "Hi" ends as 'Hi'); and with one as
    // 'Hi',{x:5,y:7});.
    auto writePosition = [&]() {
        if (!bPositioned)
        {
            WriteStatement("');");
            return;
        }
        WriteStatement("',{x:", QxHtml5Number(x), ",y:", QxHtml5Number(y), "});");
    };

    CMotionScriptHtml5Parameters* pEffect = GetHtml5Effect(pParent);
    if (bText && pEffect)
        WriteHtml5TextEffect(pShape, pEffect, variable, colour, bPositioned, 0.0f, 0.0f);
    else if (bText)
    {
        CString text;
        pParent->GetText(text);
        WritePieces("var ", variable, " = new D(D.TEXT, '", ScriptText(text));
        writePosition();
        WriteTextOptions(variable, pParent, colour);
        WriteShadow(variable, pParent);
    }
    else if (bBitmap)
    {
        // The address goes between single quotes as it stands, with no further escaping here.
        const CString& address = ImageScriptAddress(pParent);
        if (pEffect)
        {
            WriteStatement("var ", variable, " = new ImageEffect('", address, "');");
            std::ostringstream code;
            pEffect->WriteHtml5Code(code, variable);
            if (!code.str().empty())
                WriteStatement(code.str().c_str());
        }
        else
        {
            WritePieces("var ", variable, " = new D(D.BITMAP, '", address);
            writePosition();
        }
        WriteShadow(variable, pParent);
    }
    else
    {
        // A path gets no position argument, so the offsets are added to each point. With the shape
        // at x 100, its drawing at 5 and a vertex at 10, the point is written at 115, or at 15
        // when bPositioned is not set.
        const float offsetX = pDrawn->GetX() + (bPositioned ? pShape->GetX() : 0.0f);
        const float offsetY = pDrawn->GetY() + (bPositioned ? pShape->GetY() : 0.0f);
        WritePieces("var ", variable, " = new D(D.VECTOR, [$s,'", QuillaxonHashColour(pShape->GetBorderColor()), "',",
                    pDrawn->GetBorderThickness(), ",");
        // The outline's thickness, the fill's gradient and the points come from the drawing, the
        // plain colours from the shape. A gradient without bands falls back to the plain colour.
        const CGradient* pGradient = pDrawn->IsFilled() ? pDrawn->GetGradient() : nullptr;
        if (pGradient && pGradient->GetBandCount() > 0)
            WriteGradient(*pGradient, BoundsOf(pDrawn), bPositioned ? pShape->GetX() : 0.0f,
                          bPositioned ? pShape->GetY() : 0.0f);
        else
            WritePieces("$f,'", QuillaxonHashColour(pShape->GetBodyColor()), "',");
        // A vertex carries the control point of the edge that leads into it. For the first vertex
        // that is the closing edge, known only once the loop has passed the last vertex, so its
        // values are kept here.
        const BOOL bClosed = pShape->IsClosed();
        CString startX, startY, startCX, startCY;
        BOOL bStartCurve = 0, bStartRestart = 0;
        for (int i = 0; i < pDrawn->GetVertexCount(); ++i)
        {
            const CVertexByFrame* pVertex = pDrawn->GetVertex(i);
            if (!pVertex)
                continue;
            const CString vx = PathNumber(pVertex->GetX() + offsetX), vy = PathNumber(pVertex->GetY() + offsetY);
            // Vertex 0 starts the path and then goes on to the tests below, so a straight one also
            // writes a "$l" to its own point. A closed outline of four straight vertices thus
            // gives "$m" v0, then "$l" to v0, v1, v2, v3 and, after the loop, v0 again.
            if (i == 0)
            {
                startX = vx;
                startY = vy;
                bStartRestart = pVertex->IsRestart();
                WritePieces("$m,", vx, ",", vy, ",");
            }
            else if (pVertex->IsRestart())
            {
                // No edge leads into a vertex that begins a contour.
                WritePieces("$m,", vx, ",", vy, ",");
                continue;
            }
            if (!pVertex->IsCurve())
            {
                WritePieces("$l,", vx, ",", vy, ",");
                continue;
            }
            const CString cx = PathNumber(pVertex->GetControlX() + offsetX);
            const CString cy = PathNumber(pVertex->GetControlY() + offsetY);
            if (i == 0)
            {
                bStartCurve = 1;
                startCX = cx;
                startCY = cy;
                // In a closed outline the curve into the first vertex is held back until after the
                // loop; in an open one it is written at once.
                if (bClosed)
                    continue;
            }
            WritePieces("$c,", cx, ",", cy, ",", vx, ",", vy, ",");
        }
        // The closing edge, back to the first vertex. A first vertex flagged as a restart gets
        // none, by the same rule as in the loop: no edge leads into it.
        if (bClosed && pDrawn->GetVertexCount() > 0 && !bStartRestart)
        {
            if (bStartCurve)
                WritePieces("$c,", startCX, ",", startCY, ",", startX, ",", startY, ",");
            else
                WritePieces("$l,", startX, ",", startY, ",");
        }
        WriteStatement("$d]);");
        WriteShadow(variable, pParent);
    }

    if (bContainer)
    {
        // The child is moved back by the container's offset: containerX 40 puts it at x -40. What
        // is later done to the container then turns or scales the object about that point rather
        // than about its corner.
        WriteStatement(variable, ".setFrameProp(0,'x',", -containerX, ");");
        WriteStatement(variable, ".setFrameProp(0,'y',", -containerY, ");");
        WriteStatement(name, ".addChild(", variable, ");");
    }
    Flush();
}

void CQuillaxonObjectWriter::WriteGradient(const CGradient& gradient, const CRect& box, float moveX, float moveY)
{
    // "$g", 1 for a linear gradient (from -1 to 1 along its x) or 0 for a
    // radial one (radius 1), the band colours and positions, and the matrix
    // that lays the gradient's square on the drawing's box.
    WritePieces("$g,", gradient.IsLinear() ? 1 : 0, ",[");
    for (int b = 0; b < gradient.GetBandCount(); ++b)
    {
        const CGradientBand* pBand = gradient.GetBand(b);
        if (b > 0)
            WritePieces(",");
        const COLORREF c = pBand->m_crColor;
        // A band without transparency is written as a plain hash colour, the others as rgba with
        // the transparency turned into opacity: 51 gives 1 - 51 / 255 = 0.8, and 255 or more gives
        // 0.
        if (pBand->m_nTransparency <= 0)
            WritePieces("'", QuillaxonHashColour(c), "'");
        else
        {
            const float a = pBand->m_nTransparency >= 255 ? 0.0f : 1.0f - pBand->m_nTransparency / 255.0f;
            WritePieces("'rgba(", static_cast<int>(GetRValue(c)), ",", static_cast<int>(GetGValue(c)), ",",
                        static_cast<int>(GetBValue(c)), ",", FormatFloat2(a), ")'");
        }
    }
    WritePieces("],[");
    // The positions form a second list in the same band order as the colours, so both loops must
    // run over the same bands.
    for (int b = 0; b < gradient.GetBandCount(); ++b)
        WritePieces(b > 0 ? "," : "", FormatFloat2(static_cast<float>(gradient.GetBand(b)->m_fPosition)));
    const float w = static_cast<float>(box.Width()), h = static_cast<float>(box.Height());
    // The gradient's square runs from -1 to 1 and is two units wide, hence the halves: a box 200
    // wide at scale 1 gives 100. The last two values place its centre; a translation of 0.5 puts
    // it 100 to the right of the box's left edge. moveX and moveY match the shift given to the
    // path's points.
    WritePieces("],[", PathNumber(0.5f * gradient.m_fScaleX * w), ",", PathNumber(0.5f * gradient.m_fRotateB * w), ",",
                PathNumber(0.5f * gradient.m_fRotateC * h), ",", PathNumber(0.5f * gradient.m_fScaleY * h), ",",
                PathNumber(box.left + w * gradient.m_fTranslateX + moveX), ",",
                PathNumber(box.top + h * gradient.m_fTranslateY + moveY), "],");
}

void CQuillaxonObjectWriter::WriteHtml5Object(const ShapeByFrame* pShape, const CString& name,
                                              const CString& colour)
{
    // The empty child name is never used, as no container is asked for.
    WriteHtml5ObjectStatements(pShape, name, CString(), colour, 1, 0, 0, 0);
}

void CQuillaxonObjectWriter::WriteHtml5ObjectInContainer(const ShapeByFrame* pShape, const CString& name,
                                                         const CString& childName, const CString& colour,
                                                         BOOL bContainer, int containerX, int containerY)
{
    WriteHtml5ObjectStatements(pShape, name, childName, colour, 0, bContainer, containerX, containerY);
}

// x, y and bFirstLine belong to the caller and last from line to line; the caller adds the line
// height to y between the calls.
int CQuillaxonObjectWriter::WriteHtml5TextLine(BOOL& bFirstLine, float& x, float& y, const CString& line,
                                               const ShapeByFrame* pShape, const CString& name,
                                               const CString& colour, BOOL bPositioned, float indent,
                                               BOOL bLineFeedFollows)
{
    if (!pShape || !pShape->GetParentShape())
        return 0;
    // Done before the test for an empty line, so that a text beginning with a blank line still
    // sets x and y for the lines below it.
    if (bFirstLine && bPositioned)
    {
        bFirstLine = 0;
        x = Snap(pShape->GetX());
        y = Snap(pShape->GetY());
    }
    if (line.IsEmpty())
        return 0;
    // The indent goes into this statement only and is not added to x, so each line is indented
    // from the same left edge.
    WriteStatement("var ", name, " = new D(D.TEXT, '", ScriptText(line), "',{x:", QxHtml5Number(x + indent), ",y:",
                   QxHtml5Number(y), "});");
    WriteTextOptions(name, pShape->GetParentShape(), colour,
                     QxHtml5JustifiedWordStarts(pShape->GetParentShape(), line, bLineFeedFollows));
    WriteShadow(name, pShape->GetParentShape());
    Flush();
    return 1;
}
