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
    // The clip's record ("$spp$"): the base definition record, "$id$", the
    // documentation between "$dcm$" and "$dce$", "$kp$", "$bc$", "$mci$"
    // with the save number of the movie, the actions, effects, motion path
    // and parameters, then the movie's content between "$mc$" and "$mce$"
    // when this is the first use of the movie in the stream. 1 on success.
    int SaveParent(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent) override;
    // Reads the record after its tag; the clip gets the movie named by
    // "$mci$" or a new one. 1 on success.
    int LoadParent(ZivInStream& in, CZivProjectFile* pDoc, char* line) override;
    // Remove and delete one parameter; 1 when it was found.
    BOOL RemoveParameter(CParameter* pParameter) override;
    BOOL RemoveParameterAt(int index) override;
    // A new clip sharing this one's movie (one more use of the holder) with
    // the symbol attributes, documentation and flag; the parameters stay.
    CShapeParent* Clone() const override;
    // The symbol copy; a clip target shares the holder (one more use; a
    // holder it had goes), takes documentation, flag and parameter clones.
    void CopyTo(CShapeParent* pTarget) const override;
    // The list takes the parameter.
    void AddParameter(CParameter* pParameter) override;
    // Nothing when either index is outside the list.
    void SwapParameters(int i, int j) override;
    void DeleteParameters() override;
    // Attaches the clip to an existing movie through a new holder whose
    // parent is the given holder (the timeline being edited).
    void InitMovie(CZivMovie* pMovie, CZivMovieHolder* pParentHolder) override;
    // Makes the clip's own new movie.
    void InitMovie(CZivProject* pProject) override;
    // Stores the holder without counting it: the caller has counted it.
    void SetClipHolder(CZivMovieHolder* pHolder) override { m_pClipHolder = pHolder; }
    void SetDocumentation(LPCTSTR text) override { m_strDocumentation = text; }
    void GetDocumentation(CString& text) const override { text = m_strDocumentation; }
    void SetKpFlag(int value) override { m_bKp = value; }
    void SetClipExportId(int id) override;
    CTweenShape* CreateTween(CZivProjectFile* pDoc, int antiAlias, COLORREF background, ShapeByFrame* pStart,
                             int tweenCount, ShapeByFrame* pEnd, int value) override;
    CTweenShape* CreateMaskTween(CZivProjectFile* pDoc, int antiAlias, ShapeByFrame* pStart, int tweenCount,
                                 ShapeByFrame* pEnd, int value) override;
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
    // Shares the holder: one more use of it; a different holder held
    // before gives back its use.
    void ShareHolder(CZivMovieHolder* pHolder);

    // The pieces of the clip record that the clip kinds arrange with their
    // own fields between them (each writes its tag line first):
    // "$id$", "$dcm$" .. "$dce$", "$kp$" and "$bc$".
    int SaveClipHead(ZivOutStream& out);
    // "$mci$" and the movie's save number; the actions, effects and motion
    // path when asked; the parameters; the inline movie when the save
    // number was 0. 0 when a child record fails.
    int SaveClipTail(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bActionsAndEffects);
    // Reads "$id$" (from version 36), the documentation and "$kp$" (from
    // 38) and "$bc$" (from 75). With bMciForBc a "$mci$" line may stand in
    // place of "$bc$": bMciRead says it was read. className names the kind
    // in the "$bc$" messages.
    int LoadClipHead(ZivInStream& in, char* line, LPCTSTR className, BOOL bMciForBc, BOOL& bMciRead);
    // Reads "$mci$" (from version 52; its tag line already read when
    // bMciRead) and attaches the clip to the movie of that save number, or
    // gives it a new one. A number that names no movie read before, or a
    // movie that holds the clip being read (a clip inside itself), fails.
    int LoadClipMovie(ZivInStream& in, CZivProjectFile* pDoc, char* line, LPCTSTR className, BOOL bMciRead);
};
