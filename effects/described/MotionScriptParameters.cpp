#include "effects/described/MotionScriptParameters.h"

#include "common/Globals.h"
#include "common/RunReport.h"
#include "common/TextEscape.h"
#include "effects/MotionScriptEffect.h"
#include "effects/MotionScriptParmList.h"
#include "effects/Parameter.h"
#include "file/ZivTagStream.h"
#include "model/ZivProject.h"
#include "platform/File.h"
#include "platform/Markup.h"
#include "platform/StringTable.h"
#include "platform/SystemPath.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <memory>

IMPLEMENT_DYNAMIC(CMotionScriptParameters, CMotionScriptEffect)

namespace {

constexpr UINT IDS_XML_ERROR = 21074, IDS_FIRST_SUB_ORDER = 2955,
               IDS_ALL_AT_ONCE = 2601, IDS_ONE_AT_A_TIME = 2602;

const char* const kSubOrders[] = {"normal flow",
                                  "reverse flow",
                                  "inner to outer",
                                  "outer to inner",
                                  "left to right",
                                  "right to left",
                                  "top to bottom",
                                  "bottom to top",
                                  "top left to bottom right",
                                  "bottom right to top left",
                                  "bottom left to top right",
                                  "top right to bottom left",
                                  "clockwise",
                                  "counter clockwise",
                                  "random"};

// The parameter object of a described kind; none for other types.
CParameter* NewParameterOfType(const CString& type)
{
    if (type == "int")
        return new CIntegerParm;
    if (type == "Number")
        return new CNumericParm;
    if (type == "SubOrderCombo" || type == "LetterSequenceCombo" || type == "EnumeratedCombo")
        return new CCboParm;
    if (type == "Boolean")
        return new CBooleanParm;
    if (type == "Boolean_int")
        return new CBooleanIntParm;
    if (type == "HexColor")
        return new CHexColorParm;
    return nullptr;
}

// Gives a new parameter of the type its value, range or choices.
void ApplyValue(CParameter* p, const CString& type, const CString& value, const CString& minimum,
                const CString& maximum, const CString& labels)
{
    if (type == "int" || type == "Number") {
        p->SetText(value);
        p->SetRangeText(minimum, maximum);
        return;
    }
    if (type == "HexColor") {
        p->SetText(value);
        return;
    }
    if (type == "Boolean") {
        p->SetValue(value == "true" ? 0 : 1);
        return;
    }
    if (type == "Boolean_int") {
        p->SetValue(value == "1" ? 0 : 1);
        return;
    }
    // The choice kinds: the value is the selected index.
    p->SetValue(std::atoi(value));
    if (type == "SubOrderCombo") {
        for (int i = 0; i < 15; ++i)
            p->AddItem(AfxLoadStringOr(IDS_FIRST_SUB_ORDER + static_cast<UINT>(i), kSubOrders[i]));
    } else if (type == "LetterSequenceCombo") {
        p->AddItem(AfxLoadStringOr(IDS_ALL_AT_ONCE, "all at once"));
        p->AddItem(AfxLoadStringOr(IDS_ONE_AT_A_TIME, "one at a time"));
    } else {
        int start = 0;
        while (start <= labels.GetLength()) {
            int comma = labels.Find(',', start);
            if (comma < 0)
                comma = labels.GetLength();
            const CString piece = labels.Mid(start, comma - start);
            if (!piece.IsEmpty())
                p->AddItem(piece);
            start = comma + 1;
        }
    }
}

} // namespace

BOOL QxIsNumberText(const CString& text)
{
    const char* s = text.GetString();
    if (!*s || std::isspace(static_cast<unsigned char>(*s)))
        return FALSE;
    char* end = nullptr;
    std::strtod(s, &end);
    if (end == s || *end)
        return FALSE;
    // Only plain decimal notation: no hexadecimal, infinities or NaNs.
    for (const char* p = s; *p; ++p)
        if (!std::strchr("0123456789+-.eE", *p))
            return FALSE;
    return TRUE;
}

BOOL QxIsIdentifier(const CString& text, BOOL bDashes)
{
    if (text.IsEmpty())
        return FALSE;
    for (int i = 0; i < text.GetLength(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const bool bStart = std::isalpha(c) || c == '_' || c == '$';
        if (i == 0 ? !bStart : !(bStart || std::isdigit(c) || (bDashes && c == '-')))
            return FALSE;
    }
    return TRUE;
}

// ---------------------------------------------------------------------------

CMotionScriptParameters::~CMotionScriptParameters()
{
    m_ValueNames.clear();
    m_Values.clear();
    m_DescNames.clear();
    m_DescDefaults.clear();
    m_DescTypes.clear();
}

CString CMotionScriptParameters::ProgramFolder()
{
    if (const CAppValues* pApp = QxAppValues(); pApp && !pApp->ProgramFolder().IsEmpty())
        return pApp->ProgramFolder();
    return SystemPath::ProgramFolder();
}

BOOL CMotionScriptParameters::IsPlainFileTitle(const CString& name)
{
    return !name.IsEmpty() && name[0] != '.' && name.FindOneOf("/\\") < 0;
}

BOOL CMotionScriptParameters::ReadDescriptionText(const CString& path, CString& text)
{
    text.Empty();
    CStdioFile file;
    if (path.IsEmpty() || !file.Open(path, CFile::modeRead | CFile::shareDenyNone | CFile::typeText)) {
        QxRunReport().Tell(AfxLoadStringOr(IDS_COULD_NOT_OPEN, "Could not open the file") + " " + path, MB_OK,
                           ReportSeverity::kError, path);
        return FALSE;
    }
    CString line;
    BOOL bFirst = TRUE;
    while (file.ReadString(line)) {
        line.TrimRight("\r\n");
        if (!bFirst)
            text += "\r\n";
        text += line;
        bFirst = FALSE;
    }
    file.Close();
    return TRUE;
}

BOOL CMotionScriptParameters::ParseDescription(CMarkup& xml, const CString& text) const
{
    if (xml.SetDoc(text))
        return TRUE;
    QxRunReport().Tell(m_strName + " " + AfxLoadStringOr(IDS_XML_ERROR, "has the following xml error:\r\n") + " " +
                           xml.GetError(),
                       MB_OK, ReportSeverity::kError, m_strName);
    return FALSE;
}

void CMotionScriptParameters::LoadParameterDescription(const CMotionScriptParameters* pSource)
{
    if (m_bDescriptionLoaded) {
        // Later calls only refresh the parameters from the source's values.
        if (!pSource)
            return;
        for (int i = 0; i < GetParameterCount(); ++i) {
            CParameter* p = GetParameter(i);
            if (!p)
                continue;
            CString scriptName, text, sourceValue;
            p->GetScriptName(scriptName);
            p->GetValueText(text);
            if (pSource->FindValue(scriptName, sourceValue) && sourceValue != text)
                p->SetText(sourceValue);
        }
        return;
    }
    m_bDescriptionLoaded = 1;
    CString path;
    GetDescriptionPath(path);
    DeleteParameters();
    m_ValueNames.clear();
    m_Values.clear();
    m_DescNames.clear();
    m_DescDefaults.clear();
    m_DescTypes.clear();
    CString text;
    if (!ReadDescriptionText(path, text))
        return;
    CMarkup xml;
    if (!ParseDescription(xml, text))
        return;
    xml.FindElem();
    m_strId = xml.GetAttrib("id");
    ReadRootAttributes(xml);
    xml.IntoElem();
    if (!xml.FindElem("parameters"))
        return;
    xml.IntoElem();
    int counter = 0;
    while (xml.FindElem("parameter")) {
        const CString title = xml.GetAttrib("title"), type = xml.GetAttrib("type"), minimum = xml.GetAttrib("min"),
                      maximum = xml.GetAttrib("max"), def = xml.GetAttrib("default"),
                      labels = xml.GetAttrib("labels"), help = ReadsHelp() ? xml.GetAttrib("help") : CString(),
                      name = xml.GetData();
        m_DescNames.push_back(name);
        m_DescDefaults.push_back(def);
        m_DescTypes.push_back(type);
        CString value = def;
        if (pSource && TakesSourceValues())
            pSource->FindValue(name, value);
        m_ValueNames.push_back(name);
        m_Values.push_back(value);
        // Held until the list has it: memory that runs out on the way
        // deletes it.
        std::unique_ptr<CParameter> pHeld(NewParameterOfType(type));
        if (!pHeld)
            continue;
        CParameter* p = pHeld.get();
        p->SetName(title);
        p->SetId(counter + 1);
        AddParameter(p);
        pHeld.release();
        ApplyValue(p, type, value, minimum, maximum, labels);
        p->SetScriptName(name);
        p->SetHelp(help);
        ++counter;
    }
    xml.OutOfElem();
}

int CMotionScriptParameters::ReadDescriptionDefaults(BOOL bCode, BOOL bRootAttributes)
{
    if (m_bDescriptionLoaded && !m_strStatus.IsEmpty())
        return 1;
    CString path;
    GetDescriptionPath(path);
    m_DescNames.clear();
    m_DescDefaults.clear();
    m_DescTypes.clear();
    CString text;
    if (!ReadDescriptionText(path, text))
        return 1;
    CMarkup xml;
    if (!ParseDescription(xml, text))
        return 0;
    xml.FindElem();
    m_strId = xml.GetAttrib("id");
    if (bRootAttributes)
        ReadRootAttributes(xml);
    xml.IntoElem();
    if (xml.FindElem("parameters")) {
        xml.IntoElem();
        while (xml.FindElem("parameter")) {
            m_DescNames.push_back(xml.GetData());
            m_DescDefaults.push_back(xml.GetAttrib("default"));
            m_DescTypes.push_back(xml.GetAttrib("type"));
        }
        xml.OutOfElem();
    }
    if (!bCode) {
        m_strStatus = "ok";
        return 1;
    }
    if (xml.FindElem("code")) {
        CString code = xml.GetData();
        if (code.GetLength() > 2 && code[0] == '\r' && code[1] == '\n')
            code = code.Mid(2);
        m_strStatus = code;
    }
    return 1;
}

CString CMotionScriptParameters::OutputValue(int i) const
{
    const CString& name = m_DescNames[static_cast<size_t>(i)];
    CString value;
    if (!FindValue(name, value))
        value = m_DescDefaults[static_cast<size_t>(i)];
    return value;
}

void CMotionScriptParameters::SubstituteValues(CString& text) const
{
    for (int i = 0; i < GetDescriptionCount(); ++i) {
        const CString& name = m_DescNames[static_cast<size_t>(i)];
        if (name.IsEmpty())
            continue;
        const CString& type = m_DescTypes[static_cast<size_t>(i)];
        CString value = OutputValue(i);
        if (type == "int" || type == "Number" || type.Find("Combo") >= 0) {
            // A number that is not one takes the default, or 0.
            if (!QxIsNumberText(value))
                value = QxIsNumberText(m_DescDefaults[static_cast<size_t>(i)]) ? m_DescDefaults[static_cast<size_t>(i)]
                                                                               : CString("0");
        } else if (type == "Boolean") {
            value = value == "true" ? "true" : "false";
        } else if (type == "Boolean_int") {
            value = value == "1" ? "1" : "0";
        } else {
            value = QxEscapeScriptString(value);
        }
        text.Replace(name, value);
    }
}

BOOL CMotionScriptParameters::GetValuePair(int index, CString& name, CString& value) const
{
    if (index < 0 || index >= GetValueCount())
        return FALSE;
    name = m_ValueNames[static_cast<size_t>(index)];
    value = m_Values[static_cast<size_t>(index)];
    return TRUE;
}

BOOL CMotionScriptParameters::FindValue(LPCTSTR lpszName, CString& value) const
{
    for (size_t i = 0; i < m_ValueNames.size(); ++i)
        if (m_ValueNames[i] == lpszName) {
            value = m_Values[i];
            return TRUE;
        }
    return FALSE;
}

void CMotionScriptParameters::AddValue(LPCTSTR lpszName, LPCTSTR lpszValue)
{
    m_ValueNames.emplace_back(lpszName);
    m_Values.emplace_back(lpszValue);
}

void CMotionScriptParameters::SetIntValue(LPCTSTR lpszName, int value)
{
    CString text;
    text.Format("%d", value);
    for (size_t i = 0; i < m_ValueNames.size(); ++i)
        if (m_ValueNames[i] == lpszName)
            m_Values[i] = text;
}

void CMotionScriptParameters::ClearValues()
{
    m_ValueNames.clear();
    m_Values.clear();
}

void CMotionScriptParameters::CopyValuesTo(CMotionScriptParameters* pOther) const
{
    if (!pOther || pOther == this)
        return;
    pOther->ClearValues();
    for (size_t i = 0; i < m_ValueNames.size(); ++i)
        pOther->AddValue(m_ValueNames[i], m_Values[i]);
}

void CMotionScriptParameters::TakeValuesFrom(const CMotionScriptParameters* pOther)
{
    if (!pOther)
        return;
    for (size_t i = 0; i < m_ValueNames.size(); ++i)
        pOther->FindValue(m_ValueNames[i], m_Values[i]);
}

BOOL CMotionScriptParameters::HasSameSettings(const CMotionScriptParameters* pOther) const
{
    if (!pOther || m_strId != pOther->m_strId || GetValueCount() != pOther->GetValueCount())
        return FALSE;
    for (size_t i = 0; i < m_ValueNames.size(); ++i) {
        CString value;
        if (!pOther->FindValue(m_ValueNames[i], value) || value != m_Values[i])
            return FALSE;
    }
    return TRUE;
}

void CMotionScriptParameters::CopyTo(CEffect* pOther) const
{
    CMotionScriptEffect::CopyTo(pOther);
    if (auto* p = dynamic_cast<CMotionScriptParameters*>(pOther)) {
        CopyValuesTo(p);
        p->SetId(m_strId);
    }
}

void CMotionScriptParameters::GetShortName(CString& text) const
{
    text = m_strName;
    text.MakeLower();
}

void CMotionScriptParameters::FillPropertyList(CMotionScriptParmList* pList)
{
    if (!pList || pList->GetRowCount() == 0)
        return;
    for (int i = 0; i < GetParameterCount() && i < GetValueCount(); ++i)
        pList->GetReportedTextById(i + 1, &m_Values[static_cast<size_t>(i)]);
}

void CMotionScriptParameters::SavePairs(ZivOutStream& out) const
{
    out.Item("$num$", static_cast<int>(m_ValueNames.size()));
    for (size_t i = 0; i < m_ValueNames.size(); ++i) {
        out.Value(m_ValueNames[i]);
        out.Value(m_Values[i]);
    }
}

int CMotionScriptParameters::LoadPairs(ZivInStream& in, char* line, LPCTSTR lpszClass)
{
    in.Context().m_LoadingClass = lpszClass;
    if (!in.ExpectTag(line, "$num$"))
        return 0;
    const int count = in.ReadInt(line);
    if (count < 0) {
        ZivTagStreamError::BadValue("$num$", lpszClass);
        return 0;
    }
    if (!in.CountFits(count, 0, 1 << 20, "$num$"))
        return 0;
    for (int i = 0; i < count; ++i) {
        const CString name = in.ReadText(line);
        const CString value = in.ReadText(line);
        if (in.Failed())
            return 0;
        AddValue(name, value);
    }
    return 1;
}

int CMotionScriptParameters::Load(ZivInStream& in, CZivProjectFile* pDoc, char* line)
{
    (void)pDoc;
    ClearValues();
    in.Context().m_LoadingClass = "CMotionScriptParameters";
    if (!in.ExpectTag(line, "$id$"))
        return 0;
    m_strId = in.ReadText(line);
    if (!in.ExpectTag(line, "$n$"))
        return 0;
    m_strName = in.ReadText(line);
    return LoadPairs(in, line, "CMotionScriptParameters");
}

int CMotionScriptParameters::ReadDescriptionTitle(LPCTSTR lpszPath, CString& id)
{
    CStdioFile file;
    if (!file.Open(lpszPath, CFile::modeRead | CFile::shareDenyNone | CFile::typeText)) {
        QxRunReport().Tell(AfxLoadStringOr(IDS_COULD_NOT_OPEN, "Could not open the file") + " " + lpszPath, MB_OK,
                           ReportSeverity::kError, lpszPath);
        return 0;
    }
    CString line;
    file.ReadString(line);
    file.Close();
    const int first = line.Find('"');
    if (first < 0) {
        id.Empty();
        return 0;
    }
    const int second = line.Find('"', first + 1);
    id = second < 0 ? CString() : line.Mid(first + 1, second - first - 1);
    return 1;
}
