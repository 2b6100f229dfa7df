// Fuzz target of the script compiler's lexer and parser: every input is a
// script of one kind (its first byte chooses; fuzz/ScriptFuzzInput.h) that
// is parsed, or cut into tokens alone. Messages are answered at once.
#include "fuzz/ScriptFuzzInput.h"
#include "platform/MessageBox.h"

#include <QApplication>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QApplication app(*argc, *argv);
    SetMessageBoxResponder([](const CString&, const CString&, UINT type) { return DefaultMessageBoxAnswer(type); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qxfuzz::RunScriptInput(data, size);
    return 0;
}
