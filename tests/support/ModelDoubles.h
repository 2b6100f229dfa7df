// Small stand-ins for the object kinds that the movie-model tests place in
// key frames: a per-frame shape that clones itself, and definitions that
// answer the kind queries a test needs (a clip holds a movie).
#pragma once

#include "model/MovieHolder.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"
#include "model/VertexByFrame.h"
#include "model/VertexParent.h"
#include "model/ZivMovie.h"

#include <vector>

namespace qxtest {

class TestShape : public ShapeByFrame
{
public:
    explicit TestShape(CShapeParent* pParent = nullptr) { SetParent(pParent); }
    ShapeByFrame* CloneFrame() override
    {
        auto* pCopy = new TestShape;
        CopyTo(pCopy);
        return pCopy;
    }
};

// A shape with a box of its own size at its position, for the arranging
// operations.
class BoxShape : public TestShape
{
public:
    BoxShape(CShapeParent* pParent, float x, float y, float w, float h) : TestShape(pParent), m_w(w), m_h(h)
    {
        SetXTranslate(x);
        SetYTranslate(y);
    }
    ShapeByFrame* CloneFrame() override
    {
        auto* pCopy = new BoxShape(nullptr, 0, 0, m_w, m_h);
        CopyTo(pCopy);
        return pCopy;
    }
    CRect& GetBounds(CRect& rect, CPoint origin, float zoom, float, float, float, float, float, float, float,
                     BOOL) override
    {
        rect.SetRect(origin.x + static_cast<int>(GetX() * zoom), origin.y + static_cast<int>(GetY() * zoom),
                     origin.x + static_cast<int>((GetX() + m_w) * zoom),
                     origin.y + static_cast<int>((GetY() + m_h) * zoom));
        return rect;
    }
    void MirrorX(float x0) override { SetXTranslate(2 * x0 - GetX() - m_w); }
    float m_w, m_h;
};

// A shape with vertices of its own (a bones shape, for the joints).
class PolyShape : public TestShape
{
public:
    explicit PolyShape(CShapeParent* pParent = nullptr) : TestShape(pParent) {}
    ~PolyShape() override
    {
        for (auto* pVertex : m_Vertices)
            delete pVertex;
    }
    CVertexByFrame* AddPoint(CVertexParent* pIdentity, float x, float y)
    {
        auto* pVertex = new CLineVertexByFrame(pIdentity);
        pVertex->SetX(x);
        pVertex->SetY(y);
        m_Vertices.push_back(pVertex);
        return pVertex;
    }
    int GetVertexCount() const override { return static_cast<int>(m_Vertices.size()); }
    CVertexByFrame* GetVertex(int index) const override
    {
        return index >= 0 && index < GetVertexCount() ? m_Vertices[static_cast<size_t>(index)] : nullptr;
    }
    ShapeByFrame* CloneFrame() override
    {
        auto* pCopy = new PolyShape;
        CopyTo(pCopy);
        for (auto* pVertex : m_Vertices)
            pCopy->m_Vertices.push_back(pVertex->Clone());
        return pCopy;
    }
    std::vector<CVertexByFrame*> m_Vertices;
};

// A definition whose kind answers are chosen by the test.
class TestParent : public CShapeParent
{
public:
    explicit TestParent(LPCTSTR name = "", int level = -1) : CShapeParent(name) { SetLevel(level); }
    BOOL IsButton() const override { return m_bButton; }
    BOOL IsVideoClipParent() const override { return m_bVideo; }
    BOOL IsWindow() const override { return m_bWindow; }
    BOOL IsScrollBar() const override { return m_bScrollBar; }
    BOOL IsText() const override { return m_bText; }
    BOOL IsGroup() const override { return m_bGroup; }
    BOOL IsComponentDefinition() const override { return m_bWindow || m_bScrollBar; }
    CZivMovie* GetClipMovie() const override { return m_pHolder ? m_pHolder->GetMovie() : nullptr; }
    CZivMovieHolder* GetClipHolder() const override { return m_pHolder; }

    BOOL m_bButton = 0, m_bVideo = 0, m_bWindow = 0, m_bScrollBar = 0, m_bText = 0, m_bGroup = 0;
    CZivMovieHolder* m_pHolder = nullptr;   // not owned
};

// An instance with a symbol matrix: (u, v) goes to (a u + d v + x, c u + b v + y).
class MatrixShape : public TestShape
{
public:
    explicit MatrixShape(CShapeParent* pParent) : TestShape(pParent) {}
    BOOL IsSymbol() const override { return 1; }
    float GetMatrixA() const override { return a; }
    float GetMatrixB() const override { return b; }
    float GetMatrixC() const override { return c; }
    float GetMatrixD() const override { return d; }
    ShapeByFrame* CloneFrame() override
    {
        auto* pCopy = new MatrixShape(nullptr);
        CopyTo(pCopy);
        pCopy->a = a;
        pCopy->b = b;
        pCopy->c = c;
        pCopy->d = d;
        return pCopy;
    }
    float a = 1, b = 1, c = 0, d = 0;
};

} // namespace qxtest
