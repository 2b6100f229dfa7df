// The document's merging of duplicate assets and renaming of duplicate
// instance names in the movie being edited, and the walks over a movie and
// the clips inside it that a save runs before anything is written.
#include "app/ZivDoc.h"
#include "import/ShapeBitmap.h"
#include "model/MovieTree.h"
#include "model/ShapeParent.h"
#include "model/ZivMovie.h"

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
    WalkMovieTree(pMovie, [](CZivMovie& movie) {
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
    WalkMovieTree(pMovie, [&](CZivMovie& movie) { movie.AdjustPaths(newFolder, converted); });
}
