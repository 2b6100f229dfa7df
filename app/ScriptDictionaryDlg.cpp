// The script dictionary window: a tree built from the dictionary's entries.
#include "app/ScriptDictionaryDlg.h"

#include "script/dictionary/ScriptDictionary.h"

#include <string>

IMPLEMENT_DYNAMIC(CScriptDictionary, CResizingDialog)

namespace {

constexpr DWORD kTreeStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES |
                             TVS_LINESATROOT | TVS_DISABLEDRAGDROP;

} // namespace

CScriptDictionary::CScriptDictionary(CWnd* pParent) : CResizingDialog(IDD, pParent)
{
    // The tree takes up growth in both directions, while the edit box below it keeps its height,
    // moves down and widens.
    SetControlInfo(IDC_TREE, ANCHOR_SIZE_X | ANCHOR_SIZE_Y);
    SetControlInfo(IDC_EDIT, ANCHOR_MOVE_Y | ANCHOR_SIZE_X);
}

void CScriptDictionary::BuildControls()
{
    SetTemplate("Syntax", 108, 179, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME);
    CRect rc(4, 4, 4 + 100, 4 + 153);
    // Create needs pixels, so the rectangle is converted here; AddTemplateItem gets the same
    // rectangle in dialog units.
    MapDialogRect(&rc);
    if (m_Tree.Create(kTreeStyle, rc, this, IDC_TREE))
        AddTemplateItem(IDC_TREE, 4, 4, 100, 153);
    CEdit* pEdit = AddEdit(IDC_EDIT, 4, 161, 100, 14, ES_AUTOHSCROLL | WS_BORDER | WS_DISABLED);
    if (pEdit)
        pEdit->ShowWindow(SW_HIDE);
}

void CScriptDictionary::DoDataExchange(CDataExchange* pDX)
{
    CResizingDialog::DoDataExchange(pDX);
}

BOOL CScriptDictionary::OnInitDialog()
{
    CResizingDialog::OnInitDialog();
    // Starts from an empty tree, so the entries are not added twice if the dialog is run again.
    m_Tree.DeleteAllItems();
    HTREEITEM hRoot = m_Tree.InsertItem("Syntax", 0, 0, TVI_ROOT, TVI_LAST);
    m_Tree.SetItemData(hRoot, 0);

    // A run of entries with one category path shares its category item; a
    // path "A / B" puts B under A (A is reused while the run of A's
    // sub-categories goes on).
    std::string lastPath;
    // lastPath and lastTop describe the previous category, hTop and hCategory the items made for
    // it. Only neighbouring entries are compared, so a path that comes back after another one gets
    // a second item.
    std::string lastTop;
    HTREEITEM hTop = nullptr;
    HTREEITEM hCategory = nullptr;
    std::size_t count = 0;
    const QxDictionaryEntry* pEntries = QxGetScriptDictionary(&count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::string path = pEntries[i].category;
        // The test of hCategory makes the first entry create its category even when its path is
        // empty and so equals the initial lastPath.
        if (!hCategory || path != lastPath) {
            const std::size_t slash = path.find(" / ");
            const std::string top = slash == std::string::npos ? path : path.substr(0, slash);
            // The top item is reused only if both the previous path and this one have a
            // sub-category under the same top. After "A / B", the path "A / C" adds C to the
            // existing A; after a plain "A", the path "A / B" starts a new A.
            const bool bSameTop = hTop && lastPath.find(" / ") != std::string::npos && top == lastTop &&
                                  slash != std::string::npos;
            if (!bSameTop)
                hTop = m_Tree.InsertItem(top.c_str(), 0, 0, hRoot, TVI_LAST);
            // A path without a separator hangs its entries on the top item itself. Otherwise the
            // name starts three characters past the separator's position: in "A / B" that position
            // is 1, and substr(4) gives "B".
            hCategory = slash == std::string::npos
                            ? hTop
                            : m_Tree.InsertItem(path.substr(slash + 3).c_str(), 0, 0, hTop, TVI_LAST);
            lastPath = path;
            lastTop = top;
        }
        m_Tree.InsertItem(pEntries[i].text, 0, 0, hCategory, TVI_LAST);
    }
    m_Tree.Expand(hRoot, TVE_EXPAND);
    return TRUE;
}
