// CShapeButton: a movie clip whose own timeline holds the button's
// appearance; its movie and holder carry the button flag, by which the
// timeline editing and the export treat that movie as a button's states.
// Besides the clip's record it keeps the over and down sounds with their
// loop settings and the hit area of the symbol's button side, and the up
// sound that a button made from a marked symbol brings (never the state
// drawings or the has-states flag).
//
// CButtonByFrame: a button placed in one key frame; a clip instance with a
// record tag, tree image and handle colour of its own.
#pragma once

#include "model/ShapeSprite.h"
#include "model/SpriteByFrame.h"

class CShapeButton : public CShapeSprite
{
    DECLARE_DYNCREATE(CShapeButton)
public:
    CShapeButton() = default;
    explicit CShapeButton(LPCTSTR name) : CShapeSprite(name) {}
    ~CShapeButton() override = default;

    BOOL IsButton() const override { return 1; }
    // "$sbu$", the base record, the clip's head, the state sounds ("$os$",
    // "$ds$" by their list positions, -1 for none), their loops and the hit
    // area, the up sound and its loops ("$us$", "$ul$") only when the
    // button has either, then the clip's tail. 0 on failure.
    int SaveParent(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent) override;
    // A sound position outside the movie's list fails the read. Records
    // without the up sound lines read as before.
    int LoadParent(ZivInStream& in, CZivProjectFile* pDoc, char* line) override;
    // Both clones go through CopyTo, so they keep the parameters.
    CShapeParent* CloneWithName(LPCTSTR name) const override;
    CShapeParent* Clone() const override;
    CTweenShape* CreateTween(CZivProjectFile* pDoc, int antiAlias, COLORREF background, ShapeByFrame* pStart,
                             int tweenCount, ShapeByFrame* pEnd, int value) override;
    CTweenShape* CreateMaskTween(CZivProjectFile* pDoc, int antiAlias, ShapeByFrame* pStart, int tweenCount,
                                 ShapeByFrame* pEnd, int value) override;
};

class CButtonByFrame : public CSpriteByFrame
{
    DECLARE_DYNCREATE(CButtonByFrame)
public:
    CButtonByFrame() = default;
    explicit CButtonByFrame(CShapeParent* pParent) : CSpriteByFrame(pParent) {}
    ~CButtonByFrame() override = default;

    BOOL IsButton() const override { return 1; }
    // "$buf$", then the symbol instance record.
    int Write(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent) override;
    ShapeByFrame* CloneFrame() override;

    // A blue.
    int GetHandleRed() const override { return 120; }
    int GetHandleGreen() const override { return 120; }
    int GetHandleBlue() const override { return 255; }
    int GetHandleAlpha() const override { return 170; }
};
