// CFilterEffectV10 and its eleven filters: the pixel filters that exist only
// in ActionScript 3 movies for player version 10. They write no record into
// the SWF file: the object's generated class constructs, at run time, one
// object of a class of the package qx.filters per filter (the classes are
// compiled into the movie from "Bin/AS3/Classes/qx/filters") and adds it to
// the object's filter list.
//
// Each filter describes its values once (QxFilterValueV10): kind, record
// tag, row title and range, and where the value goes in the constructor's
// arguments. The base walks that description for the rows, the project
// record, copying, the ActionScript statement and the AVM2 construct
// sequence, so a filter class only says what it holds.
#pragma once

#include "effects/MotionScriptEffect.h"

#include <vector>

class CAbcModule;
class CMotionScriptParmList;
class ZivInStream;
class ZivOutStream;

// What a value is, which also decides its row, its record line and its
// argument.
enum class QxFilterValueKind
{
    Integer,     // an integer row within its range; "%d"
    YesNo,       // 0 or 1 on a "no"/"yes" row; "%d"
    FalseTrue,   // 0 or 1 on a "false"/"true" row; the argument true/false
    Halftone,    // the dither matrix's choice index; passed as index + 1
    Colour,      // 0xRRGGBB on a colour row; "%d"
    Real,        // a real row within its range, printed with its format
};

// How an integer argument is pushed in the construct sequence.
enum class QxFilterPush
{
    Byte,       // pushbyte, the value as it stands
    Shortest,   // the shortest push of the integer (CFilterEffectV10::PushInteger)
    Int,        // pushint whatever its size
};

struct QxFilterValueV10
{
    QxFilterValueKind kind;
    const char* tag;        // record tag
    int rowId;              // row title's string-table id
    double least, most;     // row range (integers and reals)
    const char* format;     // the printf format of a real
    int argument;           // position among the constructor's arguments
    int row;                // position among the rows
    QxFilterPush push;      // integers' push
    int* pInt;              // the value: one of these two is set
    float* pReal;
};

class CFilterEffectV10 : public CMotionScriptEffect
{
    DECLARE_DYNAMIC(CFilterEffectV10)
public:
    CFilterEffectV10() = default;
    ~CFilterEffectV10() override = default;

    BOOL IsMotionScript() const override { return 0; }
    BOOL IsFilterV10() const override { return 1; }
    int GetMinPlayerVersion() const override { return 10; }
    BOOL HasParameters() const override { return 1; }

    // The kinds the movie build tells apart: the fractional clone (zoom)
    // and the vignette need the size of the object they filter.
    virtual BOOL IsZoomFilter() const { return 0; }
    virtual BOOL IsVignetFilter() const { return 0; }
    BOOL WantsObjectSize() const { return IsZoomFilter() || IsVignetFilter(); }

    // The runtime class of the package qx.filters ("PosterizeFilter").
    void GetAS3ClassName(CString& name) const { name = m_strAS3Class; }
    // The constructor's argument count, which is the count of values.
    int GetAS3ArgumentCount() const;
    // "filter = new PosterizeFilter(8, 8, 4); " and a CR LF.
    void WriteAS3Source(CString& text) const;
    // The new filter object alone: "new PosterizeFilter(8, 8, 4)".
    void WriteAS3Expression(CString& text) const;
    // findpropstrict, one push per argument, constructprop.
    void WriteAS3Construct(CAbcModule& writer) const;
    // The shortest push of an integer: pushbyte 0..127, pushshort within
    // 32763 of 0, pushint within 1073760808 of 0, else pushdouble.
    static void PushInteger(CAbcModule& writer, int value);

    // Rows, copying, record.
    void BuildParameters() override;
    void FillPropertyList(CMotionScriptParmList* pList) override;
    void CopyTo(CEffect* pOther) const override;
    void GetDescription(CString& text) const override;
    void GetShortName(CString& text) const override;
    int Save(ZivOutStream& out, CZivProjectFile* pDoc) override;
    // Values read are kept within their rows; a switch of the chroma key
    // other than 0 or 1 fails the read.
    int Load(ZivInStream& in, CZivProjectFile* pDoc, char* line) override;

    // The record's class tag and the class's own name in messages.
    const char* GetRecordTag() const { return m_pRecordTag; }

protected:
    // Sets the identity: display-name id, runtime class, record tag and
    // the class name the record messages show.
    void SetIdentity(int nameId, const char* as3Class, const char* recordTag, const char* className);
    // The values in record order, pointing into this filter.
    virtual std::vector<QxFilterValueV10> Values() = 0;
    std::vector<QxFilterValueV10> Values() const { return const_cast<CFilterEffectV10*>(this)->Values(); }

private:
    CString m_strAS3Class;
    const char* m_pRecordTag = "";
    const char* m_pClassName = "";
};

// The eleven filters. Each holds its values with their defaults.
#define QX_FILTER_V10_CLASS(Class)                                                                                    \
    DECLARE_DYNAMIC(Class)                                                                                            \
public:                                                                                                               \
    Class();                                                                                                          \
    CEffect* Clone() const override;                                                                                  \
                                                                                                                      \
protected:                                                                                                            \
    std::vector<QxFilterValueV10> Values() override;                                                                  \
                                                                                                                      \
public:

class CDesaturationFilter : public CFilterEffectV10
{
    QX_FILTER_V10_CLASS(CDesaturationFilter)
    float m_fStrength = 1.0f;
};

class CHalftoneFilter : public CFilterEffectV10
{
    QX_FILTER_V10_CLASS(CHalftoneFilter)
    int m_nDither = 1;
};

class CPosterizeFilter : public CFilterEffectV10
{
    QX_FILTER_V10_CLASS(CPosterizeFilter)
    int m_nRedLevels = 8;
    int m_nGreenLevels = 8;
    int m_nBlueLevels = 4;
};

class CReflectionFilter : public CFilterEffectV10
{
    QX_FILTER_V10_CLASS(CReflectionFilter)
    int m_nStartLine = 128;
    int m_nLines = 64;
    float m_fMaxAlpha = 0.4f;
};

class CScanLinesFilter : public CFilterEffectV10
{
    QX_FILTER_V10_CLASS(CScanLinesFilter)
    int m_nVertical = 0;
    float m_fStrength = 0.5f;
};

class CSharpenFilter : public CFilterEffectV10
{
    QX_FILTER_V10_CLASS(CSharpenFilter)
    float m_fStrength = 0.25f;
};

class CSketchFilter : public CFilterEffectV10
{
    QX_FILTER_V10_CLASS(CSketchFilter)
    int m_nToning = 5;
    int m_nSharpness = 2;
    float m_fStrength = 0.5f;
    float m_fDarkness = 3.0f;
};

class CTritoneFilter : public CFilterEffectV10
{
    QX_FILTER_V10_CLASS(CTritoneFilter)
    int m_nHighlights = 0xFFFFFF;
    int m_nMidtones = 0x808080;
    int m_nShadows = 0x000000;
    float m_fMidpoint = 0.5f;
    float m_fBlend = 0.0f;
};

class CVignetFilter : public CFilterEffectV10
{
    QX_FILTER_V10_CLASS(CVignetFilter)
    BOOL IsVignetFilter() const override { return 1; }
    float m_fStrength = 1.0f;
};

class CZoomFilter : public CFilterEffectV10
{
    QX_FILTER_V10_CLASS(CZoomFilter)
    BOOL IsZoomFilter() const override { return 1; }
    float m_fFraction = 0.33f;
};

class CKeyFilter : public CFilterEffectV10
{
    QX_FILTER_V10_CLASS(CKeyFilter)
    int m_nPreBlur = 1;
    int m_nInvertMask = 0;
    int m_nKeyColor = 0x00FF00;
    float m_fChromaTolerance = 0.4f;
    float m_fLumaTolerance = 1.0f;
    float m_fToleranceRange = 0.0f;
};

#undef QX_FILTER_V10_CLASS

// The version-10 filters of a definition in the movie's ActionScript 3.
// Source: the statements of each filter in list order, whether it wants the
// object's size (the instance-class writers add the size lines). Code: the
// block of a generated constructor, which takes the object's filters into
// local 1, appends one new filter object per filter (local 2; a fractional
// clone or vignette is given the object's width and height, or asked to
// measure the object when both are 0) and sets the list back; it answers
// the largest argument count, for the method's stack. Nothing for a
// definition without such filters. A compiled constructor, whose low
// locals are its own, names two free ones for the list and the filter.
// An object that carries native filters as well has its filter list set
// anew by each placement that writes them: the block then hands its list
// to the runtime's FilterKeeper, which puts the version-10 filters back
// behind the native ones after every such placement.
struct QxAS3FilterSource;
void QxAppendAS3FilterSources(const class CShapeParent& def, std::vector<QxAS3FilterSource>& out);
int QxWriteAS3FiltersBlock(CAbcModule& writer, const class CShapeParent& def, float width, float height,
                           int listLocal = 1, int filterLocal = 2);
// The count of native (version-8) filters of a definition.
int QxNativeFilterCount(const class CShapeParent& def);
// The runtime class that keeps an object's version-10 filters behind its
// native ones, in the package of the filters.
extern const char* const kQxFilterKeeperClass;
// The frame-script statement that gives a dynamic text its version-10
// filters, sized on the text, kept behind its native ones; the same list
// however often the frame runs. Empty for a text without such filters.
CString QxAS3TextFieldFiltersStatement(const class CShapeParent& field, const CString& fieldExpression);

// A new filter of the kind whose menu entry or record tag is given (the
// display-name id, or the class tag such as "$pzf$"); none for others.
CFilterEffectV10* QxNewFilterV10ByName(int nameId);
CFilterEffectV10* QxNewFilterV10ByTag(const char* tag);
// The display-name ids of the eleven, in the order of the add menu.
const std::vector<int>& QxFilterV10NameIds();
