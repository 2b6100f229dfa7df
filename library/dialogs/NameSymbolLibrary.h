// CNameSymbolLibrary: "Description of Symbol", the small dialog that names
// a library symbol. In an ActionScript 3 movie it also offers "Assign class
// name for ActionScript 3", which the caller reads to open the symbol's
// class details next; otherwise that box is hidden. Any name is taken, the
// empty one too: the caller decides what an empty name means.
#pragma once

#include "platform/Dialog.h"

class CNameSymbolLibrary : public CDialog
{
    DECLARE_DYNAMIC(CNameSymbolLibrary)
public:
    static constexpr UINT IDD = 4600;
    static constexpr UINT IDC_NAME = 1646;
    static constexpr UINT IDC_ASSIGN_CLASS = 30041;

    explicit CNameSymbolLibrary(const CString& name, CWnd* pParentWnd = nullptr);

    CString m_strName;
    int m_bAssignClass = 1;

protected:
    void BuildControls() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
};
