// The animated GIF export: ImageMagick's converter makes two GIF files of
// the movie's numbered PNG captures, one with its "Optimize" and one with
// its "OptimizePlus" layer optimisation, beside the captures. The run tells
// what went wrong to the report its caller gives; the options, progress and
// install dialogs are in media/dialogs/GifExportDlgs.h.
#pragma once

#include "platform/Process.h"
#include "platform/String.h"

#include <functional>
#include <vector>

class CRunReport;

// The converter's arguments for one GIF: the layer optimisation, the delay
// in hundredths of a second (whole milliseconds / 10), the captures in the
// order given (no pattern: a file left over in the folder is never taken),
// the loop count (0: endless) and the GIF file.
std::vector<CString> QxGifConvertArguments(const CString& optimisation, int nDelayMs, int nLoops,
                                           const std::vector<CString>& captures, const CString& gifFile);

// The captures' folder: the folder of the first capture.
CString QxGifOutputFolder(const std::vector<CString>& captures);

// The converter of ImageMagick's folder.
CString QxGifConverterOf(const CString& folder);

// One export: "convert" of the folder run twice over the captures, one run
// after the other, making animate_using_optimize.gif and
// animate_using_optimizeplus.gif in the captures' folder. A converter that
// cannot be started, or that ends with an error, is told and ends the
// export, and the file it was writing is deleted (a GIF made before stays).
class CGifExportRun
{
public:
    struct Step
    {
        std::vector<CString> arguments;
        CString file;  // what the step makes
    };

    CGifExportRun(const CString& folder, int nDelayMs, int nLoops, const std::vector<CString>& captures,
                  CRunReport& report);

    // Whether there is anything to run: captures, and the converter's
    // folder (its absence told; never a converter that the search path
    // happens to find).
    BOOL CanRun();

    const std::vector<Step>& Steps() const { return m_steps; }
    int MadeCount() const { return m_nMade; }
    // Whether every step made its file.
    BOOL AllMade() const { return m_nMade == static_cast<int>(m_steps.size()); }

    // Starts the first step: fnStep gets the index of each step before it
    // starts, fnEnded the end of the export (TRUE when every file was made;
    // FALSE after a failure was told), from the event loop once a step
    // runs. FALSE when the export ended at once.
    BOOL Start(std::function<void(int nStep)> fnStep, std::function<void(BOOL bAllMade)> fnEnded);
    BOOL IsRunning() const { return m_process.IsRunning(); }
    // Stops the converter and deletes the file it was writing.
    void Cancel();

private:
    BOOL StartNext();
    void Ended(int nExitCode);

    CString m_folder;
    CString m_program;
    std::vector<CString> m_captures;
    std::vector<Step> m_steps;
    CRunReport& m_report;
    int m_nMade = 0;
    std::function<void(int)> m_fnStep;
    std::function<void(BOOL)> m_fnEnded;
    CProcessRun m_process;
};
