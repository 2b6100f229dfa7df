#include "import/vector/VectorImportEntry.h"

#include "common/Globals.h"
#include "model/KeyFrame.h"
#include "model/ModelHost.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"
#include "platform/WaitCursor.h"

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
    // One Undo takes back everything the import adds.
    pFrame->NewModFrame(FALSE, label, 0);
    if (ask && !ask())
        return;
    {
        CWaitCursor wait;
        run(*pFrame);
        pFrame->CenterSelection();
    }
    project.SetModifiedFlag(TRUE);
    host.ShowSelectedObject(TRUE);
    host.RefreshObjectList(1);
    host.RefreshMovieOverview(1);
    host.EndVectorImport();
}
