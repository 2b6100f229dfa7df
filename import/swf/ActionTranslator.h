// The translator of ActionScript 1/2 byte code back into script text, used
// by the SWF import for frame, button and clip actions.
//
// It is a small stack machine over strings: expressions are built as text on
// an operand stack, statements are written as indented lines into the script
// text, and forward and backward branches become if, else, while and break
// blocks through a stack of open-block markers. It evaluates nothing; what
// it cannot translate becomes a comment line of the text and a line of the
// import's report.
//
// Every read is bounded by the action list handed in and by the payload
// length of each record: a list cut short ends cleanly at its bound, and
// blocks still open there are closed, so that the text stays balanced.
//
// Wiring: the importer keeps one translator for a timeline, tells it the
// SWF version (string bytes are UTF-8 from version 6, the Windows ANSI code
// page before), calls ResetTimeline at the start of each timeline, and calls
// TranslateActions with the bytes from the list's first record to the end of
// its tag (or of its record). The text accumulates in ScriptText() until the
// importer takes it (and empties it, with LastLine()); buttons and clip
// events write their "on (...) {" line with AppendLine and raise
// ScriptIndent() by 3 around the translation of their list. Lines of the
// import report (actions left untranslated, lists cut short) go to the
// report sink.
#pragma once

#include "platform/String.h"
#include "platform/WinTypes.h"

#include <cstddef>
#include <functional>
#include <vector>

// An open block of the translated text: where its byte code ends, and where
// in the script text the "if" that opened it stands (0 for blocks opened by
// else and with).
struct CEndBrace
{
    long endPosition = 0;
    long textPosition = 0;
    // Where the if record that opened the block starts (-1 for else and
    // with): a jump back to it or before it closes a loop.
    long openPosition = -1;
};

class CSwfActionTranslator
{
public:
    // The longest expression the translator builds, in characters.
    static constexpr int kMostExpression = 8192;

    // Receives one line for the import report.
    using ReportSink = std::function<void(const CString& line)>;

    explicit CSwfActionTranslator(int version = 4) : m_version(version) {}

    // The SWF version of the file, which decides how string bytes are read.
    void SetVersion(int version) { m_version = version; }
    int Version() const { return m_version; }

    // Where the report lines go (nowhere when none is set).
    void SetReportSink(ReportSink sink) { m_report = std::move(sink); }

    // The start of a timeline: the code of the last translated action, the
    // text, the last line and the indentation are cleared. The operand stack
    // and the constant pool are kept, as the player keeps them.
    void ResetTimeline();

    // Translates one action list: the records from data up to the End code,
    // or up to size bytes when no End code comes first. Returns the bytes
    // used (the End code included). Blocks opened in the list and not
    // ended inside it are closed at its end.
    size_t TranslateActions(const BYTE* data, size_t size);

    // The script text being built (lines joined by "\r\n"), the last line
    // written (without its indentation and ";"), and the indentation in
    // spaces of the next line.
    CString& ScriptText() { return m_scriptText; }
    CString& LastLine() { return m_lastLine; }
    int& ScriptIndent() { return m_scriptIndent; }
    // The code of the action translated last (0 at the start of a timeline).
    DWORD LastActionCode() const { return m_lastActionCode; }
    // Whether an action was translated since the flag was last cleared: a
    // frame whose only change is its script is a changed frame.
    bool& FrameChanged() { return m_frameChanged; }

    // Writes a line of the importer's own (the "on (release) {" and "}"
    // around a button's or a clip event's list): a line break when the
    // script text holds something, the indentation, the text, and ";" when
    // asked.
    void AppendLine(const CString& text, bool semicolon);

    // The operand stack (the top is the last entry) and the constant pool.
    const std::vector<CString>& StringStack() const { return m_stringStack; }
    const std::vector<CString>& ConstantPool() const { return m_constantPool; }

private:
    // --- the loop over the records
    // One record at the read position; false at an End code or at the end
    // of the list.
    bool TranslateNextAction();
    // The records of size bytes from the read position (a function or with
    // body); markers opened inside and not ended there are closed at its end.
    void TranslateBlock(size_t size);
    void TranslateAction(int code, size_t length);
    // The values of a Push record.
    void PushValues();
    // A record of no text: a comment line, a report line, and the position
    // after the record and after the bodies that belong to it.
    void Untranslated(int code, size_t payloadEnd);

    // --- bounded reads inside the current record's payload
    bool CanRead(size_t count) const { return m_position + count <= m_recordEnd; }
    int ReadByte();
    int ReadWord();
    DWORD ReadDWord();
    // A zero-terminated string in the program's code page; false (and the
    // position at the record's end) when the record ends before the zero.
    bool ReadString(CString& text);

    // --- the script text
    void Indent() { m_scriptIndent += 3; }
    void CloseBlock();
    void PushEndBrace(long endPosition, long textPosition, long openPosition);
    long GetEndBracePos() const;
    long GetOuterEndBracePos() const;
    long FindEndBrace(long endPosition) const;
    // Whether the record before position is a jump back to before the
    // block opened at openPosition (the end of a loop).
    bool IsLoopEnd(long position, long openPosition) const;
    // Closes the innermost blocks of the body being translated while the
    // read position has reached their end.
    void CloseEndedBlocks();
    // Closes the blocks left open above count (their end lies outside the
    // list or body), with a report line.
    void CloseBlocksDownTo(size_t count);
    void Report(const CString& line);

    // --- the operand stack
    // An expression built from others: one longer than kMostExpression
    // becomes "undefined" with a report line, so that a long chain of
    // operators never copies more than that per operator.
    void PushString(const CString& text);
    // A value as the byte code gives it (a string of its record).
    void PushLiteral(CString text) { m_stringStack.push_back(std::move(text)); }
    CString PopString();
    bool IsStackEmpty() const { return m_stringStack.empty(); }
    CString GetConstant(size_t index) const;
    CString PopArguments();

    int m_version;
    ReportSink m_report;

    std::vector<CString> m_stringStack;
    std::vector<CString> m_constantPool;
    std::vector<CEndBrace> m_endBraces;
    CString m_scriptText;
    CString m_lastLine;
    int m_scriptIndent = 0;
    DWORD m_lastActionCode = 0;
    bool m_frameChanged = false;

    // The list being translated: its bytes, the read position, and the end
    // of the record being read (the list's end between records).
    const BYTE* m_data = nullptr;
    size_t m_size = 0;
    size_t m_position = 0;
    size_t m_recordEnd = 0;
    // Function and with bodies being translated inside one another, and the
    // count of the markers of the enclosing bodies (closing stops there).
    int m_nesting = 0;
    size_t m_braceFloor = 0;
};
