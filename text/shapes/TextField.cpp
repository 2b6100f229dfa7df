#include "text/shapes/TextField.h"

#include "model/ZivProject.h"
#include "file/ZivTagStream.h"
#include "model/MotionPath.h"
#include "model/TweenSymbolShape.h"
#include "model/ZivMovie.h"
#include "platform/StringTable.h"
#include "text/fonts/ShapeFont.h"
#include "text/shapes/EmbedChars.h"

IMPLEMENT_DYNCREATE(CTextField, CShapeText)

namespace {
constexpr UINT kIdsDefaultSpecs = 2434;   // "default specs"
constexpr UINT kIdsCustomSpecs = 2435;    // "custom specs"
} // namespace

const int CTextField::kDefaultScrollBar[14] = {
    12, 1, static_cast<int>(RGB(187, 180, 187)), 0, 1, static_cast<int>(RGB(207, 200, 207)), 0,
    12, 0, static_cast<int>(RGB(237, 230, 237)), 0, 1, static_cast<int>(RGB(237, 230, 237)), 0};

// ---------------------------------------------------------------------------
// Scroll bar

void CTextField::GetScrollBarSettings(int& sliderWidth, int& sliderBorder, COLORREF& sliderBorderColor,
                                      int& sliderBorderTransparency, int& sliderFilled,
                                      COLORREF& sliderFillColor, int& sliderFillTransparency, int& trackWidth,
                                      int& trackBorder, COLORREF& trackBorderColor,
                                      int& trackBorderTransparency, int& trackFilled, COLORREF& trackFillColor,
                                      int& trackFillTransparency) const
{
    sliderWidth = m_nSliderWidth;
    sliderBorder = m_nSliderBorder;
    sliderBorderColor = m_crSliderBorder;
    sliderBorderTransparency = m_nSliderBorderTransparency;
    sliderFilled = m_bSliderFilled;
    sliderFillColor = m_crSliderFill;
    sliderFillTransparency = m_nSliderFillTransparency;
    trackWidth = m_nTrackWidth;
    trackBorder = m_nTrackBorder;
    trackBorderColor = m_crTrackBorder;
    trackBorderTransparency = m_nTrackBorderTransparency;
    trackFilled = m_bTrackFilled;
    trackFillColor = m_crTrackFill;
    trackFillTransparency = m_nTrackFillTransparency;
}

void CTextField::SetScrollBarSettings(int sliderWidth, int sliderBorder, COLORREF sliderBorderColor,
                                      int sliderBorderTransparency, int sliderFilled, COLORREF sliderFillColor,
                                      int sliderFillTransparency, int trackWidth, int trackBorder,
                                      COLORREF trackBorderColor, int trackBorderTransparency, int trackFilled,
                                      COLORREF trackFillColor, int trackFillTransparency)
{
    m_nSliderWidth = sliderWidth;
    m_nSliderBorder = sliderBorder;
    m_crSliderBorder = sliderBorderColor;
    m_nSliderBorderTransparency = sliderBorderTransparency;
    m_bSliderFilled = sliderFilled;
    m_crSliderFill = sliderFillColor;
    m_nSliderFillTransparency = sliderFillTransparency;
    m_nTrackWidth = trackWidth;
    m_nTrackBorder = trackBorder;
    m_crTrackBorder = trackBorderColor;
    m_nTrackBorderTransparency = trackBorderTransparency;
    m_bTrackFilled = trackFilled;
    m_crTrackFill = trackFillColor;
    m_nTrackFillTransparency = trackFillTransparency;
}

void CTextField::GetScrollBarValues(int* v) const
{
    COLORREF c3 = 0, c6 = 0, c10 = 0, c13 = 0;
    GetScrollBarSettings(v[0], v[1], c3, v[3], v[4], c6, v[6], v[7], v[8], c10, v[10], v[11], c13, v[13]);
    v[2] = static_cast<int>(c3);
    v[5] = static_cast<int>(c6);
    v[9] = static_cast<int>(c10);
    v[12] = static_cast<int>(c13);
}

void CTextField::SetScrollBarValues(const int* v)
{
    SetScrollBarSettings(v[0], v[1], static_cast<COLORREF>(v[2]), v[3], v[4], static_cast<COLORREF>(v[5]), v[6],
                         v[7], v[8], static_cast<COLORREF>(v[9]), v[10], v[11], static_cast<COLORREF>(v[12]),
                         v[13]);
}

void CTextField::GetFieldScrollSettings(int& v1, int& v2, int& v3, int& v4, int& v5, int& v6, int& v7, int& v8,
                                        int& v9, int& v10, int& v11, int& v12, int& v13, int& v14) const
{
    int v[14];
    GetScrollBarValues(v);
    int* out[14] = {&v1, &v2, &v3, &v4, &v5, &v6, &v7, &v8, &v9, &v10, &v11, &v12, &v13, &v14};
    for (int i = 0; i < 14; ++i)
        *out[i] = v[i];
}

void CTextField::SetFieldScrollSettings(int v1, int v2, int v3, int v4, int v5, int v6, int v7, int v8, int v9,
                                        int v10, int v11, int v12, int v13, int v14)
{
    const int v[14] = {v1, v2, v3, v4, v5, v6, v7, v8, v9, v10, v11, v12, v13, v14};
    SetScrollBarValues(v);
}

void CTextField::GetScrollBarSpecName(CString& text) const
{
    int v[14];
    GetScrollBarValues(v);
    bool bDefault = true;
    for (int i = 0; i < 14; ++i)
        bDefault = bDefault && v[i] == kDefaultScrollBar[i];
    text = bDefault ? AfxLoadStringOr(kIdsDefaultSpecs, "default specs")
                    : AfxLoadStringOr(kIdsCustomSpecs, "custom specs");
}

void CTextField::SetDefaultVariableName()
{
    m_strVariableName = m_strName + "var";
}

CString CTextField::BuildEmbeddedCharacters() const
{
    CString characters;
    QxBuildCharacterSet(m_nEmbedFlags, m_pFont ? m_pFont->GetCharSet() : m_nCharset, m_strOtherCharacters,
                        characters);
    return characters;
}

// ---------------------------------------------------------------------------
// Copies

void CTextField::CopyFieldSettingsTo(CTextField* t) const
{
    t->SetCharset(m_nCharset);
    t->SetReadOnly(m_bReadOnly);
    t->SetSelectable(m_bSelectable);
    t->SetBorder(m_bBorder);
    t->SetWordWrap(m_bWordWrap);
    t->SetMultiline(m_bMultiline);
    t->SetPassword(m_bPassword);
    t->SetScrollBar(m_bScrollBar);
    t->SetHtml(m_bHtml);
    t->SetItalic(m_bItalic);
    t->SetWeight(m_nWeight);
    int v[14];
    GetScrollBarValues(v);
    t->SetScrollBarValues(v);
    t->SetMaxLength(m_nExtra[0]);
    t->SetExtra2(m_nExtra[1]);
    t->SetExtra3(m_nExtra[2]);
    t->SetExtra4(m_nExtra[3]);
    t->SetEmbedFlags(m_nEmbedFlags);
    t->SetLeading(m_nFieldLeading);
    t->SetFontName(m_strFontName);
    t->SetSecondFontName(m_strSecondFontName);
    t->SetOtherCharacters(m_strOtherCharacters);
    t->SetSkin(m_strSkin);
}

void CTextField::CopyTo(CShapeParent* pTarget) const
{
    CShapeText::CopyTo(pTarget);
    auto* t = DYNAMIC_DOWNCAST(CTextField, pTarget);
    if (t == nullptr)
        return;
    // The variable name is never copied: it follows the target's own name.
    t->SetDefaultVariableName();
    CopyFieldSettingsTo(t);
}

CShapeParent* CTextField::Clone() const
{
    auto* pCopy = new CTextField;
    CShapeText::CopyTo(pCopy);
    CopyFieldSettingsTo(pCopy);
    pCopy->m_strVariableName.Empty();
    return pCopy;
}

CShapeParent* CTextField::CloneWithName(LPCTSTR name) const
{
    auto* pCopy = new CTextField;
    CString instanceName = name ? name : "";
    instanceName.Remove('\r');
    instanceName.Replace('\n', ' ');
    pCopy->m_strName = instanceName;
    CShapeText::CopyTo(pCopy);
    CopyFieldSettingsTo(pCopy);
    // The copy keeps the name it was given, whatever the text's copy did.
    pCopy->m_strName = instanceName;
    pCopy->SetDefaultVariableName();
    return pCopy;
}

CTweenShape* CTextField::CreateTween(CZivProjectFile* pDoc, int antiAlias, COLORREF background, ShapeByFrame* pStart,
                                     int tweenCount, ShapeByFrame* pEnd, int value)
{
    return new CTweenTextField(pDoc, antiAlias, background, pStart, tweenCount, pEnd, value);
}

CTweenShape* CTextField::CreateMaskTween(CZivProjectFile* pDoc, int antiAlias, ShapeByFrame* pStart, int tweenCount,
                                         ShapeByFrame* pEnd, int value)
{
    return new CTweenMaskTextField(pDoc, antiAlias, pStart, tweenCount, pEnd, value);
}

// ---------------------------------------------------------------------------
// The "$tfp$" record

int CTextField::SaveParent(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent)
{
    if (m_nValid != 1) {
        out.Context().WriteBugReport("bad CTextField pointer");
        return 0;
    }
    int fontIndex = -1;
    if (m_pFont) {
        if (const CZivProject* pProject = QxProjectOf(pDoc))
            fontIndex = bAllParent ? pProject->GetFontIndex(m_pFont) : pProject->GetCopiedFontIndex(m_pFont);
        if (fontIndex < 0) {
            out.Context().WriteBugReport(bAllParent
                                             ? "CTextField: bAllParent = TRUE, finding index for m_pFont, Index < 0"
                                             : "CTextField: bAllParent = FALSE, finding index for m_pFont, Index < 0");
            return 0;
        }
    }
    out.Line("$tfp$");
    if (!CShapeSymbol::SaveParent(out, pDoc, bAllParent))
        return 0;
    // The variable name is one line: its line breaks are left out.
    CString variableName = m_strVariableName;
    variableName.Replace("\r\r\n", "");
    variableName.Replace("\r\n", "");
    out.Item("$f$", fontIndex);
    out.Item("$ef$", m_nEmbedFlags);
    out.Item("$oc$", m_strOtherCharacters);
    out.Item("$le$", m_nFieldLeading);
    out.Item("$vn$", variableName);
    out.Item("$fn$", m_strFontName);
    out.Item("$fan$", m_strSecondFontName);
    out.Item("$cs$", static_cast<int>(m_nCharset));
    out.Item("$w$", m_nWeight);
    out.Item("$i$", m_bItalic);
    out.Item("$z$", m_nSize);
    out.Item("$al$", m_nAlignment);
    out.Item("$ro$", m_bReadOnly);
    out.Item("$xs$", m_bSelectable);
    out.Item("$br$", m_bBorder);
    out.Item("$ww$", m_bWordWrap);
    out.Item("$ml$", m_bMultiline);
    out.Item("$pw$", m_bPassword);
    out.Item("$htm$", m_bHtml);
    out.Item("$scb$", m_bScrollBar);
    out.Item("$bsf$", m_bSliderFilled);
    out.Item("$btf$", m_bTrackFilled);
    out.Item("$sbt$", m_nSliderBorderTransparency);
    out.Item("$sft$", m_nSliderFillTransparency);
    out.Item("$tbt$", m_nTrackBorderTransparency);
    out.Item("$tft$", m_nTrackFillTransparency);
    out.Item("$swd$", m_nSliderWidth);
    out.Item("$sb$", m_nSliderBorder);
    out.Item("$twd$", m_nTrackWidth);
    out.Item("$tb$", m_nTrackBorder);
    out.Item("$sbc$", m_crSliderBorder);
    out.Item("$sfc$", m_crSliderFill);
    out.Item("$tbc$", m_crTrackBorder);
    out.Item("$tfc$", m_crTrackFill);
    out.Item("$sk9$", m_strSkin);
    // The text, in the same form as a text's.
    if (!SaveTextLines(out))
        return 0;
    // The children: filters of both generations and the CSS3 effects, then
    // the motion path. A field has no other effects and no actions.
    const CTypedPtrArray<CObArray, CEffect*>* lists[] = {&m_Filters, &m_FiltersV10, &m_CssEffects};
    for (const auto* pList : lists) {
        for (int i = 0; i < pList->GetSize(); ++i) {
            CEffect* pEffect = pList->GetAt(i);
            if (!pEffect || !pEffect->Save(out, pDoc))
                return 0;
        }
    }
    if (m_pMotionPath && !m_pMotionPath->Save(out, pDoc))
        return 0;
    return out.Good() ? 1 : 0;
}

int CTextField::LoadParent(ZivInStream& in, CZivProjectFile* pDoc, char* line)
{
    if (!CShapeSymbol::LoadParent(in, pDoc, line))
        return 0;
    ZivRecordContext& ctx = in.Context();
    ctx.m_LoadingClass = "CTextField";
    const int version = ctx.m_FileVersion;
    auto readInt = [&](LPCTSTR tag, int& value) { return in.ReadIntItem(line, tag, nullptr, nullptr, value) != 0; };
    auto readText = [&](LPCTSTR tag, CString& value, bool bAsWritten = false) {
        if (!in.ExpectTag(line, tag))
            return false;
        value = bAsWritten ? in.ReadTextAsWritten(line) : in.ReadText(line);
        return !in.Failed();
    };

    if (version >= 60) {
        int index = -1;
        if (!readInt("$f$", index))
            return 0;
        if (index != -1) {
            // The position, with the reader's font base, must name a font
            // of the current movie.
            CZivMovie* pMovie = pDoc ? QxProjectOf(pDoc)->GetCurrentMovie() : nullptr;
            const long long at = static_cast<long long>(index) + (pDoc ? QxProjectOf(pDoc)->m_InsertOffsets[qxBaseFonts] : 0);
            CShapeFont* pFont = nullptr;
            if (index >= 0 && pMovie && at < pMovie->GetShapeFontCount())
                pFont = pMovie->GetShapeFont(static_cast<int>(at));
            if (pFont == nullptr) {
                ZivTagStreamError::BadValue("$f$", ctx.m_LoadingClass);
                return 0;
            }
            ReplaceFont(m_pFont, pFont);
        }
        if (!readInt("$ef$", m_nEmbedFlags) || !readText("$oc$", m_strOtherCharacters, true))
            return 0;
    }
    if (version >= 62 && !readInt("$le$", m_nFieldLeading))
        return 0;
    if (version < 52) {
        SetDefaultVariableName();
    } else {
        CString variableName;
        if (!readText("$vn$", variableName))
            return 0;
        if (version == 52)
            SetDefaultVariableName();
        else
            m_strVariableName = variableName;
    }
    if (!readText("$fn$", m_strFontName, true))
        return 0;
    if (version >= 86) {
        if (!readText("$fan$", m_strSecondFontName, true))
            return 0;
    } else {
        m_strSecondFontName = m_strFontName;
    }
    if (version >= 37) {
        int charset = 0;
        if (!readInt("$cs$", charset))
            return 0;
        m_nCharset = static_cast<BYTE>(charset);
    }
    if (!readInt("$w$", m_nWeight) || !readInt("$i$", m_bItalic) || !readInt("$z$", m_nSize)
        || !readInt("$al$", m_nAlignment) || !readInt("$ro$", m_bReadOnly))
        return 0;
    if (version >= 33 && !readInt("$xs$", m_bSelectable))
        return 0;
    if (!readInt("$br$", m_bBorder) || !readInt("$ww$", m_bWordWrap) || !readInt("$ml$", m_bMultiline)
        || !readInt("$pw$", m_bPassword))
        return 0;
    if (version >= 23 && !in.ReadIntItem(line, "$htm$", nullptr, nullptr, m_bHtml, 1))
        return 0;
    int colors[4] = {};
    if (!readInt("$scb$", m_bScrollBar) || !readInt("$bsf$", m_bSliderFilled) || !readInt("$btf$", m_bTrackFilled)
        || !readInt("$sbt$", m_nSliderBorderTransparency) || !readInt("$sft$", m_nSliderFillTransparency)
        || !readInt("$tbt$", m_nTrackBorderTransparency) || !readInt("$tft$", m_nTrackFillTransparency)
        || !readInt("$swd$", m_nSliderWidth) || !readInt("$sb$", m_nSliderBorder)
        || !readInt("$twd$", m_nTrackWidth) || !readInt("$tb$", m_nTrackBorder) || !readInt("$sbc$", colors[0])
        || !readInt("$sfc$", colors[1]) || !readInt("$tbc$", colors[2]) || !readInt("$tfc$", colors[3]))
        return 0;
    m_crSliderBorder = static_cast<COLORREF>(colors[0]);
    m_crSliderFill = static_cast<COLORREF>(colors[1]);
    m_crTrackBorder = static_cast<COLORREF>(colors[2]);
    m_crTrackFill = static_cast<COLORREF>(colors[3]);
    if (version >= 97 && !readText("$sk9$", m_strSkin))
        return 0;
    // Unlike a text's, the field's record has no long "$text$" tag.
    if (!LoadTextLines(in, line, 0))
        return 0;
    // The text, the characters to embed and the face names are in the code
    // page of the field's font.
    const int charSet = m_pFont ? m_pFont->GetCharSet() : m_nCharset;
    TakeTextFromCodePage(charSet);
    m_strOtherCharacters = ZivTextFromCodePage(m_strOtherCharacters, charSet);
    m_strFontName = ZivTextFromCodePage(m_strFontName, charSet);
    m_strSecondFontName = ZivTextFromCodePage(m_strSecondFontName, charSet);
    return 1;
}
