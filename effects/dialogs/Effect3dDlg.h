// "3D Effects": gives one object (a text or a shape with points) a 3D
// effect, one of the ready-made kinds or one of the user's five scripts,
// sets its rows and previews it.
//
// Choosing a kind replaces the object's 3D effect at once, so that the
// preview sees it. The dialog keeps copies of the 3D effects the object had
// and the motion scripts it had when it opened: Cancel and the close box
// give every one of them back, in order, and take away whatever the dialog
// added; OK drops the copies and marks the document modified. Choosing a 3D
// effect takes the object's motion script away ("No effect" does not).
//
// A change never builds a preview at once: it restarts a one-second delay
// (a second and a half for ActionScript 3 movies previewed whole) and shows
// a blank page meanwhile. The preview exports a copy of the effect on the
// object, alone or in the whole movie, into the run's private temporary
// folder and shown in the dialog; Replay loads its page again.
#pragma once

#include "effects/dialogs/ObjectEffectDlg.h"

#include <memory>
#include <vector>

class CEffect;

class CEffect3dDlg : public CObjectEffectDlg
{
public:
    static constexpr UINT IDD = 4650;
    // The kind that has a command but no row.
    static constexpr UINT kTest3d = 991;
    static constexpr UINT kHelpTopic = 990;

    CEffect3dDlg(CShapeParent* pObject, CMainFrame* pMainFrame, CZivDoc* pDoc, CZivApp* pApp, BOOL bMovieIsAS3,
                 CWnd* pParent = nullptr);

    // The rows' command ids after "No effect", in the list's order: the
    // ready-made kinds by name, then the user's slots whose script exists.
    static std::vector<UINT> ListedKinds();
    // Whether user slot n (1 to 5) has its script.
    static BOOL UserSlotExists(int n);

    // The object's 3D effect with the rows read back into it, or null.
    CEffect* GetCurrentEffect();

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnSelect() override;
    void OnPreview() override;
    void OnPreviewAll() override;

private:
    void FillList();
    void RebuildParameterList();
    void ApplyKind(UINT nID);
    void ApplyNoEffect();
    void OnParameterChanged();
    void OnEditColorParameter();
    void SchedulePreview(UINT nPeriod);
    // Puts the opening 3D effects back and drops the motion scripts.
    void RestoreOpening();

    std::vector<std::unique_ptr<CEffect>> m_Saved;          // the 3D effects at opening
    std::vector<std::unique_ptr<CEffect>> m_SavedScripts;   // the motion scripts at opening
};
