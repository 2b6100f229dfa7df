// The script value record: the names of its kinds and its tree display.
#include "script/TokenValue.h"

#include "platform/TreeCtrl.h"
#include "script/tree/JsElement.h"

void* CTokenValue::operator new(size_t nSize)
{
    return Cjs_element::operator new(nSize);
}

void CTokenValue::operator delete(void* pValue, size_t nSize) noexcept
{
    Cjs_element::operator delete(pValue, nSize);
}

CString CTokenValue::GetKindName(int kind)
{
    switch (kind) {
    case kUndefined: return "undefined";
    case kNull: return "null";
    case kBoolean: return "boolean";
    case kInteger: return "integer";
    case kString: return "string";
    case kFloat: return "float";
    case kArray: return "array";
    case kObject: return "object";
    case kChar: return "char";
    case kBuiltin: return "builtin";
    case kNaN: return "NaN";
    case kInfinity: return "Infinity";
    default: return CString();
    }
}

HTREEITEM CTokenValue::AddToTree(CTreeCtrl* pTree, HTREEITEM hParent) const
{
    if (!pTree)
        return nullptr;
    HTREEITEM hItem = pTree->InsertItem(GetKindName(m_nKind), 0, 0, hParent, TVI_LAST);
    if (!hItem)
        return nullptr;
    pTree->InsertItem(m_Text, 0, 0, hItem, TVI_LAST);
    pTree->Expand(hItem, TVE_EXPAND);
    return hItem;
}
