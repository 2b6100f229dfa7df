// CZivMovieHolder: the counted handle through which placed clips and the
// document reach a clip's movie. Holders form a tree that mirrors the nesting
// of clips: each knows the holder of the movie that contains it, and the main
// movie's holder is the root. A holder also keeps the main window's view of
// its timeline while another timeline is being edited.
#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"
#include "platform/String.h"

class CZivMovie;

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
    BOOL IsActive() const { return m_nUseCount != 0; }
    // Links the holders of the clips of this movie (and theirs, depth first) to their parents.
    void LinkChildMovies();
    void UnlinkChildMovies();
    // "Main movie" for the root, else the instance name of the clip that
    // holds this movie in its parent's movie; unchanged when none is found.
    void GetDisplayName(CString& name) const;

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
