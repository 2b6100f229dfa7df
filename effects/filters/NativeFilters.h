// The four single-colour native filters: drop shadow, blur, glow and bevel.
// Each keeps its values as integers (colours 0xRRGGBB, alphas 0..255, angles
// in degrees, extents and distances in pixels, strength in percent, quality
// 0 low to 2 high) with a spread per animated value, and writes the FILTER
// record of its kind.
#pragma once

#include "effects/filters/FilterEffectV8.h"

#include <vector>

// What every native filter does the same way, from two descriptions the
// kind gives of its values: the fields of its project record (in record
// order, each with its tag and the range a read value is kept within) and
// the rows of the filter dialog (in the dialog's order). The record, the
// copy, the animated test and the rows all walk these, so a kind only says
// what it holds and how it makes its FILTER record.
class CNativeFilter : public CFilterEffectV8
{
    DECLARE_DYNAMIC(CNativeFilter)
public:
    // Whether any spread of the fields is animated.
    BOOL IsAnimated() const override;
    // Every field; only into a filter of the same class.
    void CopyTo(CEffect* pOther) const override;
    void GetDescription(CString& text) const override;
    void GetShortName(CString& text) const override;
    // The record tag, then the fields.
    int Save(ZivOutStream& out, CZivProjectFile* pDoc) override;
    // The fields in order; integers are kept within their ranges.
    int Load(ZivInStream& in, CZivProjectFile* pDoc, char* line) override;
    void BuildParameters() override;
    void FillPropertyList(CMotionScriptParmList* pList) override;

    // What tells the kinds apart: the display name, the record tag and the
    // class the load messages name.
    struct Identity
    {
        UINT nameId;
        const char* recordTag;
        const char* className;
    };

    // A value of the record: an integer kept within least..most, an
    // integer taken as read, a real cell kept within -127..127 (0 when it
    // is not a number), or a spread text.
    struct Field
    {
        enum Kind { Integer, Key, Cell, Spread } kind;
        const char* tag;
        int* pInt = nullptr;
        float* pReal = nullptr;
        CString* pSpread = nullptr;
        int least = 0, most = 0;
    };
    // A row of the dialog and the value it shows.
    struct Row
    {
        enum Kind { SpreadInteger, Integer, Color, Quality, InnerOuter, InnerOuterFull, YesNo, Gradient } kind;
        int id;
        int* pValue = nullptr;
        CString* pSpread = nullptr;
        int least = 0, most = 0;
    };

protected:
    explicit CNativeFilter(const Identity& identity) : m_Identity(identity) {}

    static Field IntegerField(const char* tag, int& value, int least, int most)
    {
        return {Field::Integer, tag, &value, nullptr, nullptr, least, most};
    }
    static Field KeyField(const char* tag, int& value) { return {Field::Key, tag, &value}; }
    static Field CellField(const char* tag, float& value) { return {Field::Cell, tag, nullptr, &value}; }
    static Field SpreadField(const char* tag, CString& spread) { return {Field::Spread, tag, nullptr, nullptr, &spread}; }

    // The fields, pointing into this filter; and the rows (a kind whose
    // rows need more than a table builds and reads them itself).
    virtual std::vector<Field> Fields() = 0;
    std::vector<Field> Fields() const { return const_cast<CNativeFilter*>(this)->Fields(); }
    virtual std::vector<Row> Rows() { return {}; }

    // A new filter of the class T holding this one's values.
    template <typename T>
    CEffect* CloneAs() const
    {
        auto* pCopy = new T;
        CopyTo(pCopy);
        return pCopy;
    }

private:
    const Identity& m_Identity;
};

// What the four single-colour ones have in common: the two blur extents
// with their spreads and the quality.
class CBlurredFilter : public CNativeFilter
{
    DECLARE_DYNAMIC(CBlurredFilter)
public:
    int m_nBlurX = 5;
    int m_nBlurY = 5;
    int m_nQuality = 0;
    CString m_strBlurXSpread = kQxDefaultSpread;
    CString m_strBlurYSpread = kQxDefaultSpread;

protected:
    explicit CBlurredFilter(const Identity& identity) : CNativeFilter(identity) {}
    // The extents' rows and their values at t.
    Row BlurXRow() { return {Row::SpreadInteger, QxFilterRows::kBlurX, &m_nBlurX, &m_strBlurXSpread, 0, 255}; }
    Row BlurYRow() { return {Row::SpreadInteger, QxFilterRows::kBlurY, &m_nBlurY, &m_strBlurYSpread, 0, 255}; }
    double BlurXAt(float t) const { return SpreadValue(m_nBlurX, m_strBlurXSpread, t); }
    double BlurYAt(float t) const { return SpreadValue(m_nBlurY, m_strBlurYSpread, t); }
};

class CDropShadowFilter : public CBlurredFilter
{
    DECLARE_DYNAMIC(CDropShadowFilter)
public:
    CDropShadowFilter();
    BOOL IsDropShadow() const override { return 1; }
    CEffect* Clone() const override { return CloneAs<CDropShadowFilter>(); }
    SwfFilter MakeSwfFilter(float t) const override;

    int m_nColor = 0x000000;
    int m_nAlpha = 127;
    int m_nAngle = 45;
    int m_nDistance = 3;
    int m_nStrength = 100;
    int m_nObjectArea = 1;
    int m_nKnockout = 0;
    int m_nHideObject = 0;
    CString m_strAlphaSpread = kQxDefaultSpread;
    CString m_strAngleSpread = kQxDefaultSpread;
    CString m_strDistanceSpread = kQxDefaultSpread;

protected:
    std::vector<Field> Fields() override;
    std::vector<Row> Rows() override;
};

class CBlurFilter : public CBlurredFilter
{
    DECLARE_DYNAMIC(CBlurFilter)
public:
    CBlurFilter();
    BOOL IsBlur() const override { return 1; }
    CEffect* Clone() const override { return CloneAs<CBlurFilter>(); }
    SwfFilter MakeSwfFilter(float t) const override;

protected:
    std::vector<Field> Fields() override;
    std::vector<Row> Rows() override;
};

class CGlowFilter : public CBlurredFilter
{
    DECLARE_DYNAMIC(CGlowFilter)
public:
    CGlowFilter();
    BOOL IsGlow() const override { return 1; }
    CEffect* Clone() const override { return CloneAs<CGlowFilter>(); }
    SwfFilter MakeSwfFilter(float t) const override;

    int m_nColor = 0xFF0000;
    int m_nAlpha = 127;
    int m_nStrength = 100;
    int m_nObjectArea = 1;
    int m_nKnockout = 0;
    CString m_strAlphaSpread = kQxDefaultSpread;

protected:
    std::vector<Field> Fields() override;
    std::vector<Row> Rows() override;
};

class CBevelFilter : public CBlurredFilter
{
    DECLARE_DYNAMIC(CBevelFilter)
public:
    CBevelFilter();
    BOOL IsBevel() const override { return 1; }
    CEffect* Clone() const override { return CloneAs<CBevelFilter>(); }
    SwfFilter MakeSwfFilter(float t) const override;

    int m_nHighlightColor = 0xF9F9F9;
    int m_nShadowColor = 0x333333;
    int m_nHighlightAlpha = 255;
    int m_nShadowAlpha = 255;
    int m_nAngle = 45;
    int m_nDistance = 5;
    int m_nStrength = 100;
    int m_nBevelType = 0;    // 0 inner, 1 outer, 2 full
    int m_nKnockout = 0;
    CString m_strHighlightAlphaSpread = kQxDefaultSpread;
    CString m_strShadowAlphaSpread = kQxDefaultSpread;
    CString m_strAngleSpread = kQxDefaultSpread;
    CString m_strDistanceSpread = kQxDefaultSpread;

protected:
    std::vector<Field> Fields() override;
    std::vector<Row> Rows() override;
};

// The gradient glow and the gradient bevel: twins whose colour is the band
// list, differing in their name, record tag, FilterID, defaults and one
// ratio rule (the bevel never writes the ratio 127).
class CGradientFilter : public CNativeFilter
{
    DECLARE_DYNAMIC(CGradientFilter)
public:
    // The fields, then the bands; copies take the bands too.
    void CopyTo(CEffect* pOther) const override;
    int Save(ZivOutStream& out, CZivProjectFile* pDoc) override;
    SwfFilter MakeSwfFilter(float t) const override;
    // The bands of the project file's band records, which follow the record.
    int GetGradientBandCount() const override { return GetBandCount(); }
    BOOL AddGradientBand(CGradientBand* pBand) override;

    int m_nAngle = 45;
    int m_nBlurX = 5;
    int m_nBlurY = 5;
    int m_nDistance = 5;
    int m_nStrength = 100;
    int m_nObjectArea = 1;   // 0 inner, 1 outer, 2 full
    int m_nKnockout = 0;
    int m_nQuality = 0;
    CString m_strAngleSpread = kQxDefaultSpread;
    CString m_strBlurXSpread = kQxDefaultSpread;
    CString m_strBlurYSpread = kQxDefaultSpread;
    CString m_strDistanceSpread = kQxDefaultSpread;

    // What tells the twins apart.
    struct Kind : Identity
    {
        BOOL bBevel;   // FilterID 7, else 4
    };

protected:
    explicit CGradientFilter(const Kind& kind) : CNativeFilter(kind), m_Kind(kind) {}
    std::vector<Field> Fields() override;
    std::vector<Row> Rows() override;

private:
    const Kind& m_Kind;
};

class CGradientGlowFilter : public CGradientFilter
{
    DECLARE_DYNAMIC(CGradientGlowFilter)
public:
    CGradientGlowFilter();
    BOOL IsGradientGlow() const override { return 1; }
    CEffect* Clone() const override { return CloneAs<CGradientGlowFilter>(); }
};

class CGradientBevelFilter : public CGradientFilter
{
    DECLARE_DYNAMIC(CGradientBevelFilter)
public:
    CGradientBevelFilter();
    BOOL IsGradientBevel() const override { return 1; }
    CEffect* Clone() const override { return CloneAs<CGradientBevelFilter>(); }
};

// The colour-matrix filter: hue, saturation, brightness and contrast made
// into one 4 x 5 matrix for each record.
class CAdjustColorFilter : public CNativeFilter
{
    DECLARE_DYNAMIC(CAdjustColorFilter)
public:
    CAdjustColorFilter();
    BOOL IsAdjustColor() const override { return 1; }
    CEffect* Clone() const override { return CloneAs<CAdjustColorFilter>(); }
    SwfFilter MakeSwfFilter(float t) const override;
    // The first four rows of the matrix at t, row by row.
    void ComputeMatrix(float t, double matrix[20]) const;

    int m_nHue = 0;          // -180..180 degrees
    int m_nSaturation = 0;   // -100..100
    int m_nBrightness = 0;   // -100..100
    int m_nContrast = 0;     // -100..100
    CString m_strHueSpread = kQxDefaultSpread;
    CString m_strSaturationSpread = kQxDefaultSpread;
    CString m_strBrightnessSpread = kQxDefaultSpread;
    CString m_strContrastSpread = kQxDefaultSpread;

protected:
    std::vector<Field> Fields() override;
    std::vector<Row> Rows() override;
};

// A 3 x 3 kernel blended with the identity by a strength, plus a bias.
class CConvolutionFilter : public CNativeFilter
{
    DECLARE_DYNAMIC(CConvolutionFilter)
public:
    CConvolutionFilter();
    BOOL IsConvolution() const override { return 1; }
    CEffect* Clone() const override { return CloneAs<CConvolutionFilter>(); }
    // The preset choice and the cells are rows of their own; a preset
    // chosen wins over the cells read with it.
    void BuildParameters() override;
    void FillPropertyList(CMotionScriptParmList* pList) override;
    SwfFilter MakeSwfFilter(float t) const override;

    // The preset choice (selecting the stored key's preset, else the first)
    // and its read-back: another preset's key brings its bias and cells.
    // TRUE when the key changed.
    void AddKernelChoiceParameter(int key, int id);
    BOOL ReadKernelChoiceParameter(CMotionScriptParmList* pList, int id);

    int m_nKernelKey = 3;
    int m_nStrength = 100;   // 0..100
    int m_nBias = 0;         // -255..255
    float m_Cells[9] = {0.045f, 0.122f, 0.045f, 0.122f, 0.332f, 0.122f, 0.045f, 0.122f, 0.045f};
    CString m_strStrengthSpread = kQxDefaultSpread;
    CString m_strBiasSpread = kQxDefaultSpread;

protected:
    std::vector<Field> Fields() override;
};
