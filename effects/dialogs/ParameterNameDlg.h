// The dialogs that edit the texts around a parameter: "Name of Parameter"
// (name and description) and "Number Parameter" (name, description,
// minimum and maximum); and the name edit of a parameter that opens the
// one its kind uses.
#pragma once

#include "platform/Dialog.h"

class CParameter;

class CParameterNameDlg : public CDialog
{
    DECLARE_DYNAMIC(CParameterNameDlg)
public:
    static constexpr UINT IDD = 4438;
    static constexpr UINT IDC_NAME = 1646, IDC_DESCRIPTION = 1647;

    CParameterNameDlg(const CString& caption, const CString& name, const CString& description);

    CString m_strCaption;
    CString m_strName;
    CString m_strDescription;

    BOOL OnInitDialog() override;

protected:
    void BuildControls() override;
    void DoDataExchange(CDataExchange* pDX) override;
};

class CParmNumericName : public CDialog
{
    DECLARE_DYNAMIC(CParmNumericName)
public:
    static constexpr UINT IDD = 4440;
    static constexpr UINT IDC_NAME = 1646, IDC_DESCRIPTION = 1647, IDC_MIN = 1649, IDC_MAX = 1650;

    CParmNumericName(const CString& caption, const CString& name, const CString& description, const CString& minimum,
                     const CString& maximum, CWnd* pParent = nullptr);

    CString m_strCaption;
    CString m_strDescription;
    CString m_strName;
    CString m_strMax;
    CString m_strMin;

    BOOL OnInitDialog() override;

protected:
    void BuildControls() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void OnMaxChanged();
    void OnMinChanged();
    void OnMaxLeft();
    void OnMinLeft();
    // A bound that is not a number: the message, the box and the member emptied.
    void CheckBound(UINT nID, CString& member, const char* message);
};

// "Pass Parameters to SWF": the query string an embedded SWF object passes
// to the movie it loads. Empty, or beginning with "?".
class CPassParametersDlg : public CDialog
{
    DECLARE_DYNAMIC(CPassParametersDlg)
public:
    static constexpr UINT IDD = 4685;
    static constexpr UINT IDC_PARAMETERS = 1985;

    explicit CPassParametersDlg(const CString& parameters, CWnd* pParent = nullptr);

    CString m_strParameters;

protected:
    void BuildControls() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // A non-empty string must begin with "?"; else the message, and the
    // dialog stays open with the text as typed.
    void OnOK() override;
};

// Opens the parameter's name editor (the kind title as caption); TRUE when
// OK changed a text, or on OK with bForce. Cancel changes nothing and
// answers FALSE.
BOOL QxEditParameterName(CParameter* pParameter, BOOL bForce);
