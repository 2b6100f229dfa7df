// The dialogs of Play > Play Portion of Movie: the absolute interval (two
// lists of the movie's key frames, or of a scene's with the scenes' lists
// beside them) and the relative one (frames before and after the current
// key frame). A row of a key-frame list stands for the key frame it shows:
// the chosen values are key-frame indexes of the movie, whatever key frames
// the lists leave out.
#pragma once

#include "platform/Dialog.h"

#include <vector>

class CZivDoc;

class CPlayIntervalDlg : public CDialog
{
    DECLARE_DYNAMIC(CPlayIntervalDlg)
public:
    static constexpr UINT IDD = 4518, IDD_SCENES = 4606;
    static constexpr UINT IDC_START = 1245, IDC_END = 1249, IDC_VIEW_START = 1242, IDC_VIEW_END = 1243;
    static constexpr UINT IDC_START_SCENE = 1824, IDC_END_SCENE = 1825;

    // With bScenes, the lists hold one scene's key frames each and the
    // scenes' lists choose the scene.
    CPlayIntervalDlg(CZivDoc* pDoc, BOOL bScenes, CWnd* pParent = nullptr);

    // After OK: the first and the last key frame played.
    int m_nStart = -1;
    int m_nEnd = -1;

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    // The rows of a key-frame list: the key frames of the scene (of the
    // movie without scenes) that are not marked.
    std::vector<int> RowsOf(int nScene) const;
    void FillFrames(UINT nList, int nScene, std::vector<int>& rows, int nSelect);
    void OnStartScene();
    void OnEndScene();
    void ShowFrame(UINT nList, UINT nButton, const std::vector<int>& rows);
    int Chosen(UINT nList, const std::vector<int>& rows) const;

    CZivDoc* m_pDoc;
    BOOL m_bScenes;
    std::vector<int> m_startRows, m_endRows;
};

class CPlayIntervalRelativeDlg : public CDialog
{
    DECLARE_DYNAMIC(CPlayIntervalRelativeDlg)
public:
    static constexpr UINT IDD = 4792;
    static constexpr UINT IDC_BEFORE = 1245, IDC_AFTER = 1249;

    CPlayIntervalRelativeDlg(int nBefore, int nAfter, CWnd* pParent = nullptr);

    int m_nBefore = -1;
    int m_nAfter = -1;

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
};
