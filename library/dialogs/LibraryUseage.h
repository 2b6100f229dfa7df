// CLibraryUseage: "Useage", the read-only list of the places where a library
// symbol is used, one path a line ("Main Movie/mc1/btn2 Over"), sorted. The
// lines are the caller's and must outlive the dialog. It closes with its
// close box, Enter or Escape.
#pragma once

#include "platform/Dialog.h"

#include <vector>

class CLibraryUseage : public CDialog
{
    DECLARE_DYNAMIC(CLibraryUseage)
public:
    static constexpr UINT IDD = 4602;
    static constexpr UINT IDC_LIST = 1820;

    explicit CLibraryUseage(const std::vector<CString>* pLines, CWnd* pParentWnd = nullptr);

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;

private:
    const std::vector<CString>* m_pLines;   // not owned
};
