/*
 * Wraps Qt's stream reader and writer so that callers deal in CString alone. ReadNext moves the
 * reader on, and the getters then answer for the token it stopped on. An error ends the walk just
 * as the end of the text does, so HasError has to be asked to tell the two apart. The writer
 * appends to a string of its own, which GetText copies out.
 */
#include "platform/XmlStream.h"

#include "platform/WndQt.h"

#include <QString>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

CXmlStreamReader::CXmlStreamReader(const CString& text)
    : m_pText(std::make_unique<QString>(QxToQString(text)))
{
    // Made in the body because m_pReader is declared before m_pText: in the initialiser list it
    // would be built before the string exists.
    m_pReader = std::make_unique<QXmlStreamReader>(*m_pText);
}

CXmlStreamReader::~CXmlStreamReader() = default;

CXmlStreamReader::Token CXmlStreamReader::ReadNext()
{
    while (!m_pReader->atEnd()) {
        switch (m_pReader->readNext()) {
        case QXmlStreamReader::StartElement:
            return StartElement;
        case QXmlStreamReader::EndElement:
            return EndElement;
        case QXmlStreamReader::Characters:
            // Text interrupted by a comment arrives as two Text tokens, since only the comment is
            // passed over.
            if (!m_pReader->isWhitespace())
                return Text;
            break;
        default:
            // Declaration, comments, processing instructions, document type.
            break;
        }
    }
    return EndOfText;
}

CString CXmlStreamReader::GetName() const
{
    // The local part only: x:item answers item, whereas GetAttributes keeps the prefix.
    return QxFromQString(m_pReader->name().toString());
}

CString CXmlStreamReader::GetText() const
{
    return QxFromQString(m_pReader->text().toString());
}

std::vector<std::pair<CString, CString>> CXmlStreamReader::GetAttributes() const
{
    std::vector<std::pair<CString, CString>> attributes;
    for (const QXmlStreamAttribute& attribute : m_pReader->attributes())
        attributes.emplace_back(QxFromQString(attribute.qualifiedName().toString()),
                                QxFromQString(attribute.value().toString()));
    return attributes;
}

BOOL CXmlStreamReader::HasError() const
{
    return m_pReader->hasError() ? TRUE : FALSE;
}

CString CXmlStreamReader::GetErrorText() const
{
    if (!m_pReader->hasError())
        return CString();
    CString text;
    // Qt counts lines from 1 but columns from 0.
    text.Format("line %lld, column %lld: %s", static_cast<long long>(m_pReader->lineNumber()),
                static_cast<long long>(m_pReader->columnNumber()),
                m_pReader->errorString().toUtf8().constData());
    return text;
}

BOOL QxParseXmlAttributes(const CString& text, std::vector<std::pair<CString, CString>>& attributes)
{
    attributes.clear();
    // The text becomes the attributes of an empty element, which must read as StartElement,
    // EndElement, EndOfText. An empty text therefore succeeds with no attributes, and a repeated
    // name fails as a Qt error.
    CXmlStreamReader reader("<a " + text + "/>");
    if (reader.ReadNext() != CXmlStreamReader::StartElement)
        return FALSE;
    // Fetched before the next ReadNext, which moves off the start tag.
    std::vector<std::pair<CString, CString>> found = reader.GetAttributes();
    // The rest of the text must be the end of that one element.
    if (reader.ReadNext() != CXmlStreamReader::EndElement || reader.ReadNext() != CXmlStreamReader::EndOfText ||
        reader.HasError())
        return FALSE;
    attributes = std::move(found);
    return TRUE;
}

CXmlStreamWriter::CXmlStreamWriter(int nIndent) : m_pText(std::make_unique<QString>())
{
    // The writer keeps this pointer; m_pText is declared first and so is destroyed after it.
    m_pWriter = std::make_unique<QXmlStreamWriter>(m_pText.get());
    m_pWriter->setAutoFormatting(true);
    m_pWriter->setAutoFormattingIndent(nIndent);
}

CXmlStreamWriter::~CXmlStreamWriter() = default;

void CXmlStreamWriter::WriteStartDocument()
{
    m_pWriter->writeStartDocument(QStringLiteral("1.0"));
}

void CXmlStreamWriter::WriteStartElement(const CString& name)
{
    m_pWriter->writeStartElement(QxToQString(name));
}

void CXmlStreamWriter::WriteAttribute(const CString& name, const CString& value)
{
    m_pWriter->writeAttribute(QxToQString(name), QxToQString(value));
}

void CXmlStreamWriter::WriteCharacters(const CString& text)
{
    m_pWriter->writeCharacters(QxToQString(text));
}

void CXmlStreamWriter::WriteEndElement()
{
    m_pWriter->writeEndElement();
}

void CXmlStreamWriter::WriteEndDocument()
{
    // Also closes the elements still open.
    m_pWriter->writeEndDocument();
}

CString CXmlStreamWriter::GetText() const
{
    // Qt holds back a start tag's closing bracket until the next write, so a text taken right
    // after WriteStartElement or WriteAttribute is incomplete.
    return QxFromQString(*m_pText);
}
