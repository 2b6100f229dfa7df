// A symbol instance sized by a box (an HTML div, a component): it keeps
// the identity matrix, its matrix setters and turns do nothing, and it is
// resized only through its box. A scale or a stretch of it sets its
// position and box in every key frame of the movie being edited at once,
// so such an object keeps one geometry; what "every key frame" holds is
// the kind's own (SetXInAllFrames ... SetBoxHeightInAllFrames).
//
// Base is the instance class the kind derives from (CSymbolByFrame or one
// of its descendants); the members are defined in model/ShapeDiv.cpp for
// the bases in use.
#pragma once

#include "platform/Geometry.h"
#include "platform/WinTypes.h"

class CZivProjectFile;
class ShapeByFrame;
class ZivInStream;
class ZivOutStream;

// An object that keeps the identity matrix: the matrix setters, mirrors,
// turns and squeezes do nothing.
template <class Base>
class TIdentityMatrix : public Base
{
public:
    using Base::Base;

    float GetMatrixA() const override { return 1.0f; }
    float GetMatrixB() const override { return 1.0f; }
    float GetMatrixC() const override { return 0.0f; }
    float GetMatrixD() const override { return 0.0f; }
    void SetScaleX(float v) override { (void)v; }
    void SetScaleY(float v) override { (void)v; }
    void SetRotateSkew0(float v) override { (void)v; }
    void SetRotateSkew1(float v) override { (void)v; }
    void MirrorX(float x) override { (void)x; }
    void MirrorY(float y) override { (void)y; }
    void RotateFrom(ShapeByFrame* pSource, float left, float right, float top, float bottom, float s, float c,
                    float fx, float fy) override
    { (void)pSource; (void)left; (void)right; (void)top; (void)bottom; (void)s; (void)c; (void)fx; (void)fy; }
    void StretchVerticesFrom(ShapeByFrame* pSource, float left, float right, float top, float bottom, float e,
                             float f, float g, float h) override
    { (void)pSource; (void)left; (void)right; (void)top; (void)bottom; (void)e; (void)f; (void)g; (void)h; }
};

template <class Base>
class TBoxSizedByFrame : public TIdentityMatrix<Base>
{
public:
    using TIdentityMatrix<Base>::TIdentityMatrix;

    // The position in every key frame of the movie being edited.
    virtual void SetXInAllFrames(float x) = 0;
    virtual void SetYInAllFrames(float y) = 0;

    // The shown box at the zoom from the origin; the matrix arguments are
    // ignored. A side of no extent is one pixel wide.
    CRect& GetBounds(CRect& rect, CPoint origin, float zoom, float scale, float c, float d, float e, float f,
                     float g, float h, BOOL bFlag) override;
    CRect& GetControlBounds(CRect& rect, CPoint origin, float zoom, float scale, float c, float d, float e,
                            float f, float g, float h, BOOL bFlag) override;
    // Position and box about a point, in every key frame.
    void ScaleAbout(float q, float px, float py) override;
    void ScaleYAbout(float q, float py) override;
    // The handle drag from the source's box (left..right, top..bottom with
    // the handle factors e, f, g, h), in every key frame; only while no
    // point is selected and the object is selected and editable. A change
    // of at most one unit leaves that size as it was.
    void StretchFrom(ShapeByFrame* pSource, float left, float right, float top, float bottom, float e, float f,
                     float g, float h) override;

protected:
    // The width and height the canvas shows: the box.
    virtual void GetShownSize(float& w, float& h) const;
    // The symbol instance record under its tag (badText when the object is
    // not valid), then "$wd$" and "$ht$"; read back, the box lies within
    // the reach of a coordinate, as positions do. 0 on failure.
    int WriteBox(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent, LPCTSTR tag, LPCTSTR badText);
    int ReadBox(ZivInStream& in, CZivProjectFile* pDoc, char* line, LPCTSTR className);
};
