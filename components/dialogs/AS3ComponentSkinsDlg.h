// "AS3 Component Skins for <kind>": picks the ActionScript 3 skin of one
// component among the document's skins that have an entry for its kind,
// describes the chosen skin and previews the component in it.
//
// Choosing an entry changes nothing on the component: the dialog keeps the
// chosen skin's key and the player version it needs, and the opener
// applies them after OK (QxRunComponentSkinCommand). The preview is a still
// picture of the component at the size the chosen skin allows it, made of
// the images the skin lists for its kind (no movie player runs in the
// dialog); while a preview is being made OK, Cancel and the close box are
// ignored.
//
// "Scroll Bar Skins" (CTextFieldScrollBarDlg) picks the skin of a text
// field's scroll bar the same way, without preview or help; its
// description tells only the player version and the colours.
//
// "Media Player Skins" (CMediaPlayerSkinsDlg) picks the style of a
// version-8 media player among the document's media-player styles in the
// same frame: its preview is a still picture of the player in the style,
// its bar showing the style's images.
#pragma once

#include "common/ResizingDialog.h"
#include "platform/WebBrowserCtrl.h"

#include <memory>

class CAS3ComponentInfo;
class CAS3ComponentSkin;
class CMediaPlayerStyle;
class CShapeMediaPlayer;
class CCheckedListBox;
class CMainFrame;
class CShapeComponent;
class CZivApp;
class CZivDoc;

class CAS3ComponentSkinsDlg : public CResizingDialog
{
public:
    static constexpr UINT IDD = 4696;
    static constexpr UINT IDC_LIST = 1698, IDC_DESCRIPTION = 30006, IDC_BROWSER = 1024, IDC_HELP = 1674,
                          IDC_HIDDEN = 1182;
    static constexpr UINT kBuildPreview = 837;
    static constexpr UINT kHelpTopic = 6092;   // "Context Help\mediaskins.htm"

    CAS3ComponentSkinsDlg(CShapeComponent* pComponent, CMainFrame* pMainFrame, CZivDoc* pDoc, CZivApp* pApp,
                          CWnd* pParent = nullptr);
    ~CAS3ComponentSkinsDlg() override;

    // What the skin offers the kind, as the dialog describes it: parts
    // joined with ", " (media and playlist for media players, shadow,
    // dragging, the player version above 9, the colours, the size limits
    // of the kind's entry).
    // bBrief keeps only the player version and the colours.
    static CString Describe(const CAS3ComponentSkin& skin, const CAS3ComponentInfo* pInfo, const CString& kind,
                            BOOL bBrief = FALSE);
    // The still picture of a component of the kind width by height in the
    // skin, as a page of its own (HTML, lines ended by CR-LF): a media
    // player's display above the bar of the kind's images, any other
    // kind's face with its images along it (down it when it is taller than
    // wide). pComponent gives a media player's colours (none: the defaults).
    static CString StillPage(const CAS3ComponentSkin& skin, const CString& kind, const CShapeComponent* pComponent,
                             int width, int height);

    CString m_strKey;      // the chosen skin's key
    int m_nVersion = 9;    // the player version it needs
    BOOL m_bBusy = FALSE;
    int m_nPrevSel = -1, m_nCurSel = -1;
    // How many previews were exported.
    int m_nPreviewsBuilt = 0;

protected:
    // The scroll-bar picker: the kind "ScrollBar", the key given.
    CAS3ComponentSkinsDlg(UINT nIDTemplate, const CString& key, CMainFrame* pMainFrame, CZivDoc* pDoc, CZivApp* pApp,
                          CWnd* pParent);
    // The media-player style picker: no kind.
    CAS3ComponentSkinsDlg(CShapeComponent* pComponent, const CString& key, CMainFrame* pMainFrame, CZivDoc* pDoc,
                          CZivApp* pApp, CWnd* pParent);

    void BuildControls() override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    // What the pickers differ in: the caption and the key when none is
    // set, the list's entries (each carrying its skin or style), an
    // entry's key, player version and description, and the preview.
    virtual CString Caption() const;
    virtual CString DefaultKey() const { return "Azure"; }
    virtual void FillList(CListBox& list);
    virtual CString KeyOf(int nRow) const;
    virtual int VersionOf(int nRow) const;
    virtual CString DescriptionOf(int nRow) const;
    virtual void BuildPreview();

    CListBox* List() const;
    CWebBrowserCtrl& Browser() { return m_Browser; }

    CShapeComponent* m_pComponent;   // not owned; null for a scroll bar
    CMainFrame* m_pMainFrame;        // not owned
    CZivDoc* m_pDoc;                 // not owned
    CZivApp* m_pApp;                 // not owned

private:
    void MapControls();
    void OnSelect();
    void ShowDescription();
    void OnPreview();
    void OnHelp();
    CAS3ComponentSkin* SkinAt(int nRow) const;

    CString m_strKind;               // the skin component name
    BOOL m_bScrollBar = FALSE;
    std::unique_ptr<CCheckedListBox> m_pList;
    CWebBrowserCtrl m_Browser;
};

class CMediaPlayerSkinsDlg : public CAS3ComponentSkinsDlg
{
public:
    CMediaPlayerSkinsDlg(CShapeMediaPlayer* pPlayer, CMainFrame* pMainFrame, CZivDoc* pDoc, CZivApp* pApp,
                         CWnd* pParent = nullptr);

    // What the style offers, as the dialog describes it: parts joined with
    // ", " (its media, playlist, frequency data, shadow, dragging, colours
    // and size limits).
    static CString Describe(const CMediaPlayerStyle& style);
    // The still picture of a player width by height in the style, with
    // the player's colours, as a page of its own (HTML, lines ended by
    // CR-LF): the display, and the bar with the style's images in order.
    static CString StillPage(const CMediaPlayerStyle& style, const CShapeMediaPlayer* pPlayer, int width,
                             int height);

protected:
    CString Caption() const override;
    CString DefaultKey() const override { return "vAruvar"; }
    void FillList(CListBox& list) override;
    CString KeyOf(int nRow) const override;
    int VersionOf(int) const override { return 9; }
    CString DescriptionOf(int nRow) const override;
    void BuildPreview() override;

private:
    CMediaPlayerStyle* StyleAt(int nRow) const;
};

class CTextFieldScrollBarDlg : public CAS3ComponentSkinsDlg
{
public:
    static constexpr UINT IDD = 4759;

    // key: the field's scroll-bar skin ("Azure" when empty).
    CTextFieldScrollBarDlg(const CString& key, CMainFrame* pMainFrame, CZivDoc* pDoc, CZivApp* pApp,
                           CWnd* pParent = nullptr)
        : CAS3ComponentSkinsDlg(IDD, key, pMainFrame, pDoc, pApp, pParent)
    {
    }
};
