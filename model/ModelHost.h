// CModelHost: what the movie model, the project file, the text objects and
// the script compiler ask of the program around them: the refreshes of the
// window's panels, the canvas and its overlays, the progress of long work.
// The window installs its own host when it makes the document; without one
// (a test, a tool, an export run on its own) the defaults below do nothing
// and answer as a program without a window would.
#pragma once

#include "platform/Geometry.h"
#include "platform/String.h"
#include "platform/WinTypes.h"

class CBitmap;
class CZivProject;

class CModelHost
{
public:
    virtual ~CModelHost() = default;

    // --- waiting events and progress
    // Handles the window's waiting events during long work: 1 when the
    // program was asked to quit (never with bIdle).
    virtual int PumpMessages(BOOL bIdle)
    {
        (void)bIdle;
        return 0;
    }
    // Appends the text, with the audit trail, to the bug report of the
    // project's document.
    virtual void WriteBugReport(CZivProject* pProject, const CString& text)
    {
        (void)pProject;
        (void)text;
    }

    // --- panels and lists
    // The project's document is marked changed (or unchanged) for the window.
    virtual void SetModifiedFlag(CZivProject* pProject, BOOL bModified)
    {
        (void)pProject;
        (void)bModified;
    }
    // The timeline after count key frames from first took objects carried
    // on, and the insertion of count new key frames after first.
    virtual void AfterKeyFramesChanged(int first, int count)
    {
        (void)first;
        (void)count;
    }
    virtual void InsertKeyFrames(int first, int count)
    {
        (void)first;
        (void)count;
    }
    // The top-left corner of the canvas selection in stage units, for the
    // properties panel; FALSE without a selection rectangle.
    virtual BOOL GetSelectionStagePosition(double& left, double& top)
    {
        (void)left;
        (void)top;
        return FALSE;
    }

    // --- canvas, overlays and play

    // --- editing state

    // --- text and fonts

    // --- scripts and export

    // --- controls, library and media
    // The main window's strip of shared button images n (1 to 5), or null.
    virtual const CBitmap* SharedButtonImages(int n)
    {
        (void)n;
        return nullptr;
    }
    // The stage's frame on the canvas and the canvas origin (window pixels):
    // FALSE, both left alone, without a main window.
    virtual BOOL GetStageFrame(CRect& rcStage, CPoint& ptOrigin)
    {
        (void)rcStage;
        (void)ptOrigin;
        return FALSE;
    }
    // Makes the key frame the current one of the edited movie, as a click on
    // its cell in the timeline does.
    virtual void SetCurrentKeyFrame(int nFrame) { (void)nFrame; }
    // No object on the main movie's stage has the name as its instance
    // name; TRUE without a document.
    virtual BOOL IsInstanceNameFree(const CString& name)
    {
        (void)name;
        return TRUE;
    }
};

// The installed host, or one whose answers are the defaults above.
CModelHost& QxModelHost();
void QxSetModelHost(CModelHost* pHost);
