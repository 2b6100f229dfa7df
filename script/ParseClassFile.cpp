// The forms of an ActionScript 3 class file: package, class, interface,
// namespace, use namespace and bracketed metadata ([Embed(...)], [SWF(...)]),
// with the name resolution they share: a name's package through the
// script's imports, the player's classes or the linkage classes of the
// document's library.
//
// Each form peeks first and returns none without a message when the next
// token does not begin it; once its first token is taken, every mismatch is
// reported.
#include "media/SwfSound.h"
#include "import/ShapeBitmap.h"
#include "library/SwfBinary.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"
#include "platform/StringTable.h"
#include "script/ClassPathSearch.h"
#include "script/JSCompiler.h"
#include "script/ParseMessages.h"
#include "script/ParseSupport.h"
#include "script/StreamString.h"
#include "script/TokenCodes.h"
#include "script/TokenValue.h"
#include "script/as3/AbcDocument.h"
#include "script/as3/ClassHierarchy.h"
#include "script/as3/MethodInfoAS3.h"
#include "script/as3/ScriptContainer.h"
#include "script/as3/SymbolHolder.h"
#include "script/tree/SyntaxTree.h"
#include "text/fonts/ShapeFont.h"

namespace {

// The classes of the language that a class or interface extends without an
// import.
const char* const kGlobalClasses[] = {
    "ArgumentError", "arguments", "Array",          "Class",         "DefinitionError", "Error",
    "EvalError",     "Function",  "Object",         "RangeError",    "ReferenceError",  "RegExp",
    "SecurityError", "SyntaxError", "TypeError",    "URIError",      "VerifyError",
};

// Exact, case-sensitive match: "Error" is found, "error" is not. ParseExtendedName asks this
// before any other lookup, so a name listed here never needs an import and leaves the base package
// empty.
bool IsGlobalClass(const CString& strName)
{
    for (const char* pszName : kGlobalClasses)
        if (strName == pszName)
            return true;
    return false;
}

// "a.b.C" into the package "a.b" and the class "C"; false without a dot.
bool SplitClassName(const CString& strQualified, CString& strPackage, CString& strClass)
{
    // The last dot divides the name. For "a.b.C" nDot is 3, so Left(3) gives "a.b" and Mid(4)
    // gives "C".
    const int nDot = strQualified.ReverseFind('.');
    // nDot is -1 without a dot, 0 for ".C" and the last index for "a.b.". All three are refused,
    // so on true both halves hold text, and on false the outputs are left untouched, which callers
    // rely on.
    if (nDot <= 0 || nDot == strQualified.GetLength() - 1)
        return false;
    strPackage = strQualified.Left(nDot);
    strClass = strQualified.Mid(nDot + 1);
    return true;
}


// Every "*.as" file of a folder, imported under its base name.
void ImportFolderClasses(CSymbolHolder* pSymbols, const CString& strFolder, const CString& strPackage)
{
    // Callers can hand over a folder name without testing it: an empty one adds no imports.
    if (strFolder.IsEmpty())
        return;
    // The last argument is 0 for classes found as files. The imports made from the document's
    // library pass 1 instead.
    QxForEachClassFileIn(strFolder, [&](const CString& strClass) { pSymbols->AddPackageImport(strPackage, strClass, 0); });
}

// A class of the top-level package needs no import: its class file on the
// class path is enough.
bool IsTopLevelClass(CStreamString* ps, const CString& strName, CString& strPackage)
{
    // On false strPackage keeps its old value. Callers come here only after ResolveClassName has
    // failed, so an import or a library class wins over a top-level file of the same name.
    if (!QxHasTopLevelClassFile(ps, strName))
        return false;
    strPackage.Empty();
    return true;
}

} // namespace

// ---------------------------------------------------------------------------
// Name resolution

int CJSCompiler::ImportClass(CStreamString* ps, const CString& strClass, const CString& strPackage)
{
    CSymbolHolder* pSymbols = ps->GetSymbolHolder();
    if (!pSymbols)
        return 0;
    const CZivProject* pDoc = ps->GetProject();
    // A class the document already has a symbol table for counts as imported, and no second entry
    // is made in this file's imports.
    if (const CAbcDocument* pAbc = QxAbcDocumentOf(pDoc); pAbc && pAbc->FindSymbolHolder(strPackage, strClass))
        return 1;
    pSymbols->AddPackageImport(strPackage, strClass, 0);
    // The entry is looked up again by class name alone to set its flag. It is marked loaded only
    // when the parse compiles into a method record; a syntax check leaves the flag as it was.
    if (CPackageImport* pImport = pSymbols->FindImport(strClass); pImport && ps->GetMethod())
        pImport->m_bLoaded = 1;
    return 1;
}

// Answers 1 with the package in strPackage, or 0. nKind comes from the import entry alone, so it
// can be set even when the package then fails to resolve, and it is 0 when the name has no import.
int CJSCompiler::ResolveImportedName(CStreamString* ps, const CString& strName, CString& strPackage, int& nKind)
{
    nKind = 0;
    if (CSymbolHolder* pSymbols = ps->GetSymbolHolder())
        if (CPackageImport* pImport = pSymbols->FindImport(strName))
            nKind = pImport->m_nKind;
    if (ResolvePackageOf(ps, strName, strPackage))
        return 1;
    if (!ps->GetSymbolHolder())
        return 0;
    // A class of one of the document's library symbols lives in the
    // anonymous package when its name has no dot.
    BOOL bSymbolClass = FALSE;
    // Each call overwrites bSymbolClass, so the walk has to end at the match, which returning the
    // flag itself brings about. The whole linkage name is compared: a symbol class "a.Hero" does
    // not answer to "Hero".
    QxForEachLibraryClassName(ps->GetProject(), FALSE, [&](const CString& strClass) {
        bSymbolClass = strClass == strName;
        return bSymbolClass;
    });
    // strPackage is emptied whether or not a symbol class was found, so nothing left over from a
    // failed lookup reaches the caller.
    strPackage.Empty();
    return bSymbolClass ? 1 : 0;
}

// Tries the file's imports first, then ResolvePackageOf for a name without an import, and last the
// linkage classes of the library. strPackage is emptied at the start, so on 0 a caller does not
// see a stale package from its own variable unless ResolvePackageOf wrote one.
int CJSCompiler::ResolveClassName(CStreamString* ps, const CString& strName, CString& strPackage,
                                  Cjs_element* pUserNode)
{
    strPackage.Empty();
    CSymbolHolder* pSymbols = ps->GetSymbolHolder();
    if (!pSymbols)
        return 0;
    // An import entry settles the matter: if its package does not resolve, the answer is 0 and the
    // library is not searched.
    if (CPackageImport* pImport = pSymbols->FindImport(strName)) {
        // Only the first node that uses the import is kept; later uses do not replace it.
        if (pUserNode && !pImport->m_pUserNode)
            pImport->m_pUserNode = pUserNode;
        return ResolvePackageOf(ps, strName, strPackage);
    }
    if (ResolvePackageOf(ps, strName, strPackage))
        return 1;
    // The first library movie clip whose linkage class is package.name.
    int bFound = 0;
    QxForEachLibraryClassName(ps->GetProject(), TRUE, [&](const CString& strClass) {
        CString strClassPackage;
        CString strClassName;
        // Linkage names without a dot are passed over here, since SplitClassName refuses them. For
        // the name "C", the linkage class "a.b.C" matches and gives the package "a.b".
        if (!SplitClassName(strClass, strClassPackage, strClassName) || strClassName != strName)
            return false;
        // The match is entered as an import, so the next lookup of the same name is answered by
        // the import branch above without another walk through the library.
        pSymbols->AddPackageImport(strClassPackage, strClassName, 1);
        if (CPackageImport* pImport = pSymbols->FindImport(strClassName)) {
            pImport->m_bLoaded = 1;
            pImport->m_bInLibrary = 1;
        }
        strPackage = strClassPackage;
        bFound = 1;
        return true;
    });
    return bFound;
}

// ---------------------------------------------------------------------------
// Dotted names of package and import

Cexpr* CJSCompiler::ParseDottedName(CStreamString* ps, BOOL bImport, CStringArray& parts)
{
    // Builds two results side by side: a flat list in parts and a tree nested to the left. "a.b.C"
    // gives the parts a, b, C and the tree ((a.b).C). The caller owns the returned tree; on
    // failure the error is reported and parts may still hold the names read so far.
    CTokenValue value;
    int nameLine = 0;
    if (NextToken(ps, value, nameLine) != Tok::Identifier) {
        ReportError(kMsgExpectingVariableName);
        return nullptr;
    }
    parts.Add(value.m_Text);
    Cexpr* pPath = new Cexpr_identifier(nameLine, value.m_Text);
    while (PeekToken(ps) == Tok::Dot) {
        int dotLine = 0;
        NextToken(ps, value, dotLine);
        // nameLine is read anew for each part, so in a name spread over several lines each node
        // carries the line of its own part.
        const int token = NextToken(ps, value, nameLine);
        CTokenValue name;
        name.m_nKind = CTokenValue::kString;
        // A star is taken as a wildcard only for an import; a package name does not get this
        // branch.
        if (token == Tok::Star && bImport) {
            name.m_Text = "*";
        } else if (IsNameToken(token, TRUE)) {
            name.m_Text = value.m_Text;
            GetNameTokenText(token, name.m_Text);
        } else {
            ReportError(kMsgExpectingVariableName);
            // The tree built so far has no other owner yet, so it is freed before leaving.
            delete pPath;
            return nullptr;
        }
        parts.Add(name.m_Text);
        pPath = new Cexpr_object_property(nameLine, pPath, new Cexpr_identifier(nameLine, name.m_Text));
        // A star ends the name. Anything after it, such as another dot, stays unread for the
        // caller.
        if (token == Tok::Star)
            break;
    }
    return pPath;
}

// ---------------------------------------------------------------------------
// Bodies and metadata

Cstmt_list* CJSCompiler::ParseBracedStatements(CStreamString* ps)
{
    return ParseBlock(ps);
}

Cstmt_list* CJSCompiler::ParseBracketList(CStreamString* ps)
{
    if (PeekToken(ps) != Tok::LBracket)
        return nullptr;
    const int line = SkipToken(ps);
    Cstmt_list* pList = nullptr;
    // "[]" skips the statement parser and ends as an empty list, not as null. Null is kept for
    // failure or for a missing left bracket.
    if (PeekToken(ps) != Tok::RBracket) {
        pList = ParseStatementList(ps);
        // ParseStatementList may give null without an error, so m_bError, not the pointer, decides
        // whether this failed.
        if (m_bError) {
            delete pList;
            return nullptr;
        }
    }
    if (!pList)
        pList = new Cstmt_list(line);
    // The list takes the line of its opening bracket, even when its first statement is further
    // down. ParseMetadata passes that line on to its statement.
    pList->m_nLine = line;
    if (!Expect(ps, Tok::RBracket, kMsgExpectingRightBracket)) {
        delete pList;
        return nullptr;
    }
    return pList;
}

Cstmt* CJSCompiler::ParseMetadata(CStreamString* ps)
{
    if (PeekToken(ps) != Tok::LBracket)
        return nullptr;
    Cstmt_list* pList = ParseBracketList(ps);
    // Metadata needs at least one statement, so "[]" is refused here although ParseBracketList
    // accepts it. Deleting a null list does nothing.
    if (!pList || pList->GetCount() == 0) {
        delete pList;
        ReportError(kMsgExpectingStatements);
        return nullptr;
    }
    return new Cstmt_embed(pList->m_nLine, pList);
}

// ---------------------------------------------------------------------------
// package

Cstmt* CJSCompiler::ParsePackage(CStreamString* ps)
{
    if (PeekToken(ps) != Tok::Package)
        return nullptr;
    const int line = SkipToken(ps);
    Cexpr* pName = nullptr;
    CStringArray parts;
    // "package {" has no name: pName stays null, parts stays empty, and strPackage becomes the
    // empty name of the top-level package.
    if (PeekToken(ps) != Tok::LBrace) {
        // The flag is raised only around the dotted name. The scope closes before the body is
        // parsed, where the usual reading of words must apply again.
        CFlagScope<int> namesExpected(ps->m_bNameExpected, 1);
        pName = ParseDottedName(ps, FALSE, parts);
        if (!pName)
            return nullptr;
    }
    CString strPackage;
    // Joins the parts with dots and puts none before the first: a and b become "a.b".
    for (int i = 0; i < parts.GetSize(); ++i)
        strPackage += (i ? "." : "") + parts[i];
    CSymbolHolder* pSymbols = ps->GetSymbolHolder();
    // These two names identify the file's main class. The private package of later classes is
    // derived from them, so they must not change once m_bInsidePackage is set.
    if (!ps->m_bInsidePackage) {
        ps->m_PackageName = strPackage;
        if (pSymbols)
            ps->m_ClassName = pSymbols->m_strClassName;
    }

    // This runs before the body so that names used in the body can already be resolved through the
    // package's imports.
    if (!FindPackageClasses(ps, strPackage)) {
        delete pName;
        return nullptr;
    }

    Cstmt_list* pBody = ParseBracedStatements(ps);
    if (!pBody) {
        // A null body may come with its error already reported; the test keeps a second message
        // from following the first.
        if (!m_bError)
            ReportError(kMsgMissingStatements);
        delete pName;
        return nullptr;
    }
    return new Cstmt_package(line, pBody, pName);
}

// The package's classes enter the imports of the file: the linkage classes
// of the library that lie in it, or the class files of its folder. Answers
// FALSE, the finder having said why, when the package has no folder.
BOOL CJSCompiler::FindPackageClasses(CStreamString* ps, const CString& strPackage)
{
    CSymbolHolder* pSymbols = ps->GetSymbolHolder();
    // A generated package gets no imports from here, and that counts as success.
    if (auto* pMethod = ps->GetMethod(); pMethod && pMethod->IsGeneratedPackage())
        return TRUE;
    CZivProject* pDoc = ps->GetProject();
    // A syntax check outside the program (no application, no symbol
    // table) has no class folders to look in.
    if (!QxCanSearchClassPaths(pDoc) || !pSymbols)
        return TRUE;
    CString strRelative = strPackage;
    // The package becomes a relative folder path: "a.b" turns into "a\b".
    strRelative.Replace('.', '\\');
    CString strFolder;
    BOOL bInLibrary = FALSE;
    if (!QxFindAS3PackageFolder(pDoc, strRelative, strFolder, bInLibrary)) {
        // The finder has shown its message; the parse stops there.
        m_bError = TRUE;
        return FALSE;
    }
    if (bInLibrary) {
        // The callback returns false even after a match, so the walk goes on and gathers all
        // classes of the package, where ResolveClassName stops at the first. The package must be
        // equal: "a.b.C" is not taken for package "a".
        QxForEachLibraryClassName(pDoc, FALSE, [&](const CString& strClass) {
            CString strClassPackage;
            CString strClassName;
            if (SplitClassName(strClass, strClassPackage, strClassName) && strClassPackage == strPackage) {
                pSymbols->AddPackageImport(strClassPackage, strClassName, 1);
                if (CPackageImport* pImport = pSymbols->FindImport(strClassName)) {
                    pImport->m_bLoaded = 1;
                    pImport->m_bInLibrary = 1;
                }
            }
            return false;
        });
        return TRUE;
    }
    ImportFolderClasses(pSymbols, strFolder, strPackage);
    // Classes of the unnamed package may also lie directly in the shared class paths. A named
    // package uses only the folder the finder gave.
    if (strPackage.IsEmpty()) {
        CStringArray shared;
        QxGetSharedClassPaths(pDoc, shared);
        for (int i = 0; i < shared.GetSize(); ++i)
            ImportFolderClasses(pSymbols, shared[i], strPackage);
    }
    return TRUE;
}

// ---------------------------------------------------------------------------
// class and interface

// extends Name: a class of the language needs no import; any other name
// must resolve. Answers FALSE after a report.
BOOL CJSCompiler::ParseBaseClass(CStreamString* ps, CString& strBase, CString& strBasePackage)
{
    // No extends is a success with strBase left empty. ParseInterface relies on that to tell
    // whether further names may follow.
    if (PeekToken(ps) != Tok::Extends)
        return TRUE;
    SkipToken(ps);
    return ParseExtendedName(ps, strBase, strBasePackage);
}

// The lookups run from the nearest to the furthest: classes of the language, classes private to
// the file, imports and library, top-level class files, and last a class that may be declared
// further down. The first that answers gives the package, so changing the order changes which
// class a repeated name means.
BOOL CJSCompiler::ParseExtendedName(CStreamString* ps, CString& strBase, CString& strBasePackage)
{
    CTokenValue value;
    int nameLine = 0;
    if (NextToken(ps, value, nameLine) != Tok::Identifier) {
        ReportError(kMsgExpectingVariableName);
        return FALSE;
    }
    strBase = value.m_Text;
    // strBasePackage is not written on this path, so the caller has to pass it in empty.
    if (IsGlobalClass(strBase))
        return TRUE;
    // After the package block, a class private to the file and declared
    // above may be the base.
    if (ps->m_bInsidePackage) {
        if (FindFilePrivateBase(strBase)) {
            strBasePackage = QxFilePrivatePackage(ps->m_PackageName, ps->m_ClassName);
            return TRUE;
        }
        // m_FilePrivateBases holds the classes met by this parse. The symbol table of the main
        // class, kept in the document, has its own list of private classes, which is asked next.
        if (const CAbcDocument* pAbc = QxAbcDocumentOf(ps->GetProject()))
            if (const CSymbolHolder* pOwner = pAbc->FindSymbolHolder(ps->m_PackageName, ps->m_ClassName)) {
                const CStringArray& privateClasses = pOwner->GetFilePrivateClasses();
                for (int i = 0; i < privateClasses.GetSize(); ++i)
                    if (privateClasses[i] == strBase) {
                        strBasePackage = pOwner->GetFilePrivatePackage();
                        return TRUE;
                    }
            }
    }
    if (!ResolveClassName(ps, strBase, strBasePackage, nullptr) && !IsTopLevelClass(ps, strBase, strBasePackage)) {
        // So may one declared below: whether it is, is known once the file
        // is read.
        if (ps->m_bInsidePackage) {
            // This TRUE is provisional: the class is assumed to be in the file's private package.
            // CheckForwardClassNames later reports kMsgMissingImport if no such class was
            // declared.
            strBasePackage = QxFilePrivatePackage(ps->m_PackageName, ps->m_ClassName);
            m_ForwardChecks.push_back({CString(), strBase, line, GetCurrentLineText()});
            return TRUE;
        }
        ReportError(kMsgMissingImport);
        return FALSE;
    }
    return TRUE;
}

// Must run after the whole file is parsed, since it compares the queued names with the classes
// collected in m_FilePrivateBases. Run earlier, it would report classes that simply come later.
void CJSCompiler::CheckForwardClassNames(CStreamString* ps)
{
    for (const ForwardCheck& check : m_ForwardChecks) {
        UINT nFault = 0;
        // An empty strDeclared marks a base class that only has to exist in the file. Otherwise
        // strClass has to be a subclass of strDeclared, and a failure is a type mismatch.
        if (check.strDeclared.IsEmpty())
            nFault = FindFilePrivateBase(check.strClass) ? 0 : kMsgMissingImport;
        else
            nFault = IsSubclassOfFileClass(ps, check.strClass, check.strDeclared) ? 0 : kMsgTypeMismatch;
        if (nFault) {
            CString message;
            AfxLoadString(nFault, message);
            // The reader has moved on by now, so the message uses the line and text stored with
            // the check. Only the first fault is reported.
            ReportErrorOnLine(check.line, check.lineText, message);
            return;
        }
    }
}

// The result points into m_FilePrivateBases and is not a copy. A class without extends gives a
// pointer to an empty string, so callers must test the pointer, not the text.
const CString* CJSCompiler::FindFilePrivateBase(const CString& strName) const
{
    for (const auto& [name, base] : m_FilePrivateBases)
        if (name == strName)
            return &base;
    return nullptr;
}

Cstmt* CJSCompiler::ParseClass(CStreamString* ps)
{
    if (PeekToken(ps) != Tok::Class)
        return nullptr;
    // Taking the attributes also clears them. Left pending, the words written before this class
    // would still be there when its body is parsed.
    const CString strAttributes = TakeClassAttributes(ps);
    const int line = SkipToken(ps);
    if (m_bJavaScriptMode || !m_bClassFile || !ps->IsAS3()) {
        ReportError(kMsgClassNotAllowed);
        return nullptr;
    }
    CTokenValue value;
    int nameLine = 0;
    if (NextToken(ps, value, nameLine) != Tok::Identifier) {
        ReportError(kMsgExpectingVariableName);
        return nullptr;
    }
    const CString strName = value.m_Text;
    // A class after the package block must not replace m_ClassName, because the private package it
    // goes into is named after the file's main class.
    if (!ps->m_bInsidePackage)
        ps->m_ClassName = strName;

    CString strBase;
    CString strBasePackage;
    if (!ParseBaseClass(ps, strBase, strBasePackage))
        return nullptr;

    CStringArray interfaceNames;
    CStringArray interfacePackages;
    if (PeekToken(ps) == Tok::Implements) {
        SkipToken(ps);
        constexpr int kMaxInterfaces = 50;
        for (;;) {
            // The limit is tested after the name is read: 50 interfaces pass and the 51st is
            // reported with the same message as a missing name.
            if (NextToken(ps, value, nameLine) != Tok::Identifier || interfaceNames.GetSize() >= kMaxInterfaces) {
                ReportError(kMsgExpectingVariableName);
                return nullptr;
            }
            CString strPackage;
            // Unlike a base class, an interface here has to be found at once, through an import,
            // the library or a top-level file; it is not queued for the later check.
            if (!ResolveClassName(ps, value.m_Text, strPackage, nullptr) &&
                !IsTopLevelClass(ps, value.m_Text, strPackage)) {
                ReportError(kMsgMissingImport);
                return nullptr;
            }
            interfaceNames.Add(value.m_Text);
            interfacePackages.Add(strPackage);
            // The left brace is only peeked at, because the body parser must still find it.
            // "implements A, B {" goes round twice: the comma is skipped after A, and the loop
            // ends after B.
            const int next = PeekToken(ps);
            if (next == Tok::LBrace)
                break;
            if (next != Tok::Comma) {
                ReportError(kMsgImplementsProblem);
                return nullptr;
            }
            SkipToken(ps);
        }
    }

    if (ps->m_bInsidePackage) {
        // Entered before the body is parsed, so classes further down in the file can name this one
        // as their base.
        m_FilePrivateBases.emplace_back(strName, strBase);
        EnterFilePrivateClass(ps, strName, strBase, strBasePackage);
    }
    // The symbol table is fetched only now because EnterFilePrivateClass may have put a new one in
    // place. With the earlier table, a private class would write its base and interfaces over
    // those of the main class.
    if (CSymbolHolder* pSymbols = ps->GetSymbolHolder(); pSymbols && pSymbols->m_pClass) {
        CClassHierarchy* pClass = pSymbols->m_pClass;
        pClass->m_BaseName = strBase;
        pClass->m_BasePackage = strBasePackage;
        // The two arrays run in parallel: the package at an index belongs to the interface name at
        // the same index.
        pClass->m_InterfaceNames.Copy(interfaceNames);
        pClass->m_InterfacePackages.Copy(interfacePackages);
    }

    Cstmt_list* pBody = ParseBracedStatements(ps);
    if (!pBody) {
        if (!m_bError)
            ReportError(kMsgMissingStatements);
        return nullptr;
    }
    return new Cstmt_class(line, pBody, strName, strAttributes, strBase, strBasePackage, interfaceNames,
                           interfacePackages);
}

// A class after the package block of a class file is private to the file:
// it gets a symbol table, a package file and a class record of its own in
// the file's private package, and the imports the file has collected so far.
void CJSCompiler::EnterFilePrivateClass(CStreamString* ps, const CString& strName, const CString& strBase,
                                        const CString& strBasePackage)
{
    CZivProject* pDoc = ps->GetProject();
    if (!pDoc)
        return;
    const CString kPrivatePackage = QxFilePrivatePackage(ps->m_PackageName, ps->m_ClassName);
    // All private classes of one file share this package. The first one creates it and later ones
    // find it.
    CPackageAS3* pPackage = QxAbcDocumentOf(pDoc)->FindAS3Package(kPrivatePackage);
    if (!pPackage) {
        pPackage = new CPackageAS3(kPrivatePackage);
        QxAbcDocumentOf(pDoc)->AddAS3Package(pPackage);
    }
    auto* pSymbols = new CSymbolHolder(strName, kPrivatePackage);
    pSymbols->m_bClassFile = 1;
    pSymbols->m_bPackageFile = 1;
    auto* pClass = new CClassHierarchy(strName, kPrivatePackage, strBase, strBasePackage);
    // Table and class record point at each other before the class is registered, so whoever finds
    // one through the document can reach the other.
    pClass->m_SymbolHolder = pSymbols;
    pSymbols->m_pClass = pClass;
    QxAbcDocumentOf(pDoc)->RegisterAS3Class(pClass);
    pPackage->AddClass(pClass);
    // The file's main class keeps a list of its private classes. Without a record of the main
    // class this step is left out.
    if (CClassHierarchy* pOwner = QxAbcDocumentOf(pDoc)->FindAS3Class(ps->m_PackageName, ps->m_ClassName))
        pOwner->AddSecondaryClass(pClass);
    // From here on the parser's lookups and imports use the new table. It is not put back at the
    // end of this method; the next private class replaces it in turn.
    ps->SetSymbolHolder(pSymbols);
    // A compile into a method record files the class into a package file of
    // its own; a syntax check keeps it with the compiler's statements.
    if (ps->GetMethod()) {
        auto* pFile = new CHelperPackageFile(pSymbols, pPackage, strName, ps->m_PackageName, ps->m_ClassName);
        QxAbcDocumentOf(pDoc)->KeepAS3MethodRecord(pFile);
        ps->SetMethod(pFile);
    }
    for (int i = 0; i < GetPackageElementCount(); ++i) {
        // Both strings are made anew in each pass, so an element that fills in neither does not
        // repeat the names of the one before.
        CString strPackage;
        CString strImported;
        GetPackageElement(i)->GetImportPackage(strPackage, strImported);
        pSymbols->ImportName(strPackage, strImported, pDoc);
    }
}

Cstmt* CJSCompiler::ParseInterface(CStreamString* ps)
{
    if (PeekToken(ps) != Tok::Interface)
        return nullptr;
    const CString strAttributes = TakeClassAttributes(ps);
    const int line = SkipToken(ps);
    if (!m_bClassFile || !ps->IsAS3()) {
        ReportError(kMsgClassNotAllowed);
        return nullptr;
    }
    CTokenValue value;
    int nameLine = 0;
    if (NextToken(ps, value, nameLine) != Tok::Identifier) {
        ReportError(kMsgExpectingVariableName);
        return nullptr;
    }
    const CString strName = value.m_Text;
    if (!ps->m_bInsidePackage)
        ps->m_ClassName = strName;
    CString strBase;
    CString strBasePackage;
    if (!ParseBaseClass(ps, strBase, strBasePackage))
        return nullptr;
    // An interface may extend several: the first is kept as the base, the
    // others as the interface's further interfaces.
    CStringArray moreNames;
    CStringArray morePackages;
    constexpr int kMaxInterfaces = 50;
    // Further names are read only after a base. "extends A, B, C" gives the base A and the further
    // names B and C.
    while (!strBase.IsEmpty() && PeekToken(ps) == Tok::Comma) {
        SkipToken(ps);
        // This strName hides the interface's own name inside the loop; the statement built at the
        // end uses the outer one.
        CString strName;
        CString strPackage;
        if (moreNames.GetSize() >= kMaxInterfaces) {
            ReportError(kMsgImplementsProblem);
            return nullptr;
        }
        // The further names follow the same path as the base, so language classes, file-private
        // classes and ones declared below are accepted here too.
        if (!ParseExtendedName(ps, strName, strPackage))
            return nullptr;
        moreNames.Add(strName);
        morePackages.Add(strPackage);
    }
    if (CSymbolHolder* pSymbols = ps->GetSymbolHolder(); pSymbols && pSymbols->m_pClass) {
        pSymbols->m_pClass->m_BaseName = strBase;
        pSymbols->m_pClass->m_BasePackage = strBasePackage;
        pSymbols->m_pClass->m_InterfaceNames.Copy(moreNames);
        pSymbols->m_pClass->m_InterfacePackages.Copy(morePackages);
    }
    Cstmt_list* pBody = nullptr;
    {
        // The flag is up only while the body is parsed; the inner block ends its scope before the
        // result is looked at.
        CFlagScope<int> insideInterface(ps->m_bInsideInterface, 1);
        pBody = ParseBracedStatements(ps);
    }
    if (!pBody) {
        if (!m_bError)
            ReportError(kMsgMissingStatements);
        return nullptr;
    }
    return new Cstmt_interface(line, pBody, strName, strAttributes, strBase, strBasePackage, moreNames, morePackages);
}

// The attribute words written before class, interface or namespace.
CString CJSCompiler::TakeClassAttributes(CStreamString* ps)
{
    // Reading uses the words up: a second call before new attributes are read gives an empty
    // string. Each form therefore calls this once, before taking its first token.
    CString strAttributes = ps->m_PendingAttributes;
    strAttributes.Trim();
    ps->m_PendingAttributes.Empty();
    ps->m_bAttributeSeen = 0;
    return strAttributes;
}

// ---------------------------------------------------------------------------
// namespace and use namespace

Cstmt* CJSCompiler::ParseNamespace(CStreamString* ps)
{
    if (PeekToken(ps) != Tok::Namespace)
        return nullptr;
    const CString strAttributes = TakeClassAttributes(ps);
    const int line = SkipToken(ps);
    if (!m_bClassFile || !ps->IsAS3()) {
        ReportError(kMsgClassNotAllowed);
        return nullptr;
    }
    CTokenValue value;
    int nameLine = 0;
    if (NextToken(ps, value, nameLine) != Tok::Identifier) {
        ReportError(kMsgExpectingVariableName);
        return nullptr;
    }
    const CString strName = value.m_Text;
    CString strValue;
    if (PeekToken(ps) == Tok::Assign) {
        SkipToken(ps);
        if (NextToken(ps, value, nameLine) != Tok::String) {
            ReportError(kMsgUnknownNamespaceValue);
            return nullptr;
        }
        strValue = value.m_Text;
        // With a value the semicolon is required, but it is only peeked at here and taken below.
        // Without a value it may be left out, and strValue stays empty.
        if (PeekToken(ps) != Tok::Semicolon) {
            ReportError(kMsgExpectingSemicolonToken);
            return nullptr;
        }
    }
    if (PeekToken(ps) == Tok::Semicolon)
        SkipToken(ps);
    return new Cstmt_namespace(line, strName, strAttributes, strValue);
}

Cstmt* CJSCompiler::ParseUseNamespace(CStreamString* ps)
{
    if (PeekToken(ps) != Tok::Use)
        return nullptr;
    const int line = SkipToken(ps);
    int tokenLine = 0;
    if (TakeCode(ps, tokenLine) != Tok::Namespace) {
        ReportError(kMsgExpectingNamespaceWord);
        return nullptr;
    }
    CTokenValue value;
    int token = 0;
    {
        // flash_proxy and the like are names here, not attributes.
        CFlagScope<int> nameExpected(ps->m_bNameExpected, 1);
        token = NextToken(ps, value, tokenLine);
    }
    if (!IsNameToken(token, TRUE)) {
        ReportError(kMsgExpectingVariableName);
        return nullptr;
    }
    CString strName = value.m_Text;
    GetNameTokenText(token, strName);
    CString strPackage;
    // The namespace name is looked up in the same way as a class, but a top-level class file is
    // not tried.
    if (!ResolveClassName(ps, strName, strPackage, nullptr)) {
        ReportError(kMsgMissingImport);
        return nullptr;
    }
    // Package "a.b" and name "ns" give the key "a.b:ns"; without a package the key is ":ns", the
    // colon included.
    const CString strKey = strPackage + ":" + strName;
    if (CSymbolHolder* pSymbols = ps->GetSymbolHolder()) {
        // Inside a function the namespace is recorded on that function, outside one on the symbol
        // table. The function has room for one key and name, so a second use namespace in it
        // replaces the first.
        if (Cfunction_general* pFunction = pSymbols->m_pCurrentFunction) {
            pFunction->Extras().m_strOpenNamespaceKey = strKey;
            pFunction->Extras().m_strOpenNamespaceName = strName;
        } else {
            pSymbols->SetOpenNamespace(strKey, strName);
        }
    }
    if (PeekToken(ps) == Tok::Semicolon)
        SkipToken(ps);
    return new Cstmt_usenamespace(line, strName, strPackage);
}

// ---------------------------------------------------------------------------
// new of a library class

void CJSCompiler::ImportWholePackage(CStreamString* ps, const CString& strPackage)
{
    CSymbolHolder* pSymbols = ps->GetSymbolHolder();
    CZivProject* pDoc = ps->GetProject();
    if (!pSymbols)
        return;
    // The star entry is made even when no class paths can be searched; the single classes of the
    // folder are added only when they can.
    pSymbols->AddPackageImport(strPackage, "*", 0);
    if (!QxCanSearchClassPaths(pDoc))
        return;
    CString strRelative = strPackage;
    strRelative.Replace('.', '\\');
    CString strFolder;
    BOOL bInLibrary = FALSE;
    // A package that is not found, or that lies in the library, adds no further classes. Unlike
    // FindPackageClasses, this does not set m_bError for it.
    if (QxFindAS3PackageFolder(pDoc, strRelative, strFolder, bInLibrary) && !bInLibrary)
        ImportFolderClasses(pSymbols, strFolder, strPackage);
}

// Answers whether the library has a class of this name. Movie clips are searched first, then
// bitmaps, sounds, binary files and fonts, and the first match ends the search. For the last four
// it may also register the class with its base.
BOOL CJSCompiler::ResolveLibraryClass(CStreamString* ps, const CString& strName, const CString& strPackage)
{
    CZivProject* pDoc = ps->GetProject();
    if (!pDoc)
        return FALSE;
    const CString strQualified = strPackage.IsEmpty() ? strName : strPackage + "." + strName;
    const CZivProject* pProject = QxProjectOf(pDoc);
    // The library's classes are registered with the build under way, when
    // there is one (a frame script checked on its own registers nothing).
    CAbcDocument* pAbc = QxAbcDocumentOf(pProject);
    for (int i = 0; i < pProject->m_LibMovieClips.GetSize(); ++i) {
        const CZivMovie* pClip = pProject->m_LibMovieClips[i];
        if (!pClip || pClip->m_ClassName != strQualified)
            continue;
        // A component clip brings two whole packages into the file's imports, which needs a symbol
        // table; without one the class still counts as found.
        if (pClip->m_bComponentMovie && ps->GetSymbolHolder()) {
            ImportWholePackage(ps, "qx.core");
            ImportWholePackage(ps, "qx.components");
        }
        return TRUE;
    }
    // Bitmaps, sounds, binary files and fonts: the class and its base class.
    auto registerClass = [&](const CString& strClass, const CString& strBase) {
        // The result says whether the name matched, not whether a class was registered. An item
        // with no base class is found but registers nothing.
        if (strClass != strQualified)
            return false;
        if (strBase.IsEmpty())
            return true;
        CString strBasePackage;
        CString strBaseName;
        // A base without a dot is taken whole as the class name, and its package stays empty.
        if (!SplitClassName(strBase, strBasePackage, strBaseName))
            strBaseName = strBase;
        const CClassHierarchy* pKnown = pAbc ? pAbc->FindAS3Class(strPackage, strName) : nullptr;
        // Registers only when the document has no class of this name or just a built-in one, so a
        // class already there from elsewhere is not replaced.
        if (pAbc && (!pKnown || pKnown->m_BuiltIn))
            pAbc->RegisterAS3Class(new CClassHierarchy(strName, strPackage, strBaseName, strBasePackage));
        return true;
    };
    for (int i = 0; i < pProject->m_LibBitmaps.GetSize(); ++i)
        if (const CShapeBitmap* pBitmap = pProject->m_LibBitmaps[i])
            if (registerClass(pBitmap->m_ClassName, pBitmap->m_BaseClass))
                return TRUE;
    for (int i = 0; i < pProject->m_LibSounds.GetSize(); ++i)
        if (const CSwfSound* pSound = pProject->m_LibSounds[i])
            if (registerClass(pSound->GetLinkageOrClass(TRUE), pSound->m_BaseClass))
                return TRUE;
    // The cast gives null for an empty entry as well as for one of another type, so both are
    // passed over.
    for (int i = 0; i < pProject->m_LibBinaries.GetSize(); ++i)
        if (const auto* pBinary = dynamic_cast<const CSwfBinary*>(pProject->m_LibBinaries[i]))
            if (registerClass(pBinary->GetClassName(), pBinary->m_BaseClass))
                return TRUE;
    for (int i = 0; i < pProject->m_LibFonts.GetSize(); ++i)
        if (const CShapeFont* pFont = pProject->m_LibFonts[i])
            if (registerClass(pFont->GetClassName(), pFont->GetBaseClass()))
                return TRUE;
    return FALSE;
}
