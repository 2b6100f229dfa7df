// CShapeScrollPane: the content pane, a component that shows scrollable
// content inside a framed pane with scroll bars: typed text or HTML, a
// text, HTML, picture or SWF file, or a clip or bitmap of the library. It
// owns an ordered list of content pages (CContentPage). At version 8 a pane
// of several pages lets the movie's user step through them with page
// buttons; at version 9 it shows its first page; at version 6 it shows the
// one picture or SWF file named by its image path, without pages.
#pragma once

#include "components/ShapeComponent.h"

#include <memory>
#include <vector>

class CContentPage;

class CShapeScrollPane : public CShapeComponent
{
    DECLARE_DYNAMIC(CShapeScrollPane)
public:
    CShapeScrollPane();
    ~CShapeScrollPane() override;

    BOOL IsScrollPaneDefinition() const override { return 1; }
    BOOL IsScrollPane() const { return 1; }
    // Flash 9, 8 and 6.
    BOOL OffersThreeVersions() const override { return 1; }
    BOOL ComponentTraitA() const override { return 1; }
    BOOL ComponentTraitB() const override { return 1; }
    BOOL ComponentTraitC() const override { return 1; }

    // --- pages (the pane owns them)
    int GetPageCount() const { return static_cast<int>(m_Pages.size()); }
    CContentPage* GetPage(int index) const;
    void AddPage(CContentPage* pPage);
    BOOL RemovePage(CContentPage* pPage);
    BOOL RemovePageAt(int index);
    void SwapPages(int i, int j);
    void DeleteAllPages();
    // The same through the definition interface.
    int GetPaneItemCount() const override { return GetPageCount(); }
    CObject* GetPaneItem(int index) const override;
    void AddPaneItem(CObject* pItem) override;
    BOOL RemovePaneItem(CObject* pItem) override;
    BOOL RemovePaneItemAt(int index) override { return RemovePageAt(index); }
    void SwapPaneItems(int i, int j) override { SwapPages(i, j); }
    void DeletePaneItems() override { DeleteAllPages(); }

    // --- values
    BOOL GetItalic() const override { return m_bItalic; }
    void SetItalic(BOOL value) override { m_bItalic = value ? 1 : 0; }
    int GetWordWrap() const override { return m_bWordWrap; }
    void SetWordWrap(int value) override { m_bWordWrap = value ? 1 : 0; }
    int GetScrollPaneCr() const override { return m_bIgnoreCR; }
    void SetScrollPaneCr(int value) override { m_bIgnoreCR = value ? 1 : 0; }
    int GetScrollPaneBt() const override { return m_bBt; }
    void SetScrollPaneBt(int value) override { m_bBt = value ? 1 : 0; }
    int GetPaneMp() const override { return m_bMultiPage; }
    void SetPaneMp(int value) override { m_bMultiPage = value ? 1 : 0; }
    BOOL IsMultiPage() const { return m_bMultiPage; }
    int GetAh() const override { return m_nAutoHide; }
    void SetAh(int value) override { m_nAutoHide = value; }
    int GetScrollPanePc() const override { return static_cast<int>(m_crPageNumber); }
    void SetScrollPanePc(int value) override { m_crPageNumber = static_cast<COLORREF>(value); }
    COLORREF GetTbg() const override { return m_crTextBackground; }
    void SetTbg(COLORREF color) override { m_crTextBackground = color; }
    // The version-6 content file.
    void GetSourcePath(CString& text) const override { text = m_strImagePath; }
    void SetSourcePath(LPCTSTR text) override { m_strImagePath = text ? text : ""; }

    // What the content editors change, copied for an undo step, and given
    // back from such a copy: the pages, the page-number colour and the
    // version-6 content file.
    CObject* CopyContent() const override;
    void RestoreContent(const CObject* pContent) override;

    // --- versions
    // A version-6 pane's picture becomes its first page at version 8.
    void OnAttachedVersion8() override;
    void ComponentHook() override;

    // --- record: "$spn$", "$ip$", "$tbg$", "$ww$", "$cr$", "$it$", "$mp$",
    // "$bt$", "$ah$", "$pc$", the component record, then the pages.
    int SaveParent(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent) override;
    // "$ip$" from file version 42, the colours and flags from 64; the pages
    // follow as records of their own.
    int LoadParent(ZivInStream& in, CZivProjectFile* pDoc, char* line) override;

    // --- copies
    CShapeComponent* NewOfKind() const override { return new CShapeScrollPane; }
    CShapeParent* CloneWithName(LPCTSTR name) const override;
    void CopyTo(CShapeParent* pTarget) const override;
    void CopySettingsTo(CShapeComponent& target) const override;

    // --- code
    // The clip events of the version-8 clip: size, colours and bevel at
    // construction; text format and the content (one page, or the pages to
    // step through) at load.
    void WriteAS2ClipEvents(CString& text, int width, int height) const override;
    // The version-9 set-up: colours, bevel, size, text format, background
    // and the first page.
    void WriteAS3Setup(CString& text, float width, float height, const CString& extra) const override;
    // The content as a double-quoted script string: the CRs dropped when the
    // pane ignores them, backslashes and double quotes escaped; with
    // bApostrophes also apostrophes (for a single-quoted string).
    CString EscapedContent(const CContentPage& page, BOOL bApostrophes) const;

    CTweenShape* CreateTween(CZivProjectFile* pDoc, int antiAlias, COLORREF background, ShapeByFrame* pStart,
                             int tweenCount, ShapeByFrame* pEnd, int value) override;
    CTweenShape* CreateMaskTween(CZivProjectFile*, int, ShapeByFrame*, int, ShapeByFrame*, int) override { return nullptr; }

    int m_bWordWrap = 1;                // "$ww$"
    int m_bIgnoreCR = 1;                // "$cr$"
    int m_bItalic = 0;                  // "$it$"
    int m_bMultiPage = 0;               // "$mp$"
    int m_bBt = 1;                      // "$bt$"
    int m_nAutoHide = 1;                // "$ah$": 0 none, 1 vertical, 2 horizontal, 3 both
    COLORREF m_crPageNumber;            // "$pc$"
    COLORREF m_crTextBackground;        // "$tbg$"
    CString m_strImagePath;             // "$ip$": the version-6 content file
    std::vector<std::unique_ptr<CContentPage>> m_Pages;

private:
    // The seven colours of the pane's code.
    void WriteSevenColors(CString& text, LPCTSTR prefix) const;
    // One page as the clip events pass it: type, content and, with the
    // page's transition on, its transition, duration and SWF rectangle.
    CString PageArguments(const CContentPage& page) const;
};
