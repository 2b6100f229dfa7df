// Parsing sources for the parser tests: a script of a document of a given
// SWF version, in the mode of a frame, button or clip script or a JavaScript
// check; ActionScript 3 sources get a symbol table. The outcome is the
// printed program (one statement a line) and its structural dump, or the
// first error with its line.
#pragma once

#include "app/ZivDoc.h"
#include "script/as3/As3BuildState.h"
#include "script/JSCompiler.h"
#include "script/as3/ClassHierarchy.h"
#include "script/as3/SymbolHolder.h"
#include "script/tree/SyntaxTree.h"
#include "script/tree/TreePrinter.h"
#include "support/MessageLog.h"

#include <memory>
#include <regex>
#include <string>

namespace parsetest {

enum class Mode { Frame, Button, Clip, JavaScript, ClassFile };

constexpr int kAS1 = 6;    // ActionScript 1/2, names lowered
constexpr int kAS2 = 8;    // ActionScript 1/2
constexpr int kAS3 = 9;    // ActionScript 3
constexpr int kAS3v10 = 10;

struct Parsed
{
    std::unique_ptr<CZivDoc> doc;
    std::unique_ptr<CAs3BuildState> state;   // the build state the parse fills
    std::unique_ptr<CSymbolHolder> symbols;
    std::unique_ptr<CJSCompiler> compiler;
    bool ok = false;
    std::string printed;     // the program printed as source
    std::string dump;        // its structural dump
    std::string message;     // the first error's message (without its "Line n:" head)
    int errorLine = 0;       // the line the first error names
    std::string box;         // the whole message box text
};

inline std::unique_ptr<CJSCompiler> MakeCompiler(CZivDoc* pDoc, Mode mode, CSymbolHolder* pSymbols)
{
    switch (mode) {
    case Mode::Button:
        return std::make_unique<CBtnActionScriptCompiler>(pDoc);
    case Mode::Clip:
        return std::make_unique<CSpriteActionScriptCompiler>(pDoc);
    case Mode::JavaScript:
        return std::make_unique<CJavascriptHtml5Compiler>(pDoc);
    case Mode::ClassFile: {
        auto compiler = std::make_unique<CAS3Compiler>(pDoc, -1, nullptr, pSymbols);
        compiler->m_bClassFile = TRUE;
        if (pSymbols)
            pSymbols->m_bClassFile = 1;
        return compiler;
    }
    case Mode::Frame:
        break;
    }
    if (pSymbols)
        return std::make_unique<CAS3Compiler>(pDoc, -1, nullptr, pSymbols);
    return std::make_unique<CActionScriptCompiler>(pDoc);
}

inline Parsed Parse(const std::string& source, int version, Mode mode = Mode::Frame)
{
    Parsed parsed;
    parsed.doc = std::make_unique<CZivDoc>();
    parsed.doc->m_nSwfVersion = version;
    parsed.state = std::make_unique<CAs3BuildState>(*parsed.doc);
    if (version > 8)
        parsed.symbols = std::make_unique<CSymbolHolder>();
    parsed.compiler = MakeCompiler(parsed.doc.get(), mode, parsed.symbols.get());
    qxtest::Messages().Clear();
    parsed.compiler->Parse(CString(source.c_str()), FALSE, nullptr, parsed.symbols.get());
    parsed.ok = !parsed.compiler->m_bError;
    if (parsed.ok) {
        parsed.printed = QxPrintProgram(*parsed.compiler).str();
        parsed.dump = QxDumpProgram(*parsed.compiler).str();
    } else {
        parsed.box = qxtest::Messages().Last().str();
        // "Line n: text" and, for string-table messages, the line's text and
        // a blank line before the message.
        std::smatch match;
        if (std::regex_search(parsed.box, match, std::regex("^Line (\\d+): ")))
            parsed.errorLine = std::stoi(match[1]);
        const size_t blank = parsed.box.rfind("\r\n\r\n");
        if (blank != std::string::npos)
            parsed.message = parsed.box.substr(blank + 4);
        else if (parsed.errorLine)
            parsed.message = parsed.box.substr(match.length(0));
        else
            parsed.message = parsed.box;
    }
    return parsed;
}

// The printed program without its final line break.
inline std::string Printed(const std::string& source, int version, Mode mode = Mode::Frame)
{
    Parsed parsed = Parse(source, version, mode);
    if (!parsed.ok)
        return "error: " + parsed.message;
    std::string text = parsed.printed;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}

// The class of a class file of the document, registered with its symbol
// table (which the document's class record owns), ready for a compiler of
// that file.
inline CSymbolHolder* RegisterClassFile(CZivDoc& doc, const char* pszName, const char* pszPackage)
{
    auto* pSymbols = new CSymbolHolder(pszName, pszPackage);
    auto* pRecord = new CClassHierarchy(pszName, pszPackage, "", "");
    pRecord->m_SymbolHolder = pSymbols;
    pSymbols->m_pClass = pRecord;
    CAs3BuildState::Of(&doc)->RegisterAS3Class(pRecord);
    return pSymbols;
}

} // namespace parsetest
