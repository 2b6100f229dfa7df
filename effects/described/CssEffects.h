// The CSS3 animation effects of HTML5 pages and the Textillate text effects.
//
// CCSSEffectParameters is one named keyframe animation of a style sheet
// shipped with the program ("animate.min.css"): its duration, timing
// function, delay, iteration count and direction, described for every
// animation by "Bin/Html5/css_animation_parameters.xml". Its output is one
// CSS animation value ("shake 2s ease-in 3 alternate").
//
// CTextillateEffect animates a text letter by letter: an "in" set, an "out"
// set (both described by "textillate_animation_parameters.xml") and options
// ("textillate_animation_options.xml"), given to the plug-in as "data-"
// attributes of the text's element, with the scripts that start it.
#pragma once

#include "effects/described/MotionScriptParameters.h"

#include <ostream>

class CCSSEffectBaseParameters : public CMotionScriptParameters
{
    DECLARE_DYNAMIC(CCSSEffectBaseParameters)
public:
    CCSSEffectBaseParameters() = default;
    CCSSEffectBaseParameters(LPCTSTR lpszName, LPCTSTR lpszLibrary)
        : CMotionScriptParameters(lpszName), m_strLibrary(lpszLibrary) {}

    BOOL IsCssFamily() const { return 1; }
    void GetShortName(CString& text) const override { text = m_strName; }
    const CString& GetLibrary() const { return m_strLibrary; }
    void SetLibrary(LPCTSTR lpszLibrary) { m_strLibrary = lpszLibrary; }
    // The output text; the base leaves it unchanged.
    virtual int WriteHtml5Text(CString& text) { (void)text; return 1; }
    // The body after the tag: "$id$", "$n$", "$lib$", "$num$" and the pairs.
    int Load(ZivInStream& in, CZivProjectFile* pDoc, char* line) override;

protected:
    // Writes the record under the tag.
    int SaveRecord(ZivOutStream& out, LPCTSTR tag) const;
    // The description file of the name in "Bin/Html5".
    static CString Html5File(LPCTSTR lpszFile);

    CString m_strLibrary = "animate.min.css";
};

class CCSSEffectParameters : public CCSSEffectBaseParameters
{
    DECLARE_DYNAMIC(CCSSEffectParameters)
public:
    CCSSEffectParameters() = default;
    CCSSEffectParameters(LPCTSTR lpszName, LPCTSTR lpszLibrary) : CCSSEffectBaseParameters(lpszName, lpszLibrary) {}

    BOOL IsCssEffect() const override { return 1; }
    CEffect* Clone() const override;
    int Save(ZivOutStream& out, CZivProjectFile* pDoc) override;
    void GetDescriptionPath(CString& path) const override { path = Html5File("css_animation_parameters.xml"); }
    // The animation value: the name, the duration, and what differs from
    // the defaults of timing, delay, count and direction. 0, text left as
    // it was, for a malformed description or a name that is no identifier.
    int WriteHtml5Text(CString& text) override;
};

// One part of a Textillate effect: the "in" or "out" animation, or the
// options.
class CTextillateSetParameters : public CCSSEffectBaseParameters
{
    DECLARE_DYNAMIC(CTextillateSetParameters)
public:
    using CCSSEffectBaseParameters::CCSSEffectBaseParameters;
    int WriteHtml5Text(CString& text) override;

protected:
    // "in", "out", or empty for the options.
    virtual LPCTSTR Direction() const = 0;
};

class CTextillateInEffectParameters : public CTextillateSetParameters
{
    DECLARE_DYNAMIC(CTextillateInEffectParameters)
public:
    using CTextillateSetParameters::CTextillateSetParameters;
    CEffect* Clone() const override;
    int Save(ZivOutStream& out, CZivProjectFile* pDoc) override { (void)pDoc; return SaveRecord(out, "$tii$"); }
    void GetDescriptionPath(CString& path) const override
    { path = Html5File("textillate_animation_parameters.xml"); }

protected:
    LPCTSTR Direction() const override { return "in"; }
};

class CTextillateOutEffectParameters : public CTextillateSetParameters
{
    DECLARE_DYNAMIC(CTextillateOutEffectParameters)
public:
    using CTextillateSetParameters::CTextillateSetParameters;
    CEffect* Clone() const override;
    int Save(ZivOutStream& out, CZivProjectFile* pDoc) override { (void)pDoc; return SaveRecord(out, "$tio$"); }
    void GetDescriptionPath(CString& path) const override
    { path = Html5File("textillate_animation_parameters.xml"); }

protected:
    LPCTSTR Direction() const override { return "out"; }
};

class CTextillateEffectOptions : public CTextillateSetParameters
{
    DECLARE_DYNAMIC(CTextillateEffectOptions)
public:
    using CTextillateSetParameters::CTextillateSetParameters;
    CEffect* Clone() const override;
    int Save(ZivOutStream& out, CZivProjectFile* pDoc) override { (void)pDoc; return SaveRecord(out, "$tip$"); }
    void GetDescriptionPath(CString& path) const override { path = Html5File("textillate_animation_options.xml"); }

protected:
    LPCTSTR Direction() const override { return ""; }
};

class CTextillateEffect : public CEffect
{
    DECLARE_DYNAMIC(CTextillateEffect)
public:
    CTextillateEffect() = default;
    ~CTextillateEffect() override;
    CTextillateEffect(const CTextillateEffect&) = delete;
    CTextillateEffect& operator=(const CTextillateEffect&) = delete;

    BOOL IsTextillateEffect() const override { return 1; }
    // The sets pass to the effect; a set already held is deleted first.
    void SetInEffect(CTextillateInEffectParameters* p);
    void SetOutEffect(CTextillateOutEffectParameters* p);
    void SetOptions(CTextillateEffectOptions* p);
    CTextillateInEffectParameters* GetInEffect() const { return m_pIn; }
    CTextillateOutEffectParameters* GetOutEffect() const { return m_pOut; }
    CTextillateEffectOptions* GetOptions() const { return m_pOptions; }

    CEffect* Clone() const override;
    // The options' attributes, then the in set's, then the out set's.
    int WriteHtml5Text(CString& text);
    // "$till$" and the records of the sets present.
    int Save(ZivOutStream& out, CZivProjectFile* pDoc) override;
    int Load(ZivInStream& in, CZivProjectFile* pDoc, char* line) override;
    // The document-ready start of the plug-in on the class; FALSE when the
    // class name is not an identifier (nothing written then).
    BOOL WriteTextillateScript(LPCTSTR lpszClass, std::ostream& out) const;
    // The page-event script of a jQuery Mobile page.
    BOOL WriteTextillatePageScript(LPCTSTR lpszClass, std::ostream& out) const;

private:
    CTextillateInEffectParameters* m_pIn = nullptr;
    CTextillateOutEffectParameters* m_pOut = nullptr;
    CTextillateEffectOptions* m_pOptions = nullptr;
};
