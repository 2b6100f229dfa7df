/*
 * Defines the concrete edits, each a thin link between a label, a set of stored parameters and one
 * key-frame operation. The parameterless ones come from a macro table and hold a function that
 * Apply calls; the others store their values in the constructor and pass them on in Apply. The run
 * over undo versions and key frames is mostly inherited, with two exceptions: the same-colour
 * selection replaces Execute, and the text-field scaling has a walk of its own. Edits that move
 * outlines end with a joint snap, while edits of fills and borders do not.
 */
#include "tools/GlobalOps.h"

#include "app/MainFrame.h"
#include "app/ZivDoc.h"
#include "model/KeyFrame.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"
#include "model/ZivMovie.h"
#include "tools/GlobalOpsLabels.h"
#include "tools/GlobalSelect.h"

#include <algorithm>
#include <vector>

// ---------------------------------------------------------------------------
// Edits of one key-frame operation

CGlobalSimpleChange::CGlobalSimpleChange(CMainFrame* pMainFrame, UINT nLabel, Operation op)
    : CGlobalChange(pMainFrame), m_Operation(op)
{
    // The label is loaded here for the whole macro table, so the constructors below have no body
    // beyond their mask setting.
    LoadLabel(nLabel);
}

void CGlobalSimpleChange::Apply(CKeyFrame* pFrame)
{
    // Called once per key frame with nothing but the frame, so the operation has to find what it
    // needs in the frame itself.
    m_Operation(pFrame);
}

namespace {

// The arranging operations with the joint snap that follows them.
template <void (CKeyFrame::*Op)()> void Snapped(CKeyFrame* pFrame)
{
    (pFrame->*Op)();
    // Comes last, because the operation may have moved shapes that share a joint apart from one
    // another.
    pFrame->AlignJointPoints(0);
}

// The member is a template argument, not a run-time value, so each use yields an ordinary function
// taking just a key frame, which is how m_Operation is called. Used for colours, fills and
// borders, which leave the points in place and need no snap.
template <void (CKeyFrame::*Op)()> void Plain(CKeyFrame* pFrame)
{
    (pFrame->*Op)();
}

void DeleteShapes(CKeyFrame* pFrame)
{
    pFrame->DeleteSelectedShapes();
    // Only after the deletion can it be seen which joint points have lost their shape, so the two
    // calls cannot change places.
    pFrame->RemoveStaleJointPoints();
}

} // namespace

// Generates just the constructor; Apply and Execute are inherited. It leaves m_nWithMasks at
// Apart, so masks stay out of colour and border edits.
#define QX_SIMPLE_CHANGE(Name, Label, Op)                                                                              \
    Name::Name(CMainFrame* pMainFrame) : CGlobalSimpleChange(pMainFrame, Label, Op) {}
// The edits that take the selection as one body: the masks of the selected
// shapes go with them.
#define QX_WHOLE_CHANGE(Name, Label, Op)                                                                               \
    Name::Name(CMainFrame* pMainFrame) : CGlobalSimpleChange(pMainFrame, Label, Op)                                    \
    {                                                                                                                  \
        m_nWithMasks = MasksInEdit::AsOne;                                                                             \
    }
// The edits that move each selected shape on its own: the masks of the
// selected shapes follow them.
#define QX_ARRANGE_CHANGE(Name, Label, Op)                                                                             \
    Name::Name(CMainFrame* pMainFrame) : CGlobalSimpleChange(pMainFrame, Label, Op)                                    \
    {                                                                                                                  \
        m_nWithMasks = MasksInEdit::Following;                                                                         \
    }

// Each row fixes the mask handling, the label and the operation. Aligning and spacing share one
// label, so the label does not tell those nine edits apart. Flips and turns take the masks as part
// of the body, because a mask that merely followed would be moved but not flipped or turned.
QX_ARRANGE_CHANGE(CGlobalAlignLeft, kLabelAlign, &Snapped<&CKeyFrame::AlignSelectionLeft>)
QX_ARRANGE_CHANGE(CGlobalAlignRight, kLabelAlign, &Snapped<&CKeyFrame::AlignSelectionRight>)
QX_ARRANGE_CHANGE(CGlobalAlignTop, kLabelAlign, &Snapped<&CKeyFrame::AlignSelectionTop>)
QX_ARRANGE_CHANGE(CGlobalAlignBottom, kLabelAlign, &Snapped<&CKeyFrame::AlignSelectionBottom>)
QX_ARRANGE_CHANGE(CGlobalAlignHorizCenter, kLabelAlign, &Snapped<&CKeyFrame::AlignSelectionHorizCenter>)
QX_ARRANGE_CHANGE(CGlobalAlignVertCenter, kLabelAlign, &Snapped<&CKeyFrame::AlignSelectionVertCenter>)
QX_ARRANGE_CHANGE(CGlobalSpaceHorizontally, kLabelAlign, &Snapped<&CKeyFrame::SpaceSelectionHorizontally>)
QX_ARRANGE_CHANGE(CGlobalSpaceVertically, kLabelAlign, &Snapped<&CKeyFrame::SpaceSelectionVertically>)
QX_ARRANGE_CHANGE(CGlobalSpaceBoth, kLabelAlign, &Snapped<&CKeyFrame::SpaceSelectionBoth>)
QX_WHOLE_CHANGE(CGlobalFlipHoriz, kLabelFlip, &Snapped<&CKeyFrame::FlipSelectionHorizontally>)
QX_WHOLE_CHANGE(CGlobalFlipVert, kLabelFlip, &Snapped<&CKeyFrame::FlipSelectionVertically>)
QX_WHOLE_CHANGE(CGlobalRotateLeft90, kLabelRotate, &Snapped<&CKeyFrame::RotateSelectionLeft90>)
QX_WHOLE_CHANGE(CGlobalRotateRight90, kLabelRotate, &Snapped<&CKeyFrame::RotateSelectionRight90>)
QX_WHOLE_CHANGE(CGlobalCenter, kLabelCenter, &Snapped<&CKeyFrame::CenterSelection>)
QX_WHOLE_CHANGE(CGlobalDeleteShape, kLabelDeleteObject, &DeleteShapes)
QX_SIMPLE_CHANGE(CGlobalBodyColor, kLabelColorFill, &Plain<&CKeyFrame::SetSelectionBodyColor>)
QX_SIMPLE_CHANGE(CGlobalFillColor, kLabelFill, &Plain<&CKeyFrame::SetSelectionFillColor>)
QX_SIMPLE_CHANGE(CGlobalFillTransparent, kLabelFill, &Plain<&CKeyFrame::SetSelectionFillTransparent>)
QX_SIMPLE_CHANGE(CGlobalBorderColor, kLabelColor, &Plain<&CKeyFrame::SetSelectionBorderColor>)
QX_SIMPLE_CHANGE(CGlobalBorderThick, kLabelBorder, &Plain<&CKeyFrame::SetSelectionBorderThickness>)
QX_SIMPLE_CHANGE(CGlobalBorderStyle, kLabelBorder, &Plain<&CKeyFrame::SetSelectionBorderStyle>)

#undef QX_SIMPLE_CHANGE
#undef QX_WHOLE_CHANGE
#undef QX_ARRANGE_CHANGE

// ---------------------------------------------------------------------------
// Edits with parameters

CGlobalDeletePoint::CGlobalDeletePoint(CMainFrame* pMainFrame) : CGlobalChange(pMainFrame)
{
    LoadLabel(kLabelDeletePoint);
}

void CGlobalDeletePoint::Apply(CKeyFrame* pFrame)
{
    // The warning state travels from frame to frame in m_Result: Execute sets it to 0, the first
    // frame that warns raises it, and later frames receive it already raised. Dropping the copy
    // back would let every frame start as if no warning had been given.
    BOOL bWarned = m_Result;
    pFrame->DeleteSelectedPoints(&bWarned);
    m_Result = bWarned;
    // Deleted points may have been part of a joint, so the joints are tidied once the points are
    // gone.
    pFrame->RemoveStaleJointPoints();
}

// Keeps the pointer and not the gradient. The gradient must live until Execute returns, since
// Apply reads it for each key frame.
CGlobalGradientFill::CGlobalGradientFill(CMainFrame* pMainFrame, const CGradient* pGradient)
    : CGlobalChange(pMainFrame), m_pGradient(pGradient)
{
    LoadLabel(kLabelGradientFill);
}

void CGlobalGradientFill::Apply(CKeyFrame* pFrame)
{
    pFrame->SetSelectionGradientFill(m_pGradient);
}

// The six values are stored in the order scale, skew, offset, and Apply hands them on by index; a
// change of order here has to be made there too.
CGlobalShapeBitmap::CGlobalShapeBitmap(CMainFrame* pMainFrame, int nBitmap, float scaleX, float scaleY, float skew0,
                                       float skew1, float offsetX, float offsetY)
    : CGlobalChange(pMainFrame), m_nBitmap(nBitmap), m_Values{scaleX, scaleY, skew0, skew1, offsetX, offsetY}
{
    LoadLabel(kLabelBitmapFill);
}

void CGlobalShapeBitmap::Apply(CKeyFrame* pFrame)
{
    pFrame->SetSelectionBitmapFill(m_nBitmap, m_Values[0], m_Values[1], m_Values[2], m_Values[3], m_Values[4],
                                   m_Values[5]);
}

// The easing comes before the main window here, the reverse of the other constructors in this
// file.
CGlobalEasing::CGlobalEasing(int nEasing, CMainFrame* pMainFrame) : CGlobalChange(pMainFrame), m_nEasing(nEasing)
{
    LoadLabel(kLabelEasing);
}

void CGlobalEasing::Apply(CKeyFrame* pFrame)
{
    pFrame->SetSelectionEasing(m_nEasing);
}

// The transparency is stored as given, without conversion; a percentage goes through
// TransparencyOfPercent first.
CGlobalDropShadow::CGlobalDropShadow(CMainFrame* pMainFrame, BYTE bOn, int x, int y, COLORREF color,
                                     int transparency)
    : CGlobalChange(pMainFrame), m_bOn(bOn), m_x(x), m_y(y), m_Color(color), m_Transparency(transparency)
{
    LoadLabel(kLabelDropShadow);
}

void CGlobalDropShadow::Apply(CKeyFrame* pFrame)
{
    pFrame->SetSelectionDropShadow(m_bOn, m_x, m_y, m_Color, m_Transparency);
}

// Maps 0 to 100 percent onto 0 to 255, and the added half rounds to the nearest number: 50 gives
// 127.5 + 0.5 = 128, while 100 gives 255.5, cut to 255. Nothing is clamped, so the range is up to
// the caller.
int CGlobalDropShadow::TransparencyOfPercent(int percent)
{
    return static_cast<int>(static_cast<float>(percent) * 255.0f / 100.0f + 0.5f);
}

CGlobalSelectSameColor::CGlobalSelectSameColor(CMainFrame* pMainFrame) : CGlobalChange(pMainFrame)
{
    LoadLabel(kLabelSelectSameColor);
}

// Replaces the inherited run: it works on the current key frame alone, records no version of its
// own and asks no question. With nothing selected the colour list stays empty and no shape is
// added.
void CGlobalSelectSameColor::Execute()
{
    CKeyFrame* pFrame = CurrentKeyFrame();
    if (pFrame == nullptr)
        return;
    // Every distinct colour counts, however many there are.
    std::vector<COLORREF> colours;
    // First pass: gathers the body colours of the selected, editable shapes. It has to finish
    // before anything is selected, or a matching shape that stands before the first selected one
    // would be missed.
    for (int i = 0; i < pFrame->GetShapeCount(); ++i) {
        ShapeByFrame* pShape = pFrame->GetShape(i);
        if (pShape && pShape->IsSelectedAndEditable() &&
            std::find(colours.begin(), colours.end(), pShape->GetBodyColor()) == colours.end())
            colours.push_back(pShape->GetBodyColor());
    }
    // Second pass: with red and blue gathered, an unselected red shape is taken and a green one
    // left. Shapes that are already selected are passed over, so the select edit does not run on
    // them again.
    for (int i = 0; i < pFrame->GetShapeCount(); ++i) {
        ShapeByFrame* pShape = pFrame->GetShape(i);
        if (pShape && !pShape->IsSelected() && pShape->IsEditable() &&
            std::find(colours.begin(), colours.end(), pShape->GetBodyColor()) != colours.end()) {
            CGlobalSelectShape select(m_MainFrame, pShape);
            select.Execute();
        }
    }
    // One repaint after the loop, whether or not a shape was added.
    RepaintCurrent();
}

// ---------------------------------------------------------------------------
// Transforms on the selection box

CGlobalBoxTransform::CGlobalBoxTransform(CMainFrame* pMainFrame, UINT nLabel, float left, float right, float top,
                                         float bottom, float p1, float p2, float p3, float p4)
    : CGlobalTransform(pMainFrame), m_p1(p1), m_p2(p2), m_p3(p3), m_p4(p4)
{
    // The box fields belong to the base class and so cannot stand in the initialiser list. This
    // constructor suits a drag step, where the caller already knows the box.
    m_BoundsLeft = left;
    m_BoundsRight = right;
    m_BoundsTop = top;
    m_BoundsBottom = bottom;
    LoadLabel(nLabel);
}

// Without a box the bounds stay 0 until propagation measures them in each frame. Execute does not
// measure, so an object made this way is for Propagate or PropagatePrecise.
CGlobalBoxTransform::CGlobalBoxTransform(CMainFrame* pMainFrame, UINT nLabel, float p1, float p2, float p3, float p4)
    : CGlobalTransform(pMainFrame), m_p1(p1), m_p2(p2), m_p3(p3), m_p4(p4)
{
    LoadLabel(nLabel);
}

CGlobalScale::CGlobalScale(CMainFrame* pMainFrame, float left, float right, float top, float bottom, float p1,
                           float p2, float p3, float p4)
    : CGlobalBoxTransform(pMainFrame, kLabelScale, left, right, top, bottom, p1, p2, p3, p4)
{
}

CGlobalScale::CGlobalScale(CMainFrame* pMainFrame, float p1, float p2, float p3, float p4)
    : CGlobalBoxTransform(pMainFrame, kLabelScale, p1, p2, p3, p4)
{
}

// The box comes from the constructor during a drag and from MeasureBounds during propagation; the
// four numbers are the same both times.
void CGlobalScale::Apply(CKeyFrame* pFrame)
{
    pFrame->ScaleSelection(m_BoundsLeft, m_BoundsRight, m_BoundsTop, m_BoundsBottom, m_p1, m_p2, m_p3, m_p4);
    SnapJoints(pFrame);
}

// Carries a scaling from the current key frame to the others without the usual question and even
// in the This Frame scope. When the scope is not 1, the shapes to change are found through their
// parents: marked in the current frame, then selected in each other frame.
void CGlobalScale::PropagateTextFields()
{
    CZivDoc* pDoc = Document();
    CKeyFrame* pCurrent = CurrentKeyFrame();
    if (pCurrent == nullptr)
        return;
    const BOOL bAllFrames = m_MainFrame->GetSelectionScope() == 1;
    if (!bAllFrames) {
        // Marks left from earlier work are cleared on every parent first; otherwise shapes outside
        // the present selection would be scaled as well.
        for (int i = 0; i < pDoc->GetShapeParentCount(); ++i)
            if (CShapeParent* pParent = pDoc->GetShapeParent(i))
                pParent->m_bMarked = 0;
        for (int i = 0; i < pCurrent->GetShapeCount(); ++i)
            if (ShapeByFrame* pShape = pCurrent->GetShape(i))
                pShape->MarkParentIfSelected();
    }
    const int nCurrent = m_MainFrame->GetCurrentKeyFrameIndex();
    const int nChange = pDoc->NewObjectNumber();
    CString skipped;
    for (int i = 0; i < pDoc->GetKeyFrameCount(); ++i) {
        CKeyFrame* pFrame = pDoc->GetKeyFrame(i);
        if (pFrame == nullptr)
            continue;
        if (i == nCurrent) {
            // The current frame's version may have been recorded as a single-frame change. Now
            // that other frames change with it, it is turned into a multi-frame one with the
            // shared number.
            pFrame->SetModGlobal(1);
            pFrame->SetModEdited(nChange);
            continue;
        }
        pFrame->NewModFrame(1, m_Label, nChange);
        // Has to come before the measuring and the scaling, since both work on the frame's
        // selection.
        if (!bAllFrames)
            pFrame->SelectShapesOfMarkedParents();
        // Measured in whole canvas pixels, as in Propagate. A skipped frame keeps the version just
        // recorded, and the walk goes on.
        if (m_UseBounds && !MeasureBounds(pFrame, 0)) {
            NoteSkippedFrame(skipped, i);
            continue;
        }
        ApplyWithMasks(pFrame);
    }
    // Needed just where the loop has changed the selections of other frames.
    if (!bAllFrames)
        pDoc->UpdateAllFrames();
    ReportSkippedFrames(skipped);
}

// Derives from the scaling to reuse its box and numbers, then puts its own label over the one
// loaded by the base constructor.
CGlobalGradientScale::CGlobalGradientScale(CMainFrame* pMainFrame, float left, float right, float top, float bottom,
                                           float p1, float p2, float p3, float p4)
    : CGlobalScale(pMainFrame, left, right, top, bottom, p1, p2, p3, p4)
{
    LoadLabel(kLabelGradientScale);
}

CGlobalGradientScale::CGlobalGradientScale(CMainFrame* pMainFrame, float p1, float p2, float p3, float p4)
    : CGlobalScale(pMainFrame, p1, p2, p3, p4)
{
    LoadLabel(kLabelGradientScale);
}

// Works on the gradients inside the outlines, so the joint snap of CGlobalScale::Apply is left
// out.
void CGlobalGradientScale::Apply(CKeyFrame* pFrame)
{
    pFrame->ScaleSelectionGradients(m_BoundsLeft, m_BoundsRight, m_BoundsTop, m_BoundsBottom, m_p1, m_p2, m_p3,
                                    m_p4);
}

CGlobalBitmapScale::CGlobalBitmapScale(CMainFrame* pMainFrame, float left, float right, float top, float bottom,
                                       float p1, float p2, float p3, float p4)
    : CGlobalScale(pMainFrame, left, right, top, bottom, p1, p2, p3, p4)
{
    LoadLabel(kLabelBitmapScale);
}

// For propagation: no box is given, and each frame's own is measured before Apply.
CGlobalBitmapScale::CGlobalBitmapScale(CMainFrame* pMainFrame, float p1, float p2, float p3, float p4)
    : CGlobalScale(pMainFrame, p1, p2, p3, p4)
{
    LoadLabel(kLabelBitmapScale);
}

// Replaces the outline scaling with that of the bitmap fills; no points move, so no snap is
// needed.
void CGlobalBitmapScale::Apply(CKeyFrame* pFrame)
{
    pFrame->ScaleSelectionBitmapFills(m_BoundsLeft, m_BoundsRight, m_BoundsTop, m_BoundsBottom, m_p1, m_p2, m_p3,
                                      m_p4);
}

CGlobalSlant::CGlobalSlant(CMainFrame* pMainFrame, float left, float right, float top, float bottom, float p1,
                           float p2, float p3, float p4)
    : CGlobalBoxTransform(pMainFrame, kLabelSlant, left, right, top, bottom, p1, p2, p3, p4)
{
}

CGlobalSlant::CGlobalSlant(CMainFrame* pMainFrame, float p1, float p2, float p3, float p4)
    : CGlobalBoxTransform(pMainFrame, kLabelSlant, p1, p2, p3, p4)
{
}

void CGlobalSlant::Apply(CKeyFrame* pFrame)
{
    pFrame->SlantSelection(m_BoundsLeft, m_BoundsRight, m_BoundsTop, m_BoundsBottom, m_p1, m_p2, m_p3, m_p4);
    // A slant may shift the points of joined shapes by different amounts, so the shared joints are
    // brought together again.
    SnapJoints(pFrame);
}

CGlobalSquish::CGlobalSquish(CMainFrame* pMainFrame, float left, float right, float top, float bottom, float p1,
                             float p2, float p3, float p4)
    : CGlobalBoxTransform(pMainFrame, kLabelSquish, left, right, top, bottom, p1, p2, p3, p4)
{
}

CGlobalSquish::CGlobalSquish(CMainFrame* pMainFrame, float p1, float p2, float p3, float p4)
    : CGlobalBoxTransform(pMainFrame, kLabelSquish, p1, p2, p3, p4)
{
}

// Depends on a box with width and height; in the other key frames MeasureBounds ensures this
// before the call, while in a drag step the caller's box is used as it is.
void CGlobalSquish::Apply(CKeyFrame* pFrame)
{
    pFrame->SquishSelection(m_BoundsLeft, m_BoundsRight, m_BoundsTop, m_BoundsBottom, m_p1, m_p2, m_p3, m_p4);
    SnapJoints(pFrame);
}

CGlobalPerspective::CGlobalPerspective(CMainFrame* pMainFrame, float left, float right, float top, float bottom,
                                       float p1, float p2, float p3, float p4, float centreX, float centreY)
    : CGlobalBoxTransform(pMainFrame, kLabelPerspective, left, right, top, bottom, p1, p2, p3, p4),
      m_CentreX(centreX), m_CentreY(centreY)
{
}

CGlobalPerspective::CGlobalPerspective(CMainFrame* pMainFrame, float p1, float p2, float p3, float p4,
                                       float centreX, float centreY)
    : CGlobalBoxTransform(pMainFrame, kLabelPerspective, p1, p2, p3, p4), m_CentreX(centreX), m_CentreY(centreY)
{
}

// The box is measured anew for each key frame during propagation, but the centre stays the one
// given to the constructor.
void CGlobalPerspective::Apply(CKeyFrame* pFrame)
{
    pFrame->PerspectiveSelection(m_BoundsLeft, m_BoundsRight, m_BoundsTop, m_BoundsBottom, m_p1, m_p2, m_p3, m_p4,
                                 m_CentreX, m_CentreY);
    SnapJoints(pFrame);
}

// Derives straight from CGlobalTransform, since it takes an angle and a centre where the box
// transforms take four numbers; hence it fills the box fields itself. Sine and cosine arrive
// worked out and must belong to the same angle, which is not checked: a half turn is 0 and -1.
CGlobalRotate::CGlobalRotate(CMainFrame* pMainFrame, float left, float right, float top, float bottom, double sine,
                             double cosine, float centreX, float centreY)
    : CGlobalTransform(pMainFrame), m_Sine(sine), m_Cosine(cosine), m_CentreX(centreX), m_CentreY(centreY)
{
    m_BoundsLeft = left;
    m_BoundsRight = right;
    m_BoundsTop = top;
    m_BoundsBottom = bottom;
    LoadLabel(kLabelRotate);
}

// The form for propagation: angle and centre are fixed for all frames, and the box is measured in
// each.
CGlobalRotate::CGlobalRotate(CMainFrame* pMainFrame, double sine, double cosine, float centreX, float centreY)
    : CGlobalTransform(pMainFrame), m_Sine(sine), m_Cosine(cosine), m_CentreX(centreX), m_CentreY(centreY)
{
    LoadLabel(kLabelRotate);
}

// The sine and cosine stay in double precision up to this call, unlike the box and the centre.
void CGlobalRotate::Apply(CKeyFrame* pFrame)
{
    pFrame->RotateSelection(m_BoundsLeft, m_BoundsRight, m_BoundsTop, m_BoundsBottom, m_Sine, m_Cosine, m_CentreX,
                            m_CentreY);
    SnapJoints(pFrame);
}

// Takes the same angle, centre and box as a rotation, so it reuses that class and changes the
// label and Apply.
CGlobalGradientReshape::CGlobalGradientReshape(CMainFrame* pMainFrame, float left, float right, float top,
                                               float bottom, double sine, double cosine, float centreX,
                                               float centreY)
    : CGlobalRotate(pMainFrame, left, right, top, bottom, sine, cosine, centreX, centreY)
{
    LoadLabel(kLabelGradientReshape);
}

CGlobalGradientReshape::CGlobalGradientReshape(CMainFrame* pMainFrame, double sine, double cosine, float centreX,
                                               float centreY)
    : CGlobalRotate(pMainFrame, sine, cosine, centreX, centreY)
{
    LoadLabel(kLabelGradientReshape);
}

// Changes gradients and no outlines, so nothing is snapped afterwards.
void CGlobalGradientReshape::Apply(CKeyFrame* pFrame)
{
    pFrame->ReshapeSelectionGradients(m_BoundsLeft, m_BoundsRight, m_BoundsTop, m_BoundsBottom, m_Sine, m_Cosine,
                                      m_CentreX, m_CentreY);
}

CGlobalBitmapRotate::CGlobalBitmapRotate(CMainFrame* pMainFrame, float left, float right, float top, float bottom,
                                         double sine, double cosine, float centreX, float centreY)
    : CGlobalRotate(pMainFrame, left, right, top, bottom, sine, cosine, centreX, centreY)
{
    LoadLabel(kLabelImageRotate);
}

CGlobalBitmapRotate::CGlobalBitmapRotate(CMainFrame* pMainFrame, double sine, double cosine, float centreX,
                                         float centreY)
    : CGlobalRotate(pMainFrame, sine, cosine, centreX, centreY)
{
    LoadLabel(kLabelImageRotate);
}

// Turns the bitmap fills within shapes that stay where they are; without this override the
// inherited Apply would turn the shapes themselves.
void CGlobalBitmapRotate::Apply(CKeyFrame* pFrame)
{
    pFrame->RotateSelectionBitmapFills(m_BoundsLeft, m_BoundsRight, m_BoundsTop, m_BoundsBottom, m_Sine, m_Cosine,
                                       m_CentreX, m_CentreY);
}

CGlobalBitmapShift::CGlobalBitmapShift(CMainFrame* pMainFrame, float x, float y)
    : CGlobalTransform(pMainFrame), m_x(x), m_y(y)
{
    // A shift needs no box, so propagation also reaches frames where the selection has no width or
    // height.
    m_UseBounds = 0;
    LoadLabel(kLabelImageShift);
}

// The offset goes on without a division by the zoom, unlike in CGlobalShiftBitmapOnKey, which
// calls the same operation. A drag of 10 pixels at zoom 2 therefore has to arrive here as 5.
void CGlobalBitmapShift::Apply(CKeyFrame* pFrame)
{
    pFrame->ShiftSelectionBitmapFills(m_x, m_y);
}
