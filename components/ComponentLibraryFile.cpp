#include "components/ComponentLibraryFile.h"

#include "actions/ScriptActions.h"
#include "app/ZivDoc.h"
#include "script/JSCompiler.h"
#include "script/ScriptContext.h"
#include "script/as12/GenSupport.h"
#include "swf/ExportSwf.h"
#include "swf/SwfActionBuffer.h"

#include <memory>

namespace {

void PutU16(std::vector<BYTE>& out, unsigned value)
{
    out.push_back(static_cast<BYTE>(value & 0xFF));
    out.push_back(static_cast<BYTE>((value >> 8) & 0xFF));
}

void PutU32(std::vector<BYTE>& out, size_t at, size_t value)
{
    for (int i = 0; i < 4; ++i)
        out[at + static_cast<size_t>(i)] = static_cast<BYTE>((value >> (8 * i)) & 0xFF);
}

// The actions of the source compiled as a frame script of the version.
std::vector<BYTE> CompileLibrary(const CString& source, int version, CString& error)
{
    auto pDoc = std::make_unique<CZivDoc>();
    pDoc->m_nSwfVersion = version;
    pDoc->InitDocument();
    CExportSwf0* pWriter = pDoc->GetExportSwf();
    if (!pWriter) {
        error = "no SWF writer";
        return {};
    }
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
    const std::vector<BYTE> code = CompileLibrary(source, version, error);
    if (code.empty())
        return {};
    std::vector<BYTE> file = {'F', 'W', 'S', static_cast<BYTE>(version), 0, 0, 0, 0};
    // The frame rectangle 0..11000 by 0..8000 twips in fields of 15 bits:
    // 5 + 4 * 15 bits, 9 bytes.
    {
        std::vector<bool> bits;
        const auto put = [&bits](unsigned value, int count) {
            for (int i = count - 1; i >= 0; --i)
                bits.push_back(((value >> i) & 1) != 0);
        };
        put(15, 5);
        for (unsigned v : {0u, 11000u, 0u, 8000u})
            put(v, 15);
        bits.resize(72, false);
        for (size_t i = 0; i < bits.size(); i += 8) {
            BYTE b = 0;
            for (size_t j = 0; j < 8; ++j)
                b = static_cast<BYTE>((b << 1) | (bits[i + j] ? 1 : 0));
            file.push_back(b);
        }
    }
    PutU16(file, 12 << 8);   // 12 frames a second, 8.8 fixed
    PutU16(file, 1);         // one frame
    // SetBackgroundColor (9), white.
    PutU16(file, (9 << 6) | 3);
    file.insert(file.end(), {0xFF, 0xFF, 0xFF});
    // DoAction (12) in the long form: the actions and ActionEnd.
    PutU16(file, (12 << 6) | 0x3F);
    const size_t lengthAt = file.size();
    file.insert(file.end(), 4, 0);
    file.insert(file.end(), code.begin(), code.end());
    file.push_back(0);
    PutU32(file, lengthAt, code.size() + 1);
    PutU16(file, 1 << 6);   // ShowFrame
    PutU16(file, 0);        // End
    PutU32(file, 4, file.size());
    return file;
}
