#include "html5/export/Html5Export.h"
#include "html5/export/Html5MovieWriter.h"

#include "common/MbcsString.h"
#include "common/RunReport.h"
#include "common/UnwrittenFiles.h"
#include "components/SlidePage.h"
#include "components/SlideShow.h"
#include "components/MediaPlayer.h"
#include "components/PlayerItem.h"
#include "html5/elements/Html5EffectCode.h"
#include "html5/elements/Html5MediaElements.h"
#include "html5/export/Html5Bounds.h"
#include "html5/export/Html5PageWriter.h"
#include "html5/export/Html5RuntimeFiles.h"
#include "html5/export/Html5Tree.h"
#include "import/ShapeBitmap.h"
#include "media/SwfSound.h"
#include "model/KeyFrame.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"
#include "text/shapes/ShapeText.h"
#include "platform/FolderBrowser.h"
#include "platform/SafeFile.h"
#include "platform/SystemPath.h"

#include <algorithm>
#include <set>

namespace
{
void AddFile(CStringArray& files, const CString& path)
{
    if (!path.IsEmpty())
        files.Add(path);
}


// The folder components of a media path as the page addresses it, below
// the page's folder; FALSE for a path that leaves that folder (absolute,
// or with a ".." component), which is copied flat beside the page.
BOOL RelativeFolders(const CString& path, CStringArray& folders)
{
    CString rest = path;
    rest.Replace('\\', '/');
    if (rest.IsEmpty() || rest[0] == '/' || (rest.GetLength() > 1 && rest[1] == ':'))
        return FALSE;
    int start = 0;
    for (int cut = rest.Find('/'); cut >= 0; cut = rest.Find('/', start))
    {
        const CString part = rest.Mid(start, cut - start);
        start = cut + 1;
        if (part.IsEmpty() || part == ".")
            continue;
        if (part == "..")
            return FALSE;
        folders.Add(part);
    }
    return TRUE;
}


}

BOOL QxMakeHtml5Folder(const CString& path)
{
    if (SystemPath::IsDirectory(path))
        return TRUE;
    if (!CreateDirectory(path, nullptr)) {
        // The system's reason, read before anything else can change it.
        const DWORD code = GetLastError();
        if (SystemPath::IsDirectory(path))
            return TRUE;
        const CString reason = QxSystemReason(code);
        QxRunReport().Tell("Couldn't create subdirectory " + path + (reason.IsEmpty() ? CString() : " (" + reason + ")"),
                           MB_OK, ReportSeverity::kError, path);
        return FALSE;
    }
    return TRUE;
}

void QxCopyHtml5MediaFiles(CZivProject& project, const CString& outputFolder, CStringArray* pFailed)
{
    CStringArray files;
    QxPublishHtml5MediaNames(project, files);
    for (int i = 0; i < files.GetSize(); ++i)
    {
        const CString place = QxHtml5MediaPlace(project, files[i]);
        CString target = outputFolder;
        BOOL bMade = TRUE;
        for (int cut = place.Find('/'), start = 0; cut >= 0 && bMade; start = cut + 1, cut = place.Find('/', start))
        {
            target += "/" + place.Mid(start, cut - start);
            bMade = QxMakeHtml5Folder(target);
        }
        CString source = files[i];
        project.MakeAbsolutePath(source);
        if ((!bMade || !SafeFile::Copy(source, outputFolder + "/" + place)) && pFailed)
            pFailed->Add(place);
    }
}

CString QxHtml5MediaPlace(CZivProject& project, const CString& path)
{
    const CString web = QxGetPublishedMediaPath(project, path);
    CStringArray folders;
    CString place;
    if (RelativeFolders(web, folders))
        for (int f = 0; f < folders.GetSize(); ++f)
            place += folders[f] + "/";
    return place + QxHtml5FileName(web);
}

void QxNumberHtml5AnimationsInTree(CZivProject& project)
{
    CHtml5Stream unused;
    int animations = 0;
    QxApplyToMovieTree(project.GetMainMovie(), [&](CZivMovie& movie) {
        CHtml5EffectCode(project, movie, unused).NumberHtml5Animations(animations);
    });
}

BOOL QxIsPlainFolderName(const CString& name)
{
    return !name.IsEmpty() && name.Find('/') < 0 && name.Find('\\') < 0 && name != "." && name != "..";
}

CString QxHtml5EffectiveSubfolder(const CZivProject& project)
{
    if (project.m_nHtml5UseSubdir != 1 || !QxIsPlainFolderName(project.m_strHtml5Subdir))
        return CString();
    return project.m_strHtml5Subdir;
}

void QxPublishHtml5MediaNames(CZivProject& project, CStringArray& files)
{
    QxCollectHtml5MediaFiles(project, files);
    QxBuildPublishedMediaNames(project, files);
}

void QxCollectHtml5MediaFiles(CZivProject& project, CStringArray& files)
{
    if (project.IsBackgroundImageShown())
        AddFile(files, project.m_strBackgroundImageFile);
    QxApplyToMovieTree(project.GetMainMovie(), [&](CZivMovie& movie) {
        for (int i = 0; i < movie.GetShapeParentCount(); ++i)
        {
            const CShapeParent* pDef = movie.GetShapeParent(i);
            if (!pDef)
                continue;
            if (const auto* pShow = pDef->IsSlideShowDefinition() ? dynamic_cast<const CShapeSlideShow*>(pDef) : nullptr)
            {
                for (int n = 0; n < pShow->GetSlideCount(); ++n)
                    if (const CSlidePage* pSlide = pShow->GetSlidePage(n))
                        AddFile(files, pSlide->m_strImage);
            }
            else if (const CShapeBitmap* pBitmap = QxHtml5ImageOf(pDef))
            {
                AddFile(files, pBitmap->GetFileName());
            }
            else if (pDef->IsButton() && pDef->GetClipMovie())
            {
                const CZivMovie* pStates = pDef->GetClipMovie();
                for (int k = 0; k < pStates->GetKeyFrameCount(); ++k)
                    for (int s = 0; s < pStates->GetKeyFrame(k)->GetShapeCount(); ++s)
                        if (const ShapeByFrame* pShape = pStates->GetKeyFrame(k)->GetShape(s))
                            if (const CShapeBitmap* pStateBitmap = QxHtml5ImageOf(pShape->GetParentShape()))
                                AddFile(files, pStateBitmap->GetFileName());
            }
        }
        // The sounds with the files beside them that their elements offer,
        // and the players' videos.
        QxForEachHtml5Sound(movie, [&](CSwfSound& sound) {
            AddFile(files, sound.GetFileName());
            CString path = sound.GetFileName();
            project.MakeAbsolutePath(path);
            QxForEachHtml5SoundFile(path, [&](const CString& sibling) { AddFile(files, sibling); });
        });
        for (int i = 0; i < movie.GetShapeParentCount(); ++i)
            if (const CShapeParent* pDef = movie.GetShapeParent(i); pDef && pDef->IsMediaPlayerDefinition())
                if (const auto* pPlayer = dynamic_cast<const CShapeMediaPlayer*>(pDef))
                    for (int n = 0; n < pPlayer->GetItemCount(); ++n)
                        if (const CPlayerItem* pItem = pPlayer->GetItem(n))
                            AddFile(files, pItem->m_strFile);
    });
    // Each file once.
    for (int i = files.GetSize() - 1; i > 0; --i)
        for (int j = 0; j < i; ++j)
            if (files[j] == files[i])
            {
                files.RemoveAt(i);
                break;
            }
}

namespace
{
// Whether a file of the project's runtime takes the name (as file systems
// that ignore case would compare it).
bool IsRuntimeFileName(CZivProject& project, const CString& name)
{
    for (const QxHtml5RuntimeFile& file : QxListHtml5RuntimeFiles(project))
        if (name.CompareNoCase(file.name) == 0)
            return true;
    return false;
}
} // namespace

namespace {
// Each used definition of the main movie, with its name, where the page is
// for the program's own runtime (none for the CreateJS-based one).
template <class Each>
void ForEachOwnRuntimeDefinition(CZivProject& project, Each each)
{
    const CZivMovie* pMain = project.GetMainMovie();
    if (!project.m_bHtml5OwnRuntime || !pMain)
        return;
    for (int i = 0; i < pMain->GetShapeParentCount(); ++i)
    {
        const CShapeParent* pDef = pMain->GetShapeParent(i);
        if (!pDef || pDef->GetRefCount() <= 0)
            continue;
        CString name;
        pDef->GetName(name);
        each(pDef, name);
    }
}

void AddToList(CString& list, const CString& entry) { list += (list.IsEmpty() ? "" : ", ") + entry; }

// Whether the up, over or down drawing of the button holds an object the
// own runtime does not draw (a vector shape, a clip).
bool ButtonStatesHoldDrawings(const CShapeParent* pButton)
{
    const CZivMovie* pStates = pButton->GetClipMovie();
    for (int k = 0; pStates && k < std::min(3, pStates->GetKeyFrameCount()); ++k)
    {
        const CKeyFrame* pFrame = pStates->GetKeyFrame(k);
        for (int i = 0; pFrame && i < pFrame->GetShapeCount(); ++i)
            if (const ShapeByFrame* pShape = pFrame->GetShape(i);
                pShape && !CHtml5MovieWriter::IsHtml5RuntimeObject(pShape))
                return true;
    }
    return false;
}
} // namespace

CString QxHtml5OwnRuntimeLeftOut(CZivProject& project)
{
    CString names;
    ForEachOwnRuntimeDefinition(project, [&names](const CShapeParent* pDef, const CString& name) {
        // Vector shapes and movie clips are the timeline's objects the
        // runtime has no form for; divs, media and widgets are the page's
        // own elements.
        if (!CHtml5MovieWriter::IsHtml5RuntimeParent(pDef) && (pDef->HasVertices() || pDef->IsMovieClipParent()))
            AddToList(names, "\"" + name + "\"");
        // A button's states show only the pictures and texts of their
        // drawings.
        else if (pDef->IsButton() && ButtonStatesHoldDrawings(pDef))
            AddToList(names, "\"" + name + "\" (the drawings of its states)");
    });
    return names;
}

CString QxHtml5OwnRuntimeImageFills(CZivProject& project)
{
    CString names;
    const CZivMovie* pMain = project.GetMainMovie();
    if (!project.m_bHtml5OwnRuntime || !pMain)
        return names;
    std::set<const CShapeParent*> seen;
    for (int k = 0; k < pMain->GetKeyFrameCount(); ++k)
    {
        const CKeyFrame* pFrame = pMain->GetKeyFrame(k);
        for (int i = 0; pFrame && i < pFrame->GetShapeCount(); ++i)
        {
            const ShapeByFrame* pShape = pFrame->GetShape(i);
            const CShapeParent* pDef = pShape ? pShape->GetParentShape() : nullptr;
            if (!pDef || !pDef->GetShapeBitmap() || seen.count(pDef))
                continue;
            // Shown right where the image lies over exactly its rectangle:
            // the runtime draws it whole, uncut by any other outline.
            float sx = 1, sy = 1;
            CRect box;
            bool bUpright = false;
            if (CHtml5MovieWriter::PictureFillScales(pShape, CHtml5MovieWriter::UnitBoundsOf(pShape), sx, sy)
                && QxHtml5LineBounds(pShape, box, bUpright) && bUpright)
                continue;
            seen.insert(pDef);
            CString name;
            pDef->GetName(name);
            AddToList(names, "\"" + name + "\"");
        }
    }
    return names;
}

namespace
{
// Where the canvas starts each word of the line (its characters without
// carriage returns) of the text, its pen from startX and each blank's
// advance grown by extra (design units): pixels at the text's own size.
std::vector<float> WalkWordStarts(const CShapeText& text, const CString& chars, double startX, double extra)
{
    const double scale = text.GetScale();
    // A glyph without an outline is a blank.
    std::vector<float> starts;
    bool bAfterBlank = true;
    double penX = startX, penY = 0.0;
    CShapeText::WalkText(
        text.GetFont(), chars, text.GetLetterSpacing(), 0.0, penX, penY,
        [&](CCharGlyph* pGlyph, UINT, double& px, double) {
            if (!CShapeText::GlyphHasOutline(pGlyph)) {
                px += extra;
                bAfterBlank = true;
                return;
            }
            if (bAfterBlank)
                starts.push_back(static_cast<float>(px * scale));
            bAfterBlank = false;
        },
        [](size_t) {});
    return starts;
}
}

std::vector<float> QxHtml5JustifiedWordStarts(const CShapeParent* pParent, const CString& line,
                                              BOOL bLineFeedFollows)
{
    const auto* pText = dynamic_cast<const CShapeText*>(pParent);
    if (!pText || !pText->IsJustified() || !bLineFeedFollows)
        return {};
    CString chars = line;
    chars.Remove('\r');
    int blanks = 0;
    MbcsCountSpaces(chars, blanks);
    const int width = pText->GetLineWidth(chars);
    const double scale = pText->GetScale();
    if (blanks <= 0 || width < 1 || scale == 0.0)
        return {};
    // The canvas's extra advance of each blank, in design units.
    const double extra = static_cast<int>(((pText->GetTextWidth() - width) / blanks) / scale);
    return WalkWordStarts(*pText, chars, 0.0, extra);
}

std::vector<std::vector<float>> QxHtml5LineWordStarts(const CShapeParent* pParent, const CString& text)
{
    const auto* pText = dynamic_cast<const CShapeText*>(pParent);
    if (!pText || text.Find('\n') < 0 || !(pText->IsJustified() || pText->IsAlignCenter() || pText->IsAlignRight()))
        return {};
    std::vector<std::vector<float>> lines;
    bool bAny = false;
    for (int at = 0, next = text.Find('\n');; at = next + 1, next = text.Find('\n', at))
    {
        const CString line = next >= 0 ? text.Mid(at, next - at) : text.Mid(at);
        if (pText->IsJustified())
            lines.push_back(QxHtml5JustifiedWordStarts(pParent, line, next >= 0));
        else
        {
            // The canvas moves a centred line by half of what it lacks of
            // the text's width, a right-aligned one by all of it.
            CString chars = line;
            chars.Remove('\r');
            const int width = pText->GetLineWidth(chars);
            const double scale = pText->GetScale();
            lines.emplace_back();
            if (width >= 1 && scale != 0.0)
                lines.back() = WalkWordStarts(*pText, chars,
                                              (pText->GetTextWidth() - width) / (pText->IsAlignCenter() ? 2.0 : 1.0)
                                                  / scale,
                                              0.0);
        }
        bAny = bAny || !lines.back().empty();
        if (next < 0)
            break;
    }
    return bAny ? lines : std::vector<std::vector<float>>();
}

BOOL QxExportHtml5WebPage(CZivProject& project, const CString& pagePath)
{
    QxForceJQueryMobileRuntime(project);
    const int cut = std::max(pagePath.ReverseFind('/'), pagePath.ReverseFind('\\'));
    const CString outputFolder = cut > 0 ? pagePath.Left(cut) : CString(cut == 0 ? "/" : ".");
    const CString subfolder = QxHtml5EffectiveSubfolder(project);
    if (!subfolder.IsEmpty() && !QxMakeHtml5Folder(outputFolder + "/" + subfolder))
        return FALSE;
    // Every file that cannot be written is named in one message, as the
    // export ends.
    CUnwrittenFiles unwritten;
    // The runtime files are copied by the page's writer, once a run.
    CStringArray failed;
    QxCopyHtml5MediaFiles(project, outputFolder, &failed);

    QxNumberHtml5AnimationsInTree(project);

    CString title = pagePath.Mid(cut + 1);
    if (const int dot = title.ReverseFind('.'); dot >= 0)
        title = title.Left(dot);
    CHtml5PageWriter writer(project);
    CHtml5PageParts page;
    page.subfolder = subfolder;
    page.styleFile = title + ".css";
    page.bFullPage = page.bCanvasPart = page.bLinks = TRUE;
    BOOL bWritten = TRUE;
    if (project.m_bLoadJavascript)
    {
        // A page named after a runtime file ("Core.html") would have its
        // script overwritten by that file, or overwrite it.
        const CString scriptName = title + (IsRuntimeFileName(project, title + ".js") ? "_page.js" : ".js");
        CHtml5PageParts script;
        script.bScriptBody = TRUE;
        bWritten = writer.WriteHtml5Page(
            outputFolder + "/" + (subfolder.IsEmpty() ? CString() : subfolder + "/") + scriptName, script);
        page.scriptFile = QxHtml5Url(scriptName);
    }
    else
    {
        page.bScriptBody = TRUE;
    }
    // A file that could not be written has been reported: the message that
    // the page set is complete is not shown then.
    if (!writer.WriteHtml5Page(pagePath, page) || !bWritten)
    {
        // The copies that failed beside the page are named with it.
        failed.Append(writer.FailedCopies());
        for (int i = 0; i < failed.GetSize(); ++i)
            unwritten.Add(outputFolder + "/" + failed[i], 0);
        return FALSE;
    }
    // Files that could not be copied are listed, and the page set is not
    // called complete.
    failed.Append(writer.FailedCopies());
    if (failed.GetSize() > 0)
    {
        CString list = "The Html5 file has been saved, but these files could not be copied beside it:";
        for (int i = 0; i < failed.GetSize(); ++i)
            list += "\r\n" + failed[i];
        QxRunReport().Tell(list, MB_OK, ReportSeverity::kWarning, pagePath);
        return TRUE;
    }

    const CString start = "The project image/sound/video files have been copied\r\n"
                          "to the same folder with the Html5 file you just saved\r\n";
    const CString leftOut = QxHtml5OwnRuntimeLeftOut(project);
    CString note = leftOut.IsEmpty() ? CString()
                                     : "\r\n\r\nThe program's own page runtime does not show these objects "
                                       "(the CreateJS-based runtime does): " + leftOut + ".";
    if (const CString images = QxHtml5OwnRuntimeImageFills(project); !images.IsEmpty())
        note += "\r\n\r\nThe program's own page runtime shows these pictures as their image at its own size, "
                "without the cut, tiling or turn of their fill (the CreateJS-based runtime shows them): "
                + images + ".";
    if (!subfolder.IsEmpty())
        QxRunReport().Tell(start + "and the javascript and css files are in subdirectory " + subfolder + "." + note, MB_OK,
                           pagePath);
    else
        QxRunReport().Tell(start + "as well as the javascript and css files." + note, MB_OK, pagePath);
    return TRUE;
}
