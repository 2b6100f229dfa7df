/*
 * Writes the script of one movie's whole timeline. WriteHtml5Timeline works out the tween counts,
 * start frames and stage offset, writes the frame actions and then the objects in level order, one
 * after another through WriteObject or in parallel runs through WriteObjectsOnCores. WriteObject
 * walks the key frames of one definition: the first shape creates the script variable, later ones
 * write the changes since the last state, gaps are noted as absences, and holds and visibility
 * come last. CObject carries what is known of that one definition, while the name counters belong
 * to the writer and run on across objects. m_pRow must point at the object's row before
 * WriteObject is called.
 */
#include "html5/quillaxon/QuillaxonTimelineWriter.h"

#include "actions/Action.h"
#include "common/Numbers.h"
#include "effects/Effect.h"
#include "media/SwfSound.h"
#include "model/KeyFrame.h"
#include "html5/export/Html5Bounds.h"
#include "model/ModelHost.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"
#include "text/fonts/GlyphHolder.h"
#include "text/fonts/ShapeFont.h"
#include "text/shapes/ShapeText.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace
{
CString QuillaxonTextOf(const CShapeParent* pParent)
{
    CString text;
    pParent->GetText(text);
    return text;
}

BOOL QuillaxonIsMultiLine(const CShapeParent* pParent)
{
    if (!pParent || !pParent->IsText())
        return 0;
    const CString text = QuillaxonTextOf(pParent);
    // The break alone decides, so "Hi" followed by a line end already counts as several lines.
    return text.Find('\n') >= 0 || text.Find('\r') >= 0;
}

// The colour written without "#": each byte with two digits.
CString QuillaxonColourText(COLORREF colour)
{
    CString text;
    ColorToHexString(colour, text);
    return text;
}

// The wrapping effects: they scale or turn the object about its centre.
BOOL QuillaxonWraps(const CEffect* pEffect)
{
    // One such effect is enough to put the object into a container of its own, positioned by its
    // centre. A null effect counts as none.
    return pEffect
           && (pEffect->IsExpand() || pEffect->IsZoomIn() || pEffect->IsShrink() || pEffect->IsZoomOut()
               || pEffect->IsSpin() || pEffect->IsRotate());
}
}

void CQuillaxonTimelineWriter::FindObjects()
{
    // Slot k holds key frame k, so a row taken from m_objectRows can be indexed by key frame
    // number. m_nKeyFrames must be set before this runs.
    std::vector<const CKeyFrame*> frames(static_cast<size_t>(m_nKeyFrames));
    for (int k = 0; k < m_nKeyFrames; ++k)
        frames[static_cast<size_t>(k)] = m_movie.GetKeyFrame(k);
    m_objectRows.Gather(frames);
}

namespace
{
// The drawing a drawn symbol shows (none for other definitions and for
// pictures).
const ShapeByFrame* DrawingOf(const CShapeParent* pParent)
{
    if (!pParent || !pParent->IsNonTextDefinition() || pParent->GetShapeBitmap())
        return nullptr;
    const CGlyphHolder* pHolder = pParent->GetGlyphHolder();
    return pHolder ? pHolder->GetCurrentShape() : nullptr;
}
} // namespace

CQuillaxonTimelineWriter::CState CQuillaxonTimelineWriter::StateOf(const ShapeByFrame* pShape, CObject& object,
                                                                   BOOL bFirst) const
{
    // A plain outline (most pictures) is read without virtual calls.
    return QxIsHtml5PlainOutline(pShape) ? StateAs<NSidedByFrame>(pShape, object, bFirst)
                                         : StateAs<ShapeByFrame>(pShape, object, bFirst);
}

// Reads one shape into position, turn, scales, alpha and colour. With bFirst it also sets
// object.hw and object.hh, which later calls add unchanged. The first shape therefore has to be
// read first, and the positions of one object refer to the same point throughout.
template <class Kind>
CQuillaxonTimelineWriter::CState CQuillaxonTimelineWriter::StateAs(const ShapeByFrame* pShape, CObject& object,
                                                                   BOOL bFirst) const
{
    const CShapeParent* pParent = pShape->GetParentShape();
    const BOOL bText = QX_HTML5_READ(Kind, pShape, IsText);
    const BOOL bBitmap = pParent && pParent->GetShapeBitmap() != nullptr;
    // The bounds (a walk of the outline) only where they are used.
    const CRect bounds = bText || bBitmap || (bFirst && object.bWrapped) ? BoundsOf(pShape) : CRect();
    // bounds is an empty rectangle for shapes outside the condition above; a new use of it has to
    // widen that condition.
    CState s;
    // A text stands by its origin (its first letter's side bearing is the
    // browser's to add), a picture by its box.
    s.x = (bBitmap ? static_cast<float>(bounds.left) : pShape->GetX()) + m_ox;
    // With no stage offset, a shape at y 50 gives 50 for a text, 50 for a drawn symbol (49, then
    // the 1 added back below) and 49 for another drawn shape. A picture whose box starts at 30
    // gives 29.
    if (bText)
        s.y = pShape->GetY() + m_oy;
    else if (bBitmap)
        s.y = static_cast<float>(bounds.top) - 1 + m_oy;
    else
        s.y = pShape->GetY() + m_oy - 1;
    // A drawn symbol stands by its own top. A picture made a symbol is a
    // picture on the page: placed by the row above its top, as a plain
    // picture is, it is drawn that row lower by the runtime.
    if (pParent && pParent->IsNonTextDefinition() && !bBitmap)
        s.y += 1;
    if (bFirst)
    {
        object.hw = object.hh = 0;
        if ((bText && QuillaxonIsMultiLine(pParent)) || object.bWrapped)
        {
            // Half the box, cut to whole pixels: 101 by 41 gives 50 and 20. Other objects keep 0
            // and so stay placed by their own origin or corner.
            object.hw = static_cast<int>(bounds.Width() * 0.5);
            object.hh = static_cast<int>(bounds.Height() * 0.5);
            // A single line is placed by its baseline and its middle lies above that, so the half
            // height counts upwards: a height of 41 gives -20.
            if (bText && !QuillaxonIsMultiLine(pParent))
                object.hh = -object.hh;
        }
    }
    s.x += object.hw;
    s.y += object.hh;
    // The locals do not follow the getters' letters: b is read from GetMatrixC, c from GetMatrixD
    // and d from GetMatrixB. Both calls below take them in this order, so a change here affects
    // the turn and the slant alike.
    const float a = QX_HTML5_READ(Kind, pShape, GetMatrixA), b = QX_HTML5_READ(Kind, pShape, GetMatrixC), c = QX_HTML5_READ(Kind, pShape, GetMatrixD),
                d = QX_HTML5_READ(Kind, pShape, GetMatrixB);
    MatrixToRotationAndScales(a, b, c, d, s.rotation, s.scaleX, s.scaleY);
    // A slanting matrix is written as its axes, not as a turn and two
    // scales.
    if (SlantOf(a, b, c, d, s.skewX, s.skewY, s.scaleX, s.scaleY))
        s.rotation = 0;
    // A picture grown with its fill is its image grown.
    if (float sx = 1, sy = 1; bBitmap
                              && (QX_HTML5_READ(Kind, pShape, GetBitmapScaleX) != 1.0f
                                  || QX_HTML5_READ(Kind, pShape, GetBitmapScaleY) != 1.0f)
                              && PictureFillScales(pShape, bounds, sx, sy))
    {
        // Multiplied in after the matrix has been split up, so the fill's growth comes on top of
        // the shape's own scale.
        s.scaleX *= sx;
        s.scaleY *= sy;
    }
    // Transparency runs from 0 (opaque) to 255 (invisible) and is turned into opacity: 51 gives
    // 0.8. Values outside that range are clamped.
    const int t = pShape->GetBodyTransparency();
    s.alpha = t <= 0 ? 1.0f : (t >= 255 ? 0.0f : 1.0f - t / 255.0f);
    s.colour = pShape->GetBodyColor();
    // A symbol takes its instance's colour only where its drawing is filled
    // plainly: the colour tween of any other would write over its fill's
    // data (a gradient's kind among them).
    if (pParent && pParent->IsNonTextDefinition() && !bText)
    {
        // With the colour fixed at 0, two states of such a symbol never differ in colour, so the
        // comparison in WriteObject sees no colour change.
        const ShapeByFrame* pDrawing = DrawingOf(pParent);
        if (!pDrawing || bBitmap || !pDrawing->IsFilled() || pDrawing->GetGradient())
            s.colour = 0;
    }
    return s;
}

void CQuillaxonTimelineWriter::WriteHtml5Timeline()
{
    // A movie without key frames writes nothing. The count must be set first, since FindObjects
    // and the arrays below are sized by it.
    m_nKeyFrames = m_movie.GetKeyFrameCount();
    if (m_nKeyFrames <= 0)
        return;
    PrepareTimeline();
    m_tweens.assign(m_nKeyFrames, 0);
    // A missing key frame and a negative count both give 0 tweens, and so does the single key
    // frame of a movie that has just one.
    for (int k = 0; k < m_nKeyFrames && m_nKeyFrames > 1; ++k)
        if (CKeyFrame* pFrame = m_movie.GetKeyFrame(k))
            m_tweens[k] = std::max(0, pFrame->GetTweenCount(&m_project));
    m_starts.assign(m_nKeyFrames, 0);
    // A key frame takes one frame of its own and then its tweens. Counts of 4, 0 and 9 give the
    // starts 0, 5 and 6.
    for (int k = 1; k < m_nKeyFrames; ++k)
        m_starts[k] = m_starts[k - 1] + TweenCount(k - 1) + 1;
    FindObjects();
    m_ox = m_oy = 0;
    if (m_movie.m_bMainMovie)
    {
        POINT origin = {0, 0};
        if (QxModelHost().UpdateExportStageOrigin(origin))
        {
            // The origin is divided by 20 and its sign turned: an origin.x of 200 moves the
            // objects by -10. Clips skip this and keep an offset of 0.
            m_ox = -origin.x / 20.0f;
            m_oy = -origin.y / 20.0f;
        }
    }

    // Frame actions.
    for (int k = 0; k < m_nKeyFrames; ++k)
    {
        CKeyFrame* pFrame = m_movie.GetKeyFrame(k);
        for (int a = 0; pFrame && a < pFrame->GetActionCount(); ++a)
            if (CAction* pAction = pFrame->GetAction(a))
            {
                CString code;
                pAction->WriteHtml5FrameScript("root", Start(k), code, &m_movie);
                WritePieces(code);
            }
    }

    // The objects, a lower save index first; one that no key frame holds
    // writes nothing.
    std::vector<CShapeParent*> parents;
    for (int i = 0; i < m_movie.GetShapeParentCount(); ++i)
        if (CShapeParent* pParent = m_movie.GetShapeParent(i))
            parents.push_back(pParent);
    // The stable sort keeps definitions of equal level in the movie's own order; a plain sort
    // could change their stacking from one export to the next.
    std::stable_sort(parents.begin(), parents.end(),
                     [](const CShapeParent* a, const CShapeParent* b) { return a->GetLevel() < b->GetLevel(); });
    std::vector<CShapeParent*> exported;
    for (CShapeParent* pParent : parents)
        if (IsHtml5RuntimeParent(pParent))
            exported.push_back(pParent);
    // A result of 0 means the objects still have to be written, and the loop below then does them
    // all from the first.
    if (WriteObjectsOnCores(exported))
    {
        Flush();
        return;
    }
    std::vector<ShapeByFrame*> row;
    for (CShapeParent* pParent : exported)
    {
        // The row's storage is reused for each definition. m_pRow points at this local vector, so
        // it is cleared after the loop and must not be used later.
        m_objectRows.RowOf(pParent, row);
        m_pRow = &row;
        WriteObject(pParent);
    }
    m_pRow = nullptr;
    Flush();
}

void CQuillaxonTimelineWriter::WriteObject(CShapeParent* pParent)
{
    CObject object;
    // The loops below stop at the first effect that settles the question, since one is enough.
    object.pParent = pParent;
    for (int i = 0; i < pParent->GetTransitionCount() && !object.bWrapped; ++i)
        object.bWrapped = QuillaxonWraps(pParent->GetTransition(i));
    for (int i = 0; i < pParent->GetSpinRotateCount() && !object.bWrapped; ++i)
        object.bWrapped = QuillaxonWraps(pParent->GetSpinRotate(i));
    for (int i = 0; i < pParent->GetTransitionCount() && !object.bFaded; ++i)
        if (const CEffect* pEffect = pParent->GetTransition(i))
            object.bFaded = pEffect->IsFadeIn() || pEffect->IsFadeOut();
    // The default alphaName stays for an object that has a fade transition and for one whose
    // drawing is missing or has no border.
    if (const ShapeByFrame* pDrawing = DrawingOf(pParent);
        !object.bFaded && pDrawing && pDrawing->GetBorderThickness() > 0)
        object.alphaName = "fa";

    const std::vector<ShapeByFrame*>& shapes = *m_pRow;
    // Finds the last key frame that holds the object. A row without shapes leaves 0, and the loop
    // below then passes once and writes nothing.
    object.L = 0;
    for (int k = m_nKeyFrames - 1; k >= 0; --k)
        if (shapes[k])
        {
            object.L = k;
            break;
        }
    const BOOL bLastIsMovieEnd = object.L == m_nKeyFrames - 1;
    // The object's last frame: the end of the tweens after key frame L, or the start of L when
    // that is the movie's last one. With tween counts 4, 0 and 9, L = 0 gives 4 and L = 2 gives 6.
    object.E = Start(object.L) + (bLastIsMovieEnd ? 0 : TweenCount(object.L));

    for (int i = 0; i <= object.L; ++i)
    {
        // d is the start of this key frame, e that of the one before (0 for the first), and next
        // that of the following one. With starts 0, 5 and 6, key frame 1 has d 5, e 0 and next 6.
        const int d = Start(i);
        const int e = i > 0 ? Start(i - 1) : 0;
        const int next = d + TweenCount(i) + 1;
        const BOOL bLast = i == m_nKeyFrames - 1;
        const ShapeByFrame* pShape = shapes[i];
        if (pShape)
        {
            const CState now = StateOf(pShape, object, !object.bAppeared);
            if (!object.bAppeared)
            {
                object.first = i;
                // Set before the call below, which takes the position and colour of the new
                // variable from object.last.
                object.last = now;
                object.seen = now;
                WriteFirstAppearance(object, pShape, d);
            }
            else
            {
                // Copied before WriteChangeTweens runs, because the steps after it still need the
                // state the object had before this key frame.
                const CState before = object.last;
                WriteChangeTweens(object, pShape, now, d, e, bLast);
                const ShapeByFrame* pBefore = i > 0 ? shapes[i - 1] : nullptr;
                if ((before.alpha != now.alpha || before.colour != now.colour) && Paced(pBefore))
                    WriteEasedChangeSteps(object, pBefore, before, now, e, d);
                // A drawn object (a picture among them) of smooth motion
                // moves on the canvas's curve.
                std::vector<std::unique_ptr<ShapeByFrame>> smooth;
                if (pBefore && pParent->IsSmoothMotion())
                {
                    // A non-null flag means this runs beside the export's thread. Setting it gives
                    // up this object and ends the loop of the run in WriteObjectsOnCores.
                    if (bool* pFault = OffThreadFault())
                    {
                        *pFault = true;
                        return;
                    }
                    std::vector<int> spans(static_cast<size_t>(m_nKeyFrames));
                    for (int q = 0; q < m_nKeyFrames; ++q)
                        spans[static_cast<size_t>(q)] = TweenCount(q);
                    smooth = SmoothPlacements(shapes, spans, i - 1);
                    // One placement is needed for each frame strictly between the two key frames:
                    // e 0 and d 5 need 4. With another number the list is dropped and the tests
                    // below decide as for plain motion.
                    if (static_cast<int>(smooth.size()) != d - e - 1)
                        smooth.clear();
                }
                if (!smooth.empty())
                    WritePlacementSteps(object, pBefore, pShape, e, d, &smooth);
                else if (pBefore
                         && (TurnsApartFromRuntime(pBefore, pShape)
                             || EasesPlacementApart(pBefore, pShape)))
                {
                    // The placements are new objects of the model: made on
                    // the export's thread only.
                    if (bool* pFault = OffThreadFault())
                    {
                        *pFault = true;
                        return;
                    }
                    WritePlacementSteps(object, pBefore, pShape, e, d);
                }
                object.seen = now;
            }
        }
        else if (!object.bAppeared)
            object.F = next;
        else
        {
            // The object has been seen and is missing here. Before its first appearance only
            // object.F moves on. With d 5 and no tweens, the absence is noted as 5 to 5 and each
            // group's hold moves to 6, so that later changes start after the gap.
            WriteAbsenceHold(object, d);
            object.absences.emplace_back(d, next - 1);
            for (int& hold : object.hold)
                hold = next;
        }
    }
    // The object never appeared, so no variable was declared that the statements below could
    // address.
    if (!object.bAppeared)
        return;
    WriteFinalHolds(object);
    WriteVisibility(object);
}

BOOL CQuillaxonTimelineWriter::WriteObjectsOnCores(const std::vector<CShapeParent*>& exported)
{
    // Too little work for several runs. Returning 0 here and below happens before anything is
    // written or numbered, so the caller can start from the beginning.
    const int runs = RunsForDefinitions(exported.size(), m_nKeyFrames);
    if (runs <= 1)
        return 0;
    // Only plain pictures qualify. They take their names from m_objects alone, the one counter
    // handed to each run; texts, buttons, effects and wrapped objects use other counters, whose
    // values a run could not know.
    for (const CShapeParent* pParent : exported)
        if (!pParent->GetShapeBitmap() || pParent->IsText() || pParent->IsButton() || pParent->GetTransitionCount() > 0
            || pParent->GetSpinRotateCount() > 0 || pParent->GetMotionScriptCount() > 0)
            return 0;
    // Each definition a key frame holds takes the next object number; the
    // addresses of the pictures are worked out here.
    std::vector<int> numbers(exported.size());
    // numbers[i] is the number definition i would take if all were written in order. Starting at
    // 0, a held one, one not held and another held one get 0, 1 and 1, and number ends at 2.
    int number = m_objects;
    for (size_t i = 0; i < exported.size(); ++i)
    {
        numbers[i] = number;
        if (m_objectRows.Holds(exported[i]))
            ++number;
        ImageScriptAddress(exported[i]);
    }
    const BOOL bWritten = WriteRunsOnCores(
        exported.size(), runs,
        [&](size_t from, size_t to, CHtml5Stream& text) {
            // Each run has a writer and a stream of its own and gets copies of the timeline's
            // figures, so the runs share no gathered text or counters.
            CQuillaxonTimelineWriter writer(m_project, m_movie, text);
            writer.TakeImageAddressesOf(*this);
            writer.m_starts = m_starts;
            writer.m_tweens = m_tweens;
            writer.m_nKeyFrames = m_nKeyFrames;
            writer.m_ox = m_ox;
            writer.m_oy = m_oy;
            writer.m_objects = numbers[from];
            const bool* const pFault = OffThreadFault();
            std::vector<ShapeByFrame*> row;
            for (size_t i = from; i < to && !*pFault; ++i)
            {
                m_objectRows.RowOf(exported[i], row);
                writer.m_pRow = &row;
                writer.WriteObject(exported[i]);
            }
            writer.Flush();
        },
        [&] { Flush(); });
    // The counter moves on only if the runs succeeded. Otherwise the caller's own loop starts at
    // the old number and gives the names that a single pass would.
    if (bWritten)
        m_objects = number;
    return bWritten;
}

void CQuillaxonTimelineWriter::WriteFirstAppearance(CObject& object, const ShapeByFrame* pShape, int d)
{
    // Beside the export's thread, only a plain picture.
    if (bool* pFault = OffThreadFault(); pFault && (pShape->IsButton() || pShape->IsText()))
    {
        *pFault = true;
        return;
    }
    object.bAppeared = 1;
    object.fx = object.last.x;
    object.fy = object.last.y;
    object.c0 = object.last.colour;
    object.A = object.pf = d;
    // Each property group starts out held at the frame of appearance, with nothing tweened yet.
    for (int g = 0; g < kGroups; ++g)
    {
        object.hold[g] = d;
        object.tweened[g] = 0;
    }
    const CShapeParent* pParent = object.pParent;
    // Each prefix has a counter of its own, so "btn0", "e0" and "v0" can stand side by side.
    // WriteButton relies on m_buttons having just been raised here.
    if (pShape->IsButton())
        object.W = "btn" + IntToString(m_buttons++);
    else if (pParent->GetShapeBitmap() && GetHtml5Effect(pParent))
        object.W = "e" + IntToString(m_effects++);
    else
        object.W = "v" + IntToString(m_objects++);
    // The inner variable exists only for a wrapped object. The underscore keeps "v_0" apart from
    // the outer "v0".
    object.V = object.bWrapped ? "v_" + IntToString(m_inner++) : CString();
    object.colour = QuillaxonColourText(object.last.colour);

    CMotionScriptHtml5Parameters* pEffect = pShape->IsText() ? GetHtml5Effect(pParent) : nullptr;
    if (pEffect && QuillaxonIsMultiLine(pParent))
    {
        // Its lines stand about the text's centre, as a container's.
        WriteHtml5TextEffect(pShape, pEffect, object.W, object.colour, 0, static_cast<float>(-object.hw),
                             static_cast<float>(-object.hh));
        // WriteHtml5TextEffect leaves its text gathered, unlike the object entry used in the last
        // branch.
        Flush();
    }
    else if (pShape->IsText() && QuillaxonIsMultiLine(pParent))
        WriteTextContainer(object, pShape);
    else if (pShape->IsButton())
        WriteButton(object, pShape);
    else
        WriteHtml5ObjectInContainer(pShape, object.W, object.V, object.colour, object.bWrapped, object.hw,
                                    object.hh);

    // The fades in one set of runs, where the first of them stands, and the
    // grow, shrink and zoom transitions in another.
    BOOL bFadesWritten = 0, bScalesWritten = 0;
    for (int i = 0; i < pParent->GetTransitionCount(); ++i)
    {
        // Fades and scale transitions each go out once for the object, at the place of their first
        // effect: fade in, zoom in, fade out writes the fades, then the scales.
        const CEffect* pEffect = pParent->GetTransition(i);
        if (!pEffect)
            continue;
        if (pEffect->IsFadeIn() || pEffect->IsFadeOut())
        {
            if (!bFadesWritten)
                WriteFades(object);
            bFadesWritten = 1;
        }
        else if (pEffect->IsExpand() || pEffect->IsShrink() || pEffect->IsZoomIn() || pEffect->IsZoomOut())
        {
            if (!bScalesWritten)
                WriteScaleTransitions(object);
            bScalesWritten = 1;
        }
    }
    for (int i = 0; i < pParent->GetSpinRotateCount(); ++i)
        WriteSpinRotate(object, pParent->GetSpinRotate(i));
}

// Writes a text of several lines as one script text a line, each added to the container. counter
// belongs to the caller and runs on, so that names stay unique across texts.
void CQuillaxonTimelineWriter::WriteTextLines(const ShapeByFrame* pShape, const CString& container,
                                              const char* prefix, int& counter, const CString& colour, float x,
                                              float y, BOOL bPositioned)
{
    const CShapeParent* pParent = pShape->GetParentShape();
    CString text = QuillaxonTextOf(pParent);
    text.Replace("\r\n", "\n");
    text.Replace('\r', '\n');
    const int lineHeight = TextLineHeight(pParent);
    // The canvas aligns each line of a text of several lines within the
    // width of the text's ink, by the line's own ink width (the browser's
    // letters, a little wider or narrower, start where the canvas's do).
    const auto* pText = dynamic_cast<const CShapeText*>(pParent);
    // Text of a single line, and text aligned neither to the centre nor to the right, keeps an
    // indent of 0.
    const BOOL bAligned = pText && text.Find('\n') >= 0 && (pText->IsAlignCenter() || pText->IsAlignRight());
    const int textWidth = bAligned ? pText->GetTextWidth() : 0;
    BOOL bFirstLine = 1;
    int at = 0;
    // Ends after the last line, or after 1000 lines at the latest.
    for (int n = 0; n < 1000; ++n)
    {
        const int end = text.Find('\n', at);
        const CString line = end >= 0 ? text.Mid(at, end - at) : text.Mid(at);
        // An empty line uses up a number without writing a variable: three lines with the middle
        // one empty give l_0 and l_2.
        const CString name = prefix + IntToString(counter++);
        float indent = 0.0f;
        // With a text width of 200, a line of 120 is indented by 80 when aligned right and by 40
        // when centred. A line without measurable width keeps 0.
        if (bAligned)
            if (const int lineWidth = pText->GetLineWidth(line); lineWidth >= 1)
                indent = static_cast<float>(textWidth - lineWidth) / (pText->IsAlignRight() ? 1.0f : 2.0f);
        if (WriteHtml5TextLine(bFirstLine, x, y, line, pShape, name, colour, bPositioned, indent, end >= 0))
            WriteStatement(container, ".addChild(", name, ");");
        // Moved on for an empty line too, which leaves its gap. It has to follow the call, which
        // may first set y to the text's own position.
        y += lineHeight;
        if (end < 0)
            break;
        at = end + 1;
    }
}

void CQuillaxonTimelineWriter::WriteTextContainer(CObject& object, const ShapeByFrame* pShape)
{
    WriteStatement("var ", object.W, " = new D(D.CONTAINER);");
    // The lines start at minus the half sizes, so the container's origin falls in the middle of
    // the text.
    WriteTextLines(pShape, object.W, "l_", m_lines, object.colour, static_cast<float>(-object.hw),
                   static_cast<float>(-object.hh), 0);
}

void CQuillaxonTimelineWriter::WriteButton(CObject& object, const ShapeByFrame* pShape)
{
    const CString& W = object.W;
    WriteStatement("var ", W, " = new D(D.BUTTON);");
    const CShapeParent* pParent = object.pParent;
    CZivMovie* pClip = pParent->GetClipMovie();
    // Without a clip or key frames the button is declared but gets no states, bounds, actions or
    // sound.
    if (!pClip || pClip->GetKeyFrameCount() <= 0)
        return;
    // The number WriteFirstAppearance has just given this button: btn3 gets the containers u3, o3
    // and d3.
    const CString n = IntToString(m_buttons - 1);
    int left = 99999999, top = 99999999;
    static const char* const kLetters[] = {"u", "o", "d"};
    static const char* const kSlots[] = {".up = ", ".over = ", ".down = "};
    for (int state = 0; state < 3; ++state)
    {
        // A clip with fewer than three key frames repeats its last one: a single key frame serves
        // as up, over and down.
        CKeyFrame* pFrame = pClip->GetKeyFrame(std::min(state, pClip->GetKeyFrameCount() - 1));
        if (!pFrame || pFrame->GetShapeCount() <= 0)
            continue;
        const CString C = kLetters[state] + n;
        WriteStatement("var ", C, " = new D(D.CONTAINER);");
        for (int i = 0; i < pFrame->GetShapeCount(); ++i)
        {
            const ShapeByFrame* pPart = pFrame->GetShape(i);
            if (!IsHtml5RuntimeObject(pPart))
                continue;
            const CShapeParent* pPartParent = pPart->GetParentShape();
            const CString colour = QuillaxonColourText(pPart->GetBodyColor());
            // A text its motion script drives is one object, its lines and all.
            if (QuillaxonIsMultiLine(pPartParent) && !GetHtml5Effect(pPartParent))
                WriteTextLines(pPart, C, (CString(kLetters[state]) + "_").GetString(), m_stateShapes, colour, 0, 0,
                               1);
            else
            {
                // m_stateShapes runs on over states and buttons, so names do not repeat; the
                // underscore keeps u_3 apart from the container u3.
                const CString name = CString(kLetters[state]) + "_" + IntToString(m_stateShapes++);
                WriteHtml5Object(pPart, name, colour);
                WriteStatement(C, ".addChild(", name, ");");
            }
            // The upper left corner of the bounds is taken from the up state alone. Texts and
            // pictures count by their box, other parts by their own position.
            if (state == 0)
            {
                const CRect bounds = BoundsOf(pPart);
                const BOOL bBox = pPart->IsText() || (pPartParent && pPartParent->GetShapeBitmap());
                left = std::min(left, bBox ? static_cast<int>(bounds.left) : static_cast<int>(pPart->GetX()));
                top = std::min(top, bBox ? static_cast<int>(bounds.top) : static_cast<int>(pPart->GetY()));
            }
        }
        WriteStatement(W, kSlots[state], C, ";");
    }
    // The size comes from the button's instance on the timeline, not from the parts measured
    // above.
    const CRect own = BoundsOf(pShape);
    WriteStatement(W, ".setBounds(", left, ",", top, ",", own.Width(), ",", own.Height(), ");");
    for (int i = 0; i < pParent->GetActionCount(); ++i)
        if (CAction* pAction = pParent->GetAction(i))
        {
            CString code;
            pAction->WriteHtml5ButtonScript(W, code);
            WritePieces(code);
        }
    // The button refers to the sound by the name "aud" and its number, so the sound must carry the
    // same number where it is declared.
    if (CSwfSound* pSound = pParent->GetDownSound())
    {
        CString code;
        CSwfSound::WriteHtml5ButtonSound(W, "aud" + IntToString(pSound->m_Html5Number), "down", 1, code);
        WritePieces(code);
    }
}

void CQuillaxonTimelineWriter::WriteVisibility(const CObject& object)
{
    WritePieces("root.addChild(", object.W);
    // An object present from the first frame to the movie's last key frame, without gaps, needs no
    // frame list.
    if (object.F != 0 || !object.absences.empty() || object.L != m_nKeyFrames - 1)
    {
        WritePieces(",", object.F, ",");
        // Each gap is written as the last frame before it and the first after it. F 0, an absence
        // from 5 to 5 and E 9 give "root.addChild(v0,0,4,6,9);". The walk stops at key frame L, so
        // a noted gap is always followed by a frame that shows the object.
        for (const auto& [s, t] : object.absences)
            WritePieces(s - 1, ",", t + 1, ",");
        WritePieces(object.E);
    }
    WriteStatement(");");
}
