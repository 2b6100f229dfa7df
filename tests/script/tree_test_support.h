// Builders of small syntax trees for the tree tests, probe nodes that count
// how many of them are alive (to see that every owner deletes every child
// exactly once), and a reader of a tree control's items as text.
#pragma once

#include "platform/TreeCtrl.h"
#include "script/TokenCodes.h"
#include "script/tree/SyntaxTree.h"

#include <initializer_list>
#include <string>

namespace treetest {

inline CTokenValue Value(int kind, const char* text)
{
    return CTokenValue(kind, text);
}

inline Cexpr_identifier* Id(const char* name)
{
    return new Cexpr_identifier(1, CString(name));
}

inline Cexpr* Int(const char* text)
{
    return new Cexpr_integer(1, Value(CTokenValue::kInteger, text));
}

inline Cexpr* Float(const char* text)
{
    return new Cexpr_float(1, Value(CTokenValue::kFloat, text));
}

inline Cexpr* Str(const char* text)
{
    return new Cexpr_string(1, Value(CTokenValue::kString, text));
}

inline Citems* Items(std::initializer_list<Cexpr*> items)
{
    auto* pItems = new Citems;
    for (Cexpr* pItem : items)
        pItems->Add(pItem);
    return pItems;
}

inline Cstmt_list* List(std::initializer_list<Cstmt*> statements)
{
    auto* pList = new Cstmt_list(1);
    for (Cstmt* pStatement : statements)
        pList->Add(pStatement);
    return pList;
}

inline Cstmt* Expr(Cexpr* pExpression)
{
    return new Cstmt_expr(1, pExpression);
}

inline Cexpr* Call(const char* name, Citems* pArguments = nullptr)
{
    return new Cexpr_call(1, Id(name), pArguments);
}

inline Cfunction_args* Words(std::initializer_list<const char*> words)
{
    auto* pArgs = new Cfunction_args;
    for (const char* word : words)
        pArgs->Add(Value(CTokenValue::kString, word));
    return pArgs;
}

inline Cvar_list* Vars(std::initializer_list<Cvar_declaration*> declarations)
{
    auto* pList = new Cvar_list;
    for (Cvar_declaration* pDeclaration : declarations)
        pList->Add(pDeclaration);
    return pList;
}

// Probes: each one alive adds 1 to Alive().
inline int& Alive()
{
    static int nAlive = 0;
    return nAlive;
}

class CProbeExpr : public Cexpr
{
public:
    CProbeExpr() : Cexpr(1) { ++Alive(); }
    ~CProbeExpr() override { --Alive(); }
};

class CProbeStmt : public Cstmt
{
public:
    CProbeStmt() : Cstmt(1) { ++Alive(); }
    ~CProbeStmt() override { --Alive(); }
};

class CProbeFunction : public Cfunction_general
{
public:
    CProbeFunction() : Cfunction_general(1) { ++Alive(); }
    ~CProbeFunction() override { --Alive(); }
};

inline Cexpr* PE()
{
    return new CProbeExpr;
}

inline Cstmt* PS()
{
    return new CProbeStmt;
}

inline Cstmt_list* PL()
{
    return List({PS()});
}

// The items below hItem, one a line, indented two blanks a level; an item
// shown expanded (with children) is marked with "+".
inline std::string Render(CTreeCtrl& tree, HTREEITEM hItem, int nIndent = 0)
{
    std::string out;
    for (HTREEITEM h = tree.GetChildItem(hItem); h; h = tree.GetNextSiblingItem(h)) {
        out += std::string(2 * static_cast<size_t>(nIndent), ' ') + tree.GetItemText(h).GetString();
        if (tree.ItemHasChildren(h) && (tree.GetItemState(h, TVIS_EXPANDED) & TVIS_EXPANDED))
            out += " +";
        out += "\n";
        out += Render(tree, h, nIndent + 1);
    }
    return out;
}

} // namespace treetest
