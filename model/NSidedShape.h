// NSidedShape: the definition of every drawn outline (rectangles, ellipses,
// stars, polygons, point and free-hand lines). To the shape with vertices it
// adds a bitmap fill, counted in the bitmap's uses, and two morphing hints.
#pragma once

#include "model/ShapeWV.h"

class CShapeBitmap;

class NSidedShape : public ShapeWV
{
    DECLARE_DYNAMIC(NSidedShape)
public:
    NSidedShape();
    NSidedShape(LPCTSTR name, BOOL bClosed);
    // Gives back the bitmap's count.
    ~NSidedShape() override;

    int GetMorphHintPu() const override { return m_nMorphHintPu; }
    int GetMorphHintNu() const override { return m_nMorphHintNu; }
    int SaveParent(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent) override;
    int LoadParent(ZivInStream& in, CZivProjectFile* pDoc, char* line) override;
    // Takes the new bitmap when the fill is the old one (1); otherwise 0.
    BOOL ReplaceShapeBitmap(CShapeBitmap* pOld, CShapeBitmap* pNew) override;
    BOOL HasShapeBitmap() const override { return m_pShapeBitmap != nullptr; }
    void SetMorphHintPu(int hint) override { m_nMorphHintPu = hint; }
    void SetMorphHintNu(int hint) override { m_nMorphHintNu = hint; }
    CShapeParent* CloneWithName(LPCTSTR name) const override;
    CShapeParent* Clone() const override;
    void CopyTo(CShapeParent* pTarget) const override;
    // Counts the new bitmap, gives back the old one's count, keeps the new.
    void SetShapeBitmap(CShapeBitmap* pBitmap) override;
    CShapeBitmap* GetShapeBitmap() const override { return m_pShapeBitmap; }

    int m_nMorphHintPu;            // "$pu$"
    int m_nMorphHintNu;            // "Motion is not principally rotation" ("$nu$")
    CShapeBitmap* m_pShapeBitmap;  // counted, or null ("$bm$")

protected:
    // The record under the given tag; the messages name the class.
    int SaveNSided(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent, LPCTSTR tag, LPCTSTR className);
};

// The definition of the drawn master of a non-text symbol; the movie lists
// it among its symbol glyph definitions.
class CNonTextGlyphParent : public NSidedShape
{
    DECLARE_DYNCREATE(CNonTextGlyphParent)
public:
    CNonTextGlyphParent() = default;
    CNonTextGlyphParent(LPCTSTR name, BOOL bClosed) : NSidedShape(name, bClosed) {}
    BOOL IsSymbolGlyphParent() const override { return 1; }
    // The n-sided record under "$ntgp$".
    int SaveParent(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent) override;
    int LoadParent(ZivInStream& in, CZivProjectFile* pDoc, char* line) override;
    CShapeParent* CloneWithName(LPCTSTR name) const override;
    CShapeParent* Clone() const override;
};
