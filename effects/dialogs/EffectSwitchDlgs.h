// The dialogs that switch an object's simple transitions ("Fade and Size
// Transitions") and its spin and rotate effects ("Rotate and Spin
// Effects") on and off, each kind with its check box and an edit button
// that opens the effect's own editor.
//
// Both edit the definition's effect list in place while they are open.
// They keep clones of the list taken at opening: OK drops the clones and
// marks the document modified; Cancel, the close box, or a run ended any
// other way puts the clones back in place of the list, once.
//
// A new effect is set up in its editor first (a cancelled editor adds
// nothing). When it needs more key frames than the object has left after
// the key frames that its effects of the same family already claim, the
// object is carried on into the key frames after its last one and, with
// "Add frames if needed", key frames are added at the end of the movie.
// Before the first such change the movie's key frames are set aside whole,
// with their edit histories, and the dialog works on copies of them: Cancel
// gives the movie its own key frames back; OK keeps the copies only where
// the object was carried into a key frame and returns the others (their
// histories end when key frames were appended, as an insertion ends them).
#pragma once

#include "platform/Dialog.h"

#include <vector>

class CEffect;
class CKeyFrame;
class CMainFrame;
class CShapeParent;
class CZivMovie;

class CEffectSwitchDlg : public CDialog
{
public:
    static constexpr UINT IDC_HELP = 1674;

    ~CEffectSwitchDlg() override;

    // Answers IDOK with the new effects, or IDCANCEL with the list as it was.
    INT_PTR DoModal() override;

protected:
    // One kind of effect: its check box, its edit button and its member.
    struct Kind
    {
        UINT nCheck;
        UINT nEdit;
        const char* pszLabel;
        int* pMember;
    };

    CEffectSwitchDlg(UINT nIDTemplate, CShapeParent* pShapeParent, CMainFrame* pMainFrame, UINT nHelpString,
                     CWnd* pParentWnd);

    // The effect list the dialog edits.
    virtual int ListCount() const = 0;
    virtual CEffect* ListAt(int i) const = 0;
    virtual void ListAdd(CEffect* pEffect) = 0;
    virtual void ListRemove(CEffect* pEffect) = 0;
    virtual void ListDeleteAll() = 0;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    // The check boxes of the kinds and their edit buttons in a group box,
    // OK, Cancel and Help below it.
    void BuildKinds(LPCTSTR lpszCaption, LPCTSTR lpszGroup);
    // The edit buttons follow their boxes.
    void UpdateEditButtons();
    // Turns the kind's box off again.
    void SwitchOff(const Kind& kind);
    // Whether a new effect may go on the object: not with a motion script.
    BOOL RefusedForMotionScript(const Kind& kind);
    // The first effect of the list that passes the test.
    template <class Test>
    CEffect* FirstOf(Test test) const
    {
        for (int i = 0; i < ListCount(); ++i)
            if (CEffect* e = ListAt(i); e && test(e))
                return e;
        return nullptr;
    }
    // Lets an existing effect's editor run (without "Add frames if needed")
    // and renumbers the occurrences when it changed something.
    void EditExisting(CEffect* pEffect);
    // Gives the object room for nFrames key frames beyond the nClaimed that
    // its effects already take.
    void MakeRoom(int nFrames, int nClaimed, BOOL bAddFrames);
    void RenumberOccurrences();

    CShapeParent* m_pShapeParent;
    CMainFrame* m_pMainFrame;
    std::vector<Kind> m_Kinds;

private:
    void Restore();
    void OnHelp();
    // Sets the movie's key frames aside (once) and puts copies in their
    // place; the copies at the indices given take the changes.
    void SetKeyFramesAside();
    // Cancel: the movie gets its own key frames and scene lengths back.
    void RestoreKeyFrames();
    // OK: the untouched key frames come back; the touched copies stay.
    void KeepChangedKeyFrames();
    void AfterKeyFramesSwapped();

    std::vector<CEffect*> m_Backup;
    CZivMovie* m_pAsideMovie = nullptr;
    std::vector<CKeyFrame*> m_AsideFrames;   // the movie's own key frames
    std::vector<int> m_AsideSceneLengths;
    std::vector<int> m_TouchedFrames;        // indices the object was carried into
    BOOL m_bTaken = FALSE;   // the clones were taken and are still held
    UINT m_nHelpString;
};

class CFadeSizeTransitionsDlg : public CEffectSwitchDlg
{
public:
    static constexpr UINT IDD = 4526;
    static constexpr UINT IDC_FADE_IN = 1702, IDC_GROW = 1703, IDC_ZOOM_IN = 1704, IDC_FADE_OUT = 1705,
                          IDC_SHRINK = 1706, IDC_ZOOM_OUT = 1707;
    static constexpr UINT IDC_EDIT_FADE_IN = 1708, IDC_EDIT_GROW = 1709, IDC_EDIT_ZOOM_IN = 1710,
                          IDC_EDIT_FADE_OUT = 1711, IDC_EDIT_SHRINK = 1713, IDC_EDIT_ZOOM_OUT = 1715;

    CFadeSizeTransitionsDlg(CShapeParent* pShapeParent, CMainFrame* pMainFrame, CWnd* pParentWnd = nullptr);

    int m_bFadeIn = 0;
    int m_bGrow = 0;
    int m_bZoomIn = 0;
    int m_bFadeOut = 0;
    int m_bShrink = 0;
    int m_bZoomOut = 0;

protected:
    int ListCount() const override;
    CEffect* ListAt(int i) const override;
    void ListAdd(CEffect* pEffect) override;
    void ListRemove(CEffect* pEffect) override;
    void ListDeleteAll() override;

    void BuildControls() override;
    BOOL OnInitDialog() override;

private:
    void OnToggle(int nKind);
    void OnEdit(int nKind);
    // Adds the new transition after its editor; FALSE (and it is deleted)
    // when the editor was cancelled.
    BOOL AddTransitionToShape(CEffect* pTransition);
};

class CRotateSpinEffectsDlg : public CEffectSwitchDlg
{
public:
    static constexpr UINT IDD = 4528;
    static constexpr UINT IDC_ROTATE = 1702, IDC_SPIN = 1703, IDC_EDIT_ROTATE = 1708, IDC_EDIT_SPIN = 1709;

    CRotateSpinEffectsDlg(CShapeParent* pShapeParent, CMainFrame* pMainFrame, CWnd* pParentWnd = nullptr);

    int m_bRotate = 0;
    int m_bSpin = 0;

protected:
    int ListCount() const override;
    CEffect* ListAt(int i) const override;
    void ListAdd(CEffect* pEffect) override;
    void ListRemove(CEffect* pEffect) override;
    void ListDeleteAll() override;

    void BuildControls() override;
    BOOL OnInitDialog() override;

private:
    void OnToggle(int nKind);
    void OnEdit(int nKind);
    BOOL AddSpinRotateToShape(CEffect* pEffect);
};
