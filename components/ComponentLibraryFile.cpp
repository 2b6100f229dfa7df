#include "components/ComponentLibraryFile.h"
#include "swf/SwfExportRun.h"

#include "actions/ScriptActions.h"
#include "effects/EasingEquations.h"
#include "model/ZivProject.h"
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
    // The library is compiled by a run of its own, for a project of its own
    // set up as a new document's is for export.
    auto pProject = std::make_unique<CZivProject>();
    pProject->m_nSwfVersion = version;
    pProject->m_bScriptConstantPools = TRUE;
    AddStandardEasingEquations(pProject->m_EasingEquations);
    const CSwfExportRun run(*pProject);
    CExportSwf0* pWriter = &run.Writer();
    pWriter->Begin(version);
    std::vector<BYTE> code;
    {
        CScriptContext context = QxMakeScriptContext(*pWriter, pProject.get());
        CScriptContextScope scope(context);
        CSwfActionBuffer buffer(version);
        CActionScriptCompiler compiler(pProject.get());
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
