#include "platform/KeyMessages.h"

#include "platform/View.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

#include <cstdint>

#include <map>

namespace {

// Watches the key events of the whole program and hands those aimed at a
// registered window, or at a control inside it, to the window's filter.
class QxKeyPreTranslation : public QObject
{
public:
    static QxKeyPreTranslation& Instance()
    {
        static QxKeyPreTranslation* pInstance = nullptr;
        if (!pInstance) {
            pInstance = new QxKeyPreTranslation;
            // Owned by the application object, which is made before any window.
            pInstance->setParent(QCoreApplication::instance());
            QCoreApplication::instance()->installEventFilter(pInstance);
            QObject::connect(pInstance, &QObject::destroyed, [] { pInstance = nullptr; });
        }
        return *pInstance;
    }

    void Set(CWnd* pWnd, std::function<BOOL(const MSG&)> filter)
    {
        QWidget* pWidget = pWnd ? pWnd->GetWidget() : nullptr;
        if (!pWidget)
            return;
        if (!filter) {
            m_filters.erase(pWidget);
            return;
        }
        const bool bNew = m_filters.find(pWidget) == m_filters.end();
        m_filters[pWidget] = std::move(filter);
        if (bNew)
            QObject::connect(pWidget, &QObject::destroyed, this, [this, pWidget] { m_filters.erase(pWidget); });
    }

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        const QEvent::Type type = pEvent->type();
        if ((type != QEvent::KeyPress && type != QEvent::KeyRelease) || !pWatched->isWidgetType() || m_filters.empty())
            return false;
        // The nearest registered window from the control up to its top-level window.
        for (QWidget* pWidget = static_cast<QWidget*>(pWatched); pWidget; pWidget = pWidget->parentWidget()) {
            auto it = m_filters.find(pWidget);
            if (it != m_filters.end()) {
                MSG msg;
                if (!MakeMessage(static_cast<QKeyEvent*>(pEvent), CWnd::FromWidget(pWidget), msg))
                    return false;
                // A copy: the filter may remove itself or its window.
                const std::function<BOOL(const MSG&)> filter = it->second;
                if (!filter(msg))
                    return false;
                pEvent->accept();
                return true;
            }
            if (pWidget->isWindow())
                break;
        }
        return false;
    }

private:
    static bool MakeMessage(const QKeyEvent* pEvent, CWnd* pWnd, MSG& msg)
    {
        const UINT nVirtKey = QxVirtualKey(pEvent->key());
        if (nVirtKey == 0)
            return false;
        const bool bRelease = pEvent->type() == QEvent::KeyRelease;
        const Qt::KeyboardModifiers modifiers = pEvent->modifiers();
        const bool bAlt = modifiers & Qt::AltModifier;
        const bool bCtrl = modifiers & Qt::ControlModifier;
        const bool bExtended = IsExtendedKey(nVirtKey) || (nVirtKey == VK_RETURN && (modifiers & Qt::KeypadModifier));
        DWORD lParam = 1u | (QxScanCodeOfVirtualKey(nVirtKey) << 16);
        if (bExtended)
            lParam |= 1u << 24;
        if (bAlt)
            lParam |= 1u << 29;
        if (bRelease || pEvent->isAutoRepeat())
            lParam |= 1u << 30;
        if (bRelease)
            lParam |= 1u << 31;
        const bool bSystem = bAlt && !bCtrl;
        msg.hwnd = pWnd;
        msg.message = bRelease ? (bSystem ? WM_SYSKEYUP : WM_KEYUP) : (bSystem ? WM_SYSKEYDOWN : WM_KEYDOWN);
        msg.wParam = nVirtKey;
        msg.lParam = static_cast<LPARAM>(static_cast<std::int32_t>(lParam));
        return true;
    }

    // The keys of the navigation block, which carry the extended-key flag.
    static bool IsExtendedKey(UINT nVirtKey)
    {
        return (nVirtKey >= VK_PRIOR && nVirtKey <= VK_DOWN) || nVirtKey == VK_INSERT || nVirtKey == VK_DELETE;
    }

    std::map<QWidget*, std::function<BOOL(const MSG&)>> m_filters;
};

} // namespace

void QxSetKeyPreTranslator(CWnd* pWnd, std::function<BOOL(const MSG&)> filter)
{
    if (!QCoreApplication::instance())
        return;
    QxKeyPreTranslation::Instance().Set(pWnd, std::move(filter));
}

UINT QxVirtualKey(int key)
{
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return static_cast<UINT>('A' + (key - Qt::Key_A));
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return static_cast<UINT>('0' + (key - Qt::Key_0));
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return VK_F1 + static_cast<UINT>(key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Tab: case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Return: case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt: return VK_MENU;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    case Qt::Key_Plus: return 0xBB;
    case Qt::Key_Minus: return 0xBD;
    case Qt::Key_Comma: return 0xBC;
    case Qt::Key_Period: return 0xBE;
    default: return 0;
    }
}

UINT QxScanCodeOfVirtualKey(UINT nVirtKey)
{
    // The letters in the order of their scan codes, by keyboard row.
    static const char kRows[][11] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
    static const UINT kRowStarts[] = {0x10, 0x1E, 0x2C};
    for (int row = 0; row < 3; ++row)
        for (int i = 0; kRows[row][i]; ++i)
            if (nVirtKey == static_cast<UINT>(kRows[row][i]))
                return kRowStarts[row] + static_cast<UINT>(i);
    if (nVirtKey >= '1' && nVirtKey <= '9')
        return 0x02 + (nVirtKey - '1');
    if (nVirtKey == '0')
        return 0x0B;
    if (nVirtKey >= VK_F1 && nVirtKey < VK_F1 + 10)
        return 0x3B + (nVirtKey - VK_F1);
    switch (nVirtKey) {
    case VK_F1 + 10: return 0x57;
    case VK_F1 + 11: return 0x58;
    case VK_ESCAPE: return 0x01;
    case VK_BACK: return 0x0E;
    case VK_TAB: return 0x0F;
    case VK_RETURN: return 0x1C;
    case VK_CONTROL: return 0x1D;
    case VK_SHIFT: return 0x2A;
    case VK_MENU: return 0x38;
    case VK_SPACE: return 0x39;
    case VK_HOME: return 0x47;
    case VK_UP: return 0x48;
    case VK_PRIOR: return 0x49;
    case VK_LEFT: return 0x4B;
    case VK_RIGHT: return 0x4D;
    case VK_END: return 0x4F;
    case VK_DOWN: return 0x50;
    case VK_NEXT: return 0x51;
    case VK_INSERT: return 0x52;
    case VK_DELETE: return 0x53;
    case 0xBB: return 0x0D;
    case 0xBD: return 0x0C;
    case 0xBC: return 0x33;
    case 0xBE: return 0x34;
    default: return 0;
    }
}
