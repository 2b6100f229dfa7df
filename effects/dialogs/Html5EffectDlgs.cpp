/*
 * Lets the user pick one HTML5 effect from a list, edit its values as rows, and put it on an
 * object, a slide or a component. The base dialog runs the whole course, while the derived ones
 * supply the catalogue, find the effect now in use and replace it. Opening fills the document's
 * catalogue and loads the current effect's values into the entry with the same id. Edits then go
 * into catalogue entries, and OK hands a clone of the selected one to ReplaceEffect. A null
 * selection stands for no effect throughout.
 */
#include "effects/dialogs/Html5EffectDlgs.h"

#include "app/MainFrame.h"
#include "app/PreviewPages.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/CheckedListBox.h"
#include "common/Globals.h"
#include "common/ContextHelpDlg.h"
#include "common/TextFile.h"
#include "common/WebBrowserDlg.h"
#include "components/ShapeComponent.h"
#include "components/SlidePage.h"
#include "components/SlideShow.h"
#include "effects/Parameter.h"
#include "effects/ParameterRows.h"
#include "effects/dialogs/ParameterDlgParts.h"
#include "effects/described/CodeTemplates.h"
#include "model/ShapeParent.h"
#include "panels/FillDlg.h"
#include "platform/MessageBox.h"
#include "platform/File.h"
#include "platform/MoveNotice.h"
#include "platform/ShellOpen.h"
#include "platform/StringTable.h"
#include "platform/WaitCursor.h"

#include <tuple>

namespace {

constexpr UINT IDS_COULD_NOT_CREATE = 2007, IDS_SCRIPT_EXAMPLES = 21108, IDS_TEXT_SCRIPT_EXAMPLES = 21185,
               IDS_SKIN_EXAMPLES = 21140, IDS_TRANSITION_EXAMPLES = 21143;

// What the hidden preview shows: these levels play the movie in a web
// browser only.
const char kPlaceholderText[] =
    "<P>This preview window can't be used until Internet Explorer 8 that supports Html5 canvas tag is released.</P>";

// A sample page of a folder of examples beside the program, the folder
// named by a string-table text "\Name".
CString ExamplesPageIn(UINT nFolder, const char* folder, const char* page)
{
    CString name = AfxLoadStringOr(nFolder, folder);
    name.Replace('\\', '/');
    // The callers' folder texts come with or without the leading backslash: "\Motion Scripts Html5
    // Examples" is already "/Motion Scripts Html5 Examples" here, while "Skins Html5 Examples"
    // gets its slash now. The empty test must come first, as it guards name[0].
    if (name.IsEmpty() || name[0] != '/')
        name = "/" + name;
    return CMotionScriptParameters::ProgramFolder() + name + "/" + page;
}

} // namespace

// Without pApp the program's own application object is used. That can still be null, so later uses
// of m_pApp test it and fall back to a default.
CHtml5EffectDlg::CHtml5EffectDlg(CMainFrame* pMainFrame, CZivDoc* pDoc, CZivApp* pApp, CWnd* pParent)
    : CParameterRowsDlg(IDD, pParent), m_pMainFrame(pMainFrame), m_pDoc(pDoc), m_pApp(pApp ? pApp : QxGetZivApp())
{
    m_bPreviewAll = m_pApp ? m_pApp->bPreviewEntireMovie : FALSE;
    // The casts give the braced list a single element type, which the loop needs: IDOK and
    // IDCANCEL are plain ints, the other ids UINT.
    for (UINT nID : {static_cast<UINT>(IDOK), static_cast<UINT>(IDCANCEL), IDC_HIDDEN, IDC_EXAMPLES, IDC_HELP,
                     IDC_REPLAY, IDC_PREVIEW_ALL})
        SetControlInfo(static_cast<WORD>(nID), ANCHOR_MOVE_X);
    SetControlInfo(IDC_LIST, ANCHOR_SIZE_Y);
    SetControlInfo(IDC_BROWSER, ANCHOR_SIZE_X | ANCHOR_SIZE_Y);

    AddCommandEntry(LBN_SELCHANGE, IDC_LIST, IDC_LIST, [this](UINT) { OnSelectEffect(); });
    MapParameterListCommands(m_Params, IDC_PARAMETERS);
    // One handler serves these kinds of row, because it passes the whole row list to the selected
    // effect and need not know which row changed.
    for (UINT nID : {kNumberRow, kTextRow, kTrueRow, kFalseRow, kChoiceRow, kIntegerRow})
        MapCommand(nID, [this] { OnParameterChanged(); });
    MapCommand(kBuildPreview, &CHtml5EffectDlg::OnPreview);
    MapCommand(IDC_REPLAY, [this] { m_Browser.Refresh(); });
    MapCommand(IDC_PREVIEW_ALL, &CHtml5EffectDlg::OnPreviewAll);
    MapCommand(IDC_EXAMPLES, &CHtml5EffectDlg::OnExamples);
    MapCommand(IDC_HELP, &CHtml5EffectDlg::OnHelp);
    MapCommand(IDC_HIDDEN, [this] { m_Params.EndEditing(); });
    // Moving or sizing the dialog ends the typing in the parameter list.
    MapCommand(kWatchMovesCommand, [this] { QxTellMoves(this); });
    MapMessage(WM_MOVE, &CHtml5EffectDlg::OnMoveMessage);
    MapMessage(WM_SIZE, &CHtml5EffectDlg::OnSizeMessage);
}

// The list's item data and m_pSelected point into the catalogue, so neither may be used once it is
// cleared.
CHtml5EffectDlg::~CHtml5EffectDlg()
{
    ClearCatalogue();
    m_Browser.DestroyWindow();
}

void CHtml5EffectDlg::BuildControls()
{
    SetTemplate("Html5 Motion Script Effects", 420, 240, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME);
    // A default button takes the Enter key even while hidden. This one's command only ends the
    // editing of a row, so Enter there finishes a value without closing the dialog.
    CButton* pHidden = AddButton("Button1", IDC_HIDDEN, 366, 2, 21, 8, BS_DEFPUSHBUTTON);
    if (pHidden)
        pHidden->ShowWindow(SW_HIDE);
    AddButton("OK", IDOK, 366, 18, 50, 14);
    AddButton("Cancel", IDCANCEL, 366, 35, 50, 14);
    AddButton("Examples...", IDC_EXAMPLES, 366, 52, 50, 14);
    AddButton("help", IDC_HELP, 400, 1, 16, 14);
    PlaceControl(IDC_LIST, 4, 4, 116, 230, [this](const CRect& rc) {
        // LBS_HASSTRINGS makes this owner-drawn box keep the names itself; without it AddString
        // would store the text pointer as item data. LBS_NOTIFY is needed for LBN_SELCHANGE to
        // arrive. The box is not sorted, so an index kept in m_nSelected stays right while later
        // entries are appended.
        m_pList = std::make_unique<CCheckedListBox>();
        return m_pList->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY |
                                   LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT,
                               rc, this, IDC_LIST);
    });
    PlaceParameterList(m_Params, IDC_PARAMETERS, 124, 4, 238, ParameterListHeight());
    // The preview, Replay and "Preview all" are there but never shown: the
    // movie of these levels plays in a web browser only.
    PlaceControl(IDC_BROWSER, 366, 120, 50, 40, [this](const CRect& rc) {
        return m_Browser.Create(WS_CHILD | WS_DISABLED, rc, this, IDC_BROWSER);
    });
    for (auto [nID, text, y, style] : {std::tuple{IDC_REPLAY, "Replay", 85, static_cast<DWORD>(BS_PUSHBUTTON)},
                                       {IDC_PREVIEW_ALL, "Preview all", 72, static_cast<DWORD>(BS_AUTOCHECKBOX)}}) {
        if (CButton* pButton = AddButton(text, nID, 366, y, 50, 12, style | WS_DISABLED))
            pButton->ShowWindow(SW_HIDE);
    }
}

CListBox* CHtml5EffectDlg::List() const
{
    // Null until BuildControls has made the list.
    return m_pList.get();
}

CMotionScriptsHtml5::CMotionScriptsHtml5(CShapeParent* pTarget, CMainFrame* pMainFrame, CZivDoc* pDoc,
                                         CZivApp* pApp, CWnd* pParent)
    : CHtml5EffectDlg(pMainFrame, pDoc, pApp, pParent), m_pTarget(pTarget)
{
}

void CMotionScriptsHtml5::LoadCatalogue()
{
    // The probe exists only to be asked for the folder its type is loaded from.
    CMotionScriptHtml5Parameters probe;
    QxLoadCatalogue<CMotionScriptHtml5Parameters>(Catalogue(), probe.GetFolder());
}

CObArray& CMotionScriptsHtml5::Catalogue() const
{
    // Needs a document: m_pDoc is not tested here, and OnInitDialog asks for the catalogue only
    // when there is one.
    return m_pDoc->m_Html5MotionScripts;
}

CString CMotionScriptsHtml5::ExamplesPage() const
{
    return ExamplesPageIn(IDS_SCRIPT_EXAMPLES, "\\Motion Scripts Html5 Examples", "Rotated Blocks.html");
}

void CMotionScriptsHtml5Text::LoadCatalogue()
{
    // The parameter type decides both the folder read and the class of the entries, so it must be
    // the same in the probe and in the load.
    CMotionScriptHtml5TextParameters probe;
    QxLoadCatalogue<CMotionScriptHtml5TextParameters>(Catalogue(), probe.GetFolder());
}

CObArray& CMotionScriptsHtml5Text::Catalogue() const
{
    return m_pDoc->m_Html5TextMotionScripts;
}

CString CMotionScriptsHtml5Text::ExamplesPage() const
{
    return ExamplesPageIn(IDS_TEXT_SCRIPT_EXAMPLES, "\\Motion Scripts Html5 Text Examples", "attract.html");
}

const CMotionScriptHtml5Parameters* CMotionScriptsHtml5::FindCurrentEffect()
{
    // The object's first motion script, when it is one of the HTML5 scripts.
    if (!m_pTarget || m_pTarget->GetMotionScriptCount() <= 0)
        return nullptr;
    // A script of another kind gives null, just as no script does, and the dialog then opens as
    // for an object without an effect.
    const auto* p = dynamic_cast<const CMotionScriptHtml5Parameters*>(m_pTarget->GetMotionScript(0));
    return p && p->IsHtml5Effect() ? p : nullptr;
}

// Takes ownership of pCopy: it is either handed to the object or deleted here.
void CMotionScriptsHtml5::ReplaceEffect(CMotionScriptHtml5Parameters* pCopy)
{
    if (!m_pTarget) {
        delete pCopy;
        return;
    }
    // All the object's motion scripts go, not only the first one that FindCurrentEffect looks at.
    // With a null pCopy nothing is added afterwards, which is how choosing no effect clears the
    // object.
    m_pTarget->DeleteMotionScripts();
    if (pCopy)
        m_pTarget->AddMotionScript(pCopy);
}

BOOL CMotionScriptsHtml5::RefusesChoice()
{
    // A single transition or spin/rotate effect is enough to refuse. OnSelectEffect asks only for
    // a real entry, so choosing no effect is not refused.
    if (!m_pTarget || (m_pTarget->GetTransitionCount() <= 0 && m_pTarget->GetSpinRotateCount() <= 0))
        return FALSE;
    AfxMessageBox(AfxLoadStringOr(IDS_NOT_WITH_TRANSITIONS,
                                  "Motion scripts cannot be used with regular fade, size, rotate, or spin effects."));
    return TRUE;
}

// ---------------------------------------------------------------------------
// Slide transitions

CTransitionsHtml5::CTransitionsHtml5(CSlidePage* pSlide, CMainFrame* pMainFrame, CZivDoc* pDoc, CZivApp* pApp,
                                     CWnd* pParent)
    : CHtml5EffectDlg(pMainFrame, pDoc, pApp, pParent), m_pSlide(pSlide)
{
}

void CTransitionsHtml5::LoadCatalogue()
{
    CTransitionHtml5Parameters probe;
    QxLoadCatalogue<CTransitionHtml5Parameters>(Catalogue(), probe.GetFolder());
}

CObArray& CTransitionsHtml5::Catalogue() const
{
    return m_pDoc->m_Html5Transitions;
}

const CMotionScriptHtml5Parameters* CTransitionsHtml5::FindCurrentEffect()
{
    const CTransitionHtml5Parameters* p = m_pSlide ? m_pSlide->GetHtml5Transition() : nullptr;
    return p && p->IsHtml5Transition() ? p : nullptr;
}

void CTransitionsHtml5::ReplaceEffect(CMotionScriptHtml5Parameters* pCopy)
{
    auto* pTransition = dynamic_cast<CTransitionHtml5Parameters*>(pCopy);
    // The comparison tells a wrong type from no effect. A null pCopy casts to null, the two are
    // equal, and the code goes on to clear the transition. A copy of another class also casts to
    // null but differs from pCopy, so it is deleted and the slide keeps what it has.
    if (!m_pSlide || pTransition != pCopy) {
        delete pCopy;
        return;
    }
    m_pSlide->SetHtml5Transition(pTransition);
}

CString CTransitionsHtml5::ExamplesPage() const
{
    return ExamplesPageIn(IDS_TRANSITION_EXAMPLES, "Transitions Html5 Examples", "Attract.html");
}

// ---------------------------------------------------------------------------
// Component skins

CSkinsHtml5::CSkinsHtml5(CShapeParent* pComponent, CMainFrame* pMainFrame, CZivDoc* pDoc, CZivApp* pApp,
                         CWnd* pParent)
    : CHtml5EffectDlg(pMainFrame, pDoc, pApp, pParent), m_pComponent(pComponent)
{
    SetControlInfo(IDC_SKIN_PICTURE, ANCHOR_SIZE_X | ANCHOR_SIZE_Y);
    // Colour rows are handled only in this dialog; the base constructor does not map their
    // command.
    MapCommand(kColourRow, [this] { OnHexColorButton(); });
}

void CSkinsHtml5::BuildControls()
{
    CHtml5EffectDlg::BuildControls();
    // The chosen skin's picture, below its parameters.
    PlaceControl(IDC_SKIN_PICTURE, 124, 148, 238, 86, [this](const CRect& rc) {
        // The picture is a disabled owner-drawn button, so it takes neither clicks nor the focus.
        return m_Picture.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW | WS_DISABLED, rc, this, IDC_SKIN_PICTURE);
    });
}

void CSkinsHtml5::LoadCatalogue()
{
    // The loader is not told the component's kind, so the catalogue holds skins for other kinds
    // too; Offers picks out the fitting ones when the list is filled.
    QxLoadHtml5Skins(Catalogue());
}

CObArray& CSkinsHtml5::Catalogue() const
{
    return m_pDoc->m_Html5ComponentSkins;
}

CString CSkinsHtml5::ComponentType() const
{
    const auto* p = dynamic_cast<const CShapeComponent*>(m_pComponent);
    if (!p)
        return CString();
    // The alternative name, where there is one, wins over the skin component name. Offers compares
    // the result with each skin's folder, so it decides which skins are listed.
    return p->GetAltComponentName().IsEmpty() ? p->GetSkinComponentName() : p->GetAltComponentName();
}

// Not a pure query: it can attach a skin to the component and show messages. OnInitDialog calls it
// once, before the list is filled.
const CMotionScriptHtml5Parameters* CSkinsHtml5::FindCurrentEffect()
{
    if (!m_pComponent)
        return nullptr;
    // A component without a skin gets its default one, which it keeps
    // whatever the dialog's answer. A failed attach is told, and a
    // component still without a skin is told (again).
    if (!m_pComponent->GetHtml5Skin()) {
        const char* const kNotAttached = "Html5 was not successfully attached to component in CSkinsHtml5";
        // Only the slide show has a default skin; the other kinds attach
        // nothing, and say it went well.
        auto* pShow = dynamic_cast<CShapeSlideShow*>(m_pComponent);
        if (pShow && !pShow->AttachDefaultHtml5Skin(m_pDoc))
            AfxMessageBox(kNotAttached);
        if (!m_pComponent->GetHtml5Skin())
            AfxMessageBox(kNotAttached);
    }
    // Asked for again, because the attach above may just have supplied the skin.
    const CComponentSkinHtml5Parameters* p = m_pComponent->GetHtml5Skin();
    return p && p->IsHtml5Skin() ? p : nullptr;
}

void CSkinsHtml5::ReplaceEffect(CMotionScriptHtml5Parameters* pCopy)
{
    auto* pSkin = dynamic_cast<CComponentSkinHtml5Parameters*>(pCopy);
    // As with transitions, a null copy passes this test and leads to removal, while a copy of the
    // wrong class is deleted and the present skin stays.
    if (!m_pComponent || pSkin != pCopy) {
        delete pCopy;
        return;
    }
    // The old skin is taken off first, so a null pSkin leaves the component without one.
    m_pComponent->SetHtml5SkinParameters(nullptr);
    // A kind that keeps no skin leaves the copy to us.
    if (pSkin && !m_pComponent->SetHtml5SkinParameters(pSkin))
        delete pSkin;
}

BOOL CSkinsHtml5::Offers(const CMotionScriptHtml5Parameters& entry) const
{
    const auto* pSkin = dynamic_cast<const CComponentSkinHtml5Parameters*>(&entry);
    // The match is exact, and an entry that is not a component skin is left out.
    return pSkin && pSkin->GetSkinFolder() == ComponentType();
}

CString CSkinsHtml5::ExamplesPage() const
{
    return ExamplesPageIn(IDS_SKIN_EXAMPLES, "Skins Html5 Examples", "vcr_controls.html");
}

void CSkinsHtml5::OnChoiceShown()
{
    // Each skin's picture stands beside its description.
    const auto* pSkin = dynamic_cast<const CComponentSkinHtml5Parameters*>(m_pSelected);
    const CString folder = pSkin ? pSkin->GetFolder() : CString();
    // With no skin selected the folder is empty and the picture gets an empty file name. A folder
    // that is not empty implies a skin, so pSkin is not null where its name is read.
    m_Picture.SetImageFile(folder.IsEmpty() ? CString() : folder + "/" + pSkin->GetName() + ".png");
    m_Picture.Invalidate();
}

void CSkinsHtml5::OnHexColorButton()
{
    const int nRow = m_Params.GetCurRow();
    CParameterRow* pRow = m_Params.GetRow(nRow);
    if (!pRow)
        return;
    // The row's "#RRGGBB" (or "#RGB") colour; the picker gives it back in
    // the long form with upper-case digits.
    int red = 0, green = 0, blue = 0;
    QxParseHexColor(pRow->m_Value, red, green, blue);
    CBasicColorNoTransDlg picker(RGB(red, green, blue), m_pMainFrame);
    if (picker.DoModal() != IDOK)
        return;
    const COLORREF cr = picker.GetColor();
    CString chosen;
    // COLORREF keeps red in its lowest byte, so the parts are taken out one by one. RGB(255, 128,
    // 0) is the number 0x0080FF but must be written "#FF8000". The two-digit format keeps the zero
    // in front of small values.
    chosen.Format("#%02X%02X%02X", GetRValue(cr), GetGValue(cr), GetBValue(cr));
    pRow->m_Value = chosen;
    if (m_pSelected) {
        // The row number serves as the parameter number too, which holds because FillParameterList
        // adds the rows in parameter order. Row and parameter are both given the new text before
        // FillPropertyList brings them together, so they cannot disagree.
        if (CParameter* pParameter = m_pSelected->GetParameter(nRow))
            pParameter->SetText(chosen);
        m_pSelected->FillPropertyList(&m_Params);
    }
    m_Params.RefreshRow(pRow);
    StartPreviewTimer(1000);
}

// ---------------------------------------------------------------------------
// The family

void CHtml5EffectDlg::ClearCatalogue()
{
    // The pointer saved by OnInitDialog is used instead of Catalogue(), because this runs from the
    // base destructor, where a virtual call no longer reaches the derived class. It is null when
    // no catalogue was loaded.
    if (!m_pCatalogue)
        return;
    QxClearCatalogue(*m_pCatalogue);
    m_pCatalogue = nullptr;
}

BOOL CHtml5EffectDlg::OnInitDialog()
{
    CResizingDialog::OnInitDialog();
    m_Params.Attach(this);
    if (auto* pHelp = dynamic_cast<CButton*>(GetDlgItem(IDC_HELP))) {
        // The help picture: the first cell of the 22-pixel strip.
        if (m_pMainFrame && m_pMainFrame->m_bmpShared5.IsLoaded())
            pHelp->SetImage(&m_pMainFrame->m_bmpShared5, 0, 22);
        pHelp->SetTip(AfxLoadStringOr(IDS_HELP_TIP, "Help"));
    }
    if (auto* pAll = dynamic_cast<CButton*>(GetDlgItem(IDC_PREVIEW_ALL))) {
        pAll->SetTip(AfxLoadStringOr(IDS_PREVIEW_ENTIRE_MOVIE, "Preview Entire Movie"));
        pAll->SetCheck(m_bPreviewAll ? BST_CHECKED : BST_UNCHECKED);
    }
    if (!Caption().IsEmpty())
        SetWindowText(Caption());

    // Must come before the list is filled, since the ids of the entries are compared with this
    // effect's.
    const CMotionScriptHtml5Parameters* pCurrent = FindCurrentEffect();
    CListBox* pList = List();
    if (OffersNoEffect()) {
        const int nNone = pList->AddString(AfxLoadStringOr(kNoEffect, "No effect"));
        // Zero item data reads back as a null m_pSelected in OnSelectEffect, which marks the
        // choice of no effect.
        pList->SetItemData(nNone, 0);
        if (!pCurrent)
            m_nSelected = nNone;
    }
    // Without a document the list holds at most the "No effect" row.
    if (m_pDoc) {
        LoadCatalogue();
        m_pCatalogue = &Catalogue();
        CObArray& catalogue = *m_pCatalogue;
        for (int i = 0; i < catalogue.GetSize(); ++i) {
            auto* pEntry = dynamic_cast<CMotionScriptHtml5Parameters*>(catalogue.GetAt(i));
            if (!pEntry || !Offers(*pEntry))
                continue;
            const int n = pList->AddString(pEntry->GetName());
            // Item data is an untyped pointer, so it must be stored as the very type
            // OnSelectEffect casts it back to, not as a derived class.
            pList->SetItemDataPtr(n, pEntry);
            // The last entry of the current effect's id shows its values.
            if (pCurrent && pEntry->GetId() == pCurrent->GetId()) {
                m_nSelected = n;
                // The values are copied from the object's effect into the catalogue entry. Editing
                // then works on the entry, and the object's own effect stays as it is until OK.
                pEntry->LoadParameterDescription(pCurrent);
                m_pSelected = pEntry;
            }
        }
    }
    pList->SetCurSel(m_nSelected);
    m_nPrevSelected = m_nSelected;
    pList->Invalidate();
    FillParameterList();
    OnChoiceShown();
    WritePlaceholder();
    // Posted, not called, so that the preview, which pumps messages, runs only after this method
    // has returned.
    PostMessage(WM_COMMAND, kBuildPreview);
    PostMessage(WM_COMMAND, kWatchMovesCommand);
    return TRUE;
}

void CHtml5EffectDlg::FillParameterList()
{
    // A value being typed goes with the rows it belonged to.
    m_Params.CancelEditing();
    // With no effect selected the list simply stays empty.
    m_Params.DeleteAllRows();
    if (m_pSelected) {
        m_pSelected->LoadParameterDescription(nullptr);
        // One row per parameter in the same order; OnHexColorButton relies on row and parameter
        // numbers being equal.
        for (int i = 0; i < m_pSelected->GetParameterCount(); ++i)
            m_Params.AddRow(QxCreateParameterRow(m_pSelected->GetParameter(i), this));
    }
    m_Params.Invalidate();
}

void CHtml5EffectDlg::OnSelectEffect()
{
    // Stops a waiting preview first, so that it cannot start while RefusesChoice shows its
    // message.
    StopPreviewTimer();
    CListBox* pList = List();
    const int n = pList->GetCurSel();
    if (n < 0 || n >= pList->GetCount())
        return;
    // Kept for a refusal. With row 0 selected and row 3 clicked, the previous index becomes 0 and
    // the selected one 3; if refused, both the index and the list go back to 0 and m_pSelected is
    // read again from that row. SetCurSel sends no LBN_SELCHANGE, so this method is not entered
    // again, and the parameter rows still fit because they have not been refilled.
    m_nPrevSelected = m_nSelected;
    m_nSelected = n;
    m_pSelected = static_cast<CMotionScriptHtml5Parameters*>(pList->GetItemDataPtr(n));
    if (m_pSelected && RefusesChoice()) {
        m_nSelected = m_nPrevSelected;
        pList->SetCurSel(m_nSelected);
        m_pSelected = m_nSelected >= 0 ? static_cast<CMotionScriptHtml5Parameters*>(pList->GetItemDataPtr(m_nSelected))
                                       : nullptr;
        return;
    }
    FillParameterList();
    OnChoiceShown();
    StartPreviewTimer(1000);
}

void CHtml5EffectDlg::OnParameterChanged()
{
    // With neither a current row nor a last one there is no row the change could belong to.
    if (m_Params.GetCurRow() < 0 && !m_Params.GetLastRow())
        return;
    if (!m_pSelected)
        return;
    m_pSelected->FillPropertyList(&m_Params);
    m_Params.Invalidate();
    StartPreviewTimer(1000);
}

void CHtml5EffectDlg::WritePlaceholder()
{
    StopPreviewTimer();
    const CString page = QxPreviewPagePath();
    // The browser is sent to the page only if it could be written. Without an application object
    // the page is written with the mark of the web.
    if (QxWriteBlankPage(page, m_pApp ? m_pApp->bMarkOfWeb : TRUE, kPlaceholderText))
        m_Browser.Navigate(page);
}

void CHtml5EffectDlg::OnPreviewAll()
{
    m_bPreviewAll = !m_bPreviewAll;
    if (auto* pAll = dynamic_cast<CButton*>(GetDlgItem(IDC_PREVIEW_ALL)))
        pAll->SetCheck(m_bPreviewAll ? BST_CHECKED : BST_UNCHECKED);
    // The setting is stored at once and not at OK, so it outlives Cancel.
    if (m_pApp)
        m_pApp->bPreviewEntireMovie = m_bPreviewAll;
    StartPreviewTimer(1000);
}

LRESULT CHtml5EffectDlg::OnSizeMessage(WPARAM wParam, LPARAM lParam)
{
    const auto size = static_cast<DWORD_PTR>(lParam);
    // This handler is mapped for WM_SIZE itself, so it has to pass the size on to OnSize. The low
    // word is the width and the high word the height: 0x00F001A4 means 420 by 240.
    OnSize(static_cast<UINT>(wParam), LOWORD(size), HIWORD(size));
    m_Params.EndEditing();
    return 0;
}

LRESULT CHtml5EffectDlg::OnMoveMessage(WPARAM, LPARAM)
{
    m_Params.EndEditing();
    return 0;
}

void CHtml5EffectDlg::OnPreview()
{
    StopPreviewTimer();
    // PumpMessages below can deliver another preview command while this one is still running. Such
    // a command is dropped here, not kept for later.
    if (m_bBusy)
        return;
    m_bBusy = TRUE;
    CWaitCursor wait;
    m_Params.EndEditing();
    // Without a preview page in the document the browser keeps what it shows.
    if (m_pDoc && !m_pDoc->m_strPreviewPage.IsEmpty())
        m_Browser.Navigate(m_pDoc->m_strPreviewPage);
    if (m_pDoc)
        m_pDoc->PumpMessages(TRUE);
    m_bBusy = FALSE;
}

void CHtml5EffectDlg::OnExamples()
{
    m_Params.EndEditing();
    const CString page = ExamplesPage();
    {
        // Opened only to learn whether the sample can be read. The inner block closes the file
        // again before a browser is started on it.
        CFile file;
        if (!file.Open(page, CFile::modeRead | CFile::shareDenyNone)) {
            ReportLastError(page);
            AfxMessageBox(AfxLoadStringOr(IDS_COULD_NOT_CREATE, "Could not create the file"));
            return;
        }
    }
    // The desktop's browser plays the sample when the preferences choose
    // it (a failure says why); else the program's own "Play" window.
    if (m_pApp && m_pApp->nBrowser == 1) {
        // An empty text means that the page was opened.
        const CString message = CMainFrame::HelpFailureText(QxShellOpenFile(page), page);
        if (!message.IsEmpty())
            AfxMessageBox(message, MB_OK);
        return;
    }
    CWebBrowserDlg play(page, m_pMainFrame);
    play.DoModal();
}

void CHtml5EffectDlg::OnHelp()
{
    m_Params.EndEditing();
    CContextHelpDlg help(HelpTopic(), CContextHelpDlg::IDD, nullptr);
    help.DoModal();
}

void CHtml5EffectDlg::StartPreviewTimer(UINT nPeriod)
{
    // Each call starts the wait anew, so a run of quick edits leads to one preview. With a period
    // of 1000 ms, changes at 0 and 600 ms give a single preview at about 1600 ms.
    QxRestartTimer(*this, m_nPreviewTimer, kPreviewTimer, nPeriod);
}

void CHtml5EffectDlg::StopPreviewTimer()
{
    QxStopTimer(*this, m_nPreviewTimer);
}

void CHtml5EffectDlg::OnTimer(UINT_PTR nIDEvent)
{
    if (m_nPreviewTimer && nIDEvent == m_nPreviewTimer) {
        // A window timer repeats until it is stopped, so it is stopped here to fire once per
        // change. A tick still queued after a stop finds m_nPreviewTimer zero and goes to the base
        // class.
        StopPreviewTimer();
        PostMessage(WM_COMMAND, kBuildPreview);
        return;
    }
    CResizingDialog::OnTimer(nIDEvent);
}

void CHtml5EffectDlg::OnOK()
{
    StopPreviewTimer();
    // The order matters: ending the edit puts the typed value into its row, the rows then go to
    // the entry, and only after that is the entry cloned. Cloning earlier would lose the last
    // value typed.
    m_Params.EndEditing();
    CMotionScriptHtml5Parameters* pCopy = nullptr;
    if (m_pSelected) {
        m_pSelected->FillPropertyList(&m_Params);
        // A clone is handed over because the entry itself belongs to the catalogue, which is
        // cleared with the dialog.
        pCopy = dynamic_cast<CMotionScriptHtml5Parameters*>(m_pSelected->Clone());
    }
    // The copy changes owner here and may already be deleted on return, so afterwards pCopy may
    // only be tested for null, not used.
    ReplaceEffect(pCopy);
    if (pCopy && m_pDoc)
        m_pDoc->SetModifiedFlag(TRUE);
    EndDialog(IDOK);
}

void CHtml5EffectDlg::OnCancel()
{
    StopPreviewTimer();
    // Edited values went only into catalogue entries, so there is nothing to put back.
    EndDialog(IDCANCEL);
}
