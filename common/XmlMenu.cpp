#include "common/XmlMenu.h"

#include "platform/WaitCursor.h"
#include "platform/Wnd.h"

namespace {

// The menu shows the label as it stands: an ampersand is a character, not
// the mark of a mnemonic.
CString EntryText(const CString& label)
{
    CString text = label;
    text.Replace("&", "&&");
    return text;
}

} // namespace

BOOL CXmlMenu::Prepare(LPCTSTR lpszPath, LPCTSTR lpszAttribute, UINT nFirstCmd)
{
    m_strAttribute = lpszAttribute;
    m_nFirstCmd = nFirstCmd;
    m_nNextCmd = nFirstCmd;
    if (GetSafeHmenu())
        DestroyMenu();
    m_Labels.RemoveAll();
    return m_XmlDoc.LoadFile(lpszPath);
}

UINT CXmlMenu::Track(CWnd* pOwner, int x, int y, UINT nFlags)
{
    return static_cast<UINT>(TrackPopupMenu(nFlags | TPM_NONOTIFY | TPM_RETURNCMD, x, y, pOwner));
}

CString CXmlMenu::TrackAtCursor(CWnd* pOwner, LPCTSTR lpszPath, LPCTSTR lpszAttribute, UINT nFirstCmd)
{
    if (!Prepare(lpszPath, lpszAttribute, nFirstCmd))
        return CString();
    CreatePopupMenu();
    AddMenuItems(GetSafeHmenu(), m_XmlDoc.GetRoot());
    POINT at{0, 0};
    GetCursorPos(&at);
    return LabelForCommand(Track(pOwner, at.x, at.y, TPM_LEFTALIGN | TPM_RIGHTBUTTON));
}

CString CXmlMenu::TrackAt(CWnd* pOwner, LPCTSTR lpszPath, LPCTSTR lpszAttribute, int x, int y, UINT nFirstCmd)
{
    if (!Prepare(lpszPath, lpszAttribute, nFirstCmd))
        return CString();
    CreatePopupMenu();
    AddMenuItems(GetSafeHmenu(), m_XmlDoc.GetRoot());
    return LabelForCommand(Track(pOwner, x, y, TPM_LEFTALIGN));
}

CString CXmlMenu::LabelOf(const CXmlElement* pElement) const
{
    CString label = m_XmlDoc.GetAttributeValue(pElement, m_strAttribute);
    if (label.IsEmpty())
        label = pElement->m_strValue;
    if (label.IsEmpty())
        label = pElement->m_strName;
    return label;
}

UINT CXmlMenu::AppendCommand(HMENU hMenu, const CString& label)
{
    const UINT nCmd = m_nNextCmd++;
    CMenu::FromHandle(hMenu)->AppendMenu(MF_STRING, nCmd, EntryText(label));
    m_Labels.Add(label);
    return nCmd;
}

void CXmlMenu::AddMenuItems(HMENU hMenu, CXmlElement* pElement)
{
    POSITION pos = pElement->m_ChildElements.GetHeadPosition();
    while (pos) {
        auto* pChild = static_cast<CXmlElement*>(pElement->m_ChildElements.GetNext(pos));
        const CString label = LabelOf(pChild);
        if (!pChild->m_ChildElements.IsEmpty()) {
            CMenu popup;
            popup.CreatePopupMenu();
            AddMenuItems(popup.GetSafeHmenu(), pChild);
            CMenu::FromHandle(hMenu)->AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(popup.Detach()),
                                                 EntryText(label));
        } else {
            AppendCommand(hMenu, label);
        }
    }
}

int CXmlMenu::IndexOfCommand(UINT nCmd) const
{
    if (nCmd < m_nFirstCmd || nCmd - m_nFirstCmd >= static_cast<UINT>(m_Labels.GetSize()))
        return -1;
    return static_cast<int>(nCmd - m_nFirstCmd);
}

CString CXmlMenu::LabelForCommand(UINT nCmd) const
{
    const int nIndex = IndexOfCommand(nCmd);
    return nIndex < 0 ? CString() : m_Labels[nIndex];
}

CString CXmlMenuCSSEfects::TrackAt(CWnd* pOwner, LPCTSTR lpszPath, LPCTSTR lpszAttribute, int x, int y,
                                   UINT nFirstCmd)
{
    m_strChosenFile.Empty();
    m_Files.RemoveAll();
    if (!Prepare(lpszPath, lpszAttribute, nFirstCmd))
        return CString();
    CreatePopupMenu();
    CString strFile;
    AddMenuItemsWithFiles(GetSafeHmenu(), m_XmlDoc.GetRoot(), strFile);
    const int nIndex = IndexOfCommand(Track(pOwner, x, y, TPM_LEFTALIGN));
    if (nIndex < 0)
        return CString();
    m_strChosenFile = m_Files[nIndex];
    return m_Labels[nIndex];
}

void CXmlMenuCSSEfects::AddMenuItemsWithFiles(HMENU hMenu, CXmlElement* pElement, CString& strFile)
{
    POSITION pos = pElement->m_ChildElements.GetHeadPosition();
    while (pos) {
        auto* pChild = static_cast<CXmlElement*>(pElement->m_ChildElements.GetNext(pos));
        if (strFile.IsEmpty())
            strFile = m_XmlDoc.GetAttributeValue(pChild, "file");
        const CString label = LabelOf(pChild);
        if (!pChild->m_ChildElements.IsEmpty()) {
            CMenu popup;
            popup.CreatePopupMenu();
            AddMenuItemsWithFiles(popup.GetSafeHmenu(), pChild, strFile);
            CMenu::FromHandle(hMenu)->AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(popup.Detach()),
                                                 EntryText(label));
        } else {
            AppendCommand(hMenu, label);
            m_Files.Add(strFile);
        }
    }
}
