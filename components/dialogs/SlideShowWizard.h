// The "Create Slide Show Wizard": five steps that turn a folder of pictures
// into a slide show of the movie being edited.
//
//  1. the folder, and how the show is built: one slide show component with
//     a slide per picture (the pictures load when the movie plays), or a
//     key frame per picture, each showing a drawn symbol filled with it
//     (five key frames a picture when it fades in and out);
//  2. the order of the pictures (listed again from the folder every time
//     the step shows);
//  3. the slide duration and the transition;
//  4. the movie size (fitted to the largest picture, or typed), the
//     background colour and, for the component, how the pictures load and
//     meet the stage (CMovieSettingsPage);
//  5. the build, which starts by itself half a second after the step shows,
//     with a progress bar and the name of each picture read.
//
// The wizard changes nothing before step 5 builds: Cancel up to then leaves
// the movie as it was. Once the build has run the only way out is Finish
// (closing the window finishes too); the caller then gives the document the
// sheet's movie size and background colour (HasBuilt).
#pragma once

#include "app/MovieSettingsPage.h"
#include "common/ProgressCtrlEx.h"
#include "platform/ListCtrl.h"
#include "platform/PropertySheet.h"

#include <memory>
#include <vector>

class CMainFrame;
class CZivDoc;

// One picture of the wizard's list: its file name (no folder) and a mark
// used while the list is reordered.
class CFrameItem : public CObject
{
public:
    explicit CFrameItem(const CString& fileName) : m_strFileName(fileName) {}
    BOOL IsSelected() const { return m_bSelected; }

    int m_bSelected = 0;
    CString m_strFileName;
};

// The wizard's choices and its list of pictures.
class CWizardPropertySheet : public CPropertySheet
{
public:
    CWizardPropertySheet() = default;

    int GetFrameItemCount() const { return static_cast<int>(m_FrameItems.size()); }
    CFrameItem* GetFrameItem(int index) const;
    void AddFrameItem(CFrameItem* pItem);   // owned from now on
    void DeleteFrameItems() { m_FrameItems.clear(); }
    // The marked items move as one block, in their order, one place up
    // (down): the block then starts one place before the first marked item
    // (follows the item after the last marked one); the others keep their
    // order around it. Nothing moves without a mark, or when the first
    // (last) item is marked.
    void MoveSelectedUp();
    void MoveSelectedDown();

    // The movie size, background colour and picture options (step 4).
    QxSlideShowMovieSettings m_settings;
    int m_nDurationIndex = 2;        // seconds - 1
    int m_nKeyFrameTransition = 1;   // key frame road: 0 none, 1 fade in and out
    int m_nConstructionMode = 0;     // 0 slide show component, 1 key frames
    CString m_strFolder;             // the pictures' folder
    CString m_strTransitionId;       // the component's transition

private:
    std::vector<std::unique_ptr<CFrameItem>> m_FrameItems;
};

class CSlideShowWizardSheet;

// Step 1: the folder and the way of building.
class CSlideFolderPage : public CPropertyPage
{
public:
    static constexpr UINT IDD = 4559;
    static constexpr UINT IDC_FOLDER = 1400, IDC_BROWSE = 1401, IDC_COMPONENT = 1757, IDC_KEY_FRAMES = 1758;

    CSlideFolderPage();

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;

    CSlideShowWizardSheet* m_pSheet = nullptr;   // not owned
    int m_nConstructionMode = 0;

protected:
    void BuildControls() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void OnBrowse();
};

// Step 2: the pictures in the order they will show.
class CArrangeSlidesPage : public CPropertyPage
{
public:
    static constexpr UINT IDD = 4560;
    static constexpr UINT IDC_LIST = 1741, IDC_UP = 1328, IDC_DOWN = 1329;

    CArrangeSlidesPage();

    BOOL OnInitDialog() override;
    // Lists the folder's pictures again: an earlier order is not kept.
    BOOL OnSetActive() override;

    CSlideShowWizardSheet* m_pSheet = nullptr;   // not owned
    CListCtrl m_List;

protected:
    void BuildControls() override;

private:
    void ListPictures();
    void FillList();
    void OnMove(BOOL bUp);
};

// Step 3: how long each slide shows and how it comes in.
class CSlideDurationPage : public CPropertyPage
{
public:
    static constexpr UINT IDD = 4562;
    static constexpr UINT IDC_DURATION = 1742, IDC_TRANSITION = 1743, IDC_EXAMPLES = 1548, IDC_EXAMPLES_NOTE = 1971;

    CSlideDurationPage();

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;

    CSlideShowWizardSheet* m_pSheet = nullptr;   // not owned
    int m_nDurationIndex = 2;
    int m_nTransitionIndex = 1;
    CString m_strTransitionId;

protected:
    void BuildControls() override;

private:
    // The key frame road offers none or fade; the component its transitions.
    void FillTransitions();
    void OnDurationChange();
    void OnTransitionChange();
    void OnExamples();
};

// Step 5: the build.
class CFinishSlideWizardPage : public CPropertyPage
{
public:
    static constexpr UINT IDD = 4561;
    static constexpr UINT IDC_STATUS = 1739, IDC_PROGRESS = 1740;
    static constexpr UINT_PTR kBuildTimer = 1225;
    static constexpr UINT kBuildDelay = 500;   // ms

    CFinishSlideWizardPage();
    ~CFinishSlideWizardPage() override;

    BOOL OnInitDialog() override;
    // Offers only Finish and starts the build timer.
    BOOL OnSetActive() override;
    // Finish before the timer fired builds at once.
    BOOL OnWizardFinish() override;
    void OnTimer(UINT_PTR nIDEvent) override;

    // Builds once per showing of the page.
    void BuildSlideShow();
    void StartBuildTimer();
    void StopBuildTimer();

    CSlideShowWizardSheet* m_pSheet = nullptr;   // not owned
    CProgressCtrlEx m_Progress;

protected:
    void BuildControls() override;

private:
    // The component road and the key frame road; each answers the number of
    // slides made.
    int BuildComponent(CZivDoc& doc);
    int BuildKeyFrames(CZivDoc& doc);
    // After picture i was read: the progress, its name, and the window
    // kept alive.
    void ShowPictureRead(CZivDoc& doc, int i);
    // The largest picture so far gives the movie size when it is fitted.
    void FitMovieTo(int width, int height);

    UINT_PTR m_nTimer = 0;
    int m_nRunGuard = 0;
    int m_nLargestWidth = 0;
    int m_nLargestHeight = 0;
};

class CSlideShowWizardSheet : public CWizardPropertySheet
{
public:
    // The movie's size and background colour to start from; the sheet
    // builds into the document's current movie.
    CSlideShowWizardSheet(UINT nIDCaption, int nWidth, int nHeight, COLORREF crBackground, CZivDoc* pDoc,
                          CMainFrame* pMainFrame);

    BOOL OnInitDialog() override;

    // Whether step 5 built (the movie then holds what it made).
    BOOL HasBuilt() const { return m_bBuilt; }
    int GetMovieWidth() const { return m_settings.nWidth; }
    int GetMovieHeight() const { return m_settings.nHeight; }
    COLORREF GetBackgroundColor() const { return m_settings.crBackground; }
    // The full path of a listed picture.
    CString PicturePath(const CFrameItem& item) const;

    CSlideFolderPage m_folderPage;
    CArrangeSlidesPage m_arrangePage;
    CSlideDurationPage m_durationPage;
    CMovieSettingsPage m_settingsPage;
    CFinishSlideWizardPage m_finishPage;

    CZivDoc* m_pDoc = nullptr;              // not owned
    CMainFrame* m_pMainFrame = nullptr;     // not owned
    BOOL m_bBuilt = 0;

protected:
    // After the build the window closes as Finish does.
    void OnCancel() override;
};
