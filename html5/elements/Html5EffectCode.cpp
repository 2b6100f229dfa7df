/*
 * Turns the effects, actions and slide transitions of a movie's used definitions into style rules
 * and script text on the writer's stream. NumberHtml5Animations comes first: the rule and
 * Textillate writers address their targets by the m_AnimIndex it sets and pass over definitions
 * with a negative one. Style sheet names gather through AddOnce in lists the caller hands in, so
 * several calls can share one list. Action functions and transition classes leave their generated
 * names behind in the action or slide, numbered from counters that are passed by reference and run
 * on between calls.
 */
#include "html5/elements/Html5EffectCode.h"

#include "common/Numbers.h"
#include "common/RunReport.h"
#include "actions/Action.h"
#include "components/SlidePage.h"
#include "components/SlideShow.h"
#include "effects/described/CodeTemplates.h"
#include "effects/described/CssEffects.h"
#include "html5/elements/Html5Placement.h"
#include "model/KeyFrame.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"
#include "model/ZivMovie.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <typeinfo>

namespace
{
void AddOnce(CStringArray& list, const CString& name)
{
    if (name.IsEmpty())
        return;
    for (int i = 0; i < list.GetSize(); ++i)
        if (list[i] == name)
            return;
    list.Add(name);
}

// The lines an effect wrote with bare line feeds, as the page's lines.
CString WithPageLineEnds(const std::string& text)
{
    CString lines(text.c_str());
    // Folding existing pairs to a bare feed first keeps them from growing a second carriage
    // return: "a\r\nb\n" becomes "a\nb\n" and then "a\r\nb\r\n".
    lines.Replace("\r\n", "\n");
    lines.Replace("\n", "\r\n");
    return lines;
}

// The definition's first Textillate effect, or none.
CTextillateEffect* FirstTextillate(const CShapeParent& def)
{
    for (int i = 0; i < def.GetTextillateEffectCount(); ++i)
        if (auto* pEffect = dynamic_cast<CTextillateEffect*>(def.GetTextillateEffect(i)))
            return pEffect;
    return nullptr;
}

CString WithoutScriptEnd(const CString& script);

// A transition's code for the class's own object, as the page's script
// holds it; FALSE when its template cannot give it.
BOOL TransitionCode(CTransitionHtml5Parameters& transition, CString& code)
{
    std::ostringstream text;
    // Writing the code against "this" rather than a class name lets WriteHtml5TransitionClasses
    // compare two results as plain text.
    if (!transition.WriteHtml5Code(text, "this"))
        return FALSE;
    code = WithoutScriptEnd(CString(text.str().c_str()));
    return TRUE;
}

// The class name a transition's template gives: the letters and digits of
// its file title, after a letter.
CString Html5ClassBaseName(const CTransitionHtml5Parameters& transition)
{
    CString name;
    const CString& title = transition.GetName();
    for (int i = 0; i < title.GetLength(); ++i)
        if (std::isalnum(static_cast<unsigned char>(title[i])))
            name += title[i];
    // A script identifier cannot start with a digit, and a title made only of signs leaves
    // nothing: "3D Flip" gives "3DFlip" and then "Transition3DFlip", while "Wipe-Left" gives just
    // "WipeLeft".
    if (name.IsEmpty() || !std::isalpha(static_cast<unsigned char>(name[0])))
        name = "Transition" + name;
    return name;
}

// A script copied into a page's script element ends that element at a
// "</script": the copy writes "<\/script", the same in every place of a
// script where the text can stand.
CString WithoutScriptEnd(const CString& script)
{
    CString text = script;
    // The search runs on a lower-case copy to find the end tag in any letter case. Both strings
    // get the backslash at the same place, so that an index found in one stays good in the other.
    // With "a</Script", at is 1 and the result is "a<\/Script".
    CString lower = script;
    lower.MakeLower();
    for (int at = lower.Find("</script"); at >= 0; at = lower.Find("</script", at + 1))
    {
        text = text.Left(at + 1) + "\\" + text.Mid(at + 1);
        lower = lower.Left(at + 1) + "\\" + lower.Mid(at + 1);
    }
    return text;
}
}

void QxCollectTextillateCssFiles(const CShapeParent& def, CStringArray& cssList)
{
    for (int i = 0; i < def.GetTextillateEffectCount(); ++i)
    {
        const auto* pEffect = dynamic_cast<const CTextillateEffect*>(def.GetTextillateEffect(i));
        if (!pEffect || !pEffect->IsTextillateEffect())
            continue;
        if (pEffect->GetInEffect())
            AddOnce(cssList, pEffect->GetInEffect()->GetLibrary());
        if (pEffect->GetOutEffect())
            AddOnce(cssList, pEffect->GetOutEffect()->GetLibrary());
    }
}

void CHtml5EffectCode::ForEachUsed(const std::function<void(CShapeParent&)>& visit,
                                   const std::function<bool(const CShapeParent&)>& wanted)
{
    // The test first: whether a definition is used is a walk of the key
    // frames, asked only of those the visit has something to do with.
    for (int i = 0; i < m_movie.GetShapeParentCount(); ++i)
        if (CShapeParent* pDef = m_movie.GetShapeParent(i);
            pDef && (!wanted || wanted(*pDef)) && !pDef->IsUnusedInMovie(&m_movie))
            visit(*pDef);
}

void CHtml5EffectCode::NumberHtml5Animations(int& counter)
{
    ForEachUsed([&](CShapeParent& def) {
        // CSS3 and Textillate effects share one number series, and a definition with both takes
        // one number. From a counter of 5, three definitions with a CSS3 effect, with neither and
        // with a Textillate effect get 5, -1 and 6, leaving counter at 7.
        def.m_AnimIndex = def.HasCssEffectFlag() || def.HasTextillateFlag() ? counter++ : -1;
    });
}

BOOL CHtml5EffectCode::AnyUsed(BOOL (CShapeParent::*test)() const)
{
    // The flag first: whether a definition is used is a walk of the key
    // frames, asked only of those that carry the effect.
    for (int i = 0; i < m_movie.GetShapeParentCount(); ++i)
        if (CShapeParent* pDef = m_movie.GetShapeParent(i); pDef && (pDef->*test)() && !pDef->IsUnusedInMovie(&m_movie))
            return TRUE;
    return FALSE;
}

BOOL CHtml5EffectCode::HasHtml5Css3Effect()
{
    return AnyUsed(&CShapeParent::HasCssEffectFlag);
}

BOOL CHtml5EffectCode::HasHtml5TextillateEffect()
{
    return AnyUsed(&CShapeParent::HasTextillateFlag);
}

// Needs NumberHtml5Animations to have run, since the rule's class name is built from m_AnimIndex.
// Only an effect whose text can be written adds its part and its style sheet here;
// CollectHtml5CssFiles adds the sheet without that test.
void CHtml5EffectCode::WriteHtml5CssRules(CStringArray& cssList)
{
    ForEachUsed(
        [&](CShapeParent& def) {
            CString declaration;
            for (int i = 0; i < def.GetCssEffectCount(); ++i)
            {
                auto* pEffect = dynamic_cast<CCSSEffectParameters*>(def.GetCssEffect(i));
                if (!pEffect || !pEffect->IsCssEffect())
                    continue;
                CString value;
                if (!pEffect->WriteHtml5Text(value))
                    continue;
                // The effects of a definition go into one comma-separated value, because a second
                // animation declaration in the same rule would replace the first.
                if (!declaration.IsEmpty())
                    declaration += ", ";
                declaration += value;
                AddOnce(cssList, pEffect->GetLibrary());
            }
            m_out.WriteLine(".anim" + IntToString(def.m_AnimIndex) + " {");
            m_out.WriteLine("  -webkit-animation: " + declaration + ";");
            m_out.WriteLine("  animation: " + declaration + ";");
            m_out.WriteLine("}");
        },
        [](const CShapeParent& def) { return def.HasCssEffectFlag() && def.m_AnimIndex >= 0; });
}

void CHtml5EffectCode::CollectTextillateCssFiles(CStringArray& cssList)
{
    ForEachUsed([&](CShapeParent& def) { QxCollectTextillateCssFiles(def, cssList); },
                [](const CShapeParent& def) { return def.HasTextillateFlag() != 0; });
}

void CHtml5EffectCode::CollectHtml5CssFiles(CStringArray& cssList)
{
    ForEachUsed(
        [&](CShapeParent& def) {
            for (int i = 0; i < def.GetCssEffectCount(); ++i)
                if (const auto* pEffect = dynamic_cast<const CCSSEffectParameters*>(def.GetCssEffect(i)))
                    AddOnce(cssList, pEffect->GetLibrary());
        },
        [](const CShapeParent& def) { return def.HasCssEffectFlag() != 0; });
    CollectTextillateCssFiles(cssList);
}

// Only the first Textillate effect of a text gives a call, even if the text holds more. The script
// is built in a buffer, so nothing reaches the stream when it cannot be written.
void CHtml5EffectCode::WriteHtml5TextillateCalls()
{
    ForEachUsed(
        [&](CShapeParent& def) {
            if (const CTextillateEffect* pEffect = FirstTextillate(def))
            {
                std::ostringstream code;
                if (pEffect->WriteTextillateScript("anim" + IntToString(def.m_AnimIndex), code))
                    m_out.Write(WithPageLineEnds(code.str()));
            }
        },
        [](const CShapeParent& def) { return def.IsText() && def.HasTextillateFlag() && def.m_AnimIndex >= 0; });
}

// Follows the scene's appearances instead of the movie's used definitions and asks the effect for
// its page form. The call is still addressed by the definition's number, not by the appearance.
void CHtml5EffectCode::WriteHtml5TextillatePageCalls(CScene* pScene)
{
    QxForEachHtml5Appearance(
        m_project, m_movie, pScene,
        [](CShapeParent& def) { return def.IsText() && def.HasTextillateFlag() && def.m_AnimIndex >= 0; },
        [&](CShapeParent& def, ShapeByFrame&) {
            if (const CTextillateEffect* pEffect = FirstTextillate(def))
            {
                std::ostringstream code;
                if (pEffect->WriteTextillatePageScript("anim" + IntToString(def.m_AnimIndex), code))
                    m_out.Write(WithPageLineEnds(code.str()));
            }
        });
}

void CHtml5EffectCode::WriteHtml5ActionFunctions(int& counter)
{
    ForEachUsed(
        [&](CShapeParent& def) {
            for (int i = 0; i < def.GetActionCount(); ++i)
                if (CAction* pAction = def.GetAction(i); pAction && pAction->IsHtml5Script())
                    WriteHtml5ActionFunction(counter, *pAction);
        },
        [](const CShapeParent& def) { return def.IsButton() && def.GetActionCount() > 0; });
    for (int k = 0; k < m_movie.GetKeyFrameCount(); ++k)
    {
        const CKeyFrame* pFrame = m_movie.GetKeyFrame(k);
        for (int i = 0; pFrame && i < pFrame->GetActionCount(); ++i)
            if (CAction* pAction = pFrame->GetAction(i); pAction && pAction->IsHtml5Script())
                WriteHtml5ActionFunction(counter, *pAction);
    }
}

void CHtml5EffectCode::WriteHtml5ActionFunction(int& counter, CAction& action)
{
    const CString name = "myFunc" + IntToString(counter++);
    // The stored name is how other code finds the function, so this has to run before a call to it
    // is written.
    action.SetSecondaryText(name);
    m_out.WriteLine("var " + name + " = function(){");
    CString script;
    action.GetURL(script);
    script.Replace("\t", "   ");
    script = WithoutScriptEnd(script);
    // Cuts at CR LF pairs: for "a\r\nb" the first cut is 1, "a" is written and start becomes 3. A
    // bare line feed stays inside its line.
    int start = 0;
    for (int cut = script.Find("\r\n"); cut >= 0; cut = script.Find("\r\n", start))
    {
        m_out.WriteLine(script.Mid(start, cut - start));
        start = cut + 2;
    }
    m_out.WriteLine(script.Mid(start));
    m_out.WriteLine("};");
}

// A slide ends in one of three ways: without a usable transition its class name is cleared, with a
// match it takes an earlier slide's name, and otherwise a class is written for it. Classes are
// reused across calls only if the same list is passed on, and it keeps plain pointers, so the
// slides must outlive it.
void CHtml5EffectCode::WriteHtml5TransitionClasses(int& counter, std::vector<CSlidePage*>& written)
{
    ForEachUsed(
        [&](CShapeParent& def) {
            auto* pShow = def.IsSlideShowDefinition() ? dynamic_cast<CShapeSlideShow*>(&def) : nullptr;
            for (int i = 0; pShow && i < pShow->GetSlideCount(); ++i)
            {
                CSlidePage* pSlide = pShow->GetSlidePage(i);
                if (!pSlide)
                    continue;
                CTransitionHtml5Parameters* pTransition = pSlide->GetHtml5Transition();
                // A transition whose template is not beside the program has no
                // class: the slide comes in at once.
                if (!pTransition || !pTransition->IsHtml5Transition() || !pTransition->IsAvailable())
                {
                    pSlide->m_strHtml5ClassName.Empty();
                    continue;
                }
                // A slide written before keeps its class.
                if (std::find(written.begin(), written.end(), pSlide) != written.end())
                    continue;
                CString code;
                const BOOL bWritten = TransitionCode(*pTransition, code);
                // Kind and name are compared first because that is cheap; only then is the other
                // slide's code generated and compared, which stands for the settings. A transition
                // whose own code failed matches none, since bWritten is FALSE, and goes on to a
                // class of its own.
                const auto same = std::find_if(written.begin(), written.end(), [&](CSlidePage* pOther) {
                    CTransitionHtml5Parameters* pWritten = pOther->GetHtml5Transition();
                    CString writtenCode;
                    return bWritten && pWritten && typeid(*pWritten) == typeid(*pTransition)
                           && pWritten->GetName() == pTransition->GetName() && TransitionCode(*pWritten, writtenCode)
                           && writtenCode == code;
                });
                if (same != written.end())
                {
                    pSlide->m_strHtml5ClassName = (*same)->m_strHtml5ClassName;
                    continue;
                }
                const CString name = Html5ClassBaseName(*pTransition) + IntToString(counter++);
                pSlide->m_strHtml5ClassName = name;
                written.push_back(pSlide);
                // p is a scratch variable shared by the classes, so it is declared just once, with
                // the first entry in written. A list carried over from an earlier call brings no
                // second declaration.
                if (written.size() == 1)
                    m_out.WriteLine("var p;");
                m_out.WriteLine("var " + name + " = function(src) {");
                m_out.WriteLine("  this.initialize(src);");
                m_out.WriteLine("}");
                m_out.WriteLine("p = " + name + ".prototype = new sld.SlideEffect;");
                // The inherited initialize is saved under another name before it is replaced
                // below, and the new one calls it first. In the opposite order the new function
                // would end up calling itself.
                m_out.WriteLine("p.slideeffect_initialize = p.initialize;");
                m_out.WriteLine("");
                m_out.WriteLine("p.initialize = function(src) {");
                m_out.WriteLine("\t this.slideeffect_initialize(src);");
                if (bWritten)
                    m_out.WriteLine(code);
                else
                    QxRunReport().Tell("Error in exporting transition", MB_OK, ReportSeverity::kError);
                m_out.WriteLine("}");
                m_out.WriteLine("p = null;");
                m_out.WriteLine("");
            }
        },
        [](const CShapeParent& def) {
            return def.IsSlideShowDefinition() && dynamic_cast<const CShapeSlideShow*>(&def) != nullptr;
        });
}
