// The two box-dragging tools that place an object whose content is edited
// afterwards in its property dialog: the dynamic text field and the HTML div.
//
// Both take the press, the rubber band and the end of the drag from
// PrimitiveShapeTool; the release makes, instead of an outline, an object
// that keeps the box's width and height (model units) and its top-left
// corner as its position. The box is the same whichever way it was dragged.
// The new object goes into the movie as one undo step "Add to Movie", is
// selected alone and, unless the author keeps drawing, the selection tool
// comes back.
#pragma once

#include "tools/PrimitiveShapeTool.h"

class CZivDoc;
class ShapeByFrame;

class DrawBoxObjectTool : public PrimitiveShapeTool
{
    DECLARE_DYNAMIC(DrawBoxObjectTool)
public:
    using PrimitiveShapeTool::PrimitiveShapeTool;
    void OnLButtonUp(UINT nFlags, CPoint& point) override;
    void OnMouseMove(UINT nFlags, CPoint& point) override;

protected:
    // The new object (its definition already in the movie), or null.
    virtual ShapeByFrame* CreateBoxObject(CZivDoc* pDoc) = 0;
    // Gives the object its box, in model units.
    virtual void SetBoxSize(ShapeByFrame* pShape, float width, float height) = 0;
};

class DrawTextFieldTool : public DrawBoxObjectTool
{
    DECLARE_DYNAMIC(DrawTextFieldTool)
public:
    using DrawBoxObjectTool::DrawBoxObjectTool;

    // The size of a new field's text: 18 at the HTML5 skill levels, else 16.
    static int NewFieldFontSize(int nSkillLevel);

protected:
    // A field named after the next free "txt" number, with the variable
    // name made from it, the interface face (as both faces), the
    // interface's character set, weight 400, upright, and a black border of
    // 1 around a body of the document's default text colour.
    ShapeByFrame* CreateBoxObject(CZivDoc* pDoc) override;
    void SetBoxSize(ShapeByFrame* pShape, float width, float height) override;
};

class DrawHtmlDivTool : public DrawBoxObjectTool
{
    DECLARE_DYNAMIC(DrawHtmlDivTool)
public:
    using DrawBoxObjectTool::DrawBoxObjectTool;

protected:
    // A div named after the next free "div" number, with no HTML and no
    // colours.
    ShapeByFrame* CreateBoxObject(CZivDoc* pDoc) override;
    void SetBoxSize(ShapeByFrame* pShape, float width, float height) override;
};
