// CView: the window that shows a document inside a frame window. Its Qt
// widget passes paint, mouse, wheel, keyboard, context-menu, size and scroll
// events to the virtual handlers below, with the platform's arguments: points
// in client coordinates (the wheel's point in screen coordinates, as the
// platform gives it), key codes as virtual-key codes, MK_ flags.
//
// Painting: the view keeps an image of its client area (the window's
// pixels). A paint erases through OnEraseBkgnd (the default fills white),
// prepares the device context (OnPrepareDC) and draws through OnDraw, all on
// a device context whose bitmap is that image; the image is then shown.
//
// CScrollView adds the two scroll bars: a scroll size in logical units, a
// page and a line step; a bar shows while the total on its axis exceeds the
// client extent.
#pragma once

#include "platform/DC.h"
#include "platform/Dib.h"
#include "platform/Wnd.h"

#include <memory>

class CDocument;
class CScrollBar;
class CView;
class QScrollBar;
class QxViewWidget;

// Window creation values that PreCreateWindow may change.
struct CREATESTRUCT
{
    LPVOID lpCreateParams = nullptr;
    CWnd* hwndParent = nullptr;
    int cy = 0;
    int cx = 0;
    int y = 0;
    int x = 0;
    LONG style = 0;
    LPCTSTR lpszName = nullptr;
    LPCTSTR lpszClass = nullptr;
    DWORD dwExStyle = 0;
};
typedef CREATESTRUCT* LPCREATESTRUCT;

// What a frame needs to make its view: the view's class and the document.
struct CCreateContext
{
    CRuntimeClass* m_pNewViewClass = nullptr;
    CDocument* m_pCurrentDoc = nullptr;
};

class CPrintDialog;

// Printing state of a print job (platform/Print.cpp runs the job).
struct CPrintInfo
{
    CPrintInfo();
    ~CPrintInfo();
    CPrintInfo(const CPrintInfo&) = delete;
    CPrintInfo& operator=(const CPrintInfo&) = delete;

    CPrintDialog* m_pPD = nullptr;   // the job's print dialog, owned
    BOOL m_bDirect = FALSE;          // print at once on the default printer
    BOOL m_bPreview = FALSE;         // the job shows a preview
    BOOL m_bContinuePrinting = TRUE; // cleared by OnPrepareDC to end the job
    UINT m_nCurPage = 1;
    UINT m_nMinPage = 1;
    UINT m_nMaxPage = 0xFFFF;
    CRect m_rectDraw;                // the printable area of the current page
    void SetMinPage(UINT n) { m_nMinPage = n; }
    void SetMaxPage(UINT n) { m_nMaxPage = n; }
    UINT GetMinPage() const { return m_nMinPage; }
    UINT GetMaxPage() const { return m_nMaxPage; }
    // The range the user chose (the whole range when none was chosen).
    UINT GetFromPage() const;
    UINT GetToPage() const;
};

// The framework's print commands.
constexpr UINT ID_FILE_PRINT = 57607;
constexpr UINT ID_FILE_PRINT_DIRECT = 57608;
constexpr UINT ID_FILE_PRINT_PREVIEW = 57609;

// Mouse flags.
constexpr UINT MK_LBUTTON = 0x0001;
constexpr UINT MK_RBUTTON = 0x0002;
constexpr UINT MK_SHIFT = 0x0004;
constexpr UINT MK_CONTROL = 0x0008;
constexpr UINT MK_MBUTTON = 0x0010;
constexpr short WHEEL_DELTA = 120;

// Scroll-bar codes and bars.
constexpr UINT SB_LINEUP = 0;
constexpr UINT SB_LINELEFT = 0;
constexpr UINT SB_LINEDOWN = 1;
constexpr UINT SB_LINERIGHT = 1;
constexpr UINT SB_PAGEUP = 2;
constexpr UINT SB_PAGELEFT = 2;
constexpr UINT SB_PAGEDOWN = 3;
constexpr UINT SB_PAGERIGHT = 3;
constexpr UINT SB_THUMBPOSITION = 4;
constexpr UINT SB_THUMBTRACK = 5;
constexpr UINT SB_TOP = 6;
constexpr UINT SB_BOTTOM = 7;
constexpr UINT SB_ENDSCROLL = 8;
constexpr int SB_HORZ = 0;
constexpr int SB_VERT = 1;

// Map mode of the scroll sizes: one logical unit a pixel.
constexpr int MM_TEXT = 1;

// Virtual-key codes.
constexpr UINT VK_BACK = 0x08;
constexpr UINT VK_TAB = 0x09;
constexpr UINT VK_RETURN = 0x0D;
constexpr UINT VK_SHIFT = 0x10;
constexpr UINT VK_CONTROL = 0x11;
constexpr UINT VK_MENU = 0x12;
constexpr UINT VK_ESCAPE = 0x1B;
constexpr UINT VK_SPACE = 0x20;
constexpr UINT VK_PRIOR = 0x21;
constexpr UINT VK_NEXT = 0x22;
constexpr UINT VK_END = 0x23;
constexpr UINT VK_HOME = 0x24;
constexpr UINT VK_LEFT = 0x25;
constexpr UINT VK_UP = 0x26;
constexpr UINT VK_RIGHT = 0x27;
constexpr UINT VK_DOWN = 0x28;
constexpr UINT VK_INSERT = 0x2D;
constexpr UINT VK_DELETE = 0x2E;
constexpr UINT VK_F1 = 0x70;

// The frame's first pane id: the view's.
constexpr UINT AFX_IDW_PANE_FIRST = 0xE900;

class CView : public CWnd
{
    DECLARE_DYNAMIC(CView)
public:
    CView();
    ~CView() override;

    // Makes the view's window as a child of pParentWnd (a frame's client
    // area when the parent is a frame) showing pDoc.
    BOOL Create(CWnd* pParentWnd, UINT nID, CDocument* pDoc);
    CDocument* GetDocument() const { return m_pDocument; }

    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    // Commands the view does not handle go on to its document.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    // The first update after the frame is made: calls OnUpdate.
    virtual void OnInitialUpdate();
    // The document changed: the default repaints the view.
    virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);
    virtual void OnDraw(CDC* pDC);
    virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr);
    virtual BOOL OnPreparePrinting(CPrintInfo* pInfo);
    virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo);
    // One page: the default draws the view with OnDraw.
    virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo);
    // The framework's print handlers (platform/Print.cpp), for a view to map
    // to ID_FILE_PRINT, ID_FILE_PRINT_DIRECT and ID_FILE_PRINT_PREVIEW.
    void OnFilePrint();
    void OnFilePrintDirect();
    void OnFilePrintPreview();
    // The standard preparation: the print dialog (the default printer when
    // the job is direct) and its printer context. FALSE when cancelled.
    BOOL DoPreparePrinting(CPrintInfo* pInfo);

    // Input and window events.
    virtual void OnLButtonDown(UINT nFlags, CPoint point);
    virtual void OnLButtonUp(UINT nFlags, CPoint point);
    virtual void OnLButtonDblClk(UINT nFlags, CPoint point);
    virtual void OnRButtonDown(UINT nFlags, CPoint point);
    virtual void OnRButtonUp(UINT nFlags, CPoint point);
    virtual void OnMouseMove(UINT nFlags, CPoint point);
    // pt is in screen coordinates; answers whether the wheel was used.
    virtual BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    virtual void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    // pos is in screen coordinates; (-1, -1) when asked from the keyboard.
    virtual void OnContextMenu(CWnd* pWnd, CPoint pos);
    virtual void OnSize(UINT nType, int cx, int cy);
    // Answers whether it erased; the default fills the client area white.
    virtual BOOL OnEraseBkgnd(CDC* pDC);
    virtual void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    virtual void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);

    // The scroll bars (SB_HORZ, SB_VERT). A bar that is not shown keeps its
    // position 0.
    int GetScrollPos(int nBar) const;
    int SetScrollPos(int nBar, int nPos, BOOL bRedraw = TRUE);
    BOOL HasScrollBar(int nBar) const;

    // The window's pixels as shown: the colour at a client point (0 outside).
    COLORREF GetWindowPixel(int x, int y) const;
    // Layer code: the image of the client area.
    const CDibSection& GetWindowImage() const { return m_windowImage; }
    // The same image for drawing outside a paint (a play loop that draws
    // its frames itself); UpdateWindow then shows it.
    CDibSection& GetWindowImageForDrawing() { return m_windowImage; }

    // Layer code: the widget's events come here. A paint names the box
    // that was invalidated (the device context's clip box), or none for all.
    void QxPaint(const CRect* pUpdate = nullptr);
    void QxResized();
    void QxScrollAction(bool bVertical, int nAction, int nSliderPos);

protected:
    // Views live on the heap and go with their window.
    void PostNcDestroy() override;
    // The client size from the scroll sizes: CScrollView decides its bars.
    virtual void UpdateBars();
    QScrollBar* Bar(int nBar) const;
    void LayoutBars();

    CDocument* m_pDocument = nullptr;

private:
    friend class QxViewWidget;
    CWnd* m_pParentFrame = nullptr;
    CDibSection m_windowImage;
};

class CScrollView : public CView
{
    DECLARE_DYNAMIC(CScrollView)
public:
    CScrollView();
    ~CScrollView() override;

    static const CSize sizeDefault;

    // Page and line steps are in device units; sizeDefault gives a tenth of
    // the total for the page and a tenth of the page for the line.
    void SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage = sizeDefault,
                        const SIZE& sizeLine = sizeDefault);
    CSize GetTotalSize() const { return m_totalLog; }
    CSize GetPageSize() const { return m_pageDev; }
    CSize GetLineSize() const { return m_lineDev; }
    CPoint GetScrollPosition() const;
    void ScrollToPosition(POINT pt);

    // The default scrolling: by line, page or thumb, clamped.
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;

protected:
    void UpdateBars() override;

    int m_nMapMode = MM_TEXT;
    CSize m_totalLog{0, 0};
    CSize m_pageDev{0, 0};
    CSize m_lineDev{0, 0};
};
