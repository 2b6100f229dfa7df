#include "components/ComponentLibraryFile.h"
#include "swf/SwfExportRun.h"

#include "actions/ScriptActions.h"
#include "app/ZivDoc.h"
#include "script/JSCompiler.h"
#include "script/ScriptContext.h"
#include "script/as12/GenSupport.h"
#include "swf/ExportSwf.h"
#include "swf/SwfActionBuffer.h"
#include "swf/SwfActionFile.h"

#include <memory>

namespace {

// The actions of the source compiled as a frame script of the version.
std::vector<BYTE> CompileLibrary(const CString& source, int version, CString& error)
{
    auto pDoc = std::make_unique<CZivDoc>();
    pDoc->m_nSwfVersion = version;
    pDoc->InitDocument();
    // The library is compiled by a run of its own, for a document of its own.
    const CSwfExportRun run(*pDoc);
    CExportSwf0* pWriter = &run.Writer();
    pWriter->Begin(version);
    std::vector<BYTE> code;
    {
        CScriptContext context = QxMakeScriptContext(*pWriter);
        CScriptContextScope scope(context);
        CSwfActionBuffer buffer(version);
        CActionScriptCompiler compiler(pDoc.get());
        if (compiler.CompileActions(source, context, buffer) && !buffer.HasGenerationError())
            code.assign(buffer.GetData(), buffer.GetData() + buffer.GetLength());
        else
            error = "the library does not compile";
    }
    pWriter->Close(TRUE);
    return code;
}

} // namespace

std::vector<BYTE> QxMakeComponentLibraryFile(const CString& source, int version, CString& error)
{
    SwfActionFile file;
    file.actions = CompileLibrary(source, version, error);
    if (file.actions.empty())
        return {};
    file.version = version;
    file.frame = {0, 0, 11000, 8000};   // twips; 15 bits a field, which makes the RECT 9 bytes
    file.framesPerSecond = 12.0;
    file.background = RGB(255, 255, 255);
    return QxEncodeActionFile(file);
}
