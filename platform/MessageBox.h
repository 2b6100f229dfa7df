// Message boxes. Every message the program shows to the user goes through
// ShowMessageBox: the application shows it in a real message box; a test
// installs a responder that records the message and gives the answer it
// wants, so that no test ever waits on a modal window.
#pragma once

#include "platform/String.h"
#include "platform/WinTypes.h"

#include <functional>
#include <set>
#include <string>

// Button sets.
constexpr UINT MB_OK = 0x0;
constexpr UINT MB_OKCANCEL = 0x1;
constexpr UINT MB_ABORTRETRYIGNORE = 0x2;
constexpr UINT MB_YESNOCANCEL = 0x3;
constexpr UINT MB_YESNO = 0x4;
constexpr UINT MB_RETRYCANCEL = 0x5;
constexpr UINT MB_TYPEMASK = 0xF;
// Icons.
constexpr UINT MB_ICONHAND = 0x10;
constexpr UINT MB_ICONERROR = MB_ICONHAND;
constexpr UINT MB_ICONSTOP = MB_ICONHAND;
constexpr UINT MB_ICONQUESTION = 0x20;
constexpr UINT MB_ICONEXCLAMATION = 0x30;
constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
constexpr UINT MB_ICONASTERISK = 0x40;
constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
constexpr UINT MB_ICONMASK = 0xF0;
// Default button and modality.
constexpr UINT MB_DEFBUTTON1 = 0x0;
constexpr UINT MB_DEFBUTTON2 = 0x100;
constexpr UINT MB_DEFBUTTON3 = 0x200;
constexpr UINT MB_DEFMASK = 0xF00;
constexpr UINT MB_APPLMODAL = 0x0;
constexpr UINT MB_SYSTEMMODAL = 0x1000;
constexpr UINT MB_TASKMODAL = 0x2000;
constexpr UINT MB_SETFOREGROUND = 0x10000;
constexpr UINT MB_TOPMOST = 0x40000;

// Answers.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// The one call behind every message box. An empty caption shows the
// program's name.
int ShowMessageBox(HWND owner, LPCTSTR text, LPCTSTR caption, UINT type);
// What every message passes before anyone is asked: the thread's modal
// gates (one that refuses keeps it from being shown, and it answers as a
// box closed without a choice) and the innermost repeated-message counter
// (a repeat is counted and answers IDOK). True when the message is to be
// shown; false, with the answer, when it is not.
bool QxMessagePasses(const CString& text, UINT type, int& answer);
// ShowMessageBox for a message that passed them already (a run's report
// passes every entry it is told, whoever answers it).
int ShowPassedMessageBox(HWND owner, LPCTSTR text, LPCTSTR caption, UINT type);

// The framework's forms.
int AfxMessageBox(LPCTSTR text, UINT type = MB_OK, UINT helpId = 0);
// Shows the string-table entry idPrompt.
int AfxMessageBox(UINT idPrompt, UINT type = MB_OK, UINT helpId = static_cast<UINT>(-1));
int MessageBox(HWND owner, LPCTSTR text, LPCTSTR caption, UINT type);

// A responder answers message boxes in place of the user. Installing one
// returns the one it replaces; an empty responder restores real boxes.
using MessageBoxResponder = std::function<int(const CString& text, const CString& caption, UINT type)>;
MessageBoxResponder SetMessageBoxResponder(MessageBoxResponder responder);

// The answer of the first button of a button set (IDOK, IDABORT, IDYES or IDRETRY).
int DefaultMessageBoxAnswer(UINT type);
// The answer of a message box closed without a choice (Escape), which is
// also what one that a modal gate keeps from showing answers.
int EscapeMessageBoxAnswer(UINT type);

// While one is alive, a message with an OK button alone whose text it has
// seen shown already is counted instead of shown again: a file with a
// thousand faulty records tells each fault once. The innermost one counts.
class CRepeatedMessageCounter
{
public:
    CRepeatedMessageCounter();
    // One that counts against the texts shown while earlier counters over
    // the same set were alive, and adds those it shows.
    explicit CRepeatedMessageCounter(std::set<std::string>& shown);
    ~CRepeatedMessageCounter();
    CRepeatedMessageCounter(const CRepeatedMessageCounter&) = delete;
    CRepeatedMessageCounter& operator=(const CRepeatedMessageCounter&) = delete;

    // The messages counted and not shown.
    int GetRepeatCount() const { return m_nRepeats; }

private:
    friend bool QxMessagePasses(const CString& text, UINT type, int& answer);
    CRepeatedMessageCounter* m_pOuter;
    std::set<std::string> m_ownShown;
    std::set<std::string>& m_shown;
    int m_nRepeats = 0;
};
