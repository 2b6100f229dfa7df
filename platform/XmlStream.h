// Reading and writing XML text through Qt's stream reader and writer: the
// program never parses XML itself. The reader walks a text as a sequence of
// tokens (start and end of elements, text); comments, processing
// instructions and the declaration are passed over. Entities and character
// references are decoded, attribute names are matched exactly. A text that
// is not well-formed stops the walk with an error that says what and where.
//
// Texts are UTF-8 on both sides.
#pragma once

#include "platform/String.h"

#include <memory>
#include <utility>
#include <vector>

class QXmlStreamReader;
class QXmlStreamWriter;
class QString;

class CXmlStreamReader
{
public:
    enum Token { EndOfText, StartElement, EndElement, Text };

    explicit CXmlStreamReader(const CString& text);
    ~CXmlStreamReader();
    CXmlStreamReader(const CXmlStreamReader&) = delete;
    CXmlStreamReader& operator=(const CXmlStreamReader&) = delete;

    // The next token; EndOfText at the end of the text and after an error.
    // Blank runs between elements are passed over.
    Token ReadNext();

    // The element's name (StartElement, EndElement).
    CString GetName() const;
    // The decoded text of a Text token.
    CString GetText() const;
    // The attributes of a StartElement in document order, values decoded.
    std::vector<std::pair<CString, CString>> GetAttributes() const;

    BOOL HasError() const;
    // "line L, column C: what went wrong", or empty.
    CString GetErrorText() const;

private:
    std::unique_ptr<QXmlStreamReader> m_pReader;
    std::unique_ptr<QString> m_pText;
};

// The attributes of a start tag given as its raw text (name="value" pairs,
// as they stand between the name and the closing bracket). FALSE when the
// text is not a well-formed list of attributes; the list is then empty.
BOOL QxParseXmlAttributes(const CString& text, std::vector<std::pair<CString, CString>>& attributes);

class CXmlStreamWriter
{
public:
    // nIndent blanks per nesting level; a new line after each element.
    explicit CXmlStreamWriter(int nIndent);
    ~CXmlStreamWriter();
    CXmlStreamWriter(const CXmlStreamWriter&) = delete;
    CXmlStreamWriter& operator=(const CXmlStreamWriter&) = delete;

    // The declaration <?xml version="1.0"?>.
    void WriteStartDocument();
    void WriteStartElement(const CString& name);
    // After WriteStartElement; the value is escaped.
    void WriteAttribute(const CString& name, const CString& value);
    // Escaped as needed.
    void WriteCharacters(const CString& text);
    void WriteEndElement();
    void WriteEndDocument();

    // Everything written so far.
    CString GetText() const;

private:
    std::unique_ptr<QString> m_pText;
    std::unique_ptr<QXmlStreamWriter> m_pWriter;
};
