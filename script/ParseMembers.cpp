// The member level of the expression parser (new, element and property
// access, the XML forms of ActionScript 3, Vector type arguments and the
// target:variable form of ActionScript 1/2) and primary expressions (names,
// literals, function literals, array and object literals, regular
// expressions, XML literals, parentheses, attribute names).
#include "script/JSCompiler.h"
#include "script/ParseMessages.h"
#include "script/ParseSupport.h"
#include "script/TokenCodes.h"
#include "script/TokenValue.h"
#include "script/StreamString.h"
#include "script/as3/SymbolHolder.h"
#include "script/tree/SyntaxTree.h"

// ---------------------------------------------------------------------------
// Member expressions

// The objects a "." may follow at the member level (in ActionScript 3 a
// number, a conditional and an XML literal too: "(255).toString(16)").
static bool IsMemberLevelTarget(const Cexpr* pObject, BOOL bAS3)
{
    // The object is the finished node, not a token, and ParsePrimary adds no node for parentheses,
    // so "(a + b).length" arrives here as a binary operator and passes.
    if (bAS3 && (pObject->IsInteger() || pObject->IsFloat() || pObject->IsConditional() || pObject->IsXml()))
        return true;
    return pObject->IsIdentifier() || pObject->IsMemberAccess() || pObject->IsIndexAccess() ||
           pObject->IsArrayInitializer() || pObject->IsString() || pObject->IsFunctionLiteral() ||
           pObject->IsBinaryOperator() || pObject->IsNew() || pObject->IsAs() ||
           pObject->m_nKind == kExprRegExp || pObject->IsAssignment();
}

// Whether the object of a "." counts as XML: a variable declared XML or
// XMLList (or typed XML by its initialiser), or an XML access itself.
int CJSCompiler::IsXmlObject(CStreamString* ps, Cexpr* pObject)
{
    // Tested first because it needs no symbol table, and because it carries XML along a chain:
    // once x.a is an XML access, the b of x.a.b becomes one too.
    if (pObject->IsXmlMemberAccess())
        return 1;
    CSymbolHolder* pSymbols = ps->GetSymbolHolder();
    // Without a symbol holder, or for an object that is not a plain name, there is no declaration
    // to look up and the access is treated as an ordinary property.
    if (!pSymbols || !pObject->IsIdentifier())
        return 0;
    CString strName;
    pObject->GetText(strName);
    CFunctionVariable* pVariable = pSymbols->FindLocalVariable(strName, pSymbols->m_pCurrentFunction);
    if (!pVariable)
        return 0;
    return pVariable->m_strTypeName == "XML" || pVariable->m_strTypeName == "XMLList" ||
           pVariable->m_strDeclaredType == "XML" || pVariable->m_strDeclaredType == "XMLList" ||
           pVariable->m_bXml;
}

// After "." or ".." (bMemberLevel: the member level, which also takes the
// member name "*" and the attribute index .@[expr]).
Cexpr* CJSCompiler::ParseDotSuffix(CStreamString* ps, Cexpr* pObject, BOOL bMemberLevel)
{
    // Tokens are taken with NextCode: the name's text stays in the waiting
    // token's place until the member's node takes it.
    int line = 0;
    // From here on the function owns pObject: it goes into the returned node, is returned itself,
    // or is deleted on the error paths. The caller can therefore overwrite its own pointer with
    // the result, null included.
    const BOOL bDescendant = NextCode(ps, line) == Tok::DotDot;
    int nameLine = 0;
    int token = NextCode(ps, nameLine);

    BOOL bAttribute = FALSE;
    Cexpr* pPredicate = nullptr;
    BOOL bTypeArguments = FALSE;
    CStringArray typeNames;
    CStringArray typePackages;
    // After "@" the token behind it is taken as well, so below token is the attribute's name or
    // the "[" of an index: x.@id goes on with an identifier, x.@[k] with a bracket.
    if (token == Tok::At) {
        bAttribute = TRUE;
        token = NextCode(ps, nameLine);
    } else if (token == Tok::LParen) {
        // An XML filter: x.(age > 3).
        ps->m_bInFilter = 1;
        // While the flag is up, ParseTokenPrimary marks the names it builds for multiname lookup,
        // since a name in a filter may mean a child of the XML node being tested.
        pPredicate = ParseExpression(ps);
        ps->m_bInFilter = 0;
        if (!pPredicate || PeekToken(ps) != Tok::RParen) {
            // The inner parse may already have reported a more exact message; a second one is
            // raised only when it returned without any. The same test guards several error paths
            // further down.
            if (!m_bError)
                ReportError(kMsgExpectingExpressionOrParen);
            delete pPredicate;
            delete pObject;
            return nullptr;
        }
        NextCode(ps, nameLine);
    } else if (token == Tok::Lt && IsSwf10OrLater(ps)) {
        // The "<" has been taken, and the call reads on through the last ">". Before SWF 10 this
        // branch is not entered and "<" ends in the missing-name error below.
        if (!ParseTypeArguments(ps, typeNames, typePackages)) {
            if (!m_bError)
                ReportError(kMsgExpectingTypes);
            delete pObject;
            return nullptr;
        }
        bTypeArguments = TRUE;
    }

    if (bTypeArguments) {
        // Vector.<T>: the names go to the object, no new node.
        pObject->SetQualifier("__AS3__.vec");
        // Both arrays run in parallel, outermost type first: Vector.<Vector.<int>> gives the names
        // "Vector" and "int", each with its package at the same index.
        for (int i = 0; i < typeNames.GetSize(); ++i)
            pObject->AddTypeParameters(typeNames[i], typePackages[i]);
        // Since the object itself comes back, the loop in ParseMemberExpression goes on from the
        // same Vector identifier and can still attach further suffixes.
        return pObject;
    }
    if (pPredicate) {
        // The mark goes on the function or method being compiled, not on the node, so it has to be
        // made here, while that function is still the current one.
        MarkXmlFilter(ps);
        return new Cexpr_object_property_XML(line, pObject, pPredicate);
    }
    if (bAttribute && token == Tok::LBracket && bMemberLevel) {
        // The "[" was already taken as the token after "@", so the index expression starts at
        // once.
        Cexpr* pIndex = ParseExpression(ps);
        if (!pIndex) {
            ReportError(kMsgExpectingExpression);
            delete pObject;
            return nullptr;
        }
        if (NextCode(ps, nameLine) != Tok::RBracket) {
            ReportError(kMsgExpectingRightBracket);
            delete pIndex;
            delete pObject;
            return nullptr;
        }
        return new Cexpr_object_array_XML2(line, pObject, pIndex);
    }

    CString strName;
    if (token == Tok::Star && bMemberLevel) {
        strName = "*";
    } else if (IsNameToken(token, TRUE) && token != Tok::Level) {
        // The text is moved out of the waiting token's place before anything else is peeked,
        // because the next token read puts its own value there. Keywords also pass IsNameToken,
        // which is why the name is finished from the token code.
        strName = std::move(m_PushedBackValue.m_Text);
        GetNameTokenText(token, strName);
    } else {
        ReportError(kMsgExpectingVariableName);
        delete pObject;
        return nullptr;
    }
    // Filters, type arguments and attribute indexes have returned by now, so this limits only the
    // named forms. A caller that passes FALSE for bMemberLevel does its own choosing of objects.
    if (bMemberLevel && !IsMemberLevelTarget(pObject, ps->IsAS3())) {
        ReportError(kMsgExpectingPropertyTarget);
        delete pObject;
        return nullptr;
    }
    // The descendant, attribute and wildcard forms exist only for XML: they
    // stay XML accesses whatever the object's declared type, so that an
    // untyped variable holding XML keeps what the script says.
    const BOOL bXmlForm = bDescendant || bAttribute || strName == "*";
    // strName is emptied by this move, so bXmlForm, which compares it with "*", has to be worked
    // out before.
    Cexpr* pMember = new Cexpr_identifier(nameLine, std::move(strName));
    // There are two ways to an XML access: the written form alone decides for "..", "@" and "*",
    // while a plain x.item depends on what IsXmlObject finds out about x.
    if (bXmlForm || IsXmlObject(ps, pObject)) {
        if (bDescendant)
            pMember->MarkDescendantAccess();
        else if (bAttribute)
            pMember->MarkAttribute();
        return new Cexpr_object_property_XML(line, pObject, pMember);
    }
    // Only an ordinary property access gets this far; the XML forms have returned without either
    // call.
    pObject->ResolvePackage(ps, this);
    pObject->NoteArgumentsUse(ps);
    return new Cexpr_object_property(line, pObject, pMember);
}

// After ":" (target:variable of ActionScript 1/2) or "::" (a namespace
// qualified name of ActionScript 3).
Cexpr* CJSCompiler::ParseColonSuffix(CStreamString* ps, Cexpr* pObject, BOOL bMemberLevel)
{
    CTokenValue value;
    int line = 0;
    // Takes the first ":". The tokenizer has no code of its own for "::" here, so a second Colon
    // token right behind it is what makes the namespace form.
    NextToken(ps, value, line);
    BOOL bDouble = FALSE;
    if (PeekToken(ps) == Tok::Colon) {
        SkipToken(ps);
        bDouble = TRUE;
    }
    // The computed form, as in ns::[expr]. It returns before the checks on the object and the
    // language below, which concern only a name after the colon.
    if (bMemberLevel && PeekToken(ps) == Tok::LBracket) {
        SkipToken(ps);
        Cexpr* pIndex = ParseExpression(ps);
        if (!pIndex) {
            ReportError(kMsgExpectingExpression);
            delete pObject;
            return nullptr;
        }
        int closeLine = 0;
        if (TakeCode(ps, closeLine) != Tok::RBracket) {
            ReportError(kMsgExpectingRightBracket);
            delete pIndex;
            delete pObject;
            return nullptr;
        }
        if (bDouble)
            pObject->MarkRuntimeQualified();
        return new Cexpr_object_array_XML(line, pObject, pIndex);
    }
    int nameLine = 0;
    if (NextToken(ps, value, nameLine) != Tok::Identifier) {
        ReportError(bMemberLevel ? kMsgExpectingVariableName : kMsgExpectingPropertyTarget);
        delete pObject;
        return nullptr;
    }
    // The name has already been taken, but no node exists for it yet, so pObject is the only thing
    // to free on this and the next error path.
    if (!pObject->IsIdentifier() && !pObject->IsMemberAccess()) {
        ReportError(kMsgExpectingPropertyTarget);
        delete pObject;
        return nullptr;
    }
    // In ActionScript 3 a single colon never forms a member here; only "::" does.
    if (!bDouble && ps->IsAS3()) {
        ReportError(kMsgColonPropertyInAS3);
        delete pObject;
        return nullptr;
    }
    value.m_nKind = CTokenValue::kString;
    Cexpr* pName = new Cexpr_identifier(nameLine, value.m_Text);
    // A single colon gives the target:variable node. Everything below handles "::" only.
    if (!bDouble)
        return new Cexpr_object_variable(line, pObject, pName);
    pObject->MarkRuntimeQualified();
    pName->MarkNamespaceQualified();
    // For x.@ns::id the object is the XML access x.@ns, whose member ns carries the attribute
    // mark. The mark is passed on to id, because otherwise the outer node would name a child
    // element instead of an attribute.
    if (pObject->IsXmlMemberAccess()) {
        if (Cexpr* pMember = pObject->GetMember())
            if (pMember->IsAttribute())
                pName->MarkQualifiedAttribute();
    }
    return new Cexpr_object_property_XML(line, pObject, pName);
}

// Reads one primary and then wraps it once per suffix, so that the tree leans left: a.b[0] becomes
// a, then the property a.b, then the index access on it. A "(" ends the loop, which is what leaves
// the arguments of "new X(1)" to ParseNew. Null without m_bError means that no expression begins
// here, and the caller chooses the message.
Cexpr* CJSCompiler::ParseMemberExpression(CStreamString* ps)
{
    Cexpr* pExpression = ParsePrimary(ps);
    // ParsePrimary leaves a token it does not know waiting, so "new" can still be seen here. After
    // a real error nothing more is tried.
    if (!pExpression && !m_bError && PeekToken(ps) == Tok::New)
        pExpression = ParseNew(ps);
    // A long chain such as a.b.c.d deepens the tree by one level per suffix without any recursion
    // in this function, so a nesting check on calls would not notice it; each suffix asks for a
    // step instead.
    CChainDepth<CJSCompiler> chain(this);
    while (pExpression) {
        if (!chain.Step()) {
            delete pExpression;
            return nullptr;
        }
        const int token = PeekToken(ps);
        if (token == Tok::LBracket) {
            // The suffix functions take over the old expression and hand back its replacement. On
            // null the loop ends, and there is nothing left to delete.
            pExpression = ParseIndexSuffix(ps, pExpression);
        } else if (token == Tok::Dot || token == Tok::DotDot) {
            pExpression = ParseDotSuffix(ps, pExpression, TRUE);
        } else if (token == Tok::Colon && !m_bInsideConditional) {
            // Inside a conditional this branch is not entered: in c ? a : b the ":" has to stay
            // waiting for the conditional and must not be read as the target:variable form a:b.
            pExpression = ParseColonSuffix(ps, pExpression, TRUE);
        } else {
            break;
        }
    }
    return pExpression;
}

// The name a new expression constructs: an identifier's name or a string
// literal's text; empty for the other forms.
static CString ConstructorName(Cexpr* pConstructor)
{
    CString strName;
    if (pConstructor->IsIdentifier() || pConstructor->IsString())
        pConstructor->GetText(strName);
    return strName;
}

// The built-in constructors of ActionScript 1/2, by name in small letters.
template <class T>
static Cexpr* MakeNew(int line, Cexpr* pConstructor, Citems* pArguments)
{
    // The template gives every node class a function of one and the same signature, so that the
    // table below can hold plain function pointers.
    return new T(line, pConstructor, pArguments);
}

// Returns null, with pConstructor and pArguments untouched and still the caller's, when the name
// is not in the table. An empty name, from a constructor that is neither identifier nor string,
// matches nothing.
static Cexpr* MakeIntrinsicNewAS12(const CString& strLower, int line, Cexpr* pConstructor, Citems* pArguments)
{
    using Factory = Cexpr* (*)(int, Cexpr*, Citems*);
    static const struct {
        const char* name;
        Factory make;
    } kConstructors[] = {
        {"date", MakeNew<Cexpr_newDate>},
        {"color", MakeNew<Cexpr_newColor>},
        {"sound", MakeNew<Cexpr_newSound>},
        {"array", MakeNew<Cexpr_newArray>},
        {"string", MakeNew<Cexpr_newString>},
        {"object", MakeNew<Cexpr_newObject>},
        {"movieclip", MakeNew<Cexpr_newMovieClip>},
        {"textformat", MakeNew<Cexpr_newTextFormat>},
        {"loadvars", MakeNew<Cexpr_newLoadVars>},
        {"xml", MakeNew<Cexpr_newXML>},
        {"xmlsocket", MakeNew<Cexpr_newXMLSocket>},
        {"contextmenu", MakeNew<Cexpr_newContextMenu>},
        {"contextmenuitem", MakeNew<Cexpr_newContextMenuItem>},
        {"moviecliploader", MakeNew<Cexpr_newMovieClipLoader>},
        {"printjob", MakeNew<Cexpr_newPrintJob>},
        {"error", MakeNew<Cexpr_newError>},
        {"netstream", MakeNew<Cexpr_newNetStream>},
        {"netconnection", MakeNew<Cexpr_newNetConnection>},
    };
    for (const auto& entry : kConstructors)
        if (strLower == entry.name)
            return entry.make(line, pConstructor, pArguments);
    return nullptr;
}

// new of a user function or class: the package found goes on the class name.
static Cexpr* NewFunction(int line, const CString& strName, const CString& strPackage, Cexpr* pConstructor,
                          Citems* pArguments)
{
    // Without a package the identifier keeps whatever qualifier it already has.
    if (!strPackage.IsEmpty())
        pConstructor->SetQualifier(strPackage);
    auto* pNew = new Cexpr_newFunction(line, pConstructor, pArguments);
    // GetNewClassName reads this field first, so the name can be had without looking into the
    // constructor expression.
    pNew->m_strClassName = strName;
    return pNew;
}

// new <T>[a, b, ...] after "new": a Vector of the type, holding the elements
// in their order (no holes).
Cexpr* CJSCompiler::ParseVectorLiteral(CStreamString* ps, int line)
{
    CTokenValue value;
    int tokenLine = 0;
    NextToken(ps, value, tokenLine);   // the "<"
    CStringArray typeNames;
    CStringArray typePackages;
    if (!ParseTypeArguments(ps, typeNames, typePackages)) {
        if (!m_bError)
            ReportError(kMsgExpectingTypes);
        return nullptr;
    }
    // The bracket is only peeked at, because ParseArrayLiteral takes it itself.
    if (PeekToken(ps) != Tok::LBracket) {
        ReportError(kMsgExpectingExpression);
        return nullptr;
    }
    Cexpr* pLiteral = ParseArrayLiteral(ps, line);
    if (!pLiteral)
        return nullptr;
    // The cast holds because ParseArrayLiteral returns either an array initializer or null. The
    // items are taken out before the literal is deleted, and the list is null for an empty literal
    // such as new <int>[].
    Citems* pElements = static_cast<Cexpr_array_initializer*>(pLiteral)->TakeItems();
    delete pLiteral;
    // ParseArrayLiteral stores a hole as a null item: new <int>[1,,2] arrives as 1, null, 2 and is
    // refused at index 1.
    for (int i = 0; pElements && i < pElements->GetCount(); ++i)
        if (!pElements->GetAt(i)) {
            ReportError(kMsgExpectingExpression);
            delete pElements;
            return nullptr;
        }
    // Builds the same class expression that ParseDotSuffix leaves for a written Vector.<T>: the
    // identifier with the vector package and its type parameters.
    auto* pVector = new Cexpr_identifier(line, "Vector");
    pVector->SetQualifier("__AS3__.vec");
    for (int i = 0; i < typeNames.GetSize(); ++i)
        pVector->AddTypeParameters(typeNames[i], typePackages[i]);
    auto* pNew = new Cexpr_new(line, pVector, pElements);
    // The flag tells this node from new Vector.<T>(a, b): here the items are the elements, not
    // constructor arguments.
    pNew->m_bVectorLiteral = 1;
    return pNew;
}

// Takes "new", the constructor and its arguments, then picks the node from the language and the
// form of the constructor. The constructor is read by ParseMemberExpression, which itself calls
// this function, so "new new X" recurses. Suffixes after the arguments are not read here; the
// calling loop applies them to the finished node.
Cexpr* CJSCompiler::ParseNew(CStreamString* ps)
{
    // Guards the recursion through ParseMemberExpression, so that a long run of "new" words cannot
    // use up the stack.
    CNestingLevel level(this);
    if (level.Failed())
        return nullptr;
    const int line = SkipToken(ps);
    // This has to come before ParseMemberExpression, which would take the "<" as the start of an
    // XML literal.
    if (ps->IsAS3() && PeekToken(ps) == Tok::Lt && IsSwf10OrLater(ps))
        return ParseVectorLiteral(ps, line);
    Cexpr* pConstructor = ParseMemberExpression(ps);
    if (!pConstructor) {
        if (!m_bError)
            ReportError(kMsgExpectingExpression);
        return nullptr;
    }
    Citems* pArguments = nullptr;
    const int token = PeekToken(ps);
    if (token == Tok::LParen) {
        // A null list alone is not taken as failure. What counts is whether this call raised the
        // error flag, hence the comparison with its earlier state.
        const BOOL bErrorBefore = m_bError;
        pArguments = ParseArguments(ps);
        if (m_bError && !bErrorBefore) {
            delete pConstructor;
            return nullptr;
        }
    } else if (!ps->IsAS3()) {
        // (ActionScript 3 takes "new X" without arguments anywhere)
        ReportError(kMsgExpectingParenOrSemicolon);
        delete pConstructor;
        return nullptr;
    }

    const CString strName = ConstructorName(pConstructor);
    if (!ps->IsAS3()) {
        if (pConstructor->IsMemberAccess())
            return new Cexpr_newObjectProperty(line, pConstructor, pArguments);
        // Only the lookup uses small letters, so "new DATE()" and "new Date()" give the same node.
        // A user class gets strName in its original spelling.
        CString strLower = strName;
        strLower.MakeLower();
        if (Cexpr* pNew = MakeIntrinsicNewAS12(strLower, line, pConstructor, pArguments))
            return pNew;
        return NewFunction(line, strName, CString(), pConstructor, pArguments);
    }

    if (pConstructor->IsMemberAccess())
        return new Cexpr_newObjectProperty(line, pConstructor, pArguments);
    if (pConstructor->IsIndexAccess())
        return new Cexpr_newObjectArray(line, pConstructor, pArguments);
    // The class is a value computed at run time, as in new (getClass())(), so there is no name to
    // find a package for.
    if (strName.IsEmpty())
        return NewFunction(line, strName, CString(), pConstructor, pArguments);
    CString strPackage;
    // The built-in table is asked before the imports: new Sprite() gets "flash.display" here and
    // never reaches the import lookup below. Top-level classes such as Array are found too, with
    // an empty package.
    if (FindIntrinsicClass(strName, IsSwf10OrLater(ps), strPackage)) {
        // The class's package goes on the class name itself.
        pConstructor->SetQualifier(strPackage);
        auto* pNew = new Cexpr_newIntrinsicClass(line, strName, pConstructor, pArguments);
        pNew->m_strClassName = strName;
        return pNew;
    }
    // A user class: its package from the imports or the catalogue.
    int bAutomatic = 0;
    strPackage.Empty();
    // The Vector of new Vector.<int>(5) also comes this way, because it is in neither built-in
    // table; ResolvePackageOf knows its package by name.
    ResolveTypeName(ps, strName, strPackage, bAutomatic);
    BOOL bInLibrary = FALSE;
    // A package from an import that is not automatic is kept. With no package, or one from an
    // automatic import, the library classes are asked and may supply it.
    if (strPackage.IsEmpty() || bAutomatic)
        bInLibrary = ResolveLibraryClass(ps, strName, strPackage);
    // A class file at the top of the class paths: the anonymous package,
    // imported into the method's script on its first use.
    if (!bInLibrary && strPackage.IsEmpty() && !QxImportTopLevelClassOnFirstUse(ps, strName))
        m_bError = TRUE;   // the class file has shown its error
    // The node is returned even when m_bError has just been set, so a caller has to look at the
    // flag as well as at the pointer.
    return NewFunction(line, strName, strPackage, pConstructor, pArguments);
}

// ---------------------------------------------------------------------------
// Vector type arguments

int CJSCompiler::ParseTypeArguments(CStreamString* ps, CStringArray& names, CStringArray& packages)
{
    // Called with the first "<" already taken. The flag stays up for the whole list, and every way
    // out of the loop is a break, so that it is taken down again below.
    ps->m_bTypeArguments = 1;
    int result = 0;
    // Counts the open "<". For Vector.<Vector.<int>> it is 2 when "int" is read, and the same
    // number of ">" has to follow.
    int level = 1;
    for (;;) {
        CTokenValue value;
        int line = 0;
        if (NextToken(ps, value, line) != Tok::Identifier) {
            ReportError(kMsgExpectingPropertyTarget);
            break;
        }
        CString strPackage;
        if (value.m_Text == "Vector")
            strPackage = "__AS3__.vec";
        else
            ResolvePackageOf(ps, value.m_Text, strPackage);
        // Name and package are stored before the next token is read, because NextToken reuses
        // value.
        names.Add(value.m_Text);
        packages.Add(strPackage);

        const int token = NextToken(ps, value, line);
        if (token == Tok::Gt) {
            // The ">" just read counts as the first. With level 2 the loop takes one more, reaches
            // closed == 2 and succeeds; any other token in between leaves closed below level and
            // is reported.
            int closed = 1;
            while (closed < level && NextToken(ps, value, line) == Tok::Gt)
                ++closed;
            if (closed < level)
                ReportError(kMsgExpectingGreaterAfterType);
            else
                result = 1;
            break;
        }
        if (token != Tok::Dot) {
            ReportError(kMsgExpectingGreaterAfterType);
            break;
        }
        if (NextToken(ps, value, line) != Tok::Lt) {
            ReportError(kMsgExpectingLessBeforeType);
            break;
        }
        // Too deep a nesting ends with result 0 and no message from here. Both callers then find
        // m_bError unset and report the missing types.
        if (++level > kMaxTypeArgumentLevels)
            break;
    }
    ps->m_bTypeArguments = 0;
    return result;
}

// ---------------------------------------------------------------------------
// Primary expressions

// The spelling of a movie-clip property word of ActionScript 1/2.
static const char* MovieClipPropertyName(int token)
{
    // Null for any other token, so the callers use the result as the test as well. The last two
    // words are spelled without an underscore.
    switch (token) {
    case Tok::PropX: return "_x";
    case Tok::PropY: return "_y";
    case Tok::PropXScale: return "_xscale";
    case Tok::PropYScale: return "_yscale";
    case Tok::PropCurrentFrame: return "_currentframe";
    case Tok::PropTotalFrames: return "_totalframes";
    case Tok::PropAlpha: return "_alpha";
    case Tok::PropVisible: return "_visible";
    case Tok::PropWidth: return "_width";
    case Tok::PropHeight: return "_height";
    case Tok::PropRotation: return "_rotation";
    case Tok::PropTarget: return "_target";
    case Tok::PropFramesLoaded: return "_framesloaded";
    case Tok::PropName: return "_name";
    case Tok::PropDropTarget: return "_droptarget";
    case Tok::PropUrl: return "_url";
    case Tok::PropHighQuality: return "_highquality";
    case Tok::PropFocusRect: return "_focusrect";
    case Tok::PropSoundBufTime: return "_soundbuftime";
    case Tok::PropQuality: return "_quality";
    case Tok::PropXMouse: return "_xmouse";
    case Tok::PropYMouse: return "_ymouse";
    case Tok::PropScroll: return "scroll";
    case Tok::PropMaxScroll: return "maxscroll";
    default: return nullptr;
    }
}

// [a, b, ...]: a hole between two commas is kept as an empty item, so that
// [1,,2] has three elements; a comma before "]" ends the list.
Cexpr* CJSCompiler::ParseArrayLiteral(CStreamString* ps, int line)
{
    CFlagScope<int> inForHead(ps->m_bInForHead, 0);
    CTokenValue value;
    int tokenLine = 0;
    TakeCode(ps, tokenLine);
    Citems* pItems = nullptr;
    // True at the start and after a comma. In [1,,2] the 1 clears it, the first comma sets it, and
    // the second comma finds it set and adds the empty item.
    BOOL bExpectElement = TRUE;
    for (;;) {
        const int token = PeekToken(ps);
        // Looked at before anything is added, so the comma in [1,2,] leaves two items, while [,]
        // holds one hole. For [] the list stays null.
        if (token == Tok::RBracket) {
            TakeCode(ps, tokenLine);
            return new Cexpr_array_initializer(line, pItems);
        }
        if (token == Tok::Comma) {
            TakeCode(ps, tokenLine);
            if (bExpectElement) {
                if (!pItems)
                    pItems = new Citems;
                pItems->Add(nullptr);
            }
            bExpectElement = TRUE;
            continue;
        }
        // Two elements without a comma between them, as in [1 2].
        if (!bExpectElement) {
            ReportError(kMsgExpectingCommaOrBracket);
            delete pItems;
            return nullptr;
        }
        Cexpr* pElement = ParseAssignment(ps);
        if (!pElement) {
            if (!m_bError)
                ReportError(kMsgExpectingExpression);
            delete pItems;
            return nullptr;
        }
        if (!pItems)
            pItems = new Citems;
        pItems->Add(pElement);
        bExpectElement = FALSE;
    }
}

// The key of an object-literal pair; false for a token that is no key.
static bool ObjectKeyText(int token, const CTokenValue& value, bool bFirst, CString& strKey)
{
    switch (token) {
    case Tok::Identifier:
    case Tok::String:
    case Tok::Integer:
    case Tok::BigInteger:
        strKey = value.m_Text;
        return true;
    case Tok::Debugger:
        strKey = "debugger";
        // The word is a key in the first pair only. The check after a comma passes false for
        // bFirst, so {a: 1, debugger: 2} is refused there.
        return bFirst;
    default:
        // Words such as _x reach the parser as property tokens, not identifiers; as keys they get
        // their spelling back.
        if (const char* pName = MovieClipPropertyName(token)) {
            strKey = pName;
            return true;
        }
        return false;
    }
}

// Reads key, colon and value until "}". The key is kept as text and the value is a full assignment
// expression. For {} the loop is not entered and the node gets a null list.
Cexpr* CJSCompiler::ParseObjectLiteral(CStreamString* ps, int line)
{
    CFlagScope<int> inForHead(ps->m_bInForHead, 0);
    CTokenValue value;
    int tokenLine = 0;
    NextToken(ps, value, tokenLine);
    Citems* pItems = nullptr;
    bool bFirst = true;
    while (PeekToken(ps) != Tok::RBrace) {
        // The parameter line hides the member of that name, so this-> is needed to reach the
        // parser's current line. The pair gets its own line and not that of the opening brace.
        const int pairLine = this->line;
        const int keyToken = NextToken(ps, value, tokenLine);
        CString strKey;
        if (!ObjectKeyText(keyToken, value, bFirst, strKey)) {
            ReportError(kMsgExpectingKey);
            delete pItems;
            return nullptr;
        }
        bFirst = false;
        if (NextToken(ps, value, tokenLine) != Tok::Colon) {
            ReportError(kMsgExpectingColon);
            delete pItems;
            return nullptr;
        }
        Cexpr* pValue = ParseAssignment(ps);
        if (!pValue) {
            if (!m_bError)
                ReportError(kMsgExpectingAssignment);
            delete pItems;
            return nullptr;
        }
        if (!pItems)
            pItems = new Citems;
        pItems->Add(new Cexpr_pair(pairLine, strKey, pValue));

        const int token = PeekToken(ps);
        if (token == Tok::Comma) {
            NextToken(ps, value, tokenLine);
            // Only whether a key follows matters here; the loop reads the key itself again. The
            // check makes {a: 1,} an error, whereas an array literal accepts a comma at its end.
            CTokenValue keyValue = m_PushedBackValue;
            CString strNext;
            if (!ObjectKeyText(PeekToken(ps), keyValue, false, strNext)) {
                ReportError(kMsgExpectingKey);
                delete pItems;
                return nullptr;
            }
        } else if (token != Tok::RBrace) {
            ReportError(kMsgExpectingRightBrace);
            delete pItems;
            return nullptr;
        }
    }
    NextToken(ps, value, tokenLine);
    return new Cexpr_object_initializer(line, pItems);
}

// Sorts by the waiting token without taking it; each form takes its own. Null without m_bError
// means that the token begins no primary and is still waiting, which ParseMemberExpression relies
// on to find "new".
Cexpr* CJSCompiler::ParsePrimary(CStreamString* ps)
{
    // The bracketed forms recurse; they are kept apart from the single-token
    // forms, whose token value would otherwise sit in every nested frame.
    const int token = PeekToken(ps);
    // Filled by the peek just above. It is read at once because the next token read replaces it.
    const int line = m_PushedBackLine;
    switch (token) {
    case Tok::Function: {
        // Where an expression is expected, "function" begins a literal (a
        // declaration is taken by the statement level before it gets here).
        Cexpr* pLiteral = ParseFunctionLiteral(ps);
        // Marked only when the literal was parsed, and only after ParseFunctionLiteral has
        // returned, so that the mark is meant for the enclosing function.
        if (pLiteral)
            MarkFunctionLiteral(ps);
        return pLiteral;
    }
    case Tok::LBracket:
        return ParseArrayLiteral(ps, line);
    case Tok::LBrace:
        return ParseObjectLiteral(ps, line);
    case Tok::LParen: {
        SkipToken(ps);
        // Inside brackets "in" is an operator again, also in a for head.
        CFlagScope<int> inForHead(ps->m_bInForHead, 0);
        Cexpr* pInner = ParseExpression(ps);
        if (!pInner || PeekToken(ps) != Tok::RParen) {
            if (!m_bError)
                ReportError(kMsgExpectingExpressionOrParen);
            delete pInner;
            return nullptr;
        }
        SkipToken(ps);
        // Parentheses leave no node: the caller gets the inner expression and judges it by its own
        // kind.
        return pInner;
    }
    default:
        return ParseTokenPrimary(ps, token, line);
    }
}

// Without noinline the optimiser could merge this function back into ParsePrimary, whose frame
// stays on the stack during nested parsing, and undo the separation made there.
[[gnu::noinline]] Cexpr* CJSCompiler::ParseTokenPrimary(CStreamString* ps, int token, int line)
{
    // The token is taken with NextCode: its value stays in the waiting
    // token's place, from where the node takes its text.
    CTokenValue& taken = m_PushedBackValue;
    int tokenLine = 0;

    if (const char* pProperty = MovieClipPropertyName(token)) {
        NextCode(ps, tokenLine);
        return new Cexpr_identifier(line, CString(pProperty));
    }
    switch (token) {
    case Tok::Identifier: {
        NextCode(ps, tokenLine);
        CString strPackage;
        // The lookup reads the text before the next statement moves it away. It does more than
        // look: it can mark an import as used and load its class file, so merely naming a class in
        // ActionScript 3 brings it in.
        const BOOL bQualified = ps->IsAS3() && ResolvePackageOf(ps, taken.m_Text, strPackage);
        Cexpr* pIdentifier = new Cexpr_identifier(line, std::move(taken.m_Text));
        if (ps->m_bInFilter)
            pIdentifier->MarkMultinameLookup();
        if (bQualified)
            pIdentifier->SetQualifier(strPackage);
        return pIdentifier;
    }
    case Tok::Level:
        NextCode(ps, tokenLine);
        return new Cexpr_identifier(line, std::move(taken.m_Text));
    case Tok::Undefined:
        NextCode(ps, tokenLine);
        // In ActionScript 3 "undefined" is kept as a name to be looked up, in ActionScript 1/2 as
        // a literal.
        if (ps->IsAS3())
            return new Cexpr_identifier(line, CString("undefined"));
        return new Cexpr_undefined(line);
    case Tok::Float:
        NextCode(ps, tokenLine);
        return new Cexpr_float(line, std::move(taken));
    case Tok::Integer:
        NextCode(ps, tokenLine);
        return new Cexpr_integer(line, std::move(taken));
    case Tok::BigInteger:
        NextCode(ps, tokenLine);
        return new Cexpr_hex(line, std::move(taken));
    case Tok::String:
        NextCode(ps, tokenLine);
        return new Cexpr_string(line, std::move(taken));
    case Tok::Null:
        NextCode(ps, tokenLine);
        return new Cexpr_null(line);
    case Tok::NaN:
        NextCode(ps, tokenLine);
        return new Cexpr_nan(line);
    case Tok::Infinity:
        NextCode(ps, tokenLine);
        return new Cexpr_infinity(line);
    case Tok::True:
        NextCode(ps, tokenLine);
        return new Cexpr_true(line);
    case Tok::False:
        NextCode(ps, tokenLine);
        return new Cexpr_false(line);
    case Tok::Slash: {
        // Where a value is expected, "/" cannot be a division. The body is read straight from the
        // stream, so no token may be peeked between the slash and ReadRegExp.
        NextCode(ps, tokenLine);
        CTokenValue body;
        ReadRegExp(ps, body);
        CTokenValue flags;
        flags.m_nKind = CTokenValue::kString;
        // In /a+/gi the letters behind the closing slash arrive as one identifier token, "gi".
        if (PeekToken(ps) == Tok::Identifier)
            NextToken(ps, flags, tokenLine);
        return new Cexpr_regexp(line, body, flags);
    }
    case Tok::Lt: {
        NextCode(ps, tokenLine);
        CTokenValue text;
        // Like a regular expression, the literal is read as raw text and not as tokens. The node
        // is given the whole text first, and SplitXmlLiteral then adds the parts.
        ReadXmlLiteral(ps, text);
        auto* pXml = new Cexpr_xml(line, text);
        if (!SplitXmlLiteral(ps, pXml, text.m_Text)) {
            delete pXml;
            return nullptr;
        }
        return pXml;
    }
    case Tok::At: {
        // The form without an object, as in the filter x.(@id == 3).
        NextCode(ps, tokenLine);
        if (NextCode(ps, tokenLine) != Tok::Identifier) {
            ReportError(kMsgExpectingVariableName);
            return nullptr;
        }
        Cexpr* pIdentifier = new Cexpr_identifier(line, std::move(taken.m_Text));
        pIdentifier->MarkAttribute();
        return pIdentifier;
    }
    default:
        return nullptr;
    }
}

// The {expressions} of an XML literal, each parsed from its text: in a tag
// outside quotes (an attribute's value) and in element content; never in
// comments, CDATA sections, processing instructions or quoted values.
BOOL CJSCompiler::SplitXmlLiteral(CStreamString* ps, Cexpr_xml* pXml, const CString& text)
{
    const int n = text.GetLength();
    // Collects the text since the last expression. For <a x={i}>{j}</a> the parts are "<a x=" with
    // i as an attribute value, then ">" with j as content, and "</a>" is left as the tail.
    CString before;
    bool inTag = false;
    char quote = 0;
    bool any = false;
    for (int i = 0; i < n; ++i) {
        const char ch = text[i];
        // Inside a quoted value braces, ">" and the other kind of quote are plain text; only the
        // same quote ends it.
        if (quote) {
            if (ch == quote)
                quote = 0;
            before += ch;
            continue;
        }
        if (ch == '<' && !inTag) {
            static const char* const kMarks[][2] = {{"<!--", "-->"}, {"<![CDATA[", "]]>"}, {"<?", "?>"}};
            bool skipped = false;
            for (const auto& mark : kMarks) {
                if (text.Mid(i, static_cast<int>(strlen(mark[0]))) == mark[0]) {
                    // The search starts behind the opening mark, so that characters of the mark
                    // cannot serve as its end. An unclosed section runs to the end of the text.
                    const int end = text.Find(mark[1], i + static_cast<int>(strlen(mark[0])));
                    const int stop = end < 0 ? n : end + static_cast<int>(strlen(mark[1]));
                    before += text.Mid(i, stop - i);
                    // One before the stop, because the loop's ++i still follows.
                    i = stop - 1;
                    skipped = true;
                    break;
                }
            }
            if (skipped)
                continue;
            inTag = true;
            before += ch;
            continue;
        }
        if (inTag && ch == '>') {
            inTag = false;
            before += ch;
            continue;
        }
        // Quotes matter only in a tag: the apostrophe in <p>don't {x}</p> must not hide the
        // expression behind it.
        if (inTag && (ch == '"' || ch == '\'')) {
            quote = ch;
            before += ch;
            continue;
        }
        if (ch != '{') {
            before += ch;
            continue;
        }
        // The expression up to its matching "}", past strings in it.
        int depth = 1;
        int j = i + 1;
        char inString = 0;
        // Nested braces are counted, and braces in strings are not, so {f("}")} ends at its last
        // brace. A backslash in a string skips the next character, which keeps an escaped quote
        // from ending the string.
        for (; j < n && depth > 0; ++j) {
            const char c = text[j];
            if (inString) {
                if (c == '\\')
                    ++j;
                else if (c == inString)
                    inString = 0;
            } else if (c == '"' || c == '\'') {
                inString = c;
            } else if (c == '{') {
                ++depth;
            } else if (c == '}') {
                --depth;
            }
        }
        if (depth > 0) {
            ReportError(kMsgExpectingExpression);
            return FALSE;
        }
        // The scan stops one past the closing brace. For "{ab}" at i = 0, j is 4, and the length 4
        // - 0 - 2 leaves "ab".
        const CString source = text.Mid(i + 1, j - i - 2);
        // The expression gets a stream of its own but shares the project, method and symbol table,
        // so its names are resolved as if it stood in the script itself.
        CStreamString sub(source, ps->GetProject(), ps->GetMethod(), ps->GetSymbolTable());
        sub.SetVersion(ps->GetVersion());
        // The waiting token and the line are the literal's stream's.
        const BOOL bPushed = m_bTokenPushedBack;
        const int pushedCode = m_PushedBackCode;
        const CTokenValue pushedValue = m_PushedBackValue;
        const int pushedLine = m_PushedBackLine;
        const int savedLine = line;
        // The parser has a single place for a waiting token, whichever stream it reads. Cleared,
        // it makes the first read come from the new stream.
        m_bTokenPushedBack = FALSE;
        Cexpr* pExpr = ParseExpression(&sub);
        // Peeked before the outer token is put back, since the peek writes to the same place.
        // Anything left over, as in {a b}, makes the expression invalid.
        const bool bAtEnd = pExpr && PeekToken(&sub) == Tok::End;
        m_bTokenPushedBack = bPushed;
        m_PushedBackCode = pushedCode;
        m_PushedBackValue = pushedValue;
        m_PushedBackLine = pushedLine;
        line = savedLine;
        if (!pExpr || !bAtEnd) {
            delete pExpr;
            ReportError(kMsgExpectingExpression);
            return FALSE;
        }
        // Steps back over white space so that x= {v} counts as an attribute value too. An
        // expression elsewhere in a tag, with no "=" before it, does not.
        int k = before.GetLength() - 1;
        while (k >= 0 && (before[k] == ' ' || before[k] == '\t' || before[k] == '\n' || before[k] == '\r'))
            --k;
        const int bAttribute = inTag && k >= 0 && before[k] == '=';
        pXml->AddPart(before, pExpr, bAttribute);
        before.Empty();
        any = true;
        // Back on the closing brace, which the loop's ++i then passes.
        i = j - 1;
    }
    // A literal without expressions gets neither parts nor a tail; the text given to its
    // constructor stands for it.
    if (any)
        pXml->SetTail(before);
    return TRUE;
}
