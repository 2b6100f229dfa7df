// The ActionScript 3 constant-pool indexes of the SWF writers: the first
// pass adds, the writing pass looks up; the ABC encodings of CExportSwf0.
#include "swf/ExportSwf.h"

#include "app/ZivDoc.h"
#include "platform/MessageBox.h"
#include "script/abc/AbcEncoding.h"
#include "script/abc/AbcPools.h"

#include <vector>

CAbcConstantPools* CExportSwf::GetAbcPools() const
{
    if (m_pAbcPools)
        return m_pAbcPools;
    return m_pDoc ? &m_pDoc->GetAbcPools() : nullptr;
}

void CExportSwf::ReportAbcFault(const CString& text)
{
    if (m_strAbcError.IsEmpty()) {
        m_strAbcError = text;
        AfxMessageBox(text);
    }
    SetFailed();
}

namespace {

CString AbcQuoteName(const CString& ns, const CString& name)
{
    return ns.IsEmpty() ? "the name \"" + name + "\"" : "the name \"" + ns + ":" + name + "\"";
}

// The index of one value: no pools is a fault in either pass; the first
// pass adds (add), the writing pass finds (find, -1 when absent) and reports
// a value that is missing, named by describe() (made only then).
template <class Add, class Find, class Describe>
int AbcPoolIndex(CExportSwf& writer, Add add, Find find, Describe describe)
{
    CAbcConstantPools* pPools = writer.GetAbcPools();
    if (!pPools) {
        writer.ReportAbcFault("The ActionScript 3 code could not be written: the export has no constant pools.");
        return 0;
    }
    if (writer.IsFirstPass())
        return add(*pPools);
    const int index = find(*pPools);
    if (index >= 0)
        return index;
    writer.ReportAbcFault("The ActionScript 3 code could not be written: " + describe() +
                          " was not collected into the constant pools.");
    return 0;
}

} // namespace

int CExportSwf::GetIntIndex(int value)
{
    return AbcPoolIndex(
        *this, [&](CAbcConstantPools& p) { return p.AddInt(value); },
        [&](CAbcConstantPools& p) { return p.FindInt(value); },
        [&] {
            CString what;
            what.Format("the integer %d", value);
            return what;
        });
}

int CExportSwf::GetUintIndex(DWORD value)
{
    return AbcPoolIndex(
        *this, [&](CAbcConstantPools& p) { return p.AddUint(value); },
        [&](CAbcConstantPools& p) { return p.FindUint(value); },
        [&] {
            CString what;
            what.Format("the unsigned integer %u", static_cast<unsigned>(value));
            return what;
        });
}

int CExportSwf::GetDoubleIndex(double value)
{
    return AbcPoolIndex(
        *this, [&](CAbcConstantPools& p) { return p.AddDouble(value); },
        [&](CAbcConstantPools& p) { return p.FindDouble(value); },
        [&] {
            CString what;
            what.Format("the number %.17g", value);
            return what;
        });
}

int CExportSwf::GetStringIndex(const CString& text, BOOL bLiteral)
{
    return AbcPoolIndex(
        *this, [&](CAbcConstantPools& p) { return p.AddString(text, bLiteral); },
        [&](CAbcConstantPools& p) { return p.FindString(text, bLiteral); },
        [&] { return "the string \"" + text + "\""; });
}

int CExportSwf::GetNamespaceIndex(const CString& name, int kind)
{
    return AbcPoolIndex(
        *this, [&](CAbcConstantPools& p) { return p.AddNamespace(name, kind); },
        [&](CAbcConstantPools& p) { return p.FindNamespace(name, kind); },
        [&] {
            CString what;
            what.Format("the namespace \"%s\" of kind %d", name.GetString(), kind);
            return what;
        });
}

int CExportSwf::GetMultinameIndex(const CString& ns, int nsKind, const CString& name, int kind, int nssetIndex)
{
    return AbcPoolIndex(
        *this, [&](CAbcConstantPools& p) { return p.AddName(ns, nsKind, name, kind, nssetIndex); },
        [&](CAbcConstantPools& p) { return p.FindName(ns, nsKind, name, kind, nssetIndex); },
        [&] { return AbcQuoteName(ns, name); });
}

int CExportSwf::GetTypeNameIndex(const CString& ns, int nsKind, const CString& name, int kind,
                                 const CStringArray& argPackages, const CStringArray& argNames)
{
    return AbcPoolIndex(
        *this, [&](CAbcConstantPools& p) { return p.AddTypeName(ns, nsKind, name, kind, argPackages, argNames); },
        [&](CAbcConstantPools& p) { return p.FindTypeName(ns, nsKind, name, kind, argPackages, argNames); },
        [&] { return AbcQuoteName(ns, name); });
}

namespace {

int AbcRecordIndex(CExportSwf& writer, CAbcConstantPools::RecordList list, CObject* pRecord, const char* what)
{
    return AbcPoolIndex(
        writer, [&](CAbcConstantPools& p) { return p.AddRecord(list, pRecord); },
        [&](CAbcConstantPools& p) { return p.FindRecord(list, pRecord); }, [&] { return CString(what); });
}

} // namespace

int CExportSwf::GetMethodIndex(CObject* pMethod)
{
    return AbcRecordIndex(*this, CAbcConstantPools::kMethods, pMethod, "a method");
}

int CExportSwf::GetClassIndex(CObject* pClass)
{
    return AbcRecordIndex(*this, CAbcConstantPools::kClasses, pClass, "a class");
}

int CExportSwf::GetInstanceIndex(CObject* pInstance)
{
    return AbcRecordIndex(*this, CAbcConstantPools::kInstances, pInstance, "a class instance");
}

int CExportSwf::GetScriptIndex(CObject* pScript)
{
    return AbcRecordIndex(*this, CAbcConstantPools::kScripts, pScript, "a script");
}

// ---------------------------------------------------------------------------
// CExportSwf0: the encodings at the write position

void CExportSwf0::WriteU30(DWORD value)
{
    std::vector<BYTE> bytes;
    QxAbcAppendU30(bytes, value);
    for (const BYTE b : bytes)
        WriteU8(b);
}

void CExportSwf0::WriteS24(int value)
{
    std::vector<BYTE> bytes;
    QxAbcAppendS24(bytes, value);
    for (const BYTE b : bytes)
        WriteU8(b);
}
