// The SWF version an export writes, worked out from the project's movie
// tree and its export settings: the checks of the features that ask for 10,
// 9 or 8, the trial compiles of the scripts that tell 7, 6 and 5 apart, and
// the features kept for the stretches of an export in which nothing changes
// them. The document's answer is this one.
#include "model/KeptVersionFeatures.h"
#include "model/ZivProject.h"

#include "common/Globals.h"
#include "effects/Effect.h"
#include "model/MovieTree.h"
#include "model/ZivMovie.h"
#include "model/ZivMovieScripts.h"
#include "platform/StringTable.h"
#include "swf/ExportSwf.h"
#include "swf/SwfExportRun.h"

#include <utility>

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

BOOL RunScriptProbe(CZivProject& project, BOOL bVersion7)
{
    if (!bVersion7 && g_nVersion6Answer >= 0)
        return std::exchange(g_nVersion6Answer, -1) ? TRUE : FALSE;
    return QxRunScriptProbe(project, bVersion7);
}

// Whether a trial compile asked for now would run (QxRunScriptProbe).
BOOL ScriptProbeWouldRun(const CZivProject& project)
{
    const CExportSwf0* pWriter = CSwfExportRun::WriterOf(&project);
    return !QxIsScriptProbeRunning() && project.GetMainMovie()
           && !(pWriter && pWriter->IsOpen());
}

// Whether a script action stands outside the components; looked for only
// when the whole tree has one.
BOOL ScriptActionsOutsideComponents(const CZivProject& project, const CZivProject::VersionFeatures& f)
{
    BOOL bFound = FALSE;
    if (f.bScriptActions)
        project.TreeHasScriptActionsOutsideComponents(project.GetMainMovie(), bFound);
    return bFound;
}

} // namespace

BOOL CZivProject::NeedsVersion10(VersionFeatures& features)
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
    // An ActionScript 3 project's scripts are version 10 when it is fixed there.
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

BOOL CZivProject::NeedsVersion9(VersionFeatures& features)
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
    // Scripts are ActionScript 3 in a project of version 9 or later.
    if (m_nSwfVersion > 8 && ScriptActionsOutsideComponents(*this, f)) {
        m_strVersionReason = "Flash 9 action script";
        return TRUE;
    }
    return FALSE;
}

BOOL CZivProject::NeedsVersion8(VersionFeatures& features)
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

BOOL CZivProject::NeedsVersion7(VersionFeatures& features)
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

BOOL CZivProject::NeedsVersion6(VersionFeatures& features)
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

int CZivProject::GetContentVersionFrom8()
{
    VersionFeatures features;
    return GetContentVersionFrom8(features);
}

int CZivProject::GetContentVersionFrom8(VersionFeatures& features)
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

int CZivProject::GetSwfVersion()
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

namespace {

// The features kept for one export of one project: valid while that
// export's session is the writer's and no trial compile of the scripts
// (which begins a file of its own) is running.
struct KeptFeatures
{
    const CZivProject* pProject = nullptr;
    const CSwfExportSession* pSession = nullptr;
    CZivProject::VersionFeatures features;
};
KeptFeatures g_Kept;

const CSwfExportSession* SessionOf(const CZivProject& project)
{
    CExportSwf0* pWriter = CSwfExportRun::WriterOf(&project);
    return pWriter && pWriter->HasSession() ? &pWriter->Session() : nullptr;
}

// The features kept for the project as its writer is now, or null.
KeptFeatures* KeptFor(const CZivProject& project)
{
    if (g_Kept.pProject != &project || QxIsScriptProbeRunning())
        return nullptr;
    return SessionOf(project) == g_Kept.pSession ? &g_Kept : nullptr;
}

// Adds what one movie of the tree has to the features found in the movies
// before it. A feature once found is not asked of the movies after.
void AddVersionFeatures(const CZivMovie& movie, CZivProject::VersionFeatures& f)
{
    const auto ask = [](BOOL& flag, const auto& has) {
        if (!flag && has())
            flag = 1;
    };
    ask(f.bVersion10Filter, [&] { return movie.HasVersion10Filter(); });
    ask(f.bVersion10ComponentSkin, [&] { return movie.HasVersion10ComponentSkin(); });
    ask(f.bVersion10MotionScript, [&] { return movie.HasVersion10MotionScript(); });
    if (!(f.bVersion9Component || f.bAnimatedGif || f.bImported3D || f.bVersion9MotionScript))
        movie.FindVersion9Feature(f.bVersion9Component, f.bAnimatedGif, f.bImported3D, f.bVersion9MotionScript);
    ask(f.bVersion8MotionScript, [&] { return movie.HasParentWithValue(8); });
    ask(f.bVersion8Effects, [&] { return movie.HasFilterBlendOrCaching(); });
    ask(f.bHtmlText, [&] { return movie.HasHtmlTextField(); });
    ask(f.bVersion6MotionScript, [&] { return movie.HasParentWithValue(6); });
    ask(f.bEmbeddedFonts, [&] { return movie.HasTextFieldWithFont(); });
    ask(f.bVersion6Component, [&] { return movie.HasVersion6Component(); });
    ask(f.bVideo, [&] { return movie.HasVideoObject(); });
    ask(f.bScriptActions, [&] { return movie.HasScriptActions(); });
    ask(f.bImageButtons, [&] { return movie.HasImageButtons() != 0; });
}

// Ends a walk's features: the image buttons are looked for among the
// definitions' clips alone, when the whole tree has any.
void FinishVersionFeatures(const CZivProject& project, CZivProject::VersionFeatures& f)
{
    f.bWalked = true;
    if (f.bImageButtons) {
        f.bImageButtons = 0;
        project.TreeHasImageButtons(project.GetMainMovie(), f.bImageButtons);
    }
}

} // namespace

void QxKeepVersionFeaturesForExport(const CZivProject& project)
{
    g_Kept = KeptFeatures();
    g_Kept.pSession = SessionOf(project);
    if (g_Kept.pSession)
        g_Kept.pProject = &project;
}

void QxForgetKeptVersionFeatures()
{
    g_Kept = KeptFeatures();
}

void QxTidyTreeAndKeepVersionFeatures(CZivProject& project)
{
    QxForgetKeptVersionFeatures();
    // A movie's clean-up changes that movie alone, and the walk enters its
    // clips after it: each movie is asked once it is tidy, as a walk over
    // the tidied tree would ask it.
    CZivProject::VersionFeatures features;
    WalkMovieTree(project.GetMainMovie(), [&](CZivMovie& movie) {
        movie.CleanUpBeforeExport();
        AddVersionFeatures(movie, features);
    });
    // Kept only outside a file: a session left open holds its own answer.
    if (SessionOf(project))
        return;
    FinishVersionFeatures(project, features);
    g_Kept.pProject = &project;
    g_Kept.features = features;
}

const CZivProject::VersionFeatures& CZivProject::FindVersionFeatures(VersionFeatures& f) const
{
    if (f.bWalked)
        return f;
    KeptFeatures* pKept = KeptFor(*this);
    if (pKept && pKept->features.bWalked) {
        f = pKept->features;
        return f;
    }
    WalkMovieTree(m_pMainMovie, [&](const CZivMovie& movie) { AddVersionFeatures(movie, f); });
    FinishVersionFeatures(*this, f);
    if (pKept)
        pKept->features = f;
    return f;
}

void CZivProject::TreeHasScriptActionsOutsideComponents(const CZivMovie* pMovie, BOOL& bFound) const
{
    bFound = WalkMovieTree(pMovie, [](const CZivMovie& movie) { return movie.HasScriptActions() != 0; },
                           {.bSymbolGlyphs = true, .bSkipComponents = true})
                 ? 1
                 : 0;
}

void CZivProject::TreeHasImageButtons(const CZivMovie* pMovie, BOOL& bFound) const
{
    if (WalkMovieTree(pMovie, [](const CZivMovie& movie) { return movie.HasImageButtons() != 0; },
                      {.bSymbolGlyphs = false}))
        bFound = 1;
}

void CZivProject::LibraryHasSharedComponents(BOOL& bFound)
{
    bFound = 0;
    for (int i = 0; i < m_LibMovieClips.GetSize(); ++i) {
        const CZivMovie* pMovie = m_LibMovieClips[i];
        if (pMovie && pMovie->m_bComponentMovie && pMovie->GetRefCount() > 1) {
            bFound = 1;
            m_bIncludeVersion8Components = 1;
            return;
        }
    }
}

void CZivProject::TidyTreeAndKeepVersionFeatures()
{
    QxTidyTreeAndKeepVersionFeatures(*this);
}

void CZivProject::KeepVersionFeaturesForExport()
{
    QxKeepVersionFeaturesForExport(*this);
}

void CZivProject::ForgetKeptVersionFeatures()
{
    QxForgetKeptVersionFeatures();
}
