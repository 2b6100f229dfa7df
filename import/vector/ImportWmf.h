// CImportWmf: a Windows metafile (".wmf", with or without the placeable
// header) as editable outlines and texts of the key frame being edited. The
// records are taken one by one through libuemf's checked record readers;
// the importer follows the device context as the file sets it (mapping
// mode, window and viewport with their offsets and scalings, the saved
// copies of SaveDC and RestoreDC, the selected pen, brush, font and
// palette, the fill mode, the text colour and alignment, the clipping
// region: rectangles intersected and excluded, region objects selected,
// offsets), whose rectangles cut the outlines and mask the texts they cut;
// a region of more rectangles than the region keeps masks as an area; the
// pen's mix (SETROP2) as CMetafileShapes::SetMix takes it. Arcs, pies, chords and rounded rectangles become curves,
// texts turn by their font's escapement. Coordinates come out on an emulated
// screen of 54.73 pixels to the inch: the placeable header's box, or the
// window the file sets, is the picture's size at that resolution. Pen
// widths follow the same mapping, whole units, at least 1. A file that
// carries the enhanced metafile it was made from whole, in its comment
// escapes, is drawn from that by CImportEmf instead. The shapes it adds are
// selected.
//
//     CImportWmf wmf(project, movie, path, folder, nReduction);
//     wmf.Import();
#pragma once

#include "import/vector/ImportEmfShapes.h"
#include "import/vector/MetafilePictures.h"
#include "import/vector/VectorImportEntry.h"
#include "platform/String.h"
#include "platform/WinTypes.h"
#include "platform/WinMetaFile.h"

#include <cstdint>
#include <vector>

class CZivMovie;
class CZivProject;

class CImportWmf
{
public:
    // Pictures of the raster records are written beside the folder (the
    // file's own when empty) under the file's base name.
    CImportWmf(CZivProject& project, CZivMovie& movie, const CString& path, const CString& folder, int nSmoothing);
    virtual ~CImportWmf() = default;

    // 0 when at least one drawing record was met, -1 otherwise (reported).
    int Import();
    // The same for a file already in memory.
    int ImportBytes(const unsigned char* data, size_t size);
    // A metafile drawn inside another one's import (MetafileNest): its
    // records into the shapes and pictures of that import, its picture's
    // units (those of the placeable header's box, else its own) placed.
    void DrawNested(const unsigned char* data, size_t size, MetafileNest& nest);

    static BOOL IsPlaceable(const std::vector<unsigned char>& file);

    static constexpr double kPixelsPerInchX = 54.734005;
    static constexpr double kPixelsPerInchY = 58.057144;
    static constexpr int kObjectCount = 2048;

private:
    struct Dc
    {
        MetaMapping map;
        double curX = 0.0, curY = 0.0;   // the current position, logical
        int curBrush = -1, curPen = -1, curFont = -1;
        MetaSelected sel;                // what those slots held when selected
        int fillMode = 1;                // ALTERNATE; 2 WINDING
        COLORREF textColor = RGB(0, 0, 0);
        int textPaletteIndex = -1;       // the text colour as a palette index
        unsigned int textAlign = 0;
        MetaRegion region;               // the clipping region, on the stage
        MetaClipPath clipPath;           // a region too many rectangles for it
        int curPalette = -1;             // -1: the default palette
        int mix = 13;                    // SETROP2's mode: the pen as it is
    };

    void OnRecord(const char* record, size_t nSize);
    // The file's header (its size, 0 when it is not a metafile), and its
    // records walked from there.
    int ReadHeader(const char* begin, const char* end);
    void WalkRecords(const char* begin, const char* end);
    // What one unit of the picture alone on the stage is in the units a
    // metafile drawn inside another is placed by.
    double NestUnit() const;
    // The stage's mapping from device units, fixed at the first drawing
    // record from the picture's box or window.
    void FixFrame();
    MetaPoint Map(double x, double y);
    int StageWidth(int width) const;
    // A length along a line on the stage: logical units, or the emulated
    // screen's pixels.
    double StageLength(double length, bool bDevice) const;
    // The selected pen's dash pattern on the stage (none for a whole line).
    std::vector<double> PenDashes() const;
    int FindFreeObjectSlot() const;
    MetaObject* CreateObject(int kind);
    COLORREF BrushColor() const;
    BOOL BrushFills() const;
    COLORREF PenColor() const;
    int PenWidth() const;
    // count points of four bytes each from at; FALSE when they run past the
    // record.
    BOOL ReadPoints(const char* record, size_t nSize, const char* at, size_t count, std::vector<MetaPoint>& points);
    void AddPolyline(const std::vector<MetaPoint>& points);
    void AddPolygons(const std::vector<std::vector<MetaPoint>>& polygons);
    void AddRectangle(double left, double top, double right, double bottom);
    void AddEllipse(double left, double top, double right, double bottom);
    void AddText(const char* text, size_t length, double x, double y);
    // The palette selected, null for the default one.
    const MetaObject* Palette() const;
    // Whether the mapping to the stage turns the picture over.
    bool MappingFlips() const;
    // The arc, pie, chord and rounded rectangle records.
    void AddArc(unsigned int kind, const U_RECT16& box, const U_POINT16& start, const U_POINT16& end, double w,
                double h);
    // An outline of the pen (open) or of the brush and pen (closed), cut
    // to the clipping rectangle.
    void AddOutlineShape(const std::vector<QxOutlineVertex>& vertices, BOOL bClosed);
    void RestoreDc(int nRelative);
    // The picture of a raster record at its destination, cut by the clip;
    // a copy without a bitmap of its own as AddBrushCopy.
    void AddPicture(unsigned int function, const char* record, size_t nSize);
    // A copy without a source: its destination filled as the raster
    // operation paints it from the brush alone, without a border; one that
    // takes in the destination is left out (and counted).
    void AddBrushCopy(const U_POINT16& dst, const U_POINT16& extent, uint32_t rop);
    // The rectangles of a region record's scans, logical units; FALSE when
    // they run past the record.
    BOOL ReadRegion(const char* record, size_t nSize, const char* region, std::vector<MetaRect>& rects);
    // The region object of the table entry as the clipping region (the
    // whole surface when the entry is no region).
    void SelectClipRegion(unsigned int index);
    // The clip with the rectangles, by the mode of a region record.
    void CombineClip(const std::vector<MetaRect>& rects, int mode);

    CZivProject& m_project;
    CZivMovie& m_movie;
    CString m_strPath;
    CString m_strFolder;
    int m_nSmoothing;
    BOOL m_bPlaceable = FALSE;
    double m_box[4] = {0, 0, 0, 0};   // the placeable header's box, logical
    int m_nInch = 1440;
    BOOL m_bWindowSet = FALSE;
    int m_nPlainMode = 6;   // the scale of a file without the placeable header
    BOOL m_bFrame = FALSE;
    double m_dOriginX = 0.0, m_dOriginY = 0.0, m_dScaleX = 1.0, m_dScaleY = 1.0;
    BOOL m_bDrawingSeen = FALSE;
    int m_nRefused = 0;
    int m_nCopiesLeftOut = 0;      // copies without a source that take in the destination
    BOOL m_bCopyFill = FALSE;      // a copy's fill is drawn: the brush is m_crCopyFill, no pen
    COLORREF m_crCopyFill = RGB(0, 0, 0);
    BOOL m_bRegionsSimplified = FALSE;
    long long m_nRegionBudget = MetaRegion::kBudget;
    int m_nLastObject = -1;
    Dc m_dc;
    std::vector<Dc> m_SavedDc;
    COLORREF m_crLineBody = RGB(255, 255, 255);
    std::vector<MetaObject> m_Objects;
    CMetafileShapes* m_pShapes = nullptr;
    CMetafilePictures* m_pPictures = nullptr;
    const MetafileNest* m_pNest = nullptr;
};

// The WMF entry of the clip-art insert, also reached through File > Import
// Vector Graphic: one undo step "Import WMF", ask for the point reduction,
// then the import. A cancelled ask imports nothing (the undo step stays).
void QxImportWmfFile(CZivProject& project, CZivMovie& movie, const CString& path, const MetafileAsk& ask);
