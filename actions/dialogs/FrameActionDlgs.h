// The edit dialogs of the frame actions whose values are more than a target
// frame or a URL: define movie, FS command, load movie, load dynamic text,
// send variables, set dynamic text and unload movie. Each is constructed
// with the action's values and, after OK, holds the edited ones; the action
// compares and copies them back. Texts of any length come back whole. They
// share OK, Cancel and the help button with the button action dialogs
// (CActionDlgBase).
#pragma once

#include "actions/dialogs/ButtonActionDlgs.h"

// The QuickTime movie of a frame: its URL and layer (0 "Top", 1 "Bottom";
// -1 when neither is chosen).
class CDefineMovieDlg : public CActionDlgBase
{
    DECLARE_DYNAMIC(CDefineMovieDlg)
public:
    static constexpr UINT IDD = 453, IDC_URL = 1189, IDC_TOP = 1362, IDC_BOTTOM = 1363;
    CDefineMovieDlg(const CString& url, int layer, CWnd* pParent = nullptr);

    CString m_URL;
    int m_Layer;

protected:
    void BuildControls() override;
    void DoDataExchange(CDataExchange* pDX) override;
};

// "FS Command": the command (an empty one opens as "FScommand:") and its arguments.
class CFSCommandDlg : public CActionDlgBase
{
    DECLARE_DYNAMIC(CFSCommandDlg)
public:
    static constexpr UINT IDD = 404, IDC_COMMAND = 1349, IDC_ARGUMENTS = 546;
    CFSCommandDlg(const CString& command, const CString& arguments, CWnd* pParent = nullptr);

    CString m_Command;
    CString m_Arguments;

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
};

// "Load Movie": the movie's URL and the level, 0 to 100.
class CLoadMovieDlg : public CActionDlgBase
{
    DECLARE_DYNAMIC(CLoadMovieDlg)
public:
    static constexpr UINT IDD = 348, IDC_URL = 1233, IDC_LEVEL = 1234;
    static constexpr UINT kHelpString = 871;   // "Context Help\loadmovie.htm"
    CLoadMovieDlg(const CString& url, int level, CWnd* pParent = nullptr);

    CString m_URL;
    int m_Level;

protected:
    void BuildControls() override;
    void DoDataExchange(CDataExchange* pDX) override;
};

// "Load Dynamic Text": the text file.
class CLoadVariablesDlg : public CActionDlgBase
{
    DECLARE_DYNAMIC(CLoadVariablesDlg)
public:
    static constexpr UINT IDD = 4304, IDC_URL = 1189;
    static constexpr UINT kHelpString = 6081;   // "Context Help\loaddynamictext.htm"
    explicit CLoadVariablesDlg(const CString& url, CWnd* pParent = nullptr);

    CString m_URL;

protected:
    void BuildControls() override;
    void DoDataExchange(CDataExchange* pDX) override;
};

// "Send Variables": the URL, the target window and the method (0 POST, 1 GET).
class CSendVariablesDlg : public CActionDlgBase
{
    DECLARE_DYNAMIC(CSendVariablesDlg)
public:
    static constexpr UINT IDD = 4297, IDC_URL = 1405, IDC_TARGET = 1194, IDC_METHOD = 1406;
    CSendVariablesDlg(const CString& url, const CString& target, int method, CWnd* pParent = nullptr);

    CString m_URL;
    CString m_Target;
    int m_Method;

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnMethodChange();
};

// "Set Dynamic Text": the text and the text field it goes into.
class CSetDynamicTextDlg : public CActionDlgBase
{
    DECLARE_DYNAMIC(CSetDynamicTextDlg)
public:
    static constexpr UINT IDD = 4295, IDC_OBJECT = CTextFieldChooser::IDC_OBJECT, IDC_TEXT = 1403,
                          IDC_NO_DEFAULT = 1182;
    CSetDynamicTextDlg(const CString& text, const CString& objectName, CWnd* pParent = nullptr);

    CString m_Text;
    CString m_ObjectName;
    CString m_VariableName;
    BOOL FieldFound() const { return m_chooser.FieldFound(); }

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnObjectChosen();

private:
    CTextFieldChooser m_chooser;
};

// "Unload Movie": the level, 0 to 100.
class CUnloadMovieDlg : public CActionDlgBase
{
    DECLARE_DYNAMIC(CUnloadMovieDlg)
public:
    static constexpr UINT IDD = 349, IDC_LEVEL = 1234;
    explicit CUnloadMovieDlg(int level, CWnd* pParent = nullptr);

    int m_Level;

protected:
    void BuildControls() override;
    void DoDataExchange(CDataExchange* pDX) override;
};
