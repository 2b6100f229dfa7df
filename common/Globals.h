// Program-wide accessors: the main window and the document that every part of
// the program reaches, and the application values that the model reads when
// it makes new objects. The application sets them at start-up; while they are
// not set (tests, or before the main window exists) the accessors answer null
// or the defaults below, and callers check for null.
#pragma once

#include "platform/String.h"
#include "platform/WinTypes.h"

class CMainFrame;
class CZivDoc;
class CZivMovieHolder;

// The main window, or null before it exists.
CMainFrame* QxGetMainFrame();
void QxSetMainFrame(CMainFrame* pMainFrame);

// The document of the main window (CMainFrame::GetDocument), or null. Setting
// it also makes it the project the model works on (app/ZivModelHost.cpp).
CZivDoc* QxGetDocument();
void QxSetDocument(CZivDoc* pDoc);

// The state of the main window that the movie model reads. The main window
// keeps it up to date; without a main window it keeps these neutral values
// (first frame current, no special mode).
struct QxMainWindowState
{
    int nCurrentKeyFrame = 0;      // index of the current key frame in the edited movie
    BOOL bPointEditMode = 0;       // points rather than shapes are selected
    BOOL bBonesMode = 0;           // the Create bones mode is on
    BOOL bRotationJointMode = 0;   // the Identify rotation joint mode is on
    BOOL bPlaying = 0;             // the movie plays in the canvas
    BOOL bEditingButtonMovie = 0;  // a button's state movie is being edited
    CZivMovieHolder* pEditedButtonHolder = nullptr;   // the holder of that button
    int nOriginX = 0;              // the stage origin in window pixels
    int nOriginY = 0;
    float fZoom = 1.0f;            // the canvas zoom
    int nClipOffsetX = 0;          // the two offsets of a clip's timeline
    int nClipOffsetY = 0;
    // The selection scope while no main window exists to ask: 0 this frame,
    // 1 all frames, 2 this frame to the first, 3 this frame to the last.
    int nSelectionScope = 0;
    // The transform of the single selected symbol instance, reported by the
    // current key frame for the transform panel: the has-symbol flag and the
    // instance's x scale, y scale and two rotate-skews (all 0 without one).
    BOOL bHasSelectedSymbol = 0;
    float fSymbolMatrix[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    // Non-zero while an export runs: the handle drags that resize shapes
    // directly leave them unchanged.
    int nEditBlock = 0;
};
QxMainWindowState& QxMainWindow();

// Application values read by the model. The application object copies its
// preferences here at start-up; the defaults are the preferences' defaults.
struct QxAppSettings
{
    int nTweenUnit = 1;            // tween unit of new key frames
    int nMovieWidth = 550;         // stage size of a new document
    int nMovieHeight = 300;
    int nFrameRate = 16;           // frame rate of a new document
    int nDefaultTweens = 6;        // tween frames of a new key frame in a new document
    int nSkillLevel = 33096;       // command id of the chosen skill level
    BOOL bVersion9Movies = 0;      // new documents target SWF version 9
    BOOL bVersion10Movies = 0;     // new documents target SWF version 10
    CString strWorkFolder;         // folder offered to exports and previews
    BOOL bFlatObjectTree = 0;      // the objects tree lists every clip at the top level
    BOOL bHideUrlSecurityWarning = 0;  // "Don't display again" of the web-page security warning
};
QxAppSettings& QxApp();

// The application object's values that the shared controls and dialogs read
// at the moment they need them (the preferences change them while the
// program runs). The application object answers them; QxAppValues() is null
// while there is none, and the callers then take the defaults.
class CAppValues
{
public:
    virtual ~CAppValues() = default;
    // The control library of version 6 is there: 32-bit image lists.
    virtual BOOL UsesCommonControls6() const = 0;
    // The scale of the palettes' and panels' fonts (130 the plain size).
    virtual double PaletteFontScale() const = 0;
    // The folder the program's files are installed in (may be empty).
    virtual CString ProgramFolder() const = 0;
    // The interface font: its face, point size and character set.
    virtual CString UiFontName() const = 0;
    virtual int UiFontSize() const = 0;
    virtual BYTE UiFontCharSet() const = 0;
    // The chosen skill level is one whose movies are HTML5 pages.
    virtual BOOL AtHtml5Level() const = 0;
    // The welcome window shows its "Animation missing?" line.
    virtual BOOL ShowAnimationHint() const = 0;
    // The class-path settings of the ActionScript class search; FALSE when
    // the application has none to search.
    virtual BOOL GetClassPathValues(struct CClassPathValues& values) const
    {
        (void)values;
        return FALSE;
    }
    // An expanded compressed project also leaves a plain copy for the
    // author to read (the option file's "MakeAsciiZiv").
    virtual BOOL KeepsPlainProjectCopy() const = 0;
};
const CAppValues* QxAppValues();

// The skill level of jQuery Mobile page sets; its scenes are called pages.
constexpr int QX_SKILL_HTML5_JQUERY = 6213;
// The skill level of HTML5 key-frame animations.
constexpr int QX_SKILL_HTML5_KEYFRAMES = 6196;

// The two skill levels whose movies are HTML5 pages (HTML5 key frames and
// jQuery Mobile): what their menus, palettes and dialogs leave out.
inline bool QxIsHtml5Level(int nSkillLevel)
{
    return nSkillLevel == QX_SKILL_HTML5_KEYFRAMES || nSkillLevel == QX_SKILL_HTML5_JQUERY;
}
