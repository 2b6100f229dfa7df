// CMainFrame: Import SWF (635). The mode dialog, then as an object the SWF
// file, which becomes one object of the current key frame (with the slide
// options, key frames after its frame labels); as an editable movie the SWF
// file and the folder for the files the import extracts, and the import
// runs into the current movie from the current key frame on, with its
// report window. The window stays after the import only when it lists
// something. Whatever the answers, the tool ends with Select/Move.
#include "app/MainFrame.h"

#include "app/SwfImportDlgs.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "import/swf/ExtractSwf.h"
#include "import/swf/SwfImportRollback.h"
#include "import/dialogs/SwfImportProgressDlg.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/WaitCursor.h"

#include <new>
#include <optional>

namespace {

constexpr UINT kImportSwf = 635;

// The SWF file the author chooses in a chooser of the title; empty when the
// chooser is cancelled or the file chosen is no SWF, which is said.
CString ChooseSwfFile(CWnd* pParent, const char* pszTitle, const char* pszDefaultExt)
{
    CFileDialog file(TRUE, pszDefaultExt, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                     "Flash Movie (*.swf)|*.swf||", pParent);
    file.SetTitle(pszTitle);
    if (file.DoModal() != IDOK)
        return CString();
    const CString path = file.GetPathName();
    if (!CZivDoc::HasExtension(path, "swf")) {
        AfxMessageBox("Not a swf file.", MB_OK);
        return CString();
    }
    return path;
}

} // namespace

void CMainFrame::MapSwfImportCommands()
{
    MapCommand(kImportSwf, &CMainFrame::OnImportSwf);
    MapUpdate(kImportSwf, [this](CCmdUI* pCmdUI) {
        pCmdUI->Enable(!m_bPlaying && !IsEditingButtonMovie() && !m_bBonesMode);
    });
}

void CMainFrame::OnImportSwf()
{
    CZivDoc* pDoc = GetDocument();
    // Not again while an import runs (its report pumps the messages).
    if (!pDoc || m_bSwfImportRunning || !BeginPaletteImport(kImportSwf))
        return;
    CImportSwfWarningsDlg mode(m_nSwfImportMode, m_bImportSwfUseSize, m_bSwfKeyFramePerLabel, m_bSwfOverrideLabels,
                               m_nSwfFrameMapping, this);
    const bool bChosen = mode.DoModal() == IDOK;
    m_nCurrentTool = 0;
    PostMessage(WM_COMMAND, MainFrameIds::kSelectObjects);
    if (!bChosen)
        return;
    m_nSwfImportMode = mode.m_nMode;
    m_bImportSwfUseSize = mode.m_bUseSwfSize;
    m_bSwfKeyFramePerLabel = mode.m_bKeyFramePerLabel;
    m_bSwfOverrideLabels = mode.m_bOverrideLabels;
    m_nSwfFrameMapping = mode.m_nFrameMapping;
    if (m_nSwfImportMode == 0) {
        ImportSwfAsObject();
        return;
    }

    const CString path = ChooseSwfFile(this, "Import SWF as an Editable Movie", "swf");
    if (path.IsEmpty())
        return;
    const int slash = path.ReverseFind('/');
    CImportedSwfFolder folder(slash < 0 ? CString() : path.Left(slash), this);
    if (folder.DoModal() != IDOK)
        return;

    // A new import first closes the report of the last one. The report
    // window goes into its slot and frees itself when it is destroyed.
    CloseSwfImportProgress();
    auto* pReport = new CSwfImportProgressDlg(this);
    if (!pReport->CreateShown(&m_pSwfImportProgress)) {
        delete pReport;
        pReport = nullptr;
    }
    BOOL bRead = FALSE;
    CZivProject& project = *QxProjectOf(pDoc);
    CZivMovie* pMovie = project.GetCurrentMovie();
    std::optional<CSwfImportRollback> rollback;
    bool bOutOfMemory = false;
    // An import that runs out of memory part of the way leaves the project
    // as it was before it, and says so once.
    try {
        m_bSwfImportRunning = TRUE;
        if (pMovie)
            rollback.emplace(project, *pMovie);
        CWaitCursor wait;
        CExtractSwf run(project, QxMainWindow().nCurrentKeyFrame, pDoc->NewObjectNumber(), m_bImportSwfUseSize);
        run.SetReport(pReport);
        // Closing the report while the run goes on stops the run after its
        // current tag; the window itself goes once the run is over.
        bRead = run.ImportFile(path, folder.m_strFolder);
        m_bSwfImportRunning = FALSE;
    } catch (const std::bad_alloc&) {
        bOutOfMemory = true;
    }
    m_bSwfImportRunning = FALSE;
    if (bOutOfMemory) {
        if (rollback)
            rollback->Undo();
        CloseSwfImportProgress();
        RefreshTimeline();
        RefreshListWindows(1);
        InvalidateView();
        AfxMessageBox("Out of memory", MB_OK);
        return;
    }
    // A file that could not be read (its header, its expansion) changed
    // nothing: the project keeps its modified mark too.
    if (rollback)
        bRead ? rollback->Finish() : rollback->Undo();
    // The report stays only when it lists something and was not closed.
    if (pReport && (!bRead || !pReport->HasLines() || !pReport->IsOpen()))
        CloseSwfImportProgress();
    if (bRead)
        pDoc->SetModifiedFlag(TRUE);
    RefreshTimeline();
    RefreshListWindows(1);
    InvalidateView();
}

void CMainFrame::ImportSwfAsObject()
{
    CZivDoc* pDoc = GetDocument();
    if (!pDoc)
        return;
    const CString path = ChooseSwfFile(this, "Import SWF as an Object", nullptr);
    if (path.IsEmpty())
        return;
    BOOL bPlaced = FALSE;
    {
        CWaitCursor wait;
        bPlaced = pDoc->ImportSwfAsObject(path, m_bSwfKeyFramePerLabel, m_bSwfOverrideLabels, m_nSwfFrameMapping);
    }
    if (!bPlaced)
        return;
    RefreshTimeline();
    RefreshListWindows(1);
    InvalidateView();
}
