// The call and construction nodes of the syntax tree: Cexpr_call, the user
// call CUserDefinedCall, the classes of the built-in functions (made by the
// compiler's built-in call factories), Cexpr_new and its construction
// classes. A call shows its callee, then its argument list; a new shows
// "expression 1" with the class expression and "args" with the arguments.
#pragma once

#include "script/tree/Expressions.h"

// callee(arguments)  (pArguments null for "()")
class Cexpr_call : public Cexpr
{
    DECLARE_DYNAMIC(Cexpr_call)
public:
    const char* LabelText() const override { return "call"; }
    Cexpr_call(int nLine, Cexpr* pCallee, Citems* pArguments);
    ~Cexpr_call() override;

    void ShowTree(CTreeCtrl* pTree, HTREEITEM hParent) override;
    int IsCallExpression() const override { return 1; }
    void GetRootName(CString& strName) const override;
    void GetMemberName(CString& strName) const override;
    void CollectNames(CStringArray& names) const override;
    Citems* GetArguments() const override { return m_pArguments; }
    Cexpr* GetOperand() const override { return m_pCallee; }
    // ActionScript 1/2, for a call of what another call returned
    // (f(1)(2)): the arguments, the function value, an undefined method
    // name and ActionCallMethod, which then calls the value itself.
    void GenerateActions(CSwfActionBuffer* pWriter) override;
    // ActionScript 3 (script/as3/GenCallsAS3.cpp): a call of the value the
    // callee gives (f(1)(2)), with the global object as receiver.
    void GenerateAbc(CAbcModule* pWriter) override;

    Cexpr* GetCallee() const { return m_pCallee; }

protected:
    Cexpr_call(int nLine, int nKind, Cexpr* pCallee, Citems* pArguments);

private:
    Cexpr* m_pCallee;
    Citems* m_pArguments;
};

// A call of a function the script defines (or of a method), made by the
// built-in call factory when no built-in fits.
class CUserDefinedCall : public Cexpr_call
{
    DECLARE_DYNAMIC(CUserDefinedCall)
public:
    CUserDefinedCall(int nLine, Cexpr* pCallee, Citems* pArguments, CJSCompiler* pCompiler);

    int IsCall() const override { return 1; }
    int IsUserDefinedCall() const override { return 1; }
    int IsCallOfNew() const override;
    // The callee's text.
    void GetText(CString& strText) const override;
    void MarkVoidContext() override { m_bVoidContext = 1; }
    void DiscardResult() override { m_bKeepResult = 0; }
    // The arguments, the callee and ActionCallFunction or ActionCallMethod;
    // the result stays on the stack (GeneratePop drops it for a statement).
    void GenerateActions(CSwfActionBuffer* pWriter) override;
    void GeneratePop(CSwfActionBuffer* pWriter) override;

    // ActionScript 3 (script/as3/GenCallsAS3.cpp): a plain call name(...),
    // a member call obj.name(...) or an index call obj[i](...), its result
    // converted to the type the parent expects.
    void GenerateAbc(CAbcModule* pWriter) override;
    int IsDeclaredName(CAbcModule* pWriter) override;
    void GenerateAbcCallee(CAbcModule* pWriter, int nNsset) override;
    void GenerateAbcCalleeObject(CAbcModule* pWriter, int nNsset) override;
    void GetMemberNamespace(CAbcModule* pWriter, CString& strNamespace) override;
    void EmitCoerce(CAbcModule* pWriter, const CString& strType, const CString& strPackage,
                    const CStringArray& typeParameterNames, const CStringArray& typeParameterPackages,
                    int bForced) override;

    int m_bKeepResult = 1;
    int m_bFlag = 0;            // ActionScript 3: the call goes through super
    int m_bVoidContext = 0;
    int m_nValue = 0;           // ActionScript 3: the code position after the arguments
    CJSCompiler* m_pCompiler;   // the compiler that built it (not owned)

private:
    // 0 when nothing was emitted (a trace the document leaves out).
    int GenerateAbcPlainCall(CAbcModule* pWriter);
    void GenerateAbcMemberCall(CAbcModule* pWriter);
    void GenerateAbcIndexCall(CAbcModule* pWriter);
    // The member call's object has no fixed type, or names the member
    // through a namespace set (kept after the first compile).
    int IsDeclaredMemberCall(CAbcModule* pWriter);
    CString ComputeCallTargetNamespace(CAbcModule* pWriter);
};

// The built-in calls.
class CFlashObjectCall : public Cexpr_call
{
    DECLARE_DYNAMIC(CFlashObjectCall)
public:
    using Cexpr_call::Cexpr_call;
};

// A method of a player object whose result is a value: ActionCallMethod,
// and ActionPop only when the result was discarded.
class CFlashNoPopCall : public CFlashObjectCall
{
    DECLARE_DYNAMIC(CFlashNoPopCall)
public:
    using CFlashObjectCall::CFlashObjectCall;
    int IsCall() const override { return 1; }
    void DiscardResult() override { m_bKeepResult = 0; }
    void GenerateActions(CSwfActionBuffer* pWriter) override;
    // ActionScript 3 (script/as3/GenCallsAS3.cpp): callproperty on the class.
    void GenerateAbc(CAbcModule* pWriter) override;
    void EmitCoerce(CAbcModule* pWriter, const CString& strType, const CString& strPackage,
                    const CStringArray& typeParameterNames, const CStringArray& typeParameterPackages,
                    int bForced) override;

    int m_bKeepResult = 1;
    CString m_strResultType;
};

// A method of a player object whose result is of no use (push, play,
// lineTo ...): ActionCallMethod, then ActionPop where the call stands as a
// statement. Where the script uses the result as a value (n = a.push(x))
// it stays on the stack, so that the code around finds the value it reads.
class CFlashPopCall : public CFlashObjectCall
{
    DECLARE_DYNAMIC(CFlashPopCall)
public:
    using CFlashObjectCall::CFlashObjectCall;
    int IsCall() const override { return 1; }
    void DiscardResult() override { m_bKeepResult = 0; }
    void GenerateActions(CSwfActionBuffer* pWriter) override;
    // ActionScript 3 (script/as3/GenCallsAS3.cpp): callpropvoid on the class.
    void GenerateAbc(CAbcModule* pWriter) override;

    int m_bKeepResult = 1;
};

#define QX_DECLARE_CALL_CLASS(class_name, base_class)                                            \
    class class_name : public base_class                                                         \
    {                                                                                            \
        DECLARE_DYNAMIC(class_name)                                                              \
    public:                                                                                      \
        using base_class::base_class;                                                            \
    };

// Math.abs(x) ... Math.sqrt(x): the code of CFlashNoPopCall; each is also a
// function of the 3D-script interpreter (script/as12/Evaluate3d.cpp).
#define QX_DECLARE_MATH_CLASS(class_name, base_class)                                            \
    class class_name : public base_class                                                         \
    {                                                                                            \
        DECLARE_DYNAMIC(class_name)                                                              \
    public:                                                                                      \
        using base_class::base_class;                                                            \
        float Evaluate(C3dEffect* pContext) override;                                           \
    };

// The global built-in actions of the player (gotoAndPlay, getURL, stop ...):
// each writes its own action records.
#define QX_DECLARE_ACTION_CLASS(class_name, base_class)                                          \
    class class_name : public base_class                                                         \
    {                                                                                            \
        DECLARE_DYNAMIC(class_name)                                                              \
    public:                                                                                      \
        using base_class::base_class;                                                            \
        void GenerateActions(CSwfActionBuffer* pWriter) override;                                \
    };

QX_DECLARE_MATH_CLASS(CMathAbs, CFlashNoPopCall)
QX_DECLARE_MATH_CLASS(CMathAcos, CFlashNoPopCall)
QX_DECLARE_MATH_CLASS(CMathAsin, CFlashNoPopCall)
QX_DECLARE_MATH_CLASS(CMathAtan, CFlashNoPopCall)
QX_DECLARE_MATH_CLASS(CMathAtan2, CFlashNoPopCall)
QX_DECLARE_MATH_CLASS(CMathCeil, CFlashNoPopCall)
QX_DECLARE_MATH_CLASS(CMathCos, CFlashNoPopCall)
QX_DECLARE_MATH_CLASS(CMathExp, CFlashNoPopCall)
QX_DECLARE_MATH_CLASS(CMathFloor, CFlashNoPopCall)
QX_DECLARE_MATH_CLASS(CMathLog, CFlashNoPopCall)
QX_DECLARE_MATH_CLASS(CMathMax, CFlashNoPopCall)
QX_DECLARE_MATH_CLASS(CMathMin, CFlashNoPopCall)
QX_DECLARE_MATH_CLASS(CMathPow, CFlashNoPopCall)
QX_DECLARE_MATH_CLASS(CMathRandom, CFlashNoPopCall)
QX_DECLARE_MATH_CLASS(CMathRound, CFlashNoPopCall)
QX_DECLARE_MATH_CLASS(CMathSin, CFlashNoPopCall)
QX_DECLARE_MATH_CLASS(CMathSqrt, CFlashNoPopCall)
QX_DECLARE_MATH_CLASS(CMathTan, CFlashNoPopCall)
QX_DECLARE_CALL_CLASS(CMouseHide, CFlashPopCall)
QX_DECLARE_CALL_CLASS(CMouseShow, CFlashPopCall)
QX_DECLARE_ACTION_CLASS(CScriptUpdateAfterEvent, CFlashPopCall)
QX_DECLARE_ACTION_CLASS(CScriptDuplicateMovieClip, Cexpr_call)
QX_DECLARE_ACTION_CLASS(CScriptEval, Cexpr_call)
QX_DECLARE_ACTION_CLASS(CScriptFSCommand, Cexpr_call)
QX_DECLARE_ACTION_CLASS(CScriptGetProperty, Cexpr_call)
QX_DECLARE_ACTION_CLASS(CScriptGetTimer, Cexpr_call)
QX_DECLARE_ACTION_CLASS(CScriptGetUrl, Cexpr_call)
QX_DECLARE_ACTION_CLASS(CScriptGoToAndPlay, Cexpr_call)
QX_DECLARE_ACTION_CLASS(CScriptGoToAndStop, Cexpr_call)
QX_DECLARE_ACTION_CLASS(CScriptLoadMovie, Cexpr_call)
QX_DECLARE_ACTION_CLASS(CScriptLoadVariables, Cexpr_call)
QX_DECLARE_ACTION_CLASS(CScriptLoadVariablesNum, Cexpr_call)
QX_DECLARE_ACTION_CLASS(CScriptNextFrame, Cexpr_call)
QX_DECLARE_ACTION_CLASS(CScriptPlayMovie, Cexpr_call)
QX_DECLARE_ACTION_CLASS(CScriptPrevFrame, Cexpr_call)
QX_DECLARE_ACTION_CLASS(CScriptPrint, Cexpr_call)
QX_DECLARE_ACTION_CLASS(CScriptSetProperty, Cexpr_call)
QX_DECLARE_ACTION_CLASS(CScriptStartDrag, Cexpr_call)
QX_DECLARE_ACTION_CLASS(CScriptStopDrag, Cexpr_call)
QX_DECLARE_ACTION_CLASS(CScriptStopMovie, Cexpr_call)
QX_DECLARE_ACTION_CLASS(CScriptStopSounds, Cexpr_call)
QX_DECLARE_ACTION_CLASS(CScriptToggleQuality, Cexpr_call)
QX_DECLARE_ACTION_CLASS(CScriptUnloadMovie, Cexpr_call)

// super(arguments) and super.method(arguments)
class CScriptSuper : public Cexpr_call
{
    DECLARE_DYNAMIC(CScriptSuper)
public:
    using Cexpr_call::Cexpr_call;
    int IsSuperCall() const override { return 1; }
    // No ActionScript 1/2 code of its own.
    void GenerateActions(CSwfActionBuffer*) override {}
    // getlocal_0, the arguments, constructsuper.
    void GenerateAbc(CAbcModule* pWriter) override;
};

// new Class(arguments)  (pArguments null without parentheses or for "()")
class Cexpr_new : public Cexpr
{
    DECLARE_DYNAMIC(Cexpr_new)
public:
    const char* LabelText() const override { return "new"; }
    Cexpr_new(int nLine, Cexpr* pClass, Citems* pArguments);
    // ActionScript 3 (script/as3/GenLiteralsAS3.cpp)
    void GenerateAbc(CAbcModule* pWriter) override;
    void GetTypeName(CAbcModule* pWriter, CString& strType) override;
    void GetTypePackage(CAbcModule* pWriter, CString& strPackage) override;
    ~Cexpr_new() override;

    void ShowTree(CTreeCtrl* pTree, HTREEITEM hParent) override;
    int IsCall() const override { return 1; }
    int IsNew() const override { return 1; }
    int IsNewWithTypeParameters() const override;
    int IsNewOfAsClass() const override;
    void DiscardResult() override { m_bKeepResult = 0; }
    Cexpr* GetOperand() const override { return m_pClass; }
    // ActionScript 1/2: the arguments, the class's name, ActionNewObject.
    void GenerateActions(CSwfActionBuffer* pWriter) override;

    Cexpr* GetClassExpression() const { return m_pClass; }
    Citems* GetConstructionArguments() const { return m_pArguments; }

    int m_bKeepResult = 1;
    // new <T>[a, b]: the class is Vector.<T>, the arguments are the elements.
    int m_bVectorLiteral = 0;
    CString m_strClassName;

private:
    Cexpr* m_pClass;
    Citems* m_pArguments;
};

#define QX_DECLARE_NEW_CLASS(class_name)                                                         \
    class class_name : public Cexpr_new                                                          \
    {                                                                                            \
        DECLARE_DYNAMIC(class_name)                                                              \
    public:                                                                                      \
        using Cexpr_new::Cexpr_new;                                                              \
    };

// The player's classes that need a newer player: the same code and a mark.
#define QX_DECLARE_NEW_CLASS_MARKED(class_name)                                                  \
    class class_name : public Cexpr_new                                                          \
    {                                                                                            \
        DECLARE_DYNAMIC(class_name)                                                              \
    public:                                                                                      \
        using Cexpr_new::Cexpr_new;                                                              \
        void GenerateActions(CSwfActionBuffer* pWriter) override;                                \
    };

QX_DECLARE_NEW_CLASS(Cexpr_newArray)
QX_DECLARE_NEW_CLASS(Cexpr_newColor)
QX_DECLARE_NEW_CLASS_MARKED(Cexpr_newContextMenu)
QX_DECLARE_NEW_CLASS_MARKED(Cexpr_newContextMenuItem)
QX_DECLARE_NEW_CLASS(Cexpr_newDate)
QX_DECLARE_NEW_CLASS_MARKED(Cexpr_newError)
QX_DECLARE_NEW_CLASS_MARKED(Cexpr_newLoadVars)
QX_DECLARE_NEW_CLASS(Cexpr_newMovieClip)
QX_DECLARE_NEW_CLASS_MARKED(Cexpr_newMovieClipLoader)
QX_DECLARE_NEW_CLASS_MARKED(Cexpr_newNetConnection)
QX_DECLARE_NEW_CLASS_MARKED(Cexpr_newNetStream)
QX_DECLARE_NEW_CLASS(Cexpr_newObject)
QX_DECLARE_NEW_CLASS_MARKED(Cexpr_newPrintJob)
QX_DECLARE_NEW_CLASS(Cexpr_newSound)
QX_DECLARE_NEW_CLASS(Cexpr_newString)
QX_DECLARE_NEW_CLASS_MARKED(Cexpr_newTextFormat)
QX_DECLARE_NEW_CLASS(Cexpr_newXML)
QX_DECLARE_NEW_CLASS(Cexpr_newXMLSocket)

// new of a class the player knows (ActionScript 3), with its class name
class Cexpr_newIntrinsicClass : public Cexpr_new
{
    DECLARE_DYNAMIC(Cexpr_newIntrinsicClass)
public:
    const char* LabelText() const override { return "newIntrinsicClass"; }
    Cexpr_newIntrinsicClass(int nLine, const CString& strClassName, Cexpr* pClass, Citems* pArguments);
    int IsIntrinsicConstruction() const override { return 0; }
    void GenerateActions(CSwfActionBuffer*) override {}
};

// new of any other name, with an optional function name
class Cexpr_newFunction : public Cexpr_new
{
    DECLARE_DYNAMIC(Cexpr_newFunction)
public:
    const char* LabelText() const override { return "newFunction"; }
    Cexpr_newFunction(int nLine, Cexpr* pClass, Citems* pArguments);
    Cexpr_newFunction(int nLine, const CString& strFunctionName, Cexpr* pClass, Citems* pArguments);
    int IsNewFunction() const override { return 1; }

    CString m_strFunctionName;   // empty when not given
};

// new a.b.C(): the class is a member access
class Cexpr_newObjectProperty : public Cexpr_new
{
    DECLARE_DYNAMIC(Cexpr_newObjectProperty)
public:
    const char* LabelText() const override { return "newObjectProperty"; }
    Cexpr_newObjectProperty(int nLine, Cexpr* pClass, Citems* pArguments);
    // ActionScript 1/2: the arguments, the object and the member name,
    // ActionNewMethod.
    void GenerateActions(CSwfActionBuffer* pWriter) override;
    // ActionScript 3 (script/as3/GenCallsAS3.cpp): constructprop.
    void GenerateAbc(CAbcModule* pWriter) override;
};

// new a[b](): the class is an index access
class Cexpr_newObjectArray : public Cexpr_new
{
    DECLARE_DYNAMIC(Cexpr_newObjectArray)
public:
    const char* LabelText() const override { return "newObjectProperty"; }
    Cexpr_newObjectArray(int nLine, Cexpr* pClass, Citems* pArguments);
    int IsNewObjectArray() const override { return 1; }
    void GenerateActions(CSwfActionBuffer*) override {}
    // ActionScript 3 (script/as3/GenCallsAS3.cpp): construct.
    void GenerateAbc(CAbcModule* pWriter) override;
};
