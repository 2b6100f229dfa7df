// The menu component: record, copies and set-up code.
#include "components/ShapeMenu.h"

#include "components/MenuPopup.h"
#include "file/ZivTagStream.h"
#include "model/TweenSymbolShape.h"
#include "model/ZivProject.h"

#include <new>

IMPLEMENT_DYNAMIC(CShapeMenu, CShapeComponent)

CShapeMenu::CShapeMenu()
{
    SetKindNames("", "qx.components.Menu", "Menu", TRUE);
}

CShapeMenu::CShapeMenu(LPCTSTR name, CMenuPopup* pMainPopup) : CShapeMenu()
{
    SetName(name);
    m_MainPopup = pMainPopup;
}

CShapeMenu::~CShapeMenu()
{
    delete m_MainPopup;
}

void CShapeMenu::SetMainPopup(CMenuPopup* pPopup)
{
    if (pPopup == m_MainPopup)
        return;
    delete m_MainPopup;
    m_MainPopup = pPopup;
}

int CShapeMenu::GetMenuItemCount() const
{
    return m_MainPopup ? m_MainPopup->GetCount() : 0;
}

CObject* CShapeMenu::CopyContent() const
{
    return m_MainPopup ? m_MainPopup->Clone() : new CMainmenuPopup;
}

void CShapeMenu::RestoreContent(const CObject* pContent)
{
    if (const auto* pPopup = dynamic_cast<const CMenuPopup*>(pContent))
        SetMainPopup(pPopup->Clone());
}

int CShapeMenu::SaveParent(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent)
{
    if (!BeginKindRecord(out, "$smu$", "CShapeMenu"))
        return 0;
    out.Item("$it$", m_Italic);
    out.Item("$ih$", m_ItemHeight);
    if (!CShapeComponent::SaveParent(out, pDoc, bAllParent))
        return 0;
    // A menu read from a file without a top level is written with an
    // empty one, so that the record always reads back.
    out.Line("$mpb$");
    if (m_MainPopup) {
        if (!m_MainPopup->Save(out))
            return 0;
    } else {
        CMainmenuPopup empty;
        if (!empty.Save(out))
            return 0;
    }
    out.Line("$mpe$");
    return out.Good() ? 1 : 0;
}

int CShapeMenu::LoadParent(ZivInStream& in, CZivProjectFile* pDoc, char* line)
{
    in.Context().m_LoadingClass = "CShapeMenu";
    if (in.Version() >= 106 && !ReadFlag(in, line, "$it$", m_Italic))
        return 0;
    if (in.Version() >= 107 && !in.ReadIntItem(line, "$ih$", nullptr, nullptr, m_ItemHeight))
        return 0;
    return CShapeComponent::LoadParent(in, pDoc, line);
}

CShapeParent* CShapeMenu::CloneWithName(LPCTSTR name) const
{
    CShapeParent* p = Clone();
    p->SetName(name);
    return p;
}

void CShapeMenu::CopyTo(CShapeParent* pTarget) const
{
    CShapeComponent::CopyTo(pTarget);
    auto* p = dynamic_cast<CShapeMenu*>(pTarget);
    if (!p || p == this)
        return;
    p->SetMainPopup(static_cast<CMenuPopup*>(CopyContent()));
}

void CShapeMenu::CopySettingsTo(CShapeComponent& target) const
{
    CShapeComponent::CopySettingsTo(target);
    if (auto* p = dynamic_cast<CShapeMenu*>(&target)) {
        p->SetItalic(m_Italic);
        p->SetItemHeight(m_ItemHeight);
    }
}

void CShapeMenu::WriteMenuXml(CString& text) const
{
    if (!m_MainPopup)
        return;
    for (int i = 0; i < m_MainPopup->GetCount(); ++i)
        if (const CMenuItem* pItem = m_MainPopup->GetAt(i))
            pItem->WriteXml(text);
}

void CShapeMenu::WriteAS3Setup(CString& text, float width, float height, const CString& extra) const
{
    (void)width;
    (void)height;
    const int orientation = m_MainPopup ? m_MainPopup->m_Orientation : 0;
    const int itemWidth = m_MainPopup ? m_MainPopup->m_ItemWidth : 100;
    text += CString(orientation == 0 ? "_orientation = 1; " : "_orientation = 0; ") + kComponentLineEnd;
    WriteExtraLine(text, extra);
    CString line;
    line.Format("listItem.setSize(%d,%d); ", itemWidth, m_ItemHeight);
    text += line + kComponentLineEnd;
    const CString format = TextFormatText();
    text += "listItem.label.defaultTextFormat = " + format + ";" + kComponentLineEnd;
    text += CString("if (subStyle)") + kComponentLineEnd;
    text += CString("{") + kComponentLineEnd;
    text += "subStyle.listItem.label.defaultTextFormat = " + format + ";" + kComponentLineEnd;
    text += CString("}") + kComponentLineEnd;
    line.Format("subHeight = %d; ", m_ItemHeight);
    text += line + kComponentLineEnd;
    text += CString("var menuData:XML = ") + kComponentLineEnd;
    text += CString("<data>") + kComponentLineEnd;
    WriteMenuXml(text);
    text += CString("</data>; ") + kComponentLineEnd;
    text += CString("setDataXML(menuData);") + kComponentLineEnd;
}

CTweenShape* CShapeMenu::CreateTween(CZivProjectFile* pDoc, int antiAlias, COLORREF background, ShapeByFrame* pStart,
                                     int tweenCount, ShapeByFrame* pEnd, int value)
{
    return new (std::nothrow) CTweenMenu(pDoc, antiAlias, background, pStart, tweenCount, pEnd, value);
}
