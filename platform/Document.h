// CDocument: the base of the program's document: the open file's path and
// title, the modified flag, and the new-document sequence that empties the
// document through DeleteContents. It is a command target: the commands that
// reach its view and are not the view's own come to it.
#pragma once

#include "platform/CmdTarget.h"
#include "platform/String.h"

class CDocument : public CCmdTarget
{
    DECLARE_DYNAMIC(CDocument)
public:
    CDocument() = default;
    ~CDocument() override = default;

    virtual BOOL IsModified() { return m_bModified; }
    virtual void SetModifiedFlag(BOOL bModified = TRUE) { m_bModified = bModified; }
    // Empties the document's content; the base has none.
    virtual void DeleteContents() {}
    // The framework's new-document step: empties the document, clears the
    // modified flag and the path. Answers TRUE.
    virtual BOOL OnNewDocument();
    // The framework's open step: reads the file into the document. The base
    // reads nothing and answers FALSE.
    virtual BOOL OnOpenDocument(LPCTSTR lpszPathName);

    const CString& GetPathName() const { return m_strPathName; }
    virtual void SetPathName(const CString& path) { m_strPathName = path; }
    const CString& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(const CString& title) { m_strTitle = title; }

private:
    BOOL m_bModified = FALSE;
    CString m_strPathName;
    CString m_strTitle;
};
