/*
 * Parses a text into a pugixml document and walks it through small handles that hold just a record
 * pointer. CXmlTree owns the document; nodes, attributes and the strings they answer point into
 * it, so they end with the tree or its next Parse. A null handle answers empty strings, false or
 * another null handle, which lets a walk run off the end without checks.
 */
#include "platform/XmlTree.h"

#include <pugixml.hpp>

#include <cstring>

namespace {

// A node handle is pugixml's own node record, only ever handed on.
pugi::xml_node Of(QxXmlNode* p)
{
    return pugi::xml_node(reinterpret_cast<pugi::xml_node_struct*>(p));
}

QxXmlNode* Record(const pugi::xml_node& node)
{
    // An empty pugixml node gives null here, which becomes the null handle that ends a walk.
    return reinterpret_cast<QxXmlNode*>(node.internal_object());
}

pugi::xml_attribute Of(QxXmlAttribute* p)
{
    return pugi::xml_attribute(reinterpret_cast<pugi::xml_attribute_struct*>(p));
}

QxXmlAttribute* Record(const pugi::xml_attribute& attribute)
{
    return reinterpret_cast<QxXmlAttribute*>(attribute.internal_object());
}

} // namespace

const char* CXmlAttribute::Name() const
{
    return m_p ? Of(m_p).name() : "";
}

const char* CXmlAttribute::Value() const
{
    return m_p ? Of(m_p).value() : "";
}

CXmlAttribute CXmlAttribute::Next() const
{
    return m_p ? CXmlAttribute(Record(Of(m_p).next_attribute())) : CXmlAttribute();
}

bool CXmlNode::IsElement() const
{
    return m_p && Of(m_p).type() == pugi::node_element;
}

bool CXmlNode::IsText() const
{
    // Plain text and a CDATA section side by side are two sibling nodes.
    return m_p && (Of(m_p).type() == pugi::node_pcdata || Of(m_p).type() == pugi::node_cdata);
}

const char* CXmlNode::Name() const
{
    return m_p ? Of(m_p).name() : "";
}

const char* CXmlNode::Value() const
{
    return m_p ? Of(m_p).value() : "";
}

const char* CXmlNode::Attribute(const char* name) const
{
    // A missing attribute and one set to an empty value both answer ""; HasAttribute tells them
    // apart.
    return m_p ? Of(m_p).attribute(name).value() : "";
}

bool CXmlNode::HasAttribute(const char* name) const
{
    return m_p && static_cast<bool>(Of(m_p).attribute(name));
}

CXmlAttribute CXmlNode::FirstAttribute() const
{
    return m_p ? CXmlAttribute(Record(Of(m_p).first_attribute())) : CXmlAttribute();
}

CXmlNode CXmlNode::FirstChild() const
{
    return m_p ? CXmlNode(Record(Of(m_p).first_child())) : CXmlNode();
}

CXmlNode CXmlNode::NextSibling() const
{
    return m_p ? CXmlNode(Record(Of(m_p).next_sibling())) : CXmlNode();
}

CXmlNode CXmlNode::Parent() const
{
    // The root element's parent is the document node: a handle that is not null, yet IsElement is
    // false for it.
    return m_p ? CXmlNode(Record(Of(m_p).parent())) : CXmlNode();
}

struct CXmlTree::Impl
{
    pugi::xml_document document;
};

CXmlTree::CXmlTree() : m_p(std::make_unique<Impl>()) {}

CXmlTree::~CXmlTree() = default;

bool CXmlTree::Parse(const std::string& text, std::string& error)
{
    // load_buffer drops the previous tree first and copies the text, which need not outlive the
    // call. The default options leave out comments and blank text between elements.
    const pugi::xml_parse_result result =
        m_p->document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_auto);
    if (result)
        return true;
    // The offset counts bytes from 0; error is left untouched on success.
    error = std::string(result.description()) + " at byte " + std::to_string(result.offset);
    return false;
}

CXmlNode CXmlTree::Root() const
{
    return CXmlNode(Record(m_p->document.document_element()));
}
