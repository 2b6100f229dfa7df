// The document's merging of duplicate assets and renaming of duplicate
// instance names in the movie being edited, and the walks over a movie and
// the clips inside it that a save runs before anything is written.
#include "app/ZivDoc.h"
#include "import/ShapeBitmap.h"
#include "model/ShapeParent.h"
#include "model/ZivMovie.h"

#include <functional>
#include <set>
#include <vector>

namespace {

// Runs the visit on the movie and on the movie of every clip definition of
// its shape and symbol-glyph lists, below it at any depth. Each movie is
// visited once: a clip shared by two definitions, or clips that hold each
// other in a loop, end the walk.
void ForEachMovieInTree(CZivMovie* pMovie, const std::function<void(CZivMovie&)>& visit)
{
    std::set<const CZivMovie*> visited;
    std::vector<CZivMovie*> pending{pMovie};
    while (!pending.empty()) {
        CZivMovie* pNext = pending.back();
        pending.pop_back();
        if (!pNext || !visited.insert(pNext).second)
            continue;
        visit(*pNext);
        // Pushed in reverse so that the clips are visited in list order.
        std::vector<CZivMovie*> clips;
        for (const auto* pList : {&pNext->m_ShapeParents, &pNext->m_SymbolGlyphParents}) {
            for (int i = 0; i < pList->GetSize(); ++i) {
                const CShapeParent* pParent = (*pList)[i];
                CZivMovie* pClip = pParent ? pParent->GetClipMovie() : nullptr;
                if (pClip && pClip != pNext)
                    clips.push_back(pClip);
            }
        }
        pending.insert(pending.end(), clips.rbegin(), clips.rend());
    }
}

} // namespace

void CZivDoc::MergeDuplicateFonts()
{
    if (CZivMovie* pMovie = GetCurrentMovie())
        pMovie->MergeDuplicateFonts();
}

void CZivDoc::MergeDuplicateSounds()
{
    if (CZivMovie* pMovie = GetCurrentMovie())
        pMovie->MergeDuplicateSounds();
}

void CZivDoc::MergeDuplicateBitmaps()
{
    if (CZivMovie* pMovie = GetCurrentMovie())
        pMovie->MergeDuplicateBitmaps();
}

void CZivDoc::MakeInstanceNamesUnique()
{
    if (CZivMovie* pMovie = GetCurrentMovie())
        pMovie->GiveDuplicatesNewNames();
}

void CZivDoc::MergeDuplicatesInMovieTree(CZivMovie* pMovie)
{
    ForEachMovieInTree(pMovie, [](CZivMovie& movie) {
        movie.MergeDuplicateFonts();
        movie.MergeDuplicateSounds();
        movie.MergeDuplicateBitmaps();
    });
}

void CZivDoc::AdjustPaths(CZivMovie* pMovie, const CString& newFolder)
{
    if (!pMovie)
        return;
    CPtrArray converted;
    if (pMovie == GetMainMovie()) {
        for (int i = 0; i < GetLibBitmapCount(); ++i) {
            CShapeBitmap* pBitmap = GetLibBitmap(i);
            if (!pBitmap)
                continue;
            pBitmap->SetFileName(pMovie->AdjustedPath(pBitmap->GetFileName(), newFolder));
            converted.Add(pBitmap);
        }
    }
    ForEachMovieInTree(pMovie, [&](CZivMovie& movie) { movie.AdjustPaths(newFolder, converted); });
}
