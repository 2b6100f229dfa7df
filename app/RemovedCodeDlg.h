// The reports that show, after the fact, what an operation took out of the
// movie, so that the author can keep a copy: the ActionScript 1/2 code that
// a change to an ActionScript 3 movie removed (CRemovedAS1Code), and the
// motion scripts an export left out (CRemovedMotionScriptDlg). Both fill
// their box from a one-shot timer a moment after they open and offer
// "Copy to Clipboard"; callers run them modally and ignore the result.
#pragma once

#include "common/FillOnceDialog.h"
#include "platform/Collections.h"
#include "platform/Dialog.h"
#include "platform/String.h"

class CRemovedAS1Code : public CDialog
{
public:
    static constexpr UINT kTemplate = 4742;
    static constexpr UINT kCodeBox = 1613;
    static constexpr UINT kCopyButton = 30050;
    static constexpr UINT_PTR kFillTimer = 1223;
    static constexpr UINT kFillDelay = 100;   // milliseconds

    // caption: the window's title when not empty ("Removed AS1 Code" else);
    // the export's report of renamed instances shows in it too.
    CRemovedAS1Code(const CString& code, CWnd* pParent, const CString& caption = CString());

    // The fill timer's id while it runs, else 0.
    UINT_PTR GetTimerId() const { return m_nTimer; }

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void OnTimer(UINT_PTR nIDEvent) override;

private:
    // Copies what the box shows now, the author's edits included.
    void OnCopyToClipboard();

    CString m_strCode;
    CString m_strCaption;
    UINT_PTR m_nTimer = 0;
};

class CRemovedMotionScriptDlg : public CFillOnceDialog
{
public:
    static constexpr UINT kTemplate = 4800;
    static constexpr UINT kListBox = 30049;
    static constexpr UINT kCopyButton = 30050;
    static constexpr UINT kFillDelay = 200;   // milliseconds

    // The list shows each name on a line of its own.
    CRemovedMotionScriptDlg(const CStringArray& scripts, CWnd* pParent);

protected:
    void BuildControls() override;
    void Fill() override;

private:
    // Copies the whole list, whatever the box shows.
    void OnCopyToClipboard();

    CString m_strList;
};
