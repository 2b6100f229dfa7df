// Movie > Movie Dependencies...: the outside files the movie uses, one row a
// use, grouped by type. The list is made when the window opens; the window
// has no buttons and closes with Escape or its close box.
#pragma once

#include "platform/Dialog.h"

class CZivProject;

class CDependencyDlg : public CDialog
{
    DECLARE_DYNAMIC(CDependencyDlg)
public:
    static constexpr UINT IDD = 4307;
    static constexpr UINT IDC_LIST = 1427;

    // traceImageFile: the trace image shown behind the stage, or empty.
    CDependencyDlg(CZivProject& project, const CString& traceImageFile, CWnd* pParent = nullptr);

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;

private:
    CZivProject& m_project;
    CString m_strTraceImage;
};
