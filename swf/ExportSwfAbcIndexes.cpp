// The SWF writers' side of the ABC module: the module attached for a pass,
// its pool indexes written as U30s, its faults taken over by the writer;
// the ABC encodings of CExportSwf0.
#include "swf/ExportSwf.h"

#include "common/RunReport.h"
#include "script/abc/AbcEncoding.h"
#include "script/as3/AbcModule.h"

#include <vector>

// Every index written here takes the same path: the attached module supplies the number, its fault
// state is taken over, and the number goes out as a U30. A module must therefore be attached
// before the first index is written. Faults do not stop the output: an index is still written
// after one, the first text stays in m_strAbcError, and the writer is marked as failed.
void CExportSwf::SetAbcModule(CAbcModule* pModule)
{
    m_pAbcModule = pModule;
    // The pass starts with the values these two members hold now, so they must be set before the
    // module is attached. Null only detaches.
    if (pModule)
        pModule->BeginPass(m_bFirstPass, m_nVersion);
}

// Null while no module is attached, so callers must check the result.
CAbcConstantPools* CExportSwf::GetAbcPools() const
{
    return m_pAbcModule ? m_pAbcModule->GetAbcPools() : nullptr;
}

void CExportSwf::ReportAbcFault(const CString& text)
{
    // Only the first fault is stored and shown; a later one skips the message but still reaches
    // SetFailed.
    if (m_strAbcError.IsEmpty()) {
        m_strAbcError = text;
        QxRunReport().Tell(text, MB_OK, ReportSeverity::kError);
    }
    SetFailed();
}

void CExportSwf::TakeAbcFault()
{
    // This runs after each index lookup, so a fault surfaces with the very index that met it.
    if (!m_pAbcModule || !m_pAbcModule->HasFailed())
        return;
    // The module has shown its fault; the writer keeps it and fails.
    if (m_strAbcError.IsEmpty())
        m_strAbcError = m_pAbcModule->GetAbcError();
    // Outside the condition above, so the writer fails even when it already holds an earlier text.
    SetFailed();
}

namespace {

constexpr const char* kNoModule = "The ActionScript 3 code could not be written: the export has no constant pools.";

} // namespace

// Each index comes from the module (which adds or looks up as its pass
// does); a writer without a module has no pools, a fault of the writer.
#define QX_WRITE_ABC_INDEX(call)                                                                                       \
    do {                                                                                                               \
        if (!m_pAbcModule) {                                                                                           \
            ReportAbcFault(kNoModule);                                                                                 \
            WriteU30(0);                                                                                               \
            return;                                                                                                    \
        }                                                                                                              \
        const int index = m_pAbcModule->call;                                                                          \
        TakeAbcFault();                                                                                                \
        WriteU30(static_cast<DWORD>(index));                                                                           \
    } while (false)

// The macro is the whole body and returns early without a module, after writing 0 as the index; a
// statement added behind it would be skipped in that case.
void CExportSwf::WriteIntIndex(int value)
{
    QX_WRITE_ABC_INDEX(GetIntIndex(value));
}

void CExportSwf::WriteUintIndex(DWORD value)
{
    QX_WRITE_ABC_INDEX(GetUintIndex(value));
}

void CExportSwf::WriteDoubleIndex(double value)
{
    QX_WRITE_ABC_INDEX(GetDoubleIndex(value));
}

void CExportSwf::WriteStringIndex(const CString& text, BOOL bLiteral)
{
    QX_WRITE_ABC_INDEX(GetStringIndex(text, bLiteral));
}

void CExportSwf::WriteNamespaceIndex(const CString& name, int kind)
{
    QX_WRITE_ABC_INDEX(GetNamespaceIndex(name, kind));
}

void CExportSwf::WriteMultinameIndex(const CString& ns, int nsKind, const CString& name, int kind, int nssetIndex)
{
    QX_WRITE_ABC_INDEX(GetMultinameIndex(ns, nsKind, name, kind, nssetIndex));
}

void CExportSwf::WriteTypeNameIndex(const CString& ns, int nsKind, const CString& name, int kind,
                                    const CStringArray& argPackages, const CStringArray& argNames)
{
    QX_WRITE_ABC_INDEX(GetTypeNameIndex(ns, nsKind, name, kind, argPackages, argNames));
}

// The object is only handed on as the module's lookup key; the writer neither keeps nor deletes
// it.
void CExportSwf::WriteMethodIndex(CObject* pMethod)
{
    QX_WRITE_ABC_INDEX(GetMethodIndex(pMethod));
}

void CExportSwf::WriteClassIndex(CObject* pClass)
{
    QX_WRITE_ABC_INDEX(GetClassIndex(pClass));
}

void CExportSwf::WriteInstanceIndex(CObject* pInstance)
{
    QX_WRITE_ABC_INDEX(GetInstanceIndex(pInstance));
}

void CExportSwf::WriteScriptIndex(CObject* pScript)
{
    QX_WRITE_ABC_INDEX(GetScriptIndex(pScript));
}

#undef QX_WRITE_ABC_INDEX

// ---------------------------------------------------------------------------
// CExportSwf0: the encodings at the write position

void CExportSwf0::WriteU30(DWORD value)
{
    // Seven bits go into each byte, lowest first, with the high bit set while more follow: 300
    // becomes AC 02. The length depends on the value, so an index growing from 127 to 128 shifts
    // everything after it by one byte.
    std::vector<BYTE> bytes;
    QxAbcAppendU30(bytes, value);
    for (const BYTE b : bytes)
        WriteU8(b);
}

void CExportSwf0::WriteS24(int value)
{
    // Three bytes whatever the value, low byte first in two's complement: -2 becomes FE FF FF.
    std::vector<BYTE> bytes;
    QxAbcAppendS24(bytes, value);
    for (const BYTE b : bytes)
        WriteU8(b);
}
