// Commands of the bones mode that work on the bones frame: Unjoin Shared
// Joints takes apart the joints that hold a selected point, View Bones
// Joints shows the joints of the bones on the canvas, and Add Basic Human
// Skeleton adds three ready bones (arms, head and spine, legs) joined at the
// shoulders and the hips, scaled to the height of the object being given
// bones and centred on it. Share Joints between Bones, the fourth, chooses
// a canvas tool (app/MainFrameBones.cpp).
#include "app/MainFrame.h"

#include "app/ZivDoc.h"
#include "model/BonesShape.h"
#include "model/KeyFrame.h"
#include "model/ShapeByFrame.h"
#include "model/SharedJoint.h"
#include "model/VertexByFrame.h"
#include "model/VertexParent.h"
#include "model/ZivMovie.h"
#include "platform/StringTable.h"

#include <array>
#include <utility>

namespace {

constexpr UINT kUnjoin = 629, kViewBonesJoints = 633, kAddSkeleton = 634, kSelectMove = 32882;

using Point = std::pair<float, float>;

// The skeleton in its own units: 740 wide (x 0 to 740), 710 high (y -140
// to 570), its middle line at x 370.
constexpr std::array<Point, 11> kArms = {{{0, 0}, {40, 0}, {160, 0}, {260, 0}, {310, 0}, {370, -30},
                                          {430, 0}, {480, 0}, {580, 0}, {700, 0}, {740, 0}}};
constexpr std::array<Point, 7> kSpine = {{{370, -140}, {370, -60}, {370, -30}, {370, 80}, {370, 140},
                                          {370, 200}, {370, 260}}};
constexpr std::array<Point, 11> kLegs = {{{230, 570}, {260, 560}, {290, 550}, {290, 420}, {290, 260},
                                          {370, 260}, {450, 260}, {450, 420}, {450, 550}, {420, 560},
                                          {390, 570}}};
constexpr float kSkeletonHeight = 710.0f, kMiddleX = 370.0f, kMiddleY = 215.0f;

// A new bone on a new bones definition of the current movie, appended to
// the key frame; null when the frame does not take it.
CBonesByFrame* AppendBone(CZivDoc& doc, CKeyFrame& frame)
{
    CString name;
    doc.GetNewBonesName(name);
    auto* pDef = new CBonesShape(name);
    pDef->AssignNextLevelIn(doc.GetCurrentMovie());
    doc.AddBonesShapeParent(pDef);
    auto* pBone = new CBonesByFrame(pDef);
    if (!frame.InsertShape(pBone, frame.GetShapeCount())) {
        delete pBone;
        return nullptr;
    }
    return pBone;
}

// Appends the points [first, last) to the bone.
template <size_t N>
void AddPoints(CBonesByFrame* pBone, const std::array<Point, N>& points, size_t first, size_t last)
{
    for (size_t i = first; i < last && i < N; ++i)
        pBone->AddLineVertex(points[i].first, points[i].second, 0);
}

// The points left of the middle line turn the other way.
void MarkLeftSide(CBonesByFrame* pBone)
{
    for (int v = 0; v < pBone->GetVertexCount(); ++v) {
        CVertexByFrame* pVertex = pBone->GetVertex(v);
        CVertexParent* pParent = pVertex ? pVertex->GetVertexParent() : nullptr;
        if (pParent && pVertex->GetX() < kMiddleX)
            pParent->SetBoneOrientation(1);
    }
}

void AddJoint(CKeyFrame& frame, CBonesByFrame* pA, int nVertexA, CBonesByFrame* pB, int nVertexB)
{
    auto* pJoint = new CSharedJoint;
    pJoint->AddPoint(pA, pA->GetVertex(nVertexA));
    pJoint->AddPoint(pB, pB->GetVertex(nVertexB));
    frame.AddJoint(pJoint);
}

} // namespace

void CMainFrame::MapSkeletonCommands()
{
    MapCommand(kUnjoin, &CMainFrame::OnUnjoinSharedJoints);
    MapCommand(kViewBonesJoints, &CMainFrame::OnViewBonesJoints);
    MapUpdate(kViewBonesJoints, &CMainFrame::OnUpdateViewBonesJoints);
    MapCommand(kAddSkeleton, &CMainFrame::OnAddBasicHumanSkeleton);
}

BOOL CMainFrame::BeginJointCommand()
{
    if (m_bPlaying)
        return FALSE;
    EndCurrentMode(1, 0);
    m_bChangeAllInstances = 1;
    m_bAskedChangeAllInstances = 0;
    return HasObjectsInFrame();
}

void CMainFrame::OnUnjoinSharedJoints()
{
    if (!BeginJointCommand())
        return;
    CZivDoc* pDoc = GetDocument();
    if (CKeyFrame* pKey = pDoc ? pDoc->GetKeyFrame(m_nCurrentKeyFrame) : nullptr)
        pKey->UnjoinSelectedJoints();
    m_nCurrentTool = 0;
    SelectDefaultTool();
    PublishCanvasState();
    InvalidateView(TRUE);
}

void CMainFrame::OnViewBonesJoints()
{
    if (m_bPlaying)
        return;
    m_bViewBonesJoints = !m_bViewBonesJoints;
    PublishCanvasState();
    InvalidateView(TRUE);
}

void CMainFrame::OnUpdateViewBonesJoints(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!m_bPlaying && m_bBonesMode);
    pCmdUI->SetCheck(m_bViewBonesJoints ? 1 : 0);
}

void CMainFrame::OnAddBasicHumanSkeleton()
{
    if (m_bPlaying)
        return;
    CZivDoc* pDoc = GetDocument();
    CKeyFrame* pKey = pDoc ? pDoc->GetKeyFrame(m_nCurrentKeyFrame) : nullptr;
    // Without the object being given bones the skeleton has no size and no
    // place: the command is refused and nothing changes.
    if (!m_pBonesShape || !pKey)
        return;
    EndCurrentMode(1, 1);
    m_nCurrentOverlay = 0;
    m_bPointMode = 0;

    pKey->NewModFrame(0, AfxLoadStringOr(2454, "Add Skeleton"), 0);
    const int nFirstNew = pKey->GetShapeCount();

    CBonesByFrame* pArms = AppendBone(*pDoc, *pKey);
    if (pArms)
        AddPoints(pArms, kArms, 0, kArms.size());
    CBonesByFrame* pSpine = AppendBone(*pDoc, *pKey);
    if (pSpine) {
        AddPoints(pSpine, kSpine, 0, 3);
        if (pArms)
            AddJoint(*pKey, pArms, 5, pSpine, 2);   // the shoulders
        AddPoints(pSpine, kSpine, 3, kSpine.size());
    }
    CBonesByFrame* pLegs = AppendBone(*pDoc, *pKey);
    if (pLegs) {
        AddPoints(pLegs, kLegs, 0, 6);
        if (pSpine)
            AddJoint(*pKey, pSpine, 6, pLegs, 5);   // the hips
        AddPoints(pLegs, kLegs, 6, kLegs.size());
    }
    for (CBonesByFrame* pBone : {pArms, pSpine, pLegs})
        if (pBone)
            MarkLeftSide(pBone);

    // As high as the object and centred on it.
    float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
    m_pBonesShape->GetBoundsF(left, top, right, bottom, CPoint(0, 0), 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                              0);
    const float cx = (left + right) / 2.0f;
    const float cy = (top + bottom) / 2.0f;
    const float a = (bottom - top) / kSkeletonHeight;
    const float dx = cx - static_cast<float>(static_cast<int>(a * kMiddleX));
    const float dy = cy - static_cast<float>(static_cast<int>(a * kMiddleY));
    for (int i = nFirstNew; i < pKey->GetShapeCount(); ++i) {
        ShapeByFrame* pShape = pKey->GetShape(i);
        if (!pShape)
            continue;
        pShape->SetXTranslate(pShape->GetX() + dx);
        pShape->SetYTranslate(pShape->GetY() + dy);
        for (int v = 0; v < pShape->GetVertexCount(); ++v) {
            if (CVertexByFrame* pVertex = pShape->GetVertex(v)) {
                pVertex->SetX(pVertex->GetX() * a);
                pVertex->SetY(pVertex->GetY() * a);
            }
        }
    }
    RefreshObjectList(1);
    RefreshMovieOverview(1);
    PublishCanvasState();
    InvalidateView(TRUE);
    pDoc->SetModifiedFlag(TRUE);
    PostMessage(WM_COMMAND, kSelectMove, 0);
}
