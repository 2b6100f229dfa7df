// Passes of a movie over all its key frames: the selection resets that the
// tools broadcast, the refreshes of cached values and of the key frames after
// edits and deletions, the paint of one key frame, the Create bones mode, the
// marking of the assets in use, the reloads of changed image and sound files,
// the per-shape resets of a definition, the clean-up in one call and the
// yes/no questions that decide the SWF version a movie needs.
#include "model/ZivMovie.h"

#include "actions/Action.h"
#include "common/Globals.h"
#include "import/ShapeBitmap.h"
#include "media/SwfSound.h"
#include "model/KeyFrame.h"
#include "model/ModelHost.h"
#include "model/Scene.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"
#include "model/SharedJoint.h"
#include "model/Skeleton.h"
#include "model/VertexByFrame.h"
#include "model/ZivProject.h"
#include "platform/File.h"
#include "text/fonts/GlyphHolder.h"

#include <algorithm>

namespace {

// Calls fn for every key frame of the list except the one given.
template <typename Fn>
void ForEachKeyFrame(const CTypedPtrArray<CObArray, CKeyFrame*>& frames, const CKeyFrame* pExcept, Fn fn)
{
    for (int i = 0; i < frames.GetSize(); ++i) {
        if (frames[i] && frames[i] != pExcept)
            fn(frames[i]);
    }
}

// Calls fn for the shape and, inside groups, for every member.
template <typename Fn>
void ForShapeAndMembers(ShapeByFrame* pShape, Fn fn)
{
    if (!pShape)
        return;
    fn(pShape);
    for (int i = 0; i < pShape->GetMemberCount(); ++i)
        ForShapeAndMembers(pShape->GetMember(i), fn);
}

// Calls fn for every current shape (and group member) of every key frame.
template <typename Fn>
void ForEachFrameShape(const CTypedPtrArray<CObArray, CKeyFrame*>& frames, Fn fn)
{
    ForEachKeyFrame(frames, nullptr, [&fn](CKeyFrame* pFrame) {
        for (int i = 0; i < pFrame->GetShapeCount(); ++i)
            ForShapeAndMembers(pFrame->GetShape(i), fn);
    });
}

// Clips, loaded SWF objects, videos, animated GIFs, imported 3D objects and
// components carry no fill of their own to place.
BOOL HasNoFillPlacement(const ShapeByFrame& shape)
{
    return shape.IsSwf() || shape.IsFlvSprite() || shape.IsGifSprite() || shape.IsImported3DSprite()
        || shape.IsMovieClip() || shape.IsComponent();
}

// The bitmap fill of the shape at scale 1 without skew, its origin at the
// top left of the shape's own bounds (float bounds, or integer bounds).
void ResetFillPlacement(ShapeByFrame& shape, BOOL bFloatBounds)
{
    shape.SetBitmapScaleX(1.0f);
    shape.SetBitmapScaleY(1.0f);
    shape.SetBitmapSkew0(0.0f);
    shape.SetBitmapSkew1(0.0f);
    float left = 0.0f, top = 0.0f;
    if (bFloatBounds) {
        float right = 0.0f, bottom = 0.0f;
        shape.GetBoundsF(left, top, right, bottom, CPoint(0, 0), 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
    } else {
        CRect bounds;
        shape.GetBounds(bounds, CPoint(0, 0), 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
        left = static_cast<float>(bounds.left);
        top = static_cast<float>(bounds.top);
    }
    shape.SetBitmapTx(left);
    shape.SetBitmapTy(top);
}

// The fills of the key frame's shapes (and group members) of any of the
// definitions placed again from their float bounds.
void PlaceFillsOf(const std::unordered_set<const CShapeParent*>& parents, CKeyFrame& frame)
{
    for (int i = 0; i < frame.GetShapeCount(); ++i)
        ForShapeAndMembers(frame.GetShape(i), [&parents](ShapeByFrame* pShape) {
            if (parents.count(pShape->GetParentShape()) != 0 && !HasNoFillPlacement(*pShape))
                ResetFillPlacement(*pShape, TRUE);
        });
}

// The glyph holder whose drawing a symbol instance shows, or none.
CGlyphHolder* SharedDrawingHolder(const ShapeByFrame& shape)
{
    if (!shape.IsNonText() || !shape.GetParentShape())
        return nullptr;
    return shape.GetParentShape()->GetGlyphHolder();
}

// Whether a vertex or control point of the shape is selected.
BOOL HasSelectedPoint(const ShapeByFrame& shape)
{
    for (int i = 0; i < shape.GetVertexCount(); ++i) {
        const CVertexByFrame* pVertex = shape.GetVertex(i);
        if (pVertex && (pVertex->IsFlagged() || pVertex->IsControlFlagged()))
            return TRUE;
    }
    return FALSE;
}

// Whether the state shape's definition fills with the bitmap.
BOOL StateUsesBitmap(const CModifiedGlyph* pState, const CShapeBitmap* pBitmap)
{
    const ShapeByFrame* pShape = pState ? pState->GetShape() : nullptr;
    return pShape && pShape->GetParentShape() && pShape->GetParentShape()->GetShapeBitmap() == pBitmap;
}

// Whether the file at the path, completed by the project, was written after
// the project's reference time.
BOOL IsFileNewerThanReference(const CZivProject* pDoc, const CString& fileName)
{
    if (!pDoc || fileName.IsEmpty())
        return FALSE;
    CString path = fileName;
    pDoc->MakeAbsolutePath(path);
    CFileStatus status;
    if (!CFile::GetStatus(path, status))
        return FALSE;
    return status.m_mtime > pDoc->m_ReferenceTime;
}

} // namespace

// ---------------------------------------------------------------------------
// Key-frame broadcasts

void CZivMovie::UnselectAllShapes()
{
    ForEachKeyFrame(m_KeyFrames, nullptr, [](CKeyFrame* pFrame) { pFrame->UnselectShapes(0); });
}

void CZivMovie::UnselectShapesInFrame(int index)
{
    if (index >= 0 && index < m_KeyFrames.GetSize() && m_KeyFrames[index])
        m_KeyFrames[index]->UnselectShapes(0);
}

void CZivMovie::UnselectShapesOutsideFrame(CKeyFrame* pFrame)
{
    ForEachKeyFrame(m_KeyFrames, pFrame, [](CKeyFrame* pOther) { pOther->UnselectShapes(0); });
}

void CZivMovie::UnselectPointsOutsideFrame(CKeyFrame* pFrame)
{
    if (m_KeyFrames.GetSize() == 0)
        return;
    for (int i = 0; i < m_GlyphHolders.GetSize(); ++i) {
        if (m_GlyphHolders[i])
            m_GlyphHolders[i]->m_bPointsFlag = 0;
    }
    for (int i = 0; pFrame && i < pFrame->GetShapeCount(); ++i) {
        ShapeByFrame* pShape = pFrame->GetShape(i);
        CGlyphHolder* pHolder = pShape ? SharedDrawingHolder(*pShape) : nullptr;
        if (pHolder && pHolder->GetCurrentShape() && HasSelectedPoint(*pHolder->GetCurrentShape()))
            pHolder->m_bPointsFlag = 1;
    }
    // The instances in the other frames show the same drawing: a symbol whose
    // points are selected in this frame keeps them.
    ForEachKeyFrame(m_KeyFrames, pFrame, [](CKeyFrame* pOther) {
        for (int i = 0; i < pOther->GetShapeCount(); ++i) {
            ShapeByFrame* pShape = pOther->GetShape(i);
            CGlyphHolder* pHolder = pShape ? SharedDrawingHolder(*pShape) : nullptr;
            if (pShape && !(pHolder && pHolder->m_bPointsFlag))
                pShape->UnselectInstancePoints();
        }
    });
}

void CZivMovie::UnselectBonePointsOutsideFrame(CKeyFrame* pFrame)
{
    ForEachKeyFrame(m_KeyFrames, pFrame, [](CKeyFrame* pOther) { pOther->UnselectBonePoints(); });
}

void CZivMovie::UnselectAllPoints()
{
    ForEachKeyFrame(m_KeyFrames, nullptr, [](CKeyFrame* pFrame) { pFrame->UnselectPoints(); });
}

void CZivMovie::UnselectAllBonePoints()
{
    ForEachKeyFrame(m_KeyFrames, nullptr, [](CKeyFrame* pFrame) { pFrame->UnselectBonePoints(); });
}

void CZivMovie::UnselectAllVertices()
{
    ForEachKeyFrame(m_KeyFrames, nullptr, [](CKeyFrame* pFrame) { pFrame->UnselectVertices(); });
}

void CZivMovie::UnselectAllControlPoints()
{
    ForEachKeyFrame(m_KeyFrames, nullptr, [](CKeyFrame* pFrame) { pFrame->UnselectControlPoints(); });
}

// ---------------------------------------------------------------------------
// Refresh broadcasts

namespace {

// Calls fn for every shape of the key frame, when there is one.
template <typename Fn>
void ForEachShapeOf(CKeyFrame* pFrame, Fn fn)
{
    for (int i = 0; pFrame && i < pFrame->GetShapeCount(); ++i) {
        if (ShapeByFrame* pShape = pFrame->GetShape(i))
            fn(pShape);
    }
}

} // namespace

void CZivMovie::ResetShapeCaches()
{
    // The tween builders number a definition's tweens from its counter.
    for (const auto* pList : {&m_ShapeParents, &m_BonesParents}) {
        for (int i = 0; i < pList->GetSize(); ++i) {
            if (CShapeParent* pParent = (*pList)[i])
                pParent->m_nTweenCounter = 0;
        }
    }
    ForEachShapeOf(GetCurrentKeyFrame(), [](ShapeByFrame* pShape) { pShape->ClearTweenLink(); });
}

// The effects keep no values between calls: only the shapes of the current
// key frame have something to drop.
void CZivMovie::ResetEffectCachesA()
{
    ForEachShapeOf(GetCurrentKeyFrame(), [](ShapeByFrame* pShape) { pShape->m_bTweenDone = 0; });
}

void CZivMovie::ResetEffectCachesB()
{
    ForEachShapeOf(GetCurrentKeyFrame(), [](ShapeByFrame* pShape) { pShape->ClearTweenLink(); });
}

void CZivMovie::UpdateAllFrames()
{
    ResetShapeCaches();
    UnselectAllShapes();
    if (CKeyFrame* pFrame = GetCurrentKeyFrame())
        pFrame->AttachShapesToDocument(QxProjectFileOfMovie(this));
}

void CZivMovie::UpdateAllFramesB()
{
    ResetEffectCachesA();
    UnselectAllVertices();
    if (CKeyFrame* pFrame = GetCurrentKeyFrame())
        pFrame->AttachShapesToDocument(QxProjectFileOfMovie(this));
    ResetEffectCachesB();
    UnselectAllControlPoints();
}

void CZivMovie::UpdateBonesFrames()
{
    // The bones definitions' effects keep nothing to clear.
    UnselectAllBonePoints();
    if (CKeyFrame* pFrame = GetCurrentKeyFrame())
        pFrame->AttachShapesToDocument(QxProjectFileOfMovie(this));
}

void CZivMovie::SetFramesValue(int value)
{
    ForEachKeyFrame(m_KeyFrames, nullptr, [value](CKeyFrame* pFrame) { pFrame->SetTweenCount(value); });
}

void CZivMovie::NotifyFrames()
{
    CZivProjectFile* pDoc = QxProjectFileOfMovie(this);
    ForEachKeyFrame(m_KeyFrames, nullptr, [pDoc](CKeyFrame* pFrame) { pFrame->AttachShapesToDocument(pDoc); });
}

void CZivMovie::RefreshKeyFrameItems()
{
    ForEachKeyFrame(m_KeyFrames, nullptr, [](CKeyFrame* pFrame) {
        pFrame->m_bContentChanged = 1;
        pFrame->m_bOverviewChanged = 1;
    });
}

void CZivMovie::AfterKeyFramesDeleted()
{
    ResetCachedFrames();
    MarkFramesChanged();
    MarkDocumentModified();
    // The key frames left over after the other scenes are the current
    // scene's; only the movie whose scenes the document shows has them.
    CZivProject* pDoc = m_pDocument;
    if (!pDoc || pDoc->GetCurrentMovie() != this || !pDoc->UsesScenes())
        return;
    int others = 0;
    for (int i = 0; i < pDoc->GetSceneCount(); ++i) {
        const CScene* pScene = pDoc->GetScene(i);
        if (pScene && i != pDoc->GetCurrentScene())
            others += pScene->GetFrameCount();
    }
    pDoc->SetCurrentSceneFrameCount(std::max(GetKeyFrameCount() - others, 0));
}

void CZivMovie::PrepareSecondFrames()
{
    if (!m_bMainMovie)
        return;
    CZivProjectFile* pDoc = QxProjectFileOfMovie(this);
    ForEachKeyFrame(m_AltKeyFrames, nullptr, [pDoc](CKeyFrame* pFrame) { pFrame->AttachShapesToDocument(pDoc); });
}

// ---------------------------------------------------------------------------
// Create bones mode

namespace {

// The main window's current key frame, kept in step with the state the
// model reads.
void SetMainWindowFrame(int index)
{
    QxMainWindow().nCurrentKeyFrame = index;
    QxModelHost().SetMainWindowKeyFrame(index);
}

} // namespace

CMainFrame* CZivMovie::EnterBonesCreation()
{
    for (int i = 0; i < m_ParkedKeyFrames.GetSize(); ++i)
        delete m_ParkedKeyFrames[i];
    m_ParkedKeyFrames.RemoveAll();
    for (int i = 0; i < m_KeyFrames.GetSize(); ++i)
        m_ParkedKeyFrames.Add(m_KeyFrames[i]);
    m_KeyFrames.RemoveAll();
    CModelHost& host = QxModelHost();
    const int current = host.HasMainWindow() ? host.MainWindowKeyFrame() : QxMainWindow().nCurrentKeyFrame;
    if (m_pDocument)
        m_pDocument->m_nParkedFrame = current;
    SetMainWindowFrame(0);
    return host.MainWindow();
}

void CZivMovie::LeaveBonesCreation()
{
    CKeyFrame* pPose = m_KeyFrames.GetSize() > 0 ? m_KeyFrames[0] : nullptr;
    if (pPose && pPose->GetShapeCount() > 1 && m_pDocument && m_pDocument->IsButtonMovie())
        return;
    CModelHost& host = QxModelHost();
    if (host.IsBonesFrameFilled())
        BuildSkeletonFromFrame();
    // Without a new bones shape the pose frame is dropped as well: only the
    // parked frames come back.
    for (int i = 0; i < m_KeyFrames.GetSize(); ++i)
        delete m_KeyFrames[i];
    m_KeyFrames.RemoveAll();
    for (int i = 0; i < m_ParkedKeyFrames.GetSize(); ++i)
        m_KeyFrames.Add(m_ParkedKeyFrames[i]);
    m_ParkedKeyFrames.RemoveAll();
    const int remembered = m_pDocument ? m_pDocument->m_nParkedFrame : 0;
    SetMainWindowFrame(remembered);
    if (m_pDocument)
        m_pDocument->m_nParkedFrame = 0;
    host.EndBonesShape();
}

namespace {

// The skeleton takes copies of the pose frame's joints and, as bones, clones
// of its shapes whose positions have moved into their vertices; the joints
// are re-pointed to the clones.
void BuildSkeleton(CSkeleton& skeleton, const CKeyFrame& pose)
{
    skeleton.Clear();
    for (int j = 0; j < pose.GetJointCount(); ++j) {
        if (CSharedJoint* pJoint = pose.GetJoint(j))
            skeleton.AddJoint(pJoint->Clone());
    }
    for (int i = 0; i < pose.GetShapeCount(); ++i) {
        ShapeByFrame* pPosed = pose.GetShape(i);
        ShapeByFrame* pBone = pPosed ? pPosed->CloneFrame() : nullptr;
        if (!pBone)
            continue;
        const float x = pBone->GetX();
        const float y = pBone->GetY();
        pBone->SetXTranslate(0.0f);
        pBone->SetYTranslate(0.0f);
        for (int v = 0; v < pBone->GetVertexCount(); ++v) {
            CVertexByFrame* pVertex = pBone->GetVertex(v);
            if (!pVertex)
                continue;
            pVertex->SetX(pVertex->GetX() + x);
            pVertex->SetY(pVertex->GetY() + y);
            pVertex->SetXControl(pVertex->GetXControl() + x);
            pVertex->SetYControl(pVertex->GetYControl() + y);
        }
        skeleton.AddBone(pBone);
        for (int j = 0; j < skeleton.GetJointCount(); ++j) {
            CSharedJoint* pJoint = skeleton.GetJoint(j);
            for (int p = 0; pJoint && p < pJoint->GetPointCount(); ++p) {
                CBonesPoint* pPoint = pJoint->GetPoint(p);
                if (!pPoint || pPoint->pShape != pPosed)
                    continue;
                pPoint->pShape = pBone;
                pPoint->pVertex = pPoint->pVertex ? pBone->FindVertexOfParent(pPoint->pVertex->GetVertexParent())
                                                  : nullptr;
            }
        }
    }
}

} // namespace

void CZivMovie::BuildSkeletonFromFrame()
{
    ShapeByFrame* pBonesShape = QxModelHost().BonesShape();
    CSkeleton* pSkeleton = pBonesShape ? pBonesShape->GetSkeleton() : nullptr;
    if (pSkeleton && m_KeyFrames.GetSize() > 0 && m_KeyFrames[0])
        BuildSkeleton(*pSkeleton, *m_KeyFrames[0]);
    for (int i = 0; i < m_KeyFrames.GetSize(); ++i)
        delete m_KeyFrames[i];
    m_KeyFrames.RemoveAll();
}

// ---------------------------------------------------------------------------
// Assets in use, reloads and per-shape passes

void CZivMovie::MarkUsedObjects()
{
    const int mode = QxModelHost().ButtonStateMode();
    if (m_pDocument && !m_pDocument->m_bInitialising && (mode == 1 || mode == 2))
        return;

    for (int i = m_ShapeParents.GetSize() - 1; i >= 0; --i) {
        CShapeParent* pParent = m_ShapeParents[i];
        if (!pParent)
            continue;
        pParent->m_bUsed = 1;
        int count = 0;
        ForEachKeyFrame(m_KeyFrames, nullptr,
                        [pParent, &count](CKeyFrame* pFrame) { pFrame->CountParentUsesInFrame(pParent, count); });
        if (count == 0)
            pParent->m_bUsed = 0;
    }

    for (int i = m_SymbolGlyphParents.GetSize() - 1; i >= 0; --i) {
        CShapeParent* pParent = m_SymbolGlyphParents[i];
        if (!pParent)
            continue;
        pParent->m_bUsed = 1;
        int count = 0;
        for (int h = 0; h < m_GlyphHolders.GetSize(); ++h) {
            const CGlyphHolder* pHolder = m_GlyphHolders[h];
            for (int s = 0; pHolder && s < pHolder->GetStateCount(); ++s) {
                const CModifiedGlyph* pState = pHolder->GetState(s);
                if (pState && pState->GetShape() && pState->GetShape()->GetParentShape() == pParent)
                    ++count;
            }
        }
        if (count == 0)
            pParent->m_bUsed = 0;
    }

    for (int i = m_ShapeBitmaps.GetSize() - 1; i >= 0; --i) {
        CShapeBitmap* pBitmap = m_ShapeBitmaps[i];
        if (!pBitmap)
            continue;
        pBitmap->m_bUsed = 1;
        int count = 0;
        for (int p = 0; p < m_ShapeParents.GetSize(); ++p) {
            const CShapeParent* pParent = m_ShapeParents[p];
            if (!pParent || !pParent->m_bUsed)
                continue;
            if (pParent->GetShapeBitmap() == pBitmap)
                ++count;
            const CGlyphHolder* states[] = {pParent->GetGlyphHolder(), pParent->GetOverState(),
                                            pParent->GetDownState()};
            for (const CGlyphHolder* pHolder : states) {
                for (int s = 0; pHolder && s < pHolder->GetStateCount(); ++s) {
                    if (StateUsesBitmap(pHolder->GetState(s), pBitmap))
                        ++count;
                }
            }
        }
        if (count == 0)
            pBitmap->m_bUsed = 0;
    }

    for (int i = m_Sounds.GetSize() - 1; i >= 0; --i) {
        CSwfSound* pSound = m_Sounds[i];
        if (!pSound)
            continue;
        pSound->m_bUsed = 1;
        int count = 0;
        ForEachKeyFrame(m_KeyFrames, nullptr,
                        [pSound, &count](CKeyFrame* pFrame) { pFrame->CountSoundUses(pSound, count); });
        for (const auto* pList : {&m_ShapeParents, &m_SymbolGlyphParents}) {
            for (int p = 0; p < pList->GetSize(); ++p) {
                const CShapeParent* pParent = (*pList)[p];
                if (!pParent || !pParent->m_bUsed)
                    continue;
                for (const CSwfSound* pState : {pParent->GetUpSound(), pParent->GetOverSound(), pParent->GetDownSound()}) {
                    if (pState == pSound)
                        ++count;
                }
            }
        }
        if (count == 0)
            pSound->m_bUsed = 0;
    }
}

namespace {

// The project whose changed files are read again: only one open in a
// document (a project on its own keeps what it has).
const CZivProject* ReloadingProject(CZivProject* pProject)
{
    return QxProjectFileOf(pProject) ? pProject : nullptr;
}

} // namespace

void CZivMovie::ReloadChangedBitmaps()
{
    const CZivProject* pProject = ReloadingProject(m_pDocument);
    for (int i = 0; i < m_ShapeBitmaps.GetSize(); ++i) {
        CShapeBitmap* pBitmap = m_ShapeBitmaps[i];
        if (pBitmap && pBitmap->IsFileNewer(pProject))
            pBitmap->LoadImage(pProject, 1, 1, 0);
    }
}

void CZivMovie::ReloadChangedSounds()
{
    const CZivProject* pProject = ReloadingProject(m_pDocument);
    for (int i = 0; i < m_Sounds.GetSize(); ++i) {
        CSwfSound* pSound = m_Sounds[i];
        if (pSound && IsFileNewerThanReference(pProject, pSound->GetFileName()))
            pSound->Load(pProject, 1);
    }
}

void CZivMovie::ForEachShapeInFrames(CShapeParent* pParent)
{
    if (!pParent)
        return;
    ForEachFrameShape(m_KeyFrames, [pParent](ShapeByFrame* pShape) {
        if (pShape->GetParentShape() == pParent && !HasNoFillPlacement(*pShape))
            ResetFillPlacement(*pShape, TRUE);
    });
}

void CZivMovie::ForEachShapeInFrames(const std::unordered_set<const CShapeParent*>& parents, const CKeyFrame* pExcept)
{
    if (parents.empty())
        return;
    ForEachKeyFrame(m_KeyFrames, pExcept, [&parents](CKeyFrame* pFrame) { PlaceFillsOf(parents, *pFrame); });
}

BOOL CZivMovie::ForEachShapeInFrame(const std::unordered_set<const CShapeParent*>& parents, const CKeyFrame* pFrame)
{
    for (int i = 0; i < m_KeyFrames.GetSize(); ++i) {
        if (m_KeyFrames[i] && m_KeyFrames[i] == pFrame) {
            PlaceFillsOf(parents, *m_KeyFrames[i]);
            return TRUE;
        }
    }
    return FALSE;
}

void CZivMovie::UpgradeOldFrameShapes()
{
    // Projects before version 18 did not keep the fill placement of the
    // n-sided shapes.
    if (!m_pDocument || m_pDocument->m_nFileVersionRead >= 18)
        return;
    ForEachFrameShape(m_KeyFrames, [](ShapeByFrame* pShape) {
        if (pShape->IsNSided())
            ResetFillPlacement(*pShape, FALSE);
    });
}

void CZivMovie::TidyUp()
{
    PurgeUnusedVertexParents();
    DeleteUnreferencedObjects();
    MergeDuplicateSounds();
    MergeDuplicateFonts();
    MergeDuplicateBitmaps();
}

// ---------------------------------------------------------------------------
// Feature queries: the first definition that has the feature answers yes

namespace {

template <typename Fn>
BOOL AnyParent(const QxSlotList<CShapeParent>& parents, Fn fn)
{
    for (int i = 0; i < parents.GetSize(); ++i) {
        if (parents[i] && fn(*parents[i]))
            return TRUE;
    }
    return FALSE;
}

template <typename Owner>
BOOL HasScriptAction(const Owner& owner)
{
    for (int a = 0; a < owner.GetActionCount(); ++a) {
        const CAction* pAction = owner.GetAction(a);
        if (pAction && pAction->IsScript())
            return TRUE;
    }
    return FALSE;
}

} // namespace

BOOL CZivMovie::HasScriptActions() const
{
    for (int i = 0; i < m_KeyFrames.GetSize(); ++i) {
        if (m_KeyFrames[i] && HasScriptAction(*m_KeyFrames[i]))
            return TRUE;
    }
    return AnyParent(m_ShapeParents, [](const CShapeParent& p) { return HasScriptAction(p); });
}

BOOL CZivMovie::HasHtmlTextField() const
{
    return AnyParent(m_ShapeParents, [](const CShapeParent& p) { return p.IsTextField() && p.GetFieldHtml(); });
}

BOOL CZivMovie::HasScrollingTextField() const
{
    return AnyParent(m_ShapeParents, [](const CShapeParent& p) { return p.IsTextField() && p.GetFieldScrollBar(); });
}

BOOL CZivMovie::HasMotionScript() const
{
    return AnyParent(m_ShapeParents, [](const CShapeParent& p) { return p.HasMotionScriptFlag(); });
}

BOOL CZivMovie::HasParentWithValue(int version) const
{
    return AnyParent(m_ShapeParents, [version](const CShapeParent& p) { return p.HasMotionScriptForVersion(version); });
}

BOOL CZivMovie::HasFilterBlendOrCaching() const
{
    return AnyParent(m_ShapeParents, [](const CShapeParent& p) {
        return p.HasFilterFlag() || p.GetBlendMode() > 1 || p.IsCachedAsBitmap();
    });
}

BOOL CZivMovie::HasVersion10Filter() const
{
    return AnyParent(m_ShapeParents, [](const CShapeParent& p) { return p.HasFilterV10Flag(); });
}

BOOL CZivMovie::HasVersion6Component() const
{
    return AnyParent(m_ShapeParents, [](const CShapeParent& p) { return p.IsVersion6Component(); });
}

BOOL CZivMovie::FindVersion9Feature(BOOL& bComponent, BOOL& bAnimatedGif, BOOL& bImported3D,
                                    BOOL& bMotionScript) const
{
    return AnyParent(m_ShapeParents, [&](const CShapeParent& p) {
        BOOL* pFlag = nullptr;
        if (p.IsVersion9Component())
            pFlag = &bComponent;
        else if (p.IsGifClipParent())
            pFlag = &bAnimatedGif;
        else if (p.Is3DClipParent())
            pFlag = &bImported3D;
        else if (p.HasAS3MotionScriptForPlayer9())
            pFlag = &bMotionScript;
        if (pFlag)
            *pFlag = 1;
        return pFlag != nullptr;
    });
}

BOOL CZivMovie::HasVersion10MotionScript() const
{
    return AnyParent(m_ShapeParents, [](const CShapeParent& p) { return p.HasAS3MotionScriptForPlayer10(); });
}

BOOL CZivMovie::HasVersion10ComponentSkin() const
{
    const CZivProject* pProject = m_pDocument;
    return AnyParent(m_ShapeParents, [pProject](const CShapeParent& p) { return p.HasVersion10Skin(pProject); });
}

BOOL CZivMovie::HasTextFieldWithFont() const
{
    return AnyParent(m_ShapeParents, [](const CShapeParent& p) {
        return p.IsTextField() && p.GetFieldEmbedFlags() != 0;
    });
}

BOOL CZivMovie::HasVideoObject() const
{
    return AnyParent(m_ShapeParents, [](const CShapeParent& p) { return p.IsVideoClipParent(); });
}
