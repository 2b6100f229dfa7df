// The document's project file commands: File > Open and File > Save (the
// framework's dialogs call them), the autosave and the components project.
// The reading and the writing are runs of their own (file/ProjectFile.h);
// the commands give them the path and the window's asker, and do the
// document's and the window's steps: its title, its modified mark, its undo
// history's end, the list windows and the canvas.
#include "app/MainFrame.h"
#include "app/ZivDoc.h"

#include "app/ListWindowsSuspension.h"
#include "common/Globals.h"
#include "common/RunReport.h"
#include "file/ProjectFile.h"
#include "file/ProjectPaths.h"
#include "model/ZivMovie.h"
#include "platform/DocTemplate.h"
#include "platform/RunAsker.h"
#include "platform/SafeFile.h"

#include <optional>

namespace {

// What the document and its window do at the steps of an open.
class CDocumentOpenSteps : public IZivOpenSteps
{
public:
    explicit CDocumentOpenSteps(CZivDoc& doc) : m_Doc(doc) {}

    void BeginReplacing() override
    {
        // The list windows let go of the objects of the project that goes,
        // and show the project that stands when the open ends, read or not.
        m_ListWindows.emplace(m_Doc.m_bFirstDocument ? nullptr : m_Doc.CommandFrame());
    }
    void ReadingStarted() override
    {
        m_Doc.m_bRedrawAfterOpen = 1; // no media reload while reading
        m_Doc.m_strVersionReason.Empty();
    }
    void ReadingEnded() override
    {
        m_Doc.m_bRedrawAfterOpen = 0; // the next paint loads the media
    }
    void FormerProjectGone() override { m_Doc.ClearCopiedScenes(); }
    void ProjectStands(BOOL bStartup) override
    {
        m_Doc.m_bProjectJustOpened = 1;
        if (!bStartup) {
            m_Doc.ResetCanvasForNewProject();
            m_Doc.InitDocument();
        }
    }
    void FormerProjectLetGo() override
    {
        // The list windows hold rows of the objects that go now (also over
        // the first document, where they are otherwise kept open): they
        // close, and show the project that stands when the open ends.
        if (!m_ListWindows)
            m_ListWindows.emplace(m_Doc.CommandFrame());
        if (CMainFrame* pFrame = m_Doc.CommandFrame())
            pFrame->ForgetProjectEdits();
    }
    void FormerProjectReadBack(int nKeyFrame) override
    {
        // The canvas keeps its place and scope: the project is the one it showed.
        FormerProjectLetGo();
        m_Doc.InitDocument();
        if (CMainFrame* pFrame = m_Doc.CommandFrame()) {
            const int count = m_Doc.GetKeyFrameCount();
            pFrame->SetCurrentKeyFrame(nKeyFrame >= 0 && nKeyFrame < count ? nKeyFrame : 0, 0, 1, 0, 1, 1, 0);
        }
    }
    void FormerShapesLetGo() override
    {
        // The list windows close until the open ends, as for a project that
        // goes; the window keeps its undo steps and its place.
        if (!m_ListWindows)
            m_ListWindows.emplace(m_Doc.CommandFrame());
        if (CMainFrame* pFrame = m_Doc.CommandFrame())
            pFrame->ForgetDrawing();
    }
    void FormerShapesReadBack(int nKeyFrame) override
    {
        if (CZivMovie* pMovie = m_Doc.GetCurrentMovie()) {
            pMovie->SetChangedFlagA(1);
            pMovie->SetChangedFlagB(1);
        }
        if (CMainFrame* pFrame = m_Doc.CommandFrame()) {
            const int count = m_Doc.GetKeyFrameCount();
            pFrame->SetCurrentKeyFrame(nKeyFrame >= 0 && nKeyFrame < count ? nKeyFrame : 0, 0, 1, 0, 1, 1, 0);
        }
    }
    void FormerProjectLost() override
    {
        m_Doc.SetPathName(CString());
        m_Doc.SetTitle(m_Doc.GetDocTemplate() ? m_Doc.GetDocTemplate()->GetDefaultTitle() : CString("Untitled"));
        m_Doc.CDocument::SetModifiedFlag(TRUE);
    }
    void ProjectOpened(const CString& path, BOOL bStartup) override
    {
        // A clipboard carried into the project pastes without asking for
        // complete copies of its clips.
        if (CMainFrame* pCarrier = m_Doc.CommandFrame())
            pCarrier->m_bSkipCompleteCopyQuestion = 1;
        // The library window of the first document (no list windows were
        // closed for its open) lists the timelines read.
        if (m_Doc.m_bFirstDocument && !m_ListWindows)
            if (CMainFrame* pFrame = m_Doc.CommandFrame())
                pFrame->RefreshSymbolLibrary();
        m_Doc.m_bFirstDocument = 0;
        m_Doc.SetPathName(path);
        m_Doc.CDocument::SetModifiedFlag(FALSE);
        if (!bStartup)
            m_Doc.ShowNewProject();
    }

private:
    CZivDoc& m_Doc;
    std::optional<QxListWindowsSuspension> m_ListWindows;
};

} // namespace

int CZivDoc::KeepCopiedForNextProject()
{
    return ZivKeepCopiedForNextProject(*this);
}

BOOL CZivDoc::OnOpenDocument(LPCTSTR lpszPathName)
{
    m_Opening = 1;
    // The open tells what it has to through the run's report, shown in
    // the window's message boxes.
    CRunReport report(&QxMessageBoxAsker());
    CRunScope scope(report);
    const int result = OpenProject(lpszPathName);
    m_Opening = 0;
    if (result)
        UpdateAS3CatalogueForVersion();
    return result;
}

BOOL& CZivDoc::s_bComponentsNoticeShown = g_bZivComponentsNoticeShown;

int CZivDoc::OpenComponentsProject()
{
    return ZivOpenInstalledComponentsProject(*this);
}

int CZivDoc::OpenComponentsProject(const CString& path)
{
    if (!SafeFile::Exists(path))
        return 0;
    return ZivReadComponentsProject(*this, path);
}

int CZivDoc::OpenProject(LPCTSTR path)
{
    // Before the program's first document, the open makes the document.
    CDocumentOpenSteps steps(*this);
    return ZivOpenProject(*this, path ? CString(path) : CString(), m_bFirstDocument, steps);
}

BOOL CZivDoc::OnSaveDocument(LPCTSTR lpszPathName)
{
    // The save tells what it has to through the run's report, shown in
    // the window's message boxes.
    CRunReport report(&QxMessageBoxAsker());
    CRunScope scope(report);
    const int saved = OnSave(lpszPathName, 0);
    // A saved project may now be autosaved, when the preference asks for it.
    if (saved && m_pMainFrame)
        m_pMainFrame->ArmAutoSave();
    return saved;
}

void CZivDoc::AutoSave()
{
    if (m_strProjectFolder.IsEmpty() || GetPathName().IsEmpty())
        return;
    // The copy leaves the project as it was: its name, its script name and
    // its modified mark.
    const CString path =
        ZivProjectPaths::FolderOf(GetPathName()) + "AutoSave_" + ZivProjectPaths::NameOf(GetPathName());
    const BOOL bModified = IsModified();
    const CString scriptName = m_ScriptName;
    {
        CRunReport report(&QxMessageBoxAsker());
        CRunScope scope(report);
        OnSave(path, 1);
    }
    m_ScriptName = scriptName;
    CDocument::SetModifiedFlag(bModified);
}

int CZivDoc::OnSave(LPCTSTR path, BOOL bAutoSave)
{
    if (QxMainWindow().bPlaying)
        return 0;
    if (bAutoSave && !IsModified())
        return 1;
    ZivSaveRequest request = ZivProjectFileSaveRequest(*this, path ? path : "", m_bSaveCompressed);
    request.bAutoSave = bAutoSave;
    // The file is safely written: only now is the document unmodified.
    request.written = [this] { CDocument::SetModifiedFlag(FALSE); };
    return ZivSaveProject(*this, request);
}
