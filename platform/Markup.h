// CMarkup: a small XML reader over a document held in a string. It walks
// the elements level by level: FindElem finds the next element of a name
// among the elements of the current level and makes it current, IntoElem
// steps into the current element (its children become the level), and
// OutOfElem steps back out with the parent current again.
#pragma once

#include "platform/String.h"

#include <memory>

class CMarkup
{
public:
    CMarkup();
    ~CMarkup();
    CMarkup(const CMarkup&) = delete;
    CMarkup& operator=(const CMarkup&) = delete;

    // Parses the text; FALSE when it is not well formed (GetError says why).
    BOOL SetDoc(const CString& text);
    BOOL IsWellFormed() const { return m_bWellFormed; }
    CString GetError() const { return m_strError; }

    // The next element named lpszName (any name when empty or null) after
    // the current one of this level; it becomes current. FALSE, and the
    // position unchanged, when there is none.
    BOOL FindElem(LPCTSTR lpszName = nullptr);
    // Steps into the current element: the search starts before its first
    // child. FALSE without a current element.
    BOOL IntoElem();
    // Steps out: the parent element is current again. FALSE at the top.
    BOOL OutOfElem();
    // Back to the top level, before the first element.
    void ResetPos();

    // The named attribute of the current element; empty when absent.
    CString GetAttrib(LPCTSTR lpszName) const;
    // The text content of the current element (its text and CDATA parts).
    CString GetData() const;
    // The tag name of the current element.
    CString GetTagName() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_p;
    BOOL m_bWellFormed = FALSE;
    CString m_strError;
};
