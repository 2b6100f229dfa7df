// Fuzz target of the script library's snippet files: every input is read as
// a snippet, its keywords split, and its parameter values filled into its
// code and wrapped as the script view's RTF, which the rich edit reader
// then reads.
#include "app/ScriptLibrary.h"
#include "platform/MessageBox.h"

#include <QCoreApplication>

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication app(*argc, *argv);
    SetMessageBoxResponder([](const CString&, const CString&, UINT type) { return DefaultMessageBoxAnswer(type); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    QxScriptSnippet snippet;
    CString error;
    if (!QxParseScriptSnippet(text.c_str(), snippet, error))
        return 0;
    CStringArray keywords;
    QxSplitScriptKeywords(snippet.keywords, keywords);
    // The labels as values: text of the input's own choosing in every place.
    QxScriptLibraryRtf(QxFillScriptLibraryCode(snippet.code, snippet.tokens, snippet.labels), snippet.description);
    return 0;
}
