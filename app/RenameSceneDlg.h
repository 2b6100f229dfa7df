// CRenameScene: the Rename Scene dialog, one edit box holding the scene's name.
#pragma once

#include "platform/Dialog.h"

class CScene;
class CZivProject;

class CRenameScene : public CDialog
{
public:
    static constexpr UINT IDD = 4605;
    static constexpr UINT IDC_NAME = 1821;

    explicit CRenameScene(CWnd* pParentWnd = nullptr) : CDialog(IDD, pParentWnd) {}

    // The scene is a page that a browser shows (the pages of the jQuery
    // Mobile level): OK refuses, with its message, a name the page cannot
    // carry or that another page of the document has.
    void CheckAsPage(const CZivProject* pProject, const CScene* pScene)
    {
        m_pPageProject = pProject;
        m_pPage = pScene;
    }

    CString m_strName;

protected:
    void BuildControls() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    const CZivProject* m_pPageProject = nullptr;
    const CScene* m_pPage = nullptr;
};
