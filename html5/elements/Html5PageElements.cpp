/*
 * Writes the elements that lie over the canvas, each with an absolute position or, for jQuery
 * Mobile bars, as bare widget markup. The public writers share one pattern: a filter picks the
 * definitions, QxForEachHtml5Appearance calls back for each appearance, and the callback works out
 * the place and writes to m_out. The filters are kept apart so that a definition with its own
 * writer is not also written as a generic animated element or widget. Header bars additionally
 * hand back an id and a height, the height being what the offset of the other writers can take up.
 */
#include "html5/elements/Html5PageElements.h"

#include "common/Numbers.h"
#include "common/TextEscape.h"
#include "effects/described/CssEffects.h"
#include "html5/elements/Html5Placement.h"
#include "html5/export/Html5MovieWriter.h"
#include "html5/export/Html5Tree.h"
#include "import/ShapeBitmap.h"
#include "model/KeyFrame.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"
#include "model/ZivMovie.h"
#include "model/widgets/JQueryWidgets.h"
#include "text/fonts/ShapeFont.h"
#include "text/shapes/ShapeText.h"
#include "text/shapes/TextField.h"

namespace
{
CString Colour(const ShapeByFrame& shape)
{
    CString hex;
    ColorToHexString(shape.GetBodyColor(), hex);
    return "#" + hex;
}

// Whether the canvas justifies the text's lines: a justified text of
// several lines.
BOOL IsJustifiedText(const CShapeParent& def)
{
    // A text that is not a CShapeText casts to null and counts as not justified.
    const auto* pText = dynamic_cast<const CShapeText*>(&def);
    return pText && pText->IsJustified() && def.GetTextLineCount() > 1;
}

// The text of an animated element: its line breaks as "<BR>". A justified
// text's last line stands in a box of its own, which its element does not
// widen (bJustified).
CString AnimatedText(const CShapeParent& def, BOOL bJustified = 0)
{
    CString text;
    def.GetText(text);
    text.Replace("\r\n", "\n");
    // This has to come before the line breaks are replaced, since it looks for the last '\n'.
    // "one\ntwo" ends as "one<BR>" with "two" in the span; a text of one line has no break and
    // gets no span.
    if (const int last = text.ReverseFind('\n'); bJustified && last >= 0)
        text = text.Left(last + 1) + "<span style=\"display:inline-block\">" + text.Mid(last + 1) + "</span>";
    text.Replace("\n", "<BR>");
    return text;
}

// " style=\"font-family:" ... ";\"" of a text with an animation, placed at
// left and top; a justified text's lines justified with bJustified.
CString AnimatedTextStyle(const CShapeParent& def, const ShapeByFrame& shape, int offset, int left, int top,
                          BOOL bJustified = 0)
{
    const CShapeFont* pFont = def.GetTextFont();
    const BOOL bCharacterHeight = pFont && pFont->GetHeightMode() != 0;
    // The height mode decides both factor and unit, and the fraction is cut off: a font size of 30
    // gives 13pt (13.5) with a mode other than 0, else 26px (26.1). Without a font the px form is
    // used.
    const int size = static_cast<int>(def.GetFontSize() * (bCharacterHeight ? 0.45 : 0.87));
    CString style = " style=\"font-family:" + QxEscapeHtml(pFont ? pFont->GetFontName() : CString())
                    + "; font-size:" + IntToString(size) + (bCharacterHeight ? "pt" : "px");
    if (pFont && pFont->IsItalic())
        style += "; font-style:italic";
    if (pFont && pFont->GetWeight() > 500)
        style += "; font-weight:bold";
    style += "; color:" + Colour(shape);
    if (const float spacing = CHtml5MovieWriter::LetterSpacingOf(&def); spacing != 0.0f)
        style += "; letter-spacing:" + QxHtml5Number(spacing) + "px";
    // Alignment is written for several lines only: the element has no set width here, so a single
    // line fills its box and has nothing to align within.
    if (def.GetTextLineCount() > 1)
    {
        if (def.IsAlignCenter())
            style += "; text-align:center";
        else if (def.IsAlignRight())
            style += "; text-align:right";
    }
    // A justified text's lines as the canvas's, each line before a line
    // break widened to the text's width, its blanks alike.
    if (bJustified && IsJustifiedText(def))
        style += "; width:" + IntToString(dynamic_cast<const CShapeText&>(def).GetTextWidth())
                 + "px; white-space:nowrap; text-align:justify; text-align-last:justify";
    return style + "; " + QxHtml5AbsoluteStyle(offset, top, left) + "\"";
}

// The place of an animated text: its x, and one above the top of its
// bounds.
void AnimatedTextPlace(const ShapeByFrame& shape, int& left, int& top)
{
    // Uses the object's x, not the left of its bounds, but takes the top from the bounds and not
    // from the object's y.
    const CHtml5Placement place = QxPlaceHtml5Element(shape);
    left = place.x;
    top = place.bounds.top - 1;
}
}

void CHtml5PageElements::WriteHtml5TextAreas(CScene* pScene, int offset)
{
    QxForEachHtml5Appearance(
        m_project, m_movie, pScene, [](CShapeParent& def) { return def.IsTextField(); },
        [&](CShapeParent& def, ShapeByFrame& shape) {
            const auto* pField = dynamic_cast<const CTextField*>(&def);
            if (!pField)
                return;
            const CString id = QxHtml5ElementId(def);
            const CHtml5Placement place = QxPlaceHtml5Element(shape);
            const int size = pField->GetFontSize();
            const double c = size * 0.87;
            // Rows and columns are estimated from the font size and rounded down. Size 20 gives c
            // = 17.4, so a field of 200 by 100 gets 4 rows (100 / 20.36) and 22 columns (200 /
            // 8.7). A size of 0 or less gives 0 for both instead of a division by zero. The
            // style's width and height are set as well.
            const int rows = c > 0 ? static_cast<int>(place.height / (c * 1.17)) : 0;
            const int cols = c > 0 ? static_cast<int>(place.width / (c * 0.5)) : 0;
            CString text;
            def.GetText(text);
            CString line = "  <textarea id=\"" + id + "\"" + QxHtml5AnimClass(def);
            if (pField->GetReadOnly())
                line += " readonly=\"readonly\"";
            if (pField->GetWordWrap())
                line += " wrap=\"soft\"";
            line += " style=\"font-family:" + QxEscapeHtml(pField->GetFontName())
                    + "; font-size:" + IntToString(static_cast<int>(size * 0.45)) + "pt";
            if (pField->GetItalic())
                line += "; font-style:italic";
            if (pField->GetWeight() > 500)
                line += "; font-weight:bold";
            // The text is escaped, so markup characters typed into the field show as characters
            // and cannot end the textarea early.
            line += "; color:" + Colour(shape) + "; width:" + IntToString(place.width) + "px; height:" + IntToString(place.height)
                    + "px; " + QxHtml5AbsoluteStyle(offset, place.top, place.left) + "\" rows=\"" + IntToString(rows)
                    + "\" cols=\"" + IntToString(cols) + "\">" + QxEscapeHtml(text) + "</textarea>";
            m_out.WriteLine(line);
            QxRecordHtml5PageElement(pScene, id, place);
        });
}

void CHtml5PageElements::CountHtml5TextFields(int& counter)
{
    // Counts definitions, not elements: a field shown on three key frames adds 1 here, although
    // WriteHtml5TextAreas may write it three times.
    for (int i = 0; i < m_movie.GetShapeParentCount(); ++i)
    {
        CShapeParent* pDef = m_movie.GetShapeParent(i);
        if (pDef && pDef->IsTextField() && !pDef->IsUnusedInMovie(&m_movie))
            ++counter;
    }
}

void CHtml5PageElements::WriteHtml5Divs(CScene* pScene, int offset)
{
    QxForEachHtml5Appearance(
        m_project, m_movie, pScene, [](CShapeParent& def) { return def.IsDivDefinition(); },
        [&](CShapeParent& def, ShapeByFrame& shape) {
            const CString id = QxHtml5ElementId(def);
            const CHtml5Placement place = QxPlaceHtml5Element(shape);
            // The definition's text is the div's inner HTML and goes in as it stands, so tags in
            // it take effect, unlike in a text area.
            CString html;
            def.GetText(html);
            m_out.WriteLine("  <div id=\"" + id + "\"" + QxHtml5AnimClass(def) + " style=\"width:" + IntToString(place.width)
                            + "px; height:" + IntToString(place.height) + "px; "
                            + QxHtml5AbsoluteStyle(offset, place.top, place.left) + "\">" + html + "</div>");
            QxRecordHtml5PageElement(pScene, id, place);
        });
}

void CHtml5PageElements::WriteHtml5CssAnimatedElements(CScene* pScene, int offset)
{
    QxForEachHtml5Appearance(
        m_project, m_movie, pScene,
        [](CShapeParent& def) {
            // Text fields, media players and divs are left out because their own writers already
            // add the animation class; taking them here would put a second element with the same
            // id on the page. Without an animation number there is no class to name, so such
            // definitions are left out too.
            return def.HasCssEffectFlag() && !def.IsTextField() && !def.IsMediaPlayerDefinition()
                   && !def.IsDivDefinition() && (def.IsText() || QxHtml5ImageOf(&def)) && def.m_AnimIndex >= 0;
        },
        [&](CShapeParent& def, ShapeByFrame& shape) {
            const CString head = "  <div class=\"anim" + IntToString(def.m_AnimIndex) + "\" id=\"" + QxHtml5ElementId(def) + "\"";
            if (def.IsText())
            {
                int left = 0, top = 0;
                AnimatedTextPlace(shape, left, top);
                // The two justified flags belong together: the style justifies every line
                // including the last, and the inline-block span around the last line keeps that
                // line at its natural width.
                m_out.WriteLine(head + AnimatedTextStyle(def, shape, offset, left, top, 1) + ">"
                                + AnimatedText(def, IsJustifiedText(def)) + "</div>");
                return;
            }
            // Not null here: the filter took only texts and definitions with an image, and texts
            // have returned above.
            const CShapeBitmap* pImage = QxHtml5ImageOf(&def);
            const CString ext = QxHtml5Extension(pImage->GetFileName());
            // An image with another extension gets no element at all.
            if (ext != "jpg" && ext != "gif" && ext != "png")
                return;
            // The image's top comes from its bounds less one, as for animated texts, and not from
            // place.top.
            const CHtml5Placement place = QxPlaceHtml5Element(shape);
            m_out.WriteLine(head + " style=\"" + QxHtml5AbsoluteStyle(offset, place.bounds.top - 1, place.left)
                            + "\"><img src=\"" + QxHtml5MediaAddress(m_project, pImage->GetFileName()) + "\"></div>");
        });
}

void CHtml5PageElements::WriteHtml5TextillateDivs(CScene* pScene, int offset)
{
    QxForEachHtml5Appearance(
        m_project, m_movie, pScene,
        [](CShapeParent& def) { return def.IsText() && def.HasTextillateFlag() && def.m_AnimIndex >= 0; },
        [&](CShapeParent& def, ShapeByFrame& shape) {
            // The flag alone is not enough: the first effect in the list that really is a
            // Textillate effect is used, later ones are ignored, and without one nothing is
            // written.
            CTextillateEffect* pEffect = nullptr;
            for (int i = 0; i < def.GetTextillateEffectCount() && !pEffect; ++i)
                pEffect = dynamic_cast<CTextillateEffect*>(def.GetTextillateEffect(i));
            if (!pEffect)
                return;
            CString attributes;
            pEffect->WriteHtml5Text(attributes);
            int left = 0, top = 0;
            AnimatedTextPlace(shape, left, top);
            const CString cls = "<div class=\"anim" + IntToString(def.m_AnimIndex) + "\"" + attributes;
            // One element the plug-in animates, its text on one line.
            auto write = [&](const CString& indent, const CString& head, const CString& text) {
                // The plug-in plays an out effect when it moves on to the next text of its list,
                // so the text becomes the first of two items and the second stays empty. Without
                // an out effect the text stands directly in the div.
                if (pEffect->GetOutEffect())
                {
                    m_out.WriteLine(indent + head);
                    m_out.WriteLine(indent + "  <ul class=\"texts\"> <li>" + text + "</li> <li></li> </ul>");
                    m_out.WriteLine(indent + "</div>");
                }
                else
                {
                    m_out.WriteLine(indent + head + text + "</div>");
                }
            };
            CString text;
            def.GetText(text);
            text.Replace("\r\n", "\n");
            // A single line needs no enclosing block, so the animation class and the placed style
            // go on the same div.
            if (text.Find('\n') < 0)
            {
                write("  ", cls + AnimatedTextStyle(def, shape, offset, left, top) + ">", text);
                return;
            }
            // The plug-in lays out an element's words on one line: each line
            // of a text of several is an element of its own, all called with
            // the same options, so that they play in step. They stand in a
            // block placed and styled as the text, a justified text's lines
            // but the last widened to its width as the canvas widens them; an
            // empty line keeps its height.
            const BOOL bJustified = IsJustifiedText(def);
            m_out.WriteLine("  <div" + AnimatedTextStyle(def, shape, offset, left, top, 1) + ">");
            // The bound includes the text's length so that a line break at the very end still
            // yields its empty last line. "ab\n" has length 3: the first pass takes "ab" and sets
            // start to 3, the second finds no break, writes the empty line and sets start to 4,
            // which ends the loop.
            for (int start = 0; start <= text.GetLength();)
            {
                int end = text.Find('\n', start);
                if (end < 0)
                    end = text.GetLength();
                const CString line = text.Mid(start, end - start);
                const BOOL bLast = end == text.GetLength();
                // Moves past the break before the empty-line branch continues; setting it later
                // would repeat that line forever.
                start = end + 1;
                if (line.IsEmpty())
                {
                    m_out.WriteLine("    <div><BR></div>");
                    continue;
                }
                // The block's text-align-last:justify is inherited by the inner divs, so the last
                // line has to set it back to auto or it would be stretched to the full width.
                write("    ", cls + (bJustified && bLast ? " style=\"text-align-last:auto\"" : "") + ">", line);
            }
            m_out.WriteLine("  </div>");
        });
}

// ---------------------------------------------------------------------------
// jQuery Mobile widgets

namespace
{
// The key frame of the movie whose state of the definition is the shape.
CKeyFrame* FrameOf(CZivMovie& movie, CShapeParent& def, ShapeByFrame& shape)
{
    // Compares addresses, so the shape has to be the movie's own object and not a copy. The search
    // gives null when no key frame holds it.
    for (int k = 0; k < movie.GetKeyFrameCount(); ++k)
    {
        CKeyFrame* pFrame = movie.GetKeyFrame(k);
        if (pFrame && pFrame->FindShapeByParent(&def) == &shape)
            return pFrame;
    }
    return nullptr;
}

CString MarkupOf(CZivMovie& movie, CShapeParent& def, ShapeByFrame& shape)
{
    CString markup;
    // The key frame is looked up again because the walk over appearances passes on only the shape.
    // A definition without a widget core gives empty markup.
    if (CJQueryWidgetCore* pCore = QxWidgetCoreOf(&def))
        pCore->WriteWidgetMarkup(markup, FrameOf(movie, def, shape));
    return markup;
}

BOOL IsInAnyGroup(const CShapeParent& def)
{
    // One of the four is enough to keep a definition out of WriteJQueryWidgetDivs.
    return def.GetWidgetTi() || def.GetWidgetCi() || def.GetWidgetLi() || def.GetWidgetNi();
}

// The bars whose role is the one asked: toolbars, or navbars outside a
// toolbar.
BOOL IsBar(CShapeParent& def, BOOL bNavbar, BOOL bHeader)
{
    auto* pGroup = dynamic_cast<CShapeGroupParentJQuery*>(&def);
    // A navbar inside a toolbar is refused, so it gets no line of its own from WriteJQueryBars. A
    // bar that is neither header nor footer passes for neither role and is not written.
    if (!pGroup || (bNavbar ? !def.IsJQueryNavbar() || pGroup->IsInToolbar() : !def.IsJQueryToolbar()))
        return FALSE;
    return bHeader ? pGroup->IsHeader() : pGroup->IsFooter();
}
}

void CHtml5PageElements::WriteJQueryWidgetDivs(CScene* pScene, int offset)
{
    QxForEachHtml5Appearance(
        m_project, m_movie, pScene,
        [](CShapeParent& def) {
            // Toolbars and navbars are excluded because WriteJQueryBars handles them, without a
            // positioned div around them.
            return (def.IsJQueryKind() || def.IsJQueryGroup()) && !IsInAnyGroup(def) && !def.IsJQueryToolbar()
                   && !def.IsJQueryNavbar();
        },
        [&](CShapeParent& def, ShapeByFrame& shape) {
            const CString markup = MarkupOf(m_movie, def, shape);
            // The suffix keeps the id of the positioned wrapper apart from the widget's own
            // element id; the page notes the wrapper's.
            const CString id = QxWidgetElementId(def) + "div";
            const CHtml5Placement place = QxPlaceHtml5Element(shape);
            m_out.WriteLine("  <div id=\"" + id + "\" style=\"" + QxHtml5AbsoluteStyle(offset, place.top, place.left) + "\">");
            m_out.Write("  ");
            if (pScene)
                QxRecordHtml5PageElement(pScene, id, place);
            m_out.WriteLine("  " + markup);
            m_out.WriteLine("  </div>");
        });
}

void CHtml5PageElements::WriteJQueryBars(CString* pHeaderName, int* pHeaderHeight, CScene* pScene, BOOL bNavbar,
                                         BOOL bHeader)
{
    QxForEachHtml5Appearance(
        m_project, m_movie, pScene, [&](CShapeParent& def) { return IsBar(def, bNavbar, bHeader); },
        [&](CShapeParent& def, ShapeByFrame& shape) {
            m_out.WriteLine("  " + MarkupOf(m_movie, def, shape));
            // With several matching bars the last one written wins. With none, name and height
            // keep the values they came with, so the caller has to set them beforehand.
            if (pHeaderName)
                *pHeaderName = QxWidgetElementId(def);
            // The fraction is dropped: a box height of 44.8 gives 44.
            if (pHeaderHeight)
                *pHeaderHeight = static_cast<int>(shape.GetBoxHeight());
        });
}

void CHtml5PageElements::WriteJQueryHeaderToolbars(CString& headerName, int& headerHeight, CScene* pScene)
{
    WriteJQueryBars(&headerName, &headerHeight, pScene, FALSE, TRUE);
}

void CHtml5PageElements::WriteJQueryHeaderNavbars(CString& headerName, int& headerHeight, CScene* pScene)
{
    WriteJQueryBars(&headerName, &headerHeight, pScene, TRUE, TRUE);
}

void CHtml5PageElements::WriteJQueryFooterToolbars(CScene* pScene)
{
    // Null pointers, since a footer reports neither id nor height.
    WriteJQueryBars(nullptr, nullptr, pScene, FALSE, FALSE);
}

void CHtml5PageElements::WriteJQueryFooterNavbars(CScene* pScene)
{
    WriteJQueryBars(nullptr, nullptr, pScene, TRUE, FALSE);
}
