// The four single-colour native filters: drop shadow, blur, glow and bevel.
// Each keeps its values as integers (colours 0xRRGGBB, alphas 0..255, angles
// in degrees, extents and distances in pixels, strength in percent, quality
// 0 low to 2 high) with a spread per animated value, and writes the FILTER
// record of its kind.
#pragma once

#include "effects/filters/FilterEffectV8.h"

// What the four have in common: the two blur extents with their spreads
// and the quality.
class CBlurredFilter : public CFilterEffectV8
{
    DECLARE_DYNAMIC(CBlurredFilter)
public:
    int m_nBlurX = 5;
    int m_nBlurY = 5;
    int m_nQuality = 0;
    CString m_strBlurXSpread = kQxDefaultSpread;
    CString m_strBlurYSpread = kQxDefaultSpread;

protected:
    // The extents' rows, their values back, and their values at t.
    void AddBlurRows();
    void ReadBlurRows(CMotionScriptParmList* pList);
    double BlurXAt(float t) const { return SpreadValue(m_nBlurX, m_strBlurXSpread, t); }
    double BlurYAt(float t) const { return SpreadValue(m_nBlurY, m_strBlurYSpread, t); }
    void CopyBlurTo(CBlurredFilter& other) const;
};

class CDropShadowFilter : public CBlurredFilter
{
    DECLARE_DYNAMIC(CDropShadowFilter)
public:
    BOOL IsDropShadow() const override { return 1; }
    BOOL IsAnimated() const override;
    CEffect* Clone() const override;
    void CopyTo(CEffect* pOther) const override;
    void GetDescription(CString& text) const override;
    void GetShortName(CString& text) const override;
    int Save(ZivOutStream& out, CZivDoc* pDoc) override;
    int Load(ZivInStream& in, CZivDoc* pDoc, char* line) override;
    void BuildParameters() override;
    void FillPropertyList(CMotionScriptParmList* pList) override;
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
};

class CBlurFilter : public CBlurredFilter
{
    DECLARE_DYNAMIC(CBlurFilter)
public:
    BOOL IsBlur() const override { return 1; }
    BOOL IsAnimated() const override;
    CEffect* Clone() const override;
    void CopyTo(CEffect* pOther) const override;
    void GetDescription(CString& text) const override;
    void GetShortName(CString& text) const override;
    int Save(ZivOutStream& out, CZivDoc* pDoc) override;
    int Load(ZivInStream& in, CZivDoc* pDoc, char* line) override;
    void BuildParameters() override;
    void FillPropertyList(CMotionScriptParmList* pList) override;
    SwfFilter MakeSwfFilter(float t) const override;
};

class CGlowFilter : public CBlurredFilter
{
    DECLARE_DYNAMIC(CGlowFilter)
public:
    BOOL IsGlow() const override { return 1; }
    BOOL IsAnimated() const override;
    CEffect* Clone() const override;
    void CopyTo(CEffect* pOther) const override;
    void GetDescription(CString& text) const override;
    void GetShortName(CString& text) const override;
    int Save(ZivOutStream& out, CZivDoc* pDoc) override;
    int Load(ZivInStream& in, CZivDoc* pDoc, char* line) override;
    void BuildParameters() override;
    void FillPropertyList(CMotionScriptParmList* pList) override;
    SwfFilter MakeSwfFilter(float t) const override;

    int m_nColor = 0xFF0000;
    int m_nAlpha = 127;
    int m_nStrength = 100;
    int m_nObjectArea = 1;
    int m_nKnockout = 0;
    CString m_strAlphaSpread = kQxDefaultSpread;
};

class CBevelFilter : public CBlurredFilter
{
    DECLARE_DYNAMIC(CBevelFilter)
public:
    BOOL IsBevel() const override { return 1; }
    BOOL IsAnimated() const override;
    CEffect* Clone() const override;
    void CopyTo(CEffect* pOther) const override;
    void GetDescription(CString& text) const override;
    void GetShortName(CString& text) const override;
    int Save(ZivOutStream& out, CZivDoc* pDoc) override;
    int Load(ZivInStream& in, CZivDoc* pDoc, char* line) override;
    void BuildParameters() override;
    void FillPropertyList(CMotionScriptParmList* pList) override;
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
};

// The gradient glow and the gradient bevel: twins whose colour is the band
// list, differing in their name, record tag, FilterID, defaults and one
// ratio rule (the bevel never writes the ratio 127).
class CGradientFilter : public CFilterEffectV8
{
    DECLARE_DYNAMIC(CGradientFilter)
public:
    BOOL IsAnimated() const override;
    void CopyTo(CEffect* pOther) const override;
    void GetDescription(CString& text) const override;
    void GetShortName(CString& text) const override;
    int Save(ZivOutStream& out, CZivDoc* pDoc) override;
    int Load(ZivInStream& in, CZivDoc* pDoc, char* line) override;
    void BuildParameters() override;
    void FillPropertyList(CMotionScriptParmList* pList) override;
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
    struct Kind
    {
        UINT nameId;
        const char* recordTag;
        const char* className;
        BOOL bBevel;   // FilterID 7, else 4
    };

protected:
    explicit CGradientFilter(const Kind& kind) : m_Kind(kind) {}

private:
    const Kind& m_Kind;
};

class CGradientGlowFilter : public CGradientFilter
{
    DECLARE_DYNAMIC(CGradientGlowFilter)
public:
    CGradientGlowFilter();
    BOOL IsGradientGlow() const override { return 1; }
    CEffect* Clone() const override;
};

class CGradientBevelFilter : public CGradientFilter
{
    DECLARE_DYNAMIC(CGradientBevelFilter)
public:
    CGradientBevelFilter();
    BOOL IsGradientBevel() const override { return 1; }
    CEffect* Clone() const override;
};

// The colour-matrix filter: hue, saturation, brightness and contrast made
// into one 4 x 5 matrix for each record.
class CAdjustColorFilter : public CFilterEffectV8
{
    DECLARE_DYNAMIC(CAdjustColorFilter)
public:
    BOOL IsAdjustColor() const override { return 1; }
    BOOL IsAnimated() const override;
    CEffect* Clone() const override;
    void CopyTo(CEffect* pOther) const override;
    void GetDescription(CString& text) const override;
    void GetShortName(CString& text) const override;
    int Save(ZivOutStream& out, CZivDoc* pDoc) override;
    int Load(ZivInStream& in, CZivDoc* pDoc, char* line) override;
    void BuildParameters() override;
    void FillPropertyList(CMotionScriptParmList* pList) override;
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
};

// A 3 x 3 kernel blended with the identity by a strength, plus a bias.
class CConvolutionFilter : public CFilterEffectV8
{
    DECLARE_DYNAMIC(CConvolutionFilter)
public:
    BOOL IsConvolution() const override { return 1; }
    BOOL IsAnimated() const override;
    CEffect* Clone() const override;
    void CopyTo(CEffect* pOther) const override;
    void GetDescription(CString& text) const override;
    void GetShortName(CString& text) const override;
    int Save(ZivOutStream& out, CZivDoc* pDoc) override;
    int Load(ZivInStream& in, CZivDoc* pDoc, char* line) override;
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
};
