// The script compiler's front end. One CJSCompiler object serves one
// compilation: CJSCompiler::Parse reads a source through a CStreamString,
// cuts it into tokens (the lexer, script/Lexer.cpp), parses it with a
// recursive-descent parser into syntax trees (script/Parse*.cpp) and files
// them in the compiler's lists; the compile entries of CActionScriptCompiler
// then let the trees generate their code.
//
// Errors: only the first error of a compilation is told, in one entry of the
// run's report (common/RunReport.h; outside a run, a message box) that names
// the class, the key frame, the line and its text; every later report is
// dropped and the error flag stops the parse.
//
// The subclasses set the script mode: button scripts (only on handlers at the
// top level), clip scripts (only onClipEvent handlers), 3D effect scripts,
// ActionScript 3 methods and class files, JavaScript checks.
#pragma once

#include "platform/Collections.h"
#include "platform/String.h"
#include "script/StreamString.h"
#include "script/TokenCodes.h"
#include "script/TokenValue.h"
#include "script/ScriptWarnings.h"
#include "script/WrittenStatements.h"

#include <string>
#include <vector>

class CZivProject;
class CSwfActionBuffer;
class CSymbolHolder;
class CScriptContainer;
class C3dEffect;
class Cjs_element;
class Cstmt;
class Cexpr;
class Citems;
class Cfunction_declaration;
struct CScriptContext;

class CJSCompiler
{
public:
    explicit CJSCompiler(CZivProject* pProject = nullptr);
    // Reset, then frees everything.
    virtual ~CJSCompiler();

    CJSCompiler(const CJSCompiler&) = delete;
    CJSCompiler& operator=(const CJSCompiler&) = delete;

    // The node of a call callee(arguments) in ActionScript 1/2: a built-in
    // call node, or none (the parser then reports the call, or builds a plain
    // call node at a later call of a chain). On success the node owns callee
    // and arguments; on none the caller keeps them. The base returns none.
    virtual Cexpr* MakeBuiltinCall(CStreamString* pStream, int line, Cexpr* pCallee, Citems* pArgs);
    // The same for ActionScript 3.
    virtual Cexpr* MakeAS3BuiltinCall(CStreamString* pStream, int line, Cexpr* pCallee, Citems* pArgs);

    // --- compiling (script/ParseLoop.cpp)
    // Resets the compiler, parses the source and files its trees in the lists
    // below (for ActionScript 3 with a method, into the method). Shows
    // "No errors." when bConfirm is set and no error was reported. The
    // outcome is m_bError. The source is read in m_nDialectVersion, else in
    // the version of the project's scripts (QxScriptSourceVersion).
    void Parse(const CString& source, BOOL bConfirm = FALSE, CScriptContainer* pMethod = nullptr,
               CSymbolHolder* pSymbols = nullptr);
    // The same in the version given (m_nDialectVersion still comes first);
    // 0 reads the source as a script of no project (names keep their case).
    void ParseInVersion(const CString& source, int version, BOOL bConfirm = FALSE,
                        CScriptContainer* pMethod = nullptr, CSymbolHolder* pSymbols = nullptr);
    // The answer of a check that found no error: "No errors.", then each
    // warning.
    static void ConfirmNoErrors(const std::vector<CString>& warnings);
    // Deletes the trees of the lists, empties the package-element list and
    // sets the start flag.
    void Reset();
    // The program loop: parses top-level elements until the text is used up,
    // an element fails or an error was reported.
    void RunProgram(CStreamString* pStream);
    // One top-level element; 1 to go on, 0 to stop.
    int ParseProgramElement(CStreamString* pStream);

    // --- tokens (script/JSCompiler.cpp)
    // Takes the next token: the pushed-back one, else one from the lexer.
    // Fills value (kind and text) and line; returns the code.
    int NextToken(CStreamString* pStream, CTokenValue& value, int& tokenLine);
    // The {expressions} of an XML literal's text, parsed into the literal;
    // FALSE after an error (reported).
    BOOL SplitXmlLiteral(CStreamString* pStream, class Cexpr_xml* pXml, const CString& text);
    // The code of the next token without taking it.
    int PeekToken(CStreamString* pStream)
    {
        // Every level of the expression parser peeks: the waiting token is
        // answered here, reading one is LexPeekedToken's.
        return m_bTokenPushedBack ? m_PushedBackCode : LexPeekedToken(pStream);
    }
    // Lexes the next token into the waiting token's place (its code, value
    // and line) and marks it waiting, unless one is waiting already.
    int LexPeekedToken(CStreamString* pStream);
    // A token as the parser reads it: the lexer's, except that an event word
    // outside a handler's head is a name (its text the word, as a name's).
    int LexForParser(CStreamString* pStream, CTokenValue& value, int& tokenLine)
    {
        const int code = Lex(pStream, value, tokenLine);
        return !m_bInEventHead && Tok::IsEventWord(code) ? Tok::Identifier : code;
    }
    // NextToken for a caller that wants only the code and the line: the
    // token's text stays where it was read.
    int NextCode(CStreamString* pStream, int& tokenLine);
    // Ends a statement: takes a ";" when one follows; otherwise (a semicolon
    // may be assumed) counts an assumed semicolon and leaves the token.
    // Returns ';', or 0 after an error.
    int MatchSemicolon(CStreamString* pStream);
    // Whether a token may serve as a name: the identifier code always; in
    // ActionScript 3 also the keyword codes that may stand as names.
    static BOOL IsNameToken(int code, BOOL bAS3);
    // For a keyword accepted as a name, replaces text with its spelling;
    // leaves text alone for any other code.
    static void GetNameTokenText(int code, CString& text);
    // The source word of a keyword or operator code (138 "function",
    // 192 "on", 201 "_x", 168 "=="); a character's own text for 1..127;
    // empty for literal codes and unknown codes.
    static void GetTokenText(int code, CString& text);

    // --- errors (script/JSCompiler.cpp)
    // Reports a message of the string table (or a message text) with the
    // class, the key frame and the current line in front; only the first
    // report of a compilation is shown.
    void ReportError(UINT nMessageId);
    void ReportError(LPCTSTR pszMessage);
    // Reports "Line <line>: <text>"; only the first report is shown.
    void ReportLineError(int errorLine, LPCTSTR pszText);
    // ReportError's form for a line met before: its number and its text.
    void ReportErrorOnLine(int errorLine, const CString& lineText, LPCTSTR pszMessage);
    void ReportErrorText(int errorLine, LPCTSTR pszText) { ReportLineError(errorLine, pszText); }
    // Lexer warnings are discarded.
    // A warning: to the collector in force (script/ScriptWarnings.h), else
    // kept in m_Warnings, which a confirmed parse shows with its answer.
    void ReportWarning(int warningLine, LPCTSTR pszText);
    // Deep nesting guard for the recursive parser: EnterNesting before
    // descending into a nested construct, LeaveNesting after it when
    // EnterNesting answered TRUE (CNestingLevel does both). EnterNesting
    // reports "nesting is too deep" and answers FALSE once kMaxNesting levels
    // are open, so any input ends with an error instead of running out of
    // stack.
    BOOL EnterNesting()
    {
        if (m_nNesting >= kMaxNesting)
            return RefuseNesting();
        ++m_nNesting;
        return TRUE;
    }
    void LeaveNesting() { --m_nNesting; }
    // The report of a level past the limit; FALSE.
    BOOL RefuseNesting();
    static constexpr int kMaxNesting = 500;

    // --- the lexer (script/Lexer.cpp)
    // Reads one token; returns its code (128 at the end of the text), fills
    // the value's kind and text for names, numbers and literals, and the
    // line the token is on.
    int Lex(CStreamString* pStream, CTokenValue& value, int& tokenLine);
    // The next character without taking it (0 at the end).
    char PeekChar(CStreamString* pStream);
    static bool IsIdentifierStart(char ch)
    {
        const unsigned char c = static_cast<unsigned char>(ch);
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '$' || c == '_' || c >= 0x80;
    }
    static bool IsIdentifierPart(char ch) { return IsIdentifierStart(ch) || IsDecimalDigit(ch); }
    static bool IsDecimalDigit(char ch) { return ch >= '0' && ch <= '9'; }
    static bool IsOctalDigit(char ch) { return ch >= '0' && ch <= '7'; }
    static bool IsHexDigit(char ch)
    {
        return IsDecimalDigit(ch) || (ch >= 'a' && ch <= 'f') || (ch >= 'A' && ch <= 'F');
    }
    static bool IsBlank(char ch) { return (ch >= 9 && ch <= 13) || ch == ' '; }
    static int HexValue(char ch);
    // Reads what follows a backslash and appends the character it stands for
    // (UTF-8 encoded) to text. startLine: where the literal began, for
    // "unterminated constant" (0: the current line).
    void ReadEscape(CStreamString* pStream, int startLine, CString& text);
    // Reads a string body up to the closing quote into text (unescaped).
    void ReadQuoted(CStreamString* pStream, CString& text, char quote);
    // Called by the parser after it took a "/" token where a primary
    // expression is expected: the value's text becomes "/" and the body of
    // the regular expression (without the closing "/"), kind string.
    void ReadRegExp(CStreamString* pStream, CTokenValue& value);
    void SkipRegExpBody(CStreamString* pStream);
    // Called by the parser after it took a "<" token where a primary
    // expression is expected: the value's text becomes the XML literal,
    // starting with "<", kind XML.
    void ReadXmlLiteral(CStreamString* pStream, CTokenValue& value);
    // Reports "unterminated constant" at errorLine (the current line when
    // errorLine is below 1).
    void ReportUnterminated(CStreamString* pStream, int errorLine);

    // --- statement calls
    // When the statement is an expression statement whose expression is a
    // call of a user-defined function, or a member access whose member is
    // one, marks the call's value as not used (it is emitted as a statement).
    void MarkStatementCall(Cstmt* pStmt);
    void DiscardStatementCallResult(Cstmt* pStmt) { MarkStatementCall(pStmt); }

    // --- the compiler's lists of parsed trees (owned)
    int GetFunctionCount() const { return static_cast<int>(m_Functions.size()); }
    Cfunction_declaration* GetFunction(int i) const { return m_Functions[static_cast<size_t>(i)]; }
    void AddFunction(Cfunction_declaration* pFunction) { m_Functions.push_back(pFunction); }
    int GetStatementCount() const { return static_cast<int>(m_Statements.size()); }
    Cstmt* GetStatement(int i) const { return m_Statements[static_cast<size_t>(i)]; }
    void AddStatement(Cstmt* pStmt) { m_Statements.push_back(pStmt); }
    int GetInitClipFunctionCount() const { return static_cast<int>(m_InitClipFunctions.size()); }
    Cfunction_declaration* GetInitClipFunction(int i) const { return m_InitClipFunctions[static_cast<size_t>(i)]; }
    void AddInitClipFunction(Cfunction_declaration* pFunction) { m_InitClipFunctions.push_back(pFunction); }
    int GetInitClipBlockCount() const { return static_cast<int>(m_InitClipBlocks.size()); }
    Cstmt* GetInitClipBlock(int i) const { return m_InitClipBlocks[static_cast<size_t>(i)]; }
    void AddInitClipBlock(Cstmt* pStmt) { m_InitClipBlocks.push_back(pStmt); }
    // Class-file mode: the import statements after the package block; not
    // owned (they are owned by the tree that holds them).
    int GetPackageElementCount() const { return static_cast<int>(m_PackageElements.size()); }
    Cstmt* GetPackageElement(int i) const { return m_PackageElements[static_cast<size_t>(i)]; }
    void AddPackageElement(Cstmt* pStmt) { m_PackageElements.push_back(pStmt); }

    // Option words, reset by Parse to 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0.
    enum { kOptionCount = 11, kOptionAssumeSemicolon = 8 };

    // --- state, in the order the parser keeps it
    BOOL m_bTokenPushedBack = FALSE;      // a peeked token is waiting
    int m_Options[kOptionCount] = {};
    BOOL m_bInsideInitClip = FALSE;       // function declarations go to the #initclip list
    int m_PushedBackCode = 0;
    int line = 1;                         // current source line, 1-based
    int m_bStart = 0;                     // set by Reset, cleared by the program loop
    int m_nTokensRead = 0;
    int m_nArgumentsRead = 0;             // identifier tokens spelled "arguments"
    std::vector<Cstmt*> m_HoistedFunctions;   // of the function body being read; not owned
    int m_nSemicolonsAssumed = 0;
    int m_PushedBackLine = 0;
    CTokenValue m_PushedBackValue;
    CZivProject* m_pProject = nullptr;        // not owned
    BOOL m_bJavaScriptMode = FALSE;
    BOOL m_bError = FALSE;                // an error was reported
    BOOL m_bButtonScript = FALSE;
    BOOL m_bClipScript = FALSE;
    BOOL m_bInEventHead = FALSE;          // between the parentheses of on (...) or onClipEvent (...)
    BOOL m_bClassFile = FALSE;            // ActionScript 3 package or class source
    BOOL m_bInsideConditional = FALSE;
    BOOL m_bInsideWith = FALSE;
    BOOL m_bInsideTry = FALSE;
    BOOL m_bTimeline = FALSE;             // set by the ActionScript 3 timeline compile
    CString m_WorkText;
    // The SWF version whose dialect the source is read in; 0: the one the
    // parse is given (3D effect scripts are always ActionScript 1/2).
    int m_nDialectVersion = 0;
    CString m_KeyFrameName;               // shown in error messages when not empty
    CString m_ClassName;                  // shown in error messages when not empty

    // The text of the current source line as read so far (from its start up
    // to the lexer's position), shown in error messages.
    CString GetCurrentLineText() const;

private:
    void LexNumber(CStreamString* pStream, char first, CTokenValue& value, int& code);
    // The word whose first character Lex read from the text.
    int LexWord(CStreamString* pStream, CTokenValue& value);
    int LexHash(CStreamString* pStream, CTokenValue& value);
    void ShowError(const CString& text);
    // Counts a line feed the lexer consumed: the next line starts after it.
    void NewLine(CStreamString* pStream)
    {
        ++line;
        m_LineStart = pStream->GetPosition() - pStream->m_bPushedBack;
    }
    // Reads the hexadecimal digits of \x (2) or \u (4); -1 after a report.
    int ReadHexEscape(CStreamString* pStream, int digits, int startLine, const char* pszMessage);
    void ReadEscapeAfter(CStreamString* pStream, char ch, int startLine, CString& text);

    std::vector<Cfunction_declaration*> m_Functions;
    std::vector<Cstmt*> m_Statements;
    std::vector<Cfunction_declaration*> m_InitClipFunctions;
    std::vector<Cstmt*> m_InitClipBlocks;
    std::vector<Cstmt*> m_PackageElements;
    // The import statements after a package block, which no tree holds.
    std::vector<Cstmt*> m_OwnedPackageElements;
    int m_nNesting = 0;
    // The stream being lexed and where its current line starts.
    CStreamString* m_pStream = nullptr;
    int m_LineStart = 0;
    // ActionScript 3: include "file.as" (the word at start, its name read)
    // puts the file's text in its place in the stream; TRUE when it did, or
    // after the message that the file could not be read.
    BOOL SpliceInclude(CStreamString* pStream, int start);
    // The included texts in the stream: where each stands, its file, and
    // the line count its first line is counted as (the lines after the
    // text keep their numbers).
    struct IncludedText
    {
        int start = 0;
        int end = 0;
        CString path;
        int firstLine = 0;
    };
    std::vector<IncludedText> m_IncludedTexts;

public:
    CScriptWarnings m_Warnings;   // what the last parse warned of, with no collector in force

private:

public:
    // ---- parser (statements, declarations, handlers, expressions) --------
    // script/ParseStatements.cpp, ParseDeclarations.cpp, ParseEvents.cpp,
    // ParseExpressions.cpp, ParseMembers.cpp, ParseNames.cpp. Every parse
    // operation peeks first and answers none, without a message, when the
    // next token does not begin its form; after its first token every
    // mismatch is reported (only the first report of a compilation shows).
    // The nodes answered belong to the caller.

    // Statements. ParseStatement answers a statement or none; the program
    // loop then tries ParseFunctionDeclaration, which files a top-level
    // function and answers 1, or 0.
    Cstmt* ParseStatement(CStreamString* ps);
    int ParseFunctionDeclaration(CStreamString* ps);
    class Cstmt_list* ParseBlock(CStreamString* ps);
    class Cstmt_list* ParseStatementList(CStreamString* ps);
    class Cstmt_list* ParseInitClipBody(CStreamString* ps);
    class Cstmt_list* ParseInitClipStatements(CStreamString* ps);
    Cstmt* ParseInclude(CStreamString* ps);
    Cstmt* ParseInitClip(CStreamString* ps);
    Cstmt* ParseIf(CStreamString* ps);
    Cstmt* ParseTellTarget(CStreamString* ps);
    Cstmt* ParseWith(CStreamString* ps);
    Cstmt* ParseLoop(CStreamString* ps);
    Cstmt* ParseSwitch(CStreamString* ps);
    Cstmt* ParseTry(CStreamString* ps);
    BOOL IsLabelAhead(CStreamString* ps) const;
    Cstmt* ParseBreakOrContinue(CStreamString* ps);
    Cstmt* ParseReturn(CStreamString* ps);
    Cstmt* ParseThrow(CStreamString* ps);
    Cstmt* ParseImport(CStreamString* ps);
    Cstmt* ParseOn(CStreamString* ps);
    Cstmt* ParseOnClipEvent(CStreamString* ps);
    Cstmt* ParseFunctionStatement(CStreamString* ps);
    Cstmt* ParseVariableStatement(CStreamString* ps);
    // bNamed: ActionScript 3 lets a name follow "function" (answered in
    // pName when given).
    Cexpr* ParseFunctionLiteral(CStreamString* ps, CString* pName = nullptr, BOOL bDeclaredInBody = FALSE);
    // ActionScript 3: a function declared inside a function body.
    Cstmt* ParseNestedFunction(CStreamString* ps);
    // A function's body; its nested function declarations move to its front.
    Cstmt_list* ParseFunctionBody(CStreamString* ps);
    // A parameter's default expression as an ActionScript 3 constant.
    void SetDefaultValue(CStreamString* ps, CTokenValue& value, Cexpr* pExpression, const CString& strTypeName);

    // Expressions, loosest level first.
    Cexpr* ParseExpression(CStreamString* ps);
    Cexpr* ParseAssignment(CStreamString* ps);
    // Whether an expression may stand left of an assignment operator.
    static int IsAssignable(Cexpr* pExpression);
    Cexpr* ParseConditional(CStreamString* ps);
    // The binary operators from ||, level 0, to * / %, level 9, in one
    // loop: the operators of minLevel and the tighter levels.
    Cexpr* ParseBinary(CStreamString* ps, int minLevel);
    Cexpr* MakeBinary(CStreamString* ps, int line, int op, Cexpr* pLeft, Cexpr* pRight);
    Cexpr* ParseUnary(CStreamString* ps);
    Cexpr* ParsePostfix(CStreamString* ps);
    Cexpr* ParseCallExpression(CStreamString* ps);
    Cexpr* ParseMemberExpression(CStreamString* ps);
    Cexpr* ParsePrimary(CStreamString* ps);
    // (arguments): none without a message when no "(" follows, none for "()".
    Citems* ParseArguments(CStreamString* ps);
    // Vector type arguments after ".<", up to kMaxTypeArgumentLevels nested.
    int ParseTypeArguments(CStreamString* ps, CStringArray& names, CStringArray& packages);
    static constexpr int kMaxTypeArgumentLevels = 20;

    // ActionScript 3 names: the package of a name through the script's
    // imports or the player's classes (answers 1 when one was found).
    int ResolvePackageOf(CStreamString* ps, const CString& strName, CString& strPackage);
    // The package of a declared type (of a variable, parameter, result or
    // catch clause): as ResolvePackageOf, and in a timeline script, where the
    // player's packages need no import, a class of the player's catalogue.
    int ResolveDeclaredTypePackage(CStreamString* ps, const CString& strName, CString& strPackage);
    int ResolveTypeName(CStreamString* ps, const CString& strName, CString& strPackage, int& bAutomatic);
    // The player classes that new constructs directly (the second group
    // from SWF version 10): answers 1 and the package when the name is one.
    static int FindIntrinsicClass(const CString& strName, BOOL bVersion10, CString& strPackage);
    // Whether a player class derives from another (or is it).
    static int IsKnownSubclass(const CString& strClass, const CString& strBase);
    // The SWF version of the compilation is 10 or later.
    static BOOL IsSwf10OrLater(CStreamString* ps);

    // ---- class files (script/ParseClassFile.cpp) --------------------------
    // The forms of an ActionScript 3 class file and the name resolution
    // they share. Each form answers its node, or none.
    Cstmt* ParsePackage(CStreamString* ps);
    Cstmt* ParseClass(CStreamString* ps);
    Cstmt* ParseInterface(CStreamString* ps);
    Cstmt* ParseNamespace(CStreamString* ps);
    Cstmt* ParseUseNamespace(CStreamString* ps);
    // [ ... ]: a Cstmt_embed of a non-empty list.
    Cstmt* ParseMetadata(CStreamString* ps);
    // "[" statements "]": the list (empty for "[]"), the line of the "[".
    class Cstmt_list* ParseBracketList(CStreamString* ps);
    // "{" statements "}" of a package, class or interface.
    class Cstmt_list* ParseBracedStatements(CStreamString* ps);
    // Records an import of package.name unless the document has that user
    // class; 1 when the stream has a symbol table.
    int ImportClass(CStreamString* ps, const CString& strClass, const CString& strPackage);
    // As ResolvePackageOf, with the import's kind; a class of the library's
    // symbols resolves to the anonymous package.
    int ResolveImportedName(CStreamString* ps, const CString& strName, CString& strPackage, int& nKind);
    // As ResolvePackageOf, storing the user node in the import; else the
    // first library movie clip whose linkage class is package.name is
    // imported and its package answered.
    int ResolveClassName(CStreamString* ps, const CString& strName, CString& strPackage, Cjs_element* pUserNode);

private:
    // Take the next token without its value (kept out of the frames of the
    // recursive levels, so that deep nesting uses little stack): SkipToken
    // answers its line, TakeCode its code and line.
    int SkipToken(CStreamString* ps);
    int TakeCode(CStreamString* ps, int& tokenLine);
    BOOL Expect(CStreamString* ps, int token, int messageId);
    // Class files (script/ParseClassFile.cpp).
    // A dotted name a.b.c (in an import also a.b.*) into an identifier or
    // member-access chain, its parts into the list; none after a report.
    Cexpr* ParseDottedName(CStreamString* ps, BOOL bImport, CStringArray& parts);
    BOOL FindPackageClasses(CStreamString* ps, const CString& strPackage);
    BOOL ParseBaseClass(CStreamString* ps, CString& strBase, CString& strBasePackage);
    // The name after extends (or after a comma of an interface's extends).
    BOOL ParseExtendedName(CStreamString* ps, CString& strBase, CString& strBasePackage);
    void EnterFilePrivateClass(CStreamString* ps, const CString& strName, const CString& strBase,
                               const CString& strBasePackage);
    CString TakeClassAttributes(CStreamString* ps);
    // new of a user class: the library item whose linkage class is the
    // qualified name. A component clip brings the component packages into
    // the imports; a bitmap, sound or font with a base class registers its
    // class with the document. Answers whether an item has that class.
    BOOL ResolveLibraryClass(CStreamString* ps, const CString& strName, const CString& strPackage);
    // A package and every class file of its folder as imports.
    void ImportWholePackage(CStreamString* ps, const CString& strPackage);
    Cexpr* ParseParenthesizedCondition(CStreamString* ps);
    Cstmt* ParseRequiredStatement(CStreamString* ps);
    BOOL ParseOptionalType(CStreamString* ps, CString& strType, BOOL bJavaScriptMessage);
    class Cvar_list* ParseForDeclarators(CStreamString* ps);
    Cstmt* ParseEventHandler(CStreamString* ps, BOOL bButton);
    BOOL ParseEventHead(CStreamString* ps, BOOL bButton, class Cfunction_args*& pEvents);
    void MarkExceptionHandling(CStreamString* ps);
    void MarkWithScope(CStreamString* ps);
    void MarkXmlFilter(CStreamString* ps);
    void MarkFunctionLiteral(CStreamString* ps);
    BOOL ParseDeclaredType(CStreamString* ps, CString& strType, BOOL bTopLevel, CStringArray* pArgNames = nullptr,
                           CStringArray* pArgPackages = nullptr);
    BOOL ParseParameters(CStreamString* ps, class Cfunction_args*& pParameters, BOOL bLiteral, BOOL bTopLevel);
    class Cfunction_general* EnterFunctionScope(CStreamString* ps, class Cfunction_general* pFunction,
                                                class Cfunction_args* pParameters, int nameLine);
    void LeaveFunctionScope(CStreamString* ps, class Cfunction_general* pFunction, class Cfunction_general* pOuter,
                            BOOL bCompleted);
    BOOL CheckFunctionNesting(CStreamString* ps, BOOL bLiteral, BOOL bDeclaredInBody = FALSE);
    CString TakeModifiers(CStreamString* ps);
    Cfunction_declaration* ParseFunctionCommon(CStreamString* ps, BOOL bStatement);
    int DeclareVariable(CStreamString* ps, class Cvar_declaration* pDeclaration, int nameLine, BOOL bConst,
                        const CString& strExplicitPackage, BOOL bHasExplicitPackage);
    int NoteAssignedVariable(CStreamString* ps, int opLine, Cexpr* pTarget, Cexpr* pValue);
    int IsConstructionAccepted(CStreamString* ps, const CString& strDeclared, const CString& strClass);
    // new C(...) given to a variable of type T: 1 when accepted, or when C is
    // a class of no name known yet in a class file (a class private to the
    // file may be declared further down: it is checked once the file is
    // read); 0 after a type-mismatch report.
    int CheckConstruction(CStreamString* ps, const CString& strDeclared, const CString& strClass);
    // Once a class file is read: the constructions and base classes that
    // waited for the classes declared below them, each reported on its own
    // line when they still do not fit.
    void CheckForwardClassNames(CStreamString* ps);
    // Whether the class derives from the base through the file's private
    // classes, the document's classes or the player's.
    int IsSubclassOfFileClass(CStreamString* ps, const CString& strClass, const CString& strBase);
    // A check held until the class file is read, with the line it was met on.
    struct ForwardCheck
    {
        CString strDeclared;   // the variable's type; empty for a base class
        CString strClass;      // the class constructed, or the base class named
        int line = 0;
        CString lineText;
    };
    std::vector<ForwardCheck> m_ForwardChecks;
    // The classes after the package block read so far, with their bases.
    std::vector<std::pair<CString, CString>> m_FilePrivateBases;
    // The base named by such a class of that name; null when none was read.
    const CString* FindFilePrivateBase(const CString& strName) const;
    Cexpr* ParseTypeOperand(CStreamString* ps);
    Cexpr* ParseCallSuffix(CStreamString* ps, Cexpr* pCallee, BOOL bFirst);
    void PrepareArguments(CStreamString* ps, Citems* pArguments, BOOL bResolveNames);
    int IsXmlObject(CStreamString* ps, Cexpr* pObject);
    Cexpr* ParseDotSuffix(CStreamString* ps, Cexpr* pObject, BOOL bMemberLevel);
    // `[index]` after an object (the next token is the '['); null, with the
    // object deleted, on an error.
    Cexpr* ParseIndexSuffix(CStreamString* ps, Cexpr* pObject);
    Cexpr* ParseColonSuffix(CStreamString* ps, Cexpr* pObject, BOOL bMemberLevel);
    Cexpr* ParseNew(CStreamString* ps);
    Cexpr* ParseTokenPrimary(CStreamString* ps, int token, int startLine);
    Cexpr* ParseArrayLiteral(CStreamString* ps, int startLine);
    Cexpr* ParseVectorLiteral(CStreamString* ps, int line);
    Cexpr* ParseObjectLiteral(CStreamString* ps, int startLine);
    static void GetNewClassName(Cexpr* pNew, CString& strClass);

public:
    // --- ActionScript 1/2 code generation (script/as12/GenSupport.cpp)
    // After the trees were generated into the passes: when either kept a
    // generation error, shows the first one (the class and key frame as
    // ReportError shows them, then "Line <n>: " and the message; nothing
    // when an error was reported already), clears both and answers 0; else 1.
    // Either buffer may be none.
    int ReportGenerationErrors(CSwfActionBuffer* pFirstPass, CSwfActionBuffer* pWriter);
};

// ActionScript 1/2 frame, button and clip scripts, and the common part of
// the other script kinds: the built-in call lookups and the compile entries
// that parse a source and emit its trees as action records.
class CActionScriptCompiler : public CJSCompiler
{
public:
    explicit CActionScriptCompiler(CZivProject* pProject = nullptr) : CJSCompiler(pProject) {}

    Cexpr* MakeBuiltinCall(CStreamString* pStream, int line, Cexpr* pCallee, Citems* pArgs) override;
    Cexpr* MakeAS3BuiltinCall(CStreamString* pStream, int line, Cexpr* pCallee, Citems* pArgs) override;

    // The compile entries: each reads the source in the context's source
    // version, names the context's key frame in its messages, and appends
    // the records of the code made for the context's version to out (whose
    // version becomes that one); the marks of the code go to the context.
    // 1, or 0 when the parse or the generation reported an error.
    //
    // A frame script: the collecting pass over the code, then the constant
    // pool (when a string repeats) and the actions. With out.m_bInitClip,
    // the clip's #initclip block instead, once, without a pool.
    int CompileActions(const CString& source, CScriptContext& context, CSwfActionBuffer& out);
    // A button script: one condition record per on() handler, each record's
    // length patched but the last one's (the caller patches it, from the
    // mark the buffer keeps of it).
    int CompileButtonActions(const CString& source, CScriptContext& context, CSwfActionBuffer& out);
    // A clip script: one clip-action record per onClipEvent() handler; the
    // union of their events in out.m_ClipEventFlags.
    int CompileClipActions(const CString& source, CScriptContext& context, CSwfActionBuffer& out);
    // The same with statements that are written, not read: once the source
    // is read, they go into it as QxWrittenStatements says. 0 also when the
    // source ends in no onClipEvent() handler.
    int CompileClipActions(const CString& source, CScriptContext& context, CSwfActionBuffer& out,
                           const QxWrittenStatements& written);
    // Parses the source and lets its #initclip block store its order (-1 when
    // the block names none); order stays as the caller preset it (-2) when
    // there is no block. 1, or 0 when the parse reported an error.
    int GetInitClipOrder(const CString& source, int& order, CZivProject* pProject);
    // After a successful parse, evaluates every function and then every
    // top-level statement with the 3D effect as context; 0 when the parse
    // reported an error, else 1.
    int Execute(C3dEffect* pContext);
    int RunScript(C3dEffect* pContext) { return Execute(pContext); }

private:
    // What the compile entries do first: the key frame for the messages,
    // the version of out, the parse in the context's source version.
    void ParseForCompile(const CString& source, CScriptContext& context, CSwfActionBuffer& out);
    // The clip-action records of the trees read (CompileClipActions).
    int GenerateClipActions(CScriptContext& context, CSwfActionBuffer& out);

public:
    // ---- built-in calls (script/as12/GenBuiltins.cpp) --------------------
    // The node of a call callee(arguments) in ActionScript 1/2, button, clip
    // and 3D scripts: a global built-in action, a Math or Mouse call, a
    // player-method call or a user call; none when a built-in's argument
    // count does not fit, for a Math member outside the table, and for a
    // callee that is neither a name, a member nor an element (the parser
    // then reports or makes a plain call). An empty function name is
    // reported ("name of function is blank ...") and gives none. On success
    // the node owns callee and arguments; on none the caller keeps them.
    virtual Cexpr* CreateBuiltinCall(int line, Cexpr* pCallee, Citems* pArgs);
    // The same in ActionScript 3 (script/as3/GenBuiltinCallsAS3.cpp): a
    // user call, a call of one of the player's static methods whose result
    // is a value or is dropped, super(...), or none when a player class
    // has no such method or the arguments do not fit. A callee name that
    // an import resolves gets the package as its qualifier.
    virtual Cexpr* CreateBuiltinCallAS3(CStreamString* pStream, int line, Cexpr* pCallee, Citems* pArgs);
};

class CBtnActionScriptCompiler : public CActionScriptCompiler
{
public:
    explicit CBtnActionScriptCompiler(CZivProject* pProject = nullptr) : CActionScriptCompiler(pProject) { m_bButtonScript = TRUE; }
};

class CSpriteActionScriptCompiler : public CActionScriptCompiler
{
public:
    explicit CSpriteActionScriptCompiler(CZivProject* pProject = nullptr) : CActionScriptCompiler(pProject) { m_bClipScript = TRUE; }
};

// 3D effect scripts: parsed once as a complete ActionScript 1/2 program and
// then run with Execute for every letter and frame.
class C3dScriptCompiler : public CActionScriptCompiler
{
public:
    explicit C3dScriptCompiler(CZivProject* pProject = nullptr) : CActionScriptCompiler(pProject) { m_nDialectVersion = 8; }
    void Compile(const CString& script) { Parse(script, FALSE, nullptr, nullptr); }
};

// ActionScript 3 methods, scripts and class files.
class CAS3Compiler : public CActionScriptCompiler
{
public:
    explicit CAS3Compiler(CZivProject* pProject = nullptr, int methodIndex = -1, CScriptContainer* pMethod = nullptr,
                          CSymbolHolder* pSymbols = nullptr)
        : CActionScriptCompiler(pProject), m_nMethodIndex(methodIndex), m_pMethod(pMethod), m_pSymbols(pSymbols)
    {
    }
    // Parses with the compiler's method and symbol table.
    void Parse(const CString& source, BOOL bConfirm = FALSE)
    {
        CJSCompiler::Parse(source, bConfirm, m_pMethod, m_pSymbols);
    }
    // What the error report names: the class a package file declares
    // (dotted), and the key frame of a frame script.
    void SetSourceClassName(const CString& strName) { m_ClassName = strName; }
    void SetSourceFrameLabel(const CString& strLabel) { m_KeyFrameName = strLabel; }

    int m_nMethodIndex = -1;
    CScriptContainer* m_pMethod = nullptr;   // not owned
    CSymbolHolder* m_pSymbols = nullptr;   // not owned
};

// Syntax checks of JavaScript snippets.
class CJavascriptHtml5Compiler : public CAS3Compiler
{
public:
    explicit CJavascriptHtml5Compiler(CZivProject* pProject = nullptr) : CAS3Compiler(pProject) { m_bJavaScriptMode = TRUE; }
};

// Holds one nesting level of the parser for the length of a scope:
//     CNestingLevel level(this);
//     if (level.Failed()) return nullptr;
class CNestingLevel
{
public:
    explicit CNestingLevel(CJSCompiler* pCompiler) : m_pCompiler(pCompiler), m_bEntered(pCompiler->EnterNesting()) {}
    ~CNestingLevel()
    {
        if (m_bEntered)
            m_pCompiler->LeaveNesting();
    }
    CNestingLevel(const CNestingLevel&) = delete;
    CNestingLevel& operator=(const CNestingLevel&) = delete;
    BOOL Failed() const { return !m_bEntered; }

private:
    CJSCompiler* m_pCompiler;
    BOOL m_bEntered;
};
