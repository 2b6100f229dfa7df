// "Scripting": the font of the script editor (face, size, weight, italic,
// character set, chosen in the font chooser and described in a read-only
// box) and, for ActionScript 3 documents outside the two HTML5 levels, the
// six default imports of the document and its trace output switch.
#pragma once

#include "app/PreferencePages.h"

class CScriptingPage : public CPreferenceValuesPage
{
    DECLARE_DYNAMIC(CScriptingPage)
public:
    static constexpr UINT IDD = 4396;
    static constexpr UINT IDC_DESCRIPTION = 1591, IDC_FONT = 1592, IDC_IMPORTS = 30074, IDC_COMPONENTS = 1712,
                          IDC_CORE = 30076, IDC_MATH = 30080, IDC_DISPLAY = 30077, IDC_SKINS = 30079,
                          IDC_UI = 30078, IDC_OPTIONS = 30071, IDC_TRACE = 30085;

    CScriptingPage();

    void LoadFromWorkingCopy() override;

    // The description: face, ", ", the size, "points".
    CString m_strDescription;

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    // Sets the description and copies the font into the working copy.
    void Describe();
    void OnFont();
};
