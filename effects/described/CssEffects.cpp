#include "effects/described/CssEffects.h"

#include "common/TextEscape.h"
#include "file/ZivTagStream.h"
#include "model/ZivProject.h"

IMPLEMENT_DYNAMIC(CCSSEffectBaseParameters, CMotionScriptParameters)
IMPLEMENT_DYNAMIC(CCSSEffectParameters, CCSSEffectBaseParameters)
IMPLEMENT_DYNAMIC(CTextillateSetParameters, CCSSEffectBaseParameters)
IMPLEMENT_DYNAMIC(CTextillateInEffectParameters, CTextillateSetParameters)
IMPLEMENT_DYNAMIC(CTextillateOutEffectParameters, CTextillateSetParameters)
IMPLEMENT_DYNAMIC(CTextillateEffectOptions, CTextillateSetParameters)
IMPLEMENT_DYNAMIC(CTextillateEffect, CEffect)

namespace {

// A number for the output: the value when it is one, else the default
// when that is one; FALSE when neither is.
BOOL NumberOrDefault(const CString& value, const CString& def, CString& out)
{
    if (QxIsNumberText(value)) {
        out = value;
        return TRUE;
    }
    if (QxIsNumberText(def)) {
        out = def;
        return TRUE;
    }
    return FALSE;
}

template <class T>
CEffect* CloneSet(const T& source)
{
    auto* pCopy = new T(source.GetName(), source.GetLibrary());
    source.CopyTo(pCopy);
    return pCopy;
}

} // namespace

CString CCSSEffectBaseParameters::Html5File(LPCTSTR lpszFile)
{
    return ProgramFolder() + "/Bin/Html5/" + lpszFile;
}

int CCSSEffectBaseParameters::SaveRecord(ZivOutStream& out, LPCTSTR tag) const
{
    out.Line(tag);
    out.Item("$id$", m_strId);
    out.Item("$n$", m_strName);
    out.Item("$lib$", m_strLibrary);
    SavePairs(out);
    return out.Good() ? 1 : 0;
}

int CCSSEffectBaseParameters::Load(ZivInStream& in, CZivProjectFile* pDoc, char* line)
{
    (void)pDoc;
    ClearValues();
    in.Context().m_LoadingClass = "CCSSEffectParameters";
    if (!in.ExpectTag(line, "$id$"))
        return 0;
    m_strId = in.ReadText(line);
    if (!in.ExpectTag(line, "$n$"))
        return 0;
    m_strName = in.ReadText(line);
    if (!in.ExpectTag(line, "$lib$"))
        return 0;
    m_strLibrary = in.ReadText(line);
    return LoadPairs(in, line, "CCSSEffectParameters");
}

// ---------------------------------------------------------------------------

CEffect* CCSSEffectParameters::Clone() const { return CloneSet(*this); }

int CCSSEffectParameters::Save(ZivOutStream& out, CZivProjectFile* pDoc)
{
    (void)pDoc;
    return SaveRecord(out, "$css$");
}

int CCSSEffectParameters::WriteHtml5Text(CString& text)
{
    if (!ReadDescriptionDefaults(FALSE, FALSE))
        return 0;
    // The name is a keyframes name of the style sheet.
    if (!QxIsIdentifier(m_strName, TRUE))
        return 0;
    CString out = m_strName;
    for (int i = 0; i < GetDescriptionCount(); ++i) {
        const CString& name = m_DescNames[static_cast<size_t>(i)];
        const CString value = OutputValue(i);
        const CString& def = m_DescDefaults[static_cast<size_t>(i)];
        CString number;
        if (name == "#duration") {
            if (NumberOrDefault(value, def, number))
                out += " " + number + "s";
        } else if (name == "#ease") {
            if (value != "1") {
                static const char* const kTimings[] = {"linear", "ease", "ease-in", "ease-out", "ease-in-out"};
                const int n = QxIsNumberText(value) ? std::atoi(value) : -1;
                out += " ";
                out += (n >= 0 && n <= 4 && n != 1) ? kTimings[n] : "linear";
            }
        } else if (name == "#delay") {
            if (value != "0" && NumberOrDefault(value, def, number))
                out += " " + number + "s";
        } else if (name == "#count") {
            if (value != "1") {
                if (value == "infinite")
                    out += " infinite";
                else if (NumberOrDefault(value, def, number))
                    out += " " + number;
            }
        } else if (name == "#direction") {
            if (value != "0") {
                static const char* const kDirections[] = {"normal", "reverse", "alternate", "alternate-reverse"};
                const int n = QxIsNumberText(value) ? std::atoi(value) : 0;
                out += " ";
                out += (n >= 1 && n <= 3) ? kDirections[n] : "normal";
            }
        }
    }
    text = out;
    return 1;
}

// ---------------------------------------------------------------------------

int CTextillateSetParameters::WriteHtml5Text(CString& text)
{
    if (!ReadDescriptionDefaults(FALSE, FALSE))
        return 0;
    const CString direction = Direction();
    CString out;
    if (!direction.IsEmpty())
        out = " data-" + direction + "-effect=\"" + QxEscapeHtml(m_strName) + "\"";
    const CString prefix = direction.IsEmpty() ? CString(" data-") : " data-" + direction + "-";
    for (int i = 0; i < GetDescriptionCount(); ++i) {
        const CString& name = m_DescNames[static_cast<size_t>(i)];
        const CString value = OutputValue(i);
        const CString& def = m_DescDefaults[static_cast<size_t>(i)];
        // A number written where it differs from the plug-in's own default.
        auto number = [&](LPCTSTR key, LPCTSTR plugInDefault) {
            CString n;
            if (value != plugInDefault && NumberOrDefault(value, def, n))
                out += prefix + key + "=" + n;
        };
        // A two-choice row: index 0 stands for true, 1 is left out.
        auto flag = [&](LPCTSTR key) {
            if (value != "1")
                out += prefix + key + "=" + (value == "0" ? "true" : "");
        };
        if (!direction.IsEmpty()) {
            if (name == "#delayScale")
                number("delayScale", "1.5");
            else if (name == "#delay")
                number("delay", "50");
            else if (name == "#sync")
                flag("sync");
            else if (name == "#shuffle")
                flag("shuffle");
            else if (name == "#reverse")
                flag("reverse");
        } else {
            if (name == "#loop")
                flag("loop");
            else if (name == "#minDisplayTime")
                number("minDisplayTime", "2000");
            else if (name == "#initialDelay")
                number("initialDelay", "0");
        }
    }
    text = out;
    return 1;
}

CEffect* CTextillateInEffectParameters::Clone() const { return CloneSet(*this); }
CEffect* CTextillateOutEffectParameters::Clone() const { return CloneSet(*this); }
CEffect* CTextillateEffectOptions::Clone() const { return CloneSet(*this); }

// ---------------------------------------------------------------------------

CTextillateEffect::~CTextillateEffect()
{
    delete m_pIn;
    delete m_pOut;
    delete m_pOptions;
}

void CTextillateEffect::SetInEffect(CTextillateInEffectParameters* p)
{
    if (p != m_pIn)
        delete m_pIn;
    m_pIn = p;
}

void CTextillateEffect::SetOutEffect(CTextillateOutEffectParameters* p)
{
    if (p != m_pOut)
        delete m_pOut;
    m_pOut = p;
}

void CTextillateEffect::SetOptions(CTextillateEffectOptions* p)
{
    if (p != m_pOptions)
        delete m_pOptions;
    m_pOptions = p;
}

CEffect* CTextillateEffect::Clone() const
{
    auto* pCopy = new CTextillateEffect;
    CopyTo(pCopy);
    if (m_pIn)
        pCopy->SetInEffect(static_cast<CTextillateInEffectParameters*>(m_pIn->Clone()));
    if (m_pOut)
        pCopy->SetOutEffect(static_cast<CTextillateOutEffectParameters*>(m_pOut->Clone()));
    if (m_pOptions)
        pCopy->SetOptions(static_cast<CTextillateEffectOptions*>(m_pOptions->Clone()));
    return pCopy;
}

int CTextillateEffect::WriteHtml5Text(CString& text)
{
    text.Empty();
    for (CTextillateSetParameters* pSet : {static_cast<CTextillateSetParameters*>(m_pOptions),
                                           static_cast<CTextillateSetParameters*>(m_pIn),
                                           static_cast<CTextillateSetParameters*>(m_pOut)}) {
        CString part;
        if (pSet && pSet->WriteHtml5Text(part))
            text += part;
    }
    return 1;
}

int CTextillateEffect::Save(ZivOutStream& out, CZivProjectFile* pDoc)
{
    out.Line("$till$");
    if (m_pIn && !m_pIn->Save(out, pDoc))
        return 0;
    if (m_pOut && !m_pOut->Save(out, pDoc))
        return 0;
    if (m_pOptions && !m_pOptions->Save(out, pDoc))
        return 0;
    return out.Good() ? 1 : 0;
}

int CTextillateEffect::Load(ZivInStream& in, CZivProjectFile* pDoc, char* line)
{
    (void)in;
    (void)pDoc;
    (void)line;
    return 1;
}

BOOL CTextillateEffect::WriteTextillateScript(LPCTSTR lpszClass, std::ostream& out) const
{
    if (!QxIsIdentifier(lpszClass, TRUE))
        return FALSE;
    out << "$( document ).ready(function() {\n";
    out << "  $('." << lpszClass << "').textillate({\n";
    out << "  });\n";
    out << "});\n";
    return TRUE;
}

BOOL CTextillateEffect::WriteTextillatePageScript(LPCTSTR lpszClass, std::ostream& out) const
{
    if (!QxIsIdentifier(lpszClass, TRUE))
        return FALSE;
    // The page events name the page shown or hidden in every jQuery Mobile
    // 1.4 release; the container events' toPage and prevPage do not (the
    // release the pages load leaves them out, and the texts of every page
    // were then reset as soon as the page that had started them hid).
    out << "  <script type=\"text/javascript\">\n";
    out << "    $(document).on('pagebeforeshow', function (e) {\n";
    out << "       $('." << lpszClass << "', e.target).textillate();\n";
    // A text of several lines has an element per line, each reset to its
    // own line.
    out << "    }).on(\"pagehide\", function (e) {\n";
    out << "       $(\"." << lpszClass << "\", e.target).removeData().html(function () {\n";
    out << "         return $(\"ul li\", this).text();\n";
    out << "       });\n";
    out << "    });\n";
    out << "  </script>\n";
    return TRUE;
}
