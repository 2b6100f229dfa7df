// CJQueryWidgetParameters: the settings of a jQuery Mobile widget of the
// HTML5 export, described per widget kind by a file of
// "Bin/Html5/JQuery Mobile Widgets" with help texts for its rows. The widget
// saves the pairs inside its own record ("$num$", count, pairs); reading
// them first gives the widget its parameters with their defaults.
#pragma once

#include "effects/described/MotionScriptParameters.h"

class CJQueryWidgetParameters : public CMotionScriptParameters
{
    DECLARE_DYNAMIC(CJQueryWidgetParameters)
public:
    CJQueryWidgetParameters() = default;
    explicit CJQueryWidgetParameters(LPCTSTR lpszName) : CMotionScriptParameters(lpszName) {}

    BOOL IsWidgetParameters() const { return 1; }
    void SetDescriptionFile(LPCTSTR lpszFile) { m_strFile = lpszFile; }
    void GetDescriptionPath(CString& path) const override;
    void GetShortName(CString& text) const override { text = m_strName; }
    CEffect* Clone() const override;
    int Save(ZivOutStream& out, CZivProjectFile* pDoc) override;
    int Load(ZivInStream& in, CZivProjectFile* pDoc, char* line) override;
    // The description is read once; the values start from its defaults.
    void LoadParameterDescription(const CMotionScriptParameters* pSource = nullptr) override;
    // The name, after the description's defaults are read; 0 for a
    // malformed description.
    int GetWidgetName(CString& name);

protected:
    BOOL ReadsHelp() const override { return 1; }
    BOOL TakesSourceValues() const override { return 0; }

private:
    CString m_strFile;
};
