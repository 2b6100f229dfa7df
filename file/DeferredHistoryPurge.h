// Writing a project ends the edit history of every movie it writes: the
// versions other than the current one go, and with them the vertex parents
// that only they refer to, so that the file holds no outline point that no
// frame shows. A save that may still fail (a full disk part of the way
// through) defers that end while this object lives on the thread: each
// movie written leaves those vertex parents out of its definitions' lists
// for the writing only, and the history ends for real once the file is in
// place (Commit). A save that fails puts every list back as it was, and the
// author can still undo what the save could not keep.
#pragma once

#include "model/ShapeWV.h"

#include <memory>
#include <set>
#include <vector>

class CZivMovie;

class CDeferredHistoryPurge
{
public:
    CDeferredHistoryPurge();
    // Puts back what has not been committed.
    ~CDeferredHistoryPurge();
    CDeferredHistoryPurge(const CDeferredHistoryPurge&) = delete;
    CDeferredHistoryPurge& operator=(const CDeferredHistoryPurge&) = delete;

    // The movie is about to be written: when a deferral is alive on this
    // thread, the movie's lists leave out the vertex parents only its history
    // uses (as PurgeUnusedVertexParents would delete them, with its message
    // when a count has gone wrong) and true; false, nothing done, without one.
    static bool SetAsideFor(CZivMovie& movie);
    // The file is in place: the lists come back and every movie written ends
    // its history, as the writing ends it without a deferral.
    void Commit();
    // The save failed: the lists come back; the history stays.
    void PutBack();

private:
    struct Aside
    {
        ShapeWV* pDefinition;
        ShapeWV::SetAsideEntries entries;
    };
    void SetAside(CZivMovie& movie);

    CDeferredHistoryPurge* m_pOuter;
    std::vector<CZivMovie*> m_Movies;   // in the order written
    std::set<const CZivMovie*> m_Seen;
    std::vector<std::unique_ptr<Aside>> m_Aside;
};
