// CVertexParent: the identity of one vertex of an outline across all key
// frames. The shape definition owns its list of vertex parents; every
// per-frame vertex that stands for the vertex holds one counted reference.
// The vertex parent is also the factory of the per-frame vertex of its kind.
#pragma once

#include "model/VertexBlock.h"
#include "platform/Object.h"
#include "platform/WinTypes.h"

class CTweenVertex;
class CVertexByFrame;
class CZivProjectFile;
class ZivInStream;
class ZivOutStream;

class CVertexParent : public CObject
{
    DECLARE_DYNAMIC(CVertexParent)
public:
    explicit CVertexParent(BOOL bRestart = 0)
        : m_bFlagged(0), m_bControlFlagged(0), m_nValid(1), m_bMark(0), m_bPendingSelect(0),
          m_bPendingControlSelect(0), m_nRefCount(0), m_bRestart(bRestart)
    {
    }
    ~CVertexParent() override = default;
    // Inside a QxVertexBlock, from its block.
    static void* operator new(std::size_t size) { return QxVertexBlock::Allocate(size); }
    static void operator delete(void* p) noexcept { QxVertexBlock::Release(p); }
    // From the given block (the room of a definition being read).
    static void* operator new(std::size_t size, QxVertexBlock& block) { return block.Take(size); }
    static void operator delete(void* p, QxVertexBlock&) noexcept { QxVertexBlock::Release(p); }
    // Deletes a vertex parent of any kind, as delete does, without a call
    // through its class: a definition that ends deletes all its parents this
    // way. No kind holds more than numbers and flags, so the end of any of
    // them is its place released (a kind that owns more must be deleted with
    // delete).
    static void Destroy(CVertexParent* pParent) noexcept
    {
        if (pParent)
            QxVertexBlock::Release(pParent);
    }
    // Destroy of each parent of a list (empty entries passed over), as
    // deleting them from the last entry to the first would.
    static void DestroyEach(CVertexParent* const* pParents, int count) noexcept
    {
        if (count > 0)
            QxVertexBlock::ReleaseEach(pParents, static_cast<std::size_t>(count));
    }

    // The record: "$r$" and the restart flag (the kinds write their tag first).
    virtual int Save(ZivOutStream& out, CZivProjectFile* pDoc);
    virtual int Load(ZivInStream& in, CZivProjectFile* pDoc, char* line);
    virtual BOOL IsSpline() const { return 0; }
    virtual int GetBoneOrientation() const { return 0; }
    virtual void SetBoneOrientation(int orientation) { (void)orientation; }
    // A new vertex parent of the same kind and settings; none in the base.
    virtual CVertexParent* Clone() const { return nullptr; }
    // A per-frame vertex of this kind on this parent (one reference).
    virtual CVertexByFrame* NewVertexByFrame() { return nullptr; }
    // A parent of the other kind with the same restart flag, flags and count.
    virtual CVertexParent* NewOfOtherKind() const { return nullptr; }
    // The tween vertex of this kind on this parent (not counted); none in
    // the base.
    virtual CTweenVertex* NewTweenVertex() { return nullptr; }
    virtual CTweenVertex* NewCubicTweenVertex() { return nullptr; }

    void AddRef() { ++m_nRefCount; }
    void Release() { --m_nRefCount; }
    void ResetRefCount() { m_nRefCount = 0; }
    int GetRefCount() const { return m_nRefCount; }
    BOOL IsFlagged() const { return m_bFlagged; }
    void ClearFlagged() { m_bFlagged = 0; }
    BOOL IsControlFlagged() const { return m_bControlFlagged; }
    void SetRestart(BOOL bRestart) { m_bRestart = bRestart; }
    BOOL IsRestart() const { return m_bRestart; }
    // The name the shape definitions use for NewOfOtherKind.
    CVertexParent* ConvertKind() const { return NewOfOtherKind(); }

    // The flags and marks are small numbers and share two words: a large
    // drawing has a million parents.
    int m_bFlagged : 8;              // selected in every frame
    int m_bControlFlagged : 8;       // control point selected in every frame
    int m_nValid : 8;                // 1 for a live parent
    int m_bMark : 8;                 // transient mark while a selection is carried
    int m_bCarriedMark : 8 = 0;        // its vertex was selected when the selection was last carried
    int m_bCarriedControlMark : 8 = 0; // its control point was
    int m_bPendingSelect : 8;
    int m_bPendingControlSelect : 8;
    int m_nRefCount;             // per-frame vertices on this parent
    int m_bRestart;              // begins a new contour ("$r$"), as the file gives it
    // Scratch of a shape tween's matching: the place of this parent's first
    // vertex in the key frame's vertices being matched, trusted only where
    // that vertex is on this parent.
    int m_nMatchIndex = -1;

protected:
    // Copies restart flag, flags and count into another parent.
    void CopyStateTo(CVertexParent* pOther) const;
};

class CLineVertexParent : public CVertexParent
{
    DECLARE_DYNAMIC(CLineVertexParent)
public:
    explicit CLineVertexParent(BOOL bRestart = 0) : CVertexParent(bRestart), m_bBoneOrientation(0) {}

    int Save(ZivOutStream& out, CZivProjectFile* pDoc) override;
    int Load(ZivInStream& in, CZivProjectFile* pDoc, char* line) override;
    int GetBoneOrientation() const override { return m_bBoneOrientation; }
    void SetBoneOrientation(int orientation) override { m_bBoneOrientation = orientation; }
    CVertexParent* Clone() const override;
    CVertexByFrame* NewVertexByFrame() override;
    CVertexParent* NewOfOtherKind() const override;
    CTweenVertex* NewTweenVertex() override;
    CTweenVertex* NewCubicTweenVertex() override;

    int m_bBoneOrientation;      // "$rn$"
};

class CSplineVertexParent : public CVertexParent
{
    DECLARE_DYNAMIC(CSplineVertexParent)
public:
    explicit CSplineVertexParent(BOOL bRestart = 0) : CVertexParent(bRestart) {}

    int Save(ZivOutStream& out, CZivProjectFile* pDoc) override;
    int Load(ZivInStream& in, CZivProjectFile* pDoc, char* line) override;
    BOOL IsSpline() const override { return 1; }
    CVertexParent* Clone() const override;
    CVertexByFrame* NewVertexByFrame() override;
    CVertexParent* NewOfOtherKind() const override;
    CTweenVertex* NewTweenVertex() override;
    CTweenVertex* NewCubicTweenVertex() override;
};
