// The edit dialogs of the go-to-frame actions.
//
// CGoToFrameDlg ("Go To Frame"): the frame action goes to a key frame of a
// scene and stops or plays there, or to the previous or next frame.
// CBtnGoToFrameDlg: the same for a button action, with its mouse events.
// CGoToFrameMobileBtn ("Go to Key Frame"): at the two HTML5 levels, a key
// frame of the stored target's scene and stop or play only.
//
// The key-frame box lists the key frames of the chosen scene by name
// ("Key Frame  3" for the third unnamed one), frame groups left out; each
// entry stands for its own key frame, so a group before it does not shift
// the target. Opening a dialog never changes the stored target: a target
// that no entry shows (a group entry, an index past the end) leaves the box
// without a selection, and OK without a chosen entry keeps the target.
#pragma once

#include "actions/dialogs/ButtonActionDlgs.h"

#include <vector>

class CGoToFrameDlgBase : public CBtnEventsDlgBase
{
    DECLARE_DYNAMIC(CGoToFrameDlgBase)
public:
    static constexpr UINT IDC_KEY_FRAME_MODE = 1276, IDC_PREVIOUS = 1277, IDC_NEXT = 1278, IDC_KEY_FRAMES = 1279,
                          IDC_STOP_PLAY = 1280, IDC_VIEW = 1242, IDC_SCENES = 1807;
    static constexpr UINT kHelpString = 879;   // "Context Help\gotoframe.htm"

    // The values of the action; after OK they hold the choice.
    int m_bStop;
    int m_bGoToKeyFrame;
    int m_bPrevious;
    int m_bNext;
    int m_nKeyFrame;

    // Working values: 0 key frame, 1 previous, 2 next; 0 stop, 1 play; the
    // scene shown; the entry of the key-frame box (-1 for none).
    int m_nMode = 0;
    int m_nStopPlay = 0;
    int m_nScene = 0;
    int m_nSceneFrame = -1;

    // The key frame index each entry of the key-frame box stands for.
    const std::vector<int>& GetEntryFrames() const { return m_entryFrames; }

protected:
    enum class Form
    {
        Frame,    // key frame, previous or next
        Button,   // the same with the mouse events
        Mobile,   // key frame and stop or play only
    };
    CGoToFrameDlgBase(UINT nIDTemplate, Form form, BOOL bScenes, BOOL bAS3, int bGoToKeyFrame, int bStop,
                      int bPrevious, int bNext, int nKeyFrame, CWnd* pParent);

    void BuildControls() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

    // The key frames of scene s into the box; selects the entry of nSelect
    // (a position in the box), none when it is -1.
    void FillKeyFrameList(int nSelect);
    void OnSceneChange();
    void OnMode(UINT nID);
    void OnViewFrame();
    void UpdateControls();

    Form m_form;
    BOOL m_bScenes;   // the scene box is offered
    std::vector<int> m_entryFrames;
};

class CGoToFrameDlg : public CGoToFrameDlgBase
{
    DECLARE_DYNAMIC(CGoToFrameDlg)
public:
    // 370 for one scene, 4607 with the scene box.
    static constexpr UINT IDD = 370, IDD_SCENES = 4607;
    CGoToFrameDlg(UINT nIDTemplate, int bGoToKeyFrame, int bStop, int bPrevious, int bNext, int nKeyFrame,
                  CWnd* pParent = nullptr);
};

class CBtnGoToFrameDlg : public CGoToFrameDlgBase
{
    DECLARE_DYNAMIC(CBtnGoToFrameDlg)
public:
    // 372 and 4723 (ActionScript 3) for one scene; 4612 and 4724 with the scene box.
    static constexpr UINT IDD = 372, IDD_AS3 = 4723, IDD_SCENES = 4612, IDD_SCENES_AS3 = 4724;
    CBtnGoToFrameDlg(UINT nIDTemplate, int bGoToKeyFrame, int bStop, int bPrevious, int bNext, int nKeyFrame,
                     CWnd* pParent = nullptr);
};

class CGoToFrameMobileBtn : public CGoToFrameDlgBase
{
    DECLARE_DYNAMIC(CGoToFrameMobileBtn)
public:
    static constexpr UINT IDD = 4780;
    CGoToFrameMobileBtn(int bGoToKeyFrame, int bStop, int nKeyFrame, CWnd* pParent = nullptr);
};
