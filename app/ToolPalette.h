// The tool palettes: small modeless windows that float over the canvas, one
// per skill level, with one tool button per drawing tool or tool family
// (app/ToolbarBtn.h). A button posts its command to the main window,
// which chooses the tool; drawer buttons open their group's drawer through
// the main window when held or pressed on their mark. Below the buttons a
// palette may show one option page for the tool in use: the drawing
// options of shapes (4328) or of lines (4331), the selection scope (4333)
// or an empty page (4330).
//
// At idle time each button is enabled by its main-window rule (no play on
// the canvas; for the tools that add objects, no bones mode either) and
// shows pressed while the main window's current tool is one it stands for.
// The palettes share one screen position, kept in the preferences
// "nXToolsDlg" and "nYToolsDlg", and cannot be closed by the user: only the
// main window destroys them, and a palette deletes itself with its window.
#pragma once

#include "app/ToolbarBtn.h"
#include "common/StackedDialog.h"
#include "common/dialogs/SetDpi.h"
#include "platform/Gdi.h"

#include <vector>

class CMainFrame;
class CDrawShapeOptionDlg;
class CDrawLineOptionDlg;
class CSelectionOptions;

// The palette kinds, one per palette slot of the main window.
enum class QxPaletteKind { Basic, Advanced, Cartoon, Html5, JQuery };

// One row of the palette button catalogue: the button's control id, its
// template caption, its picture cell and first command, whether it has a
// pressed picture, its tip, the current tools for which it shows pressed,
// and its main-window enabler.
struct QxToolButtonRow
{
    UINT nControlId;
    const char* pszCaption;
    int nCell;
    UINT nCommand;
    bool bPressedPicture;
    UINT nTipId;
    const char* pszTip;
    std::vector<UINT> pressedWhile;
    BOOL (CMainFrame::*pfnEnabled)() const;
};

// All palettes share one place on the screen: a palette goes to it when it
// opens, and each move after that stores it for the next one.
void QxMovePaletteToSharedPlace(CDialog* pPalette);
void QxRememberPalettePlace(CDialog* pPalette);

// The palette whose option pages the main window's commands and the
// drawing colour windows drive: the first of the advanced, cartooning and
// HTML5 palettes there is; null when there is none or it has no pages.
class CToolsDlgBase* QxOptionPagesPalette(CMainFrame* pFrame);
// Shows an option page on that palette.
void QxShowPaletteOptionPage(CMainFrame* pFrame, UINT nPageId);
// Shows a selection-scope command on that palette's selection page.
void QxShowPaletteScope(CMainFrame* pFrame, UINT nScopeCommand);
// An import command runs: the palette shows its import button pressed and
// every other button released (the basic palette has no such look).
void QxPressPaletteImportButton(CMainFrame* pFrame);
// An import command starts: the import button of the advanced (else the
// cartooning) palette takes the command's pressed picture, and the first
// of the two whose button does not send the command yet takes its picture
// and command, so that a click repeats the import chosen last.
void QxShowImportOnPalette(CMainFrame* pFrame, UINT nCommand);

class CToolsDlgBase : public TStackedDialog
{
    DECLARE_DYNAMIC(CToolsDlgBase)
public:
    // The option pages and their placeholder control.
    static constexpr UINT kShapeOptionsPage = 4328, kBlankPage = 4330, kLineOptionsPage = 4331,
                          kSelectionPage = 4333, kPagePlaceholder = 1079;
    // The picture strips: small cells of 18 pixels, large of 26; the basic
    // palette's nine pictures in cells of 20.
    static constexpr UINT kSmallStrip = 145, kLargeStrip = 4853, kBasicStrip = 4384;
    // The templates' font (8 points) and their hidden default button.
    static constexpr const char* kTemplateFace = "MS Shell Dlg";
    static constexpr UINT kHiddenDefaultButton = 1182;

    CToolsDlgBase(UINT nIDTemplate, CMainFrame* pMainFrame);
    ~CToolsDlgBase() override;

    // The template and cell size of a palette kind for the icon settings
    // ("nIconSize" 1 large, "nIconColumns" 0 one column with large icons).
    static UINT TemplateFor(QxPaletteKind kind, int nIconSize, int nIconColumns);
    static int CellSizeFor(QxPaletteKind kind, int nIconSize);
    // The command a select button whose first command is nFirstCommand posts
    // in a selection scope; 0 for a scope outside 0..3 or another button.
    static UINT ScopeCommand(UINT nFirstCommand, int nScope);

    virtual QxPaletteKind GetKind() const = 0;

    // The entry of the line page's width list the palette selects for a
    // border thickness and factor (the page's own first choice shows "1"
    // for no border; the palette shows ".25", as for the thinnest line).
    static int LinePageIndexOfWidth(int nThickness, float fFactor);

    // The option pages. A palette without them ignores the page and swatch calls.
    virtual BOOL HasOptionPages() { return TRUE; }
    // Shows a scope command (554, 557, 558, 559) on the selection page when
    // the page shows another.
    virtual void SetSelectionScope(UINT nScopeCommand);
    // The swatches of the line page and of the shape page's fill.
    virtual void SetLineColorSwatch(COLORREF crColor, int nTransparency);
    virtual void SetFillColorSwatch(COLORREF crColor, int nTransparency);
    // Shows the import button pressed and every other button released.
    virtual void PressImportButton() {}

    // The buttons, by control id (null for a control the palette lacks).
    CToolbarBtn* GetButton(UINT nControlId) const;
    std::vector<UINT> GetButtonIds() const;
    int GetButtonCount() const { return static_cast<int>(m_bindings.size()); }
    UINT GetButtonCommand(UINT nControlId) const;
    // The strips and the cell size the pictures are cut with.
    CBitmap* GetNormalStrip() { return &m_bmpNormal; }
    CBitmap* GetPressedStrip() { return &m_bmpPressed; }
    int GetCellSize() const { return m_nCellSize; }
    virtual int GetPictureCellSize() const { return m_nCellSize; }
    BOOL IsInitialized() const { return m_bInitialized; }
    // Whether the palette scales its font and layout with the palette font
    // scale (every palette but the basic one), and the scaler doing it.
    virtual BOOL UsesDpiScaling() const { return TRUE; }
    const CSetDpi& GetDpiScaler() const { return m_dpi; }
    // Re-points a button to a command with the picture of a cell (and the
    // pressed picture of that cell for a button that has one), so that a
    // click repeats the sub-tool last chosen from its drawer.
    BOOL SetButtonImage(UINT nControlId, int nCell, UINT nCommand);
    BOOL SetButtonPressedImage(UINT nControlId, int nCell);

    // The idle refresh: enablers and pressed looks.
    void UpdateButtons();
    void OnKickIdle() { UpdateButtons(); }

    BOOL OnInitDialog() override;

protected:
    // Binds a member button to its control id with its catalogue row.
    void Bind(CToolbarBtn& button, const QxToolButtonRow& entry);
    // The strips (normal and the tinted pressed copy) and every button's
    // picture, command and pressed picture.
    void LoadPictures();
    // Presses one button and releases the others.
    void PressOnly(UINT nControlId);
    // Widens or heightens the palette where a scaled button ends past it.
    void FitButtons();

    void BuildControls() override;
    TStackedPage* CreatePage(UINT nPageId) override;
    void OnPageChanged(UINT nPageId, BOOL bShown) override;
    // Refreshes a page from the main window's drawing defaults.
    virtual void OnPageActivated(UINT nPageId, BOOL bShown);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Every move after the initialisation stores the shared palette place:
    // the frame's corner (the client area's, less the caption).
    virtual void OnMove(int x, int y);
    LRESULT OnMoveMessage(WPARAM wParam, LPARAM lParam);
    // The user cannot close a palette.
    void OnClose() override {}
    void OnCancel() override {}
    void OnOK() override {}
    void OnDestroy() override;
    void PostNcDestroy() override;

    CMainFrame* m_pMainFrame;
    int m_nCellSize;
    BOOL m_bInitialized = FALSE;
    CBitmap m_bmpNormal, m_bmpPressed;
    CSetDpi m_dpi;

private:
    struct Binding
    {
        CToolbarBtn* pButton;
        QxToolButtonRow entry;
    };
    std::vector<Binding> m_bindings;
};

// The palettes of the advanced and cartooning levels: the 17 buttons they
// share; the concrete palette adds its points button 1460.
class CToolsDlgBaseAC : public CToolsDlgBase
{
    DECLARE_DYNAMIC(CToolsDlgBaseAC)
public:
    CToolsDlgBaseAC(UINT nIDTemplate, CMainFrame* pMainFrame);
    void PressImportButton() override { PressOnly(1461); }

protected:
    CSelectShapeBtn m_btnSelectShape;   // 1449
    CImportsBtn m_btnImports;           // 1461
    CPrimitiveBtn m_btnPrimitive;       // 1462
    CLineToolBtn m_btnLine;             // 1463
    CAddTextBtn m_btnAddText;           // 1465
    CFreehandBtn m_btnFreehand;         // 1466
    CAddPointBtn m_btnAddPoint;         // 1467
    CTransformBtn m_btnTransform;       // 1468
    CAddCurveBtn m_btnAddCurve;         // 1469
    CPaintBucketBtn m_btnPaintBucket;   // 1470
    CNSidedBtn m_btnNSided;             // 1471
    CDelPointBtn m_btnDelPoint;         // 1472
    CLibrariesBtn m_btnLibraries;       // 1486
    CMakeSpriteBtn m_btnMakeSprite;     // 1487
    CComponentBtn m_btnComponent;       // 1531
    CMakeButtonBtn m_btnMakeButton;     // 1912
    CEffectBtn m_btnEffect;             // 1936
};

class CToolsADlg : public CToolsDlgBaseAC
{
    DECLARE_DYNAMIC(CToolsADlg)
public:
    CToolsADlg(UINT nIDTemplate, CMainFrame* pMainFrame);
    QxPaletteKind GetKind() const override { return QxPaletteKind::Advanced; }

protected:
    CSelectShapePointBtn m_btnSelectPoint; // 1460
};

class CToolsCDlg : public CToolsDlgBaseAC
{
    DECLARE_DYNAMIC(CToolsCDlg)
public:
    CToolsCDlg(UINT nIDTemplate, CMainFrame* pMainFrame);
    QxPaletteKind GetKind() const override { return QxPaletteKind::Cartoon; }

protected:
    CSelectPointBtn m_btnSelectPoint; // 1460, with the shape and bones points drawer
};

// The HTML5 palette: 16 buttons of its own.
class CToolsMDlg : public CToolsDlgBase
{
    DECLARE_DYNAMIC(CToolsMDlg)
public:
    CToolsMDlg(UINT nIDTemplate, CMainFrame* pMainFrame);
    QxPaletteKind GetKind() const override { return QxPaletteKind::Html5; }
    void PressImportButton() override { PressOnly(1461); }

protected:
    CToolsMDlg(UINT nIDTemplate, CMainFrame* pMainFrame, bool bJQuery);

    CSelectShapePointBtn m_btnSelectPoint; // 1460
    CTransformBtn m_btnTransform;          // 1468
    CEffectBtn m_btnEffect;                // 1936
    CAddTextBtn m_btnAddText;              // 1465
    CSelectShapeBtn m_btnSelectShape;      // 1449
    CComponentBtn m_btnComponent;          // 1531
    CPaintBucketBtn m_btnPaintBucket;      // 1470
    CLineToolBtn m_btnLine;                // 1463
    CImportsMobileBtn m_btnImports;        // 1461
    CMakeButtonBtn m_btnMakeButton;        // 1912 (the HTML5 palette)
    CJQueryWidgetBtn m_btnJQueryWidget;    // 30182 (the jQuery Mobile palette)
    CFreehandBtn m_btnFreehand;            // 1466
    CPrimitiveBtn m_btnPrimitive;          // 1462
    CNSidedBtn m_btnNSided;                // 1471
    CAddPointBtn m_btnAddPoint;            // 1467
    CDelPointBtn m_btnDelPoint;            // 1472
    CAddCurveBtn m_btnAddCurve;            // 1469
};

// The jQuery Mobile palette: the HTML5 palette's buttons with the widgets
// button in the place of the button tool, and no option pages.
class CToolsJDlg : public CToolsMDlg
{
    DECLARE_DYNAMIC(CToolsJDlg)
public:
    CToolsJDlg(UINT nIDTemplate, CMainFrame* pMainFrame);
    QxPaletteKind GetKind() const override { return QxPaletteKind::JQuery; }
    BOOL HasOptionPages() override { return FALSE; }
};

// The basic palette: nine buttons without drawers, pictures in 20-pixel
// cells of their own strip; no option pages.
class CToolsZDlg : public CToolsDlgBase
{
    DECLARE_DYNAMIC(CToolsZDlg)
public:
    explicit CToolsZDlg(CMainFrame* pMainFrame);
    QxPaletteKind GetKind() const override { return QxPaletteKind::Basic; }
    BOOL HasOptionPages() override { return FALSE; }
    int GetPictureCellSize() const override { return 20; }
    BOOL UsesDpiScaling() const override { return FALSE; }

protected:
    CSelectShapeZBtn m_btnSelect;     // 1506
    CLibrariesZBtn m_btnLibraries;    // 1520
    CAddTextZBtn m_btnText;           // 1512
    CImageZBtn m_btnImage;            // 1508
    CDrawOvalZBtn m_btnOval;          // 1510
    CDrawRectZBtn m_btnRect;          // 1509
    CEffectsZBtn m_btnEffects;        // 1514
    CTransformZBtn m_btnTransform;    // 1513
    CPaintBucketZBtn m_btnPaintBucket; // 1511
};

// The one-column palettes (large icons): no option pages.
class CTools1XADlg : public CToolsADlg
{
    DECLARE_DYNAMIC(CTools1XADlg)
public:
    CTools1XADlg(UINT nIDTemplate, CMainFrame* pMainFrame) : CToolsADlg(nIDTemplate, pMainFrame) {}
    BOOL HasOptionPages() override { return FALSE; }
};

class CTools1XCDlg : public CToolsCDlg
{
    DECLARE_DYNAMIC(CTools1XCDlg)
public:
    CTools1XCDlg(UINT nIDTemplate, CMainFrame* pMainFrame) : CToolsCDlg(nIDTemplate, pMainFrame) {}
    BOOL HasOptionPages() override { return FALSE; }
};

class CTools1XMDlg : public CToolsMDlg
{
    DECLARE_DYNAMIC(CTools1XMDlg)
public:
    CTools1XMDlg(UINT nIDTemplate, CMainFrame* pMainFrame) : CToolsMDlg(nIDTemplate, pMainFrame) {}
    BOOL HasOptionPages() override { return FALSE; }
};
