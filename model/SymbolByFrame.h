// CSymbolByFrame: the state in one key frame of a symbol placed as one unit
// (a text, a text field): the per-frame shape's position, colours and ease
// plus the symbol's matrix, four floats in the order m00, m11, m10, m01
// that map (u, v) to (m00 u + m01 v + x, m10 u + m11 v + y). A new symbol
// has the identity 1, 1, 0, 0. Its record follows the kind's record tag:
// the per-frame shape's fields, then "$sx$", "$sy$", "$cos$", "$sin$".
#pragma once

#include "model/ShapeByFrame.h"

class CSymbolByFrame : public ShapeByFrame
{
    DECLARE_DYNAMIC(CSymbolByFrame)
public:
    CSymbolByFrame() = default;
    // On a definition (counted), in the frame's owner.
    explicit CSymbolByFrame(CShapeParent* pParent);
    ~CSymbolByFrame() override = default;

    BOOL IsSymbol() const override { return 1; }
    float GetMatrixA() const override { return m_fScaleX; }
    float GetMatrixB() const override { return m_fScaleY; }
    float GetMatrixC() const override { return m_fSkew0; }
    float GetMatrixD() const override { return m_fSkew1; }
    void SetScaleX(float v) override { m_fScaleX = v; }
    void SetScaleY(float v) override { m_fScaleY = v; }
    void SetRotateSkew0(float v) override { m_fSkew0 = v; }
    void SetRotateSkew1(float v) override { m_fSkew1 = v; }

    // The per-frame shape's record and the matrix; 0, with "bad
    // CSymbolByFrame pointer" in the trace file, for an invalid object.
    int SaveByFrame(ZivOutStream& out, CZivDoc* pDoc, BOOL bAllParent);
    // Reads them back ("$sx$" also as "$scale$" or "$sc$"; "$sy$" from
    // version 9, "$cos$" and "$sin$" from version 10).
    int LoadByFrame(ZivInStream& in, CZivDoc* pDoc, char* line);
    // The per-frame shape's state and the matrix, through the target's
    // matrix setters.
    void CopyTo(ShapeByFrame* pTarget) override;
    // A clone (the kind's CloneFrame) attached to the given definition.
    ShapeByFrame* CloneOnParent(CShapeParent* pParent);

protected:
    float m_fScaleX = 1.0f;   // "$sx$"  m00
    float m_fScaleY = 1.0f;   // "$sy$"  m11
    float m_fSkew0 = 0.0f;    // "$cos$" m10
    float m_fSkew1 = 0.0f;    // "$sin$" m01
};
