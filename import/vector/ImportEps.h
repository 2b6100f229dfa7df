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
// their dashes; a dash or stroke of no length under a round or square cap
// becomes a filled dot, and a square cap a longer line; a line wider than
// 5 units that does not end round becomes the filled outline it paints
// (the program's lines end round). A fill of more points than one shape
// holds is cut into upright strips, a shape each. Images become
// pictures: their samples (or, for other colour spaces and images with a
// mask of their own, Ghostscript's drawing of them in RGB, the mask their
// transparency) are written as PNG files beside the EPS file and placed as
// the SVG importer places its pictures, the image's matrix (turned or
// slanted as it may be) kept as the picture fill's. What is painted under
// a clip that is an upright rectangle is cut to it; under another clip it
// is masked by a mask shape of the clip, made as the SVG importer makes
// them (a clip within such a clip taken as the SVG importer takes it).
// The header's bounding box (its high-resolution one where given) is the
// outermost clip, as Ghostscript crops an EPS file to it: what reaches past
// it is cut to it.
//
// Ghostscript runs as an outside program with the file's PostScript on its
// standard input, in its safe mode, drawing onto no device, under a time,
// output and memory limit; what it wrote before a limit stopped it is kept.
#pragma once

#include "import/vector/ImportEpsPaint.h"
#include "import/vector/ImportSvg.h"

#include <functional>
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
    // The most paths Ghostscript gives back: cells that come in as one
    // picture count as one path only here.
    static constexpr int kMaxPathsRead = 8 * kMaxPaths;

private:
    struct Page;
    // The clip in force when something is painted: the clipping paths
    // that were intersected to make it, in page coordinates (none: the
    // page's own), and what they do to a shape's style (a rectangle that
    // cuts, an area that masks, or nothing left to draw).
    struct Clip
    {
        struct Part
        {
            bool bEvenOdd = false;
            std::vector<EpsPathElement> elements;
        };
        std::vector<Part> parts;
        Style style;
    };
    void Read(const std::string& postscript, const Page& page);
    // The clip's style from its parts; pathData gives a part's SVG path
    // data in the key frame's coordinates.
    void MakeClip(Clip& clip, const std::function<std::string(const std::vector<EpsPathElement>&)>& pathData);
    // The image as a picture: place maps its samples' space to the page's.
    void AddPicture(const EpsImage& image, const double place[6], double left, double top, double scale,
                    const Clip& clip, const std::function<std::string(const std::vector<EpsPathElement>&)>& pathData);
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
