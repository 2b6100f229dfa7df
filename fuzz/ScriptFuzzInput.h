// One input of the script compiler's fuzz target, shared with the fuzz
// regression test: the first byte chooses the kind of script, the SWF version
// and the lexer's flags, the rest is the source. Every input must end in a
// parse with or without an error: never a crash, a hang or a leak.
//
// Kinds (low three bits): 0 frame script, 1 button script, 2 clip script,
// 3 3D effect script (parsed and run), 4 ActionScript 3 method,
// 5 ActionScript 3 class file, 6 JavaScript check, 7 the lexer alone (with
// the stream flags of the high bits, reading a regular expression after
// every "/" and an XML literal after every "<").
#pragma once

#include "app/ZivDoc.h"
#include "script/JSCompiler.h"
#include "script/as3/As3BuildState.h"
#include "script/as3/MethodInfoAS3.h"
#include "script/as3/SymbolHolder.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace qxfuzz {

// A document per SWF version the dialects depend on (6: names lowered,
// 8: ActionScript 2, 9: ActionScript 3, 10: its version-10 classes).
inline CZivDoc* ScriptDocument(int index)
{
    static const int kVersions[4] = {6, 8, 9, 10};
    static std::unique_ptr<CZivDoc> docs[4];
    if (!docs[index]) {
        docs[index] = std::make_unique<CZivDoc>();
        docs[index]->m_nSwfVersion = kVersions[index];
    }
    return docs[index].get();
}

inline void LexAlone(const CString& source, int flags, int version)
{
    CJSCompiler compiler;
    CStreamString stream(source);
    stream.SetVersion(version);
    stream.m_bTypeArguments = flags & 1;
    stream.m_bCompoundMultiplyAllowed = !(flags & 2);
    stream.m_bNameExpected = (flags & 4) != 0;
    compiler.m_bClassFile = (flags & 4) != 0;
    // Every token takes at least one character, so the loop ends.
    for (int guard = 0; guard <= source.GetLength() + 1; ++guard) {
        CTokenValue value;
        int line = 0;
        const int code = compiler.Lex(&stream, value, line);
        if (code == Tok::End)
            break;
        if (code == '/')
            compiler.ReadRegExp(&stream, value);
        else if (code == '<')
            compiler.ReadXmlLiteral(&stream, value);
    }
}

inline void RunScriptInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return;
    const int kind = data[0] & 7;
    const int versionIndex = (data[0] >> 3) & 3;
    const int flags = data[0] >> 5;
    const CString source(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    CZivDoc* pDoc = ScriptDocument(versionIndex);
    CZivDoc* pAS3Doc = ScriptDocument(versionIndex < 2 ? 2 : versionIndex);
    switch (kind) {
    case 0: {
        CActionScriptCompiler compiler(pDoc);
        compiler.Parse(source);
        break;
    }
    case 1: {
        CBtnActionScriptCompiler compiler(pDoc);
        compiler.Parse(source);
        break;
    }
    case 2: {
        CSpriteActionScriptCompiler compiler(pDoc);
        compiler.Parse(source);
        break;
    }
    case 3: {
        C3dScriptCompiler compiler;
        compiler.Compile(source);
        compiler.Execute(nullptr);
        break;
    }
    case 4:
    case 5: {
        // A class file registers its classes with the build state: every
        // input starts from an empty one of its own.
        const CAs3BuildState state(*pAS3Doc);
        CMethodInfoAS3 method;
        CSymbolHolder symbols;
        CAS3Compiler compiler(pAS3Doc, 0, &method, &symbols);
        compiler.m_bClassFile = kind == 5;
        compiler.Parse(source);
        break;
    }
    case 6: {
        CJavascriptHtml5Compiler compiler(pDoc);
        compiler.Parse(source);
        break;
    }
    default:
        LexAlone(source, flags, versionIndex < 2 ? 8 : 9);
        break;
    }
}

} // namespace qxfuzz
