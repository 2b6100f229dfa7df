// The tool-palette buttons. A tool button stands for one tool, or for a
// group of tools (a drawer button): a click runs its current command, and
// a drawer button held for a quarter of a second, or pressed on the drawer
// mark in its corner, opens the group's drawer (the pop-up list of the
// group's variants) through the main window instead. Buttons without a
// drawer run their command as soon as the mouse button goes down.
//
// Commands are posted to the main window as WM_COMMAND; the button's
// pressed look and its enabled state are the palette's to set (at idle).
#pragma once

#include "platform/ButtonST.h"

class CBitmap;

// The hold timer of a drawer button, and how long a press must be held.
constexpr UINT_PTR kToolButtonHoldTimer = 1224;
constexpr UINT kToolButtonHoldMilliseconds = 250;

class CToolbarBtn : public CButtonST
{
    DECLARE_DYNAMIC(CToolbarBtn)
public:
    CToolbarBtn();

    // The picture (a cell of a strip, cells nCellSize pixels wide) and the
    // command a click posts, together.
    BOOL SetImage(const CBitmap* pStrip, int nCell, int nCellSize, UINT nCommand);
    // The picture of the pressed look.
    BOOL SetPressedImage(const CBitmap* pStrip, int nCell, int nCellSize);
    // The pressed look; repaints only when it changes.
    void SetPressed(bool bPressed) { SetChecked(bPressed ? TRUE : FALSE); }
    BOOL IsPressed() const { return IsChecked(); }
    UINT GetCommand() const { return GetCommandId(); }

    // Whether the button has a drawer, and the 7 x 7 square of its mark.
    BOOL HasDrawer() const { return HasDrawerMark(); }
    CRect GetDrawerMarkRect() const;
    // Whether a hold timer is running (a press waiting to become a click or a hold).
    BOOL IsHoldPending() const { return m_nHoldTimer != 0; }

    // Opens the drawer of the button's group; nothing here.
    virtual void OpenDrawer() {}

    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;

protected:
    void OnTimer(UINT_PTR nIDEvent) override;
    // The command a short click posts: the button's own, unless a subclass
    // picks another (0 posts nothing).
    virtual UINT ClickCommand() const { return GetCommandId(); }
    // Posts a command to the main window.
    static void PostToMainWindow(UINT nCommand);
    // Ends the pressed look before a drawer opens, then opens it.
    void ReleaseForDrawer() { SetChecked(FALSE); }

private:
    UINT_PTR m_nHoldTimer = 0;
};

// The selection scope of the main window (0 this frame, 1 all frames,
// 2 this frame to the first frame, 3 this frame to the last), or -1
// without a main window.
int QxMainWindowSelectionScope();
// The command of a scope from a row of four (0 for a scope outside 0..3).
UINT QxScopeCommand(const UINT (&commands)[4], int nScope);

// A button without a drawer: it posts its command when the mouse button goes down.
class CNoDrawerToolbarBtn : public CToolbarBtn
{
    DECLARE_DYNAMIC(CNoDrawerToolbarBtn)
public:
    CNoDrawerToolbarBtn();

    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;

protected:
    // The command a press posts (0 posts nothing).
    virtual UINT PressCommand() const { return GetCommandId(); }
};

// --- buttons without a drawer ---------------------------------------------

// Select/move objects: the select tool of the current selection scope.
class CSelectShapeBtn : public CNoDrawerToolbarBtn
{
protected:
    UINT PressCommand() const override;
};

// Select/move points: the point tool of the current selection scope.
class CSelectShapePointBtn : public CNoDrawerToolbarBtn
{
protected:
    UINT PressCommand() const override;
};

// The HTML5 palettes' import button: always Import Image.
class CImportsMobileBtn : public CNoDrawerToolbarBtn
{
protected:
    UINT PressCommand() const override { return 32979; }
};

class CLineToolBtn : public CNoDrawerToolbarBtn
{
};
class CAddPointBtn : public CNoDrawerToolbarBtn
{
};
class CDelPointBtn : public CNoDrawerToolbarBtn
{
};
class CAddCurveBtn : public CNoDrawerToolbarBtn
{
};
class CPaintBucketBtn : public CNoDrawerToolbarBtn
{
};

// The basic palette's nine buttons.
class CSelectShapeZBtn : public CNoDrawerToolbarBtn
{
};
class CLibrariesZBtn : public CNoDrawerToolbarBtn
{
};
class CAddTextZBtn : public CNoDrawerToolbarBtn
{
};
class CImageZBtn : public CNoDrawerToolbarBtn
{
};
class CDrawOvalZBtn : public CNoDrawerToolbarBtn
{
};
class CDrawRectZBtn : public CNoDrawerToolbarBtn
{
};
class CEffectsZBtn : public CNoDrawerToolbarBtn
{
};
class CTransformZBtn : public CNoDrawerToolbarBtn
{
};
class CPaintBucketZBtn : public CNoDrawerToolbarBtn
{
};

// --- drawer buttons ---------------------------------------------------------

// Select points with a drawer for shape points and bones points: a short
// click posts the point tool of the current scope, of shape points while
// the button's command is one of them, else of bones points.
class CSelectPointBtn : public CToolbarBtn
{
public:
    void OpenDrawer() override;

protected:
    UINT ClickCommand() const override;
};

class CImportsBtn : public CToolbarBtn
{
public:
    void OpenDrawer() override;
};
class CMakeSpriteBtn : public CToolbarBtn
{
public:
    void OpenDrawer() override;
};
class CMakeButtonBtn : public CToolbarBtn
{
public:
    void OpenDrawer() override;
};
class CLibrariesBtn : public CToolbarBtn
{
public:
    void OpenDrawer() override;
};
class CPrimitiveBtn : public CToolbarBtn
{
public:
    void OpenDrawer() override;
};
class CComponentBtn : public CToolbarBtn
{
public:
    void OpenDrawer() override;
};
class CJQueryWidgetBtn : public CToolbarBtn
{
public:
    void OpenDrawer() override;
};
class CFreehandBtn : public CToolbarBtn
{
public:
    void OpenDrawer() override;
};
class CAddTextBtn : public CToolbarBtn
{
public:
    void OpenDrawer() override;
};
class CEffectBtn : public CToolbarBtn
{
public:
    void OpenDrawer() override;
};
class CNSidedBtn : public CToolbarBtn
{
public:
    void OpenDrawer() override;
};
class CTransformBtn : public CToolbarBtn
{
public:
    void OpenDrawer() override;
};
