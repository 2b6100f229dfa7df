// Fuzz target of the script library's snippet files
// (fuzz/ScriptLibraryFuzzInput.h): an input whose filled-in code the script
// view would show otherwise than it is stops the run.
#include "fuzz/ScriptLibraryFuzzInput.h"
#include "platform/MessageBox.h"

#include <QGuiApplication>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QGuiApplication app(*argc, *argv);
    SetMessageBoxResponder([](const CString&, const CString&, UINT type) { return DefaultMessageBoxAnswer(type); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!qxfuzz::ScriptLibraryInputHolds(data, size))
        std::abort();
    return 0;
}
