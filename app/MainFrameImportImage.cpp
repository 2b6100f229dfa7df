// CMainFrame: File > Import Image (32979), also the image button of the
// palettes. Asks for a BMP, GIF, JPEG, PCX, PNG or TIFF file (the HTML5
// levels: GIF, JPEG or PNG, what their pages show) and adds it to the
// current key frame as a rectangle filled with the image's bitmap, one
// bitmap for every use of the file; one Undo takes it out again.
#include "app/MainFrame.h"

#include "app/ToolPalette.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "common/RunReport.h"
#include "import/bitmaps/ImageImport.h"
#include "import/dialogs/ImportImageDlg.h"
#include "model/KeyFrame.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "platform/WaitCursor.h"

namespace {

constexpr UINT kImportImage = 32979, kImportFlv = 33195;
constexpr UINT kImportTitle = 2455, kNotAnImage = 2169;
const char* const kHtml5ImageExtensions[] = {"jpg", "png", "gif"};

// Whether the level's movies take the file as an image.
bool AcceptedImage(const CString& path, int nSkillLevel)
{
    if (!QxIsHtml5Level(nSkillLevel))
        return QxIsImageFileName(path) != FALSE;
    for (const char* extension : kHtml5ImageExtensions)
        if (CZivDoc::HasExtension(path, extension))
            return true;
    return false;
}

} // namespace

void CMainFrame::MapImageImportCommands()
{
    MapCommand(kImportImage, &CMainFrame::OnImportImage);
    MapUpdate(kImportImage, [this](CCmdUI* pCmdUI) {
        pCmdUI->Enable(!m_bPlaying && !m_bBonesMode);
    });
}

bool CMainFrame::BeginPaletteImport(UINT nID)
{
    if (m_bPlaying || m_bBonesMode)
        return false;
    EndCurrentMode(0, 0);
    QxShowImportOnPalette(this, nID);
    m_nCurrentTool = nID;
    QxPressPaletteImportButton(this);
    if (nID != kImportFlv && QxApp().nSkillLevel == QX_SKILL_WIZARDS)
        SwitchToBasicSkillLevel();
    return true;
}

void CMainFrame::OnImportImage()
{
    CZivDoc* pDoc = GetDocument();
    if (!pDoc || !BeginPaletteImport(kImportImage))
        return;
    CImportImageDlg file(AfxLoadStringOr(kImportTitle, "Import Image Graphic"), TRUE, nullptr, nullptr,
                         CImportImageDlg::kImageFlags, CImportImageDlg::kImageFilter, this);
    const bool bChosen = file.DoModal() == IDOK;
    m_nCurrentTool = 0;
    CZivMovie* pMovie = pDoc->GetCurrentMovie();
    if (!bChosen || !pMovie || !pMovie->GetCurrentKeyFrame()) {
        PostMessage(WM_COMMAND, MainFrameIds::kSelectObjects);
        return;
    }
    const CString path = file.GetPathName();
    if (!AcceptedImage(path, QxApp().nSkillLevel)) {
        AfxMessageBox(AfxLoadStringOr(kNotAnImage, "Not a supported image format"), MB_OK);
        PostMessage(WM_COMMAND, MainFrameIds::kSelectObjects);
        return;
    }
    ShapeByFrame* pPlaced = nullptr;
    {
        // What the import tells goes to the run's report, which message
        // boxes answer.
        CRunReport report(&QxMessageBoxAsker());
        CRunScope scope(report);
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
