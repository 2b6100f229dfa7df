// The key messages a window sees before its controls: the message kind and
// the lParam fields (repeat count, scan code, extended key, Alt, previous
// state, release) for presses and releases with and without modifiers, and
// a taken key that the control never gets.
#include "platform/KeyMessages.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

#include <vector>

namespace {

struct Seen
{
    UINT message;
    WPARAM wParam;
    DWORD lParam;
};

TEST(KeyMessages, PressesAndReleasesCarryTheKeyboardFields)
{
    CWnd window;
    ASSERT_TRUE(window.Create(nullptr, "keys", WS_POPUP, CRect(0, 0, 200, 100), nullptr, 0));
    // A control inside the window: its keys come to the window first.
    auto* pEdit = new QLineEdit(window.GetWidget());
    std::vector<Seen> seen;
    BOOL bTake = FALSE;
    QxSetKeyPreTranslator(&window, [&](const MSG& msg) {
        EXPECT_EQ(&window, msg.hwnd);
        seen.push_back({msg.message, msg.wParam, static_cast<DWORD>(msg.lParam)});
        return bTake;
    });
    struct Case
    {
        QEvent::Type type;
        int nKey;
        Qt::KeyboardModifiers modifiers;
        bool bRepeat;
        Seen expected;
    };
    const Qt::KeyboardModifiers ctrlAlt = Qt::ControlModifier | Qt::AltModifier;
    const Case cases[] = {
        {QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, false, {WM_KEYDOWN, VK_RETURN, 0x001C0001}},
        {QEvent::KeyPress, Qt::Key_Return, Qt::ControlModifier, false, {WM_KEYDOWN, VK_RETURN, 0x001C0001}},
        {QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, true, {WM_KEYDOWN, VK_RETURN, 0x401C0001}},
        {QEvent::KeyPress, Qt::Key_Return, ctrlAlt, false, {WM_KEYDOWN, VK_RETURN, 0x201C0001}},
        {QEvent::KeyPress, Qt::Key_Enter, Qt::KeypadModifier, false, {WM_KEYDOWN, VK_RETURN, 0x011C0001}},
        {QEvent::KeyRelease, Qt::Key_R, ctrlAlt, false, {WM_KEYUP, 'R', 0xE0130001}},
        {QEvent::KeyRelease, Qt::Key_R, Qt::NoModifier, false, {WM_KEYUP, 'R', 0xC0130001}},
        {QEvent::KeyRelease, Qt::Key_S, Qt::AltModifier, false, {WM_SYSKEYUP, 'S', 0xE01F0001}},
        {QEvent::KeyPress, Qt::Key_T, Qt::AltModifier, false, {WM_SYSKEYDOWN, 'T', 0x20140001}},
        {QEvent::KeyRelease, Qt::Key_Up, Qt::ControlModifier, false, {WM_KEYUP, VK_UP, 0xC1480001}},
    };
    for (const Case& c : cases) {
        seen.clear();
        QKeyEvent event(c.type, c.nKey, c.modifiers, QString(), c.bRepeat);
        QCoreApplication::sendEvent(pEdit, &event);
        ASSERT_FALSE(seen.empty()) << c.nKey;
        EXPECT_EQ(c.expected.message, seen[0].message) << c.nKey;
        EXPECT_EQ(c.expected.wParam, seen[0].wParam) << c.nKey;
        EXPECT_EQ(c.expected.lParam, seen[0].lParam) << std::hex << c.nKey;
    }

    // A key the filter takes never reaches the control; without the filter it does.
    bTake = TRUE;
    QKeyEvent x(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
    QCoreApplication::sendEvent(pEdit, &x);
    EXPECT_EQ(QString(), pEdit->text());
    QxSetKeyPreTranslator(&window, nullptr);
    QCoreApplication::sendEvent(pEdit, &x);
    EXPECT_EQ(QString("x"), pEdit->text());
    window.DestroyWindow();
}

} // namespace
