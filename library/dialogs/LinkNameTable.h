// CLinkNameTable: "Link Names" ("Classes" in an ActionScript 3 movie), the
// modal table of the names by which scripts reach the library's assets. It
// hosts a linkage sheet (CLinkNameSheet): a row of tabs over the frame 1079
// with one page per asset kind. Every edit on a page is written to the
// document at once; the table is closed with "Close".
//
// The two kinds differ in the pages their sheets hold and in the answer to
// IsAS3, which the pages ask to choose between linkage identifiers and
// class names: the ActionScript 1/2 sheet shows Images, Sounds, Movie
// Clips, Buttons and Components; the ActionScript 3 sheet adds Binaries
// and Fonts after Sounds.
#pragma once

#include "library/dialogs/LinkNamePages.h"
#include "library/dialogs/PageTabs.h"
#include "platform/Dialog.h"
#include "text/dialogs/FontsPage.h"

class CZivProjectFile;
class CLinkNameTable;

class CLinkNameSheet : public CPageTabs
{
public:
    static constexpr UINT IDC_TABS = 12320;

    explicit CLinkNameSheet(CZivProjectFile* pDoc);
    ~CLinkNameSheet() override;

    // Makes the tabs and the page windows in the table, over the rectangle.
    BOOL Create(CLinkNameTable* pTable, const CRect& rect);

    // Every page of either kind; each kind shows some of them.
    CMovieLinkNamePage m_movieClipsPage;
    CSoundLinkNamePage m_soundsPage;
    CBitmapLinkNamePage m_imagesPage;
    CBinariesPage m_binariesPage;
    CFontsPage m_fontsPage;
    CComponentLinkNamePage m_componentsPage;
    CButtonLinkNamePage m_buttonsPage;

protected:
    void OnCreatePage(CDialog* pPage, CWnd* pParent) override;
    void OnPageShown(CDialog* pPage, int cx, int cy) override;
};

class CLinkNameSheetAS1 : public CLinkNameSheet
{
public:
    explicit CLinkNameSheetAS1(CZivProjectFile* pDoc);
};

class CLinkNameSheetAS3 : public CLinkNameSheet
{
public:
    explicit CLinkNameSheetAS3(CZivProjectFile* pDoc);
};

class CLinkNameTable : public CDialog
{
    DECLARE_DYNAMIC(CLinkNameTable)
public:
    static constexpr UINT IDD = 4616;
    static constexpr UINT IDC_FRAME = 1079;
    static constexpr UINT kClassesId = 3907;

    explicit CLinkNameTable(CWnd* pParentWnd = nullptr);

    virtual BOOL IsAS3() const { return FALSE; }
    virtual CLinkNameSheet* GetSheet() { return nullptr; }

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void OnSelChangeTabs();
};

class CLinkNameTableAS1 : public CLinkNameTable
{
    DECLARE_DYNAMIC(CLinkNameTableAS1)
public:
    explicit CLinkNameTableAS1(CZivProjectFile* pDoc, CWnd* pParentWnd = nullptr)
        : CLinkNameTable(pParentWnd), m_sheet(pDoc)
    {
    }
    BOOL IsAS3() const override { return FALSE; }
    CLinkNameSheet* GetSheet() override { return &m_sheet; }

private:
    CLinkNameSheetAS1 m_sheet;
};

class CLinkNameTableAS3 : public CLinkNameTable
{
    DECLARE_DYNAMIC(CLinkNameTableAS3)
public:
    explicit CLinkNameTableAS3(CZivProjectFile* pDoc, CWnd* pParentWnd = nullptr)
        : CLinkNameTable(pParentWnd), m_sheet(pDoc)
    {
    }
    BOOL IsAS3() const override { return TRUE; }
    CLinkNameSheet* GetSheet() override { return &m_sheet; }

private:
    CLinkNameSheetAS3 m_sheet;
};
