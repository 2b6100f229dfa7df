#include "import/vector/VectorImportEntry.h"

#include "common/Globals.h"
#include "common/RunReport.h"
#include "model/KeyFrame.h"
#include "model/MasksWithSelection.h"
#include "model/ModelHost.h"
#include "model/ShapeParent.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"
#include "platform/Document.h"
#include "platform/WaitCursor.h"

#include <algorithm>
#include <exception>
#include <new>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

// What an import that fails part-way must give back: the definitions it
// registered and the project's modified flag. The key frame's own content
// goes back with its undo version.
class CImportRollback
{
public:
    CImportRollback(CZivProject& project, CZivMovie& movie) : m_Movie(movie)
    {
        for (int i = 0; i < movie.GetShapeParentCount(); ++i)
            m_Parents.push_back(movie.GetShapeParent(i));
        std::sort(m_Parents.begin(), m_Parents.end());
        m_pDocument = dynamic_cast<CDocument*>(&project);
        m_bWasModified = m_pDocument && m_pDocument->IsModified();
    }

    void Undo(CKeyFrame& frame)
    {
        // The shapes of the version made for the import go with it, and
        // with them their hold on the new definitions.
        frame.AbandonNewestMod(0);
        std::vector<CShapeParent*> added;
        for (int i = 0; i < m_Movie.GetShapeParentCount(); ++i)
            if (CShapeParent* p = m_Movie.GetShapeParent(i);
                p && !std::binary_search(m_Parents.begin(), m_Parents.end(), p))
                added.push_back(p);
        for (CShapeParent* p : added)
            if (p->GetRefCount() == 0 && m_Movie.RemoveShapeParent(p))
                delete p;
        if (m_pDocument)
            m_pDocument->SetModifiedFlag(m_bWasModified);
    }

private:
    CZivMovie& m_Movie;
    std::vector<CShapeParent*> m_Parents;
    CDocument* m_pDocument = nullptr;
    bool m_bWasModified = false;
};

} // namespace

void QxRunVectorImport(CZivProject& project, CZivMovie& movie, const char* label,
                       const std::function<void(CKeyFrame&)>& run)
{
    QxRunVectorImport(project, movie, label, nullptr, run);
}

void QxRunVectorImport(CZivProject& project, CZivMovie& movie, const char* label, const std::function<bool()>& ask,
                       const std::function<void(CKeyFrame&)>& run)
{
    if (QxMainWindow().bPlaying)
        return;
    CModelHost& host = QxModelHost();
    host.EndModeForImport();
    CKeyFrame* pFrame = movie.GetCurrentKeyFrame();
    if (!pFrame)
        return;
    pFrame->SelectOnly(nullptr);
    CImportRollback rollback(project, movie);
    // One Undo takes back everything the import adds.
    pFrame->NewModFrame(FALSE, label, 0);
    // No reader ends the program: one that runs out of memory or fails in
    // any other way leaves the movie as it was before the import, and says
    // so once.
    std::string failure;
    try {
        if (ask && !ask())
            return;
        CWaitCursor wait;
        run(*pFrame);
        pFrame->CenterSelection();
    } catch (const QxImportFailure& e) {
        failure = e.what();
    } catch (const std::bad_alloc&) {
        failure = "There was not enough memory to import the file. The movie is as it was before.";
    } catch (const std::exception& e) {
        failure = std::string("The file could not be imported (") + e.what() + "). The movie is as it was before.";
    } catch (...) {
        failure = "The file could not be imported. The movie is as it was before.";
    }
    if (!failure.empty()) {
        rollback.Undo(*pFrame);
        host.RefreshObjectList(1);
        host.RefreshMovieOverview(1);
        host.EndVectorImport();
        QxRunReport().Tell(failure.c_str(), MB_OK | MB_ICONEXCLAMATION, ReportSeverity::kError);
        return;
    }
    project.SetModifiedFlag(TRUE);
    host.ShowSelectedObject(TRUE);
    host.RefreshObjectList(1);
    host.RefreshMovieOverview(1);
    host.EndVectorImport();
}

void QxRunMetafileImport(CZivProject& project, CZivMovie& movie, const CString& path, const char* label,
                         const MetafileAsk& ask, const std::function<void(const MetafileChoices&)>& read)
{
    const int slash = path.ReverseFind('/');
    MetafileChoices choices;
    choices.folder = slash < 0 ? CString() : path.Left(slash);
    std::unordered_set<const CShapeParent*> before;
    for (int i = 0; i < movie.GetShapeParentCount(); ++i)
        before.insert(movie.GetShapeParent(i));
    QxRunVectorImport(
        project, movie, label, [&] { return !ask || ask(choices); }, [&](CKeyFrame&) { read(choices); });
    std::vector<CShapeParent*> masks;
    for (int i = 0; i < movie.GetShapeParentCount(); ++i) {
        CShapeParent* pDef = movie.GetShapeParent(i);
        if (pDef && pDef->IsMask() && !before.count(pDef))
            masks.push_back(pDef);
    }
    QxShowImportedMasks(movie, masks);
}
