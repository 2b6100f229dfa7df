// The document's forwarders of the export pre-passes and object queries:
// each acts on the movie being edited (the main movie, or the clip or button
// open in the editor), and walks its main key-frame list.
#include "app/ZivDoc.h"

#include "model/ZivMovie.h"

void CZivDoc::ComputeParentExtents()
{
    if (CZivMovie* pMovie = GetCurrentMovie())
        pMovie->FindRotationPivots(0);
}

void CZivDoc::NumberTransitionInstances()
{
    if (CZivMovie* pMovie = GetCurrentMovie())
        pMovie->CountTransitionAppearances(0);
}

void CZivDoc::NumberShapeOccurrences(int index)
{
    if (CZivMovie* pMovie = GetCurrentMovie())
        pMovie->NumberEffectInstances(index, 0);
}

void CZivDoc::GetShapeFrameRange(CShapeParent* pParent, int& count, int& first, int& last)
{
    count = 0;
    first = last = -1;
    if (CZivMovie* pMovie = GetCurrentMovie())
        pMovie->GetShapeFrameRange(pParent, count, first, last, 0);
}

int CZivDoc::SortShapeParentsBySaveIndex()
{
    CZivMovie* pMovie = GetCurrentMovie();
    return pMovie ? pMovie->RepairLevelOrder() : 0;
}

int CZivDoc::GetOtherParentIndex(const CShapeParent* pParent) const
{
    const CZivMovie* pMovie = GetCurrentMovie();
    return pMovie ? pMovie->FindOtherParent(pParent) : -1;
}

void CZivDoc::UpdateDepthNumbers()
{
    if (CZivMovie* pMovie = GetCurrentMovie())
        pMovie->UpdateDepthNumbers();
}
