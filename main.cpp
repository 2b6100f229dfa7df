// The quillaxon program: one application object, run by the framework's
// start-up (InitInstance, the event loop until the main window closes,
// ExitInstance).
#include "platform/FrameWnd.h"
#include "platform/WinApp.h"

namespace {

// The application for now: the main window, empty.
class CQuillaxonApp : public CWinApp
{
public:
    BOOL InitInstance() override
    {
        auto* pFrame = new CFrameWnd; // deletes itself when its window goes
        if (!pFrame->Create(nullptr, "Quillaxon")) {
            delete pFrame;
            return FALSE;
        }
        m_pMainWnd = pFrame;
        pFrame->ShowWindow(SW_SHOW);
        pFrame->UpdateWindow();
        return TRUE;
    }
};

} // namespace

int main(int argc, char* argv[])
{
    CQuillaxonApp theApp;
    return AfxWinMain(argc, argv);
}
