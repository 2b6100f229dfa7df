// CShapeSprite: the definition of a movie clip, an object whose content is
// a timeline of its own. The clip reaches its movie through a counted
// holder (one use per clip definition; copies share the holder), and keeps
// a documentation text, the author's script parameters (owned) and the
// "$kp$" flag. Buttons, imported clips, sprite glyphs and the components
// derive from it.
#pragma once

#include "model/ShapeSymbol.h"

class CShapeSprite : public CShapeSymbol
{
    DECLARE_DYNCREATE(CShapeSprite)
public:
    CShapeSprite() = default;
    explicit CShapeSprite(LPCTSTR name) : CShapeSymbol(name) {}
    // Gives back the clip's use of its holder (the holder goes with its last
    // use), then deletes the parameters from the last to the first.
    ~CShapeSprite() override;

    int GetParameterCount() const override { return m_Parameters.GetSize(); }
    // The SWF character id of the clip's movie (0 without a movie).
    int GetClipExportId() const override;
    BOOL IsSymbolDefinition() const override { return 1; }
    BOOL IsMovieClipParent() const override { return 1; }
    // A clip never has button states of its own.
    BOOL HasStates() const override { return 0; }
    BOOL IsButtonGlyphParent() const override { return 0; }
    BOOL IsClipLikeDefinition() const override { return 1; }
    int GetKpFlag() const override { return m_bKp; }
    // Remove and delete one parameter; 1 when it was found.
    BOOL RemoveParameter(CParameter* pParameter) override;
    BOOL RemoveParameterAt(int index) override;
    // The list takes the parameter.
    void AddParameter(CParameter* pParameter) override;
    // Nothing when either index is outside the list.
    void SwapParameters(int i, int j) override;
    void DeleteParameters() override;
    // Attaches the clip to an existing movie through a new holder whose
    // parent is the given holder (the timeline being edited).
    void InitMovie(CZivMovie* pMovie, CZivMovieHolder* pParentHolder) override;
    // Makes the clip's own new movie.
    void InitMovie(CZivDoc* pDoc) override;
    // Stores the holder without counting it: the caller has counted it.
    void SetClipHolder(CZivMovieHolder* pHolder) override { m_pClipHolder = pHolder; }
    void SetDocumentation(LPCTSTR text) override { m_strDocumentation = text; }
    void GetDocumentation(CString& text) const override { text = m_strDocumentation; }
    void SetKpFlag(int value) override { m_bKp = value; }
    void SetClipExportId(int id) override;
    // Entry i, or none outside the list.
    CParameter* GetParameter(int index) const override;
    CZivMovie* GetClipMovie() const override;
    CZivMovieHolder* GetClipHolder() const override { return m_pClipHolder; }

    int m_bKp = 0;                           // "$kp$"
    CString m_strDocumentation;              // several lines separated by CR LF
    CZivMovieHolder* m_pClipHolder = nullptr;   // one counted use
    CTypedPtrArray<CObArray, CParameter*> m_Parameters;

protected:
    // The holder's kind flags and the new movie's, from the kind queries.
    void SetKindFlags(CZivMovieHolder* pHolder, CZivMovie* pMovie) const;
};
