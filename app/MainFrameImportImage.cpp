// CMainFrame: File > Import Image (32979), also the image button of the
// palettes. Asks for a BMP, GIF, JPEG, PCX, PNG or TIFF file and adds it to
// the current key frame as a rectangle filled with the image's bitmap, one
// bitmap for every use of the file; one Undo takes it out again.
#include "app/MainFrame.h"

#include "app/ZivDoc.h"
#include "import/bitmaps/ImageImport.h"
#include "import/bitmaps/ImportImageDlg.h"
#include "model/KeyFrame.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"
#include "platform/MessageBox.h"
#include "platform/WaitCursor.h"

namespace {

constexpr UINT kImportImage = 32979;

} // namespace

void CMainFrame::MapImageImportCommands()
{
    MapCommand(kImportImage, &CMainFrame::OnImportImage);
    MapUpdate(kImportImage, [this](CCmdUI* pCmdUI) {
        pCmdUI->Enable(!m_bPlaying && !m_bBonesMode);
    });
}

void CMainFrame::OnImportImage()
{
    CZivDoc* pDoc = GetDocument();
    CZivMovie* pMovie = pDoc ? pDoc->GetCurrentMovie() : nullptr;
    if (m_bPlaying || m_bBonesMode || !pMovie || !pMovie->GetCurrentKeyFrame())
        return;
    EndCurrentMode(0, 0);
    CImportImageDlg file("Import Image Graphic", TRUE, nullptr, nullptr, CImportImageDlg::kImageFlags,
                         CImportImageDlg::kImageFilter, this);
    if (file.DoModal() != IDOK) {
        PostMessage(WM_COMMAND, MainFrameIds::kSelectObjects);
        return;
    }
    const CString path = file.GetPathName();
    if (!QxIsImageFileName(path)) {
        AfxMessageBox("File extension is missing or not supported.", MB_OK);
        PostMessage(WM_COMMAND, MainFrameIds::kSelectObjects);
        return;
    }
    ShapeByFrame* pPlaced = nullptr;
    {
        CWaitCursor wait;
        pPlaced = QxImportImageFile(*QxProjectOf(pDoc), *pMovie, path);
    }
    // Select/Move, then the image alone selected.
    SendMessage(WM_COMMAND, MainFrameIds::kSelectObjects);
    if (pPlaced) {
        if (CKeyFrame* pFrame = pMovie->GetCurrentKeyFrame())
            pFrame->SelectOnly(pPlaced);
        pDoc->SetModifiedFlag(TRUE);
    }
    UpdateSelectionState();
    InvalidateView();
    RefreshObjectList(1);
    RefreshMovieOverview(1);
}
