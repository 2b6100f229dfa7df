// The HTML5 levels' dialogs that hand the author code and file lists to
// copy: "Copy/Paste Html5 Code" (As Html5 Code...) writes the page's code
// into the preview folder and shows it with the files to upload, and
// "Required Files for Server" (List Files to Upload...) shows those files
// alone. Both copy their boxes to the clipboard; callers run them modally
// and ignore the result.
#pragma once

#include "common/FillOnceDialog.h"
#include "platform/Dialog.h"
#include "platform/String.h"

class CZivProject;

class CAddHtml5Code : public CFillOnceDialog
{
    DECLARE_DYNAMIC(CAddHtml5Code)
public:
    static constexpr UINT IDD = 4778;
    static constexpr UINT IDC_CODE = 1613, IDC_COPY_CODE = 1768, IDC_OPTIONS = 1746, IDC_FILES = 30049,
                          IDC_COPY_FILES = 30050, IDC_BASE_FOLDER = 30157, IDC_HELP_BUTTON = 1674;
    static constexpr UINT kFillDelay = 200;     // milliseconds
    static constexpr int kTypingLimit = 50000;  // characters the author may type into the code box

    // folder: where the page is written (the program's preview folder);
    // name: the project's name, which names the page's script and style
    // files (empty for a project never saved: a placeholder names them).
    CAddHtml5Code(CZivProject& project, const CString& folder, CWnd* pParent = nullptr,
                  const CString& name = CString());

    const CString& GetCode() const { return m_strCode; }

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    // The page's code, then the files to upload.
    void Fill() override;

private:
    // Writes the page (and its separate script file) and shows its code.
    void FillPageCode();
    void FillUploadList();
    void OnCopyCode();
    void OnCopyFiles();
    void OnOptions();
    void OnHelp();

    CZivProject& m_project;
    CString m_strFolder;
    CString m_strName;
    CString m_strCode;
};

class CRequiredFilesDlg : public CDialog
{
    DECLARE_DYNAMIC(CRequiredFilesDlg)
public:
    static constexpr UINT IDD = 4808;
    static constexpr UINT IDC_FILES = 30049, IDC_COPY = 30050, IDC_HELP_BUTTON = 1674;

    explicit CRequiredFilesDlg(CZivProject& project, CWnd* pParent = nullptr);

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;

private:
    void OnCopy();
    void OnHelp();

    CZivProject& m_project;
};
