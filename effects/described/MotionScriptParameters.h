// CMotionScriptParameters: the base of the effects whose parameters are
// described by an XML file shipped beside the program (CSS3 animations,
// Textillate sets, HTML5 code templates and skins, jQuery Mobile widgets,
// ActionScript 3 motion scripts).
//
// A description file: the root element (first in the file, "id" its first
// attribute), a "parameters" child with one "parameter" element a row in
// row order, and for the code families a "code" child with the template.
// A "parameter" carries "title", "type", "min", "max", "default", "labels"
// (and "help"); its text is the value name by which the output finds it.
//
// The effect keeps its values as name/value text pairs, which it saves; the
// typed parameters exist only while a dialog shows them. The description
// is read once per object.
#pragma once

#include "effects/MotionScriptEffect.h"

#include <vector>

class CMarkup;

// "Could not open the file", followed by the path, when a description or
// template file cannot be read.
constexpr UINT IDS_COULD_NOT_OPEN = 2038;

class CMotionScriptParameters : public CMotionScriptEffect
{
    DECLARE_DYNAMIC(CMotionScriptParameters)
public:
    CMotionScriptParameters() = default;
    explicit CMotionScriptParameters(LPCTSTR lpszName) : m_strName(lpszName) {}
    ~CMotionScriptParameters() override;

    // The description file of the effect; the base leaves the path as it is.
    virtual void GetDescriptionPath(CString& path) const { (void)path; }
    // Builds the typed parameters from the description (once; later calls
    // refresh the existing parameters from the source's values).
    virtual void LoadParameterDescription(const CMotionScriptParameters* pSource = nullptr);
    // Class-specific attributes of the description's root element.
    virtual void ReadRootAttributes(CMarkup& xml) { (void)xml; }

    // The value pairs.
    int GetValueCount() const { return static_cast<int>(m_ValueNames.size()); }
    BOOL GetValuePair(int index, CString& name, CString& value) const;
    BOOL FindValue(LPCTSTR lpszName, CString& value) const;
    void AddValue(LPCTSTR lpszName, LPCTSTR lpszValue);
    void SetIntValue(LPCTSTR lpszName, int value);
    void ClearValues();
    void CopyValuesTo(CMotionScriptParameters* pOther) const;
    void TakeValuesFrom(const CMotionScriptParameters* pOther);
    BOOL HasSameSettings(const CMotionScriptParameters* pOther) const;

    void SetId(LPCTSTR lpszId) { m_strId = lpszId; }
    const CString& GetId() const { return m_strId; }
    const CString& GetName() const { return m_strName; }
    void SetName(LPCTSTR lpszName) { m_strName = lpszName; }
    // The description's value names and defaults, in file order.
    int GetDescriptionCount() const { return static_cast<int>(m_DescNames.size()); }

    // --- CEffect
    void CopyTo(CEffect* pOther) const override;
    void GetDescription(CString& text) const override { text = m_strName; }
    void GetScriptName(CString& name) const override { name = m_strName; }
    void GetShortName(CString& text) const override;
    BOOL HasParameters() const override { return 1; }
    void FillPropertyList(CMotionScriptParmList* pList) override;
    BOOL IsStandardEffect() const override { return 1; }
    // The common record body: "$id$", "$n$", "$num$" and the pairs.
    int Load(ZivInStream& in, CZivProjectFile* pDoc, char* line) override;

    // The text between the first two double quotes of the file's first line
    // (the id when the root element starts the file); 0 without a quote.
    static int ReadDescriptionTitle(LPCTSTR lpszPath, CString& id);
    // The program folder that the description paths start from.
    static CString ProgramFolder();
    // Whether a name taken from a project can stand as a file title in a
    // folder of descriptions: no folder part, no leading dot.
    static BOOL IsPlainFileTitle(const CString& name);

protected:
    // Reads the description file whole (lines joined with CR-LF); shows
    // "Could not open the file" with the path and answers FALSE when it
    // cannot be read.
    static BOOL ReadDescriptionText(const CString& path, CString& text);
    // Parses the text; a malformed one shows "<name> has the following xml
    // error:" with the parser's text and answers FALSE.
    BOOL ParseDescription(CMarkup& xml, const CString& text) const;
    // Reads the description's id, value names, defaults and types without
    // making parameters; with bCode also the "code" template into the
    // status text (less a leading CR-LF). 0 for a malformed file (nothing
    // changed then), 1 otherwise, also when the file is missing.
    int ReadDescriptionDefaults(BOOL bCode, BOOL bRootAttributes);
    // The value the output uses for description parameter i: the first
    // pair of that name, else the default.
    CString OutputValue(int i) const;
    // Writes the pairs: "$num$", the count and the name and value lines.
    void SavePairs(ZivOutStream& out) const;
    // Reads "$num$", the count and the pairs; the class named in messages.
    int LoadPairs(ZivInStream& in, char* line, LPCTSTR lpszClass);
    // Replaces every value name of the description in the text with its
    // value, in description order; numbers are checked as numbers and
    // other texts escaped for a quoted script string.
    void SubstituteValues(CString& text) const;

    // Help texts of the rows from the "help" attribute (widgets only).
    virtual BOOL ReadsHelp() const { return 0; }
    // Whether a described value starts from the source's value.
    virtual BOOL TakesSourceValues() const { return 1; }

    int m_bDescriptionLoaded = 0;
    CString m_strStatus;   // "ok" or the code template, by family
    CString m_strName;
    CString m_strId;
    std::vector<CString> m_ValueNames, m_Values;
    std::vector<CString> m_DescNames, m_DescDefaults, m_DescTypes;
};

// Whether a text is a number as the descriptions write them ("12", "-1.5").
BOOL QxIsNumberText(const CString& text);
// Whether a text is an identifier: a letter, "_" or "$", then letters,
// digits, "_" or "$"; bDashes lets "-" stand after the first character too.
BOOL QxIsIdentifier(const CString& text, BOOL bDashes = FALSE);
