// The compile entries of ActionScript 1/2 frame, button and clip scripts:
// each parses its source and lets the trees emit their actions into an
// action buffer, frame scripts twice (a collecting buffer gathers the
// constant pool, then the writing buffer writes it and the actions); and
// the run of a 3D effect script.
#include "script/JSCompiler.h"

#include "script/ScriptContext.h"
#include "script/as12/GenSupport.h"
#include "script/tree/SyntaxTree.h"
#include "swf/SwfActionBuffer.h"

Cexpr* CActionScriptCompiler::MakeAS3BuiltinCall(CStreamString* pStream, int line, Cexpr* pCallee, Citems* pArgs)
{
    return CreateBuiltinCallAS3(pStream, line, pCallee, pArgs);
}

namespace {

// Generates one top-level element into a pass, the generation errors
// pointing at its line.
void GenerateTopLevel(Cjs_element* pElement, CSwfActionBuffer* pPass)
{
    pPass->SetGenerationLine(pElement->GetLineNumber());
    pElement->GenerateActions(pPass);
}

} // namespace

void CActionScriptCompiler::ParseForCompile(const CString& source, CScriptContext& context, CSwfActionBuffer& out)
{
    m_KeyFrameName = context.strKeyFrame;
    out.SetVersion(context.nVersion);
    ParseInVersion(source, context.nSourceVersion);
}

int CActionScriptCompiler::CompileActions(const CString& source, CScriptContext& context, CSwfActionBuffer& out)
{
    ParseForCompile(source, context, out);
    if (m_bError)
        return 0;
    CScriptContextScope scope(context);
    if (out.m_bInitClip) {
        // The DoInitAction block of a clip: once, without a constant pool.
        out.ClearConstantPool();
        for (int i = 0; i < GetInitClipFunctionCount(); ++i)
            GenerateTopLevel(GetInitClipFunction(i), &out);
        for (int i = 0; i < GetInitClipBlockCount(); ++i)
            GenerateTopLevel(GetInitClipBlock(i), &out);
        out.ClearConstantPool();
        return ReportGenerationErrors(nullptr, &out);
    }
    // The collecting pass gathers the strings of the constant pool; the
    // writing pass then writes the pool (when a string repeats) and the
    // actions. Inside an #include nothing is pooled.
    out.ClearConstantPool();
    CSwfActionBuffer collect(context.nVersion, CSwfActionBuffer::Mode::Collect);
    collect.m_bInlinePoolStrings = QxCompilingInclude();
    if (context.bConstantPool) {
        for (int i = 0; i < GetFunctionCount(); ++i)
            GenerateTopLevel(GetFunction(i), &collect);
        for (int i = 0; i < GetStatementCount(); ++i) {
            Cstmt* pStmt = GetStatement(i);
            pStmt->m_nTopLevel = 1;
            GenerateTopLevel(pStmt, &collect);
        }
    }
    out.TakeConstantPool(collect);
    out.WriteActionConstantPool();
    for (int i = 0; i < GetFunctionCount(); ++i)
        GenerateTopLevel(GetFunction(i), &out);
    for (int i = 0; i < GetStatementCount(); ++i) {
        Cstmt* pStmt = GetStatement(i);
        pStmt->m_nTopLevel = 1;
        DiscardStatementCallResult(pStmt);
        GenerateTopLevel(pStmt, &out);
    }
    out.ClearConstantPool();
    return ReportGenerationErrors(&collect, &out);
}

int CActionScriptCompiler::CompileButtonActions(const CString& source, CScriptContext& context,
                                                CSwfActionBuffer& out)
{
    ParseForCompile(source, context, out);
    if (m_bError)
        return 0;
    CScriptContextScope scope(context);
    out.ClearConstantPool();
    for (int i = 0; i < GetFunctionCount(); ++i)
        GenerateTopLevel(GetFunction(i), &out);
    const int count = GetStatementCount();
    for (int i = 0; i < count; ++i) {
        Cstmt* pStmt = GetStatement(i);
        pStmt->m_nTopLevel = 1;
        if (i > 0)
            out.MarkActionLength();
        DiscardStatementCallResult(pStmt);
        GenerateTopLevel(pStmt, &out);
        // The last record keeps the 0 its handler wrote.
        if (i < count - 1)
            out.PatchActionLength(FALSE);
    }
    out.ClearConstantPool();
    return ReportGenerationErrors(nullptr, &out);
}

int CActionScriptCompiler::CompileClipActions(const CString& source, CScriptContext& context, CSwfActionBuffer& out)
{
    ParseForCompile(source, context, out);
    if (m_bError)
        return 0;
    return GenerateClipActions(context, out);
}

int CActionScriptCompiler::CompileClipActions(const CString& source, CScriptContext& context, CSwfActionBuffer& out,
                                              const QxWrittenStatements& written)
{
    ParseForCompile(source, context, out);
    if (m_bError)
        return 0;
    auto* pHandler = GetStatementCount() > 0 ? dynamic_cast<Cstmt_onclipevent*>(GetStatement(GetStatementCount() - 1))
                                             : nullptr;
    if (!pHandler || !pHandler->GetBody())
        return 0;
    pHandler->GetBody()->InsertAt(written.at, new Cstmt_written(written.line, written.write));
    return GenerateClipActions(context, out);
}

int CActionScriptCompiler::GenerateClipActions(CScriptContext& context, CSwfActionBuffer& out)
{
    CScriptContextScope scope(context);
    out.ClearConstantPool();
    out.m_ClipEventFlags = 0;
    for (int i = 0; i < GetStatementCount(); ++i) {
        Cstmt* pStmt = GetStatement(i);
        pStmt->m_nTopLevel = 1;
        out.m_ClipEventFlags |= pStmt->GetEventFlags(&out);
        DiscardStatementCallResult(pStmt);
        GenerateTopLevel(pStmt, &out);
    }
    out.ClearConstantPool();
    return ReportGenerationErrors(nullptr, &out);
}

// The order of the script's #initclip block, or of the block of a file the
// script includes.
int CActionScriptCompiler::GetInitClipOrder(const CString& source, int& order, CZivProject* pDoc)
{
    Parse(source, FALSE, nullptr, nullptr);
    if (m_bError)
        return 0;
    for (int i = 0; i < GetInitClipBlockCount(); ++i)
        GetInitClipBlock(i)->ProcessDirective(order, pDoc);
    for (int i = 0; i < GetStatementCount(); ++i)
        GetStatement(i)->ProcessDirective(order, pDoc);
    return 1;
}

int CActionScriptCompiler::Execute(C3dEffect* pContext)
{
    if (m_bError)
        return 0;
    for (int i = 0; i < GetFunctionCount(); ++i)
        GetFunction(i)->Evaluate(pContext);
    for (int i = 0; i < GetStatementCount(); ++i) {
        Cstmt* pStmt = GetStatement(i);
        pStmt->m_nTopLevel = 1;
        pStmt->Evaluate(pContext);
    }
    return 1;
}
