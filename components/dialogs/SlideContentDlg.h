// The dialogs that edit one slide of a slide show and its text overlays.
//
// CSlideContentDlg ("Slide"): the picture, label, duration, crop and scale,
// tone, transition and its duration, background colour, the loading of the
// picture and the sound, the hyperlink and the list of text overlays with
// their transition and timing. Template 4739 for a version-9 show (label,
// hyperlink and overlay timing shown, the sound's loading hidden), 4678 for
// the others. It works on copies: the opener reads the values back after
// OK (QxEditSlide).
//
// CSlideContentHtml5 ("Slide", 4805): the form of the HTML5 levels, with
// the picture, the duration and the slide's HTML5 transition. The picture
// and duration are read back by the opener after OK; the transition is
// changed on the slide itself through its own dialog, and Cancel gives the
// slide back the transition it had when the dialog opened.
//
// CTextOverlay ("Text Overlay", 4679): one overlay's text, box, colours and
// link (QxEditTextOverlay).
#pragma once

#include "common/ColorBtn.h"
#include "platform/Dialog.h"

#include <memory>
#include <vector>

class CComboBox;
class CShapeSlideShow;
class CSlidePage;
class CTextOverlayItem;
class CZivDoc;

// Fills the list with the names of the application's slide transitions
// (loaded first when they were not yet), each with its table index as item
// data, and selects the one whose identifier is the given one (none when no
// entry has it).
void QxFillTransitionList(CComboBox* pList, const CString& selectedId);
// The identifier of the transition selected in a list QxFillTransitionList
// filled; empty without a selection or for an index beyond the table.
CString QxSelectedTransitionId(CComboBox* pList);

// Opens the "Text Overlay" dialog on the overlay; after OK its values
// replace the overlay's. TRUE after OK.
BOOL QxEditTextOverlay(CTextOverlayItem& overlay, CWnd* pParent);
// Opens the slide dialog on the slide (the HTML5 form at the HTML5 levels)
// and takes its values back after OK; always 1.
BOOL QxEditSlide(CSlidePage& slide, CShapeSlideShow* pShow, CZivDoc* pDoc, CWnd* pParent);

class CSlideContentDlg : public CDialog
{
public:
    static constexpr UINT IDD = 4678, IDD_AS3 = 4739;
    static constexpr UINT IDC_PICTURE = 1634, IDC_PICTURE_BROWSE = 1766, IDC_SOUND = 1965;
    static constexpr UINT IDC_SOUND_BROWSE = 1966, IDC_SOUND_REMOVE = 1151, IDC_TRANSITION = 1743;
    static constexpr UINT IDC_LABEL = 30004, IDC_DURATION = 1760, IDC_TRANSITION_TIME = 1845;
    static constexpr UINT IDC_SCALE = 1963, IDC_TONE = 1964, IDC_BACKGROUND = 1458;
    static constexpr UINT IDC_PICTURE_LOAD = 1975, IDC_SOUND_LOAD = 1973, IDC_OVERLAY_TRANSITION = 1984;
    static constexpr UINT IDC_OVERLAY_TIME = 30066, IDC_OVERLAY_DURATION = 30068, IDC_LINK = 30095;
    static constexpr UINT IDC_OVERLAY_TIME_LABEL = 30065, IDC_OVERLAY_DURATION_LABEL = 30069;
    static constexpr UINT IDC_OVERLAYS = 1235, IDC_ADD = 1237, IDC_EDIT = 1240, IDC_DELETE = 1236;

    // The initial values are the slide's; the dialog keeps copies of its
    // overlays.
    CSlideContentDlg(UINT nTemplate, CShapeSlideShow* pShow, CSlidePage* pPage, CZivDoc* pDoc,
                     CWnd* pParent = nullptr);
    ~CSlideContentDlg() override;

    // Copies the dialog's values into the slide (after OK): the settings,
    // then clones of the dialog's overlays in place of the slide's.
    void TakeInto(CSlidePage& page) const;

    CString m_strTransition;
    int m_nScaleMode;
    int m_nTransitionTime;
    CString m_strDuration;
    int m_nTone;
    int m_nOverlayTransition;
    CString m_strImage;
    CString m_strLabel;
    CString m_strSound;
    COLORREF m_crBackground;
    int m_bExternalImage;
    int m_bExternalSound;
    int m_nOverlayDuration;
    int m_nOverlayTransitionTime;
    CString m_strLink;
    CString m_strLinkTarget;
    std::vector<std::unique_ptr<CTextOverlayItem>> m_Overlays;
    int m_nSelected = -1;

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    BOOL IsVersion9Template() const { return m_nIDTemplate == IDD_AS3; }
    void OnPictureBrowse();
    void OnSoundBrowse();
    void OnSoundRemove();
    void OnSoundLoad();
    void OnBackground();
    void OnLink();
    void OnTransitionChange();
    void OnAdd();
    void OnEdit();
    void OnDelete();
    void OnListChange();
    void FillOverlayList();
    // "Wav sound can't be externally loaded." when a WAV file is to be
    // loaded beside the movie: the sound is emptied. TRUE when it was.
    BOOL RefuseExternalWav();

    CShapeSlideShow* m_pShow;   // not owned
    CSlidePage* m_pPage;        // not owned
    CZivDoc* m_pDoc;            // not owned
    CColorBtn m_btnBackground;
};

class CTransitionHtml5Parameters;

class CSlideContentHtml5 : public CDialog
{
public:
    static constexpr UINT IDD = 4805;
    static constexpr UINT IDC_PICTURE = 1634, IDC_PICTURE_BROWSE = 1766, IDC_DURATION = 1760;
    static constexpr UINT IDC_TRANSITION = 30140, IDC_TRANSITION_EDIT = 1771;

    CSlideContentHtml5(CShapeSlideShow* pShow, CSlidePage* pPage, const CString& image, const CString& duration,
                       CZivDoc* pDoc, CWnd* pParent = nullptr);
    ~CSlideContentHtml5() override;

    CString m_strImage;
    CString m_strDuration;
    // Whether the transition dialog was opened.
    BOOL m_bTransitionEdited = FALSE;

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnCancel() override;

private:
    void OnPictureBrowse();
    void OnTransition();
    void ShowTransition();

    CShapeSlideShow* m_pShow;   // not owned
    CSlidePage* m_pPage;        // not owned
    CZivDoc* m_pDoc;            // not owned
    // The slide's transition when the dialog opened (none: it had none),
    // kept from the first use of the transition dialog on.
    std::unique_ptr<CTransitionHtml5Parameters> m_pSavedTransition;
};

class CTextOverlay : public CDialog
{
public:
    static constexpr UINT IDD = 4679;
    static constexpr UINT IDC_TEXT = 1001, IDC_X = 1002, IDC_Y = 1003, IDC_HEIGHT = 1004, IDC_RADIUS = 1005;
    static constexpr UINT IDC_FROM_TOP = 1006, IDC_FROM_BOTTOM = 1007, IDC_FILL = 1008, IDC_BORDER = 1009;
    static constexpr UINT IDC_LINK = 1010;

    CTextOverlay(const CTextOverlayItem& item, CWnd* pParent = nullptr);

    CString m_strText;
    int m_nX, m_nY, m_nHeight, m_nRadius;
    int m_nFromBottom;
    CString m_strLink;
    COLORREF m_crFill, m_crBorder;

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void OnColor(COLORREF& color, CColorBtn& button);

    CColorBtn m_btnFill, m_btnBorder;
};
