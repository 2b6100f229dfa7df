/*
 * Walks a project's movies and collects one row for each outside file they draw on: pictures,
 * sounds, imported clips, component content and addresses loaded by actions. The walk starts at
 * the main movie, which also brings in the library, and recurses into the clips of used
 * definitions. Rows are appended to one shared vector in visiting order, so the order of the calls
 * and loops is the order of the list. Each movie has its use marks refreshed before its rows are
 * gathered, because most of the filters below read those marks.
 */
#include "publish/MovieDependencies.h"

#include "actions/Action.h"
#include "actions/DynamicText.h"
#include "components/ContentPage.h"
#include "components/MediaPlayer.h"
#include "components/PlayerItem.h"
#include "components/ScrollPane.h"
#include "components/SlidePage.h"
#include "components/SlideShow.h"
#include "import/ShapeBitmap.h"
#include "library/SwfBinary.h"
#include "media/SwfSound.h"
#include "model/KeyFrame.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"
#include "platform/StringTable.h"
#include "text/fonts/GlyphHolder.h"

#include <algorithm>

namespace {

// String ids of the texts the rows show.
constexpr UINT kTypeTexts[] = {2250, 2251, 3176, 2252, 3971, 2253, 2254, 21028, 21029};
constexpr UINT kSoundLibrary = 3648, kBinariesLibrary = 3970, kBitmapLibrary = 3649;
constexpr UINT kOverSuffix = 2471, kDownSuffix = 2472;

// Empty object or movie texts are valid: library rows leave the movie empty, and key frame rows
// leave the object empty.
void AddRow(std::vector<QxDependencyRow>& rows, QxDependencyType type, const CString& location,
            const CString& object, const CString& movie)
{
    QxDependencyRow row;
    row.type = type;
    row.location = location;
    row.object = object;
    row.movie = movie;
    rows.push_back(row);
}

CString NameOf(const CShapeParent& parent)
{
    CString name;
    parent.GetName(name);
    return name;
}

// Imported files are listed with web separators.
CString ForwardSlashes(CString path)
{
    path.Replace("\\", "/");
    return path;
}

// The movie text of a key frame's row: the clip path, "/" and the key
// frame's caption, or the caption alone on the main timeline.
CString KeyFrameMovieText(CKeyFrame& frame, int number, const CString& clipPath)
{
    // Callers pass the frame's index plus one, so the frame at index 0 is captioned as number 1.
    // For a clip path "Door" and a caption "Frame 1" the result is "Door/Frame 1".
    CString caption;
    frame.GetDisplayName(caption, number, TRUE, FALSE);
    return clipPath.IsEmpty() ? caption : clipPath + "/" + caption;
}

// The result keeps its dot, so comparisons must include it: "Pics/Photo.JPG" gives ".jpg".
CString LowerExtension(const CString& path)
{
    const int dot = path.ReverseFind('.');
    const int slash = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
    // A dot before the last separator belongs to a folder name: in "site.v2/readme" the dot is at
    // 4 and the slash at 7, so there is no extension. With no separator at all, slash is -1 and
    // any dot counts.
    if (dot < 0 || dot < slash)
        return CString();
    CString extension = path.Mid(dot);
    extension.MakeLower();
    return extension;
}

// The type of a file that a scroll pane shows.
QxDependencyType PaneFileType(const CString& path)
{
    const CString extension = LowerExtension(path);
    if (extension == ".txt" || extension == ".html" || extension == ".htm")
        return kDependLoadText;
    if (extension == ".swf")
        return kDependLoadSwf;
    // The fallback also takes files without an extension.
    return kDependImage;
}

// The loading actions among the owner's: load-movie actions (bText 0) or
// load-variables ones (bText 1), each with its address.
template <class TOwner>
void ForEachLoadAddress(const TOwner& owner, BOOL bText, auto&& use)
{
    // Null actions and empty addresses are passed over, so use is called with a non-empty address.
    // An owner with several matching actions gets a row for each, repeated addresses included.
    for (int a = 0; a < owner.GetActionCount(); ++a) {
        const CAction* pAction = owner.GetAction(a);
        if (!pAction)
            continue;
        const BOOL bMatches = bText ? dynamic_cast<const CLoadVariables*>(pAction) != nullptr : pAction->IsLoadMovie();
        if (!bMatches)
            continue;
        CString url;
        pAction->GetURL(url);
        if (!url.IsEmpty())
            use(url);
    }
}

} // namespace

CString QxDependencyTypeText(QxDependencyType type)
{
    // The type's value is the index into the table without a range check, so the order of
    // kTypeTexts must follow the enumerators, and a new type needs its text id there.
    return QxLoadText(kTypeTexts[type]);
}

// The script version is read once here and decides later which library items count as exported.
CMovieDependencies::CMovieDependencies(CZivProject& project, const CString& traceImageFile)
    : m_project(project), m_strTraceImage(traceImageFile), m_bAS3(project.IsAS3())
{
}

// A project without a main movie gives an empty list, library included, since the library is
// reached through the main movie.
std::vector<QxDependencyRow> CMovieDependencies::ListProject()
{
    std::vector<QxDependencyRow> rows;
    if (CZivMovie* pMain = m_project.GetMainMovie())
        ListMovie(*pMain, CString(), rows);
    return rows;
}

void CMovieDependencies::ListMovie(CZivMovie& movie, const CString& clipPath, std::vector<QxDependencyRow>& rows)
{
    // m_walk holds the movies being listed now, from the outermost to the current one. A movie
    // found there contains itself through some chain of clips, and going on would recurse without
    // end. Since each movie is popped when done, a clip reached by two separate routes is listed
    // twice, under each route's name.
    if (std::find(m_walk.begin(), m_walk.end(), &movie) != m_walk.end())
        return;
    m_walk.push_back(&movie);
    // Must come before the listing steps, which skip definitions, bitmaps and sounds by their
    // m_bUsed mark.
    movie.MarkUsedObjects();
    // The library's rows, with those of its clips, therefore precede the main movie's own. The
    // main movie stays on m_walk meanwhile, so a library clip leading back to it stops there.
    if (&movie == m_project.GetMainMovie())
        ListLibrary(rows);
    ListDefinitionFiles(movie, clipPath.IsEmpty() ? CString() : clipPath + "/", rows);
    ListActionFiles(movie, clipPath, rows);
    ListClips(movie, rows);
    m_walk.pop_back();
}

void CMovieDependencies::ListLibrary(std::vector<QxDependencyRow>& rows)
{
    if (!m_strTraceImage.IsEmpty())
        AddRow(rows, kDependImage, m_strTraceImage, CString(), "background");
    for (int i = 0; i < m_project.GetLibSoundCount(); ++i)
        if (const CSwfSound* pSound = m_project.GetLibSound(i); pSound && pSound->IsExported(m_bAS3))
            AddRow(rows, kDependSound, pSound->GetFileName(), QxLoadText(kSoundLibrary), CString());
    for (int i = 0; i < m_project.GetLibBinaryCount(); ++i)
        if (const auto* pBinary = dynamic_cast<const CSwfBinary*>(m_project.GetLibBinary(i));
            pBinary && pBinary->HasLinkage(m_bAS3))
            AddRow(rows, kDependBinary, pBinary->GetFileName(), QxLoadText(kBinariesLibrary), CString());
    for (int i = 0; i < m_project.GetLibBitmapCount(); ++i)
        if (const CShapeBitmap* pBitmap = m_project.GetLibBitmap(i); pBitmap && pBitmap->IsExported(m_bAS3))
            AddRow(rows, kDependImage, pBitmap->GetFileName(), QxLoadText(kBitmapLibrary), CString());
    // Library clips are entered without a test for export or use, with their description as the
    // clip path. One that is also placed in a movie appears again under its definition's name.
    for (int i = 0; i < m_project.GetLibMovieClipCount(); ++i)
        if (CZivMovie* pClip = m_project.GetLibMovieClip(i))
            ListMovie(*pClip, pClip->m_Description, rows);
}

void CMovieDependencies::ListDefinitionFiles(CZivMovie& movie, const CString& objectMovie,
                                             std::vector<QxDependencyRow>& rows)
{
    const int count = movie.GetShapeParentCount();
    const auto forEachDefinition = [&](auto&& use) {
        for (int i = 0; i < count; ++i)
            if (CShapeParent* pParent = movie.GetShapeParent(i))
                use(*pParent);
    };
    // Indexed by button state, in step with the arrays of states and sounds below: 0 is up, with
    // no suffix, 1 is over and 2 is down.
    const CString suffixes[] = {CString(), QxLoadText(kOverSuffix), QxLoadText(kDownSuffix)};

    // Bitmap fills of plain shapes, then of the buttons' states.
    forEachDefinition([&](CShapeParent& parent) {
        const CShapeBitmap* pBitmap = parent.IsButton() ? nullptr : parent.GetShapeBitmap();
        if (pBitmap && pBitmap->m_bUsed)
            AddRow(rows, kDependImage, pBitmap->GetFileName(), NameOf(parent), objectMovie);
    });
    forEachDefinition([&](CShapeParent& parent) {
        if (!parent.IsButton())
            return;
        // The button's own m_bUsed is not asked here; the mark on each state's bitmap decides.
        const CGlyphHolder* states[] = {parent.GetGlyphHolder(), parent.GetOverState(), parent.GetDownState()};
        for (int s = 0; s < 3; ++s) {
            const ShapeByFrame* pShape = states[s] ? states[s]->GetCurrentShape() : nullptr;
            if (!pShape) {
                if (s == 0)
                    break;   // no up state: the others are not looked at
                continue;
            }
            const CShapeParent* pDefinition = pShape->GetParentShape();
            const CShapeBitmap* pBitmap = pDefinition ? pDefinition->GetShapeBitmap() : nullptr;
            if (!pBitmap)
                continue;
            // A state without a bitmap is skipped, but a bitmap not marked as used ends this
            // button's rows. If the up fill is unmarked, the over and down fills are not listed
            // either.
            if (!pBitmap->m_bUsed)
                break;
            AddRow(rows, kDependImage, pBitmap->GetFileName(), NameOf(parent) + suffixes[s], objectMovie);
        }
    });

    // Imported files, a kind at a time.
    using KindQuery = BOOL (CShapeParent::*)() const;
    const std::pair<KindQuery, QxDependencyType> imports[] = {
        {&CShapeParent::IsSwfDefinition, kDependImportSwf},
        {&CShapeParent::IsVideoClipParent, kDependImportVideo},
        {&CShapeParent::IsGifClipParent, kDependImportGif},
        {&CShapeParent::Is3DClipParent, kDependImport3D},
    };
    // One pass over the definitions for each kind keeps the rows grouped by kind, in the table's
    // order. A definition that answered to two kinds would get two rows.
    for (const auto& import : imports) {
        const KindQuery isKind = import.first;
        const QxDependencyType type = import.second;
        forEachDefinition([&](CShapeParent& parent) {
            if (!parent.m_bUsed || !(parent.*isKind)())
                return;
            CString path;
            parent.GetSourcePath(path);
            AddRow(rows, type, ForwardSlashes(path), NameOf(parent), objectMovie);
        });
    }

    // The files the components show.
    forEachDefinition([&](CShapeParent& parent) {
        const auto* pShow = parent.m_bUsed ? dynamic_cast<const CShapeSlideShow*>(&parent) : nullptr;
        if (!pShow)
            return;
        // Two loops put a show's pictures before its sounds. The sound is optional and listed when
        // set, while the picture gets a row even if its name is empty.
        for (int s = 0; s < pShow->GetSlideCount(); ++s)
            if (const CSlidePage* pSlide = pShow->GetSlidePage(s))
                AddRow(rows, kDependImage, pSlide->m_strImage, NameOf(parent), objectMovie);
        for (int s = 0; s < pShow->GetSlideCount(); ++s)
            if (const CSlidePage* pSlide = pShow->GetSlidePage(s); pSlide && !pSlide->m_strSound.IsEmpty())
                AddRow(rows, kDependSound, pSlide->m_strSound, NameOf(parent), objectMovie);
    });
    forEachDefinition([&](CShapeParent& parent) {
        const auto* pPlayer = parent.m_bUsed ? dynamic_cast<const CShapeMediaPlayer*>(&parent) : nullptr;
        for (int m = 0; pPlayer && m < pPlayer->GetItemCount(); ++m)
            if (const CPlayerItem* pItem = pPlayer->GetItem(m))
                AddRow(rows, kDependImage, pItem->m_strFile, NameOf(parent), objectMovie);
    });
    forEachDefinition([&](CShapeParent& parent) {
        const auto* pPane = parent.m_bUsed ? dynamic_cast<const CShapeScrollPane*>(&parent) : nullptr;
        for (int p = 0; pPane && p < pPane->GetPageCount(); ++p) {
            const CContentPage* pPage = pPane->GetPage(p);
            // The range test relies on the file content types having neighbouring values from
            // kContentTextFile to kContentGraphicFile. The row's type then comes from the file's
            // extension, not from the content type.
            if (!pPage || pPage->m_nContentType < kContentTextFile || pPage->m_nContentType > kContentGraphicFile)
                continue;
            AddRow(rows, PaneFileType(pPage->m_strContent), pPage->m_strContent, NameOf(parent), objectMovie);
        }
    });

    // The buttons' sounds.
    forEachDefinition([&](CShapeParent& parent) {
        if (!parent.IsButton())
            return;
        const CSwfSound* sounds[] = {parent.GetUpSound(), parent.GetOverSound(), parent.GetDownSound()};
        for (int s = 0; s < 3; ++s) {
            if (!sounds[s])
                continue;
            // As with the fills, a missing sound is skipped while one not marked as used ends the
            // button's sounds.
            if (!sounds[s]->m_bUsed)
                break;
            AddRow(rows, kDependSound, sounds[s]->GetFileName(), NameOf(parent) + suffixes[s], objectMovie);
        }
    });
}

void CMovieDependencies::ListActionFiles(CZivMovie& movie, const CString& clipPath,
                                         std::vector<QxDependencyRow>& rows)
{
    // Objects show the clip path with a closing slash, as "Door/"; key frames put their caption
    // after it instead.
    const CString objectMovie = clipPath.IsEmpty() ? CString() : clipPath + "/";
    // The first pass lists loaded movies and the second loaded variables, each taking the
    // definitions before the key frames. Sounds on key frames follow both.
    for (const BOOL bText : {FALSE, TRUE}) {
        const QxDependencyType type = bText ? kDependLoadText : kDependLoadSwf;
        for (int i = 0; i < movie.GetShapeParentCount(); ++i) {
            const CShapeParent* pParent = movie.GetShapeParent(i);
            if (pParent && pParent->m_bUsed)
                ForEachLoadAddress(*pParent, bText, [&](const CString& url) {
                    AddRow(rows, type, url, NameOf(*pParent), objectMovie);
                });
        }
        for (int k = 0; k < movie.GetKeyFrameCount(); ++k)
            if (CKeyFrame* pFrame = movie.GetKeyFrame(k))
                ForEachLoadAddress(*pFrame, bText, [&](const CString& url) {
                    AddRow(rows, type, url, CString(), KeyFrameMovieText(*pFrame, k + 1, clipPath));
                });
    }
    for (int k = 0; k < movie.GetKeyFrameCount(); ++k) {
        CKeyFrame* pFrame = movie.GetKeyFrame(k);
        // The test of pFrame in the loop condition makes a null key frame count as one without
        // sounds.
        for (int s = 0; pFrame && s < pFrame->GetSoundCount(); ++s)
            if (const CSwfSound* pSound = pFrame->GetSound(s); pSound && !pSound->GetFileName().IsEmpty())
                AddRow(rows, kDependSound, pSound->GetFileName(), CString(), KeyFrameMovieText(*pFrame, k + 1, clipPath));
    }
}

// Comes last in ListMovie, so a movie's own rows stand before those of the clips inside it.
void CMovieDependencies::ListClips(CZivMovie& movie, std::vector<QxDependencyRow>& rows)
{
    // The clip path is the clip's own name: paths do not add up over levels.
    const auto enter = [&](CShapeParent* pParent) {
        if (!pParent || !pParent->m_bUsed)
            return;
        CZivMovie* pClip = pParent->GetClipMovie();
        if (pClip && pClip != &movie)
            ListMovie(*pClip, NameOf(*pParent), rows);
    };
    for (int i = 0; i < movie.GetShapeParentCount(); ++i)
        enter(movie.GetShapeParent(i));
    // Clips held by symbol glyph parents are not among the shape parents, so they need a loop of
    // their own, under the same use test.
    for (int i = 0; i < movie.GetSymbolGlyphParentCount(); ++i)
        enter(movie.GetSymbolGlyphParent(i));
}
