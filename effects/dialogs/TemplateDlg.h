// CTemplateDlg ("Text Effects Templates"): the author types a text, picks a
// font, a template from the template folder, a place, a speed, the key
// frames the effect is to span and the colours of its palette, and watches
// the template fitted to all that in the preview. "Add" ends the dialog
// with kAdd; the fitted key frames are then in the current movie's side
// list, waiting to be inserted from m_StartIndex to m_EndFrame.
//
// Every change posts kBuildPreview (typing waits for a pause of a second
// first). A preview reads the template again, fits it and exports the
// movie; while it is being built, Add, Cancel and the palette wait, and a
// further request is served when it ends.
//
// QxRunTextEffectTemplates runs the whole command: the outdated-library
// notice, the dialog, and on Add the insertion as one undo step ("Add Text
// Effects").
#pragma once

#include "common/ColorBtn.h"
#include "common/ExpandingDialog.h"
#include "file/ZivFile.h"
#include "panels/ColorPickerDlgs.h"
#include "platform/WebBrowserCtrl.h"
#include "platform/Slider.h"
#include "text/dialogs/FontChoice.h"

#include <memory>

class CMainFrame;
class CZivApp;
class CZivDoc;

class CTemplateDlg : public CExpandingDialog, public CFontChoice, public CPaletteColorOwner
{
    DECLARE_DYNAMIC(CTemplateDlg)
public:
    static constexpr UINT IDD = 326;
    static constexpr UINT kAdd = 1217;
    static constexpr UINT kBuildPreview = 837;
    static constexpr UINT kDelayTimer = 1223;
    static constexpr int kSlotCount = 12;
    static constexpr UINT IDC_TEXT = 1213, IDC_TEMPLATES = 1765, IDC_BROWSER = 1024, IDC_X_OFFSET = 1246,
                          IDC_Y_OFFSET = 1248, IDC_X_SPIN = 1392, IDC_Y_SPIN = 1393, IDC_START = 1245,
                          IDC_END = 1249, IDC_SPEED = 1241, IDC_PREVIEW_ALL = 1748, IDC_REPLAY = 1522,
                          IDC_ADVANCED = 1688, IDC_MARKER = 1689, IDC_HELP = 1674, IDC_HIDDEN = 1182,
                          IDC_VIEW_START = 1242, IDC_VIEW_END = 1243;
    // The swatch ids of palette slots 0 to 11.
    static constexpr UINT kSlotIds[kSlotCount] = {1203, 1205, 1206, 1207, 1208, 1209,
                                                  1210, 1211, 1212, 1226, 1227, 1228};

    CTemplateDlg(CZivApp* pApp, CZivDoc* pDoc, CMainFrame* pMainFrame, int nStartKeyFrame, CWnd* pParent = nullptr);
    ~CTemplateDlg() override;

    // Builds the preview of the chosen template (kBuildPreview).
    virtual void UpdatePreview();
    // The palette picker's choice for a slot.
    virtual void SetPaletteColor(int nSlot, COLORREF crColor, int nTransparency);

    CString m_Text = "Enter Text Here";
    CString m_TemplatePath;
    CString m_Folder;
    int m_XOffset = 0;
    int m_YOffset = 0;
    int m_Speed = 2;
    int m_StartIndex = -1;
    int m_EndSel = -1;
    int m_EndFrame = -1;
    int m_EffectLength = 0;
    int m_RequestedLength = 0;
    int m_Stretch = 1;
    int m_PreviewAll = 0;
    int m_SlotUsed[kSlotCount] = {};
    COLORREF m_SlotColor[kSlotCount] = {};
    int m_SlotTransparency[kSlotCount] = {};
    int m_CurSlot = 0;
    BOOL m_Busy = FALSE;
    BOOL m_PreviewPending = FALSE;
    BOOL m_Opening = TRUE;
    int m_nPreviewsBuilt = 0;

    void PaletteColorChosen(int nIndex, COLORREF crColor, int nTransparency) override;
    void PaletteColorCancelled() override {}

protected:
    // The dialogs that insert a project without a text of the author's
    // (bWithText clear) take the same dialog without the text and font
    // controls, on their own template and caption, reading their files from
    // the folder given.
    CTemplateDlg(UINT nTemplate, const CString& caption, BOOL bWithText, const CString& folder, CZivApp* pApp,
                 CZivDoc* pDoc, CMainFrame* pMainFrame, int nStartKeyFrame, CWnd* pParent);
    // The list's entry of a project file of the folder (its title), and the
    // project file of an entry.
    virtual CString EntryOfFile(const CString& title) const { return title; }
    virtual CString FileOfEntry(const CString& entry) const;
    // Fits the side frames just read from the chosen file to the dialog's
    // settings; the number of side frames.
    virtual int PrepareLoadedFrames();
    // The help page's string, and the label over the list of files.
    virtual UINT GetHelpTopic() const;
    virtual const char* GetListLabel() const { return "Templates"; }
    // Whether each preview first takes out the library entries that the
    // previews before it brought in (those the command did not mark kept).
    virtual BOOL PurgesLibraryOnPreview() const { return FALSE; }
    // Lists the files of another folder: the blank page, no file chosen,
    // the palette emptied, no end chosen.
    void ShowFolder(const CString& folder);

    void BuildControls() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnCancel() override;
    void OnClose() override;
    void OnTimer(UINT_PTR nIDEvent) override;
    BOOL ReadBack() override;
    void OnStyleSelected() override;

private:
    void FillStartList();
    // The "End at" list: the key frames after the start, then added ones
    // numbered from nFirstAdded to the key frame count + 50.
    void FillEndList(int nAfter, int nFirstAdded);
    void FillTemplateList();
    void ShowBlankPage();
    void OnTemplateChosen();
    void OnTextChanged();
    void OnBoxChanged(UINT nID);
    void OnOffsetStepped(UINT nSpin);
    void OnFaceChanged();
    void OnScriptChanged();
    void OnSpeedChanged();
    void OnStartChanged();
    void OnEndChanged();
    // Shows the key frame chosen in "Start at" or "End at" (none for an
    // added one) in a small frame window at the button.
    void OnViewFrame(UINT nButton);
    void OnSwatch(int nSlot);
    void OnPreviewAll();
    void OnReplay();
    void OnHelp();
    void OnAdd();
    void RestartDelay();
    void RequestPreview();
    // Posts kBuildPreview, remembering that it waits to be served.
    void PostPreview();
    void ShowSlots();

protected:
    CZivApp* m_pApp;     // not owned
    CZivDoc* m_pDoc;     // not owned

private:
    CString m_strCaption;
    BOOL m_bWithText = TRUE;
    int m_nConstructorFrame;
    int m_nStartSel = -1;
    UINT_PTR m_TimerId = 0;
    BOOL m_bSettingText = FALSE;
    BOOL m_bPreviewPosted = FALSE;
    // The text of the chosen template, held while it stays chosen.
    std::unique_ptr<CZivFile::CHeldContent> m_pTemplateContent;
    CString m_strHeldTemplate;
    // The text box's font: 8 points, medium weight.
    CFont m_TextFont;
    CWebBrowserCtrl m_Browser;
    CSpinButtonCtrl m_spinX;
    CSpinButtonCtrl m_spinY;
    CPaletteBtn m_Swatches[kSlotCount];
};

// File > Insert from Animation Libraries > Text Effects Templates...
void QxRunTextEffectTemplates(CZivDoc& doc);
