// The key-frame picker of the script editor: a small list of the key frames
// of one scene, each by its label ("Key frame 3", or its name) with " *"
// when one of its actions is a script. A click on a line chooses that key
// frame and closes the picker; the scene selector above the list
// (CScriptFramesSceneDlg) shows another scene's key frames.
//
// After the modal run the caller reads the chosen scene (m_nScene) and the
// chosen index within it (m_nChosen) and adds the scene's first frame
// number to get the movie-wide index. A document of one scene whose stored
// frame count no longer matches its key frames has the count put right when
// the picker lists them, and is then modified.
#pragma once

#include "platform/Dialog.h"

class CMainFrame;
class CZivDoc;

class CScriptFramesDlg : public CDialog
{
public:
    static constexpr UINT IDD = 4744, IDD_SCENES = 4745;
    static constexpr UINT IDC_FRAMES = 1698, IDC_SCENES = 1807;

    // x, y: the screen point of the window's left edge and of the bottom of
    // its client area; nFrame: the movie-wide index of the key frame to
    // preselect.
    CScriptFramesDlg(int x, int y, CMainFrame* pMainFrame, int nFrame, UINT nIDTemplate = IDD);

    virtual BOOL HasSceneSelector() const { return FALSE; }

    // The chosen scene and index within it (the preselected ones until a
    // line is clicked).
    int m_nScene = 0;
    int m_nChosen = 0;

    // The first and end frame numbers of the scene in the document (the
    // movie's key frames when scenes are not used), putting right the
    // frame count of a lone scene first.
    static void SceneFrames(CZivDoc* pDoc, int nScene, int& nFirst, int& nEnd);

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void OnOK() override {}

private:
    void FillFrames();
    void OnSceneChanged();
    void OnFrameChosen();

    CMainFrame* m_pMainFrame; // not owned
    CPoint m_anchor;
};

class CScriptFramesSceneDlg : public CScriptFramesDlg
{
public:
    CScriptFramesSceneDlg(int x, int y, CMainFrame* pMainFrame, int nFrame)
        : CScriptFramesDlg(x, y, pMainFrame, nFrame, IDD_SCENES)
    {
    }
    BOOL HasSceneSelector() const override { return TRUE; }
};
