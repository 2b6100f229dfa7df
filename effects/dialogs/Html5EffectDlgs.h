// "Html5 Motion Script Effects": chooses one HTML5 motion script for an
// image (CMotionScriptsHtml5) or for a text (CMotionScriptsHtml5Text) from
// the catalogue of XML descriptions beside the program, lets the author set
// its parameters, and on OK gives the object a copy of it in place of its
// motion scripts ("No effect" takes them away).
//
// The catalogue belongs to the document while the dialog is open: it is
// read when the dialog opens and dropped when it goes. The object changes
// only at OK. The movie plays only in a web browser at the HTML5 levels:
// the dialog shows a blank page where other effect dialogs preview.
#pragma once

#include "common/ResizingDialog.h"
#include "effects/MotionScriptParmList.h"
#include "effects/dialogs/ParameterRowsDlg.h"
#include "platform/WebBrowserCtrl.h"

#include <memory>

class CCheckedListBox;
class CMainFrame;
class CMotionScriptHtml5Parameters;
class CShapeParent;
class CZivApp;
class CZivDoc;

class CMotionScriptsHtml5 : public CParameterRowsDlg<CResizingDialog>
{
public:
    static constexpr UINT IDD = 4789;
    static constexpr UINT IDC_HIDDEN = 1182, IDC_EXAMPLES = 1548, IDC_HELP = 1674, IDC_LIST = 1698,
                          IDC_PARAMETERS = 1645, IDC_BROWSER = 1024, IDC_REPLAY = 1596, IDC_PREVIEW_ALL = 1748;
    static constexpr UINT kBuildPreview = 837, kPreviewTimer = 1228, kHelpTopic = 6201, kNoEffect = 791;

    CMotionScriptsHtml5(CShapeParent* pTarget, CMainFrame* pMainFrame, CZivDoc* pDoc, CZivApp* pApp,
                        CWnd* pParent = nullptr);
    ~CMotionScriptsHtml5() override;

    int m_nSelected = -1;
    int m_nPrevSelected = -1;
    CMotionScriptHtml5Parameters* m_pSelected = nullptr;   // an entry of the catalogue, or none
    BOOL m_bBusy = FALSE;
    UINT_PTR m_nPreviewTimer = 0;

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnTimer(UINT_PTR nIDEvent) override;

    // The family's catalogue in the document: read, counted, an entry, dropped.
    virtual void LoadCatalogue();
    virtual CObArray& Catalogue() const;
    // The sample page beside the program that "Examples..." shows.
    virtual CString ExamplesPage() const;

    CShapeParent* m_pTarget;    // not owned
    CMainFrame* m_pMainFrame;   // not owned
    CZivDoc* m_pDoc;            // not owned
    CZivApp* m_pApp;            // not owned

private:
    void OnSelectEffect();
    void FillParameterList();
    void OnParameterChanged();
    void OnPreview();
    void OnExamples();
    void OnHelp();
    void StartPreviewTimer(UINT nPeriod);
    void StopPreviewTimer();
    void WritePlaceholder();
    void ClearCatalogue();
    CListBox* List() const;

    std::unique_ptr<CCheckedListBox> m_pList;
    // The catalogue loaded at opening, dropped with the dialog.
    CObArray* m_pCatalogue = nullptr;
    CMotionScriptParmList m_Params;
    CWebBrowserCtrl m_Browser;
};

class CMotionScriptsHtml5Text : public CMotionScriptsHtml5
{
public:
    using CMotionScriptsHtml5::CMotionScriptsHtml5;

protected:
    void LoadCatalogue() override;
    CObArray& Catalogue() const override;
    CString ExamplesPage() const override;
};
