// The "SVG Export" dialog of File > Export/Publish Movie > As SVG: which
// shapes of the current frame the SVG file gets. After OK the caller reads
// m_nScope: 0 the selected shapes, 1 all shapes. A click on a radio button
// sets the scope at once.
#pragma once

#include "platform/Dialog.h"

class CSvgOptionsDlg : public CDialog
{
    DECLARE_DYNAMIC(CSvgOptionsDlg)
public:
    static constexpr UINT IDD = 4517;
    static constexpr UINT IDC_SELECTED = 1694, IDC_ALL = 1615, IDC_HELP_BUTTON = 1674;

    explicit CSvgOptionsDlg(CWnd* pParent = nullptr);

    int m_nScope = 0;

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;

private:
    void OnSelected();
    void OnAll();
};
