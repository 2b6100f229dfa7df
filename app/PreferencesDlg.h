// File > Preferences...: the modal "Preferences" dialog.
//
// The dialog works on a working copy of the preferences. The command fills
// it when it makes the dialog (QxPreferenceValues, in the dialog's own form:
// the undo levels minus one, the inverted flags already inverted), every
// page writes each change into it the moment the user makes it, and the
// command reads it back, field by field, only when the dialog ended with OK.
// Cancel, Esc and the close box discard everything, the editor lists
// included. No page validation runs on OK: a page's data exchange runs only
// when the user leaves its tab.
//
// The pages sit in a CPreferencesSheet, a child window that takes the place
// of the hidden placeholder 1079 on the left of the dialog. Each page derives
// from CPreferencePage: before the pages' windows exist the dialog gives
// each one its back pointer (SetPreferencesDlg) and lets it copy its values
// out of the working copy (LoadFromWorkingCopy); from then on the page
// reaches the working copy only through GetPreferencesDlg().
//
// The dialog holds its own lists of the outside audio and image editors:
// copies of the application's lists made when it opens, owned by the dialog
// and deleted with it. The editor pages change them through the list
// operations below; after OK the command copies them back into the
// application's lists, in order.
#pragma once

#include "app/EditorPages.h"
#include "app/OutsideEditor.h"
#include "app/PreferencePage.h"
#include "app/PreferencePages.h"
#include "app/ScriptingPage.h"
#include "app/ViewOptionsPage.h"
#include "platform/Collections.h"
#include "tools/SelectionDialogs.h"

// The sheet of the Preferences dialog: its pages are members, added in the
// order of the tabs.
class CPreferencesSheet : public CPropertySheet
{
    DECLARE_DYNAMIC(CPreferencesSheet)
public:
    CPreferencesSheet();

    // Every page of the sheet, in the order of the tabs.
    CPreferencePage* GetPreferencePage(int nPage) const;

    CViewOptionsPage m_viewPage;
    CSelectionOptionsPage m_selectionPage;
    CToolBarPage m_toolBarPage;
    CWarningsPage m_warningsPage;
    CPlayerOptionPage m_playerPage;
    CSaveOptions m_savePage;
    CAudioEditorsPage m_audioEditorsPage;
    CImageEditorsPage m_imageEditorsPage;
    CScriptingPage m_scriptingPage;
};

class CPreferencesDlg : public CDialog, public QxPreferenceValues
{
    DECLARE_DYNAMIC(CPreferencesDlg)
public:
    static constexpr UINT IDD = 251;
    static constexpr UINT IDC_SHEET_PLACE = 1079;

    // values: the working copy, in the dialog's form except two values that
    // come as the command keeps them: nSkillLevel, the level's command id
    // (it becomes nSkillStyle), and values.nBrowser, any number (it becomes 0
    // or 1). The window is made by DoModal.
    CPreferencesDlg(const QxPreferenceValues& values, int nSkillLevel, CWnd* pParent = nullptr);
    ~CPreferencesDlg() override;

    CPreferencesSheet& GetSheet() { return m_sheet; }

    // The outside editors of the working copy, in the order shown. Add takes
    // ownership and fills the first empty slot, else appends; Remove deletes
    // the entry and answers whether it was there.
    int GetAudioEditorCount() const { return m_AudioEditors.GetSize(); }
    CAudioEditor* GetAudioEditor(int nIndex) const;
    void AddAudioEditor(CAudioEditor* pEditor);
    BOOL RemoveAudioEditor(CAudioEditor* pEditor);
    BOOL RemoveAudioEditorAt(int nIndex);
    void ClearAudioEditors();
    int GetImageEditorCount() const { return m_ImageEditors.GetSize(); }
    CImageEditor* GetImageEditor(int nIndex) const;
    void AddImageEditor(CImageEditor* pEditor);
    BOOL RemoveImageEditor(CImageEditor* pEditor);
    BOOL RemoveImageEditorAt(int nIndex);
    void ClearImageEditors();

    // The colour pickers of the View page end here: the colour goes into the
    // working copy and the page's swatch shows it.
    void SetCanvasColor(COLORREF cr);
    void SetGridColor(COLORREF cr);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

protected:
    void BuildControls() override;
    void OnDestroy() override;

    BOOL CreateSheet();
    void FitSheetToPlaceholder();

private:
    CPreferencesSheet m_sheet;
    CTypedPtrArray<CObArray, CAudioEditor*> m_AudioEditors; // owned
    CTypedPtrArray<CObArray, CImageEditor*> m_ImageEditors; // owned
};
