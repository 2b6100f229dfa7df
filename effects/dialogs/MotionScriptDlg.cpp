/*
 * Lets the author pick one motion script for an object from an AS1 or an AS3 list, edit its
 * parameters and preview it. Choosing an entry replaces the object's script at once, so clones
 * taken at opening serve both Cancel and a change of family. The AS1 side edits the object's
 * script 0 directly. The AS3 side edits a description kept by the dialog, whose values reach the
 * object's script at OK. Every change restarts a delayed preview, during which the object briefly
 * carries a clone of the current effect instead of its own scripts.
 */
#include "effects/dialogs/MotionScriptDlg.h"

#include "actions/dialogs/ActionListButtons.h"
#include "app/MainFrame.h"
#include "app/PreviewPages.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/HyperlinkStatic.h"
#include "effects/MotionScriptEffect.h"
#include "effects/dialogs/ParameterDlgParts.h"
#include "effects/Parameter.h"
#include "effects/described/CodeTemplates.h"
#include "effects/text/ByCharEffect.h"
#include "model/Gradient.h"
#include "model/KeyFrame.h"
#include "model/MovieTree.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"
#include "model/ZivMovie.h"
#include "panels/FillDlg.h"
#include "panels/GradientPage.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "platform/SystemPath.h"
#include "platform/WaitCursor.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr UINT IDS_AS1_FAMILY = 21113, IDS_AS3_FAMILY = 21114, IDS_FIRST_SCRIPT_SLOT_FOLDER = 2639;
// First of five consecutive command ids, 33132 to 33136, which belong to the "My Motion Script"
// entries; FillAS1List subtracts it from an id to get the index of the slot.
constexpr UINT kFirstScriptSlot = 33132;
const char* const kTutorialPage = "https://www.example.org/tutorials/combining-motion-scripts.html";

// Any text effect counts as a script of the AS1 family here; a null pointer belongs to neither
// family.
BOOL IsAS1Script(const CEffect* e) { return e && e->IsTextEffect(); }
BOOL IsAS3Script(const CEffect* e) { return e && e->IsAS3MotionScript(); }

} // namespace

// Pairs each label with a number that serves both as the command id and as the argument of
// CByCharAS::Create, so one table drives the list, the command map and the creation of scripts. An
// entry added here needs an id that Create knows, otherwise choosing it does nothing.
const std::vector<CMotionScriptDlg::Entry>& CMotionScriptDlg::AS1Entries()
{
    static const std::vector<Entry> entries = {
        {"Alpha Bars", 1013},          {"Alpha Letters", 1012},       {"Bar Slide In **", 951},
        {"Blinds", 845},               {"Block Mask", 905},           {"Blur", 907},
        {"Blur 2", 932},               {"Blur and Fade", 940},        {"Bounce", 33122},
        {"Cartwheel", 850},            {"Clockwise Sweep", 1014},     {"Cross", 941},
        {"Cursor Write On", 944},      {"Decode", 33130},             {"Displacement", 984},
        {"Drop in", 33142},            {"Elastic", 867},              {"Explode", 33147},
        {"Explosion", 934},            {"Fall Forward", 846},         {"Falling leaves", 33145},
        {"Flames", 869},               {"Float to Center", 842},      {"Flow on Curved", 33141},
        {"Flow on Straight", 33140},   {"Flow on Stretched", 33139},  {"Frame", 935},
        {"From a Distance", 849},      {"Growing Mask", 906},         {"Jigsaw", 33151},
        {"Jigsaw tumble", 33153},      {"Light Projection", 875},     {"Line Dissolve", 982},
        {"Matrix", 862},               {"Merging Parts", 874},        {"Motion Path 1", 908},
        {"Mouse Sensitivity", 936},    {"Mouse Trail", 937},          {"Moving Bars", 950},
        {"Moving Mask", 877},          {"Muli-fade", 909},            {"Multi-wipe", 910},
        {"Opposing Motion", 844},      {"Particles **", 938},         {"Punch Wave", 847},
        {"Rainbow", 851},              {"Random", 864},               {"Reveal One by One", 873},
        {"Ripple", 33143},             {"Ripples", 870},              {"Rising Water", 954},
        {"Scratchy Video", 933},       {"Shake", 33129},              {"Shapes", 983},
        {"Simple write on", 33144},    {"Slide In/Out", 866},         {"Snake", 33125},
        {"Sparkles", 939},             {"Spin", 33118},               {"Spiral in", 33137},
        {"Starburst", 848},            {"Sweeping Arc", 911},         {"Sweeping Highlight", 865},
        {"Ticker Tape", 868},          {"Tumble in", 33146},          {"Twirl One by One", 843},
        {"Twirl 2 One by One", 863},   {"Vanish", 861},               {"Zoom in", 33123},
        {"Zoom out", 33124},           {"Write On with Bar", 876},    {"My Motion Script 1", 33132},
        {"My Motion Script 2", 33133}, {"My Motion Script 3", 33134}, {"My Motion Script 4", 33135},
        {"My Motion Script 5", 33136},
    };
    return entries;
}

BOOL CMotionScriptDlg::UserSlotExists(int n)
{
    // Slots count from 1 and their folder names are consecutive strings, so slot 3 reads string
    // 2639 + 2 = 2641. A missing or empty string means that the slot does not exist.
    const CString folder = AfxLoadStringOr(IDS_FIRST_SCRIPT_SLOT_FOLDER + static_cast<UINT>(n - 1), "");
    if (folder.IsEmpty())
        return FALSE;
    CString relative = folder;
    // The result is joined to the location with forward slashes below, so backslashes in the
    // folder name are turned first. Either one of the two files is enough for the slot to count.
    relative.Replace('\\', '/');
    // The user's own scripts live in the user's data folder.
    for (const CString& location : QxUserScriptLocations())
        for (const char* file : {"/effect.txt", "/effect2.txt"})
            if (SystemPath::Exists(location + "/" + relative + file))
                return TRUE;
    return FALSE;
}

// Searches the movie inside the clip and the movies nested in it, not the scripts on the clip
// itself. A null shape, or one that holds no movie, gives FALSE. With bAS3Only set, a script of
// the AS1 family does not count.
BOOL CMotionScriptDlg::ClipHoldsMotionScripts(const CShapeParent* pShape, BOOL bAS3Only)
{
    const CZivMovie* pClip = pShape ? pShape->GetClipMovie() : nullptr;
    if (!pClip)
        return FALSE;
    return WalkMovieTree(pClip, [bAS3Only](const CZivMovie& movie) {
        for (int i = 0; i < movie.GetShapeParentCount(); ++i)
            if (const CShapeParent* p = movie.GetShapeParent(i))
                for (int k = 0; k < p->GetMotionScriptCount(); ++k)
                    if (const CMotionScriptEffect* e = p->GetMotionScript(k);
                        e && e->IsMotionScript() && (!bAS3Only || e->IsAS3MotionScript()))
                        return true;
        return false;
    }) ? TRUE : FALSE;
}

CMotionScriptDlg::CMotionScriptDlg(CShapeParent* pShapeParent, CMainFrame* pMainFrame, CZivDoc* pDoc, CZivApp* pApp,
                                   BOOL bMovieIsAS3, CWnd* pParent)
    : CMotionScriptDlg(IDD, kHelpTopic, pMainFrame, pDoc, pApp, bMovieIsAS3, pParent)
{
    // The delegated constructor passes a null object to the base, so the object is set only here.
    // The command handlers registered there read m_pObject when they run, not when they are
    // registered.
    m_pObject = pShapeParent;
}

CMotionScriptDlg::CMotionScriptDlg(UINT nIDTemplate, UINT nHelpTopic, CMainFrame* pMainFrame, CZivDoc* pDoc,
                                   CZivApp* pApp, BOOL bMovieIsAS3, CWnd* pParent)
    : CObjectEffectDlg(nIDTemplate, nHelpTopic, nullptr, pMainFrame, pDoc, pApp, bMovieIsAS3, pParent)
{
    // The AS3 list forces "Preview all" on, so the author's own setting is kept apart from the one
    // in force.
    m_bSavedPreviewAll = m_bPreviewAll;
    SetControlInfo(IDC_EXAMPLES, ANCHOR_MOVE_X);
    for (UINT nID : {IDC_LINK, IDC_LINK_TEXT})
        SetControlInfo(static_cast<WORD>(nID), ANCHOR_MOVE_Y);

    AddCommandEntry(CBN_SELCHANGE, IDC_FAMILY, IDC_FAMILY, [this](UINT) { OnScriptFamilyChanged(); });
    MapCommand(kNoEffect, [this] { ApplyAS1Script(kNoEffect); });
    // Every entry gets its own command, whether or not FillAS1List later lists it. The lambda
    // captures a copy of the id, because the loop variable is gone by the time the command runs.
    for (const Entry& e : AS1Entries()) {
        const UINT nID = e.nID;
        MapCommand(nID, [this, nID] { ApplyAS1Script(nID); });
    }
    // The button is created disabled and hidden in BuildControls, and its command is mapped to do
    // nothing.
    MapCommand(IDC_EXAMPLES, [] {});
    for (UINT nID : kPlainValueRows)
        MapCommand(nID, [this] { OnParameterChanged(); });
    MapCommand(kFontRow, [this] { OnFontChanged(); });
    MapCommand(kColourRow, [this] { OnEditColorParameter(); });
    MapCommand(kGradientRow, [this] { OnEditGradientParameter(); });
}

CMotionScriptDlg::~CMotionScriptDlg()
{
    // The destructor body runs before the members are destroyed, so the link's window goes while
    // its C++ object is still whole.
    m_Link.DestroyWindow();
}

void CMotionScriptDlg::BuildControls()
{
    // Sizes are dialog units. The columns stand 4 apart: list 4 to 120, parameters 124 to 274,
    // browser 278 to 422, buttons 426 to 476, with 4 left at the right edge. The three tall
    // controls all end at 232, so a change to one width or height means moving its neighbours too.
    SetTemplate("Motion Script Effects", 480, 262, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME);
    AddComboBox(IDC_FAMILY, 4, 4, 116, 60);
    AddListBox(IDC_LIST, 4, 20, 116, 212, LBS_NOTIFY | WS_BORDER | WS_VSCROLL);
    PlaceParameterList(m_Params, IDC_PARAMETERS, 124, 4, 150, 228);
    PlaceControl(IDC_BROWSER, 278, 4, 144, 228,
                 [this](const CRect& rc) { return m_Browser.Create(WS_CHILD | WS_VISIBLE, rc, this, IDC_BROWSER); });
    AddButton("OK", IDOK, 426, 18, 50, 14);
    AddButton("Cancel", IDCANCEL, 426, 35, 50, 14);
    AddButton("Examples...", IDC_EXAMPLES, 426, 52, 50, 14, WS_DISABLED);
    AddButton("Preview all", IDC_PREVIEW_ALL, 426, 72, 50, 10, BS_AUTOCHECKBOX);
    AddButton("Replay", IDC_REPLAY, 426, 85, 50, 14);
    AddButton("help", IDC_HELP, 460, 1, 16, 14);
    // The default button style goes to this hidden control and not to OK.
    CButton* pHidden = AddButton("Button1", IDC_HIDDEN, 426, 2, 21, 8, BS_DEFPUSHBUTTON);
    if (pHidden)
        pHidden->ShowWindow(SW_HIDE);
    if (CWnd* pExamples = GetDlgItem(IDC_EXAMPLES))
        pExamples->ShowWindow(SW_HIDE);
    AddStatic("** May be cpu intensive when applied to text or shapes with many points", IDC_NOTE, 4, 236, 300, 8);
    PlaceControl(IDC_LINK, 4, 248, 30, 8, [this](const CRect& rc) {
        return m_Link.Create("Tutorial", WS_CHILD | WS_VISIBLE, rc, this, IDC_LINK);
    });
    AddStatic("showing how to combine AS1 motion scripts", IDC_LINK_TEXT, 36, 248, 200, 8);
}

DWORD_PTR CMotionScriptDlg::ItemData(int nRow) const
{
    CListBox* pList = List();
    // A row outside the list gives 0. That is also the data of "No effect" in the AS3 list, so 0
    // alone does not tell the two apart.
    return pList && nRow >= 0 && nRow < pList->GetCount() ? pList->GetItemData(nRow) : 0;
}

BOOL CMotionScriptDlg::OnInitDialog()
{
    CObjectEffectDlg::OnInitDialog();
    if (auto* pAll = dynamic_cast<CButton*>(GetDlgItem(IDC_PREVIEW_ALL)))
        pAll->SetTip(AfxLoadStringOr(IDS_PREVIEW_ENTIRE_MOVIE, "Preview Entire Movie"));

    // From here on the object holds at most one motion script: the first
    // of either family.
    if (m_pObject && m_pObject->GetMotionScriptCount() > 1) {
        // The script to keep is cloned before DeleteMotionScripts takes the originals away. If no
        // script belongs to either family, pKept stays null and the object ends up with none.
        CEffect* pKept = nullptr;
        for (int i = 0; i < m_pObject->GetMotionScriptCount() && !pKept; ++i) {
            CMotionScriptEffect* p = m_pObject->GetMotionScript(i);
            if (IsAS1Script(p) || IsAS3Script(p))
                pKept = p->Clone();
        }
        m_pObject->DeleteMotionScripts();
        if (auto* pScript = dynamic_cast<CMotionScriptEffect*>(pKept))
            m_pObject->AddMotionScript(pScript);
        else
            delete pKept;
    }
    // An object without a script of either family opens on the AS1 list. Otherwise its first such
    // script decides, and one that passes both tests counts as AS3.
    m_bAS1 = TRUE;
    m_bAS3 = FALSE;
    for (int i = 0; m_pObject && i < m_pObject->GetMotionScriptCount(); ++i) {
        CMotionScriptEffect* p = m_pObject->GetMotionScript(i);
        if (IsAS1Script(p) || IsAS3Script(p)) {
            m_bAS3 = IsAS3Script(p);
            m_bAS1 = !m_bAS3;
            break;
        }
    }
    if (auto* pFamily = dynamic_cast<CComboBox*>(GetDlgItem(IDC_FAMILY))) {
        pFamily->AddString(AfxLoadStringOr(IDS_AS1_FAMILY, "Action script 1 based"));
        pFamily->AddString(AfxLoadStringOr(IDS_AS3_FAMILY, "Action script 3 based"));
        pFamily->SetCurSel(m_bAS3 ? 1 : 0);
    }
    // The clones must be taken before a list is filled, because filling deletes the object's
    // scripts and rebuilds them from this backup. They are taken after the reduction to one
    // script, so Cancel brings back that one.
    m_Backup.clear();
    for (int i = 0; m_pObject && i < m_pObject->GetMotionScriptCount(); ++i)
        if (CEffect* pClone = m_pObject->GetMotionScript(i)->Clone())
            m_Backup.emplace_back(pClone);

    if (m_bAS3)
        FillAS3List();
    else
        FillAS1List();
    // With both equal at the start, a refused first choice falls back to the row shown at opening.
    m_nPrevSel = m_nCurSel;
    FillParameterList();
    if (m_Params.GetRowCount() > 0)
        m_Params.SelectRow(0);

    m_Link.SetCaption("Tutorial");
    m_Link.SetURL(kTutorialPage);
    WritePreviewPlaceholder();
    // Posted rather than sent, so the preview is built from the message loop after this function
    // has returned.
    PostMessage(WM_COMMAND, kBuildPreview);
    return TRUE;
}

// Puts the object back to its scripts as they were at opening, less those that the chosen family
// cannot show. For example, an object opened with an AS1 script has none after a switch to AS3,
// and gets the opening one back, without later edits, on the return to AS1.
void CMotionScriptDlg::ResetToOpeningScripts(BOOL bKeepAS1)
{
    if (!m_pObject)
        return;
    m_pObject->DeleteMotionScripts();
    // Clones are handed over and the backup stays intact, since it is needed again at the next
    // change of family and at Cancel.
    for (const auto& pBackup : m_Backup)
        if (auto* pScript = dynamic_cast<CMotionScriptEffect*>(pBackup->Clone()))
            m_pObject->AddMotionScript(pScript);
    // A lone "No effect" script is treated as no script at all, so that the lists can test the
    // count for zero.
    if (m_pObject->GetMotionScriptCount() == 1 && QxIsNoEffectScript(m_pObject->GetMotionScript(0)))
        m_pObject->DeleteMotionScripts();
    // Runs backwards because each removal shifts the scripts behind it down by one.
    for (int i = m_pObject->GetMotionScriptCount() - 1; i >= 0; --i) {
        CMotionScriptEffect* p = m_pObject->GetMotionScript(i);
        if (p->IsHtml5Only() || (bKeepAS1 ? IsAS3Script(p) : IsAS1Script(p)))
            m_pObject->RemoveMotionScript(p);
    }
}

void CMotionScriptDlg::FillAS1List()
{
    // Undoes the forced "Preview all" of the AS3 list and makes the box usable again.
    m_bPreviewAll = m_bSavedPreviewAll;
    if (auto* pAll = dynamic_cast<CButton*>(GetDlgItem(IDC_PREVIEW_ALL))) {
        pAll->SetCheck(m_bPreviewAll ? 1 : 0);
        pAll->EnableWindow(TRUE);
    }
    CListBox* pList = List();
    if (!pList)
        return;
    pList->ResetContent();
    for (int n = 1; n <= 5; ++n)
        m_bMyScriptExists[n - 1] = UserSlotExists(n);
    // Must come before the current id is read, because it replaces the object's scripts. An id of
    // 0 afterwards means that no AS1 script was found.
    ResetToOpeningScripts(TRUE);
    UINT nCurrentId = 0;
    for (int i = 0; m_pObject && i < m_pObject->GetMotionScriptCount() && !nCurrentId; ++i)
        if (auto* p = dynamic_cast<CByCharAS*>(m_pObject->GetMotionScript(i)))
            nCurrentId = static_cast<UINT>(p->Card().effectId);
    // Stays -1 when the object has a script whose entry is not listed, such as a user slot whose
    // files are absent; SetCurSel then leaves no row selected.
    m_nCurSel = -1;
    const int nNone = pList->AddString(AfxLoadStringOr(kNoEffect, "No effect"));
    pList->SetItemData(nNone, kNoEffect);
    if (!m_pObject || m_pObject->GetMotionScriptCount() == 0 || nCurrentId == kNoEffect)
        m_nCurSel = nNone;
    for (const Entry& e : AS1Entries()) {
        // Leaves out user slots without files. Id 33134 looks at index 2, for instance, while
        // 33137 lies past the five slots and is always listed.
        if (e.nID >= kFirstScriptSlot && e.nID < kFirstScriptSlot + 5 && !m_bMyScriptExists[e.nID - kFirstScriptSlot])
            continue;
        // The list is created without LBS_SORT, so a row number noted here stays right while later
        // entries are added.
        const int nRow = pList->AddString(e.label);
        pList->SetItemData(nRow, e.nID);
        if (e.nID == nCurrentId)
            m_nCurSel = nRow;
    }
    pList->SetCurSel(m_nCurSel);
}

void CMotionScriptDlg::FillAS3List()
{
    // Saves the author's setting before forcing it on. Running this twice without FillAS1List in
    // between would save the forced value instead, so the family handler refills only on a real
    // change.
    m_bSavedPreviewAll = m_bPreviewAll;
    m_bPreviewAll = TRUE;
    if (auto* pAll = dynamic_cast<CButton*>(GetDlgItem(IDC_PREVIEW_ALL))) {
        pAll->SetCheck(1);
        pAll->EnableWindow(FALSE);
    }
    CListBox* pList = List();
    if (!pList)
        return;
    pList->ResetContent();
    // Points into m_AS3Descriptions and owns nothing. Null stands for "No effect" throughout the
    // AS3 side.
    m_pAS3Description = nullptr;
    ResetToOpeningScripts(FALSE);
    CMotionScriptAS3Parameters* pCurrent = nullptr;
    if (m_pObject && m_pObject->GetMotionScriptCount() > 0)
        pCurrent = dynamic_cast<CMotionScriptAS3Parameters*>(m_pObject->GetMotionScript(0));
    m_nCurSel = -1;
    const int nNone = pList->AddString(AfxLoadStringOr(kNoEffect, "No effect"));
    // The data of the other rows is a pointer to a description, so "No effect" carries 0, and
    // OnSelect recognises it by the null pointer.
    pList->SetItemData(nNone, 0);
    if (!pCurrent)
        m_nCurSel = nNone;
    // The descriptions of the scripts folder, read once per dialog.
    if (m_AS3Descriptions.empty())
        for (const QxDescribedTemplate& t : QxListDescribedTemplates(CMotionScriptAS3Parameters::Folder())) {
            auto pDescription = std::make_unique<CMotionScriptAS3Parameters>(t.title);
            pDescription->SetId(t.id);
            m_AS3Descriptions.push_back(std::move(pDescription));
        }
    for (const auto& pDescription : m_AS3Descriptions) {
        const int nRow = pList->AddString(pDescription->GetName());
        pList->SetItemDataPtr(nRow, pDescription.get());
        // Scripts are matched by id, not by name. The matching description takes over the values
        // of the object's script, because the parameter rows are built from the description.
        if (pCurrent && pCurrent->GetId() == pDescription->GetId()) {
            m_nCurSel = nRow;
            pDescription->TakeValuesFrom(pCurrent);
            pDescription->LoadParameterDescription(pCurrent);
            m_pAS3Description = pDescription.get();
        }
    }
    pList->SetCurSel(m_nCurSel);
}

// Returns the effect that the rows edit: for AS3 the dialog's description, for AS1 the object's
// own script. The caller does not own it, and null means that nothing can be edited. An AS1 call
// is not a plain read, since it also runs FillPropertyList on the script.
CEffect* CMotionScriptDlg::GetCurrentEffect()
{
    if (m_bAS3)
        return m_pAS3Description;
    CListBox* pList = List();
    if (!pList || m_nCurSel < 0 || m_nCurSel >= pList->GetCount() || !m_pObject ||
        m_pObject->GetMotionScriptCount() == 0)
        return nullptr;
    CMotionScriptEffect* pScript = m_pObject->GetMotionScript(0);
    // The count check keeps rows left from a script with a different number of parameters from
    // being paired with this one.
    if (m_Params.GetSafeHwnd() && m_Params.GetRowCount() == pScript->GetParameterCount())
        pScript->FillPropertyList(&m_Params);
    return pScript;
}

void CMotionScriptDlg::FillParameterList()
{
    // The old rows go first, before the parameters they were made from are deleted below. Without
    // a valid selection the list simply stays empty.
    m_Params.DeleteAllRows();
    CListBox* pList = List();
    if (!pList || m_nCurSel < 0 || m_nCurSel >= pList->GetCount())
        return;
    // The script's rows are made from its parameters as they are now.
    CEffect* pEffect = nullptr;
    if (m_bAS3) {
        pEffect = m_pAS3Description;
        if (m_pAS3Description)
            m_pAS3Description->LoadParameterDescription(m_pAS3Description);
    } else if (m_pObject && m_pObject->GetMotionScriptCount() > 0) {
        pEffect = m_pObject->GetMotionScript(0);
        pEffect->DeleteParameters();
        pEffect->BuildParameters();
    }
    // Row i stands for parameter i. The colour and gradient handlers rely on this when they use
    // the row number as the parameter index.
    for (int i = 0; pEffect && i < pEffect->GetParameterCount(); ++i)
        m_Params.AddRow(QxCreateParameterRow(pEffect->GetParameter(i), this));
    m_Params.Invalidate();
}

void CMotionScriptDlg::OnSelect()
{
    StopTimers();
    CListBox* pList = List();
    const int nRow = pList ? pList->GetCurSel() : -1;
    if (nRow < 0 || nRow >= pList->GetCount())
        return;
    // Remembered before the new row is taken, so that AcceptsMotionScript can return to it when
    // the object refuses a script.
    m_nPrevSel = m_nCurSel;
    m_nCurSel = nRow;
    if (m_bAS1) {
        // The entry's command creates its script (at once, so that the
        // object holds it before anything else runs).
        SendMessage(WM_COMMAND, static_cast<WPARAM>(ItemData(nRow)));
        return;
    }
    auto* pDescription = static_cast<CMotionScriptAS3Parameters*>(pList->GetItemDataPtr(nRow));
    if (pDescription) {
        ApplyAS3Script(pDescription);
        return;
    }
    // "No effect": the object keeps its script until OK.
    m_pAS3Description = nullptr;
    FillParameterList();
    SchedulePreview(1000);
}

// Fade, size, rotate and spin effects exclude motion scripts. On refusal the author is told and
// the selection goes back to the previous row, so a caller only has to return without touching the
// object.
BOOL CMotionScriptDlg::AcceptsMotionScript()
{
    if (!m_pObject)
        return FALSE;
    if (m_pObject->GetTransitionCount() > 0 || m_pObject->GetSpinRotateCount() > 0) {
        AfxMessageBox(AfxLoadStringOr(IDS_NOT_WITH_TRANSITIONS,
                                      "Motion scripts cannot be used with regular fade, size, rotate, or spin effects."),
                      MB_OK);
        m_nCurSel = m_nPrevSel;
        if (CListBox* pList = List())
            pList->SetCurSel(m_nCurSel);
        return FALSE;
    }
    return TRUE;
}

void CMotionScriptDlg::ApplyAS1Script(UINT nID)
{
    // The script is owned here until the object takes it, so a refusal destroys it. An id that
    // yields no script returns before any message is shown.
    std::unique_ptr<CByCharAS> pScript(CByCharAS::Create(static_cast<int>(nID)));
    if (!pScript || !AcceptsMotionScript())
        return;
    // Replacing rather than adding keeps the object at one script, which is why the rest of the
    // dialog can look at script 0 alone.
    m_pObject->DeleteMotionScripts();
    m_pObject->AddMotionScript(pScript.release());
    FillParameterList();
    SchedulePreview(1000);
}

void CMotionScriptDlg::ApplyAS3Script(CMotionScriptAS3Parameters* pDescription)
{
    CMotionScriptAS3Parameters* pPrevious = m_pAS3Description;
    if (!AcceptsMotionScript()) {
        m_pAS3Description = pPrevious;
        return;
    }
    // Set only after the object has accepted. From here the dialog keeps the description for
    // editing and the object holds a separate clone, which does not follow later edits until OnOK
    // copies the values over.
    m_pAS3Description = pDescription;
    m_pObject->DeleteMotionScripts();
    if (auto* pClone = dynamic_cast<CMotionScriptEffect*>(pDescription->Clone()))
        m_pObject->AddMotionScript(pClone);
    FillParameterList();
    SchedulePreview(1000);
}

void CMotionScriptDlg::OnScriptFamilyChanged()
{
    auto* pFamily = dynamic_cast<CComboBox*>(GetDlgItem(IDC_FAMILY));
    const int nItem = pFamily ? pFamily->GetCurSel() : 0;
    const BOOL bWasAS3 = m_bAS3;
    // Both messages only warn, and the change goes on. AS3 is warned about any motion script
    // inside the clip, AS1 only about AS3 scripts there.
    if (nItem == 1 && ClipHoldsMotionScripts(m_pObject, FALSE))
        AfxMessageBox("An AS3 motion script effect should not be applied to this movie clip because there is a "
                      "motion script within the movie clip.",
                      MB_OK);
    if (nItem == 0 && ClipHoldsMotionScripts(m_pObject, TRUE))
        AfxMessageBox("An AS1 motion script effect should not be applied to this movie clip because there is an "
                      "AS3 motion script within the movie clip.",
                      MB_OK);
    if (nItem == 1) {
        // The movie turns ActionScript 3 with its first such script, after
        // the author agreed: the main window switches it over (version,
        // writer, the code that has no ActionScript 3 form).
        const BOOL bAgreed = m_pDoc && (m_pDoc->IsAS3() || (m_pMainFrame && m_pMainFrame->EnsureAS3Movie()));
        if (!bAgreed) {
            // The movie stays as it is, so the family box returns to AS1. pFamily cannot be null
            // here, because nItem is 1 only when it was read from the box.
            pFamily->SetCurSel(0);
            if (bWasAS3) {
                m_bAS1 = TRUE;
                m_bAS3 = FALSE;
                FillAS1List();
                FillParameterList();
            }
            return;
        }
        m_bAS3 = TRUE;
        m_bAS1 = FALSE;
        // Not reset when the author goes back to AS1, since the movie itself remains ActionScript
        // 3. OnPreview and SchedulePreview depend on it.
        m_bMovieIsAS3 = TRUE;
    } else {
        m_bAS1 = TRUE;
        m_bAS3 = FALSE;
    }
    // Filling a list resets the object to its opening scripts, so picking the same family again
    // must not refill and lose the current choice.
    if (m_bAS3 != bWasAS3) {
        if (m_bAS3)
            FillAS3List();
        else
            FillAS1List();
    }
    m_nPrevSel = m_nCurSel;
    FillParameterList();
    if (m_Params.GetRowCount() > 0)
        m_Params.SelectRow(0);
    WritePreviewPlaceholder();
    PostMessage(WM_COMMAND, kBuildPreview);
}

void CMotionScriptDlg::OnParameterChanged()
{
    // Without a current or a last edited row there is no change to take over.
    if (m_Params.GetCurRow() < 0 && !m_Params.GetLastRow())
        return;
    CEffect* pEffect = GetCurrentEffect();
    if (!pEffect)
        return;
    // GetCurrentEffect has already done this for an AS1 script, but returns the AS3 description
    // untouched.
    if (m_bAS3)
        pEffect->FillPropertyList(&m_Params);
    m_Params.Invalidate();
    SchedulePreview(1000);
}

void CMotionScriptDlg::OnFontChanged()
{
    // Unlike OnParameterChanged, this leaves the effect alone and only redraws the rows and
    // schedules the preview.
    m_Params.Invalidate();
    SchedulePreview(1000);
}

void CMotionScriptDlg::OnEditColorParameter()
{
    const int nRow = m_Params.GetCurRow();
    CParameterRow* pRow = m_Params.GetRow(nRow);
    if (!pRow)
        return;
    CString chosen;
    // Leaving the picker without a colour ends here, before the row or the effect has changed.
    if (!QxPickRowColour(pRow->m_Value, m_pMainFrame, chosen))
        return;
    CEffect* pEffect = GetCurrentEffect();
    if (!pEffect)
        return;
    // The text is set in the parameter and in the row before FillPropertyList runs, so both
    // already agree when it brings them together.
    if (CParameter* pParameter = pEffect->GetParameter(nRow))
        pParameter->SetText(chosen);
    pRow->m_Value = chosen;
    pEffect->FillPropertyList(&m_Params);
    m_Params.RefreshRow(pRow);
    SchedulePreview(1000);
}

void CMotionScriptDlg::OnEditGradientParameter()
{
    const int nRow = m_Params.GetCurRow();
    CParameterRow* pRow = m_Params.GetRow(nRow);
    if (!pRow)
        return;
    // The row's stops: "#" and the decimal ARGB, "|" and the position
    // times 10000, one after the other.
    CGradient gradient;
    // Traced on "#4294901760|0#4278190335|10000": the first number is FFFF0000 in hex, opaque red
    // at 0.0, and the second is FF0000FF, opaque blue at 1.0. An empty text gives a gradient
    // without stops, and a stop without "|" ends the reading.
    const CString text = pRow->m_Value;
    int at = 0;
    while (at < text.GetLength()) {
        const int bar = text.Find('|', at);
        if (bar < 0)
            break;
        // An opaque colour exceeds the range of a signed 32-bit int, so the number is read as
        // unsigned.
        const auto argb = static_cast<unsigned long>(std::strtoul(text.Mid(at + 1, bar - at - 1).GetString(), nullptr, 10));
        const int next = text.Find('#', bar + 1);
        const CString position = next < 0 ? text.Mid(bar + 1) : text.Mid(bar + 1, next - bar - 1);
        auto* pBand = new CGradientBand;
        pBand->m_crColor = RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
        // Alpha counts opacity and the band counts transparency, so the scale is turned round:
        // alpha 255 gives 0, alpha 128 gives 127.
        pBand->m_nTransparency = 255 - static_cast<int>((argb >> 24) & 0xFF);
        pBand->m_fPosition = std::atoi(position.GetString()) / 10000.0;
        gradient.AddBand(pBand);
        if (next < 0)
            break;
        at = next;
    }
    CString chosen;
    if (!QxPickRowGradient(gradient, m_pMainFrame, chosen))
        return;
    CEffect* pEffect = GetCurrentEffect();
    if (!pEffect)
        return;
    if (CParameter* pParameter = pEffect->GetParameter(nRow))
        pParameter->SetText(chosen);
    pRow->m_Value = chosen;
    pEffect->FillPropertyList(&m_Params);
    m_Params.RefreshRow(pRow);
    SchedulePreview(1000);
}

void CMotionScriptDlg::SchedulePreview(UINT nPeriod)
{
    // Previewing the whole of an ActionScript 3 movie waits longer, whatever the caller asked for:
    // 1000 becomes 1500.
    if (m_bMovieIsAS3 && m_bPreviewAll)
        nPeriod = 1500;
    QxRestartTimer(*this, m_nPreviewTimer, kPreviewTimer, nPeriod);
    if (m_pDoc)
        m_pDoc->PumpMessages(FALSE);
    // The old preview goes at once; the delay runs on.
    ShowBlankPage();
}

void CMotionScriptDlg::WritePreviewPlaceholder()
{
    // Unlike SchedulePreview, this leaves no timer running; its callers post kBuildPreview
    // themselves.
    StopTimers();
    ShowBlankPage();
}

void CMotionScriptDlg::OnPreview()
{
    StopTimers();
    if (m_bBusy || !m_pDoc || !m_pObject)
        return;
    // Set before messages are pumped, since a pumped message could start a second preview or close
    // the dialog. OnOK and OnCancel do nothing while it is set, so each return below has to clear
    // it first.
    m_bBusy = TRUE;
    CWaitCursor wait;
    // Ends an edit still open in a row, so that the preview uses the value just typed.
    CommitEdit();
    m_pDoc->PumpMessages(FALSE);
    if (ValidatePreviewInput() != 0) {
        m_bBusy = FALSE;
        return;
    }
    BuildPreviewObject();
    // Gives GetCurrentEffect a script to return when "No effect" is chosen. It stays on the object
    // after the preview, and OnOK removes it again.
    if (m_bAS1 && m_pObject->GetMotionScriptCount() == 0)
        m_pObject->AddMotionScript(CByCharAS::Create(static_cast<int>(kNoEffect)));
    CEffect* pCurrent = GetCurrentEffect();
    // For AS3 a null effect is a valid "No effect", and the preview goes on without a script.
    if (!pCurrent && m_bAS1) {
        m_bBusy = FALSE;
        return;
    }
    std::unique_ptr<CMotionScriptEffect> pPreview(
        pCurrent ? dynamic_cast<CMotionScriptEffect*>(pCurrent->Clone()) : nullptr);

    int offX = 0, offY = 0;
    QxPreviewOffsets(*m_pDoc, m_Browser, offX, offY);

    // The object carries the previewed clone for the export, then its own
    // script again.
    std::vector<CMotionScriptEffect*> detached;
    // The pointers are noted first, because detaching takes the scripts off the object without
    // deleting them and nothing else would remember them.
    for (int i = 0; i < m_pObject->GetMotionScriptCount(); ++i)
        detached.push_back(m_pObject->GetMotionScript(i));
    m_pObject->DetachMotionScripts();
    if (pPreview)
        m_pObject->AddMotionScript(pPreview.get());
    // The version is changed only for the export and put back below, so a preview never alters the
    // movie's own setting.
    const int nSavedVersion = m_pDoc->m_nSwfVersion;
    if (m_bPreviewAll) {
        // A script that needs a version-10 player is previewed in one.
        if (m_pObject->HasAS3MotionScriptForPlayer10() && m_pDoc->m_nSwfVersion < 10)
            m_pDoc->m_nSwfVersion = 10;
        m_pDoc->PreviewShapeInBrowser(m_pObject, m_pDoc->GetSwfVersion(), 0, offX, offY);
    } else {
        // The object alone, written as an ActionScript 1/2 movie.
        if (m_bMovieIsAS3)
            m_pDoc->m_nSwfVersion = 8;
        m_pDoc->PreviewMotionScriptInBrowser(pPreview.get(), offX, offY);
    }
    m_pDoc->m_nSwfVersion = nSavedVersion;
    // The object only borrows the clone, which pPreview still owns. It has to be detached before
    // the reset below, or the object would be left with a pointer to a deleted script.
    m_pObject->DetachMotionScripts();
    for (CMotionScriptEffect* p : detached)
        m_pObject->AddMotionScript(p);
    pPreview.reset();
    ++m_nPreviewsBuilt;
    QxShowPreviewPage(*m_pDoc, m_Browser);
    m_bBusy = FALSE;
}

void CMotionScriptDlg::OnPreviewAll()
{
    // The check box flips its own mark, so the member is flipped along with it. The saved copy
    // follows, so that the setting survives a visit to the AS3 list, where the box is disabled.
    m_bPreviewAll = !m_bPreviewAll;
    m_bSavedPreviewAll = m_bPreviewAll;
    if (m_pApp)
        m_pApp->bPreviewEntireMovie = m_bPreviewAll;
    SchedulePreview(1000);
}

void CMotionScriptDlg::OnOK()
{
    StopTimers();
    if (m_bBusy)
        return;
    CommitEdit();
    CEffect* pCurrent = GetCurrentEffect();
    // For AS1, pCurrent can be the very script deleted here, so it must not be used after this
    // point.
    if (m_pObject && (!pCurrent || QxIsNoEffectScript(pCurrent)))
        m_pObject->DeleteMotionScripts();
    if (m_pDoc)
        m_pDoc->SetModifiedFlag(TRUE);
    m_Backup.clear();
    // The AS3 edits were made in the description, and this is where they reach the clone that the
    // object keeps.
    if (m_bAS3 && m_pAS3Description && m_pObject && m_pObject->GetMotionScriptCount() > 0)
        if (auto* pScript = dynamic_cast<CMotionScriptAS3Parameters*>(m_pObject->GetMotionScript(0)))
            m_pAS3Description->CopyValuesTo(pScript);
    // A script that needs a version-10 player raises the movie's version.
    for (int i = 0; m_pDoc && m_pObject && i < m_pObject->GetMotionScriptCount(); ++i)
        if (m_pObject->GetMotionScript(i)->GetMinPlayerVersion() >= 10 && m_pDoc->m_nSwfVersion < 10) {
            m_pDoc->m_nSwfVersion = 10;
            m_pDoc->BackupBeforeVersionChange();
        }
    UpdateData(TRUE);
    EndDialog(IDOK);
}

void CMotionScriptDlg::OnCancel()
{
    StopTimers();
    if (m_bBusy)
        return;
    if (m_pObject) {
        m_pObject->DeleteMotionScripts();
        for (auto& pBackup : m_Backup)
            if (auto* pScript = dynamic_cast<CMotionScriptEffect*>(pBackup.get())) {
                // The backup itself goes back to the object, not a clone. It is released first, so
                // that clearing the vector below does not delete a script the object now holds.
                pBackup.release();
                m_pObject->AddMotionScript(pScript);
            }
    }
    m_Backup.clear();
    EndDialog(IDCANCEL);
}
