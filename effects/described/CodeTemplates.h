// The effects written from code templates: HTML5 motion scripts (for any
// object and for texts), HTML5 slide transitions and component skins, each
// one XML description per template in its folder beside the program, and
// the ActionScript 3 motion scripts of "Motion Scripts AS3". The template
// names its object with a fixed token ("effect." or "##") and each
// parameter with its value name.
//
// A template is found by its file title; a project names it by that title
// and its id. A title from a project that is not a plain file title is
// never joined into a path: the template is then found by id only.
#pragma once

#include "effects/described/MotionScriptParameters.h"

#include <ostream>

class CShapeParent;
class CZivMovie;
class ShapeByFrame;

class CMotionScriptHtml5Parameters : public CMotionScriptParameters
{
    DECLARE_DYNAMIC(CMotionScriptHtml5Parameters)
public:
    CMotionScriptHtml5Parameters() = default;
    explicit CMotionScriptHtml5Parameters(LPCTSTR lpszName) : CMotionScriptParameters(lpszName) {}

    virtual BOOL IsHtml5Effect() const { return 1; }
    virtual BOOL IsHtml5Transition() const { return 0; }
    virtual BOOL IsHtml5Skin() const { return 0; }
    virtual BOOL UsesClipToPicture() const { return 0; }
    BOOL IsHtml5Only() const override { return 1; }

    void GetDescriptionPath(CString& path) const override;
    CEffect* Clone() const override;
    int Save(ZivOutStream& out, CZivProjectFile* pDoc) override;
    // The template's JavaScript for the object; 0 (nothing written) for a
    // malformed description or an object text that the token cannot take.
    virtual int WriteHtml5Code(std::ostream& out, LPCTSTR lpszObject);
    // Whether the template exists, found by id in its folder when its file
    // got another name (the effect then takes that name).
    virtual BOOL IsAvailable();
    // The family's folder of descriptions beside the program.
    CString GetFolder() const { return Folder(); }

protected:
    // The family's folder below the program folder and its record tag.
    virtual CString Folder() const;
    virtual LPCTSTR Tag() const { return "$msh$"; }
    virtual LPCTSTR Token() const { return "effect."; }
    virtual CMotionScriptHtml5Parameters* NewOfSameKind() const { return new CMotionScriptHtml5Parameters(m_strName); }
};

class CMotionScriptHtml5TextParameters : public CMotionScriptHtml5Parameters
{
    DECLARE_DYNAMIC(CMotionScriptHtml5TextParameters)
public:
    using CMotionScriptHtml5Parameters::CMotionScriptHtml5Parameters;
    BOOL UsesClipToPicture() const override;

protected:
    CString Folder() const override;
    LPCTSTR Tag() const override { return "$msht$"; }
    CMotionScriptHtml5Parameters* NewOfSameKind() const override
    { return new CMotionScriptHtml5TextParameters(m_strName); }
};

class CTransitionHtml5Parameters : public CMotionScriptHtml5Parameters
{
    DECLARE_DYNAMIC(CTransitionHtml5Parameters)
public:
    using CMotionScriptHtml5Parameters::CMotionScriptHtml5Parameters;
    BOOL IsHtml5Effect() const override { return 0; }
    BOOL IsHtml5Transition() const override { return 1; }

protected:
    CString Folder() const override;
    LPCTSTR Tag() const override { return "$th5$"; }
    CMotionScriptHtml5Parameters* NewOfSameKind() const override { return new CTransitionHtml5Parameters(m_strName); }
};

class CComponentSkinHtml5Parameters : public CMotionScriptHtml5Parameters
{
    DECLARE_DYNAMIC(CComponentSkinHtml5Parameters)
public:
    CComponentSkinHtml5Parameters() = default;
    CComponentSkinHtml5Parameters(LPCTSTR lpszName, LPCTSTR lpszFolder)
        : CMotionScriptHtml5Parameters(lpszName), m_strFolder(lpszFolder) {}

    BOOL IsHtml5Effect() const override { return 0; }
    BOOL IsHtml5Skin() const override { return 1; }
    const CString& GetSkinFolder() const { return m_strFolder; }
    int Save(ZivOutStream& out, CZivProjectFile* pDoc) override;
    int Load(ZivInStream& in, CZivProjectFile* pDoc, char* line) override;

protected:
    CString Folder() const override;
    LPCTSTR Tag() const override { return "$ch5$"; }
    LPCTSTR Token() const override { return "##"; }
    CMotionScriptHtml5Parameters* NewOfSameKind() const override
    { return new CComponentSkinHtml5Parameters(m_strName, m_strFolder); }

    CString m_strFolder;
};

class CMotionScriptAS3Parameters : public CMotionScriptParameters
{
    DECLARE_DYNAMIC(CMotionScriptAS3Parameters)
public:
    CMotionScriptAS3Parameters() = default;
    explicit CMotionScriptAS3Parameters(LPCTSTR lpszName) : CMotionScriptParameters(lpszName) {}

    BOOL IsAS3MotionScript() const override { return 1; }
    int GetEngineVersion() const { return 3; }
    int GetMinPlayerVersion() const override { return m_nPlayerVersion; }
    void SetMinPlayerVersion(int n) { m_nPlayerVersion = n; }
    const CString& GetAS1Equivalent() const { return m_strAS1Equivalent; }
    void SetAS1Equivalent(LPCTSTR lpsz) { m_strAS1Equivalent = lpsz; }

    void ReadRootAttributes(CMarkup& xml) override;
    void GetDescriptionPath(CString& path) const override;
    CEffect* Clone() const override;
    int Save(ZivOutStream& out, CZivProjectFile* pDoc) override;
    // The common body, then the player version and the equivalent of the
    // installed script of the same id (the last one listed wins).
    int Load(ZivInStream& in, CZivProjectFile* pDoc, char* line) override;
    // The code template with the values in place; 0 for a malformed
    // description (out left as it was).
    int GetAS3Code(CString& code);
    BOOL IsAvailable();
    BOOL IsScriptFileMissing() override { return !IsAvailable(); }

    // The first three double-quoted texts of the file's first line: the id,
    // the player version text and the equivalent; outs without their
    // quotes keep what they held.
    static int ReadDescriptionHeader(LPCTSTR lpszPath, CString& id, CString& version, CString& equivalent);
    static CString Folder();

    // The clips that the script's generated code drives by name, n being
    // the clip number (below): an outer clip (the next "mc"
    // instance name) holding "main__" n, which holds one "sub__" n "_" j
    // per letter of a text (j counts letters and blanks from 1; blanks and
    // characters the font has no glyph for get no clip), or "sub__" n "_1"
    // holding a copy of another shape, moved to the origin. The object and
    // its per-frame shape stay as they were; the object is borrowed by the
    // clip of a shape, not owned. The caller deletes the outer clip.
    CShapeParent* BuildTextEffectClip(CZivMovie* pMovie, CShapeParent* pObject, float* pX, float* pY, COLORREF body,
                                      int transparency, ShapeByFrame* pShape) override;

    int m_nEngineVersion = 0;   // 3 once a clip is built
    // The number that the ActionScript 3 build gives the object and names
    // its generated class and clips with ("main__" n).
    int m_nClipNumber = 0;
    CString m_strLineStarts;    // the letters before each line break of the last text built
    CString m_strLineHeight;

private:
    int m_nPlayerVersion = 9;
    CString m_strAS1Equivalent;
};

// The description files of a family's folder, by name (letter case
// ignored): each file's title and id.
struct QxDescribedTemplate
{
    CString title;
    CString id;
    CString path;
};
std::vector<QxDescribedTemplate> QxListDescribedTemplates(const CString& folder);

// Deletes the entries of a catalogue and empties it.
void QxClearCatalogue(CObArray& catalogue);
// Fills the catalogue afresh with one entry of the kind a description of
// the folder, each named by its file title and carrying its id.
template <class Kind>
void QxLoadCatalogue(CObArray& catalogue, const CString& folder)
{
    QxClearCatalogue(catalogue);
    for (const QxDescribedTemplate& t : QxListDescribedTemplates(folder)) {
        auto* pEntry = new Kind(t.title);
        pEntry->SetId(t.id);
        catalogue.Add(pEntry);
    }
}
// The HTML5 component skins beside the program, afresh: under
// "Bin/Html5/Skins" one folder a component type, each description in it an
// entry of that type, the folders and files in name order (letter case
// ignored).
void QxLoadHtml5Skins(CObArray& catalogue);
