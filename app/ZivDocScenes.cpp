// The document's scenes: the scene list, the arithmetic between key-frame
// indexes of the main movie and scenes, and the scene commands.
#include "app/ZivDoc.h"
#include "app/ScenePickDlg.h"

#include "app/AddSceneDlg.h"
#include "app/MainFrame.h"
#include "app/TopToolBar.h"
#include "app/RenameSceneDlg.h"
#include "app/ZivApp.h"
#include "common/Globals.h"
#include "model/KeyFrame.h"
#include "model/Scene.h"
#include "model/ShapeByFrame.h"
#include "model/ZivMovie.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"

#include <algorithm>
#include <vector>

namespace {

constexpr UINT kCmdAddScene = 33200, kCmdDeleteScene = 33201, kCmdRenameScene = 33202, kCmdSelectScene = 922,
               kCmdChangeScene = 33207;
// The scene menu of the navigation bar's scene button.
constexpr UINT kSceneMenu = 4609;

} // namespace

void CZivDoc::MapSceneCommands(CCmdMapOf<CZivDoc>& map)
{
    map.MapCommand(kCmdAddScene, &CZivDoc::OnAddScene);
    map.MapCommand(kCmdDeleteScene, &CZivDoc::OnDeleteScene);
    map.MapCommand(kCmdRenameScene, &CZivDoc::OnRenameScene);
    map.MapCommand(kCmdSelectScene, &CZivDoc::OnSelectScene);
    map.MapCommand(kCmdChangeScene, &CZivDoc::OnChangeScene);
    // All five commands share one update handler, so a new scene command needs a place in this
    // list as well as its own MapCommand line.
    for (UINT nID : {kCmdAddScene, kCmdDeleteScene, kCmdRenameScene, kCmdSelectScene, kCmdChangeScene})
        map.MapUpdate(nID, &CZivDoc::OnUpdateMainMovieCommand);
}

// The popup hangs on the scene button, its right edge level with the button's. If the menu
// resource, its first submenu or the navigation bar is missing, the command ends quietly, though
// the current mode has ended by then.
void CZivDoc::OnSelectScene()
{
    CMainFrame* pFrame = CommandFrame();
    if (!pFrame || pFrame->m_bPlaying)
        return;
    pFrame->EndCurrentMode(0, 0);
    CMenu menu;
    if (!menu.LoadMenu(kSceneMenu))
        return;
    CMenu* pPopup = menu.GetSubMenu(0);
    CRect rc;
    if (!pPopup || !pFrame->m_pNavBar || !pFrame->m_pNavBar->GetButtonScreenRect(kCmdSelectScene, rc))
        return;
    // TrackPopupMenu returns only when the menu has closed, so the local CMenu lives long enough.
    // The chosen item reaches the frame window as a command message.
    pPopup->TrackPopupMenu(TPM_RIGHTALIGN | TPM_RIGHTBUTTON, rc.right, rc.top, pFrame);
}

void CZivDoc::OnChangeScene()
{
    CMainFrame* pFrame = CommandFrame();
    if (!pFrame || pFrame->m_bPlaying || !pFrame->m_pNavBar)
        return;
    ResetCachedFrames();
    pFrame->EndCurrentMode(1, 1);
    CRect rc;
    // Without a button rectangle an empty one stands in: the dialog is given 0, 0 and still opens,
    // whereas OnSelectScene gives up in that case.
    if (!pFrame->m_pNavBar->GetButtonScreenRect(kCmdSelectScene, rc))
        rc = CRect();
    CScenePick dialog(this, m_nCurrentScene, rc.right, rc.top);
    if (dialog.DoModal() != IDOK || dialog.m_nPicked < 0 || dialog.m_nPicked >= GetSceneCount())
        return;
    m_nCurrentScene = dialog.m_nPicked;
    ShowCurrentScene();
}

// The scene's start is the sum of the frame counts before it. With counts of 4, 3 and 2 the third
// scene starts at 7, so only the key frame with index 7 gives TRUE for it. A scene that is null or
// not in the list gives FALSE.
BOOL CZivDoc::IsFirstKeyFrameOfScene(const CKeyFrame* pFrame, const CScene* pScene) const
{
    if (!pScene)
        return FALSE;
    const int index = GetKeyFrameIndex(pFrame);
    int first = 0;
    for (int i = 0; i < m_Scenes.GetSize(); ++i) {
        if (m_Scenes[i] == pScene)
            return first == index;
        first += m_Scenes[i]->GetFrameCount();
    }
    return FALSE;
}

BOOL CZivDoc::IsParentInScene(CShapeParent* pParent, const CScene* pScene) const
{
    if (!pScene || !Movie())
        return FALSE;
    int first = 0;
    for (int i = 0; i < m_Scenes.GetSize(); ++i) {
        if (m_Scenes[i] == pScene) {
            // The second bound guards against frame counts that reach past the movie's list: for a
            // scene that claims indexes 7 to 9 in a movie of 8 key frames, only index 7 is looked
            // at.
            for (int k = first; k < first + pScene->GetFrameCount() && k < Movie()->GetKeyFrameCount(); ++k) {
                CKeyFrame* pFrame = Movie()->m_KeyFrames[k];
                if (pFrame && pFrame->UsesParent(pParent))
                    return TRUE;
            }
            return FALSE;
        }
        first += m_Scenes[i]->GetFrameCount();
    }
    return FALSE;
}

// Appends a scene holding one blank key frame and makes it current. The scene joins the list with
// a count of 0, its start is worked out, the frame goes in there, and only then does the count
// become 1.
void CZivDoc::AddNamedScene(const CString& name)
{
    if (!m_pMainMovie)
        return;
    ResetCachedFrames();
    // A single scene takes its count afresh from the movie, because the new scene's start depends
    // on the counts before it. If the scene still said 3 while the movie held 5 key frames, the
    // blank frame would land at index 3, in the middle of the first scene.
    if (m_Scenes.GetSize() == 1)
        m_Scenes[0]->SetFrameCount(m_pMainMovie->GetKeyFrameCount());
    auto* pScene = new CScene(name);
    pScene->SetFrameCount(0);
    AddScene(pScene);
    m_pMainMovie->MarkChanged();
    ResetCachedFrames();
    SetModifiedFlag(TRUE);
    CKeyFrame* pCurrent = m_pMainMovie->GetKeyFrame(QxMainWindow().nCurrentKeyFrame);
    CKeyFrame* pBlank = pCurrent ? pCurrent->NewBlankKeyFrame() : nullptr;
    if (!pBlank) {
        pBlank = new CKeyFrame;
        pBlank->InitHistory();
    }
    // The key frame being left loses its selection and its shapes' vertex and control flags, so no
    // editing marks stay on it while the new scene is shown.
    if (pCurrent) {
        pCurrent->UnselectShapes(FALSE);
        for (int i = 0; i < pCurrent->GetShapeCount(); ++i) {
            if (ShapeByFrame* pShape = pCurrent->GetShape(i))
                pShape->ClearVertexAndControlFlags();
        }
    }
    m_nCurrentScene = m_Scenes.GetSize() - 1;
    const int first = GetSceneFirstFrame(m_nCurrentScene);
    m_pMainMovie->InsertKeyFrameAt(first, pBlank);
    pScene->SetFrameCount(1);
    QxMainWindow().nCurrentKeyFrame = first;
    if (CMainFrame* pFrame = CommandFrame()) {
        pFrame->ShowNavSceneButtons();
        pFrame->ShowNavSceneName();
        pFrame->SetNavScrollPos(1, 1);
        pFrame->SetNavScrollRange(1, 1, 1);
        pFrame->SetCurrentKeyFrame(first, 0, 1, 0, 1, 1, 0);
    }
    // Key-frame indexes count from 0 and label numbers from 1, so a scene that starts at index 5
    // passes 6.
    pBlank->MakeLabel(first + 1);
    m_pMainMovie->RelinkActions();
    if (CMainFrame* pFrame = CommandFrame())
        pFrame->RefreshSceneList(TRUE);
    SetModifiedFlag(TRUE);
}

void CZivDoc::OnAddScene()
{
    if (QxMainWindow().bPlaying)
        return;
    if (CMainFrame* pFrame = CommandFrame())
        pFrame->EndCurrentMode(1, 1);
    CAddScene dialog(FALSE, nullptr, this);
    // Cancelling or leaving the name empty adds nothing, but the current mode has already ended.
    if (dialog.DoModal() != IDOK || dialog.m_strName.IsEmpty())
        return;
    AddNamedScene(dialog.m_strName);
}

void CZivDoc::OnRenameScene()
{
    if (QxMainWindow().bPlaying)
        return;
    CScene* pScene = GetScene(m_nCurrentScene);
    if (!pScene)
        return;
    if (CMainFrame* pFrame = CommandFrame())
        pFrame->EndCurrentMode(1, 1);
    CRenameScene dialog;
    if (QxApp().nSkillLevel == QX_SKILL_JQUERY_MOBILE)
        dialog.CheckAsPage(this, pScene);
    pScene->GetName(dialog.m_strName);
    if (dialog.DoModal() != IDOK)
        return;
    CString old;
    pScene->GetName(old);
    // Pressing OK on an unchanged name must not mark the document as modified.
    if (dialog.m_strName == old)
        return;
    pScene->SetName(dialog.m_strName);
    if (CMainFrame* pFrame = CommandFrame())
        pFrame->ShowNavSceneName();
    SetModifiedFlag(TRUE);
}

void CZivDoc::OnDeleteScene()
{
    if (QxMainWindow().bPlaying)
        return;
    if (CMainFrame* pFrame = CommandFrame())
        pFrame->EndCurrentMode(1, 1);
    if (m_Scenes.GetSize() <= 1) {
        AfxMessageBox("You can't delete all the scenes.", MB_OK);
        return;
    }
    const int answer = AfxMessageBox("Are you sure you want to delete scene(s)?", MB_YESNO | MB_ICONQUESTION);
    if (answer == IDNO || answer == IDCANCEL)
        return;
    DeleteCurrentScene();
}

// Has no check of its own that a scene will remain; OnDeleteScene makes that check before it asks
// the user.
void CZivDoc::DeleteCurrentScene()
{
    ResetCachedFrames();
    ClearCopyBuffers();
    ClearCopiedScenes();
    if (m_pMainMovie && m_nCurrentScene >= 0 && m_nCurrentScene < m_Scenes.GetSize()) {
        const int first = GetSceneFirstFrame(m_nCurrentScene);
        const int end = GetSceneEndFrame(m_nCurrentScene);
        // Runs backwards because taking out frame k shifts the ones behind it: a run of 4 to 6
        // goes as 6, 5, 4. The movie is told while the frame is still in its list, then the frame
        // leaves the list, and it is deleted last.
        for (int k = end - 1; k >= first; --k) {
            if (k >= m_pMainMovie->GetKeyFrameCount())
                continue;
            CKeyFrame* pFrame = m_pMainMovie->m_KeyFrames[k];
            m_pMainMovie->OnKeyFrameDeleted(k);
            m_pMainMovie->RemoveKeyFrame(pFrame);
            delete pFrame;
        }
        CScene* pScene = m_Scenes[m_nCurrentScene];
        m_Scenes.RemoveAt(m_nCurrentScene);
        delete pScene;
        // The scene before the deleted one becomes current. After deleting scene 0 the index stays
        // 0, which now means the scene that followed.
        m_nCurrentScene = m_nCurrentScene - 1 < 0 ? 0 : m_nCurrentScene - 1;
    }
    ShowCurrentScene();
    SetModifiedFlag(TRUE);
}

// Reads m_nCurrentScene, so callers set it first. Two ways of counting meet here: the key-frame
// index runs from 0 over the whole movie, the navigation bar from 1 within the scene. With scenes
// of 4 and 3 key frames and the second one current, the index is 4, the bar's range 1 to 3, its
// position 1 and the label number 5.
void CZivDoc::ShowCurrentScene()
{
    const int first = GetCurrentSceneFirstFrame();
    QxMainWindow().nCurrentKeyFrame = first;
    CMainFrame* pMainFrame = CommandFrame();
    if (pMainFrame) {
        const CScene* pScene = GetScene(m_nCurrentScene);
        pMainFrame->SetNavScrollPos(1, 1);
        pMainFrame->SetNavScrollRange(1, pScene ? pScene->GetFrameCount() : 1, 1);
        pMainFrame->SetCurrentKeyFrame(first, 0, 1, 0, 1, 1, 0);
    }
    if (m_pMainMovie) {
        if (CKeyFrame* pFrame = m_pMainMovie->GetKeyFrame(first))
            pFrame->MakeLabel(first + 1);
    }
    if (pMainFrame) {
        // With one scene left the scene controls go.
        pMainFrame->ShowNavSceneButtons();
        pMainFrame->ShowNavSceneName();
    }
}

// ---------------------------------------------------------------------------
// Editing the scene list: the Scenes window marks the scenes it acts on
// (CScene::m_bSelected) and calls these. The main movie's key-frame list
// stays the scenes' runs one after the other, so a scene's key frames move,
// go or come with it.

namespace {

constexpr UINT kCopyText = 4277;      // "Copy"
constexpr UINT kCopyOfText = 41800;   // "Copy of "
constexpr UINT kOfText = 41801;       // "of"
constexpr UINT kPlayInBrowser = 32928;

} // namespace

BOOL CZivDoc::IsSceneSelected(int index) const
{
    const CScene* pScene = GetScene(index);
    return pScene && pScene->IsSelected();
}

int CZivDoc::CountSelectedScenes() const
{
    int n = 0;
    for (int i = 0; i < m_Scenes.GetSize(); ++i)
        n += IsSceneSelected(i) ? 1 : 0;
    return n;
}

// Empties the copied scenes too, so it has to run before new ones are copied. PasteScenes can't
// call it without losing what it is about to paste.
void CZivDoc::PrepareSceneListEdit()
{
    ResetCachedFrames();
    ClearCopyBuffers();
    if (CMainFrame* pFrame = CommandFrame()) {
        pFrame->m_nObjectClipKind = 0;
        pFrame->m_nFrameUndoKind = 0;
    }
    ClearCopiedScenes();
}

// Lends each scene pointers to its run of the movie's key frames. This must happen before m_Scenes
// changes order or length, because a run is found from the scene's place in the list.
void CZivDoc::FillSceneWorkingLists()
{
    for (int i = 0; i < m_Scenes.GetSize(); ++i) {
        CScene* pScene = m_Scenes[i];
        pScene->m_KeyFrames.RemoveAll();
        int first = 0, end = 0;
        GetSceneFrameRange(i, first, end);
        for (int k = first; k < end; ++k)
            pScene->m_KeyFrames.Add(m_pMainMovie->m_KeyFrames[k]);
    }
}

// Counterpart of FillSceneWorkingLists: joins the working lists in scene order to form the movie's
// list again. A key frame in none of the lists drops out of the movie without being deleted, so
// the lists must be filled beforehand.
void CZivDoc::RebuildFramesFromScenes()
{
    m_pMainMovie->m_KeyFrames.RemoveAll();
    for (int i = 0; i < m_Scenes.GetSize(); ++i) {
        CScene* pScene = m_Scenes[i];
        for (int k = 0; k < pScene->m_KeyFrames.GetSize(); ++k)
            m_pMainMovie->AddKeyFrame(pScene->m_KeyFrames[k]);
        pScene->m_KeyFrames.RemoveAll();
    }
    m_pMainMovie->MarkChanged();
}

// The order has to name each scene once, with the working lists already filled; a scene left out
// would vanish from the document together with its key frames.
void CZivDoc::ReorderScenes(const std::vector<CScene*>& order)
{
    CScene* pCurrent = GetScene(m_nCurrentScene);
    m_Scenes.RemoveAll();
    for (CScene* pScene : order)
        m_Scenes.Add(pScene);
    RebuildFramesFromScenes();
    // The current scene is followed by pointer, since its index may have changed in the move.
    const int index = GetSceneIndex(pCurrent);
    m_nCurrentScene = index >= 0 ? index : 0;
    RefreshAfterSceneListEdit();
}

void CZivDoc::RefreshAfterSceneListEdit()
{
    ShowCurrentScene();
    if (CMainFrame* pFrame = CommandFrame())
        pFrame->RefreshSceneList(TRUE);
    SetModifiedFlag(TRUE);
}

// With the last scene selected there is nothing behind to move past, so nothing happens. Otherwise
// scenes A to E with B and D selected become A, C, E, B, D.
void CZivDoc::MoveSelectedScenesDown()
{
    const int n = m_Scenes.GetSize();
    if (!m_pMainMovie || n == 0 || IsSceneSelected(n - 1) || CountSelectedScenes() == 0)
        return;
    PrepareSceneListEdit();
    FillSceneWorkingLists();
    int last = -1;
    for (int i = 0; i < n; ++i)
        last = IsSceneSelected(i) ? i : last;
    // The selected scenes gather, in their order, behind the scene that
    // followed the last of them.
    std::vector<CScene*> slots(static_cast<size_t>(n + CountSelectedScenes()) + 1, nullptr);
    int placed = 0;
    for (int i = 0; i < n; ++i) {
        if (IsSceneSelected(i)) {
            ++placed;
            // In that example last is 3, so B and D take slots 5 and 6 while A, C and E keep 0, 2
            // and 4. Unselected scenes further back shift by the number placed, which keeps them
            // clear of the group; the empty slots are skipped afterwards.
            slots[static_cast<size_t>(last + 1 + placed)] = m_Scenes[i];
        } else {
            slots[static_cast<size_t>(i <= last + 1 ? i : i + placed)] = m_Scenes[i];
        }
    }
    std::vector<CScene*> order;
    for (CScene* pScene : slots)
        if (pScene)
            order.push_back(pScene);
    ReorderScenes(order);
}

void CZivDoc::MoveSelectedScenesUp()
{
    const int n = m_Scenes.GetSize();
    const int count = CountSelectedScenes();
    if (!m_pMainMovie || n == 0 || IsSceneSelected(0) || count == 0)
        return;
    PrepareSceneListEdit();
    FillSceneWorkingLists();
    int first = 0;
    // Needs no upper bound, because a count of 0 has already returned.
    while (!IsSceneSelected(first))
        ++first;
    // The selected scenes gather, in their order, before the scene that
    // preceded the first of them.
    std::vector<CScene*> slots(static_cast<size_t>(n + count) + 1, nullptr);
    int placed = 0;
    for (int i = 0; i < n; ++i) {
        // For A to E with C and E selected, first is 2: C and E take slots 1 and 2, A stays at 0,
        // and B and D move by the count to 3 and 5. The result is A, C, E, B, D.
        if (IsSceneSelected(i))
            slots[static_cast<size_t>(first - 1 + placed++)] = m_Scenes[i];
        else
            slots[static_cast<size_t>(i < first - 1 ? i : i + count)] = m_Scenes[i];
    }
    std::vector<CScene*> order;
    for (CScene* pScene : slots)
        if (pScene)
            order.push_back(pScene);
    ReorderScenes(order);
}

// Goes from the last scene to the first so that the indexes still to be visited stay valid.
// Callers make sure that a scene remains and refresh the window afterwards.
void CZivDoc::RemoveSelectedScenes()
{
    for (int i = m_Scenes.GetSize() - 1; i >= 0; --i) {
        if (!IsSceneSelected(i))
            continue;
        int first = 0, end = 0;
        GetSceneFrameRange(i, first, end);
        for (int k = end - 1; k >= first; --k) {
            CKeyFrame* pFrame = m_pMainMovie->m_KeyFrames[k];
            m_pMainMovie->OnKeyFrameDeleted(k);
            m_pMainMovie->RemoveKeyFrame(pFrame);
            delete pFrame;
        }
        CScene* pScene = m_Scenes[i];
        m_Scenes.RemoveAt(i);
        delete pScene;
        // The lowest selected scene is handled last and decides the outcome: removing scenes 2 and
        // 4 sets 3, then 1.
        m_nCurrentScene = i - 1 < 0 ? 0 : i - 1;
    }
    m_pMainMovie->MarkChanged();
}

void CZivDoc::DeleteSelectedScenes()
{
    ResetCachedFrames();
    if (!m_pMainMovie || CountSelectedScenes() == 0)
        return;
    // Checked before PrepareSceneListEdit, so a refused deletion leaves the copied scenes alone.
    if (CountSelectedScenes() == m_Scenes.GetSize()) {
        AfxMessageBox("You can't delete all the scenes.", MB_OK);
        return;
    }
    PrepareSceneListEdit();
    RemoveSelectedScenes();
    RefreshAfterSceneListEdit();
}

void CZivDoc::CopySelectedScenesToClipboard()
{
    for (int i = 0; i < m_Scenes.GetSize(); ++i) {
        if (!IsSceneSelected(i))
            continue;
        CScene* pScene = m_Scenes[i];
        pScene->m_KeyFrames.RemoveAll();
        int first = 0, end = 0;
        GetSceneFrameRange(i, first, end);
        for (int k = first; k < end; ++k)
            pScene->m_KeyFrames.Add(m_pMainMovie->m_KeyFrames[k]);
        // The clone carries copies of the frames; the scene keeps its own.
        AddCopiedScene(pScene->Clone());
        // The pointers were lent only for Clone; the key frames still belong to the movie.
        pScene->m_KeyFrames.RemoveAll();
    }
}

void CZivDoc::CopySelectedScenes()
{
    if (!m_pMainMovie || QxMainWindow().bPlaying)
        return;
    ResetCachedFrames();
    if (CMainFrame* pFrame = CommandFrame())
        pFrame->EndCurrentMode(1, 1);
    PrepareSceneListEdit();
    CopySelectedScenesToClipboard();
    m_nCopiedScenePaste = 1;
}

void CZivDoc::CutSelectedScenes()
{
    if (!m_pMainMovie || QxMainWindow().bPlaying || CountSelectedScenes() == 0)
        return;
    ResetCachedFrames();
    if (CMainFrame* pFrame = CommandFrame())
        pFrame->EndCurrentMode(1, 1);
    PrepareSceneListEdit();
    if (CountSelectedScenes() == m_Scenes.GetSize()) {
        AfxMessageBox("You can't delete all the scenes.", MB_OK);
        return;
    }
    // Copying comes first, because the removal deletes the very scenes and key frames that are
    // cloned.
    CopySelectedScenesToClipboard();
    RemoveSelectedScenes();
    m_nCopiedScenePaste = 0;
    RefreshAfterSceneListEdit();
}

// A counter of 0 gives no prefix, 1 gives "Copy of " and 2 gives "Copy (2) of ". Cutting starts
// the counter at 0 and copying at 1.
CString CZivDoc::GetPastedScenePrefix(int counter)
{
    if (counter <= 0)
        return CString();
    if (counter == 1)
        return AfxLoadStringOr(kCopyOfText, "Copy of ");
    CString number;
    number.Format("%d", counter);
    return AfxLoadStringOr(kCopyText, "Copy") + " (" + number + ") " + AfxLoadStringOr(kOfText, "of") + " ";
}

void CZivDoc::PasteScenes()
{
    if (!m_pMainMovie || QxMainWindow().bPlaying)
        return;
    ResetCachedFrames();
    if (CMainFrame* pFrame = CommandFrame())
        pFrame->EndCurrentMode(1, 1);
    if (m_CopiedScenes.GetSize() == 0)
        return;
    FillSceneWorkingLists();
    int at = -1;
    // Searches from the end, so this finds the last selected scene; -1 means none, and the paste
    // goes to the end of the list.
    for (int i = m_Scenes.GetSize() - 1; i >= 0 && at < 0; --i)
        at = IsSceneSelected(i) ? i : -1;
    const CString prefix = GetPastedScenePrefix(m_nCopiedScenePaste);
    for (int i = 0; i < m_CopiedScenes.GetSize(); ++i) {
        CScene* pCopied = m_CopiedScenes[i];
        if (!pCopied)
            continue;
        // Pasting a clone keeps the copied scene for further pastes. The clone brings its own key
        // frames, which RebuildFramesFromScenes then adds to the movie.
        CScene* pScene = pCopied->Clone();
        pScene->SetName(prefix + pCopied->GetSceneName());
        pScene->m_bSelected = 0;
        if (at < 0) {
            m_Scenes.Add(pScene);
        } else {
            m_Scenes.InsertAt(at, pScene);
            // Stepping on keeps the copied order: X and Y pasted into A, B, C with B selected give
            // A, X, Y, B, C.
            ++at;
        }
    }
    // A cut scene "Intro" pasted three times thus yields "Intro", "Copy of Intro" and "Copy (2) of
    // Intro".
    ++m_nCopiedScenePaste;
    RebuildFramesFromScenes();
    if (m_nCurrentScene >= m_Scenes.GetSize())
        m_nCurrentScene = 0;
    RefreshAfterSceneListEdit();
}

void CZivDoc::PlaySelectedScenes()
{
    CMainFrame* pFrame = CommandFrame();
    if (!m_pMainMovie || QxMainWindow().bPlaying)
        return;
    m_AuditTrail.AddUserAction("Play Interval");
    // Marks every key frame as outside first, then clears the mark for the selected scenes, which
    // need not be neighbours. With three scenes of 2 key frames and the first and third selected,
    // 2 and 3 stay marked.
    for (int k = 0; k < m_pMainMovie->GetKeyFrameCount(); ++k) {
        if (CKeyFrame* pKeyFrame = m_pMainMovie->m_KeyFrames[k])
            pKeyFrame->m_bOutsidePlayInterval = 1;
    }
    for (int i = 0; i < m_Scenes.GetSize(); ++i) {
        if (!IsSceneSelected(i))
            continue;
        int first = 0, end = 0;
        GetSceneFrameRange(i, first, end);
        for (int k = first; k < end; ++k)
            if (CKeyFrame* pKeyFrame = m_pMainMovie->m_KeyFrames[k])
                pKeyFrame->m_bOutsidePlayInterval = 0;
    }
    // Posted rather than sent, so playing starts from the message loop after this method has
    // returned, with the marks already set.
    if (pFrame)
        pFrame->PostMessage(WM_COMMAND, kPlayInBrowser, 0);
}
