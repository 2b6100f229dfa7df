/*
 * Starts outside programs through QProcess in four ways: with a handle and no waiting for the end,
 * blocking until the end, with the end reported from the event loop, and bounded with the output
 * collected. A handle is the address of a record, kept in one shared set while it is open, and the
 * record goes after both the closing of the handle and the end of the process. CProcessWatch and
 * CProcessRun report through queued Qt calls tied to an object they own, so destroying that object
 * cancels the report. The first three ways share PrepareProcess, while QxRunTool sets up its own
 * pipes and limits.
 */
#include "platform/Process.h"

#include "platform/SystemPath.h"
#include "platform/WndQt.h"

#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QElapsedTimer>
#include <QStringList>

#include <sys/resource.h>

#include <set>

namespace {

// The record behind a process handle. It lives while the handle is open or
// the process runs, whichever is longer.
struct QxProcessRecord
{
    QProcess* pProcess = nullptr; // owned
    bool bHandleOpen = true;
    // Set by the finished signal. It is kept after the end so that QxProcessHasEnded and a late
    // Watch can still ask.
    bool bEnded = false;
};

// Holds only records whose handle is open; a process started without pInfo never enters it. No
// lock guards the set, so the handle functions belong on one thread.
std::set<QxProcessRecord*>& OpenRecords()
{
    static std::set<QxProcessRecord*> records;
    return records;
}

// The pointer is looked up before anything reads through it, so a null handle or one already
// closed gives null.
QxProcessRecord* RecordOf(HANDLE hProcess)
{
    auto* pRecord = static_cast<QxProcessRecord*>(hProcess);
    return OpenRecords().count(pRecord) ? pRecord : nullptr;
}

// bFromProcess: called from the process's own signal, which must return
// before the process object goes.
void DeleteRecordWhenDone(QxProcessRecord* pRecord, bool bFromProcess)
{
    // Called both when the handle is closed and when the process ends. Whichever comes second
    // finds both conditions met and frees the record.
    if (pRecord->bHandleOpen || !pRecord->bEnded)
        return;
    if (bFromProcess)
        pRecord->pProcess->deleteLater();
    else
        delete pRecord->pProcess;
    delete pRecord;
}

// The program and its arguments, with its output discarded and its input
// empty.
void PrepareProcess(QProcess& process, const CString& program, const std::vector<CString>& arguments)
{
    QStringList list;
    for (const CString& argument : arguments)
        list << QxToQString(argument);
    // Only the program path is converted by ToSystem; the arguments go to the program as given.
    process.setProgram(QxToQString(SystemPath::ToSystem(program)));
    process.setArguments(list);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
}

} // namespace

// With a null pInfo the program still runs, and its record is freed by the finished signal alone.
BOOL QxCreateProcess(const CString& program, const std::vector<CString>& arguments, PROCESS_INFORMATION* pInfo)
{
    if (pInfo)
        *pInfo = PROCESS_INFORMATION{};
    if (program.IsEmpty())
        return FALSE;
    auto* pProcess = new QProcess;
    PrepareProcess(*pProcess, program, arguments);
    pProcess->start(QIODevice::NotOpen);
    // No record exists yet, so a failed start has only the process object to free.
    if (!pProcess->waitForStarted()) {
        delete pProcess;
        return FALSE;
    }
    auto* pRecord = new QxProcessRecord;
    pRecord->pProcess = pProcess;
    // Without a record to hand the handle to, nobody could close it.
    pRecord->bHandleOpen = pInfo != nullptr;
    if (pInfo)
        OpenRecords().insert(pRecord);
    // This handler is connected before any watch can be, so bEnded is already set when a watch
    // hears of the end. Until the signal comes the record must stay, even if the handle has been
    // closed.
    QObject::connect(pProcess, &QProcess::finished, pProcess, [pRecord] {
        pRecord->bEnded = true;
        DeleteRecordWhenDone(pRecord, true);
    });
    if (pInfo) {
        pInfo->hProcess = pRecord;
        pInfo->dwProcessId = static_cast<DWORD>(pProcess->processId());
    }
    return TRUE;
}

BOOL QxRunProcess(const CString& program, const std::vector<CString>& arguments, int* pExitCode, CString* pError)
{
    // Set before the first check, so every failure leaves -1 here.
    if (pExitCode)
        *pExitCode = -1;
    if (pError)
        pError->Empty();
    if (program.IsEmpty()) {
        if (pError)
            *pError = "No program was given.";
        return FALSE;
    }
    QProcess process;
    PrepareProcess(process, program, arguments);
    process.start(QIODevice::NotOpen);
    if (!process.waitForStarted(-1)) {
        if (pError)
            *pError = QxFromQString(process.errorString());
        return FALSE;
    }
    process.waitForFinished(-1);
    // A program that exits with 3 gives TRUE and 3; one that crashes gives TRUE and -1. FALSE is
    // kept for a program that did not start.
    if (pExitCode)
        *pExitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return TRUE;
}

BOOL CloseHandle(HANDLE hObject)
{
    QxProcessRecord* pRecord = RecordOf(hObject);
    if (!pRecord)
        return FALSE;
    // Taken out of the set before the record may be deleted, so a second close of the same handle
    // answers FALSE. If the process still runs, the record stays until its finished signal.
    OpenRecords().erase(pRecord);
    pRecord->bHandleOpen = false;
    DeleteRecordWhenDone(pRecord, false);
    return TRUE;
}

// FALSE means either still running or not an open handle. The flag changes when Qt delivers the
// finished signal, not at the instant the process exits.
BOOL QxProcessHasEnded(HANDLE hProcess)
{
    QxProcessRecord* pRecord = RecordOf(hProcess);
    return pRecord && pRecord->bEnded ? TRUE : FALSE;
}

CProcessWatch::CProcessWatch() = default;

// Defined here because the unique_ptr needs the complete QObject to delete it, and the header only
// declares that class.
CProcessWatch::~CProcessWatch() = default;

void CProcessWatch::Stop()
{
    // Connections and queued calls made with the context die with it.
    m_pContext.reset();
}

BOOL CProcessWatch::Watch(HANDLE hProcess, std::function<void()> fnEnded)
{
    // The earlier watch ends even when the new handle turns out not to be open.
    Stop();
    QxProcessRecord* pRecord = RecordOf(hProcess);
    if (!pRecord)
        return FALSE;
    m_pContext = std::make_unique<QObject>();
    QObject* pContext = m_pContext.get();
    // Shared, so that copies of the lambda made by Qt refer to one function object. It is called
    // without a check, so fnEnded must not be empty.
    auto fn = std::make_shared<std::function<void()>>(std::move(fnEnded));
    // The finished signal has already gone by and will not come again, so the call is posted
    // instead. Being queued, it never runs inside Watch itself.
    if (pRecord->bEnded) {
        QMetaObject::invokeMethod(pContext, [fn] { (*fn)(); }, Qt::QueuedConnection);
        return TRUE;
    }
    // Queued, so fnEnded runs after the signal has returned and may call CloseHandle, which
    // deletes the process object at once. Closing the handle earlier does not end the watch, since
    // the process object lives until the process ends.
    QObject::connect(pRecord->pProcess, &QProcess::finished, pContext, [fn] { (*fn)(); }, Qt::QueuedConnection);
    return TRUE;
}

CProcessRun::CProcessRun() = default;

CProcessRun::~CProcessRun()
{
    Cancel();
}

// Turns false when the process has ended, which can be shortly before the queued fnEnded runs.
BOOL CProcessRun::IsRunning() const
{
    return m_pProcess && m_pProcess->state() != QProcess::NotRunning;
}

BOOL CProcessRun::Start(const CString& program, const std::vector<CString>& arguments,
                        const CString& workingFolder, std::function<void(int nExitCode)> fnEnded, CString* pError)
{
    if (pError)
        pError->Empty();
    if (IsRunning()) {
        if (pError)
            *pError = "The tool is still running.";
        return FALSE;
    }
    if (program.IsEmpty()) {
        if (pError)
            *pError = "No program was given.";
        return FALSE;
    }
    m_pProcess = std::make_unique<QProcess>();
    QProcess* pProcess = m_pProcess.get();
    PrepareProcess(*pProcess, program, arguments);
    const bool bInput = !m_input.empty();
    // Undoes the null device set by PrepareProcess; otherwise there would be no pipe to write the
    // input to.
    if (bInput)
        pProcess->setStandardInputFile(QString());
    if (!workingFolder.IsEmpty())
        pProcess->setWorkingDirectory(QxToQString(SystemPath::ToSystem(workingFolder)));
    pProcess->start(bInput ? QIODevice::WriteOnly : QIODevice::NotOpen);
    if (!pProcess->waitForStarted(-1)) {
        if (pError)
            *pError = QxFromQString(pProcess->errorString());
        // The error text is read before this, as it belongs to the process object.
        m_pProcess.reset();
        WipeInput();
        return FALSE;
    }
    if (bInput) {
        // A line fits the pipe: the write ends at once, read or not.
        pProcess->write(m_input.data(), static_cast<qint64>(m_input.size()));
        pProcess->waitForBytesWritten(-1);
        // Gives the tool the end of its input, so one that reads to the end does not wait for
        // more.
        pProcess->closeWriteChannel();
        WipeInput();
    }
    auto fn = std::make_shared<std::function<void(int)>>(std::move(fnEnded));
    // The process is its own receiver, so deleting it drops a call still in the queue. The
    // captured this stays valid because the destructor goes through Cancel.
    QObject::connect(
        pProcess, &QProcess::finished, pProcess,
        [this, fn](int nExitCode, QProcess::ExitStatus status) {
            // The process object goes once its signal is done; the run is
            // over before the owner hears of it, so it may start another.
            m_pProcess.release()->deleteLater();
            if (*fn)
                (*fn)(status == QProcess::NormalExit ? nExitCode : -1);
        },
        Qt::QueuedConnection);
    return TRUE;
}

void CProcessRun::SetInput(const CString& text)
{
    WipeInput();
    // No line end is added; a tool that reads a line needs it in the text. An empty text leaves
    // the next Start with the null device as input.
    m_input.assign(text.GetString(), static_cast<size_t>(text.GetLength()));
}

void CProcessRun::WipeInput()
{
    // Overwritten through a volatile pointer, so the stores are not left
    // out as dead.
    volatile char* p = m_input.data();
    for (size_t i = 0; i < m_input.size(); ++i)
        p[i] = 0;
    m_input.clear();
}

void CProcessRun::Cancel()
{
    if (!m_pProcess)
        return;
    // No end is reported for a run that was stopped.
    QObject::disconnect(m_pProcess.get(), &QProcess::finished, nullptr, nullptr);
    if (m_pProcess->state() != QProcess::NotRunning) {
        m_pProcess->kill();
        m_pProcess->waitForFinished(-1);
    }
    // Also drops an end that was queued but not yet delivered, as Qt removes the posted events of
    // a deleted object.
    m_pProcess.reset();
}


void QxRunTool(const CString& program, const std::vector<CString>& arguments, const std::string& input,
               const QxToolLimits& limits, QxToolResult& result)
{
    result = QxToolResult();
    QProcess process;
    QStringList args;
    for (const CString& a : arguments)
        args << QString::fromStdString(a.str());
    const size_t nMaxMemory = limits.nMaxMemory;
    // One second above the whole seconds of the time limit: 10000 ms gives a soft limit of 11 CPU
    // seconds and a hard one of 12. A tool busy on one core thus meets the elapsed-time check
    // first.
    const int nSeconds = limits.nMilliseconds / 1000 + 1;
    // Runs in the child before the tool is loaded, so the limits bind the tool and not this
    // program. Only calls allowed between fork and exec belong here.
    process.setChildProcessModifier([nMaxMemory, nSeconds] {
        if (nMaxMemory > 0) {
            const rlimit memory{static_cast<rlim_t>(nMaxMemory), static_cast<rlim_t>(nMaxMemory)};
            setrlimit(RLIMIT_AS, &memory);
        }
        const rlimit cpu{static_cast<rlim_t>(nSeconds), static_cast<rlim_t>(nSeconds + 1)};
        setrlimit(RLIMIT_CPU, &cpu);
        const rlimit files{0, 0};   // it writes no file of its own
        // This limit covers files, not pipes, so the tool's output still arrives.
        setrlimit(RLIMIT_FSIZE, &files);
    });
    process.start(QString::fromStdString(program.str()), args, QIODevice::ReadWrite);
    if (!process.waitForStarted(5000)) {
        result.error = process.errorString().toStdString().c_str();
        return;
    }
    result.bStarted = true;
    // Only buffers the input; the waits below push it out while output is read, and the channel
    // closes after the last byte.
    process.write(input.data(), static_cast<qint64>(input.size()));
    process.closeWriteChannel();
    std::string errors;
    QElapsedTimer timer;
    timer.start();
    // Error output is read even when it is no longer kept, so it cannot fill the pipe and stall
    // the tool. The size is tested before appending: 65000 bytes held plus a chunk of 4000 gives
    // 69000.
    const auto take = [&] {
        const QByteArray out = process.readAllStandardOutput();
        const QByteArray err = process.readAllStandardError();
        result.output.append(out.constData(), static_cast<size_t>(out.size()));
        if (errors.size() < 65536)
            errors.append(err.constData(), static_cast<size_t>(err.size()));
    };
    while (process.state() != QProcess::NotRunning) {
        // Waits at most 50 ms, so the time limit is checked even for a silent tool.
        process.waitForReadyRead(50);
        take();
        if (result.output.size() > limits.nMaxOutput) {
            result.bOutputCut = true;
            break;
        }
        if (timer.elapsed() > limits.nMilliseconds) {
            result.bTimedOut = true;
            break;
        }
    }
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(5000);
    }
    take();
    // Cut before the errors are appended, so the combined text may be longer than nMaxOutput.
    if (result.output.size() > limits.nMaxOutput)
        result.output.resize(limits.nMaxOutput);
    // A tool killed by the system for its CPU time counts as crashed: nExitCode stays -1 with
    // bTimedOut false.
    if (!result.bTimedOut && !result.bOutputCut && process.exitStatus() == QProcess::NormalExit)
        result.nExitCode = process.exitCode();
    result.output += errors;
}
