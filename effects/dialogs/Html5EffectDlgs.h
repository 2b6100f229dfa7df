// The HTML5 effect pickers: one design, four targets. Each chooses one
// entry of a catalogue of XML descriptions beside the program, lets the
// author set its parameters, and on OK gives its target a copy of it in
// place of the target's effect of that kind:
//
//   CMotionScriptsHtml5      an HTML5 motion script for an image or shape
//                            ("Motion Scripts Html5"; "No effect" first)
//   CMotionScriptsHtml5Text  the same for a text ("Motion Scripts Html5
//                            Text")
//   CTransitionsHtml5        "Slide Transition": the transition of one slide
//                            of a slide show ("Transitions Html5"; "No
//                            effect" first)
//   CSkinsHtml5              "Component Skin": the HTML5 skin of a component,
//                            only the skins made for its type
//                            ("Bin/Html5/Skins/<type>"); a component
//                            without a skin gets its default one at opening,
//                            kept even after Cancel
//
// The catalogue belongs to the document while the dialog is open: it is
// read when the dialog opens and dropped when it goes. The target changes
// only at OK. The movie plays only in a web browser at the HTML5 levels:
// the dialog shows a blank page where other effect dialogs preview; the
// skin picker shows the chosen skin's picture instead.
#pragma once

#include "common/ImageSample.h"
#include "common/ResizingDialog.h"
#include "effects/dialogs/ParameterRowsDlg.h"
#include "effects/MotionScriptEffect.h"
#include "effects/MotionScriptParmList.h"
#include "platform/WebBrowserCtrl.h"

#include <memory>

class CCheckedListBox;
class CMainFrame;
class CMotionScriptHtml5Parameters;
class CShapeParent;
class CSlidePage;
class CZivApp;
class CZivDoc;

class CHtml5EffectDlg : public CParameterRowsDlg<CResizingDialog>
{
public:
    static constexpr UINT IDD = 4789;
    static constexpr UINT IDC_HIDDEN = 1182, IDC_EXAMPLES = 1548, IDC_HELP = 1674, IDC_LIST = 1698,
                          IDC_PARAMETERS = 1645, IDC_BROWSER = 1024, IDC_REPLAY = 1596, IDC_PREVIEW_ALL = 1748;
    static constexpr UINT kBuildPreview = 837, kPreviewTimer = 1228, kNoEffect = 791;

    ~CHtml5EffectDlg() override;

    int m_nSelected = -1;
    int m_nPrevSelected = -1;
    CMotionScriptHtml5Parameters* m_pSelected = nullptr;   // an entry of the catalogue, or none
    BOOL m_bBusy = FALSE;
    UINT_PTR m_nPreviewTimer = 0;
    // "Preview all" (the hidden box 1748): starts as the application's
    // "bPreviewEntireMovie", and its command writes it back.
    BOOL m_bPreviewAll = FALSE;

protected:
    CHtml5EffectDlg(CMainFrame* pMainFrame, CZivDoc* pDoc, CZivApp* pApp, CWnd* pParent);

    void BuildControls() override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnTimer(UINT_PTR nIDEvent) override;

    // --- what the four differ in
    // The family's catalogue in the document: read, and its entries.
    virtual void LoadCatalogue() = 0;
    virtual CObArray& Catalogue() const = 0;
    // The target's effect of the family, when it has one of this family.
    virtual const CMotionScriptHtml5Parameters* FindCurrentEffect() = 0;
    // Takes the target's effect of the family away and gives it the copy
    // (none: the target is left without one).
    virtual void ReplaceEffect(CMotionScriptHtml5Parameters* pCopy) = 0;
    virtual BOOL OffersNoEffect() const { return TRUE; }
    // Whether the catalogue entry is offered for this target.
    virtual BOOL Offers(const CMotionScriptHtml5Parameters& entry) const { (void)entry; return TRUE; }
    // Whether the target cannot take an entry now (and says why).
    virtual BOOL RefusesChoice() { return FALSE; }
    // The caption, when not the template's; the help page's string id; the
    // sample page beside the program that "Examples..." shows.
    virtual CString Caption() const { return CString(); }
    virtual UINT HelpTopic() const = 0;
    virtual CString ExamplesPage() const = 0;
    // The height of the parameter list in dialog units; what is left below
    // it is the subclass's.
    virtual int ParameterListHeight() const { return 230; }
    // After the choice changed (and once at opening).
    virtual void OnChoiceShown() {}

    void StartPreviewTimer(UINT nPeriod);

    CMainFrame* m_pMainFrame;   // not owned
    CZivDoc* m_pDoc;            // not owned
    CZivApp* m_pApp;            // not owned
    CMotionScriptParmList m_Params;

private:
    void OnSelectEffect();
    void FillParameterList();
    void OnParameterChanged();
    void OnPreview();
    void OnPreviewAll();
    void OnExamples();
    void OnHelp();
    void StopPreviewTimer();
    void WritePlaceholder();
    LRESULT OnSizeMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnMoveMessage(WPARAM wParam, LPARAM lParam);
    void ClearCatalogue();
    CListBox* List() const;

    std::unique_ptr<CCheckedListBox> m_pList;
    // The catalogue loaded at opening, dropped with the dialog.
    CObArray* m_pCatalogue = nullptr;
    CWebBrowserCtrl m_Browser;
};

class CMotionScriptsHtml5 : public CHtml5EffectDlg
{
public:
    static constexpr UINT kHelpTopic = 6201;

    CMotionScriptsHtml5(CShapeParent* pTarget, CMainFrame* pMainFrame, CZivDoc* pDoc, CZivApp* pApp,
                        CWnd* pParent = nullptr);

protected:
    void LoadCatalogue() override;
    CObArray& Catalogue() const override;
    const CMotionScriptHtml5Parameters* FindCurrentEffect() override;
    void ReplaceEffect(CMotionScriptHtml5Parameters* pCopy) override;
    // A motion script does not go with fade, size, spin or rotate effects.
    BOOL RefusesChoice() override;
    UINT HelpTopic() const override { return kHelpTopic; }
    CString ExamplesPage() const override;

    CShapeParent* m_pTarget;    // not owned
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

class CTransitionsHtml5 : public CHtml5EffectDlg
{
public:
    static constexpr UINT kHelpTopic = 166;

    CTransitionsHtml5(CSlidePage* pSlide, CMainFrame* pMainFrame, CZivDoc* pDoc, CZivApp* pApp,
                      CWnd* pParent = nullptr);

protected:
    void LoadCatalogue() override;
    CObArray& Catalogue() const override;
    const CMotionScriptHtml5Parameters* FindCurrentEffect() override;
    void ReplaceEffect(CMotionScriptHtml5Parameters* pCopy) override;
    CString Caption() const override { return "Slide Transition"; }
    UINT HelpTopic() const override { return kHelpTopic; }
    CString ExamplesPage() const override;

    CSlidePage* m_pSlide;   // not owned
};

class CSkinsHtml5 : public CHtml5EffectDlg
{
public:
    static constexpr UINT kHelpTopic = 21141, IDC_SKIN_PICTURE = 30141;

    // pComponent: the component's definition.
    CSkinsHtml5(CShapeParent* pComponent, CMainFrame* pMainFrame, CZivDoc* pDoc, CZivApp* pApp,
                CWnd* pParent = nullptr);

    // The picture shown of the chosen skin (empty for none).
    const CString& GetShownPicture() const { return m_Picture.GetFileName(); }

protected:
    void BuildControls() override;
    void LoadCatalogue() override;
    CObArray& Catalogue() const override;
    // The component's skin; one without a skin first gets its default.
    const CMotionScriptHtml5Parameters* FindCurrentEffect() override;
    void ReplaceEffect(CMotionScriptHtml5Parameters* pCopy) override;
    BOOL OffersNoEffect() const override { return FALSE; }
    // Only the skins made for the component's type.
    BOOL Offers(const CMotionScriptHtml5Parameters& entry) const override;
    CString Caption() const override { return "Component Skin"; }
    UINT HelpTopic() const override { return kHelpTopic; }
    CString ExamplesPage() const override;
    int ParameterListHeight() const override { return 140; }
    void OnChoiceShown() override;

private:
    // The colour button of a hex colour row: the colour picker on the row's
    // colour; the chosen one becomes "#RRGGBB".
    void OnHexColorButton();
    CString ComponentType() const;

    CShapeParent* m_pComponent;   // not owned
    CImageSample m_Picture;
};
