/*
 * Turns a message request into an integer answer. The public forms funnel into ShowMessageBox,
 * where QxMessagePasses may settle the answer early through a refusing modal gate or a repeat
 * counter; otherwise ShowPassedMessageBox gets it from the installed responder, the terminal
 * fallback or a real Qt box, in that order. The button tables supply the buttons, the default
 * answer and the answer for closing. The responder and the innermost counter are process-wide
 * statics, while the modal gates are per thread.
 */
#include "platform/MessageBox.h"
#include "platform/ModalGate.h"

#include "platform/StringTable.h"
#include "platform/WinApp.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <cstdio>
#include <span>
#include <utility>

namespace {

MessageBoxResponder& Responder()
{
    static MessageBoxResponder responder;
    return responder;
}

struct ButtonChoice
{
    QMessageBox::StandardButton button;
    int answer;
};

// The buttons of each button set, in the order they stand: tables made
// once, so that a message answered without its box costs no list of them.
std::span<const ButtonChoice> ButtonsOf(UINT type)
{
    static const ButtonChoice kOk[] = {{QMessageBox::Ok, IDOK}};
    static const ButtonChoice kOkCancel[] = {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
    static const ButtonChoice kAbortRetryIgnore[] = {
        {QMessageBox::Abort, IDABORT}, {QMessageBox::Retry, IDRETRY}, {QMessageBox::Ignore, IDIGNORE}};
    static const ButtonChoice kYesNoCancel[] = {
        {QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
    static const ButtonChoice kYesNo[] = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
    static const ButtonChoice kRetryCancel[] = {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}};
    // Only the low four bits choose the set: MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2 is 0x124,
    // masked to 4, so Yes and No. An unlisted value gets the lone OK.
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return kOkCancel;
    case MB_ABORTRETRYIGNORE:
        return kAbortRetryIgnore;
    case MB_YESNOCANCEL:
        return kYesNoCancel;
    case MB_YESNO:
        return kYesNo;
    case MB_RETRYCANCEL:
        return kRetryCancel;
    default:
        return kOk;
    }
}

QMessageBox::Icon IconOf(UINT type)
{
    switch (type & MB_ICONMASK) {
    case MB_ICONHAND: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONEXCLAMATION: return QMessageBox::Warning;
    case MB_ICONASTERISK: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

// What the box answers when it is closed without a button: Cancel where
// there is one, else the only button.
int EscapeAnswer(std::span<const ButtonChoice> buttons)
{
    for (const ButtonChoice& b : buttons)
        if (b.answer == IDCANCEL)
            return IDCANCEL;
    // Yes/No and Abort/Retry/Ignore have neither a Cancel nor a single button, so they answer
    // IDCANCEL, a value none of their buttons gives.
    return buttons.size() == 1 ? buttons.front().answer : IDCANCEL;
}

// A message without a caption is titled as the application; without an
// application object, by the application's title string.
CString DefaultTitle()
{
    constexpr UINT kAppTitleString = 57344;
    const CString name(AfxGetAppName());
    return name.IsEmpty() ? AfxLoadStringOr(kAppTitleString, "") : name;
}

CRepeatedMessageCounter*& InnermostCounter()
{
    static CRepeatedMessageCounter* pCounter = nullptr;
    return pCounter;
}

} // namespace

CRepeatedMessageCounter::CRepeatedMessageCounter() : m_pOuter(InnermostCounter()), m_shown(m_ownShown)
{
    InnermostCounter() = this;
}

// The set is held by reference, so it must outlive this counter; texts stay in it for the next
// one.
CRepeatedMessageCounter::CRepeatedMessageCounter(std::set<std::string>& shown)
    : m_pOuter(InnermostCounter()), m_shown(shown)
{
    InnermostCounter() = this;
}

CRepeatedMessageCounter::~CRepeatedMessageCounter()
{
    // Puts back the counter that was innermost at construction, so counters must end in reverse
    // order of creation, as nested locals do.
    InnermostCounter() = m_pOuter;
}

int DefaultMessageBoxAnswer(UINT type)
{
    return ButtonsOf(type).front().answer;
}

int EscapeMessageBoxAnswer(UINT type)
{
    return EscapeAnswer(ButtonsOf(type));
}

MessageBoxResponder SetMessageBoxResponder(MessageBoxResponder responder)
{
    return std::exchange(Responder(), std::move(responder));
}

bool QxMessagePasses(const CString& text, UINT type, int& answer)
{
    // The gate comes before the counter, so a refused text is not recorded as shown and can still
    // appear when it comes again.
    if (!QxModalGatePass()) {
        answer = EscapeAnswer(ButtonsOf(type));
        return false;
    }
    if (CRepeatedMessageCounter* pCounter = InnermostCounter(); pCounter && (type & MB_TYPEMASK) == MB_OK) {
        // insert reports false when the text is already in the set; caption and icon play no part.
        // The same OK text three times passes once and leaves m_nRepeats at 2.
        if (!pCounter->m_shown.insert(std::string(text.GetString())).second) {
            ++pCounter->m_nRepeats;
            answer = IDOK;
            return false;
        }
    }
    return true;
}

int ShowMessageBox(HWND owner, LPCTSTR text, LPCTSTR caption, UINT type)
{
    int answer = 0;
    if (!QxMessagePasses(CString(text), type, answer))
        return answer;
    return ShowPassedMessageBox(owner, text, caption, type);
}

int ShowPassedMessageBox(HWND /*owner*/, LPCTSTR text, LPCTSTR caption, UINT type)
{
    CString message(text);
    CString title = (caption && *caption) ? CString(caption) : DefaultTitle();
    // Asked before Qt is looked at, so a responder also answers without a QApplication.
    if (Responder())
        return Responder()(message, title, type);

    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        // No window system to show it on: tell the terminal and take the
        // first button, as a user pressing Enter would.
        std::fprintf(stderr, "%s: %s\n", title.GetString(), message.GetString());
        return DefaultMessageBoxAnswer(type);
    }

    QMessageBox box(IconOf(type), QString::fromUtf8(title.GetString()), QString::fromUtf8(message.GetString()),
                    QMessageBox::NoButton, QApplication::activeWindow());
    const std::span<const ButtonChoice> buttons = ButtonsOf(type);
    std::vector<std::pair<QAbstractButton*, int>> made;
    for (const ButtonChoice& b : buttons)
        made.emplace_back(box.addButton(b.button), b.answer);
    // MB_DEFBUTTON2 is 0x100, giving index 1: No in a Yes/No box. An index past the set, such as
    // MB_DEFBUTTON3 there, leaves the default to Qt.
    size_t defaultIndex = ((type & MB_DEFMASK) >> 8);
    if (defaultIndex < made.size())
        box.setDefaultButton(static_cast<QPushButton*>(made[defaultIndex].first));
    box.exec();
    // The box owns its buttons, so these pointers hold until it goes out of scope. Closing without
    // a matching button falls through to the escape answer.
    for (const auto& [button, answer] : made)
        if (box.clickedButton() == button)
            return answer;
    return EscapeAnswer(buttons);
}

int AfxMessageBox(LPCTSTR text, UINT type, UINT /*helpId*/)
{
    return ShowMessageBox(nullptr, text, nullptr, type);
}

int AfxMessageBox(UINT idPrompt, UINT type, UINT /*helpId*/)
{
    CString text;
    AfxLoadString(idPrompt, text);
    return ShowMessageBox(nullptr, text, nullptr, type);
}

int MessageBox(HWND owner, LPCTSTR text, LPCTSTR caption, UINT type)
{
    return ShowMessageBox(owner, text, caption, type);
}
