// The two small dialogs of the SWF export settings that concern the Flash
// Player version.
//
// CFlashVersion: the version the movie is exported for, 5 to 10, or the
// recommended (lowest) version the movie's features need. Versions up to 8
// are ActionScript 1/2 movies and 9 and 10 ActionScript 3 movies, so a
// choice that crosses that line is put to the document first
// (QxConfirmFlashVersionChange, app/DocMovieCommands.h), which may ask the
// user; a refused change puts the list back on the last accepted choice. After OK the
// caller reads m_nSelected: 0 the recommended version, 1 to 6 versions 5
// to 10. The recommended entry exports the recommended version, so it
// takes that version's side of the line.
//
// CVersionOptions: one switch of the minimum-version calculation.
#pragma once

#include "platform/Dialog.h"

class CFlashVersion : public CDialog
{
    DECLARE_DYNAMIC(CFlashVersion)
public:
    static constexpr UINT IDD = 4415;
    static constexpr UINT IDC_RECOMMENDED = 1620, IDC_VERSION = 1625;

    // nRecommended: the recommended version. nCurrent: the document's stored
    // choice, -1 for the recommended version, 5 to 10 for a fixed one, -2
    // for none yet (version 6, or the recommended one when it is above 6).
    CFlashVersion(int nRecommended, int nCurrent, CWnd* pParent = nullptr);

    // The list index of a stored choice (-1 for none of the items).
    static int IndexOfChoice(int nRecommended, int nCurrent);

    int m_nRecommended;
    CString m_strRecommended;
    int m_nSelected = -1;
    int m_nAccepted = -1;   // the last index the confirmation let through

protected:
    void BuildControls() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

private:
    void OnSelChange();
};

class CVersionOptions : public CDialog
{
    DECLARE_DYNAMIC(CVersionOptions)
public:
    static constexpr UINT IDD = 4760;
    static constexpr UINT IDC_HTML_TEXT_V8 = 30093;

    CVersionOptions(BOOL bHtmlTextNeedsV8, CWnd* pParent = nullptr);

    BOOL m_bHtmlTextNeedsV8 = 0;

protected:
    void BuildControls() override;
    void DoDataExchange(CDataExchange* pDX) override;
};
