// CClipMovieWalk: one step into a clip's movie while its first frame is
// painted or measured. The movies of the walk are held outermost first; a
// movie met again further in (a clip inside itself, through a damaged file or
// an edit) is not entered there, so every walk ends.
#pragma once

class CZivMovie;

class CClipMovieWalk
{
public:
    explicit CClipMovieWalk(const CZivMovie* pMovie);
    ~CClipMovieWalk();
    CClipMovieWalk(const CClipMovieWalk&) = delete;
    CClipMovieWalk& operator=(const CClipMovieWalk&) = delete;
    bool Entered() const { return m_bEntered; }

private:
    bool m_bEntered = false;
};
