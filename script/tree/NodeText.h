// CNodeText: the text a name or a literal node keeps (the name, a number as
// written, a string's body). Its bytes lie in a run of the node pool of
// their own, with a zero byte after them, and the node holds their address
// and count: 16 bytes where a string object takes 32, and a short name adds
// 8 bytes of the pool, not a block of the general heap. A script of a
// hundred thousand lines makes a few hundred thousand of them.
#pragma once

#include "platform/String.h"
#include "script/tree/JsElement.h"

#include <cstdint>
#include <cstring>
#include <string_view>

class CNodeText
{
public:
    CNodeText() = default;
    explicit CNodeText(std::string_view text) { Assign(text); }
    explicit CNodeText(const CString& text) { Assign(text.str()); }
    CNodeText(const CNodeText&) = delete;
    CNodeText& operator=(const CNodeText&) = delete;
    ~CNodeText() { Release(); }

    CNodeText& operator=(std::string_view text)
    {
        // The text may be this one's own bytes: the new copy is made first.
        CNodeText copy(text);
        Release();
        m_pText = copy.m_pText;
        m_nLength = copy.m_nLength;
        copy.m_pText = nullptr;
        copy.m_nLength = 0;
        return *this;
    }
    CNodeText& operator=(const CString& text) { return *this = std::string_view(text.str()); }

    int GetLength() const { return static_cast<int>(m_nLength); }
    bool IsEmpty() const { return m_nLength == 0; }
    // The bytes with the zero byte after them; "" for an empty text.
    const char* GetString() const { return m_pText ? m_pText : ""; }
    std::string_view View() const { return std::string_view(GetString(), m_nLength); }
    // A string of the text, for the readers that take one.
    CString Str() const { return CString(View()); }

    bool operator==(const char* pszText) const { return View() == std::string_view(pszText); }
    bool operator!=(const char* pszText) const { return !(*this == pszText); }

private:
    void Assign(std::string_view text)
    {
        if (text.empty())
            return;
        auto* pBytes = static_cast<char*>(Cjs_element::operator new(text.size() + 1));
        std::memcpy(pBytes, text.data(), text.size());
        pBytes[text.size()] = 0;
        m_pText = pBytes;
        m_nLength = static_cast<uint32_t>(text.size());
    }
    void Release()
    {
        if (m_pText)
            Cjs_element::operator delete(const_cast<char*>(m_pText), size_t(m_nLength) + 1);
        m_pText = nullptr;
        m_nLength = 0;
    }

    const char* m_pText = nullptr;
    uint32_t m_nLength = 0;
};
