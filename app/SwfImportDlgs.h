// The dialogs of Import SWF: the import mode with its options, and the
// folder that receives the files an import as an editable movie extracts
// (import/swf/ImportedSwfFolder.h).
#pragma once

#include "import/swf/ImportedSwfFolder.h"
#include "platform/Dialog.h"

// "Import SWF Flash Movie": how the SWF is imported. Only the editable
// movie is offered: the import as one object is not available, so its
// choice and options stay disabled.
class CImportSwfWarningsDlg : public CDialog
{
public:
    static constexpr UINT IDD = 4495;
    static constexpr UINT IDC_AS_OBJECT = 1721;
    static constexpr UINT IDC_AS_EDITABLE = 1722;
    static constexpr UINT IDC_OBJECT_OPTIONS = 1751;
    static constexpr UINT IDC_EDITABLE_OPTIONS = 1746;
    static constexpr UINT IDC_HELP_BUTTON = 1674;
    // "Context Help\importswfasshapes.htm"
    static constexpr UINT kHelpPage = 919;

    CImportSwfWarningsDlg(int mode, BOOL bUseSwfSize, CWnd* pParent = nullptr);

    int m_nMode;          // 0 as an object, 1 as an editable movie
    BOOL m_bUseSwfSize;   // "Use height and width of SWF"

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void UpdateOptionButtons();
};
