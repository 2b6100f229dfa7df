// The component base. Topics: construction and the attached clip, version
// changes, the record, copies, the style script and the colour texts, and
// the size limits of the skin.
#include "components/ShapeComponent.h"

#include "actions/Action.h"
#include "common/Globals.h"
#include "common/RunReport.h"
#include "components/AS3ComponentSkin.h"
#include "components/ComponentClips.h"
#include "components/ComponentContent.h"
#include "effects/Parameter.h"
#include "file/ZivTagStream.h"
#include "model/KeyFrame.h"
#include "model/MotionPath.h"
#include "model/MovieHolder.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>

IMPLEMENT_DYNAMIC(CShapeComponent, CShapeSprite)

namespace {

COLORREF Grey(int n)
{
    return RGB(n, n, n);
}

} // namespace

// ---------------------------------------------------------------------------
// Construction and the attached clip

CShapeComponent::CShapeComponent()
    : m_ArrowColor(Grey(240)), m_BackgroundColor(Grey(255)), m_BorderColor(Grey(0)), m_CheckColor(Grey(128)),
      m_FaceColor(Grey(128)), m_ScrollBarColor(Grey(176)), m_ScrollTrackColor(Grey(216)),
      m_SelectionColor(Grey(96)), m_TextColor(Grey(0)), m_TextSelectedColor(Grey(255))
{
}

void CShapeComponent::SetKindNames(LPCTSTR as2Clip, LPCTSTR as3Class, LPCTSTR skinComponent, BOOL bShowsText)
{
    m_AS2ClipName = as2Clip;
    m_AS3ClassName = as3Class;
    m_SkinComponentName = skinComponent;
    if (bShowsText) {
        m_FontName = "Arial";
        m_FontAlias = "Arial";
    }
}

void CShapeComponent::SetAttachColors()
{
    m_ArrowColor = RGB(158, 135, 109);
    m_ScrollTrackColor = RGB(158, 135, 109);
    m_BackgroundColor = RGB(193, 184, 163);
    m_FaceColor = RGB(230, 216, 184);
    m_ScrollBarColor = RGB(230, 216, 184);
}

void CShapeComponent::ReleaseClip()
{
    if (!m_pClipHolder)
        return;
    m_pClipHolder->Release();
    if (m_pClipHolder->IsInUse() <= 0)
        delete m_pClipHolder;
    m_pClipHolder = nullptr;
}

CZivMovie* CShapeComponent::FindComponentClip(CZivProjectFile* pDoc, const CString& name, BOOL bClassName)
{
    if (!pDoc || name.IsEmpty())
        return nullptr;
    for (int i = 0; i < QxProjectOf(pDoc)->GetLibMovieClipCount(); ++i) {
        CZivMovie* pClip = QxProjectOf(pDoc)->GetLibMovieClip(i);
        if (!pClip || !pClip->m_bComponentMovie)
            continue;
        if ((bClassName ? pClip->m_ClassName : pClip->m_LinkageName) == name)
            return pClip;
    }
    return nullptr;
}

CZivMovieHolder* CShapeComponent::NewClassTimeline(CZivProjectFile* pDoc, const CString& className)
{
    // Held until its holder has it (a holder whose movie has no user
    // deletes it).
    auto pHeld = std::make_unique<CZivMovie>();
    CZivMovie* pMovie = pHeld.get();
    pMovie->SetDocument(QxProjectOf(pDoc));
    pMovie->m_bMainMovie = 0;
    pMovie->m_bComponentMovie = 1;
    pMovie->m_ClassName = className;
    pMovie->AppendNewKeyFrame();
    if (pDoc)
        pMovie->m_nMovieNumber = QxProjectOf(pDoc)->NextMovieNumber();
    auto* pHolder = new CZivMovieHolder(pMovie);
    pHeld.release();
    pHolder->AddRef();
    pHolder->m_bComponent = 1;
    pHolder->SetParentHolder(pDoc ? QxProjectOf(pDoc)->GetCurrentMovieHolder() : nullptr);
    return pHolder;
}

BOOL CShapeComponent::AttachComponentClip(CZivProjectFile* pDoc, BOOL bSetDefaults)
{
    if (pDoc && QxProjectOf(pDoc)->IsAS3())
        return AttachVersion9Clip(pDoc, bSetDefaults);
    return AttachVersion8Clip(pDoc, bSetDefaults);
}

BOOL CShapeComponent::AttachVersion8Clip(CZivProjectFile* pDoc, BOOL bSetDefaults)
{
    m_ComponentVersion = kComponentVersion8;
    if (bSetDefaults)
        SetAttachColors();
    // The version-8 clips are read with the ActionScript 1/2 linkage names,
    // whatever the movie's version is now.
    CZivMovie* pClip = FindComponentClip(pDoc, m_AS2ClipName, FALSE);
    if (!pClip) {
        QxRunReport().Tell("AttachZC8: can't attach to component movie clip", MB_OK, ReportSeverity::kError, m_AS2ClipName);
        return FALSE;
    }
    // An attach again lets go of the former clip first.
    ReleaseClip();
    CShapeSprite::InitMovie(pClip, QxProjectOf(pDoc)->GetCurrentMovieHolder());
    return TRUE;
}

BOOL CShapeComponent::AttachVersion9Clip(CZivProjectFile* pDoc, BOOL bSetDefaults)
{
    m_ComponentVersion = kComponentVersion9;
    if (bSetDefaults)
        SetAttachColors();
    // The class clip only proves that the class is known; the component
    // gets a timeline of its own of that class. The class clips join the
    // library with the first component that needs them.
    if (pDoc)
        QxCreateAS3ComponentClips(*pDoc);
    if (!FindComponentClip(pDoc, m_AS3ClassName, TRUE)) {
        QxRunReport().Tell("ZC9: can't find AS3 component movie clip", MB_OK, ReportSeverity::kError, m_AS3ClassName);
        return FALSE;
    }
    ReleaseClip();
    m_pClipHolder = NewClassTimeline(pDoc, m_AS3ClassName);
    return TRUE;
}

void CShapeComponent::ConvertComponentVersion(CZivProjectFile* pDoc, int target)
{
    switch (target) {
    case 9:
        // Version 9 keeps no ActionScript 1/2 handler.
        DeleteActions();
        if (m_ComponentVersion == kComponentVersion6) {
            AttachVersion9Clip(pDoc, TRUE);
        } else if (m_ComponentVersion == kComponentVersion8) {
            BeforeLeaveVersion8();
            ReleaseClip();
            AttachVersion9Clip(pDoc, TRUE);
        }
        break;
    case 8:
        if (m_ComponentVersion == kComponentVersion8)
            break;
        if (m_ComponentVersion == kComponentVersion9) {
            BeforeLeaveVersion9();
            ReleaseClip();
        }
        // Without its ready-made clip the component could not be exported
        // nor read back at version 8: it keeps the program's own classes.
        if (!AttachVersion8Clip(pDoc, TRUE)) {
            m_ComponentVersion = kComponentVersion6;
            break;
        }
        OnAttachedVersion8();
        break;
    case 6:
        if (m_ComponentVersion != kComponentVersion6) {
            m_ComponentVersion = kComponentVersion6;
            ReleaseClip();
        }
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------
// The record

BOOL CShapeComponent::BeginKindRecord(ZivOutStream& out, LPCTSTR tag, LPCTSTR className) const
{
    if (m_nValid != 1) {
        out.Context().WriteBugReport(CString("bad ") + className + " pointer");
        return FALSE;
    }
    out.Line(tag);
    return TRUE;
}

BOOL CShapeComponent::ReadFlag(ZivInStream& in, char* line, LPCTSTR tag, int& value)
{
    return in.ReadIntItem(line, tag, nullptr, nullptr, value, 1);
}

int CShapeComponent::SaveParent(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent)
{
    if (m_nValid != 1) {
        out.Context().WriteBugReport("bad CShapeComponent pointer");
        return 0;
    }
    if (!CShapeParent::SaveParent(out, pDoc, bAllParent))
        return 0;
    out.Item("$fn$", m_FontName);
    out.Item("$fan$", m_FontAlias);
    out.Item("$cs$", static_cast<int>(m_CharSet));
    out.Item("$w$", m_FontWeight);
    out.Item("$z$", m_FontSize);
    // One line; a text with line breaks or of any length goes escaped, so
    // that it reads back whole.
    out.Item("$tx$", m_Text);
    out.Item("$grk$", m_Gradient);
    out.Item("$lik$", m_Liquid);
    out.Item("$shk$", m_Shaded);
    const COLORREF colors[] = {m_ArrowColor,     m_BackgroundColor,  m_BorderColor, m_CheckColor,
                               m_FaceColor,      m_ScrollBarColor,   m_ScrollTrackColor,
                               m_SelectionColor, m_TextColor,        m_TextSelectedColor};
    const char* const tags[] = {"$ark$", "$bgk$", "$brk$", "$chk$", "$fak$",
                                "$sbk$", "$stk$", "$sek$", "$tck$", "$tsk$"};
    for (int i = 0; i < 10; ++i)
        out.Item(tags[i], colors[i]);
    out.Item("$cv$", m_ComponentVersion);
    out.Item("$bth$", m_BevelThickness);
    out.Item("$ban$", m_BevelAngle);
    out.Item("$bo$", m_Border);
    out.Item("$ds$", m_DropShadow);
    out.Item("$sk9$", m_AS3SkinName);
    // The child records: no end tag, the reader gives what follows to the
    // component.
    if (!SaveActionRecords(out, pDoc))
        return 0;
    if (m_pMotionPath && !m_pMotionPath->Save(out, pDoc))
        return 0;
    for (int i = 0; i < m_Parameters.GetSize(); ++i) {
        CParameter* pParameter = m_Parameters.GetAt(i);
        if (!pParameter || !pParameter->Save(out))
            return 0;
    }
    const CTypedPtrArray<CObArray, CEffect*>* lists[] = {&m_Filters, &m_FiltersV10, &m_CssEffects};
    for (const auto* pList : lists) {
        for (int i = 0; i < pList->GetSize(); ++i) {
            CEffect* pEffect = pList->GetAt(i);
            if (!pEffect || !pEffect->Save(out, pDoc))
                return 0;
        }
    }
    return out.Good() ? 1 : 0;
}

int CShapeComponent::LoadParent(ZivInStream& in, CZivProjectFile* pDoc, char* line)
{
    if (!CShapeParent::LoadParent(in, pDoc, line))
        return 0;
    ZivRecordContext& ctx = in.Context();
    const int version = ctx.m_FileVersion;
    ctx.m_LoadingClass = "CShapeComponent";
    if (!in.ExpectTag(line, "$fn$"))
        return 0;
    m_FontName = in.ReadText(line);
    if (version >= 86) {
        if (!in.ExpectTag(line, "$fan$"))
            return 0;
        m_FontAlias = in.ReadText(line);
    } else {
        m_FontAlias = m_FontName;
    }
    int charSet = 0;
    if (!in.ReadIntItem(line, "$cs$", nullptr, nullptr, charSet)
        || !in.ReadIntItem(line, "$w$", nullptr, nullptr, m_FontWeight)
        || !in.ReadIntItem(line, "$z$", nullptr, nullptr, m_FontSize))
        return 0;
    m_CharSet = static_cast<BYTE>(charSet);
    in.ReadLine(line);
    if (std::strcmp(line, "$tx$") == 0) {
        m_Text = in.ReadText(line);
    } else if (std::strcmp(line, "$txm$") == 0) {
        // Lines up to "$txe$" (or the end), joined with CR LF.
        std::string text, each;
        bool bFirst = true;
        while (in.ReadWholeLine(each)) {
            if (each == "$txe$")
                break;
            each.erase(std::remove(each.begin(), each.end(), '\r'), each.end());
            if (!bFirst)
                text += kComponentLineEnd;
            text += each;
            bFirst = false;
        }
        m_Text = ZivTextFromCodePage(CString(text.c_str()), 0);
    } else {
        ZivTagStreamError::ExpectedTag("$tx$ or $txm$", "ShapeText");
        return 0;
    }
    ctx.m_LoadingClass = "CShapeComponent";
    if (!ReadFlag(in, line, "$grk$", m_Gradient) || !ReadFlag(in, line, "$lik$", m_Liquid)
        || !ReadFlag(in, line, "$shk$", m_Shaded))
        return 0;
    COLORREF* colors[] = {&m_ArrowColor,     &m_BackgroundColor,  &m_BorderColor, &m_CheckColor,
                          &m_FaceColor,      &m_ScrollBarColor,   &m_ScrollTrackColor,
                          &m_SelectionColor, &m_TextColor,        &m_TextSelectedColor};
    const char* const tags[] = {"$ark$", "$bgk$", "$brk$", "$chk$", "$fak$",
                                "$sbk$", "$stk$", "$sek$", "$tck$", "$tsk$"};
    for (int i = 0; i < 10; ++i) {
        int value = 0;
        if (!in.ReadIntItem(line, tags[i], nullptr, nullptr, value))
            return 0;
        *colors[i] = static_cast<COLORREF>(value);
    }
    if (version >= 64) {
        if (!in.ReadIntItem(line, "$cv$", nullptr, nullptr, m_ComponentVersion)
            || !in.ReadIntItem(line, "$bth$", nullptr, nullptr, m_BevelThickness)
            || !in.ReadIntItem(line, "$ban$", nullptr, nullptr, m_BevelAngle))
            return 0;
    } else {
        m_ComponentVersion = kComponentVersion6;
    }
    if (version >= 76) {
        if (!ReadFlag(in, line, "$bo$", m_Border) || !in.ReadIntItem(line, "$ds$", nullptr, nullptr, m_DropShadow))
            return 0;
    }
    if (version >= 97) {
        if (!in.ExpectTag(line, "$sk9$"))
            return 0;
        m_AS3SkinName = in.ReadText(line);
    }
    // A version outside the three would attach nothing and export nothing.
    if (m_ComponentVersion < kComponentVersion6 || m_ComponentVersion > kComponentVersion9) {
        ZivTagStreamError::BadValue("$cv$", "CShapeComponent");
        return 0;
    }
    return in.Failed() ? 0 : 1;
}

// ---------------------------------------------------------------------------
// Copies

CShapeParent* CShapeComponent::Clone() const
{
    CShapeComponent* p = NewOfKind();
    if (p)
        CopyTo(p);
    return p;
}

void CShapeComponent::CopyTo(CShapeParent* pTarget) const
{
    CShapeSymbol::CopyTo(pTarget);
    auto* pCopy = dynamic_cast<CShapeComponent*>(pTarget);
    if (!pCopy || pCopy == this)
        return;
    if (IsVersion9()) {
        // A version-9 copy owns a timeline of its own of the same class.
        CZivMovie* pMovie = GetClipMovie();
        CZivProjectFile* pDoc = pMovie ? QxProjectFileOf(pMovie->GetDocument()) : QxProjectFileOf(QxGetProject());
        pCopy->ReleaseClip();
        pCopy->m_pClipHolder = NewClassTimeline(pDoc, m_AS3ClassName);
    } else {
        pCopy->ShareHolder(m_pClipHolder);
    }
    CopySettingsTo(*pCopy);
    pCopy->m_strDocumentation = m_strDocumentation;
    pCopy->m_bKp = m_bKp;
    pCopy->SetComponentVersion(m_ComponentVersion);
    pCopy->SetAS2ClipName(m_AS2ClipName);
    pCopy->SetAS3ClassName(m_AS3ClassName);
    pCopy->SetSkinComponentName(m_SkinComponentName);
    for (int i = 0; i < m_Parameters.GetSize(); ++i) {
        if (CParameter* pParameter = m_Parameters.GetAt(i)) {
            if (CParameter* pClone = pParameter->Clone())
                pCopy->AddParameter(pClone);
        }
    }
}

void CShapeComponent::CopySettingsTo(CShapeComponent& target) const
{
    target.SetCharSet(m_CharSet);
    target.SetFontWeight(m_FontWeight);
    target.SetFontSize(m_FontSize);
    target.SetFontName(m_FontName);
    target.SetFontAlias(m_FontAlias);
    target.SetText(m_Text);
    target.SetGradient(m_Gradient);
    target.SetLiquid(m_Liquid);
    target.SetShaded(m_Shaded);
    target.SetArrowColor(m_ArrowColor);
    target.SetBackgroundColor(m_BackgroundColor);
    target.SetBorderColor(m_BorderColor);
    target.SetCheckColor(m_CheckColor);
    target.SetFaceColor(m_FaceColor);
    target.SetScrollBarColor(m_ScrollBarColor);
    target.SetScrollTrackColor(m_ScrollTrackColor);
    target.SetSelectionColor(m_SelectionColor);
    target.SetTextColor(m_TextColor);
    target.SetTextSelectedColor(m_TextSelectedColor);
    target.SetBorder(m_Border);
    target.SetDropShadow(m_DropShadow);
    target.SetBevelThickness(m_BevelThickness);
    target.SetBevelAngle(m_BevelAngle);
    target.SetAS3SkinName(m_AS3SkinName);
}

namespace {

// The records of the definition's actions, one after the other.
CString ActionRecords(const CShapeParent& definition)
{
    std::ostringstream text;
    ZivRecordContext context;
    ZivOutStream out(text, context);
    for (int i = 0; i < definition.GetActionCount(); ++i)
        if (CAction* pAction = definition.GetAction(i))
            pAction->Save(out, nullptr);
    return CString(text.str().c_str());
}

} // namespace

CObject* CShapeComponent::CopySettings() const
{
    CShapeComponent* pValues = NewOfKind();
    if (!pValues)
        return nullptr;
    CopySettingsTo(*pValues);
    // The version and one more use of the clip that goes with it, so that
    // the clip outlives a change of version for as long as an undo step
    // can give it back.
    pValues->SetComponentVersion(m_ComponentVersion);
    pValues->ShareHolder(m_pClipHolder);
    for (int i = 0; i < GetActionCount(); ++i)
        if (const CAction* pAction = GetAction(i))
            pValues->AddAction(pAction->Clone());
    // The record tells two copies apart: the kind's record of the values,
    // whose child records are the actions.
    auto* pCopy = new CComponentContent;
    pCopy->AddEntry(pValues, [](CShapeComponent& values, ZivOutStream& out) { values.SaveParent(out, nullptr, TRUE); });
    pCopy->Finish();
    return pCopy;
}

void CShapeComponent::RestoreSettings(const CObject* pSettings)
{
    const auto* pCopy = dynamic_cast<const CComponentContent*>(pSettings);
    const auto* pValues = pCopy ? dynamic_cast<const CShapeComponent*>(pCopy->GetEntry(0)) : nullptr;
    if (!pValues)
        return;
    pValues->CopySettingsTo(*this);
    SetComponentVersion(pValues->m_ComponentVersion);
    ShareHolder(pValues->m_pClipHolder);
    // Actions that are the same stay the same objects.
    if (ActionRecords(*this) == ActionRecords(*pValues))
        return;
    DeleteActions();
    for (int i = 0; i < pValues->GetActionCount(); ++i)
        if (const CAction* pAction = pValues->GetAction(i))
            AddAction(pAction->Clone());
}

// ---------------------------------------------------------------------------
// Code

void CShapeComponent::GetEscapedText(CString& text) const
{
    text = GetEscapedText();
}

CString CShapeComponent::GetEscapedText() const
{
    CString text = m_Text;
    text.Replace("\\", "\\\\");
    text.Replace("\"", "\\\"");
    return text;
}

void CShapeComponent::ColorToScriptHex(COLORREF color, CString& out)
{
    out.Format("0x%02x%02x%02x", GetRValue(color), GetGValue(color), GetBValue(color));
}

void CShapeComponent::ColorToScriptHexAlpha(COLORREF color, int transparency, CString& out)
{
    const int alpha = std::clamp(255 - transparency, 0, 255);
    out.Format("0x%02x%02x%02x%02x", alpha, GetRValue(color), GetGValue(color), GetBValue(color));
}

CString CShapeComponent::ScriptHex(COLORREF color)
{
    CString text;
    ColorToScriptHex(color, text);
    return text;
}

BOOL CShapeComponent::GetHandlerScript(CString& script) const
{
    script.Empty();
    if (GetActionCount() < 1)
        return FALSE;
    const CAction* pAction = GetAction(0);
    if (!pAction || pAction->HasErrors())
        return FALSE;
    pAction->GetScriptText(script);
    return script.IsEmpty() ? FALSE : TRUE;
}

void CShapeComponent::WriteColorArray(CString& text, LPCTSTR prefix, std::initializer_list<COLORREF> colors)
{
    text += prefix;
    text += "[";
    bool bFirst = true;
    for (COLORREF color : colors) {
        if (!bFirst)
            text += ",";
        text += ScriptHex(color);
        bFirst = false;
    }
    text += CString("];") + kComponentLineEnd;
}

void CShapeComponent::WriteBevelArray(CString& text, LPCTSTR prefix) const
{
    CString line;
    line.Format("%s[%d,%d];", prefix, m_BevelThickness, m_BevelAngle);
    text += line + kComponentLineEnd;
}

void CShapeComponent::WriteExtraLine(CString& text, const CString& extra)
{
    if (!extra.IsEmpty())
        text += extra + " " + kComponentLineEnd;
}

void CShapeComponent::WriteSetSize(CString& text, int width, int height)
{
    CString line;
    line.Format("setSize(%d,%d); ", width, height);
    text += line + kComponentLineEnd;
}

void CShapeComponent::BeginClipEvents(CString& text, int width, int height)
{
    CString line;
    text = CString("onClipEvent(construct){") + kComponentLineEnd;
    line.Format("width = %d;", width);
    text += line + kComponentLineEnd;
    line.Format("height = %d;", height);
    text += line + kComponentLineEnd;
}

CString CShapeComponent::TextFormatText() const
{
    CString font = m_FontAlias;
    font.Replace("\\", "\\\\");
    font.Replace("\"", "\\\"");
    CString text;
    text.Format("new TextFormat(\"%s\",%d,%s,%d,%d)", static_cast<LPCTSTR>(font), m_FontSize,
                static_cast<LPCTSTR>(ScriptHex(m_TextColor)), m_FontWeight == 700 ? 1 : 0, GetItalic() ? 1 : 0);
    return text;
}

void CShapeComponent::WriteHandler(CString& text, LPCTSTR event, LPCTSTR args) const
{
    CString script;
    if (!GetHandlerScript(script))
        return;
    text += CString(event) + " = function" + args + " {" + kComponentLineEnd + script + "}" + kComponentLineEnd;
}

void CShapeComponent::WriteStyleScript(CString& text) const
{
    if (IsVersion8())
        return;
    auto flag = [](int value) { return value ? "true" : "false"; };
    text += CString("myStyle.gradient = ") + flag(m_Gradient) + ";" + kComponentLineEnd;
    text += CString("myStyle.liquid = ") + flag(m_Liquid) + ";" + kComponentLineEnd;
    text += CString("myStyle.shaded = ") + flag(m_Shaded) + ";" + kComponentLineEnd;
    const struct { const char* name; COLORREF color; } colors[] = {
        {"arrow", m_ArrowColor},         {"background", m_BackgroundColor}, {"border", m_BorderColor},
        {"check", m_CheckColor},         {"face", m_FaceColor},             {"scrollBar", m_ScrollBarColor},
        {"scrollTrack", m_ScrollTrackColor}, {"selection", m_SelectionColor}, {"textColor", m_TextColor},
        {"textSelected", m_TextSelectedColor},
    };
    for (const auto& c : colors)
        text += CString("myStyle.") + c.name + " = " + ScriptHex(c.color) + ";" + kComponentLineEnd;
    if (!m_FontAlias.IsEmpty()) {
        // The face goes into a double-quoted script string.
        CString alias = m_FontAlias;
        alias.Replace("\\", "\\\\");
        alias.Replace("\"", "\\\"");
        text += CString("myStyle.textFont = \"") + alias + "\";" + kComponentLineEnd;
        CString size;
        size.Format("myStyle.textSize = %d;", m_FontSize);
        text += size + kComponentLineEnd;
    }
}

// ---------------------------------------------------------------------------
// Size limits of the skin

void CShapeComponent::ClampToSkinSize(CZivProjectFile* pDoc, float& width, float& height) const
{
    const CAS3ComponentSkin* pSkin = pDoc ? QxProjectOf(pDoc)->FindAS3ComponentSkin(m_AS3SkinName) : nullptr;
    const CAS3ComponentInfo* pInfo = pSkin ? pSkin->FindComponentInfo(m_SkinComponentName) : nullptr;
    if (!pInfo || !pInfo->m_bSizeLimits)
        return;
    // A horizontal slider is the vertical form turned: the width limits
    // apply to its height and the height limits to its width.
    const BOOL bTurned = IsSlider() && IsHorizontal();
    float& across = bTurned ? height : width;
    float& along = bTurned ? width : height;
    auto clamp = [](float& value, int least, int most) {
        if (value < static_cast<float>(least))
            value = static_cast<float>(least);
        else if (value > static_cast<float>(most))
            value = static_cast<float>(most);
    };
    clamp(across, pInfo->m_nMinWidth, pInfo->m_nMaxWidth);
    clamp(along, pInfo->m_nMinHeight, pInfo->m_nMaxHeight);
}
