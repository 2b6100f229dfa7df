// The parameter lists of the effect dialogs. The effects read their edited
// rows back through the look-ups by parameter id (a parameter's title id,
// or a described effect's ordinal plus 1): each walks every row and the
// last row of the id wins, except FindRowByParameterId, which gives the
// first; with no row of the id the target is left as it is.
//
// The label column's share of the list's width: 65% in the motion-script
// and script-library lists, 35% in the filter lists (whose spread column
// starts at 65%), 45% in the CSS3 lists, 55% in the Textillate lists.
#pragma once

#include "effects/BaseParameterList.h"

class CMotionScriptParmList : public CBaseParameterList
{
    DECLARE_DYNAMIC(CMotionScriptParmList)
public:
    void GetLabelWidth(int listWidth, int* pWidth) override { *pWidth = static_cast<int>(0.65 * listWidth); }

    // A choice row's index, an integer row's value, -1 for other rows.
    virtual void GetValueById(int id, int* pValue);
    // The value text; a choice row's choice text.
    virtual void GetTextById(int id, CString* pText);
    // The reported value: "true"/"false" or "1"/"0" for boolean rows, a
    // choice row's index in decimal, the value text otherwise.
    virtual void GetReportedTextById(int id, CString* pText);
    // The spread text: the filter list's only.
    virtual void GetSpreadById(int id, CString* pText) { (void)id; (void)pText; }
    // The value of the selected choice of the last choice row of the id;
    // FALSE when there is none.
    BOOL GetChoiceValueById(int id, int* pValue);
    CParameterRow* FindRowByParameterId(int id) const;

protected:
    // Calls f with every row whose parameter has the id, in order.
    template <typename F>
    void ForEachRowOf(int id, F f) const;
};

// The version-8 filters: a third column shows how a value spreads over the
// frames, with a button that opens the spread editor.
class CFilterEffectParmList : public CMotionScriptParmList
{
    DECLARE_DYNAMIC(CFilterEffectParmList)
public:
    void GetLabelWidth(int listWidth, int* pWidth) override { *pWidth = static_cast<int>(0.35 * listWidth); }
    int GetSpreadColumn() const override;
    BOOL HasSpreadColumn() const override { return TRUE; }
    void GetSpreadById(int id, CString* pText) override;
    void RequestRebuild() override;

private:
    mutable int m_nSpreadX = 0;
};

class CFilterEffectParmListV10 : public CMotionScriptParmList
{
    DECLARE_DYNAMIC(CFilterEffectParmListV10)
public:
    void GetLabelWidth(int listWidth, int* pWidth) override { *pWidth = static_cast<int>(0.35 * listWidth); }
    void RequestRebuild() override;
};

class CCSSEffectBaseParmList : public CMotionScriptParmList
{
    DECLARE_DYNAMIC(CCSSEffectBaseParmList)
public:
    void GetLabelWidth(int listWidth, int* pWidth) override { *pWidth = static_cast<int>(0.45 * listWidth); }
};

class CCSSEffectParmList : public CCSSEffectBaseParmList
{
    DECLARE_DYNAMIC(CCSSEffectParmList)
public:
    void RequestRebuild() override;
};

// The Textillate in, out and options pages.
class CTextillateParmList : public CCSSEffectBaseParmList
{
    DECLARE_DYNAMIC(CTextillateParmList)
public:
    void GetLabelWidth(int listWidth, int* pWidth) override { *pWidth = static_cast<int>(0.55 * listWidth); }
    void RequestRebuild() override;
};

class CTextillateInParmList : public CTextillateParmList
{
    DECLARE_DYNAMIC(CTextillateInParmList)
};

class CTextillateOutParmList : public CTextillateParmList
{
    DECLARE_DYNAMIC(CTextillateOutParmList)
};

class CTextillateOptionsParmList : public CTextillateParmList
{
    DECLARE_DYNAMIC(CTextillateOptionsParmList)
};
