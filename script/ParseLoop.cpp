// The parse driver: the compile entry CJSCompiler::Parse, the program loop
// and the filing of each top-level element into the compiler's lists, with
// the checks of the script modes (button, clip and class-file scripts).
#include "script/JSCompiler.h"

#include "common/RunReport.h"
#include "model/ZivMovieScripts.h"
#include "model/ZivProject.h"
#include "platform/StringTable.h"
#include "script/as3/MethodInfoAS3.h"
#include "script/as3/AbcDocument.h"
#include "script/as3/ScriptContainer.h"
#include "script/as3/SymbolHolder.h"
#include "script/tree/SyntaxTree.h"

namespace {

constexpr UINT kIdNoErrors = 2068;              // "No errors."
constexpr UINT kIdExpectingStatement = 42001;   // "expecting a statement"

} // namespace

void CJSCompiler::Parse(const CString& source, BOOL bConfirm, CScriptContainer* pMethod, CSymbolHolder* pSymbols)
{
    // The document is asked for its version even when the dialect is fixed:
    // asking can run its version probes.
    const int documentVersion = QxScriptSourceVersion(m_pProject);
    ParseInVersion(source, m_nDialectVersion > 0 ? m_nDialectVersion : documentVersion, bConfirm, pMethod, pSymbols);
}

void CJSCompiler::ParseInVersion(const CString& source, int version, BOOL bConfirm, CScriptContainer* pMethod,
                                 CSymbolHolder* pSymbols)
{
    Reset();
    m_WorkText.Empty();
    static const int kDefaultOptions[kOptionCount] = {0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0};
    for (int i = 0; i < kOptionCount; ++i)
        m_Options[i] = kDefaultOptions[i];
    m_bError = FALSE;
    m_bInsideInitClip = FALSE;
    m_nNesting = 0;
    // The list of top-level statements is taken at a size most scripts stay
    // under (a statement and its line come to more than 64 bytes), so that
    // a long script's list is not copied into fresh memory at every doubling.
    m_Statements.reserve(static_cast<size_t>(source.GetLength()) / 64);

    // The source outlives the parse, which is read within this call.
    CStreamString stream(CStreamString::InPlace(), source, m_pProject, pMethod, pSymbols);
    if (m_nDialectVersion > 0)
        version = m_nDialectVersion;
    if (version > 0)
        stream.SetVersion(version);
    RunProgram(&stream);
    m_pStream = nullptr;

    if (bConfirm && !m_bError)
        ConfirmNoErrors(m_Warnings.GetTexts());
}

void CJSCompiler::ConfirmNoErrors(const std::vector<CString>& warnings)
{
    CString answer = AfxLoadStringOr(kIdNoErrors, "No errors.");
    for (const CString& warning : warnings)
        answer += "\r\n\r\n" + warning;
    QxRunReport().Tell(answer, MB_OK, warnings.empty() ? ReportSeverity::kNote : ReportSeverity::kWarning);
}

void CJSCompiler::RunProgram(CStreamString* pStream)
{
    line = 1;
    m_pStream = pStream;
    m_LineStart = 0;
    m_bStart = 0;
    m_nTokensRead = 0;
    m_nArgumentsRead = 0;
    m_nSemicolonsAssumed = 0;
    m_bTokenPushedBack = FALSE;
    m_PushedBackCode = 0;
    m_PushedBackLine = 0;
    pStream->m_bInsidePackage = 0;
    pStream->m_PackageName.Empty();
    pStream->m_ClassName.Empty();
    m_ForwardChecks.clear();
    m_FilePrivateBases.clear();

    // The end is the end token, not the end of the characters: a token the
    // parser looked at but did not take still has to be parsed.
    while (!m_bError && PeekToken(pStream) != Tok::End) {
        if (!ParseProgramElement(pStream))
            break;
    }
    if (!m_bError)
        CheckForwardClassNames(pStream);
}

int CJSCompiler::ParseProgramElement(CStreamString* pStream)
{
    Cstmt* pStmt = ParseStatement(pStream);
    if (!pStmt) {
        if (m_bError)
            return 0;
        if (ParseFunctionDeclaration(pStream))
            return 1;
        // Text that no statement or function form accepts is an error, so
        // nothing of a script is ever left out silently.
        if (!m_bError && PeekToken(pStream) != Tok::End) {
            CTokenValue value;
            int tokenLine = 0;
            NextToken(pStream, value, tokenLine);
            ReportError(kIdExpectingStatement);
        }
        return 0;
    }

    CScriptContainer* pMethod = pStream->GetMethod();
    if (m_bClassFile && pStream->m_bInsidePackage) {
        // A file-private class after the package block.
        if (pStmt->m_nKind == kStmtClass) {
            pStmt->SetFilePackageName(pStream->m_PackageName);
            pStmt->SetFileClassName(pStream->m_ClassName);
            // The class of the file knows the classes private to its file.
            CString strName;
            pStmt->GetName(strName);
            if (CAbcDocument* pDoc = QxAbcDocumentOf(pStream->GetProject()))
                if (CSymbolHolder* pOwner = pDoc->FindSymbolHolder(pStream->m_PackageName, pStream->m_ClassName))
                    pOwner->AddFilePrivateClass(strName);
            if (pMethod)
                pMethod->AddStatement(pStmt);
            else
                AddStatement(pStmt);
            return 1;
        }
        if (pStmt->m_nKind == kStmtImport) {
            m_OwnedPackageElements.push_back(pStmt);
            AddPackageElement(pStmt);
            return 1;
        }
    }

    UINT modeError = 0;
    if (m_bClassFile && pStmt->m_nKind != kStmtPackage)
        modeError = 1;
    else if (m_bButtonScript && pStmt->m_nKind != kStmtOn)
        modeError = 2;
    else if (m_bClipScript && pStmt->m_nKind != kStmtOnClipEvent)
        modeError = 3;
    if (modeError) {
        delete pStmt;
        ReportError(modeError == 1 ? "expecting a package"
                    : modeError == 2 ? "expecting a mouse event statement"
                                     : "expecting a clip event statement");
        return 0;
    }

    if (pStmt->m_nKind == kStmtInitClip) {
        if (GetInitClipBlockCount() > 0) {
            // A script holds one #initclip block. The second one is an error
            // of the script: the compile fails rather than leave it out.
            delete pStmt;
            if (!m_bError) {
                m_bError = TRUE;
                QxRunReport().Tell("There can only be 1 initclip block.", MB_OK, ReportSeverity::kError,
                                   !m_ClassName.IsEmpty() ? m_ClassName : m_KeyFrameName);
            }
            return 0;
        }
        AddInitClipBlock(pStmt);
        return 1;
    }

    if (m_bClassFile && pStmt->m_nKind == kStmtPackage)
        pStream->m_bInsidePackage = 1;
    if (pMethod)
        pMethod->AddStatement(pStmt);
    else
        AddStatement(pStmt);
    return 1;
}
