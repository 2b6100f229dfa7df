// CImportEmf: an enhanced metafile (".emf"), or a DXF drawing (".dxf")
// turned into one, as editable outlines of the key frame being edited. The
// records are walked in order with their sizes checked; the importer keeps
// its own small graphics state (the object table of pens, brushes and
// fonts, the device context with its saved copies: the mapping mode,
// window, viewport and world transform, the current position, the fill
// mode, the text colour and alignment, the selected palette, the arc
// direction, the pen's mix (SETROP2, as CMetafileShapes::SetMix takes it),
// the clipping region and path, the shapes of the open path) and
// makes polygons (several contours of one poly-polygon or path as one shape with
// holes), polylines, curves, ellipses, rectangles, arcs, pies, chords,
// rounded rectangles and texts (turned by their font's escapement) of the
// drawing records, in device units. The clip follows the context's
// clipping region (rectangles intersected, excluded, combined, offset),
// whose rectangles cut the outlines (and mask the texts they cut), and its
// clipping area, which masks the shapes drawn under it (a mask shape above
// them): clipping paths, regions of more rectangles than the region keeps,
// and every combination of paths, regions and turned rectangles, worked out
// as areas within a budget of the file's size. POLYDRAW records draw their
// moves, lines and curves. Images of the raster records are written as BMP
// files beside the chosen folder's prefix at the size their destination
// takes in device units (the source rectangle stretched over it) and
// placed as bitmap-filled rectangles on the destination (parallelograms
// where the world transform turns it or the record is a parallelogram
// copy; a one-bit mask beside the source as transparency), or on an
// invisible shape drawn right after them, within a limit of pixels per
// record and per import, and cut by the region where they land (cropped
// to one rectangle, else masked). At the end invisible shapes go and a
// drawing larger than 600 x 400 is fitted into that area, its pictures'
// fills scaled with their outlines. EMF+ records (in comments) draw for
// themselves in a file of them alone, and in a file of both kinds, whose
// EMF records after each EMF+ drawing then stand in for it and are left out
// up to the next GetDC: objects (brushes of colours, textures and
// gradients, pens, paths, regions, images, fonts; an object continued over
// several records once all of it has come), world and page transforms
// with saved states, the EMF+ clips (combined as the EMF clips are), fills
// and lines of rectangles, polygons, ellipses, pies, arcs, cardinal curves,
// paths and regions (infinite ones up to the picture's frame), clears,
// Bezier curves, pictures, images holding metafiles (drawn as their shapes
// by the importer of their kind, placed on the destination), texts and
// driver strings (glyph indices as the face's outlines). Where a file of both kinds only fills and
// draws lines in colours there, the transforms untouched, or holds EMF+
// records this reader cannot read, the EMF stand-ins draw instead (taking
// the alpha of the EMF+ fills and pens of their colour), if any follow.
// The shapes it adds are left selected (and nothing else).
//
//     CImportEmf emf(project, movie, path, folder, nReduction);
//     emf.Import();
#pragma once

#include "import/vector/ImportEmfShapes.h"
#include "import/vector/MetafilePictures.h"
#include "import/vector/VectorImportEntry.h"
#include "platform/String.h"
#include "platform/WinTypes.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CKeyFrame;
class CZivMovie;
class CZivProject;
class NSidedByFrame;
class ShapeByFrame;

// The image of one raster record: the destination's extent in logical
// units (negative: mirrored), and the part of the record's bitmap drawn
// into it.
struct EmfRasterImage
{
    long long width = 0;
    long long height = 0;
    long long srcX = 0;
    long long srcY = 0;
    long long srcWidth = 0;
    long long srcHeight = 0;
    BOOL bFromBottom = FALSE;   // srcY counts scan lines up from the bottom
    unsigned int offBmi = 0;
    unsigned int cbBmi = 0;
    unsigned int offBits = 0;
    unsigned int cbBits = 0;
    // The destination's corner, in logical units; width and height above
    // are its extent.
    long long destX = 0;
    long long destY = 0;
    // A parallelogram copy's destination instead: the corners where the
    // first pixel goes and where the first row and the first column end,
    // logical units.
    BOOL bParallelogram = FALSE;
    long long plg[6] = {};
    // The mask beside the source (MASKBLT, PLGBLT), its pixel over the
    // source's first one, and which of its values show the source (bit 0:
    // a 0, bit 1: a 1; 3 for every pixel).
    unsigned int offBmiMask = 0;
    unsigned int cbBmiMask = 0;
    unsigned int offBitsMask = 0;
    unsigned int cbBitsMask = 0;
    long long maskX = 0;
    long long maskY = 0;
    int maskShows = 3;
    // A blended copy (ALPHABLEND): its opacity and whether the bitmap's
    // own alpha counts (MetaPicture).
    int constantAlpha = 255;
    BOOL bSourceAlpha = FALSE;
    // The copy's raster operation's clear colour (MetaPicture).
    int clearColor = -1;
};

class CImportEmf
{
public:
    CImportEmf(CZivProject& project, CZivMovie& movie, const CString& path, const CString& folder, int nSmoothing);
    virtual ~CImportEmf() = default;

    // 1 when at least one drawing record was met; 0 when the file could not
    // be read or converted (reported) or held no drawing.
    int Import();
    // The same for a metafile already in memory (what the DXF reader makes).
    int ImportMetafile(const unsigned char* data, size_t size);
    // Whether the bytes begin with an enhanced metafile's header.
    static BOOL IsEnhMetafile(const unsigned char* data, size_t size);
    // A metafile drawn inside another one's import (MetafileNest): its
    // records into the shapes and pictures of that import.
    void DrawNested(const unsigned char* data, size_t size, MetafileNest& nest);

    // One record of nSize bytes, its size already checked against the file;
    // bSafe when its own counts and offsets lie inside it.
    void OnRecord(const char* record, size_t nSize, BOOL bSafe);

    // Device units to stage units (the header's scale), clamped.
    float MapX(double v) const;
    float MapY(double v) const;
    // A logical point through the device context to stage units.
    MetaPoint Map(double x, double y) const;
    // A point of device units on the stage (through the placement of a
    // metafile drawn inside another).
    MetaPoint DeviceToStage(double x, double y) const;

    // The pixels one raster record, and all of one import's, may write.
    static constexpr long long kMaxImagePixels = CMetafilePictures::kMaxImagePixels;
    static constexpr long long kMaxImportPixels = CMetafilePictures::kMaxImportPixels;

    int GetShapeCount() const { return m_nShapeCount; }
    double GetScale() const { return m_dScale; }

    // The object table: pens and brushes by the metafile's index, then one
    // slot each for the selected stock brush and stock pen.
    static constexpr int kObjectCount = 2048;

private:
    struct PlusObject;
    enum { kStockBrushSlot = kObjectCount, kStockPenSlot = kObjectCount + 1 };

    void BeginFrame();
    int FinishFrame();
    void SetHeader(const char* record);
    void CreatePen(const char* record, size_t nSize, BOOL bExtended);
    // A length along a line on the stage: logical units, or device ones.
    double StageLength(double length, bool bDevice) const;
    // The selected pen's dash pattern on the stage (none for a whole line
    // and inside a path bracket).
    std::vector<double> PenDashes() const;
    void CreateBrush(const char* record);
    void SelectObject(const char* record);
    void DeleteObject(const char* record);
    BOOL IsTableIndex(unsigned int index);
    void CreateFont(const char* record, size_t nSize);
    void AddText(const char* record, size_t nSize, BOOL bWide);
    void RestoreDc(int nRelative);
    // A pen's width in logical units as a border thickness on the stage:
    // whole units, a hairline or a thin line 1.
    int StageWidth(int width) const;

    // Brush and pen as the next shape takes them.
    COLORREF BrushColor() const;
    BOOL BrushFills() const;
    COLORREF PenColor() const;
    int PenWidth(int nDefault) const;

    NSidedByFrame* NewShape(BOOL bClosed, COLORREF body, int thickness, COLORREF border, BOOL bFilled, BOOL bMark);
    void AddPolyline(std::vector<MetaPoint> points, BOOL bTo);
    void AddLineTo(const MetaPoint& to);
    void AddPolygon(const std::vector<MetaPoint>& points);
    void AddPolyPolygon(const std::vector<int>& counts, const std::vector<MetaPoint>& points);
    void AddPolyPolyline(const std::vector<int>& counts, const std::vector<MetaPoint>& points);
    void AddPolyBezier(const std::vector<MetaPoint>& points, BOOL bTo);
    void AddRectangle(double left, double top, double right, double bottom);
    void AddEllipse(double left, double top, double right, double bottom);
    void ApplyPath(int type);
    // The clip with the outline (on the stage) by the mode of a region
    // record: a rectangle goes into the region, any other outline becomes
    // the clipping path where the mode lets the path and the region
    // together hold the result.
    void ClipToOutline(const std::vector<QxOutlineVertex>& outline, int mode);
    void SelectClipRegion(const char* record, size_t nSize);
    // Counts what a clip combination could not follow.
    void CountClip(MetaClipResult result);
    void OffsetClip(double dx, double dy);
    void SelectClipPath(int mode);
    // POLYDRAW and POLYDRAW16: moves, lines and curves from the current
    // position, each figure closed where its point says so; stroked with
    // the pen outside a path, figures of it inside one.
    void PolyDraw(const std::vector<MetaPoint>& points, const unsigned char* types);
    // The palette selected, null for the default one.
    const MetaObject* Palette() const;
    void CreatePalette(const char* record, size_t nSize);
    void SetPaletteEntries(const char* record, size_t nSize);
    // Whether the mapping to the stage turns the picture over (so that a
    // turn counterclockwise on the screen is clockwise in logical units).
    bool MappingFlips() const;
    // The arcs, chords, pies, rounded rectangles and angle arcs of the
    // records.
    void AddArcRecord(uint32_t type, const char* record);
    // An outline of the pen (open) or of the brush and pen (closed), cut
    // to the clipping rectangle.
    void AddOutlineShape(const std::vector<QxOutlineVertex>& vertices, BOOL bClosed);
    void SaveImage(const char* record, size_t nSize, const EmfRasterImage& image);
    // A comment of EMF+ records. In a file that holds both kinds (its EMF+
    // header says so), the EMF records after EMF+ drawing records draw the
    // same picture for programs that read EMF alone, up to the next EMF+
    // records; where the EMF+ records fill, or draw lines with a pen, in a
    // colour of their own with alpha, the EMF fills (or lines) of that colour
    // there take its transparency.
    void ReadPlusComment(const char* record, size_t nSize);
    // The fills and lines made since the EMF+ records were read take their
    // alpha.
    void EndPlusStretch();
    // The fills and lines of the comment whose alpha the EMF records after
    // it were to take, drawn from its EMF+ records where no EMF drawing
    // came before the next EMF+ records.
    void ReplayPlusPending();
    // One EMF+ record of the comment, its size checked: objects, the world
    // and page transforms with their saved states, and the drawing records
    // drawn (PlusDraws says which those are).
    void OnPlusRecord(uint16_t type, uint16_t flags, const char* data, size_t dataSize);
    static bool PlusDraws(uint16_t type);
    void ReadPlusObject(uint16_t flags, const char* data, size_t dataSize);
    // A point of EMF+ world units on the stage, and a length of them along x.
    MetaPoint PlusMap(double x, double y) const;
    double PlusScale() const;
    // An outline of the EMF+ records filled by a brush (the id, or a colour
    // with flag S) or drawn by a pen object, on the stage.
    void PlusFill(const std::vector<QxOutlineVertex>& outline, bool bColor, uint32_t brush);
    // A filled shape of the outline in one colour (ARGB) with its
    // transparency, without a border; null at the limit.
    NSidedByFrame* PlusColorShape(const std::vector<QxOutlineVertex>& outline, uint32_t argb);
    // The picture's frame (the header's bounds) on the stage: what a clear
    // fills and where an infinite region ends.
    std::vector<QxOutlineVertex> PageOutline() const;
    // The outline as the nonzero winding rule fills it, as contours the
    // even-odd rule fills so; the outline itself where both rules agree
    // on it or the work would pass the clipping budget.
    std::vector<QxOutlineVertex> NonzeroOutline(const std::vector<QxOutlineVertex>& outline);
    // An image object holding a metafile, drawn as its shapes with its
    // source rectangle (its device units) on the parallelogram.
    void PlusMetafileImage(const PlusObject& image, const double src[4], const MetaPoint& corner,
                           const MetaPoint& across, const MetaPoint& down);
    // A driver string of glyph indices: each glyph's outline from the
    // font's file, filled at its position.
    void PlusGlyphs(const PlusObject& font, uint32_t argb, const char* glyphs, const char* positions, size_t count,
                    bool bAdvance, const double* matrix);
    void PlusDrawLine(const std::vector<QxOutlineVertex>& outline, bool bClosed, int pen);
    void PlusImage(int image, const double src[4], const MetaPoint& corner, const MetaPoint& across,
                   const MetaPoint& down);
    // The font object and the colour of a text's brush (or its colour
    // itself); FALSE, counted as refused, where either object is missing,
    // and FALSE in a dry run.
    bool PlusTextObjects(int font, bool bColor, uint32_t brush, const PlusObject*& pFont, uint32_t& argb);
    void PlusString(int font, bool bColor, uint32_t brush, const char* text, size_t count, const double rect[4]);
    // A driver string: each character (UTF-16) at its own position on its
    // base line (with option RealizedAdvance, all of them from the first
    // one's), the positions through the matrix given (null: none).
    void PlusDriverString(int font, bool bColor, uint32_t brush, uint32_t options, const char* text,
                          const char* positions, size_t count, const double* matrix);
    // The font object's em height on the stage and its font; false where
    // it cannot be drawn.
    bool PlusFont(const PlusObject& f, const double world[6], MetaObject& font, double& em) const;
    // The EMF+ clip combined with an outline on the stage by a combine
    // mode of the records (0 replace, 1 intersect, 2 union, 3 either but
    // not both, 4 exclude, 5 the outline less the clip), as the EMF clips
    // combine.
    void PlusClip(const std::vector<QxOutlineVertex>& outline, int combine);
    // Whether the EMF+ records set a clip of their own (else what they draw
    // is under the EMF context's); and that clip narrowed to an outline.
    bool PlusClipped() const { return m_Plus.region.bSet || m_Plus.clipPath; }
    void PlusClipWithin(const std::vector<QxOutlineVertex>& outline, MetaRegion& region, MetaClipPath& path);
    // A clip whose region cuts its area more than the area's bounds do as
    // the area alone; false where that cannot be worked out.
    bool PlusFoldRegion(MetaRegion& region, MetaClipPath& path);
    // A region object as an area on the stage through the transforms:
    // false for an infinite one or one whose combinations could not be
    // followed; an empty outline for an empty one.
    // With bounds, an infinite region (or node) ends at them.
    bool PlusRegionOutline(const PlusObject& region, std::vector<QxOutlineVertex>& outline,
                           const std::vector<QxOutlineVertex>* pBounds = nullptr);
    // Fills of a texture brush (its picture tiled over the outline's
    // bounds, masked by the outline) and of a path gradient (rings of its
    // boundary about its centre, masked by the outline).
    void PlusTextureFill(const std::vector<QxOutlineVertex>& outline, const PlusObject& brush);
    void PlusPathGradientFill(const std::vector<QxOutlineVertex>& outline, const PlusObject& brush);
    // The pixels of an EMF+ image object's bitmap (its size, stride, pixel
    // format, then pixels or a compressed file) into the object's bits.
    bool ReadPlusBitmap(const char* data, size_t dataSize, PlusObject& o);
    // The shape just made for the EMF+ records, cut by their own clip's region.
    void PlusMaskByRegion(ShapeByFrame* pShape);
    // A path object's figures through the transforms, on the stage.
    std::vector<std::vector<QxOutlineVertex>> PlusFigures(const std::vector<MetaPoint>& points,
                                                          const std::vector<unsigned char>& types,
                                                          std::vector<bool>& closed) const;

    CZivProject& m_project;
    CZivMovie& m_movie;
    CKeyFrame* m_pFrame = nullptr;
    CString m_strPath;
    CString m_strFolder;
    CString m_strImagePrefix;
    int m_nSmoothing;
    int m_nMapMode = 1;
    int m_nShapeCount = 0;
    BOOL m_bTooManyShapes = 0;
    int m_nRasterRecords = 0;
    int m_nUnsupportedRecords = 0;
    int m_nRefusedRecords = 0;
    int m_nClipsNotFollowed = 0;     // clipping records the import could not hold
    BOOL m_bRegionsSimplified = FALSE;
    long long m_nRegionBudget = MetaRegion::kBudget;
    double m_dScale = 1.0;
    // The device context and its saved copies.
    struct Dc
    {
        MetaMapping map;
        float curX = 0.0f, curY = 0.0f;   // the current position, on the stage
        int curBrush = -1, curPen = -1, curFont = -1;
        MetaSelected sel;                 // what those slots held when selected
        int fillMode = 1;                 // ALTERNATE; 2 WINDING
        int mix = 13;                     // SETROP2's mode: the pen as it is
        COLORREF textColor = RGB(0, 0, 0);
        int textPaletteIndex = -1;       // the text colour as a palette index
        unsigned int textAlign = 0;
        MetaRegion region;               // the clipping region
        // The clipping path (an outline on the stage), null for none.
        std::shared_ptr<const std::vector<QxOutlineVertex>> clipPath;
        int curPalette = -1;             // -1: the default palette
        bool bClockwise = false;         // the arc direction
    };
    Dc m_dc;
    std::vector<Dc> m_SavedDc;
    float& m_fCurX = m_dc.curX;
    float& m_fCurY = m_dc.curY;
    int& m_nCurBrush = m_dc.curBrush;
    int& m_nCurPen = m_dc.curPen;
    int m_nLastObject = -1;
    COLORREF m_crLineBody = RGB(255, 255, 255);
    NSidedByFrame* m_pCurShape = nullptr;
    BOOL m_bInPath = FALSE;                      // between the start of a path and its paint
    // The figures of the open path, on the stage; the last one is open to
    // more lines and curves while bFigureOpen.
    struct Figure
    {
        std::vector<QxOutlineVertex> vertices;
        bool bClosed = false;
    };
    std::vector<Figure> m_Figures;
    bool m_bFigureOpen = false;
    Figure& OpenFigure();
    void StartFigure(const MetaPoint& at);
    void PathLines(const std::vector<MetaPoint>& points, BOOL bTo);
    void PathCurves(const std::vector<MetaPoint>& points, BOOL bTo);
    void PathPolygon(const std::vector<MetaPoint>& points);
    std::vector<NSidedByFrame*> m_PathShapes;   // made since the last path began
    // The rectangles and ellipses of the open path, shapes of their own
    // (from the made shape numbered nFirstMade on), with their outlines: a
    // clipping path takes them back.
    struct OwnPathShape
    {
        size_t nFirstMade = 0;
        std::vector<QxOutlineVertex> outline;
    };
    std::vector<OwnPathShape> m_OwnPathShapes;
    void KeepForClipPath(size_t nFirstMade, std::vector<QxOutlineVertex> outline);
    std::vector<MetaObject> m_Objects;
    BOOL m_bPlusDual = FALSE;                    // an EMF+ header of a file of both kinds
    std::map<COLORREF, int> m_PlusFills;         // the alpha of each colour the EMF records now fill opaque
    std::map<COLORREF, int> m_PlusLines;         // and of each they now draw lines in opaque
    std::map<int, uint32_t> m_PlusPens;          // the EMF+ pen objects of one colour: their ARGB
    size_t m_nPlusFirstMade = 0;                 // the first made shape that may draw them
    // The EMF+ records drawn for themselves (a file of EMF+ records alone,
    // or a stretch of a file of both kinds the EMF records cannot stand in
    // for): its objects, transforms and whether the EMF drawing records
    // now met are the stand-ins to leave out (until EmfPlusGetDC).
    struct PlusObject
    {
        int kind = 0;                  // 1 brush, 2 pen, 3 path, 4 region, 5 image, 6 font
        // Brushes and pens' brushes: 0 a colour, 2 a texture, 3 a path
        // gradient, 4 a linear one; their colours (ARGB) and positions (0
        // to 1; a path gradient's from its boundary to its centre).
        int brushType = 0;
        std::vector<uint32_t> colors;
        std::vector<double> positions;
        double from[2] = {}, to[2] = {};   // a linear one's ends, world units
        double centre[2] = {};             // a path gradient's centre
        std::vector<MetaPoint> boundary;   // and its boundary, a type each
        std::vector<unsigned char> boundaryTypes;
        // A path gradient's colours at its boundary's points (the last
        // one for the points after), its centre colour, and the share of
        // its boundary's size (x, y) that is all the centre colour.
        std::vector<uint32_t> surround;
        uint32_t centreColor = 0;
        double focus[2] = {0, 0};
        bool bPreset = false;              // colours are preset colours at positions
        // A path gradient's blend: the share of the centre colour at each
        // position (none: as far as the position).
        std::vector<double> blendPositions, blendFactors;
        // Textures and path gradients: how they repeat past their bounds
        // (0 tiled, 1 to 3 flipped along x, y or both, 4 not at all).
        int wrap = 0;
        double xf[6] = {1, 0, 0, 1, 0, 0};   // a texture's pixels to world units
        size_t imageAt = 0;                  // where its image object begins
        // Regions: their nodes, the first the whole (type 1 to 5 a
        // combination of two others, 0x10000000 a rectangle, ...01 a path,
        // ...02 empty, ...03 infinite).
        struct Node
        {
            uint32_t type = 0;
            double rect[4] = {};
            std::vector<MetaPoint> points;
            std::vector<unsigned char> types;
            size_t left = 0, right = 0;
        };
        std::vector<Node> nodes;
        double width = 1.0;            // pens, in their unit
        int unit = 0;
        std::vector<double> dashes;    // pens: their dash pattern, in their widths
        std::vector<MetaPoint> points;          // paths: world units, and each
        std::vector<unsigned char> types;       // point's type
        std::shared_ptr<const std::vector<char>> bits;   // images: a DIB of 32 bits a pixel, bottom row first
        // Or a metafile: its bytes and type (1 WMF, 2 WMF with the
        // placeable header, 3 EMF, 4 and 5 EMF+).
        std::shared_ptr<const std::vector<unsigned char>> metafile;
        int metafileType = 0;
        bool bAlpha = false;           // its colours premultiplied by its alpha
        double emSize = 0.0;           // fonts
        int weight = 400;
        bool bItalic = false;
        std::string face;
    };
    struct PlusState
    {
        double world[6] = {1, 0, 0, 1, 0, 0};   // m11, m12, m21, m22, dx, dy
        int pageUnit = 1;
        double pageScale = 1.0;
        // The clip of the EMF+ records, on the stage: unset, everything.
        MetaRegion region;
        MetaClipPath clipPath;
    };
    // An object whose records continue one another: its index and kind,
    // its whole size and the data read so far.
    struct PlusPart
    {
        int id = -1;
        int kind = 0;
        size_t total = 0;
        std::vector<char> data;
    };
    PlusPart m_PlusPart;
    size_t m_nFileSize = 0;
    // The object table, by index (null: none); shared, so that a reading
    // without drawing keeps the table as it was cheaply.
    std::vector<std::shared_ptr<const PlusObject>> m_PlusObjects =
        std::vector<std::shared_ptr<const PlusObject>>(64);
    // The object at the index when it is of the kind, else null.
    const PlusObject* PlusObjectOf(size_t index, int kind) const
    {
        return index < m_PlusObjects.size() && m_PlusObjects[index] && m_PlusObjects[index]->kind == kind
                   ? m_PlusObjects[index].get()
                   : nullptr;
    }
    PlusState m_Plus;
    std::vector<std::pair<uint32_t, PlusState>> m_PlusSaved;
    double m_dPlusDpi = 96.0;
    bool m_bPlusHeader = false;
    bool m_bPlusSkipsEmf = false;
    bool m_bPlusDry = false;                     // reading EMF+ records without drawing them
    const char* m_pPlusPending = nullptr;        // the comment ReplayPlusPending draws
    long long m_nPlusPixels = 0;                 // of the image objects read, within kMaxSourcePixels
    CMetafileShapes* m_pShapes = nullptr;
    CMetafilePictures* m_pPictures = nullptr;
    // Drawn inside another metafile: how its device units lie on the stage.
    const MetafileNest* m_pNest = nullptr;
    int m_nDepth = 0;                            // of metafiles this one lies in
    long long m_nNestWork = 0;                   // left for the metafiles its images hold (MetafileNest)
    long long* m_pNestWork = &m_nNestWork;
    MetaRect m_Bounds;                           // the header's, device units
};

// The EMF form of a DXF drawing: its lines, polylines, arcs and circles in
// the drawing's colours, y turned downwards. FALSE when the file cannot be
// read as DXF.
BOOL QxDxfToMetafile(const CString& path, std::vector<unsigned char>& emf);

// File > Import Vector Graphic for ".emf" and ".dxf" files, into the current
// key frame of the movie as one undo step "Import EMF": ask for the folder
// for the images the drawing holds and the point reduction, then the
// import. A cancelled ask imports nothing (the undo step stays).
void QxImportEmfFile(CZivProject& project, CZivMovie& movie, const CString& path, const MetafileAsk& ask);
