// One input of the script library's fuzz target, shared with its regression
// test: the input is read as a snippet file, its keywords split, and its
// parameter values (here its labels, text of the input's own choosing)
// filled into its code and wrapped as the script view's RTF. The RTF is read
// back as the view reads it; for snippets of valid UTF-8 without control
// characters its text must be the code with the values put in, so that no
// value or code text is taken for RTF and no character changes.
#pragma once

#include "app/ScriptLibrary.h"
#include "platform/RichEditCtrl.h"

#include <QByteArray>
#include <QString>
#include <QTextDocument>

#include <cstddef>
#include <cstdint>
#include <string>

namespace qxfuzz {

// Text without control characters that is valid UTF-8.
inline bool PlainSnippetText(const CString& text)
{
    for (int i = 0; i < text.GetLength(); ++i)
        if (static_cast<unsigned char>(text[i]) < 0x20 || text[i] == 0x7F)
            return false;
    const QByteArray bytes(static_cast<const char*>(text), text.GetLength());
    return QString::fromUtf8(bytes).toUtf8() == bytes;
}

// False when the view's RTF cannot be read or shows other text than the
// code with the values put in.
inline bool ScriptLibraryInputHolds(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    QxScriptSnippet snippet;
    CString error;
    if (!QxParseScriptSnippet(text.c_str(), snippet, error))
        return true;
    CStringArray keywords;
    QxSplitScriptKeywords(snippet.keywords, keywords);
    const CString rtf =
        QxScriptLibraryRtf(QxFillScriptLibraryCode(snippet.code, snippet.tokens, snippet.labels), "Arial");
    QTextDocument document;
    if (!QxReadRtf(std::string(rtf), document))
        return false;

    CString lines = snippet.code;
    lines.Replace("\r\n", " ");
    bool bCheck = PlainSnippetText(lines);
    for (int i = 0; i < snippet.tokens.GetSize(); ++i)
        bCheck = bCheck && PlainSnippetText(snippet.tokens[i]) && PlainSnippetText(snippet.labels[i]);
    if (!bCheck)
        return true;
    // Each value stands between the colour switches, so a later token never
    // ends at the end of an earlier value (the switch back comes first);
    // plain text holds no control characters, which here stand for them.
    CString expected = snippet.code;
    static const char* const kDelimiters[] = {" ", ".", ",", "(", ")", "\"", ":"};
    for (int i = 0; i < snippet.tokens.GetSize(); ++i) {
        if (snippet.tokens[i].IsEmpty())
            continue;
        for (const char* delimiter : kDelimiters)
            expected.Replace(snippet.tokens[i] + delimiter, "\x01" + snippet.labels[i] + "\x02" + delimiter);
    }
    expected.Remove('\x01');
    expected.Remove('\x02');
    expected.Replace("\r\n", "\n");
    // The document's own characters (its plain text would show a no-break
    // space as a space), its paragraph and line ends as line feeds.
    QString shown = document.toRawText();
    shown.replace(QChar::ParagraphSeparator, u'\n');
    shown.replace(QChar::LineSeparator, u'\n');
    return shown == QString::fromUtf8(static_cast<const char*>(expected), expected.GetLength());
}

} // namespace qxfuzz
