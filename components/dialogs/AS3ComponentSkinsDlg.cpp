#include "components/dialogs/AS3ComponentSkinsDlg.h"

#include "app/MainFrame.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/CheckedListBox.h"
#include "common/TextEscape.h"
#include "common/ContextHelpDlg.h"
#include "app/PreviewPages.h"
#include "components/AS3ComponentSkin.h"
#include "components/MediaPlayer.h"
#include "components/ShapeComponent.h"
#include "components/dialogs/ComponentSkinCommands.h"
#include "effects/dialogs/ParameterDlgParts.h"
#include "platform/StringTable.h"
#include "platform/WaitCursor.h"

#include <algorithm>
#include <vector>

namespace {

// The text of a skin's media value; empty for values that state nothing.
const char* MediaText(int nMedia)
{
    switch (nMedia) {
    case 0: return "Audio files supported";
    case 1: return "Video files supported";
    case 2: return "Audio and video files supported";
    default: return "";
    }
}

const char* ColoursText(int nColors)
{
    switch (nColors) {
    case 0: return "No colors parameterized";
    case 1: return "All colors parameterized";
    case 2: return "Some colors parameterized";
    default: return "";
    }
}

// "320", or "100 - 600" when the limits differ.
CString LimitText(int nMin, int nMax)
{
    CString text;
    if (nMin < nMax)
        text.Format("%d - %d", nMin, nMax);
    else
        text.Format("%d", nMin);
    return text;
}

CString SizeText(int nMinWidth, int nMaxWidth, int nMinHeight, int nMaxHeight)
{
    return "Width: " + LimitText(nMinWidth, nMaxWidth) + ", Height: " + LimitText(nMinHeight, nMaxHeight);
}

CString JoinParts(const std::vector<CString>& parts)
{
    CString text;
    for (const CString& part : parts)
        text += (text.IsEmpty() ? "" : ", ") + part;
    return text;
}

// "#rrggbb" of a colour (red in the lowest byte).
CString HtmlColour(COLORREF colour)
{
    CString text;
    text.Format("#%02x%02x%02x", GetRValue(colour), GetGValue(colour), GetBValue(colour));
    return text;
}

// The file address of a local path: every byte but letters, digits and
// - . _ ~ / percent-encoded.
constexpr int kPlayerBar = 26;   // the height of the player's bar of controls

// The still picture of a component width by height, as a page of its own
// (HTML, lines ended by CR-LF) showing the images from their files. A media
// player (pPlayer, or none for the default colours) shows its display
// above the bar that holds the images in order; any other component its
// face with the images spread along it, or down it when it is taller than
// wide (a vertical scroll bar's arrows at its two ends).
CString StillPageText(const CString& title, const std::vector<CString>& images, int width, int height, BOOL bPlayer,
                      const CShapeMediaPlayer* pPlayer)
{
    width = std::max(width, 1);
    height = std::max(height, bPlayer ? kPlayerBar : 1);
    CString size;
    size.Format("width:%dpx;height:%dpx", width, height);
    const CString end = "\r\n";
    CString page = "<!DOCTYPE html>" + end + "<html>" + end + "<head>" + end + "<meta charset=\"utf-8\">" + end;
    page += "<title>" + QxEscapeHtml(title) + "</title>" + end + "</head>" + end;
    page += "<body style=\"margin:0;background:#ffffff\">" + end;
    CString imageMargin;
    if (bPlayer) {
        const CString display = HtmlColour(pPlayer ? pPlayer->GetMediaDc() : RGB(0xDF, 0xE7, 0xF1));
        const CString back = HtmlColour(pPlayer ? pPlayer->GetMediaCb() : RGB(0xD7, 0xDF, 0xE9));
        CString displaySize, bar;
        displaySize.Format("width:%dpx;height:%dpx", width, height - kPlayerBar);
        bar.Format("top:%dpx;width:%dpx;height:%dpx", height - kPlayerBar, width, kPlayerBar);
        page += "<div style=\"position:relative;overflow:hidden;" + size + ";background:" + back + "\">" + end;
        page += "<div style=\"position:absolute;left:0;top:0;" + displaySize + ";background:" + display + "\"></div>" +
                end;
        page += "<div style=\"position:absolute;left:0;" + bar + ";white-space:nowrap\">" + end;
        imageMargin = "margin:3px 0 0 4px";
    } else {
        const CString direction = height > width ? "column" : "row";
        page += "<div style=\"box-sizing:border-box;overflow:hidden;" + size +
                ";background:#f4f6f9;border:1px solid #8a96a3;display:flex;flex-direction:" + direction +
                ";justify-content:space-between;align-items:center\">" + end;
    }
    for (const CString& file : images) {
        page += "<img src=\"" + QxEscapeHtml(QxFileAddress(file)) + "\" alt=\"\"";
        page += imageMargin.IsEmpty() ? CString(">") : " style=\"" + imageMargin + "\">";
        page += end;
    }
    if (bPlayer)
        page += "</div>" + end;
    page += "</div>" + end + "</body>" + end + "</html>" + end;
    return page;
}

// Writes the still page into the preview folder under the name and makes
// it the document's preview page.
void WriteStillPage(CZivDoc& doc, const char* name, const CString& text)
{
    const CString path = QxPreviewFolder() + "/" + name;
    if (QxWritePreviewPage(path, text))
        doc.m_strPreviewPage = path;
}

} // namespace

CAS3ComponentSkinsDlg::CAS3ComponentSkinsDlg(CShapeComponent* pComponent, CMainFrame* pMainFrame, CZivDoc* pDoc,
                                             CZivApp* pApp, CWnd* pParent)
    : CResizingDialog(IDD, pParent), m_pComponent(pComponent), m_pMainFrame(pMainFrame), m_pDoc(pDoc),
      m_pApp(pApp ? pApp : QxGetZivApp()), m_strKind(pComponent ? pComponent->GetSkinComponentName() : CString())
{
    m_strKey = pComponent ? pComponent->GetAS3SkinName() : CString();
    MapControls();
}

CAS3ComponentSkinsDlg::CAS3ComponentSkinsDlg(UINT nIDTemplate, const CString& key, CMainFrame* pMainFrame,
                                             CZivDoc* pDoc, CZivApp* pApp, CWnd* pParent)
    : CResizingDialog(nIDTemplate, pParent), m_pComponent(nullptr), m_pMainFrame(pMainFrame), m_pDoc(pDoc),
      m_pApp(pApp ? pApp : QxGetZivApp()), m_strKind("ScrollBar"), m_bScrollBar(TRUE)
{
    m_strKey = key;
    MapControls();
}

CAS3ComponentSkinsDlg::CAS3ComponentSkinsDlg(CShapeComponent* pComponent, const CString& key, CMainFrame* pMainFrame,
                                             CZivDoc* pDoc, CZivApp* pApp, CWnd* pParent)
    : CResizingDialog(IDD, pParent), m_pComponent(pComponent), m_pMainFrame(pMainFrame), m_pDoc(pDoc),
      m_pApp(pApp ? pApp : QxGetZivApp())
{
    m_strKey = key;
    MapControls();
}

void CAS3ComponentSkinsDlg::MapControls()
{
    for (UINT nID : {static_cast<UINT>(IDOK), static_cast<UINT>(IDCANCEL), IDC_HIDDEN, IDC_HELP})
        SetControlInfo(static_cast<WORD>(nID), ANCHOR_MOVE_X);
    SetControlInfo(IDC_LIST, ANCHOR_SIZE_Y);
    SetControlInfo(IDC_BROWSER, ANCHOR_SIZE_X | ANCHOR_SIZE_Y);
    SetControlInfo(IDC_DESCRIPTION, ANCHOR_MOVE_Y);

    AddCommandEntry(LBN_SELCHANGE, IDC_LIST, IDC_LIST, [this](UINT) { OnSelect(); });
    MapCommand(kBuildPreview, &CAS3ComponentSkinsDlg::OnPreview);
    MapCommand(IDC_HELP, &CAS3ComponentSkinsDlg::OnHelp);
    MapCommand(IDC_HIDDEN, [] {});
}

CAS3ComponentSkinsDlg::~CAS3ComponentSkinsDlg()
{
    if (!m_bScrollBar)
        m_Browser.DestroyWindow();
}

void CAS3ComponentSkinsDlg::BuildControls()
{
    SetTemplate(m_bScrollBar ? "Scroll Bar Skins" : "Media Player Skins", 376, 250,
                WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME);
    const auto place = [this](UINT nID, int x, int y, int cx, int cy, auto create) {
        CRect rc(x, y, x + cx, y + cy);
        MapDialogRect(&rc);
        if (create(rc))
            AddTemplateItem(nID, x, y, cx, cy);
    };
    place(IDC_LIST, 4, 4, 110, 180, [this](const CRect& rc) {
        m_pList = std::make_unique<CCheckedListBox>();
        return m_pList->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_SORT |
                                   LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT,
                               rc, this, IDC_LIST);
    });
    AddEdit(IDC_DESCRIPTION, 4, 188, 314, 56, ES_MULTILINE | ES_READONLY | WS_BORDER | WS_VSCROLL);
    if (!m_bScrollBar)
        place(IDC_BROWSER, 118, 4, 200, 180,
              [this](const CRect& rc) { return m_Browser.Create(WS_CHILD | WS_VISIBLE, rc, this, IDC_BROWSER); });
    AddButton("OK", IDOK, 322, 18, 50, 14);
    AddButton("Cancel", IDCANCEL, 322, 35, 50, 14);
    if (!m_bScrollBar)
        AddButton("help", IDC_HELP, 356, 1, 16, 14);
    if (CButton* pHidden = AddButton("Button1", IDC_HIDDEN, 322, 2, 21, 8, BS_DEFPUSHBUTTON))
        pHidden->ShowWindow(SW_HIDE);
}

CListBox* CAS3ComponentSkinsDlg::List() const
{
    return m_pList.get();
}

CAS3ComponentSkin* CAS3ComponentSkinsDlg::SkinAt(int nRow) const
{
    CListBox* pList = List();
    if (!pList || nRow < 0 || nRow >= pList->GetCount())
        return nullptr;
    return static_cast<CAS3ComponentSkin*>(pList->GetItemDataPtr(nRow));
}

BOOL CAS3ComponentSkinsDlg::OnInitDialog()
{
    CResizingDialog::OnInitDialog();
    if (!m_bScrollBar)
        QxSetUpHelpButton(*this, IDC_HELP, m_pMainFrame);
    SetWindowText(Caption());

    if (m_strKey.IsEmpty())
        m_strKey = DefaultKey();
    m_nVersion = 9;
    m_nCurSel = -1;
    if (CListBox* pList = List()) {
        FillList(*pList);
        // The list sorts its entries: the current key is looked for once
        // they are all in.
        for (int nRow = 0; nRow < pList->GetCount(); ++nRow)
            if (KeyOf(nRow) == m_strKey) {
                m_nCurSel = nRow;
                m_nVersion = VersionOf(nRow);
                break;
            }
        pList->SetCurSel(m_nCurSel);
    }
    m_nPrevSel = m_nCurSel;
    ShowDescription();
    PostMessage(WM_COMMAND, kBuildPreview);
    return TRUE;
}

CString CAS3ComponentSkinsDlg::Caption() const
{
    return AfxLoadStringOr(3904, "AS3 Component Skins for") + " " + m_strKind;
}

void CAS3ComponentSkinsDlg::FillList(CListBox& list)
{
    for (int i = 0; m_pDoc && i < m_pDoc->GetAS3ComponentSkinCount(); ++i) {
        CAS3ComponentSkin* pSkin = m_pDoc->GetAS3ComponentSkin(i);
        if (!pSkin || !pSkin->FindComponentInfo(m_strKind))
            continue;
        const int nRow = list.AddString(pSkin->m_strTitle.IsEmpty() ? pSkin->m_strName : pSkin->m_strTitle);
        list.SetItemDataPtr(nRow, pSkin);
    }
}

CString CAS3ComponentSkinsDlg::KeyOf(int nRow) const
{
    const CAS3ComponentSkin* pSkin = SkinAt(nRow);
    return pSkin ? pSkin->m_strName : CString();
}

int CAS3ComponentSkinsDlg::VersionOf(int nRow) const
{
    const CAS3ComponentSkin* pSkin = SkinAt(nRow);
    return pSkin ? pSkin->m_nFlashVersion : 9;
}

CString CAS3ComponentSkinsDlg::DescriptionOf(int nRow) const
{
    const CAS3ComponentSkin* pSkin = SkinAt(nRow);
    return pSkin ? Describe(*pSkin, pSkin->FindComponentInfo(m_strKind), m_strKind, m_bScrollBar) : CString();
}

CString CAS3ComponentSkinsDlg::Describe(const CAS3ComponentSkin& skin, const CAS3ComponentInfo* pInfo,
                                        const CString& kind, BOOL bBrief)
{
    std::vector<CString> parts;
    if (!bBrief && kind == "MediaPlayer") {
        if (*MediaText(skin.m_nMedia))
            parts.emplace_back(MediaText(skin.m_nMedia));
        if (skin.m_bPlaylist)
            parts.emplace_back("Playlist visible");
    }
    if (!bBrief && skin.m_bShadow)
        parts.emplace_back("Shadow supported");
    if (!bBrief && skin.m_bDraggable)
        parts.emplace_back("Draggable");
    if (skin.m_nFlashVersion > 9) {
        CString version;
        version.Format("Minimum Flash version required %d", skin.m_nFlashVersion);
        parts.push_back(version);
    }
    if (*ColoursText(skin.m_nColors))
        parts.emplace_back(ColoursText(skin.m_nColors));
    if (!bBrief && pInfo && pInfo->m_bSizeLimits)
        parts.push_back(SizeText(pInfo->m_nMinWidth, pInfo->m_nMaxWidth, pInfo->m_nMinHeight, pInfo->m_nMaxHeight));
    return JoinParts(parts);
}

void CAS3ComponentSkinsDlg::ShowDescription()
{
    const CString text = DescriptionOf(m_nCurSel);
    if (CWnd* pDescription = GetDlgItem(IDC_DESCRIPTION))
        pDescription->SetWindowText(text);
}

void CAS3ComponentSkinsDlg::OnSelect()
{
    CListBox* pList = List();
    const int nRow = pList ? pList->GetCurSel() : -1;
    if (!pList || nRow < 0 || nRow >= pList->GetCount() || !pList->GetItemDataPtr(nRow))
        return;
    m_nPrevSel = m_nCurSel;
    m_nCurSel = nRow;
    m_strKey = KeyOf(nRow);
    m_nVersion = VersionOf(nRow);
    ShowDescription();
    PostMessage(WM_COMMAND, kBuildPreview);
}

void CAS3ComponentSkinsDlg::OnPreview()
{
    if (m_bBusy || !m_pDoc || !m_pComponent || m_bScrollBar)
        return;
    m_bBusy = TRUE;
    CWaitCursor wait;
    m_pDoc->PumpMessages(FALSE);
    QxShowBlankPreview(m_Browser, m_pApp);
    m_pDoc->PumpMessages(FALSE);
    BuildPreview();
    ++m_nPreviewsBuilt;
    QxShowPreviewPage(*m_pDoc, m_Browser);
    m_bBusy = FALSE;
}

CString CAS3ComponentSkinsDlg::StillPage(const CAS3ComponentSkin& skin, const CString& kind,
                                         const CShapeComponent* pComponent, int width, int height)
{
    std::vector<CString> files;
    if (const CAS3ComponentInfo* pInfo = skin.FindComponentInfo(kind))
        for (const QxSkinImage& image : QxSkinImagesOf(skin, *pInfo))
            files.push_back(image.path);
    return StillPageText(skin.m_strTitle.IsEmpty() ? skin.m_strName : skin.m_strTitle, files, width, height,
                         kind == "MediaPlayer", dynamic_cast<const CShapeMediaPlayer*>(pComponent));
}

void CAS3ComponentSkinsDlg::BuildPreview()
{
    const CAS3ComponentSkin* pSkin = m_pDoc->FindAS3ComponentSkin(m_strKey);
    if (!pSkin)
        return;
    // The component at its size, as the chosen skin allows it.
    float width = 0.0f, height = 0.0f;
    QxFirstInstanceSize(*m_pDoc, *m_pComponent, width, height);
    const CString savedKey = m_pComponent->GetAS3SkinName();
    m_pComponent->SetAS3SkinName(m_strKey);
    m_pComponent->ClampToSkinSize(m_pDoc, width, height);
    m_pComponent->SetAS3SkinName(savedKey);
    WriteStillPage(*m_pDoc, "~skin.html",
                   StillPage(*pSkin, m_strKind, m_pComponent, static_cast<int>(width), static_cast<int>(height)));
}

void CAS3ComponentSkinsDlg::OnHelp()
{
    CContextHelpDlg help(kHelpTopic, CContextHelpDlg::IDD, this);
    help.DoModal();
}

void CAS3ComponentSkinsDlg::OnOK()
{
    if (m_bBusy)
        return;
    if (m_pDoc)
        m_pDoc->SetModifiedFlag(TRUE);
    EndDialog(IDOK);
}

void CAS3ComponentSkinsDlg::OnCancel()
{
    if (m_bBusy)
        return;
    EndDialog(IDCANCEL);
}

// ---------------------------------------------------------------------------
// Media Player Skins

CMediaPlayerSkinsDlg::CMediaPlayerSkinsDlg(CShapeMediaPlayer* pPlayer, CMainFrame* pMainFrame, CZivDoc* pDoc,
                                           CZivApp* pApp, CWnd* pParent)
    : CAS3ComponentSkinsDlg(pPlayer, pPlayer ? pPlayer->GetStyleName() : CString(), pMainFrame, pDoc, pApp, pParent)
{
}

CString CMediaPlayerSkinsDlg::Caption() const
{
    return "Media Player Skins";
}

CMediaPlayerStyle* CMediaPlayerSkinsDlg::StyleAt(int nRow) const
{
    CListBox* pList = List();
    if (!pList || nRow < 0 || nRow >= pList->GetCount())
        return nullptr;
    return static_cast<CMediaPlayerStyle*>(pList->GetItemDataPtr(nRow));
}

void CMediaPlayerSkinsDlg::FillList(CListBox& list)
{
    for (int i = 0; m_pDoc && i < m_pDoc->GetMediaPlayerStyleCount(); ++i)
        if (CMediaPlayerStyle* pStyle = m_pDoc->GetMediaPlayerStyle(i)) {
            const int nRow = list.AddString(pStyle->m_strTitle);
            list.SetItemDataPtr(nRow, pStyle);
        }
}

CString CMediaPlayerSkinsDlg::KeyOf(int nRow) const
{
    const CMediaPlayerStyle* pStyle = StyleAt(nRow);
    return pStyle ? pStyle->m_strName : CString();
}

CString CMediaPlayerSkinsDlg::DescriptionOf(int nRow) const
{
    const CMediaPlayerStyle* pStyle = StyleAt(nRow);
    return pStyle ? Describe(*pStyle) : CString();
}

CString CMediaPlayerSkinsDlg::Describe(const CMediaPlayerStyle& style)
{
    std::vector<CString> parts;
    if (*MediaText(style.m_nMedia))
        parts.emplace_back(MediaText(style.m_nMedia));
    if (style.m_bPlaylist)
        parts.emplace_back("Playlist visible");
    if (style.m_bFrequencyData)
        parts.emplace_back("Frequency data display supported");
    if (style.m_bShadow)
        parts.emplace_back("Shadow supported");
    if (style.m_bDraggable)
        parts.emplace_back("Draggable");
    if (*ColoursText(style.m_nColors))
        parts.emplace_back(ColoursText(style.m_nColors));
    if (style.m_bSizeLimits)
        parts.push_back(SizeText(style.m_nMinWidth, style.m_nMaxWidth, style.m_nMinHeight, style.m_nMaxHeight));
    return JoinParts(parts);
}

CString CMediaPlayerSkinsDlg::StillPage(const CMediaPlayerStyle& style, const CShapeMediaPlayer* pPlayer, int width,
                                        int height)
{
    std::vector<CString> files;
    for (int i = 0; i < style.GetFileCount(); ++i) {
        CString file;
        style.GetFile(i, file);
        files.push_back(file);
    }
    return StillPageText(style.m_strTitle, files, width, height, TRUE, pPlayer);
}

void CMediaPlayerSkinsDlg::BuildPreview()
{
    // The player plays in the chosen style, in a movie of its own.
    if (m_pDoc->FindMediaPlayerStyle(m_strKey))
        m_pDoc->PreviewMediaPlayerSkinInBrowser(m_strKey, 0, 0);
}
