#include "model/ClipMovieWalk.h"

#include <algorithm>
#include <vector>

namespace {

// The clip movies of the walk under way, outermost first.
std::vector<const CZivMovie*>& MoviesInWalk()
{
    static thread_local std::vector<const CZivMovie*> movies;
    return movies;
}

} // namespace

CClipMovieWalk::CClipMovieWalk(const CZivMovie* pMovie)
{
    auto& movies = MoviesInWalk();
    m_bEntered = pMovie && std::find(movies.begin(), movies.end(), pMovie) == movies.end();
    if (m_bEntered)
        movies.push_back(pMovie);
}

CClipMovieWalk::~CClipMovieWalk()
{
    if (m_bEntered)
        MoviesInWalk().pop_back();
}
