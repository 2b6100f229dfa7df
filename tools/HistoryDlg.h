// The Undo History and Redo History windows: small modeless lists of the
// current key frame's versions, newest first, over the canvas. Picking a row
// undoes (redoes) everything down to (up to) it, then the window closes.
#pragma once

#include "model/ZivMovie.h"
#include "platform/Dialog.h"

#include <vector>

class CMainFrame;
class CModifiedFrame;

class CModHistoryDlg : public CDialog, public CZivMovie::HistoryList
{
public:
    static constexpr UINT IDD = 395;
    static constexpr UINT IDC_HISTORY = 476;

    CModHistoryDlg(CMainFrame* pMainFrame, BOOL bUndo);

    // The rows as the list shows them.
    int GetRowCount() const { return static_cast<int>(m_Rows.size()); }
    CString GetRowText(int index) const;

    // HistoryList: what the movie's jump reads and asks.
    int GetChosen() const override { return m_Selected; }
    CModifiedFrame* GetEntryMod(int index) const override;
    BOOL IsFrameEditEntry(int index) const override;
    void UndoFrameEdit() override;
    void Close() override;

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void OnCancel() override;
    void PostNcDestroy() override;
    void OnSelChange();

private:
    struct Row
    {
        CModifiedFrame* pMod;   // none for the frame-level row
        BOOL bFrameLevel;
        CString text;
    };
    void FillRows();

    CMainFrame* m_MainFrame;
    BOOL m_IsUndo;
    int m_Selected = 0;
    // Grows with the history; no fixed table to overflow.
    std::vector<Row> m_Rows;
};

class CUndoHistoryDlg : public CModHistoryDlg
{
public:
    explicit CUndoHistoryDlg(CMainFrame* pMainFrame) : CModHistoryDlg(pMainFrame, 1) {}
};

class CRedoHistoryDlg : public CModHistoryDlg
{
public:
    explicit CRedoHistoryDlg(CMainFrame* pMainFrame) : CModHistoryDlg(pMainFrame, 0) {}
};
