// The move of a movie to ActionScript 3 with a copy of the project kept
// first, so that the object actions it takes out are never lost.
#include "app/DocMovieCommands.h"

#include "app/RemovedCodeDlg.h"
#include "app/ZivDoc.h"
#include "common/RunReport.h"
#include "components/MovieComponentVersions.h"
#include "platform/SafeFile.h"
#include "platform/SystemPath.h"

#include <algorithm>

namespace {

constexpr const char* kCopyPrefix = "VersionChange_";

// The copy's path beside the project's file; empty for a project never saved.
CString CopyPathFor(const CString& project)
{
    if (project.IsEmpty())
        return CString();
    const int cut = std::max(project.ReverseFind('/'), project.ReverseFind('\\'));
    return project.Left(cut + 1) + kCopyPrefix + project.Mid(cut + 1);
}

// Keeps the copy; FALSE when it could not be written.
BOOL KeepProjectCopy(CZivDoc& doc, const CString& copy)
{
    const CString project = doc.GetPathName();
    if (!doc.IsModified() && SystemPath::TargetExists(project))
        return SafeFile::Copy(project, copy) ? TRUE : FALSE;
    // Written as an automatic save writes: the project keeps its name, its
    // script name and its modified mark.
    const BOOL bModified = doc.IsModified();
    const CString scriptName = doc.m_ScriptName;
    doc.SetModifiedFlag(TRUE);
    CRunReport report;
    int written = 0;
    {
        CRunScope scope(report);
        written = doc.OnSave(copy, 1);
    }
    doc.m_ScriptName = scriptName;
    doc.SetModifiedFlag(bModified);
    return written != 0 && SystemPath::TargetExists(copy);
}

} // namespace

CString QxRemoveAS1CodeAfterBackup(CZivDoc& doc)
{
    doc.BackupBeforeVersionChange();
    CString copy = CopyPathFor(doc.GetPathName());
    if (!copy.IsEmpty() && !KeepProjectCopy(doc, copy))
        copy.Empty();
    CString report;
    doc.RemoveAS1Code(doc.GetMainMovie(), report, 9);
    // The components of the earlier versions become class components.
    QxConvertMovieComponents(doc, 8, 9);
    if (report.IsEmpty())
        return copy;
    if (!copy.IsEmpty())
        report += "\r\n\r\nA copy of the project as it was before the change is kept in \"" + copy + "\".";
    else
        report += "\r\n\r\nThe project has not been saved, so no copy of it was kept: copy the code above to "
                  "keep it.";
    CRemovedAS1Code removed(report, nullptr);
    removed.DoModal();
    return copy;
}
