// The test responder for message boxes: records every message the program
// shows and answers it, by default with the first button of its set, or
// with answers a test queues.
#pragma once

#include "platform/FileDialog.h"
#include "platform/MessageBox.h"

#include <deque>
#include <string>
#include <vector>

namespace qxtest {

struct ShownMessage
{
    CString text;
    CString caption;
    UINT type = 0;
};

class MessageLog
{
public:
    const std::vector<ShownMessage>& Messages() const { return m_messages; }
    size_t Count() const { return m_messages.size(); }
    // The text of the last message, or empty.
    CString Last() const { return m_messages.empty() ? CString() : m_messages.back().text; }
    // The texts of all messages, a line each: what a failed check shows.
    std::string Texts() const
    {
        std::string texts;
        for (const ShownMessage& message : m_messages)
            texts += std::string(message.text.GetString()) + "\n";
        return texts;
    }
    void Clear() { m_messages.clear(); m_answers.clear(); }
    // The next message boxes get these answers, in order.
    void QueueAnswer(int answer) { m_answers.push_back(answer); }

    int Answer(const CString& text, const CString& caption, UINT type);

private:
    std::vector<ShownMessage> m_messages;
    std::deque<int> m_answers;
};

// The log the test main installs; it is cleared before every test.
MessageLog& Messages();

// The test responder for file choosers, installed afresh before every test:
// records every chooser the program shows and answers it with the paths a
// test queues (chosen with OK), or cancels it when none is queued.
struct ShownChooser
{
    BOOL bOpen = FALSE;
    CString initialName;
    CString defaultExt;
    CString filter;
};

class ChooserLog
{
public:
    const std::vector<ShownChooser>& Choosers() const { return m_shown; }
    size_t Count() const { return m_shown.size(); }
    void Clear() { m_shown.clear(); m_paths.clear(); }
    void QueuePath(const CString& path) { m_paths.push_back(path); }

    int Answer(CFileDialog& dialog);

private:
    std::vector<ShownChooser> m_shown;
    std::deque<CString> m_paths;
};

ChooserLog& Choosers();

} // namespace qxtest
