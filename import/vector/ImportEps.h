// CImportEps: File > Import Vector Graphic for EPS files. It reads the
// PostScript of the file as a small stack language: numbers, the path
// operators (newpath, moveto, lineto, curveto, their relative forms, arc,
// arcn, closepath), the paint operators (fill, eofill, stroke), colour and
// line width (setrgbcolor, setgray, setcmykcolor, setlinewidth), gsave and
// grestore, and procedures the file defines for them ("/m {moveto} def").
// Each painted path becomes outline shapes of the key frame, made as the
// SVG importer makes them; previews, binary sections and images are passed
// over. The page's y axis, which points up, is turned over within the
// bounding box.
#pragma once

#include "import/vector/ImportSvg.h"

class CImportEps : public CImportSvg
{
public:
    CImportEps(CZivProject& project, CZivMovie& movie, CKeyFrame& frame, const CString& path);
    ~CImportEps() override;

    // Reads the file; a file that cannot be opened is said in a message
    // box (not among the import's warnings) and gives 0.
    int Import() override;
    int ImportText(const std::string& text) override;

private:
    struct State;
    void Run(std::string_view text);
};

// File > Import Vector Graphic of an EPS file, framed as the SVG import.
void QxImportEpsFile(CZivProject& project, CZivMovie& movie, const CString& path);
