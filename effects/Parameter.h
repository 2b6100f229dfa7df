// CParameter: one named, typed, editable value with an optional description.
// Scripted effects show their settings as parameters, movie clips keep the
// author's own script parameters as parameters (saved with the clip), and
// list components keep their items as text parameters without description.
//
// The base holds the name, the help text, the name under which a described
// effect writes the value, and a string-table id. Each kind adds its value
// and answers its own kind query; the base answers no to every kind.
#pragma once

#include "platform/Collections.h"
#include "platform/Object.h"
#include "platform/String.h"
#include "platform/WinTypes.h"

class CCboItem;
class CParameterRow;
class CWnd;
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

    // The kind's row in a parameter list, its commands posted to pOwner; a
    // number kind first brings its value into its range. The caller owns
    // the row; none for the base.
    virtual CParameterRow* CreatePropertyItem(CWnd* pOwner);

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

    // The number kinds' range texts (empty: no bound); nothing elsewhere.
    virtual void GetMin(CString& text) const { (void)text; }
    virtual void GetMax(CString& text) const { (void)text; }
    virtual void SetMax(LPCTSTR text) { (void)text; }
    virtual void SetMin(LPCTSTR text) { (void)text; }
    virtual void SetRangeText(LPCTSTR minimum, LPCTSTR maximum) { (void)minimum; (void)maximum; }
    // Both bounds formatted "%#8.3f" without the leading blanks (0 gives 0.000).
    virtual void SetRange(float minimum, float maximum) { (void)minimum; (void)maximum; }
    // An integer's value, a boolean's state (0 true), a choice's index.
    virtual void SetValue(int value) { (void)value; }
    virtual void GetValue(int& value) const { (void)value; }

    virtual void SetText(LPCTSTR text) { (void)text; }
    virtual void GetValueText(CString& text) const { GetText(text); }
    virtual void GetText(CString& text) const { (void)text; }
    // The spread integer's curve text and signed flag; nothing elsewhere.
    virtual void SetSpread(LPCTSTR text) { (void)text; }
    virtual void GetSpread(CString& text) const { (void)text; }
    virtual void SetSpreadSigned(int flag) { (void)flag; }

    // A choice parameter's items; the base has none and changes nothing.
    virtual BOOL RemoveItem(CCboItem* pItem) { (void)pItem; return 1; }
    virtual BOOL RemoveItemAt(int index) { (void)index; return 1; }
    virtual int GetItemCount() const { return 0; }
    virtual void AddItemWithValue(LPCTSTR text, int value) { (void)text; (void)value; }
    virtual void AddItem(LPCTSTR text) { (void)text; }
    virtual void AppendItem(CCboItem* pItem) { (void)pItem; }
    virtual void DeleteItems() {}
    virtual CCboItem* GetItem(int index) const { (void)index; return nullptr; }

    virtual void SetId(int nId) { m_nId = nId; }
    virtual void GetScriptName(CString& name) const { name = m_strScriptName; }
    virtual void SetScriptName(LPCTSTR name) { m_strScriptName = name; }
    // Appends "name = value;" (no line end), the value in the script's
    // form of the kind: texts quoted and escaped, numbers as numbers. FALSE,
    // and nothing appended, when the name is no identifier or the value no
    // value of the kind.
    virtual BOOL AppendAssignment(CString& code) const;

    void SetName(LPCTSTR name) { m_strName = name; }
    void SetHelp(LPCTSTR help) { m_strHelp = help; }
    const CString& GetHelp() const { return m_strHelp; }
    int GetId() const { return m_nId; }

    // The text as a double-quoted script string.
    static CString Quoted(const CString& text) { return "\"" + Escape(text) + "\""; }
    // Backslashes doubled, then double quotes preceded by a backslash; line
    // breaks as \r and \n.
    static CString Escape(const CString& text);
    // Whether the text is a script identifier: a letter, "_" or "$", then
    // letters, digits, "_" and "$".
    static BOOL IsIdentifier(const CString& text);
    // Whether the text is a number as a script writes one.
    static BOOL IsNumberLiteral(const CString& text);
    // Whether the text is an array literal of numbers, quoted strings,
    // true, false, null and nested arrays.
    static BOOL IsArrayLiteral(const CString& text);

protected:
    // "name = value;" when the name is an identifier.
    BOOL AppendAssignmentOf(CString& code, const CString& value) const;
    // One line of a several-line help text.
    static void SaveHelpLine(ZivOutStream& out, const CString& text);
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
    // name = "value"; with the value escaped.
    BOOL AppendAssignment(CString& code) const override;

protected:
    CString m_strValue;
};

// A text parameter holding a hex colour ("#" and three or six hex digits),
// kept as typed; its record is that of a text parameter under "$hpm$".
class CHexColorParm : public CTextParm
{
    DECLARE_DYNCREATE(CHexColorParm)
public:
    CHexColorParm() = default;

    BOOL Save(ZivOutStream& out) override { return SaveWithValue(out, "$hpm$", m_strValue); }
    CParameter* Clone() const override;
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
    // Edits the item's text and value in the "List Item" dialog; TRUE when
    // confirmed and something changed, or the item is new.
    BOOL Edit(BOOL bNew, CWnd* pParentWnd = nullptr);
};

// A parameter holding an array literal.
class CArrayParm : public CParameter
{
    DECLARE_DYNCREATE(CArrayParm)
public:
    CArrayParm() = default;

    BOOL IsArray() const override { return 1; }
    BOOL AppendAssignment(CString& code) const override;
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
    BOOL AppendAssignment(CString& code) const override { return AppendAssignmentOf(code, Quoted(m_strValue)); }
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

// A number held as text (converted with atof where a number is needed),
// with optional minimum and maximum texts. Record: "$npm$", the common
// body, "$v$" value, "$mn$" minimum, "$mx$" maximum.
class CNumericParm : public CParameter
{
    DECLARE_DYNCREATE(CNumericParm)
public:
    CNumericParm() = default;
    explicit CNumericParm(UINT nId) : CParameter(nId) {}

    BOOL IsNumber() const override { return 1; }
    BOOL AppendAssignment(CString& code) const override;
    BOOL Save(ZivOutStream& out) override { return SaveNumber(out, "$npm$"); }
    BOOL Load(ZivInStream& in, char* line) override;
    CParameter* Clone() const override;
    void CopyTo(CParameter* pOther) const override;
    void GetKindTitle(CString& title) const override;
    void GetMin(CString& text) const override { text = m_strMin; }
    void GetMax(CString& text) const override { text = m_strMax; }
    void SetMax(LPCTSTR text) override { m_strMax = text; }
    void SetMin(LPCTSTR text) override { m_strMin = text; }
    void SetRangeText(LPCTSTR minimum, LPCTSTR maximum) override;
    void SetRange(float minimum, float maximum) override;
    void SetText(LPCTSTR text) override { m_strValue = text; }
    void GetText(CString& text) const override { text = m_strValue; }

protected:
    BOOL SaveNumber(ZivOutStream& out, LPCTSTR tag);

    CString m_strValue = "0";
    CString m_strMin;
    CString m_strMax;
};

// A number parameter whose value is a decimal integer; its record is that
// of a number under "$ipm$".
class CIntegerParm : public CNumericParm
{
    DECLARE_DYNCREATE(CIntegerParm)
public:
    CIntegerParm() = default;
    explicit CIntegerParm(UINT nId) : CNumericParm(nId) {}

    virtual BOOL IsInteger() const { return 1; }
    BOOL Save(ZivOutStream& out) override { return SaveNumber(out, "$ipm$"); }
    CParameter* Clone() const override;
    void SetValue(int value) override;
};

// An integer parameter of a filter whose value may change over the frames:
// the spread text is a sequence of "#percent|position" points; the signed
// flag tells that the range goes below zero. Neither is in the record.
class CSpreadIntegerParm : public CIntegerParm
{
    DECLARE_DYNCREATE(CSpreadIntegerParm)
public:
    CSpreadIntegerParm() = default;
    explicit CSpreadIntegerParm(UINT nId) : CIntegerParm(nId) {}

    // The integer's record under "$sipm$", then "$sp$" spread, "$sg$" flag.
    BOOL Save(ZivOutStream& out) override;
    BOOL Load(ZivInStream& in, char* line) override;
    CParameter* Clone() const override;
    void CopyTo(CParameter* pOther) const override;
    void SetSpread(LPCTSTR text) override { m_strSpread = text; }
    void GetSpread(CString& text) const override { text = m_strSpread; }
    void SetSpreadSigned(int flag) override { m_bSigned = flag; }
    int GetSpreadSigned() const { return m_bSigned; }

private:
    int m_bSigned = 0;
    CString m_strSpread;
};

// A boolean: state 0 means true, any other number false. Its text is
// "true" or "false"; the record ("$bpm$") keeps the state in decimal.
class CBooleanParm : public CParameter
{
    DECLARE_DYNCREATE(CBooleanParm)
public:
    CBooleanParm() = default;

    BOOL IsBoolean() const override { return 1; }
    BOOL Save(ZivOutStream& out) override { return SaveState(out, "$bpm$"); }
    BOOL Load(ZivInStream& in, char* line) override;
    CParameter* Clone() const override;
    void CopyTo(CParameter* pOther) const override;
    void GetKindTitle(CString& title) const override;
    void SetValue(int value) override { m_nState = value; }
    void GetValue(int& value) const override { value = m_nState; }
    void SetText(LPCTSTR text) override;
    void GetText(CString& text) const override;
    BOOL AppendAssignment(CString& code) const override;

protected:
    BOOL SaveState(ZivOutStream& out, LPCTSTR tag);
    // The texts of true and false.
    virtual LPCTSTR TrueText() const { return "true"; }
    virtual LPCTSTR FalseText() const { return "false"; }

    int m_nState = 0;
};

// A boolean written as 1 (true) or 0 (false); record "$bipm$".
class CBooleanIntParm : public CBooleanParm
{
    DECLARE_DYNCREATE(CBooleanIntParm)
public:
    CBooleanIntParm() = default;

    BOOL Save(ZivOutStream& out) override { return SaveState(out, "$bipm$"); }
    CParameter* Clone() const override;

protected:
    LPCTSTR TrueText() const override { return "1"; }
    LPCTSTR FalseText() const override { return "0"; }
};

// A colour: "#" and the decimal digits of alpha * 2^24 + red * 2^16 +
// green * 2^8 + blue; opaque white at first. Record "$cpm$".
class CColorParm : public CParameter
{
    DECLARE_DYNCREATE(CColorParm)
public:
    CColorParm() = default;
    explicit CColorParm(UINT nId) : CParameter(nId) {}

    BOOL IsColor() const override { return 1; }
    BOOL Save(ZivOutStream& out) override { return SaveWithValue(out, "$cpm$", m_strValue); }
    BOOL Load(ZivInStream& in, char* line) override;
    CParameter* Clone() const override;
    void CopyTo(CParameter* pOther) const override;
    void GetKindTitle(CString& title) const override;
    void SetText(LPCTSTR text) override { m_strValue = text; }
    void GetText(CString& text) const override { text = m_strValue; }
    // name = the colour as a script colour number (0xRRGGBB in decimal);
    BOOL AppendAssignment(CString& code) const override;

private:
    CString m_strValue = "#4294967295";
};

// Kinds that only effects use and that have no record of their own: their
// Save writes nothing and succeeds.
// The path of a project file.
class CZivFileParm : public CParameter
{
    DECLARE_DYNCREATE(CZivFileParm)
public:
    CZivFileParm() = default;
    explicit CZivFileParm(UINT nId) : CParameter(nId) {}

    virtual BOOL IsZivFile() const { return 1; }
    BOOL Save(ZivOutStream& out) override { return SaveWithValue(out, "$zpm$", m_strValue); }
    BOOL Load(ZivInStream& in, char* line) override;
    BOOL AppendAssignment(CString& code) const override { return AppendAssignmentOf(code, Quoted(m_strValue)); }
    CParameter* Clone() const override;
    void CopyTo(CParameter* pOther) const override;
    void GetKindTitle(CString& title) const override;
    void SetText(LPCTSTR text) override { m_strValue = text; }
    void GetText(CString& text) const override { text = m_strValue; }

private:
    CString m_strValue;
};

// The owner's gradient as one text of "#colour|position" stops.
class CGradientParm : public CParameter
{
    DECLARE_DYNCREATE(CGradientParm)
public:
    CGradientParm() = default;
    explicit CGradientParm(UINT nId) : CParameter(nId) {}

    BOOL IsGradient() const override { return 1; }
    BOOL Save(ZivOutStream& out) override { return SaveWithValue(out, "$gpm$", m_strValue); }
    BOOL Load(ZivInStream& in, char* line) override;
    BOOL AppendAssignment(CString& code) const override { return AppendAssignmentOf(code, Quoted(m_strValue)); }
    CParameter* Clone() const override;
    void CopyTo(CParameter* pOther) const override;
    void GetKindTitle(CString& title) const override;
    void SetText(LPCTSTR text) override { m_strValue = text; }
    void GetText(CString& text) const override { text = m_strValue; }

private:
    CString m_strValue;
};

// One choice of a choice parameter.
class CCboItem : public CObject
{
    DECLARE_DYNAMIC(CCboItem)
public:
    explicit CCboItem(LPCTSTR text, int value = 0) : m_strText(text), m_nValue(value) {}

    CString m_strText;
    int m_nValue;
};

// A choice among items: the selected index and the items, which it owns.
class CCboParm : public CParameter
{
    DECLARE_DYNCREATE(CCboParm)
public:
    CCboParm() = default;
    explicit CCboParm(UINT nId) : CParameter(nId) {}
    ~CCboParm() override { DeleteItems(); }
    CCboParm(const CCboParm&) = delete;
    CCboParm& operator=(const CCboParm&) = delete;

    BOOL IsChoice() const override { return 1; }
    // A choice has no record: saving one fails with a trace message.
    BOOL Save(ZivOutStream& out) override;
    // name = the selected index;
    BOOL AppendAssignment(CString& code) const override;
    CParameter* Clone() const override;
    void CopyTo(CParameter* pOther) const override;
    // The index is not checked here; the rows give one below the count.
    void SetValue(int value) override { m_nSelected = value; }
    void GetValue(int& value) const override { value = m_nSelected; }
    // The text's leading integer; one not below the item count gives 0.
    void SetText(LPCTSTR text) override;
    void GetValueText(CString& text) const override;
    BOOL RemoveItem(CCboItem* pItem) override;
    BOOL RemoveItemAt(int index) override;
    int GetItemCount() const override { return m_Items.GetSize(); }
    void AddItemWithValue(LPCTSTR text, int value) override;
    void AddItem(LPCTSTR text) override { AddItemWithValue(text, 0); }
    void AppendItem(CCboItem* pItem) override;
    void DeleteItems() override;
    CCboItem* GetItem(int index) const override;

private:
    int m_nSelected = 0;
    CTypedPtrArray<CObArray, CCboItem*> m_Items;
};
