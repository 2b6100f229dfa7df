// "Text Effects": the Textillate animation of one text, on three pages:
// the animation that brings the characters in, the one that takes them
// out (each chosen from the menu of animations beside the program, with its
// parameters), and the options. OK gives the text one Textillate effect
// made of copies of what the pages hold (none when neither page has an
// animation); Cancel leaves the text with the effect it had.
#pragma once

#include "effects/MotionScriptParmList.h"
#include "effects/described/MotionScriptParameters.h"
#include "effects/dialogs/ParameterRowsDlg.h"
#include "platform/PropertySheet.h"

#include <memory>

class CShapeParent;
class CTextillateEffect;

// One page: its parameter set (owned; none for "none") and its rows.
class CTextillatePage : public CParameterRowsDlg<CPropertyPage>
{
public:
    static constexpr UINT IDC_NAME = 30187, IDC_ADD = 1237, IDC_DELETE = 1236, IDC_PARAMETERS = 1645,
                          IDC_HIDDEN = 1182, kFirstMenuCommand = 500;

    // bAnimation: the page chooses an animation (in and out pages); the
    // options page only shows its set's rows.
    CTextillatePage(UINT nIDTemplate, LPCTSTR lpszCaption, BOOL bAnimation,
                    std::unique_ptr<CTextillateParmList> pList);
    ~CTextillatePage() override;

    // Takes the set (and owns it); none empties the page.
    void SetParameters(CMotionScriptParameters* pParameters);
    CMotionScriptParameters* GetParameters() const { return m_pParameters.get(); }

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    // A new set of the page's kind with the chosen animation.
    virtual CMotionScriptParameters* NewSet(const CString& name, const CString& file) const
    {
        (void)name;
        (void)file;
        return nullptr;
    }

private:
    void ShowEffectName();
    void FillParameterList();
    void OnAddEffect();
    void OnDeleteEffect();
    void OnParameterChanged();

    BOOL m_bAnimation;
    std::unique_ptr<CTextillateParmList> m_pList;
    CTextillateParmList& m_Params;
    std::unique_ptr<CMotionScriptParameters> m_pParameters;
};

class CTextillateIn : public CTextillatePage
{
public:
    CTextillateIn() : CTextillatePage(28643, "In Effect", TRUE, std::make_unique<CTextillateInParmList>()) {}

protected:
    CMotionScriptParameters* NewSet(const CString& name, const CString& file) const override;
};

class CTextillateOut : public CTextillatePage
{
public:
    CTextillateOut() : CTextillatePage(28644, "Out Effect", TRUE, std::make_unique<CTextillateOutParmList>()) {}

protected:
    CMotionScriptParameters* NewSet(const CString& name, const CString& file) const override;
};

class CTextillateOptions : public CTextillatePage
{
public:
    CTextillateOptions() : CTextillatePage(28642, "Options", FALSE, std::make_unique<CTextillateOptionsParmList>()) {}
};

class CTextillateSheet : public CPropertySheet
{
public:
    CTextillateSheet()
    {
        AddPage(&m_In);
        AddPage(&m_Out);
        AddPage(&m_Options);
    }
    CTextillateIn m_In;
    CTextillateOut m_Out;
    CTextillateOptions m_Options;
};

class CTextillate : public CDialog
{
public:
    static constexpr UINT IDD = 4850;
    static constexpr UINT IDC_FRAME = 1079;

    explicit CTextillate(CShapeParent* pTarget, CWnd* pParent = nullptr);
    ~CTextillate() override;

    CTextillateSheet m_Sheet;

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnDestroy() override;

private:
    CShapeParent* m_pTarget;   // not owned
    std::unique_ptr<CEffect> m_pSavedEffect;
};
