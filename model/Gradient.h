// CGradient: a linear or radial gradient fill: its bands (colour stops) and
// its placement on the shape's bounding box, expanded into four colour
// tables of 256 entries that the filler reads per pixel (made when first
// written, so that a gradient read with a project costs its bands only).
// The bands live inside the gradient (the first few in the object itself),
// not one heap object each. CGradientBand is one stop; CFilterGradientBand
// is the band of the gradient filters, written under other tags.
#pragma once

#include "platform/Collections.h"
#include "platform/Object.h"
#include "platform/WinTypes.h"

#include <memory>
#include <vector>

class CMarker;
class CZivProjectFile;
class ZivInStream;
class ZivOutStream;

class CGradientBand : public CObject
{
    DECLARE_DYNAMIC(CGradientBand)
public:
    CGradientBand() = default;
    ~CGradientBand() override = default;

    // The "$gbd$" record.
    virtual int Save(ZivOutStream& out, CZivProjectFile* pDoc);
    // Two further writers used by the filter bands; a plain band writes
    // nothing and succeeds.
    virtual int SaveSecond(ZivOutStream& out, CZivProjectFile* pDoc) { (void)out; (void)pDoc; return 1; }
    virtual int SaveThird(ZivOutStream& out, CZivProjectFile* pDoc) { (void)out; (void)pDoc; return 1; }
    // Reads the fields after the record tag.
    virtual int Load(ZivInStream& in, CZivProjectFile* pDoc, char* line);
    virtual CGradientBand* Clone() const;
    // A copy of the same class made in place (room of sizeof(CGradientBand),
    // suitably aligned); the caller ends its life with its destructor.
    virtual CGradientBand* CopyInto(void* place) const;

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
    int Save(ZivOutStream& out, CZivProjectFile* pDoc) override;        // "$fbd$"
    int SaveSecond(ZivOutStream& out, CZivProjectFile* pDoc) override;  // "$fbi$"
    int SaveThird(ZivOutStream& out, CZivProjectFile* pDoc) override;   // "$fbo$"
    CGradientBand* Clone() const override;
    CGradientBand* CopyInto(void* place) const override;
};

// The bands of a gradient. A band made by the list (a copy of its own class)
// lives in the list's room: the first kInline inside the list, the rest in
// one block that grows by doubling (its bands move then, as in a vector). A
// band handed over on the heap stays where it is, owned by the list.
class CGradientBandList
{
public:
    CGradientBandList() = default;
    CGradientBandList(const CGradientBandList& other);
    CGradientBandList& operator=(const CGradientBandList&) = delete;
    ~CGradientBandList() { RemoveAll(); }

    int GetSize() const { return m_nSize; }
    CGradientBand* GetAt(int index) const { return m_pBands[index]; }
    // Appends a copy of the band, of the band's own class, in the list's room.
    CGradientBand& Add(const CGradientBand& band);
    // Appends a band made with new (null adds none); the list deletes it.
    void Adopt(CGradientBand* pBand);
    void RemoveAll();

private:
    struct Slot
    {
        alignas(CGradientBand) unsigned char bytes[sizeof(CGradientBand)];
    };
    static constexpr int kInline = 4;
    // Room for one more band and its entry.
    void Grow();
    bool InRoom(const CGradientBand* p) const;

    Slot m_Inline[kInline];
    std::unique_ptr<Slot[]> m_pMore;
    int m_nSize = 0;
    int m_nCapacity = kInline;
    // Where each band lives; while the list holds kInline bands or fewer,
    // m_pBands is m_pInlineBands.
    CGradientBand* m_pInlineBands[kInline] = {};
    std::unique_ptr<CGradientBand*[]> m_pMoreBands;
    CGradientBand** m_pBands = m_pInlineBands;
};

class CGradientTable
{
public:
    int& operator[](int i) { return Data()[i]; }
    int operator[](int i) const { return m_pEntries ? m_pEntries[i] : 0; }
    operator int*() { return Data(); }
    operator const int*() const { return m_pEntries ? m_pEntries.get() : Zeros(); }
    // How many times the entries were handed out for writing.
    unsigned long long GetWriteCount() const { return m_nWrites; }

private:
    int* Data()
    {
        ++m_nWrites;
        if (!m_pEntries)
            m_pEntries = std::make_unique<int[]>(256);
        return m_pEntries.get();
    }
    static const int* Zeros();
    std::unique_ptr<int[]> m_pEntries;
    unsigned long long m_nWrites = 0;
};

class CGradient : public CObject
{
    DECLARE_DYNAMIC(CGradient)
public:
    CGradient();
    ~CGradient() override;

    // Appends a band made with new; the gradient owns it from then on.
    void AddBand(CGradientBand* pBand) { m_Bands.Adopt(pBand); }
    // Appends a band at its defaults and gives it for filling in.
    CGradientBand& NewBand() { return m_Bands.Add(CGradientBand()); }
    int GetBandCount() const { return m_Bands.GetSize(); }
    // The band, valid until a band is added or the gradient goes.
    CGradientBand* GetBand(int index) const { return m_Bands.GetAt(index); }

    // A new gradient with a clone of every band and the same placement; the
    // tables are not copied.
    CGradient* Clone() const;
    // Fills the four tables from the bands; a fade above 0 raises every
    // transparency towards 255. Entries that no band reaches (stops that
    // fall back or repeat, no stops at all) keep what they held. Built
    // again from the same bands and fade, with no table written in between,
    // the tables are left as they are.
    void BuildColorTable(int fade);
    // Whether BuildColorTable writes every entry of the tables.
    BOOL BuildCoversEveryEntry() const;
    // What a painter made of the tables (its own form of them, under its
    // own key), kept with the gradient: null once a table was written since
    // it was kept, or when it was kept under another key.
    // Gradients that took their tables from one another (TakeBuiltTables)
    // share what is kept, each while its own tables stay as they were
    // taken. Keys 0 .. kPaintFormKeys - 1 are kept side by side; others are
    // not kept.
    static constexpr int kPaintFormKeys = 4;
    std::shared_ptr<const void> GetPaintForm(int nKey) const;
    void KeepPaintForm(int nKey, std::shared_ptr<const void> pForm) const;
    // This gradient, with the same bands as the given one, takes its
    // built tables as they are (and what a painter keeps of them, now and
    // later) instead of building its own.
    void TakeBuiltTables(const CGradient& built);
    // The distance for a squared distance, from the radial look-up table.
    static int RadialIndex(int distanceSquared);

    // "$gra$" (a per-frame shape's gradient) or "$gsa$" (a gradient sample)
    // followed by the body; the bands follow as their own records.
    int SaveAsShapeGradient(ZivOutStream& out, CZivProjectFile* pDoc);
    int SaveAsSample(ZivOutStream& out, CZivProjectFile* pDoc);
    int SaveBody(ZivOutStream& out, CZivProjectFile* pDoc);
    // Reads the body after the record tag.
    int Load(ZivInStream& in, CZivProjectFile* pDoc, char* line);

    // Table entries, the index clamped to 0..255.
    int GetRed(int i) const { return m_Red[Clamp(i)]; }
    int GetGreen(int i) const { return m_Green[Clamp(i)]; }
    int GetBlue(int i) const { return m_Blue[Clamp(i)]; }
    int GetTransparency(int i) const { return m_Transparency[Clamp(i)]; }

    BOOL IsLinear() const { return m_bLinear; }
    void SetLinear(BOOL bLinear) { m_bLinear = bLinear; }
    // The rotation centre, as fractions of the bounds.
    void SetCenter(float x, float y) { m_fTranslateX = x; m_fTranslateY = y; }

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
    // Walks the bands as the table build does, giving each run of entries
    // that one band writes.
    template <class Run>
    void WalkBands(int fade, Run run) const;
    // What the tables were last built from, and the four tables' write
    // counts right after.
    struct BuiltBand
    {
        COLORREF cr;
        double fPosition;
        int nTransparency;
        bool operator==(const BuiltBand&) const = default;
    };
    bool IsBuiltFrom(int fade) const;
    unsigned long long TableWrites() const;

    CGradientBandList m_Bands;
    bool m_bBuilt = false;
    int m_nBuiltFade = 0;
    unsigned long long m_nBuiltWrites = 0;
    std::vector<BuiltBand> m_BuiltBands;
    // What painters made of one set of tables, shared by the gradients
    // holding those tables; a gradient reads it only while its tables'
    // write count is the one it had when it joined.
    struct PaintForms;
    std::shared_ptr<PaintForms> JoinedForms() const;
    mutable std::shared_ptr<PaintForms> m_pPaintForms;
    mutable unsigned long long m_nPaintFormWrites = 0;
};
