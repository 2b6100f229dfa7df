// List box and combo box: records, copies, items and code.
#include "components/ListComponents.h"

#include "effects/Parameter.h"
#include "file/ZivTagStream.h"
#include "model/TweenSymbolShape.h"
#include "model/ZivProject.h"

#include <new>

IMPLEMENT_DYNAMIC(CShapeListBox, CShapeComponent)
IMPLEMENT_DYNAMIC(CShapeComboBox, CShapeListBox)

// ---------------------------------------------------------------------------
// List box

CShapeListBox::CShapeListBox() : m_TextBackgroundColor(RGB(255, 252, 240))
{
    SetKindNames("ZC8_ComboBox", "qx.components.List", "List", TRUE);
}

int CShapeListBox::SaveParent(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent)
{
    if (!BeginKindRecord(out, RecordTag(), KindClassName()))
        return 0;
    out.Item("$tbg$", m_TextBackgroundColor);
    out.Item("$it$", m_Italic);
    out.Item("$ms$", m_MultipleSelection);
    out.Item("$ah$", m_AutoHide);
    return CShapeComponent::SaveParent(out, pDoc, bAllParent);
}

int CShapeListBox::LoadParent(ZivInStream& in, CZivProjectFile* pDoc, char* line)
{
    // Both kinds read under the list box's name.
    in.Context().m_LoadingClass = "CShapeListBox";
    const int version = in.Version();
    if (version >= 65) {
        int color = 0;
        if (!in.ReadIntItem(line, "$tbg$", nullptr, nullptr, color) || !ReadFlag(in, line, "$it$", m_Italic))
            return 0;
        m_TextBackgroundColor = static_cast<COLORREF>(color);
    }
    if (version >= 66 && !ReadFlag(in, line, "$ms$", m_MultipleSelection))
        return 0;
    if (version >= 73) {
        if (!in.ReadIntItem(line, "$ah$", nullptr, nullptr, m_AutoHide))
            return 0;
    } else {
        m_AutoHide = 0;
    }
    return CShapeComponent::LoadParent(in, pDoc, line);
}

void CShapeListBox::CopySettingsTo(CShapeComponent& target) const
{
    CShapeComponent::CopySettingsTo(target);
    if (auto* p = dynamic_cast<CShapeListBox*>(&target)) {
        p->SetItalic(m_Italic);
        p->SetMultipleSelection(m_MultipleSelection);
        p->SetTextBackgroundColor(m_TextBackgroundColor);
        p->SetAutoHide(m_AutoHide);
    }
}

void CShapeListBox::GetScriptItem(int index, CString& label, CString& value) const
{
    label.Empty();
    value.Empty();
    const CParameter* pItem = GetParameter(index);
    if (!pItem)
        return;
    pItem->GetEscapedName(label);
    if (pItem->IsText())
        pItem->GetEscapedText(value);
}

void CShapeListBox::WriteItemPushes(CString& text) const
{
    for (int i = 0; i < GetItemCount(); ++i) {
        CString label, value;
        GetScriptItem(i, label, value);
        text += "items.push({label:\"" + label + "\",value:\"" + value + "\"});" + kComponentLineEnd;
    }
}

void CShapeListBox::WriteNineColors(CString& text, LPCTSTR prefix) const
{
    WriteColorArray(text, prefix,
                    {m_ScrollTrackColor, m_ScrollBarColor, m_FaceColor, m_ArrowColor, m_BackgroundColor,
                     m_TextBackgroundColor, m_TextColor, m_SelectionColor, m_TextSelectedColor});
}

void CShapeListBox::WriteAS3Setup(CString& text, float width, float height, const CString& extra) const
{
    WriteNineColors(text, "var c:Array = ");
    WriteBevelArray(text, "var s:Array = ");
    WriteExtraLine(text, extra);
    WriteSetSize(text, static_cast<int>(width), static_cast<int>(height));
    text += CString("vScrollBar.autoDisable = ") + (m_AutoHide ? "true" : "false") + ";" + kComponentLineEnd;
    if (IsListBox())
        text += CString("allowMultipleSelection = ") + (m_MultipleSelection ? "true" : "false") + ";" +
                kComponentLineEnd;
    text += "listItem.label.defaultTextFormat = " + TextFormatText() + ";" + kComponentLineEnd;
    text += "listItem.setLabelTextColors(" + ScriptHex(m_TextColor) + "," + ScriptHex(m_TextColor) + ","
            + ScriptHex(m_TextSelectedColor) + ");" + kComponentLineEnd;
    // The last statements run on into the code that follows them.
    text += "listItem.height = 20;";
    text += CString("var items:Array = new Array();") + kComponentLineEnd;
    WriteItemPushes(text);
    text += "setItemArray(items);";
}

void CShapeListBox::WriteAS2ClipEvents(CString& text, int width, int height) const
{
    CString line;
    BeginClipEvents(text, width, height);
    WriteNineColors(text, "c = ");
    WriteBevelArray(text, "s = ");
    text += CString(IsListBox() ? "boxStyle = 1;" : "boxStyle = 0;") + kComponentLineEnd;
    line.Format("autoHide = %d;", m_AutoHide);
    text += line + kComponentLineEnd;
    text += CString("}") + kComponentLineEnd;
    text += CString("onClipEvent(load){") + kComponentLineEnd;
    text += CString("items = new Array();") + kComponentLineEnd;
    WriteItemPushes(text);
    text += CString(IsListBox() && m_MultipleSelection ? "setItems(items,true," : "setItems(items,false,")
            + TextFormatText() + ");" + kComponentLineEnd;
    WriteHandler(text, "onChange", "(v)");
    text += CString("}") + kComponentLineEnd;
}

CTweenShape* CShapeListBox::CreateTween(CZivProjectFile* pDoc, int antiAlias, COLORREF background, ShapeByFrame* pStart,
                                        int tweenCount, ShapeByFrame* pEnd, int value)
{
    return new (std::nothrow) CTweenListBox(pDoc, antiAlias, background, pStart, tweenCount, pEnd, value);
}

// ---------------------------------------------------------------------------
// Combo box

CShapeComboBox::CShapeComboBox()
{
    SetKindNames("ZC8_ComboBox", "qx.components.ComboBox", "ComboBox", TRUE);
    m_MultipleSelection = 0;
}

void CShapeComboBox::WriteAS3Setup(CString& text, float width, float height, const CString& extra) const
{
    WriteNineColors(text, "var c:Array = ");
    WriteBevelArray(text, "var s:Array = ");
    WriteExtraLine(text, extra);
    WriteSetSize(text, static_cast<int>(width), static_cast<int>(height));
    text += CString("list.vScrollBar.autoDisable = ") + (m_AutoHide ? "true" : "false") + ";" + kComponentLineEnd;
    const CString format = TextFormatText();
    text += "list.listItem.label.defaultTextFormat = " + format + ";" + kComponentLineEnd;
    text += "list.listItem.setLabelTextColors(" + ScriptHex(m_TextColor) + "," + ScriptHex(m_TextColor) + ","
            + ScriptHex(m_TextSelectedColor) + ");" + kComponentLineEnd;
    text += "label.defaultTextFormat = " + format + ";" + kComponentLineEnd;
    text += "label.textColor = " + ScriptHex(m_TextColor) + ";" + kComponentLineEnd;
    text += "list.listItem.height = 20;";
    text += CString("var items:Array = new Array();") + kComponentLineEnd;
    WriteItemPushes(text);
    text += "list.setItemArray(items);";
}

CTweenShape* CShapeComboBox::CreateTween(CZivProjectFile* pDoc, int antiAlias, COLORREF background, ShapeByFrame* pStart,
                                         int tweenCount, ShapeByFrame* pEnd, int value)
{
    return new (std::nothrow) CTweenComboBox(pDoc, antiAlias, background, pStart, tweenCount, pEnd, value);
}
