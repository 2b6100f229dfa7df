// CMainFrame: Import Vector Graphic (32978) from the tool palette's import
// drawer and the basic File menu, and Import SVG Graphic (33291) from the
// File menus of the HTML5 levels. The file dialog, then the importer the
// file's extension names; the movie's entry records the undo step and asks
// what it needs (the metafiles' dialogs, asked from here). What the import
// tells goes to the run's report, which message boxes answer. Whatever the
// answer, the tool ends with Select/Move.
#include "app/MainFrame.h"

#include "app/ZivDoc.h"
#include "common/RunReport.h"
#include "import/dialogs/ImportedSwfFolder.h"
#include "import/dialogs/WmfOptionsDlg.h"
#include "import/vector/ImportEmf.h"
#include "import/vector/ImportEps.h"
#include "import/vector/ImportSvg.h"
#include "import/vector/ImportWmf.h"
#include "model/ZivMovie.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"

#include <exception>
#include <new>
#include <string>

namespace {

constexpr UINT kImportVectorGraphic = 32978, kImportSvgGraphic = 33291;
constexpr UINT kVectorTitle = 2456, kVectorFilter = 2731, kSvgFilter = 21142, kNotVectorFormat = 2086;
constexpr UINT kImageFolderTemplate = 4681;

// "Reduction in Points" for a metafile import: FALSE when cancelled.
bool AskPointReduction(MetafileChoices& choices)
{
    CWmfOptions options;
    if (options.DoModal() != IDOK)
        return false;
    choices.nReduction = options.m_nReduction;
    return true;
}

// An EMF or DXF drawing: the folder for the images it holds (the file's
// own at first), then the point reduction.
bool AskImageFolderAndPointReduction(MetafileChoices& choices)
{
    CImportedSwfFolder folder(kImageFolderTemplate, "Folder for Images",
                              "Select a folder to hold the individual images contained in this graphic:",
                              choices.folder);
    if (folder.DoModal() != IDOK || !AskPointReduction(choices))
        return false;
    choices.folder = folder.m_strFolder;
    return true;
}

// The importer of the chosen file's kind (nothing when none was chosen).
void ImportVectorPath(CMainFrame& frame, CZivProject& project, CZivMovie* pMovie, const CString& path, bool bChosen,
                      bool bSvgOnly)
{
    if (!bChosen || !pMovie) {
        frame.PostMessage(WM_COMMAND, MainFrameIds::kSelectObjects);
    } else if (CZivDoc::HasExtension(path, "svg")) {
        QxImportSvgFile(project, *pMovie, path);
    } else if (!bSvgOnly && CZivDoc::HasExtension(path, "eps")) {
        QxImportEpsFile(project, *pMovie, path);
    } else if (!bSvgOnly && CZivDoc::HasExtension(path, "wmf")) {
        QxImportWmfFile(project, *pMovie, path, AskPointReduction);
    } else if (!bSvgOnly && (CZivDoc::HasExtension(path, "emf") || CZivDoc::HasExtension(path, "dxf"))) {
        QxImportEmfFile(project, *pMovie, path, AskImageFolderAndPointReduction);
    } else {
        AfxMessageBox(AfxLoadStringOr(kNotVectorFormat, "Not a supported vector format"), MB_OK);
        frame.PostMessage(WM_COMMAND, MainFrameIds::kSelectObjects);
    }
}

} // namespace

void CMainFrame::MapVectorImportCommands()
{
    MapCommand(kImportVectorGraphic, &CMainFrame::OnImportVectorGraphic);
    MapCommand(kImportSvgGraphic, &CMainFrame::OnImportSvgGraphic);
    for (UINT nID : {kImportVectorGraphic, kImportSvgGraphic})
        MapUpdate(nID, [this](CCmdUI* pCmdUI) {
            pCmdUI->Enable(!m_bPlaying && !IsEditingButtonMovie() && !m_bBonesMode);
        });
}

void CMainFrame::OnImportVectorGraphic()
{
    if (GetDocument() && BeginPaletteImport(kImportVectorGraphic))
        ImportVectorFile(false);
}

// Import SVG Graphic: no palette picture and no switch from the wizards;
// the tool is the vector graphic's while the dialog is open.
void CMainFrame::OnImportSvgGraphic()
{
    if (m_bPlaying || m_bBonesMode || !GetDocument())
        return;
    EndCurrentMode(0, 0);
    m_nCurrentTool = kImportVectorGraphic;
    ImportVectorFile(true);
}

void CMainFrame::ImportVectorFile(bool bSvgOnly)
{
    CZivDoc* pDoc = GetDocument();
    const CString filter =
        bSvgOnly ? AfxLoadStringOr(kSvgFilter, "SVG (*.svg)|*.svg||")
                 : AfxLoadStringOr(kVectorFilter,
                                   "All Formats|*.eps;*.emf;*.dxf;*.svg;*.wmf|EPS (Encapsulated Postscript)|*.eps|"
                                   "EMF (Enhanced Metafile)|*.emf|DXF (AutoCAD)|*.dxf|SVG (Scalable Vector "
                                   "Graphics)|*.svg|WMF (Windows Metafile)|*.wmf||");
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_PATHMUSTEXIST, filter, this);
    dialog.SetTitle(AfxLoadStringOr(kVectorTitle, "Import Vector Graphic (Clip Art)"));
    const bool bChosen = dialog.DoModal() == IDOK;
    m_nCurrentTool = 0;
    // An import ends with Select/Move on its own (switched to before its
    // shapes are selected); otherwise the tool switches here.
    CZivMovie* pMovie = pDoc->GetCurrentMovie();
    const CString path = dialog.GetPathName();
    CZivProject& project = *QxProjectOf(pDoc);
    CRunReport report(&QxMessageBoxAsker());
    CRunScope scope(report);
    // The import entries take back what a failing reader did; whatever
    // still escapes them (a dialog, the warnings list) ends here with a
    // message, not the program.
    try {
        ImportVectorPath(*this, project, pMovie, path, bChosen, bSvgOnly);
    } catch (const std::bad_alloc&) {
        AfxMessageBox("There was not enough memory to import the file.", MB_OK | MB_ICONEXCLAMATION);
        PostMessage(WM_COMMAND, MainFrameIds::kSelectObjects);
    } catch (const std::exception& e) {
        AfxMessageBox((std::string("The file could not be imported (") + e.what() + ").").c_str(),
                      MB_OK | MB_ICONEXCLAMATION);
        PostMessage(WM_COMMAND, MainFrameIds::kSelectObjects);
    }
}
