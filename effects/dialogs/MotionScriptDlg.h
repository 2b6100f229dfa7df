// "Motion Script Effects": gives one object its motion script, either a
// by-character ActionScript 1/2 text effect (or one of the user's five own
// scripts) or an XML-described ActionScript 3 script, sets the script's
// parameters and previews it.
//
// The dialog edits the definition's motion-script list in place while it
// is open, so that the preview sees the change. It keeps clones of the list
// as it was at opening: Cancel and the close box put them back once, OK
// drops them and marks the document modified. An object holds at most one
// motion script while the dialog is open.
//
// A change never builds a preview at once: it restarts a one-second delay
// (a second and a half for ActionScript 3 movies previewed whole) and shows
// a blank page meanwhile; when the delay runs out the dialog exports the
// preview movie and its page into the run's private temporary folder and
// shows the page. Replay loads the page again.
#pragma once

#include "common/HyperlinkStatic.h"
#include "effects/dialogs/ObjectEffectDlg.h"

#include <memory>
#include <vector>

class CEffect;
class CMainFrame;
class CMotionScriptAS3Parameters;
class CMotionScriptEffect;
class CShapeParent;
class CZivApp;
class CZivDoc;

class CMotionScriptDlg : public CObjectEffectDlg
{
public:
    static constexpr UINT IDD = 4380;
    static constexpr UINT IDC_FAMILY = 30035, IDC_EXAMPLES = 1548, IDC_LINK = 1865, IDC_LINK_TEXT = 30193;
    static constexpr UINT kHelpTopic = 4531;

    CMotionScriptDlg(CShapeParent* pShapeParent, CMainFrame* pMainFrame, CZivDoc* pDoc, CZivApp* pApp,
                     BOOL bMovieIsAS3, CWnd* pParent = nullptr);
    ~CMotionScriptDlg() override;

    // The ActionScript 1/2 entries after "No effect", in the list's order:
    // label and command id. The user slots come last and are listed only
    // when their folder holds an engine file.
    struct Entry
    {
        const char* label;
        UINT nID;
    };
    static const std::vector<Entry>& AS1Entries();
    // Whether user slot n (1 to 5) has an engine file.
    static BOOL UserSlotExists(int n);
    // Whether the object is a clip whose timeline, or a clip in it at any
    // depth, holds an object with a motion script (an ActionScript 3 one
    // with bAS3Only).
    static BOOL ClipHoldsMotionScripts(const CShapeParent* pShape, BOOL bAS3Only);

    // The script the dialog shows (see the family), or null.
    CEffect* GetCurrentEffect();

    BOOL m_bAS1 = TRUE, m_bAS3 = FALSE;
    BOOL m_bMyScriptExists[5] = {};
    BOOL m_bSavedPreviewAll = FALSE;

protected:
    // The wizards' forms: their own template and help page, no object yet.
    CMotionScriptDlg(UINT nIDTemplate, UINT nHelpTopic, CMainFrame* pMainFrame, CZivDoc* pDoc, CZivApp* pApp,
                     BOOL bMovieIsAS3, CWnd* pParent);

    void BuildControls() override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnPreview() override;
    void OnPreviewAll() override;

    // What the subclasses refine: a check before a preview (non-zero stops
    // it) and the building of the previewed object.
    virtual int ValidatePreviewInput() { return 0; }
    virtual void BuildPreviewObject() {}

    void FillParameterList();
    void SchedulePreview(UINT nPeriod);
    void WritePreviewPlaceholder();

private:
    void FillAS1List();
    void FillAS3List();
    // The object's scripts as they were at opening, without "No effect"
    // when that was all, and only those of the family kept.
    void ResetToOpeningScripts(BOOL bKeepAS1);
    void OnSelect() override;
    void OnScriptFamilyChanged();
    void ApplyAS1Script(UINT nID);
    void ApplyAS3Script(CMotionScriptAS3Parameters* pDescription);
    // Whether the object takes a motion script; shows why not.
    BOOL AcceptsMotionScript();
    void OnParameterChanged();
    void OnFontChanged();
    void OnEditColorParameter();
    void OnEditGradientParameter();
    // The list's item data of a row, or 0.
    DWORD_PTR ItemData(int nRow) const;

    CHyperlinkStatic m_Link;
    std::vector<std::unique_ptr<CEffect>> m_Backup;
    std::vector<std::unique_ptr<CMotionScriptAS3Parameters>> m_AS3Descriptions;
    CMotionScriptAS3Parameters* m_pAS3Description = nullptr;
};
