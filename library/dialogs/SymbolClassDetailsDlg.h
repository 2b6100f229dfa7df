// CSymbolClassDetailsDlg: "Class Name", where the author sets how one library
// asset of an ActionScript 3 movie is exported as a class: its class name,
// its base class, whether it is included in the export and, for clips and
// buttons, its export order. The ActionScript 1 linkage identifier is shown,
// not edited. The dialog edits copies; after OK the caller reads them back,
// checks the class name against the other assets of its list and stores them.
//
// OK refuses a class name or base class with a blank in it, an empty one,
// and a class name that an object on the stage bears as its instance name.
// Each asset kind is a subclass that fills the base-class choice with the
// kind's classes: CFontClassDetailsDlg for library fonts,
// CMovieClassDetailsDlg and CButtonClassDetailsDlg for clips and buttons.
#pragma once

#include "platform/Dialog.h"

#include <initializer_list>

class CSymbolClassDetailsDlg : public CDialog
{
    DECLARE_DYNAMIC(CSymbolClassDetailsDlg)
public:
    static constexpr UINT IDD = 4712;
    static constexpr UINT IDC_CLASS = 30042;
    static constexpr UINT IDC_INCLUDE = 30044;
    static constexpr UINT IDC_LINKAGE = 30045;
    static constexpr UINT IDC_BASE = 30046;
    static constexpr UINT IDC_ORDER = 30060;
    static constexpr UINT IDC_ORDER_LABEL = 30061;
    static constexpr UINT kSpaceMessageId = 3883;
    static constexpr UINT kInstanceNameMessageId = 3972;

    CSymbolClassDetailsDlg(const CString& linkage, const CString& className, const CString& baseClass,
                           int nExportOrder, BOOL bInclude, CWnd* pParentWnd = nullptr);

    int m_bIncludeInExport;
    CString m_strClassName;
    CString m_strLinkage;
    CString m_strBaseClass;
    int m_nExportOrder;   // 0 export at beginning, 1 export when needed

protected:
    void BuildControls() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    // A kind's opening: the default base class for an empty one, the
    // offered base classes in order with the stored one chosen, and the
    // export order shown or hidden.
    void InitKind(const char* pszDefaultBase, std::initializer_list<const char*> offered, BOOL bShowOrder);
};

class CFontClassDetailsDlg : public CSymbolClassDetailsDlg
{
    DECLARE_DYNAMIC(CFontClassDetailsDlg)
public:
    using CSymbolClassDetailsDlg::CSymbolClassDetailsDlg;

protected:
    BOOL OnInitDialog() override;
};

// The clip and button kinds: the export order is shown.
class CMovieClassDetailsDlg : public CSymbolClassDetailsDlg
{
    DECLARE_DYNAMIC(CMovieClassDetailsDlg)
public:
    using CSymbolClassDetailsDlg::CSymbolClassDetailsDlg;

protected:
    BOOL OnInitDialog() override;
};

class CButtonClassDetailsDlg : public CSymbolClassDetailsDlg
{
    DECLARE_DYNAMIC(CButtonClassDetailsDlg)
public:
    using CSymbolClassDetailsDlg::CSymbolClassDetailsDlg;

protected:
    BOOL OnInitDialog() override;
};

// The kinds without an export order: library bitmaps, binary data and sounds.
class CBitmapClassDetailsDlg : public CSymbolClassDetailsDlg
{
    DECLARE_DYNAMIC(CBitmapClassDetailsDlg)
public:
    using CSymbolClassDetailsDlg::CSymbolClassDetailsDlg;

protected:
    BOOL OnInitDialog() override;
};

class CBinaryClassDetailsDlg : public CSymbolClassDetailsDlg
{
    DECLARE_DYNAMIC(CBinaryClassDetailsDlg)
public:
    using CSymbolClassDetailsDlg::CSymbolClassDetailsDlg;

protected:
    BOOL OnInitDialog() override;
};

class CSoundClassDetailsDlg : public CSymbolClassDetailsDlg
{
    DECLARE_DYNAMIC(CSoundClassDetailsDlg)
public:
    using CSymbolClassDetailsDlg::CSymbolClassDetailsDlg;

protected:
    BOOL OnInitDialog() override;
};
