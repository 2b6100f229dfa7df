#include "platform/Cursor.h"

#include "platform/Resources.h"

#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>

struct QxCursorHandle
{
    QCursor cursor;
    UINT nResource = 0;
};

namespace {

QPointer<QWidget>& CursorWindow()
{
    static QPointer<QWidget> pWidget;
    return pWidget;
}

HCURSOR g_hCurrent = nullptr;

// The hot spot of an XPM picture: the fifth and sixth numbers of its values
// line ("width height colours chars x y"), or the centre.
QPoint HotSpot(const char* pszXpm, const QImage& image)
{
    const char* p = std::strchr(pszXpm, '{');
    p = p ? std::strchr(p, '"') : nullptr;
    int w = 0, h = 0, n = 0, c = 0, x = -1, y = -1;
    if (p && std::sscanf(p + 1, "%d %d %d %d %d %d", &w, &h, &n, &c, &x, &y) == 6 && x >= 0 && y >= 0)
        return QPoint(x, y);
    return QPoint(image.width() / 2, image.height() / 2);
}

} // namespace

HCURSOR LoadStandardCursor(QxStandardCursor which)
{
    static std::map<QxStandardCursor, std::unique_ptr<QxCursorHandle>> cursors;
    auto& p = cursors[which];
    if (!p) {
        p = std::make_unique<QxCursorHandle>();
        Qt::CursorShape shape = Qt::ArrowCursor;
        switch (which) {
        case QxStandardCursor::Arrow: shape = Qt::ArrowCursor; break;
        case QxStandardCursor::Cross: shape = Qt::CrossCursor; break;
        case QxStandardCursor::Hand: shape = Qt::PointingHandCursor; break;
        case QxStandardCursor::IBeam: shape = Qt::IBeamCursor; break;
        case QxStandardCursor::Wait: shape = Qt::WaitCursor; break;
        case QxStandardCursor::SizeAll: shape = Qt::SizeAllCursor; break;
        case QxStandardCursor::SizeVer: shape = Qt::SizeVerCursor; break;
        case QxStandardCursor::SizeHor: shape = Qt::SizeHorCursor; break;
        }
        p->cursor = QCursor(shape);
    }
    return p.get();
}

HCURSOR AfxLoadCursor(UINT nIDResource)
{
    static std::map<UINT, std::unique_ptr<QxCursorHandle>> cursors;
    auto it = cursors.find(nIDResource);
    if (it != cursors.end())
        return it->second.get();
    std::string name = "cursor_" + std::to_string(nIDResource) + ".xpm";
    const char* pszText = QxFindResource(name.c_str());
    if (!pszText)
        return nullptr;
    QImage image = QImage::fromData(QByteArray(pszText), "XPM");
    if (image.isNull())
        return nullptr;
    auto p = std::make_unique<QxCursorHandle>();
    QPoint hot = HotSpot(pszText, image);
    p->cursor = QCursor(QPixmap::fromImage(image), hot.x(), hot.y());
    p->nResource = nIDResource;
    HCURSOR h = p.get();
    cursors[nIDResource] = std::move(p);
    return h;
}

UINT QxCursorResourceId(HCURSOR hCursor)
{
    return hCursor ? hCursor->nResource : 0;
}

HCURSOR SetCursor(HCURSOR hCursor)
{
    HCURSOR hOld = g_hCurrent;
    g_hCurrent = hCursor;
    if (QWidget* pWidget = CursorWindow().data()) {
        if (hCursor)
            pWidget->setCursor(hCursor->cursor);
        else
            pWidget->unsetCursor();
    }
    return hOld;
}

void QxSetCursorWindow(QWidget* pWidget)
{
    CursorWindow() = pWidget;
}

HCURSOR GetCursor()
{
    return g_hCurrent;
}

const QCursor* QxCursorOf(HCURSOR hCursor)
{
    return hCursor ? &hCursor->cursor : nullptr;
}

namespace {
int g_nCursorCount = 0;
} // namespace

int ShowCursor(BOOL bShow)
{
    const bool bWasHidden = g_nCursorCount < 0;
    g_nCursorCount += bShow ? 1 : -1;
    const bool bHidden = g_nCursorCount < 0;
    if (bHidden && !bWasHidden)
        QGuiApplication::setOverrideCursor(QCursor(Qt::BlankCursor));
    else if (!bHidden && bWasHidden)
        QGuiApplication::restoreOverrideCursor();
    return g_nCursorCount;
}

BOOL QxCursorHidden()
{
    return g_nCursorCount < 0;
}
