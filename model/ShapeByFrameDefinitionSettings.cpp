// ShapeByFrame: the settings that the commands, the property dialogs and
// the overlays change on the selected objects. Most settings belong to the
// object as a whole and live in its definition: each operation decides for
// one shape whether it takes part (selected, editable, of a kind that can
// carry the setting) and sets the value on the definition. Also the queries
// that enable the commands, the asset-use tests, the hide and show marks
// and the bounds of the selection.
#include "model/ShapeByFrame.h"

#include "common/Globals.h"
#include "model/ShapeParent.h"
#include "text/fonts/GlyphHolder.h"

namespace {

// Loaded movies, videos, GIF and 3D clips, movie clips (and so buttons) and
// components have no outline or motion setting of their own.
BOOL IsPlacedMedia(const ShapeByFrame* p)
{
    return p->IsSwf() || p->IsFlvSprite() || p->IsGifSprite() || p->IsImported3DSprite() || p->IsMovieClip()
           || p->IsComponent();
}

// The definition of a holder's current drawing, or none.
CShapeParent* DrawingParent(const CGlyphHolder* pHolder)
{
    // Each step tolerates a null, so a missing holder, an empty holder or a drawing without a
    // definition all give null, and the caller's loop passes over that state.
    const ShapeByFrame* pShape = pHolder ? pHolder->GetCurrentShape() : nullptr;
    return pShape ? pShape->GetParentShape() : nullptr;
}

// Whether the definition or the drawings of its over, down and glyph
// holders (in this order) answer yes.
template <class Test>
BOOL DefinitionOrStatesUse(const CShapeParent* p, Test test)
{
    // The definition is tested before its states and p is used without a null test, so callers
    // check m_pParent first. The search goes one level deep: the holders of a state's own drawing
    // are not opened.
    if (test(p))
        return 1;
    for (const CGlyphHolder* pHolder : {p->GetOverState(), p->GetDownState(), p->GetGlyphHolder()}) {
        if (const CShapeParent* pDrawing = DrawingParent(pHolder); pDrawing && test(pDrawing))
            return 1;
    }
    return 0;
}

BOOL Answer(BOOL bUsed, BOOL* pFlag)
{
    // The flag is raised on a yes and never lowered on a no. One flag can therefore gather the
    // answer over many shapes, provided the caller zeroes it first, while the return value speaks
    // for this shape alone. A null flag is allowed.
    if (bUsed && pFlag)
        *pFlag = 1;
    return bUsed;
}

// Widens the accumulators to the rectangle, each only by a strictly larger
// (smaller) value.
template <class T>
void Widen(T left, T top, T right, T bottom, T* pRight, T* pLeft, T* pBottom, T* pTop)
{
    // The four edges are tested independently because one rectangle may move several. With an
    // accumulated left of 50 and right of 80, a rectangle from 40 to 90 changes both, while one
    // from 50 to 80 changes neither. Note that the pointers come as right, left, bottom, top,
    // unlike the values.
    if (left < *pLeft)
        *pLeft = left;
    if (right > *pRight)
        *pRight = right;
    if (top < *pTop)
        *pTop = top;
    if (bottom > *pBottom)
        *pBottom = bottom;
}

} // namespace

// ---------------------------------------------------------------------------
// Outline and motion

void ShapeByFrame::CloseOutlineIfSelected()
{
    // Closing needs at least three vertices, since two would only lead back along the same
    // segment.
    if (IsPlacedMedia(this) || !IsSelectedAndEditable() || GetVertexCount() <= 2)
        return;
    // Here the change stays on this shape's own outline. It goes to the shared drawing below only
    // when IsNonText holds and bContinue is set.
    if (!IsNonText() || !QxEditStyle().bContinue) {
        CloseOutline();
        SetBosValue(0);
        return;
    }
    // A refusal leaves everything as it was. After consent the current shape of the definition's
    // glyph holder is closed instead of this shape, and this shape's SetBosValue is not called.
    if (!AskSymbolChange())
        return;
    CGlyphHolder* pHolder = m_pParent ? m_pParent->GetGlyphHolder() : nullptr;
    if (ShapeByFrame* pMaster = pHolder ? pHolder->GetCurrentShape() : nullptr)
        pMaster->CloseOutline();
}

void ShapeByFrame::OpenOutlineIfSelected()
{
    if (IsPlacedMedia(this) || !IsSelectedAndEditable())
        return;
    // The same choice between own outline and shared drawing as when closing, but without a
    // minimum vertex count and without resetting the Bos value.
    if (!IsNonText() || !QxEditStyle().bContinue) {
        OpenOutline();
        return;
    }
    if (!AskSymbolChange())
        return;
    CGlyphHolder* pHolder = m_pParent ? m_pParent->GetGlyphHolder() : nullptr;
    if (ShapeByFrame* pMaster = pHolder ? pHolder->GetCurrentShape() : nullptr)
        pMaster->OpenOutline();
}

void ShapeByFrame::SmoothMotionOffIfSelected()
{
    if (IsPlacedMedia(this) || !IsSelectedAndEditable() || IsSymbol())
        return;
    m_pParent->SetSmoothMotion(0);
}

void ShapeByFrame::SmoothMotionOnIfSelected()
{
    if (IsPlacedMedia(this) || !IsSelectedAndEditable() || IsSymbol())
        return;
    m_pParent->SetSmoothMotion(1);
    // Turning smooth motion on also zeroes this shape's Bos value, which is set on the shape and
    // not on the definition. Turning it off does not bring the earlier value back.
    SetBosValue(0);
}

// ---------------------------------------------------------------------------
// Masks

void ShapeByFrame::MakeMaskIfSelected()
{
    // A shape for which HasMask already answers yes is skipped, so running the command again does
    // not put its depth back to 1.
    if (IsSwf() || IsComponent() || !IsSelectedAndEditable() || HasMask())
        return;
    m_pParent->SetIsMask(1);
    m_pParent->SetMaskDepth(1);
    // Becoming a mask drops the shadow, and clearing the mask later does not restore it.
    m_pParent->SetShadow(0);
}

void ShapeByFrame::ClearMaskIfSelected()
{
    if (!IsSelectedAndEditable())
        return;
    m_pParent->SetIsMask(0);
    // A depth of -1 goes with the cleared mask flag, whereas a new mask starts at 1. Both values
    // have to change together.
    m_pParent->SetMaskDepth(-1);
}

void ShapeByFrame::SetMaskDepthIfSelected(int depth)
{
    // Only the depth changes: the mask flag is neither tested nor set, and the depth is passed on
    // without a range check.
    if (IsSelectedAndEditable())
        m_pParent->SetMaskDepth(depth);
}

// ---------------------------------------------------------------------------
// Settings passed to the definition

#define QX_PASS_TO_DEFINITION(call)                                                                                \
    if (IsSelectedAndEditable())                                                                                   \
        m_pParent->call;

// The macro supplies the selection test and the final semicolon, so these bodies have none. The
// value lands on the definition, so other shapes sharing that definition get it too.
void ShapeByFrame::SetSymbolBcOnIfSelected() { QX_PASS_TO_DEFINITION(SetSymbolBc(1)) }
void ShapeByFrame::SetSymbolBcOffIfSelected() { QX_PASS_TO_DEFINITION(SetSymbolBc(0)) }
void ShapeByFrame::SetFieldReadOnlyIfSelected(int value) { QX_PASS_TO_DEFINITION(SetFieldReadOnly(value)) }
void ShapeByFrame::SetFieldXsIfSelected(int value) { QX_PASS_TO_DEFINITION(SetFieldXs(value)) }
void ShapeByFrame::SetFieldBorderIfSelected(int value) { QX_PASS_TO_DEFINITION(SetFieldBorder(value)) }
void ShapeByFrame::SetWordWrapIfSelected(int value) { QX_PASS_TO_DEFINITION(SetWordWrap(value)) }
void ShapeByFrame::SetFieldHtmlIfSelected(int value) { QX_PASS_TO_DEFINITION(SetFieldHtml(value)) }
void ShapeByFrame::SetFieldPasswordIfSelected(int value) { QX_PASS_TO_DEFINITION(SetFieldPassword(value)) }
void ShapeByFrame::SetFieldScrollBarIfSelected(int value) { QX_PASS_TO_DEFINITION(SetFieldScrollBar(value)) }
void ShapeByFrame::SetBlendModeIfSelected(int mode) { QX_PASS_TO_DEFINITION(SetBlendMode(mode)) }
void ShapeByFrame::SetHitAreaIfSelected(int value) { QX_PASS_TO_DEFINITION(SetHitArea(value)) }
void ShapeByFrame::SetLineSpacingIfSelected(int value) { QX_PASS_TO_DEFINITION(SetLineSpacing(value)) }
void ShapeByFrame::SetAlignmentIfSelected(int value) { QX_PASS_TO_DEFINITION(SetAlignment(value)) }

#undef QX_PASS_TO_DEFINITION

void ShapeByFrame::SetFieldMultilineIfSelected(int value)
{
    if (!IsSelectedAndEditable())
        return;
    m_pParent->SetFieldMultiline(value);
    // Multiline excludes password, and scroll bar, word wrap and HTML depend on multiline. A field
    // with word wrap and HTML on loses both when this is set to 0, and setting it to 1 again
    // leaves them off.
    if (value) {
        m_pParent->SetFieldPassword(0);
    } else {
        m_pParent->SetFieldScrollBar(0);
        m_pParent->SetWordWrap(0);
        m_pParent->SetFieldHtml(0);
    }
}

// ---------------------------------------------------------------------------
// Selection queries

BOOL ShapeByFrame::IsInstanceOfClip(CZivMovie* pMovie)
{
    return m_pParent && m_pParent->GetClipMovie() == pMovie;
}

BOOL ShapeByFrame::IsSelectedInGroup()
{
    return IsSelectedAndEditable() && HasGroupParent();
}

BOOL ShapeByFrame::HasSelectedButton()
{
    return IsSelectedAndEditable() && IsButton();
}

ShapeByFrame* ShapeByFrame::GetIfSelectedText()
{
    return IsEditable() && IsSelected() && IsText() ? this : nullptr;
}

BOOL ShapeByFrame::HasSelectedTextOfType(int type, BOOL* pFlag)
{
    return Answer(IsSelectedAndEditable() && IsText() && (type == 1 || type == 2), pFlag);
}

// ---------------------------------------------------------------------------
// Asset use. Asking about no asset finds nothing.

BOOL ShapeByFrame::UsesSound(BOOL* pFlag, const CSwfSound* pSound)
{
    // Without the test of pSound, a null sound would match any state that has no sound.
    const CShapeParent* p = m_pParent;
    return Answer(p && pSound
                      && (p->GetUpSound() == pSound || p->GetOverSound() == pSound || p->GetDownSound() == pSound),
                  pFlag);
}

BOOL ShapeByFrame::UsesStateHolder(BOOL* pFlag, const CGlyphHolder* pHolder)
{
    // Holders are compared by identity; the drawings inside them are not examined.
    const CShapeParent* p = m_pParent;
    return Answer(p && pHolder
                      && (p->GetGlyphHolder() == pHolder || p->GetOverState() == pHolder
                          || p->GetDownState() == pHolder),
                  pFlag);
}

BOOL ShapeByFrame::UsesBitmap(BOOL* pFlag, const CShapeBitmap* pBitmap)
{
    // m_pParent must be tested before the search, which dereferences it. A bitmap used only in the
    // over, down or glyph drawing counts as used by this shape.
    return Answer(m_pParent && pBitmap
                      && DefinitionOrStatesUse(m_pParent,
                                               [pBitmap](const CShapeParent* p) { return p->GetShapeBitmap() == pBitmap; }),
                  pFlag);
}

BOOL ShapeByFrame::UsesFont(BOOL* pFlag, const CShapeFont* pFont)
{
    return Answer(m_pParent && pFont
                      && DefinitionOrStatesUse(m_pParent,
                                               [pFont](const CShapeParent* p) { return p->GetTextFont() == pFont; }),
                  pFlag);
}

// ---------------------------------------------------------------------------
// Marks and visibility

void ShapeByFrame::MarkParentForEdit()
{
    // The mark sits on the definition, so AddBoundsIfMarked later accepts every shape sharing it,
    // selected or not. Being editable is not required here.
    if (IsSelected() && m_pParent)
        m_pParent->m_bEditMark = 1;
}

void ShapeByFrame::ResetParentFlagIfOf(CShapeParent* pParent)
{
    // The pointer only picks which shapes to hide: SetVisible is called on this shape, not on the
    // definition.
    if (m_pParent == pParent)
        SetVisible(0);
}

void ShapeByFrame::SetParentFlag()
{
    SetVisible(1);
}

void ShapeByFrame::ResetParentFlagAndDeselect()
{
    if (!IsSelected())
        return;
    SetVisible(0);
    // Deselecting along with hiding keeps later commands for selected shapes from acting on one
    // that is no longer shown.
    Deselect();
}

// ---------------------------------------------------------------------------
// Bounds of the selection

void ShapeByFrame::AddSelectedBounds(CRect& scratch, CPoint origin, float zoom, int* pRight, int* pLeft,
                                     int* pBottom, int* pTop, BOOL* pFlag)
{
    if (IsSelectedAndEditable())
        AddBounds(scratch, origin, zoom, pRight, pLeft, pBottom, pTop, pFlag);
}

void ShapeByFrame::AddBounds(CRect& scratch, CPoint origin, float zoom, int* pRight, int* pLeft, int* pBottom,
                             int* pTop, BOOL* pFlag)
{
    *pFlag = 1;
    // The scratch rectangle only carries this shape's bounds to Widen; the running result is in
    // the four accumulators. The caller must seed those and clear the flag before the first shape,
    // because the flag is what tells it that some shape contributed.
    GetBounds(scratch, origin, zoom, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
    Widen<int>(scratch.left, scratch.top, scratch.right, scratch.bottom, pRight, pLeft, pBottom, pTop);
}

void ShapeByFrame::AddBoundsIfMarked(CRect& scratch, CPoint origin, float zoom, int* pRight, int* pLeft,
                                     int* pBottom, int* pTop, BOOL* pFlag)
{
    // The definition's edit mark decides here, so the current selection plays no part.
    if (m_pParent && m_pParent->m_bEditMark)
        AddBounds(scratch, origin, zoom, pRight, pLeft, pBottom, pTop, pFlag);
}

void ShapeByFrame::AddSelectedBoundsF(CPoint origin, float zoom, float* pRight, float* pLeft, float* pBottom,
                                      float* pTop, BOOL* pFlag)
{
    if (!IsSelectedAndEditable())
        return;
    *pFlag = 1;
    float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
    GetBoundsF(left, top, right, bottom, origin, zoom, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
    // Bounds stay in floating point, so a right edge of 10.4 still widens an accumulated 10.2,
    // which whole numbers would not show.
    Widen<float>(left, top, right, bottom, pRight, pLeft, pBottom, pTop);
}

// ---------------------------------------------------------------------------
// Other

BOOL ShapeByFrame::RememberButtonPosition()
{
    // A 0 means nothing was stored and the remembered position is unchanged.
    if (!IsSelectedAndEditable() || !IsButton())
        return 0;
    TakeEditMemory().fButtonX = m_fX;
    TakeEditMemory().fButtonY = m_fY;
    return 1;
}

CModifiedGlyph* ShapeByFrame::GetModifiedGlyph(const CString& label)
{
    if (!IsNonText() || m_pParent == nullptr)
        return nullptr;
    CGlyphHolder* pHolder = m_pParent->GetGlyphHolder();
    // The result is whatever AddState returns for the label, so treat this as a call that may
    // change the holder, not as a plain getter. Null means that the shape does not qualify or has
    // no holder, or comes from AddState itself.
    return pHolder ? pHolder->AddState(label) : nullptr;
}
