/*
 * Builds the whole SVG document in an atomic file, which takes its place at the path only once
 * Commit succeeds. Write sends the head, one element a shape and the end through WriteLines in
 * that order, so the stream gets CR LF line ends throughout. Every failure returns 0 before or
 * instead of a completed commit.
 */
#include "import/vector/ExportSvg.h"

#include "common/RunReport.h"
#include "common/TextFile.h"
#include "model/KeyFrame.h"
#include "model/ShapeByFrame.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"
#include "platform/SafeFile.h"
#include "platform/StringTable.h"

#include <ostream>
#include <string>

namespace {

// Writes text as a file opened in text mode would: every line ends with a
// carriage return and a line feed.
void WriteLines(std::ostream& out, const std::string& text)
{
    size_t from = 0;
    for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', from)) {
        out.write(text.data() + from, static_cast<std::streamsize>(end - from));
        out << "\r\n";
        from = end + 1;
    }
    // What follows the last line feed: for "a\nb" the loop writes a and CR LF, and this the b;
    // nothing when the text ends in a line feed.
    out.write(text.data() + from, static_cast<std::streamsize>(text.size() - from));
}

} // namespace

CExportSvg::CExportSvg(const CString& path, CZivProject* pProject) : m_strPath(path), m_pProject(pProject) {}

int CExportSvg::Write(int nScope)
{
    // Checked before the file is opened; this failure alone is not reported here.
    if (!m_pProject)
        return 0;
    SafeFile::CAtomicFile file;
    if (!file.Open(m_strPath)) {
        ReportFileNotCreated(m_strPath);
        return 0;
    }
    const int w = m_pProject->m_nMovieWidth;
    const int h = m_pProject->m_nMovieHeight;
    std::ostream& out = file.Stream();
    std::string header = "<?xml version=\"1.0\" standalone=\"no\"?>\n"
                         "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\"\n"
                         "  \"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\">\n";
    header += "<svg width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) + "\" viewBox=\"0 0 "
              + std::to_string(w) + " " + std::to_string(h) + "\"\n";
    header += "     xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\">\n"
              "  <title>Quillaxon Shapes</title>\n"
              "  <desc>Quillaxon Shapes</desc>\n";
    WriteLines(out, header);

    // A 600 x 400 stage gives -(304 - 300) = -4 and -(203 - 200) = -3.
    const int dx = StageOffsetX(w);
    const int dy = StageOffsetY(h);
    const CZivMovie* pMovie = m_pProject->GetCurrentMovie();
    const CKeyFrame* pFrame = pMovie ? pMovie->GetCurrentKeyFrame() : nullptr;
    // Without a movie or key frame the loop is skipped, and a document with no shapes still counts
    // as written.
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
        WriteLines(out, element.str());
    }
    WriteLines(out, "  </svg>\n");
    if (!file.Commit()) {
        ReportFileNotCreated(m_strPath);
        return 0;
    }
    return 1;
}
