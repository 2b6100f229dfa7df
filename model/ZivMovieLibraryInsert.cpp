#include "model/ZivMovieLibraryInsert.h"
#include "swf/SwfExportRun.h"

#include "model/ZivMovie.h"

#include "actions/Action.h"
#include "common/Globals.h"
#include "model/KeyFrame.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeGroup.h"
#include "model/ShapeGroupParent.h"
#include "model/ShapeParent.h"
#include "model/ZivProject.h"
#include "platform/FileFind.h"
#include "platform/StringTable.h"
#include "swf/ExportSwf.h"

#include <algorithm>

namespace {

constexpr UINT kAddClipArtLabel = 2465;        // "Add Clip Art"
constexpr UINT kAddLibraryButtonLabel = 2517;  // "Add Library Button"

// The name a library file gives its item: the file name without its last
// four characters (".ziv"), every blank removed. The folder's entries come
// with "/" before the name (a backslash belongs to a name here).
CString ItemNameOf(const CString& path)
{
    const int slash = path.ReverseFind('/');
    CString name = path.Mid(slash + 1);
    name = name.Left(std::max(0, name.GetLength() - 4));
    name.Remove(' ');
    return name;
}

// The first script action of the movie's first key frame, or none.
CAction* FirstScriptAction(const CZivMovie& movie)
{
    CKeyFrame* pFirst = movie.GetKeyFrameCount() > 0 ? movie.GetKeyFrame(0) : nullptr;
    for (int a = 0; pFirst && a < pFirst->GetActionCount(); ++a)
        if (CAction* pAction = pFirst->GetAction(a); pAction && pAction->IsScriptAction())
            return pAction;
    return nullptr;
}

} // namespace

int QxScopeCodeToChoice(int scope)
{
    switch (scope) {
    case 588: return 0;    // current frame
    case 589: return 1;    // all frames
    case 1299: return 2;   // current frame to last
    case 882: return 3;    // current frame to next labelled frame
    case 1826: return 4;   // current frame to end of scene
    default: return -1;
    }
}

void CZivMovie::LoadLibraryFolder(const CString& folder, int bPrepareClip)
{
    CZivMovie& movie = *this;
    movie.DeleteAltKeyFrames();
    movie.TidyUp();
    if (movie.GetDocument()) {
        const bool bSeparator = !folder.IsEmpty() && folder.Right(1) == "/";
        CFileFind finder;
        BOOL bMore = finder.FindFile(folder + (bSeparator ? "*.*" : "/*.*"));
        while (bMore) {
            bMore = finder.FindNextFile();
            if (finder.IsDots() || finder.IsDirectory())
                continue;
            const CString path = finder.GetFilePath();
            if (!CZivProject::HasExtension(path, "ziv"))
                continue;
            // The file's key frames join the side list after those of the
            // files before it; a file that cannot be read ends the scan, the
            // files read before it staying.
            if (!movie.ClearForInsert(path, 0, 0, 1, bPrepareClip, 0) || movie.m_AltKeyFrames.GetSize() == 0)
                break;
            if (CKeyFrame* pLast = movie.m_AltKeyFrames[movie.m_AltKeyFrames.GetSize() - 1])
                pLast->SetName(ItemNameOf(path));
        }
    }
    movie.TidyUp();
}

namespace {

// The library item of a side-frame index, with every key frame's selection
// cleared; none (and nothing cleared) for an unknown index or scope.
CKeyFrame* TakeLibraryItem(CZivMovie& movie, int index, int choice)
{
    CKeyFrame* pItem = index >= 0 && index < movie.m_AltKeyFrames.GetSize() ? movie.m_AltKeyFrames[index] : nullptr;
    if (!movie.GetDocument() || !pItem || choice < 0)
        return nullptr;
    for (int k = 0; k < movie.GetKeyFrameCount(); ++k)
        if (CKeyFrame* pFrame = movie.GetKeyFrame(k))
            pFrame->UnselectShapes(0);
    return pItem;
}

// Calls place(key frame, whether it is the current one) for every key frame
// the choice takes, each under an undo version of its own with the label,
// several key frames sharing one edit number.
template <class Place>
void ForEachChosenKeyFrame(CZivMovie& movie, int choice, const CString& label, Place place)
{
    CZivProject* pProject = QxProjectOf(movie.GetDocument());
    CZivMovie* pCurrent = pProject->GetCurrentMovie();
    const int number = pCurrent ? pCurrent->NewObjectNumber() : 0;
    const BOOL bGlobal = choice != 0;
    const int j = QxMainWindow().nCurrentKeyFrame;
    const int nextLabel = QxNextLabelledKeyFrame(movie, j);
    const int sceneEnd = choice == 4 ? pProject->GetCurrentSceneEndFrame() : movie.GetKeyFrameCount();
    for (int n = 0; n < movie.GetKeyFrameCount(); ++n) {
        const int p = movie.FindNthKeyFrameIndex(n);
        CKeyFrame* pTarget = p >= 0 ? movie.GetKeyFrame(p) : nullptr;
        if (!pTarget || !QxChoiceTakesKeyFrame(choice, p, j, nextLabel, sceneEnd))
            continue;
        pTarget->NewModFrame(bGlobal, label, bGlobal ? number : 0);
        place(pTarget, p == j);
    }
}

// Unselected copies of the item's shapes, moved to the clip's origin inside
// a clip (dx, dy); a shape that cannot be copied is passed over.
template <class Take>
void CopyItemShapes(const CZivMovie& movie, CKeyFrame* pItem, float dx, float dy, Take take)
{
    for (int s = 0; s < pItem->GetShapeCount(); ++s) {
        ShapeByFrame* pCopy = pItem->GetShape(s) ? pItem->GetShape(s)->CloneFrame() : nullptr;
        if (!pCopy)
            continue;
        if (!movie.m_bMainMovie)
            pCopy->MoveBy(dx, dy);
        pCopy->Deselect();
        take(pCopy);
    }
}

} // namespace

int CZivMovie::InsertLibraryClipArt(int scope, int index)
{
    float dx = 0.0f, dy = 0.0f;
    GetClipOriginShift(dx, dy);
    const int choice = QxScopeCodeToChoice(scope);
    CKeyFrame* pItem = TakeLibraryItem(*this, index, choice);
    if (pItem && pItem->GetShapeCount() > 0) {
        CZivMovie* pCurrent = QxCurrentMovieOf(QxProjectOf(GetDocument()));
        CString name;
        if (pCurrent)
            pCurrent->MakeDefaultGroupName(name);
        auto* pGroupDef = new CShapeGroupParent(name);
        pGroupDef->AddToMovie(pCurrent);
        const CString label = AfxLoadStringOr(kAddClipArtLabel, "Add Clip Art");
        ForEachChosenKeyFrame(*this, choice, label, [&](CKeyFrame* pTarget, bool bCurrent) {
            auto* pGroup = new CShapeGroup(pGroupDef);
            pTarget->InsertShapeByLevel(pGroup);
            CopyItemShapes(*this, pItem, dx, dy, [&](ShapeByFrame* pCopy) {
                pGroup->AddMember(pCopy);
                pCopy->SetGroupParent(pGroupDef);
            });
            if (bCurrent)
                pGroup->Select();
        });
    }
    // Also for an item without shapes: what the library brought in and no
    // key frame uses does not stay in the movie.
    DeleteAltKeyFrames();
    return DeleteUnreferencedObjects();
}

int CZivMovie::InsertLibraryButton(int scope, int index)
{
    float dx = 0.0f, dy = 0.0f;
    GetClipOriginShift(dx, dy);
    const int choice = QxScopeCodeToChoice(scope);
    CKeyFrame* pItem = TakeLibraryItem(*this, index, choice);
    if (pItem && pItem->GetShapeCount() > 0) {
        CZivProject* pProject = QxProjectOf(GetDocument());
        // The item's drawn states become a real button, and what else the
        // item shows goes into the button's up state.
        ConvertStateShapesInFrame(pProject->GetCurrentMovieHolder(), pItem);
        MoveSelectionIntoButton(pItem);
        // Each definition of the item takes a name of its own in this
        // movie; in an ActionScript 3 movie it keeps only the actions that
        // work there (last to first, so that the indexes stay valid).
        const BOOL bAS3 = pProject->IsAS3();
        for (int s = 0; s < pItem->GetShapeCount(); ++s) {
            CShapeParent* pDef = pItem->GetShape(s) ? pItem->GetShape(s)->GetParentShape() : nullptr;
            if (!pDef)
                continue;
            CString name;
            if (CZivMovie* pCurrent = pProject->GetCurrentMovie())
                pCurrent->MakeButtonInstanceName(name);
            pDef->SetName(name);
            for (int a = pDef->GetActionCount() - 1; bAS3 && a >= 0; --a) {
                CAction* pAction = pDef->GetAction(a);
                if (pAction && !pAction->IsUsableInAS3())
                    pDef->RemoveActionAt(a);   // deletes the action
            }
        }
        const CString label = AfxLoadStringOr(kAddLibraryButtonLabel, "Add Library Button");
        ForEachChosenKeyFrame(*this, choice, label, [&](CKeyFrame* pTarget, bool bCurrent) {
            CopyItemShapes(*this, pItem, dx, dy, [&](ShapeByFrame* pCopy) {
                if (!pTarget->AddShape(pCopy))
                    delete pCopy;
                else if (bCurrent)
                    pCopy->Select();
            });
        });
    }
    DeleteAltKeyFrames();
    return DeleteUnreferencedObjects();
}

void CZivMovie::CheckInitClip()
{
    CZivMovie& movie = *this;
    CZivProjectFile* pDoc = QxProjectFileOf(movie.GetDocument());
    CZivProject* pProject = QxProjectOf(pDoc);
    if (!pProject || pProject->IsAS3() || movie.m_bInitClipDetermined)
        return;
    movie.m_bInitClipDetermined = 1;
    CAction* pScript = FirstScriptAction(movie);
    if (!pScript)
        return;
    movie.m_nInitClipOrder = pScript->GetInitClipOrder(pDoc);
    if (movie.m_nInitClipOrder >= -1)
        pProject->m_InitClipMovies.Add(&movie);
}

void CZivMovie::WriteInitClipActions()
{
    CZivMovie& movie = *this;
    CZivProject* pProject = QxProjectOf(movie.GetDocument());
    CExportSwf0* pWriter = pProject && !pProject->IsAS3() ? CSwfExportRun::WriterOf(pProject) : nullptr;
    if (!pWriter)
        return;
    pWriter->m_bInitClip = TRUE;
    CAction* pScript = FirstScriptAction(movie);
    const unsigned id = movie.GetExportId();
    if (pScript && id != 0) {
        pWriter->m_strScriptKeyFrame.Empty();
        pWriter->WriteDoInitActionHead(static_cast<int>(id & 0xFFFF));
        pScript->WriteSwfActions(pWriter);
        pWriter->EndActions();
    }
    pWriter->m_bInitClip = FALSE;
}
