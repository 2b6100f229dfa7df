// Drawn in-between frames shown with definitions already in the file. A
// drawn object that is tweened gets a DefineShape3 in every frame; a long
// movie then needs more characters than a file can number (65,535). When the
// export sees that coming, before the movie's first key frame or at the
// latest before the key frame that would run out, its frame loop asks
// CShapeReuse first: a frame that looks
// exactly like one defined before is shown with that definition, and a
// frame whose outline is an earlier one moved, turned or scaled (with the
// same fill, border, gradient and shadow colour under that matrix) is shown
// with the earlier definition placed with the matrix. The drop shadow,
// filters, blend mode and bitmap caching of the object go with it; a bitmap
// fill must lie on the outline under the matrix as it lies on the frame's
// own.
#pragma once

#include "swf/SwfShapeData.h"

#include <cmath>
#include <cstddef>
#include <deque>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

class CShapeReuse
{
public:
    // A placement matrix in the file's order: scale x, rotate-skew 0,
    // rotate-skew 1, scale y (16.16 fixed point), translate x, translate y
    // (twips).
    struct Matrix
    {
        int terms[6] = {65536, 0, 0, 65536, 0, 0};
        bool operator==(const Matrix&) const = default;
        bool IsIdentity() const { return *this == Matrix(); }
    };

    // A colour transform of multiply terms (8.8 fixed point) and add terms,
    // red, green, blue and alpha, as CXFORMWITHALPHA writes them.
    struct Colour
    {
        int mult[4] = {256, 256, 256, 256};
        int add[4] = {0, 0, 0, 0};
        bool operator==(const Colour&) const = default;
    };
    // How a definition shows a frame: the matrix, and the amount added to
    // the definition's alpha by the placement's colour transform; or, for
    // a frame of other colours, the whole colour transform.
    struct Look
    {
        Matrix matrix;
        int alpha = 0;
        std::optional<Colour> colour;
    };

    struct Points;
    // The character that shows frame f of the object owner, and the matrix
    // to place it with: one of the owner's last definitions, unchanged or
    // under a matrix. FALSE when none can show it. (ox, oy) is the stage origin in twips
    // that the definitions were written with.
    // pPoints: f's written points, kept from an earlier fit of f or taken
    // there.
    BOOL Find(const void* owner, const SwfTweenFrame& f, int ox, int oy, int& character, Matrix& matrix,
              Points* pPoints = nullptr) const;
    // The same for an object that fades, grows, shrinks, spins or turns:
    // the definition may also differ in its alpha, which the placement's
    // colour transform makes up, and a border may be scaled while its width
    // stays within a tenth of a pixel of the frame's.
    BOOL FindLook(const void* owner, const SwfTweenFrame& f, int ox, int oy, int& character, Look& look) const;
    // The same where the frame's fill and border may be of other colours
    // and transparencies: a solid fill (or none) and a border that one
    // colour transform turns into the frame's, each channel within one
    // step as the player computes it; the matrix may only move and turn a
    // border.
    BOOL FindColour(const void* owner, const SwfTweenFrame& f, int ox, int oy, int& character, Look& look,
                    Points* pPoints = nullptr) const;
    // FitMatrix with the colours of b made by a colour transform of a's,
    // as FindColour allows them.
    static BOOL FitColour(const SwfTweenFrame& a, const SwfTweenFrame& b, int ox, int oy, Look& look);
    // FitColour of many frames b to one frame a: a's written points for
    // the origin are taken once, when a is given.
    class ColourBase;
    // A frame drawn as a plain outline under a linear map about a centre:
    // each point p of the plain outline is shown at c + L (p - c), pixels.
    struct Map
    {
        double a = 1.0, b = 0.0, c = 0.0, d = 1.0;   // (x, y) -> (a x + b y, c x + d y)
        double cx = 0.0, cy = 0.0;
    };
    // The character and look that show frame f of owner, whose plain
    // outline the map takes to f: one of owner's last definitions made from
    // plain's outline, moved, under the map remembered with it. Cheaper than
    // FindLook, which fits a matrix.
    BOOL FindPlain(const void* owner, const SwfTweenFrame& plain, const Map& map, const SwfTweenFrame& f, int ox,
                   int oy, int& character, Look& look) const;
    // Whether definition a, made from the plain outline aPlain under aMap,
    // shows frame f so: plain's outline is aPlain's moved by less than a
    // tenth of a pixel at every point, f has a's fill, border and shadow but
    // for their alpha, and a's border keeps its width within a tenth of a
    // pixel under the matrix.
    static BOOL PlainFits(const SwfTweenFrame& a, const std::vector<SwfOutlineVertex>& aPlain, const Map& aMap,
                          const SwfTweenFrame& plain, const Map& map, const SwfTweenFrame& f, int ox, int oy,
                          Look& look);
    // Frame f of owner has been written as character; with pPlain and
    // pMap, f is that plain outline under the map.
    void Remember(const void* owner, const SwfTweenFrame& f, int character,
                  const std::vector<SwfOutlineVertex>* pPlain = nullptr, const Map* pMap = nullptr);

    // The file version and whether the definitions are a clip's: where the
    // writer puts a bitmap fill's origin.
    void SetWriting(int version, BOOL bClip)
    {
        m_nVersion = version;
        m_bClip = bClip;
    }

    // The character of one of owner's last morphs that shows morph m: its
    // start and its end are that morph's start and end under one matrix,
    // by FitMorph. FALSE when none does.
    // pSearch: what the search took of m, kept for its remembering.
    struct MorphSearch;
    BOOL FindMorph(const void* owner, const SwfMorphShape& m, int ox, int oy, int& character, Matrix& matrix,
                   MorphSearch* pSearch = nullptr) const;
    // Morph m of owner has been written as character; pSearch: what a
    // search for m took of it, given up to the remembered morph.
    void RememberMorph(const void* owner, const SwfMorphShape& m, int character, MorphSearch* pSearch = nullptr);
    // Whether morph b, as DefineMorphShape writes it, is morph a's under a
    // matrix: every style of the two the same, and a's start and end
    // outlines on b's under one matrix by FitMatrix's rules. A morph with a
    // gradient is not matched.
    static BOOL FitMorph(const SwfMorphShape& a, const SwfMorphShape& b, int ox, int oy, Matrix& matrix);

    // Whether the morph shows frame f at the ratio (0 to 1) as f's own
    // definition would: every point and control point within a tenth of a
    // pixel of the morph's blend of its start and end, the fill, border and
    // their transparencies within one step, the border's width within a
    // twip. A frame with a gradient or a bitmap fill is not matched.
    static BOOL MorphShowsFrame(const SwfMorphShape& m, double ratio, const SwfTweenFrame& f);
    // MorphShowsFrame but for the points: a frame made by MakeFrameStyles.
    static BOOL MorphShowsStyles(const SwfMorphShape& m, double ratio, const SwfTweenFrame& f);
    // MorphShowsStyles of the later frames of a tween whose first frame
    // passed it, their winding, fill kind and gradient being the first
    // frame's: only their colours and border width are compared.
    class MorphColours;
    // Whether the morph shows the points of every frame j (0 to T) of a
    // tween whose outline moves as CExportTween::LinearFractions gives it
    // (fractions of frames 0 to T + 1, the morph's start and end being
    // frames 0 and T + 1; the offset) at ratios[j], within MorphShowsFrame's
    // tenth of a pixel: the largest move of a point times the largest part
    // of the way a ratio is off its frame's fraction, with what the floats
    // may have rounded, stays within it. FALSE when that proves nothing
    // (the frames' points are then compared one by one); a morph with
    // curves is not proved so.
    static BOOL MorphFollowsFractions(const SwfMorphShape& m, const std::vector<double>& fractions,
                                      const std::vector<double>& ratios, double offset);

    // Whether frame b, as DefineShape3 writes it (in a file of the version,
    // in a clip or not), is frame a's definition under a matrix: the same
    // fill, border, shadow colour and marks, every point within two twips
    // of a's point under the matrix, the gradient's square in place within
    // a pixel, the same bitmap's fill within a pixel; a border or a
    // gradient band's look must not change, so a border allows no scaling.
    static BOOL FitMatrix(const SwfTweenFrame& a, const SwfTweenFrame& b, int ox, int oy, Matrix& matrix,
                          int version = 8, BOOL bClip = FALSE);
    // FitMatrix where the fill and the border may be more or less
    // transparent in b by one and the same amount (the look's alpha), and a
    // border may be scaled while its width stays within a tenth of a pixel.
    static BOOL FitLook(const SwfTweenFrame& a, const SwfTweenFrame& b, int ox, int oy, Look& look,
                        int version = 8, BOOL bClip = FALSE);

    // A point of an outline as DefineShape3 writes it: twips less the origin.
    struct Point
    {
        double x, y;
    };
    // A frame's written points for an origin and their centre, taken by the
    // first fit that needs them and kept for its fits to the other
    // definitions it is compared with (and, kept with the frame, for later
    // searches of the same frame).
    struct Points
    {
        std::vector<Point> points;
        double cx = 0.0, cy = 0.0;
        bool taken = false;
        int ox = 0, oy = 0;
    };
    // A morph's start and end outlines as one frame (made at the search's
    // first comparison) and that frame's written points.
    struct MorphSearch
    {
        std::optional<SwfTweenFrame> both;
        Points points;
    };

private:
    // A definition's written points and what the fit of a matrix takes from
    // them alone: their centre, the points less the centre and the sums of
    // the products of those (x x, x y, y y).
    struct Written
    {
        std::vector<Point> points, centred;
        double cx = 0.0, cy = 0.0;
        double sxx = 0.0, sxy = 0.0, syy = 0.0;
    };
    struct Entry
    {
        SwfTweenFrame frame;
        int character = 0;
        bool hasPlain = false;
        std::vector<SwfOutlineVertex> plain;
        Map map;
        // The frame's written points for the origin (ox, oy), taken at its
        // first comparison: later frames of the object are compared with them.
        mutable Written written;
        mutable int ox = 0, oy = 0;
    };
    // pWrittenA: a's written points for the origin, or null to take them.
    // What a fit allows to differ beside the outline's place.
    enum class Allow
    {
        kNothing,
        kAlpha,    // the fill's and border's alpha by one amount; a border scaled a little
        kColour,   // the fill's and border's colours by one colour transform
    };
    // pPointsB: b's points, taken there when not yet taken for the origin;
    // null to take them for this fit alone.
    static BOOL Fit(const SwfTweenFrame& a, const Written* pWrittenA, const SwfTweenFrame& b, int ox, int oy,
                    Allow allow, Look& look, int version, BOOL bClip, Points* pPointsB = nullptr);
    // The character and look of one of owner's last definitions that shows
    // frame f with what allow lets differ.
    BOOL FindAllowing(const void* owner, const SwfTweenFrame& f, int ox, int oy, Allow allow, int& character,
                      Look& look, Points* pPoints = nullptr) const;
    // The written points of frame f for the origin, with their sums.
    static void TakeWritten(const SwfTweenFrame& f, int ox, int oy, Written& written);
    // The sums of the written points already in written.
    static void SumWritten(Written& written);
    // The entry's written points for the origin.
    static const Written& WrittenOf(const Entry& e, int ox, int oy);
    // How many of an object's last definitions a frame is compared with.
    static constexpr size_t kRecent = 4;

    // A remembered morph, its start and end outlines as one frame
    // (BothOutlines) and that frame's written points, taken at its first
    // comparison.
    struct MorphEntry
    {
        SwfMorphShape morph;
        int character = 0;
        SwfTweenFrame both;
        mutable Written written;
        mutable int ox = 0, oy = 0;
    };
    // The written points of f for the origin, kept in written (taken
    // anew when the origin (wox, woy) they were taken for differs).
    static const Written& WrittenFor(const SwfTweenFrame& f, Written& written, int& wox, int& woy, int ox, int oy);

    std::unordered_map<const void*, std::deque<Entry>> m_Recent;
    std::unordered_map<const void*, std::deque<MorphEntry>> m_RecentMorphs;
    int m_nVersion = 8;
    BOOL m_bClip = FALSE;
};

class CShapeReuse::ColourBase
{
public:
    // The frame a that later frames are fitted to, for the origin; a must
    // stay unchanged while Fit is asked.
    void Take(const SwfTweenFrame& a, int ox, int oy)
    {
        m_pFrame = &a;
        m_ox = ox;
        m_oy = oy;
        TakeWritten(a, ox, oy, m_Written);
    }
    // FitColour(a, b, ox, oy, look); pPointsB as CShapeReuse::Fit takes it.
    BOOL Fit(const SwfTweenFrame& b, Look& look, Points* pPointsB = nullptr) const
    {
        return CShapeReuse::Fit(*m_pFrame, &m_Written, b, m_ox, m_oy, Allow::kColour, look, 8, FALSE, pPointsB);
    }
    // a's written points, as Fit takes b's.
    void GivePoints(Points& points) const
    {
        points.points = m_Written.points;
        points.cx = m_Written.cx;
        points.cy = m_Written.cy;
        points.ox = m_ox;
        points.oy = m_oy;
        points.taken = true;
    }

private:
    const SwfTweenFrame* m_pFrame = nullptr;
    Written m_Written;
    int m_ox = 0, m_oy = 0;
};

class CShapeReuse::MorphColours
{
public:
    explicit MorphColours(const SwfMorphShape& m);
    // MorphShowsStyles(m, ratio, f) of a frame f of those colours.
    BOOL Shows(double ratio, const SwfFrameColours& c) const;

private:
    // A value the morph blends: its start and its change to the end.
    struct Blend
    {
        double start = 0.0, change = 0.0;
        Blend() = default;
        Blend(double a, double b) : start(a), change(b - a) {}
        double At(double ratio) const { return start + change * ratio; }
        // Within one step of the blend at the ratio.
        bool Near(double ratio, double value) const { return std::fabs(At(ratio) - value) <= 1.0; }
    };
    bool m_bFilled = true;
    Blend m_Fill[4];     // red, green, blue, transparency
    Blend m_Border[4];
    Blend m_Width;
};
