#include "common/XmlDocument.h"

#include "common/RunReport.h"
#include "platform/SafeFile.h"
#include "platform/WaitCursor.h"
#include "platform/XmlStream.h"

#include <fstream>
#include <iterator>
#include <string>

IMPLEMENT_DYNAMIC(CXmlElement, CObject)

namespace {

// Deeper nesting is refused: the tree is walked recursively, and no menu
// file comes near it.
constexpr int kMaxDepth = 256;

// Appends the value as it stands between the quotes of an attribute.
void AppendAttributeValue(CString& text, const CString& value)
{
    for (int i = 0; i < value.GetLength(); ++i) {
        switch (value[i]) {
        case '&': text += "&amp;"; break;
        case '<': text += "&lt;"; break;
        case '>': text += "&gt;"; break;
        case '"': text += "&quot;"; break;
        // Line breaks and tabs in a value stay what they are (a reader turns
        // them into blanks when they stand in an attribute as they are).
        case '\n': text += "&#10;"; break;
        case '\r': text += "&#13;"; break;
        case '\t': text += "&#9;"; break;
        default: text += value[i]; break;
        }
    }
}

// The raw start-tag text of a list of attributes.
CString AttributeText(const std::vector<std::pair<CString, CString>>& attributes)
{
    CString text;
    for (const auto& [name, value] : attributes) {
        if (!text.IsEmpty())
            text += ' ';
        text += name;
        text += "=\"";
        AppendAttributeValue(text, value);
        text += '"';
    }
    return text;
}

CXmlElement* ChildAt(CXmlElement* pElement, POSITION& pos)
{
    return static_cast<CXmlElement*>(pElement->m_ChildElements.GetNext(pos));
}

} // namespace

CXmlElement::~CXmlElement()
{
    Reset();
}

void CXmlElement::Reset()
{
    POSITION pos = m_ChildElements.GetHeadPosition();
    while (pos)
        delete m_ChildElements.GetNext(pos);
    m_ChildElements.RemoveAll();
    m_strName.Empty();
    m_strAttributes.Empty();
    m_attributes.clear();
    m_strAttributesRead.Empty();
    m_bAttributesRead = false;
    m_strValue.Empty();
    m_strFind.Empty();
    m_posFind = nullptr;
    m_pParentElement = nullptr;
}

const std::vector<std::pair<CString, CString>>* CXmlElement::GetAttributes() const
{
    if (!m_bAttributesRead || m_strAttributesRead != m_strAttributes) {
        m_bAttributesValid = QxParseXmlAttributes(m_strAttributes, m_attributes) != 0;
        m_strAttributesRead = m_strAttributes;
        m_bAttributesRead = true;
    }
    return m_bAttributesValid ? &m_attributes : nullptr;
}

void CXmlElement::SetAttributes(std::vector<std::pair<CString, CString>> attributes)
{
    m_strAttributes = AttributeText(attributes);
    m_attributes = std::move(attributes);
    m_strAttributesRead = m_strAttributes;
    m_bAttributesRead = true;
    m_bAttributesValid = true;
}

CXmlDocument::CXmlDocument()
{
    m_pCurElement = &m_RootElement;
}

CXmlDocument::~CXmlDocument() = default;

BOOL CXmlDocument::LoadFile(LPCTSTR lpszPath)
{
    CWaitCursor wait;
    const CString path(lpszPath);
    std::ifstream in;
    if (path.IsEmpty() || !SafeFile::OpenInput(path, in)) {
        Clear();
        QxRunReport().Tell("can't find " + path, MB_OK, ReportSeverity::kError, path);
        return 0;
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        Clear();
        QxRunReport().Tell("can't find " + path, MB_OK, ReportSeverity::kError, path);
        return 0;
    }
    // Line breaks and tabs are not part of the content: a value written
    // across lines reads back joined.
    std::erase_if(bytes, [](char c) { return c == '\n' || c == '\r' || c == '\t'; });
    if (!Parse(CString(std::move(bytes)))) {
        QxRunReport().Tell("The file " + path + " is not valid XML (" + m_strParseError + ").", MB_OK,
                           ReportSeverity::kError, path);
        return 0;
    }
    return 1;
}

BOOL CXmlDocument::SaveFile(LPCTSTR lpszPath)
{
    CWaitCursor wait;
    const CString text = GetXmlText();
    SafeFile::CAtomicFile file;
    if (!lpszPath || !*lpszPath || !file.Open(lpszPath))
        return 0;
    file.Stream().write(text.GetString(), text.GetLength());
    return file.Commit() ? 1 : 0;
}

BOOL CXmlDocument::Parse(LPCTSTR lpszText)
{
    Clear();
    m_strXml = lpszText;
    m_strParseError.Empty();
    CXmlStreamReader reader(m_strXml);
    BOOL bRootSeen = FALSE;
    int nDepth = 0;
    CString error;
    for (CXmlStreamReader::Token token = reader.ReadNext(); token != CXmlStreamReader::EndOfText;
         token = reader.ReadNext()) {
        switch (token) {
        case CXmlStreamReader::StartElement: {
            if (++nDepth > kMaxDepth) {
                error.Format("elements nested more than %d deep", kMaxDepth);
                break;
            }
            CXmlElement* pElement = &m_RootElement;
            if (bRootSeen) {
                pElement = new CXmlElement;
                pElement->m_pParentElement = m_pCurElement;
                m_pCurElement->m_ChildElements.AddTail(pElement);
            }
            bRootSeen = TRUE;
            pElement->m_strName = reader.GetName();
            pElement->SetAttributes(reader.GetAttributes());
            m_pCurElement = pElement;
            break;
        }
        case CXmlStreamReader::Text:
            m_pCurElement->m_strValue += reader.GetText();
            break;
        case CXmlStreamReader::EndElement:
            --nDepth;
            m_pCurElement->m_strValue.Trim();
            if (m_pCurElement->m_pParentElement)
                m_pCurElement = m_pCurElement->m_pParentElement;
            break;
        case CXmlStreamReader::EndOfText:
            break;
        }
        if (!error.IsEmpty())
            break;
    }
    if (reader.HasError())
        error = reader.GetErrorText();
    if (!error.IsEmpty()) {
        Clear();
        m_strParseError = error;
        return 0;
    }
    return 1;
}

void CXmlDocument::Clear()
{
    m_RootElement.Reset();
    m_pCurElement = &m_RootElement;
    m_strXml.Empty();
    m_strParseError.Empty();
}

CString CXmlDocument::GetXmlText()
{
    CXmlStreamWriter writer(1);
    writer.WriteStartDocument();
    WriteElement(&m_RootElement, writer);
    writer.WriteEndDocument();
    CString text = writer.GetText();
    // Lines end with CR LF, as the program's text files do.
    text.Replace("\n", "\r\n");
    if (text.Right(2) != "\r\n")
        text += "\r\n";
    return text;
}

void CXmlDocument::WriteElement(CXmlElement* pElement, CXmlStreamWriter& writer)
{
    writer.WriteStartElement(pElement->m_strName);
    // Attribute text that is not a well-formed list is left out rather than
    // written as broken XML.
    if (const auto* pAttributes = pElement->GetAttributes())
        for (const auto& [name, value] : *pAttributes)
            writer.WriteAttribute(name, value);
    if (!pElement->m_strValue.IsEmpty())
        writer.WriteCharacters(pElement->m_strValue);
    POSITION pos = pElement->m_ChildElements.GetHeadPosition();
    while (pos)
        WriteElement(ChildAt(pElement, pos), writer);
    writer.WriteEndElement();
}

CXmlElement* CXmlDocument::AddElement(CXmlElement* pParent, LPCTSTR lpszName, LPCTSTR lpszValue,
                                      LPCTSTR lpszAttributes)
{
    if (!pParent)
        return nullptr;
    auto* pElement = new CXmlElement;
    pElement->m_strName = lpszName;
    pElement->m_strName.Trim();
    pElement->m_strValue = lpszValue;
    pElement->m_strAttributes = lpszAttributes;
    pElement->m_pParentElement = pParent;
    pParent->m_ChildElements.AddTail(pElement);
    return pElement;
}

CXmlElement* CXmlDocument::FindFirstChild(CXmlElement* pElement)
{
    if (!pElement)
        return nullptr;
    pElement->m_posFind = pElement->m_ChildElements.GetHeadPosition();
    return pElement->m_posFind ? ChildAt(pElement, pElement->m_posFind) : nullptr;
}

CXmlElement* CXmlDocument::FindNextChild(CXmlElement* pElement)
{
    if (!pElement || !pElement->m_posFind)
        return nullptr;
    return ChildAt(pElement, pElement->m_posFind);
}

CXmlElement* CXmlDocument::FindFirstNamedChild(CXmlElement* pElement, LPCTSTR lpszName)
{
    if (!pElement)
        return nullptr;
    pElement->m_strFind = lpszName;
    pElement->m_posFind = pElement->m_ChildElements.GetHeadPosition();
    return FindNextNamedChild(pElement);
}

CXmlElement* CXmlDocument::FindNextNamedChild(CXmlElement* pElement)
{
    if (!pElement)
        return nullptr;
    while (pElement->m_posFind) {
        CXmlElement* pChild = ChildAt(pElement, pElement->m_posFind);
        if (pChild->m_strName.CompareNoCase(pElement->m_strFind) == 0)
            return pChild;
    }
    return nullptr;
}

CString CXmlDocument::GetAttributeValue(const CXmlElement* pElement, LPCTSTR lpszName) const
{
    if (!pElement || !lpszName)
        return CString();
    const auto* pAttributes = pElement->GetAttributes();
    if (!pAttributes)
        return CString();
    for (const auto& [name, value] : *pAttributes)
        if (name == lpszName)
            return value;
    return CString();
}
