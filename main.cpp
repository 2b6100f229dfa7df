// The quillaxon program: the application object, run by the framework's
// start-up (InitInstance, the event loop until the main window closes,
// ExitInstance).
#include "app/ZivApp.h"

int main(int argc, char* argv[])
{
    CZivApp theApp;
    return AfxWinMain(argc, argv);
}
