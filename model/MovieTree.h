// The walk over a movie tree: a movie and the movies of the clips that its
// definitions show, below it at any depth.
#pragma once

#include "model/ShapeParent.h"
#include "model/ZivMovie.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <type_traits>
#include <vector>

// What a visit of the walk answers: go on into the movie's clips, go on but
// leave its clips out, or end the whole walk.
enum class MovieTreeStep { Enter, Skip, Stop };

struct MovieTreeOptions
{
    // The clips of the symbol glyphs are entered after those of the
    // definitions; without this only the definitions are followed.
    bool bSymbolGlyphs = true;
    // The clips of component definitions are left out.
    bool bSkipComponents = false;
};

// Visits the movie and then, depth first and in list order, the movie of
// every clip of its definitions (then of its symbol glyphs). Each movie is
// visited once: a clip shared by two definitions, a clip that shows itself
// or clips that hold each other in a loop end there. The visit takes the
// movie (Movie is CZivMovie or const CZivMovie) and answers nothing (the walk
// goes on), a truth value (true ends the walk) or a MovieTreeStep. Answers
// whether a visit ended the walk.
template <class Movie, class Visit>
bool WalkMovieTree(Movie* pRoot, Visit&& visit, MovieTreeOptions options = {})
{
    // The movies visited, sorted: a tree holds few movies, and a walk runs
    // for every check of an export, so one block beats a node per movie.
    std::vector<const CZivMovie*> visited;
    std::vector<Movie*> pending{pRoot};
    while (!pending.empty()) {
        Movie* pMovie = pending.back();
        pending.pop_back();
        if (!pMovie)
            continue;
        const auto at = std::lower_bound(visited.begin(), visited.end(), static_cast<const CZivMovie*>(pMovie),
                                         std::less<const CZivMovie*>());
        if (at != visited.end() && *at == pMovie)
            continue;
        visited.insert(at, pMovie);
        MovieTreeStep step = MovieTreeStep::Enter;
        using Answer = decltype(visit(*pMovie));
        if constexpr (std::is_void_v<Answer>)
            visit(*pMovie);
        else if constexpr (std::is_same_v<Answer, MovieTreeStep>)
            step = visit(*pMovie);
        else if (visit(*pMovie))
            step = MovieTreeStep::Stop;
        if (step == MovieTreeStep::Stop)
            return true;
        if (step == MovieTreeStep::Skip)
            continue;
        // Reversed once pushed, so that the clips are visited in list order.
        const size_t first = pending.size();
        for (const auto* pList : {&pMovie->m_ShapeParents, &pMovie->m_SymbolGlyphParents}) {
            if (pList == &pMovie->m_SymbolGlyphParents && !options.bSymbolGlyphs)
                break;
            for (int i = 0; i < pList->GetSize(); ++i) {
                const CShapeParent* pParent = (*pList)[i];
                if (!pParent || (options.bSkipComponents && pParent->IsComponentDefinition()))
                    continue;
                if (CZivMovie* pClip = pParent->GetClipMovie())
                    pending.push_back(pClip);
            }
        }
        std::reverse(pending.begin() + static_cast<std::ptrdiff_t>(first), pending.end());
    }
    return false;
}
