// jQuery Mobile widget definitions. Topics: the parameter walks, the single
// widgets' text, size and record, the groups' record, the markup of every
// kind, the list labels.
#include "model/widgets/JQueryWidgets.h"

#include "actions/Action.h"
#include "actions/GoToFrame.h"
#include "common/Numbers.h"
#include "common/TextEscape.h"
#include "effects/Parameter.h"
#include "file/ZivTagStream.h"
#include "model/KeyFrame.h"
#include "model/Scene.h"
#include "model/ShapeGroup.h"
#include "model/TweenSymbolShape.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"
#include "platform/MultiByte.h"
#include "text/fonts/CharGlyph.h"
#include "text/fonts/ShapeFont.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <new>

IMPLEMENT_DYNAMIC(CShapeJQuery, CShapeSymbol)
IMPLEMENT_DYNCREATE(CShapeJQueryText, CShapeJQuery)
IMPLEMENT_DYNCREATE(CShapeJQueryButton, CShapeJQuery)
IMPLEMENT_DYNCREATE(CShapeJQueryTextInput, CShapeJQuery)
IMPLEMENT_DYNCREATE(CShapeJQueryCheckBox, CShapeJQuery)
IMPLEMENT_DYNCREATE(CShapeJQueryRadioBox, CShapeJQuery)
IMPLEMENT_DYNAMIC(CShapeGroupParentJQuery, CShapeGroupParent)
IMPLEMENT_DYNCREATE(CShapeJQueryToolbar, CShapeGroupParentJQuery)
IMPLEMENT_DYNCREATE(CShapeJQueryNavbar, CShapeGroupParentJQuery)
IMPLEMENT_DYNCREATE(CShapeJQueryContainer, CShapeGroupParentJQuery)
IMPLEMENT_DYNCREATE(CShapeJQueryListView, CShapeGroupParentJQuery)

namespace {

// An instance name as an element id or input name: letters, digits, "_"
// and "-" are kept, everything else is dropped, so no name can leave its
// attribute.
CString SafeId(const CString& name);
CString NameOf(const CShapeParent& p);
}

void QxMarkJQueryGroupMember(const CShapeParent& groupDef, CShapeParent* pMember)
{
    if (auto* pWidget = dynamic_cast<CShapeJQuery*>(pMember)) {
        if (groupDef.IsJQueryToolbar())
            pWidget->SetInToolbar();
        else if (groupDef.IsJQueryContainer())
            pWidget->SetInContainer();
        else if (groupDef.IsJQueryListView())
            pWidget->SetInListView();
        else if (groupDef.IsJQueryNavbar())
            pWidget->SetInNavbar();
    } else if (auto* pGroup = dynamic_cast<CShapeGroupParentJQuery*>(pMember)) {
        if (groupDef.IsJQueryToolbar())
            pGroup->SetInToolbar();
    }
}

CString QxWidgetElementId(const CShapeParent& def)
{
    CString name;
    def.GetName(name);
    return SafeId(name);
}

CString QxJQueryPageId(const CString& sceneName)
{
    return SafeId(sceneName);
}

CString QxJQueryPageIdAt(const CZivProject& project, int index)
{
    // Each page's id once in the movie: a name that leaves nothing gets
    // "page" and its number, an id met on an earlier page a "-" and the
    // page's number.
    auto base = [&](int i) {
        const CScene* pScene = project.GetScene(i);
        const CString id = pScene ? SafeId(pScene->GetSceneName()) : CString();
        return id.IsEmpty() ? "page" + IntToString(i + 1) : id;
    };
    const CString id = base(index);
    for (int i = 0; i < index; ++i)
        if (base(i) == id)
            return id + "-" + IntToString(index + 1);
    return id;
}

namespace {

CString SafeId(const CString& name)
{
    // Letters and digits of every script stay, whole characters at a time.
    CString id;
    const char* text = name.GetString();
    const size_t size = static_cast<size_t>(name.GetLength());
    for (size_t i = 0; i < size;) {
        int length = 1;
        const UINT code = DecodeChar(text + i, size - i, &length);
        length = std::max(length, 1);
        if (code < 0x80 ? (std::isalnum(static_cast<unsigned char>(code)) || code == '_' || code == '-')
                        : (length > 1 && IsLetterOrDigitCode(code)))
            id.Append(text + i, length);
        i += static_cast<size_t>(length);
    }
    return id;
}

CString NameOf(const CShapeParent& p)
{
    return QxWidgetElementId(p);
}

CString CleanInstanceName(LPCTSTR name)
{
    CString n = name ? name : "";
    n.Remove('\r');
    n.Replace("\n", " ");
    return n;
}

BOOL Is(const QxWidgetParameter& p, LPCTSTR name, LPCTSTR value)
{
    return p.name == name && p.value == value;
}

} // namespace

// ---------------------------------------------------------------------------
// CJQueryWidgetCore: parameters

CJQueryWidgetCore::CJQueryWidgetCore(LPCTSTR typeWord, LPCTSTR templateFile, LPCTSTR kindName)
    : m_Parameters(typeWord), m_strKindName(kindName)
{
    m_Parameters.SetDescriptionFile(templateFile);
}

BOOL CJQueryWidgetCore::HasTemplate()
{
    if (m_Parameters.GetParameterCount() == 0)
        m_Parameters.LoadParameterDescription(nullptr);
    return m_Parameters.GetParameterCount() > 0;
}

QxWidgetParameter CJQueryWidgetCore::DescribeParameter(const CParameter& p, const CString& name)
{
    QxWidgetParameter w;
    w.name = name;
    CString stored;
    m_Parameters.FindValue(w.name, stored);
    if (p.IsBoolean()) {
        w.bWritable = 1;
        w.value = stored;
    } else if (p.IsChoice()) {
        w.bWritable = 1;
        w.bEnumerated = 1;
        w.storedIndex = std::atoi(stored);
        // A stored index outside the labels shows nothing (the reader
        // refuses such records; a later template may have fewer labels).
        if (const CCboItem* pItem = w.storedIndex >= 0 ? p.GetItem(w.storedIndex) : nullptr)
            w.value = pItem->m_strText;
    }
    return w;
}

void CJQueryWidgetCore::WalkParameters(const std::function<void(const QxWidgetParameter&)>& fn)
{
    for (int i = 0; i < m_Parameters.GetParameterCount(); ++i) {
        const CParameter* p = m_Parameters.GetParameter(i);
        if (!p)
            continue;
        CString name;
        p->GetScriptName(name);
        fn(DescribeParameter(*p, name));
    }
}

CString CJQueryWidgetCore::GetParameterDisplayValue(LPCTSTR name)
{
    if (!HasTemplate())
        return CString();
    // Asked for at each paint (sizes follow data-mini, data-icon...): only
    // the parameters of that name are described.
    for (int i = 0; i < m_Parameters.GetParameterCount(); ++i) {
        const CParameter* p = m_Parameters.GetParameter(i);
        if (!p)
            continue;
        CString scriptName;
        p->GetScriptName(scriptName);
        if (scriptName != name)
            continue;
        const QxWidgetParameter w = DescribeParameter(*p, scriptName);
        if (w.bWritable)
            return w.value;
    }
    return CString();
}

void CJQueryWidgetCore::SetParameterValue(LPCTSTR name, int value)
{
    // A true/false parameter's row offers "true" (0) and "false" (1): it
    // keeps its value as that text, which is what it shows and writes.
    HasTemplate();
    for (int i = 0; i < m_Parameters.GetParameterCount(); ++i) {
        const CParameter* p = m_Parameters.GetParameter(i);
        CString scriptName;
        if (p)
            p->GetScriptName(scriptName);
        if (p && p->IsBoolean() && scriptName == name) {
            ReplaceValue(name, value == 0 ? "true" : "false");
            return;
        }
    }
    m_Parameters.SetIntValue(name, value);
}

void CJQueryWidgetCore::ReplaceValue(LPCTSTR name, LPCTSTR value)
{
    std::vector<std::pair<CString, CString>> values;
    for (int i = 0; i < m_Parameters.GetValueCount(); ++i) {
        CString pairName, pairValue;
        m_Parameters.GetValuePair(i, pairName, pairValue);
        values.emplace_back(pairName, pairName == name ? CString(value) : pairValue);
    }
    m_Parameters.ClearValues();
    for (const auto& [pairName, pairValue] : values)
        m_Parameters.AddValue(pairName, pairValue);
}

void CJQueryWidgetCore::CopyParametersFrom(CJQueryWidgetCore& other)
{
    HasTemplate();
    std::vector<std::pair<CString, CString>> values;
    for (int i = 0; i < m_Parameters.GetValueCount(); ++i) {
        CString name, value, theirs;
        m_Parameters.GetValuePair(i, name, value);
        if (other.m_Parameters.FindValue(name, theirs))
            value = theirs;
        values.emplace_back(name, value);
    }
    m_Parameters.ClearValues();
    for (const auto& [name, value] : values)
        m_Parameters.AddValue(name, value);
}

void CJQueryWidgetCore::AppendAttribute(CString& markup, const QxWidgetParameter& p)
{
    markup += " " + SafeId(p.name) + "=\"" + QxEscapeHtml(p.value) + "\"";
}

int CJQueryWidgetCore::SaveParameters(ZivOutStream& out, CZivProjectFile* pDoc)
{
    // The pairs exist once the template is read: a widget saved before
    // anything asked for its attributes writes its defaults.
    HasTemplate();
    return m_Parameters.Save(out, pDoc);
}

int CJQueryWidgetCore::LoadParameters(ZivInStream& in, CZivProjectFile* pDoc, char* line)
{
    if (!m_Parameters.Load(in, pDoc, line))
        return 0;
    // An enumerated value must name one of its labels.
    for (int i = 0; i < m_Parameters.GetParameterCount(); ++i) {
        const CParameter* p = m_Parameters.GetParameter(i);
        if (!p || !p->IsChoice())
            continue;
        CString name, stored;
        p->GetScriptName(name);
        if (!m_Parameters.FindValue(name, stored))
            continue;
        const int index = std::atoi(stored);
        if (!QxIsNumberText(stored) || index < 0 || index >= p->GetItemCount()) {
            ZivTagStreamError::BadValue(name, "CJQueryWidgetParameters");
            return 0;
        }
    }
    return 1;
}

CJQueryWidgetCore* QxWidgetCoreOf(CShapeParent* pParent)
{
    if (auto* p = DYNAMIC_DOWNCAST(CShapeJQuery, pParent))
        return p;
    if (auto* p = DYNAMIC_DOWNCAST(CShapeGroupParentJQuery, pParent))
        return p;
    return nullptr;
}

int QxJQueryStageLeft(const CZivProject& project)
{
    return 304 - project.m_nMovieWidth / 2;
}

int QxJQueryStageTop(const CZivProject& project)
{
    return 203 - project.m_nMovieHeight / 2;
}

// ---------------------------------------------------------------------------
// CShapeJQuery: construction, text and font

CShapeJQuery::CShapeJQuery(LPCTSTR typeWord, LPCTSTR templateFile, LPCTSTR kindName)
    : CJQueryWidgetCore(typeWord, templateFile, kindName)
{
}

CShapeJQuery::CShapeJQuery(LPCTSTR typeWord, LPCTSTR templateFile, LPCTSTR kindName, LPCTSTR name, LPCTSTR text,
                           CShapeFont* pFont, int size)
    : CJQueryWidgetCore(typeWord, templateFile, kindName)
{
    SetTextProperties(name, text, pFont, size);
}

CShapeJQuery::~CShapeJQuery()
{
    if (m_pFont)
        m_pFont->Release();
}

void CShapeJQuery::ReplaceFont(CShapeFont* pOld, CShapeFont* pNew)
{
    if (pOld)
        pOld->Release();
    if (pNew)
        pNew->AddRef();
    m_pFont = pNew;
}

void CShapeJQuery::SetTextProperties(LPCTSTR name, LPCTSTR text, CShapeFont* pFont, int size)
{
    ReplaceFont(m_pFont, pFont);
    SetText(text);
    m_nFontSize = size;
    m_strName = CleanInstanceName(name);
}

int CShapeJQuery::GetFontSize()
{
    if (GetParameterDisplayValue("data-mini") == "true")
        return static_cast<int>(m_nFontSize * 0.8);
    return m_nFontSize;
}

void CShapeJQuery::GetTextExtent(int& width, int& height)
{
    if (!m_pFont) {
        width = 10;
        height = 16;
        return;
    }
    const double scale = GetFontSize() / static_cast<double>(kGlyphDesignHeight);
    double widest = 0, line = 0;
    float top = 0, bottom = 0;
    BOOL bAny = 0;
    for (int i = 0; i < m_strText.GetLength(); ++i) {
        const unsigned char c = static_cast<unsigned char>(m_strText[i]);
        if (c == '\n') {
            widest = std::max(widest, line);
            line = 0;
            continue;
        }
        if (c == '\r' || c == 7 || c == 8 || c == 9 || c == 11 || c == 12)
            continue;
        // A UTF-8 sequence is one character.
        UINT code = c;
        if (c >= 0xC0) {
            int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : 1;
            code = c & (0x3F >> extra);
            while (extra-- > 0 && i + 1 < m_strText.GetLength())
                code = (code << 6) | (static_cast<unsigned char>(m_strText[++i]) & 0x3F);
        }
        const CCharGlyph* pGlyph = m_pFont->FindGlyph(code);
        if (!pGlyph)
            continue;
        line += pGlyph->GetAdvance();
        if (pGlyph->GetY1() <= pGlyph->GetY2()) {
            top = bAny ? std::min(top, pGlyph->GetY1()) : pGlyph->GetY1();
            bottom = bAny ? std::max(bottom, pGlyph->GetY2()) : pGlyph->GetY2();
            bAny = 1;
        }
    }
    widest = std::max(widest, line);
    width = static_cast<int>(widest * scale);
    height = bAny ? static_cast<int>((bottom - top) * scale) : 0;
}

CString CShapeJQuery::IconLabel()
{
    CString icon;
    if (HasTemplate()) {
        WalkParameters([&](const QxWidgetParameter& p) {
            if (icon.IsEmpty() && p.bWritable && p.name == "data-icon" && p.value != "none")
                icon = p.value + " icon";
        });
    }
    return icon;
}

CString CShapeJQuery::GetListLabel()
{
    const CString icon = IconLabel();
    CString label = m_strKindName + " [" + icon;
    if (!icon.IsEmpty())
        label += m_strText.IsEmpty() ? CString("]") : ", " + m_strText + "]";
    else
        label += m_strText.IsEmpty() ? CString(" ]") : m_strText + "]";
    return label;
}

void CShapeJQuery::WriteJQueryMarkup(CString& markup, CZivProjectFile* pDoc)
{
    (void)pDoc;
    WriteWidgetMarkup(markup, nullptr);
}

// ---------------------------------------------------------------------------
// CShapeJQuery: copies and record

CShapeParent* CShapeJQuery::Clone() const
{
    CShapeJQuery* p = NewOfKind();
    CopyTo(p);
    return p;
}

void CShapeJQuery::CopyTo(CShapeParent* pTarget) const
{
    CShapeSymbol::CopyTo(pTarget);
    auto* p = DYNAMIC_DOWNCAST(CShapeJQuery, pTarget);
    if (!p || p == this)
        return;
    if (p->m_pFont)
        p->m_pFont->Release();
    p->SetFontSize(m_nFontSize);
    p->SetText(m_strText);
    p->SetFont(m_pFont);
    if (m_bInToolbar)
        p->SetInToolbar();
    if (m_bInContainer)
        p->SetInContainer();
    if (m_bInListView)
        p->SetInListView();
    if (m_bInNavbar)
        p->SetInNavbar();
    if (m_pFont)
        m_pFont->AddRef();
    p->CopyParametersFrom(const_cast<CShapeJQuery&>(*this));
}

CTweenShape* CShapeJQuery::CreateTween(CZivProjectFile* pDoc, int antiAlias, COLORREF background, ShapeByFrame* pStart,
                                       int tweenCount, ShapeByFrame* pEnd, int value)
{
    return new (std::nothrow) CTweenShapeJQuery(pDoc, antiAlias, background, pStart, tweenCount, pEnd, value);
}

int CShapeJQuery::SaveParent(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent)
{
    ZivRecordContext& ctx = out.Context();
    if (m_nValid != 1) {
        ctx.WriteBugReport(CString("bad ") + ClassName() + " pointer");
        return 0;
    }
    int fontIndex = -1;
    if (m_pFont) {
        if (const CZivProject* pProject = QxProjectOf(pDoc))
            fontIndex = bAllParent ? pProject->GetFontIndex(m_pFont) : pProject->GetCopiedFontIndex(m_pFont);
    }
    if (fontIndex < 0 && !IsJQueryTextInput()) {
        ctx.WriteBugReport(bAllParent ? "CShapeJQuery: bAllParent = TRUE, finding index for m_pFont, Index < 0"
                                      : "CShapeJQuery: bAllParent = FALSE, finding index for m_pFont, Index < 0");
        ctx.m_bSaveProblem = 1;
        return 0;
    }
    out.Line(RecordTag());
    if (!CShapeSymbol::SaveParent(out, pDoc, bAllParent))
        return 0;
    out.Item("$f$", fontIndex);
    out.Item("$z$", m_nFontSize);
    out.Item("$tx$", m_strText);
    out.Item("$ti$", m_bInToolbar);
    out.Item("$ci$", m_bInContainer);
    out.Item("$li$", m_bInListView);
    out.Item("$ni$", m_bInNavbar);
    if (!SaveParameters(out, pDoc))
        return 0;
    return SaveActionsAndEffects(out, pDoc);
}

int CShapeJQuery::LoadParent(ZivInStream& in, CZivProjectFile* pDoc, char* line)
{
    ZivRecordContext& ctx = in.Context();
    ctx.m_LoadingClass = ClassName();
    if (!CShapeSymbol::LoadParent(in, pDoc, line))
        return 0;
    ctx.m_LoadingClass = "CShapeJQuery";
    int fontIndex = -1;
    if (!in.ReadIntItem(line, "$f$", "$font$", "$f$", fontIndex))
        return 0;
    if (fontIndex >= 0) {
        // The position, with the reader's font base, must name a font of
        // the movie being read.
        CZivProject* pProject = QxProjectOf(pDoc);
        CZivMovie* pMovie = pProject ? pProject->GetCurrentMovie() : nullptr;
        const long long at = static_cast<long long>(fontIndex) + (pProject ? pProject->m_InsertOffsets[qxBaseFonts] : 0);
        CShapeFont* pFont = pMovie && at < pMovie->GetShapeFontCount() ? pMovie->GetShapeFont(static_cast<int>(at)) : nullptr;
        if (!pFont) {
            ZivTagStreamError::BadValue("$f$", ctx.m_LoadingClass);
            return 0;
        }
        ReplaceFont(m_pFont, pFont);
    }
    if (!in.ReadIntItem(line, "$z$", nullptr, nullptr, m_nFontSize))
        return 0;
    if (!in.ExpectTag(line, "$tx$"))
        return 0;
    // A text of any length reads back whole.
    m_strText = in.ReadText(line);
    if (in.Failed())
        return 0;
    for (auto [tag, pFlag] : {std::pair<LPCTSTR, int*>{"$ti$", &m_bInToolbar}, {"$ci$", &m_bInContainer},
                              {"$li$", &m_bInListView}, {"$ni$", &m_bInNavbar}}) {
        if (!in.ReadIntItem(line, tag, nullptr, nullptr, *pFlag, 1))
            return 0;
    }
    return LoadParameters(in, pDoc, line);
}

// ---------------------------------------------------------------------------
// The single kinds

namespace {

struct SingleKind
{
    LPCTSTR typeWord, templateFile, kindName, tag;
};
constexpr SingleKind kText = {"text", "text.xml", "Text", "$jsx$"};
constexpr SingleKind kButton = {"button", "button.xml", "Button", "$jsb$"};
constexpr SingleKind kTextInput = {"textinput", "textinput.xml", "TextInput", "$jsi$"};
constexpr SingleKind kCheckBox = {"checkbox", "checkbox.xml", "CheckBox", "$jsc$"};
constexpr SingleKind kRadioBox = {"radiobox", "radiobox.xml", "RadioBox", "$jsr$"};

} // namespace

#define QX_JQUERY_SINGLE_KIND_BODY(Class, Kind, Tween)                                                       \
    Class::Class() : CShapeJQuery(Kind.typeWord, Kind.templateFile, Kind.kindName) {}                     \
    Class::Class(LPCTSTR name, LPCTSTR text, CShapeFont* pFont, int size)                                 \
        : CShapeJQuery(Kind.typeWord, Kind.templateFile, Kind.kindName, name, text, pFont, size) {}       \
    LPCTSTR Class::RecordTag() const { return Kind.tag; }                                                 \
    CTweenShape* Class::CreateTween(CZivProjectFile* pDoc, int antiAlias, COLORREF background, ShapeByFrame* pStart, \
                                    int tweenCount, ShapeByFrame* pEnd, int value)                        \
    {                                                                                                     \
        return new (std::nothrow) Tween(pDoc, antiAlias, background, pStart, tweenCount, pEnd, value);    \
    }

QX_JQUERY_SINGLE_KIND_BODY(CShapeJQueryText, kText, CTweenShapeJQueryText)
QX_JQUERY_SINGLE_KIND_BODY(CShapeJQueryButton, kButton, CTweenShapeJQueryButton)
QX_JQUERY_SINGLE_KIND_BODY(CShapeJQueryTextInput, kTextInput, CTweenShapeJQueryTextInput)
QX_JQUERY_SINGLE_KIND_BODY(CShapeJQueryCheckBox, kCheckBox, CTweenShapeJQueryCheckBox)
QX_JQUERY_SINGLE_KIND_BODY(CShapeJQueryRadioBox, kRadioBox, CTweenShapeJQueryRadioBox)

int CShapeJQueryText::GetFontSize()
{
    const CString level = m_bInListView ? CString("h4") : GetParameterDisplayValue("htag");
    static const int kSizes[] = {23, 17, 14, 12, 11, 10};
    if (level.GetLength() == 2 && level[0] == 'h' && level[1] >= '1' && level[1] <= '6')
        return static_cast<int>(2.75 * kSizes[level[1] - '1']);
    return 10;
}

void CShapeJQueryText::WriteWidgetMarkup(CString& markup, CKeyFrame* pFrame)
{
    (void)pFrame;
    markup = "<";
    if (!HasTemplate())
        return;
    BOOL bDone = 0;
    WalkParameters([&](const QxWidgetParameter& p) {
        if (bDone || p.name != "htag")
            return;
        bDone = 1;
        const CString text = QxEscapeHtml(m_strText);
        if (m_bInListView)
            markup = text;
        else
            markup += SafeId(p.value) + ">" + text + "</" + SafeId(p.value) + ">";
    });
}

namespace {

// The first "Go to page" or address action's link, blanks removed; "#"
// without actions, nothing when no action qualifies.
CString ButtonLink(const CShapeJQuery& button)
{
    if (button.GetActionCount() == 0)
        return "#";
    for (int i = 0; i < button.GetActionCount(); ++i) {
        const CAction* pAction = button.GetAction(i);
        CString target;
        if (const auto* pPage = DYNAMIC_DOWNCAST(CJQueryGoToPage, const_cast<CAction*>(pAction))) {
            // A page past the last leads to the last page, as the button's
            // label shows it.
            const CZivProject* pProject = QxGetProject();
            const int nPages = pProject ? pProject->GetSceneCount() : 0;
            const CScene* pScene =
                nPages > 0 ? pProject->GetScene(std::clamp(pPage->GetPageIndex(), 0, nPages - 1)) : nullptr;
            // The page's id, as the page writer gives it.
            return "#" + (pScene ? QxJQueryPageIdAt(*pProject, std::clamp(pPage->GetPageIndex(), 0, nPages - 1))
                                 : CString());
        } else if (pAction && pAction->IsGetURL()) {
            pAction->GetURL(target);
        } else {
            continue;
        }
        target.Remove(' ');
        return QxEscapeHtml(target);
    }
    return CString();
}

} // namespace

void CShapeJQueryButton::WriteWidgetMarkup(CString& markup, CKeyFrame* pFrame)
{
    (void)pFrame;
    const CString name = NameOf(*this);
    markup = "<a href=\"" + ButtonLink(*this) + "\"";
    if (!IsGrouped())
        markup += " data-role=\"button\" id=\"" + name + "\"";
    else if (m_bInContainer)
        markup += " class=\"ui-btn ui-corner-all\" id=\"" + name + "\"";
    else if (m_bInNavbar && m_bActiveNavbarItem)
        markup += " class=\"ui-btn-active\"";
    if (!HasTemplate())
        return;
    BOOL bIcon = 0;
    WalkParameters([&](const QxWidgetParameter& p) {
        if (p.name == "data-icon" && p.bEnumerated && p.storedIndex > 0)
            bIcon = 1;
        if (!p.bWritable || (p.name == "data-iconpos" && !bIcon))
            return;
        if (Is(p, "data-corners", "true") || Is(p, "data-disabled", "false") || Is(p, "data-shadow", "true")
            || Is(p, "data-theme", "inherit") || Is(p, "data-mini", "false") || Is(p, "data-icon", "none"))
            return;
        if ((m_bInToolbar || m_bInNavbar)
            && (p.name == "data-inline" || p.name == "data-iconpos" || p.name == "data-disabled"))
            return;
        if (p.name == "toolbar-position") {
            if (m_bInToolbar && m_bSoleToolbarButton && (p.value == "left" || p.value == "right"))
                markup += " class=\"ui-btn-" + p.value + "\"";
            return;
        }
        AppendAttribute(markup, p);
    });
    markup += ">" + QxEscapeHtml(m_strText) + "</a>";
}

CString CShapeJQueryButton::GetListLabel()
{
    const CString icon = IconLabel();
    CString action;
    if (GetActionCount() > 0 && GetAction(0))
        GetAction(0)->GetDescription(action);
    // The action follows the icon and the text, whatever the text holds.
    const CString tail = action.IsEmpty() ? CString() : ", " + action;
    CString label = m_strKindName + " [";
    if (!icon.IsEmpty())
        label += icon + (m_strText.IsEmpty() ? tail : ", " + m_strText + tail);
    else if (!m_strText.IsEmpty())
        label += m_strText + tail;
    else
        label += action.IsEmpty() ? CString(" -- ") : action;
    return label + "]";
}

void CShapeJQueryTextInput::WriteWidgetMarkup(CString& markup, CKeyFrame* pFrame)
{
    (void)pFrame;
    const CString name = NameOf(*this);
    markup = "<input type=\"text\" name=\"" + name + "\" id=\"" + name + "\" value=\"" + QxEscapeHtml(m_strText) + "\"";
    if (!HasTemplate())
        return;
    WalkParameters([&](const QxWidgetParameter& p) {
        if (p.bWritable && !Is(p, "data-disabled", "false") && !Is(p, "data-theme", "inherit")
            && !Is(p, "data-mini", "false"))
            AppendAttribute(markup, p);
    });
    markup += ">";
}

namespace {

// The check box and the radio button: the input of that type in a label.
// A radio button of a control group takes the group's name, so that the
// buttons of one group exclude each other.
void WriteChoiceMarkup(CShapeJQuery& widget, LPCTSTR type, const CString& groupName, CString& markup,
                       const std::function<void(CString&, const QxWidgetParameter&)>& append)
{
    const CString id = NameOf(widget);
    markup = CString("<label><input type=\"") + type + "\" name=\"" + (groupName.IsEmpty() ? id : groupName)
             + "\" id=\"" + id + "\"";
    if (!widget.HasTemplate())
        return;
    widget.WalkParameters([&](const QxWidgetParameter& p) {
        if (p.bWritable && !Is(p, "data-disabled", "false") && !Is(p, "data-mini", "false"))
            append(markup, p);
    });
    markup += ">" + QxEscapeHtml(widget.m_strText) + "</label>";
}

// The instance name of the control group whose state in the key frame
// holds the widget; empty when none does.
CString EnclosingGroupName(CShapeParent* pWidget, CKeyFrame* pFrame)
{
    CShapeParent* pGroup = nullptr;
    if (pFrame) {
        if (ShapeByFrame* pShape = pFrame->FindShapeByParent(pWidget))
            pGroup = pShape->GetGroupParent();
    }
    return pGroup && pGroup->IsJQueryContainer() ? NameOf(*pGroup) : CString();
}

} // namespace

void CShapeJQueryCheckBox::WriteWidgetMarkup(CString& markup, CKeyFrame* pFrame)
{
    (void)pFrame;
    WriteChoiceMarkup(*this, "checkbox", CString(), markup, AppendAttribute);
}

void CShapeJQueryRadioBox::WriteWidgetMarkup(CString& markup, CKeyFrame* pFrame)
{
    WriteChoiceMarkup(*this, "radio", m_bInContainer ? EnclosingGroupName(this, pFrame) : CString(), markup,
                      AppendAttribute);
}

// ---------------------------------------------------------------------------
// CShapeGroupParentJQuery

CShapeGroupParentJQuery::CShapeGroupParentJQuery(LPCTSTR typeWord, LPCTSTR templateFile, LPCTSTR kindName,
                                                 LPCTSTR name)
    : CShapeGroupParent(name), CJQueryWidgetCore(typeWord, templateFile, kindName)
{
}

CShapeParent* CShapeGroupParentJQuery::Clone() const
{
    CShapeGroupParentJQuery* p = NewOfKind();
    CopyTo(p);
    return p;
}

CShapeParent* CShapeGroupParentJQuery::CloneWithName(LPCTSTR name) const
{
    CShapeParent* p = Clone();
    if (p)
        p->SetName(name);
    return p;
}

void CShapeGroupParentJQuery::CopyTo(CShapeParent* pTarget) const
{
    CShapeGroupParent::CopyTo(pTarget);
    auto* p = DYNAMIC_DOWNCAST(CShapeGroupParentJQuery, pTarget);
    if (!p || p == this)
        return;
    if (m_bInToolbar)
        p->SetInToolbar();
    p->CopyParametersFrom(const_cast<CShapeGroupParentJQuery&>(*this));
}

void CShapeGroupParentJQuery::WriteJQueryMarkup(CString& markup, CZivProjectFile* pDoc)
{
    (void)pDoc;
    WriteWidgetMarkup(markup, nullptr);
}

int CShapeGroupParentJQuery::SaveParent(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent)
{
    if (m_nValid != 1) {
        out.Context().WriteBugReport(CString("bad ") + ClassName() + " pointer");
        return 0;
    }
    out.Line(RecordTag());
    if (!CShapeParent::SaveParent(out, pDoc, bAllParent))
        return 0;
    out.Item("$ti$", m_bInToolbar);
    if (!SaveParameters(out, pDoc) || !SaveActionRecords(out, pDoc) || !SaveEffectRecords(out, pDoc))
        return 0;
    return out.Good() ? 1 : 0;
}

int CShapeGroupParentJQuery::LoadParent(ZivInStream& in, CZivProjectFile* pDoc, char* line)
{
    ZivRecordContext& ctx = in.Context();
    ctx.m_LoadingClass = ClassName();
    if (!CShapeParent::LoadParent(in, pDoc, line))
        return 0;
    ctx.m_LoadingClass = "CShapeGroupParentJQuery";
    if (!in.ReadIntItem(line, "$ti$", nullptr, nullptr, m_bInToolbar, 1))
        return 0;
    return LoadParameters(in, pDoc, line);
}

int CShapeGroupParentJQuery::RoleOf()
{
    if (!HasTemplate())
        return 0;
    int role = -1;
    WalkParameters([&](const QxWidgetParameter& p) {
        if (role >= 0 || !p.bWritable || p.name != "data-role")
            return;
        if (p.value == "header")
            role = 1;
        else if (p.value == "footer")
            role = 2;
    });
    return role < 0 ? 0 : role;
}

BOOL CShapeGroupParentJQuery::IsHeader()
{
    return RoleOf() == 1;
}

BOOL CShapeGroupParentJQuery::IsFooter()
{
    return RoleOf() == 2;
}

void CShapeGroupParentJQuery::MembersIn(CKeyFrame* pFrame, CShapeParent* pGroup, std::vector<ShapeByFrame*>& members)
{
    members.clear();
    if (!pFrame)
        return;
    ShapeByFrame* pState = nullptr;
    for (int i = 0; !pState && i < pFrame->GetShapeCount(); ++i) {
        if (ShapeByFrame* pShape = pFrame->GetShape(i))
            pState = pShape->FindGroupOfParent(pGroup);
    }
    for (int i = 0; pState && i < pState->GetMemberCount(); ++i) {
        if (ShapeByFrame* pMember = pState->GetMember(i))
            members.push_back(pMember);
    }
}

void CShapeGroupParentJQuery::AppendMemberMarkup(CString& markup, ShapeByFrame* pMember, CKeyFrame* pFrame)
{
    CString member;
    if (CJQueryWidgetCore* pCore = QxWidgetCoreOf(pMember->GetParentShape()))
        pCore->WriteWidgetMarkup(member, pFrame);
    markup += member;
}

void CShapeGroupParentJQuery::AppendAttributes(CString& markup,
                                               const std::function<BOOL(const QxWidgetParameter&)>& bLeaveOut)
{
    WalkParameters([&](const QxWidgetParameter& p) {
        if (p.bWritable && !bLeaveOut(p))
            AppendAttribute(markup, p);
    });
}

namespace {

struct GroupKind
{
    LPCTSTR typeWord, templateFile, kindName, tag;
};
constexpr GroupKind kToolbar = {"toolbar", "toolbar.xml", "Toolbar", "$jst$"};
constexpr GroupKind kNavbar = {"navbar", "navbar.xml", "Navbar", "$jsn$"};
constexpr GroupKind kContainer = {"container", "container.xml", "ControlGroup", "$jso$"};
constexpr GroupKind kListView = {"listview", "listview.xml", "ListView", "$jsl$"};

} // namespace

#define QX_JQUERY_GROUP_KIND_BODY(Class, Kind, Tween)                                                        \
    Class::Class(LPCTSTR name) : CShapeGroupParentJQuery(Kind.typeWord, Kind.templateFile, Kind.kindName, name) {} \
    LPCTSTR Class::RecordTag() const { return Kind.tag; }                                                 \
    CTweenShape* Class::CreateTween(CZivProjectFile* pDoc, int antiAlias, COLORREF background, ShapeByFrame* pStart, \
                                    int tweenCount, ShapeByFrame* pEnd, int value)                        \
    {                                                                                                     \
        return new (std::nothrow) Tween(pDoc, antiAlias, background, pStart, tweenCount, pEnd, value);    \
    }

QX_JQUERY_GROUP_KIND_BODY(CShapeJQueryToolbar, kToolbar, CTweenShapeJQueryToolbar)
QX_JQUERY_GROUP_KIND_BODY(CShapeJQueryNavbar, kNavbar, CTweenShapeJQueryNavbar)
QX_JQUERY_GROUP_KIND_BODY(CShapeJQueryContainer, kContainer, CTweenShapeJQueryContainer)
QX_JQUERY_GROUP_KIND_BODY(CShapeJQueryListView, kListView, CTweenShapeJQueryListView)

void CShapeJQueryToolbar::WriteWidgetMarkup(CString& markup, CKeyFrame* pFrame)
{
    markup = "<div id=\"" + NameOf(*this) + "\"";
    if (!HasTemplate())
        return;
    AppendAttributes(markup, [](const QxWidgetParameter& p) {
        return Is(p, "data-disabled", "false") || Is(p, "data-theme", "inherit");
    });
    markup += ">";
    std::vector<ShapeByFrame*> members;
    MembersIn(pFrame, this, members);
    const auto buttons = std::count_if(members.begin(), members.end(), [](ShapeByFrame* p) { return p->IsJQueryButton(); });
    for (ShapeByFrame* pMember : members) {
        if (auto* pButton = DYNAMIC_DOWNCAST(CShapeJQuery, pMember->GetParentShape()); pButton && pMember->IsJQueryButton())
            pButton->m_bSoleToolbarButton = buttons == 1 ? 1 : 0;
    }
    for (ShapeByFrame* pMember : members) {
        markup += pMember->IsJQueryNavbar() ? "\n " : "\n    ";
        AppendMemberMarkup(markup, pMember, pFrame);
    }
    if (members.size() == 1 && members[0]->IsJQueryButton())
        markup += "\n    <span class=\"ui-title\" />";
    markup += "\n </div> <!-- end of toolbar -->";
}

void CShapeJQueryNavbar::WriteWidgetMarkup(CString& markup, CKeyFrame* pFrame)
{
    markup = " <div data-role=\"navbar\" id=\"" + NameOf(*this) + "\"";
    if (!HasTemplate())
        return;
    AppendAttributes(markup, [](const QxWidgetParameter& p) {
        return Is(p, "data-disabled", "false") || Is(p, "data-iconpos", "top") || p.name == "data-role";
    });
    markup += ">\n    <ul>";
    std::vector<ShapeByFrame*> members;
    MembersIn(pFrame, this, members);
    const CZivProject* pProject = QxGetProject();
    const int page = pProject ? pProject->m_nHtml5Page : 0;
    for (size_t i = 0; i < members.size(); ++i) {
        if (auto* pWidget = DYNAMIC_DOWNCAST(CShapeJQuery, members[i]->GetParentShape()))
            pWidget->m_bActiveNavbarItem = static_cast<int>(i) == page ? 1 : 0;
        markup += "\n      <li>";
        AppendMemberMarkup(markup, members[i], pFrame);
        markup += "</li>";
    }
    markup += "\n    </ul>\n  </div> <!-- end of navbar -->";
}

void CShapeJQueryContainer::WriteWidgetMarkup(CString& markup, CKeyFrame* pFrame)
{
    markup = "<div data-role=\"controlgroup\" id=\"" + NameOf(*this) + "\"";
    if (!HasTemplate())
        return;
    AppendAttributes(markup, [](const QxWidgetParameter& p) {
        return Is(p, "data-corners", "true") || Is(p, "data-disabled", "false") || Is(p, "data-shadow", "true")
               || Is(p, "data-theme", "inherit") || Is(p, "data-mini", "false");
    });
    markup += ">";
    std::vector<ShapeByFrame*> members;
    MembersIn(pFrame, this, members);
    for (ShapeByFrame* pMember : members) {
        markup += "\n    ";
        AppendMemberMarkup(markup, pMember, pFrame);
    }
    markup += "\n    </div> <!-- end of controlgroup -->";
}

void CShapeJQueryListView::WriteWidgetMarkup(CString& markup, CKeyFrame* pFrame)
{
    markup = "<ul data-role=\"listview\" id=\"" + NameOf(*this) + "\"";
    if (!HasTemplate())
        return;
    AppendAttributes(markup, [](const QxWidgetParameter& p) {
        return Is(p, "data-disabled", "false") || Is(p, "data-theme", "inherit")
               || Is(p, "data-autodividers", "false");
    });
    markup += ">";
    std::vector<ShapeByFrame*> members;
    MembersIn(pFrame, this, members);
    for (ShapeByFrame* pMember : members) {
        markup += "\n      <li>";
        AppendMemberMarkup(markup, pMember, pFrame);
        markup += "</li>";
    }
    markup += "\n    </ul>";
}
