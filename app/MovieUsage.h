// CMovieUsage: one place where a clip's movie is used: the movie that holds
// the definition showing the clip, and that definition. The document keeps a
// list of these for the symbol library; a record owns neither pointer.
#pragma once

#include "platform/Object.h"

class CZivMovie;
class CShapeParent;

class CMovieUsage : public CObject
{
    DECLARE_DYNAMIC(CMovieUsage)
public:
    CMovieUsage(CZivMovie* pMovie, CShapeParent* pParent) : m_pMovie(pMovie), m_pParent(pParent) {}

    CZivMovie* GetMovie() const { return m_pMovie; }
    CShapeParent* GetShapeParent() const { return m_pParent; }

private:
    CZivMovie* m_pMovie;       // not owned
    CShapeParent* m_pParent;   // not owned
};
