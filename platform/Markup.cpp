/*
 * Reads XML through pugixml and keeps a cursor of two nodes: the parent whose children form the
 * level, and the current child. A null current node means "before the first element", the state
 * after SetDoc, ResetPos and IntoElem, in which the getters answer empty texts. A failed parse
 * leaves an empty document, so searches then find nothing.
 */
#include "platform/Markup.h"

#include <pugixml.hpp>

#include <cstring>

struct CMarkup::Impl
{
    pugi::xml_document doc;
    pugi::xml_node parent;    // the level's parent (the document at the top)
    pugi::xml_node current;   // the current element of the level, or none
};

CMarkup::CMarkup() : m_p(std::make_unique<Impl>()) {}
CMarkup::~CMarkup() = default;

BOOL CMarkup::SetDoc(const CString& text)
{
    m_p->doc.reset();
    const std::string source(text.GetString(), static_cast<size_t>(text.GetLength()));
    // Without parse_eol the line ends stay as they are in the text, "\r\n" included.
    const pugi::xml_parse_result result =
        m_p->doc.load_buffer(source.data(), source.size(), pugi::parse_default & ~pugi::parse_eol, pugi::encoding_utf8);
    m_bWellFormed = result ? TRUE : FALSE;
    m_strError.Empty();
    if (!m_bWellFormed) {
        m_strError.Format("%s at offset %lld", result.description(), static_cast<long long>(result.offset));
        m_p->doc.reset();
    } else if (!m_p->doc.document_element()) {
        m_bWellFormed = FALSE;
        m_strError = "No document element";
    }
    // Needed after a failure too: the reset above freed the nodes that the cursor pointed to.
    ResetPos();
    return m_bWellFormed;
}

void CMarkup::ResetPos()
{
    m_p->parent = m_p->doc;
    m_p->current = pugi::xml_node();
}

BOOL CMarkup::FindElem(LPCTSTR lpszName)
{
    pugi::xml_node node = m_p->current ? m_p->current.next_sibling() : m_p->parent.first_child();
    const bool bAny = !lpszName || !*lpszName;
    for (; node; node = node.next_sibling()) {
        if (node.type() != pugi::node_element)
            continue;
        if (bAny || std::strcmp(node.name(), lpszName) == 0) {
            m_p->current = node;
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CMarkup::IntoElem()
{
    if (!m_p->current)
        return FALSE;
    m_p->parent = m_p->current;
    m_p->current = pugi::xml_node();
    return TRUE;
}

BOOL CMarkup::OutOfElem()
{
    if (!m_p->parent || m_p->parent == m_p->doc)
        return FALSE;
    // The element stepped out of becomes current, so the next FindElem goes on with its following
    // siblings.
    m_p->current = m_p->parent;
    m_p->parent = m_p->parent.parent();
    return TRUE;
}

CString CMarkup::GetAttrib(LPCTSTR lpszName) const
{
    if (!m_p->current || !lpszName)
        return CString();
    // For an absent attribute pugixml gives an empty value, not null.
    return CString(m_p->current.attribute(lpszName).value());
}

CString CMarkup::GetData() const
{
    if (!m_p->current)
        return CString();
    std::string text;
    // Only direct children count: "<a>x<b>y</b>z</a>" gives "xz".
    for (pugi::xml_node child = m_p->current.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            text += child.value();
    return CString(text.c_str(), static_cast<int>(text.size()));
}

CString CMarkup::GetTagName() const
{
    return m_p->current ? CString(m_p->current.name()) : CString();
}
