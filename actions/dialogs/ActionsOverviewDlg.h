// The actions and sounds overview (Views > Actions and Sounds Overview...,
// Ctrl+E): every key frame of the movie with its time, the actions of each
// frame, the time each frame sound plays and the events of the buttons, in
// the event list (actions/EventList.h), with a thumbnail of the selected key
// frame. "+ event" adds a sound or an action to the selected key frame.
//
// Everything it changes goes into the document at once; the dialog only
// closes.
#pragma once

#include "actions/dialogs/EventList.h"
#include "common/BitmapBtn.h"
#include "common/PreviewMovieBtn.h"
#include "platform/Dialog.h"

#include <vector>

class CAction;
class CMenu;

class CFrameSound : public CDialog, public CEventListOwner, public CPreviewOwner
{
    DECLARE_DYNAMIC(CFrameSound)
public:
    static constexpr UINT IDD = 396;
    static constexpr UINT IDC_LIST = 1157, IDC_THUMBNAIL = 1225, IDC_NOTE = 1391, IDC_ADD = 1663, IDC_HELP = 1674;
    static constexpr UINT kHelpId = 4507;
    // "+ event" and its entries.
    static constexpr UINT kStartSound = 1150, kStopMovie = 32955, kPlayMovie = 32956, kGetURL = 32962,
                          kGoToFrame = 32972, kLoadMovie = 32957, kUnloadMovie = 32959, kStopSounds = 32958,
                          kFSCommand = 32992, kJavascript = 561, kHtml5Javascript = 33302, kScript = 587,
                          kSetDynamicText = 33064, kLoadDynamicText = 33068;

    explicit CFrameSound(CWnd* pParent = nullptr);

    CEventListBox m_List;

    // The event list's owner.
    CMainFrame* GetMainFrame() override;
    int GetCurrentRow() override { return m_nSelected; }
    void SetCurrentRow(int nRow) override;
    const std::vector<QxEventRow>& GetRows() override { return m_Rows; }
    const CBitmap* GetIconStrip() override { return m_bmpIcons.IsLoaded() ? &m_bmpIcons : nullptr; }
    void ShowCurrentKeyFrame() override;
    void Refill() override;

    // The thumbnail: the selected row's key frame.
    void PaintPreview(CPreviewMovieBtn* pButton) override;
    CWnd* GetPreviewWindow() override { return this; }

    // The rows of every listed key frame; the current key frame's row is
    // selected.
    void FillFrameList();
    // The lanes of every row again, then the list repaints.
    void FillEventGrid();
    // "+ event": the menu of the skill level below the button.
    void OnAddEvent();
    // "Start Sound...": the sound dialog of the selected row's key frame.
    void OnStartSound();
    // A new action for the selected row's key frame: its editor runs first;
    // a cancelled editor, or no selected row, deletes it.
    void AddFrameAction(CAction* pAction);

    BOOL OnInitDialog() override;
    INT_PTR DoModal() override;
    void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu) override;

protected:
    void BuildControls() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void OnHelp();
    void OnUpdateTextFieldEntry(CCmdUI* pCmdUI);
    void OnUpdateLoadDynamicText(CCmdUI* pCmdUI);
    // The labels of rows in a movie of several scenes: numbered from 1 in
    // each scene, the first of each with the scene's name.
    void NameScenes();

    std::vector<QxEventRow> m_Rows;
    int m_nSelected = -1;
    CBitmap m_bmpIcons;
    CFrameThumbnailBtn m_btnThumbnail;
    CBitmapBtn m_btnAdd, m_btnHelp;
};
