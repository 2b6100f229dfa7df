// The media player's dialogs.
//
// CMediaContentDlg ("Media Player Content"): one playlist entry: the media
// file, its label, frequency data of an MP3, crop/scale and the entry's text
// overlays with their transition and timing. It works on copies of the
// overlays; the caller takes the values and the overlays back after OK.
// For a player below version 9 only the file, the label and help show.
//
// CMediaPlayerContent ("Play List" 4695, "Video Sources" 4801 in the HTML5
// levels): adds, edits, deletes and reorders the player's entries, a list of
// the shared page-list design. It works on the player itself and has no OK
// or Cancel: it is closed with the window's close box, every change already
// made.
//
// CMediaPlayerColors ("Media Player Color Options" 4698): the six skin
// colours, read back after OK.
//
// CVideoSource ("Video Source" 4802): the file of one entry in the HTML5
// levels, read back after OK.
#pragma once

#include "common/BitmapBtn.h"
#include "common/ColorBtn.h"
#include "components/dialogs/PageListDlgs.h"
#include "platform/Dialog.h"
#include "platform/Gdi.h"

#include <memory>
#include <vector>

class CMainFrame;
class CPlayerItem;
class CShapeMediaPlayer;
class CTextOverlayItem;
class CZivDoc;

class CMediaContentDlg : public CDialog
{
public:
    static constexpr UINT IDD = 4694;
    static constexpr UINT IDC_FILE = 1634, IDC_BROWSE = 1766, IDC_HELP = 1674, IDC_LABEL = 1635;
    static constexpr UINT IDC_FREQUENCY = 1636, IDC_SCALE = 1637, IDC_OVERLAY_GROUP = 1638, IDC_OVERLAYS = 1639;
    static constexpr UINT IDC_ADD = 1237, IDC_EDIT = 1240, IDC_DELETE = 1236, IDC_TRANSITION = 1640;
    static constexpr UINT IDC_TRANSITION_TIME = 1641, IDC_OVERLAY_DURATION = 1642;
    static constexpr UINT IDC_SCALE_LABEL = 1643, IDC_TRANSITION_LABEL = 1644, IDC_TIME_LABEL = 1645;
    static constexpr UINT IDC_DURATION_LABEL = 1646;
    static constexpr UINT kHelpTopic = 3789;   // "Context Help\mediacontent.htm"

    CMediaContentDlg(CShapeMediaPlayer* pPlayer, CPlayerItem* pItem, const CString& label, const CString& file,
                     int bFrequencyData, int scaleMode, int overlayTransition, int overlayDuration,
                     int overlayTransitionTime, CZivDoc* pDoc, CWnd* pParent = nullptr);
    ~CMediaContentDlg() override;

    int GetOverlayCount() const { return static_cast<int>(m_Overlays.size()); }
    CTextOverlayItem* GetOverlay(int index) const;

    CString m_strFile;
    CString m_strLabel;
    int m_bFrequencyData;
    int m_nScaleMode;
    int m_nOverlayTransition;
    int m_nOverlayDuration;
    int m_nOverlayTransitionTime;
    int m_nSelection = -1;

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void OnBrowse();
    void OnHelp();
    void OnAdd();
    void OnEdit();
    void OnDelete();
    void OnSelChange();
    // Shows or hides (and enables or disables) one control.
    void ShowItem(UINT nID, BOOL bShow);
    // The frequency check box after the file: shown for an MP3 whose ".fd"
    // file exists beside it (bCaseBlind: the extension in any case).
    void CheckFrequencyData(BOOL bCaseBlind);
    // Empties and refills the overlay list and shows the selection.
    void FillOverlays();
    // The overlay whose geometry and colours a new one starts from: the
    // entry's first, else the first of the nearest other entry with
    // overlays, from the player's last entry back; none when no entry has.
    const CTextOverlayItem* ModelOverlay() const;

    CShapeMediaPlayer* m_pPlayer;   // not owned
    CPlayerItem* m_pItem;           // not owned
    CZivDoc* m_pDoc;                // not owned
    std::vector<std::unique_ptr<CTextOverlayItem>> m_Overlays;
    CBitmapBtn m_btnBrowse, m_btnHelp, m_btnAdd, m_btnEdit, m_btnDelete;
};

class CMediaPlayerContent : public CPageListDlg
{
public:
    static constexpr UINT IDD = 4695, IDD_HTML5 = 4801;
    static constexpr UINT IDC_LIST = kList, IDC_ADD = kAdd, IDC_EDIT = kEdit, IDC_DELETE = kDelete, IDC_UP = kUp;
    static constexpr UINT IDC_DOWN = kDown, IDC_NOTE = 30137;

    CMediaPlayerContent(UINT nTemplate, CShapeMediaPlayer* pPlayer, CMainFrame* pMainFrame, CZivDoc* pDoc);

protected:
    CString LabelOf(CObject* pEntry) const override;
    CObject* NewEntry() override;
    BOOL EditEntry(CObject* pEntry) override;
    // An entry left without a file (its editor cancelled) is not kept.
    BOOL KeepsNewEntry(CObject* pEntry) const override;
    // The title by the template, and the note field.
    void BuildExtraControls() override;
    // The note field shows "mobilevideo.txt" in the HTML5 levels and is
    // hidden otherwise.
    BOOL OnInitDialog() override;

private:
    CShapeMediaPlayer* m_pPlayer;   // not owned
};

class CMediaPlayerColors : public CDialog
{
public:
    static constexpr UINT IDD = 4698;
    static constexpr UINT IDC_HELP = 1674;
    // The colour buttons, in the order of the colours.
    static constexpr UINT kColorIds[6] = {30011, 30012, 30013, 30008, 30009, 30010};
    static constexpr UINT kHelpTopic = 6098;   // "Context Help\playercolor.htm"

    // The six colours: display background, component background, control
    // base, controls 1 to 3.
    CMediaPlayerColors(const COLORREF (&colors)[6], CWnd* pParent = nullptr);

    COLORREF m_Colors[6];

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void OnColor(int index);
    void OnHelp();

    CColorBtn m_Buttons[6];
    CBitmapBtn m_btnHelp;
};

class CVideoSource : public CDialog
{
public:
    static constexpr UINT IDD = 4802;
    static constexpr UINT IDC_PATH = 1634, IDC_BROWSE = 1766;

    CVideoSource(CShapeMediaPlayer* pPlayer, CPlayerItem* pItem, const CString& path, CZivDoc* pDoc,
                 CWnd* pParent = nullptr);

    CString m_strPath;

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;

private:
    void OnBrowse();

    CShapeMediaPlayer* m_pPlayer;   // not owned
    CPlayerItem* m_pItem;           // not owned
    CZivDoc* m_pDoc;                // not owned
    CBitmapBtn m_btnBrowse;
};

// The properties panel's rows of a media player: the playlist (6083) and
// the skin colours (6097).
constexpr UINT kCmdMediaPlaylist = 6083, kCmdMediaPlayerColors = 6097;
void QxRunMediaPlaylistCommand(CMainFrame& frame);
void QxRunMediaPlayerColorsCommand(CMainFrame& frame);
