// The get-URL actions: CGetURL opens a URL in a browser window (or a named
// frame) when the playhead enters its key frame, CBtnGetURL on a button's
// mouse events, and CGoToUrlOnRelease is the record of old project files
// for a get-URL button action on release, saved as its base.
#pragma once

#include "actions/Action.h"

class CGetURL : public CAction
{
    DECLARE_DYNCREATE(CGetURL)
public:
    CGetURL();

    BOOL HasEditor() const override { return TRUE; }
    BOOL AddressesTarget() const override { return TRUE; }
    BOOL HasAS3Code() const override { return TRUE; }
    BOOL IsUsableInAS3() const override { return TRUE; }
    BOOL IsGetURL() const override { return TRUE; }
    void GetURL(CString& url) const override { url = m_strURL; }
    void SetURL(LPCTSTR url) override { m_strURL = url; }
    void GetWindow(CString& window) const override { window = m_strWindow; }
    void SetWindow(LPCTSTR window) override { m_strWindow = window; }
    CAction* Clone() const override;
    // "$gur$", "$url$", the URL, "$win$", the window.
    BOOL Save(ZivOutStream& out, CZivDoc* pDoc) override;
    int Load(ZivInStream& in, CZivDoc* pDoc, char* line) override;

    CString m_strURL;
    CString m_strWindow;   // "_self", "_blank", "_parent", "_top", a name or empty

protected:
    // A new action of the class T with the source's address and event flags.
    template <typename T>
    static T* CloneWithAddress(const T& source)
    {
        T* pClone = NewWithEvents(source);
        pClone->m_strURL = source.m_strURL;
        pClone->m_strWindow = source.m_strWindow;
        return pClone;
    }
    BOOL SaveFields(ZivOutStream& out, LPCTSTR tag);
    // Reads "$url$" and "$win$"; the messages name messageClass.
    int LoadFields(ZivInStream& in, char* line, LPCTSTR messageClass);
};

class CBtnGetURL : public CGetURL
{
    DECLARE_DYNCREATE(CBtnGetURL)
public:
    CBtnGetURL() = default;

    BOOL IsButtonGetURL() const override { return TRUE; }
    CAction* Clone() const override;
    // "$bgur$", the fields, then the events record.
    BOOL Save(ZivOutStream& out, CZivDoc* pDoc) override;
    int Load(ZivInStream& in, CZivDoc* pDoc, char* line) override;
};

class CGoToUrlOnRelease : public CBtnGetURL
{
    DECLARE_DYNCREATE(CGoToUrlOnRelease)
public:
    CGoToUrlOnRelease() = default;

    // The old record: "$url$" and "$win$" without events; runs on release.
    int Load(ZivInStream& in, CZivDoc* pDoc, char* line) override;
};
