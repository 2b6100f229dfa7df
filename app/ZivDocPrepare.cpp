// Export preparation over the movie tree (the main movie and the movies of
// the clips its objects show, recursively): per-export marks and ids reset,
// movies tidied, the fonts, sounds and bitmaps of all movies gathered and
// shared where equal; the lookup of moved media files; small document
// helpers. (The SWF version that an export writes is the project's,
// model/ProjectSwfVersion.cpp.)
#include "app/ZivDoc.h"
#include "effects/Effect.h"
#include "file/ProjectFile.h"
#include "import/ShapeBitmap.h"
#include "media/SwfSound.h"
#include "model/KeyFrame.h"
#include "model/MovieHolder.h"
#include "common/Globals.h"
#include "common/KeyGroups.h"
#include "model/MovieTree.h"
#include "model/ZivMovieScripts.h"
#include "model/ShapeParent.h"
#include "platform/File.h"
#include "platform/StringTable.h"
#include "swf/ExportSwf.h"
#include "text/fonts/CharGlyph.h"
#include "text/fonts/ShapeFont.h"
#include "swf/SwfExportRun.h"

#include <algorithm>
#include <set>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

// --- marks --------------------------------------------------------------------------------

void CZivDoc::ClearStartScriptScans(CZivMovie* pMovie)
{
    WalkMovieTree(
        pMovie,
        [](CZivMovie& movie) {
            movie.m_bInitClipDetermined = 0;
            movie.m_nInitClipOrder = -1;
        },
        {.bSymbolGlyphs = false});
}

void CZivDoc::ClearMovieNumbers(CZivMovie* pMovie)
{
    // A component movie keeps its number, and so do the clips inside it.
    WalkMovieTree(pMovie, [](CZivMovie& movie) {
        if (movie.m_bComponentMovie)
            return MovieTreeStep::Skip;
        movie.m_nMovieNumber = 0;
        return MovieTreeStep::Enter;
    });
}

// --- other walks ------------------------------------------------------------------------

void CZivDoc::DeleteUnreferencedInTree(CZivMovie* pMovie) { ZivDeleteUnreferencedInTree(pMovie); }
void CZivDoc::NumberParentsInTree(CZivMovie* pMovie) { ZivNumberParentsInTree(pMovie); }
void CZivDoc::RepairVersion79(CZivMovie* pMovie) { ZivRepairVersion79(pMovie); }

void CZivDoc::TidyMovieTree(CZivMovie* pMovie)
{
    TidyTreeForExport(pMovie);
}

void CZivDoc::RescaleTweenCountsInTree(CZivMovie* pMovie, int oldRate, int newRate)
{
    // Only the key frames whose tweens are counted in frames follow the rate.
    WalkMovieTree(pMovie, [oldRate, newRate](CZivMovie& movie) { movie.RescaleTweensForSpeed(oldRate, newRate); });
}

BOOL CZivDoc::IsKeyFrameInMovieTree(const CKeyFrame* pFrame) const
{
    return WalkMovieTree(m_pMainMovie, [pFrame](CZivMovie& movie) { return movie.FindKeyFrame(pFrame) != -1; });
}

// --- moved files and helpers --------------------------------------------------------------

BOOL CZivDoc::FindInMovedFilesFolder(const CString& storedPath, CString& result) const
{
    if (m_strMovedFilesFolder.IsEmpty())
        return FALSE;
    int cut = std::max(storedPath.ReverseFind('\\'), storedPath.ReverseFind('/'));
    const CString name = storedPath.Mid(cut + 1);
    if (name.IsEmpty())
        return FALSE;
    CString folder = m_strMovedFilesFolder;
    if (folder.Right(1) != "/" && folder.Right(1) != "\\")
        folder += "/";
    const CString path = folder + name;
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::typeBinary))
        return FALSE;
    file.Close();
    CString project = m_strProjectFolder;
    if (!project.IsEmpty() && project.Right(1) != "/")
        project += "/";
    if (!project.IsEmpty() && path.Left(project.GetLength()) == project)
        result = path.Mid(project.GetLength());
    else
        result = path;
    return TRUE;
}
