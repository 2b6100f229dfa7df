// Generating ActionScript 1/2 for the code generator tests: a document of a
// given SWF version with the two action buffers of a compile, the expected
// bytes built from small pieces (pushes, actions, the constant pool), and a
// walk over action bytes that finds where each action starts.
#pragma once

#include "actions/ScriptActions.h"
#include "app/ZivDoc.h"
#include "script/JSCompiler.h"
#include "script/ScriptContext.h"
#include "script/as12/GenSupport.h"
#include "script/tree/SyntaxTree.h"
#include "support/MessageLog.h"
#include "swf/ExportSwf.h"
#include "swf/SwfExportRun.h"
#include "swf/SwfActionBuffer.h"
#include "swf/SwfActionCodes.h"

#include <cstring>
#include <initializer_list>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace gentest {

using Bytes = std::vector<BYTE>;

// Concatenates pieces of expected code.
inline Bytes Cat(std::initializer_list<Bytes> pieces)
{
    Bytes out;
    for (const Bytes& piece : pieces)
        out.insert(out.end(), piece.begin(), piece.end());
    return out;
}

inline Bytes Op(int code) { return Bytes{static_cast<BYTE>(code)}; }

// ActionPush of an inline string.
inline Bytes Str(const std::string& text)
{
    const int length = static_cast<int>(text.size()) + 2;
    Bytes out{kActionPush, static_cast<BYTE>(length & 0xFF), static_cast<BYTE>(length >> 8), kPushString};
    out.insert(out.end(), text.begin(), text.end());
    out.push_back(0);
    return out;
}

// ActionPush of a constant-pool index.
inline Bytes C8(int index) { return Bytes{kActionPush, 2, 0, kPushConstant8, static_cast<BYTE>(index)}; }

inline Bytes Int(int value)
{
    const auto v = static_cast<unsigned>(value);
    return Bytes{kActionPush, 5, 0, kPushInteger, static_cast<BYTE>(v), static_cast<BYTE>(v >> 8),
                 static_cast<BYTE>(v >> 16), static_cast<BYTE>(v >> 24)};
}

// ActionPush of a double given by its eight bytes, high half first as the
// file stores them.
inline Bytes Dbl(std::initializer_list<BYTE> fileOrder)
{
    Bytes out{kActionPush, 9, 0, kPushDouble};
    out.insert(out.end(), fileOrder);
    return out;
}

inline Bytes Dbl0() { return Dbl({0, 0, 0, 0, 0, 0, 0, 0}); }
inline Bytes Bool(int value) { return Bytes{kActionPush, 2, 0, kPushBoolean, static_cast<BYTE>(value)}; }
inline Bytes Null() { return Bytes{kActionPush, 1, 0, kPushNull}; }
inline Bytes Undef() { return Bytes{kActionPush, 1, 0, kPushUndefined}; }

// A branch action with its offset.
inline Bytes Branch(int code, int offset)
{
    return Bytes{static_cast<BYTE>(code), 2, 0, static_cast<BYTE>(offset & 0xFF), static_cast<BYTE>((offset >> 8) & 0xFF)};
}

// ActionConstantPool of the strings.
inline Bytes Pool(std::initializer_list<std::string> strings)
{
    Bytes body{static_cast<BYTE>(strings.size()), 0};
    for (const std::string& s : strings) {
        body.insert(body.end(), s.begin(), s.end());
        body.push_back(0);
    }
    const int length = static_cast<int>(body.size());
    Bytes out{kActionConstantPool, static_cast<BYTE>(length & 0xFF), static_cast<BYTE>(length >> 8)};
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

// The offsets at which the actions of a block start (and its end), walking
// the codes and the payload lengths; empty when a length runs past the end.
inline std::set<size_t> ActionBoundaries(const Bytes& code)
{
    std::set<size_t> starts;
    size_t at = 0;
    while (at < code.size()) {
        starts.insert(at);
        const BYTE action = code[at];
        if (action < 0x80) {
            ++at;
            continue;
        }
        if (at + 3 > code.size())
            return {};
        at += 3 + (code[at + 1] | (code[at + 2] << 8));
        if (at > code.size())
            return {};
    }
    starts.insert(code.size());
    return starts;
}

// The targets of the ActionIf and ActionJump of a block (offsets counted
// from the end of each branch action).
inline std::vector<long> BranchTargets(const Bytes& code)
{
    std::vector<long> targets;
    for (size_t at : ActionBoundaries(code)) {
        if (at + 5 > code.size())
            continue;
        if (code[at] == kActionIf || code[at] == kActionJump) {
            const auto offset = static_cast<int16_t>(code[at + 3] | (code[at + 4] << 8));
            targets.push_back(static_cast<long>(at) + 5 + offset);
        }
    }
    return targets;
}

// A document whose scripts are compiled for one SWF version: the export's
// writer begun for that version, the context of its scripts (current while
// the generator lives, so the marks of the code go to it), and the writing
// and collecting buffers of a compile.
class Generator
{
public:
    explicit Generator(int version) : m_writer(version), m_first(version, CSwfActionBuffer::Mode::Collect)
    {
        m_doc = std::make_unique<CZivDoc>();
        m_doc->m_nSwfVersion = version;
        m_doc->InitDocument();
        m_run = std::make_unique<CSwfExportRun>(*m_doc);
        m_run->Writer().Begin(version);
        m_context = QxMakeScriptContext(m_run->Writer());
        m_scope.emplace(m_context);
    }
    ~Generator()
    {
        m_scope.reset();
        m_run->Writer().Close(TRUE);
        m_run.reset();
    }

    CZivDoc* Doc() const { return m_doc.get(); }
    // The writer of the generator's export run.
    CExportSwf0& ExportWriter() const { return m_run->Writer(); }
    CSwfActionBuffer& Writer() { return m_writer; }
    CSwfActionBuffer* FirstPass() { return &m_first; }
    CScriptContext& Context() { return m_context; }

    // The source parsed as a frame script; then, as the frame compile does,
    // the expression of each top-level statement generated as an operand
    // (its value, then its read) into the first pass, the constant pool
    // written, and the expressions generated into the writer. Only the
    // expressions' own code is written (no statement code around it, no
    // ActionPop of their values). Answers the bytes written; parsed tells
    // whether the parse succeeded.
    Bytes Expressions(const std::string& source, bool* parsed = nullptr)
    {
        m_compiler = std::make_unique<CActionScriptCompiler>(m_doc.get());
        m_compiler->Parse(CString(source.c_str()));
        if (parsed)
            *parsed = !m_compiler->m_bError;
        if (m_compiler->m_bError)
            return {};
        CSwfActionBuffer& w = Writer();
        const int start = w.GetLength();
        w.ClearConstantPool();
        for (int i = 0; i < m_compiler->GetStatementCount(); ++i) {
            if (Cexpr* pExpr = m_compiler->GetStatement(i)->GetExpression())
                QxGenerateOperand(FirstPass(), pExpr);
        }
        w.TakeConstantPool(m_first);
        w.WriteActionConstantPool();
        for (int i = 0; i < m_compiler->GetStatementCount(); ++i) {
            if (Cexpr* pExpr = m_compiler->GetStatement(i)->GetExpression())
                QxGenerateOperand(&w, pExpr);
        }
        w.ClearConstantPool();
        return Bytes(w.GetData() + start, w.GetData() + w.GetLength());
    }

    // The whole frame script through the compile entry; the answer of the
    // entry in result.
    Bytes Frame(const std::string& source, int* result = nullptr)
    {
        m_compiler = std::make_unique<CActionScriptCompiler>(m_doc.get());
        CSwfActionBuffer& w = Writer();
        const int start = w.GetLength();
        const int answer = m_compiler->CompileActions(CString(source.c_str()), m_context, w);
        if (result)
            *result = answer;
        return Bytes(w.GetData() + start, w.GetData() + w.GetLength());
    }

private:
    std::unique_ptr<CZivDoc> m_doc;
    std::unique_ptr<CSwfExportRun> m_run;
    std::unique_ptr<CActionScriptCompiler> m_compiler;
    CSwfActionBuffer m_writer;
    CSwfActionBuffer m_first;
    CScriptContext m_context;
    std::optional<CScriptContextScope> m_scope;
};

} // namespace gentest
