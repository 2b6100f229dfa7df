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
#pragma once

#include <memory>
#include <string>

struct QxXmlNode;

// One node of a tree; a null node (false) past the ends. Valid while its
// tree lives.
class CXmlNode
{
public:
    CXmlNode() = default;
    explicit operator bool() const { return m_p != nullptr; }
    bool operator==(const CXmlNode& other) const { return m_p == other.m_p; }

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
