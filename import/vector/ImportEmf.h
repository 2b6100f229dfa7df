// CImportEmf: an enhanced metafile (".emf"), or a DXF drawing (".dxf")
// turned into one, as editable outlines of the key frame being edited. The
// records are walked in order with their sizes checked; the importer keeps
// its own small graphics state (the object table of pens and brushes, the
// current position, the shapes of the open path) and makes polygons,
// polylines, curves, ellipses and rectangles of the drawing records. Images
// of the raster records are written as BMP files beside the chosen folder's
// prefix and placed as bitmap-filled rectangles. At the end invisible shapes
// go, a drawing larger than 600 x 400 is fitted into that area and one whose
// mapping mode counts y upwards is mirrored. The shapes it adds are left
// selected (and nothing else).
//
//     CImportEmf emf(project, movie, path, folder, nReduction);
//     emf.Import();
#pragma once

#include "import/vector/ImportEmfShapes.h"
#include "platform/String.h"
#include "platform/WinTypes.h"

#include <cstddef>
#include <vector>

class CKeyFrame;
class CZivMovie;
class CZivProject;
class NSidedByFrame;
class ShapeByFrame;

// The image of one raster record: the size of the file written (negative:
// mirrored), and the part of the record's bitmap drawn into it.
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

    // One record of nSize bytes, its size already checked against the file;
    // bSafe when its own counts and offsets lie inside it.
    void OnRecord(const char* record, size_t nSize, BOOL bSafe);

    float MapX(double v) const;
    float MapY(double v) const;

    int GetShapeCount() const { return m_nShapeCount; }
    double GetScale() const { return m_dScale; }

    // The object table: pens and brushes by the metafile's index, then one
    // slot each for the selected stock brush and stock pen.
    static constexpr int kObjectCount = 2048;

private:
    enum { kStockBrushSlot = kObjectCount, kStockPenSlot = kObjectCount + 1 };

    void BeginFrame();
    int FinishFrame();
    void SetHeader(const char* record);
    void CreatePen(const char* record, BOOL bExtended);
    void CreateBrush(const char* record);
    void SelectObject(const char* record);
    void DeleteObject(const char* record);
    BOOL IsTableIndex(unsigned int index);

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
    void AddPolyBezier(const std::vector<MetaPoint>& points, BOOL bTo);
    void AddRectangle(double left, double top, double right, double bottom);
    void AddEllipse(double left, double top, double right, double bottom);
    void ApplyPath(int type);
    void SaveImage(const char* record, size_t nSize, const EmfRasterImage& image);
    void AddBitmapFile(const CString& path);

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
    int m_nImageCounter = 0;
    double m_dScale = 1.0;
    float m_fCurX = 0.0f;
    float m_fCurY = 0.0f;
    int m_nCurBrush = -1;
    int m_nCurPen = -1;
    int m_nLastObject = -1;
    COLORREF m_crLineBody = RGB(255, 255, 255);
    NSidedByFrame* m_pCurShape = nullptr;
    BOOL m_bInPath = FALSE;                      // between the start of a path and its paint
    std::vector<NSidedByFrame*> m_PathShapes;   // made since the last path began
    std::vector<MetaObject> m_Objects;
    CMetafileShapes* m_pShapes = nullptr;
};

// The EMF form of a DXF drawing: its lines, polylines, arcs and circles in
// the drawing's colours, y turned downwards. FALSE when the file cannot be
// read as DXF.
BOOL QxDxfToMetafile(const CString& path, std::vector<unsigned char>& emf);

// File > Import Vector Graphic for ".emf" and ".dxf" files, into the current
// key frame of the movie as one undo step "Import EMF": the folder for the
// images the drawing holds, the point reduction, then the import. Cancelling
// either dialog imports nothing (the undo step stays).
void QxImportEmfFile(CZivProject& project, CZivMovie& movie, const CString& path);
