// ShapeByFrame: the preset effects that the effect commands and the effects
// page of the timeline put on the objects of the current key frame. Each
// operation looks at its own shape (selected and editable, or its definition
// marked) and changes the effect lists of the definition: it adds an effect
// of a preset kind, changes the settings of every effect of a kind, or
// removes the first one. A group hands every operation to its members.
#include "model/ShapeByFrame.h"

#include "common/Globals.h"
#include "effects/Effect.h"
#include "effects/MotionScriptEffect.h"
#include "effects/SimpleTransition.h"
#include "effects/SpinRotateEffect.h"
#include "model/ModelHost.h"
#include "model/ShapeGroup.h"
#include "model/ShapeParent.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"

#include <algorithm>
#include <vector>

namespace {

void MarkModified()
{
    if (CZivProject* pProject = QxGetProject())
        pProject->SetModifiedFlag(TRUE);
}

// The transition kinds, each with its test and its maker.
enum class Kind { FadeIn, FadeOut, Expand, Shrink, ZoomIn, ZoomOut };

bool IsKind(const CEffect* e, Kind kind)
{
    switch (kind) {
    case Kind::FadeIn: return e->IsFadeIn();
    case Kind::FadeOut: return e->IsFadeOut();
    case Kind::Expand: return e->IsExpand();
    case Kind::Shrink: return e->IsShrink();
    case Kind::ZoomIn: return e->IsZoomIn();
    case Kind::ZoomOut: return e->IsZoomOut();
    }
    return false;
}

CEffect* MakeTransition(Kind kind)
{
    switch (kind) {
    case Kind::FadeIn: return new CFadeIn;
    case Kind::FadeOut: return new CFadeOut;
    case Kind::Expand: return new CExpand;
    case Kind::Shrink: return new CShrink;
    case Kind::ZoomIn: return new CZoomIn;
    case Kind::ZoomOut: return new CZoomOut;
    }
    return nullptr;
}

// Whether the definition has a transition that keeps a new one of the kind
// out: one of the same kind, or for a zoom the grow or shrink of its end.
bool HasBlockingTransition(const CShapeParent& parent, Kind kind)
{
    for (int i = 0; i < parent.GetTransitionCount(); ++i) {
        const CEffect* e = parent.GetTransition(i);
        if (!e)
            continue;
        if (IsKind(e, kind) || (kind == Kind::ZoomIn && e->IsExpand()) || (kind == Kind::ZoomOut && e->IsShrink()))
            return true;
    }
    return false;
}

// Removes and deletes the first entry that passes the test; answers the
// entries looked at.
template <class Test, class Remove>
int RemoveFirst(int count, CEffect* (*get)(const CShapeParent&, int), const CShapeParent& parent, Test test,
                Remove remove)
{
    for (int i = 0; i < count; ++i) {
        CEffect* e = get(parent, i);
        if (e && test(e)) {
            remove(e);
            MarkModified();
            return i + 1;
        }
    }
    return count;
}

CEffect* TransitionAt(const CShapeParent& p, int i) { return p.GetTransition(i); }
CEffect* SpinRotateAt(const CShapeParent& p, int i) { return p.GetSpinRotate(i); }
CEffect* MotionScriptAt(const CShapeParent& p, int i) { return p.GetMotionScript(i); }
CEffect* Effect3dAt(const CShapeParent& p, int i) { return p.Get3dEffect(i); }
CEffect* FilterAt(const CShapeParent& p, int i) { return p.GetFilterEffect(i); }
CEffect* FilterV10At(const CShapeParent& p, int i) { return p.GetFilterEffectV10(i); }
CEffect* CssEffectAt(const CShapeParent& p, int i) { return p.GetCssEffect(i); }
CEffect* TextillateAt(const CShapeParent& p, int i) { return p.GetTextillateEffect(i); }

bool Any(const CEffect*) { return true; }

// The selection guard: a selected, editable shape with a definition.
bool Selected(const ShapeByFrame& shape)
{
    return shape.IsSelectedAndEditable() && shape.GetParentShape();
}

// Every member of a group in turn; their answers added up.
template <class Fn>
int SumOverMembers(const CTypedPtrArray<CObArray, ShapeByFrame*>& members, Fn fn)
{
    int sum = 0;
    for (int i = 0; i < members.GetSize(); ++i) {
        if (ShapeByFrame* p = members.GetAt(i))
            sum += fn(p);
    }
    return sum;
}

} // namespace

// ---------------------------------------------------------------------------
// Adding

namespace {

// The shortfall of a definition's span (see GetEffectFrameShortfall), with
// the last key frame that holds it.
void EffectFrameShortfall(CZivProjectFile* pDoc, CShapeParent* pParent, int frames, int used, int& within, int& beyond,
                          int& last)
{
    within = 0;
    beyond = 0;
    last = -1;
    if (!pDoc || !pParent)
        return;
    CZivMovie* pMovie = QxCurrentMovieOf(QxProjectOf(pDoc));
    int count = 0, first = -1;
    if (pMovie)
        pMovie->GetShapeFrameRange(pParent, count, first, last, 0);
    if (count <= 0 || last < 0)
        return;
    const long long free = std::max(0LL, static_cast<long long>(count) - used);
    const long long missing = static_cast<long long>(frames) + 1 - free;
    if (missing <= 0)
        return;
    const long long movieFrames = pMovie->GetKeyFrameCount();
    const long long over = std::max(0LL, last + missing + 1 - movieFrames);
    beyond = static_cast<int>(over);
    within = static_cast<int>(std::max(0LL, missing - over));
}

// An added effect waiting for its key frames.
struct FrameRequest
{
    CShapeParent* pParent;
    int frames;
    int used;
    int bAddFrames;
};

// Carrying objects on and inserting key frames makes every key frame a new
// version of its shapes and drops the old ones, the shape that asked (and
// the group walking its members) among them. So the effects only note what
// they need, and the command makes the room after its walk over the shapes,
// in the order the effects were added.
std::vector<FrameRequest>& PendingFrameRequests()
{
    static std::vector<FrameRequest> requests;
    return requests;
}

void RequestRoomForEffect(CShapeParent* pParent, int frames, int used, int bAddFrames)
{
    PendingFrameRequests().push_back({pParent, frames, used, bAddFrames});
}

} // namespace

void ShapeByFrame::GetEffectFrameShortfall(CZivProjectFile* pDoc, int frames, int used, int& within, int& beyond) const
{
    int last = -1;
    EffectFrameShortfall(pDoc, m_pParent, frames, used, within, beyond, last);
}

void ShapeByFrame::MakeRoomForAddedEffects(CZivProjectFile* pDoc, CMainFrame* pMainFrame)
{
    std::vector<FrameRequest> requests;
    requests.swap(PendingFrameRequests());
    if (!pDoc || !pMainFrame)
        return;
    // Each request sees the key frames that the ones before it added.
    for (const FrameRequest& r : requests) {
        CZivMovie* pMovie = QxCurrentMovieOf(QxProjectOf(pDoc));
        if (!pMovie || pMovie->FindShapeParent(r.pParent) < 0)
            continue;
        int within = 0, beyond = 0, last = -1;
        EffectFrameShortfall(pDoc, r.pParent, r.frames, r.used, within, beyond, last);
        // The window that asked does the timeline's work.
        if (within > 0)
            QxModelHost().AfterKeyFramesChanged(last, within);
        if (beyond > 0 && r.bAddFrames)
            QxModelHost().InsertKeyFrames(last + within, beyond);
    }
}

namespace {

// Appends a transition of the kind with its settings to the shape's
// definition, unless one blocks it, and asks for room for it after the
// shape's last key frame. The key frames that the definition's start and
// end effects already take are counted before the new one joins them: the
// fades count the fades alone, the others every start and end effect.
int AddTransitionTo(const ShapeByFrame& shape, Kind kind, int frames, int bAddFrames, int percent)
{
    CShapeParent* pParent = shape.GetParentShape();
    if (!pParent || HasBlockingTransition(*pParent, kind))
        return 0;
    const bool bFade = kind == Kind::FadeIn || kind == Kind::FadeOut;
    const int used = bFade ? pParent->GetTransitionSpans() : pParent->GetEffectsEndFrame();
    CEffect* e = MakeTransition(kind);
    pParent->AddTransition(e);
    e->SetAddFrames(bAddFrames);
    e->SetFrameCount(frames);
    if (kind == Kind::ZoomIn || kind == Kind::ZoomOut)
        e->SetZoomPercent(percent);
    MarkModified();
    RequestRoomForEffect(pParent, frames, used, e->GetAddFrames());
    return 1;
}

} // namespace

#define QX_TRANSITION_ADDERS(Name, K)                                                                                  \
    int ShapeByFrame::Add##Name(int frames, int bAddFrames)                                                            \
    {                                                                                                                  \
        return Selected(*this) ? AddTransitionTo(*this, K, frames, bAddFrames, 0) : 0;              \
    }                                                                                                                  \
    int ShapeByFrame::Add##Name##IfMarked(int frames, int bAddFrames)                                                  \
    {                                                                                                                  \
        return m_pParent && m_pParent->m_bMarked ? AddTransitionTo(*this, K, frames, bAddFrames, 0) : 0;    \
    }
QX_TRANSITION_ADDERS(FadeIn, Kind::FadeIn)
QX_TRANSITION_ADDERS(FadeOut, Kind::FadeOut)
QX_TRANSITION_ADDERS(Expand, Kind::Expand)
QX_TRANSITION_ADDERS(Shrink, Kind::Shrink)
#undef QX_TRANSITION_ADDERS

int ShapeByFrame::AddZoomIn(int frames, int bAddFrames, int percent)
{
    return Selected(*this) ? AddTransitionTo(*this, Kind::ZoomIn, frames, bAddFrames, percent) : 0;
}

int ShapeByFrame::AddZoomOut(int frames, int bAddFrames, int percent)
{
    return Selected(*this) ? AddTransitionTo(*this, Kind::ZoomOut, frames, bAddFrames, percent) : 0;
}

int ShapeByFrame::AddZoomInIfMarked(int frames, int bAddFrames, int percent)
{
    return m_pParent && m_pParent->m_bMarked ? AddTransitionTo(*this, Kind::ZoomIn, frames, bAddFrames, percent)
                                             : 0;
}

int ShapeByFrame::AddZoomOutIfMarked(int frames, int bAddFrames, int percent)
{
    return m_pParent && m_pParent->m_bMarked ? AddTransitionTo(*this, Kind::ZoomOut, frames, bAddFrames, percent)
                                             : 0;
}

namespace {

bool HasSpinRotate(const CShapeParent& parent, bool bRotate)
{
    for (int i = 0; i < parent.GetSpinRotateCount(); ++i) {
        const CEffect* e = parent.GetSpinRotate(i);
        if (e && (bRotate ? e->IsRotate() : e->IsSpin()))
            return true;
    }
    return false;
}

int AddSpinTo(CShapeParent* pParent, int direction, int degrees)
{
    if (!pParent || HasSpinRotate(*pParent, false))
        return 0;
    CEffect* e = new CSpinEffect;
    pParent->AddSpinRotate(e);
    e->SetDirection(direction);
    e->SetDegrees(degrees);
    MarkModified();
    return 1;
}

// A rotate that turns during the first frames asks for room for them
// first; then, counted with its own first frames, for its last frames.
int AddRotateTo(const ShapeByFrame& shape, int direction, int degrees, int bFirst, int bLast, int bBetween,
                int firstFrames, int lastFrames, int bAddFrames)
{
    CShapeParent* pParent = shape.GetParentShape();
    if (!pParent || HasSpinRotate(*pParent, true))
        return 0;
    int used = pParent->GetEffectsEndFrame();
    CEffect* e = new CRotateEffect;
    pParent->AddSpinRotate(e);
    e->SetDirection(direction);
    e->SetDegrees(degrees);
    e->SetAllFramesFlag(bBetween);
    e->SetAddFrames(bAddFrames);
    MarkModified();
    e->SetInitialFramesFlag(bFirst);
    e->SetInitialFrameCount(firstFrames);
    if (bFirst)
        RequestRoomForEffect(pParent, firstFrames, used, e->GetAddFrames());
    used = pParent->GetEffectsEndFrame();
    e->SetFinalFramesFlag(bLast);
    e->SetFinalFrameCount(lastFrames);
    if (bLast)
        RequestRoomForEffect(pParent, lastFrames, used, e->GetAddFrames());
    return 1;
}

} // namespace

int ShapeByFrame::AddSpin(int direction, int degrees)
{
    return Selected(*this) ? AddSpinTo(m_pParent, direction, degrees) : 0;
}

int ShapeByFrame::AddSpinIfMarked(int direction, int degrees)
{
    return m_pParent && m_pParent->m_bMarked ? AddSpinTo(m_pParent, direction, degrees) : 0;
}

int ShapeByFrame::AddRotate(int direction, int degrees, int bFirst, int bLast, int bBetween, int firstFrames,
                            int lastFrames, int bAddFrames)
{
    if (!Selected(*this))
        return 0;
    return AddRotateTo(*this, direction, degrees, bFirst, bLast, bBetween, firstFrames, lastFrames, bAddFrames);
}

int ShapeByFrame::AddRotateIfMarked(int direction, int degrees, int bFirst, int bLast, int bBetween, int firstFrames,
                                    int lastFrames, int bAddFrames)
{
    if (!m_pParent || !m_pParent->m_bMarked)
        return 0;
    return AddRotateTo(*this, direction, degrees, bFirst, bLast, bBetween, firstFrames, lastFrames, bAddFrames);
}

// "None" in the preset lists: nothing to add.
int ShapeByFrame::AddPresetNone()
{
    return 0;
}

int ShapeByFrame::AddPresetNoneIfMarked()
{
    return 0;
}

// ---------------------------------------------------------------------------
// Changing the settings of every effect of a kind

namespace {

template <class Fn>
int EachTransitionOfKind(CShapeParent& parent, Kind kind, Fn fn)
{
    const int n = parent.GetTransitionCount();
    for (int i = 0; i < n; ++i) {
        CEffect* e = parent.GetTransition(i);
        if (e && IsKind(e, kind)) {
            fn(e);
            MarkModified();
        }
    }
    return n;
}

int SetTiming(CShapeParent* pParent, Kind kind, int frames, int bAddFrames)
{
    return EachTransitionOfKind(*pParent, kind, [&](CEffect* e) {
        e->SetFrameCount(frames);
        e->SetAddFrames(bAddFrames);
    });
}

int SetZoomTiming(CShapeParent* pParent, Kind kind, int frames, int percent, int bAddFrames)
{
    return EachTransitionOfKind(*pParent, kind, [&](CEffect* e) {
        e->SetFrameCount(frames);
        e->SetZoomPercent(percent);
        e->SetAddFrames(bAddFrames);
    });
}

template <class Fn>
int EachSpinRotate(CShapeParent& parent, bool bRotate, Fn fn)
{
    const int n = parent.GetSpinRotateCount();
    for (int i = 0; i < n; ++i) {
        CEffect* e = parent.GetSpinRotate(i);
        if (e && (bRotate ? e->IsRotate() : e->IsSpin())) {
            fn(e);
            MarkModified();
        }
    }
    return n;
}

} // namespace

int ShapeByFrame::SetFadeInTiming(int frames, int bAddFrames)
{
    return Selected(*this) ? SetTiming(m_pParent, Kind::FadeIn, frames, bAddFrames) : 0;
}

int ShapeByFrame::SetFadeOutTiming(int frames, int bAddFrames)
{
    return Selected(*this) ? SetTiming(m_pParent, Kind::FadeOut, frames, bAddFrames) : 0;
}

int ShapeByFrame::SetExpandTiming(int frames, int bAddFrames)
{
    return Selected(*this) ? SetTiming(m_pParent, Kind::Expand, frames, bAddFrames) : 0;
}

int ShapeByFrame::SetShrinkTiming(int frames, int bAddFrames)
{
    return Selected(*this) ? SetTiming(m_pParent, Kind::Shrink, frames, bAddFrames) : 0;
}

int ShapeByFrame::SetZoomInTiming(int frames, int percent, int bAddFrames)
{
    return Selected(*this) ? SetZoomTiming(m_pParent, Kind::ZoomIn, frames, percent, bAddFrames) : 0;
}

int ShapeByFrame::SetZoomOutTiming(int frames, int percent, int bAddFrames)
{
    return Selected(*this) ? SetZoomTiming(m_pParent, Kind::ZoomOut, frames, percent, bAddFrames) : 0;
}

int ShapeByFrame::SetSpinSettings(int direction, int degrees)
{
    if (!Selected(*this))
        return 0;
    return EachSpinRotate(*m_pParent, false, [&](CEffect* e) {
        e->SetDirection(direction);
        e->SetDegrees(degrees);
    });
}

int ShapeByFrame::SetRotateSettings(int direction, int degrees, int bFirst, int bLast, int bBetween, int firstFrames,
                                    int lastFrames, int bAddFrames)
{
    if (!Selected(*this))
        return 0;
    return EachSpinRotate(*m_pParent, true, [&](CEffect* e) {
        e->SetDirection(direction);
        e->SetDegrees(degrees);
        e->SetInitialFramesFlag(bFirst);
        e->SetFinalFramesFlag(bLast);
        e->SetAllFramesFlag(bBetween);
        e->SetInitialFrameCount(firstFrames);
        e->SetFinalFrameCount(lastFrames);
        e->SetAddFrames(bAddFrames);
    });
}

// ---------------------------------------------------------------------------
// Removing the first effect of a kind

int ShapeByFrame::RemoveMotionScript()
{
    if (!Selected(*this))
        return 0;
    CShapeParent* p = m_pParent;
    return RemoveFirst(p->GetMotionScriptCount(), MotionScriptAt, *p, Any,
                       [p](CEffect* e) { p->RemoveMotionScript(static_cast<CMotionScriptEffect*>(e)); });
}

int ShapeByFrame::Remove3dEffect()
{
    if (!Selected(*this))
        return 0;
    CShapeParent* p = m_pParent;
    return RemoveFirst(p->Get3dEffectCount(), Effect3dAt, *p, Any, [p](CEffect* e) { p->Remove3dEffect(e); });
}

int ShapeByFrame::RemoveFilter()
{
    if (!Selected(*this))
        return 0;
    CShapeParent* p = m_pParent;
    return RemoveFirst(p->GetFilterEffectCount(), FilterAt, *p, Any, [p](CEffect* e) { p->RemoveFilterEffect(e); });
}

int ShapeByFrame::RemoveFilterV10()
{
    if (!Selected(*this))
        return 0;
    CShapeParent* p = m_pParent;
    return RemoveFirst(p->GetFilterEffectV10Count(), FilterV10At, *p, Any,
                       [p](CEffect* e) { p->RemoveFilterEffectV10(e); });
}

int ShapeByFrame::RemoveCssEffect()
{
    if (!Selected(*this))
        return 0;
    CShapeParent* p = m_pParent;
    return RemoveFirst(p->GetCssEffectCount(), CssEffectAt, *p, Any, [p](CEffect* e) { p->RemoveCssEffect(e); });
}

int ShapeByFrame::RemoveTextillateEffect()
{
    if (!Selected(*this))
        return 0;
    CShapeParent* p = m_pParent;
    return RemoveFirst(p->GetTextillateEffectCount(), TextillateAt, *p, Any,
                       [p](CEffect* e) { p->RemoveTextillateEffect(e); });
}

namespace {

int RemoveTransitionOfKind(CShapeParent* p, Kind kind)
{
    return RemoveFirst(
        p->GetTransitionCount(), TransitionAt, *p, [kind](const CEffect* e) { return IsKind(e, kind); },
        [p](CEffect* e) { p->RemoveTransition(e); });
}

int RemoveSpinRotateOfKind(CShapeParent* p, bool bRotate)
{
    return RemoveFirst(
        p->GetSpinRotateCount(), SpinRotateAt, *p,
        [bRotate](const CEffect* e) { return bRotate ? e->IsRotate() : e->IsSpin(); },
        [p](CEffect* e) { p->RemoveSpinRotate(e); });
}

} // namespace

int ShapeByFrame::RemoveFadeIn() { return Selected(*this) ? RemoveTransitionOfKind(m_pParent, Kind::FadeIn) : 0; }
int ShapeByFrame::RemoveFadeOut() { return Selected(*this) ? RemoveTransitionOfKind(m_pParent, Kind::FadeOut) : 0; }
int ShapeByFrame::RemoveExpand() { return Selected(*this) ? RemoveTransitionOfKind(m_pParent, Kind::Expand) : 0; }
int ShapeByFrame::RemoveShrink() { return Selected(*this) ? RemoveTransitionOfKind(m_pParent, Kind::Shrink) : 0; }
int ShapeByFrame::RemoveZoomIn() { return Selected(*this) ? RemoveTransitionOfKind(m_pParent, Kind::ZoomIn) : 0; }
int ShapeByFrame::RemoveZoomOut() { return Selected(*this) ? RemoveTransitionOfKind(m_pParent, Kind::ZoomOut) : 0; }
int ShapeByFrame::RemoveSpin() { return Selected(*this) ? RemoveSpinRotateOfKind(m_pParent, false) : 0; }
int ShapeByFrame::RemoveRotate() { return Selected(*this) ? RemoveSpinRotateOfKind(m_pParent, true) : 0; }

int ShapeByFrame::RemoveDropShadow()
{
    // A shadow already off keeps its settings, and the document its state.
    if (!Selected(*this) || !m_pParent->HasShadow())
        return 0;
    m_pParent->SetShadow(0);
    MarkModified();
    return 1;
}

int ShapeByFrame::SetTextFieldValues(int v1, int v2, int v3, int v4, int v5, int v6, int v7, int v8, int v9, int v10,
                                     int v11, int v12, int v13, int v14)
{
    if (!Selected(*this) || !IsTextField())
        return 0;
    m_pParent->SetFieldScrollSettings(v1, v2, v3, v4, v5, v6, v7, v8, v9, v10, v11, v12, v13, v14);
    return 1;
}

// ---------------------------------------------------------------------------
// Groups: every member in turn, the answers added up

int CShapeGroup::AddFadeIn(int frames, int bAddFrames)
{
    return SumOverMembers(m_Members, [&](ShapeByFrame* p) { return p->AddFadeIn(frames, bAddFrames); });
}

int CShapeGroup::AddFadeOut(int frames, int bAddFrames)
{
    return SumOverMembers(m_Members, [&](ShapeByFrame* p) { return p->AddFadeOut(frames, bAddFrames); });
}

int CShapeGroup::AddExpand(int frames, int bAddFrames)
{
    return SumOverMembers(m_Members, [&](ShapeByFrame* p) { return p->AddExpand(frames, bAddFrames); });
}

int CShapeGroup::AddShrink(int frames, int bAddFrames)
{
    return SumOverMembers(m_Members, [&](ShapeByFrame* p) { return p->AddShrink(frames, bAddFrames); });
}

int CShapeGroup::AddZoomIn(int frames, int bAddFrames, int percent)
{
    return SumOverMembers(m_Members, [&](ShapeByFrame* p) { return p->AddZoomIn(frames, bAddFrames, percent); });
}

int CShapeGroup::AddZoomOut(int frames, int bAddFrames, int percent)
{
    return SumOverMembers(m_Members, [&](ShapeByFrame* p) { return p->AddZoomOut(frames, bAddFrames, percent); });
}

int CShapeGroup::AddSpin(int direction, int degrees)
{
    return SumOverMembers(m_Members, [&](ShapeByFrame* p) { return p->AddSpin(direction, degrees); });
}

int CShapeGroup::AddRotate(int direction, int degrees, int bFirst, int bLast, int bBetween, int firstFrames, int lastFrames, int bAddFrames)
{
    return SumOverMembers(m_Members, [&](ShapeByFrame* p) { return p->AddRotate(direction, degrees, bFirst, bLast, bBetween, firstFrames, lastFrames, bAddFrames); });
}

int CShapeGroup::AddPresetNone()
{
    return SumOverMembers(m_Members, [&](ShapeByFrame* p) { return p->AddPresetNone(); });
}

int CShapeGroup::AddFadeInIfMarked(int frames, int bAddFrames)
{
    return SumOverMembers(m_Members, [&](ShapeByFrame* p) { return p->AddFadeInIfMarked(frames, bAddFrames); });
}

int CShapeGroup::AddFadeOutIfMarked(int frames, int bAddFrames)
{
    return SumOverMembers(m_Members, [&](ShapeByFrame* p) { return p->AddFadeOutIfMarked(frames, bAddFrames); });
}

int CShapeGroup::AddExpandIfMarked(int frames, int bAddFrames)
{
    return SumOverMembers(m_Members, [&](ShapeByFrame* p) { return p->AddExpandIfMarked(frames, bAddFrames); });
}

int CShapeGroup::AddShrinkIfMarked(int frames, int bAddFrames)
{
    return SumOverMembers(m_Members, [&](ShapeByFrame* p) { return p->AddShrinkIfMarked(frames, bAddFrames); });
}

int CShapeGroup::AddZoomInIfMarked(int frames, int bAddFrames, int percent)
{
    return SumOverMembers(m_Members, [&](ShapeByFrame* p) { return p->AddZoomInIfMarked(frames, bAddFrames, percent); });
}

int CShapeGroup::AddZoomOutIfMarked(int frames, int bAddFrames, int percent)
{
    return SumOverMembers(m_Members, [&](ShapeByFrame* p) { return p->AddZoomOutIfMarked(frames, bAddFrames, percent); });
}

int CShapeGroup::AddSpinIfMarked(int direction, int degrees)
{
    return SumOverMembers(m_Members, [&](ShapeByFrame* p) { return p->AddSpinIfMarked(direction, degrees); });
}

int CShapeGroup::AddRotateIfMarked(int direction, int degrees, int bFirst, int bLast, int bBetween, int firstFrames, int lastFrames, int bAddFrames)
{
    return SumOverMembers(m_Members, [&](ShapeByFrame* p) { return p->AddRotateIfMarked(direction, degrees, bFirst, bLast, bBetween, firstFrames, lastFrames, bAddFrames); });
}

int CShapeGroup::AddPresetNoneIfMarked()
{
    return SumOverMembers(m_Members, [&](ShapeByFrame* p) { return p->AddPresetNoneIfMarked(); });
}

int CShapeGroup::SetFadeInTiming(int frames, int bAddFrames)
{
    return SumOverMembers(m_Members, [&](ShapeByFrame* p) { return p->SetFadeInTiming(frames, bAddFrames); });
}

int CShapeGroup::SetFadeOutTiming(int frames, int bAddFrames)
{
    return SumOverMembers(m_Members, [&](ShapeByFrame* p) { return p->SetFadeOutTiming(frames, bAddFrames); });
}

int CShapeGroup::SetExpandTiming(int frames, int bAddFrames)
{
    return SumOverMembers(m_Members, [&](ShapeByFrame* p) { return p->SetExpandTiming(frames, bAddFrames); });
}

int CShapeGroup::SetShrinkTiming(int frames, int bAddFrames)
{
    return SumOverMembers(m_Members, [&](ShapeByFrame* p) { return p->SetShrinkTiming(frames, bAddFrames); });
}

int CShapeGroup::SetZoomInTiming(int frames, int percent, int bAddFrames)
{
    return SumOverMembers(m_Members, [&](ShapeByFrame* p) { return p->SetZoomInTiming(frames, percent, bAddFrames); });
}

int CShapeGroup::SetZoomOutTiming(int frames, int percent, int bAddFrames)
{
    return SumOverMembers(m_Members, [&](ShapeByFrame* p) { return p->SetZoomOutTiming(frames, percent, bAddFrames); });
}

int CShapeGroup::SetSpinSettings(int direction, int degrees)
{
    return SumOverMembers(m_Members, [&](ShapeByFrame* p) { return p->SetSpinSettings(direction, degrees); });
}

int CShapeGroup::SetRotateSettings(int direction, int degrees, int bFirst, int bLast, int bBetween, int firstFrames, int lastFrames, int bAddFrames)
{
    return SumOverMembers(m_Members, [&](ShapeByFrame* p) { return p->SetRotateSettings(direction, degrees, bFirst, bLast, bBetween, firstFrames, lastFrames, bAddFrames); });
}

int CShapeGroup::RemoveMotionScript()
{
    return SumOverMembers(m_Members, [&](ShapeByFrame* p) { return p->RemoveMotionScript(); });
}

int CShapeGroup::Remove3dEffect()
{
    return SumOverMembers(m_Members, [&](ShapeByFrame* p) { return p->Remove3dEffect(); });
}

int CShapeGroup::RemoveFilter()
{
    return SumOverMembers(m_Members, [&](ShapeByFrame* p) { return p->RemoveFilter(); });
}

int CShapeGroup::RemoveFilterV10()
{
    return SumOverMembers(m_Members, [&](ShapeByFrame* p) { return p->RemoveFilterV10(); });
}

int CShapeGroup::RemoveCssEffect()
{
    return SumOverMembers(m_Members, [&](ShapeByFrame* p) { return p->RemoveCssEffect(); });
}

int CShapeGroup::RemoveTextillateEffect()
{
    return SumOverMembers(m_Members, [&](ShapeByFrame* p) { return p->RemoveTextillateEffect(); });
}

int CShapeGroup::RemoveFadeIn()
{
    return SumOverMembers(m_Members, [&](ShapeByFrame* p) { return p->RemoveFadeIn(); });
}

int CShapeGroup::RemoveFadeOut()
{
    return SumOverMembers(m_Members, [&](ShapeByFrame* p) { return p->RemoveFadeOut(); });
}

int CShapeGroup::RemoveExpand()
{
    return SumOverMembers(m_Members, [&](ShapeByFrame* p) { return p->RemoveExpand(); });
}

int CShapeGroup::RemoveShrink()
{
    return SumOverMembers(m_Members, [&](ShapeByFrame* p) { return p->RemoveShrink(); });
}

int CShapeGroup::RemoveZoomIn()
{
    return SumOverMembers(m_Members, [&](ShapeByFrame* p) { return p->RemoveZoomIn(); });
}

int CShapeGroup::RemoveZoomOut()
{
    return SumOverMembers(m_Members, [&](ShapeByFrame* p) { return p->RemoveZoomOut(); });
}

int CShapeGroup::RemoveSpin()
{
    return SumOverMembers(m_Members, [&](ShapeByFrame* p) { return p->RemoveSpin(); });
}

int CShapeGroup::RemoveRotate()
{
    return SumOverMembers(m_Members, [&](ShapeByFrame* p) { return p->RemoveRotate(); });
}

int CShapeGroup::RemoveDropShadow()
{
    return SumOverMembers(m_Members, [&](ShapeByFrame* p) { return p->RemoveDropShadow(); });
}

int CShapeGroup::SetTextFieldValues(int v1, int v2, int v3, int v4, int v5, int v6, int v7, int v8, int v9, int v10, int v11, int v12, int v13, int v14)
{
    return SumOverMembers(m_Members, [&](ShapeByFrame* p) { return p->SetTextFieldValues(v1, v2, v3, v4, v5, v6, v7, v8, v9, v10, v11, v12, v13, v14); });
}
