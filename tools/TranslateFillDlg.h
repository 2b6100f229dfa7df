// CTranslateFillDlg: the fill editor's Translate Fill dialog. The author
// types how far the shown fill moves, horizontally and vertically, in the
// unit the dialog names beside each field ("pixels" for an image, the
// fraction of the object's box for a gradient); both are held to -2000 to
// 2000. The caller adds the two values to the fill's offsets after OK.
#pragma once

#include "platform/Dialog.h"

class CTranslateFillDlg : public CDialog
{
public:
    static constexpr UINT IDD = 4555;
    static constexpr UINT IDC_HORIZONTAL = 1732, IDC_VERTICAL = 1733, IDC_UNIT_HORIZONTAL = 1734,
                          IDC_UNIT_VERTICAL = 1735;

    CTranslateFillDlg(const CString& unit, CWnd* pParentWnd = nullptr);

    CString m_strUnitHorizontal, m_strUnitVertical;
    float m_fHorizontal = 0.0f, m_fVertical = 0.0f;

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
};
