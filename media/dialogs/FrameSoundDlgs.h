// The key frame members of the sound panel (media/ButtonSoundDlgs.h): the
// "Sound" page of the frame events dialog (CFrameSoundPage) and the modal
// "Sound" dialog (CFrameSoundDlg) that the actions and sounds overview and
// the timeline open. Both show the first sound of the main window's current
// key frame, its loop count and its stream flag, and put every change into
// the key frame at once: nothing is undone when they close. The opener
// reads m_bChanged.
#pragma once

#include "media/dialogs/ButtonSoundDlgs.h"

class CKeyFrame;

// What the two members share: the sound, loops and stream flag live in
// the current key frame.
template <class TBase>
class CKeyFrameSoundPanel : public CButtonSoundPanel<TBase>
{
public:
    static constexpr UINT kHelpPage = 4471;

protected:
    template <class... Args>
    explicit CKeyFrameSoundPanel(Args&&... args) : CButtonSoundPanel<TBase>(std::forward<Args>(args)...)
    {
        this->m_nHelpPage = kHelpPage;
    }

    CKeyFrame* GetKeyFrame() const;
    void FetchSound() override;
    // Choosing the sound the key frame already plays changes nothing.
    BOOL StoreSound(CSwfSound* pSound) override;
    void StoreLoops(int nLoops) override;
    void StoreStream(BOOL bStream) override;
    void NoteChange() override;
};

class CFrameSoundPage : public CKeyFrameSoundPanel<CPropertyPage>
{
public:
    static constexpr UINT IDD = 4425;
    CFrameSoundPage();

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
};

class CFrameSoundDlg : public CKeyFrameSoundPanel<CDialog>
{
public:
    static constexpr UINT IDD = 4448;
    explicit CFrameSoundDlg(CWnd* pParentWnd = nullptr);

    // The project whose current key frame is shown.
    void SetProject(CZivProject* pProject) { m_pProject = pProject; }

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    CZivProject* GetProject() const override;

private:
    CZivProject* m_pProject = nullptr; // not owned
};
