#include "import/vector/ExportSvg.h"

#include "common/TextFile.h"
#include "model/KeyFrame.h"
#include "model/ShapeByFrame.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"
#include "platform/MessageBox.h"
#include "platform/SafeFile.h"

#include <ostream>

namespace {

constexpr UINT kCouldNotCreateFile = 2007;

} // namespace

CExportSvg::CExportSvg(const CString& path, CZivProject* pProject) : m_strPath(path), m_pProject(pProject) {}

int CExportSvg::Write(int nScope)
{
    if (!m_pProject)
        return 0;
    SafeFile::CAtomicFile file;
    if (!file.Open(m_strPath)) {
        ReportLastError(m_strPath);
        AfxMessageBox(kCouldNotCreateFile, MB_OK);
        return 0;
    }
    const int w = m_pProject->m_nMovieWidth;
    const int h = m_pProject->m_nMovieHeight;
    std::ostream& out = file.Stream();
    out << "<?xml version=\"1.0\" standalone=\"no\"?>\n";
    out << "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\"\n";
    out << "  \"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\">\n";
    out << "<svg width=\"" << w << "\" height=\"" << h << "\" viewBox=\"0 0 " << w << " " << h << "\"\n";
    out << "     xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\">\n";
    out << "  <title>Quillaxon Shapes</title>\n";
    out << "  <desc>Quillaxon Shapes</desc>\n";

    const int dx = StageOffsetX(w);
    const int dy = StageOffsetY(h);
    const CZivMovie* pMovie = m_pProject->GetCurrentMovie();
    const CKeyFrame* pFrame = pMovie ? pMovie->GetCurrentKeyFrame() : nullptr;
    for (int i = 0; pFrame && i < pFrame->GetShapeCount(); ++i) {
        ShapeByFrame* pShape = pFrame->GetShape(i);
        if (!pShape)
            continue;
        CString element;
        // A shape in an inconsistent state has noted it in the trace file;
        // a document without its end would be unreadable, so none is left.
        if (!pShape->WriteSvg(element, nScope == 1, dx, dy)) {
            file.Abandon();
            return 0;
        }
        out << element.str();
    }
    out << "  </svg>\n";
    if (!file.Commit()) {
        ReportLastError(m_strPath);
        AfxMessageBox(kCouldNotCreateFile, MB_OK);
        return 0;
    }
    return 1;
}
