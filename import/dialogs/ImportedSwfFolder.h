// The folder that receives the files an import extracts: "Folder for
// Imported Images and Sounds" of Import SWF, and, with its own template,
// caption and text, the folder of other imports' images. The edit holds the
// folder; "..." browses for one. OK takes the text as it stands.
#pragma once

#include "platform/Dialog.h"

class CImportedSwfFolder : public CDialog
{
    DECLARE_DYNAMIC(CImportedSwfFolder)
public:
    static constexpr UINT IDD = 4566;
    static constexpr UINT IDC_FOLDER = 1400;
    static constexpr UINT IDC_BROWSE = 1401;

    CImportedSwfFolder(const CString& folder, CWnd* pParent = nullptr);
    CImportedSwfFolder(UINT nIDTemplate, const CString& caption, const CString& text, const CString& folder,
                       CWnd* pParent = nullptr);

    CString m_strFolder;

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    CString m_strCaption;
    CString m_strText;
};
