// CMetafileShapes: the outlines that the metafile importers (EMF, DXF through
// its EMF form, WMF) add to the key frame being edited: each a new
// definition named as the movie names shapes, above every other one, with
// its per-frame shape added to the key frame and selected. It also keeps the
// point-reduction that turns dense polygons into curve segments, and the
// eight-curve ellipse both importers draw.
#pragma once

#include "platform/String.h"
#include "platform/WinTypes.h"

#include <functional>
#include <vector>

class CKeyFrame;
class CZivMovie;
class NSidedByFrame;

struct MetaPoint
{
    double x;
    double y;
};

// One entry of a metafile's object table: kind 0 empty, 1 pen, 2 brush (and,
// in WMF files, 5 palette, 6 font, 8 region).
struct MetaObject
{
    int red = 255, green = 255, blue = 255;
    int width = 0;    // pens: 0 draws no line
    int filled = 1;   // brushes: 0 does not fill
    int kind = 0;
};

// The entry at index when it is of the kind; null for -1 or another kind.
const MetaObject* QxMetaObjectOf(const std::vector<MetaObject>& table, int index, int kind);
// Its colour, black without one.
COLORREF QxMetaObjectColor(const MetaObject* pObject);

class CMetafileShapes
{
public:
    // nSmoothing is the point reduction of the options dialog: 0 none, 1
    // "2 to 1", 2 "4 to 1", 3 "9 to 1".
    CMetafileShapes(CZivMovie& movie, CKeyFrame& frame, int nSmoothing);

    CZivMovie& Movie() const { return m_movie; }
    CKeyFrame& Frame() const { return m_frame; }

    // A new definition and its shape in the key frame, selected; the shape
    // is the frame's, never null.
    NSidedByFrame* NewShape(BOOL bClosed, COLORREF body, int thickness, COLORREF border, BOOL bFilled);

    // The polygon's corners, or, with point reduction and a smooth enough
    // outline of enough points, one curve vertex for every group of points.
    // The points left after the last group become corners: all of them
    // (bAllTail), else the one in their middle.
    void AddPolygonOutline(NSidedByFrame& shape, const std::vector<MetaPoint>& points, BOOL bAllTail) const;

    // The curve vertex of one cubic segment: its end and the one control
    // point that stands for the two inner ones.
    static void AddCubic(NSidedByFrame& shape, MetaPoint p0, MetaPoint p1, MetaPoint p2, MetaPoint p3);

    // The eight curve vertices of a circle of radius r about (cx, cy), each
    // point passed through map (identity when none).
    static void AddCircle(NSidedByFrame& shape, double cx, double cy, double r,
                          const std::function<MetaPoint(MetaPoint)>& map = {});

    int GroupStep() const { return m_nGroupStep; }
    int FitPoints() const { return m_nFitPoints; }

private:
    CZivMovie& m_movie;
    CKeyFrame& m_frame;
    int m_nSmoothing;
    int m_nGroupStep;
    int m_nFitPoints;
};

// The writable copy of a file's bytes; FALSE when it cannot be read.
BOOL QxReadWholeFile(const CString& path, std::vector<unsigned char>& bytes);
