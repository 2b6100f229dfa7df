// What the dialogs that show an effect's settings as parameter rows and
// preview it in a browser control have in common: the commands the rows
// post, the help button, the colour and gradient pickers of the rows, the
// delays (preview and resize) and the preview page.
#pragma once

#include "platform/WinTypes.h"

class CWebBrowserCtrl;
class CEffect;
class CGradient;
class CMainFrame;
class CResizingDialog;
class CShapeParent;
class CString;
class CZivMovie;
class ShapeByFrame;
class CWnd;
class CZivApp;
class CZivDoc;

// The commands the parameter rows post when edited.
constexpr UINT kArrayRow = 756, kColourRow = 758, kFontRow = 759, kNumberRow = 760, kTextRow = 761, kTrueRow = 764,
               kFalseRow = 765, kChoiceRow = 829, kIntegerRow = 836, kGradientRow = 997;
// The rows whose edit only changes their value.
inline constexpr UINT kPlainValueRows[] = {kArrayRow, kNumberRow, kTextRow, kTrueRow,
                                           kFalseRow, kChoiceRow, kIntegerRow};

// Strings these dialogs share.
constexpr UINT IDS_HELP_TIP = 2793, IDS_PREVIEW_ENTIRE_MOVIE = 3545, IDS_NOT_WITH_TRANSITIONS = 2820,
               IDS_ADD = 4250, IDS_DELETE = 4252;

// The help button nID of the dialog: the help picture of the main window's
// shared buttons (when there is a main window) and its tip.
void QxSetUpHelpButton(CWnd& dlg, UINT nID, CMainFrame* pMainFrame);

// Starts the window's timer nID again with the period given (its id kept
// in nTimer); says so when the system has no timer left.
void QxRestartTimer(CWnd& wnd, UINT_PTR& nTimer, UINT nID, UINT nPeriod);
// Stops the timer kept in nTimer, if any.
void QxStopTimer(CWnd& wnd, UINT_PTR& nTimer);

// Whether a size message (nSizeCount of them seen before it) is one after
// the dialog's opening: after the two that come with it, or any while the
// dialog is on the screen.
BOOL QxIsSizeAfterOpening(const CWnd& dlg, int nSizeCount);
// A size message of the dialog: the controls follow; after the opening, each
// restarts the half-second resize delay.
void QxParameterDlgSized(CResizingDialog& dlg, WPARAM wParam, LPARAM lParam, int& nSizeCount, UINT_PTR& nResizeTimer,
                         UINT nResizeTimerId);

// The timers of a previewing dialog: the resize delay refreshes the
// browser, the preview delay posts the command that builds the preview.
// Answers FALSE for any other timer.
BOOL QxPreviewDlgTimer(CWnd& dlg, UINT_PTR nIDEvent, UINT_PTR& nResizeTimer, UINT nResizeTimerId,
                       UINT_PTR& nPreviewTimer, UINT nPreviewTimerId, UINT nBuildPreview, CWebBrowserCtrl& browser);

// The dialogs whose one delay (nReplayTimerId, its id kept in nReplayTimer)
// shows the page again after a resize: a size message after the opening, of
// a dialog with a width, restarts the half-second delay.
void QxReplayDlgSized(CResizingDialog& dlg, WPARAM wParam, LPARAM lParam, int& nSizeCount, UINT_PTR& nReplayTimer,
                      UINT nReplayTimerId);
// That delay's timer: stops it and refreshes the browser (without the
// browser engine the desktop's browser opens on Replay alone, so resizing
// opens no windows). Answers FALSE for any other timer.
BOOL QxReplayDlgTimer(CWnd& dlg, UINT_PTR nIDEvent, UINT_PTR& nReplayTimer, UINT nReplayTimerId,
                      CWebBrowserCtrl& browser);
// Replay: the page again in the control; without the browser engine the
// document's preview page is also handed to the desktop's browser, which
// plays it.
void QxReplayPreview(CWebBrowserCtrl& browser, const CZivDoc* pDoc);

// The line a preview of filters shows where its browser cannot draw them,
// and the showing: the dialog's control nNoteID (made hidden) shows once
// the browser's engine says its pages have no WebGL; it stays hidden where
// they have, and without the engine (the desktop's browser plays the page).
LPCTSTR QxNoFiltersInPreviewText();
void QxShowWhereNoFiltersInPreview(CWnd& dlg, CWebBrowserCtrl& browser, UINT nNoteID);

// The start of the commands of the animation libraries and of the insert
// dialogs: none while the movie plays on the canvas (or, with
// bStopWhileBones, while bones are made); otherwise the canvas's pending
// mode is ended, the list windows are closed with bCloseLists, the basic
// skill level replaces the wizards' with bBasicLevel, and the main window is
// answered. A library command (nLibraryCommand, one of the commands of
// File > Insert from Animation Libraries) is also shown on the tool
// palettes' library button, which repeats it: on the advanced palette's
// when that one is open and shows another command, else on the classic
// palette's.
class CMainFrame;
CMainFrame* QxBeginLibraryCommand(CZivDoc& doc, BOOL bStopWhileBones, BOOL bCloseLists, BOOL bBasicLevel,
                                  UINT nLibraryCommand = 0);

// Writes the blank page of the run's preview folder and shows it.
void QxShowBlankPreview(CWebBrowserCtrl& browser, const CZivApp* pApp);
// The offsets that centre the movie in the browser control.
void QxPreviewOffsets(const CZivDoc& doc, CWebBrowserCtrl& browser, int& offX, int& offY);
// Shows the document's preview page just written, letting the events
// through before and after.
void QxShowPreviewPage(CZivDoc& doc, CWebBrowserCtrl& browser);
// The object's state in key frame nCurrent of the movie, else in the first
// key frame that holds it; none when no key frame does.
ShapeByFrame* QxObjectStateIn(const CZivMovie& movie, CShapeParent* pObject, int nCurrent);
// Whether the effect is the "No effect" by-character script.
BOOL QxIsNoEffectScript(const CEffect* e);

// The colour of a colour row's text ("#" and the decimal ARGB).
COLORREF QxColourOfRowText(const CString& text);
// The picker over the row's colour; on OK the chosen colour (opaque) as
// the row's text.
BOOL QxPickRowColour(const CString& current, CMainFrame* pMainFrame, CString& chosen);
// The gradient picker over the gradient given; on OK the chosen stops as a
// gradient row's text: "#" and the decimal ARGB, "|" and the position
// times 10000, one after the other.
BOOL QxPickRowGradient(const CGradient& current, CMainFrame* pMainFrame, CString& chosen);
