// Compiling ActionScript 1/2 through the real compile entries into a SWF
// writer over memory, and building the expected action records from the
// SWF action format, for the statement, function and event-handler tests.
#pragma once

#include "actions/ScriptActions.h"
#include "app/ZivDoc.h"
#include "script/JSCompiler.h"
#include "script/ScriptContext.h"
#include "swf/ExportSwf.h"
#include "swf/SwfExportRun.h"
#include "swf/SwfActionBuffer.h"
#include "swf/SwfActionCodes.h"
#include "support/MessageLog.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <initializer_list>
#include <iomanip>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace qxgen {

using Bytes = std::vector<BYTE>;

// --- the expected records ----------------------------------------------------

// The concatenation of the pieces.
inline Bytes Seq(std::initializer_list<Bytes> pieces)
{
    Bytes out;
    for (const Bytes& piece : pieces)
        out.insert(out.end(), piece.begin(), piece.end());
    return out;
}

inline Bytes U16(int value)
{
    return {static_cast<BYTE>(value & 0xFF), static_cast<BYTE>((value >> 8) & 0xFF)};
}

inline Bytes U32(unsigned value)
{
    return {static_cast<BYTE>(value & 0xFF), static_cast<BYTE>((value >> 8) & 0xFF),
            static_cast<BYTE>((value >> 16) & 0xFF), static_cast<BYTE>((value >> 24) & 0xFF)};
}

// A text and its zero byte.
inline Bytes Text(const char* text)
{
    Bytes out(text, text + std::strlen(text));
    out.push_back(0);
    return out;
}

// An action without payload.
inline Bytes Op(int code) { return {static_cast<BYTE>(code)}; }

// ActionPush of a string inline, of a constant-pool index, an integer, a
// register, null, undefined and the double 0.0.
inline Bytes Str(const char* text)
{
    return Seq({Op(kActionPush), U16(static_cast<int>(std::strlen(text)) + 2), {kPushString}, Text(text)});
}
inline Bytes Const(int index) { return Seq({Op(kActionPush), U16(2), {kPushConstant8, static_cast<BYTE>(index)}}); }
inline Bytes Int(int value) { return Seq({Op(kActionPush), U16(5), {kPushInteger}, U32(static_cast<unsigned>(value))}); }
inline Bytes Reg(int reg) { return Seq({Op(kActionPush), U16(2), {kPushRegister, static_cast<BYTE>(reg)}}); }
inline Bytes Null() { return Seq({Op(kActionPush), U16(1), {kPushNull}}); }
inline Bytes Undefined() { return Seq({Op(kActionPush), U16(1), {kPushUndefined}}); }
inline Bytes DoubleZero() { return Seq({Op(kActionPush), U16(9), {kPushDouble, 0, 0, 0, 0, 0, 0, 0, 0}}); }
inline Bytes StoreReg(int reg) { return Seq({Op(kActionStoreRegister), U16(1), {static_cast<BYTE>(reg)}}); }

// A variable's value: its name, then ActionGetVariable.
inline Bytes Get(const Bytes& name) { return Seq({name, Op(kActionGetVariable)}); }

// ActionIf / ActionJump over a number of bytes (negative: back).
inline Bytes If(int offset) { return Seq({Op(kActionIf), U16(2), U16(offset)}); }
inline Bytes Jump(int offset) { return Seq({Op(kActionJump), U16(2), U16(offset)}); }
inline int Len(const Bytes& bytes) { return static_cast<int>(bytes.size()); }

// ActionConstantPool of the strings.
inline Bytes Pool(std::initializer_list<const char*> strings)
{
    Bytes body = U16(static_cast<int>(strings.size()));
    for (const char* s : strings) {
        const Bytes t = Text(s);
        body.insert(body.end(), t.begin(), t.end());
    }
    return Seq({Op(kActionConstantPool), U16(Len(body)), body});
}

// ActionDefineFunction of a name, parameters and body.
inline Bytes DefineFunction(const char* name, std::initializer_list<const char*> parameters, const Bytes& body)
{
    Bytes head = Text(name);
    const Bytes count = U16(static_cast<int>(parameters.size()));
    head.insert(head.end(), count.begin(), count.end());
    for (const char* p : parameters) {
        const Bytes t = Text(p);
        head.insert(head.end(), t.begin(), t.end());
    }
    return Seq({Op(kActionDefineFunction), U16(Len(head) + 2), head, U16(Len(body)), body});
}

inline std::string Hex(const Bytes& bytes)
{
    std::ostringstream out;
    for (BYTE b : bytes)
        out << std::hex << std::setw(2) << std::setfill('0') << int(b) << ' ';
    return out.str();
}

// --- compiling ------------------------------------------------------------------

enum Mode
{
    kFrame,
    kButton,
    kClip,
    kInitClip,   // the frame entry while a clip's initialisation is written
};

// A document of the SWF version with its two writers, the writer begun on
// that version.
class GenFixture : public ::testing::Test
{
protected:
    void TearDown() override
    {
        if (run)
            run->Writer().Close(TRUE);
        run.reset();
        qxtest::Messages().Clear();
    }

    void MakeDocument(int version)
    {
        if (run)
            run->Writer().Close(TRUE);
        run.reset();
        doc = std::make_unique<CZivDoc>();
        doc->m_nSwfVersion = version;
        doc->InitDocument();
        run = std::make_unique<CSwfExportRun>(*doc);
        ASSERT_TRUE(run->Writer().Begin(version));
    }

    // The bytes the entry of the mode writes for the source; ok is the
    // entry's answer.
    Bytes Compile(const char* source, int version = 8, Mode mode = kFrame, int* pOk = nullptr)
    {
        MakeDocument(version);
        CExportSwf0* w = ExportWriter();
        const int start = w->GetBufferPosition();
        int ok = 0;
        using Entry = int (CActionScriptCompiler::*)(const CString&, CScriptContext&, CSwfActionBuffer&);
        const auto compile = [&](CActionScriptCompiler& compiler, Entry entry) {
            return QxCompileIntoWriter(*w, [&](CScriptContext& c, CSwfActionBuffer& out) {
                return (compiler.*entry)(source, c, out);
            });
        };
        switch (mode) {
        case kFrame: {
            CActionScriptCompiler compiler(doc.get());
            ok = compile(compiler, &CActionScriptCompiler::CompileActions);
            break;
        }
        case kInitClip: {
            w->m_bInitClip = TRUE;
            CActionScriptCompiler compiler(doc.get());
            ok = compile(compiler, &CActionScriptCompiler::CompileActions);
            w->m_bInitClip = FALSE;
            break;
        }
        case kButton: {
            CBtnActionScriptCompiler compiler(doc.get());
            ok = compile(compiler, &CActionScriptCompiler::CompileButtonActions);
            break;
        }
        case kClip: {
            CSpriteActionScriptCompiler compiler(doc.get());
            ok = compile(compiler, &CActionScriptCompiler::CompileClipActions);
            break;
        }
        }
        if (pOk)
            *pOk = ok;
        else
            EXPECT_EQ(ok, 1) << source << "\n" << qxtest::Messages().Last();
        const BYTE* p = w->GetBuffer() + start;
        return Bytes(p, p + (w->GetBufferPosition() - start));
    }

    std::unique_ptr<CZivDoc> doc;
    // The export run of the document, begun on its version (it goes first).
    std::unique_ptr<CSwfExportRun> run;
    CExportSwf0* ExportWriter() const { return run ? &run->Writer() : nullptr; }
};

// One case of a table: a source and the bytes it compiles to.
struct GenCase
{
    const char* source;
    Bytes expected;
};

} // namespace qxgen
