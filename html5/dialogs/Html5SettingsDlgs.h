// The "Html5 Export Settings" dialog of File > Export Settings at the HTML5
// levels, and the "Subdirectory" dialog that names the folder of the
// script, style and runtime files.
#pragma once

#include "platform/Dialog.h"

class CZivProject;

// The subfolder's name: one path component, never empty.
class CJavascriptSubdirectory : public CDialog
{
    DECLARE_DYNAMIC(CJavascriptSubdirectory)
public:
    static constexpr UINT IDD = 4810;
    static constexpr UINT IDC_NAME = 1646;

    explicit CJavascriptSubdirectory(const CString& name, CWnd* pParent = nullptr);

    CString m_strName;

protected:
    void BuildControls() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
};

class CHtml5ExportSettingsDlg : public CDialog
{
    DECLARE_DYNAMIC(CHtml5ExportSettingsDlg)
public:
    static constexpr UINT IDD = 4803;
    static constexpr UINT IDC_JAVASCRIPT_EXPORT = 30145, IDC_PRECISION = 30166, IDC_LIBRARY = 30139,
                          IDC_ONLOAD = 30158, IDC_SAME_FOLDER = 30031, IDC_SUBFOLDER = 30032,
                          IDC_SUBFOLDER_NAME = 30030, IDC_CHANGE = 30150, IDC_PRELOAD_IMAGES = 30161,
                          IDC_CENTER = 30168, IDC_ABSOLUTE = 30169, IDC_RESPONSIVE = 30221,
                          IDC_VIEWPORT = 30190, IDC_HELP_BUTTON = 1674;

    // On the project's values (the remembered subfolder name is changed in
    // the project at once); bJQueryMobile keeps the library and the onload
    // approach as they are.
    CHtml5ExportSettingsDlg(CZivProject& project, BOOL bJQueryMobile, CWnd* pParent = nullptr);
    // Stores the values back into the project after OK.
    void Apply(CZivProject& project) const;

    int m_nLibrary = 0;
    int m_nExport = 0;        // 0 a separate .js file, 1 embedded
    int m_nOnload = 0;
    int m_nPrecision = 0;
    int m_nUseSubdir = 1;
    CString m_strSubdir;
    int m_bPreloadImages = 1;
    int m_bCenter = 1;
    int m_bAbsolute = 1;
    int m_bResponsive = 0;
    int m_bViewport = 1;

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    void OnSameFolder();
    void OnSubfolder();
    void OnChange();
    void OnAbsolute();
    void OnResponsive();
    void OnHelp();
    void ShowSubfolder(BOOL bUse);
    // The canvas placements exclude each other: turning one on turns the
    // other off, with a message.
    void TogglePlacement(UINT nID, int& bValue, UINT nOtherID, int& bOther, const char* pszOther);

    CZivProject& m_project;
    BOOL m_bJQueryMobile;
};
