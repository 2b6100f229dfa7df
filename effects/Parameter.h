// CParameter: one named, typed, editable value with an optional description.
// Scripted effects show their settings as parameters, movie clips keep the
// author's own script parameters as parameters (saved with the clip), and
// list components keep their items as text parameters without description.
//
// The base holds the name, the help text, the name under which a described
// effect writes the value, and a string-table id. Each kind adds its value
// and answers its own kind query; the base answers no to every kind.
#pragma once

#include "platform/Object.h"
#include "platform/String.h"
#include "platform/WinTypes.h"

class ZivInStream;
class ZivOutStream;

class CParameter : public CObject
{
    DECLARE_DYNAMIC(CParameter)
public:
    CParameter() = default;
    // The name is the string-table entry of the id.
    explicit CParameter(UINT nId);
    ~CParameter() override = default;

    // Kind queries.
    virtual BOOL IsNameEditable() const { return 1; }
    virtual BOOL IsArray() const { return 0; }
    virtual BOOL IsNumber() const { return 0; }
    virtual BOOL IsBoolean() const { return 0; }
    virtual BOOL IsText() const { return 0; }
    virtual BOOL IsColor() const { return 0; }
    virtual BOOL IsFont() const { return 0; }
    virtual BOOL IsChoice() const { return 0; }
    virtual BOOL IsGradient() const { return 0; }

    // The record: the kind's tag line, the common body (name and help), the
    // kind's value lines. The base writes and reads the common body only.
    virtual BOOL Save(ZivOutStream& out);
    virtual BOOL Load(ZivInStream& in, char* line);

    // A new parameter of the same kind with the same id, name, help and
    // value (not the script name); none for the abstract base.
    virtual CParameter* Clone() const { return nullptr; }
    // Copies id, name and help (each kind also its value) into pOther.
    virtual void CopyTo(CParameter* pOther) const;

    virtual void GetName(CString& name) const { name = m_strName; }
    // The name escaped for a double-quoted script string.
    virtual void GetEscapedName(CString& name) const;
    // The value text escaped the same way; unchanged for kinds without text.
    virtual void GetEscapedText(CString& text) const { (void)text; }
    // The caption of the kind's name dialog; unchanged for the base.
    virtual void GetKindTitle(CString& title) const { (void)title; }

    virtual void SetText(LPCTSTR text) { (void)text; }
    virtual void GetValueText(CString& text) const { GetText(text); }
    virtual void GetText(CString& text) const { (void)text; }

    virtual void SetId(int nId) { m_nId = nId; }
    virtual void GetScriptName(CString& name) const { name = m_strScriptName; }
    virtual void SetScriptName(LPCTSTR name) { m_strScriptName = name; }
    // Appends "name = value;" (no line end).
    virtual void AppendAssignment(CString& code) const;

    void SetName(LPCTSTR name) { m_strName = name; }
    void SetHelp(LPCTSTR help) { m_strHelp = help; }
    const CString& GetHelp() const { return m_strHelp; }
    int GetId() const { return m_nId; }

    // Backslashes doubled, then double quotes preceded by a backslash.
    static CString Escape(const CString& text);

protected:
    // Writes the kind's tag, the common body, then "$v$" and the value.
    BOOL SaveWithValue(ZivOutStream& out, LPCTSTR tag, const CString& value);
    // Reads the common body, then "$v$" and the value as the named class.
    BOOL LoadWithValue(ZivInStream& in, char* line, LPCTSTR className, int limit, CString& value);
    // A new parameter of the class T with the source's settings.
    template <typename T>
    static T* NewCopy(const T& source)
    {
        auto* pCopy = new T;
        source.CopyTo(pCopy);
        return pCopy;
    }
    // The common settings, then the value as the other's text.
    void CopyWithText(CParameter* pOther, const CString& value) const;

    CString m_strName;
    CString m_strHelp;        // may hold several lines separated by CR LF
    CString m_strScriptName;  // set only by described effects
    int m_nId = 0;
};

// A parameter with a text value.
class CTextParm : public CParameter
{
    DECLARE_DYNCREATE(CTextParm)
public:
    CTextParm() = default;
    explicit CTextParm(UINT nId) : CParameter(nId) {}

    BOOL IsText() const override { return 1; }
    BOOL Save(ZivOutStream& out) override { return SaveWithValue(out, "$tpm$", m_strValue); }
    BOOL Load(ZivInStream& in, char* line) override;
    CParameter* Clone() const override;
    void CopyTo(CParameter* pOther) const override;
    void GetEscapedText(CString& text) const override { text = Escape(m_strValue); }
    void GetKindTitle(CString& title) const override;
    void SetText(LPCTSTR text) override { m_strValue = text; }
    void GetText(CString& text) const override { text = m_strValue; }
    // name = "value"; with the value as it stands.
    void AppendAssignment(CString& code) const override;

protected:
    CString m_strValue;
};

// A text parameter without description: a list component's item, whose
// name is the item's label and whose value is the item's value.
class CTextParmNoHelp : public CTextParm
{
    DECLARE_DYNCREATE(CTextParmNoHelp)
public:
    CTextParmNoHelp() = default;

    BOOL Save(ZivOutStream& out) override { return SaveWithValue(out, "$tpn$", m_strValue); }
    CParameter* Clone() const override;
};

// A parameter holding an array literal.
class CArrayParm : public CParameter
{
    DECLARE_DYNCREATE(CArrayParm)
public:
    CArrayParm() = default;

    BOOL IsArray() const override { return 1; }
    BOOL Save(ZivOutStream& out) override { return SaveWithValue(out, "$apm$", m_strValue); }
    BOOL Load(ZivInStream& in, char* line) override;
    CParameter* Clone() const override;
    void CopyTo(CParameter* pOther) const override;
    void GetKindTitle(CString& title) const override;
    void SetText(LPCTSTR text) override { m_strValue = text; }
    void GetText(CString& text) const override { text = m_strValue; }

private:
    CString m_strValue = "[ ]";
};

// A parameter holding a font face name.
class CFontParm : public CParameter
{
    DECLARE_DYNCREATE(CFontParm)
public:
    CFontParm() = default;

    BOOL IsFont() const override { return 1; }
    BOOL Save(ZivOutStream& out) override { return SaveWithValue(out, "$fpm$", m_strValue); }
    BOOL Load(ZivInStream& in, char* line) override;
    CParameter* Clone() const override;
    void CopyTo(CParameter* pOther) const override;
    void GetKindTitle(CString& title) const override;
    void SetText(LPCTSTR text) override { m_strValue = text; }
    void GetText(CString& text) const override { text = m_strValue; }

private:
    CString m_strValue;
};
