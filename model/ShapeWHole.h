// A shape with holes: an outline of several contours, where a vertex whose
// identity carries the restart flag begins a new contour. It adds nothing
// to the shape with vertices but its record tag ("$hp$") and its copies.
#pragma once

#include "model/ShapeWV.h"
#include "model/ShapeWVByFrame.h"

class CShapeWHole : public ShapeWV
{
    DECLARE_DYNCREATE(CShapeWHole)
public:
    CShapeWHole() = default;
    explicit CShapeWHole(LPCTSTR name);

    // "$hp$", then the record of the shape with vertices.
    int SaveParent(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent) override;
    CShapeParent* CloneWithName(LPCTSTR name) const override;
    CShapeParent* Clone() const override;
};

class CShapeWHoleByFrame : public ShapeWVByFrame
{
    DECLARE_DYNCREATE(CShapeWHoleByFrame)
public:
    CShapeWHoleByFrame() = default;
    // Attached to the definition (counted).
    CShapeWHoleByFrame(CShapeParent* pParent, COLORREF body, int borderThickness, COLORREF border, BOOL bFill);

    ShapeByFrame* CloneFrame() override;
};
