#include "platform/View.h"

#include "platform/Cursor.h"
#include "platform/Document.h"
#include "platform/FrameWnd.h"
#include "platform/KeyMessages.h"
#include "platform/WndQt.h"

#include <QContextMenuEvent>
#include <QGridLayout>
#include <QPointer>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>
#include <cstring>

IMPLEMENT_DYNAMIC(CView, CWnd)
IMPLEMENT_DYNAMIC(CScrollView, CView)

namespace {

UINT MouseFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    UINT n = 0;
    if (buttons & Qt::LeftButton) n |= MK_LBUTTON;
    if (buttons & Qt::RightButton) n |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton) n |= MK_MBUTTON;
    if (modifiers & Qt::ShiftModifier) n |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier) n |= MK_CONTROL;
    return n;
}

CPoint ClientPoint(const QPointF& p)
{
    return CPoint(static_cast<int>(std::floor(p.x())), static_cast<int>(std::floor(p.y())));
}

// Key flags: bit 14 set for a key that was down already (auto-repeat).
UINT KeyFlags(const QKeyEvent* pEvent)
{
    return pEvent->isAutoRepeat() ? 0x4000u : 0u;
}

} // namespace

// The widget of a view: hands its events to the view's handlers.
class QxViewWidget : public QWidget
{
public:
    // The canvas sits in a container that lays out the canvas and the two
    // scroll bars beside it, so that the canvas's size is the client area.
    QxViewWidget(CView* pView, QWidget* pContainer) : QWidget(pContainer), m_pView(pView), m_pContainer(pContainer)
    {
        setFocusPolicy(Qt::StrongFocus);
        setMouseTracking(true);
        setAttribute(Qt::WA_OpaquePaintEvent);
        m_pHorz = new QScrollBar(Qt::Horizontal, pContainer);
        m_pVert = new QScrollBar(Qt::Vertical, pContainer);
        m_pHorz->hide();
        m_pVert->hide();
        m_pHorz->setFocusPolicy(Qt::NoFocus);
        m_pVert->setFocusPolicy(Qt::NoFocus);
        auto* pLayout = new QGridLayout(pContainer);
        pLayout->setContentsMargins(0, 0, 0, 0);
        pLayout->setSpacing(0);
        pLayout->addWidget(this, 0, 0);
        pLayout->addWidget(m_pVert, 0, 1);
        pLayout->addWidget(m_pHorz, 1, 0);
        QObject::connect(m_pHorz, &QScrollBar::actionTriggered, this,
                         [this](int action) { Scroll(false, action); });
        QObject::connect(m_pVert, &QScrollBar::actionTriggered, this,
                         [this](int action) { Scroll(true, action); });
        // The container goes with the canvas.
        QObject::connect(this, &QObject::destroyed, pContainer, &QObject::deleteLater);
    }

    void Detach() { m_pView = nullptr; }
    QScrollBar* m_pHorz;
    QScrollBar* m_pVert;

    // The whole area of canvas and bars.
    QSize AreaSize() const { return m_pContainer ? m_pContainer->size() : size(); }
    // The client area the bars that show leave (the canvas's size once laid out).
    QSize ClientSize() const
    {
        QSize area = AreaSize();
        int w = area.width() - (m_pVert->isVisibleTo(m_pContainer) ? m_pVert->sizeHint().width() : 0);
        int h = area.height() - (m_pHorz->isVisibleTo(m_pContainer) ? m_pHorz->sizeHint().height() : 0);
        return QSize(std::max(0, w), std::max(0, h));
    }
    void ApplyClientSize()
    {
        // Lay the canvas out at once, not at the next layout pass.
        QSize client = ClientSize();
        if (client != size())
            resize(client);
    }

protected:
    void paintEvent(QPaintEvent* e) override
    {
        if (!m_pView)
            return;
        const QRect r = e->rect();
        const CRect update(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
        m_pView->QxPaint(&update);
        const CDibSection& image = m_pView->GetWindowImage();
        if (!image.GetBits())
            return;
        QImage shown(reinterpret_cast<const uchar*>(image.GetBits()), image.GetWidth(), image.GetHeight(),
                     image.GetWidth() * 4, QImage::Format_RGB32);
        QPainter painter(this);
        painter.drawImage(0, 0, shown);
    }
    void resizeEvent(QResizeEvent*) override
    {
        if (m_pView)
            m_pView->QxResized();
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        if (!m_pView)
            return;
        Dispatch([&] {
            UINT f = MouseFlags(e->buttons(), e->modifiers());
            if (e->button() == Qt::LeftButton)
                m_pView->OnLButtonDown(f, ClientPoint(e->position()));
            else if (e->button() == Qt::RightButton)
                m_pView->OnRButtonDown(f, ClientPoint(e->position()));
        });
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (!m_pView)
            return;
        Dispatch([&] {
            UINT f = MouseFlags(e->buttons(), e->modifiers());
            if (e->button() == Qt::LeftButton)
                m_pView->OnLButtonUp(f, ClientPoint(e->position()));
            else if (e->button() == Qt::RightButton)
                m_pView->OnRButtonUp(f, ClientPoint(e->position()));
        });
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        if (!m_pView)
            return;
        Dispatch([&] {
            if (e->button() == Qt::LeftButton)
                m_pView->OnLButtonDblClk(MouseFlags(e->buttons(), e->modifiers()), ClientPoint(e->position()));
        });
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        if (!m_pView)
            return;
        Dispatch([&] { m_pView->OnMouseMove(MouseFlags(e->buttons(), e->modifiers()), ClientPoint(e->position())); });
    }
    void wheelEvent(QWheelEvent* e) override
    {
        if (!m_pView)
            return;
        int delta = e->angleDelta().y();
        if (delta == 0) {
            e->ignore();
            return;
        }
        QPoint global = e->globalPosition().toPoint();
        Dispatch([&] {
            m_pView->OnMouseWheel(MouseFlags(e->buttons(), e->modifiers()),
                                  static_cast<short>(std::clamp(delta, -32768, 32767)), CPoint(global.x(), global.y()));
        });
        e->accept();
    }
    void keyPressEvent(QKeyEvent* e) override
    {
        if (!m_pView)
            return;
        UINT vk = QxVirtualKey(e->key());
        UINT flags = KeyFlags(e);
        if (vk)
            m_pView->OnKeyDown(vk, 1, flags);
        const QString text = e->text();
        if (m_pView && !text.isEmpty() && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            char32_t code = text.toUcs4().value(0);
            if (code)
                m_pView->OnChar(static_cast<UINT>(code), 1, flags);
        }
    }
    void keyReleaseEvent(QKeyEvent* e) override
    {
        if (!m_pView)
            return;
        if (UINT vk = QxVirtualKey(e->key()))
            m_pView->OnKeyUp(vk, 1, 0xC000u);
    }
    void contextMenuEvent(QContextMenuEvent* e) override
    {
        if (!m_pView)
            return;
        CPoint at(-1, -1);
        if (e->reason() != QContextMenuEvent::Keyboard)
            at = CPoint(e->globalPos().x(), e->globalPos().y());
        m_pView->OnContextMenu(m_pView, at);
    }
    bool focusNextPrevChild(bool) override { return false; } // Tab is a key of the view

private:
    template <class F>
    void Dispatch(F&& f)
    {
        // The handlers' cursor goes to this window.
        QxSetCursorWindow(this);
        f();
    }
    void Scroll(bool bVertical, int action)
    {
        if (!m_pView)
            return;
        QScrollBar* pBar = bVertical ? m_pVert : m_pHorz;
        int nPos = pBar->sliderPosition();
        // The view decides the new position: undo the bar's own move.
        pBar->setSliderPosition(pBar->value());
        m_pView->QxScrollAction(bVertical, action, nPos);
    }

    CView* m_pView;
    QPointer<QWidget> m_pContainer;
};

// ---------------------------------------------------------------------------
// CView

CView::CView() = default;

CView::~CView()
{
    if (auto* pWidget = dynamic_cast<QxViewWidget*>(GetWidget()))
        pWidget->Detach();
    if (auto* pFrame = dynamic_cast<CFrameWnd*>(m_pParentFrame); pFrame && pFrame->GetActiveView() == this)
        pFrame->SetActiveView(nullptr);
}

void CView::PostNcDestroy()
{
    delete this;
}

BOOL CView::Create(CWnd* pParentWnd, UINT nID, CDocument* pDoc)
{
    if (GetSafeHwnd() || !pParentWnd || !pParentWnd->GetWidget())
        return FALSE;
    CREATESTRUCT cs;
    cs.hwndParent = pParentWnd;
    cs.style = static_cast<LONG>(WS_CHILD | WS_VISIBLE | WS_BORDER);
    if (!PreCreateWindow(cs))
        return FALSE;
    auto* pContainer = new QWidget(pParentWnd->GetWidget());
    auto* pWidget = new QxViewWidget(this, pContainer);
    if (auto* pWindow = qobject_cast<QMainWindow*>(pParentWnd->GetWidget()))
        pWindow->setCentralWidget(pContainer);
    pContainer->show();
    AttachWidget(pWidget, nID);
    ApplyCreateStyle(static_cast<DWORD>(cs.style) | WS_VISIBLE);
    m_pDocument = pDoc;
    m_pParentFrame = pParentWnd;
    QxResized();
    return TRUE;
}

BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return m_pDocument && m_pDocument->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CView::PreCreateWindow(CREATESTRUCT& /*cs*/)
{
    return TRUE;
}

void CView::OnInitialUpdate()
{
    OnUpdate(nullptr, 0, nullptr);
}

void CView::OnUpdate(CView* /*pSender*/, LPARAM /*lHint*/, CObject* /*pHint*/)
{
    Invalidate(TRUE);
}

void CView::OnDraw(CDC* /*pDC*/) {}
void CView::OnPrepareDC(CDC* /*pDC*/, CPrintInfo* /*pInfo*/) {}
BOOL CView::OnPreparePrinting(CPrintInfo* /*pInfo*/) { return TRUE; }
void CView::OnBeginPrinting(CDC* /*pDC*/, CPrintInfo* /*pInfo*/) {}
void CView::OnEndPrinting(CDC* /*pDC*/, CPrintInfo* /*pInfo*/) {}
void CView::OnLButtonDown(UINT, CPoint) {}
void CView::OnLButtonUp(UINT, CPoint) {}
void CView::OnLButtonDblClk(UINT, CPoint) {}
void CView::OnRButtonDown(UINT, CPoint) {}
void CView::OnRButtonUp(UINT, CPoint) {}
void CView::OnMouseMove(UINT, CPoint) {}
BOOL CView::OnMouseWheel(UINT, short, CPoint) { return FALSE; }
void CView::OnKeyDown(UINT, UINT, UINT) {}
void CView::OnKeyUp(UINT, UINT, UINT) {}
void CView::OnChar(UINT, UINT, UINT) {}
void CView::OnContextMenu(CWnd*, CPoint) {}
void CView::OnSize(UINT, int, int) {}
void CView::OnHScroll(UINT, UINT, CScrollBar*) {}
void CView::OnVScroll(UINT, UINT, CScrollBar*) {}

BOOL CView::OnEraseBkgnd(CDC* /*pDC*/)
{
    if (m_windowImage.GetBits())
        std::memset(m_windowImage.GetBits(), 0xFF,
                    static_cast<size_t>(m_windowImage.GetWidth()) * m_windowImage.GetHeight() * 4);
    return TRUE;
}

QScrollBar* CView::Bar(int nBar) const
{
    auto* pWidget = dynamic_cast<QxViewWidget*>(GetWidget());
    if (!pWidget)
        return nullptr;
    return nBar == SB_VERT ? pWidget->m_pVert : pWidget->m_pHorz;
}

BOOL CView::HasScrollBar(int nBar) const
{
    QScrollBar* pBar = Bar(nBar);
    return pBar && !pBar->isHidden();
}

int CView::GetScrollPos(int nBar) const
{
    QScrollBar* pBar = Bar(nBar);
    return pBar ? pBar->value() : 0;
}

int CView::SetScrollPos(int nBar, int nPos, BOOL /*bRedraw*/)
{
    QScrollBar* pBar = Bar(nBar);
    if (!pBar)
        return 0;
    int nOld = pBar->value();
    pBar->setValue(nPos);
    return nOld;
}

COLORREF CView::GetWindowPixel(int x, int y) const
{
    if (!m_windowImage.GetBits() || x < 0 || y < 0 || x >= m_windowImage.GetWidth() || y >= m_windowImage.GetHeight())
        return 0;
    DWORD px = m_windowImage.GetBits()[static_cast<size_t>(y) * m_windowImage.GetWidth() + x];
    return RGB((px >> 16) & 0xFF, (px >> 8) & 0xFF, px & 0xFF);
}

void CView::LayoutBars()
{
    if (auto* pWidget = dynamic_cast<QxViewWidget*>(GetWidget()))
        pWidget->ApplyClientSize();
}

void CView::UpdateBars()
{
    LayoutBars();
}

void CView::QxResized()
{
    auto* pWidget = dynamic_cast<QxViewWidget*>(GetWidget());
    if (!pWidget)
        return;
    UpdateBars();
    QSize client = pWidget->ClientSize();
    if (client.width() != m_windowImage.GetWidth() || client.height() != m_windowImage.GetHeight()) {
        m_windowImage.Destroy();
        if (client.width() > 0 && client.height() > 0 && m_windowImage.Create(client.width(), client.height()))
            std::memset(m_windowImage.GetBits(), 0xFF, static_cast<size_t>(client.width()) * client.height() * 4);
    }
    OnSize(0, client.width(), client.height());
}

void CView::QxPaint(const CRect* pUpdate)
{
    if (!m_windowImage.GetBits())
        return;
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    dc.SelectObject(&m_windowImage);
    if (pUpdate)
        dc.QxSetClipBox(*pUpdate);
    OnEraseBkgnd(&dc);
    OnPrepareDC(&dc, nullptr);
    OnDraw(&dc);
}

void CView::QxScrollAction(bool bVertical, int nAction, int nSliderPos)
{
    UINT nCode = SB_ENDSCROLL;
    switch (nAction) {
    case QAbstractSlider::SliderSingleStepSub: nCode = SB_LINEUP; break;
    case QAbstractSlider::SliderSingleStepAdd: nCode = SB_LINEDOWN; break;
    case QAbstractSlider::SliderPageStepSub: nCode = SB_PAGEUP; break;
    case QAbstractSlider::SliderPageStepAdd: nCode = SB_PAGEDOWN; break;
    case QAbstractSlider::SliderMove: nCode = SB_THUMBTRACK; break;
    case QAbstractSlider::SliderToMinimum: nCode = SB_TOP; break;
    case QAbstractSlider::SliderToMaximum: nCode = SB_BOTTOM; break;
    default: return;
    }
    const UINT nPos = static_cast<UINT>(std::max(0, nSliderPos));
    if (bVertical)
        OnVScroll(nCode, nPos, nullptr);
    else
        OnHScroll(nCode, nPos, nullptr);
}

// ---------------------------------------------------------------------------
// CScrollView

const CSize CScrollView::sizeDefault(0, 0);

CScrollView::CScrollView() = default;
CScrollView::~CScrollView() = default;

void CScrollView::SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage, const SIZE& sizeLine)
{
    m_nMapMode = nMapMode;
    m_totalLog = CSize(std::max<LONG>(0, sizeTotal.cx), std::max<LONG>(0, sizeTotal.cy));
    m_pageDev = sizePage;
    if (m_pageDev.cx == 0)
        m_pageDev.cx = m_totalLog.cx / 10;
    if (m_pageDev.cy == 0)
        m_pageDev.cy = m_totalLog.cy / 10;
    m_lineDev = sizeLine;
    if (m_lineDev.cx == 0)
        m_lineDev.cx = m_pageDev.cx / 10;
    if (m_lineDev.cy == 0)
        m_lineDev.cy = m_pageDev.cy / 10;
    QxResized();
}

CPoint CScrollView::GetScrollPosition() const
{
    return CPoint(GetScrollPos(SB_HORZ), GetScrollPos(SB_VERT));
}

void CScrollView::ScrollToPosition(POINT pt)
{
    SetScrollPos(SB_HORZ, pt.x);
    SetScrollPos(SB_VERT, pt.y);
    Invalidate();
}

void CScrollView::UpdateBars()
{
    auto* pWidget = dynamic_cast<QxViewWidget*>(GetWidget());
    if (!pWidget)
        return;
    // A bar shows while the total exceeds the extent left for it; a bar on
    // one axis takes room from the other.
    const int w = pWidget->AreaSize().width();
    const int h = pWidget->AreaSize().height();
    const int vw = pWidget->m_pVert->sizeHint().width();
    const int hh = pWidget->m_pHorz->sizeHint().height();
    bool bH = m_totalLog.cx > w;
    bool bV = m_totalLog.cy > h;
    if (bH && !bV)
        bV = m_totalLog.cy > h - hh;
    if (bV && !bH)
        bH = m_totalLog.cx > w - vw;
    pWidget->m_pHorz->setVisible(bH);
    pWidget->m_pVert->setVisible(bV);
    const int cw = w - (bV ? vw : 0);
    const int ch = h - (bH ? hh : 0);
    pWidget->m_pHorz->setRange(0, std::max(0, static_cast<int>(m_totalLog.cx) - cw));
    pWidget->m_pHorz->setPageStep(std::max(1, static_cast<int>(m_pageDev.cx)));
    pWidget->m_pHorz->setSingleStep(std::max(1, static_cast<int>(m_lineDev.cx)));
    pWidget->m_pVert->setRange(0, std::max(0, static_cast<int>(m_totalLog.cy) - ch));
    pWidget->m_pVert->setPageStep(std::max(1, static_cast<int>(m_pageDev.cy)));
    pWidget->m_pVert->setSingleStep(std::max(1, static_cast<int>(m_lineDev.cy)));
    if (!bH)
        pWidget->m_pHorz->setValue(0);
    if (!bV)
        pWidget->m_pVert->setValue(0);
    LayoutBars();
}

namespace {

int ScrolledPosition(UINT nSBCode, UINT nPos, int nCurrent, int nLine, int nPage, int nTotal)
{
    int n = nCurrent;
    switch (nSBCode) {
    case SB_LINEUP: n -= nLine; break;
    case SB_LINEDOWN: n += nLine; break;
    case SB_PAGEUP: n -= nPage; break;
    case SB_PAGEDOWN: n += nPage; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: n = static_cast<int>(nPos); break;
    case SB_TOP: n = 0; break;
    case SB_BOTTOM: n = nTotal; break;
    default: break;
    }
    return std::clamp(n, 0, std::max(0, nTotal - 1));
}

} // namespace

void CScrollView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* /*pScrollBar*/)
{
    SetScrollPos(SB_HORZ, ScrolledPosition(nSBCode, nPos, GetScrollPos(SB_HORZ), m_lineDev.cx, m_pageDev.cx,
                                           m_totalLog.cx));
    Invalidate();
}

void CScrollView::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* /*pScrollBar*/)
{
    SetScrollPos(SB_VERT, ScrolledPosition(nSBCode, nPos, GetScrollPos(SB_VERT), m_lineDev.cy, m_pageDev.cy,
                                           m_totalLog.cy));
    Invalidate();
}
