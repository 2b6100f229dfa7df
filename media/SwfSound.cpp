#include "media/SwfSound.h"

#include "common/RunReport.h"
#include "file/ZivTagStream.h"
#include "model/ModelHost.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"
#include "platform/SafeFile.h"
#include "platform/WaveOut.h"
#include "swf/ExportSwf.h"

#include <fstream>

IMPLEMENT_DYNAMIC(CSwfSound, CObject)

namespace {
// The sound and bitmap writers take their places in the export when the
// program starts: the sound assets are always part of it.
[[maybe_unused]] const bool g_bMediaExportHooks = (QxInstallMediaExportHooks(), true);
} // namespace

CString CSwfSound::GetDisplayName() const
{
    const int slash = m_strFileName.ReverseFind('/');
    const int backslash = m_strFileName.ReverseFind('\\');
    const int cut = slash > backslash ? slash : backslash;
    return cut < 0 ? m_strFileName : m_strFileName.Mid(cut + 1);
}

BOOL CSwfSound::IsExported(BOOL bAS3) const
{
    if (bAS3)
        return !m_ClassName.IsEmpty() && m_bExport;
    return !m_LinkageName.IsEmpty();
}

CSwfSound* CSwfSound::CloneInto(CZivMovie* pMovie) const
{
    CSwfSound* pCopy = Clone();
    if (pCopy && pMovie)
        pMovie->AddSound(pCopy);
    return pCopy;
}

void CSwfSound::StopPlayback()
{
    CWaveOut::Stop();
}

void CSwfSound::CopyInto(CSwfSound& copy) const
{
    copy.m_strFileName = m_strFileName;
    copy.m_strName = m_strName;
    copy.SetMissing(IsMissing());
    copy.m_bUsed = m_bUsed;
    copy.m_nExportId = m_nExportId;
    copy.m_nSampleRate = m_nSampleRate;
    copy.m_fDuration = m_fDuration;
}

BOOL CSwfSound::LocateFile(CZivProjectFile* pDoc)
{
    const CZivProject* pProject = QxProjectOf(pDoc);
    if (!pProject)
        return !IsMissing();
    CString absolute = m_strFileName;
    pProject->MakeAbsolutePath(absolute);
    CString found;
    if (SafeFile::Exists(absolute) && !m_strFileName.IsEmpty())
        found = absolute;
    else if (m_strFileName.IsEmpty() || !QxModelHost().LocateMissingSoundFile(pDoc, m_strFileName, found)) {
        SetMissing(1);
        return 0;
    }
    if (found != absolute)
        m_strFileName = found;
    // A WAV file is read by the program itself: it must open, not only exist.
    if (!CanStream() && !IsOgg()) {
        SafeFile::CInputFile probe;
        if (!probe.Open(found)) {
            QxRunReport().Tell(CString("Can't read sound file - ") + found, MB_OK, ReportSeverity::kError, found);
            SetMissing(1);
            return 0;
        }
    }
    SetMissing(0);
    return 1;
}

BOOL CSwfSound::WriteRecord(ZivOutStream& out, LPCTSTR tag, LPCTSTR className) const
{
    if (m_nCheck != 1) {
        out.Context().WriteBugReport(CString("bad ") + className + " pointer");
        return 0;
    }
    out.Line(tag);
    out.Item("$n$", m_strName);
    out.Item("$fi$", m_strFileName);
    out.Item("$lk$", m_LinkageName);
    out.Item("$cl$", m_ClassName);
    out.Item("$bc$", m_BaseClass);
    out.Item("$ex$", m_bExport ? 1 : 0);
    return out.Good() ? 1 : 0;
}

BOOL CSwfSound::Read(ZivInStream& in, CZivProjectFile* pDoc, char* line)
{
    (void)pDoc;
    ZivRecordContext& ctx = in.Context();
    ctx.m_LoadingClass = "CSwfSound";
    // Texts take up to 2,560 characters; the flag a short line.
    constexpr int kTextLimit = kZivTextLimit + 1;
    if (!in.ExpectTag(line, "$n$", "$name$"))
        return 0;
    m_strName = in.ReadText(line, kTextLimit);
    if (!in.ExpectTag(line, "$fi$", "$file$"))
        return 0;
    m_strFileName = in.ReadText(line, kTextLimit);
    if (in.Version() >= 54) {
        if (!in.ExpectTag(line, "$lk$"))
            return 0;
        m_LinkageName = in.ReadText(line, kTextLimit);
    }
    return in.ReadExportClass(line, kTextLimit, m_ClassName, m_BaseClass, m_bExport);
}

void CSwfSound::WriteHtml5FrameSound(const CString& timeline, const CString& variable, int position, CString& out)
{
    CString line;
    line.Format("%s.sound({at:%d, id:\"%s\"});\r\n", static_cast<LPCTSTR>(timeline), position,
                static_cast<LPCTSTR>(variable));
    out += line;
}

void CSwfSound::WriteHtml5ButtonSound(const CString& button, const CString& variable, const CString& state,
                                      BOOL bOwnRuntime, CString& out)
{
    if (bOwnRuntime)
    {
        if (state != "down")
            return;
        out += button + ".action = function(){\r\n";
        out += "  var " + variable + " = document.getElementById(\"" + variable + "\");\r\n";
        out += "  " + variable + ".play();\r\n";
        out += "};\r\n";
        return;
    }
    out += button + ".sound({mouse:\"" + state + "\", id:\"" + variable + "\"});\r\n";
}
