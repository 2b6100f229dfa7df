#include "model/ZivMovie.h"

#include "actions/Action.h"
#include "common/Globals.h"
#include "common/Numbers.h"
#include "common/RunReport.h"
#include "import/ShapeBitmap.h"
#include "media/SwfSound.h"
#include "model/FillPreview.h"
#include "model/FrameGroup.h"
#include "model/KeyFrame.h"
#include "model/ModelHost.h"
#include "model/ParentOrder.h"
#include "model/Scene.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"
#include "model/ShapeWV.h"
#include "model/TweenShape.h"
#include "model/VertexParent.h"
#include "model/ZivProject.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "text/fonts/GlyphHolder.h"
#include "text/fonts/ShapeFont.h"

#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

IMPLEMENT_DYNAMIC(CZivMovie, CObject)

namespace {

// Stores the object in the first empty slot from nFrom on, else appends it;
// answers the index.
template <class T>
int AddToFirstEmptySlot(CTypedPtrArray<CObArray, T*>& list, T* pObject, int nFrom = 0)
{
    for (int i = nFrom < 0 ? 0 : nFrom; i < list.GetSize(); ++i) {
        if (!list[i]) {
            list[i] = pObject;
            return i;
        }
    }
    return list.Add(pObject);
}

template <class T>
int AddToFirstEmptySlot(QxSlotList<T>& list, T* pObject)
{
    return list.AddToFirstEmpty(pObject);
}

template <class List, class T>
int IndexIn(const List& list, const T* pObject)
{
    for (int i = 0; i < list.GetSize(); ++i) {
        if (list[i] == pObject)
            return i;
    }
    return -1;
}

template <class List>
auto EntryAt(const List& list, int index) -> decltype(list[index])
{
    if (index < 0 || index >= list.GetSize())
        return nullptr;
    return list[index];
}

// Deletes every entry (from the last, skipping empty slots) when asked, then
// empties the list.
template <class List>
void DeleteAll(List& list, BOOL bDelete)
{
    if (bDelete) {
        for (int i = list.GetSize() - 1; i >= 0; --i)
            delete list[i];
    }
    list.RemoveAll();
}

// Sizes a registry to n slots past the base; the slots added are empty.
// A negative total is refused: the list keeps its size.
template <class List>
void ReserveSlots(List& list, int n, int base)
{
    const long long size = static_cast<long long>(n) + base;
    if (n < 0 || size < 0 || size > 100000000LL)
        return;
    const int old = list.GetSize();
    list.SetSize(static_cast<int>(size));
    for (int i = old; i < list.GetSize(); ++i)
        list.SetAt(i, nullptr);
}

} // namespace

CZivMovie::CZivMovie() = default;

// A movie deleted without DeleteContents (a clip or scratch movie) still
// frees its key frames and what it owns; after DeleteContents there is
// nothing left to free. The document may be gone by now: it is not touched.
CZivMovie::~CZivMovie()
{
    DeleteOwnedContents();
}

void CZivMovie::SetNameLabelFont(CShapeFont* pFont)
{
    if (pFont != m_pNameLabelFont.get())
        m_pNameLabelFont.reset(pFont);
}

void CZivMovie::ResetCachedFrames() const
{
    if (CZivProject* pProject = m_pDocument) {
        pProject->m_nCachedFrameA = -1;
        pProject->m_nCachedFrameB = -1;
    }
}

void CZivMovie::MarkDocumentModified() const
{
    if (CZivProject* pProject = m_pDocument)
        pProject->SetModifiedFlag(TRUE);
}

// ---------------------------------------------------------------------------
// Life

int CZivMovie::ClearCopyBuffers()
{
    DeleteAll(m_CopiedShapes, TRUE);
    DeleteAll(m_FrameBuffer, TRUE);
    return m_FrameBuffer.GetSize();
}

void CZivMovie::ReleaseClip(CZivMovie* pMovie)
{
    if (!pMovie)
        return;
    pMovie->Release();
    if (pMovie->GetRefCount() < 1) {
        pMovie->DeleteContents();
        delete pMovie;
    }
}

void CZivMovie::DeleteContents()
{
    // The colour swatches belong to the project, so they go with the main
    // movie's content.
    CZivProject* pProject = m_pDocument;
    if (m_bMainMovie && pProject && pProject->GetMainMovie() == this)
        pProject->DeleteSamples();
    DeleteOwnedContents();
}

void CZivMovie::DeleteOwnedContents()
{
    QxForgetWaitingFills(this);
    if (m_bOwnsContents)
        ClearCopyBuffers();
    DeleteAll(m_KeyFrames, TRUE);
    DeleteAll(m_AltKeyFrames, m_bOwnsContents);
    DeleteAll(m_ParkedKeyFrames, m_bOwnsContents);
    // A holder's drawing uses the vertex definitions of its own definition,
    // which may sit in either definition list: the drawings go first.
    if (m_bOwnsContents)
        for (int i = 0; i < m_GlyphHolders.GetSize(); ++i)
            if (CGlyphHolder* pHolder = m_GlyphHolders[i])
                pHolder->DeleteDrawings();
    DeleteAll(m_BonesParents, m_bOwnsContents);
    DeleteAll(m_ShapeParents, m_bOwnsContents);
    DeleteAll(m_GlyphHolders, m_bOwnsContents);
    DeleteAll(m_SymbolGlyphParents, m_bOwnsContents);
    DeleteAll(m_ShapeFonts, m_bOwnsContents);
    delete m_pWorkFont;
    m_pWorkFont = nullptr;
    DeleteAll(m_CharGlyphParents, m_bOwnsContents);
    DeleteAll(m_Sounds, m_bOwnsContents);
    DeleteAll(m_ShapeBitmaps, m_bOwnsContents);
    DeleteAll(m_TweenShapes, m_bOwnsContents);
    m_nTweenShapeCount = 0;
}

void CZivMovie::SaveIndexBases()
{
    const CZivProject* pProject = m_pDocument;
    if (!pProject)
        return;
    for (int i = 0; i < 8; ++i)
        m_IndexBase[i] = pProject->m_InsertOffsets[i];
}

void CZivMovie::RestoreIndexBases()
{
    CZivProject* pProject = m_pDocument;
    if (!pProject)
        return;
    for (int i = 0; i < 8; ++i)
        pProject->m_InsertOffsets[i] = m_IndexBase[i];
}

// ---------------------------------------------------------------------------
// Key-frame list

CKeyFrame* CZivMovie::GetKeyFrame(int index) const
{
    const int count = m_KeyFrames.GetSize();
    if (count == 0 || index < 0)
        return nullptr;
    return m_KeyFrames[index >= count ? count - 1 : index];
}

CKeyFrame* CZivMovie::GetCurrentKeyFrame() const
{
    return GetKeyFrame(QxMainWindow().nCurrentKeyFrame);
}

void CZivMovie::AddKeyFrame(CKeyFrame* pFrame)
{
    ResetCachedFrames();
    AddToFirstEmptySlot(m_KeyFrames, pFrame);
}

int CZivMovie::AddKeyFrameFrom(int nFrom, CKeyFrame* pFrame)
{
    ResetCachedFrames();
    return AddToFirstEmptySlot(m_KeyFrames, pFrame, nFrom);
}

void CZivMovie::InsertKeyFrameAt(int index, CKeyFrame* pFrame)
{
    ResetCachedFrames();
    if (index < 0)
        index = 0;
    if (index > m_KeyFrames.GetSize())
        index = m_KeyFrames.GetSize();
    m_KeyFrames.InsertAt(index, pFrame);
}

void CZivMovie::AddFrameGroup(CKeyFrame* pGroup, int index)
{
    if (index == -1 || index >= m_KeyFrames.GetSize())
        m_KeyFrames.Add(pGroup);
    else
        m_KeyFrames.InsertAt(index < 0 ? 0 : index, pGroup);
}

BOOL CZivMovie::SetKeyFrameAt(int index, CKeyFrame* pFrame)
{
    if (index < 0 || index >= m_KeyFrames.GetSize())
        return FALSE;
    m_KeyFrames[index] = pFrame;
    return TRUE;
}

BOOL CZivMovie::RemoveKeyFrame(CKeyFrame* pFrame)
{
    ResetCachedFrames();
    const int index = IndexIn(m_KeyFrames, pFrame);
    if (index < 0 || !pFrame) {
        MarkFramesChanged();
        return 0;
    }
    m_KeyFrames.RemoveAt(index);
    return 1;
}

int CZivMovie::SetKeyFrameArraySize(int n)
{
    if (n >= 0) {
        const int old = m_KeyFrames.GetSize();
        m_KeyFrames.SetSize(n);
        for (int i = old; i < n; ++i)
            m_KeyFrames[i] = nullptr;
    }
    return m_KeyFrames.GetSize();
}

void CZivMovie::RemoveEmptyKeyFrameSlots()
{
    for (int i = m_KeyFrames.GetSize() - 1; i >= 0; --i) {
        if (!m_KeyFrames[i])
            m_KeyFrames.RemoveAt(i);
    }
}

int CZivMovie::GetKeyFrameIndex(const CKeyFrame* pFrame) const
{
    return pFrame ? IndexIn(m_KeyFrames, pFrame) : -1;
}

int CZivMovie::FindNthKeyFrameIndex(int n) const
{
    int seen = 0;
    for (int i = 0; i < m_KeyFrames.GetSize(); ++i) {
        CKeyFrame* pFrame = m_KeyFrames[i];
        if (!pFrame || pFrame->IsMarked())
            continue;
        if (seen == n)
            return i;
        ++seen;
    }
    return -1;
}

int CZivMovie::GetVisibleFrameNumber(int index) const
{
    if (index < 0 || index >= m_KeyFrames.GetSize())
        return -1;
    if (!m_KeyFrames[index] || m_KeyFrames[index]->IsMarked())
        return -1;
    int number = 0;
    for (int i = 0; i < index; ++i) {
        if (m_KeyFrames[i] && !m_KeyFrames[i]->IsMarked())
            ++number;
    }
    return number;
}

int CZivMovie::GetVisibleFrameCount() const
{
    int count = 0;
    for (int i = 0; i < m_KeyFrames.GetSize(); ++i) {
        if (m_KeyFrames[i] && !m_KeyFrames[i]->IsMarked())
            ++count;
    }
    return count;
}

void CZivMovie::DeselectAllKeyFrames()
{
    for (int i = 0; i < m_KeyFrames.GetSize(); ++i) {
        if (m_KeyFrames[i])
            m_KeyFrames[i]->Deselect();
    }
}

int CZivMovie::LabelKind(const CKeyFrame* pFrame)
{
    return (pFrame->IsMarked() ? 1 : 0) | (pFrame->GetUserName().IsEmpty() ? 0 : 2);
}

void CZivMovie::LabelKeyFrame(CKeyFrame* pFrame, int& groups, int& frames)
{
    CString label;
    if (!pFrame->GetUserName().IsEmpty())
        label = pFrame->GetUserName();
    else if (pFrame->IsMarked())
        label.Format("Scene %d", ++groups);
    else
        IntToCString(++frames, label);
    if (!pFrame->GetUserName().IsEmpty())
        pFrame->IsMarked() ? ++groups : ++frames;
    pFrame->SetTreeName(label);
}

void CZivMovie::RelabelKeyFrames()
{
    int groups = 0;
    int frames = 0;
    for (int i = 0; i < m_KeyFrames.GetSize(); ++i) {
        if (CKeyFrame* pFrame = m_KeyFrames[i])
            LabelKeyFrame(pFrame, groups, frames);
    }
    const int n = m_KeyFrames.GetSize();
    m_Labels.count = n;
    m_Labels.pLast = n > 0 ? m_KeyFrames[n - 1] : nullptr;
    m_Labels.lastLabel = m_Labels.pLast ? m_Labels.pLast->GetTreeName() : CString();
    m_Labels.lastKind = m_Labels.pLast ? LabelKind(m_Labels.pLast) : 0;
    m_Labels.groups = groups;
    m_Labels.frames = frames;
}

void CZivMovie::AppendNewKeyFrame()
{
    // The labels stand as the last labelling left them when the list has
    // neither grown nor shrunk since and ends in the same frame, of the same
    // kind, under the same label: the new frame at the end is then the only
    // one to label.
    const int before = m_KeyFrames.GetSize();
    const CKeyFrame* pLast = before > 0 ? m_KeyFrames[before - 1] : nullptr;
    const bool bLabelsStand = m_Labels.count == before && m_Labels.pLast == pLast
                              && (!pLast || (pLast->GetTreeName() == m_Labels.lastLabel
                                             && LabelKind(pLast) == m_Labels.lastKind));
    // Held until the list has it.
    auto pHeld = std::make_unique<CKeyFrame>();
    CKeyFrame* pFrame = pHeld.get();
    pFrame->InitHistory();
    AddKeyFrame(pFrame);
    pHeld.release();
    if (!bLabelsStand || m_KeyFrames.GetSize() != before + 1 || m_KeyFrames[before] != pFrame) {
        RelabelKeyFrames();
        return;
    }
    LabelKeyFrame(pFrame, m_Labels.groups, m_Labels.frames);
    m_Labels.count = before + 1;
    m_Labels.pLast = pFrame;
    m_Labels.lastLabel = pFrame->GetTreeName();
    m_Labels.lastKind = LabelKind(pFrame);
}

void CZivMovie::AppendNewBonesFrame()
{
    auto* pFrame = new CBonesFrame;
    pFrame->InitHistory();
    m_KeyFrames.Add(pFrame);
    RelabelKeyFrames();
}

void CZivMovie::NumberKeyFrames()
{
    for (int i = 0; i < m_KeyFrames.GetSize(); ++i) {
        if (m_KeyFrames[i])
            m_KeyFrames[i]->m_nExportIndex = i;
    }
}

// Calls fn for every action of the listed key frames or definitions.
template <typename Owners, typename Fn>
static void ForEachActionOf(const Owners& owners, Fn fn)
{
    for (int i = 0; i < owners.GetSize(); ++i) {
        if (!owners[i])
            continue;
        for (int a = 0; a < owners[i]->GetActionCount(); ++a) {
            if (CAction* pAction = owners[i]->GetAction(a))
                fn(pAction);
        }
    }
}

void CZivMovie::UpdateActionTargets()
{
    auto retarget = [this](CAction* pAction) { pAction->RetargetFrame(this); };
    ForEachActionOf(m_KeyFrames, retarget);
    ForEachActionOf(m_ShapeParents, retarget);
}

void CZivMovie::OnKeyFrameDeleted(int d)
{
    auto deleted = [d](CAction* pAction) { pAction->FrameDeleted(d); };
    ForEachActionOf(m_KeyFrames, deleted);
    ForEachActionOf(m_ShapeParents, deleted);
}

void CZivMovie::UnselectFrameForInsert(CKeyFrame* pFrame) const
{
    // The edit operations that unselect a frame's shapes and points end in
    // these two passes over the frame.
    if (!pFrame)
        return;
    pFrame->UnselectShapes(FALSE);
    for (int i = 0; i < pFrame->GetShapeCount(); ++i) {
        if (ShapeByFrame* pShape = pFrame->GetShape(i))
            pShape->ClearVertexAndControlFlags();
    }
}

namespace {
enum class NewFrameKind { Copy, Blank };
}

static int InsertNewFrame(CZivMovie* pMovie, int a, BOOL bToEnd, NewFrameKind kind)
{
    pMovie->NumberKeyFrames();
    CKeyFrame* pSource = pMovie->GetKeyFrame(a);
    CKeyFrame* pNew = nullptr;
    if (pSource)
        pNew = kind == NewFrameKind::Copy ? pSource->Duplicate(TRUE) : pSource->NewBlankKeyFrame();
    if (!pNew) {
        pNew = new CKeyFrame;
        pNew->InitHistory();
    }
    pMovie->MarkFramesChanged();
    CZivProject* pProject = QxProjectOf(pMovie->GetDocument());
    if (pProject) {
        pProject->m_nCachedFrameA = pProject->m_nCachedFrameB = -1;
        pProject->SetModifiedFlag(TRUE);
    }
    if (pSource) {
        pSource->UnselectShapes(FALSE);
        for (int i = 0; i < pSource->GetShapeCount(); ++i) {
            if (ShapeByFrame* pShape = pSource->GetShape(i))
                pShape->ClearVertexAndControlFlags();
        }
    }
    int index;
    if (pProject && pProject->UsesScenes() && pProject->GetSceneCount() > 1) {
        const int s = pProject->GetSceneOfFrame(a);
        CScene* pScene = pProject->GetScene(s);
        const int n = pScene ? pScene->GetFrameCount() : 0;
        const int f = pProject->GetSceneFirstFrame(s);
        index = bToEnd ? f + n : a + 1;
        pMovie->InsertKeyFrameAt(index, pNew);
        if (pScene)
            pScene->SetFrameCount(n + 1);
    } else if (bToEnd) {
        pMovie->m_KeyFrames.Add(pNew);
        index = pMovie->GetKeyFrameCount() - 1;
    } else {
        index = a + 1;
        if (index < 0)
            index = 0;
        if (index > pMovie->GetKeyFrameCount())
            index = pMovie->GetKeyFrameCount();
        pMovie->m_KeyFrames.InsertAt(index, pNew);
    }
    // The copy came with its source's label, and the frames behind it
    // moved up one: every label follows the new numbering.
    pMovie->RelabelKeyFrames();
    pMovie->UpdateActionTargets();
    return index;
}

int CZivMovie::InsertKeyFrameCopy(int a, BOOL bToEnd)
{
    return InsertNewFrame(this, a, bToEnd, NewFrameKind::Copy);
}

int CZivMovie::InsertBlankKeyFrame(int a, BOOL bToEnd)
{
    return InsertNewFrame(this, a, bToEnd, NewFrameKind::Blank);
}

int CZivMovie::CopyToNextFrame()
{
    const int c = QxMainWindow().nCurrentKeyFrame;
    NumberKeyFrames();
    CKeyFrame* pCurrent = GetKeyFrame(c);
    if (!pCurrent)
        return c;
    CKeyFrame* pTarget = pCurrent->CopySelectionToNextFrame();
    MarkFramesChanged();
    ResetCachedFrames();
    MarkDocumentModified();
    UnselectFrameForInsert(pCurrent);
    if (pTarget && GetKeyFrameIndex(pTarget) < 0) {
        CZivProject* pProject = m_pDocument;
        if (pProject && pProject->UsesScenes() && pProject->GetSceneCount() > 1) {
            const int s = pProject->GetSceneOfFrame(c);
            InsertKeyFrameAt(c + 1, pTarget);
            if (CScene* pScene = pProject->GetScene(s))
                pScene->SetFrameCount(pScene->GetFrameCount() + 1);
        } else {
            m_KeyFrames.Add(pTarget);
        }
    }
    UpdateActionTargets();
    return c + 1;
}

void CZivMovie::InsertBlankFrameAtSceneStart()
{
    NumberKeyFrames();
    MarkFramesChanged();
    ResetCachedFrames();
    MarkDocumentModified();
    CZivProject* pProject = m_pDocument;
    if (pProject && pProject->UsesScenes() && pProject->GetSceneCount() > 1) {
        const int s = pProject->GetSceneOfFrame(QxMainWindow().nCurrentKeyFrame);
        const int f = pProject->GetSceneFirstFrame(s);
        CScene* pScene = pProject->GetScene(s);
        CKeyFrame* pAt = GetKeyFrame(f);
        CKeyFrame* pBlank = pAt ? pAt->NewBlankKeyFrame() : nullptr;
        if (!pBlank) {
            pBlank = new CKeyFrame;
            pBlank->InitHistory();
        }
        InsertKeyFrameAt(f, pBlank);
        if (pScene)
            pScene->SetFrameCount(pScene->GetFrameCount() + 1);
    } else {
        CKeyFrame* pFirst = GetKeyFrame(0);
        CKeyFrame* pBlank = pFirst ? pFirst->NewBlankKeyFrame() : nullptr;
        if (!pBlank) {
            pBlank = new CKeyFrame;
            pBlank->InitHistory();
        }
        m_KeyFrames.InsertAt(0, pBlank);
    }
    UpdateActionTargets();
}

BOOL CZivMovie::IsShapeParentUsed(CShapeParent* pParent) const
{
    for (int i = 0; i < m_KeyFrames.GetSize(); ++i) {
        if (m_KeyFrames[i] && m_KeyFrames[i]->UsesParent(pParent))
            return 1;
    }
    return 0;
}

// ---------------------------------------------------------------------------
// Other key-frame lists

CKeyFrame* CZivMovie::GetAltKeyFrame(int index) const { return EntryAt(m_AltKeyFrames, index); }

void CZivMovie::AddAltKeyFrame(CKeyFrame* pFrame) { AddToFirstEmptySlot(m_AltKeyFrames, pFrame); }

int CZivMovie::AddAltKeyFrameFrom(int nFrom, CKeyFrame* pFrame)
{
    return AddToFirstEmptySlot(m_AltKeyFrames, pFrame, nFrom);
}

BOOL CZivMovie::RemoveAltKeyFrame(CKeyFrame* pFrame)
{
    const int index = IndexIn(m_AltKeyFrames, pFrame);
    if (index < 0 || !pFrame)
        return 0;
    m_AltKeyFrames.RemoveAt(index);
    return 1;
}

CKeyFrame* CZivMovie::GetParkedKeyFrame(int index) const { return EntryAt(m_ParkedKeyFrames, index); }
CKeyFrame* CZivMovie::GetScratchFrameA(int index) const { return EntryAt(m_ScratchFramesA, index); }
CKeyFrame* CZivMovie::GetScratchFrameB(int index) const { return EntryAt(m_ScratchFramesB, index); }
CKeyFrame* CZivMovie::GetSavedKeyFrame(int index) const { return EntryAt(m_SavedKeyFrames, index); }
CKeyFrame* CZivMovie::GetFrameBufferFrame(int index) const { return EntryAt(m_FrameBuffer, index); }
ShapeByFrame* CZivMovie::GetWorkShape(int index) const { return EntryAt(m_CopiedShapes, index); }
void CZivMovie::AddCopiedShape(ShapeByFrame* pShape) { m_CopiedShapes.Add(pShape); }
void CZivMovie::AddToFrameBuffer(CKeyFrame* pFrame) { m_FrameBuffer.Add(pFrame); }
void CZivMovie::AddOrderedParent(CShapeParent* pParent) { m_OrderedParents.Add(pParent); }

// ---------------------------------------------------------------------------
// Registries of definitions

// Files a definition in one of the lists (a registry: in its first empty
// slot; a selection list: at the end) and records which list holds it.
static void FileParent(QxSlotList<CShapeParent>& list, CShapeParent* pParent, int nListKind)
{
    if (!pParent)
        return;
    list.AddToFirstEmpty(pParent);
    pParent->m_nListKind = nListKind;
}

static void FileParent(CTypedPtrArray<CObArray, CShapeParent*>& list, CShapeParent* pParent, int nListKind)
{
    if (!pParent)
        return;
    list.Add(pParent);
    pParent->m_nListKind = nListKind;
}

void CZivMovie::AddShapeParent(CShapeParent* pParent)
{
    FileParent(m_ShapeParents, pParent, 1);
}

void CZivMovie::AddBonesParent(CShapeParent* pParent)
{
    FileParent(m_BonesParents, pParent, 2);
}

void CZivMovie::AddCharGlyphParent(CShapeParent* pParent)
{
    FileParent(m_CharGlyphParents, pParent, 3);
}

void CZivMovie::AddSymbolGlyphParent(CShapeParent* pParent)
{
    FileParent(m_SymbolGlyphParents, pParent, 4);
}

void CZivMovie::AddSelParent(CShapeParent* pParent)
{
    FileParent(m_SelParents, pParent, 5);
}

void CZivMovie::AddSelBonesParent(CShapeParent* pParent)
{
    FileParent(m_SelBonesParents, pParent, 6);
}

CShapeParent* CZivMovie::GetShapeParent(int index) const { return EntryAt(m_ShapeParents, index); }
CShapeParent* CZivMovie::GetBonesParent(int index) const { return EntryAt(m_BonesParents, index); }
CShapeParent* CZivMovie::GetCharGlyphParent(int index) const { return EntryAt(m_CharGlyphParents, index); }
CShapeParent* CZivMovie::GetSymbolGlyphParent(int index) const { return EntryAt(m_SymbolGlyphParents, index); }
CShapeParent* CZivMovie::GetSelParent(int index) const { return EntryAt(m_SelParents, index); }
CShapeParent* CZivMovie::GetSelBonesParent(int index) const { return EntryAt(m_SelBonesParents, index); }
CShapeParent* CZivMovie::GetOrderedParent(int index) const { return EntryAt(m_OrderedParents, index); }

void CZivMovie::SetOrderedParentAt(int index, CShapeParent* pParent)
{
    if (index >= 0 && index < m_OrderedParents.GetSize())
        m_OrderedParents[index] = pParent;
}

void CZivMovie::InsertOrderedParentAt(int index, CShapeParent* pParent, int count)
{
    if (count <= 0)
        return;
    if (index < 0)
        index = 0;
    if (index > m_OrderedParents.GetSize())
        index = m_OrderedParents.GetSize();
    m_OrderedParents.InsertAt(index, pParent, count);
}

void CZivMovie::PlaceOrderedParentAfter(CShapeParent* d, CShapeParent* pOther)
{
    if (m_pPlacingOrder) {
        m_pPlacingOrder->PlaceAfter(d, pOther);
        return;
    }
    // Outside the numbering the list may hold anything the index calls put
    // in: it is walked, and the first entry of a definition counts.
    const int count = GetOrderedParentCount();
    int p = -1;
    for (int i = 0; i < count; ++i) {
        if (GetOrderedParent(i) == d) {
            p = i;
            break;
        }
    }
    if (pOther == nullptr && p < 0) {
        InsertOrderedParentAt(0, d);
        return;
    }
    int q = -1;
    for (int i = 0; pOther && i < count; ++i) {
        if (GetOrderedParent(i) == pOther) {
            q = i;
            break;
        }
    }
    if (q < 0)
        return;
    if (p < 0) {
        InsertOrderedParentAt(q + 1, d);
        return;
    }
    if (p > q)
        return;
    for (int i = p; i < q; ++i)
        SetOrderedParentAt(i, GetOrderedParent(i + 1));
    SetOrderedParentAt(q, d);
}

struct CZivMovie::LookupMaps
{
    // The first index that holds each object of a registry, made from the
    // list when it has changed since the last time (or was never walked).
    struct FirstIndex
    {
        bool bMade = false;
        unsigned long long nChanges = 0;
        std::unordered_map<const void*, int> first;

        template <class T>
        int Find(const QxSlotList<T>& list, const T* pObject)
        {
            if (!bMade || nChanges != list.Changes()) {
                first.clear();
                first.reserve(static_cast<size_t>(list.GetSize()));
                for (int i = 0; i < list.GetSize(); ++i) {
                    if (const T* p = list.GetAt(i))
                        first.emplace(p, i);   // an earlier index stays
                }
                nChanges = list.Changes();
                bMade = true;
            }
            const auto found = first.find(pObject);
            return found == first.end() ? -1 : found->second;
        }
    };

    FirstIndex shapes, bones, charGlyphs, symbolGlyphs, fonts, holders, sounds, bitmaps;

    // The entry of pObject in the list: from the list's map while a scope
    // is open (pMaps), else by walking the list; -1 for none or null.
    template <class T>
    static int Find(LookupMaps* pMaps, FirstIndex LookupMaps::*pIndex, const QxSlotList<T>& list, const T* pObject)
    {
        if (!pObject)
            return -1;
        return pMaps ? (pMaps->*pIndex).Find(list, pObject) : IndexIn(list, pObject);
    }
};

CZivMovie::CIndexedLookups::CIndexedLookups(CZivMovie& movie) : m_movie(movie)
{
    if (m_movie.m_nLookupScopes++ == 0)
        m_movie.m_pLookups = std::make_unique<LookupMaps>();
}

CZivMovie::CIndexedLookups::~CIndexedLookups()
{
    if (--m_movie.m_nLookupScopes == 0)
        m_movie.m_pLookups.reset();
}

int CZivMovie::FindShapeParent(const CShapeParent* p) const
{
    return LookupMaps::Find(m_pLookups.get(), &LookupMaps::shapes, m_ShapeParents, p);
}
int CZivMovie::FindBonesParent(const CShapeParent* p) const
{
    return LookupMaps::Find(m_pLookups.get(), &LookupMaps::bones, m_BonesParents, p);
}
int CZivMovie::FindCharGlyphParent(const CShapeParent* p) const
{
    return LookupMaps::Find(m_pLookups.get(), &LookupMaps::charGlyphs, m_CharGlyphParents, p);
}
int CZivMovie::FindSymbolGlyphParent(const CShapeParent* p) const
{
    return LookupMaps::Find(m_pLookups.get(), &LookupMaps::symbolGlyphs, m_SymbolGlyphParents, p);
}
struct CZivMovie::CopiedMaps
{
    // The first index of each definition among the first nIndexed entries
    // of a copy list; entries appended since are taken in at the next look-up.
    struct Prefix
    {
        int nIndexed = 0;
        std::unordered_map<const CShapeParent*, int> first;

        int Find(const CTypedPtrArray<CObArray, CShapeParent*>& list, const CShapeParent* pParent)
        {
            if (list.GetSize() < nIndexed) {
                first.clear();
                nIndexed = 0;
            }
            for (; nIndexed < list.GetSize(); ++nIndexed) {
                if (const CShapeParent* p = list[nIndexed])
                    first.emplace(p, nIndexed);   // an earlier index stays
            }
            const auto found = first.find(pParent);
            return found == first.end() ? -1 : found->second;
        }
    };

    Prefix sel, selBones;
};

// A scope opened or closed inside another starts the maps afresh: the
// inner one may have emptied and filled the lists again.
CZivMovie::CCopiedLookups::CCopiedLookups(CZivMovie& movie) : m_movie(movie)
{
    ++m_movie.m_nCopiedScopes;
    m_movie.m_pCopiedLookups = std::make_unique<CopiedMaps>();
}

CZivMovie::CCopiedLookups::~CCopiedLookups()
{
    if (--m_movie.m_nCopiedScopes == 0)
        m_movie.m_pCopiedLookups.reset();
    else
        m_movie.m_pCopiedLookups = std::make_unique<CopiedMaps>();
}

int CZivMovie::FindSelParent(const CShapeParent* p) const
{
    if (!p)
        return -1;
    return m_pCopiedLookups ? m_pCopiedLookups->sel.Find(m_SelParents, p) : IndexIn(m_SelParents, p);
}
int CZivMovie::FindSelBonesParent(const CShapeParent* p) const
{
    if (!p)
        return -1;
    return m_pCopiedLookups ? m_pCopiedLookups->selBones.Find(m_SelBonesParents, p) : IndexIn(m_SelBonesParents, p);
}
int CZivMovie::FindSelCharGlyphParent(const CShapeParent* p) const { return p ? IndexIn(m_SelCharGlyphParents, p) : -1; }
int CZivMovie::FindSelSymbolGlyphParent(const CShapeParent* p) const { return p ? IndexIn(m_SelSymbolGlyphParents, p) : -1; }

// ---------------------------------------------------------------------------
// Depth

// The last definition of the list at the depth.
static CShapeParent* LastAtDepth(const QxSlotList<CShapeParent>& list, int depth)
{
    CShapeParent* pFound = nullptr;
    for (int i = 0; i < list.GetSize(); ++i) {
        if (list[i] && list[i]->m_nSwfDepth == depth)
            pFound = list[i];
    }
    return pFound;
}

CShapeParent* CZivMovie::GetShapeParentAtDepth(int depth) const
{
    return LastAtDepth(m_ShapeParents, depth);
}

CShapeParent* CZivMovie::GetBonesParentAtDepth(int depth) const
{
    return LastAtDepth(m_BonesParents, depth);
}

static CShapeParent* FirstAtDepth(const QxSlotList<CShapeParent>& list, int depth)
{
    for (int i = 0; i < list.GetSize(); ++i) {
        if (list[i] && list[i]->m_nSwfDepth == depth)
            return list[i];
    }
    return nullptr;
}

void CZivMovie::MoveDepthUp(CShapeParent* pA, CShapeParent* pB)
{
    if (!pA || !pB)
        return;
    const int da = pA->m_nSwfDepth;
    const int db = pB->m_nSwfDepth;
    for (int d = da + 1; d <= db; ++d) {
        if (CShapeParent* pParent = FirstAtDepth(m_ShapeParents, d))
            pParent->m_nSwfDepth = d - 1;
    }
    pA->m_nSwfDepth = db;
}

void CZivMovie::MoveDepthDown(CShapeParent* pA, CShapeParent* pB)
{
    if (!pA || !pB)
        return;
    const int da = pA->m_nSwfDepth;
    const int db = pB->m_nSwfDepth;
    for (int i = da; i <= db - 1; ++i) {
        if (CShapeParent* pParent = FirstAtDepth(m_ShapeParents, db + da - i - 1))
            pParent->m_nSwfDepth += 1;
    }
    pB->m_nSwfDepth = da;
}

// ---------------------------------------------------------------------------
// Assets

void CZivMovie::AddShapeFont(CShapeFont* p) { if (p) AddToFirstEmptySlot(m_ShapeFonts, p); }
void CZivMovie::AddGlyphHolder(CGlyphHolder* p) { if (p) AddToFirstEmptySlot(m_GlyphHolders, p); }
void CZivMovie::AddSound(CSwfSound* p) { if (p) AddToFirstEmptySlot(m_Sounds, p); }
void CZivMovie::AddShapeBitmap(CShapeBitmap* p) { if (p) AddToFirstEmptySlot(m_ShapeBitmaps, p); }

BOOL CZivMovie::RemoveGlyphHolder(CGlyphHolder* pHolder)
{
    for (int i = m_GlyphHolders.GetSize() - 1; i >= 0; --i) {
        if (m_GlyphHolders[i] == pHolder && pHolder) {
            m_GlyphHolders.RemoveAt(i);
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CZivMovie::RemoveSound(CSwfSound* pSound)
{
    for (int i = m_Sounds.GetSize() - 1; i >= 0; --i) {
        if (m_Sounds[i] == pSound && pSound) {
            m_Sounds.RemoveAt(i);
            return TRUE;
        }
    }
    return FALSE;
}

CShapeFont* CZivMovie::GetShapeFont(int index) const { return EntryAt(m_ShapeFonts, index); }
CGlyphHolder* CZivMovie::GetGlyphHolder(int index) const { return EntryAt(m_GlyphHolders, index); }
CSwfSound* CZivMovie::GetSound(int index) const { return EntryAt(m_Sounds, index); }
CShapeBitmap* CZivMovie::GetShapeBitmap(int index) const { return EntryAt(m_ShapeBitmaps, index); }
int CZivMovie::FindFontIndex(const CShapeFont* p) const
{
    return LookupMaps::Find(m_pLookups.get(), &LookupMaps::fonts, m_ShapeFonts, p);
}
int CZivMovie::FindGlyphHolderIndex(const CGlyphHolder* p) const
{
    return LookupMaps::Find(m_pLookups.get(), &LookupMaps::holders, m_GlyphHolders, p);
}
int CZivMovie::FindSoundIndex(const CSwfSound* p) const
{
    return LookupMaps::Find(m_pLookups.get(), &LookupMaps::sounds, m_Sounds, p);
}
int CZivMovie::FindBitmapIndex(const CShapeBitmap* p) const
{
    return LookupMaps::Find(m_pLookups.get(), &LookupMaps::bitmaps, m_ShapeBitmaps, p);
}
int CZivMovie::FindSelFontIndex(const CShapeFont* p) const { return p ? IndexIn(m_SelFonts, p) : -1; }
int CZivMovie::FindSelGlyphHolderIndex(const CGlyphHolder* p) const { return p ? IndexIn(m_SelGlyphHolders, p) : -1; }
int CZivMovie::FindSelSoundIndex(const CSwfSound* p) const { return p ? IndexIn(m_SelSounds, p) : -1; }
int CZivMovie::FindSelBitmapIndex(const CShapeBitmap* p) const { return p ? IndexIn(m_SelBitmaps, p) : -1; }

CShapeFont* CZivMovie::FindFont(const CString& faceName, int weight, BOOL bItalic, int charSet, int heightMode,
                                BOOL bSmallText, int secondFlag) const
{
    for (int i = 0; i < m_ShapeFonts.GetSize(); ++i) {
        CShapeFont* pFont = m_ShapeFonts[i];
        if (pFont && pFont->m_strFontName == faceName && pFont->m_nWeight == weight && pFont->m_bItalic == bItalic
            && pFont->m_nCharSet == charSet && pFont->m_nHeightMode == heightMode
            && pFont->m_bSmallText == bSmallText && pFont->m_nF2 == secondFlag)
            return pFont;
    }
    return nullptr;
}

CSwfSound* CZivMovie::FindSoundByFile(const CString& path) const
{
    for (int i = 0; i < m_Sounds.GetSize(); ++i) {
        if (m_Sounds[i] && m_Sounds[i]->GetFileName() == path)
            return m_Sounds[i];
    }
    return nullptr;
}

CShapeBitmap* CZivMovie::FindBitmapByFile(const CString& path) const
{
    for (int i = 0; i < m_ShapeBitmaps.GetSize(); ++i) {
        if (m_ShapeBitmaps[i] && m_ShapeBitmaps[i]->GetFileName() == path)
            return m_ShapeBitmaps[i];
    }
    return nullptr;
}

// ---------------------------------------------------------------------------
// Read slots

#define QX_BASE(i) (m_pDocument ? m_pDocument->m_InsertOffsets[i] : 0)
void CZivMovie::ReserveShapeParentSlots(int n) { ReserveSlots(m_ShapeParents, n, QX_BASE(qxBaseShapeParents)); }
void CZivMovie::ReserveBonesParentSlots(int n) { ReserveSlots(m_BonesParents, n, QX_BASE(qxBaseBonesParents)); }
void CZivMovie::ReserveFontSlots(int n) { ReserveSlots(m_ShapeFonts, n, QX_BASE(qxBaseFonts)); }
void CZivMovie::ReserveGlyphHolderSlots(int n) { ReserveSlots(m_GlyphHolders, n, QX_BASE(qxBaseGlyphHolders)); }
void CZivMovie::ReserveCharGlyphParentSlots(int n) { ReserveSlots(m_CharGlyphParents, n, QX_BASE(qxBaseCharGlyphParents)); }
void CZivMovie::ReserveSymbolGlyphParentSlots(int n) { ReserveSlots(m_SymbolGlyphParents, n, QX_BASE(qxBaseSymbolGlyphParents)); }
void CZivMovie::ReserveSoundSlots(int n) { ReserveSlots(m_Sounds, n, QX_BASE(qxBaseSounds)); }
void CZivMovie::ReserveBitmapSlots(int n) { ReserveSlots(m_ShapeBitmaps, n, QX_BASE(qxBaseBitmaps)); }
#undef QX_BASE

// ---------------------------------------------------------------------------
// Tween shapes

void CZivMovie::SetTweenShapeCount(int n)
{
    // Every entry starts empty, so that no tween of an earlier build is
    // painted or written with the new ones; the list owns what it drops.
    if (n > 0 && n <= 100000000) {
        for (int i = 0; i < m_TweenShapes.GetSize(); ++i) {
            if (m_bOwnsContents)
                delete m_TweenShapes[i];
            m_TweenShapes[i] = nullptr;
        }
        m_TweenShapes.SetSize(n);
        for (int i = 0; i < n; ++i)
            m_TweenShapes[i] = nullptr;
    }
    m_nTweenShapeCount = 0;
}

BOOL CZivMovie::AppendTweenShape(CTweenShape* pTween)
{
    // The list was sized beforehand; a build that counted too few grows it
    // instead of writing past its end. An entry left from an earlier build
    // (the list kept when sized to nothing) is replaced, not leaked.
    if (m_nTweenShapeCount >= m_TweenShapes.GetSize())
        m_TweenShapes.SetSize(m_nTweenShapeCount + 1);
    CTweenShape*& slot = m_TweenShapes[m_nTweenShapeCount];
    if (slot && slot != pTween && m_bOwnsContents)
        delete slot;
    slot = pTween;
    ++m_nTweenShapeCount;
    return TRUE;
}

CTweenShape* CZivMovie::GetTweenShape(int index) const { return EntryAt(m_TweenShapes, index); }

// ---------------------------------------------------------------------------
// Clean-up

namespace {

// Deletes the entries with a count of 0 (from the last); FALSE after showing
// the message when a count is below 0, with the message box's answer.
template <class T, class Count>
BOOL DeleteUnused(QxSlotList<T>& list, Count count, UINT message, int& answer)
{
    for (int i = list.GetSize() - 1; i >= 0; --i) {
        T* pObject = list[i];
        if (!pObject)
            continue;
        const int n = count(pObject);
        if (n < 0) {
            answer = QxRunReport().Tell(QxLoadText(message), MB_OK, ReportSeverity::kError);
            return FALSE;
        }
        if (n == 0) {
            list.RemoveAt(i);
            delete pObject;
        }
    }
    return TRUE;
}

} // namespace

int CZivMovie::DeleteUnreferencedObjects()
{
    auto parentCount = [](CShapeParent* p) { return p->GetRefCount(); };
    int answer = IDOK;
    if (!DeleteUnused(m_ShapeParents, parentCount, 2031, answer)
        || !DeleteUnused(m_BonesParents, parentCount, 2032, answer)
        || !DeleteUnused(m_GlyphHolders, [](CGlyphHolder* p) { return p->GetUseCount(); }, 2033, answer)
        || !DeleteUnused(m_SymbolGlyphParents, parentCount, 2034, answer)
        || !DeleteUnused(m_ShapeFonts, [](CShapeFont* p) { return p->GetUseCount(); }, 2035, answer)
        || !DeleteUnused(m_CharGlyphParents, parentCount, 2034, answer)
        || !DeleteUnused(m_ShapeBitmaps, [](CShapeBitmap* p) { return p->GetUseCount(); }, 2036, answer)
        || !DeleteUnused(m_Sounds, [](CSwfSound* p) { return p->GetUseCount(); }, 2037, answer))
        return answer;
    return RepairLevelOrder();
}

void CZivMovie::DiscardGlyphHolderHistory()
{
    for (int i = 0; i < m_GlyphHolders.GetSize(); ++i) {
        if (m_GlyphHolders[i])
            m_GlyphHolders[i]->DiscardOtherStates();
    }
}

void CZivMovie::PurgeUnusedVertexParents()
{
    for (int i = 0; i < m_KeyFrames.GetSize(); ++i) {
        if (m_KeyFrames[i])
            m_KeyFrames[i]->DiscardOtherMods();
    }
    DiscardGlyphHolderHistory();
    const QxSlotList<CShapeParent>* lists[] = {&m_ShapeParents, &m_BonesParents, &m_SymbolGlyphParents};
    for (const auto* pList : lists) {
        for (int i = 0; i < pList->GetSize(); ++i) {
            // Only the definitions with vertices have vertex parents.
            ShapeWV* pParent = DYNAMIC_DOWNCAST(ShapeWV, (*pList)[i]);
            if (pParent && !pParent->RemoveUnusedVertexParents()) {
                QxRunReport().Tell(QxLoadText(2022), MB_OK, ReportSeverity::kError);
                return;
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Levels and save order

namespace {

// The largest level and the definitions by level; FALSE when a level repeats
// or is missing. Levels are bounded by the number of definitions times a
// margin so that a wild level from a file cannot make a huge table.
BOOL TableByLevel(const QxSlotList<CShapeParent>& list, std::vector<CShapeParent*>& table, int& maxLevel)
{
    maxLevel = -1;
    for (int i = 0; i < list.GetSize(); ++i) {
        if (list[i] && list[i]->GetLevel() > maxLevel)
            maxLevel = list[i]->GetLevel();
    }
    if (maxLevel <= 0)
        return TRUE;
    const long long limit = 16LL * list.GetSize() + 1024;
    if (maxLevel > limit)
        return FALSE;
    table.assign(static_cast<size_t>(maxLevel) + 1, nullptr);
    for (int i = 0; i < list.GetSize(); ++i) {
        CShapeParent* pParent = list[i];
        if (!pParent)
            continue;
        const int level = pParent->GetLevel();
        if (level < 0 || table[static_cast<size_t>(level)])
            return FALSE;
        table[static_cast<size_t>(level)] = pParent;
    }
    return TRUE;
}

} // namespace

int CZivMovie::SortShapeParentsByLevel()
{
    const int n = m_ShapeParents.GetSize();
    if (n == 0)
        return 1;
    std::vector<CShapeParent*> table;
    int maxLevel = -1;
    if (!TableByLevel(m_ShapeParents, table, maxLevel))
        return 0;
    if (maxLevel <= 0)
        return maxLevel == 0 ? 1 : 0;
    m_ShapeParents.RemoveAll();
    ReserveSlots(m_ShapeParents, n, 0);
    int added = 0;
    for (CShapeParent* pParent : table) {
        if (!pParent)
            continue;
        AddShapeParent(pParent);
        pParent->SetLevel(added++);
    }
    return 1;
}

int CZivMovie::CheckLevelsUnique() const
{
    if (m_ShapeParents.GetSize() == 0)
        return 1;
    std::vector<CShapeParent*> table;
    int maxLevel = -1;
    if (!TableByLevel(m_ShapeParents, table, maxLevel))
        return 0;
    return maxLevel == -1 ? 0 : 1;
}

int CZivMovie::CheckLevelsAscend() const
{
    for (int i = 0; i < m_KeyFrames.GetSize(); ++i) {
        CKeyFrame* pFrame = m_KeyFrames[i];
        if (!pFrame)
            continue;
        int running = -1;
        for (int s = 0; s < pFrame->GetShapeCount(); ++s) {
            ShapeByFrame* pShape = pFrame->GetShape(s);
            if (pShape && !pShape->RaiseLevel(&running))
                return 0;
        }
    }
    return CheckLevelsUnique();
}

void CZivMovie::NumberParentsByFirstUse()
{
    m_OrderedParents.RemoveAll();
    // The shapes place their definitions into the save order of the
    // document's current movie: this movie is current while they do, and
    // its order is a CParentOrder until the levels are given.
    CCurrentMovieSaver saver(this);
    CZivProject* pProject = m_pDocument;
    const BOOL bSwitched = pProject && pProject->GetCurrentMovie() != this;
    if (bSwitched)
        pProject->ZvDocCurrentMovie = this;
    CParentOrder order;
    m_pPlacingOrder = &order;
    // Let go of the order however the placing ends (a read that runs out
    // of memory is caught further up).
    struct PlacingEnd
    {
        CParentOrder*& pOrder;
        ~PlacingEnd() { pOrder = nullptr; }
    } placingEnd{m_pPlacingOrder};
    for (int i = 0; i < m_KeyFrames.GetSize(); ++i) {
        CKeyFrame* pFrame = m_KeyFrames[i];
        if (!pFrame)
            continue;
        CShapeParent* pPrevious = nullptr;
        for (int s = 0; s < pFrame->GetShapeCount(); ++s) {
            ShapeByFrame* pShape = pFrame->GetShape(s);
            if (!pShape)
                continue;
            pShape->PlaceParentAfter(QxProjectFileOf(m_pDocument), pPrevious);
            pPrevious = pShape->GetParentShape();
        }
    }
    if (bSwitched)
        saver.Restore();
    const std::vector<CShapeParent*> ordered = order.GetInOrder();
    for (size_t i = 0; i < ordered.size(); ++i)
        ordered[i]->SetLevel(static_cast<int>(i));
}

int CZivMovie::RepairLevelOrder()
{
    if (SortShapeParentsByLevel())
        return 1;
    NumberParentsByFirstUse();
    return SortShapeParentsByLevel();
}

// ---------------------------------------------------------------------------
// Default names

void CZivMovie::MakeDefaultShapeName(CString& name) const
{
    int count = 0;
    for (int i = 0; i < m_ShapeParents.GetSize(); ++i) {
        CShapeParent* p = m_ShapeParents[i];
        if (!p || p->GetRefCount() == 0)
            continue;
        if (p->IsComponentDefinition() || p->IsVideoClipParent() || p->IsGifClipParent() || p->Is3DClipParent()
            || p->IsText() || p->GetClipMovie() || p->IsTextField())
            continue;
        ++count;
    }
    name.Format("S%d", count + 1);
}

void CZivMovie::MakeGroupName(CString& name) const
{
    int count = 0;
    for (int i = 0; i < m_ShapeParents.GetSize(); ++i) {
        CShapeParent* p = m_ShapeParents[i];
        if (p && p->GetRefCount() != 0 && p->IsGroup())
            ++count;
    }
    name.Format("G%d", count + 1);
}

void CZivMovie::MakeBonesName(CString& name) const
{
    name.Format("B%d", m_BonesParents.GetSize() + 1);
}

void CZivMovie::MakeSpriteName(CString& name) const
{
    name.Format("S%d", m_SymbolGlyphParents.GetSize() + 1);
}

// ---------------------------------------------------------------------------
// Look-ups and small passes that the document forwards to the movie being
// edited.

CSwfSound* CZivMovie::FindSoundByName(const CString& name) const
{
    for (int i = 0; i < m_Sounds.GetSize(); ++i) {
        if (m_Sounds[i] && m_Sounds[i]->GetName() == name)
            return m_Sounds[i];
    }
    return nullptr;
}

CShapeBitmap* CZivMovie::FindBitmapByName(const CString& name) const
{
    for (int i = 0; i < m_ShapeBitmaps.GetSize(); ++i) {
        if (m_ShapeBitmaps[i] && m_ShapeBitmaps[i]->GetName() == name)
            return m_ShapeBitmaps[i];
    }
    return nullptr;
}

int CZivMovie::FindOrderedParent(const CShapeParent* pParent) const
{
    return IndexIn(m_OrderedParents, pParent);
}

void CZivMovie::DeleteAltKeyFrames()
{
    for (int i = m_AltKeyFrames.GetSize() - 1; i >= 0; --i)
        delete m_AltKeyFrames[i];
    m_AltKeyFrames.RemoveAll();
}

BOOL CZivMovie::CanUndoKeyFrame(int index) const
{
    if (index < 0 || index >= m_KeyFrames.GetSize() || !m_KeyFrames[index])
        return 0;
    return m_KeyFrames[index]->CanUndo() ? 1 : 0;
}

BOOL CZivMovie::CanRedoKeyFrame(int index) const
{
    if (index < 0 || index >= m_KeyFrames.GetSize() || !m_KeyFrames[index])
        return 0;
    return m_KeyFrames[index]->CanRedo() ? 1 : 0;
}

void CZivMovie::ResetFrame(int index)
{
    if (index < 0 || index >= m_KeyFrames.GetSize() || !m_KeyFrames[index])
        return;
    CKeyFrame* pFrame = m_KeyFrames[index];
    for (int i = 0; i < pFrame->GetShapeCount(); ++i) {
        if (ShapeByFrame* pShape = pFrame->GetShape(i))
            pShape->Deselect();
    }
}

void CZivMovie::ClearTemplateSlots()
{
    CZivProject* pProject = m_pDocument;
    if (!pProject)
        return;
    for (auto& slot : pProject->m_TemplateSlots)
        for (int& value : slot)
            value = 0;
}

