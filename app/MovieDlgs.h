// The movie-wide numbers the author sets in small dialogs: the stage size
// ("Movie Size": width and height of 1 to 2880 pixels, and whether the
// change goes to the right and bottom only) and the frame rate ("Movie
// Speed": 1 to 60 frames per second). Both start at 0; the command that
// opens them fills in the movie's values and stores what OK leaves in
// them. A number out of range keeps the dialog open with the range named.
// Enter in either presses its hidden default button, which means OK.
#pragma once

#include "platform/Dialog.h"

class CMovieSizeDlg : public CDialog
{
public:
    static constexpr UINT IDD = 265;
    static constexpr UINT IDC_WIDTH = 1049, IDC_HEIGHT = 1051, IDC_ADD_RIGHT_BOTTOM = 1750;
    static constexpr UINT IDC_HIDDEN_DEFAULT = 1182;   // also Movie Speed's
    static constexpr int kMinSize = 1, kMaxSize = 2880;

    explicit CMovieSizeDlg(CWnd* pParentWnd = nullptr);

    int m_nWidth = 0;
    int m_nHeight = 0;
    // The stage grows or shrinks on its right and bottom edges, the objects
    // keeping their places on it.
    int m_bAddToRightAndBottom = 0;

protected:
    void BuildControls() override;
    void DoDataExchange(CDataExchange* pDX) override;
};

class CMovieSpeedDlg : public CDialog
{
public:
    static constexpr UINT IDD = 267;
    static constexpr UINT IDC_RATE = 1053;
    static constexpr int kMinRate = 1, kMaxRate = 60;

    explicit CMovieSpeedDlg(CWnd* pParentWnd = nullptr);

    int m_nFrameRate = 0;

protected:
    void BuildControls() override;
    void DoDataExchange(CDataExchange* pDX) override;
};

class CZivDoc;

// Movie > Movie Width/Height... and Movie > Movie Speed...: the dialogs above
// on the document's stage size and frame rate. OK stores the values in the
// document and as the defaults of new movies; a new size with the check box
// on moves every object of the edited timeline by half the change (toward
// the top left), so that the stage grows on its right and bottom; a new rate
// rescales the tween counts that follow the rate over the whole movie tree.
// Both do nothing while the movie plays.
void QxRunMovieSizeCommand(CZivDoc& doc);
void QxRunMovieSpeedCommand(CZivDoc& doc);
// Whether the two commands are available: not while the movie plays, in
// bones mode, or while a clip's or a button's timeline is edited.
BOOL QxCanRunMovieCommand(CZivDoc& doc);
