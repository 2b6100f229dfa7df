// The statement forms of the parser: blocks, the expression statement, if,
// the loops, switch, try, with, tellTarget, break, continue, return, throw,
// and the directives #include and #initclip; import for ActionScript 3.
// Declarations are in ParseDeclarations.cpp, the on and onClipEvent
// handlers in ParseEvents.cpp.
//
// Each form peeks first and returns none without a message when the next
// token does not begin it; once its first token is taken, every mismatch is
// reported.
#include "script/JSCompiler.h"
#include "script/ParseMessages.h"
#include "script/ParseSupport.h"
#include "script/TokenCodes.h"
#include "script/TokenValue.h"
#include "script/StreamString.h"
#include "script/as3/MethodInfoAS3.h"
#include "script/as3/SymbolHolder.h"
#include "script/tree/SyntaxTree.h"

// Takes the next token, which must be the given one; else reports the
// message. Answers whether it was.
BOOL CJSCompiler::Expect(CStreamString* ps, int token, int messageId)
{
    // The token is consumed even when it does not match, so a caller cannot try another form after
    // a failed Expect; it must free what it holds and give up.
    int line = 0;
    if (TakeCode(ps, line) == token)
        return TRUE;
    ReportError(messageId);
    return FALSE;
}

// "(" expression ")": the condition of if, while, switch and do ... while.
Cexpr* CJSCompiler::ParseParenthesizedCondition(CStreamString* ps)
{
    // None from here always means that an error is already reported, so callers only clean up and
    // return. On success the caller owns the expression.
    if (!Expect(ps, Tok::LParen, kMsgExpectingLeftParen))
        return nullptr;
    Cexpr* pCondition = ParseExpression(ps);
    if (!pCondition) {
        // ParseExpression can return none silently, when no expression begins here, or after
        // reporting an error itself. The test adds a message only in the silent case, so one
        // mistake does not give two reports; the same pattern recurs after most sub-parses below.
        if (!m_bError)
            ReportError(kMsgExpectingExpression);
        return nullptr;
    }
    if (!Expect(ps, Tok::RParen, kMsgExpectingRightParen)) {
        delete pCondition;
        return nullptr;
    }
    return pCondition;
}

// A statement that a form requires (a loop body, a branch of if).
Cstmt* CJSCompiler::ParseRequiredStatement(CStreamString* ps)
{
    // ParseStatement answers none without a message when nothing begins a statement. Where a form
    // cannot do without one, as in "if (a) }", that silence is turned into an error here.
    Cstmt* pStatement = ParseStatement(ps);
    if (!pStatement && !m_bError)
        ReportError(kMsgExpectingStatement);
    return pStatement;
}

// Dispatches on the peeked token without taking it, so each form's own method consumes its
// keyword. None with m_bError clear means that no statement begins here, which is how a list ends;
// none with m_bError set means failure. Callers must tell the two apart.
Cstmt* CJSCompiler::ParseStatement(CStreamString* ps)
{
    // Once an error is set no further statement is read, so the enclosing lists and loops unwind
    // instead of parsing on from a broken position.
    if (m_bError)
        return nullptr;
    // Held until this call returns, so every nested statement holds a level of its own while its
    // outer ones are still open.
    CNestingLevel level(this);
    if (level.Failed())
        return nullptr;

    const BOOL bAS3 = ps->IsAS3();
    const int token = PeekToken(ps);
    if (bAS3 && m_bClassFile) {
        // The forms of a class file.
        switch (token) {
        case Tok::Package:
            return ParsePackage(ps);
        case Tok::Class:
            return ParseClass(ps);
        case Tok::Interface:
            return ParseInterface(ps);
        case Tok::Namespace:
            return ParseNamespace(ps);
        case Tok::LBracket:
            return ParseMetadata(ps);
        default:
            break;
        }
    }
    // A case that leaves with break is not an error: the token goes on to the label test and then
    // to ParseExpression. So import, use, class and interface are handed to the expression parser
    // outside ActionScript 3.
    switch (token) {
    case Tok::Include:
        return ParseInclude(ps);
    case Tok::InitClip:
        return ParseInitClip(ps);
    case Tok::Import:
        if (bAS3)
            return ParseImport(ps);
        break;
    case Tok::Use:
        if (bAS3)
            return ParseUseNamespace(ps);
        break;
    // In an ActionScript 3 class file the first switch has already returned for these tokens, so
    // the error below concerns only scripts that are not class files.
    case Tok::Class:
    case Tok::Interface:
        // Only a class file declares classes.
        if (bAS3) {
            SkipToken(ps);
            ReportError(kMsgClassNotAllowed);
            return nullptr;
        }
        break;
    case Tok::Function:
        // Inside an ActionScript 3 function body a declared function is a
        // local variable of that function.
        if (bAS3 && !m_bJavaScriptMode && ps->GetSymbolHolder() && ps->GetSymbolHolder()->m_pCurrentFunction)
            return ParseNestedFunction(ps);
        // A function at statement level is a statement only where a script
        // is made of handlers or is a class file; elsewhere the program loop
        // reads it as a declaration.
        if (m_bButtonScript || m_bClipScript || (bAS3 && m_bClassFile))
            return ParseFunctionStatement(ps);
        // None without a message, and the function token is still pending, so the caller can try
        // ParseFunctionDeclaration next, as ParseInitClipStatements does.
        return nullptr;
    case Tok::LBrace: {
        // Saved before ParseBlock, because m_PushedBackLine belongs to the latest peeked token and
        // moves on as the block is read.
        const int line = m_PushedBackLine;
        Cstmt_list* pList = ParseBlock(ps);
        if (!pList)
            return nullptr;
        return new Cstmt_block(line, pList);
    }
    case Tok::Var:
    case Tok::Const:
        return ParseVariableStatement(ps);
    case Tok::If:
        return ParseIf(ps);
    // In a button script "on" opens a button handler. In a clip script it goes to the same method
    // as onClipEvent, and in any other script it is read as the start of an expression.
    case Tok::On:
        if (m_bButtonScript)
            return ParseOn(ps);
        if (m_bClipScript)
            return ParseOnClipEvent(ps);
        break;
    case Tok::OnClipEvent:
        if (m_bClipScript)
            return ParseOnClipEvent(ps);
        break;
    case Tok::TellTarget:
        return ParseTellTarget(ps);
    case Tok::With:
        return ParseWith(ps);
    case Tok::Do:
    case Tok::While:
    case Tok::For:
        return ParseLoop(ps);
    case Tok::Semicolon: {
        int line = SkipToken(ps);
        return new Cstmt_empty(line);
    }
    case Tok::Continue:
    case Tok::Break:
        return ParseBreakOrContinue(ps);
    case Tok::Return:
        return ParseReturn(ps);
    case Tok::Switch:
        return ParseSwitch(ps);
    case Tok::Try:
        return ParseTry(ps);
    case Tok::Throw:
        return ParseThrow(ps);
    default:
        break;
    }

    // label: statement (ActionScript 3). The name and the colon are told
    // from a qualified name (ns:name, ns::name) by what follows the colon:
    // a block or a statement keyword.
    if (bAS3 && token == Tok::Identifier && IsLabelAhead(ps)) {
        // For "outer: for (...)" this takes "outer", keeps its text, drops the colon and parses
        // the loop as the labeled statement. The text must be moved out of value before anything
        // else is read into it.
        CTokenValue value;
        int line = 0;
        NextToken(ps, value, line);
        CString strLabel = std::move(value.m_Text);
        SkipToken(ps);   // the colon
        Cstmt* pStatement = ParseStatement(ps);
        if (!pStatement) {
            if (!m_bError)
                ReportError(kMsgExpectingStatement);
            return nullptr;
        }
        return new Cstmt_labeled_stmt(line, strLabel, pStatement);
    }

    // An expression statement.
    Cexpr* pExpression = ParseExpression(ps);
    // The silent way out of a statement list: at "}" no case above matches and no expression
    // begins, so ParseStatementList stops and ParseBlock checks the brace.
    if (!pExpression)
        return nullptr;
    if (!MatchSemicolon(ps)) {
        delete pExpression;
        return nullptr;
    }
    pExpression->MarkStatementUse();
    return new Cstmt_expr(pExpression->GetLineNumber(), pExpression);
}

// With an identifier peeked: the text after it is a colon (not two) and
// then a block or a statement keyword.
BOOL CJSCompiler::IsLabelAhead(CStreamString* ps) const
{
    // Looks ahead in the raw text with a local index, so neither the lexer's position nor the
    // pushed-back token changes, and a FALSE answer leaves the identifier to be read as an
    // expression. Only blanks are skipped, on either side of the colon.
    const CString& text = ps->GetText();
    const int length = ps->GetLength();
    int i = ps->GetPosition();
    auto skipBlanks = [&] {
        while (i < length && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n'))
            ++i;
    };
    bool bColon = false;
    // The lexer may already have read one character beyond the identifier, and that character has
    // to be judged before the text at i. In "outer: for" it is the colon itself; in "outer : for"
    // it is a blank and the search goes on; in "f(x)" it is "(", which rules out a label.
    if (ps->m_bPushedBack) {
        // The character the lexer read past the identifier.
        const char ch = ps->m_PushedBackChar;
        if (ch == ':')
            bColon = true;
        else if (ch != ' ' && ch != '\t' && ch != '\r' && ch != '\n')
            return FALSE;
    }
    if (!bColon) {
        skipBlanks();
        if (i >= length || text[i] != ':')
            return FALSE;
        ++i;
    }
    // A second colon means a qualified name such as ns::name, not a label.
    if (i < length && text[i] == ':')
        return FALSE;
    skipBlanks();
    if (i < length && text[i] == '{')
        return TRUE;
    // The whole run of letters is compared, so "format" does not pass for "for". A label followed
    // by another label is not recognized either: in "a: b: {" the word after the first colon is
    // "b", which is no keyword here.
    int end = i;
    while (end < length && ((text[end] >= 'a' && text[end] <= 'z') || (text[end] >= 'A' && text[end] <= 'Z')))
        ++end;
    const CString word = text.Mid(i, end - i);
    for (const char* keyword : {"for", "while", "do", "switch", "if", "try", "with"})
        if (word == keyword)
            return TRUE;
    return FALSE;
}

// An empty block gives an empty list, never none. None therefore means either that no "{" was
// there, with nothing reported, or that an error occurred; ParseWith and ParseTellTarget rely on
// this to choose their message.
Cstmt_list* CJSCompiler::ParseBlock(CStreamString* ps)
{
    if (PeekToken(ps) != Tok::LBrace)
        return nullptr;
    int line = SkipToken(ps);
    Cstmt_list* pList = ParseStatementList(ps);
    // ParseStatementList hands back what it had collected even when a statement failed, so the
    // partial list has to be freed here.
    if (m_bError) {
        delete pList;
        return nullptr;
    }
    if (!pList)
        pList = new Cstmt_list(line);
    // Replaces the line of the first statement, which ParseStatementList put in, by the line of
    // the opening brace.
    pList->m_nLine = line;
    if (!Expect(ps, Tok::RBrace, kMsgExpectingRightBrace)) {
        delete pList;
        return nullptr;
    }
    return pList;
}

// Creates the list with its first statement, so none stands for an empty list as well as for an
// error before the first statement. The caller has to look at m_bError to know which.
Cstmt_list* CJSCompiler::ParseStatementList(CStreamString* ps)
{
    Cstmt_list* pList = nullptr;
    while (Cstmt* pStatement = ParseStatement(ps)) {
        if (!pList)
            pList = new Cstmt_list(pStatement->GetLineNumber());
        pList->Add(pStatement);
    }
    return pList;
}

Cstmt* CJSCompiler::ParseBreakOrContinue(CStreamString* ps)
{
    CTokenValue value;
    int line = 0;
    const int keyword = NextToken(ps, value, line);
    CString strLabel;
    if (PeekToken(ps) == Tok::Identifier && m_PushedBackLine == line) {
        NextToken(ps, value, line);
        strLabel = std::move(value.m_Text);
    }
    if (!MatchSemicolon(ps))
        return nullptr;
    if (keyword == Tok::Break)
        return new Cstmt_break(line, strLabel);
    return new Cstmt_continue(line, strLabel);
}

// Tells a bare return from one with a value by the peeked token, before any expression is
// attempted. A null value in the node means that none was written.
Cstmt* CJSCompiler::ParseReturn(CStreamString* ps)
{
    CTokenValue value;
    int line = SkipToken(ps);
    const int token = PeekToken(ps);
    if (token == Tok::Semicolon) {
        NextToken(ps, value, line);
        return new Cstmt_return(line, nullptr);
    }
    // The token is only peeked, not taken: the "}" has to remain for the enclosing ParseBlock,
    // whose Expect would otherwise fail.
    if (token == Tok::RBrace || token == Tok::End || token == Tok::Nul)
        return new Cstmt_return(line, nullptr);
    if (m_PushedBackLine > line) {
        // A value on the next line would be a statement of its own.
        ReportLineError(this->line, "missing semicolon");
        ++m_nSemicolonsAssumed;
        return nullptr;
    }
    // The flag is up only while the value is read and is lowered before the result is examined, so
    // the failure paths below leave it down too.
    ps->m_bNameExpected = 1;
    Cexpr* pValue = ParseExpression(ps);
    ps->m_bNameExpected = 0;
    if (!pValue) {
        if (!m_bError)
            ReportError(kMsgExpectingExpression);
        return nullptr;
    }
    if (!MatchSemicolon(ps)) {
        delete pValue;
        return nullptr;
    }
    return new Cstmt_return(line, pValue);
}

Cstmt* CJSCompiler::ParseThrow(CStreamString* ps)
{
    int line = SkipToken(ps);
    // Peeked only for its line number: ParseExpression moves m_PushedBackLine on, so the line
    // where the value starts must be saved first.
    PeekToken(ps);
    const int valueLine = m_PushedBackLine;
    Cexpr* pValue = ParseExpression(ps);
    if (!pValue) {
        if (!m_bError)
            ReportError(kMsgExpectingExpression);
        return nullptr;
    }
    if (valueLine > line) {
        ReportLineError(line, "line terminator between `throw' and expression");
        delete pValue;
        return nullptr;
    }
    if (!MatchSemicolon(ps)) {
        delete pValue;
        return nullptr;
    }
    return new Cstmt_throw(line, pValue);
}

Cstmt* CJSCompiler::ParseIf(CStreamString* ps)
{
    int line = SkipToken(ps);
    Cexpr* pCondition = ParseParenthesizedCondition(ps);
    if (!pCondition)
        return nullptr;
    Cstmt* pThen = ParseRequiredStatement(ps);
    if (!pThen) {
        delete pCondition;
        return nullptr;
    }
    Cstmt* pElse = nullptr;
    // An else goes to the nearest if. In "if (a) if (b) x(); else y();" the inner call, made while
    // the then branch is read, has already taken the else when the outer call peeks.
    if (PeekToken(ps) == Tok::Else) {
        SkipToken(ps);
        pElse = ParseRequiredStatement(ps);
        if (!pElse) {
            delete pCondition;
            delete pThen;
            return nullptr;
        }
    }
    return new Cstmt_if(line, pCondition, pThen, pElse);
}

// switch (e) { case label: statements ... default: statements }. A label is
// read like the branch of a conditional, so its ":" ends it.
Cstmt* CJSCompiler::ParseSwitch(CStreamString* ps)
{
    int line = SkipToken(ps);
    Cexpr* pSubject = ParseParenthesizedCondition(ps);
    if (!pSubject)
        return nullptr;
    if (!Expect(ps, Tok::LBrace, kMsgExpectingLeftBrace)) {
        delete pSubject;
        return nullptr;
    }
    Cclauses* pClauses = new Cclauses;
    // Frees everything the switch holds at that moment. Clauses are put into pClauses as soon as
    // they are made, so they need no separate cleanup.
    auto fail = [&]() -> Cstmt* {
        delete pSubject;
        delete pClauses;
        return nullptr;
    };
    // Each pass reads one clause, beginning with case or default. The closing brace is taken here,
    // and any other token, the end of the input included, is an error.
    for (;;) {
        int clauseLine = 0;
        const int token = TakeCode(ps, clauseLine);
        if (token == Tok::RBrace)
            break;
        if (token != Tok::Case && token != Tok::Default) {
            ReportError(kMsgSwitchProblem);
            return fail();
        }
        // Stays null for default; a null label is what sets that clause apart from a case.
        Cexpr* pLabel = nullptr;
        if (token == Tok::Case) {
            // The old value is put back, not FALSE, because the switch may itself be read while an
            // outer conditional is still open. It is restored before the result is tested, so a
            // failure does not leave the flag changed.
            const BOOL bWasInside = m_bInsideConditional;
            m_bInsideConditional = TRUE;
            pLabel = ParseConditional(ps);
            m_bInsideConditional = bWasInside;
            if (!pLabel) {
                if (!m_bError)
                    ReportError(kMsgExpectingExpression);
                return fail();
            }
        }
        Cstmt_list* pClause = new Cstmt_list(clauseLine, pLabel);
        // Added before its colon and statements are read, so that fail() reaches the clause and
        // its label through pClauses from here on.
        pClauses->Add(pClause);
        if (!Expect(ps, Tok::Colon, kMsgExpectingColon))
            return fail();
        // The token that ends a clause is only peeked and is taken by the outer loop. A clause may
        // be empty: "case 1: case 2: f();" gives a clause for 1 with no statements and one for 2
        // holding the call.
        for (;;) {
            const int next = PeekToken(ps);
            if (next == Tok::RBrace || next == Tok::Case || next == Tok::Default)
                break;
            Cstmt* pStatement = ParseStatement(ps);
            if (!pStatement) {
                if (!m_bError)
                    ReportError(kMsgExpectingStatement);
                return fail();
            }
            pClause->Add(pStatement);
        }
        // By now the token that ends the clause has been peeked, so this is the line the parser
        // has reached, not necessarily that of the last statement.
        pClause->m_nEndLine = this->line;
    }
    return new Cstmt_switch(line, line, pSubject, pClauses);
}

// Marks the function being compiled (or the script) as holding a try or a
// with scope.
// A try with catch or finally: the function it is in needs exception
// handling, or at script level the method being compiled.
void CJSCompiler::MarkExceptionHandling(CStreamString* ps)
{
    // The function being compiled takes precedence over the method. Where there is neither,
    // nothing is marked.
    CSymbolHolder* pSymbols = ps->GetSymbolHolder();
    if (pSymbols && pSymbols->m_pCurrentFunction)
        pSymbols->m_pCurrentFunction->m_bHasTry = 1;
    else if (CScriptContainer* pMethod = ps->GetMethod())
        pMethod->m_bHasExceptionHandling = 1;
}

// A with statement: a dynamic scope in the function it is in, or at script
// level in the method being compiled.
void CJSCompiler::MarkWithScope(CStreamString* ps)
{
    CSymbolHolder* pSymbols = ps->GetSymbolHolder();
    if (pSymbols && pSymbols->m_pCurrentFunction)
        pSymbols->m_pCurrentFunction->m_bUsesWith = 1;
    else if (CScriptContainer* pMethod = ps->GetMethod())
        pMethod->m_bUsesWith = 1;
}

// A type written after ":" (a catch variable, a for variable): an
// identifier, void or "*". Reports the dialect's message where types are not
// allowed. Answers whether a type was read correctly (or none was written).
BOOL CJSCompiler::ParseOptionalType(CStreamString* ps, CString& strType, BOOL bJavaScriptMessage)
{
    // Cleared first, so that success with an empty strType tells the caller that no type was
    // written.
    strType.Empty();
    if (PeekToken(ps) != Tok::Colon)
        return TRUE;
    return ParseDeclaredType(ps, strType, bJavaScriptMessage);
}

Cstmt* CJSCompiler::ParseTry(CStreamString* ps)
{
    CTokenValue value;
    int line = SkipToken(ps);
    Cstmt* pBody = nullptr;
    {
        // The flag covers the body alone. The inner braces end its scope before the catch and
        // finally parts are read, so they are parsed with the outer value.
        CFlagScope<BOOL> insideTry(m_bInsideTry, TRUE);
        pBody = ParseStatement(ps);
    }
    if (!pBody) {
        if (!m_bError)
            ReportError(kMsgExpectingStatements);
        return nullptr;
    }
    int token = PeekToken(ps);
    if (token != Tok::Catch && token != Tok::Finally) {
        ReportError(kMsgExpectingCatchOrFinally);
        delete pBody;
        return nullptr;
    }
    // Done only once a catch or finally is seen, so a try that is rejected above marks nothing.
    MarkExceptionHandling(ps);

    // Remains null for a try that has only a finally; the node is then built without a catch list.
    Cstmt_list* pCatches = nullptr;
    auto fail = [&]() -> Cstmt* {
        delete pBody;
        delete pCatches;
        return nullptr;
    };
    while (PeekToken(ps) == Tok::Catch) {
        int catchLine = 0;
        TakeCode(ps, catchLine);
        if (!Expect(ps, Tok::LParen, kMsgExpectingLeftParen))
            return fail();
        int nameLine = 0;
        if (NextToken(ps, value, nameLine) != Tok::Identifier) {
            ReportError(kMsgExpectingVariableName);
            return fail();
        }
        CString strName = std::move(value.m_Text);
        CString strType;
        if (!ParseOptionalType(ps, strType, FALSE))
            return fail();
        CString strPackage;
        if (!strType.IsEmpty())
            ResolveDeclaredTypePackage(ps, strType, strPackage);
        Cexpr* pGuard = nullptr;
        // An optional guard comes after the name and type, as in "catch (e if e > 3)". Without one
        // pGuard stays null and is passed on as such.
        if (PeekToken(ps) == Tok::If) {
            SkipToken(ps);
            pGuard = ParseExpression(ps);
            if (!pGuard) {
                if (!m_bError)
                    ReportError(kMsgExpectingExpression);
                return fail();
            }
        }
        if (!Expect(ps, Tok::RParen, kMsgExpectingRightParen)) {
            // The guard belongs to no node yet and fail() does not know of it, so it is freed by
            // hand until pCatch takes it over below.
            delete pGuard;
            return fail();
        }
        Cstmt* pHandler = ParseRequiredStatement(ps);
        if (!pHandler) {
            delete pGuard;
            return fail();
        }
        Cstmt_catch* pCatch = new Cstmt_catch(catchLine, strType, strName, strPackage);
        pCatch->SetExpression(pGuard);
        pCatch->SetStatement(pHandler);
        if (!pCatches)
            pCatches = new Cstmt_list(catchLine);
        pCatches->Add(pCatch);
    }
    Cstmt* pFinally = nullptr;
    // Looked for only after the catch loop has ended, so a catch written after finally is not
    // taken as part of this try.
    if (PeekToken(ps) == Tok::Finally) {
        SkipToken(ps);
        pFinally = ParseRequiredStatement(ps);
        if (!pFinally)
            return fail();
    }
    return new Cstmt_try(line, 0, 0, pBody, pFinally, pCatches);
}

Cstmt* CJSCompiler::ParseWith(CStreamString* ps)
{
    int line = SkipToken(ps);
    if (!Expect(ps, Tok::LParen, kMsgExpectingLeftParen))
        return nullptr;
    Cexpr* pObject = nullptr;
    // Empty parentheses are let through and leave pObject null.
    if (PeekToken(ps) != Tok::RParen) {
        pObject = ParseAssignment(ps);
        if (m_bError) {
            delete pObject;
            return nullptr;
        }
    }
    if (!Expect(ps, Tok::RParen, kMsgExpectingRightParen)) {
        delete pObject;
        return nullptr;
    }
    // Built before the body so that m_pCurrentWith can point at it while the body is parsed. From
    // here on pWith holds pObject, so the failure path deletes pWith alone.
    Cstmt_with* pWith = new Cstmt_with(line, nullptr, pObject);
    CSymbolHolder* pSymbols = ps->IsAS3() ? ps->GetSymbolHolder() : nullptr;
    // Kept because with statements nest: after an inner one ends, the rest of the outer body must
    // see the outer statement again. Outside ActionScript 3 there is no symbol holder here and
    // nothing is tracked.
    Cstmt* pOuterWith = pSymbols ? pSymbols->m_pCurrentWith : nullptr;
    if (pSymbols)
        pSymbols->m_pCurrentWith = pWith;
    Cstmt_list* pBody = nullptr;
    {
        CFlagScope<BOOL> insideWith(m_bInsideWith, TRUE);
        pBody = ParseBlock(ps);
    }
    // Must come before the test of pBody: the failure path deletes pWith, and m_pCurrentWith would
    // otherwise be left pointing at freed memory.
    if (pSymbols)
        pSymbols->m_pCurrentWith = pOuterWith;
    if (!pBody) {
        if (!m_bError)
            ReportError(kMsgExpectingStatements);
        delete pWith;
        return nullptr;
    }
    pWith->SetBody(new Cstmt_block(pBody->m_nLine, pBody));
    MarkWithScope(ps);
    return pWith;
}

Cstmt* CJSCompiler::ParseTellTarget(CStreamString* ps)
{
    CTokenValue value;
    int line = SkipToken(ps);
    if (!Expect(ps, Tok::LParen, kMsgExpectingLeftParen))
        return nullptr;
    Cfunction_args* pTargets = nullptr;
    auto fail = [&]() -> Cstmt* {
        delete pTargets;
        return nullptr;
    };
    // Checked apart from the loop only to give the message for missing arguments; the loop would
    // complain of a missing string.
    if (PeekToken(ps) == Tok::RParen) {
        ReportError(kMsgExpectingArguments);
        return fail();
    }
    // Reads string literals separated by commas up to ")". Each comma must be followed by another
    // string, so ("a", "b") gives two targets and ("a",) is an error.
    for (;;) {
        int tokenLine = 0;
        if (NextToken(ps, value, tokenLine) != Tok::String) {
            ReportError(kMsgExpectingTargetString);
            return fail();
        }
        if (!pTargets)
            pTargets = new Cfunction_args;
        pTargets->Add(value);
        const int token = NextToken(ps, value, tokenLine);
        if (token == Tok::RParen)
            break;
        if (token != Tok::Comma) {
            ReportError(kMsgExpectingRightParen);
            return fail();
        }
    }
    // A block is required here; a single statement without braces is refused, unlike in a loop or
    // an if.
    Cstmt_list* pBody = ParseBlock(ps);
    if (!pBody) {
        if (!m_bError)
            ReportError(kMsgExpectingStatements);
        return fail();
    }
    return new Cstmt_telltarget(line, pBody, pTargets);
}

Cstmt* CJSCompiler::ParseInclude(CStreamString* ps)
{
    CTokenValue value;
    int line = SkipToken(ps);
    if (ps->IsAS3()) {
        ReportError(kMsgIncludeNotInAS3);
        return nullptr;
    }
    if (NextToken(ps, value, line) != Tok::String) {
        ReportError(kMsgExpectingString);
        return nullptr;
    }
    // Nothing is opened or read here. The node carries the name and whether the directive stands
    // in a button or a clip script.
    return new Cstmt_include(line, m_bButtonScript, m_bClipScript, value.m_Text);
}

Cstmt* CJSCompiler::ParseInitClip(CStreamString* ps)
{
    CTokenValue value;
    int line = 0;
    if (ps->IsAS3()) {
        ReportError(kMsgInitClipNotInAS3);
        return nullptr;
    }
    NextToken(ps, value, line);
    // Stays empty when no number follows the directive. Otherwise it holds the number as written:
    // "#initclip 5" gives the text "5", not a converted value.
    CString strOrder;
    const int token = PeekToken(ps);
    if (token == Tok::Integer || token == Tok::BigInteger) {
        int orderLine = 0;
        NextToken(ps, value, orderLine);
        strOrder = value.m_Text;
    }
    Cstmt_list* pBody = nullptr;
    {
        CFlagScope<BOOL> insideInitClip(m_bInsideInitClip, TRUE);
        pBody = ParseInitClipBody(ps);
    }
    if (!pBody) {
        if (!m_bError)
            ReportError(kMsgExpectingStatements);
        return nullptr;
    }
    return new Cstmt_initclip(line, pBody, strOrder);
}

Cstmt_list* CJSCompiler::ParseInitClipBody(CStreamString* ps)
{
    CTokenValue value;
    int line = 0;
    // A directive closed at once gives an empty list, because ParseInitClip takes none as a
    // failure.
    if (PeekToken(ps) == Tok::EndInitClip) {
        NextToken(ps, value, line);
        return new Cstmt_list(line);
    }
    Cstmt_list* pList = ParseInitClipStatements(ps);
    if (m_bError) {
        delete pList;
        return nullptr;
    }
    if (PeekToken(ps) != Tok::EndInitClip) {
        ReportError(kMsgExpectingEndInitClip);
        delete pList;
        return nullptr;
    }
    // The closing directive is taken here, after the check above has only peeked at it, so parsing
    // goes on behind it.
    NextToken(ps, value, line);
    return pList;
}

// Functions may stand between the statements. ParseStatement returns none on a function token that
// it leaves to others, and ParseFunctionDeclaration then gets its turn. A declaration read that
// way keeps the loop going but is not added to the list. The loop ends when neither takes
// anything, as at the closing directive.
Cstmt_list* CJSCompiler::ParseInitClipStatements(CStreamString* ps)
{
    Cstmt_list* pList = nullptr;
    for (;;) {
        if (Cstmt* pStatement = ParseStatement(ps)) {
            if (!pList)
                pList = new Cstmt_list(pStatement->GetLineNumber());
            pList->Add(pStatement);
            continue;
        }
        if (m_bError || !ParseFunctionDeclaration(ps))
            return pList;
    }
}

// The head of a for loop that begins with var or const: its declarators.
// Answers the list, or none after an error.
Cvar_list* CJSCompiler::ParseForDeclarators(CStreamString* ps)
{
    CTokenValue value;
    int line = SkipToken(ps);
    Cvar_list* pList = nullptr;
    for (;;) {
        const int token = PeekToken(ps);
        // Only the first pass can leave here, and then pList is still null and the error after the
        // loop is reported. Later passes follow a comma, after which a name has already been
        // checked for.
        if (!IsNameToken(token, ps->IsAS3()))
            break;
        int nameLine = 0;
        NextToken(ps, value, nameLine);
        CString strName = std::move(value.m_Text);
        GetNameTokenText(token, strName);
        CString strType;
        if (!ParseOptionalType(ps, strType, TRUE)) {
            delete pList;
            return nullptr;
        }
        Cexpr* pInitial = nullptr;
        if (PeekToken(ps) == Tok::Assign) {
            NextToken(ps, value, line);
            // Reads a single assignment expression, so the comma in "var i = 0, n = 5" is left for
            // the test below and begins the second declarator.
            pInitial = ParseAssignment(ps);
            if (!pInitial) {
                if (!m_bError)
                    ReportError(kMsgExpectingExpression);
                delete pList;
                return nullptr;
            }
        }
        Cvar_declaration* pDeclaration = new Cvar_declaration(strName, strType, pInitial);
        if (!pList)
            pList = new Cvar_list;
        // Added before DeclareVariable is called, so that deleting the list on failure takes the
        // declaration with it.
        pList->Add(pDeclaration);
        if (ps->IsAS3() && ps->GetSymbolHolder() &&
            !DeclareVariable(ps, pDeclaration, nameLine, FALSE, CString(), FALSE)) {
            delete pList;
            return nullptr;
        }
        if (ps->IsAS3())
            QxSetInitialValueConversion(pDeclaration);
        if (PeekToken(ps) != Tok::Comma)
            break;
        NextToken(ps, value, line);
        if (!IsNameToken(PeekToken(ps), ps->IsAS3())) {
            ReportError(kMsgExpectingVariableName);
            delete pList;
            return nullptr;
        }
    }
    if (!pList)
        ReportError(kMsgExpectingVariables);
    return pList;
}

// Handles all loop keywords: do and while return from their own branches, and the rest of the
// method is the for family. A for head is read in parts, and the token after the first part
// decides between the counting form and the in form.
Cstmt* CJSCompiler::ParseLoop(CStreamString* ps)
{
    int line = 0;
    const int keyword = TakeCode(ps, line);

    if (keyword == Tok::Do) {
        Cstmt* pBody = ParseRequiredStatement(ps);
        if (!pBody)
            return nullptr;
        if (!Expect(ps, Tok::While, kMsgExpectingWhile)) {
            delete pBody;
            return nullptr;
        }
        Cexpr* pCondition = ParseParenthesizedCondition(ps);
        // If the condition failed, pCondition is null and MatchSemicolon is not called; deleting a
        // null pointer does nothing, so both failures share one cleanup.
        if (!pCondition || !MatchSemicolon(ps)) {
            delete pBody;
            delete pCondition;
            return nullptr;
        }
        pCondition->SetContextFlag(1);
        return new Cstmt_do_while(line, pCondition, pBody);
    }

    if (keyword == Tok::While) {
        Cexpr* pCondition = ParseParenthesizedCondition(ps);
        if (!pCondition)
            return nullptr;
        Cstmt* pBody = ParseRequiredStatement(ps);
        if (!pBody) {
            delete pCondition;
            return nullptr;
        }
        return new Cstmt_while(line, pCondition, pBody);
    }

    // for, for each
    BOOL bEach = FALSE;
    if (PeekToken(ps) == Tok::Each) {
        SkipToken(ps);
        bEach = TRUE;
    }
    if (!Expect(ps, Tok::LParen, kMsgExpectingLeftParen))
        return nullptr;

    // A part left out stays null and goes into the node as null. The lambda frees whichever parts
    // exist, so every failure after this point can return through it.
    Cvar_list* pDeclarations = nullptr;
    Cexpr* pInit = nullptr;
    Cexpr* pCondition = nullptr;
    Cexpr* pUpdate = nullptr;
    auto fail = [&]() -> Cstmt* {
        delete pDeclarations;
        delete pInit;
        delete pCondition;
        delete pUpdate;
        return nullptr;
    };

    // The head's first part: "in" is no operator while it is read.
    {
        // The inner braces end this scope before the separator is taken, so "in" is an ordinary
        // operator again in the condition, as in "for (; k in o; )", and in the loop body.
        CFlagScope<int> inForHead(ps->m_bInForHead, 1);
        const int token = PeekToken(ps);
        if (token == Tok::Var || token == Tok::Const) {
            pDeclarations = ParseForDeclarators(ps);
            if (!pDeclarations)
                return fail();
        } else if (token != Tok::Semicolon) {
            pInit = ParseExpression(ps);
            if (!pInit) {
                if (!m_bError)
                    ReportError(kMsgExpectingExpression);
                return fail();
            }
        }
    }

    int separatorLine = 0;
    // For "for (i = 0; ..." this is the first semicolon, for "for (k in o)" it is "in". With an
    // empty first part the semicolon was only peeked above, so it is still there to be taken.
    const int separator = TakeCode(ps, separatorLine);
    BOOL bIn = FALSE;
    if (separator == Tok::Semicolon) {
        if (PeekToken(ps) != Tok::Semicolon) {
            pCondition = ParseExpression(ps);
            if (!pCondition) {
                if (!m_bError)
                    ReportError(kMsgExpectingExpression);
                return fail();
            }
        }
        if (!Expect(ps, Tok::Semicolon, kMsgExpectingSemicolonToken))
            return fail();
        if (PeekToken(ps) != Tok::RParen) {
            pUpdate = ParseExpression(ps);
            if (!pUpdate) {
                if (!m_bError)
                    ReportError(kMsgExpectingExpression);
                return fail();
            }
        }
    } else if (separator == Tok::In) {
        // In this form pCondition holds the expression after "in", and pUpdate stays null.
        bIn = TRUE;
        if (pInit && !pInit->IsIdentifier()) {
            ReportError(kMsgExpectingVariableExpression);
            return fail();
        }
        // "for (var a, b in o)" has two declarators and is refused; exactly one variable can
        // receive the names or values.
        if (pDeclarations && pDeclarations->GetCount() != 1) {
            ReportError(kMsgExpectingSingleVariable);
            return fail();
        }
        if (!pInit && !pDeclarations) {
            ReportError(kMsgExpectingVariableExpression);
            return fail();
        }
        pCondition = ParseExpression(ps);
        if (!pCondition) {
            if (!m_bError)
                ReportError(kMsgExpectingExpression);
            return fail();
        }
    } else {
        ReportError(kMsgUnexpectedWord);
        return fail();
    }
    if (!Expect(ps, Tok::RParen, kMsgExpectingRightParen))
        return fail();
    // bIn is known only after the head has been read, so "for each (;;)" is turned down here and
    // not at the word each.
    if (bEach && !bIn) {
        // for each takes only the in form.
        ReportError(kMsgUnexpectedWord);
        return fail();
    }
    Cstmt* pBody = ParseRequiredStatement(ps);
    if (!pBody)
        return fail();

    // Done after the body has parsed, so a loop that fails is never marked. Parts left out are
    // null and skipped.
    for (Cexpr* pPart : {pInit, pCondition, pUpdate})
        if (pPart)
            pPart->SetContextFlag(1);
    if (bIn) {
        if (bEach)
            return new Cstmt_for_each(line, pDeclarations, pInit, pCondition, pBody);
        return new Cstmt_for_in(line, pDeclarations, pInit, pCondition, pBody);
    }
    if (pUpdate)
        pUpdate->MarkForUpdateUse();
    return new Cstmt_for(line, pDeclarations, pInit, pCondition, pUpdate, pBody);
}

// import a.b.C; or import a.b.*; (ActionScript 3): the imported class
// enters the symbol table's imports.
Cstmt* CJSCompiler::ParseImport(CStreamString* ps)
{
    CTokenValue value;
    int line = SkipToken(ps);
    CStringArray parts;
    Cexpr* pPath = nullptr;
    {
        // Raised for the dotted name alone and put back before the semicolon is peeked.
        CFlagScope<int> namesExpected(ps->m_bNameExpected, 1);
        pPath = ParseDottedName(ps, TRUE, parts);
    }
    if (!pPath)
        return nullptr;
    // The semicolon is taken if present and not demanded, so an import without one raises no error
    // here.
    if (PeekToken(ps) == Tok::Semicolon)
        NextToken(ps, value, line);
    // A package and a name are both needed: "import C" has one part and is refused, "import a.C"
    // has two and passes.
    if (parts.GetSize() < 2) {
        ReportError(kMsgNotProperPackageName);
        delete pPath;
        return nullptr;
    }
    // The node takes over pPath, so from here on failure paths delete pImport and not the path.
    auto* pImport = new Cstmt_import(line, pPath);
    CString strPackage;
    CString strName;
    pImport->GetImportPackage(strPackage, strName);
    // The dot in the prefix matters: "fl.motion" begins with "fl." and is refused, while
    // "flash.display" begins with "fla" and passes.
    if (strPackage == "fl" || strPackage.Left(3) == "fl.") {
        ReportError(kMsgNoFlPackages);
        delete pImport;
        return nullptr;
    }
    // After the package block of a class file the imports belong to the
    // file-private classes; the program loop collects them.
    if (!ps->m_bInsidePackage)
        if (CSymbolHolder* pSymbols = ps->GetSymbolHolder()) {
            pSymbols->ImportName(strPackage, strName, ps->GetProject());
            // An imported namespace that a class file of the document
            // defined is opened for the class, as "use namespace" would.
            CString strUri;
            // Package and name joined by a colon: for package a.b and name C the key is "a.b:C".
            // Only whether the map holds the key counts here; the URI that Lookup delivers is not
            // used.
            const CString strKey = strPackage + ":" + strName;
            if (pSymbols->m_bPackageFile && ps->GetProject() &&
                QxNamespaceMap(ps->GetProject()).Lookup(strKey, strUri))
                pSymbols->SetOpenNamespace(strKey, strName);
        }
    // The node is returned whether or not a name was entered above, so an import inside the
    // package block still appears in the tree.
    return pImport;
}
