// CFilterEffectV8: the base of the pixel filters the player renders itself
// from version 8 on. A filter sits in an object's list of native filters,
// shows its values as rows of the filter dialog, saves itself as one project
// record and gives one FILTER record for every PlaceObject3 of its object:
// the plain record of swf/SwfFilterRecords.h, which swf/ encodes.
//
// Most values change over the object's life along a spread: a text of
// points "#<percent>|<position>" (position 0 the object's first frame, 100
// its last), evaluated at the time fraction of the frame being written.
// The gradient filters also keep colour bands, edited in the dialog as a
// band text "#<AARRGGBB as decimal>|<position x 10000>" per band.
#pragma once

#include "effects/MotionScriptEffect.h"
#include "model/Gradient.h"
#include "swf/SwfFilterRecords.h"

#include <memory>
#include <vector>

class CExportSwf0;
class CMotionScriptParmList;
class ZivInStream;
class ZivOutStream;

// The titles of the filters' rows: string-table ids, which are the rows' ids.
struct QxFilterRows
{
    static constexpr int kAngle = 3040, kAlpha = 3417, kBlurX = 3418, kBlurY = 3419, kDistance = 3420,
                         kStrength = 3421, kHideObject = 3422, kObjectArea = 3423, kKnockout = 3424, kQuality = 3425,
                         kColor = 2231, kHighlightColor = 3443, kShadowColor = 3444, kHighlightAlpha = 3445,
                         kShadowAlpha = 3446, kGradient = 3452;
};

// Every spread of a new filter: 100 % at six points, the value unchanged.
extern const char* const kQxDefaultSpread;

class CFilterEffectV8 : public CMotionScriptEffect
{
    DECLARE_DYNAMIC(CFilterEffectV8)
public:
    CFilterEffectV8() = default;
    ~CFilterEffectV8() override;

    BOOL IsMotionScript() const override { return 0; }
    BOOL IsFilter() const override { return 1; }
    int GetMinPlayerVersion() const override { return 8; }
    // The common part of a record is empty: each filter writes and reads
    // its own after its record tag.
    int Save(ZivOutStream& out, CZivProjectFile* pDoc) override { (void)out; (void)pDoc; return 1; }
    int Load(ZivInStream& in, CZivProjectFile* pDoc, char* line) override { (void)in; (void)pDoc; (void)line; return 1; }

    // The kind of filter, and its FILTER record for the time fraction t
    // (0 at the object's first frame, 1 at its last): the record's values,
    // and the record written at the writer's position, FilterID first.
    virtual BOOL IsDropShadow() const { return 0; }
    virtual BOOL IsBlur() const { return 0; }
    virtual BOOL IsGlow() const { return 0; }
    virtual BOOL IsBevel() const { return 0; }
    virtual BOOL IsGradientGlow() const { return 0; }
    virtual BOOL IsAdjustColor() const { return 0; }
    virtual BOOL IsGradientBevel() const { return 0; }
    virtual BOOL IsConvolution() const { return 0; }
    virtual SwfFilter MakeSwfFilter(float t) const = 0;
    void WriteSwfFilter(CExportSwf0& writer, float t) const;

    // The spread rows: a CSpreadIntegerParm with the curve, signed when the
    // range reaches below 0; read back with the row's curve.
    void AddSpreadIntegerParameter(int value, int id, int minimum, int maximum, LPCTSTR spread) override;
    void ReadSpreadIntegerParameter(CMotionScriptParmList* pList, int* pValue, int id, CString* pSpread) override;
    // The choices the filters share: low/medium/high (any other value:
    // medium), inner/outer (0 inner, else outer), inner/outer/full (any
    // other value: full).
    void AddQualityParameter(int value, int id);
    void AddInnerOuterParameter(int value, int id);
    void AddInnerOuterFullParameter(int value, int id);

    // The gradient row: the default bands first when the kind has fewer
    // (a gradient glow two, a gradient bevel three), then the band text;
    // read back, it replaces every band.
    void AddGradientParameter(int id);
    void ReadGradientParameter(CMotionScriptParmList* pList, int id);

    // The band list, owned, in order.
    int GetBandCount() const { return static_cast<int>(m_Bands.size()); }
    CFilterGradientBand* GetBand(int index) const;
    void AddBand(CFilterGradientBand* pBand);
    void DeleteBands();
    // The band text of the list, and the list rebuilt from a band text.
    CString GetBandText() const;
    void SetBandText(const CString& text);

    // The factor of a spread at t: the percentage of the segment holding
    // t x 100 (capped at 100), linear between its points, divided by 100;
    // 1 outside the points or with fewer than two.
    static float EvaluateSpread(const CString& spread, float t);
    // Whether any point of the spread is not 100 % (an empty text counts).
    static BOOL IsSpreadAnimated(const CString& spread);
    // base x the spread's factor; an angle in degrees x the factor as
    // radians (a negative angle turned by 360 first).
    static double SpreadValue(double base, const CString& spread, float t);
    static double SpreadRadians(int degrees, const CString& spread, float t);
    // A 0xRRGGBB colour with its alpha scaled by the spread, clamped to 0..255.
    static SwfFilterColor AnimatedColor(int color, int alpha, const CString& spread, float t);
    // The blurs, angle and distance of a shadow-like record at t, each a
    // value with its spread, and the strength; the caller sets the flags.
    struct SpreadInt
    {
        int value;
        const CString& spread;
    };
    static SwfFilterShadow ShadowAt(SpreadInt blurX, SpreadInt blurY, SpreadInt angle, SpreadInt distance,
                                    int strength, float t);
    // The values above in the record's field forms (16.16 FIXED, RGBA), and
    // a strength in percent as 8.8 FIXED (100 % is 1.0).
    static void WriteSpreadFixed(CExportSwf0& writer, double base, const CString& spread, float t);
    static void WriteSpreadAngle(CExportSwf0& writer, int degrees, const CString& spread, float t);
    static void WriteAnimatedRgba(CExportSwf0& writer, int color, int alpha, const CString& spread, float t);
    static void WriteStrength(CExportSwf0& writer, int percent);
    static void WriteFixed(CExportSwf0& writer, double value);

protected:
    // Loading: a tag and its integer value kept within least..most; a tag
    // and a spread text taken whole.
    static BOOL ReadClampedItem(ZivInStream& in, char* line, LPCTSTR tag, int& value, int least, int most);
    static BOOL ReadSpreadItem(ZivInStream& in, char* line, LPCTSTR tag, CString& spread);
    // The display name of a string-table id, and that name in lower case.
    static void LoadName(UINT id, CString& text, BOOL bLower);

private:
    std::vector<std::unique_ptr<CFilterGradientBand>> m_Bands;
};
