// The document's merging of duplicate assets and renaming of duplicate
// instance names in the movie being edited.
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
