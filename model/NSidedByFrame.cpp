#include "model/NSidedByFrame.h"

#include "common/Globals.h"
#include "file/ZivTagStream.h"
#include "model/Gradient.h"
#include "model/ShapeParent.h"
#include "model/Skeleton.h"
#include "model/VertexParent.h"
#include "model/VertexByFrame.h"
#include "model/ZivProject.h"

#include <cmath>
#include <memory>

IMPLEMENT_DYNAMIC(NSidedByFrame, ShapeWVByFrame)

NSidedByFrame::NSidedByFrame()
    : m_fBitmapScaleX(1.0f), m_fBitmapScaleY(1.0f), m_fBitmapSkew0(0.0f), m_fBitmapSkew1(0.0f), m_fBitmapTx(0.0f),
      m_fBitmapTy(0.0f), m_SavedBitmapMatrix{1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f}, m_pShapeGradient(nullptr),
      m_pSkeleton(nullptr)
{
}

NSidedByFrame::NSidedByFrame(CShapeParent* pParent, COLORREF body, int borderThickness, COLORREF border,
                             BOOL bFill)
    : NSidedByFrame()
{
    m_pParent = pParent;
    m_crBody = body;
    m_nBorderThickness = borderThickness;
    m_crBorder = border;
    m_bFill = bFill ? 1 : 0;
    if (pParent)
        pParent->AddRef();
}

NSidedByFrame::~NSidedByFrame()
{
    delete m_pShapeGradient;
    m_pShapeGradient = nullptr;
    // The skeleton deletes its bones, joints and mappings; the bones'
    // definitions stay in the movie.
    delete m_pSkeleton;
    m_pSkeleton = nullptr;
    FreeStrokeOutline();
}

void NSidedByFrame::SetGradient(CGradient* pGradient)
{
    if (pGradient == m_pShapeGradient)
        return;
    delete m_pShapeGradient;
    m_pShapeGradient = pGradient;
}

void NSidedByFrame::SetMorphHintNu(int hint)
{
    if (IsEditable() && IsSelected() && m_pParent)
        m_pParent->SetMorphHintNu(hint);
}

CVertexByFrame* NSidedByFrame::GetStrokeOutlineVertex(int index) const
{
    if (index < 0 || index >= m_StrokeOutline.GetSize())
        return nullptr;
    return m_StrokeOutline.GetAt(index);
}

// ---------------------------------------------------------------------------
// Fill transforms

bool NSidedByFrame::StretchFactors(ShapeByFrame* pBefore, float e, float f, float u, float v, float& kx,
                                   float& ky)
{
    CRect r;
    pBefore->GetBounds(r, CPoint(0, 0), 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
    const float w = static_cast<float>(r.Width());
    const float h = static_cast<float>(r.Height());
    if (w == 0.0f || h == 0.0f)
        return false;
    const float dw = w * f - w * e;
    const float dh = h * v - h * u;
    kx = 1.0f;
    ky = 1.0f;
    if (std::fabs(dw) > 1.0f && std::fabs(dh) > 1.0f) {
        kx = dw / w + 1.0f;
        ky = dh / h + 1.0f;
    } else if (std::fabs(dw) > 1.0f) {
        kx = dw / w + 1.0f;
    } else {
        ky = dh / h + 1.0f;
    }
    return true;
}

void NSidedByFrame::ScaleBitmapFillWithShape(ShapeByFrame* pBefore, float left, float right, float top,
                                             float bottom, float e, float f, float u, float v)
{
    if (!pBefore || !m_pParent || !m_pParent->GetShapeBitmap() || !IsEditable() || !IsSelected())
        return;
    float kx = 1.0f, ky = 1.0f;
    if (!StretchFactors(pBefore, e, f, u, v, kx, ky))
        return;
    const float tx = pBefore->GetBitmapTx(), ty = pBefore->GetBitmapTy();
    SetBitmapTx(tx + f * (tx - left) + e * (right - tx));
    SetBitmapTy(ty + v * (ty - top) + u * (bottom - ty));
    SetBitmapScaleX(pBefore->GetBitmapScaleX() * kx);
    SetBitmapScaleY(pBefore->GetBitmapScaleY() * ky);
    SetBitmapSkew0(pBefore->GetBitmapSkew0() * ky);
    SetBitmapSkew1(pBefore->GetBitmapSkew1() * kx);
}

void NSidedByFrame::ScaleGradientWithShape(ShapeByFrame* pBefore, float, float, float, float, float e, float f,
                                           float u, float v)
{
    if (!pBefore || !m_pShapeGradient || !pBefore->GetGradient() || !IsEditable() || !IsSelected())
        return;
    float kx = 1.0f, ky = 1.0f;
    if (!StretchFactors(pBefore, e, f, u, v, kx, ky))
        return;
    const CGradient* b = pBefore->GetGradient();
    const float tx = b->m_fTranslateX, ty = b->m_fTranslateY;
    m_pShapeGradient->m_fTranslateX = tx + f * (tx - 0.0f) + e * (1.0f - tx);
    m_pShapeGradient->m_fTranslateY = ty + v * (ty - 0.0f) + u * (1.0f - ty);
    m_pShapeGradient->m_fScaleX = b->m_fScaleX * kx;
    m_pShapeGradient->m_fScaleY = b->m_fScaleY * ky;
    m_pShapeGradient->m_fRotateB = b->m_fRotateB * ky;
    m_pShapeGradient->m_fRotateC = b->m_fRotateC * kx;
}

void NSidedByFrame::RotateGradientWithShape(ShapeByFrame* pBefore, float s, float c, float x, float y)
{
    if (QxPointEdit().bPointsSelected || !pBefore || !m_pShapeGradient || !pBefore->GetGradient())
        return;
    const CGradient* b = pBefore->GetGradient();
    m_pShapeGradient->SetCenter(x, y);
    const float t0 = b->m_fScaleX, t1 = b->m_fScaleY, t2 = b->m_fRotateB, t3 = b->m_fRotateC;
    m_pShapeGradient->m_fScaleX = s * t2 + c * t0;
    m_pShapeGradient->m_fScaleY = -s * t3 + c * t1;
    m_pShapeGradient->m_fRotateB = -s * t0 + c * t2;
    m_pShapeGradient->m_fRotateC = s * t1 + c * t3;
}

void NSidedByFrame::RotateBitmapFillWithShape(ShapeByFrame* pBefore, float left, float right, float top,
                                              float bottom, float s, float c, float fx, float fy)
{
    if (QxPointEdit().bPointsSelected || !pBefore || !m_pParent || !m_pParent->GetShapeBitmap())
        return;
    const float cx = left + (right - left) * fx;
    const float cy = top + (bottom - top) * fy;
    const float tx = pBefore->GetBitmapTx(), ty = pBefore->GetBitmapTy();
    const float sX = pBefore->GetBitmapScaleX(), sY = pBefore->GetBitmapScaleY();
    const float k0 = pBefore->GetBitmapSkew0(), k1 = pBefore->GetBitmapSkew1();
    SetBitmapTx(cx + (ty - cy) * s + (tx - cx) * c);
    SetBitmapTy(cy + (ty - cy) * c - (tx - cx) * s);
    SetBitmapScaleX(s * k0 + c * sX);
    SetBitmapScaleY(-s * k1 + c * sY);
    SetBitmapSkew0(-s * sX + c * k0);
    SetBitmapSkew1(s * sY + c * k1);
}

void NSidedByFrame::MoveBitmapFillWithShape(ShapeByFrame* pBefore, float dx, float dy)
{
    if (QxPointEdit().bPointsSelected || !pBefore || !m_pParent || !m_pParent->GetShapeBitmap())
        return;
    SetBitmapTx(pBefore->GetBitmapTx() + dx);
    SetBitmapTy(pBefore->GetBitmapTy() + dy);
}

// ---------------------------------------------------------------------------
// The variable-width border

float NSidedByFrame::HalfWidth(double x, int t) const
{
    const double w0 = GetBorderThickness();
    const double w1 = GetBorderThickness2();
    double h = 1.0;
    switch (GetBorderStyle()) {
    case 1:
        h = ((w1 - w0) * x * (t - x) / (static_cast<double>(t) * t / 4.0) + w0) * 0.5;
        break;
    case 2:
        h = (x * (w1 - w0) / t + w0) * 0.5;
        break;
    case 3:
        h = ((w1 - w0) * (t - x) / t + w0) * 0.5;
        break;
    default:
        h = 1.0;
        break;
    }
    return static_cast<float>(h);
}

void NSidedByFrame::BuildStrokeOutline()
{
    FreeStrokeOutline();
    const int n = m_Vertices.GetSize();
    if (IsClosed() || n <= 1)
        return;
    for (int i = 0; i < n; ++i) {
        if (!m_Vertices.GetAt(i))
            return;
    }
    const int t = n - 1;
    auto P = [this](int i) { return m_Vertices.GetAt(i); };
    // A point of a vertex: its control point when it is a curve vertex.
    auto controlOr = [](CVertexByFrame* v, CVertexByFrame* fallback, float& x, float& y) {
        if (v->IsSpline()) {
            x = v->GetXControl();
            y = v->GetYControl();
        } else {
            x = fallback->GetX();
            y = fallback->GetY();
        }
    };
    auto length = [](float dx, float dy) {
        float L = std::sqrt(dx * dx + dy * dy);
        return L < 1.0f ? 1.0f : L;
    };

    // Forward pass.
    for (int i = 0; i < n; ++i) {
        CVertexByFrame* pi = P(i);
        float ax, ay, bx, by;
        if (i == 0) {
            ax = pi->GetX();
            ay = pi->GetY();
            controlOr(P(1), P(1), bx, by);
        } else if (i == n - 1) {
            controlOr(pi, P(i - 1), ax, ay);
            bx = pi->GetX();
            by = pi->GetY();
        } else if (pi->IsSpline() && P(i + 1)->IsSpline()) {
            ax = pi->GetXControl();
            ay = pi->GetYControl();
            bx = P(i + 1)->GetXControl();
            by = P(i + 1)->GetYControl();
        } else {
            ax = P(i - 1)->GetX();
            ay = P(i - 1)->GetY();
            bx = P(i + 1)->GetX();
            by = P(i + 1)->GetY();
        }
        const float dx = bx - ax, dy = by - ay;
        const float L = length(dx, dy);
        const float h = HalfWidth(i, t);
        const float nx = pi->GetX() + dy * h / L;
        const float ny = pi->GetY() - dx * h / L;
        CVertexParent* pVP = pi->GetVertexParent();
        CVertexByFrame* pNew = nullptr;
        if (pVP && pVP->IsSpline()) {
            pNew = new CT1SplineVertexByFrame(pVP);
            // The first vertex has no vertex before it: its own position
            // stands in for one.
            CVertexByFrame* before = i > 0 ? P(i - 1) : pi;
            const float ex = pi->GetX() - before->GetX(), ey = pi->GetY() - before->GetY();
            const float D = std::sqrt(ex * ex + ey * ey);
            if (D < 1.0f) {
                pNew->SetXControl(nx);
                pNew->SetYControl(ny);
            } else {
                const float hh = HalfWidth(i - 0.5, t);
                pNew->SetXControl(pi->GetXControl() + ey * hh / D);
                pNew->SetYControl(pi->GetYControl() - ex * hh / D);
            }
        } else {
            pNew = new CT1LineVertexByFrame(pVP);
        }
        pNew->SetX(nx);
        pNew->SetY(ny);
        m_StrokeOutline.Add(pNew);
    }

    // Backward pass.
    for (int j = n - 1; j >= 0; --j) {
        CVertexByFrame* pj = P(j);
        float ax, ay, bx, by;
        if (j == n - 1) {
            controlOr(pj, P(j - 1), ax, ay);
            bx = pj->GetX();
            by = pj->GetY();
        } else if (j == 0) {
            ax = pj->GetX();
            ay = pj->GetY();
            controlOr(pj, P(1), bx, by);
        } else if (pj->IsSpline() && P(j + 1)->IsSpline()) {
            ax = pj->GetXControl();
            ay = pj->GetYControl();
            bx = P(j + 1)->GetXControl();
            by = P(j + 1)->GetYControl();
        } else {
            ax = P(j - 1)->GetX();
            ay = P(j - 1)->GetY();
            bx = P(j + 1)->GetX();
            by = P(j + 1)->GetY();
        }
        const float dx = bx - ax, dy = by - ay;
        const float L = length(dx, dy);
        const float h = HalfWidth(j, t);
        const float nx = pj->GetX() - dy * h / L;
        const float ny = pj->GetY() + dx * h / L;
        // The kind follows the next vertex's parent (the first's for the last).
        CVertexByFrame* next = j == n - 1 ? P(0) : P(j + 1);
        CVertexParent* pVP = next->GetVertexParent();
        CVertexByFrame* pNew = nullptr;
        if (pVP && pVP->IsSpline()) {
            pNew = new CT2SplineVertexByFrame(pVP);
            // The last vertex has no vertex after it: its own position
            // stands in for one.
            CVertexByFrame* after = j < n - 1 ? P(j + 1) : pj;
            const float ex = after->GetX() - pj->GetX(), ey = after->GetY() - pj->GetY();
            const float D = std::sqrt(ex * ex + ey * ey);
            if (D < 1.0f) {
                pNew->SetXControl(nx);
                pNew->SetYControl(ny);
            } else {
                float gx, gy;
                if (after->IsSpline()) {
                    gx = after->GetXControl();
                    gy = after->GetYControl();
                } else {
                    gx = (pj->GetX() + after->GetX()) / 2.0f;
                    gy = (pj->GetY() + after->GetY()) / 2.0f;
                }
                const float hh = HalfWidth(j + 0.5, t);
                pNew->SetXControl(gx - ey * hh / D);
                pNew->SetYControl(gy + ex * hh / D);
            }
        } else {
            pNew = new CT2LineVertexByFrame(pVP);
        }
        pNew->SetX(nx);
        pNew->SetY(ny);
        m_StrokeOutline.Add(pNew);
    }
}

void NSidedByFrame::FreeStrokeOutline()
{
    for (int i = m_StrokeOutline.GetSize() - 1; i >= 0; --i)
        delete m_StrokeOutline.GetAt(i);
    m_StrokeOutline.RemoveAll();
}

// ---------------------------------------------------------------------------
// Clone and copy

void NSidedByFrame::CopyFillsTo(NSidedByFrame* pTarget) const
{
    if (m_pShapeGradient)
        pTarget->SetGradient(m_pShapeGradient->Clone());
    pTarget->SetBitmapScaleX(m_fBitmapScaleX);
    pTarget->SetBitmapScaleY(m_fBitmapScaleY);
    pTarget->SetBitmapSkew0(m_fBitmapSkew0);
    pTarget->SetBitmapSkew1(m_fBitmapSkew1);
    pTarget->SetBitmapTx(m_fBitmapTx);
    pTarget->SetBitmapTy(m_fBitmapTy);
}

ShapeByFrame* NSidedByFrame::CloneUnderParent(CShapeParent* pParent)
{
    NSidedByFrame* pCopy = DYNAMIC_DOWNCAST(NSidedByFrame, ShapeWVByFrame::CloneUnderParent(pParent));
    if (pCopy)
        CopyFillsTo(pCopy);
    // A copy under a new definition gets bones of its own, under new bones
    // definitions of the document's current movie.
    if (pCopy && pParent && m_pSkeleton)
        pCopy->SetSkeleton(m_pSkeleton->CloneWithNewBones(nullptr, pCopy, this));
    return pCopy;
}

ShapeByFrame* NSidedByFrame::CloneFrame()
{
    auto pCopy = std::make_unique<NSidedByFrame>();
    CopyFillsTo(pCopy.get());
    ShapeWVByFrame::CopyTo(pCopy.get());
    CopySkeletonTo(pCopy.get());
    return pCopy.release();
}

ShapeByFrame* NSidedByFrame::CloneWithoutBones()
{
    auto pCopy = std::make_unique<NSidedByFrame>();
    CopyFillsTo(pCopy.get());
    ShapeWVByFrame::CopyTo(pCopy.get());
    return pCopy.release();
}

void NSidedByFrame::CopyTo(ShapeByFrame* pTarget)
{
    NSidedByFrame* pShape = DYNAMIC_DOWNCAST(NSidedByFrame, pTarget);
    if (pShape)
        CopyFillsTo(pShape);
    ShapeWVByFrame::CopyTo(pTarget);
    if (pShape)
        CopySkeletonTo(pShape);
}

void NSidedByFrame::CopySkeletonTo(NSidedByFrame* pTarget)
{
    if (m_pSkeleton && pTarget != this)
        pTarget->SetSkeleton(m_pSkeleton->CloneForShape(pTarget, this));
}

void NSidedByFrame::SetSkeleton(CSkeleton* pSkeleton)
{
    // Handing over the skeleton already held keeps it.
    if (pSkeleton == m_pSkeleton)
        return;
    delete m_pSkeleton;
    m_pSkeleton = pSkeleton;
}

BOOL NSidedByFrame::AddSkeleton()
{
    SetSkeleton(new CSkeleton);
    return 1;
}

BOOL NSidedByFrame::RemoveSkeleton()
{
    SetSkeleton(nullptr);
    return 1;
}

// ---------------------------------------------------------------------------
// The record

int NSidedByFrame::Write(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent)
{
    if (m_nValid != 1) {
        out.Context().WriteBugReport("bad NSidedByFrame pointer");
        return 0;
    }
    out.LineAndItems("$ns$", "$bsx$", static_cast<double>(m_fBitmapScaleX), "$bsy$", static_cast<double>(m_fBitmapScaleY),
                     "$bco$", static_cast<double>(m_fBitmapSkew0), "$bsi$", static_cast<double>(m_fBitmapSkew1),
                     "$btx$", static_cast<double>(m_fBitmapTx), "$bty$", static_cast<double>(m_fBitmapTy));
    if (!ShapeWVByFrame::Write(out, pDoc, bAllParent))
        return 0;
    if (m_pShapeGradient && !m_pShapeGradient->SaveAsShapeGradient(out, pDoc))
        return 0;
    // The skeleton's record follows the shape's own.
    if (m_pSkeleton && !QxWriteSkeleton(m_pSkeleton, out, pDoc, bAllParent))
        return 0;
    return out.Good() ? 1 : 0;
}

int NSidedByFrame::Read(ZivInStream& in, CZivProjectFile* pDoc, char* line)
{
    ZivRecordContext& ctx = in.Context();
    ctx.m_LoadingClass = "NSidedByFrame";
    if (ctx.m_FileVersion >= 18) {
        if (!in.ReadRealItem(line, "$bsx$", nullptr, nullptr, m_fBitmapScaleX)
            || !in.ReadRealItem(line, "$bsy$", nullptr, nullptr, m_fBitmapScaleY)
            || !in.ReadRealItem(line, "$bco$", nullptr, nullptr, m_fBitmapSkew0)
            || !in.ReadRealItem(line, "$bsi$", nullptr, nullptr, m_fBitmapSkew1)
            || !in.ReadRealItem(line, "$btx$", nullptr, nullptr, m_fBitmapTx)
            || !in.ReadRealItem(line, "$bty$", nullptr, nullptr, m_fBitmapTy))
            return 0;
    }
    return ShapeWVByFrame::Read(in, pDoc, line);
}

// ---------------------------------------------------------------------------
// The skeleton's share of the look-ups and marks

void NSidedByFrame::LookUpInMovie(CZivMovie* pMovie)
{
    ShapeWVByFrame::LookUpInMovie(pMovie);
    if (m_pSkeleton)
        m_pSkeleton->LookUpBoneParents(pMovie);
}

void NSidedByFrame::LookUpVertexParents(CZivMovie* pMovie)
{
    ShapeWVByFrame::LookUpVertexParents(pMovie);
    if (m_pSkeleton)
        m_pSkeleton->LookUpBoneVertexParents();
}

void NSidedByFrame::SetSkeletonMarks(BOOL bMark)
{
    ShapeWVByFrame::SetSkeletonMarks(bMark);
    if (!m_pSkeleton)
        return;
    // Marks only accumulate: the old ones go first, so that a joint no
    // longer followed by a selected vertex is not shown as followed.
    m_pSkeleton->ClearJointMarks();
    if (bMark)
        m_pSkeleton->MarkFollowedJoints();
}

