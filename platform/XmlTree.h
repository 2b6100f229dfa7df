// CXmlTree: an XML document read whole into a tree of nodes that callers
// walk in document order: elements with their attributes, and the text
// between them. No entity of a document type is ever fetched or expanded
// (only the five predefined ones and character references are). A document
// that is not well formed keeps the nodes read before the fault.
//
//     CXmlTree tree;
//     std::string error;
//     tree.Parse(text, error);
//     for (CXmlNode n = tree.Root().FirstChild(); n; n = n.NextSibling())
//         if (n.IsElement()) ... n.Name() ... n.Attribute("id") ...
//
// An element's attributes may also be walked once, in document order:
//
//     for (CXmlAttribute a = n.FirstAttribute(); a; a = a.Next())
//         ... a.Name() ... a.Value() ...
#pragma once

#include <memory>
#include <string>

struct QxXmlNode;
struct QxXmlAttribute;

// One attribute of an element; a null attribute (false) past the last.
// Valid while its tree lives.
class CXmlAttribute
{
public:
    CXmlAttribute() = default;
    explicit operator bool() const { return m_p != nullptr; }

    // The name as written (prefix included) and the value, entities expanded.
    const char* Name() const;
    const char* Value() const;
    // The element's next attribute.
    CXmlAttribute Next() const;

private:
    friend class CXmlNode;
    explicit CXmlAttribute(QxXmlAttribute* p) : m_p(p) {}
    QxXmlAttribute* m_p = nullptr;
};

// One node of a tree; a null node (false) past the ends. Valid while its
// tree lives.
class CXmlNode
{
public:
    CXmlNode() = default;
    explicit operator bool() const { return m_p != nullptr; }
    bool operator==(const CXmlNode& other) const { return m_p == other.m_p; }
    // What tells the node from the other nodes of its tree (for look-ups).
    const void* Key() const { return m_p; }

    bool IsElement() const;
    // Character data, plain or CDATA.
    bool IsText() const;
    // The element's name as written (prefix included); "" for text.
    const char* Name() const;
    // The text of a text node.
    const char* Value() const;
    // The attribute's value; "" when the element has none of that name.
    const char* Attribute(const char* name) const;
    bool HasAttribute(const char* name) const;
    // The element's first attribute; null for text and for an element
    // without attributes.
    CXmlAttribute FirstAttribute() const;
    CXmlNode FirstChild() const;
    CXmlNode NextSibling() const;
    CXmlNode Parent() const;

private:
    friend class CXmlTree;
    explicit CXmlNode(QxXmlNode* p) : m_p(p) {}
    QxXmlNode* m_p = nullptr;
};

class CXmlTree
{
public:
    CXmlTree();
    ~CXmlTree();
    CXmlTree(const CXmlTree&) = delete;
    CXmlTree& operator=(const CXmlTree&) = delete;

    // Reads the text (its encoding found from its start). FALSE, with the
    // reason and the byte it was found at in error, for a document that is
    // not well formed.
    bool Parse(const std::string& text, std::string& error);
    // The outermost element; null without one.
    CXmlNode Root() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_p;
};
