// CImportEps: File > Import Vector Graphic for EPS files. The PostScript is
// run by Ghostscript (gs), with the painting operators redefined so that
// every path the file fills or strokes, and the outline of every text it
// shows, is written back in page coordinates with its colour and line
// width: the file's own procedures, transforms, saved states and fonts all
// count as a PostScript printer would take them. Arcs are cut into pieces
// by their size as this program always has (4, 8 or 16), curves become
// quadratic curve vertices, and each painted path becomes outline shapes
// of the key frame, made as the SVG importer makes them. The page's y axis,
// which points up, is turned over within the bounding box, and a page over
// 1,300 wide (or else high) is made that size. Images are left out (and
// counted among the messages).
//
// Ghostscript runs as an outside program with the file's PostScript on its
// standard input, in its safe mode, drawing onto no device, under a time,
// output and memory limit; what it wrote before a limit stopped it is kept.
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

    // The most paths one file makes; the rest is left out with a message.
    static constexpr int kMaxPaths = 4096;

private:
    struct Page;
    void Read(const std::string& postscript, const Page& page);
};

// File > Import Vector Graphic of an EPS file, framed as the SVG import.
void QxImportEpsFile(CZivProject& project, CZivMovie& movie, const CString& path);
