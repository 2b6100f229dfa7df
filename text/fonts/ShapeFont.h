// CShapeFont: a font asset. Texts are never drawn with a system font: each
// character is drawn from a glyph outline (CCharGlyph) that the asset holds
// for it, read once from the installed face when the character is first
// typed (or taken from an imported SWF font). The asset is a face
// description (face name, weight, italic, character set, height mode, small
// text, flag 2) plus the glyphs made so far.
//
// A movie keeps its font assets in m_ShapeFonts; the texts and text fields
// that show one count as its users (AddRef/Release; Release never deletes:
// the movie's clean-up deletes a font nobody uses). The same class serves the
// document's font library: a library font owns the definitions of its glyphs
// (CLibFontGlyphParent) and carries the linkage of an exported font.
//
// Units: glyph outlines, advances and the line height are in the design
// units of the face made 51 units high (see text/fonts/CharGlyph.h).
//
// Records: "$f$" (movie fonts, followed by one "$gs$" per glyph) and "$flib$"
// (library fonts, followed by "$fglp$" per glyph parent and "$lgs$" per
// glyph). Load reads the font's own fields only; the reader attaches the
// glyph records that follow to the font read last.
#pragma once

#include "platform/Collections.h"
#include "platform/Object.h"
#include "platform/String.h"
#include "platform/WinTypes.h"

#include <unordered_map>
#include <vector>

class CCharGlyph;
class CGlyphParent;
class CShapeParent;
class CZivProjectFile;
class CZivMovie;
class ZivInStream;
class ZivOutStream;

// The face height of every outline a font asset keeps.
constexpr int kGlyphDesignHeight = 51;

class CShapeFont : public CObject
{
    DECLARE_DYNCREATE(CShapeFont)
public:
    CShapeFont() = default;
    CShapeFont(const CString& faceName, int weight, BOOL bItalic, int charSet, int heightMode = 0)
        : m_strFontName(faceName), m_nWeight(weight), m_bItalic(bItalic), m_nCharSet(charSet & 0xFF),
          m_nHeightMode(heightMode) {}
    // Deletes the glyphs (unless borrowed) and the glyph parents, each list
    // from its last entry to its first.
    ~CShapeFont() override;
    CShapeFont(const CShapeFont&) = delete;
    CShapeFont& operator=(const CShapeFont&) = delete;

    // --- uses
    void AddRef() { ++m_nUseCount; }
    void Release() { --m_nUseCount; }
    int GetUseCount() const { return m_nUseCount; }

    // --- face description
    CString GetFontName() const { return m_strFontName; }
    void SetFontName(const CString& name) { m_strFontName = name; }
    int GetWeight() const { return m_nWeight; }
    BOOL IsItalic() const { return m_bItalic; }
    int GetCharSet() const { return m_nCharSet; }
    int GetHeightMode() const { return m_nHeightMode; }
    BOOL IsSmallText() const { return m_bSmallText; }
    int GetFlag2() const { return m_nF2; }
    void SetF2(int flag) { m_nF2 = flag; }
    BOOL IsImported() const { return m_bFromSwf; }
    // The height plus external leading of the face made 51 units high;
    // 0 while not measured.
    int GetLineHeight() const { return m_nLineHeight; }
    void SetLineHeight(int height) { m_nLineHeight = height; }
    void SetGlyphsBorrowed() { m_bGlyphsBorrowed = 1; }
    BOOL AreGlyphsBorrowed() const { return m_bGlyphsBorrowed; }
    BOOL IsIncludedInExport() const { return m_bIncludeInExport; }
    void SetIncludeInExport(BOOL bInclude) { m_bIncludeInExport = bInclude; }
    BOOL IsValid() const { return m_nValid == 1; }

    // Whether the other font is the same font: equal face names (exact,
    // case-sensitive), weight, italic, character set, height mode, small
    // text and flag 2. Line height, glyphs and linkage do not count.
    bool HasSameLook(const CShapeFont& other) const
    {
        return m_strFontName == other.m_strFontName && m_bSmallText == other.m_bSmallText && m_nF2 == other.m_nF2
               && m_bItalic == other.m_bItalic && m_nWeight == other.m_nWeight && m_nCharSet == other.m_nCharSet
               && m_nHeightMode == other.m_nHeightMode;
    }

    // --- glyphs
    // Appends; the font takes ownership.
    void AddGlyph(CCharGlyph* pGlyph);
    int GetGlyphCount() const { return m_Glyphs.GetSize(); }
    // Glyph i in insertion order; none outside the list.
    CCharGlyph* GetGlyph(int index) const;
    // Empties the list without deleting the glyphs.
    void RemoveAllGlyphs() { m_Glyphs.RemoveAll(); }
    // The first glyph whose character code is the given one, or none.
    CCharGlyph* FindGlyph(UINT code) const;
    BOOL HasGlyph(UINT code) const { return FindGlyph(code) != nullptr; }
    // The glyph of rank i by ascending character code (insertion order on a
    // tie), and the rank of the glyph with a code (-1 when none). They use
    // the glyphs' marks: never between ClearGlyphMarks and
    // DeleteUnmarkedGlyphs.
    CCharGlyph* GetGlyphInCodeOrder(int i);
    int GetCodeOrderIndex(UINT code);
    // The same ranking by each glyph's GetCharCode; the second gives the
    // rank of the glyph object itself.
    CCharGlyph* GetGlyphInCharOrder(int i);
    int GetCharOrderIndex(const CCharGlyph* pGlyph);
    // The used-glyph sweep: clear every mark, let the caller mark the glyphs
    // in use, then delete the unmarked ones (last to first).
    void ClearGlyphMarks();
    void DeleteUnmarkedGlyphs();
    // The whole sweep for the texts that use this font, one per user: keeps
    // the glyphs of the characters they show. A glyph is never taken from
    // under a user the texts do not account for: the font's use count above
    // their number (a widget, a library entry), a font of text fields or of
    // the library (flag 2: they keep embedded character sets their texts do
    // not show) or borrowed glyphs leave every glyph in place.
    void SweepGlyphs(const std::vector<CString>& texts);

    // --- glyph parents (library fonts)
    // Appends (owned) and gives the parent the list kind of character
    // glyph parents.
    void AddGlyphParent(CGlyphParent* pParent);
    int GetGlyphParentCount() const { return m_GlyphParents.GetSize(); }
    CGlyphParent* GetGlyphParent(int index) const;
    int FindGlyphParent(const CShapeParent* pParent) const;

    // --- linkage and export
    // An exported font: in an ActionScript 3 document (bAS3) a class name
    // with the include flag set, else a linkage name. The export name is the
    // class name or the linkage name by the same rule.
    BOOL IsExported(BOOL bAS3) const;
    CString GetExportName(BOOL bAS3) const;
    void SetExportName(BOOL bAS3, const CString& name);
    void GetClassDetails(CString& linkage, CString& className, CString& baseClass, int& exportOrder,
                         BOOL& bInclude) const;
    void SetClassDetails(const CString& className, const CString& baseClass, int exportOrder, BOOL bInclude);
    const CString& GetLinkageName() const { return m_strLinkageName; }
    void SetLinkageName(const CString& name) { m_strLinkageName = name; }
    const CString& GetClassName() const { return m_strClassName; }
    const CString& GetBaseClass() const { return m_strBaseClass; }

    // --- other operations
    // Measures the line height of the face once (nothing when it is set).
    void MeasureLineHeight();
    // A new font asset with copies of the glyphs, each on a copy of its
    // parent added to the movie's character glyph parents; the font is added
    // to the movie's fonts. Linkage, export flags and uses start afresh.
    CShapeFont* CloneToMovie(CZivMovie* pMovie) const;

    // --- records
    // "$f$" and the font's glyphs ("$gs$").
    BOOL Save(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent);
    // "$flib$", the glyph parents ("$fglp$") and the glyphs ("$lgs$").
    BOOL SaveLibraryFont(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent);
    // The fields after the record tag; no glyphs.
    BOOL Load(ZivInStream& in, CZivProjectFile* pDoc, char* line);

    // The face description (public: the export and merge code reads it).
    CString m_strFontName;      // $n$
    int m_nWeight = 0;          // $w$: 400 normal, 700 bold
    BOOL m_bItalic = 0;         // $i$
    int m_nCharSet = 0;         // $cs$: 0 ANSI, 128 Shift-JIS, ...
    int m_nHeightMode = 0;      // $u$: 1 character height 51, else cell height 51
    BOOL m_bSmallText = 0;      // $sm$
    int m_nF2 = 0;              // $f2$: fonts of text fields and library fonts
    BOOL m_bFromSwf = 0;        // $swi$: outlines taken from an imported SWF font
    // Export state: the character id of the running export (-1 before it
    // defines the font), the equal font it was merged into, and the shared
    // copy that stands for it in the export.
    int m_nExportId = -1;
    CShapeFont* m_pAlias = nullptr;
    CShapeFont* m_pSharedCopy = nullptr;

protected:
    // The sweep's and the ranking's shared walk: the glyph of rank i by key.
    template <class Key>
    CCharGlyph* GlyphOfRank(int i, Key key);

    BOOL m_bIncludeInExport = 1;   // $ex$
    BOOL m_bGlyphsBorrowed = 0;    // the glyphs belong to other fonts
    int m_nUseCount = 0;
    int m_nLineHeight = 0;         // $lh$
    int m_nExportOrder = 0;
    CString m_strClassName;        // $cl$
    CString m_strBaseClass;        // $bc$
    CString m_strLinkageName;      // $lk$
    CTypedPtrArray<CObArray, CCharGlyph*> m_Glyphs;
    CTypedPtrArray<CObArray, CGlyphParent*> m_GlyphParents;
    int m_nValid = 1;

private:
    // Each glyph parent's first entry in m_GlyphParents, made by the first
    // look-up and extended by the next ones as the list grows: the save of a
    // library font looks up the parent of every glyph it writes. Entries are
    // only ever appended to the list, so those indexed never change.
    mutable std::unordered_map<const CShapeParent*, int> m_GlyphParentIndex;
    mutable int m_nGlyphParentsIndexed = 0;
};
