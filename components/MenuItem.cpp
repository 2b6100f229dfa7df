#include "components/MenuItem.h"

#include "common/TextEscape.h"
#include "components/ComponentEditor.h"
#include "components/MenuPopup.h"
#include "components/ShapeComponent.h"
#include "file/ZivTagStream.h"

IMPLEMENT_DYNAMIC(CMenuItem, CObject)
IMPLEMENT_DYNCREATE(CMenuTextItem, CMenuItem)
IMPLEMENT_DYNCREATE(CMenuPopupItem, CMenuItem)

BOOL CMenuItem::Save(ZivOutStream& out)
{
    if (m_nValid != 1) {
        out.Context().WriteBugReport("bad CMenuItem pointer");
        return 0;
    }
    out.Line("$n$").Value(m_Label);
    out.Line("$v$").Value(m_Value);
    return out.Good() ? 1 : 0;
}

BOOL CMenuItem::Load(ZivInStream& in, char* line)
{
    in.Context().m_LoadingClass = "CMenuItem";
    if (!in.ExpectTag(line, "$n$"))
        return 0;
    m_Label = in.ReadText(line);
    if (!in.ExpectTag(line, "$v$"))
        return 0;
    m_Value = in.ReadText(line);
    return 1;
}

BOOL CMenuItem::Edit(int nLevel, BOOL bForce, CWnd* pParentWnd)
{
    (void)nLevel;
    (void)bForce;
    (void)pParentWnd;
    return 1;
}

void CMenuItem::WriteXmlStart(CString& text) const
{
    text += "<item label='" + QxEscapeXmlLiteralAttribute(m_Label) + "' value='" + QxEscapeXmlLiteralAttribute(m_Value)
            + "'";
}

// ---------------------------------------------------------------------------

void CMenuTextItem::WriteXml(CString& text) const
{
    WriteXmlStart(text);
    text += CString(" />") + kComponentLineEnd;
}

BOOL CMenuTextItem::Save(ZivOutStream& out)
{
    if (m_nValid != 1) {
        out.Context().WriteBugReport("bad CMenuItem pointer");
        return 0;
    }
    out.Line("$mti$");
    return CMenuItem::Save(out);
}

BOOL CMenuTextItem::Edit(int nLevel, BOOL bForce, CWnd* pParentWnd)
{
    (void)nLevel;
    return QxComponentEditor().EditTextMenuItem(*this, bForce, pParentWnd);
}

CMenuItem* CMenuTextItem::Clone() const
{
    auto* pClone = new CMenuTextItem;
    pClone->m_Label = m_Label;
    pClone->m_Value = m_Value;
    return pClone;
}

// ---------------------------------------------------------------------------

CMenuPopupItem::CMenuPopupItem(CMenuPopup* pSubmenu)
    : m_Submenu(pSubmenu)
{
    m_Label = "submenu";
    m_Value = "_blank";
}

CMenuPopupItem::~CMenuPopupItem()
{
    delete m_Submenu;
}

BOOL CMenuPopupItem::Save(ZivOutStream& out)
{
    if (m_nValid != 1) {
        out.Context().WriteBugReport("bad CMenuItem pointer");
        return 0;
    }
    out.Line("$mpi$");
    if (!CMenuItem::Save(out))
        return 0;
    if (m_Submenu) {
        out.Line("$spb$");
        if (!m_Submenu->Save(out))
            return 0;
        out.Line("$spe$");
    }
    return out.Good() ? 1 : 0;
}

BOOL CMenuPopupItem::Edit(int nLevel, BOOL bForce, CWnd* pParentWnd)
{
    (void)bForce;
    if (!m_Submenu)
        m_Submenu = new CSubmenuPopup;
    QxComponentEditor().EditSubmenuItem(*this, nLevel, pParentWnd);
    return 1;
}

void CMenuPopupItem::WriteXml(CString& text) const
{
    CString line;
    line.Format(" orientation='%d' subwidth='%d'>", m_Submenu && m_Submenu->m_Orientation == 1 ? 0 : 1,
                m_Submenu ? m_Submenu->m_ItemWidth : 100);
    WriteXmlStart(text);
    text += line + kComponentLineEnd;
    if (m_Submenu) {
        for (int i = 0; i < m_Submenu->GetCount(); ++i)
            if (const CMenuItem* pItem = m_Submenu->GetAt(i))
                pItem->WriteXml(text);
    }
    text += CString("</item>") + kComponentLineEnd;
}

void CMenuPopupItem::SetSubmenu(CMenuPopup* pPopup)
{
    if (pPopup == m_Submenu)
        return;
    delete m_Submenu;
    m_Submenu = pPopup;
}

CMenuItem* CMenuPopupItem::Clone() const
{
    // The value is carried with the label, so that a copied menu opens the
    // same targets as the original.
    auto* pClone = new CMenuPopupItem(m_Submenu ? m_Submenu->Clone() : nullptr);
    pClone->m_Label = m_Label;
    pClone->m_Value = m_Value;
    return pClone;
}
