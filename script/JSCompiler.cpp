// The compiler object: its lists, token reading with one pushed-back token,
// names among the keywords, and first-error reporting.
#include "script/JSCompiler.h"

#include "script/ScriptWarnings.h"

#include "common/RunReport.h"
#include "model/ZivMovieScripts.h"
#include "platform/StringTable.h"
#include "script/tree/SyntaxTree.h"

#include <array>

namespace {

// Message ids of the string table.
constexpr UINT kIdKeyFrame = 2286;   // "Key Frame "
constexpr UINT kIdClass = 3889;      // "Class"
// Reported through ReportError, which loads it with no fallback text, unlike the two ids above, so
// the message is only as good as the string table's entry.
constexpr UINT kIdNestingTooDeep = 42000;

// The spelling of every keyword and operator code.
const std::array<const char*, Tok::Last + 1>& TokenSpellings()
{
    // Built on the first call and kept for the life of the program. The array is indexed by token
    // code, with Tok::Last itself a valid index. A code without an entry below keeps a null
    // pointer, so whoever reads the table must expect null.
    static const std::array<const char*, Tok::Last + 1> table = [] {
        std::array<const char*, Tok::Last + 1> t{};
        struct Entry
        {
            int code;
            const char* text;
        };
        // The order of the entries does not matter, since each is stored under its own code. A
        // code must lie between 0 and Tok::Last, because the loop below writes to the array
        // without a check.
        static const Entry entries[] = {
            {Tok::Break, "break"}, {Tok::Continue, "continue"}, {Tok::Delete, "delete"}, {Tok::Else, "else"},
            {Tok::For, "for"}, {Tok::Function, "function"}, {Tok::If, "if"}, {Tok::In, "in"}, {Tok::New, "new"},
            {Tok::Return, "return"}, {Tok::This, "this"}, {Tok::Typeof, "typeof"}, {Tok::Var, "var"},
            {Tok::Void, "void"}, {Tok::While, "while"}, {Tok::With, "with"}, {Tok::Case, "case"},
            {Tok::Catch, "catch"}, {Tok::Class, "class"}, {Tok::Const, "const"}, {Tok::Debugger, "debugger"},
            {Tok::Default, "default"}, {Tok::Do, "do"}, {Tok::Enum, "enum"}, {Tok::Export, "export"},
            {Tok::Extends, "extends"}, {Tok::Finally, "finally"}, {Tok::Import, "import"},
            {Tok::Switch, "switch"}, {Tok::Throw, "throw"}, {Tok::Try, "try"}, {Tok::Null, "null"},
            {Tok::True, "true"}, {Tok::False, "false"},
            {Tok::Eq, "=="}, {Tok::Ne, "!="}, {Tok::Le, "<="}, {Tok::Ge, ">="}, {Tok::AndAnd, "&&"},
            {Tok::OrOr, "||"}, {Tok::PlusPlus, "++"}, {Tok::MinusMinus, "--"}, {Tok::MulAssign, "*="},
            {Tok::DivAssign, "/="}, {Tok::ModAssign, "%="}, {Tok::AddAssign, "+="}, {Tok::SubAssign, "-="},
            {Tok::AndAssign, "&="}, {Tok::XorAssign, "^="}, {Tok::OrAssign, "|="}, {Tok::ShlAssign, "<<="},
            {Tok::Shl, "<<"}, {Tok::Shr, ">>"}, {Tok::Ushr, ">>>"}, {Tok::ShrAssign, ">>="},
            {Tok::UshrAssign, ">>>="}, {Tok::StrictEq, "==="}, {Tok::StrictNe, "!=="},
            {Tok::OrOrAssign, "||="}, {Tok::AndAndAssign, "&&="},
            {Tok::On, "on"}, {Tok::TellTarget, "tellTarget"}, {Tok::Press, "press"}, {Tok::Release, "release"},
            {Tok::ReleaseOutside, "releaseOutside"}, {Tok::RollOver, "rollOver"}, {Tok::RollOut, "rollOut"},
            {Tok::DragOver, "dragOver"}, {Tok::DragOut, "dragOut"},
            {Tok::PropX, "_x"}, {Tok::PropY, "_y"}, {Tok::PropXScale, "_xscale"}, {Tok::PropYScale, "_yscale"},
            {Tok::PropCurrentFrame, "_currentframe"}, {Tok::PropTotalFrames, "_totalframes"},
            {Tok::PropAlpha, "_alpha"}, {Tok::PropVisible, "_visible"}, {Tok::PropWidth, "_width"},
            {Tok::PropHeight, "_height"}, {Tok::PropRotation, "_rotation"}, {Tok::PropTarget, "_target"},
            {Tok::PropFramesLoaded, "_framesloaded"}, {Tok::PropName, "_name"},
            {Tok::PropDropTarget, "_droptarget"}, {Tok::PropUrl, "_url"}, {Tok::PropHighQuality, "_highquality"},
            {Tok::PropFocusRect, "_focusrect"}, {Tok::PropSoundBufTime, "_soundbuftime"},
            {Tok::Level, "_level"}, {Tok::PropQuality, "_quality"}, {Tok::PropXMouse, "_xmouse"},
            {Tok::PropYMouse, "_ymouse"},
            {Tok::OnClipEvent, "onClipEvent"}, {Tok::Load, "load"}, {Tok::Unload, "unload"},
            {Tok::EnterFrame, "enterFrame"}, {Tok::MouseMove, "mouseMove"}, {Tok::MouseDown, "mouseDown"},
            {Tok::MouseUp, "mouseUp"}, {Tok::KeyDown, "keyDown"}, {Tok::KeyUp, "keyUp"}, {Tok::Data, "data"},
            {Tok::Undefined, "undefined"}, {Tok::PropScroll, "scroll"}, {Tok::PropMaxScroll, "maxscroll"},
            {Tok::Initialize, "initialize"}, {Tok::KeyPress, "keyPress"}, {Tok::Include, "#include"},
            {Tok::InitClip, "#initclip"}, {Tok::EndInitClip, "#endinitclip"}, {Tok::Construct, "construct"},
            {Tok::NaN, "NaN"}, {Tok::Package, "package"}, {Tok::Implements, "implements"}, {Tok::Is, "is"},
            {Tok::Each, "each"}, {Tok::As, "as"}, {Tok::DotDot, ".."}, {Tok::Ellipsis, "..."},
            {Tok::Interface, "interface"}, {Tok::Use, "use"}, {Tok::Namespace, "namespace"},
            {Tok::Infinity, "Infinity"},
        };
        for (const Entry& e : entries)
            t[static_cast<size_t>(e.code)] = e.text;
        return t;
    }();
    return table;
}

} // namespace

// The project is only pointed to; neither the destructor nor Reset deletes it.
CJSCompiler::CJSCompiler(CZivProject* pDoc) : m_pProject(pDoc) {}

CJSCompiler::~CJSCompiler()
{
    // Frees the trees still in the lists, so a node that has to outlive the compiler must be taken
    // out of them first.
    Reset();
}

// Empties the lists so the object can take another script. The error flag, the waiting token and
// the read counts are not touched here.
void CJSCompiler::Reset()
{
    // The script's functions and statements with their subtrees, a few
    // hundred at a time (see QxDeleteChildren).
    QxDeleteChildren(m_Functions);
    // Cleared after the deletion so that a later Reset, such as the destructor's, does not delete
    // the same nodes again.
    m_Functions.clear();
    QxDeleteChildren(m_InitClipFunctions);
    m_InitClipFunctions.clear();
    for (std::vector<Cstmt*>* list : {&m_Statements, &m_InitClipBlocks, &m_OwnedPackageElements}) {
        QxDeleteChildren(*list);
        list->clear();
    }
    // Only cleared, not deleted: the package elements to be freed here were in
    // m_OwnedPackageElements, and deleting through this list as well could free a node twice.
    m_PackageElements.clear();
    m_IncludedTexts.clear();
    // Warnings kept in the compiler itself are lost here, so they have to be read before Reset.
    m_Warnings = CScriptWarnings();
    m_bStart = 1;
}

// Makes no call and does not free the expression or the items handed in; they stay with the
// caller.
Cexpr* CJSCompiler::MakeBuiltinCall(CStreamString*, int, Cexpr*, Citems*)
{
    return nullptr;
}

Cexpr* CJSCompiler::MakeAS3BuiltinCall(CStreamString*, int, Cexpr*, Citems*)
{
    return nullptr;
}

// The word "arguments" among the identifiers taken (a length test first:
// almost no name is that long).
static bool IsArgumentsWord(const CString& text)
{
    return text.GetLength() == 9 && text.str() == "arguments";
}

// Takes the next token: the waiting one if a peek has left it, otherwise a fresh one from the
// lexer. The token count rises here and in NextCode but not on a peek, so a token that is peeked
// and then taken counts once.
int CJSCompiler::NextToken(CStreamString* pStream, CTokenValue& value, int& tokenLine)
{
    ++m_nTokensRead;
    int code;
    if (m_bTokenPushedBack) {
        m_bTokenPushedBack = FALSE;
        // Taken, the pushed-back text is not read again: moved.
        value.m_nKind = m_PushedBackValue.m_nKind;
        // The move leaves the member's text in no particular state; LexPeekedToken and NextCode
        // empty it before they lex into it.
        value.m_Text = std::move(m_PushedBackValue.m_Text);
        tokenLine = m_PushedBackLine;
        code = m_PushedBackCode;
    } else {
        code = LexForParser(pStream, value, tokenLine);
    }
    // A peeked "arguments" counts when it is taken, like any other.
    if (code == Tok::Identifier && IsArgumentsWord(value.m_Text))
        ++m_nArgumentsRead;
    return code;
}

// NextToken for callers that need only the code and the line. The token's text stays in
// m_PushedBackValue until the next read overwrites it.
int CJSCompiler::NextCode(CStreamString* pStream, int& tokenLine)
{
    ++m_nTokensRead;
    int code;
    if (m_bTokenPushedBack) {
        m_bTokenPushedBack = FALSE;
        tokenLine = m_PushedBackLine;
        code = m_PushedBackCode;
    } else {
        // Read into the waiting token's place, which nobody reads until a
        // token is peeked again.
        m_PushedBackValue.m_nKind = CTokenValue::kUndefined;
        m_PushedBackValue.m_Text.Empty();
        code = LexForParser(pStream, m_PushedBackValue, tokenLine);
    }
    // On both paths the text is in m_PushedBackValue, whether it was peeked earlier or read just
    // now, so one test covers both.
    if (code == Tok::Identifier && IsArgumentsWord(m_PushedBackValue.m_Text))
        ++m_nArgumentsRead;
    return code;
}

// Lexes one token ahead and keeps it for NextToken or NextCode. Peeking again before it is taken
// answers the same code without touching the stream, so there is never more than one waiting
// token.
int CJSCompiler::LexPeekedToken(CStreamString* pStream)
{
    if (!m_bTokenPushedBack) {
        // What a fresh value would hold where the lexer writes nothing (the
        // operators): no kind, no text.
        m_PushedBackValue.m_nKind = CTokenValue::kUndefined;
        m_PushedBackValue.m_Text.Empty();
        // A starting value, which stands if the lexer sets no line of its own.
        m_PushedBackLine = line;
        m_PushedBackCode = LexForParser(pStream, m_PushedBackValue, m_PushedBackLine);
        m_bTokenPushedBack = TRUE;
    }
    return m_PushedBackCode;
}

// Answers ';' when the statement may end here and 0 once an error is reported. Only a real
// semicolon is taken; any other token stays waiting and becomes the first one of whatever is
// parsed next.
int CJSCompiler::MatchSemicolon(CStreamString* pStream)
{
    if (PeekToken(pStream) == ';') {
        int tokenLine = 0;
        NextCode(pStream, tokenLine);
        return ';';
    }
    if (!m_Options[kOptionAssumeSemicolon]) {
        ReportLineError(line, "missing semicolon");
        return 0;
    }
    // Counts the semicolons the script left out, which the option allows.
    ++m_nSemicolonsAssumed;
    return ';';
}

BOOL CJSCompiler::IsNameToken(int code, BOOL bAS3)
{
    if (code == Tok::Identifier)
        return TRUE;
    if (!bAS3)
        return FALSE;
    // The ranges rely on the order of the codes in Tok: a code inserted between two of these ends
    // becomes usable as a name in ActionScript 3.
    return code == Tok::Debugger || code == Tok::On || (code >= Tok::PropX && code <= Tok::PropSoundBufTime) ||
           (code >= Tok::PropQuality && code <= Tok::PropYMouse) || (code >= Tok::Load && code <= Tok::Data) ||
           code == Tok::PropScroll || code == Tok::PropMaxScroll || code == Tok::NaN || code == Tok::Namespace;
}

void CJSCompiler::GetNameTokenText(int code, CString& text)
{
    // For an identifier, text is left as it is, since the lexer has already supplied the name; a
    // token that cannot be a name leaves it unchanged too.
    if (!IsNameToken(code, TRUE) || code == Tok::Identifier)
        return;
    // Clip events are named in small letters, as the event names are stored.
    switch (code) {
    // Only the spellings with a capital need a case here: the table holds "enterFrame", the name
    // becomes "enterframe". Others such as "load" and "data" are in small letters already and come
    // from the table.
    case Tok::EnterFrame: text = "enterframe"; return;
    case Tok::MouseMove: text = "mousemove"; return;
    case Tok::MouseDown: text = "mousedown"; return;
    case Tok::MouseUp: text = "mouseup"; return;
    case Tok::KeyDown: text = "keydown"; return;
    case Tok::KeyUp: text = "keyup"; return;
    default: text = TokenSpellings()[static_cast<size_t>(code)]; return;
    }
}

void CJSCompiler::GetTokenText(int code, CString& text)
{
    // Codes 1 to 127 are single characters standing for themselves: 59 gives ";".
    if (code > 0 && code < 128) {
        text = CString(static_cast<char>(code));
        return;
    }
    // The bounds keep a negative or too large code from reading outside the table. A code without
    // a spelling, such as Tok::Identifier, gives an empty text.
    const char* spelling = code >= 0 && code <= Tok::Last ? TokenSpellings()[static_cast<size_t>(code)] : nullptr;
    text = spelling ? spelling : "";
}

CString CJSCompiler::GetCurrentLineText() const
{
    if (!m_pStream)
        return CString();
    // A character the stream has pushed back does not count as read, so the position is reduced by
    // it.
    return m_pStream->Mid(m_LineStart, m_pStream->GetPosition() - m_pStream->m_bPushedBack);
}

void CJSCompiler::ShowError(const CString& text)
{
    // Set before the probe test, so a trial compile still learns that the script failed although
    // nothing is shown. This method does not test the flag itself; the reporting methods do, which
    // is what keeps only the first error.
    m_bError = TRUE;
    // The trial compile of the version probes stays quiet: the export that
    // follows compiles the same script and reports the fault.
    if (QxIsScriptProbeRunning())
        return;
    // The run's report names the class or, in a frame script, the key frame.
    QxRunReport().Tell(text, MB_OK, ReportSeverity::kError, !m_ClassName.IsEmpty() ? m_ClassName : m_KeyFrameName);
}

void CJSCompiler::ReportError(UINT nMessageId)
{
    if (m_bError)
        return;
    CString message;
    AfxLoadString(nMessageId, message);
    ReportError(message.GetString());
}

void CJSCompiler::ReportError(LPCTSTR pszMessage)
{
    if (m_bError)
        return;
    ReportErrorOnLine(line, GetCurrentLineText(), pszMessage);
}

// Builds the full message: class, key frame, included file, the line with its text, then the
// fault. With an empty lineText the line number is left out as well.
void CJSCompiler::ReportErrorOnLine(int errorLine, const CString& lineText, LPCTSTR pszMessage)
{
    if (m_bError)
        return;
    CString text;
    if (!m_ClassName.IsEmpty())
        text += AfxLoadStringOr(kIdClass, "Class") + ": " + m_ClassName + "\r\n\r\n";
    if (!m_KeyFrameName.IsEmpty())
        text += AfxLoadStringOr(kIdKeyFrame, "Key Frame ") + ": " + m_KeyFrameName + "\r\n";
    // In an included text: its file, and the line there.
    const IncludedText* pIncluded = nullptr;
    const int position = m_pStream ? m_pStream->GetPosition() : -1;
    // The search does not stop at the first match, so where ranges overlap the one recorded last
    // wins. Without a stream the position is -1, ahead of any text that starts at 0 or later.
    for (const IncludedText& included : m_IncludedTexts)
        if (included.start <= position && position <= included.end)
            pIncluded = &included;
    if (pIncluded) {
        text += "Included file: " + pIncluded->path + "\r\n";
        errorLine -= pIncluded->firstLine - 1;
    }
    CString shown = lineText;
    shown.TrimLeft();
    if (!shown.IsEmpty()) {
        CString head;
        head.Format("Line %d: ", errorLine);
        text += head + shown + "\r\n\r\n";
    }
    text += pszMessage;
    ShowError(text);
}

// The short form: the line number is shown as passed in, with neither the line's text nor an
// included file.
void CJSCompiler::ReportLineError(int errorLine, LPCTSTR pszText)
{
    if (m_bError)
        return;
    CString text;
    text.Format("Line %d: ", errorLine);
    ShowError(text + pszText);
}

// Does not look at or set m_bError, so a warning neither stops the compile nor is held back by an
// earlier error.
void CJSCompiler::ReportWarning(int warningLine, LPCTSTR pszText)
{
    CString where;
    if (!m_ClassName.IsEmpty())
        where = m_ClassName + ", ";
    else if (!m_KeyFrameName.IsEmpty())
        where = AfxLoadStringOr(kIdKeyFrame, "Key Frame ") + " " + m_KeyFrameName + ", ";
    CString text;
    text.Format("Warning: %sline %d: %s", where.GetString(), warningLine, pszText);
    // An active collector takes the warning; otherwise it stays in this compiler until Reset.
    if (CScriptWarnings* pCollector = QxScriptWarnings())
        pCollector->Add(text);
    else
        m_Warnings.Add(text);
}

// Answers FALSE every time, so a caller can report and fail in one return statement.
BOOL CJSCompiler::RefuseNesting()
{
    ReportError(kIdNestingTooDeep);
    return FALSE;
}

// The statement is passed to its own method as the argument too. A null statement is skipped, so
// the result of a parse can be handed over untested.
void CJSCompiler::MarkStatementCall(Cstmt* pStmt)
{
    if (pStmt)
        pStmt->DiscardCallResult(pStmt);
}
