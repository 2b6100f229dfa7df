/*
 * Copies, writes and reads a scene's own settings, switches a project's current movie and puts it
 * back, and checks scene names. Saving and loading go through the same tags in the same order, so
 * a change to one needs the same change in the other. The saver notes the current movie and its
 * holder when constructed, and its later calls work against that pair.
 */
#include "model/Scene.h"

#include "common/Globals.h"
#include "file/ZivTagStream.h"
#include "model/KeyFrame.h"
#include "model/ModelHost.h"
#include "model/MovieHolder.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"

// ---------------------------------------------------------------------------
// Scene

CScene::~CScene()
{
    m_KeyFrames.RemoveAll();
}

CScene* CScene::Clone() const
{
    auto* pScene = new CScene(m_strName);
    pScene->m_nFrameCount = m_nFrameCount;
    for (int i = 0; i < m_KeyFrames.GetSize(); ++i) {
        // Empty slots are skipped, so the copy can hold fewer key frames than the source and their
        // indexes can shift.
        if (m_KeyFrames[i])
            pScene->m_KeyFrames.Add(m_KeyFrames[i]->Duplicate(TRUE));
    }
    return pScene;
}

BOOL CScene::Save(ZivOutStream& out, CZivProjectFile* pDoc) const
{
    // Checked before the first tag goes out, so a refused scene leaves nothing of itself in the
    // stream.
    if (m_bValid != 1) {
        if (pDoc)
            QxModelHost().WriteBugReport(QxProjectOf(pDoc), "bad scene pointer");
        else
            out.Context().WriteBugReport("bad scene pointer");
        return 0;
    }
    CString name = m_strName;
    // The longer sequence must go first: "A\r\r\nB" becomes "AB", while removing "\r\n" first
    // would leave "A\rB". Only the local copy changes.
    name.Replace("\r\r\n", "");
    name.Replace("\r\n", "");
    out.Line("$sce$");
    out.Item("$n$", static_cast<LPCTSTR>(name));
    out.Item("$s$", m_nFrameCount);
    out.Item("$t$", static_cast<LPCTSTR>(m_strTheme));
    out.Item("$d$", m_bDialog);
    return 1;
}

// Reading starts at the name, so the "$sce$" line that Save writes must already be consumed. On
// failure, the fields read so far keep their new values.
BOOL CScene::Load(ZivInStream& in, CZivProjectFile* pDoc)
{
    (void)pDoc;
    in.Context().m_LoadingClass = "CScene";
    char line[kZivShortLineLimit];
    if (!in.ExpectTag(line, "$n$"))
        return 0;
    m_strName = in.ReadText(line);
    if (!in.ReadIntItem(line, "$s$", nullptr, nullptr, m_nFrameCount))
        return 0;
    // Files below version 110 go straight from the frame count to the end, leaving theme and
    // dialog flag as they were.
    if (in.Version() >= 110) {
        if (!in.ExpectTag(line, "$t$"))
            return 0;
        m_strTheme = in.ReadText(line);
        if (!in.ReadIntItem(line, "$d$", nullptr, nullptr, m_bDialog, TRUE))
            return 0;
    }
    return 1;
}

// ---------------------------------------------------------------------------
// Current-movie saver

CCurrentMovieSaver::CCurrentMovieSaver()
    : m_pProject(QxGetProject())
{
    Remember();
}

CCurrentMovieSaver::CCurrentMovieSaver(CMainFrame* pMainFrame)
    : m_pProject(pMainFrame ? QxGetProject() : nullptr)
{
    Remember();
}

CCurrentMovieSaver::CCurrentMovieSaver(CZivProjectFile* pDoc)
    : m_pProject(QxProjectOf(pDoc))
{
    Remember();
}

CCurrentMovieSaver::CCurrentMovieSaver(CZivProject* pProject) : m_pProject(pProject)
{
    Remember();
}

CCurrentMovieSaver::CCurrentMovieSaver(CZivMovie* pMovie)
    : m_pProject(pMovie ? QxProjectOf(pMovie->GetDocument()) : nullptr)
{
    Remember();
}

void CCurrentMovieSaver::Remember()
{
    if (!m_pProject)
        return;
    m_pMovie = m_pProject->ZvDocCurrentMovie;
    m_pHolder = m_pProject->m_pCurrentMovieHolder;
}

// The remembered pair is untouched, so after several calls Restore still returns to the state at
// construction. A null holder clears both current pointers.
CZivMovieHolder* CCurrentMovieSaver::SetMovie(CZivMovieHolder* pHolder)
{
    if (!m_pProject)
        return nullptr;
    m_pProject->m_pCurrentMovieHolder = pHolder;
    m_pProject->ZvDocCurrentMovie = pHolder ? pHolder->GetMovie() : nullptr;
    return m_pProject->m_pCurrentMovieHolder;
}

CZivMovieHolder* CCurrentMovieSaver::Restore()
{
    if (!m_pProject)
        return nullptr;
    // The movie is put back from its own saved pointer, not asked of the holder again.
    m_pProject->ZvDocCurrentMovie = m_pMovie;
    m_pProject->m_pCurrentMovieHolder = m_pHolder;
    return m_pProject->m_pCurrentMovieHolder;
}

// An empty result means the name is accepted; otherwise the first failing check supplies the
// message.
CString QxSceneNameRefusal(const CString& name, BOOL bPage, const CZivProject* pProject, const CScene* pSelf)
{
    if (name.IsEmpty())
        return "Name is blank.";
    if (bPage && name.Find(' ') >= 0)
        return "A space is not allowed in the name.";
    // A page's name becomes its id and its links' target: a folder mark
    // or a step up a folder has no place there.
    if (bPage && (name.Find('/') >= 0 || name.Find('\\') >= 0 || name.Find("..") >= 0))
        return "A page name cannot contain \"/\", \"\\\" or \"..\".";
    if (pProject) {
        for (int i = 0; i < pProject->GetSceneCount(); ++i) {
            const CScene* pScene = pProject->GetScene(i);
            // Leaving out pSelf lets a scene keep its own name. The comparison is case-sensitive,
            // so "Home" and "home" can coexist.
            if (pScene && pScene != pSelf && pScene->GetSceneName() == name)
                return "Name already used.";
        }
    }
    return CString();
}
