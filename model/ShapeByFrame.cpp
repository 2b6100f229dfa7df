#include "model/ShapeByFrame.h"

#include "common/Globals.h"
#include "common/RunReport.h"
#include "effects/Effect.h"
#include "model/BoneMapping.h"
#include "file/ZivTagStream.h"
#include "model/Gradient.h"
#include "model/KeyFrame.h"
#include "model/ModelHost.h"
#include "model/PolygonPoint.h"
#include "model/SelectionScope.h"
#include "model/ShapeParent.h"
#include "model/ShapeWVByFrame.h"
#include "model/SharedJoint.h"
#include "model/Skeleton.h"
#include "model/VertexByFrame.h"
#include "model/VertexParent.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "text/fonts/GlyphHolder.h"

#include <cstring>

IMPLEMENT_DYNAMIC(ShapeByFrame, CTreeItem)

namespace {

int g_nHandleHalfSize = 4;

} // namespace

QxSelectionState& QxSelection()
{
    static QxSelectionState state;
    return state;
}

QxEditStyleState& QxEditStyle()
{
    static QxEditStyleState state;
    return state;
}

int ShapeByFrame::GetHandleHalfSize()
{
    // Handles grow with a deep zoom, in whole steps.
    const float zoom = QxMainWindow().fZoom;
    return zoom > 3.0f ? g_nHandleHalfSize * static_cast<int>(zoom * 0.33f) : g_nHandleHalfSize;
}
void ShapeByFrame::SetHandleHalfSize(int size) { g_nHandleHalfSize = size; }

ShapeByFrame::ShapeByFrame()
    : m_bFill(1), m_nValid(1), m_bSelected(0), m_bPointEditing(1), m_bEditsMaster(0), m_bTweenDone(0), m_bHold(0),
      m_nEase(0), m_fX(0.0f), m_fY(0.0f), m_crBody(0), m_nBodyTransparency(0), m_nBorderThickness(1),
      m_nBorderTransparency(0), m_crBorder(0), m_nCharId(0), m_nOccurrence(0), m_pParent(nullptr),
      m_pTweenLink(nullptr)
{
}

ShapeByFrame::~ShapeByFrame()
{
    if (m_pParent)
        m_pParent->Release();
    // The gradient goes with the edit memory (the tree item's record).
}

const ShapeByFrame::EditMemory& ShapeByFrame::GetEditMemory() const
{
    static const EditMemory none;
    const EditMemory* pMemory = Memory();
    return pMemory ? *pMemory : none;
}

ShapeByFrame::EditMemory& ShapeByFrame::TakeEditMemory()
{
    EditMemory& memory = TakeRareValues();
    memory.bRemembers = true;
    return memory;
}

CTreeItem::Shown* ShapeByFrame::NewShown() const
{
    return new EditMemory;
}

// ---------------------------------------------------------------------------
// Non-virtual operations

void ShapeByFrame::SetParent(CShapeParent* pParent)
{
    if (pParent == nullptr)
        return;
    if (pParent->GetShapeBitmap() && GetGradient())
        SetGradient(nullptr);
    if (m_pParent)
        m_pParent->Release();
    pParent->AddRef();
    m_pParent = pParent;
}

void ShapeByFrame::MoveByScaled(int dx, int dy, float zoom)
{
    const double inverse = 1.0 / static_cast<double>(zoom);
    const float mx = static_cast<float>(dx * inverse);
    const float my = static_cast<float>(dy * inverse);
    m_fX += mx;
    m_fY += my;
    if (m_pParent && m_pParent->GetShapeBitmap()) {
        SetBitmapTx(GetBitmapTx() + mx);
        SetBitmapTy(GetBitmapTy() + my);
    }
}

CShapeParent* ShapeByFrame::GetRotatingGroupParent() const
{
    CShapeParent* pResult = nullptr;
    CShapeParent* pGroup = m_pParent ? m_pParent->m_pGroupParent : nullptr;
    // A spin, as a rotation, turns the members about the group's centre.
    while (pGroup && pGroup->HasSpinRotate()) {
        pResult = pGroup;
        pGroup = pGroup->m_pGroupParent;
    }
    return pResult;
}

void ShapeByFrame::DeselectEnclosingGroups(CKeyFrame* pFrame)
{
    if (pFrame == nullptr)
        return;
    CShapeParent* pGroup = GetGroupParent();
    // A chain of groups never leads back to itself; the bound guards a
    // damaged chain.
    for (int guard = 0; pGroup && guard < 10000; ++guard) {
        ShapeByFrame* pShape = pFrame->FindShapeByParent(pGroup);
        if (pShape == nullptr)
            break;
        pShape->m_bSelected = 0;
        pGroup = pShape->GetGroupParent();
    }
}

BOOL ShapeByFrame::IsSelected() const
{
    return m_bSelected || (m_pParent && m_pParent->m_bSelectedAll);
}

BOOL ShapeByFrame::HasDropShadow() const
{
    return m_pParent && m_pParent->HasShadow();
}

void ShapeByFrame::GetEffectValues(float* pScale, float* pScaleX, float* pScaleY, float* pSkew0, float* pSkew1,
                                   float* pX, float* pY, float* pDx, float* pDy, CShapeParent* pParent,
                                   int nTransitions, int nSpinRotates, float fScale, float fScaleX,
                                   float fScaleY, float fSkew0, float fSkew1, int n1, int n2, int cx, int cy)
{
    (void)n1;
    (void)n2;
    const int frame = m_nOccurrence;
    const int total = pParent ? pParent->m_nTweenCount : 0;
    BOOL bRotation = 0;

    if (fScale != kUnsetFloat) {
        *pScale = fScale;
    } else if (pParent) {
        for (int i = 0; i < nTransitions && i < pParent->GetTransitionCount(); ++i)
            pParent->GetTransition(i)->AdjustScale(frame, 0, total, 0, pScale);
    }

    float spinX = 1.0f;
    float rotateX = 1.0f;
    if (fScaleX != kUnsetFloat) {
        *pScaleX = fScaleX;
    } else {
        for (int i = 0; pParent && i < nSpinRotates && i < pParent->GetSpinRotateCount(); ++i) {
            CEffect* e = pParent->GetSpinRotate(i);
            if (e->IsSpin())
                e->AdjustScaleX(frame, 0, total, 0, &spinX);
            else if (e->IsRotate())
                e->AdjustScaleX(frame, 0, total, 0, &rotateX);
        }
        *pScaleX = spinX * rotateX;
    }

    float spinY = 1.0f;
    float rotateY = 1.0f;
    if (fScaleY != kUnsetFloat) {
        *pScaleY = fScaleY;
    } else {
        for (int i = 0; pParent && i < nSpinRotates && i < pParent->GetSpinRotateCount(); ++i) {
            CEffect* e = pParent->GetSpinRotate(i);
            if (e->IsSpin())
                e->AdjustScaleY(frame, 0, total, 0, &spinY);
            else if (e->IsRotate())
                e->AdjustScaleY(frame, 0, total, 0, &rotateY);
        }
        *pScaleY = spinY * rotateY;
    }

    if (fSkew0 != kUnsetFloat) {
        *pSkew0 = fSkew0;
        bRotation = 1;
    } else {
        for (int i = 0; pParent && i < nSpinRotates && i < pParent->GetSpinRotateCount(); ++i) {
            if (pParent->GetSpinRotate(i)->AdjustSkew0(frame, 0, total, 0, pSkew0))
                bRotation = 1;
        }
        *pSkew0 *= spinX;
    }

    if (fSkew1 != kUnsetFloat) {
        *pSkew1 = fSkew1;
        bRotation = 1;
    } else {
        for (int i = 0; pParent && i < nSpinRotates && i < pParent->GetSpinRotateCount(); ++i) {
            if (pParent->GetSpinRotate(i)->AdjustSkew1(frame, 0, total, 0, pSkew1))
                bRotation = 1;
        }
        *pSkew1 *= spinY;
    }

    if (!bRotation && *pScale == 1.0f && *pScaleX == 1.0f && *pScaleY == 1.0f && *pSkew0 == 0.0f
        && *pSkew1 == 0.0f)
        return;

    float centreX = 0.0f;
    float centreY = 0.0f;
    if (cx != kUnsetInt && cy != kUnsetInt) {
        centreX = static_cast<float>(cx);
        centreY = static_cast<float>(cy);
    } else {
        CRect r;
        GetBounds(r, CPoint(0, 0), 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
        CPoint c = r.CenterPoint();
        centreX = static_cast<float>(c.x);
        centreY = static_cast<float>(c.y);
    }

    const float u = *pScale * *pScaleX;
    const float v = *pScale * *pScaleY;
    if (bRotation) {
        *pDx = *pX - centreX;
        *pDy = *pY - centreY;
        *pX = centreX;
        *pY = centreY;
    } else {
        *pX = *pX * u + centreX * (1.0f - u);
        *pY = *pY * v + centreY * (1.0f - v);
    }
    if (*pScale < 0.01f)
        *pScale = 0.01f;
    const float reciprocal = 1.0f / *pScale;
    *pX *= reciprocal;
    *pY *= reciprocal;
}

// ---------------------------------------------------------------------------
// Virtual interface: names and selection

void ShapeByFrame::SetName(const CString& name)
{
    if (m_pParent)
        m_pParent->SetName(name);
}

void ShapeByFrame::GetName(CString& name) const
{
    if (m_pParent)
        m_pParent->GetName(name);
}

void ShapeByFrame::Select()
{
    m_bSelected = 1;
}

void ShapeByFrame::Deselect()
{
    m_bSelected = 0;
    if (m_pParent)
        m_pParent->m_bSelectedAll = 0;
}

void ShapeByFrame::SelectInAllFrames()
{
    m_bSelected = 0;
    if (m_pParent)
        m_pParent->m_bSelectedAll = 1;
}

void ShapeByFrame::SelectThroughFrames(BOOL bToFirst)
{
    m_bSelected = 1;
    CZivProject* pProject = QxGetProject();
    CZivMovie* pMovie = pProject ? pProject->GetCurrentMovie() : nullptr;
    if (pMovie == nullptr)
        return;
    for (int i = 0; i < pMovie->GetShapeParentCount(); ++i) {
        if (CShapeParent* p = pMovie->GetShapeParent(i))
            p->m_bMarked = 0;
    }
    for (int i = 0; i < pMovie->GetBonesParentCount(); ++i) {
        if (CShapeParent* p = pMovie->GetBonesParent(i))
            p->m_bMarked = 0;
    }
    const int current = QxMainWindow().nCurrentKeyFrame;
    if (CKeyFrame* pFrame = pMovie->GetKeyFrame(current)) {
        for (int s = 0; s < pFrame->GetShapeCount(); ++s) {
            if (ShapeByFrame* pShape = pFrame->GetShape(s))
                pShape->MarkParentIfSelected();
        }
    }
    const int count = pMovie->GetKeyFrameCount();
    const int from = bToFirst ? 0 : current;
    const int to = bToFirst ? current : count - 1;
    for (int k = from; k <= to && k < count; ++k) {
        CKeyFrame* pFrame = pMovie->GetKeyFrame(k);
        for (int s = 0; pFrame && s < pFrame->GetShapeCount(); ++s) {
            ShapeByFrame* pShape = pFrame->GetShape(s);
            if (pShape && pShape->m_pParent && pShape->m_pParent->m_bMarked)
                pShape->Select();
        }
    }
}

void ShapeByFrame::SelectToFirstFrame()
{
    SelectThroughFrames(1);
}

void ShapeByFrame::SelectToLastFrame()
{
    SelectThroughFrames(0);
}

void ShapeByFrame::AddParentToCopiedImpl(BOOL bOnce)
{
    CZivProject* pProject = QxGetProject();
    CZivMovie* pMovie = pProject ? pProject->GetCurrentMovie() : nullptr;
    if (pMovie == nullptr || m_pParent == nullptr)
        return;
    for (int i = pMovie->GetShapeParentCount() - 1; i >= 0; --i) {
        if (pMovie->GetShapeParent(i) == m_pParent) {
            if (!bOnce || pMovie->FindSelParent(m_pParent) < 0)
                pMovie->AddSelParent(m_pParent);
            break;
        }
    }
    // The bones of the shape's skeleton are copied with it.
    if (CSkeleton* pSkeleton = GetSkeleton()) {
        for (int i = 0; i < pSkeleton->GetBoneCount(); ++i) {
            ShapeByFrame* pBone = pSkeleton->GetBone(i);
            if (pBone && bOnce)
                pBone->AddParentToCopiedOnce();
            else if (pBone)
                pBone->AddParentToCopied();
        }
    }
}

void ShapeByFrame::AddParentToCopied()
{
    AddParentToCopiedImpl(0);
}

void ShapeByFrame::AddParentToCopiedOnce()
{
    AddParentToCopiedImpl(1);
}

BOOL ShapeByFrame::IsEditable() const
{
    if (m_pParent == nullptr)
        return 0;
    return m_pParent->m_bVisible && !m_pParent->m_bLocked && !GetMaskState();
}

BOOL ShapeByFrame::IsSelectedAndEditable() const
{
    return IsSelected() && IsEditable();
}

ShapeByFrame* ShapeByFrame::GetIfSelected()
{
    return IsSelectedAndEditable() ? this : nullptr;
}

BOOL ShapeByFrame::ContainsPoint(CPoint point, CPoint origin, float zoom)
{
    CRect r;
    GetBounds(r, origin, zoom, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
    return r.PtInRect(point);
}

BOOL ShapeByFrame::AllowsEditOfSelection()
{
    return !(IsSelected() && (IsText() || IsSymbol()));
}

ShapeByFrame* ShapeByFrame::ReplaceMemberOfParent(CShapeParent* pParent, ShapeByFrame* pNew)
{
    (void)pParent;
    (void)pNew;
    return nullptr;
}

BOOL ShapeByFrame::ContainsParent(CShapeParent* pParent) const
{
    (void)pParent;
    return 0;
}

ShapeByFrame* ShapeByFrame::FindGroupOfParent(CShapeParent* pParent)
{
    (void)pParent;
    return nullptr;
}

// ---------------------------------------------------------------------------
// Bounds defaults

BOOL ShapeByFrame::GetEffectBounds(CRect& rect, CPoint, float, float, float, float, float, float, int, int, int,
                                   int)
{
    rect.SetRect(1, 1, 2, 2);
    return 0;
}

BOOL ShapeByFrame::GetEffectBoundsTransformed(EffectBoundsRecord& record)
{
    record.rect.SetRect(1, 1, 2, 2);
    return 0;
}

BOOL ShapeByFrame::GetEffectControlBounds(CRect& rect, CPoint, float, float, float, float, float, float, int,
                                          int, int, int)
{
    rect.SetRect(1, 1, 2, 2);
    return 0;
}

int ShapeByFrame::HitVertex(CPoint, CPoint, float) { return -1; }
int ShapeByFrame::HitControlPoint(CPoint, CPoint, float) { return -1; }
int ShapeByFrame::HitSegment(CPoint, CPoint, float) { return -1; }

void ShapeByFrame::GetBoundsF(float& left, float& top, float& right, float& bottom, CPoint origin, float zoom,
                              float scale, float c, float d, float e, float f, float g, float h, BOOL bFlag)
{
    CRect r;
    GetBounds(r, origin, zoom, scale, c, d, e, f, g, h, bFlag);
    left = static_cast<float>(r.left);
    top = static_cast<float>(r.top);
    right = static_cast<float>(r.right);
    bottom = static_cast<float>(r.bottom);
}

CRect& ShapeByFrame::GetBounds(CRect& rect, CPoint, float, float, float, float, float, float, float, float, BOOL)
{
    rect.SetRect(1, 1, 2, 2);
    return rect;
}

CRect& ShapeByFrame::GetControlBounds(CRect& rect, CPoint, float, float, float, float, float, float, float, float,
                                      BOOL)
{
    rect.SetRect(1, 1, 2, 2);
    return rect;
}

void ShapeByFrame::GetXExtent(float&, float&) {}
void ShapeByFrame::GetYExtent(float&, float&) {}

CRect ShapeByFrame::GetCanvasBounds()
{
    CRect r;
    GetBounds(r, CPoint(0, 0), 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
    return r;
}

// ---------------------------------------------------------------------------
// Position

void ShapeByFrame::SetXTranslate(float x) { m_fX = x; }
void ShapeByFrame::SetYTranslate(float y) { m_fY = y; }

void ShapeByFrame::MoveBy(float dx, float dy)
{
    m_fX += dx;
    m_fY += dy;
    if (m_pParent && m_pParent->GetShapeBitmap()) {
        SetBitmapTx(GetBitmapTx() + dx);
        SetBitmapTy(GetBitmapTy() + dy);
    }
    // The bones of the shape's skeleton go with it.
    if (CSkeleton* pSkeleton = GetSkeleton()) {
        for (int i = 0; i < pSkeleton->GetBoneCount(); ++i) {
            if (ShapeByFrame* pBone = pSkeleton->GetBone(i))
                pBone->MoveBy(dx, dy);
        }
    }
}

int ShapeByFrame::CountSelectedEditable(int* pCounter)
{
    if (!IsSelectedAndEditable())
        return 0;
    ++*pCounter;
    return 1;
}

int ShapeByFrame::AlignLeft(float x)
{
    if (!IsSelectedAndEditable())
        return 0;
    MoveBy(x - static_cast<float>(GetCanvasBounds().left), 0.0f);
    return 1;
}

int ShapeByFrame::AlignRight(float x)
{
    if (!IsSelectedAndEditable())
        return 0;
    MoveBy(x - static_cast<float>(GetCanvasBounds().right), 0.0f);
    return 1;
}

int ShapeByFrame::AlignTop(float y)
{
    if (!IsSelectedAndEditable())
        return 0;
    MoveBy(0.0f, y - static_cast<float>(GetCanvasBounds().top));
    return 1;
}

int ShapeByFrame::AlignBottom(float y)
{
    if (!IsSelectedAndEditable())
        return 0;
    MoveBy(0.0f, y - static_cast<float>(GetCanvasBounds().bottom));
    return 1;
}

int ShapeByFrame::AlignCenterX(float x)
{
    if (!IsSelectedAndEditable())
        return 0;
    MoveBy(x - static_cast<float>(GetCanvasBounds().CenterPoint().x), 0.0f);
    return 1;
}

int ShapeByFrame::AlignCenterY(float y)
{
    if (!IsSelectedAndEditable())
        return 0;
    MoveBy(0.0f, y - static_cast<float>(GetCanvasBounds().CenterPoint().y));
    return 1;
}

int ShapeByFrame::MoveIfSelected(float dx, float dy)
{
    if (!IsSelectedAndEditable())
        return 0;
    MoveBy(dx, dy);
    return 1;
}

// ---------------------------------------------------------------------------
// Levels, definition order and use counts

int* ShapeByFrame::GetLevel(int* pLevel) const
{
    *pLevel = m_pParent ? m_pParent->m_nLevel : -1;
    return pLevel;
}

int* ShapeByFrame::CollectSelectedParent(int* pCount)
{
    if (!IsSelected() || m_pParent == nullptr || *pCount < 0)
        return nullptr;
    std::vector<CShapeParent*>& parents = QxSelection().selectedParents;
    if (static_cast<size_t>(*pCount) >= parents.size())
        parents.resize(static_cast<size_t>(*pCount) + 1, nullptr);
    parents[static_cast<size_t>(*pCount)] = m_pParent;
    ++*pCount;
    m_pParent->m_bMarked = 1;
    return pCount;
}

BOOL ShapeByFrame::RaiseLevel(int* pMax)
{
    if (m_pParent && *pMax < m_pParent->m_nLevel) {
        *pMax = m_pParent->m_nLevel;
        return 1;
    }
    return 0;
}

void ShapeByFrame::LowerToLevelOfMarked(int* pMin)
{
    if (m_pParent && m_pParent->m_bMarked && m_pParent->m_nLevel < *pMin)
        *pMin = m_pParent->m_nLevel;
}

BOOL ShapeByFrame::IsNotOfParent(CShapeParent* pParent) const
{
    return pParent != m_pParent;
}

CShapeParent* ShapeByFrame::UpdateGroupDepth()
{
    if (m_pParent == nullptr)
        return nullptr;
    int depth = 0;
    for (CShapeParent* p = m_pParent->m_pGroupParent; p && depth < 10000; p = p->m_pGroupParent)
        ++depth;
    m_pParent->m_nGroupDepth = depth;
    return m_pParent;
}

void ShapeByFrame::PlaceParentAfter(CZivProjectFile* pDoc, CShapeParent* pOther)
{
    PlaceParentAfterImpl(pDoc, pOther);
}

void ShapeByFrame::PlaceParentAfterImpl(CZivProjectFile* pDoc, CShapeParent* pOther)
{
    CZivMovie* pMovie = pDoc ? QxProjectOf(pDoc)->GetCurrentMovie() : nullptr;
    if (pMovie == nullptr || m_pParent == nullptr)
        return;
    pMovie->PlaceOrderedParentAfter(m_pParent, pOther);
}

void ShapeByFrame::CountUsesOfParent(CShapeParent* pParent, int* pCount)
{
    if (m_pParent == pParent)
        ++*pCount;
}

void ShapeByFrame::CountUsesOfVertexParent(CVertexParent* pVertexParent, int* pCount)
{
    for (int i = 0; i < GetVertexCount(); ++i) {
        CVertexByFrame* v = GetVertex(i);
        if (v && v->GetVertexParent() == pVertexParent)
            ++*pCount;
    }
}

void ShapeByFrame::LookUpInMovie(CZivMovie*) {}
void ShapeByFrame::LookUpVertexParents(CZivMovie*) {}
void ShapeByFrame::LookUpBitmap(CZivMovie*) {}
void ShapeByFrame::LookUpSounds(CZivMovie*) {}
void ShapeByFrame::LookUpFont(CZivMovie*) {}

CVertexByFrame* ShapeByFrame::GetLastVertex()
{
    int n = GetVertexCount();
    return n > 0 ? GetVertex(n - 1) : nullptr;
}

void ShapeByFrame::ToggleLock()
{
    if (IsSelected() && m_pParent)
        m_pParent->m_bLocked = !m_pParent->m_bLocked;
}

void ShapeByFrame::SetLock(BOOL bLock)
{
    if (m_pParent)
        m_pParent->m_bLocked = bLock;
}

void ShapeByFrame::MarkParentIfSelected()
{
    if (IsSelected() && IsEditable())
        m_pParent->m_bMarked = 1;
}

void ShapeByFrame::SetEaseIfSelected(int ease)
{
    if (IsSelectedAndEditable())
        SetEase(ease);
}

void ShapeByFrame::SetEase(int ease)
{
    m_nEase = ease;
}

// ---------------------------------------------------------------------------
// Fill, outline, gradient

BOOL ShapeByFrame::IsClosed() const
{
    return 1;
}

void ShapeByFrame::CloseOutline() {}
void ShapeByFrame::OpenOutline() {}

void ShapeByFrame::SetGradient(CGradient* pGradient)
{
    if (pGradient == (Memory() ? Memory()->pGradientFill.get() : nullptr))
        return;
    TakeRareValues().pGradientFill.reset(pGradient);
}

// ---------------------------------------------------------------------------
// Copying

ShapeByFrame* ShapeByFrame::CloneUnderParent(CShapeParent* pParent)
{
    (void)pParent;
    return nullptr;
}

ShapeByFrame* ShapeByFrame::CloneFrame()
{
    return nullptr;
}

ShapeByFrame* ShapeByFrame::CloneWithoutBones()
{
    return CloneFrame();
}

ShapeByFrame::ShapeByFrame(const ShapeByFrame& source, FrameCopyTag)
    : m_bFill(source.m_bFill), m_nValid(1), m_bSelected(source.m_bSelected),
      m_bPointEditing(source.m_bPointEditing), m_bEditsMaster(0), m_bTweenDone(0), m_bHold(0),
      m_nEase(source.m_nEase), m_fX(source.m_fX), m_fY(source.m_fY), m_crBody(source.m_crBody),
      m_nBodyTransparency(source.m_nBodyTransparency), m_nBorderThickness(source.m_nBorderThickness),
      m_nBorderTransparency(source.m_nBorderTransparency), m_crBorder(source.m_crBorder), m_nCharId(0),
      m_nOccurrence(source.m_nOccurrence), m_pParent(source.m_pParent), m_pTweenLink(nullptr)
{
    m_bMarked = source.m_bMarked;
    SetTreeName(source.GetTreeName());
    // Of the edit memory, the button's position and the group; the copy
    // has no gradient, mask or rotation centre of its own yet.
    if (const EditMemory* pSource = source.Memory();
        pSource && (pSource->bRemembers || pSource->pGroupParent)) {
        EditMemory& target = TakeRareValues();
        target.bRemembers = pSource->bRemembers;
        target.fButtonX = pSource->fButtonX;
        target.fButtonY = pSource->fButtonY;
        target.pGroupParent = pSource->pGroupParent;
    }
    // The source's definition: the copy's own field is not read back.
    if (CShapeParent* pParent = source.m_pParent)
        pParent->AddRef();
}

void ShapeByFrame::CopyTo(ShapeByFrame* pTarget)
{
    if (pTarget == nullptr)
        return;
    CTreeItem::CopyTo(pTarget);
    pTarget->m_bFill = m_bFill;
    pTarget->m_fX = m_fX;
    pTarget->m_fY = m_fY;
    pTarget->m_pParent = m_pParent;
    pTarget->SetGroupParent(GetGroupParent());
    pTarget->m_crBody = m_crBody;
    pTarget->m_nBorderThickness = m_nBorderThickness;
    pTarget->m_crBorder = m_crBorder;
    pTarget->m_bSelected = m_bSelected;
    pTarget->m_nBodyTransparency = m_nBodyTransparency;
    pTarget->m_nBorderTransparency = m_nBorderTransparency;
    pTarget->m_bPointEditing = m_bPointEditing;
    if (RemembersEdit() || pTarget->RemembersEdit()) {
        EditMemory& target = pTarget->TakeEditMemory();
        target.fButtonX = GetEditMemory().fButtonX;
        target.fButtonY = GetEditMemory().fButtonY;
    }
    pTarget->m_nEase = m_nEase;
    if (m_pParent)
        m_pParent->AddRef();
    pTarget->m_nOccurrence = m_nOccurrence;
}

// ---------------------------------------------------------------------------
// Point tools

BOOL ShapeByFrame::InsertVertexAtClick(CPoint point, CPoint origin, float zoom, float offsetX, float offsetY)
{
    int i = HitSegment(point, origin, zoom);
    if (i < 0)
        return 0;
    const int before = GetVertexCount();
    InsertVertexAt(i, point, origin, zoom, offsetX, offsetY);
    if (GetVertexCount() == before)
        return 0;
    // The definition and the new vertex parent are kept for the other key
    // frames.
    CVertexByFrame* pNew = GetVertex(i);
    QxPointEdit().pInsertedParent = m_pParent;
    QxPointEdit().pInsertedVertexParent = pNew ? pNew->GetVertexParent() : nullptr;
    return 1;
}

BOOL ShapeByFrame::InsertVertexInOtherFrame(CShapeParent* pParent, CVertexParent* pVertexParent)
{
    if (pParent == nullptr || pParent != m_pParent || IsNonText())
        return 0;
    InsertVertexForParent(pVertexParent);
    return 1;
}

BOOL ShapeByFrame::AddPointAtOpenEnd(CPoint point, CPoint origin, float zoom)
{
    const int n = GetVertexCount();
    if (n < 1 || IsClosed())
        return 0;
    BOOL bAtEnd = 1;
    if (IsSelected()) {
        // The end nearer to the click.
        CVertexByFrame* pFirst = GetVertex(0);
        CVertexByFrame* pLast = GetVertex(n - 1);
        auto dist2 = [&](CVertexByFrame* v) {
            double dx = static_cast<double>(origin.x) + zoom * (v->GetX() + m_fX) - point.x;
            double dy = static_cast<double>(origin.y) + zoom * (v->GetY() + m_fY) - point.y;
            return dx * dx + dy * dy;
        };
        // The last vertex only when it is strictly nearer; a tie goes to the first.
        bAtEnd = dist2(pLast) < dist2(pFirst);
    } else {
        // The flagged end.
        if (GetVertex(n - 1)->IsFlagged())
            bAtEnd = 1;
        else if (GetVertex(0)->IsFlagged())
            bAtEnd = 0;
        else
            return 0;
    }
    AppendCurvePoint(bAtEnd, point, origin, zoom);
    return 1;
}

// ---------------------------------------------------------------------------
// Selection queries

BOOL ShapeByFrame::ContainsSymbol()
{
    return IsSymbol();
}

BOOL ShapeByFrame::HasSelection()
{
    return IsSelectedAndEditable() ? 1 : 0;
}

BOOL ShapeByFrame::ClassifySelectedSymbols(BOOL* pButton, BOOL* pOther)
{
    if (!IsSelectedAndEditable())
        return 1;
    if (!IsSymbol())
        return 0;
    if (IsButton())
        *pButton = 1;
    else
        *pOther = 1;
    return 1;
}

BOOL ShapeByFrame::AllSelectedAreButtons()
{
    return !IsSelectedAndEditable() || IsButton();
}

BOOL ShapeByFrame::AllSelectedAreMovieClips()
{
    return !IsSelectedAndEditable() || IsMovieClip();
}

BOOL ShapeByFrame::AllSelectedAreTexts()
{
    return !IsSelectedAndEditable() || IsText();
}

BOOL ShapeByFrame::AllSelectedAreTextFields()
{
    return !IsSelectedAndEditable() || IsTextField();
}

BOOL ShapeByFrame::NoSelectedTextField()
{
    return !IsSelectedAndEditable() || !IsTextField();
}

BOOL ShapeByFrame::CountSelectedGradients(int* pCounter)
{
    if (!IsSelectedAndEditable())
        return 1;
    if (GetGradient() == nullptr)
        return 0;
    ++*pCounter;
    return 1;
}

BOOL ShapeByFrame::CountSelectedBitmapFills(int* pCounter)
{
    if (!IsSelectedAndEditable())
        return 1;
    if (m_pParent->GetShapeBitmap() == nullptr)
        return 0;
    ++*pCounter;
    return 1;
}

namespace {

// A single-selection query: the first match sets the flag, a second stops.
BOOL NoteSingle(BOOL bMatches, BOOL* pFound)
{
    if (!bMatches)
        return 1;
    if (*pFound)
        return 0;
    *pFound = 1;
    return 1;
}

} // namespace

BOOL ShapeByFrame::FindSingleSelectedSymbol(BOOL* pFound)
{
    return !IsSelectedAndEditable() || NoteSingle(IsSymbol(), pFound);
}

BOOL ShapeByFrame::CountSelectedGroups(BOOL* pFound)
{
    return !IsSelectedAndEditable() || NoteSingle(IsMarked(), pFound);
}

BOOL ShapeByFrame::FindSingleSelected(BOOL* pFound)
{
    return !IsSelectedAndEditable() || NoteSingle(1, pFound);
}

BOOL ShapeByFrame::FindSingleSelectedMovieClip(BOOL* pFound)
{
    return !IsSelectedAndEditable() || NoteSingle(IsMovieClip(), pFound);
}

BOOL ShapeByFrame::FindSingleSelectedNonText(BOOL* pFound)
{
    return !IsSelectedAndEditable() || NoteSingle(IsNonText(), pFound);
}

BOOL ShapeByFrame::FindSingleSelectedTextWithStates(BOOL* pFound)
{
    return !IsSelectedAndEditable() || NoteSingle(IsText() && HasStates(), pFound);
}

BOOL ShapeByFrame::NoteSelected(BOOL* pSelected)
{
    if (!IsSelectedAndEditable())
        return 0;
    *pSelected = 1;
    return 1;
}

BOOL ShapeByFrame::NoteSelectedOrFlagged(BOOL* pSelected, BOOL* pFlagged)
{
    if (IsSelected()) {
        *pSelected = 1;
        return 1;
    }
    for (int i = 0; i < GetVertexCount(); ++i) {
        CVertexByFrame* v = GetVertex(i);
        if (v && v->IsFlagged()) {
            *pFlagged = 1;
            return 1;
        }
    }
    return 0;
}

namespace {

BOOL NoteFoundParent(BOOL bMatches, CShapeParent* pParent)
{
    if (!bMatches)
        return 1;
    QxSelectionState& state = QxSelection();
    if (state.pFoundParent)
        return 0;
    state.pFoundParent = pParent;
    return 1;
}

} // namespace

BOOL ShapeByFrame::FindSelectedButton()
{
    return !IsSelectedAndEditable() || NoteFoundParent(IsButton(), m_pParent);
}

BOOL ShapeByFrame::FindSelectedMovieClip()
{
    return !IsSelectedAndEditable() || NoteFoundParent(IsMovieClip(), m_pParent);
}

ShapeByFrame* ShapeByFrame::GetIfSelectedWithGradient()
{
    return (IsSelectedAndEditable() && GetGradient()) ? this : nullptr;
}

ShapeByFrame* ShapeByFrame::GetIfSelectedWithBitmapFill()
{
    return (IsSelectedAndEditable() && m_pParent->GetShapeBitmap()) ? this : nullptr;
}

// ---------------------------------------------------------------------------
// Vertex flags

void ShapeByFrame::SelectIfParentMarked()
{
    if (m_pParent && m_pParent->m_bEditMark)
        Select();
}

void ShapeByFrame::FlagVerticesOfMarkedParents()
{
    for (int i = 0; i < GetVertexCount(); ++i) {
        CVertexByFrame* v = GetVertex(i);
        if (v && v->GetVertexParent() && v->GetVertexParent()->m_bMark)
            v->SetFlagged();
    }
}

void ShapeByFrame::FlagControlsOfMarkedParents()
{
    for (int i = 0; i < GetVertexCount(); ++i) {
        CVertexByFrame* v = GetVertex(i);
        if (v && v->GetVertexParent() && v->GetVertexParent()->m_bMark)
            v->SetControlFlagged();
    }
}

void ShapeByFrame::ClearVertexAndControlFlags()
{
    for (int i = 0; i < GetVertexCount(); ++i) {
        CVertexByFrame* v = GetVertex(i);
        if (v) {
            v->ClearFlagged();
            v->ClearControlFlagged();
        }
    }
}

void ShapeByFrame::ClearVertexFlagsOfEditedShape()
{
    if (!IsNonText()) {
        ClearVertexAndControlFlags();
        return;
    }
    // The points of a symbol instance are those of the drawing its symbol
    // shares; an instance that already moved that drawing in this drag step
    // keeps its flags for the other instances.
    CGlyphHolder* pHolder = m_pParent ? m_pParent->GetGlyphHolder() : nullptr;
    ShapeByFrame* pShared = pHolder ? pHolder->GetCurrentShape() : nullptr;
    if (pShared && !pHolder->m_bPointsFlag)
        pShared->ClearVertexAndControlFlags();
}

void ShapeByFrame::ClearVertexFlags()
{
    for (int i = 0; i < GetVertexCount(); ++i) {
        CVertexByFrame* v = GetVertex(i);
        if (v)
            v->ClearFlagged();
    }
}

void ShapeByFrame::ClearAllControlFlags()
{
    for (int i = 0; i < GetVertexCount(); ++i) {
        CVertexByFrame* v = GetVertex(i);
        if (v)
            v->ClearControlFlagged();
    }
}

void ShapeByFrame::PushSelectFlaggedVertices()
{
    for (int i = 0; i < GetVertexCount(); ++i) {
        CVertexByFrame* v = GetVertex(i);
        if (v == nullptr)
            continue;
        if (v->IsFlagged() && IsEditable())
            QxSelectVertexInScope(v, QxModelHost().SelectionScope());
        if (v->IsControlFlagged() && IsEditable())
            QxSelectControlInScope(v, QxModelHost().SelectionScope());
    }
}

void ShapeByFrame::PushSelectEdit(CZivProjectFile* pDoc)
{
    if (!IsSelectedAndEditable())
        return;
    // Without the document, the published scope (as when no window exists).
    QxSelectShapeInScope(this, pDoc ? QxModelHost().SelectionScope() : QxMainWindow().nSelectionScope);
}

void ShapeByFrame::PropagateSelection()
{
    if (!IsSelectedAndEditable())
        return;
    QxSelectShapeInScope(this, QxModelHost().SelectionScope());
}

void ShapeByFrame::PropagateVertexSelection()
{
    PushSelectFlaggedVertices();
}

void ShapeByFrame::UnselectInstance()
{
    if (!IsNonText())
        return;
    CGlyphHolder* pHolder = m_pParent ? m_pParent->GetGlyphHolder() : nullptr;
    if (ShapeByFrame* pShared = pHolder ? pHolder->GetCurrentShape() : nullptr)
        pShared->Deselect();
}

void ShapeByFrame::UnselectInstancePoints()
{
    if (!IsNonText())
        return;
    CGlyphHolder* pHolder = m_pParent ? m_pParent->GetGlyphHolder() : nullptr;
    if (ShapeByFrame* pShared = pHolder ? pHolder->GetCurrentShape() : nullptr)
        pShared->ClearVertexAndControlFlags();
}

// Gives every vertex whose identity is flagged its own per-frame flags
// (apply) or takes them away (reset).
void ShapeByFrame::MarkFlaggedVertices(BOOL bSet)
{
    for (int i = 0; i < GetVertexCount(); ++i) {
        CVertexByFrame* v = GetVertex(i);
        CVertexParent* pIdentity = v ? v->GetVertexParent() : nullptr;
        if (pIdentity == nullptr)
            continue;
        if (pIdentity->m_bFlagged) {
            if (bSet)
                v->SetFlagged();
            else
                v->ClearFlagged();
        }
        if (pIdentity->m_bControlFlagged) {
            if (bSet)
                v->SetControlFlagged();
            else
                v->ClearControlFlagged();
        }
    }
}

void ShapeByFrame::ResetFlaggedVertices()
{
    MarkFlaggedVertices(FALSE);
}

void ShapeByFrame::ApplyFlaggedVertices()
{
    MarkFlaggedVertices(TRUE);
}

void ShapeByFrame::SelectIfParentSelected()
{
    if (m_pParent && m_pParent->m_bSelectedAll)
        Select();
}

// ---------------------------------------------------------------------------
// The per-frame record

namespace {

// The class name the trace names for a definition missing from its list.
const char* DefinitionClassName(CShapeParent* p)
{
    static const char* const names[] = {
        "CShapeGroupParent", "NSidedShape", "CBonesShape", "CNonTextGlyphParent", "CGlyphParent", "CTextField",
        "CSpriteGlyphParent", "CShapeText", "CShapeNonText", "CShapeSwf", "CShapeSprite", "CTextGlyphParent",
        "CShapeScrollBar", "CShapePushButton", "CShapeCheckBox", "CShapeListBox", "CShapeScrollPane"};
    for (const char* name : names) {
        CRuntimeClass* pClass = CRuntimeClass::FromName(name);
        if (pClass && p->IsKindOf(pClass))
            return name;
    }
    return "unknown";
}

} // namespace

int ShapeByFrame::Write(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent)
{
    (void)pDoc;
    ZivRecordContext& ctx = out.Context();
    if (m_nValid != 1) {
        ctx.WriteBugReport("bad ShapeByFrame pointer");
        return 0;
    }
    int index = m_pParent ? ctx.GetShapeParentIndex(m_pParent, bAllParent) : -1;
    if (index < 0 && m_pParent) {
        if (m_pParent->m_nValid != 1) {
            ctx.WriteBugReport("bad pointer for CShapeParent");
            return 0;
        }
        CString text = DefinitionClassName(m_pParent);
        text += bAllParent ? ", bAllParent = TRUE, Index < 0" : ", bAllParent = FALSE, Index < 0";
        text += "\r\n";
        text += "name = ";
        text += m_pParent->m_strName;
        if (HasGroupParent()) {
            text += "\r\n";
            text += "Inside a group";
        }
        ctx.WriteBugReport(text);
        ctx.m_bSaveProblem = 1;
    }
    out.Item("$p$", index);
    if (!HasGroupParent() || ctx.m_bSingleShape) {
        out.Item("$gp$", -1);
    } else {
        int groupIndex = ctx.GetShapeParentIndex(GetGroupParent(), bAllParent);
        if (groupIndex < 0) {
            ctx.WriteBugReport(bAllParent
                                   ? "ShapeByFrame: bAllParent = TRUE, finding index for groupparent, Index < 0"
                                   : "ShapeByFrame: bAllParent = FALSE, finding index for groupparent, Index < 0");
            return 0;
        }
        out.Item("$gp$", groupIndex);
    }
    out.Items("$x$", static_cast<double>(m_fX), "$y$", static_cast<double>(m_fY), "$bc$", m_crBody, "$fc$",
              static_cast<int>(m_bFill), "$ot$", static_cast<COLORREF>(m_nBorderThickness), "$oc$", m_crBorder, "$ba$",
              static_cast<COLORREF>(m_nBodyTransparency), "$oa$", static_cast<COLORREF>(m_nBorderTransparency),
              "$rx$", static_cast<double>(ShapeByFrame::GetRotationCentreX()), "$ry$",
              static_cast<double>(ShapeByFrame::GetRotationCentreY()), "$ea$",
              static_cast<COLORREF>(m_nEase));
    return out.Good() ? 1 : 0;
}

int ShapeByFrame::Read(ZivInStream& in, CZivProjectFile* pDoc, char* line)
{
    (void)pDoc;
    ZivRecordContext& ctx = in.Context();
    ctx.m_LoadingClass = "ShapeByFrame";
    const int version = ctx.m_FileVersion;

    if (!in.ExpectTag(line, "$p$", "$parent$", "$p$"))
        return 0;
    int index = in.ReadInt(line);
    if (index != -1) {
        // A position that names no definition of the movie fails the open:
        // the shape (a clip with all it holds) would otherwise be dropped
        // without a word by the next save.
        const long long at = static_cast<long long>(index) + ctx.m_nShapeParentBase;
        CShapeParent* pParent = index >= 0 && at <= 0x7fffffff ? ctx.GetShapeParent(static_cast<int>(at)) : nullptr;
        if (!pParent) {
            ZivTagStreamError::BadValue("$p$", ctx.m_LoadingClass);
            return 0;
        }
        m_pParent = pParent;
        pParent->AddRef();
    }
    if (!in.ExpectTag(line, "$gp$", "$groupparent$", "$gp$"))
        return 0;
    int groupIndex = in.ReadInt(line);
    if (groupIndex != -1) {
        // A group position that names no definition of the movie fails the
        // open: the shape would otherwise leave its group without a word.
        const long long at = static_cast<long long>(groupIndex) + ctx.m_nShapeParentBase;
        CShapeParent* pGroup = groupIndex >= 0 && at <= 0x7fffffff ? ctx.GetShapeParent(static_cast<int>(at)) : nullptr;
        if (!pGroup || !ctx.IsMovieShapeParent(pGroup)) {
            ZivTagStreamError::BadValue("$gp$", ctx.m_LoadingClass);
            return 0;
        }
        SetGroupParent(pGroup);
    }
    // Positions, thickness and transparencies outside what the program
    // makes are refused here: the paint and the export compute with them.
    if (!in.ReadCoordinateItem(line, "$x$", "$xtranslate$", nullptr, m_fX)
        || !in.ReadCoordinateItem(line, "$y$", "$ytranslate$", nullptr, m_fY))
        return 0;
    int value = 0;
    if (!in.ReadIntItem(line, "$bc$", "$bodycolor$", nullptr, value))
        return 0;
    m_crBody = static_cast<COLORREF>(value);
    int fill = m_bFill;
    if (!in.ReadIntItem(line, "$fc$", "$fillcolor$", nullptr, fill, 1))
        return 0;
    m_bFill = static_cast<signed char>(fill);
    if (!in.ReadIntItem(line, "$ot$", "$borderthickness$", nullptr, m_nBorderThickness, 0, kMaxReadBorderThickness))
        return 0;
    if (!in.ReadIntItem(line, "$oc$", "$bordercolor$", nullptr, value))
        return 0;
    m_crBorder = static_cast<COLORREF>(value);
    if (version > 2) {
        if (!in.ReadIntItem(line, "$ba$", "$bodytrans$", nullptr, m_nBodyTransparency, 0, 255)
            || !in.ReadIntItem(line, "$oa$", "$bordertrans$", nullptr, m_nBorderTransparency, 0, 255))
            return 0;
    }
    if (version >= 84) {
        float rx = ShapeByFrame::GetRotationCentreX(), ry = ShapeByFrame::GetRotationCentreY();
        const BOOL bRx = in.ReadRealItem(line, "$rx$", nullptr, nullptr, rx);
        SetRotationCentre(rx, ry);
        if (!bRx)
            return 0;
        const BOOL bRy = in.ReadRealItem(line, "$ry$", nullptr, nullptr, ry);
        SetRotationCentre(rx, ry);
        if (!bRy)
            return 0;
    }
    if (version >= 85) {
        if (!in.ReadIntItem(line, "$ea$", nullptr, nullptr, m_nEase))
            return 0;
    }
    return 1;
}

// ---------------------------------------------------------------------------
// Defaults that carry behaviour

namespace {

// An unfilled shape with no border would vanish: says so and refuses the
// border edit.
bool RefuseInvisibleOutline(const ShapeByFrame* pTarget, const QxEditStyleState& style)
{
    if (pTarget->IsFilled() || style.nBorderThickness != 0)
        return false;
    QxRunReport().Tell(QxLoadText(2794), MB_OK, ReportSeverity::kWarning);
    return true;
}

// The glyph holder of a symbol instance, or none.
CGlyphHolder* SymbolHolder(const ShapeByFrame* pShape)
{
    CShapeParent* pParent = pShape->GetParentShape();
    return pShape->IsSymbol() && pParent ? pParent->GetGlyphHolder() : nullptr;
}

// The state of the holder before its current one: the symbol's drawing as it
// was when the running edit began.
ShapeByFrame* HolderSnapshot(CGlyphHolder* pHolder)
{
    if (pHolder == nullptr)
        return nullptr;
    const CModifiedGlyph* pCurrent = pHolder->GetCurrentState();
    for (int i = 1; i < pHolder->GetStateCount(); ++i) {
        if (pHolder->GetState(i) == pCurrent)
            return pHolder->GetState(i - 1)->GetShape();
    }
    return nullptr;
}

} // namespace

int ShapeByFrame::GetLevel() const
{
    return m_pParent ? m_pParent->GetLevel() : -1;
}

BOOL ShapeByFrame::IsVisible() const
{
    return m_pParent ? m_pParent->m_bVisible : 1;
}

void ShapeByFrame::SetVisible(BOOL bVisible)
{
    if (m_pParent)
        m_pParent->m_bVisible = bVisible;
}

BOOL ShapeByFrame::IsLocked() const
{
    return m_pParent ? m_pParent->m_bLocked : 0;
}

BOOL ShapeByFrame::GetMaskState() const
{
    return m_pParent ? m_pParent->IsShowingMasking() : 0;
}

BOOL ShapeByFrame::IsMask() const
{
    return m_pParent ? m_pParent->IsMask() : 0;
}

// ---------------------------------------------------------------------------
// Definition look-ups

BOOL ShapeByFrame::DiffersFromParent(CShapeParent* pParent) const
{
    return m_pParent != pParent && !ContainsParent(pParent);
}

void ShapeByFrame::MarkIfUsesParent(CShapeParent* pParent, BOOL* pFlag)
{
    if (m_pParent == pParent || ContainsParent(pParent))
        *pFlag = 1;
}

ShapeByFrame* ShapeByFrame::FindByParent(CShapeParent* pParent)
{
    if (m_pParent == pParent)
        return this;
    return ContainsParent(pParent) ? FindGroupOfParent(pParent) : nullptr;
}

CVertexByFrame* ShapeByFrame::FindVertexByParent(CVertexParent* pVertexParent) const
{
    if (pVertexParent == nullptr)
        return nullptr;
    for (int i = 0; i < GetVertexCount(); ++i) {
        CVertexByFrame* pVertex = GetVertex(i);
        if (pVertex && pVertex->GetVertexParent() == pVertexParent)
            return pVertex;
    }
    return nullptr;
}

// ---------------------------------------------------------------------------
// Selection bookkeeping

BOOL ShapeByFrame::StoreDragStart()
{
    if (!IsSelectedAndEditable())
        return 0;
    TakeEditMemory().fDragStartX = m_fX;
    TakeEditMemory().fDragStartY = m_fY;
    return 1;
}

void ShapeByFrame::UpdateSingleSelectionFlag(int* pFlag)
{
    if (IsSelectedAndEditable())
        *pFlag = *pFlag == 0 ? 1 : 2;
}

CVertexParent* ShapeByFrame::GetSingleSelectedVertexParent(int* pCount)
{
    if (!IsEditable())
        return nullptr;
    CVertexParent* pFound = nullptr;
    for (int i = 0; i < GetVertexCount(); ++i) {
        CVertexByFrame* pVertex = GetVertex(i);
        if (!pVertex || !pVertex->IsFlagged())
            continue;
        ++*pCount;
        pFound = pVertex->GetVertexParent();
    }
    return pFound;
}

BOOL ShapeByFrame::CheckCommonCentre(float* pX, float* pY)
{
    if (!IsSelectedAndEditable())
        return 1;
    if (*pX == -1.0f && *pY == -1.0f) {
        *pX = ShapeByFrame::GetRotationCentreX();
        *pY = ShapeByFrame::GetRotationCentreY();
        return 1;
    }
    return ShapeByFrame::GetRotationCentreX() == *pX && ShapeByFrame::GetRotationCentreY() == *pY;
}

void ShapeByFrame::SetTransformCentre(float x, float y)
{
    if (!IsSelectedAndEditable())
        return;
    SetRotationCentre(x, y);
    m_pParent->m_fRx = x;
    m_pParent->m_fRy = y;
}

void ShapeByFrame::UnselectWithBones(BOOL bClearDefinition)
{
    const BOOL bWasSelected = IsSelected();
    Deselect();
    if (CSkeleton* pSkeleton = GetSkeleton()) {
        for (int i = 0; i < pSkeleton->GetBoneCount(); ++i) {
            if (ShapeByFrame* pBone = pSkeleton->GetBone(i))
                pBone->Deselect();
        }
    }
    if (bClearDefinition && bWasSelected && m_pParent)
        m_pParent->m_bSelectedAll = 0;
}

BOOL ShapeByFrame::SelectPointAt(float x, float y)
{
    if (!IsEditable())
        return 0;
    const float h = static_cast<float>(GetHandleHalfSize());
    for (int i = 0; i < GetVertexCount(); ++i) {
        CVertexByFrame* pVertex = GetVertex(i);
        if (!pVertex)
            continue;
        const float dx = m_fX + pVertex->GetX() - x;
        const float dy = m_fY + pVertex->GetY() - y;
        if (dx >= -h && dx <= h && dy >= -h && dy <= h) {
            pVertex->SetFlagged();
            return 1;
        }
    }
    return 0;
}

void ShapeByFrame::LinkTween(CZivProjectFile* pDoc, CKeyFrame* pFrame)
{
    m_pTweenLink = nullptr;
    CZivMovie* pMovie = pDoc ? QxProjectOf(pDoc)->GetCurrentMovie() : nullptr;
    if (pMovie == nullptr || pFrame == nullptr || m_pParent == nullptr)
        return;
    const int index = pMovie->IndexOfKeyFrame(pFrame);
    if (index < 0)
        return;
    // Frame groups carry the marker flag and hold no shapes.
    for (int i = index + 1; i < pMovie->GetKeyFrameCount(); ++i) {
        CKeyFrame* pNext = pMovie->GetKeyFrame(i);
        if (pNext == nullptr || pNext->IsMarked())
            continue;
        m_pTweenLink = pNext->FindShapeByParent(m_pParent);
        return;
    }
}

// ---------------------------------------------------------------------------
// Moves and transforms from the reference shape

BOOL ShapeByFrame::TakesTransform() const
{
    return IsEditable() && (IsSelected() || QxEditStyle().bApplyToAll);
}

void ShapeByFrame::MoveFromReference(ShapeByFrame* pReference, float dx, float dy)
{
    if (pReference && IsSelectedAndEditable())
        PlaceFrom(pReference, dx, dy);
}

namespace {

// Whether a vertex or a control point of the shape is flagged.
BOOL HasFlaggedPoint(const ShapeByFrame* pShape)
{
    for (int i = 0; i < pShape->GetVertexCount(); ++i) {
        const CVertexByFrame* v = pShape->GetVertex(i);
        if (v && (v->IsFlagged() || v->IsControlFlagged()))
            return 1;
    }
    return 0;
}

} // namespace

void ShapeByFrame::MovePointsFromReference(ShapeByFrame* pReference, float dx, float dy)
{
    MoveFlaggedPoints(pReference, dx, dy, 0, m_fX, m_fY);
}

void ShapeByFrame::MoveFlaggedVerticesFrom(ShapeByFrame* pSnapshot, float dx, float dy)
{
    if (IsSwf() || IsFlvSprite() || IsGifSprite() || IsImported3DSprite() || IsMovieClip() || IsComponent())
        return;
    MoveFlaggedPoints(pSnapshot, dx, dy, 1, m_fX, m_fY);
}

void ShapeByFrame::MoveFlaggedPoints(ShapeByFrame* pReference, float dx, float dy, BOOL bSnap, float shapeX,
                                     float shapeY)
{
    if (!IsEditable())
        return;
    if (IsNonText()) {
        // The points of a symbol instance are those of the drawing its
        // symbol shares: that drawing moves once per edit, from its state
        // before the edit, by the offset seen through the instance's matrix.
        CGlyphHolder* pHolder = m_pParent ? m_pParent->GetGlyphHolder() : nullptr;
        ShapeByFrame* pShared = pHolder ? pHolder->GetCurrentShape() : nullptr;
        ShapeByFrame* pSnapshot = HolderSnapshot(pHolder);
        if (pShared == nullptr || pSnapshot == nullptr || pHolder->m_bChangedOnce || !HasFlaggedPoint(pShared))
            return;
        const float a = GetMatrixA(), b = GetMatrixB(), c = GetMatrixC(), d = GetMatrixD();
        const float det = a * b - d * c;
        if (det == 0.0f)
            return;
        ShapeByFrame* pMaster = TakeSymbolMaster();
        if (pMaster == nullptr)
            return;
        // The grid is the canvas's: the drawing stands at the instance's
        // place.
        pMaster->MoveFlaggedPoints(pSnapshot, (b * dx - d * dy) / det, (a * dy - c * dx) / det, bSnap,
                                   pSnapshot->GetX() + m_fX, pSnapshot->GetY() + m_fY);
        return;
    }
    if (pReference == nullptr)
        return;
    // The grid in view pixels: its step, and the origin of its lines.
    const QxPointEditState& edit = QxPointEdit();
    const QxMainWindowState& window = QxMainWindow();
    const float z = window.fZoom;
    const int step = static_cast<int>(static_cast<float>(edit.nGridSize) * z);
    bSnap = bSnap && edit.bSnapToGrid && edit.nGridSize > 0 && step > 0;
    auto snap = [&](float v, float shape, int origin, int gridOrigin) {
        const float view = ShapeWVByFrame::SnapToGrid((shape + v) * z + static_cast<float>(origin), gridOrigin, step);
        return (view - static_cast<float>(origin)) / z - shape;
    };
    const int n = GetVertexCount() < pReference->GetVertexCount() ? GetVertexCount() : pReference->GetVertexCount();
    for (int i = 0; i < n; ++i) {
        CVertexByFrame* pVertex = GetVertex(i);
        CVertexByFrame* pFrom = pReference->GetVertex(i);
        if (!pVertex || !pFrom || pVertex->GetVertexParent() != pFrom->GetVertexParent())
            continue;
        if (pVertex->IsFlagged()) {
            float x = pFrom->GetX() + dx, y = pFrom->GetY() + dy;
            if (bSnap) {
                x = snap(x, shapeX, window.nOriginX, edit.ptGridOrigin.x);
                y = snap(y, shapeY, window.nOriginY, edit.ptGridOrigin.y);
            }
            pVertex->SetX(x);
            pVertex->SetY(y);
        }
        if (pVertex->IsControlFlagged()) {
            pVertex->SetXControl(pFrom->GetXControl() + dx);
            pVertex->SetYControl(pFrom->GetYControl() + dy);
        }
    }
}

void ShapeByFrame::ScaleFromReference(ShapeByFrame* pReference, float a, float b, float c, float d, float e,
                                      float f, float g, float h)
{
    if (pReference && IsSelectedAndEditable())
        StretchFrom(pReference, a, b, c, d, e, f, g, h);
}

void ShapeByFrame::SquishFromReference(ShapeByFrame* pReference, float a, float b, float c, float d, float e,
                                       float f, float g, float h)
{
    if (pReference && IsSelectedAndEditable())
        StretchVerticesFrom(pReference, a, b, c, d, e, f, g, h);
}

void ShapeByFrame::RotateFromReference(ShapeByFrame* pReference, float left, float right, float top,
                                       float bottom, double sine, double cosine, float fx, float fy)
{
    if (pReference && IsSelectedAndEditable())
        RotateFrom(pReference, left, right, top, bottom, static_cast<float>(sine), static_cast<float>(cosine), fx,
                   fy);
}

namespace {

// Runs a transform on the shape itself, or on its symbol's drawing with the
// drawing's state from before the edit.
template <typename Fn>
void TransformThroughSymbol(ShapeByFrame* pShape, ShapeByFrame* pReference, ShapeByFrame* pMaster,
                            CGlyphHolder* pHolder, Fn fn)
{
    if (!pShape->IsNonText()) {
        if (pReference)
            fn(pShape, pReference);
        return;
    }
    ShapeByFrame* pSnapshot = HolderSnapshot(pHolder);
    if (pMaster == nullptr || pSnapshot == nullptr)
        return;
    if (pShape->IsSelected())
        pMaster->Select();
    fn(pMaster, pSnapshot);
    pMaster->Deselect();
}

} // namespace

BOOL ShapeByFrame::AskSymbolChange()
{
    QxEditStyleState& style = QxEditStyle();
    if (!style.bContinue)
        return 0;
    if (!style.bAsked && style.bAskSymbolChange && !QxMainWindow().bEditingButtonMovie) {
        style.bAsked = 1;
        if (QxRunReport().Tell(QxLoadText(2176), MB_YESNO | MB_ICONQUESTION) != IDYES) {
            style.bContinue = 0;
            return 0;
        }
        style.bContinue = 1;
    }
    return 1;
}

ShapeByFrame* ShapeByFrame::TakeSymbolMaster()
{
    if (!AskSymbolChange())
        return nullptr;
    CGlyphHolder* pHolder = m_pParent ? m_pParent->GetGlyphHolder() : nullptr;
    if (pHolder == nullptr || pHolder->m_bChangedOnce)
        return nullptr;
    pHolder->m_bChangedOnce = 1;
    return pHolder->GetCurrentShape();
}

ShapeByFrame* ShapeByFrame::StyleTarget()
{
    if (!IsSelectedAndEditable())
        return nullptr;
    if (IsSwf() || IsFlvSprite() || IsGifSprite() || IsImported3DSprite() || IsMovieClip() || IsComponent())
        return nullptr;
    return IsNonText() ? TakeSymbolMaster() : this;
}

#define QX_SYMBOL_TRANSFORM(call)                                                                              \
    if (!TakesTransform() || IsSwf() || IsFlvSprite() || IsGifSprite() || IsImported3DSprite() || IsMovieClip() \
        || IsComponent())                                                                                      \
        return;                                                                                                \
    ShapeByFrame* pMaster = IsNonText() ? TakeSymbolMaster() : nullptr;                                        \
    TransformThroughSymbol(this, pReference, pMaster, m_pParent ? m_pParent->GetGlyphHolder() : nullptr,      \
                           [&](ShapeByFrame* pTarget, ShapeByFrame* pFrom) { pTarget->call; })

void ShapeByFrame::SlantFromReference(ShapeByFrame* pReference, float a, float b, float c, float d, float e,
                                      float f, float g, float h)
{
    if (!TakesTransform() || IsSwf() || IsFlvSprite() || IsGifSprite() || IsImported3DSprite() || IsMovieClip()
        || IsComponent())
        return;
    ShapeByFrame* pMaster = IsNonText() ? TakeSymbolMaster() : nullptr;
    TransformThroughSymbol(this, pReference, pMaster, m_pParent ? m_pParent->GetGlyphHolder() : nullptr,
                           [&](ShapeByFrame* pTarget, ShapeByFrame* pFrom) {
                               // An instance slants its symbol's drawing as it shows it.
                               if (pTarget != this)
                                   SkewDrawingFrom(pTarget, pFrom, a, b, c, d, e, f, g, h);
                               else
                                   pTarget->SkewFrom(pFrom, a, b, c, d, e, f, g, h);
                           });
}

void ShapeByFrame::PerspectiveFromReference(ShapeByFrame* pReference, float a, float b, float c, float d, float e,
                                            float f, float g, float h, float l, float m)
{
    if (!TakesTransform() || IsSwf() || IsFlvSprite() || IsGifSprite() || IsImported3DSprite() || IsMovieClip()
        || IsComponent())
        return;
    ShapeByFrame* pMaster = IsNonText() ? TakeSymbolMaster() : nullptr;
    TransformThroughSymbol(this, pReference, pMaster, m_pParent ? m_pParent->GetGlyphHolder() : nullptr,
                           [&](ShapeByFrame* pTarget, ShapeByFrame* pFrom) {
                               // An instance puts its symbol's drawing in perspective as it shows it.
                               if (pTarget != this)
                                   TaperDrawingFrom(pTarget, pFrom, a, b, c, d, e, f, g, h, l, m);
                               else
                                   pTarget->TaperFrom(pFrom, a, b, c, d, e, f, g, h, l, m);
                           });
}

void ShapeByFrame::ScaleGradientFromReference(ShapeByFrame* pReference, float a, float b, float c, float d,
                                              float e, float f, float g, float h)
{
    QX_SYMBOL_TRANSFORM(ScaleGradientWithShape(pFrom, a, b, c, d, e, f, g, h));
}

void ShapeByFrame::ScaleBitmapFillFromReference(ShapeByFrame* pReference, float a, float b, float c, float d,
                                                float e, float f, float g, float h)
{
    QX_SYMBOL_TRANSFORM(ScaleBitmapFillWithShape(pFrom, a, b, c, d, e, f, g, h));
}

void ShapeByFrame::ReshapeGradientFromReference(ShapeByFrame* pReference, float left, float right, float top,
                                                float bottom, double sine, double cosine, float fx, float fy)
{
    (void)left;
    (void)right;
    (void)top;
    (void)bottom;
    QX_SYMBOL_TRANSFORM(
        RotateGradientWithShape(pFrom, static_cast<float>(sine), static_cast<float>(cosine), fx, fy));
}

void ShapeByFrame::RotateBitmapFillFromReference(ShapeByFrame* pReference, float left, float right, float top,
                                                 float bottom, double sine, double cosine, float fx, float fy)
{
    QX_SYMBOL_TRANSFORM(RotateBitmapFillWithShape(pFrom, left, right, top, bottom, static_cast<float>(sine),
                                                  static_cast<float>(cosine), fx, fy));
}

void ShapeByFrame::ShiftBitmapFillFromReference(ShapeByFrame* pReference, float dx, float dy)
{
    QX_SYMBOL_TRANSFORM(MoveBitmapFillWithShape(pFrom, dx, dy));
}

#undef QX_SYMBOL_TRANSFORM

// ---------------------------------------------------------------------------
// Style edits

void ShapeByFrame::ApplyCurrentBorderColor()
{
    ShapeByFrame* pTarget = StyleTarget();
    if (pTarget == nullptr)
        return;
    const QxEditStyleState& style = QxEditStyle();
    pTarget->SetBorderColor(style.crBorder);
    pTarget->SetBorderTransparency(style.nBorderTransparency);
}

void ShapeByFrame::ApplyCurrentBorderWidth()
{
    ShapeByFrame* pTarget = StyleTarget();
    if (pTarget == nullptr)
        return;
    const QxEditStyleState& style = QxEditStyle();
    if (RefuseInvisibleOutline(pTarget, style))
        return;
    pTarget->SetBorderThickness(style.nBorderThickness);
    pTarget->SetStrokeScale(style.fBorderScale);
}

void ShapeByFrame::ApplyCurrentBorderStyle()
{
    ShapeByFrame* pTarget = StyleTarget();
    if (pTarget == nullptr)
        return;
    const QxEditStyleState& style = QxEditStyle();
    if (RefuseInvisibleOutline(pTarget, style))
        return;
    pTarget->SetBosValue(style.nBorderStyle);
    pTarget->SetT2Value(style.nBorderThickness2);
}

int ShapeByFrame::SetBitmapFill(CShapeBitmap* pBitmap, float scaleX, float scaleY, float skew0, float skew1,
                                float offsetX, float offsetY)
{
    if (!IsSelectedAndEditable())
        return 0;
    // Text takes no image fill either.
    if (IsText() || IsSwf() || IsFlvSprite() || IsGifSprite() || IsImported3DSprite() || IsMovieClip() || IsComponent())
        return 1;
    ShapeByFrame* pTarget = this;
    if (IsNonText()) {
        CGlyphHolder* pHolder = m_pParent->GetGlyphHolder();
        ShapeByFrame* pMaster = pHolder ? pHolder->GetCurrentShape() : nullptr;
        const BOOL bSame = pMaster && pMaster->GetParentShape() && pMaster->GetParentShape()->GetShapeBitmap() == pBitmap;
        if (bSame) {
            // The drawing already has this bitmap: no question, once per edit.
            if (pHolder->m_bChangedOnce)
                return 0;
            pHolder->m_bChangedOnce = 1;
        } else {
            pMaster = TakeSymbolMaster();
        }
        pTarget = pMaster;
    }
    if (pTarget == nullptr || pTarget->GetParentShape() == nullptr)
        return 0;
    pTarget->GetParentShape()->SetShapeBitmap(pBitmap);
    SetBodyTransparency(QxEditStyle().nBodyTransparency);
    pTarget->SetGradient(nullptr);
    pTarget->SetBitmapScaleX(scaleX);
    pTarget->SetBitmapScaleY(scaleY);
    pTarget->SetBitmapSkew0(skew0);
    pTarget->SetBitmapSkew1(skew1);
    float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
    pTarget->GetBoundsF(left, top, right, bottom, CPoint(0, 0), 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
    pTarget->SetBitmapTx(offsetX + left);
    pTarget->SetBitmapTy(offsetY + top);
    return 1;
}

void ShapeByFrame::SetGradientFill(const CGradient* pGradient)
{
    // Text keeps its colour: it takes no gradient.
    if (IsText())
        return;
    ShapeByFrame* pTarget = StyleTarget();
    if (pTarget == nullptr || pGradient == nullptr)
        return;
    if (pTarget->GetParentShape())
        pTarget->GetParentShape()->SetShapeBitmap(nullptr);
    pTarget->SetGradient(pGradient->Clone());
    SetBodyTransparency(0);
}

void ShapeByFrame::PrepareFillColorChange(BOOL* pFlag)
{
    if (!IsSelectedAndEditable() || !IsNonText())
        return;
    CGlyphHolder* pHolder = m_pParent->GetGlyphHolder();
    ShapeByFrame* pMaster = pHolder ? pHolder->GetCurrentShape() : nullptr;
    const BOOL bGradient = pMaster && pMaster->GetGradient();
    if (bGradient || m_pParent->GetShapeBitmap()) {
        m_pParent->m_bMarked = 1;
        *pFlag = 1;
    }
}

void ShapeByFrame::ApplyCurrentFillColor(BOOL bFlag)
{
    if (!IsSelectedAndEditable())
        return;
    if (IsSwf() || IsFlvSprite() || IsGifSprite() || IsImported3DSprite() || IsMovieClip() || IsComponent())
        return;
    const QxEditStyleState& style = QxEditStyle();
    if (IsNonText()) {
        if (!style.bContinue)
            return;
        SetBodyColor(style.crBody);
        SetBodyTransparency(style.nBodyTransparency);
        if (!bFlag)
            return;
        if (ShapeByFrame* pMaster = TakeSymbolMaster()) {
            pMaster->SetGradient(nullptr);
            if (pMaster->GetParentShape())
                pMaster->GetParentShape()->SetShapeBitmap(nullptr);
        }
        return;
    }
    SetBodyColor(style.crBody);
    SetBodyTransparency(style.nBodyTransparency);
    SetGradient(nullptr);
    m_pParent->SetShapeBitmap(nullptr);
}

void ShapeByFrame::TurnFillOn()
{
    if (ShapeByFrame* pTarget = StyleTarget())
        pTarget->SetFilled();
}

void ShapeByFrame::TurnFillOff()
{
    ShapeByFrame* pTarget = StyleTarget();
    if (pTarget == nullptr)
        return;
    if (pTarget->IsSymbolInstance() || pTarget->GetBorderThickness() != 0)
        pTarget->SetUnfilled();
    else
        QxRunReport().Tell(QxLoadText(2794), MB_OK, ReportSeverity::kWarning);
}

void ShapeByFrame::SetDropShadow(BYTE bOn, int x, int y, COLORREF color, int transparency)
{
    if (!IsSelectedAndEditable())
        return;
    m_pParent->SetShadow(bOn ? 1 : 0);
    m_pParent->SetShadowX(x);
    m_pParent->SetShadowY(y);
    m_pParent->SetShadowColor(color);
    m_pParent->SetShadowTransparency(transparency);
}

void ShapeByFrame::DeleteFlaggedVertices(BOOL* pAllDeleted)
{
    if (!IsEditable())
        return;
    for (int i = GetVertexCount() - 1; i >= 0; --i) {
        CVertexByFrame* pVertex = GetVertex(i);
        if (pVertex == nullptr || !pVertex->IsFlagged())
            continue;
        ShapeByFrame* pTarget = this;
        if (IsNonText()) {
            pTarget = TakeSymbolMaster();
            if (pTarget == nullptr)
                return;
        }
        // A closed outline keeps three vertices, an open one two.
        const int count = pTarget->GetVertexCount();
        if ((pTarget->IsClosed() && count <= 3) || (!pTarget->IsClosed() && count < 3)) {
            *pAllDeleted = 0;
            continue;
        }
        // The removal takes the vertex's bone mappings with it.
        pTarget->RemoveVertex(i);
    }
}

void ShapeByFrame::ToggleFlaggedVertexKinds()
{
    if (!IsEditable())
        return;
    for (int i = GetVertexCount() - 1; i >= 0; --i) {
        CVertexByFrame* pVertex = GetVertex(i);
        if (pVertex == nullptr || !pVertex->IsControlFlagged())
            continue;
        if (IsNonText()) {
            if (ShapeByFrame* pMaster = TakeSymbolMaster())
                pMaster->ToggleVertexKind(pVertex->GetVertexParent());
        } else {
            // The vertex's bone mappings follow the new vertex.
            ToggleVertexKind(pVertex->GetVertexParent());
        }
    }
}

// ---------------------------------------------------------------------------
// Symbol marks and versions

void ShapeByFrame::ResetSymbolChangeMark()
{
    if (CGlyphHolder* pHolder = SymbolHolder(this))
        pHolder->m_bChangedOnce = 0;
}

void ShapeByFrame::ClearSymbolMarkIfInstance(BOOL* pFlag)
{
    if (CGlyphHolder* pHolder = SymbolHolder(this)) {
        pHolder->m_bChangedOnce = 0;
        *pFlag = 1;
    }
}

void ShapeByFrame::NewSymbolVersion(const CString& label)
{
    // One new state per symbol however many of its instances the frame shows;
    // the mark that keeps count is cleared again by the key frame.
    CGlyphHolder* pHolder = SymbolHolder(this);
    if (pHolder == nullptr || pHolder->m_bChangedOnce)
        return;
    pHolder->m_bChangedOnce = 1;
    pHolder->NewState(label);
}

// ---------------------------------------------------------------------------
// Skeleton upkeep

void ShapeByFrame::ForgetShapeInSkeleton(ShapeByFrame* pShape)
{
    CSkeleton* pSkeleton = GetSkeleton();
    if (pSkeleton == nullptr || pShape == nullptr)
        return;
    for (int i = pSkeleton->GetMappingCount() - 1; i >= 0; --i) {
        CBonesMapping* pMapping = pSkeleton->GetMapping(i);
        if (pMapping
            && (pMapping->m_pShape == pShape || pMapping->m_pBoneA == pShape || pMapping->m_pBoneB == pShape)) {
            pSkeleton->RemoveMapping(pMapping);
            delete pMapping;
        }
    }
    for (int j = 0; j < pSkeleton->GetJointCount(); ++j) {
        CSharedJoint* pJoint = pSkeleton->GetJoint(j);
        for (int p = pJoint ? pJoint->GetPointCount() - 1 : -1; p >= 0; --p) {
            if (pJoint->GetPoint(p)->pShape == pShape)
                pJoint->RemovePoint(p);
        }
    }
}

void ShapeByFrame::UnselectBonePoints()
{
    CSkeleton* pSkeleton = GetSkeleton();
    for (int i = 0; pSkeleton && i < pSkeleton->GetBoneCount(); ++i) {
        if (ShapeByFrame* pBone = pSkeleton->GetBone(i))
            pBone->ClearVertexAndControlFlags();
    }
}

