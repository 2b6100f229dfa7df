// The passes that an export (and the playback in the canvas) runs over one
// movie before it writes a timeline: the fixed pivot of symbols that turn
// rigidly between their key frames, the colour of drawn symbols, the counts
// and running numbers of the key frames that hold objects with effects, the
// frame range of one object, and the stash of the whole content around a
// preloader taken from another project. Also two object queries of the
// document: the index among the selection's symbol glyphs and the depth
// numbers of the definitions.
#include "model/ZivMovie.h"

#include "effects/Effect.h"
#include "model/KeyFrame.h"
#include "model/KeyFrameParentIndex.h"
#include "model/ModifiedFrame.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeGroup.h"
#include "model/ShapeParent.h"
#include "text/fonts/GlyphHolder.h"
#include "text/fonts/ShapeFont.h"
#include "import/ShapeBitmap.h"
#include "media/SwfSound.h"

#include <climits>
#include <cmath>
#include <map>
#include <optional>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace {

using FrameList = CTypedPtrArray<CObArray, CKeyFrame*>;

const FrameList& WalkList(const CZivMovie& movie, int list)
{
    return list ? movie.m_AltKeyFrames : movie.m_KeyFrames;
}

// The instance of the definition in the key frame: the first shape whose
// look-up finds it (the shape itself or a member of its group), or none.
ShapeByFrame* FirstInstance(const CKeyFrame* pFrame, CShapeParent* pParent)
{
    if (!pFrame)
        return nullptr;
    for (int i = 0; i < pFrame->GetShapeCount(); ++i) {
        ShapeByFrame* pShape = pFrame->GetShape(i);
        if (ShapeByFrame* pFound = pShape ? pShape->FindByParent(pParent) : nullptr)
            return pFound;
    }
    return nullptr;
}

// Calls fn with the definition of every shape that FindByParent looks at in
// the shape: its own and, for a group, those of its members at any depth,
// empty member slots passed over. FindByParent finds a definition in the
// shape exactly when fn is called with it (a definition other than none).
template <class Fn>
void ForEachDefinitionIn(ShapeByFrame& shape, Fn& fn)
{
    fn(shape.GetParentShape());
    // Only a group has members; the cast is asked only where there are some.
    const auto* pGroup = shape.GetMemberCount() > 0 ? dynamic_cast<const CShapeGroup*>(&shape) : nullptr;
    for (int i = 0; pGroup && i < pGroup->GetMemberCount(); ++i)
        if (ShapeByFrame* pMember = pGroup->GetMember(i))
            ForEachDefinitionIn(*pMember, fn);
}

// The matrix of an instance: (u, v) goes to (a u + d v + x, c u + b v + y).
struct Placement
{
    double a, b, c, d, x, y;
    explicit Placement(const ShapeByFrame& s)
        : a(s.GetMatrixA()), b(s.GetMatrixB()), c(s.GetMatrixC()), d(s.GetMatrixD()), x(s.GetX()), y(s.GetY())
    {
    }
    double Det() const { return a * b - c * d; }
};

BOOL QualifiesForAppearanceCount(const CShapeParent& parent)
{
    for (int i = 0; i < parent.GetTransitionCount(); ++i) {
        const CEffect* e = parent.GetTransition(i);
        if (e && (e->IsFadeOut() || e->IsShrink() || e->IsZoomOut()))
            return 1;
    }
    for (int i = 0; i < parent.GetSpinRotateCount(); ++i) {
        const CEffect* e = parent.GetSpinRotate(i);
        if (e && e->IsRotate())
            return 1;
    }
    return 0;
}

// FirstInstance for many definitions of one key frame, without walking the
// frame for each: a shape shows another definition than its own only when
// it is a group, so the answer is the first group before the definition's
// own first shape that holds it, else that shape.
class FrameInstances
{
public:
    explicit FrameInstances(const CKeyFrame* pFrame) : m_pFrame(pFrame)
    {
        const int n = pFrame ? pFrame->GetShapeCount() : 0;
        m_Own.reserve(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            const ShapeByFrame* pShape = pFrame->GetShape(i);
            if (!pShape)
                continue;
            m_Own.emplace(pShape->GetParentShape(), i);
            if (dynamic_cast<const CShapeGroup*>(pShape))
                m_Groups.push_back(i);
        }
    }

    ShapeByFrame* Find(CShapeParent* pParent) const
    {
        const auto own = m_Own.find(pParent);
        const int end = own != m_Own.end() ? own->second : INT_MAX;
        for (int i : m_Groups) {
            if (i >= end)
                break;
            if (ShapeByFrame* pFound = m_pFrame->GetShape(i)->FindByParent(pParent))
                return pFound;
        }
        return end != INT_MAX ? m_pFrame->GetShape(end)->FindByParent(pParent) : nullptr;
    }

private:
    const CKeyFrame* m_pFrame;
    std::unordered_map<const CShapeParent*, int> m_Own;   // the first shape of each definition
    std::vector<int> m_Groups;
};

// Starts the effect counts of every definition afresh and, for each one that
// counts, counts the key frames of the list that show an instance of it;
// seen(frame index, definition, instance) follows each count.
template <class Counts, class Seen>
void CountEffectInstances(const QxSlotList<CShapeParent>& parents, const FrameList& frames,
                          Counts counts, Seen seen)
{
    std::vector<std::optional<FrameInstances>> instances(static_cast<size_t>(frames.GetSize()));
    for (int k = 0; k < parents.GetSize(); ++k) {
        CShapeParent* P = parents[k];
        if (!P)
            continue;
        P->m_nTweenCount = 0;
        P->m_nTweenCounter = 0;
        if (!counts(*P))
            continue;
        for (int i = 0; i < frames.GetSize(); ++i) {
            std::optional<FrameInstances>& frame = instances[static_cast<size_t>(i)];
            if (!frame)
                frame.emplace(frames[i]);
            if (ShapeByFrame* pInstance = frame->Find(P)) {
                ++P->m_nTweenCount;
                seen(i, *P, *pInstance);
            }
        }
    }
}

template <class From, class To>
void MoveAll(From& from, To& to)
{
    for (int i = 0; i < from.GetSize(); ++i)
        to.Add(from[i]);
    from.RemoveAll();
}

template <class Live, class Stash>
void SetAside(Live& live, Stash& stash)
{
    stash.RemoveAll();
    MoveAll(live, stash);
}

// Deletes every object of the list from the last to the first (when the
// movie owns them) and empties it.
template <class List>
void DeleteEntries(List& list, BOOL bOwned)
{
    if (bOwned)
        for (int i = list.GetSize() - 1; i >= 0; --i)
            delete list[i];
    list.RemoveAll();
}

} // namespace

void CZivMovie::FindRotationPivots(int list)
{
    const FrameList& frames = WalkList(*this, list);
    const auto takesPivot = [](const CShapeParent& P) {
        return P.IsSymbolDefinition() && !P.IsButton() && !P.GetMorphHintNu();
    };
    // The key frames that hold each symbol, in list order, from one walk of
    // the list: FindLast finds a definition in a key frame only where one of
    // its shapes, or a member of a group at any depth, is an instance of it,
    // and ForEachDefinitionIn names all of those. Empty slots and frame
    // groups hold nothing. The pairs below are the neighbouring key frames
    // that both hold the symbol, in the order the walk over every pair of
    // the list met them; the search only writes the symbols' pivots, so the
    // key frames stay as they were gathered.
    std::unordered_map<const CShapeParent*, std::vector<int>> holders;
    for (int k = 0; k < m_ShapeParents.GetSize(); ++k)
        if (const CShapeParent* P = m_ShapeParents[k]; P && takesPivot(*P))
            holders.emplace(P, std::vector<int>());
    for (int j = 0; !holders.empty() && j < frames.GetSize(); ++j) {
        const CKeyFrame* pFrame = frames[j];
        auto hold = [&holders, j](const CShapeParent* P) {
            const auto found = P ? holders.find(P) : holders.end();
            if (found != holders.end() && (found->second.empty() || found->second.back() != j))
                found->second.push_back(j);
        };
        for (int s = 0; pFrame && s < pFrame->GetShapeCount(); ++s)
            if (ShapeByFrame* pShape = pFrame->GetShape(s))
                ForEachDefinitionIn(*pShape, hold);
    }
    CKeyFrameParentIndex objects;   // a key frame is asked about each symbol it holds
    for (int k = 0; k < m_ShapeParents.GetSize(); ++k) {
        CShapeParent* P = m_ShapeParents[k];
        if (!P)
            continue;
        if (!takesPivot(*P)) {
            P->m_bRigidRotation = 0;
            continue;
        }
        // A text's own coordinates are its glyph units.
        const double s = P->IsText() ? P->GetFontSize() / 51.0 : 1.0;
        BOOL bHavePrevious = 0, bFound = 0, bFailed = 0;
        double u0 = 0, v0 = 0, px0 = 0, py0 = 0;
        const std::vector<int>& held = holders[P];
        for (size_t h = 0; h + 1 < held.size(); ++h) {
            const int j = held[h];
            if (held[h + 1] != j + 1)
                continue;
            ShapeByFrame* pA = objects.FindLast(frames[j], P);
            ShapeByFrame* pB = objects.FindLast(frames[j + 1], P);
            if (!pA || !pB)
                continue;
            Placement A(*pA), B(*pB);
            const double detA = A.Det();
            const double detB = B.Det();
            // Each instance must be a rotation (opposite skews), of the same scale.
            if (std::fabs(A.c + A.d) >= 0.05 || std::fabs(B.c + B.d) >= 0.05 || std::fabs(A.c) > 1.05
                || std::fabs(B.c) > 1.05 || 0.05 * std::fabs(detA) <= std::fabs(detA - detB)) {
                bFailed = 1;
                break;
            }
            // A pair that hardly turns ends the search with what was found.
            if (std::fabs(A.c - B.c) < 0.1 || std::fabs(A.d - B.d) < 0.1 || std::fabs(A.a - B.a) < 0.1
                || std::fabs(A.b - B.b) < 0.1)
                break;
            for (Placement* p : {&A, &B}) {
                p->a *= s;
                p->b *= s;
                p->c *= s;
                p->d *= s;
            }
            const double dx = A.x - B.x, dy = A.y - B.y;
            const double da = A.a - B.a, db = A.b - B.b, dc = A.c - B.c, dd = A.d - B.d;
            const double u = -(dx / dd - dy / db) / (da / dd - dc / db);
            const double v = -(dx / da - dy / dc) / (dd / da - db / dc);
            const double px = u * A.a + v * A.d + A.x;
            const double py = v * A.b + u * A.c + A.y;
            // Matrices whose point of agreement is undefined hold no pivot.
            if (!std::isfinite(u) || !std::isfinite(v) || !std::isfinite(px) || !std::isfinite(py)) {
                bFailed = 1;
                break;
            }
            if (bHavePrevious) {
                if (std::fabs(u - u0) > 5 || std::fabs(v - v0) > 5 || std::fabs(px - px0) > 5
                    || std::fabs(py - py0) > 5) {
                    bFailed = 1;
                    break;
                }
                bFound = 1;
            }
            bHavePrevious = 1;
            u0 = u;
            v0 = v;
            px0 = px;
            py0 = py;
        }
        if (!bFailed && bFound) {
            P->m_bRigidRotation = 1;
            P->m_fPivotSymbolX = static_cast<float>(u0);
            P->m_fPivotSymbolY = static_cast<float>(v0);
            P->m_fPivotX = static_cast<float>(px0);
            P->m_fPivotY = static_cast<float>(py0);
        } else {
            P->m_bRigidRotation = 0;
            P->m_fPivotSymbolX = P->m_fPivotSymbolY = 0.0f;
            P->m_fPivotX = P->m_fPivotY = 0.0f;
        }
    }
}

void CZivMovie::RunExportPrepasses(BOOL bAltAlone, BOOL bAltOver)
{
    if (bAltAlone || bAltOver)
        FindRotationPivots(1);
    if (!bAltAlone)
        FindRotationPivots(0);
    if (bAltAlone || bAltOver)
        CountTransitionAppearances(1);
    if (!bAltAlone)
        CountTransitionAppearances(0);
    ResolveNonTextParents();
}

void CZivMovie::ResolveNonTextParents()
{
    // The first instance of each drawn symbol, from one walk of the key
    // frames: the first key frame that holds it and there, as FirstInstance
    // answers, the first shape's find. The walk ends once every symbol has
    // one. Setting a colour adds or moves no shape, and the colours are read
    // as the symbols take them, in the order of the list.
    std::unordered_map<const CShapeParent*, const ShapeByFrame*> first;
    for (int k = 0; k < m_ShapeParents.GetSize(); ++k) {
        const CShapeParent* P = m_ShapeParents[k];
        if (P && P->IsNonTextDefinition())
            first.emplace(P, nullptr);
    }
    size_t left = first.size();
    for (int i = 0; left > 0 && i < m_KeyFrames.GetSize(); ++i) {
        const CKeyFrame* pFrame = m_KeyFrames[i];
        for (int s = 0; pFrame && left > 0 && s < pFrame->GetShapeCount(); ++s) {
            ShapeByFrame* pShape = pFrame->GetShape(s);
            if (!pShape)
                continue;
            auto take = [&](CShapeParent* P) {
                const auto found = P ? first.find(P) : first.end();
                if (found == first.end() || found->second)
                    return;
                if ((found->second = pShape->FindByParent(P)))
                    --left;
            };
            ForEachDefinitionIn(*pShape, take);
        }
    }
    for (int k = 0; k < m_ShapeParents.GetSize(); ++k) {
        CShapeParent* P = m_ShapeParents[k];
        if (!P || !P->IsNonTextDefinition())
            continue;
        const ShapeByFrame* pInstance = first[P];
        if (!pInstance)
            continue;
        CGlyphHolder* pHolder = P->GetGlyphHolder();
        if (ShapeByFrame* pHeld = pHolder ? pHolder->GetCurrentShape() : nullptr) {
            pHeld->SetBodyColor(pInstance->GetBodyColor());
            pHeld->SetBodyTransparency(pInstance->GetBodyTransparency());
        }
    }
}

void CZivMovie::CountTransitionAppearances(int list)
{
    CountEffectInstances(m_ShapeParents, WalkList(*this, list), QualifiesForAppearanceCount,
                         [](int, const CShapeParent&, ShapeByFrame&) {});
}

void CZivMovie::NumberEffectInstances(int index, int list)
{
    const auto hasEffects = [](const CShapeParent& P) {
        return P.GetTransitionCount() >= 1 || P.GetSpinRotateCount() >= 1;
    };
    CountEffectInstances(m_ShapeParents, WalkList(*this, list), hasEffects,
                         [index](int i, const CShapeParent& P, ShapeByFrame& instance) {
                             if (i == index)
                                 instance.SetOccurrence(P.m_nTweenCount - 1);
                         });
}

void CZivMovie::NumberAllEffectInstances(int list)
{
    // The same counts and numbers, written in the same order, as calling
    // NumberEffectInstances for each key frame in turn: frame by frame, then
    // definition by definition, each count running over the frames so far.
    const FrameList& frames = WalkList(*this, list);
    if (frames.GetSize() == 0)
        return;
    std::vector<CShapeParent*> counted;
    for (int k = 0; k < m_ShapeParents.GetSize(); ++k) {
        CShapeParent* P = m_ShapeParents[k];
        if (!P)
            continue;
        P->m_nTweenCount = 0;
        P->m_nTweenCounter = 0;
        if (P->GetTransitionCount() >= 1 || P->GetSpinRotateCount() >= 1)
            counted.push_back(P);
    }
    if (counted.empty())
        return;
    for (int i = 0; i < frames.GetSize(); ++i) {
        const FrameInstances frame(frames[i]);
        for (CShapeParent* P : counted) {
            if (ShapeByFrame* pInstance = frame.Find(P)) {
                ++P->m_nTweenCount;
                pInstance->SetOccurrence(P->m_nTweenCount - 1);
            }
        }
    }
}

void CZivMovie::GetShapeFrameRange(CShapeParent* pParent, int& count, int& first, int& last, int list) const
{
    count = 0;
    first = -1;
    last = -1;
    const FrameList& frames = WalkList(*this, list);
    for (int i = 0; i < frames.GetSize(); ++i) {
        if (!FirstInstance(frames[i], pParent))
            continue;
        if (count == 0)
            first = i;
        last = i;
        ++count;
    }
}

std::vector<CZivMovie::ShapeFrameRange> CZivMovie::GetShapeFrameRanges(const std::vector<CShapeParent*>& parents,
                                                                     int list) const
{
    std::vector<ShapeFrameRange> answers(parents.size());
    std::unordered_map<const CShapeParent*, ShapeFrameRange> ranges;
    for (const CShapeParent* P : parents)
        if (P)
            ranges.emplace(P, ShapeFrameRange{});
    // A key frame counts once however many of its shapes find the definition.
    const FrameList& frames = WalkList(*this, list);
    for (int i = 0; !ranges.empty() && i < frames.GetSize(); ++i) {
        const CKeyFrame* pFrame = frames[i];
        auto count = [&ranges, i](const CShapeParent* P) {
            const auto found = P ? ranges.find(P) : ranges.end();
            if (found == ranges.end() || found->second.last == i)
                return;
            ShapeFrameRange& range = found->second;
            if (range.count == 0)
                range.first = i;
            range.last = i;
            ++range.count;
        };
        for (int s = 0; pFrame && s < pFrame->GetShapeCount(); ++s)
            if (ShapeByFrame* pShape = pFrame->GetShape(s))
                ForEachDefinitionIn(*pShape, count);
    }
    for (size_t k = 0; k < parents.size(); ++k) {
        ShapeFrameRange& answer = answers[k];
        // No definition: a shape without one finds it, but no group does.
        if (!parents[k])
            GetShapeFrameRange(nullptr, answer.count, answer.first, answer.last, list);
        else
            answer = ranges[parents[k]];
    }
    return answers;
}

void CZivMovie::SetAsideContent()
{
    SetAside(m_KeyFrames, m_SavedKeyFrames);
    SetAside(m_BonesParents, m_SavedBonesParents);
    SetAside(m_ShapeParents, m_SavedShapeParents);
    SetAside(m_Sounds, m_SavedSounds);
    SetAside(m_ShapeFonts, m_SavedFonts);
    SetAside(m_GlyphHolders, m_SavedGlyphHolders);
    SetAside(m_CharGlyphParents, m_SavedCharGlyphParents);
    SetAside(m_SymbolGlyphParents, m_SavedSymbolGlyphParents);
    SetAside(m_ShapeBitmaps, m_SavedBitmaps);
    SetAside(m_CopiedShapes, m_SavedCopiedShapes);
    SetAside(m_FrameBuffer, m_SavedFrameBuffer);
}

void CZivMovie::RestoreSetAsideContent()
{
    // What the movie gained meanwhile goes: the key frames first, since
    // their shapes refer to the definitions.
    DeleteEntries(m_KeyFrames, TRUE);
    DeleteEntries(m_BonesParents, m_bOwnsContents);
    DeleteEntries(m_ShapeParents, m_bOwnsContents);
    DeleteEntries(m_GlyphHolders, m_bOwnsContents);
    DeleteEntries(m_SymbolGlyphParents, m_bOwnsContents);
    DeleteEntries(m_ShapeFonts, m_bOwnsContents);
    DeleteEntries(m_CharGlyphParents, m_bOwnsContents);
    DeleteEntries(m_Sounds, m_bOwnsContents);
    DeleteEntries(m_ShapeBitmaps, m_bOwnsContents);

    MoveAll(m_SavedKeyFrames, m_KeyFrames);
    MoveAll(m_SavedBonesParents, m_BonesParents);
    MoveAll(m_SavedShapeParents, m_ShapeParents);
    MoveAll(m_SavedSounds, m_Sounds);
    MoveAll(m_SavedFonts, m_ShapeFonts);
    MoveAll(m_SavedGlyphHolders, m_GlyphHolders);
    MoveAll(m_SavedCharGlyphParents, m_CharGlyphParents);
    MoveAll(m_SavedSymbolGlyphParents, m_SymbolGlyphParents);
    MoveAll(m_SavedBitmaps, m_ShapeBitmaps);
    MoveAll(m_SavedCopiedShapes, m_CopiedShapes);
    MoveAll(m_SavedFrameBuffer, m_FrameBuffer);
}

int CZivMovie::FindOtherParent(const CShapeParent* pParent) const
{
    return FindSelSymbolGlyphParent(pParent);
}

void CZivMovie::UpdateDepthNumbers()
{
    // The definitions in save-index order; a later one with the same index
    // takes the place of an earlier one. An ordered map keeps the walk the
    // same for any range of indexes that a project file brings.
    std::map<int, CShapeParent*> table;
    for (int k = 0; k < m_ShapeParents.GetSize(); ++k) {
        CShapeParent* P = m_ShapeParents[k];
        if (P && P->GetLevel() >= 0)
            table[P->GetLevel()] = P;
    }
    CObjectUse use(*this);
    int shadows = 0, scrollBars = 0, idle = 0;
    for (const auto& [index, P] : table) {
        if (P->HasShadow())
            ++shadows;
        P->m_nSwfDepth = index + shadows + scrollBars - idle;
        if (P->GetFieldScrollBar())
            ++scrollBars;
        if (use.IsUnused(*P))
            ++idle;
    }
}

std::unordered_set<const CShapeParent*> CZivMovie::DefinitionsShownInKeyFrames() const
{
    // IsUnusedInMovie asks each key frame's current modification for a shape
    // that finds the definition, and a shape always finds its own. Key frames
    // of another kind answer in their own way and are left to that walk.
    std::unordered_set<const CShapeParent*> shown;
    for (const FrameList* frames : {&m_KeyFrames, &m_AltKeyFrames}) {
        for (int i = 0; i < frames->GetSize(); ++i) {
            const CKeyFrame* pFrame = (*frames)[i];
            if (!pFrame || typeid(*pFrame) != typeid(CKeyFrame))
                continue;
            const CModifiedFrame* pMod = pFrame->GetCurrentMod();
            for (int k = 0; pMod && k < pMod->GetShapeCount(); ++k)
                if (const ShapeByFrame* pShape = pMod->GetShape(k); pShape && pShape->GetParentShape())
                    shown.insert(pShape->GetParentShape());
        }
    }
    return shown;
}

BOOL CZivMovie::CObjectUse::IsUnused(CShapeParent& object)
{
    if (!m_bGathered) {
        m_Shown = m_Movie.DefinitionsShownInKeyFrames();
        m_bGathered = TRUE;
    }
    return !m_Shown.count(&object) && object.IsUnusedInMovie(&m_Movie);
}
