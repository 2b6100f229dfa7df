// The outside editors on the Preferences dialog's "Audio Editors" and
// "Image Editors" pages, and the small dialog that names one editor.
//
// Each page lists the dialog's working list of editors (program name and
// location, in order) and edits it through the dialog's list operations:
// "Add..." appends one (at most six: a seventh is refused with a message),
// "Edit..." changes the held one, "Delete" removes it. The held row is the
// one Edit and Delete act on: the last row inserted when the page opens,
// the row added by Add, the first selected row after a click in the list
// (none when the click selected nothing); after Delete it stays on the same
// index, or on the new last row when it was the last. Edit and Delete are
// enabled exactly while a row is held. Nothing is started from these pages.
#pragma once

#include "app/PreferencePage.h"
#include "platform/Dialog.h"

class CListCtrl;
class COutsideEditor;

// "Add Audio Editor" and its kin: a name (at most 100 characters) and the
// program's location, which only "..." sets (through a file chooser). The
// caller reads both after OK; an empty name or location is accepted.
class CAddAudioEditorDlg : public CDialog
{
    DECLARE_DYNAMIC(CAddAudioEditorDlg)
public:
    static constexpr UINT IDD = 389;
    static constexpr UINT IDC_NAME = 1308, IDC_LOCATION = 1309, IDC_BROWSE = 1310;
    static constexpr int kMaxName = 100;

    CAddAudioEditorDlg(LPCTSTR lpszCaption, const CString& name, const CString& location, CWnd* pParent = nullptr);

    CString m_strName;
    CString m_strLocation;

protected:
    void BuildControls() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void OnBrowse();

    CString m_strCaption;
};

// The common part of the two editor pages.
class COutsideEditorsPage : public CPreferencePage
{
    DECLARE_DYNAMIC(COutsideEditorsPage)
public:
    static constexpr UINT IDC_ADD = 1297, IDC_DELETE = 1298;
    static constexpr int kMaxEditors = 6;

    // The row Edit and Delete act on (-1: none).
    int GetHeldRow() const { return m_nItem; }
    CListCtrl* GetList() const;

    void OnKickIdle() override { UpdateButtons(); }

protected:
    // The page's texts (string-table ids with their texts).
    struct Texts
    {
        UINT nLimit;
        const char* pszLimit;
        UINT nAddCaption;
        const char* pszAddCaption;
        UINT nEditCaption;
        const char* pszEditCaption;
    };
    COutsideEditorsPage(UINT nIDTemplate, LPCTSTR lpszCaption, UINT nListId, UINT nEditId, const Texts& texts);

    // The dialog's working list of this page's kind.
    virtual int GetEditorCount() const = 0;
    virtual COutsideEditor* GetEditor(int nIndex) const = 0;
    virtual void AddEditor(const CString& name, const CString& location) = 0;
    virtual void RemoveEditorAt(int nIndex) = 0;

    void BuildControls() override;
    BOOL OnInitDialog() override;

private:
    void OnAdd();
    void OnEdit();
    void OnDelete();
    void OnListClick();
    void UpdateButtons();
    int AppendRow(const CString& name, const CString& location);

    UINT m_nListId;
    UINT m_nEditId;
    Texts m_texts;
    int m_nItem = -1;
};

class CAudioEditorsPage : public COutsideEditorsPage
{
    DECLARE_DYNAMIC(CAudioEditorsPage)
public:
    static constexpr UINT IDD = 106;
    static constexpr UINT IDC_LIST = 1296, IDC_EDIT = 1307;

    CAudioEditorsPage();

protected:
    int GetEditorCount() const override;
    COutsideEditor* GetEditor(int nIndex) const override;
    void AddEditor(const CString& name, const CString& location) override;
    void RemoveEditorAt(int nIndex) override;
};

class CImageEditorsPage : public COutsideEditorsPage
{
    DECLARE_DYNAMIC(CImageEditorsPage)
public:
    static constexpr UINT IDD = 568;
    static constexpr UINT IDC_LIST = 1394, IDC_EDIT = 1395;

    CImageEditorsPage();

protected:
    int GetEditorCount() const override;
    COutsideEditor* GetEditor(int nIndex) const override;
    void AddEditor(const CString& name, const CString& location) override;
    void RemoveEditorAt(int nIndex) override;
};
