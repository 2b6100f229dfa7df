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
// 1,300 wide (or else high) is made that size. Dashed strokes are cut into
// their dashes. Images become pictures: their samples are written as PNG
// files beside the EPS file and placed as the SVG importer places its
// pictures, the image's matrix (turned or slanted as it may be) kept as the
// picture fill's. What is painted under a clip that is an upright rectangle
// is cut to it; another clip is not applied (and counted among the
// messages).
//
// Ghostscript runs as an outside program with the file's PostScript on its
// standard input, in its safe mode, drawing onto no device, under a time,
// output and memory limit; what it wrote before a limit stopped it is kept.
#pragma once

#include "import/vector/ImportEpsPaint.h"
#include "import/vector/ImportSvg.h"

#include <map>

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
    // The clip in force when something is painted: none, an upright
    // rectangle of the key frame, or another outline.
    struct Clip
    {
        static constexpr int kNone = 0, kRectangle = 1, kOutline = 2;
        int kind = kNone;
        double left = 0, top = 0, right = 0, bottom = 0;
        int id = 0;
    };
    void Read(const std::string& postscript, const Page& page);
    static Clip MakeClip(const std::vector<EpsPathElement>& elements, double left, double top, double scale, int id);
    // The image as a picture: place maps its samples' space to the page's.
    void AddPicture(const EpsImage& image, const double place[6], double left, double top, double scale,
                    const Clip& clip);
    // The picture file for the pixels, written beside the EPS file or one
    // written before for the same pixels; empty after a message.
    CString PictureFile(const std::vector<DWORD>& colors, const std::vector<BYTE>& alpha, int width, int height);

    int m_nImagesLeftOut = 0;
    bool m_bImageTooLarge = false;
    int m_nImagesShort = 0;
    int m_nUnclipped = 0;
    int m_nDashesSolid = 0;
    int m_nNextPicture = 0;
    // The picture files written, by a digest of their pixels and size.
    std::map<std::string, CString> m_PictureFiles;
};

// File > Import Vector Graphic of an EPS file, framed as the SVG import.
void QxImportEpsFile(CZivProject& project, CZivMovie& movie, const CString& path);
