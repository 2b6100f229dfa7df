// CNodeText: the text a name or a literal node keeps (the name, a number as
// written, a string's body), in 15 bytes of the node. A text of up to 14
// bytes lies in them itself, with a zero byte after it; a longer one lies in
// a run of the node pool of its own (with a zero byte after it), and the 15
// bytes hold its address and count. Most names and numbers of a script are
// short, so most nodes take no second piece of the pool, and a name's node
// is 32 bytes. The bytes have no alignment of their own, so that a node may
// put a byte of its own before them in the same word.
#pragma once

#include "platform/String.h"
#include "script/tree/JsElement.h"

#include <cstdint>
#include <cstring>
#include <string_view>

class CNodeText
{
public:
    CNodeText() { SetInline(0); }
    explicit CNodeText(std::string_view text) { Assign(text); }
    explicit CNodeText(const CString& text) { Assign(text.str()); }
    CNodeText(const CNodeText&) = delete;
    CNodeText& operator=(const CNodeText&) = delete;
    ~CNodeText()
    {
        if (!IsInline())
            FreeOutside();
    }

    CNodeText& operator=(std::string_view text)
    {
        // The text may be this one's own bytes: the new copy is made first.
        CNodeText copy(text);
        Release();
        std::memcpy(m_Bytes, copy.m_Bytes, sizeof m_Bytes);
        copy.SetInline(0);
        return *this;
    }
    CNodeText& operator=(const CString& text) { return *this = std::string_view(text.str()); }

    int GetLength() const { return static_cast<int>(Length()); }
    bool IsEmpty() const { return Length() == 0; }
    // The bytes with the zero byte after them.
    const char* GetString() const { return IsInline() ? m_Bytes : Outside(); }
    std::string_view View() const { return std::string_view(GetString(), Length()); }
    // A string of the text, for the readers that take one.
    CString Str() const { return CString(View()); }

    bool operator==(const char* pszText) const { return View() == std::string_view(pszText); }
    bool operator!=(const char* pszText) const { return !(*this == pszText); }

private:
    // The last byte tells the forms apart: kInline - length for a text kept
    // in place (zero for one of kInline bytes, so that it is the text's end
    // byte too), kOutside for one in the pool.
    static constexpr size_t kInline = 14;
    static constexpr unsigned char kOutside = 0xFF;

    bool IsInline() const { return static_cast<unsigned char>(m_Bytes[kInline]) != kOutside; }
    size_t Length() const
    {
        if (IsInline())
            return kInline - static_cast<unsigned char>(m_Bytes[kInline]);
        uint32_t nLength;
        std::memcpy(&nLength, m_Bytes + sizeof(char*), sizeof nLength);
        return nLength;
    }
    const char* Outside() const
    {
        const char* pText;
        std::memcpy(&pText, m_Bytes, sizeof pText);
        return pText;
    }
    void SetInline(size_t nLength)
    {
        m_Bytes[nLength] = 0;
        m_Bytes[kInline] = static_cast<char>(kInline - nLength);
    }
    void Assign(std::string_view text)
    {
        if (text.size() <= kInline) {
            // The text is copied before the length byte is set, which for
            // kInline bytes is also the text's end.
            std::memcpy(m_Bytes, text.data(), text.size());
            SetInline(text.size());
            return;
        }
        auto* pBytes = static_cast<char*>(Cjs_element::operator new(text.size() + 1));
        std::memcpy(pBytes, text.data(), text.size());
        pBytes[text.size()] = 0;
        const auto nLength = static_cast<uint32_t>(text.size());
        std::memcpy(m_Bytes, &pBytes, sizeof pBytes);
        std::memcpy(m_Bytes + sizeof pBytes, &nLength, sizeof nLength);
        m_Bytes[kInline] = static_cast<char>(kOutside);
    }
    void FreeOutside() { Cjs_element::operator delete(const_cast<char*>(Outside()), Length() + 1); }
    void Release()
    {
        if (!IsInline())
            FreeOutside();
        SetInline(0);
    }

    char m_Bytes[kInline + 1];
};
static_assert(sizeof(CNodeText) == 15 && alignof(CNodeText) == 1);
