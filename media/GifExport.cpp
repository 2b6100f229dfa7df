#include "media/GifExport.h"

#include "common/RunReport.h"
#include "platform/SafeFile.h"

#include <algorithm>
#include <utility>

namespace {

CString GifJoinPath(const CString& folder, const char* name)
{
    if (folder.IsEmpty() || folder.Right(1) == "/" || folder.Right(1) == "\\")
        return folder + name;
    return folder + "/" + name;
}

} // namespace

std::vector<CString> QxGifConvertArguments(const CString& optimisation, int nDelayMs, int nLoops,
                                           const std::vector<CString>& captures, const CString& gifFile)
{
    CString delay, loops;
    delay.Format("%dx100", nDelayMs / 10);
    loops.Format("%d", nLoops);
    std::vector<CString> arguments = {"-layers", optimisation, "-delay", delay};
    arguments.insert(arguments.end(), captures.begin(), captures.end());
    arguments.insert(arguments.end(), {"-loop", loops, gifFile});
    return arguments;
}

CString QxGifOutputFolder(const std::vector<CString>& captures)
{
    if (captures.empty())
        return CString();
    const CString& first = captures.front();
    const int slash = std::max(first.ReverseFind('/'), first.ReverseFind('\\'));
    return slash < 0 ? CString() : first.Left(slash);
}

CString QxGifConverterOf(const CString& folder)
{
    return GifJoinPath(folder, "convert");
}

// ---------------------------------------------------------------------------
// CGifExportRun

CGifExportRun::CGifExportRun(const CString& folder, int nDelayMs, int nLoops, const std::vector<CString>& captures,
                             CRunReport& report)
    : m_folder(folder), m_program(QxGifConverterOf(folder)), m_captures(captures), m_report(report)
{
    static const struct
    {
        const char* optimisation;
        const char* file;
    } kSteps[] = {{"Optimize", "animate_using_optimize.gif"}, {"OptimizePlus", "animate_using_optimizeplus.gif"}};
    const CString output = QxGifOutputFolder(captures);
    for (const auto& step : kSteps) {
        const CString gif = GifJoinPath(output, step.file);
        m_steps.push_back({QxGifConvertArguments(step.optimisation, nDelayMs, nLoops, captures, gif), gif});
    }
}

BOOL CGifExportRun::CanRun()
{
    if (m_captures.empty())
        return FALSE;
    if (m_folder.IsEmpty()) {
        CRunScope scope(m_report);
        QxRunReport().Tell("Choose the folder of ImageMagick, the one that holds convert.", MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    return TRUE;
}

BOOL CGifExportRun::Start(std::function<void(int nStep)> fnStep, std::function<void(BOOL bAllMade)> fnEnded)
{
    m_fnStep = std::move(fnStep);
    m_fnEnded = std::move(fnEnded);
    m_nMade = 0;
    return StartNext();
}

BOOL CGifExportRun::StartNext()
{
    if (AllMade()) {
        if (m_fnEnded)
            m_fnEnded(TRUE);
        return FALSE;
    }
    if (m_fnStep)
        m_fnStep(m_nMade);
    const Step& step = m_steps[static_cast<size_t>(m_nMade)];
    CString error;
    if (!m_process.Start(m_program, step.arguments, QxGifOutputFolder({step.file}),
                         [this](int nExitCode) { Ended(nExitCode); }, &error)) {
        CString text;
        text.Format("Unable to start \"%s\": %s", m_program.GetString(), error.GetString());
        {
            CRunScope scope(m_report);
            QxRunReport().Tell(text, MB_OK | MB_ICONEXCLAMATION, m_program);
        }
        if (m_fnEnded)
            m_fnEnded(FALSE);
        return FALSE;
    }
    return TRUE;
}

void CGifExportRun::Ended(int nExitCode)
{
    const Step& step = m_steps[static_cast<size_t>(m_nMade)];
    if (nExitCode != 0) {
        SafeFile::Remove(step.file);
        CString text;
        text.Format("ImageMagick could not make \"%s\" (exit code %d).", step.file.GetString(), nExitCode);
        {
            CRunScope scope(m_report);
            QxRunReport().Tell(text, MB_OK | MB_ICONEXCLAMATION, step.file);
        }
        if (m_fnEnded)
            m_fnEnded(FALSE);
        return;
    }
    ++m_nMade;
    StartNext();
}

void CGifExportRun::Cancel()
{
    // The file the converter was writing is not a whole GIF.
    if (m_process.IsRunning()) {
        m_process.Cancel();
        if (!AllMade())
            SafeFile::Remove(m_steps[static_cast<size_t>(m_nMade)].file);
    }
}
