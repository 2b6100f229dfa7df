// CMainFrame: Import FLV (33195) and the video import it posts (915). The
// first makes the import the current tool and posts the second, which asks
// for the video file and the size of the video object and has the document
// make the object. Whatever the answer, the tool ends with Select/Move.
#include "app/MainFrame.h"

#include "app/ImportFlvObjectDlg.h"
#include "app/ZivDoc.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"

namespace {

constexpr UINT kImportFlv = 33195;
constexpr UINT kImportVideoFile = 915;
constexpr UINT kNotAVideoFile = 3175;   // "Not a video file."
const char* const kVideoExtensions[] = {"flv", "mp4", "m4v", "mov", "3gp"};

} // namespace

void CMainFrame::MapVideoImportCommands()
{
    MapCommand(kImportFlv, &CMainFrame::OnImportFlv);
    MapUpdate(kImportFlv, [this](CCmdUI* pCmdUI) {
        pCmdUI->Enable(!m_bPlaying && !IsEditingButtonMovie() && !m_bBonesMode);
    });
    MapCommand(kImportVideoFile, &CMainFrame::OnImportVideoFile);
}

void CMainFrame::OnImportFlv()
{
    if (BeginPaletteImport(kImportFlv))
        PostMessage(WM_COMMAND, kImportVideoFile);
}

void CMainFrame::OnImportVideoFile()
{
    CZivDoc* pDoc = GetDocument();
    CImportFlvObjectDlg dialog(this, pDoc);
    if (pDoc && dialog.DoModal() == IDOK) {
        const CString path =
            pDoc->m_strMediaFolder.IsEmpty() ? dialog.m_strVideoFile : pDoc->m_strMediaFolder + "/" + dialog.m_strVideoFile;
        bool bVideo = false;
        for (const char* ext : kVideoExtensions)
            bVideo = bVideo || CZivDoc::HasExtension(path, ext);
        if (bVideo)
            pDoc->ImportVideo(path, dialog.m_nWidth, dialog.m_nHeight);
        else
            AfxMessageBox(AfxLoadStringOr(kNotAVideoFile, "Not a video file."), MB_OK);
    }
    m_nCurrentTool = 0;
    PostMessage(WM_COMMAND, MainFrameIds::kSelectObjects);
}
