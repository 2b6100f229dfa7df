// CAddScene: the Add Scene dialog, also the New Page dialog of jQuery Mobile
// page sets. It asks for a name that is not empty, not used by another scene
// and, for a page, free of spaces.
#pragma once

#include "platform/Dialog.h"

class CScene;
class CZivDoc;

// Why a scene cannot take the name (empty when it can): a blank name, one
// that another scene of the document has (pSelf, the scene renamed, aside),
// and for a page of the pages a browser shows (bPage) a space, a folder mark
// or a step up a folder.
CString QxSceneNameRefusal(const CString& name, BOOL bPage, const CZivDoc* pDoc, const CScene* pSelf);

class CAddScene : public CDialog
{
public:
    static constexpr UINT IDD = 4604;
    static constexpr UINT IDC_NAME = 1821;

    // bPage selects the page mode; pDoc holds the scenes whose names are taken.
    CAddScene(BOOL bPage, CWnd* pParentWnd = nullptr, CZivDoc* pDoc = nullptr);

    CString m_strName;

protected:
    void BuildControls() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    BOOL m_bPage;
    CZivDoc* m_pDoc;
};
