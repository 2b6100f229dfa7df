// Compiling ActionScript 1/2 frame, button and clip scripts through the real
// compile entries into a SWF writer, and reading the action records back
// into a line of text (an independent reader of the bytes, written from the
// SWF action record format):
//
//     Push 'x'; Push 'a'; GetVariable; Push 2; CallFunction; Pop
//
// Pushes show their value by type: 'text' for strings (inline or from the
// constant pool), 5 for integers, 0.0d for doubles, 13.0f for floats, true,
// false, null, undefined and r0 for registers. Records with a payload show
// it after the name (GotoFrame 6, GetURL2 0x40, GetURL '' '_level3'). The
// constant pool itself is read but not shown.
#pragma once

#include "actions/ScriptActions.h"
#include "app/ZivDoc.h"
#include "script/JSCompiler.h"
#include "script/ScriptContext.h"
#include "script/as12/GenSupport.h"
#include "script/tree/SyntaxTree.h"
#include "swf/ExportSwf.h"
#include "swf/SwfActionBuffer.h"
#include "support/MessageLog.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace gencalls {

inline const char* ActionName(int code)
{
    switch (code) {
    case 0x04: return "NextFrame";
    case 0x05: return "PreviousFrame";
    case 0x06: return "Play";
    case 0x07: return "Stop";
    case 0x08: return "ToggleQuality";
    case 0x09: return "StopSounds";
    case 0x0B: return "Subtract";
    case 0x0C: return "Multiply";
    case 0x12: return "Not";
    case 0x17: return "Pop";
    case 0x1C: return "GetVariable";
    case 0x1D: return "SetVariable";
    case 0x21: return "StringAdd";
    case 0x22: return "GetProperty";
    case 0x23: return "SetProperty";
    case 0x27: return "StartDrag";
    case 0x28: return "EndDrag";
    case 0x34: return "GetTime";
    case 0x3D: return "CallFunction";
    case 0x40: return "NewObject";
    case 0x42: return "InitArray";
    case 0x47: return "Add2";
    case 0x4C: return "PushDuplicate";
    case 0x4E: return "GetMember";
    case 0x4F: return "SetMember";
    case 0x52: return "CallMethod";
    case 0x53: return "NewMethod";
    case 0x81: return "GotoFrame";
    case 0x83: return "GetURL";
    case 0x87: return "StoreRegister";
    case 0x96: return "Push";
    case 0x99: return "Jump";
    case 0x9A: return "GetURL2";
    case 0x9D: return "If";
    case 0x9F: return "GotoFrame2";
    default: return nullptr;
    }
}

inline std::string Hex(int value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%02X", value);
    return text;
}

inline std::string Number(double value, const char* suffix)
{
    char text[40];
    if (value == static_cast<long long>(value))
        std::snprintf(text, sizeof text, "%.1f%s", value, suffix);
    else
        std::snprintf(text, sizeof text, "%.17g%s", value, suffix);
    return text;
}

// The records of an action block, up to ActionEnd or the end of the bytes.
inline std::string Decode(const std::vector<unsigned char>& bytes)
{
    std::vector<std::string> pool;
    std::string out;
    size_t i = 0;
    auto u16 = [&](size_t at) { return at + 1 < bytes.size() ? bytes[at] | (bytes[at + 1] << 8) : -1; };
    auto cstring = [&](size_t& at, size_t end) {
        std::string text;
        while (at < end && bytes[at])
            text += static_cast<char>(bytes[at++]);
        ++at;
        return text;
    };
    while (i < bytes.size()) {
        const int code = bytes[i++];
        if (code == 0)
            break;
        std::string record;
        const char* pszName = ActionName(code);
        record = pszName ? pszName : Hex(code);
        if (code >= 0x80) {
            const int length = u16(i);
            if (length < 0 || i + 2 + static_cast<size_t>(length) > bytes.size())
                return out + (out.empty() ? "" : "; ") + record + " <truncated>";
            size_t at = i + 2;
            const size_t end = at + static_cast<size_t>(length);
            i = end;
            if (code == 0x88) {
                const int count = u16(at);
                at += 2;
                pool.clear();
                for (int k = 0; k < count; ++k)
                    pool.push_back(cstring(at, end));
                continue;
            }
            if (code == 0x96) {
                std::string values;
                while (at < end) {
                    const int type = bytes[at++];
                    std::string value;
                    if (type == 0) {
                        value = "'" + cstring(at, end) + "'";
                    } else if (type == 1) {
                        float f;
                        std::memcpy(&f, &bytes[at], 4);
                        at += 4;
                        value = Number(f, "f");
                    } else if (type == 2) {
                        value = "null";
                    } else if (type == 3) {
                        value = "undefined";
                    } else if (type == 4) {
                        value = "r" + std::to_string(bytes[at++]);
                    } else if (type == 5) {
                        value = bytes[at++] ? "true" : "false";
                    } else if (type == 6) {
                        unsigned char swapped[8];
                        for (int k = 0; k < 8; ++k)
                            swapped[k] = bytes[at + static_cast<size_t>((k + 4) % 8)];
                        double d;
                        std::memcpy(&d, swapped, 8);
                        at += 8;
                        value = Number(d, "d");
                    } else if (type == 7) {
                        int n;
                        std::memcpy(&n, &bytes[at], 4);
                        at += 4;
                        value = std::to_string(n);
                    } else if (type == 8 || type == 9) {
                        const int index = type == 8 ? bytes[at] : u16(at);
                        at += type == 8 ? 1 : 2;
                        value = index < static_cast<int>(pool.size()) ? "'" + pool[static_cast<size_t>(index)] + "'"
                                                                      : "pool#" + std::to_string(index);
                    } else {
                        value = "type" + std::to_string(type);
                        at = end;
                    }
                    values += (values.empty() ? " " : ", ") + value;
                }
                record += values;
            } else if (code == 0x83) {
                const std::string url = cstring(at, end);
                const std::string target = cstring(at, end);
                record += " '" + url + "' '" + target + "'";
            } else if (code == 0x9A || code == 0x9F) {
                record += " " + Hex(bytes[at]);
            } else if (code == 0x81 || code == 0x99 || code == 0x9D) {
                const int value = u16(at);
                record += " " + std::to_string(code == 0x81 ? value : static_cast<short>(value));
            } else {
                for (; at < end; ++at)
                    record += " " + Hex(bytes[at]);
            }
        }
        out += (out.empty() ? "" : "; ") + record;
    }
    return out;
}

enum class Kind { Frame, Button, Clip };

struct Compiled
{
    bool ok = false;
    std::string actions;   // the decoded records, or the message of a failure
};

// Compiles the source as a script of the document (whose SWF version is
// set to the version) and decodes what the writer received (for a button
// script with one handler: its actions).
inline Compiled Compile(CZivDoc* pDoc, const std::string& source, int version = 8, Kind kind = Kind::Frame)
{
    pDoc->m_nSwfVersion = version;
    pDoc->SetScriptNeedsVersion6(FALSE);
    pDoc->SetScriptNeedsVersion7(FALSE);
    CExportSwf0 writer;
    writer.SetProject(pDoc);
    Compiled compiled;
    if (!writer.Begin(version)) {
        compiled.actions = "writer failed";
        return compiled;
    }
    qxtest::Messages().Clear();
    const int start = writer.GetBufferPosition();
    int result = 0;
    switch (kind) {
    case Kind::Frame: {
        CActionScriptCompiler compiler(pDoc);
        result = QxCompileIntoWriter(writer, [&](CScriptContext& context, CSwfActionBuffer& out) {
            return compiler.CompileActions(source.c_str(), context, out);
        });
        break;
    }
    case Kind::Button: {
        CBtnActionScriptCompiler compiler(pDoc);
        result = QxCompileIntoWriter(writer, [&](CScriptContext& context, CSwfActionBuffer& out) {
            return compiler.CompileButtonActions(source.c_str(), context, out);
        });
        break;
    }
    case Kind::Clip: {
        CSpriteActionScriptCompiler compiler(pDoc);
        result = QxCompileIntoWriter(writer, [&](CScriptContext& context, CSwfActionBuffer& out) {
            return compiler.CompileClipActions(source.c_str(), context, out);
        });
        break;
    }
    }
    compiled.ok = result == 1;
    if (!compiled.ok) {
        compiled.actions = "error: " + std::string(qxtest::Messages().Last().GetString());
    } else {
        // A button's handler begins with its record length and conditions.
        const int skip = kind == Kind::Button ? 4 : 0;
        const unsigned char* p = writer.GetBuffer() + start;
        const int length = writer.GetBufferPosition() - start;
        compiled.actions = length >= skip ? Decode(std::vector<unsigned char>(p + skip, p + length)) : "";
    }
    writer.Close(TRUE);
    return compiled;
}

// The expressions of the source's expression statements generated on their
// own, as the compile entry does it (the collecting pass, the constant
// pool, then the writer, each statement's unused call result marked), but
// without the statements' own code: what the call and member nodes write.
inline Compiled CompileExpressions(CZivDoc* pDoc, const std::string& source, int version = 8)
{
    pDoc->m_nSwfVersion = version;
    pDoc->SetScriptNeedsVersion6(FALSE);
    pDoc->SetScriptNeedsVersion7(FALSE);
    CExportSwf0 writer;
    writer.SetProject(pDoc);
    Compiled compiled;
    if (!writer.Begin(version)) {
        compiled.actions = "writer failed";
        return compiled;
    }
    qxtest::Messages().Clear();
    CActionScriptCompiler compiler(pDoc);
    compiler.Parse(source.c_str());
    if (compiler.m_bError) {
        compiled.actions = "error: " + std::string(qxtest::Messages().Last().GetString());
        writer.Close(TRUE);
        return compiled;
    }
    const int start = writer.GetBufferPosition();
    QxCompileIntoWriter(writer, [&](CScriptContext& context, CSwfActionBuffer& out) {
        CScriptContextScope scope(context);
        CSwfActionBuffer first(context.nVersion, CSwfActionBuffer::Mode::Collect);
        for (CSwfActionBuffer* pPass : {&first, &out}) {
            if (pPass == &first && !context.bConstantPool)
                continue;
            if (pPass == &out) {
                out.TakeConstantPool(first);
                out.WriteActionConstantPool();
            }
            for (int i = 0; i < compiler.GetStatementCount(); ++i) {
                Cstmt* pStatement = compiler.GetStatement(i);
                compiler.MarkStatementCall(pStatement);
                if (Cexpr* pExpression = pStatement->GetExpression())
                    pExpression->GenerateActions(pPass);
            }
        }
        out.ClearConstantPool();
        return 1;
    });
    compiled.ok = true;
    const unsigned char* p = writer.GetBuffer() + start;
    compiled.actions = Decode(std::vector<unsigned char>(p, p + (writer.GetBufferPosition() - start)));
    writer.Close(TRUE);
    return compiled;
}

} // namespace gencalls
