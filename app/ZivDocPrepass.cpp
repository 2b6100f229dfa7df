// The document's forwarders of the per-object passes and object queries:
// each acts on the movie being edited (the main movie, or the clip or button
// open in the editor), and walks its main key-frame list. The export
// pre-passes are the movie's own (CZivMovie::RunExportPrepasses), which each
// export runs on the timeline it writes.
#include "app/ZivDoc.h"

#include "model/ZivMovie.h"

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
