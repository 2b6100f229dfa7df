// CSpriteByFrame: a movie clip placed in one key frame of the enclosing
// movie, with the position and 2x2 matrix of a symbol instance. On the
// canvas a clip shows the first key frame of its own timeline, carried by
// the instance's matrix and the caller's. Buttons, imported clips and
// sprite glyphs derive from it.
#pragma once

#include "model/ShapeSymbol.h"

class CKeyFrame;
class CZivMovie;

class CSpriteByFrame : public CSymbolByFrame
{
    DECLARE_DYNCREATE(CSpriteByFrame)
public:
    CSpriteByFrame() = default;
    // Attached to the definition (counted); every other value as a new
    // symbol instance's with colours 0.
    explicit CSpriteByFrame(CShapeParent* pParent) : CSymbolByFrame(pParent, 0, 0, 0, 0) {}
    ~CSpriteByFrame() override = default;

    BOOL IsClipLike() const override { return 1; }
    BOOL IsMovieClip() const override { return 1; }
    BOOL HasStates() const override { return 0; }
    // "$sps$", then the symbol instance record; an invalid object writes
    // nothing and fails.
    int Write(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent) override;
    // Whether a shape of the clip's own timeline (not of clips inside it)
    // is a clip, or a button.
    BOOL ContainsMovieClip() const override;
    BOOL ContainsButton() const override;
    // The union of the bounds of the shapes of the clip's first key frame
    // under the composed matrix (their positions carried by it too), at the
    // clip's point; an empty first frame
    // gives 10 x 10 units from the point. Never less than 1 x 1.
    CRect& GetBounds(CRect& rect, CPoint origin, float zoom, float scale, float c, float d, float e, float f,
                     float g, float h, BOOL bFlag) override;
    CRect& GetControlBounds(CRect& rect, CPoint origin, float zoom, float scale, float c, float d, float e,
                            float f, float g, float h, BOOL bFlag) override;
    // Paints the shapes of the clip's first key frame; a clip whose movie
    // is already being painted further out (a clip inside itself) paints
    // nothing the second time.
    void Paint(ShapePaintArgs& args) override;
    ShapeByFrame* CloneFrame() override;

    int GetHandleRed() const override { return 90; }
    int GetHandleGreen() const override { return 215; }
    int GetHandleBlue() const override { return 60; }
    int GetHandleAlpha() const override { return 170; }

    // The clip's movie, and its first key frame (none when either is missing).
    CZivMovie* GetClipMovie() const;
    CKeyFrame* GetFirstClipFrame() const;

    // The clip's matrix after the caller's (S, T, P, Q), in the order scale
    // x, scale y, skew 0, skew 1.
    void ComposeMatrix(float S, float T, float P, float Q, float out[4]) const;

protected:
    // The paint's first step, shared by the clip kinds: FALSE when nothing
    // paints (no definition, hidden, or a mask shown apart outside the mask
    // pass; a mask clears the caller's mask first). Else the line
    // transparency (the transitions, a caller's override, then what the
    // enclosing clip passes on), the effects' zoom factor, the position and
    // the clip's matrix after the effects' and the caller's.
    BOOL BeginClipPaint(ShapePaintArgs& a, int& T, float& s, float& tx, float& ty, float m[4]);
    // The paint's last step: unless marks are off, a frame around the box
    // (the bounds at the caller's origin and zoom) telling of the effects;
    // FALSE when marks are off.
    BOOL DrawEffectFrame(const ShapePaintArgs& a, CRect& box);

private:
    template <typename Fn>
    CRect& UnionOfChildren(CRect& rect, CPoint origin, float zoom, float c, float d, float e, float f, float g,
                           float h, BOOL bFlag, Fn childBounds);
};
