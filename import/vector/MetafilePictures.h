// CMetafilePictures: the pictures of a metafile's raster records, for the
// EMF and the WMF importer alike. Each picture is written as a BMP file
// (a PNG file with transparency where a mask of one bit a pixel picks what
// shows, or where a blended copy is see-through) beside a prefix (the chosen folder and the metafile's base name)
// at the size its destination takes on the stage, the source rectangle
// stretched over it and turned over where the destination turns it, and
// placed as a bitmap-filled rectangle on the destination; a destination
// that is no upright rectangle (turned, sheared, a parallelogram copy) as
// a bitmap-filled parallelogram, the fill's matrix laying the picture on
// it. Within a limit of pixels per picture and per import. At the end each
// picture is cut by the clipping region it was drawn under, where it has
// come to lie (an upright one cropped to one rectangle, masked by several
// and by the clipping area; a turned one masked; left out where the region
// misses it).
//
//     CMetafilePictures pictures(project, movie, shapes, prefix);
//     pictures.Place(picture, dc.region, dc.clipPath);
//     ...
//     clipsNotFollowed += pictures.Clip(regionBudget);
#pragma once

#include "import/vector/ImportEmfShapes.h"
#include "platform/String.h"
#include "platform/WinTypes.h"

#include <cstddef>
#include <vector>

class CZivMovie;
class CZivProject;
class NSidedByFrame;
class ShapeByFrame;

// One raster record's picture: its bitmap as the record holds it (the
// header and colour table, then the bits; none when the record carries
// no bitmap the reader takes), the part of it drawn, and the destination's
// corners on the stage: where the first pixel goes, where the first row
// and the first column end, and the corner across. A destination whose
// sides run along the axes is written at its size on the stage; any other
// (a world transform that turns or shears it, a parallelogram copy) at the
// lengths of its sides, and the bitmap fill's matrix turns it onto the
// parallelogram.
struct MetaPicture
{
    const char* pInfo = nullptr;
    size_t cbInfo = 0;
    const char* pBits = nullptr;
    size_t cbBits = 0;
    long long srcX = 0;
    long long srcY = 0;
    long long srcWidth = 0;
    long long srcHeight = 0;
    BOOL bFromBottom = FALSE;   // srcY counts scan lines up from the bottom
    MetaPoint corner, across, down, opposite;
    // A mask beside the source (MASKBLT, PLGBLT), as the record holds it,
    // and its pixel over the source rectangle's first one. The source
    // shows where the mask's value is one that maskShows names (bit 0: a
    // 0, bit 1: a 1) and is clear elsewhere; the picture is then a PNG file
    // with transparency. A mask of one bit a pixel gives its bits; one of
    // more bits (uncompressed, of 4 to 32) is 1 where its colour is nearer
    // white than black. A compressed mask is left out (a plain copy).
    const char* pMaskInfo = nullptr;
    size_t cbMaskInfo = 0;
    const char* pMaskBits = nullptr;
    size_t cbMaskBits = 0;
    long long maskX = 0;
    long long maskY = 0;
    int maskShows = 3;
    // A blended copy (EMF ALPHABLEND): the opacity over the whole picture
    // (255 opaque), and whether the bitmap's own alpha, premultiplied into
    // its colours, blends it too (followed for 32 bits a pixel without
    // colour masks; a bitmap whose alpha is 0 everywhere is taken as
    // opaque). The picture is then a PNG file with transparency.
    int constantAlpha = 255;
    BOOL bSourceAlpha = FALSE;
    // A copy that ORs its source onto what lies below (SRCPAINT) leaves it
    // as it was where the source is black, one that ANDs it (SRCAND) where
    // it is white: the source's pixels of this colour (0xRRGGBB; -1: none)
    // are clear, the picture then a PNG file with transparency. (Writers
    // draw a picture with transparency so, as a pair of such copies: see
    // CMetafilePictures::Place.)
    int clearColor = -1;
};

// The colour a copy of the raster operation leaves clear (MetaPicture's
// clearColor): black for SRCPAINT, white for SRCAND, else none (-1).
int QxCopyClearColor(uint32_t rop);

class CMetafilePictures
{
public:
    // The pixels one picture, and all of one import's, may write.
    static constexpr long long kMaxImagePixels = 16LL * 1024 * 1024;
    static constexpr long long kMaxImportPixels = 16LL * 1024 * 1024;
    // The pixels of the records' bitmaps one import reads.
    static constexpr long long kMaxSourcePixels = 256LL * 1024 * 1024;

    CMetafilePictures(CZivProject& project, CZivMovie& movie, CMetafileShapes& shapes, const CString& prefix);

    // The prefix of a metafile's picture files: the folder (the metafile's
    // own when none is given) and the metafile's name without its
    // extension.
    static CString PrefixFor(const CString& path, const CString& folder);

    // Writes the picture and places it, to be cut later by the region and
    // clipping path given. Null when nothing was placed: too large (see
    // TooLarge), a file that could not be written (reported), a bitmap the
    // movie could not take. A copy ANDing its bitmap (SRCAND) right after
    // one that ORed a bitmap of the same size onto the same place
    // (SRCPAINT), nothing drawn between them, takes that one's place: one
    // picture, the ORed bitmap's grey its alpha. (Writers draw a picture of
    // graded transparency so: the GDI gives its opaque and its clear parts
    // exactly, and what lies below through the rest.)
    NSidedByFrame* Place(const MetaPicture& picture, const MetaRegion& region, const MetaClipPath& clipPath);
    // Whether a picture was left out for its size.
    BOOL TooLarge() const { return m_bTooLarge; }
    // Cuts the pictures made by their clips where they lie now; the number
    // of clips it could not follow within the budget.
    int Clip(long long nRegionBudget);

private:
    NSidedByFrame* AddBitmapFile(const CString& path);

    struct PictureClip
    {
        ShapeByFrame* pShape = nullptr;   // the level above it is kept free
        bool bTurned = false;             // its outline is no upright rectangle
        MetaRegion region;
        MetaClipPath path;
    };
    CZivProject& m_project;
    CZivMovie& m_movie;
    CMetafileShapes& m_shapes;
    CString m_strPrefix;
    int m_nCounter = 0;
    long long m_nPixels = 0;
    long long m_nSourcePixels = 0;
    BOOL m_bTooLarge = FALSE;
    std::vector<PictureClip> m_Clips;
    // The last picture placed, when it was a copy ORing its bitmap, and
    // the shapes made by then.
    struct OrCopy
    {
        MetaPicture picture;
        NSidedByFrame* pShape = nullptr;
        int shapesMade = 0;
    };
    OrCopy m_LastOr;
};

// A metafile drawn inside another (an EMF+ image object holding one), by
// the importer of its kind into the shapes and pictures of the import
// that draws it: its device units (an EMF's, the WMF's picture at 96 units
// to the inch) through place onto the stage, under the clip given (the
// drawing's own clip records narrow it or, where they set a new clip,
// replace it), within the import's limits. depth counts the metafiles it
// lies in; what it could not read is counted here for the import's
// messages.
struct MetafileNest
{
    static constexpr int kMaxDepth = 4;
    // The work all the metafiles drawn in one import may take: each costs
    // its size and a part every drawing has, within a part every import
    // has and a share of the file's size (so that images drawing images
    // many times over cannot multiply it).
    static constexpr long long kDrawingWork = 65536;
    static long long WorkFor(size_t fileSize) { return 16LL * 1024 * 1024 + 16LL * static_cast<long long>(fileSize); }
    CMetafileShapes* pShapes = nullptr;
    CMetafilePictures* pPictures = nullptr;
    double place[6] = {1, 0, 0, 1, 0, 0};   // x' = x m11 + y m21 + dx, y' = x m12 + y m22 + dy
    MetaRegion region;
    MetaClipPath clipPath;
    long long* pBudget = nullptr;          // of clipping work, shared
    long long* pSourcePixels = nullptr;    // of the images' pixels read, shared
    long long* pWork = nullptr;            // of the work left for metafiles drawn, shared
    int depth = 1;
    // What it drew and left out.
    int shapes = 0;
    int refused = 0;
    int unsupported = 0;
    int clipsNotFollowed = 0;
    bool bSimplified = false;
    // A point of its device units on the stage, clamped as the importers
    // clamp theirs; and the factor of a length.
    MetaPoint Place(double x, double y) const;
    double LengthScale() const;
    // What a drawing made and left out, added to the counts, its clipping
    // budget given back.
    void Count(int made, int refusedRecords, int unsupportedRecords, int clips, bool bRegionsSimplified,
               long long budget);
};

