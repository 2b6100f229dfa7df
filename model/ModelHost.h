// CModelHost: what the movie model, the project file, the text objects and
// the script compiler ask of the program around them: the refreshes of the
// window's panels, the canvas and its overlays, the progress of long work.
// The window installs its own host when it makes the document; without one
// (a test, a tool, an export run on its own) the defaults below do nothing
// and answer as a program without a window would.
#pragma once

#include "platform/String.h"
#include "platform/WinTypes.h"

class CShapeFont;
class CZivDoc;
class CZivProject;
struct LOGFONT;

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
    // The face and the character set of the program's own texts (name
    // labels, the outlines of characters the chosen font lacks).
    virtual CString GetUiFontName() const { return "Arial"; }
    virtual int GetUiFontCharSet() const { return 0; }
    // Makes the glyphs of an instance-name label in the label font (library
    // mode: they stay in the font), as the text tool of the document's main
    // window does, which also notes a substituted face or an unreadable
    // outline in the status bar. FALSE when no glyphs could be made. (The
    // default, beside the label painting in view/paint/NameLabel.cpp, makes
    // them in the label font alone.)
    virtual BOOL CreateLabelGlyphs(CZivDoc* pDoc, LOGFONT& logFont, CShapeFont* pFont, const CString& text);
    // The font library's "Add Font": the author chooses the face of a new
    // library font in the window's dialog, and the font comes with the
    // glyphs of every character of its character set. Null when cancelled,
    // and without a window.
    virtual CShapeFont* ChooseLibraryFont() { return nullptr; }

    // --- scripts and export
};

// The installed host, or one whose answers are the defaults above.
CModelHost& QxModelHost();
void QxSetModelHost(CModelHost* pHost);
