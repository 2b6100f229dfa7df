// CImportWmf: a Windows metafile (".wmf", with or without the placeable
// header) as editable outlines of the key frame being edited. The records
// are read from the file by the importer itself, in two passes: the first
// takes the mapping records only, the second draws. Mapping modes are
// turned into stage units on an emulated screen of 640 x 480 pixels that is
// 297 x 210 mm. The shapes it adds are selected.
//
//     CImportWmf wmf(movie, path, nReduction);
//     wmf.Import();
#pragma once

#include "import/vector/ImportEmfShapes.h"
#include "platform/String.h"
#include "platform/WinTypes.h"

#include <cstdint>
#include <vector>

class CZivMovie;
class CZivProject;

class CImportWmf
{
public:
    CImportWmf(CZivMovie& movie, const CString& path, int nSmoothing);
    virtual ~CImportWmf() = default;

    // 0 when at least one drawing record was met, -1 otherwise (reported).
    int Import();

    static BOOL IsPlaceable(const std::vector<unsigned char>& file);

    static constexpr double kPixelsPerInchX = 54.734005;
    static constexpr double kPixelsPerInchY = 58.057144;
    static constexpr int kObjectCount = 2048;

private:
    struct Mapping
    {
        double xScale = 1.0, yScale = 1.0;
        double width = 0.0, height = 0.0;
        int vpOrgX = 0, vpOrgY = 0, vpExtX = 0, vpExtY = 0, winExtX = 0, winExtY = 0;
        int mode = 6;
        double winOrgX = 0.0, winOrgY = 0.0;
        double curX = 0.0, curY = 0.0;
        BOOL bMappingPass = FALSE;
    };
    // One record's parameters: signed 16-bit words.
    struct Params
    {
        const unsigned char* data = nullptr;
        size_t count = 0;
        bool Has(size_t n) const { return n <= count; }
        int operator[](size_t i) const
        {
            return static_cast<int16_t>(static_cast<uint16_t>(data[2 * i] | data[2 * i + 1] << 8));
        }
    };

    int ReadRecords(Mapping& map, BOOL bMappingPass);
    void ComputeScale(Mapping& map) const;
    void OnDrawingRecord(Mapping& map, unsigned int function, const Params& p);
    double MapX(const Mapping& map, double v) const { return (v - map.winOrgX) / map.xScale + map.vpOrgX; }
    double MapY(const Mapping& map, double v) const { return (v - map.winOrgY) / map.yScale + map.vpOrgY; }
    int FindFreeObjectSlot() const;
    COLORREF BrushColor() const;
    COLORREF PenColor() const;
    int PenWidth() const;
    // count points from word first on, mapped; FALSE when they run past the
    // record.
    BOOL ReadPoints(const Mapping& map, const Params& p, size_t first, size_t count,
                    std::vector<MetaPoint>& points) const;
    void AddPolyline(const Mapping& map, const Params& p);
    void AddPolygon(const Mapping& map, const Params& p);
    void AddPolyPolygon(const Mapping& map, const Params& p);
    void AddRectangle(const Mapping& map, const Params& p);
    void AddEllipse(const Mapping& map, const Params& p);

    CZivMovie& m_movie;
    CString m_strPath;
    int m_nSmoothing;
    std::vector<unsigned char> m_File;
    size_t m_nFirstRecord = 18;
    BOOL m_bPlaceable = FALSE;
    unsigned int m_nLargestRecord = 0;
    BOOL m_bDrawingSeen = FALSE;
    int m_nCurBrush = -1;
    int m_nCurPen = -1;
    int m_nLastObject = -1;
    COLORREF m_crLineBody = RGB(255, 255, 255);
    COLORREF m_crBoxBorder = RGB(0, 0, 0);
    std::vector<MetaObject> m_Objects;
    CMetafileShapes* m_pShapes = nullptr;
};

// The WMF entry of the clip-art insert, also reached through File > Import
// Vector Graphic: one undo step "Import WMF", the point reduction, then the
// import. Cancel imports nothing (the undo step stays).
void QxImportWmfFile(CZivProject& project, CZivMovie& movie, const CString& path);
