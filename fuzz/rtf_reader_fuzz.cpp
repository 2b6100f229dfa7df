// Fuzz target of the rich edit control's RTF reader: every input is read
// into a document, which is then written out again and read back.
#include "platform/RichEditCtrl.h"

#include <QGuiApplication>
#include <QTextDocument>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string rtf(reinterpret_cast<const char*>(data), size);
    // The reader clears the document before it reads into it and sets
    // nothing else of it: the two documents are made once, not for every
    // input, and an input reads the same into them as into new ones.
    static QTextDocument document, again;
    if (QxReadRtf(rtf, document))
        QxReadRtf(QxWriteRtf(document), again);
    return 0;
}
