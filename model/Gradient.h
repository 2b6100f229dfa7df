// CGradient: a linear or radial gradient fill: its bands (colour stops) and
// its placement on the shape's bounding box, expanded into four colour
// tables of 256 entries that the filler reads per pixel (made when first
// written, so that a gradient read with a project costs its bands only). CGradientBand is one
// stop; CFilterGradientBand is the band of the gradient filters, written
// under other tags.
#pragma once

#include "platform/Collections.h"
#include "platform/Object.h"
#include "platform/WinTypes.h"

#include <memory>

class CMarker;
class CZivDoc;
class ZivInStream;
class ZivOutStream;

class CGradientBand : public CObject
{
    DECLARE_DYNAMIC(CGradientBand)
public:
    CGradientBand() = default;
    ~CGradientBand() override = default;

    // The "$gbd$" record.
    virtual int Save(ZivOutStream& out, CZivDoc* pDoc);
    // Two further writers used by the filter bands; a plain band writes
    // nothing and succeeds.
    virtual int SaveSecond(ZivOutStream& out, CZivDoc* pDoc) { (void)out; (void)pDoc; return 1; }
    virtual int SaveThird(ZivOutStream& out, CZivDoc* pDoc) { (void)out; (void)pDoc; return 1; }
    // Reads the fields after the record tag.
    virtual int Load(ZivInStream& in, CZivDoc* pDoc, char* line);
    virtual CGradientBand* Clone() const;

    // The transparency as a percentage, as the gradient slider shows it.
    int GetTransparencyPercent() const { return static_cast<int>(m_nTransparency * 100 / 255.0 + 0.5); }
    // A new stop of the gradient slider with the band's colour, position
    // and transparency in percent; the caller owns it.
    CMarker* ToMarker() const;

    int m_nValid = 1;
    int m_nTransparency = 0;     // 0 opaque to 255 invisible ("$tra$")
    double m_fPosition = 0.0;    // 0 at the start, 1 at the end ("$pos$")
    COLORREF m_crColor = 0;      // ("$col$")

protected:
    int SaveWithTag(ZivOutStream& out, LPCTSTR tag, LPCTSTR className);
    void CopyTo(CGradientBand* pOther) const;
};

class CFilterGradientBand : public CGradientBand
{
    DECLARE_DYNAMIC(CFilterGradientBand)
public:
    int Save(ZivOutStream& out, CZivDoc* pDoc) override;        // "$fbd$"
    int SaveSecond(ZivOutStream& out, CZivDoc* pDoc) override;  // "$fbi$"
    int SaveThird(ZivOutStream& out, CZivDoc* pDoc) override;   // "$fbo$"
    CGradientBand* Clone() const override;
};

// One colour table of a gradient: 256 entries, held only once something
// writes them (a gradient read from a file or copied has none until it is
// painted); unwritten entries read 0.
class CGradientTable
{
public:
    int& operator[](int i) { return Data()[i]; }
    int operator[](int i) const { return m_pEntries ? m_pEntries[i] : 0; }
    operator int*() { return Data(); }
    operator const int*() const { return m_pEntries ? m_pEntries.get() : Zeros(); }

private:
    int* Data()
    {
        if (!m_pEntries)
            m_pEntries = std::make_unique<int[]>(256);
        return m_pEntries.get();
    }
    static const int* Zeros();
    std::unique_ptr<int[]> m_pEntries;
};

class CGradient : public CObject
{
    DECLARE_DYNAMIC(CGradient)
public:
    CGradient();
    ~CGradient() override;

    // Appends a band; the gradient owns it from then on.
    void AddBand(CGradientBand* pBand) { m_Bands.Add(pBand); }
    int GetBandCount() const { return m_Bands.GetSize(); }
    CGradientBand* GetBand(int index) const { return m_Bands.GetAt(index); }

    // A new gradient with a clone of every band and the same placement; the
    // tables are not copied.
    CGradient* Clone() const;
    // Fills the four tables from the bands; a fade above 0 raises every
    // transparency towards 255.
    void BuildColorTable(int fade);
    // The distance for a squared distance, from the radial look-up table.
    static int RadialIndex(int distanceSquared);

    // "$gra$" (a per-frame shape's gradient) or "$gsa$" (a gradient sample)
    // followed by the body; the bands follow as their own records.
    int SaveAsShapeGradient(ZivOutStream& out, CZivDoc* pDoc);
    int SaveAsSample(ZivOutStream& out, CZivDoc* pDoc);
    int SaveBody(ZivOutStream& out, CZivDoc* pDoc);
    // Reads the body after the record tag.
    int Load(ZivInStream& in, CZivDoc* pDoc, char* line);

    // Table entries, the index clamped to 0..255.
    int GetRed(int i) const { return m_Red[Clamp(i)]; }
    int GetGreen(int i) const { return m_Green[Clamp(i)]; }
    int GetBlue(int i) const { return m_Blue[Clamp(i)]; }
    int GetTransparency(int i) const { return m_Transparency[Clamp(i)]; }

    BOOL IsLinear() const { return m_bLinear; }
    void SetLinear(BOOL bLinear) { m_bLinear = bLinear; }
    // The rotation centre, as fractions of the bounds.
    void SetCenter(float x, float y) { m_fTranslateX = x; m_fTranslateY = y; }

    CTypedPtrArray<CObArray, CGradientBand*> m_Bands;
    int m_nValid;
    int m_bLinear;              // 1 linear, 0 radial ("$lin$")
    CGradientTable m_Red;
    CGradientTable m_Green;
    CGradientTable m_Blue;
    CGradientTable m_Transparency;
    float m_fScaleX;            // ("$gsx$")
    float m_fScaleY;            // ("$gsy$")
    float m_fRotateB;           // ("$grb$")
    float m_fRotateC;           // ("$grc$")
    float m_fTranslateX;        // fraction of the box width ("$gxt$")
    float m_fTranslateY;        // fraction of the box height ("$gyt$")

private:
    static int Clamp(int i) { return i < 0 ? 0 : (i > 255 ? 255 : i); }
};
