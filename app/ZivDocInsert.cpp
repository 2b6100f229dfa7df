// The document's forwarders of the insertion of another project, of the
// preview of its frames and of the template colour slots to the movie being
// edited.
#include "app/ZivDoc.h"
#include "common/RunReport.h"
#include "platform/RunAsker.h"

#include "import/ShapeBitmap.h"
#include "media/SwfSound.h"
#include "model/ShapeParent.h"

#include <algorithm>
#include <set>

namespace {

// A stored path made absolute against the project folder standing now.
template <class Asset>
void MakeAbsolute(const CZivDoc& doc, Asset* pAsset)
{
    if (!pAsset || pAsset->GetFileName().IsEmpty())
        return;
    CString path = pAsset->GetFileName();
    doc.MakeAbsolutePath(path);
    pAsset->SetFileName(path);
}

// The sounds and bitmaps of the movie from the given places on, and every
// asset of the clip timelines of its definitions from the given places on.
void MakeLoadedAssetsAbsolute(const CZivDoc& doc, CZivMovie* pMovie, const int from[8], std::set<CZivMovie*>& done)
{
    if (!pMovie || !done.insert(pMovie).second)
        return;
    for (int i = from[qxBaseSounds]; i < pMovie->GetSoundCount(); ++i)
        MakeAbsolute(doc, pMovie->GetSound(i));
    for (int i = from[qxBaseBitmaps]; i < pMovie->GetShapeBitmapCount(); ++i)
        MakeAbsolute(doc, pMovie->GetShapeBitmap(i));
    const int none[8] = {};
    for (int i = from[qxBaseShapeParents]; i < pMovie->GetShapeParentCount(); ++i) {
        if (CShapeParent* pParent = pMovie->GetShapeParent(i))
            MakeLoadedAssetsAbsolute(doc, pParent->GetClipMovie(), none, done);
    }
    for (int i = from[qxBaseSymbolGlyphParents]; i < pMovie->GetSymbolGlyphParentCount(); ++i) {
        if (CShapeParent* pParent = pMovie->GetSymbolGlyphParent(i))
            MakeLoadedAssetsAbsolute(doc, pParent->GetClipMovie(), none, done);
    }
}

} // namespace

int CZivDoc::ClearForInsert(const CString& path, BOOL bDeleteSide, BOOL bInvert, BOOL bProjectFolder,
                            BOOL bPurgeLibrary)
{
    if (!Movie())
        return 0;
    const CString projectFolder = m_strProjectFolder;
    if (bProjectFolder) {
        const int slash = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
        m_strProjectFolder = slash >= 0 ? path.Left(slash + 1) : CString();
    }
    if (bPurgeLibrary) {
        // What an earlier preview brought in goes first: its side frames,
        // then the library entries that came with them.
        if (bDeleteSide)
            Movie()->DeleteAltKeyFrames();
        RemoveUnkeptLibraryEntries();
    }
    const int libClips = GetLibMovieClipCount();
    const int libSounds = GetLibSoundCount();
    const int libBitmaps = GetLibBitmapCount();
    int result = 0;
    {
        // The read tells what it has to in the window's message boxes.
        CRunReport report(&QxMessageBoxAsker());
        CRunScope scope(report);
        result = Movie()->ClearForInsert(path, bDeleteSide, bInvert, 1, 1, bPurgeLibrary);
    }
    if (result && bProjectFolder) {
        // The files that the loaded assets name relative to the file's own
        // folder would be looked for beside this project later: their paths
        // become absolute while that folder still stands.
        std::set<CZivMovie*> done;
        MakeLoadedAssetsAbsolute(*this, Movie(), m_InsertOffsets, done);
        const int none[8] = {};
        for (int i = libClips; i < GetLibMovieClipCount(); ++i)
            MakeLoadedAssetsAbsolute(*this, GetLibMovieClip(i), none, done);
        for (int i = libSounds; i < GetLibSoundCount(); ++i)
            MakeAbsolute(*this, GetLibSound(i));
        for (int i = libBitmaps; i < GetLibBitmapCount(); ++i)
            MakeAbsolute(*this, GetLibBitmap(i));
    }
    m_strProjectFolder = projectFolder;
    return result;
}

void CZivDoc::InsertMovieFrames(BOOL bShift)
{
    if (Movie())
        Movie()->InsertMovieFrames(bShift);
}

void CZivDoc::SetTemplateSlot(int slot, COLORREF color, int transparency)
{
    if (Movie())
        Movie()->SetSample(slot, color, transparency);
}

void CZivDoc::ResetTemplateShapes()
{
    if (Movie())
        Movie()->CollectSamples();
}

int CZivDoc::LoadFileForInsert(const CString& path, BOOL bPurgeLibrary)
{
    if (!Movie() || !ClearForInsert(path, 1, 1, 1, bPurgeLibrary))
        return 0;
    Movie()->CollectSamples();
    return 1;
}

int CZivDoc::GenerateTextEffect(const CString& text, const CString& faceName, int weight, BOOL bItalic, int charSet,
                                int size, int factor, int offsetX, int offsetY, int speed, int keyFrameLimit,
                                const CString& templatePath)
{
    PumpMessages(TRUE);
    // The template's reads tell what they have to in the window's boxes.
    CRunReport report(&QxMessageBoxAsker());
    CRunScope scope(report);
    return Movie() ? Movie()->ApplyTemplateText(text, faceName, weight, bItalic, charSet, size, factor, offsetX,
                                                offsetY, speed, keyFrameLimit, templatePath)
                   : 0;
}

void CZivDoc::PrepareSecondFrames()
{
    if (Movie())
        Movie()->PrepareSecondFrames();
}
