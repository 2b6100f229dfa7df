// CVertexByFrame: the state of one vertex in one key frame: its position (the
// end of the segment that ends at it), its selection and, for a curve vertex,
// the control point of the quadratic segment. Positions are floats in canvas
// units relative to the per-frame shape's translation. Each vertex holds one
// counted reference on its vertex parent (not owned).
//
// The geometry members map the vertex to the view, test handles and append
// the points of the vertex's segment to the point buffers of the outline.
#pragma once

#include "model/AntiAlias.h"
#include "model/PolygonPoint.h"
#include "model/VertexBlock.h"
#include "model/VertexParent.h"
#include "platform/Geometry.h"
#include "platform/WinTypes.h"

class CShapeParent;
class CVertexParent;
class CZivProjectFile;
class ZivInStream;
class ZivOutStream;

class CVertexByFrame : public CAntiAlias
{
    DECLARE_DYNAMIC(CVertexByFrame)
public:
    CVertexByFrame() : m_fX(0.0f), m_fY(0.0f), m_pVertexParent(nullptr), m_bFlagged(0), m_nValid(1) {}
    // On a parent (one reference), at (0, 0).
    explicit CVertexByFrame(CVertexParent* pParent) : CVertexByFrame()
    {
        m_pVertexParent = pParent;
        if (pParent)
            pParent->AddRef();
    }
    ~CVertexByFrame() override
    {
        if (m_pVertexParent)
            m_pVertexParent->Release();
    }
    // Inside a QxVertexBlock, from its block.
    static void* operator new(std::size_t size) { return QxVertexBlock::Allocate(size); }
    static void operator delete(void* p) noexcept { QxVertexBlock::Release(p); }
    // From the given block (the room of a shape being read).
    static void* operator new(std::size_t size, QxVertexBlock& block) { return block.Take(size); }
    static void operator delete(void* p, QxVertexBlock&) noexcept { QxVertexBlock::Release(p); }
    // Deletes a vertex of any kind, as delete does, without a call through
    // its class: a shape that ends deletes all its vertices this way. No
    // kind holds more than numbers, flags and the counted reference to its
    // parent, so the end of any of them is that reference given back and its
    // place released (a kind that owns more must be deleted with delete).
    static void Destroy(CVertexByFrame* pVertex) noexcept
    {
        if (!pVertex)
            return;
        if (pVertex->m_pVertexParent)
            pVertex->m_pVertexParent->Release();
        QxVertexBlock::Release(pVertex);
    }
    // Destroy of each vertex of a list (empty entries passed over), as
    // deleting them from the last entry to the first would.
    static void DestroyEach(CVertexByFrame* const* pVertices, int count) noexcept
    {
        for (int i = count - 1; i >= 0; --i) {
            if (pVertices[i] && pVertices[i]->m_pVertexParent)
                pVertices[i]->m_pVertexParent->Release();
        }
        if (count > 0)
            QxVertexBlock::ReleaseEach(pVertices, static_cast<std::size_t>(count));
    }

    // ------------------------------------------------------------------
    // Virtual operations.

    virtual BOOL IsT1() const { return 0; }
    virtual BOOL IsT2() const { return 0; }
    virtual BOOL IsSpline() const { return 0; }
    virtual BOOL IsControlFlagged() const { return 0; }
    // Appends the rounded points of the segment that ends at this vertex,
    // continuing from the current point (see the geometry rules); returns the
    // restart result. A vertex at (x, y) maps to u = (x + dx) zoom,
    // v = (y + dy) zoom, X = (m11 u + m12 v + o1.x + o2.x) factor,
    // Y = (m21 u + m22 v + o1.y + o2.y) factor.
    virtual int AddPolygonPoints(int depth, CPoint& current, CPoint o1, CPoint o2, UINT factor, float zoom,
                                 PolygonPoint* buffer, int& count, float m11, float m22, float m21, float m12,
                                 float dx, float dy);
    // The same in floats, nothing rounded.
    virtual int AddPolygonPointsF(int depth, float& currentX, float& currentY, float o1x, float o1y, CPoint o2,
                                  UINT factor, float zoom, PolygonPointF* buffer, int& count, float m11,
                                  float m22, float m21, float m12, float dx, float dy);
    virtual int AddPolygonPointsFine(int depth, float& currentX, float& currentY, float o1x, float o1y,
                                     CPoint o2, UINT factor, float zoom, PolygonPointF* buffer, int& count,
                                     float m11, float m22, float m21, float m12, float dx, float dy);
    // The control point (curve) and the end point, rounded, not flattened;
    // the current point is left alone.
    virtual int AddOutlinePoints(int depth, CPoint& current, CPoint o1, CPoint o2, UINT factor, float zoom,
                                 PolygonPoint* buffer, int& count, float m11, float m22, float m21, float m12,
                                 float dx, float dy);
    virtual BOOL HitTestControl(CPoint point, int dx, int dy, CPoint origin, float zoom, int large) const;
    // The record ("$pl$" or "$ps$"); the parent is written by its position in
    // the definition's vertex-parent list.
    virtual int Save(ZivOutStream& out, CShapeParent* pParent, CZivProjectFile* pDoc);
    virtual int Load(ZivInStream& in, CShapeParent* pParent, CZivProjectFile* pDoc, char* line);
    virtual int GetScreenXControl(CPoint origin, float zoom) const;
    virtual int GetScreenYControl(CPoint origin, float zoom) const;
    virtual float GetX2() const { return 0.0f; }
    virtual float GetY2() const { return 0.0f; }
    virtual float GetXControl() const { return 0.0f; }
    virtual float GetYControl() const { return 0.0f; }
    virtual float GetXControl2() const { return 0.0f; }
    virtual float GetYControl2() const { return 0.0f; }
    virtual void SetVertexParent(CVertexParent* pParent) { (void)pParent; }
    virtual void SetControlFlagged() {}
    virtual void SetControlFlaggedToFirstFrame() {}
    virtual void SetControlFlaggedToLastFrame() {}
    virtual void SetControlFlaggedInAllFrames() {}
    virtual void ClearControlFlagged() {}
    virtual void MoveBy(int dx, int dy, float zoom) { (void)dx; (void)dy; (void)zoom; }
    virtual void ScaleAbout(float factor, float cx, float cy) { (void)factor; (void)cx; (void)cy; }
    virtual void ScaleY(double factor) { (void)factor; }
    virtual void ScaleYAbout(float factor, float cy) { (void)factor; (void)cy; }
    virtual void ScaleX(double factor) { (void)factor; }
    virtual void SetX2(float v) { (void)v; }
    virtual void SetY2(float v) { (void)v; }
    virtual void SetXControl(float v) { (void)v; }
    virtual void SetYControl(float v) { (void)v; }
    virtual void SetXControl2(float v) { (void)v; }
    virtual void SetYControl2(float v) { (void)v; }
    virtual void SetControlFromPoint(CPoint point, CPoint origin, float zoom)
    { (void)point; (void)origin; (void)zoom; }
    // A copy of the same class on the same parent (one more reference).
    virtual CVertexByFrame* Clone() const { return nullptr; }
    // Gives the other vertex this vertex's parent (one more reference),
    // position and flag.
    virtual void CopyTo(CVertexByFrame* pOther) const;
    // A vertex of the other kind on the given parent; a line vertex turned
    // into a curve takes the control point given.
    virtual CVertexByFrame* ConvertKind(CVertexParent* pParent, float cx = 0.0f, float cy = 0.0f) const
    { (void)pParent; (void)cx; (void)cy; return nullptr; }

    // ------------------------------------------------------------------
    // Non-virtual members.

    float GetX() const { return m_fX; }
    float GetY() const { return m_fY; }
    void SetX(float x) { m_fX = x; }
    void SetY(float y) { m_fY = y; }
    CVertexParent* GetVertexParent() const { return m_pVertexParent; }
    BOOL IsRestart() const { return m_pVertexParent ? m_pVertexParent->m_bRestart : 0; }
    // Its own flag or its parent's.
    BOOL IsFlagged() const { return m_bFlagged || (m_pVertexParent && m_pVertexParent->m_bFlagged); }
    void SetFlagged() { m_bFlagged = 1; }
    // Clears its own flag and its parent's.
    void ClearFlagged();
    void SetFlaggedInAllFrames();
    void SetFlaggedToFirstFrame();
    void SetFlaggedToLastFrame();
    int GetScaledX(CPoint origin, float zoom) const
    {
        if (zoom != 1.0f || origin.x != 0)
            return static_cast<int>(zoom * m_fX) + origin.x;
        return static_cast<int>(m_fX);
    }
    int GetScaledY(CPoint origin, float zoom) const
    {
        if (zoom != 1.0f || origin.y != 0)
            return static_cast<int>(zoom * m_fY) + origin.y;
        return static_cast<int>(m_fY);
    }
    CPoint GetScreenPoint(CPoint& point, CPoint origin, float xZoom, float yZoom) const;
    BOOL HitTestHandle(CPoint point, int dx, int dy, CPoint origin, float zoom, int large) const;

    // The names the shape code uses elsewhere.
    BOOL IsCurve() const { return IsSpline(); }
    float GetControlX() const { return GetXControl(); }
    float GetControlY() const { return GetYControl(); }
    void SetControlX(float v) { SetXControl(v); }
    void SetControlY(float v) { SetYControl(v); }
    void FlagControl() { SetControlFlagged(); }
    void ClearControlFlags() { ClearControlFlagged(); }
    int GetScaledControlX(CPoint origin, float zoom) const { return GetScreenXControl(origin, zoom); }
    int GetScaledControlY(CPoint origin, float zoom) const { return GetScreenYControl(origin, zoom); }
    BOOL HitControlHandle(CPoint point, int dx, int dy, CPoint origin, float zoom, int large) const
    { return HitTestControl(point, dx, dy, origin, zoom, large); }
    int EmitPoints(int depth, CPoint& previous, CPoint offset, CPoint origin, UINT factor, float scale,
                   PolygonPoint* buffer, int& count, float c, float d, float e, float f, float g, float h)
    { return AddPolygonPoints(depth, previous, origin, offset, factor, scale, buffer, count, c, d, e, f, g, h); }
    int EmitPointsF(int depth, float& previousX, float& previousY, float offsetX, float offsetY, CPoint origin,
                    UINT factor, float scale, PolygonPointF* buffer, int& count, float c, float d, float e, float f,
                    float g, float h)
    {
        return AddPolygonPointsF(depth, previousX, previousY, offsetX, offsetY, origin, factor, scale, buffer, count,
                                 c, d, e, f, g, h);
    }
    int EmitControlPolygon(int depth, CPoint& previous, CPoint offset, CPoint origin, UINT factor, float scale,
                           PolygonPoint* buffer, int& count, float c, float d, float e, float f, float g, float h)
    { return AddOutlinePoints(depth, previous, origin, offset, factor, scale, buffer, count, c, d, e, f, g, h); }

    // A million of these make a large drawing: the position and the parent
    // come first, the small numbers share one word after them (the room a
    // kind's own members continue in).
    float m_fX;
    float m_fY;
    CVertexParent* m_pVertexParent;    // counted, not owned
    int m_bFlagged : 8;                // selected in this frame
    int m_nValid : 8;                  // 1 for a live vertex
    // Display marks of a bone joint followed by a selected vertex of the
    // skeleton's holder (kFirstJointMark, kSecondJointMark; not copied).
    int m_nJointMarks : 8 = 0;

protected:
    // Carries the selection of the vertices whose parents pass the test from
    // the current key frame to the key frames up to (first) or from (last)
    // the current one.
    static void CarrySelection(BOOL bToFirst, BOOL bControl);
};

class CLineVertexByFrame : public CVertexByFrame
{
    DECLARE_DYNAMIC(CLineVertexByFrame)
public:
    CLineVertexByFrame() = default;
    explicit CLineVertexByFrame(CVertexParent* pParent) : CVertexByFrame(pParent) {}
    CLineVertexByFrame(CVertexParent* pParent, CPoint p);
    CLineVertexByFrame(CVertexParent* pParent, CPoint p, CPoint origin, float zoom);
    CLineVertexByFrame(CVertexParent* pParent, float x, float y, CPoint origin, float zoom);

    int AddPolygonPoints(int depth, CPoint& current, CPoint o1, CPoint o2, UINT factor, float zoom,
                         PolygonPoint* buffer, int& count, float m11, float m22, float m21, float m12, float dx,
                         float dy) override;
    int AddPolygonPointsF(int depth, float& currentX, float& currentY, float o1x, float o1y, CPoint o2,
                          UINT factor, float zoom, PolygonPointF* buffer, int& count, float m11, float m22,
                          float m21, float m12, float dx, float dy) override;
    int AddPolygonPointsFine(int depth, float& currentX, float& currentY, float o1x, float o1y, CPoint o2,
                             UINT factor, float zoom, PolygonPointF* buffer, int& count, float m11, float m22,
                             float m21, float m12, float dx, float dy) override;
    int AddOutlinePoints(int depth, CPoint& current, CPoint o1, CPoint o2, UINT factor, float zoom,
                         PolygonPoint* buffer, int& count, float m11, float m22, float m21, float m12, float dx,
                         float dy) override;
    int Save(ZivOutStream& out, CShapeParent* pParent, CZivProjectFile* pDoc) override;
    int Load(ZivInStream& in, CShapeParent* pParent, CZivProjectFile* pDoc, char* line) override;
    void SetVertexParent(CVertexParent* pParent) override { m_pVertexParent = pParent; }
    void MoveBy(int dx, int dy, float zoom) override;
    void ScaleAbout(float factor, float cx, float cy) override;
    void ScaleY(double factor) override;
    void ScaleYAbout(float factor, float cy) override;
    void ScaleX(double factor) override;
    CVertexByFrame* Clone() const override;
    CVertexByFrame* ConvertKind(CVertexParent* pParent, float cx = 0.0f, float cy = 0.0f) const override;

protected:
    // A new object of this very class, without a parent.
    virtual CLineVertexByFrame* NewSame() const { return new CLineVertexByFrame; }
};

class CSplineVertexByFrame : public CVertexByFrame
{
    DECLARE_DYNAMIC(CSplineVertexByFrame)
public:
    CSplineVertexByFrame();
    explicit CSplineVertexByFrame(CVertexParent* pParent)
        : CVertexByFrame(pParent), m_bControlFlagged(0), m_fXControl(0.0f), m_fYControl(0.0f)
    {
    }
    CSplineVertexByFrame(CVertexParent* pParent, CPoint p, CPoint c, CPoint origin, float zoom);
    CSplineVertexByFrame(CVertexParent* pParent, CPoint p, float cx, float cy, CPoint origin, float zoom);
    CSplineVertexByFrame(CVertexParent* pParent, float x, float y, float cx, float cy, CPoint origin, float zoom);

    BOOL IsSpline() const override { return 1; }
    BOOL IsControlFlagged() const override;
    int AddPolygonPoints(int depth, CPoint& current, CPoint o1, CPoint o2, UINT factor, float zoom,
                         PolygonPoint* buffer, int& count, float m11, float m22, float m21, float m12, float dx,
                         float dy) override;
    int AddPolygonPointsF(int depth, float& currentX, float& currentY, float o1x, float o1y, CPoint o2,
                          UINT factor, float zoom, PolygonPointF* buffer, int& count, float m11, float m22,
                          float m21, float m12, float dx, float dy) override;
    int AddPolygonPointsFine(int depth, float& currentX, float& currentY, float o1x, float o1y, CPoint o2,
                             UINT factor, float zoom, PolygonPointF* buffer, int& count, float m11, float m22,
                             float m21, float m12, float dx, float dy) override;
    int AddOutlinePoints(int depth, CPoint& current, CPoint o1, CPoint o2, UINT factor, float zoom,
                         PolygonPoint* buffer, int& count, float m11, float m22, float m21, float m12, float dx,
                         float dy) override;
    BOOL HitTestControl(CPoint point, int dx, int dy, CPoint origin, float zoom, int large) const override;
    int Save(ZivOutStream& out, CShapeParent* pParent, CZivProjectFile* pDoc) override;
    int Load(ZivInStream& in, CShapeParent* pParent, CZivProjectFile* pDoc, char* line) override;
    int GetScreenXControl(CPoint origin, float zoom) const override;
    int GetScreenYControl(CPoint origin, float zoom) const override;
    float GetXControl() const override { return m_fXControl; }
    float GetYControl() const override { return m_fYControl; }
    void SetVertexParent(CVertexParent* pParent) override { m_pVertexParent = pParent; }
    void SetControlFlagged() override { m_bControlFlagged = 1; }
    void SetControlFlaggedToFirstFrame() override;
    void SetControlFlaggedToLastFrame() override;
    void SetControlFlaggedInAllFrames() override;
    void ClearControlFlagged() override;
    void MoveBy(int dx, int dy, float zoom) override;
    void ScaleAbout(float factor, float cx, float cy) override;
    void ScaleY(double factor) override;
    void ScaleYAbout(float factor, float cy) override;
    void ScaleX(double factor) override;
    void SetXControl(float v) override { m_fXControl = v; }
    void SetYControl(float v) override { m_fYControl = v; }
    void SetControlFromPoint(CPoint point, CPoint origin, float zoom) override;
    CVertexByFrame* Clone() const override;
    CVertexByFrame* ConvertKind(CVertexParent* pParent, float cx = 0.0f, float cy = 0.0f) const override;

    int m_bControlFlagged;
    float m_fXControl;
    float m_fYControl;

protected:
    virtual CSplineVertexByFrame* NewSame() const { return new CSplineVertexByFrame; }
};

// The kinds with a second geometry (the end shape of an imported morph);
// saved as their plain base kind.
class CLineVertexByFrame2 : public CLineVertexByFrame
{
    DECLARE_DYNAMIC(CLineVertexByFrame2)
public:
    using CLineVertexByFrame::CLineVertexByFrame;
    float GetX2() const override { return m_fX2; }
    float GetY2() const override { return m_fY2; }
    void SetX2(float v) override { m_fX2 = v; }
    void SetY2(float v) override { m_fY2 = v; }
    CVertexByFrame* Clone() const override;

    float m_fX2 = 0.0f;
    float m_fY2 = 0.0f;

protected:
    CLineVertexByFrame* NewSame() const override { return new CLineVertexByFrame2; }
};

class CSplineVertexByFrame2 : public CSplineVertexByFrame
{
    DECLARE_DYNAMIC(CSplineVertexByFrame2)
public:
    using CSplineVertexByFrame::CSplineVertexByFrame;
    float GetX2() const override { return m_fX2; }
    float GetY2() const override { return m_fY2; }
    float GetXControl2() const override { return m_fXControl2; }
    float GetYControl2() const override { return m_fYControl2; }
    void SetX2(float v) override { m_fX2 = v; }
    void SetY2(float v) override { m_fY2 = v; }
    void SetXControl2(float v) override { m_fXControl2 = v; }
    void SetYControl2(float v) override { m_fYControl2 = v; }
    CVertexByFrame* Clone() const override;

    float m_fX2 = 0.0f;
    float m_fY2 = 0.0f;
    float m_fXControl2 = 0.0f;
    float m_fYControl2 = 0.0f;

protected:
    CSplineVertexByFrame* NewSame() const override { return new CSplineVertexByFrame2; }
};

// The two sides of the outline built around a line of varying width.
class CT1LineVertexByFrame : public CLineVertexByFrame
{
    DECLARE_DYNAMIC(CT1LineVertexByFrame)
public:
    using CLineVertexByFrame::CLineVertexByFrame;
    BOOL IsT1() const override { return 1; }

protected:
    CLineVertexByFrame* NewSame() const override { return new CT1LineVertexByFrame; }
};

class CT2LineVertexByFrame : public CLineVertexByFrame
{
    DECLARE_DYNAMIC(CT2LineVertexByFrame)
public:
    using CLineVertexByFrame::CLineVertexByFrame;
    BOOL IsT2() const override { return 1; }

protected:
    CLineVertexByFrame* NewSame() const override { return new CT2LineVertexByFrame; }
};

class CT1SplineVertexByFrame : public CSplineVertexByFrame
{
    DECLARE_DYNAMIC(CT1SplineVertexByFrame)
public:
    using CSplineVertexByFrame::CSplineVertexByFrame;
    BOOL IsT1() const override { return 1; }

protected:
    CSplineVertexByFrame* NewSame() const override { return new CT1SplineVertexByFrame; }
};

class CT2SplineVertexByFrame : public CSplineVertexByFrame
{
    DECLARE_DYNAMIC(CT2SplineVertexByFrame)
public:
    using CSplineVertexByFrame::CSplineVertexByFrame;
    BOOL IsT2() const override { return 1; }

protected:
    CSplineVertexByFrame* NewSame() const override { return new CT2SplineVertexByFrame; }
};
