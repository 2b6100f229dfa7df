// The symbol library from the main window: Views > Symbol Library opens and
// closes the library window; Objects > Add to Symbol Library lists the
// timeline of the selected clip or button under a name the author gives;
// the window asks the main window to place a new instance of a library
// symbol in the timeline being edited, and to open a library symbol's
// timeline on the canvas.
#include "app/MainFrame.h"

#include "app/TitleBarDlg.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "library/dialogs/NameSymbolLibrary.h"
#include "library/dialogs/SymbolClassDetailsDlg.h"
#include "library/dialogs/SymbolLibrary.h"
#include "model/KeyFrame.h"
#include "model/MovieHolder.h"
#include "model/Scene.h"
#include "model/ShapeButton.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeSprite.h"
#include "model/SpriteByFrame.h"
#include "model/ZivMovie.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "view/ZivView.h"

#include <memory>

using namespace MainFrameIds;

namespace {

// Two menu commands and the requests of the library window meet here, sharing a window slot,
// m_pSymbolLibrary, and a flag, m_bSymbolLibraryOpen; the slot may still hold a hidden window
// while the flag is clear, so the flag decides what counts as open. Both ways of listing a symbol
// end in AddToSymbolLibrary, which refreshes the window once the document has the movie. Placing
// and editing each wrap the library movie in a new symbol through InitMovie. A placed symbol is
// registered with the document and gets an instance in a key frame, while an edited one is held in
// m_pLibraryEditSymbol until the next edit replaces it.
constexpr UINT kSymbolLibrary = 33204, kAddToSymbolLibrary = 33205;
constexpr UINT kSelectShapeFirstId = 2070, kOnlyClipsId = 3191, kAlreadyListedId = 3193;

// The levels that offer the library.
BOOL IsLibraryLevel()
{
    const int nLevel = QxApp().nSkillLevel;
    return nLevel == QX_SKILL_ADVANCED || nLevel == QX_SKILL_BONES;
}

// The instance whose button states are open: the button's definition in the
// timeline that holds it, in the key frame that timeline was left at.
ShapeByFrame* EditedButtonInstance(CZivDoc* pDoc)
{
    // The walk goes one level up from the open timeline, and a missing link anywhere makes the
    // result null. In the main movie, which has no parent holder, nothing is found.
    CZivMovieHolder* pHolder = pDoc->GetCurrentMovieHolder();
    CZivMovieHolder* pParentHolder = pHolder ? pHolder->GetParentHolder() : nullptr;
    CZivMovie* pParent = pParentHolder ? pParentHolder->GetMovie() : nullptr;
    CShapeParent* pButton = pHolder ? pHolder->FindHoldingParent() : nullptr;
    // The remembered frame is used because m_nCurrentKeyFrame counts in the timeline being edited,
    // not in the parent's.
    CKeyFrame* pFrame = pParent && pButton ? pParent->GetKeyFrame(pParent->GetRememberedFrame()) : nullptr;
    return pFrame ? pFrame->FindShapeByParent(pButton) : nullptr;
}

} // namespace

void CMainFrame::MapSymbolLibraryCommands()
{
    MapCommand(kSymbolLibrary, [this] {
        if (m_bPlaying || m_bBonesMode || IsEditingButtonMovie())
            return;
        EndCurrentMode(0, 0);
        if (m_bSymbolLibraryOpen)
            CloseSymbolLibrary();
        else
            OpenSymbolLibrary();
    });
    MapUpdate(kSymbolLibrary, [this](CCmdUI* pCmdUI) {
        pCmdUI->Enable(!m_bPlaying && !m_bBonesMode && IsLibraryLevel());
        pCmdUI->SetCheck(m_bSymbolLibraryOpen ? 1 : 0);
    });
    MapCommand(kAddToSymbolLibrary, [this] {
        // The handler repeats the rule of the menu entry, so a command that arrives without the
        // menu is refused as well.
        if (m_bPlaying || m_bBonesMode || !IsLibraryLevel())
            return;
        AddSelectionToLibrary();
    });
    MapUpdate(kAddToSymbolLibrary, [this](CCmdUI* pCmdUI) {
        pCmdUI->Enable(!m_bPlaying && !m_bBonesMode && IsLibraryLevel());
    });
}

void CMainFrame::OpenSymbolLibrary()
{
    CZivDoc* pDoc = GetDocument();
    if (m_bPlaying || m_bBonesMode || m_bSymbolLibraryOpen || !pDoc)
        return;
    if (m_pSymbolLibrary) {
        // A window left in the slot (hidden around a play) goes first.
        CWnd* pOld = m_pSymbolLibrary;
        // The slot is emptied first because DestroyWindow runs the window's handlers before it
        // returns, and they must not find the dying window here.
        m_pSymbolLibrary = nullptr;
        pOld->DestroyWindow();
    }
    // The casts give both branches the common base type, which the conditional operator needs.
    CSymbolLibrary* pWindow = pDoc->IsAS3() ? static_cast<CSymbolLibrary*>(new CSymbolLibraryAS3(this, pDoc))
                                            : static_cast<CSymbolLibrary*>(new CSymbolLibraryAS1(this, pDoc));
    // Flag and slot are set before Create, whose dialog start-up code runs inside the call and may
    // ask for them. A failed Create has to take both back.
    m_bSymbolLibraryOpen = 1;
    m_pSymbolLibrary = pWindow;
    if (!pWindow->Create(CSymbolLibrary::IDD, this)) {
        m_pSymbolLibrary = nullptr;
        m_bSymbolLibraryOpen = 0;
        delete pWindow;
        return;
    }
    // SW_SHOWNA shows the window without activating it, and FocusView then hands the keyboard to
    // the canvas.
    pWindow->ShowWindow(SW_SHOWNA);
    QxCreateTitleBar<CSymbolsTitleDlg>(this);
    FocusView();
}

void CMainFrame::RefreshSymbolLibrary()
{
    // With the library closed this does nothing, so callers need not test for an open window.
    if (auto* pWindow = m_bSymbolLibraryOpen ? dynamic_cast<CSymbolLibrary*>(m_pSymbolLibrary) : nullptr) {
        pWindow->ClearLibraryPreview();
        pWindow->RefreshPages();
    }
}

// ---------------------------------------------------------------------------
// Adding to the library

CZivMovie* CMainFrame::SelectedClipMovie() const
{
    // Null comes back for a missing document, key frame, selection or clip. Imported kinds are not
    // sorted out here as AddSelectionToLibrary does.
    CZivDoc* pDoc = GetDocument();
    CKeyFrame* pFrame = pDoc ? pDoc->GetKeyFrame(m_nCurrentKeyFrame) : nullptr;
    ShapeByFrame* pShape = pFrame ? pFrame->GetTopSelectedShape() : nullptr;
    CShapeParent* pParent = pShape && pShape->IsClipLike() ? pShape->GetParentShape() : nullptr;
    return pParent ? pParent->GetClipMovie() : nullptr;
}

void CMainFrame::OfferToSymbolLibrary(CZivMovie* pMovie)
{
    // The option in the application settings gates only this offer; the menu command adds whether
    // it is on or off.
    const CZivApp* pApp = QxGetZivApp();
    if (pMovie && pApp && pApp->bAddToSymbolLibrary)
        AddToSymbolLibrary(pMovie);
}

void CMainFrame::AddSelectionToLibrary()
{
    CZivDoc* pDoc = GetDocument();
    if (!pDoc)
        return;
    if (!m_bObjectsSelected) {
        AfxMessageBox(AfxLoadStringOr(kSelectShapeFirstId, "First select a shape."), MB_OK);
        return;
    }
    CKeyFrame* pFrame = pDoc->GetKeyFrame(m_nCurrentKeyFrame);
    ShapeByFrame* pShape = pFrame ? pFrame->GetTopSelectedShape() : nullptr;
    if (!pShape)
        return;
    CShapeParent* pParent = pShape->GetParentShape();
    CZivMovie* pMovie = pParent ? pParent->GetClipMovie() : nullptr;
    // Imported SWF, FLV, GIF and 3D sprites are refused even when they are clip-like, and a clip
    // without a timeline gets the same message.
    if (!pShape->IsClipLike() || pShape->IsSwf() || pShape->IsFlvSprite() || pShape->IsGifSprite()
        || pShape->IsImported3DSprite() || !pMovie) {
        AfxMessageBox(AfxLoadStringOr(kOnlyClipsId,
                                      "At this time, only movie clip and button symbols can be added to the Symbol Library."),
                      MB_OK);
        return;
    }
    AddToSymbolLibrary(pMovie);
}

// TRUE means the movie is now listed, even if the class dialog that follows is cancelled. A movie
// already listed, a cancelled name dialog and an empty name all give FALSE and change nothing.
BOOL CMainFrame::AddToSymbolLibrary(CZivMovie* pMovie)
{
    CZivDoc* pDoc = GetDocument();
    if (!pDoc || !pMovie)
        return FALSE;
    if (pDoc->IsLibraryMovie(pMovie)) {
        AfxMessageBox(AfxLoadStringOr(kAlreadyListedId, "Symbol is already in the library."), MB_OK);
        return FALSE;
    }
    CNameSymbolLibrary nameDlg(pDoc->GetNewLibrarySymbolName());
    if (nameDlg.DoModal() != IDOK || nameDlg.m_strName.IsEmpty())
        return FALSE;
    // The name is set before the movie is listed, so the refresh below finds it in place.
    // EditLibrarySymbol later names its symbol from the same field.
    pMovie->m_Description = nameDlg.m_strName;
    pDoc->AddLibMovieClip(pMovie);
    RefreshSymbolLibrary();
    RefreshPropertiesPanel();
    pDoc->SetModifiedFlag();
    if (nameDlg.m_bAssignClass && pDoc->IsAS3()) {
        CString linkage, className, baseClass;
        int nExportOrder = 0;
        BOOL bInclude = TRUE;
        // The current details fill the dialog. The linkage is passed in for it but is not among
        // the values written back on OK.
        pMovie->GetClassDetails(linkage, className, baseClass, nExportOrder, bInclude);
        std::unique_ptr<CSymbolClassDetailsDlg> pDlg;
        if (pMovie->m_bButtonMovie)
            pDlg = std::make_unique<CButtonClassDetailsDlg>(linkage, className, baseClass, nExportOrder, bInclude);
        else
            pDlg = std::make_unique<CMovieClassDetailsDlg>(linkage, className, baseClass, nExportOrder, bInclude);
        if (pDlg->DoModal() == IDOK)
            pMovie->SetClassNames(pDlg->m_strClassName, pDlg->m_strBaseClass, pDlg->m_nExportOrder,
                                  pDlg->m_bIncludeInExport);
    }
    return TRUE;
}

// ---------------------------------------------------------------------------
// Placing and editing library symbols

void CMainFrame::PlaceLibrarySymbol(CZivMovie* pMovie)
{
    CZivDoc* pDoc = GetDocument();
    if (!pDoc || !pMovie)
        return;
    // This flag picks both the definition and the instance class, which must agree: CShapeButton
    // goes with CButtonByFrame.
    const BOOL bButton = pMovie->m_bButtonMovie;
    CString name;
    if (bButton)
        pDoc->GetNewButtonInstanceName(name);
    else
        pDoc->GetNewMovieClipInstanceName(name);
    CShapeSprite* pSymbol = bButton ? new CShapeButton : new CShapeSprite;
    pSymbol->AssignNextLevelIn(pDoc->GetCurrentMovie());
    pDoc->AddShapeParent(pSymbol);
    pSymbol->InitMovie(pMovie, pDoc->GetCurrentMovieHolder());
    pSymbol->SetName(name);
    CSpriteByFrame* pInstance = bButton ? new CButtonByFrame(pSymbol) : new CSpriteByFrame(pSymbol);
    // Entering the new clip starts from the view shown now.
    if (CZivMovieHolder* pHolder = pSymbol->GetClipHolder())
        StoreViewState(pHolder, SaveViewState());

    CKeyFrame* pTarget = nullptr;
    if (pDoc->IsButtonMovie()) {
        pDoc->GetAuditTrail().AddUserAction("Adding sprite from library inside button state");
        float x = 0.0f, y = 0.0f;
        if (ShapeByFrame* pButton = EditedButtonInstance(pDoc)) {
            CRect rc;
            pButton->GetBounds(rc, CPoint(0, 0), 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
            // The new instance lands at the middle of the button. A button at x 100 with bounds 80
            // wide gives 100 + 40 = 140. Without a found button both coordinates stay 0.
            x = pButton->GetX() + static_cast<float>(rc.Width()) / 2.0f;
            y = pButton->GetY() + static_cast<float>(rc.Height()) / 2.0f;
        }
        pInstance->SetXTranslate(x);
        pInstance->SetYTranslate(y);
        // Inside a button state the target is the first key frame of the state's timeline,
        // whatever m_nCurrentKeyFrame says.
        pTarget = pDoc->GetCurrentMovie()->GetKeyFrame(0);
    } else {
        const BOOL bMain = pDoc->GetCurrentMovie() == pDoc->GetMainMovie();
        pDoc->GetAuditTrail().AddUserAction(bMain ? "Adding sprite from library inside main movie"
                                                  : "Adding sprite from library inside sprite");
        pInstance->SetXTranslate(bMain ? 304.5f : 0.0f);
        pInstance->SetYTranslate(bMain ? 203.0f : 0.0f);
        pTarget = pDoc->GetKeyFrame(m_nCurrentKeyFrame);
    }
    if (!pTarget) {
        // No key frame has taken the instance, so it is still this method's to delete.
        delete pInstance;
        return;
    }
    pTarget->AddShape(pInstance);
    RefreshListWindows(1);
    // The previous selection is dealt with before the new instance is selected; the points branch
    // counts only when no object was selected.
    if (m_bObjectsSelected) {
        pDoc->ResetFrames();
    } else if (m_bPointsSelected) {
        pDoc->RefreshFrames();
        m_bPointsSelected = 0;
    }
    pInstance->Select();
    RefreshMovieOverview(1);
    RefreshObjectList(1);
    pDoc->SetModifiedFlag();
    // The command is posted, not sent, so the switch to the selection tool runs after this method
    // has finished its updates.
    PostMessage(WM_COMMAND, kSelectObjects, 0);
    if (CZivView* pView = GetView())
        pView->Invalidate(TRUE);
}

void CMainFrame::EditLibrarySymbol(CZivMovie* pMovie, BOOL bButton)
{
    CZivDoc* pDoc = GetDocument();
    if (!pDoc || !pMovie || m_bPlaying)
        return;
    CShapeSprite* pSymbol = bButton ? new CShapeButton : new CShapeSprite;
    pSymbol->SetName(pMovie->m_Description);
    // The symbol is opened from the main movie and the way back leads there.
    CZivMovieHolder* pMainHolder = pDoc->GetMainMovieHolder();
    CCurrentMovieSaver(pDoc).SetMovie(pMainHolder);
    m_pLibraryEditReturnMovie = pDoc->GetMainMovie();
    pSymbol->InitMovie(pMovie, pMainHolder);
    // Only one edit symbol is kept, so the previous one is deleted before the slot is overwritten.
    // On the first edit the slot is null and delete does nothing.
    delete m_pLibraryEditSymbol;
    CZivMovieHolder* pHolder = pSymbol->GetClipHolder();
    if (bButton)
        pHolder->SetIsButton(1);
    pHolder->LinkChildMovies();
    // Both members must be set before the Enter calls below, which take no arguments and so are
    // not handed the symbol directly.
    m_pLibraryEditSymbol = pSymbol;
    m_pLibraryEditHolder = pHolder;
    if (bButton)
        EnterLibraryButtonTimeline();
    else
        EnterLibraryClipTimeline();
    // The library window closes while its symbol is open.
    if (m_pSymbolLibrary)
        PostMessage(WM_COMMAND, CSymbolLibrary::kCloseCommand, 0);
}
