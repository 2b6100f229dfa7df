// Export preparation over the movie tree (the main movie and the movies of
// the clips its objects show, recursively): per-export marks and ids reset,
// movies tidied, the fonts, sounds and bitmaps of all movies gathered and
// shared where equal; the SWF version that an export writes; the lookup of
// moved media files; small document helpers.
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

// --- SWF version ------------------------------------------------------------------------

namespace {

// The floor rule: a fixed choice of 1 to 7 becomes automatic with a floor of 6.
void ApplyFloor(int& choice)
{
    if (choice >= 1 && choice <= 7)
        choice = -2;
}

} // namespace

// The checks for 7 and 6 first compile the movie's scripts in a trial write
// and look at the marks they leave.

namespace {

constexpr UINT kIdVersion7Script = 3437;   // "Flash 7 action script"
constexpr UINT kIdVersion6Script = 3438;   // "Flash 6 action script"

// The version-6 answer of the trial compile that the version-7 check of
// the same choice has just made (-1: none). Finding no script that needs
// version 7, that compile went through every script, and the marks for
// version 6 are those of the same scripts compiled the same way: the
// version-6 check takes them instead of compiling everything again.
int g_nVersion6Answer = -1;

BOOL RunScriptProbe(CZivDoc& doc, BOOL bVersion7)
{
    if (!bVersion7 && g_nVersion6Answer >= 0)
        return std::exchange(g_nVersion6Answer, -1) ? TRUE : FALSE;
    return QxRunScriptProbe(doc, bVersion7);
}

// Whether a trial compile asked for now would run (QxRunScriptProbe).
BOOL ScriptProbeWouldRun(const CZivDoc& doc)
{
    const CExportSwf0* pWriter = CSwfExportRun::WriterOf(&doc);
    return !QxIsScriptProbeRunning() && doc.GetMainMovie()
           && !(pWriter && pWriter->IsOpen());
}

// Whether a script action stands outside the components; looked for only
// when the whole tree has one.
BOOL ScriptActionsOutsideComponents(const CZivDoc& doc, const CZivDoc::VersionFeatures& f)
{
    BOOL bFound = FALSE;
    if (f.bScriptActions)
        doc.TreeHasScriptActionsOutsideComponents(doc.GetMainMovie(), bFound);
    return bFound;
}

} // namespace

BOOL CZivDoc::NeedsVersion10(VersionFeatures& features)
{
    const VersionFeatures& f = FindVersionFeatures(features);
    if (f.bVersion10Filter) {
        ApplyFloor(m_nSwfVersion);
        m_strVersionReason = "Flash 10 filter";
        return TRUE;
    }
    if (f.bVersion10ComponentSkin) {
        m_strVersionReason = "Flash 10 component skin";
        return TRUE;
    }
    // An ActionScript 3 document's scripts are version 10 when it is fixed there.
    if (m_nSwfVersion == 10 && ScriptActionsOutsideComponents(*this, f)) {
        m_strVersionReason = "Flash 10 action script";
        return TRUE;
    }
    if (f.bVersion10MotionScript) {
        m_strVersionReason = "Flash 10 motion script";
        return TRUE;
    }
    return FALSE;
}

BOOL CZivDoc::NeedsVersion9(VersionFeatures& features)
{
    const auto* pPreloader = dynamic_cast<const CEffect*>(GetPreloader());
    if (m_bHasPreloader && pPreloader && pPreloader->GetMinPlayerVersion() >= 9) {
        m_strVersionReason = "Flash 9 preloader";
        return TRUE;
    }
    const VersionFeatures& f = FindVersionFeatures(features);
    const struct { BOOL found; const char* reason; } found[] = {
        {f.bVersion9Component, "Flash 9 component"},
        {f.bAnimatedGif, "Animated gif"},
        {f.bImported3D, "Imported 3D object"},
        {f.bVersion9MotionScript, "Flash 9 motion script"},
    };
    for (const auto& feature : found) {
        if (feature.found) {
            m_strVersionReason = feature.reason;
            return TRUE;
        }
    }
    // Scripts are ActionScript 3 in a document of version 9 or later.
    if (m_nSwfVersion > 8 && ScriptActionsOutsideComponents(*this, f)) {
        m_strVersionReason = "Flash 9 action script";
        return TRUE;
    }
    return FALSE;
}

BOOL CZivDoc::NeedsVersion8(VersionFeatures& features)
{
    BOOL bFound = FALSE;
    const auto need = [this](const char* reason) {
        ApplyFloor(m_nSwfVersion);
        m_strVersionReason = reason;
        return TRUE;
    };
    LibraryHasSharedComponents(bFound);
    if (bFound)
        return need("Flash 8 component");
    const VersionFeatures& f = FindVersionFeatures(features);
    if (f.bVersion8MotionScript)
        return need("Flash 8 motion script");
    if (f.bVersion8Effects)
        return need("Flash 8 filter, blend mode, or bitmap caching");
    if (f.bHtmlText && m_bHtmlTextNeedsVersion8)
        return need("Has Html in dynamic text box (minimum Flash version 8)");
    return FALSE;
}

BOOL CZivDoc::NeedsVersion7(VersionFeatures& features)
{
    if (RunScriptProbe(*this, TRUE)) {
        m_strVersionReason = AfxLoadStringOr(kIdVersion7Script, "Flash 7 action script");
        return TRUE;
    }
    if (FindVersionFeatures(features).bImageButtons) {
        m_strVersionReason = "Has image buttons";
        return TRUE;
    }
    return FALSE;
}

BOOL CZivDoc::NeedsVersion6(VersionFeatures& features)
{
    if (RunScriptProbe(*this, FALSE)) {
        m_strVersionReason = AfxLoadStringOr(kIdVersion6Script, "Flash 6 action script");
        return TRUE;
    }
    const VersionFeatures& f = FindVersionFeatures(features);
    if (f.bVersion6MotionScript) {
        m_strVersionReason = "Flash 6 motion script";
        return TRUE;
    }
    if (f.bEmbeddedFonts) {
        m_strVersionReason = "Embedded font";
        return TRUE;
    }
    if (f.bVersion6Component) {
        m_bIncludeVersion6Components = 1;
        m_strVersionReason = "Flash 6 component";
        return TRUE;
    }
    if (f.bVideo) {
        m_strVersionReason = "Video object";
        return TRUE;
    }
    if (f.bHtmlText && !m_bHtmlTextNeedsVersion8) {
        m_strVersionReason = "Has Html in dynamic text box (minimum Flash version 6)";
        return TRUE;
    }
    return FALSE;
}

int CZivDoc::GetContentVersionFrom8()
{
    VersionFeatures features;
    return GetContentVersionFrom8(features);
}

int CZivDoc::GetContentVersionFrom8(VersionFeatures& features)
{
    // Every script an export compiles asks; the movie's content does not
    // change while the file is written, so one export works it out once.
    CExportSwf0* pWriter = CSwfExportRun::WriterOf(this);
    CSwfExportSession* pSession = pWriter && pWriter->HasSession() ? &pWriter->Session() : nullptr;
    if (pSession && pSession->m_nContentVersionFrom8 >= 0)
        return pSession->m_nContentVersionFrom8;
    const int version = NeedsVersion10(features) ? 10 : NeedsVersion9(features) ? 9 : NeedsVersion8(features) ? 8 : 0;
    if (pSession)
        pSession->m_nContentVersionFrom8 = version;
    return version;
}

int CZivDoc::GetSwfVersion()
{
    VersionFeatures features;
    int version = GetContentVersionFrom8(features);
    // A version the author chose (still chosen once the content's needs
    // from 8 up are known) is the answer whatever the scripts need, so
    // their checks are spared: the scripts of an export ask many thousands
    // of times, and the settings dialog works out the minimum on its own.
    if (m_nSwfVersion > 0)
        return m_nSwfVersion;
    if (!version) {
        version = 5;
        // The marks for version 6 start clear before the version-7 compile
        // when it runs, so that they are that compile's own.
        const BOOL bShareCompile = ScriptProbeWouldRun(*this);
        if (bShareCompile)
            SetScriptNeedsVersion6(FALSE);
        if (NeedsVersion7(features)) {
            version = 7;
        } else {
            if (bShareCompile)
                g_nVersion6Answer = ScriptNeedsVersion6() ? 1 : 0;
            if (NeedsVersion6(features))
                version = 6;
        }
        g_nVersion6Answer = -1;
    }
    if (m_nSwfVersion == -2 && version <= 6)
        return 6;
    return version;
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
