// CStreamString: the input of one compilation. It holds the source text, the
// read position with one pushed-back character, the SWF version that decides
// the dialect, the project the script belongs to (ActionScript 3 class files
// look up its classes), the ActionScript 3 method and symbol table of the
// compilation, and the context flags that the parser sets for the lexer and
// reads back.
//
// Characters are bytes of the (UTF-8) text; a byte at or above 0x80 counts
// as a letter in names.
#pragma once

#include "platform/String.h"

#include <string>

class CZivProject;
class CSymbolHolder;
class CScriptContainer;

class CStreamString
{
public:
    // Copies the text. Until SetVersion chooses the dialect the script is
    // ActionScript 1/2 and names keep their case.
    CStreamString(const CString& text, CZivProject* pProject = nullptr, CScriptContainer* pMethod = nullptr,
                  CSymbolHolder* pSymbols = nullptr);
    // Reads the caller's text where it stands, without a copy: the text must
    // outlive the stream and not change while it is read (a compilation's
    // source, read within the call that was given it). A copy of a long
    // script is megabytes of fresh memory, which costs a first parse more
    // than reading it.
    struct InPlace
    {
    };
    CStreamString(InPlace, const CString& text, CZivProject* pProject = nullptr, CScriptContainer* pMethod = nullptr,
                  CSymbolHolder* pSymbols = nullptr);
    CStreamString(InPlace, CString&&, CZivProject* = nullptr, CScriptContainer* = nullptr,
                  CSymbolHolder* = nullptr) = delete;
    virtual ~CStreamString() = default;

    CStreamString(const CStreamString&) = delete;
    CStreamString& operator=(const CStreamString&) = delete;

    // The pushed-back character if any (clearing it), else the character at
    // the position, which advances. At the end: stores 0, returns false.
    bool ReadChar(char& ch)
    {
        if (m_bPushedBack) {
            m_bPushedBack = 0;
            ch = m_PushedBackChar;
            return true;
        }
        if (m_Position >= m_Length) {
            ch = 0;
            return false;
        }
        ch = m_pText[m_Position++];
        return true;
    }
    // Drops the pushed-back character, else advances; false only at the end
    // with nothing pushed back.
    bool SkipChar()
    {
        if (m_bPushedBack) {
            m_bPushedBack = 0;
            return true;
        }
        if (m_Position >= m_Length)
            return false;
        ++m_Position;
        return true;
    }
    // One character deep: a second push-back replaces the first. ch is the
    // character read last, the one before the position.
    void PushBack(char ch)
    {
        m_PushedBackChar = ch;
        m_bPushedBack = 1;
    }
    // Takes a pushed-back character up again where it stands in the text:
    // the position goes back onto it, and the next read gives it from there.
    // What is read next, and where, does not change.
    void SettlePushBack()
    {
        m_Position -= m_bPushedBack;
        m_bPushedBack = 0;
    }
    // Sets the position (clamped to the text) and drops a pushed-back character.
    void Seek(int position);
    // The position has reached the length (a pushed-back character is not seen).
    bool AtEnd() const { return m_Position >= m_Length; }
    // The text from first up to, not including, end (clamped).
    CString Mid(int first, int end) const;
    // Puts replacement in the place of the text from first up to end (an
    // ActionScript 3 include); the stream keeps a copy of its own from then
    // on, and the position, if after end, moves with the text.
    void Splice(int first, int end, const CString& replacement);

    int GetPosition() const { return m_Position; }
    int GetLength() const { return m_Length; }
    const CString& GetText() const { return *m_pSource; }
    // The text's bytes, for readers that scan it in place; a zero byte
    // follows the last of them.
    const char* GetTextData() const { return m_pText; }
    CZivProject* GetProject() const { return m_pProject; }
    CScriptContainer* GetMethod() const { return m_pMethod; }
    CSymbolHolder* GetSymbolHolder() const { return m_pSymbols; }
    CSymbolHolder* GetSymbolTable() const { return m_pSymbols; }
    BOOL IsAS3() const { return m_bAS3; }
    // The SWF version the script is read for (0: unknown, no project).
    int GetVersion() const { return m_nVersion; }
    BOOL IsSwf10OrLater() const { return m_nVersion >= 10; }
    // ActionScript 1/2 names keep their case (version 7 and up).
    BOOL KeepsNameCase() const { return m_bKeepCase; }

    // A class declared after the package block of a class file gets a
    // symbol table and a package-file record of its own for the rest of
    // the file.
    void SetSymbolHolder(CSymbolHolder* pSymbols) { m_pSymbols = pSymbols; }
    void SetMethod(CScriptContainer* pMethod) { m_pMethod = pMethod; }

    // Chooses the dialect: ActionScript 3 when the SWF version the script is
    // read for is above 8; names keep their case from version 7 up.
    void SetVersion(int version);

    // --- the position of the text, one pushed-back character
    int m_bPushedBack = 0;
    int m_Position = 0;
    char m_PushedBackChar = 0;

    // --- context flags
    // Set to 1 by the lexer when an ActionScript 3 attribute word was
    // skipped outside class-file mode; cleared and tested by the parser.
    int m_bAttributeSeen = 0;
    // While 0, "*=" is read as "*" and "=" (a parameter a:*=1).
    int m_bCompoundMultiplyAllowed = 1;
    // Set by the parser when a package block was read in class-file mode;
    // cleared by the program loop.
    int m_bInsidePackage = 0;
    // While set, the attribute words "final" and "flash_proxy" are names
    // (declared names, import paths, the value of a return).
    int m_bNameExpected = 0;
    // While set, ">" is never combined into ">=", ">>", ">>=", ">>>" or
    // ">>>=" (the type argument of Vector.<...>: ">>" closes two levels).
    int m_bTypeArguments = 0;
    // Parser context that the lexer does not read.
    int m_bInsideFunctionBody = 0;
    int m_bInsideInterface = 0;
    int m_bInForHead = 0;       // the relational level does not take "in"
    int m_bInFilter = 0;        // identifiers are filter names (XML filter predicate)
    // Set by CJSCompiler::ReadEscape when the escape was \' (cleared at the
    // start of every escape).
    int m_bEscapedApostrophe = 0;
    // Position saved by CJSCompiler::ReadRegExp.
    int m_RegExpStart = 0;

    // ActionScript 3 attribute words collected in class-file mode, one blank
    // apart; the parser takes and empties it.
    CString m_PendingAttributes;
    // Package and class of the class file being compiled (emptied by the
    // program loop, set by the parser).
    CString m_PackageName;
    CString m_ClassName;

private:
    CString m_Copy;                    // the text, when the stream copied it
    const CString* m_pSource = nullptr; // m_Copy or the caller's text
    const char* m_pText = nullptr;     // its bytes
    int m_Length = 0;
    CZivProject* m_pProject = nullptr;
    CSymbolHolder* m_pSymbols = nullptr;
    CScriptContainer* m_pMethod = nullptr;
    int m_nVersion = 0;
    BOOL m_bAS3 = FALSE;
    BOOL m_bKeepCase = TRUE;
};
