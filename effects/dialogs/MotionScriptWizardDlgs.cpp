/*
 * Feeds the motion script dialog with an object of the wizard's own instead of one the user
 * picked. Each form's OnInitDialog fills its controls, calls BuildPreviewObject once to make the
 * object, and only then sets m_bInitialized. From then on the change handlers store the new choice
 * and call SchedulePreview, and a preview passes through ValidatePreviewInput and
 * BuildPreviewObject. m_pObject decides what BuildPreviewObject does: while it is null a
 * definition and its first object are made, afterwards the same definition is altered in place.
 * Both forms insert through AddWizardObject, and QxTakeBackWizardObject is the reverse of that
 * insertion.
 */
#include "effects/dialogs/MotionScriptWizardDlgs.h"

#include "app/MainFrame.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "import/ShapeBitmap.h"
#include "model/KeyFrame.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/VertexByFrame.h"
#include "model/ZivMovie.h"
#include "panels/FillDlg.h"
#include "platform/FileDialog.h"
#include "platform/IdleUpdate.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "text/shapes/ShapeText.h"
#include "text/shapes/TextByFrame.h"
#include "tools/WizardText.h"

#include <cstring>

namespace {

constexpr const char* kWizardAddLabel = "Add to Movie";

// Every object of every key frame of the current movie loses its selection.
void DeselectEverywhere(CZivDoc& doc)
{
    for (int k = 0; k < doc.GetKeyFrameCount(); ++k)
        if (CKeyFrame* pFrame = doc.GetKeyFrame(k))
            for (int i = 0; i < pFrame->GetShapeCount(); ++i)
                if (ShapeByFrame* pShape = pFrame->GetShape(i))
                    pShape->Deselect();
}

// A wizard's new object goes into the current key frame, selected, as one
// step of the edit history; bCentre moves it to the middle of the stage.
BOOL AddWizardObject(CZivDoc& doc, CMainFrame& frame, ShapeByFrame* pShape, BOOL bCentre)
{
    // This function owns pShape from the call on: without a current key frame it is deleted here,
    // so a caller must not touch it after FALSE.
    CKeyFrame* pKeyFrame = doc.GetKeyFrame(frame.m_nCurrentKeyFrame);
    if (!pKeyFrame) {
        delete pShape;
        return FALSE;
    }
    // The order matters: the history step is opened before the insertion so that the insertion
    // falls inside it, and the new shape must be the only one selected before CenterSelection,
    // which would otherwise move other objects too.
    DeselectEverywhere(doc);
    pKeyFrame->NewModFrame(0, kWizardAddLabel, 0);
    pKeyFrame->InsertShapeByLevel(pShape);
    pKeyFrame->SelectOnly(pShape);
    // The text form asks for centring because MakeText is given no position. The image form passes
    // FALSE, since its corners are already computed about a fixed centre.
    if (bCentre)
        pKeyFrame->CenterSelection();
    frame.UpdateSelectionState();
    frame.InvalidateView(TRUE);
    return TRUE;
}

// The object of the definition in each key frame that has one.
template <typename Fn>
void ForEachObjectOf(CZivDoc& doc, CShapeParent* pDefinition, Fn fn)
{
    // Visits at most one object per key frame, the one FindShapeByParent returns, and passes over
    // frames that have none. The callback must not remove the object.
    for (int k = 0; k < doc.GetKeyFrameCount(); ++k)
        if (CKeyFrame* pFrame = doc.GetKeyFrame(k))
            if (ShapeByFrame* pShape = pFrame->FindShapeByParent(pDefinition))
                fn(pShape);
}

} // namespace

// Works through every key frame and searches again after each removal, so several objects of one
// definition in the same frame all go. A null definition, from a wizard that made nothing, is
// ignored. Only the objects are deleted here; the definition itself is left alone.
void QxTakeBackWizardObject(CZivDoc& doc, CShapeParent* pDefinition)
{
    if (!pDefinition)
        return;
    for (int k = 0; k < doc.GetKeyFrameCount(); ++k)
        if (CKeyFrame* pFrame = doc.GetKeyFrame(k))
            while (ShapeByFrame* pShape = pFrame->FindShapeByParent(pDefinition)) {
                // A refused removal has to end the loop, because the next search would find the
                // same shape again and never finish. The shape is deleted only once the frame has
                // let go of it.
                if (!pFrame->RemoveShape(pShape))
                    break;
                delete pShape;
            }
}

// ---------------------------------------------------------------------------
// Text Effects Wizard

CMotionScriptTextDlg::CMotionScriptTextDlg(CMainFrame* pMainFrame, CZivDoc* pDoc, CZivApp* pApp, const CString& face,
                                           LONG nWeight, BOOL bItalic, int nSize, int nHeightMode, int nSpacing,
                                           BYTE nCharSet, LOGFONT* pLogFont, BOOL bMovieIsAS3, CWnd* pParent)
    : CMotionScriptDlg(IDD, kHelpPage, pMainFrame, pDoc, pApp, bMovieIsAS3, pParent), CFontChoice(pMainFrame, pLogFont),
      m_strText(AfxLoadStringOr(2776, "Enter Text Here")), m_nSpacing(nSpacing), m_nHeightMode(nHeightMode)
{
    // The base constructor has just taken this flag from the application's preview setting. The
    // wizard hides the check box that could change it, so it is forced off here.
    m_bPreviewAll = FALSE;
    m_bSavedPreviewAll = FALSE;
    m_RequestedFace = face;
    m_Weight = nWeight;
    m_Italic = bItalic;
    m_CharSet = nCharSet;
    // Sizes under 6 are raised to 6, so a text tool size of 4 opens the form with "6".
    m_SizeText.Format("%d", nSize < 6 ? 6 : nSize);

    AddCommandEntry(CBN_SELCHANGE, IDC_FACE, IDC_FACE, [this](UINT) { OnFaceChanged(); });
    AddCommandEntry(CBN_SELCHANGE, IDC_SCRIPT, IDC_SCRIPT, [this](UINT) { OnScriptChanged(); });
    AddCommandEntry(CBN_SELCHANGE, IDC_UNIT, IDC_UNIT, [this](UINT) { OnSizeOrUnitChanged(); });
    AddCommandEntry(EN_UPDATE, IDC_SIZE, IDC_SIZE, [this](UINT) { OnSizeOrUnitChanged(); });
    // The spacing is not read here; BuildPreviewObject fetches it through ReadBack when the delay
    // has run out.
    AddCommandEntry(EN_UPDATE, IDC_LETTER_SPACING, IDC_LETTER_SPACING, [this](UINT) {
        if (m_bInitialized)
            SchedulePreview(1000);
    });
    AddCommandEntry(EN_UPDATE, IDC_TEXT, IDC_TEXT, [this](UINT) { OnTextChanged(); });
    MapCommand(IDC_BOLD, [this] { OnBold(); });
    MapCommand(IDC_ITALIC, [this] { OnItalic(); });
    MapCommand(IDC_COLOR, [this] { OnTextColor(); });
    MapMessage(WM_IDLEUPDATECMDUI, &CMotionScriptTextDlg::OnIdleUpdate);
    AttachStyleButtons(&m_BoldBtn, &m_ItalicBtn);
}

CMotionScriptTextDlg::~CMotionScriptTextDlg()
{
    FreeFontEntriesAfterClose();
}

void CMotionScriptTextDlg::BuildControls()
{
    // The base call comes first because it creates the controls hidden below, and because
    // SetTemplate then replaces its title and size. The hidden controls still exist, so base code
    // that looks them up by id finds them.
    CMotionScriptDlg::BuildControls();
    SetTemplate("Text Effects Wizard", 480, 330, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME);
    for (UINT nID : {IDC_EXAMPLES, IDC_PREVIEW_ALL, IDC_LINK, IDC_LINK_TEXT})
        if (CWnd* pWnd = GetDlgItem(static_cast<int>(nID)))
            pWnd->ShowWindow(SW_HIDE);
    auto* pFace = AddComboBox(IDC_FACE, 4, 262, 110, 150, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL);
    AddEdit(IDC_SIZE, 118, 262, 20, 13, ES_NUMBER | ES_AUTOHSCROLL | WS_BORDER);
    AddComboBox(IDC_UNIT, 141, 262, 28, 60);
    AddButton("B", IDC_BOLD, 173, 261, 15, 14);
    AddButton("I", IDC_ITALIC, 190, 261, 15, 14);
    AddStatic("Script", IDC_SCRIPT_LABEL, 211, 264, 24, 9);
    auto* pScript = AddComboBox(IDC_SCRIPT, 236, 262, 72, 120, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL);
    AddStatic("Spacing", IDC_SPACING_LABEL, 313, 264, 30, 9);
    AddEdit(IDC_LETTER_SPACING, 345, 262, 20, 13);
    AddButton("canvas", IDC_COLOR, 370, 261, 20, 14, BS_OWNERDRAW);
    auto* pText = AddEdit(IDC_TEXT, 4, 280, 472, 44, ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_BORDER);
    // The added rows lie below the base controls and move with the bottom edge when the dialog is
    // made taller.
    for (UINT nID : {IDC_FACE, IDC_SIZE, IDC_UNIT, IDC_BOLD, IDC_ITALIC, IDC_SCRIPT_LABEL, IDC_SCRIPT,
                     IDC_SPACING_LABEL, IDC_LETTER_SPACING, IDC_COLOR, IDC_TEXT})
        SetControlInfo(static_cast<WORD>(nID), ANCHOR_MOVE_Y);
    // The font half of the class works on these controls through the pointers given here, so this
    // has to follow their creation and precede OnInitDialog, which fills the face list.
    AttachControls(this, pFace, nullptr, pScript, pText);
}

void CMotionScriptTextDlg::DoDataExchange(CDataExchange* pDX)
{
    CMotionScriptDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_BOLD, m_BoldBtn);
    DDX_Control(pDX, IDC_ITALIC, m_ItalicBtn);
    DDX_Control(pDX, IDC_COLOR, m_ColorBtn);
    // The last argument tells the font fields whether the size is in points (height mode 1) or in
    // pixels.
    ExchangeFontFields(pDX, m_FontName, m_nSpacing, m_SizeText, m_nHeightMode == 1);
}

// Runs in a fixed order: the base sets up its controls, the face list is filled before an initial
// face is chosen, and the styles and scripts are opened for that face. The two flags come last, so
// that notifications raised while the controls are being filled do not schedule previews.
BOOL CMotionScriptTextDlg::OnInitDialog()
{
    CMotionScriptDlg::OnInitDialog();
    ApplyHeightRule(m_nHeightMode == 1);

    FillFaceList(FALSE);
    ChooseInitialFace(TRUE);
    OpenStylesAndScripts();

    if (auto* pUnit = static_cast<CComboBox*>(GetDlgItem(IDC_UNIT))) {
        pUnit->AddString("px");
        pUnit->AddString("pt");
        // The row number equals the height mode, 0 for "px" and 1 for "pt"; OnSizeOrUnitChanged
        // relies on this order when it reads the box back.
        pUnit->SetCurSel(m_nHeightMode == 1 ? 1 : 0);
    }
    UpdatePreviewFont();
    SetDlgItemText(IDC_TEXT, m_strText);
    m_ColorBtn.SetColor(m_crText);
    m_BoldBtn.SetTip(AfxLoadStringOr(3543, "Bold Text"));
    m_ItalicBtn.SetTip(AfxLoadStringOr(3544, "Italic Text"));
    m_ColorBtn.SetTip(AfxLoadStringOr(3542, "Text Color"));
    HideScriptAndSpacingInHtml5();
    QxEnableIdleUpdates(this);
    // Lets OnSizeOrUnitChanged act from here on. m_bInitialized follows only after the object
    // exists, so nothing can schedule a preview before then.
    m_bStarted = TRUE;

    BuildPreviewObject();
    m_bInitialized = TRUE;
    return TRUE;
}

// Returns non-zero to stop the preview: silently while the dialog is still being set up, with a
// message when the text box is empty.
int CMotionScriptTextDlg::ValidatePreviewInput()
{
    if (!m_bInitialized)
        return 1;
    CString text;
    GetDlgItemText(IDC_TEXT, text);
    if (text.IsEmpty()) {
        AfxMessageBox(AfxLoadStringOr(2175, "Text string cannot be empty."), MB_OK);
        return 1;
    }
    return 0;
}

// Makes the text object on the first call and rewrites it on later ones. The string comes straight
// from the edit box, while the font, size and spacing come from the controls by way of ReadBack,
// which therefore has to run before GetChosenFont.
void CMotionScriptTextDlg::BuildPreviewObject()
{
    CMainFrame* pFrame = CMotionScriptDlg::m_pMainFrame;
    if (!pFrame || !m_pDoc || !m_pLogFont)
        return;
    ReadBack();
    CString text;
    GetDlgItemText(IDC_TEXT, text);
    CWizardText tool(pFrame);
    LONG nWeight = 400;
    BOOL bItalic = FALSE;
    int nSize = 6;
    BYTE nCharSet = 0;
    GetChosenFont(tool.m_strFaceName, nWeight, bItalic, nSize, nCharSet);
    tool.m_nWeight = static_cast<int>(nWeight);
    tool.m_bItalic = bItalic;
    tool.m_nSize = nSize;
    tool.m_nCharSet = nCharSet;
    tool.m_nHeightMode = m_nHeightMode;
    tool.m_nLetterSpacing = m_nSpacing;
    // A copy goes to the text tool, so building a preview does not write to the caller's font
    // record.
    LOGFONT logFont = *m_pLogFont;

    if (m_pObject) {
        // Changing the existing definition, rather than making another, keeps the motion script
        // that was given to it. If the text tool refuses the change, the colour and the view are
        // left as they were.
        if (auto* pText = dynamic_cast<CShapeText*>(m_pObject); pText && tool.ChangeText(pText, text, logFont)) {
            // The colour belongs to the objects in the key frames and not to the definition, so it
            // is set on the object in each frame.
            ForEachObjectOf(*m_pDoc, m_pObject, [this](ShapeByFrame* pShape) { pShape->SetBodyColor(m_crText); });
            m_pDoc->ForEachShapeInFrames(m_pObject);
            pFrame->InvalidateView(TRUE);
        }
        return;
    }
    CTextByFrame* pShape = tool.MakeText(text, logFont, m_crText);
    if (!pShape)
        return;
    m_pObject = pShape->GetParentShape();
    AddWizardObject(*m_pDoc, *pFrame, pShape, TRUE);
}

void CMotionScriptTextDlg::OnOK()
{
    // The text and the font record are saved before the base handler, which finishes the dialog.
    // Cancel does not come through here, so it does not commit the record.
    GetDlgItemText(IDC_TEXT, m_strText);
    CommitRecord();
    CMotionScriptDlg::OnOK();
}

void CMotionScriptTextDlg::AfterFontChange()
{
    ReadBack();
    UpdatePreviewFont();
    if (m_bInitialized)
        SchedulePreview(1000);
}

void CMotionScriptTextDlg::OnFaceChanged()
{
    // The styles are refreshed for the new face before one is picked from the state of the Bold
    // and Italic buttons, and only then is the pick applied.
    RefreshStyles();
    SelectStyleFromButtons();
    ApplyStyleIndex();
    FinishFaceChange();
    if (m_bInitialized)
        SchedulePreview(1000);
}

void CMotionScriptTextDlg::OnScriptChanged()
{
    OnScriptSelected();
    if (m_bInitialized)
        SchedulePreview(1000);
}

void CMotionScriptTextDlg::OnSizeOrUnitChanged()
{
    // Filling the size and unit boxes during OnInitDialog can raise these notifications, when the
    // unit box may still be empty and would overwrite the height mode given to the constructor.
    if (!m_bStarted)
        return;
    auto* pUnit = static_cast<CComboBox*>(GetDlgItem(IDC_UNIT));
    // A missing box or no selection (-1) counts as pixels; only row 1, "pt", gives height mode 1.
    m_nHeightMode = (pUnit && pUnit->GetCurSel() > 0) ? 1 : 0;
    AfterFontChange();
}

void CMotionScriptTextDlg::OnBold()
{
    ToggleBold();
    if (m_bInitialized)
        SchedulePreview(1000);
}

void CMotionScriptTextDlg::OnItalic()
{
    ToggleItalic();
    if (m_bInitialized)
        SchedulePreview(1000);
}

void CMotionScriptTextDlg::OnTextChanged()
{
    if (!m_bInitialized)
        return;
    GetDlgItemText(IDC_TEXT, m_strText);
    // Typing waits half a second longer than the other choices, and since each edit restarts the
    // delay, a preview comes only after a pause.
    SchedulePreview(1500);
}

void CMotionScriptTextDlg::OnTextColor()
{
    CMainFrame* pFrame = CMotionScriptDlg::m_pMainFrame;
    // The frame's own fill and effect dialogs are closed before the modal picker opens. Cancelling
    // the picker leaves the colour, its button and the preview unchanged.
    if (pFrame) {
        pFrame->CloseFillDialog();
        pFrame->CloseFillAndEffectDialogs();
    }
    CBasicColorNoTransDlg picker(m_crText, pFrame);
    if (picker.DoModal() != IDOK)
        return;
    m_crText = picker.GetColor();
    m_ColorBtn.SetColor(m_crText);
    SchedulePreview(1000);
}

LRESULT CMotionScriptTextDlg::OnIdleUpdate(WPARAM, LPARAM)
{
    // Button states are refreshed at idle time, so the handlers that change the face or style need
    // not do it themselves.
    EnableStyleButtons();
    return 0;
}

// ---------------------------------------------------------------------------
// Image Effects

CMotionScriptImageDlg::CMotionScriptImageDlg(CMainFrame* pMainFrame, CZivDoc* pDoc, CZivApp* pApp, BOOL bMovieIsAS3,
                                             CWnd* pParent)
    : CMotionScriptDlg(IDD, kHelpPage, pMainFrame, pDoc, pApp, bMovieIsAS3, pParent)
{
    m_bPreviewAll = FALSE;
    m_bSavedPreviewAll = FALSE;
    MapCommand(IDC_BROWSE, [this] { OnBrowseImage(); });
    AddCommandEntry(EN_UPDATE, IDC_TRANSPARENCY, IDC_TRANSPARENCY, [this](UINT) { OnTransparencyChanged(); });
}

void CMotionScriptImageDlg::BuildControls()
{
    CMotionScriptDlg::BuildControls();
    SetTemplate("Image Effects", 480, 300, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME);
    for (UINT nID : {IDC_EXAMPLES, IDC_PREVIEW_ALL, IDC_LINK, IDC_LINK_TEXT, IDC_NOTE})
        if (CWnd* pWnd = GetDlgItem(static_cast<int>(nID)))
            pWnd->ShowWindow(SW_HIDE);
    AddStatic("Image file", 30144, 4, 264, 40, 9);
    AddEdit(IDC_FILE, 46, 262, 250, 13, ES_AUTOHSCROLL | ES_READONLY | WS_BORDER);
    AddButton("...", IDC_BROWSE, 300, 261, 20, 14);
    AddStatic("Transparency (%)", 30145, 4, 282, 60, 9);
    AddEdit(IDC_TRANSPARENCY, 66, 280, 24, 13, ES_NUMBER | ES_AUTOHSCROLL | WS_BORDER);
    for (UINT nID : {30144U, IDC_FILE, IDC_BROWSE, 30145U, IDC_TRANSPARENCY})
        SetControlInfo(static_cast<WORD>(nID), ANCHOR_MOVE_Y);
}

void CMotionScriptImageDlg::DoDataExchange(CDataExchange* pDX)
{
    CMotionScriptDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_BROWSE, m_BrowseBtn);
    DDX_Text(pDX, IDC_TRANSPARENCY, m_nTransparency);
    // MFC applies the 0 to 100 check only when reading from the control, as in UpdateData(TRUE).
    DDV_MinMaxInt(pDX, m_nTransparency, 0, 100);
}

BOOL CMotionScriptImageDlg::OnInitDialog()
{
    CMotionScriptDlg::OnInitDialog();
    // This prompt stands in the file box until an image is chosen. BuildPreviewObject compares
    // against the same string, so both places must load the same resource.
    SetDlgItemText(IDC_FILE, AfxLoadStringOr(3539, "Select image file"));
    if (auto* pBox = dynamic_cast<CEdit*>(GetDlgItem(IDC_TRANSPARENCY)))
        pBox->SetTip(AfxLoadStringOr(493, "Transparency (0 - 100 %)"));
    m_BrowseBtn.SetTip(AfxLoadStringOr(1493, "Select Image"));
    BuildPreviewObject();
    m_bInitialized = TRUE;
    return TRUE;
}

void CMotionScriptImageDlg::ChooseImageFile(const CString& path)
{
    if (path.IsEmpty())
        return;
    CString relative = m_pDoc ? m_pDoc->MakeRelativePath(path) : path;
    // When no relative path can be made the result is empty, and the full path is kept instead.
    m_strImageFile = relative.IsEmpty() ? path : relative;
    SetDlgItemText(IDC_FILE, m_strImageFile);
    SchedulePreview(1000);
}

void CMotionScriptImageDlg::OnBrowseImage()
{
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST,
                       AfxLoadStringOr(2730, "All Formats|*.bmp;*.gif;*.jpg;*.pcx;*.png;*.tif|BMP (Windows Bitmap)|*.bmp|"
                                             "GIF (Graphics Interchange Format)|*.gif|JPG (JPEG)|*.jpg|"
                                             "PCX (PC Paintbrush)|*.pcx|PNG (Portable Network Graphics)|*.png|"
                                             "TIF (Tagged Image File)|*.tif||"),
                       this);
    dialog.SetTitle(AfxLoadStringOr(2455, "Import Image Graphic"));
    if (dialog.DoModal() != IDOK)
        return;
    ChooseImageFile(dialog.GetPathName());
}

void CMotionScriptImageDlg::OnTransparencyChanged()
{
    if (!m_bInitialized)
        return;
    UpdateData(TRUE);
    SchedulePreview(1000);
}

int CMotionScriptImageDlg::ValidatePreviewInput()
{
    if (!m_bInitialized)
        return 1;
    CString file;
    GetDlgItemText(IDC_FILE, file);
    if (file.IsEmpty()) {
        AfxMessageBox(AfxLoadStringOr(3539, "Select image file"), MB_OK);
        return 1;
    }
    return 0;
}

// Halves are cut to whole units and the remainder goes to the right and bottom, so odd sizes keep
// their full extent. For 51 x 50, hw and hh are both 25, which gives left 294, right 345, top 178
// and bottom 228. The order is top left, top right, bottom right, bottom left.
void CMotionScriptImageDlg::Corners(int w, int h, float x[4], float y[4])
{
    const int hw = static_cast<int>(w * 0.5);
    const int hh = static_cast<int>(h * 0.5);
    const int left = kCentreX - hw, top = kCentreY - hh, right = kCentreX + w - hw, bottom = kCentreY + h - hh;
    const int xs[4] = {left, right, right, left}, ys[4] = {top, top, bottom, bottom};
    for (int i = 0; i < 4; ++i) {
        x[i] = static_cast<float>(xs[i]);
        y[i] = static_cast<float>(ys[i]);
    }
}

// Makes the rectangle on the first call and refits it to the chosen image on later ones. Without a
// chosen file the first call makes a 50 x 50 white square, which gives the script something to
// work on straight away.
void CMotionScriptImageDlg::BuildPreviewObject()
{
    CMainFrame* pFrame = m_pMainFrame;
    if (!pFrame || !m_pDoc || !m_pDoc->GetCurrentMovie())
        return;
    const BOOL bUsable = !m_strImageFile.IsEmpty() && m_strImageFile != AfxLoadStringOr(3539, "Select image file");
    CShapeBitmap* pImage = bUsable ? m_pDoc->GetBitmapOfFile(m_strImageFile) : nullptr;
    const int w = pImage ? pImage->GetWidth() : 50;
    const int h = pImage ? pImage->GetHeight() : 50;
    float x[4], y[4];
    Corners(w, h, x, y);
    // Turns per cent into 0 to 255, rounded to the nearest: 50 gives 127.5 + 0.5 = 128, and 100
    // gives 255.
    const int nTransparency = static_cast<int>(m_nTransparency * 255 / 100.0 + 0.5);

    if (m_pObject) {
        if (!pImage)
            return;
        // The bitmap belongs to the definition and is set once, while corners and transparency
        // belong to the objects and are set in each key frame.
        m_pObject->SetShapeBitmap(pImage);
        ForEachObjectOf(*m_pDoc, m_pObject, [&](ShapeByFrame* pShape) {
            for (int i = 0; i < 4 && i < pShape->GetVertexCount(); ++i)
                if (CVertexByFrame* pVertex = pShape->GetVertex(i)) {
                    pVertex->SetX(x[i]);
                    pVertex->SetY(y[i]);
                }
            pShape->SetBodyTransparency(nTransparency);
        });
        m_pDoc->ForEachShapeInFrames(m_pObject);
        pFrame->InvalidateView(TRUE);
        return;
    }
    // An image that was chosen but cannot be read builds nothing.
    if (bUsable && !pImage)
        return;
    CString name;
    m_pDoc->GetNewShapeName(name);
    // The definition is named, given its level and added to the document before an object refers
    // to it. m_pObject is what makes the next call take the branch above.
    auto* pDefinition = new NSidedShape(name, TRUE);
    pDefinition->AssignNextLevelIn(m_pDoc->GetCurrentMovie());
    m_pDoc->AddShapeParent(pDefinition);
    if (pImage)
        pDefinition->SetShapeBitmap(pImage);
    m_pObject = pDefinition;
    auto* pShape = new NSidedByFrame(pDefinition, RGB(255, 255, 255), 0, 0, 1);
    // The corners are added in the order Corners returns them, which the update branch relies on
    // when it moves vertex i to corner i.
    for (int i = 0; i < 4; ++i)
        pShape->AddLineVertex(x[i], y[i], FALSE);
    pShape->SetBodyTransparency(nTransparency);
    if (AddWizardObject(*m_pDoc, *pFrame, pShape, FALSE))
        m_pDoc->ForEachShapeInFrames(m_pObject);
}
