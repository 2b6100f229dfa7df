// The properties panel: one floating dialog at a time, owned by the main
// window, that shows the selection's rows on four pages "All", "Look",
// "Effects" and "Behavior" above a box with the help text of the current
// row. CPropertiesDlg is the base of every dialog the panel can show; the
// concrete dialogs differ in the rows they list (a table of rows per
// dialog: which row id, on which pages, at which skill levels, from which
// summary value, shown by which rule) and in their caption. Building the
// rows and reloading them for a new selection of the same kind walk the
// same table, so a row shows the same value by the same rule either way.
//
// A dialog never reads the model: the panel's refresh (CMainFrame) gathers
// the selection summary and hands the dialog a CPropertyValues record.
#pragma once

#include "app/TextBtn.h"
#include "panels/PropertyList.h"
#include "panels/SelectionSummary.h"
#include "platform/PropertySheet.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CMainFrame;
class CPropertiesDlg;
class CPropertyItem;
class CShapeParent;
struct QxRowDef;

// One page: its property list fills it.
class CPropListPage : public CPropertyPage
{
public:
    CPropListPage(CPropertiesDlg* pOwner, const char* pszTitle);
    CPropertyList* GetPropertyList() { return &m_List; }
    // Leaving the page commits the edits of all four lists.
    BOOL OnKillActive() override;

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;

private:
    LRESULT OnSizeMessage(WPARAM, LPARAM);
    void PlaceList();
    CPropertiesDlg* m_pOwner;
    CPropertyList m_List;
};

// The four pages in the order All, Look, Effects, Behavior.
class CPropertiesPropSheet : public CPropertySheet
{
public:
    explicit CPropertiesPropSheet(CPropertiesDlg* pOwner);
    CPropertyList* GetPageList(int nPage);

private:
    std::vector<std::unique_ptr<CPropListPage>> m_Pages;
};

// The context a row's rule reads.
struct QxRowContext
{
    const CPropertyValues& values;
    unsigned nLevelBit;     // the skill level as a bit of QxLevel
    BOOL bButtonTimeline;   // given at construction: a button's state movie is edited
    BOOL bAS3;
};

namespace QxLevel {
constexpr unsigned kBasic = 1, kAdv = 2, kCart = 4, kWiz = 8, kKF = 16, kJQ = 32;
constexpr unsigned kAll = 63;
// The bit of a skill level's command id (Basic for an unknown one).
unsigned FromSkillLevel(int nSkillLevel);
}

// Pages of a row: All and the one category page.
namespace QxPage {
constexpr unsigned kAll = 1, kLook = 2, kEffects = 4, kBehavior = 8;
}

struct QxDialogRow
{
    QxDialogRow() = default;
    QxDialogRow(int nRow, unsigned pages, unsigned levels, int nIntField = -1, int nTextField = -1,
                std::function<BOOL(const QxRowContext&)> rule = nullptr, const char* pszOtherLabel = nullptr,
                const char* pszOtherDescription = nullptr, const char* pszAllPageDescription = nullptr)
        : nRowId(nRow), nPages(pages), nLevels(levels), nInt(nIntField), nText(nTextField), shown(std::move(rule)),
          pszLabel(pszOtherLabel), pszDescription(pszOtherDescription), pszAllDescription(pszAllPageDescription)
    {
    }
    int nRowId = 0;                  // negative: another form of the row (QxFindRowSpec)
    unsigned nPages = 0;             // QxPage bits
    unsigned nLevels = 0;            // QxLevel bits
    int nInt = -1;                   // the summary integer a choice row shows
    int nText = -1;                  // the summary text a row shows
    std::function<BOOL(const QxRowContext&)> shown; // null: always
    const char* pszLabel = nullptr;  // other wording of the row in this dialog
    const char* pszDescription = nullptr;
    const char* pszAllDescription = nullptr; // on the All page only
    // A choice the dialog knows itself (no summary integer gives it);
    // kNoOwnChoice: none.
    static constexpr int kNoOwnChoice = -0x7fffffff;
    int nOwnChoice = kNoOwnChoice;
};

class CPropertiesDlg : public CDialog
{
    DECLARE_DYNAMIC(CPropertiesDlg)
public:
    static constexpr UINT IDD = 328;
    static constexpr UINT IDC_HELPBUTTON = 1674, IDC_PLACEHOLDER = 1318, IDC_COLLAPSE = 1626,
                          IDC_HELPTEXT = 1250;

    CPropertiesDlg(const CString& name, const CPropertyValues& values, BOOL bButtonTimeline, CMainFrame* pMainFrame,
                   UINT nHelpStringId = 4457);
    ~CPropertiesDlg() override;

    // The lists of pages 0 to 3; null before the window exists.
    CPropertyList* GetAllPageList() { return GetPageList(0); }
    CPropertyList* GetLookPageList() { return GetPageList(1); }
    CPropertyList* GetEffectsPageList() { return GetPageList(2); }
    CPropertyList* GetBehaviorPageList() { return GetPageList(3); }
    CPropertyList* GetPageList(int nPage);
    // The list of the active page, or null.
    CPropertyList* GetCurrentPageList();
    // The list whose row applied itself last (its record holds the typed
    // text), else the active page's. A page left with a typed value
    // commits it as the next page comes to the front, so the command the
    // row posted finds another page active.
    CPropertyList* GetEditedList();
    void SetEditedList(CPropertyList* pList) { m_pEditedList = pList; }
    CPropertiesPropSheet* GetSheet() { return m_pSheet.get(); }
    // Where the rows post their commands and the dialog its close (499):
    // the main window, unless another window shows the dialog for an object
    // of its own (a widget group's Content dialog, its member's
    // properties). onDestroyed runs when the window is gone, before the
    // dialog deletes itself. The target is not owned.
    void SetCommandTarget(CWnd* pTarget, std::function<void()> onDestroyed = nullptr)
    {
        m_pCommandTarget = pTarget;
        m_onDestroyed = std::move(onDestroyed);
    }
    // Null: the main window.
    CWnd* GetCommandTarget() const { return m_pCommandTarget; }
    // The title bar the dialog collapses into (1626): the one of the
    // window that shows it, set with it; null: the main window's
    // properties title bar. Not owned.
    void SetTitleWindow(CWnd* pTitle) { m_pTitleWindow = pTitle; }
    // The text that the edited row of the panel (a CPropertiesDlg, or
    // null) committed last; none without a panel.
    static std::optional<CString> CommittedTextOf(CWnd* pPanel);

    // The kind queries by which the refresh knows the dialog it shows.
    virtual BOOL IsTextPropertiesDlg() const { return FALSE; }
    virtual BOOL IsGroupPropertiesDlg() const { return FALSE; }
    virtual BOOL IsNonTextPropertiesDlg() const { return FALSE; }
    virtual BOOL IsButtonPropertiesDlg() const { return FALSE; }
    virtual BOOL IsBonesPropertiesDlg() const { return FALSE; }
    virtual BOOL IsSwfPropertiesDlg() const { return FALSE; }
    virtual BOOL IsFlvPropertiesDlg() const { return FALSE; }
    virtual BOOL IsSpritePropertiesDlg() const { return FALSE; }
    virtual BOOL IsAnimatedGifPropertiesDlg() const { return FALSE; }
    virtual BOOL IsImported3DPropertiesDlg() const { return FALSE; }
    virtual BOOL IsTextFieldPropertiesDlg() const { return FALSE; }
    virtual BOOL IsEmptyPropertiesDlg() const { return FALSE; }
    virtual BOOL IsHtmlDivPropertiesDlg() const { return FALSE; }
    virtual BOOL IsJQueryWidgetPropertiesDlg() const { return FALSE; }
    // The summary's dialog kind flag (45 to 85) this dialog stands for; 0
    // for the movie dialog, which accepts none.
    virtual int GetSummaryKind() const = 0;
    // Whether the dialog can stay for a summary with the kind flag set.
    virtual BOOL AcceptsSummaryKind(int nKind) const { return nKind == GetSummaryKind(); }
    // Before a reload that keeps the dialog: the key frame's topmost
    // selected object (or null). FALSE when the dialog cannot show it and
    // must be replaced.
    virtual BOOL TakeSelection(CShapeParent* pTopmost)
    {
        (void)pTopmost;
        return TRUE;
    }
    // The row of a table id: the rows' table, or rows the dialog makes.
    virtual const QxRowDef* FindRowDef(int nRowId) const;
    // A row of the dialog is about to apply itself (post its command).
    virtual void BeforeRowApplies(const CPropertyItem& item) { (void)item; }
    // Whether some row of the dialog depends on the movie being an
    // ActionScript 3 movie (finding that out walks the whole movie).
    virtual BOOL UsesMovieVersion() const { return FALSE; }

    // Reloads the rows' values and shown flags; the rows, the page, the
    // scroll position and the current row stay. nAS3: whether the movie is
    // an ActionScript 3 movie when the caller knows it (0 or 1), else -1.
    // TRUE when a row or the caption changed (and the lists were invalidated).
    BOOL LoadValues(const CPropertyValues& values, int nAS3 = -1);
    // Ends every open edit of the four lists (a typed text is committed).
    void EndAllInPlaceEdits();
    // Writes the help text of the current row into the help box.
    void ShowHelpText(const CString& text);
    CString GetHelpText() const;
    // The text of the open line editor of the current page, or empty.
    CString GetPendingEditText();
    UINT GetHelpStringId() const { return m_nHelpStringId; }

    // While the panel waits in one of its own handlers (a message box about
    // a typed value, the help window), it is busy: the main window neither
    // replaces nor closes it, and a refresh asked meanwhile is posted once
    // the outermost such handler is done.
    class QxBusyScope
    {
    public:
        explicit QxBusyScope(CPropertiesDlg* pDlg);
        ~QxBusyScope();
        QxBusyScope(const QxBusyScope&) = delete;
        QxBusyScope& operator=(const QxBusyScope&) = delete;

    private:
        CPropertiesDlg* m_pDlg;
    };
    BOOL IsBusy() const { return m_nBusy > 0; }
    void RefreshWhenDone() { m_bRefreshWhenDone = TRUE; }

    BOOL OnInitDialog() override;

protected:
    void BuildControls() override;
    void OnClose() override;
    void OnOK() override {}
    void OnCancel() override;
    void OnDestroy() override;
    void PostNcDestroy() override;

    // The dialog's rows, in the order of the All page.
    virtual std::vector<QxDialogRow> GetRows() const { return {}; }

    // The two buttons above the sheet of some dialogs: a symbol's "Symbol"
    // and "Frames" or "States", a bones shape's "Body" and "Bones". Pressing
    // one checks it, clears the other and posts its command (0: none).
    struct QxTopButtons
    {
        UINT nFirstId;
        const char* pszFirstText;
        const char* pszFirstTip;
        UINT nFirstCommand;
        UINT nSecondId;
        const char* pszSecondText;
        const char* pszSecondTip;
        UINT nSecondCommand;
    };
    virtual const QxTopButtons* GetTopButtons() const { return nullptr; }
    // Which of the two stands pressed when the dialog opens.
    virtual BOOL SecondTopButtonStartsChecked() const { return FALSE; }
    // A row value that this dialog hides on a page whatever the table says.
    virtual BOOL HidesRowValue(int /*nRowId*/, int /*nPage*/, unsigned /*nLevelBit*/, BOOL /*bReload*/) const
    {
        return FALSE;
    }
    // After each reload, before anything is repainted.
    virtual void AfterReload() {}
    // Presses one of the two top buttons and releases the other.
    void CheckTopButton(BOOL bSecond);

public:
    // The two buttons (null without them).
    CTextBtn* GetFirstTopButton() { return m_pFirstButton.get(); }
    CTextBtn* GetSecondTopButton() { return m_pSecondButton.get(); }

protected:
    // The caption for these values.
    virtual CString MakeCaption(const CPropertyValues& values) const = 0;

    CString m_strName;
    CPropertyValues m_Values;
    BOOL m_bEditingButtonStates;
    CMainFrame* m_pMainFrame; // not owned
    UINT m_nHelpStringId;

private:
    void BuildRows();
    // TRUE when a row's value, choice or shown flag changed.
    BOOL ApplyRows(BOOL bBuild, int nAS3 = -1);
    QxRowContext MakeContext(int nAS3 = -1) const;
    void LayOut();
    LRESULT OnSizeMessage(WPARAM, LPARAM);
    LRESULT OnMoveMessage(WPARAM, LPARAM);
    void OnHelpButton();
    void OnCollapse();
    BOOL PreTranslateKey(const MSG& msg);
    void CreateTopButtons();
    void OnFirstTopButton();
    void OnSecondTopButton();

    std::unique_ptr<CPropertiesPropSheet> m_pSheet;
    CEdit* m_pHelpBox = nullptr;
    std::vector<QxDialogRow> m_Rows;
    BOOL m_bTrackPosition = FALSE;
    int m_nBusy = 0;
    CPropertyList* m_pEditedList = nullptr; // one of the four lists
    BOOL m_bRefreshWhenDone = FALSE;
    CSize m_sizeOpened;     // the window's size once it took the remembered one
    std::unique_ptr<CTextBtn> m_pFirstButton, m_pSecondButton;
    CWnd* m_pCommandTarget = nullptr;   // not owned; null: the main window
    CWnd* m_pTitleWindow = nullptr;     // not owned; null: the main window's
    std::function<void()> m_onDestroyed;
};

// The movie dialog: nothing selected; four empty pages.
class CEmptyPropertiesDlg : public CPropertiesDlg
{
public:
    CEmptyPropertiesDlg(BOOL bButtonTimeline, CMainFrame* pMainFrame);
    BOOL IsEmptyPropertiesDlg() const override { return TRUE; }
    int GetSummaryKind() const override { return 0; }

protected:
    CString MakeCaption(const CPropertyValues& values) const override;
};

// Drawn shapes.
class CNonTextPropertiesDlg : public CPropertiesDlg
{
public:
    using CPropertiesDlg::CPropertiesDlg;
    BOOL IsNonTextPropertiesDlg() const override { return TRUE; }
    int GetSummaryKind() const override { return QxSummaryKind::kNonText; }

protected:
    std::vector<QxDialogRow> GetRows() const override;
    CString MakeCaption(const CPropertyValues& values) const override;
};

// Drawn shapes with bones: the shape's rows, and "Body" and "Bones", which
// switch the canvas between the shape's points and its bones. While the
// bones are edited the rows of the shape's look and effects show no value.
class CNonTextBonesPropertiesDlg : public CNonTextPropertiesDlg
{
public:
    CNonTextBonesPropertiesDlg(const CString& name, const CPropertyValues& values, BOOL bButtonTimeline,
                               CMainFrame* pMainFrame);
    BOOL IsBonesPropertiesDlg() const override { return TRUE; }
    int GetSummaryKind() const override { return QxSummaryKind::kNonTextBones; }

protected:
    CString MakeCaption(const CPropertyValues& values) const override;
    const QxTopButtons* GetTopButtons() const override;
    BOOL SecondTopButtonStartsChecked() const override;
    BOOL HidesRowValue(int nRowId, int nPage, unsigned nLevelBit, BOOL bReload) const override;
    // The buttons and the caption follow the canvas, however its editing
    // state changed (the bones bar, the canvas's own keys).
    void AfterReload() override;

private:
    // The canvas's editing state (4 the shape's body, 5 its bones).
    int EditingState() const;
    BOOL m_bShowsBones;
};

// Groups.
class CGroupPropertiesDlg : public CPropertiesDlg
{
public:
    using CPropertiesDlg::CPropertiesDlg;
    BOOL IsGroupPropertiesDlg() const override { return TRUE; }
    int GetSummaryKind() const override { return QxSummaryKind::kGroup; }

protected:
    std::vector<QxDialogRow> GetRows() const override;
    CString MakeCaption(const CPropertyValues& values) const override;
    BOOL HidesRowValue(int nRowId, int nPage, unsigned nLevelBit, BOOL bReload) const override;
};

// Groups with bones: the group's rows, and "Body" and "Bones" as for a
// shape with bones; the buttons and the caption follow the canvas.
class CGroupBonesPropertiesDlg : public CGroupPropertiesDlg
{
public:
    CGroupBonesPropertiesDlg(const CString& name, const CPropertyValues& values, BOOL bButtonTimeline,
                             CMainFrame* pMainFrame);
    BOOL IsBonesPropertiesDlg() const override { return TRUE; }
    int GetSummaryKind() const override { return QxSummaryKind::kGroupBones; }

protected:
    CString MakeCaption(const CPropertyValues& values) const override;
    const QxTopButtons* GetTopButtons() const override;
    BOOL SecondTopButtonStartsChecked() const override;
    BOOL HidesRowValue(int nRowId, int nPage, unsigned nLevelBit, BOOL bReload) const override;
    void AfterReload() override;
};

// Static text.
class CTextPropertiesDlg : public CPropertiesDlg
{
public:
    using CPropertiesDlg::CPropertiesDlg;
    BOOL IsTextPropertiesDlg() const override { return TRUE; }
    int GetSummaryKind() const override { return QxSummaryKind::kText; }

protected:
    std::vector<QxDialogRow> GetRows() const override;
    CString MakeCaption(const CPropertyValues& values) const override;
};

// Text fields (dynamic text).
class CTextFieldPropertiesDlg : public CPropertiesDlg
{
public:
    CTextFieldPropertiesDlg(const CString& name, const CPropertyValues& values, BOOL bButtonTimeline,
                            CMainFrame* pMainFrame);
    BOOL IsTextFieldPropertiesDlg() const override { return TRUE; }
    int GetSummaryKind() const override { return QxSummaryKind::kTextField; }
    BOOL UsesMovieVersion() const override { return TRUE; }

protected:
    std::vector<QxDialogRow> GetRows() const override;
    CString MakeCaption(const CPropertyValues& values) const override;
};

// Movie clips.
class CSpritePropertiesDlg : public CPropertiesDlg
{
public:
    CSpritePropertiesDlg(const CString& name, const CPropertyValues& values, BOOL bButtonTimeline,
                         CMainFrame* pMainFrame);
    BOOL IsSpritePropertiesDlg() const override { return TRUE; }
    int GetSummaryKind() const override { return QxSummaryKind::kSprite; }
    BOOL UsesMovieVersion() const override { return TRUE; }

protected:
    std::vector<QxDialogRow> GetRows() const override;
    CString MakeCaption(const CPropertyValues& values) const override;
    const QxTopButtons* GetTopButtons() const override;
};

// Buttons.
class CButtonPropertiesDlg : public CPropertiesDlg
{
public:
    CButtonPropertiesDlg(const CString& name, const CPropertyValues& values, BOOL bButtonTimeline,
                         CMainFrame* pMainFrame);
    BOOL IsButtonPropertiesDlg() const override { return TRUE; }
    int GetSummaryKind() const override { return QxSummaryKind::kButton; }

protected:
    std::vector<QxDialogRow> GetRows() const override;
    CString MakeCaption(const CPropertyValues& values) const override;
    const QxTopButtons* GetTopButtons() const override;
};

// HTML divs: the position, the HTML inside the div and the CSS3 animation.
class CHtmlDivPropertiesDlg : public CPropertiesDlg
{
public:
    using CPropertiesDlg::CPropertiesDlg;
    BOOL IsHtmlDivPropertiesDlg() const override { return TRUE; }
    int GetSummaryKind() const override { return QxSummaryKind::kHtmlDiv; }

protected:
    std::vector<QxDialogRow> GetRows() const override;
    CString MakeCaption(const CPropertyValues& values) const override;
};

// The dialog for a summary: the first dialog kind flag set chooses it; the
// movie dialog when nothing is selected or no flag is set. A jQuery Mobile
// widget's dialog needs the key frame's topmost selected object: null
// without one.
CPropertiesDlg* QxCreatePropertiesDlg(const CSelectionSummary& summary, BOOL bAnythingSelected,
                                      BOOL bButtonTimeline, CMainFrame* pMainFrame,
                                      CShapeParent* pTopmost = nullptr);
