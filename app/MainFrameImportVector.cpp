// CMainFrame: Import Vector Graphic (32978). Asks for the drawing and hands
// it, by its extension, to the import of SVG or EPS into the current key
// frame of the movie being edited.
#include "app/MainFrame.h"

#include "app/ZivDoc.h"
#include "import/vector/ImportEps.h"
#include "import/vector/ImportSvg.h"
#include "model/ZivProject.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"

namespace {

constexpr UINT kImportVectorGraphic = 32978;

} // namespace

void CMainFrame::MapVectorImportCommands()
{
    MapCommand(kImportVectorGraphic, &CMainFrame::OnImportVectorGraphic);
    MapUpdate(kImportVectorGraphic, [this](CCmdUI* pCmdUI) {
        pCmdUI->Enable(!m_bPlaying && !IsEditingButtonMovie() && !m_bBonesMode);
    });
}

void CMainFrame::OnImportVectorGraphic()
{
    CZivDoc* pDoc = GetDocument();
    if (m_bPlaying || !pDoc)
        return;
    CFileDialog file(TRUE, "svg", nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                     "Vector Graphics (*.svg;*.eps;*.emf;*.dxf)|*.svg;*.eps;*.emf;*.dxf|"
                     "SVG (*.svg)|*.svg|EPS (*.eps)|*.eps|EMF (*.emf)|*.emf|DXF (*.dxf)|*.dxf||",
                     this);
    if (file.DoModal() != IDOK)
        return;
    const CString path = file.GetPathName();
    CZivProject& project = *QxProjectOf(pDoc);
    CZivMovie* pMovie = pDoc->GetCurrentMovie();
    if (!pMovie)
        return;
    if (CZivDoc::HasExtension(path, "svg"))
        QxImportSvgFile(project, *pMovie, path);
    else if (CZivDoc::HasExtension(path, "eps"))
        QxImportEpsFile(project, *pMovie, path);
    else
        AfxMessageBox("File extension is missing or not supported.", MB_OK);
}
