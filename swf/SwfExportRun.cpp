#include "swf/SwfExportRun.h"

#include "effects/MotionScriptEffect.h"
#include "model/ShapeParent.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"
#include "script/as3/As3BuildState.h"
#include "swf/ExportSwf.h"

namespace {
// The innermost run of the process; each run links the one it was made in.
CSwfExportRun* g_pInnermostRun = nullptr;
} // namespace

CSwfExportRun::CSwfExportRun(CZivProject& project)
    : m_Project(project), m_pWriter(std::make_unique<CExportSwf0>()),
      m_pAs3State(std::make_unique<CAs3BuildState>(project)), m_pOuter(g_pInnermostRun)
{
    m_pWriter->SetProject(&project);
    m_pWriter->SetProgramFolder(project.m_strExportProgramFolder);
    m_pWriter->SetVersion(project.m_nSwfVersionWord);
    g_pInnermostRun = this;
}

CSwfExportRun::~CSwfExportRun()
{
    RestoreMotionScripts();
    // The build state goes first: its records may name the run's timelines.
    m_pAs3State.reset();
    // A file left open is dropped with the run.
    if (m_pWriter->IsOpen())
        m_pWriter->Close(TRUE);
    // The outermost run of the project leaves its version word behind.
    CSwfExportRun* pOuter = m_pOuter;
    while (pOuter && &pOuter->m_Project != &m_Project)
        pOuter = pOuter->m_pOuter;
    if (!pOuter)
        m_Project.m_nSwfVersionWord = m_pWriter->GetVersion();
    if (g_pInnermostRun == this) {
        g_pInnermostRun = m_pOuter;
    } else {
        // Runs end in the order they were made; one ending out of order is
        // unlinked where it stands.
        for (CSwfExportRun* pRun = g_pInnermostRun; pRun; pRun = pRun->m_pOuter)
            if (pRun->m_pOuter == this) {
                pRun->m_pOuter = m_pOuter;
                break;
            }
    }
}

CSwfExportSession& CSwfExportRun::Session() const
{
    return m_pWriter->Session();
}

BOOL CSwfExportRun::HasSession() const
{
    return m_pWriter->HasSession();
}

POINT CSwfExportRun::GetStageOrigin() const
{
    return HasSession() ? Session().m_StageOrigin : POINT{0, 0};
}

int CSwfExportRun::GetPreloaderFrames() const
{
    return HasSession() ? Session().m_nPreloaderFrames : 0;
}

int CSwfExportRun::GetTrailingFrames() const
{
    return HasSession() ? Session().m_nTrailingFrames : 0;
}

void CSwfExportRun::RemoveUnexportableMotionScripts(CZivMovie* pMovie, const CString& clipName, CStringArray& lines)
{
    if (!pMovie)
        return;
    for (int i = 0; i < pMovie->GetShapeParentCount(); ++i) {
        CShapeParent* pParent = pMovie->GetShapeParent(i);
        if (!pParent)
            continue;
        for (int k = pParent->GetMotionScriptCount() - 1; k >= 0; --k) {
            CMotionScriptEffect* pScript = pParent->GetMotionScript(k);
            if (!pScript || !(pScript->IsHtml5Only() || pScript->IsScriptFileMissing()))
                continue;
            CString name, script;
            pParent->GetName(name);
            pScript->GetScriptName(script);
            CString line = name;
            if (!clipName.IsEmpty())
                line += " in " + clipName;
            if (pScript->IsHtml5Only())
                line += ", Html5 motion script \"" + script + "\" removed";
            else
                line += ", motion script \"" + script + "\" removed due to missing script";
            lines.Add(line);
            m_ParkedMotionScripts.push_back({pParent, k, pScript});
            pParent->m_MotionScripts.RemoveAt(k);
        }
        CZivMovie* pClip = pParent->GetClipMovie();
        if (pClip && pClip != pMovie && !pClip->m_bButtonMovie) {
            CString clip;
            pParent->GetName(clip);
            RemoveUnexportableMotionScripts(pClip, clip, lines);
        }
    }
}

void CSwfExportRun::RestoreMotionScripts()
{
    // Last taken, first put back: every script returns to its own position.
    for (auto it = m_ParkedMotionScripts.rbegin(); it != m_ParkedMotionScripts.rend(); ++it)
        it->pParent->m_MotionScripts.InsertAt(it->index, it->pScript);
    m_ParkedMotionScripts.clear();
}

CSwfExportRun* CSwfExportRun::Of(const CZivProject* pProject)
{
    if (!pProject)
        return nullptr;
    for (CSwfExportRun* pRun = g_pInnermostRun; pRun; pRun = pRun->m_pOuter)
        if (&pRun->m_Project == pProject)
            return pRun;
    return nullptr;
}

CExportSwf0* CSwfExportRun::WriterOf(const CZivProject* pProject)
{
    CSwfExportRun* pRun = Of(pProject);
    return pRun ? &pRun->Writer() : nullptr;
}

CSwfExportRunScope::CSwfExportRunScope(CZivProject& project) : m_pRun(CSwfExportRun::Of(&project))
{
    if (!m_pRun) {
        m_Own.emplace(project);
        m_pRun = &*m_Own;
    }
}
