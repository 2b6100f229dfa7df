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
    if (QxMainWindow().bPlaying)
        return;
    QxModelHost().BeginVectorImport();
    CKeyFrame* pFrame = movie.GetCurrentKeyFrame();
    if (!pFrame)
        return;
    pFrame->SelectOnly(nullptr);
    pFrame->NewModFrame(0, label, 0);
    {
        CWaitCursor wait;
        run(*pFrame);
    }
    pFrame->CenterSelection();
    project.SetModifiedFlag(TRUE);
    QxModelHost().RefreshObjectList(1);
    QxModelHost().RefreshMovieOverview(1);
    // Select/Move, keeping the imported shapes selected (the command's own
    // handler would first unselect every shape).
    QxModelHost().EndVectorImport();
}
