#include "model/KeyFrame.h"

#include "actions/Action.h"
#include "common/Globals.h"
#include "common/RunReport.h"
#include "file/ZivTagStream.h"
#include "media/SwfSound.h"
#include "model/FillPreview.h"
#include "model/KeyFramePaint.h"
#include "model/ModifiedFrame.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeGroup.h"
#include "model/ShapeParent.h"
#include "model/SharedJoint.h"
#include "model/ModelHost.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"

#include <algorithm>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>
#include <vector>

IMPLEMENT_DYNAMIC(CKeyFrame, CTreeItem)

QxCanvasPaintState& QxCanvasPaint()
{
    static QxCanvasPaintState state;
    return state;
}

void CKeyFrame::AttachShapesToDocument(CZivProjectFile* pDoc)
{
    for (int i = 0; i < GetShapeCount(); ++i)
        if (ShapeByFrame* pShape = GetShape(i))
            pShape->AttachToDocument(pDoc);
}

namespace {

// The movie the document edits: the one whose lists the project records of
// a key frame index into.
CZivMovie* EditedMovieOf(CZivProjectFile* pDoc)
{
    const CZivProject* pProject = QxProjectOf(pDoc);
    return pProject ? pProject->GetCurrentMovie() : nullptr;
}

// A shape file's number of entries is taken from the file; anything above
// this cannot be a real frame and is refused rather than allocated.
constexpr int kMaxShapesPerFrame = 1000000;
// The most tween frames a key frame read may have: far above the default's
// limit of 10,000 times the largest change of speed (1 to 255 frames a
// second) that rescales them, and small enough that rescaling once more
// stays within an int.
constexpr int kMaxReadTweens = 8000000;

// Calls fn for every shape of every version in the edit history.
template <typename Fn>
void ForEachVersionShape(const CTypedPtrArray<CObArray, CModifiedFrame*>& mods, Fn fn)
{
    for (int m = 0; m < mods.GetSize(); ++m) {
        CModifiedFrame* pMod = mods[m];
        for (int i = 0; i < pMod->GetShapeCount(); ++i) {
            if (ShapeByFrame* pShape = pMod->GetShape(i))
                fn(pShape);
        }
    }
}

} // namespace

CKeyFrame::CKeyFrame()
    : m_nTweenUnit(QxApp().nTweenUnit)
{
}

CKeyFrame::~CKeyFrame()
{
    for (int i = m_Mods.GetSize() - 1; i >= 0; --i)
        delete m_Mods[i];
    m_Mods.RemoveAll();
    m_pCurrentMod = m_pNewestMod = nullptr;
    if (m_bOwnsContent) {
        for (int i = 0; i < m_Sounds.GetSize(); ++i) {
            if (m_Sounds[i])
                m_Sounds[i]->Release();
        }
        for (int i = m_Actions.GetSize() - 1; i >= 0; --i)
            delete m_Actions[i];
    }
    m_Sounds.RemoveAll();
    m_Actions.RemoveAll();
}

int CKeyFrame::GetGroupDepth() const
{
    int depth = 0;
    // A group that names itself through a chain would never end the walk.
    for (const CKeyFrame* pGroup = m_pGroup; pGroup && depth < 10000; pGroup = pGroup->m_pGroup)
        ++depth;
    return depth;
}

// ---------------------------------------------------------------------------
// Construction and copies

CModifiedFrame* CKeyFrame::MakeMod(BOOL bGlobal, const CString& label, int nEditNumber) const
{
    return new CModifiedFrame(bGlobal, label, nEditNumber);
}

void CKeyFrame::InitHistory()
{
    // The first version is the frame's once it is in the list.
    std::unique_ptr<CModifiedFrame> pMod(MakeMod(0, QxLoadText(2279), 0));
    m_Mods.Add(pMod.get());
    m_pCurrentMod = m_pNewestMod = pMod.release();
}

CKeyFrame* CKeyFrame::Duplicate(BOOL bCopyActions) const
{
    auto* pFrame = new CKeyFrame;
    pFrame->InitHistory();
    CopyTo(pFrame);
    pFrame->m_nTweens = m_nTweens;
    pFrame->m_nTweenUnit = m_nTweenUnit;
    pFrame->m_pGroup = m_pGroup;
    pFrame->m_nSoundLoops = m_nSoundLoops;
    pFrame->m_bStreamSound = m_bStreamSound;
    pFrame->m_strCaption3 = m_strCaption3;
    pFrame->SetChanged();
    for (int i = 0; i < m_Sounds.GetSize(); ++i)
        pFrame->AddSound(m_Sounds[i]);
    if (bCopyActions) {
        for (int i = 0; i < m_Actions.GetSize(); ++i) {
            if (m_Actions[i])
                pFrame->AddAction(m_Actions[i]->Clone());
        }
    }
    for (int i = 0; i < GetShapeCount(); ++i) {
        if (ShapeByFrame* pShape = GetShape(i)) {
            if (ShapeByFrame* pClone = pShape->CloneFrame())
                pFrame->AddShape(pClone);
        }
    }
    return pFrame;
}

CKeyFrame* CKeyFrame::CloneContent() const
{
    auto* pFrame = new CKeyFrame;
    pFrame->InitHistory();
    if (m_pCurrentMod)
        m_pCurrentMod->CopyContentTo(pFrame->m_pCurrentMod);
    pFrame->m_nTweens = m_nTweens;
    pFrame->m_nTweenUnit = m_nTweenUnit;
    pFrame->SetChanged();
    return pFrame;
}

CKeyFrame* CKeyFrame::NewEmptyFrame() const
{
    return NewBlankKeyFrame();
}

CKeyFrame* CKeyFrame::NewBlankKeyFrame() const
{
    auto* pFrame = new CKeyFrame;
    pFrame->InitHistory();
    pFrame->SetChanged();
    return pFrame;
}

CKeyFrame* CKeyFrame::CopySelectionToNextFrame()
{
    CZivProject* pDoc = QxGetProject();
    CZivMovie* pMovie = pDoc ? pDoc->GetCurrentMovie() : nullptr;
    const int c = QxMainWindow().nCurrentKeyFrame;
    CKeyFrame* pTarget = nullptr;
    if (pMovie && c + 1 < pMovie->GetKeyFrameCount()) {
        BOOL bPastScene = FALSE;
        if (pDoc->UsesScenes() && pDoc->GetSceneCount() > 1)
            bPastScene = c + 1 >= pDoc->GetSceneEndFrame(pDoc->GetSceneOfFrame(c));
        if (!bPastScene)
            pTarget = pMovie->GetKeyFrame(c + 1);
    }
    if (!pTarget)
        pTarget = NewBlankKeyFrame();
    if (m_pCurrentMod && pTarget->m_pCurrentMod)
        m_pCurrentMod->CopySelectedShapesInto(pTarget->m_pCurrentMod);
    pTarget->SetChanged();
    return pTarget;
}

// ---------------------------------------------------------------------------
// Names and labels

void CKeyFrame::GetDisplayName(CString& out, int n, BOOL bWithPrefix, BOOL bFrameWord)
{
    const CString& label = GetTreeName();
    if (!label.IsEmpty()) {
        if (!m_strName.IsEmpty()) {
            out = m_strName;
            return;
        }
        BOOL bDigits = TRUE;
        for (int i = 0; i < label.GetLength(); ++i) {
            const char ch = label[i];
            if (ch < '0' || ch > '9') {
                bDigits = FALSE;
                break;
            }
        }
        if (bDigits && bWithPrefix)
            out = QxLoadText(bFrameWord ? 2788 : 2288) + label;
        else
            out = label;
        return;
    }
    if (!m_strName.IsEmpty()) {
        out = m_strName;
        return;
    }
    CString number;
    number.Format("%d", n);
    SetTreeName(number);
    out = bWithPrefix ? QxLoadText(2288) + number : number;
}

void CKeyFrame::GetLabel(CString& out, int n, BOOL bWithPrefix)
{
    if (!m_strName.IsEmpty()) {
        out = m_strName;
        return;
    }
    CString number;
    number.Format("%d", n);
    SetTreeName(number);
    out = bWithPrefix ? QxLoadText(2288) + number : number;
}

void CKeyFrame::MakeLabel(int n)
{
    CString label;
    GetLabel(label, n, FALSE);
    SetTreeName(label);
}

// ---------------------------------------------------------------------------
// Tween count and unit

int CKeyFrame::GetTweenCount(const CZivProject* pProject) const
{
    if (m_nTweens != -1)
        return m_nTweens;
    return pProject ? pProject->m_nDefaultTweens : 10;
}

int CKeyFrame::GetTweenCount() const
{
    return GetTweenCount(QxGetProject());
}

void CKeyFrame::SetTweenCount(int count)
{
    const CZivProject* pDoc = QxGetProject();
    const int defaultCount = pDoc ? pDoc->m_nDefaultTweens : 10;
    m_nTweens = count == defaultCount ? -1 : count;
}

// ---------------------------------------------------------------------------
// Shapes of the current version

CTypedPtrArray<CObArray, ShapeByFrame*>* CKeyFrame::CurrentShapes() const
{
    return m_pCurrentMod ? &m_pCurrentMod->m_Shapes : nullptr;
}

int CKeyFrame::GetShapeCount() const
{
    return m_pCurrentMod ? m_pCurrentMod->GetShapeCount() : 0;
}

void CKeyFrame::DropEmptyShapeSlots()
{
    auto* pShapes = CurrentShapes();
    if (!pShapes)
        return;
    int kept = 0;
    for (int i = 0; i < pShapes->GetSize(); ++i) {
        if ((*pShapes)[i])
            (*pShapes)[kept++] = (*pShapes)[i];
    }
    pShapes->SetSize(kept);
}

ShapeByFrame* CKeyFrame::GetShape(int index) const
{
    return m_pCurrentMod ? m_pCurrentMod->GetShape(index) : nullptr;
}

int CKeyFrame::IndexOfShape(const ShapeByFrame* pShape) const
{
    auto* pShapes = CurrentShapes();
    if (!pShapes)
        return -1;
    for (int i = 0; i < pShapes->GetSize(); ++i) {
        if ((*pShapes)[i] == pShape)
            return i;
    }
    return -1;
}

BOOL CKeyFrame::AddShapeAsDrawing(ShapeByFrame* pShape)
{
    NewModFrame(0, QxLoadText(2436), 0);
    if (!pShape || !IsParentUnique(pShape->GetParentShape())) {
        QxRunReport().Tell(QxLoadText(2177), MB_OK, ReportSeverity::kError);
        return 0;
    }
    CurrentShapes()->Add(pShape);
    SetChanged();
    return 1;
}

BOOL CKeyFrame::AddShape(ShapeByFrame* pShape)
{
    auto* pShapes = CurrentShapes();
    if (!pShapes || !pShape)
        return 0;
    if (!IsParentUnique(pShape->GetParentShape())) {
        QxRunReport().Tell(QxLoadText(2177), MB_OK, ReportSeverity::kError);
        return 0;
    }
    for (int i = 0; i < pShapes->GetSize(); ++i) {
        if (!(*pShapes)[i]) {
            (*pShapes)[i] = pShape;
            SetChanged();
            return 1;
        }
    }
    pShapes->Add(pShape);
    SetChanged();
    return 1;
}

std::vector<ShapeByFrame*> CKeyFrame::AddDistinctShapes(const std::vector<ShapeByFrame*>& shapes)
{
    std::vector<ShapeByFrame*> refused;
    auto* pShapes = CurrentShapes();
    const bool bEmpty = pShapes && std::none_of(pShapes->GetData(), pShapes->GetData() + pShapes->GetSize(),
                                                [](const ShapeByFrame* p) { return p != nullptr; });
    // Mostly the shapes are of one or two kinds: each kind's answer is kept
    // for the shapes of that kind that follow it.
    const CRuntimeClass* pLastKind = nullptr;
    bool bLastIsGroup = false;
    const bool bGroups = std::any_of(shapes.begin(), shapes.end(), [&](const ShapeByFrame* p) {
        if (!p)
            return false;
        const CRuntimeClass* pKind = p->GetRuntimeClass();
        if (pKind != pLastKind) {
            pLastKind = pKind;
            bLastIsGroup = pKind->IsDerivedFrom(RUNTIME_CLASS(CShapeGroup));
        }
        return bLastIsGroup;
    });
    if (!bEmpty || bGroups || typeid(*this) != typeid(CKeyFrame)) {
        // Definitions already shown may refuse some.
        CShapeUses uses;
        for (ShapeByFrame* pShape : shapes)
            if (!uses.AddShape(this, pShape))
                refused.push_back(pShape);
        return refused;
    }
    // Nothing shown yet: the shapes' own definitions are all there is.
    size_t next = 0;
    for (int i = 0; i < pShapes->GetSize() && next < shapes.size(); ++i)
        (*pShapes)[i] = shapes[next++];
    // The rest appended with the list grown once.
    if (next < shapes.size()) {
        const int at = pShapes->GetSize();
        pShapes->SetSize(at + static_cast<int>(shapes.size() - next));
        for (int i = at; next < shapes.size(); ++i)
            (*pShapes)[i] = shapes[next++];
    }
    if (!shapes.empty())
        SetChanged();
    return refused;
}

struct CKeyFrame::CShapeUses::Uses
{
    const CKeyFrame* pFrame = nullptr;
    const CTypedPtrArray<CObArray, ShapeByFrame*>* pList = nullptr;
    int nSize = -1;
    int nFirstEmpty = 0;   // the size when no entry is empty
    std::unordered_set<const CShapeParent*> definitions;
    // For each group definition, the group that the walk along the key frame
    // finds first for it (the entries in order, each group before its
    // members, the members in order), as the path of groups that leads to
    // it: the entry's group with its index in the list, then each member
    // group with its index in the one before.
    struct Step
    {
        CShapeGroup* pGroup;
        int index;
    };
    using Path = std::vector<Step>;
    std::unordered_map<const CShapeParent*, Path> firstGroups;
    // For each group that members were added to: its members, its first
    // empty entry, and the size and last member this left it with (a group
    // that shows another size, or not that member there, is taken again).
    struct Fill
    {
        int nSize = -1;
        int nFirstEmpty = 0;   // the size when no entry is empty
        int nLastAt = -1;
        const ShapeByFrame* pLast = nullptr;
        std::unordered_set<const ShapeByFrame*> members;
    };
    std::unordered_map<const CShapeGroup*, Fill> fills;

    // Whether the path still leads from the list to its group: each group
    // stands where the path has it (only pointers that the list or a group
    // holds now are followed).
    bool Leads(const Path& path) const
    {
        if (path.empty() || path[0].index >= pList->GetSize() || pList->GetAt(path[0].index) != path[0].pGroup)
            return false;
        for (size_t i = 1; i < path.size(); ++i) {
            if (path[i - 1].pGroup->GetMember(path[i].index) != path[i].pGroup)
                return false;
        }
        return true;
    }

    // The path to the group that FindGroupOfParent finds from the group at
    // the end of the path; false (the path as it was) when none.
    static bool FindPath(Path& path, const CShapeParent* pParent)
    {
        CShapeGroup* pGroup = path.back().pGroup;
        if (pGroup->GetParentShape() == pParent)
            return true;
        for (int i = 0; i < pGroup->GetMemberCount(); ++i) {
            ShapeByFrame* pMember = pGroup->GetMember(i);
            if (!pMember || !pMember->IsKindOf(RUNTIME_CLASS(CShapeGroup)))
                continue;
            path.push_back({static_cast<CShapeGroup*>(pMember), i});
            if (FindPath(path, pParent))
                return true;
            path.pop_back();
        }
        return false;
    }

    // Files the groups at and under the group at the end of the path, which
    // the list shows where the path has it. A group whose definition's first
    // group lies in a later entry (or that has none) comes first; one in an
    // earlier entry stays first. One in the same entry is sorted out by the
    // walk along that entry, once for each definition (settled) in this
    // subtree: the groups of the subtree that follow come after the one
    // the walk found.
    void TakeGroups(Path& path, std::unordered_set<const CShapeParent*>& settled)
    {
        CShapeGroup* pGroup = path.back().pGroup;
        if (const CShapeParent* pParent = pGroup->GetParentShape()) {
            const auto [entry, bAdded] = firstGroups.try_emplace(pParent);
            Path& first = entry->second;
            if (bAdded || path[0].index < first[0].index) {
                first = path;
                settled.insert(pParent);
            } else if (path[0].index == first[0].index && settled.insert(pParent).second) {
                first.assign(path.begin(), path.begin() + 1);
                FindPath(first, pParent);
            }
        }
        for (int i = 0; i < pGroup->GetMemberCount(); ++i) {
            ShapeByFrame* pMember = pGroup->GetMember(i);
            if (!pMember || !pMember->IsKindOf(RUNTIME_CLASS(CShapeGroup)))
                continue;
            path.push_back({static_cast<CShapeGroup*>(pMember), i});
            TakeGroups(path, settled);
            path.pop_back();
        }
    }
};

CKeyFrame::CShapeUses::CShapeUses() : m_p(std::make_unique<Uses>()) {}

CKeyFrame::CShapeUses::~CShapeUses() = default;

bool CKeyFrame::CShapeUses::Follows(const CKeyFrame* pFrame)
{
    // Another kind may answer IsParentUnique, AddShape or the shape list
    // its own way.
    if (!pFrame || typeid(*pFrame) != typeid(CKeyFrame))
        return false;
    const auto* pShapes = pFrame->CurrentShapes();
    if (!pShapes)
        return false;
    if (pFrame != m_p->pFrame || pShapes != m_p->pList || pShapes->GetSize() != m_p->nSize)
        Make(pFrame);
    return true;
}

void CKeyFrame::CShapeUses::Forget()
{
    m_p->pFrame = nullptr;
    m_p->pList = nullptr;
    m_p->nSize = -1;
    m_p->firstGroups.clear();
    m_p->fills.clear();
}

void CKeyFrame::CShapeUses::Make(const CKeyFrame* pFrame)
{
    Uses& u = *m_p;
    u.pFrame = pFrame;
    u.pList = pFrame->CurrentShapes();
    u.nSize = u.pList->GetSize();
    u.nFirstEmpty = u.nSize;
    u.definitions.clear();
    u.firstGroups.clear();
    u.fills.clear();
    for (int i = 0; i < u.nSize; ++i) {
        if (ShapeByFrame* pShape = u.pList->GetAt(i))
            Take(pShape, i);
        else if (u.nFirstEmpty == u.nSize)
            u.nFirstEmpty = i;
    }
}

void CKeyFrame::CShapeUses::TakeDefinitions(const ShapeByFrame* pShape)
{
    // As DiffersFromParent and ContainsParent look: the shape's own
    // definition, and a group's members' at every depth.
    m_p->definitions.insert(pShape->GetParentShape());
    if (!pShape->IsKindOf(RUNTIME_CLASS(CShapeGroup)))
        return;
    const auto* pGroup = static_cast<const CShapeGroup*>(pShape);
    for (int i = 0; i < pGroup->GetMemberCount(); ++i) {
        if (const ShapeByFrame* pMember = pGroup->GetMember(i))
            TakeDefinitions(pMember);
    }
}

void CKeyFrame::CShapeUses::Take(ShapeByFrame* pShape, int top)
{
    TakeDefinitions(pShape);
    // As FindGroupOfParent looks: every group's own definition.
    if (!pShape->IsKindOf(RUNTIME_CLASS(CShapeGroup)))
        return;
    Uses::Path path{{static_cast<CShapeGroup*>(pShape), top}};
    std::unordered_set<const CShapeParent*> settled;
    m_p->TakeGroups(path, settled);
}

BOOL CKeyFrame::CShapeUses::AddShape(CKeyFrame* pFrame, ShapeByFrame* pShape)
{
    if (!pShape || !Follows(pFrame))
        return pFrame ? pFrame->AddShape(pShape) : 0;
    Uses& u = *m_p;
    if (u.definitions.count(pShape->GetParentShape())) {
        QxRunReport().Tell(QxLoadText(2177), MB_OK, ReportSeverity::kError);
        return 0;
    }
    auto* pShapes = pFrame->CurrentShapes();
    int at = u.nFirstEmpty;
    if (at < pShapes->GetSize())
        (*pShapes)[at] = pShape;
    else
        at = pShapes->Add(pShape);
    pFrame->SetChanged();
    u.nSize = pShapes->GetSize();
    u.nFirstEmpty = at + 1;
    while (u.nFirstEmpty < u.nSize && pShapes->GetAt(u.nFirstEmpty))
        ++u.nFirstEmpty;
    Take(pShape, at);
    return 1;
}

BOOL CKeyFrame::CShapeUses::AddToGroup(CKeyFrame* pFrame, ShapeByFrame* pShape, CShapeParent* pGroupParent)
{
    if (!pShape || !pGroupParent || !Follows(pFrame))
        return 0;
    auto entry = m_p->firstGroups.find(pGroupParent);
    if (entry != m_p->firstGroups.end() && !m_p->Leads(entry->second)) {
        // A group changed otherwise since: everything is taken again.
        Make(pFrame);
        entry = m_p->firstGroups.find(pGroupParent);
    }
    if (entry == m_p->firstGroups.end())
        return 0;
    // As AddGroupMember (AddMemberShallow) would: a shape that is not one of
    // the group's members yet (nor the group) goes into its first empty
    // entry, else at the end; the group then holds it.
    CShapeGroup* pGroup = entry->second.back().pGroup;
    Uses::Fill& f = m_p->fills[pGroup];
    const int size = pGroup->GetMemberCount();
    if (f.nSize != size || !f.pLast || pGroup->GetMember(f.nLastAt) != f.pLast) {
        f = Uses::Fill();
        f.nSize = size;
        f.nFirstEmpty = size;
        for (int i = 0; i < size; ++i) {
            if (const ShapeByFrame* pMember = pGroup->GetMember(i))
                f.members.insert(pMember);
            else if (f.nFirstEmpty == size)
                f.nFirstEmpty = i;
        }
    }
    if (pShape == pGroup || f.members.count(pShape)) {
        // Nothing moves; a member's definitions are taken as they stand.
        if (pShape != pGroup)
            TakeDefinitions(pShape);
        return 1;
    }
    const int at = f.nFirstEmpty;
    pGroup->AddNewMemberShallowAt(pShape, at);
    f.members.insert(pShape);
    f.nSize = pGroup->GetMemberCount();
    f.nLastAt = at;
    f.pLast = pShape;
    f.nFirstEmpty = at + 1;
    while (f.nFirstEmpty < f.nSize && pGroup->GetMember(f.nFirstEmpty))
        ++f.nFirstEmpty;
    TakeDefinitions(pShape);
    if (pShape->IsKindOf(RUNTIME_CLASS(CShapeGroup))) {
        // A copy: the walk below may add to the map.
        Uses::Path path = entry->second;
        path.push_back({static_cast<CShapeGroup*>(pShape), at});
        std::unordered_set<const CShapeParent*> settled;
        m_p->TakeGroups(path, settled);
    }
    return 1;
}

BOOL CKeyFrame::InsertShape(ShapeByFrame* pShape, int index)
{
    auto* pShapes = CurrentShapes();
    if (!pShapes || !pShape)
        return 0;
    if (!IsParentUnique(pShape->GetParentShape())) {
        QxRunReport().Tell(QxLoadText(2177), MB_OK, ReportSeverity::kError);
        return 0;
    }
    if (index == -1)
        return AddShape(pShape);
    if (index < 0)
        index = 0;
    if (index > pShapes->GetSize())
        index = pShapes->GetSize();
    pShapes->InsertAt(index, pShape);
    SetChanged();
    return 1;
}

void CKeyFrame::InsertShapeByLevel(ShapeByFrame* pShape)
{
    if (!pShape)
        return;
    if (GetShapeCount() == 0) {
        AddShape(pShape);
        return;
    }
    const int level = (pShape ? pShape->GetLevel() : -1);
    for (int i = GetShapeCount() - 1; i >= 0; --i) {
        ShapeByFrame* pOther = GetShape(i);
        if (pOther && pOther->GetLevel() < level) {
            InsertShape(pShape, i + 1);
            return;
        }
    }
    InsertShape(pShape, 0);
}

void CKeyFrame::SetShapeAt(ShapeByFrame* pShape, int index)
{
    auto* pShapes = CurrentShapes();
    if (!pShapes || index < 0 || index >= pShapes->GetSize())
        return;
    (*pShapes)[index] = pShape;
    SetChanged();
}

BOOL CKeyFrame::RemoveShape(ShapeByFrame* pShape)
{
    SetChanged();
    const int index = IndexOfShape(pShape);
    if (index < 0 || !pShape)
        return 0;
    // The skeletons of the frame drop their links to the shape first: the
    // shape may be deleted once it is out of the list.
    ForgetShape(pShape);
    CurrentShapes()->RemoveAt(index);
    return 1;
}

void CKeyFrame::ClearShapes()
{
    if (auto* pShapes = CurrentShapes())
        pShapes->RemoveAll();
    SetChanged();
}

ShapeByFrame* CKeyFrame::ReplaceShapeOfParent(CShapeParent* pParent, ShapeByFrame* pReplacement)
{
    for (int i = 0; i < GetShapeCount(); ++i) {
        ShapeByFrame* pShape = GetShape(i);
        if (!pShape)
            continue;
        if (pShape->GetParentShape() == pParent) {
            if (pReplacement)
                SetShapeAt(pReplacement, i);
            else
                RemoveShape(pShape);
            return pShape;
        }
        if (ShapeByFrame* pMember = pShape->ReplaceMemberOfParent(pParent, pReplacement))
            return pMember;
    }
    if (pReplacement) {
        const int level = pParent ? pParent->GetLevel() : -1;
        int at = -1;
        for (int i = 0; i < GetShapeCount(); ++i) {
            if (GetShape(i) && GetShape(i)->GetLevel() > level) {
                at = i;
                break;
            }
        }
        if (at < 0)
            CurrentShapes()->Add(pReplacement);
        else
            CurrentShapes()->InsertAt(at, pReplacement);
        SetChanged();
    }
    return nullptr;
}

BOOL CKeyFrame::ReplaceShapeWithSameParent(ShapeByFrame* pShape)
{
    if (!pShape)
        return 0;
    for (int i = 0; i < GetShapeCount(); ++i) {
        ShapeByFrame* pOld = GetShape(i);
        if (!pOld || pOld == pShape)
            continue;
        if (pOld->ReplaceMemberWithSameParent(pShape))
            return 1;
        if (pOld->GetParentShape() == pShape->GetParentShape()) {
            SetShapeAt(pShape, i);
            ForgetShape(pOld);
            delete pOld;
            return 1;
        }
    }
    return 0;
}

// ---------------------------------------------------------------------------
// Sounds and actions

int CKeyFrame::GetSoundCount() const { return m_Sounds.GetSize(); }

CSwfSound* CKeyFrame::GetSound(int index) const
{
    if (index < 0 || index >= m_Sounds.GetSize())
        return nullptr;
    return m_Sounds[index];
}

void CKeyFrame::AddSound(CSwfSound* pSound)
{
    if (!pSound)
        return;
    pSound->AddRef();
    m_Sounds.Add(pSound);
}

BOOL CKeyFrame::RemoveSoundAt(int index, CZivMovie* pMovie)
{
    if (index < 0 || index >= m_Sounds.GetSize())
        return 0;
    CSwfSound* pSound = m_Sounds[index];
    m_Sounds.RemoveAt(index);
    if (!pSound)
        return 1;
    pSound->Release();
    // A sound that nothing uses any more goes with its entry in the movie's
    // registry; one that the movie does not list is left to the clean-up of
    // the movie that does, so that no registry keeps a deleted sound.
    if (pSound->GetRefCount() == 0 && pMovie && pMovie->RemoveSound(pSound))
        delete pSound;
    return 1;
}

BOOL CKeyFrame::RemoveSound(CSwfSound* pSound, CZivMovie* pMovie)
{
    for (int i = 0; i < m_Sounds.GetSize(); ++i) {
        if (m_Sounds[i] == pSound)
            return RemoveSoundAt(i, pMovie);
    }
    return 0;
}

BOOL CKeyFrame::ReplaceSound(CSwfSound* pOld, CSwfSound* pNew)
{
    BOOL bFound = FALSE;
    for (int i = 0; i < m_Sounds.GetSize(); ++i) {
        if (m_Sounds[i] != pOld)
            continue;
        m_Sounds[i] = pNew;
        if (pOld)
            pOld->Release();
        if (pNew)
            pNew->AddRef();
        bFound = TRUE;
    }
    return bFound;
}

void CKeyFrame::CountSoundUses(const CSwfSound* pSound, int& count) const
{
    for (int i = 0; i < m_Sounds.GetSize(); ++i) {
        if (m_Sounds[i] == pSound)
            ++count;
    }
}

int CKeyFrame::GetActionCount() const { return m_Actions.GetSize(); }

CAction* CKeyFrame::GetAction(int index) const
{
    if (index < 0 || index >= m_Actions.GetSize())
        return nullptr;
    return m_Actions[index];
}

void CKeyFrame::AddAction(CAction* pAction)
{
    if (pAction)
        m_Actions.Add(pAction);
}

BOOL CKeyFrame::RemoveActionAt(int index)
{
    if (index < 0 || index >= m_Actions.GetSize())
        return 0;
    CAction* pAction = m_Actions[index];
    m_Actions.RemoveAt(index);
    delete pAction;
    return 1;
}

BOOL CKeyFrame::RemoveAction(CAction* pAction)
{
    for (int i = 0; i < m_Actions.GetSize(); ++i) {
        if (m_Actions[i] == pAction)
            return RemoveActionAt(i);
    }
    return 0;
}

void CKeyFrame::SwapActions(int i, int j)
{
    if (i < 0 || j < 0 || i >= m_Actions.GetSize() || j >= m_Actions.GetSize())
        return;
    CAction* pAction = m_Actions[i];
    m_Actions[i] = m_Actions[j];
    m_Actions[j] = pAction;
}

// ---------------------------------------------------------------------------
// Navigation

CKeyFrame* CKeyFrame::GetPreviousKeyFrame()
{
    CZivProject* pDoc = QxGetProject();
    CZivMovie* pMovie = pDoc ? pDoc->GetCurrentMovie() : nullptr;
    if (!pMovie)
        return nullptr;
    const int n = pMovie->GetVisibleFrameNumber(QxMainWindow().nCurrentKeyFrame) + 1;
    if (n <= 1)
        return nullptr;
    const int index = pMovie->FindNthKeyFrameIndex(n - 2);
    return index < 0 ? nullptr : pMovie->GetKeyFrame(index);
}

CKeyFrame* CKeyFrame::GetNextKeyFrame()
{
    CZivProject* pDoc = QxGetProject();
    CZivMovie* pMovie = pDoc ? pDoc->GetCurrentMovie() : nullptr;
    if (!pMovie)
        return nullptr;
    const int n = pMovie->GetVisibleFrameNumber(QxMainWindow().nCurrentKeyFrame) + 1;
    if (n <= 0 || n >= pMovie->GetVisibleFrameCount())
        return nullptr;
    const int index = pMovie->FindNthKeyFrameIndex(n);
    return index < 0 ? nullptr : pMovie->GetKeyFrame(index);
}

// ---------------------------------------------------------------------------
// Project record

BOOL CKeyFrame::Save(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bClipboard)
{
    out.Line("$kf$");
    out.Item("$n$", static_cast<LPCTSTR>(m_strName));
    CZivMovie* pEdited = EditedMovieOf(pDoc);
    out.Item("$g$", pEdited && m_pGroup ? pEdited->IndexOfKeyFrame(m_pGroup) : -1);
    out.Item("$t$", m_nTweens);
    out.Item("$tu$", m_nTweenUnit);
    out.Item("$sl$", m_nSoundLoops);
    out.Item("$ss$", m_bStreamSound);
    // The count is of the records that follow: an empty entry writes none.
    int nShapeRecords = 0;
    for (int i = 0; i < GetShapeCount(); ++i)
        nShapeRecords += GetShape(i) != nullptr;
    out.Item("$nsh$", nShapeRecords);
    for (int i = 0; i < m_Sounds.GetSize(); ++i) {
        int index = -1;
        if (pDoc)
            index = !pEdited ? -1
                    : bClipboard ? pEdited->FindSelSoundIndex(m_Sounds[i])
                                 : pEdited->FindSoundIndex(m_Sounds[i]);
        if (index < 0)
            return FALSE;
        out.Item("$fs$", index);
    }
    for (int i = 0; i < m_Actions.GetSize(); ++i) {
        if (m_Actions[i] && !m_Actions[i]->Save(out, pDoc))
            return FALSE;
    }
    for (int i = 0; i < GetShapeCount(); ++i) {
        ShapeByFrame* pShape = GetShape(i);
        if (pShape && !pShape->Write(out, pDoc, !bClipboard))
            return FALSE;
    }
    return out.Good();
}

BOOL CKeyFrame::Load(ZivInStream& in, CZivProjectFile* pDoc)
{
    in.Context().m_LoadingClass = "CKeyFrame";
    char line[kZivShortLineLimit];
    if (!in.ExpectTag(line, "$n$", "$name$"))
        return FALSE;
    m_strName = in.ReadText(line);
    int group = -1;
    if (!in.ReadIntItem(line, "$g$", "$group$", nullptr, group))
        return FALSE;
    if (group != -1)
        m_pGroup = EditedMovieOf(pDoc) ? EditedMovieOf(pDoc)->GetKeyFrame(group) : nullptr;
    // -1 stands for the document's default.
    if (!in.ReadIntItem(line, "$t$", "$ntweens$", nullptr, m_nTweens, -1, kMaxReadTweens))
        return FALSE;
    const int version = in.Version();
    if (version >= 43) {
        if (!in.ReadIntItem(line, "$tu$", nullptr, nullptr, m_nTweenUnit))
            return FALSE;
    } else {
        m_nTweenUnit = 0;
    }
    if (version >= 13 && !in.ReadIntItem(line, "$sl$", nullptr, nullptr, m_nSoundLoops))
        return FALSE;
    if (version >= 39 && !in.ReadIntItem(line, "$ss$", nullptr, nullptr, m_bStreamSound, TRUE))
        return FALSE;
    if (version >= 35) {
        int count = 0;
        if (!in.ReadIntItem(line, "$nsh$", nullptr, nullptr, count))
            return FALSE;
        if (count < 0) {
            ZivTagStreamError::BadValue("$nsh$", "CKeyFrame");
            return FALSE;
        }
        if (count > 0 && m_pCurrentMod) {
            if (!in.CountFits(count, m_pCurrentMod->m_Shapes.GetSize(), kMaxShapesPerFrame, "$nsh$"))
                return FALSE;
            m_pCurrentMod->m_Shapes.SetSize(count);
            for (int i = 0; i < count; ++i)
                m_pCurrentMod->m_Shapes[i] = nullptr;
        }
    }
    return TRUE;
}

// ---------------------------------------------------------------------------
// Edit history

int CKeyFrame::IndexOfMod(const CModifiedFrame* pMod) const
{
    for (int i = m_Mods.GetSize() - 1; i >= 0; --i) {
        if (m_Mods[i] == pMod)
            return i;
    }
    return -1;
}

CModifiedFrame* CKeyFrame::GetMod(int index) const
{
    if (index < 0 || index >= m_Mods.GetSize())
        return nullptr;
    return m_Mods[index];
}

CModifiedFrame* CKeyFrame::NewModFrame(BOOL bGlobal, const char* label, int nEditNumber)
{
    return NewModFrame(bGlobal, CString(label), nEditNumber);
}

CModifiedFrame* CKeyFrame::NewModFrame(BOOL bGlobal, const CString& label, int nEditNumber)
{
    // The version copies the shapes as an open fill preview has placed them.
    QxPlaceWaitingFills();
    CZivProject* pDoc = QxGetProject();
    CZivProjectFile* pDocument = QxProjectFileOf(pDoc);
    QxModelHost().AddUserAction(pDoc, label);
    // An edit of the objects ends what a frame-level undo could take back.
    QxModelHost().FreeCopiedKeyFrames();
    if (!bGlobal && m_pCurrentMod && m_pCurrentMod->m_bGlobal) {
        if (pDoc)
            pDoc->ClearGlobalFlags();
        // A frame outside the edited movie still ends its own chain.
        ClearGlobalFlags();
    }
    std::unique_ptr<CModifiedFrame> pMade(MakeMod(bGlobal, label, nEditNumber));
    CModifiedFrame* pMod = pMade.get();
    const int current = IndexOfMod(m_pCurrentMod);
    int nGlobal = 0;
    int nLocal = 0;
    for (int i = 0; i <= current; ++i) {
        if (m_Mods[i]->m_bGlobal)
            ++nGlobal;
        else
            ++nLocal;
    }
    m_Mods.InsertAt(current + 1, pMod);
    pMade.release();
    if (m_pCurrentMod)
        m_pCurrentMod->CopyContentTo(pMod);
    m_pCurrentMod = m_pNewestMod = pMod;
    SetChanged();
    if (CZivProject* pProject = QxProjectOf(pDocument))
        pProject->SetModifiedFlag(TRUE);
    const int globalDepth = pDoc ? pDoc->m_nGlobalUndos : 2;
    const int localDepth = pDoc ? pDoc->m_nLocalUndos : 3;
    if (nGlobal > globalDepth) {
        if (pDoc)
            pDoc->TrimHistory(globalDepth);
        TrimHistory(globalDepth);
    } else if (nLocal > localDepth) {
        TrimHistory(localDepth);
    }
    return pMod;
}

int CKeyFrame::NewEditNumber()
{
    CZivProject* pDoc = QxGetProject();
    return pDoc ? pDoc->NewObjectNumber() : 0;
}

void CKeyFrame::SetModGlobal(BOOL bGlobal)
{
    if (m_pCurrentMod)
        m_pCurrentMod->m_bGlobal = bGlobal;
}

CKeyFrame* CKeyFrame::SetModEdited(int nEditNumber)
{
    if (m_pCurrentMod)
        m_pCurrentMod->m_nEditNumber = nEditNumber;
    return this;
}

BOOL CKeyFrame::GetModGlobal() const { return m_pCurrentMod ? m_pCurrentMod->m_bGlobal : 0; }

int CKeyFrame::GetModEditNumber() const { return m_pCurrentMod ? m_pCurrentMod->m_nEditNumber : 0; }

BOOL CKeyFrame::IsNextModGlobal() const
{
    const int current = IndexOfMod(m_pCurrentMod);
    if (m_pCurrentMod == m_pNewestMod || current < 0 || current + 1 >= m_Mods.GetSize())
        return 0;
    return m_Mods[current + 1]->m_bGlobal;
}

BOOL CKeyFrame::CanUndo() const
{
    return IndexOfMod(m_pCurrentMod) != 0;
}

BOOL CKeyFrame::CanUndoMod() const
{
    return m_Mods.GetSize() == 0 ? 0 : CanUndo();
}

BOOL CKeyFrame::CanRedo() const
{
    const int current = IndexOfMod(m_pCurrentMod);
    if (m_pCurrentMod == m_pNewestMod || current < 0 || current + 1 >= m_Mods.GetSize())
        return 0;
    return 1;
}

CModifiedFrame* CKeyFrame::GetPreviousMod() const
{
    const int current = IndexOfMod(m_pCurrentMod);
    return current > 0 ? m_Mods[current - 1] : nullptr;
}

BOOL CKeyFrame::Undo(int steps)
{
    const int current = IndexOfMod(m_pCurrentMod);
    if (current <= 0) {
        QxRunReport().Tell(QxLoadText(2178), MB_OK);
        return 0;
    }
    // The caller passes at most the undo count; a larger step stops at the first version.
    int target = current - steps;
    if (target < 0)
        target = 0;
    if (target > current)
        target = current;
    MoveToMod(target);
    SetChanged();
    return 1;
}

BOOL CKeyFrame::Redo(int steps)
{
    const int current = IndexOfMod(m_pCurrentMod);
    if (m_pCurrentMod == m_pNewestMod || current < 0 || current + 1 >= m_Mods.GetSize()) {
        QxRunReport().Tell(QxLoadText(2179), MB_OK);
        return 0;
    }
    // Redo goes no further than the newest version.
    const int newest = IndexOfMod(m_pNewestMod);
    int target = current + steps;
    if (newest > current && target > newest)
        target = newest;
    if (target >= m_Mods.GetSize())
        target = m_Mods.GetSize() - 1;
    if (target < current)
        target = current;
    MoveToMod(target);
    SetChanged();
    return 1;
}

BOOL CKeyFrame::UndoEdit(int nEditNumber)
{
    for (int i = 0; i < m_Mods.GetSize(); ++i) {
        if (m_Mods[i]->m_nEditNumber == nEditNumber) {
            if (i > 0)
                MoveToMod(i - 1);
            break;
        }
    }
    SetChanged();
    return 1;
}

BOOL CKeyFrame::RedoEdit(int nEditNumber)
{
    // The movie-level redo passes the edit number of the current version.
    // The search starts at the current version (single-frame versions all
    // carry 0, so a search from the first version could land on an old one)
    // and redo never goes past the newest version.
    const int current = IndexOfMod(m_pCurrentMod);
    const int newest = IndexOfMod(m_pNewestMod);
    int index = m_Mods.GetSize();
    for (int i = current < 0 ? 0 : current; i < m_Mods.GetSize(); ++i) {
        if (m_Mods[i]->m_nEditNumber == nEditNumber) {
            index = i;
            break;
        }
    }
    if (index + 1 < m_Mods.GetSize() && index + 1 <= newest)
        MoveToMod(index + 1);
    SetChanged();
    return 1;
}

void CKeyFrame::MoveToMod(int target)
{
    if (target < 0 || target >= m_Mods.GetSize())
        return;
    QxPlaceWaitingFills();
    // What the versions passed over changed outside the frame is taken
    // back going back, and made again going forward.
    const int current = IndexOfMod(m_pCurrentMod);
    for (int i = current; i > target; --i) {
        m_Mods[i]->ApplyClosedFlags(FALSE);
        m_Mods[i]->ApplyDefinitionChanges(FALSE);
    }
    for (int i = current + 1; i <= target; ++i)
        if (i > 0) {
            m_Mods[i]->ApplyClosedFlags(TRUE);
            m_Mods[i]->ApplyDefinitionChanges(TRUE);
        }
    m_pCurrentMod = m_Mods[target];
}

int CKeyFrame::GetUndoCount() const { return IndexOfMod(m_pCurrentMod); }

int CKeyFrame::GetRedoCount() const { return IndexOfMod(m_pNewestMod) - IndexOfMod(m_pCurrentMod); }

CModifiedFrame* CKeyFrame::GetUndoModAt(int i) const { return GetMod(i + 1); }

CModifiedFrame* CKeyFrame::GetRedoModAt(int i) const
{
    const int current = IndexOfMod(m_pCurrentMod);
    return current < 0 ? nullptr : GetMod(current + i + 1);
}

void CKeyFrame::DiscardOtherMods()
{
    for (int i = m_Mods.GetSize() - 1; i >= 0; --i) {
        CModifiedFrame* pMod = m_Mods[i];
        if (pMod == m_pCurrentMod)
            continue;
        m_Mods.RemoveAt(i);
        delete pMod;
    }
    // The newest version is gone unless it was the current one.
    m_pNewestMod = m_pCurrentMod;
}

void CKeyFrame::TrimHistory(int keep)
{
    const int current = IndexOfMod(m_pCurrentMod);
    if (keep < 0 || current - keep <= 0)
        return;
    for (int i = current - keep - 1; i >= 0; --i) {
        CModifiedFrame* pMod = m_Mods[i];
        m_Mods.RemoveAt(i);
        delete pMod;
    }
}

void CKeyFrame::ClearGlobalFlags()
{
    for (int i = 0; i < m_Mods.GetSize(); ++i)
        m_Mods[i]->m_bGlobal = 0;
}

void CKeyFrame::ResetHistoryEntries()
{
    m_bOwnsContent = 0;
    for (int i = 0; i < m_Mods.GetSize(); ++i)
        m_Mods[i]->m_bOwnsShapes = 0;
}

void CKeyFrame::InsertVertexInAllVersions(CShapeParent* pParent, CVertexParent* pVertex, int position)
{
    (void)position;
    ForEachVersionShape(m_Mods, [&](ShapeByFrame* pShape) {
        if (pShape->GetParentShape() == pParent)
            pShape->InsertVertexForParent(pVertex);
    });
}

void CKeyFrame::CountParentUses(CShapeParent* pParent, int& count) const
{
    ForEachVersionShape(m_Mods, [&](ShapeByFrame* pShape) { pShape->CountUsesOfParent(pParent, &count); });
}

void CKeyFrame::CountVertexParentUses(CVertexParent* pVertexParent, int& count) const
{
    ForEachVersionShape(m_Mods, [&](ShapeByFrame* pShape) { pShape->CountUsesOfVertexParent(pVertexParent, &count); });
}

void CKeyFrame::CountParentUsesInFrame(CShapeParent* pParent, int& count) const
{
    for (int i = 0; i < GetShapeCount(); ++i) {
        if (ShapeByFrame* pShape = GetShape(i))
            pShape->CountUsesOfParent(pParent, &count);
    }
}

void CKeyFrame::AddJoint(CSharedJoint* pJoint)
{
    // A plain key frame holds no joints.
    delete pJoint;
}

// ---------------------------------------------------------------------------
// Queries over the shapes

BOOL CKeyFrame::IsParentUnique(CShapeParent* pParent) const
{
    // The current version's list walked in place: a file read asks this for
    // every shape it adds.
    const auto* pShapes = CurrentShapes();
    const int count = pShapes ? pShapes->GetSize() : 0;
    for (int i = 0; i < count; ++i) {
        ShapeByFrame* pShape = pShapes->GetAt(i);
        if (pShape && !pShape->DiffersFromParent(pParent))
            return 0;
    }
    return 1;
}

BOOL CKeyFrame::IsParentAbove(CShapeParent* pA, CShapeParent* pB) const
{
    BOOL bSeenB = FALSE;
    for (int i = 0; i < GetShapeCount(); ++i) {
        ShapeByFrame* pShape = GetShape(i);
        if (!pShape)
            continue;
        if (pShape->GetParentShape() == pA && bSeenB)
            return 1;
        if (pShape->GetParentShape() == pB)
            bSeenB = TRUE;
    }
    return 0;
}

BOOL CKeyFrame::IsParentBelow(CShapeParent* pA, CShapeParent* pB) const
{
    return IsParentAbove(pB, pA);
}

BOOL CKeyFrame::UsesParent(CShapeParent* pParent) const
{
    BOOL bUses = 0;
    for (int i = 0; i < GetShapeCount() && !bUses; ++i) {
        if (ShapeByFrame* pShape = GetShape(i))
            pShape->MarkIfUsesParent(pParent, &bUses);
    }
    return bUses;
}

int CKeyFrame::CountSelectedShapes() const
{
    int count = 0;
    for (int i = 0; i < GetShapeCount(); ++i) {
        ShapeByFrame* pShape = GetShape(i);
        if (pShape && pShape->IsSelectedAndEditable())
            ++count;
    }
    return count;
}

BOOL CKeyFrame::IsSingleSelection() const { return CountSelectedShapes() == 1; }

ShapeByFrame* CKeyFrame::FindShapeByParent(CShapeParent* pParent, int hint) const
{
    if (ShapeByFrame* pHinted = GetShape(hint)) {
        if (pHinted->GetParentShape() == pParent)
            return pHinted;
    }
    return m_pCurrentMod ? m_pCurrentMod->FindShapeByParent(pParent) : nullptr;
}

ShapeByFrame* CKeyFrame::FindLastShapeByParent(CShapeParent* pParent) const
{
    ShapeByFrame* pLast = nullptr;
    for (int i = 0; i < GetShapeCount(); ++i) {
        if (ShapeByFrame* pFound = GetShape(i) ? GetShape(i)->FindByParent(pParent) : nullptr)
            pLast = pFound;
    }
    return pLast;
}

ShapeByFrame* CKeyFrame::GetTopSelected() const
{
    for (int i = GetShapeCount() - 1; i >= 0; --i) {
        ShapeByFrame* pShape = GetShape(i);
        if (!pShape)
            continue;
        if (ShapeByFrame* pSelected = pShape->GetIfSelected())
            return pSelected;
    }
    return nullptr;
}

ShapeByFrame* CKeyFrame::GetTopSelectedShape() const
{
    for (int i = GetShapeCount() - 1; i >= 0; --i) {
        ShapeByFrame* pShape = GetShape(i);
        if (pShape && pShape->IsSelectedAndEditable())
            return pShape;
    }
    return nullptr;
}

ShapeByFrame* CKeyFrame::GetSingleSelectedSymbol() const
{
    ShapeByFrame* pFound = nullptr;
    for (int i = 0; i < GetShapeCount(); ++i) {
        ShapeByFrame* pShape = GetShape(i);
        if (pShape && pShape->IsSelected() && pShape->IsSymbol() && pShape->IsEditable()) {
            if (pFound)
                return nullptr;
            pFound = pShape;
        }
    }
    return pFound;
}

// ---------------------------------------------------------------------------
// Moves relative to the previous version

void CKeyFrame::MoveSelection(float dx, float dy)
{
    CModifiedFrame* pPrevious = GetPreviousMod();
    if (!pPrevious)
        return;
    for (int i = 0; i < GetShapeCount(); ++i) {
        ShapeByFrame* pShape = GetShape(i);
        ShapeByFrame* pReference = pPrevious->GetShape(i);
        // Moving to the reference position plus the offset never accumulates
        // over the repeated calls of a drag.
        if (pShape && pReference)
            pShape->DragSelectionFrom(this, pReference, dx, dy);
    }
    SetChanged();
}

void CKeyFrame::MoveSelectionByPixels(int dx, int dy, float zoom)
{
    if (zoom == 0.0f)
        return;
    MoveSelection(static_cast<float>(dx) / zoom, static_cast<float>(dy) / zoom);
}

void CKeyFrame::RotateSelection(float l, float r, float t, float b, double sine, double cosine, float fx, float fy)
{
    CModifiedFrame* pPrevious = GetPreviousMod();
    if (!pPrevious)
        return;
    for (int i = 0; i < GetShapeCount(); ++i) {
        ShapeByFrame* pShape = GetShape(i);
        ShapeByFrame* pReference = pPrevious->GetShape(i);
        if (pShape && pReference)
            pShape->RotateFromReference(pReference, l, r, t, b, sine, cosine, fx, fy);
    }
    SetChanged();
}

// ---------------------------------------------------------------------------
// Deleting

void CKeyFrame::DeleteShapesOfParent(CShapeParent* pParent)
{
    for (int i = GetShapeCount() - 1; i >= 0; --i) {
        ShapeByFrame* pShape = GetShape(i);
        if (pShape && pShape->UsesParentDirectly(pParent)) {
            RemoveShape(pShape);
            delete pShape;
        }
    }
}

void CKeyFrame::DeleteSelectedShapes()
{
    for (int i = GetShapeCount() - 1; i >= 0; --i) {
        ShapeByFrame* pShape = GetShape(i);
        if (!pShape || !pShape->IsSelectedAndEditable())
            continue;
        // A group whose members alone are selected loses those members, and
        // goes itself only when none is left.
        auto* pGroup = DYNAMIC_DOWNCAST(CShapeGroup, pShape);
        if (pGroup && !pGroup->IsSelectedAsWhole() && !pGroup->DeleteSelectedMembers(this))
            continue;
        RemoveShape(pShape);
        delete pShape;
    }
}

void CKeyFrame::RemoveInstancesOfMovie(CZivMovie* pMovie)
{
    for (int i = GetShapeCount() - 1; i >= 0; --i) {
        ShapeByFrame* pShape = GetShape(i);
        if (pShape && pShape->GetParentShape() && pShape->GetParentShape()->GetClipMovie() == pMovie) {
            RemoveShape(pShape);
            delete pShape;
        }
    }
    for (int i = GetShapeCount() - 1; i >= 0; --i) {
        if (ShapeByFrame* pShape = GetShape(i))
            pShape->ForgetMovie(pMovie);
    }
}

// ---------------------------------------------------------------------------
// Selection upkeep

void CKeyFrame::SelectOnly(ShapeByFrame* pShape)
{
    for (int i = 0; i < GetShapeCount(); ++i) {
        if (ShapeByFrame* pOther = GetShape(i))
            pOther->Deselect();
    }
    if (pShape) {
        // Selecting an object ends point editing and the wider scopes.
        QxModelHost().EndPointEditing();
        QxMainWindow().bPointEditMode = 0;
        pShape->Select();
    }
    QxModelHost().ShowSelectedObject(pShape != nullptr);
}

void CKeyFrame::UnselectShapes(BOOL bClearDefinition)
{
    for (int i = 0; i < GetShapeCount(); ++i) {
        if (ShapeByFrame* pShape = GetShape(i))
            pShape->UnselectWithBones(bClearDefinition);
    }
}

void CKeyFrame::SelectShapesOfSelectedParents()
{
    for (int i = 0; i < GetShapeCount(); ++i) {
        if (ShapeByFrame* pShape = GetShape(i))
            pShape->SelectIfParentSelected();
    }
}

void CKeyFrame::SelectShapesOfMarkedParents()
{
    for (int i = 0; i < GetShapeCount(); ++i) {
        if (ShapeByFrame* pShape = GetShape(i))
            pShape->SelectIfParentMarked();
    }
}
