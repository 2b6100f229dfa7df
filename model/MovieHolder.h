// CZivMovieHolder: the counted handle through which placed clips and the
// document reach a clip's movie. Holders form a tree that mirrors the nesting
// of clips: each knows the holder of the movie that contains it, and the main
// movie's holder is the root. A holder also keeps the main window's view of
// its timeline while another timeline is being edited.
#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"
#include "platform/String.h"
#include "platform/TreeCtrlTypes.h"

class CZivMovie;
class CShapeParent;
class CZivMovieHolder;

// What the objects window offers the walk that fills its tree: the filler
// that lists the objects of a holder's movie under a node, and the clip
// nodes of the tree (each linked both ways with the item it shows).
class CMovieTreeTarget
{
public:
    virtual ~CMovieTreeTarget() = default;
    // Adds the objects of the holder's movie under hParent; pParent is the
    // definition that shows the clip in its parent's movie (none for the root).
    virtual void FillObjects(CZivMovieHolder* pHolder, CShapeParent* pParent, const CString& path,
                             HTREEITEM hParent) = 0;
    // Inserts the clip item of the holder under hParent with the label and
    // image and answers its node.
    virtual HTREEITEM InsertClipItem(CZivMovieHolder* pHolder, const CString& label, int image,
                                     HTREEITEM hParent) = 0;
    virtual void Expand(HTREEITEM hItem) = 0;
};

class CZivMovieHolder : public CObject
{
    DECLARE_DYNAMIC(CZivMovieHolder)
public:
    explicit CZivMovieHolder(CZivMovie* pMovie);
    ~CZivMovieHolder() override;

    void AddRef();
    void Release();
    CZivMovie* GetMovie() const { return m_pMovie; }
    void ReplaceMovie(CZivMovie* pMovie);
    void SetParentHolder(CZivMovieHolder* pParent) { m_pParentHolder = pParent; }
    CZivMovieHolder* GetParentHolder() const { return m_pParentHolder; }
    void SetIsButton(BOOL b) { m_bButton = b; }
    BOOL GetIsButton() const { return m_bButton; }
    int IsInUse() const { return m_nUseCount; }
    // Whether the movie is this holder's or that of a holder above it (the
    // timelines that contain this one): a clip of that movie placed here
    // would hold itself.
    BOOL IsMovieInChain(const CZivMovie* pMovie) const;
    BOOL IsActive() const { return m_nUseCount != 0; }
    // Links the holders of the clips of this movie (and theirs, depth first) to their parents.
    void LinkChildMovies();
    void UnlinkChildMovies();
    // "Main movie" for the root, else the instance name of the clip that
    // holds this movie in its parent's movie; unchanged when none is found.
    void GetDisplayName(CString& name) const;
    // The definition of the parent holder's movie that shows this holder's
    // clip, or none.
    CShapeParent* FindHoldingParent() const;
    // Fills the objects tree with this timeline: in the flat layout every
    // used clip below it is listed at the top level; otherwise the chain of
    // clips from the main movie down to this one is inserted and the objects
    // go under the last of them. Nothing for a holder not in use.
    void FillMovieTree(CMovieTreeTarget* pTarget, CShapeParent* pParent, const CString& path, HTREEITEM hParent);

    CZivMovie* m_pMovie;
    CZivMovieHolder* m_pParentHolder = nullptr;
    BOOL m_bRoot = 0;
    BOOL m_bButton = 0;
    BOOL m_bVideo = 0;
    BOOL m_bComponent = 0;
    int m_nUseCount = 0;
    int m_ViewSettings[18] = {};
    float m_fScale = 1.0f;
    CPoint m_ptViewA;
    CPoint m_ptViewB;
    CRect m_rcView;
};
