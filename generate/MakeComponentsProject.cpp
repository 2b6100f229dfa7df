// Writes the components project: MakeComponentsProject SCRIPTS FILE reads the
// clip scripts of the folder SCRIPTS (resources/components/zc8) and saves the
// project of their clips as FILE.
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "components/ComponentsProjectFile.h"
#include "platform/MessageBox.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SCRIPTS FILE\n", argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int result = 0;
    // A build step shows no window: a message (a script that does not
    // compile) is printed and fails the step instead of waiting for a click.
    SetMessageBoxResponder([&result](const CString& text, const CString&, UINT) {
        std::fprintf(stderr, "%s\n", text.GetString());
        result = 1;
        return IDCANCEL;
    });
    {
        CZivDoc doc;
        QxSetDocument(&doc);
        doc.OnNewDocument();
        doc.DeleteSamples();
        CString error;
        if (!QxAddComponentsProjectClips(doc, argv[1], error)) {
            std::fprintf(stderr, "%s\n", error.GetString());
            result = 1;
        } else if (doc.OnSave(argv[2], 0) != 1) {
            std::fprintf(stderr, "cannot write %s\n", argv[2]);
            result = 1;
        }
        QxSetDocument(nullptr);
    }
    return result;
}
