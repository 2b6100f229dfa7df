// CBaseParameterList and CMotionScriptParmList: the property lists of the
// effect parameters. Both construct and destroy as their bases; their own
// virtual operations do nothing until a list overrides them.
#pragma once

#include "panels/BasePropertyList.h"
#include "platform/String.h"

class CBaseParameterList : public CBasePropertyList
{
    DECLARE_DYNAMIC(CBaseParameterList)
public:
    // A row became the selected one.
    virtual void OnRowSelected(CObject* pRow) { (void)pRow; }
    // The width of the label column for a list width; left as it is.
    virtual void GetLabelWidth(int listWidth, int* pWidth) { (void)listWidth; (void)pWidth; }
};

class CMotionScriptParmList : public CBaseParameterList
{
    DECLARE_DYNAMIC(CMotionScriptParmList)
public:
    void OnRowSelected(CObject* pRow) override { (void)pRow; }
    // The text of the row of the parameter id; left as it is.
    virtual void GetTextById(int id, CString& text) { (void)id; (void)text; }
};
