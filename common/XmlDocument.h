// CXmlDocument: a small XML document, a tree of CXmlElement objects (name,
// attributes, text value, children), read from and written to files. It is
// what the program's menu files need (CXmlMenu): nested elements, attributes
// and text values; comments, the declaration and processing instructions
// are passed over. The text goes through the platform's XML reader and
// writer, so entities are decoded on reading and escaped on writing, and an
// attribute is found by its exact name.
#pragma once

#include "platform/Collections.h"
#include "platform/Object.h"
#include "platform/String.h"

#include <utility>
#include <vector>

class CXmlElement : public CObject
{
    DECLARE_DYNAMIC(CXmlElement)
public:
    CXmlElement() = default;
    // Deletes the children.
    ~CXmlElement() override;
    CXmlElement(const CXmlElement&) = delete;
    CXmlElement& operator=(const CXmlElement&) = delete;

    // Deletes the children and empties every field.
    void Reset();

    CString m_strName;
    // The attributes as they stand in a start tag: name="value" pairs
    // separated by blanks, values escaped.
    CString m_strAttributes;
    // The element's own text, decoded and trimmed.
    CString m_strValue;
    // The children in document order; owned.
    CObList m_ChildElements{10};
    // The enclosing element (null for the root).
    CXmlElement* m_pParentElement = nullptr;
    // Where the last child search stopped, and the name it looked for.
    POSITION m_posFind = nullptr;
    CString m_strFind;

    // The name and decoded value of each attribute of m_strAttributes, or
    // null when that text is not a well-formed list. The list is read once
    // and again only after the text has changed.
    const std::vector<std::pair<CString, CString>>* GetAttributes() const;
    // Sets the attributes: m_strAttributes becomes their start-tag text.
    void SetAttributes(std::vector<std::pair<CString, CString>> attributes);

private:
    mutable std::vector<std::pair<CString, CString>> m_attributes;
    mutable CString m_strAttributesRead;   // the text m_attributes was read from
    mutable bool m_bAttributesRead = false;
    mutable bool m_bAttributesValid = false;
};

class CXmlDocument
{
public:
    CXmlDocument();
    virtual ~CXmlDocument();
    CXmlDocument(const CXmlDocument&) = delete;
    CXmlDocument& operator=(const CXmlDocument&) = delete;

    // Reads the file (line breaks and tabs removed) and parses it. 1 on
    // success; 0 after a message that names the file when the file cannot
    // be read or its text is not well-formed XML (the document is then
    // empty).
    BOOL LoadFile(LPCTSTR lpszPath);
    // Writes GetXmlText to the file, replacing it in one step. 1 on success,
    // 0 (no message) when the file cannot be written.
    BOOL SaveFile(LPCTSTR lpszPath);
    // Clears the document and builds the tree from the text. 1 on success;
    // 0 when the text is not well-formed (the document is then empty and
    // GetParseError says why).
    BOOL Parse(LPCTSTR lpszText);
    const CString& GetParseError() const { return m_strParseError; }
    // Deletes every element but the root and empties the root.
    void Clear();
    // The declaration and the root with its children, one element a line,
    // children indented by one blank a level, lines ending with CR LF.
    CString GetXmlText();

    CXmlElement* GetRoot() { return &m_RootElement; }

    // A new element appended to the parent's children: the name trimmed,
    // the value held as given (escaped when written) and the attributes as
    // raw start-tag text (see CXmlElement::m_strAttributes).
    CXmlElement* AddElement(CXmlElement* pParent, LPCTSTR lpszName, LPCTSTR lpszValue = nullptr,
                            LPCTSTR lpszAttributes = nullptr);

    // The first child, or null; the element remembers where the search is.
    CXmlElement* FindFirstChild(CXmlElement* pElement);
    // The child after the remembered one, or null.
    CXmlElement* FindNextChild(CXmlElement* pElement);
    // The first child whose name equals the name regardless of case, or null.
    CXmlElement* FindFirstNamedChild(CXmlElement* pElement, LPCTSTR lpszName);
    // The next child with the name of the last named search, or null.
    CXmlElement* FindNextNamedChild(CXmlElement* pElement);

    // The decoded value of the attribute of exactly that name, or the empty
    // string when the element has none (or its attribute text is not
    // well-formed).
    CString GetAttributeValue(const CXmlElement* pElement, LPCTSTR lpszName) const;

protected:
    void WriteElement(CXmlElement* pElement, class CXmlStreamWriter& writer);

    CString m_strXml;
    CXmlElement m_RootElement;
    CXmlElement* m_pCurElement = nullptr;
    CString m_strParseError;
};
