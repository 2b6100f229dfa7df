// CTokenValue: the value of one script token (a name, a number, a string),
// and a script value or parameter record the parser builds from tokens (its
// declared type and default value). The lexer writes only the kind and the
// text; the rest is filled by the parser for parameters.
#pragma once

#include "platform/Collections.h"
#include "platform/Object.h"
#include "platform/String.h"
#include "platform/TreeCtrlTypes.h"
#include "script/MadeOnUse.h"

#include <cstdint>
#include <memory>

class CTreeCtrl;
class Cfunction_general;

class CTokenValue : public CObject
{
public:
    // Value kinds.
    enum Kind : int {
        kUndefined = 0,
        kNull = 1,
        kBoolean = 2,
        kInteger = 3,
        kString = 4,     // a string, or a name
        kFloat = 5,
        kArray = 6,
        kObject = 7,
        kChar = 8,       // a #'c' character constant
        kBuiltin = 11,
        kNaN = 12,
        kInfinity = 13,
        kXml = 14,       // an XML literal
    };
    // Default-value kinds of an ActionScript 3 parameter (the AVM2 constant
    // kinds); kNoDefault when the parameter has none.
    enum DefaultKind : int {
        kNoDefault = -1,
        kDefaultUndefined = 0,
        kDefaultString = 1,
        kDefaultInteger = 3,
        kDefaultDouble = 6,
        kDefaultFalse = 10,
        kDefaultTrue = 11,
        kDefaultNull = 12,
        // A constant named (NAME, Class.NAME, -NAME) that the parser could
        // not look up: the code generator resolves it or refuses it.
        kDefaultNamed = -2,
    };

    CTokenValue() = default;
    CTokenValue(int kind, const CString& text) : m_nKind(kind), m_Text(text) {}
    CTokenValue(const CTokenValue& other)
        : CObject(other), m_nTag(other.m_nTag), m_bRest(other.m_bRest), m_pFunction(other.m_pFunction),
          m_nKind(other.m_nKind), m_Text(other.m_Text),
          m_pParameter(other.m_pParameter)
    {
    }
    // A token taken whole (the parser's tokens become nodes' values): its
    // text and parameter record move; the source is left empty.
    CTokenValue(CTokenValue&& other) noexcept
        : CObject(other), m_nTag(other.m_nTag), m_bRest(other.m_bRest), m_pFunction(other.m_pFunction),
          m_nKind(other.m_nKind), m_Text(std::move(other.m_Text)), m_pParameter(std::move(other.m_pParameter))
    {
    }
    CTokenValue& operator=(CTokenValue&& other) noexcept
    {
        if (this == &other)
            return *this;
        m_nTag = other.m_nTag;
        m_bRest = other.m_bRest;
        m_pFunction = other.m_pFunction;
        m_nKind = other.m_nKind;
        m_Text = std::move(other.m_Text);
        m_pParameter = std::move(other.m_pParameter);
        return *this;
    }
    CTokenValue& operator=(const CTokenValue& other)
    {
        if (this == &other)
            return *this;
        m_nTag = other.m_nTag;
        m_bRest = other.m_bRest;
        m_pFunction = other.m_pFunction;
        m_nKind = other.m_nKind;
        m_Text = other.m_Text;
        m_pParameter = other.m_pParameter;
        return *this;
    }

    // What a parameter record adds to a token: its declared type and its
    // default value. Made by the first write; a token read from the source
    // has none, and reading it then gives the empty record.
    struct CParameterData
    {
        CString m_TypeName;                  // declared type of a parameter; "" when none
        CStringArray m_TypeArgNames;         // its type arguments (Vector.<T>), level by level
        CStringArray m_TypeArgPackages;
        int m_nDefaultKind = kNoDefault;
        int32_t m_nIntegerDefault = 0;
        double m_DoubleDefault = 0.0;
        BOOL m_bNaNDefault = FALSE;          // the default value is NaN
        BOOL m_bInfinityDefault = FALSE;     // the default value is Infinity
        CString m_StringDefault;
        CString m_DefaultText;               // source text of the default value
        BOOL m_bDefaultNotConstant = FALSE;  // a default was written, but no constant
        BOOL m_bNegatedDefault = FALSE;      // kDefaultNamed: the constant negated
    };
    CParameterData& Parameter() { return m_pParameter.Get(); }
    const CParameterData& Parameter() const { return m_pParameter.Peek(); }

    // Values made on their own come from the syntax tree's node pool: they
    // are the parameters, event words and targets the tree's lists hold (a
    // script makes thousands), made and deleted with the tree on its thread.
    static void* operator new(size_t nSize);
    static void operator delete(void* pValue, size_t nSize) noexcept;

    // Copies the other value's kind and text (what survives a peeked token).
    void CopyType(const CTokenValue& other)
    {
        m_nKind = other.m_nKind;
        m_Text = other.m_Text;
    }

    // The name the compiler tree shows for a kind: "undefined", "null",
    // "boolean", "integer", "string", "float", "array", "object", "char",
    // "builtin", "NaN", "Infinity"; empty for any other kind.
    static CString GetKindName(int kind);

    // Inserts an item labelled with the kind name as the last child of
    // hParent, the text as its child, and expands the new item; returns it.
    HTREEITEM AddToTree(CTreeCtrl* pTree, HTREEITEM hParent) const;
    HTREEITEM ShowTree(CTreeCtrl* pTree, HTREEITEM hParent) const { return AddToTree(pTree, hParent); }

    int m_nTag = 1;                          // not consulted by the parser
    BOOL m_bRest = FALSE;                    // a parameter declared with "..."
    Cfunction_general* m_pFunction = nullptr; // a function literal's function; not owned
    int m_nKind = kUndefined;
    CString m_Text;                          // name, string body, or number as written

private:
    QxMadeOnUse<CParameterData> m_pParameter;
};
