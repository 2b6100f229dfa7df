/*
 * Writes one HTML5 page, or the parts of it that CHtml5PageParts asks for, for either page
 * runtime. WriteHtml5Page first settles what the page refers to (media names, runtime files, sound
 * numbers, effect styles), then streams the page and leaves its middle to WriteOwnRuntime or
 * WriteCreateJs. Those two walk the movie tree with small writers around the same stream, counters
 * passed by reference carrying numbers from movie to movie. The script, the canvas and the
 * elements are written apart and meet through shared names such as canvas1, init and fn_canvas,
 * which have to match.
 */
#include "html5/export/Html5PageWriter.h"

#include "common/UnwrittenFiles.h"

#include "actions/Action.h"
#include "components/SlidePage.h"
#include "common/TextEscape.h"
#include "common/RunReport.h"
#include "common/TextFile.h"
#include "html5/createjs/CreateJsTimelineWriter.h"
#include "html5/elements/Html5EffectCode.h"
#include "html5/elements/Html5MediaElements.h"
#include "html5/elements/Html5PageElements.h"
#include "html5/export/Html5Export.h"
#include "html5/export/Html5Removals.h"
#include "html5/export/Html5RuntimeFiles.h"
#include "html5/export/Html5Tree.h"
#include "html5/quillaxon/QuillaxonTimelineWriter.h"
#include "model/KeyFrame.h"
#include "model/ModelHost.h"
#include "model/Scene.h"
#include "model/widgets/JQueryWidgets.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"
#include "platform/MultiByte.h"
#include "platform/StringTable.h"

#include <algorithm>
#include <vector>

namespace
{
CString Int(int value)
{
    CString text;
    text.Format("%d", value);
    return text;
}

// The file's folder with a trailing separator, and its extension in lower
// case without the dot and trailing blanks.
CString PageFolderOf(const CString& path)
{
    // ReverseFind gives -1 for a missing separator, so the larger result is the last one of either
    // kind: "out/site\page.html" gives "out/site\". A bare file name gives an empty folder.
    const int cut = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
    return cut >= 0 ? path.Left(cut + 1) : CString();
}

CString PageExtensionOf(const CString& path)
{
    const int dot = path.ReverseFind('.');
    const int cut = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
    // A dot before the last separator belongs to a folder: "my.site/page" has no extension.
    if (dot < 0 || dot < cut)
        return CString();
    CString ext = path.Mid(dot + 1);
    ext.TrimRight(' ');
    ext.MakeLower();
    return ext;
}

// A key frame's tween count, the project's default where it holds the
// default marker.
int TweensOf(const CZivProject& project, const CKeyFrame* pFrame)
{
    // A missing key frame and a negative count both come out as 0, so positions summed from this
    // cannot run backwards.
    return pFrame ? std::max(0, pFrame->GetTweenCount(&project)) : 0;
}
}

CString QxHtml5PageId(const CString& sceneName)
{
    return QxJQueryPageId(sceneName);
}

CString CHtml5PageWriter::Colour() const
{
    const COLORREF c = m_project.m_crBackground;
    CString text;
    // Red is the COLORREF's lowest byte and is printed first. There is no "#" in the result;
    // callers put it in front.
    text.Format("%02x%02x%02x", c & 0xff, (c >> 8) & 0xff, (c >> 16) & 0xff);
    return text;
}

CString CHtml5PageWriter::SizeAttribute() const
{
    // The leading blank lets the text follow a tag name or another attribute directly.
    return " width=\"" + Int(m_project.m_nMovieWidth) + "\" height=\"" + Int(m_project.m_nMovieHeight) + "\"";
}

CString CHtml5PageWriter::CentredHolder() const
{
    // The relative position makes this division the reference for the canvas placed at top 0, left
    // 0 inside it. The division is left open, and the caller writes its end after the elements.
    return "<div style=\"width: " + Int(m_project.m_nMovieWidth) + "px; height: " + Int(m_project.m_nMovieHeight)
           + "px; margin: 0 auto; position: relative;\">";
}

int CHtml5PageWriter::TotalFrames() const
{
    const CZivMovie* pMain = m_project.GetMainMovie();
    int total = 1;
    // The last key frame counts as one frame and its tweens are left out, as nothing follows to
    // tween to. Key frames with 4, 9 and 7 tweens give 1 + 5 + 10 = 16.
    for (int i = 0; pMain && i + 1 < pMain->GetKeyFrameCount(); ++i)
        total += TweensOf(m_project, pMain->GetKeyFrame(i)) + 1;
    return total;
}

// Builds the script object that maps key-frame names to positions counted from 0. If "start" has 4
// tweens and "menu" comes next, the result is {"start":0,"menu":5}. A name used twice is written
// twice, and the script keeps the later position.
CString CHtml5PageWriter::FrameLabels() const
{
    const CZivMovie* pMain = m_project.GetMainMovie();
    if (!pMain)
        return "null";
    const int count = pMain->GetKeyFrameCount();
    CString labels;
    int position = 0;
    auto visit = [&](int index) {
        const CKeyFrame* pFrame = pMain->GetKeyFrame(index);
        if (!pFrame->GetUserName().IsEmpty())
            labels += (labels.IsEmpty() ? "{\"" : ",\"") + QxEscapeScriptString(pFrame->GetUserName()) + "\":" + Int(position);
        // Key frames without a name move the position on too; otherwise the labels after them
        // would point too early.
        position += TweensOf(m_project, pFrame) + 1;
    };
    // The scenes' key frames follow each other in the main movie's list.
    int index = 0;
    // Both loops stop at the movie's own count, in case the scenes add up to more key frames than
    // the list holds.
    for (int s = 0; s < m_project.GetSceneCount() && index < count; ++s)
        for (int f = 0; f < m_project.GetScene(s)->GetFrameCount() && index < count; ++f)
            visit(index++);
    // A project without scenes has its key frames visited straight from the list.
    if (m_project.GetSceneCount() == 0)
        while (index < count)
            visit(index++);
    // "null" is the script's own null, since the text goes unquoted into the MC call of
    // WriteSingleStageScript.
    return labels.IsEmpty() ? CString("null") : labels + "}";
}

// The close text serves style sheets alone. It follows the address directly, so it has to bring
// the closing quote as well as the end of the tag.
void CHtml5PageWriter::WriteLink(CHtml5Stream& out, const CString& name, BOOL bScript, const char* close)
{
    // The name is an address as it stands (callers percent-encode file
    // names); the subfolder is the author's folder name.
    const CString where = (m_subfolder.IsEmpty() ? CString() : QxHtml5Url(m_subfolder) + "/") + name;
    if (bScript)
        out.WriteLine("<script type=\"text/javascript\" src=\"" + QxEscapeHtml(where) + "\"></script>");
    else
        out.WriteLine("<link rel=\"stylesheet\" href=\"" + QxEscapeHtml(where) + close);
}

// Works on the project's own movies, not on a copy, so the removed effects are gone from the
// document after an export. That is why the user is told and the canvas redrawn.
void CHtml5PageWriter::RemoveUnfitEffectsInTree()
{
    CStringArray removed;
    QxApplyToMovieTree(m_project.GetMainMovie(), [&](CZivMovie& movie) {
        QxRemoveNonHtml5MotionScripts(movie, CString(), removed);
        QxRemoveNonHtml5Transitions(movie, CString(), removed);
    });
    if (removed.GetSize() > 0) {
        QxModelHost().ShowRemovedMotionScripts(removed);
        // The objects drawn with their effects show without them now.
        QxModelHost().RepaintCanvas();
    }
}

void CHtml5PageWriter::WriteHtml5RuntimeTimeline(CZivMovie& movie, CHtml5Stream& out)
{
    // The removal comes first, so that the timeline holds no code for effects that were taken out.
    RemoveUnfitEffectsInTree();
    CQuillaxonTimelineWriter(m_project, movie, out).WriteHtml5Timeline();
}

void CHtml5PageWriter::WriteHtml5CreateJsTimeline(CZivMovie& movie, const CString& name, int halfW, int halfH,
                                                  CHtml5Stream& out)
{
    RemoveUnfitEffectsInTree();
    // The counters start afresh for the single timeline. WritePagesScript does not use this
    // method, because its pages have to share one set.
    CCreateJsCounters counters;
    CCreateJsTimelineWriter(m_project, movie, out).ExportHtml5ComponentSkins(counters, name, halfW, halfH, nullptr);
}

// Prepares, then writes. The order matters: media names are published before anything asks for an
// address, files are copied from the facts gathered once, and the page file is opened after the
// style sheet is known to be written. FALSE means that the style sheet or the page could not be
// written, which is reported here; files that failed to copy are collected in m_failedCopies
// instead.
BOOL CHtml5PageWriter::WriteHtml5Page(const CString& path, const CHtml5PageParts& parts)
{
    QxForceJQueryMobileRuntime(m_project);
    // WriteLink reads this for the address of each script and style sheet, so it is set before
    // anything is written.
    m_subfolder = parts.subfolder;
    const CString folder = PageFolderOf(path);
    // The media addresses of this page set, then what the page and its
    // runtime files depend on in the movie tree, gathered once.
    CStringArray media;
    QxPublishHtml5MediaNames(m_project, media);
    const CHtml5TreeFacts facts = QxGetHtml5TreeFacts(m_project);
    // A path ending in .js is a script on its own, and the runtime files are not copied for it.
    if (PageExtensionOf(path) != "js")
        QxCopyHtml5RuntimeFiles(m_project, folder, parts.subfolder, &m_failedCopies, &facts);
    const BOOL bOwn = m_project.m_bHtml5OwnRuntime;
    // Every write numbers the sounds again, so that the script and the
    // audio elements name each sound alike.
    int sounds = 0;
    {
        // The numbering needs a stream to build its writer on; nothing from this one is kept.
        CHtml5Stream unused;
        QxApplyToMovieTree(m_project.GetMainMovie(), [&](CZivMovie& movie) {
            CHtml5MediaElements(m_project, movie, unused).NumberHtml5Sounds(sounds);
        });
    }

    CStringArray cssList;
    CString styleName;
    // WriteOwnRuntime links no style sheets, so the effect rules are written for the CreateJS page
    // alone. Elsewhere styleName stays empty, which also leaves its link out.
    if (parts.bLinks && !bOwn && facts.bCss3)
    {
        styleName = parts.styleFile;
        // The same folder that WriteLink puts before the name, seen from the disk instead of from
        // the page.
        const CString stylePath = folder + (parts.subfolder.IsEmpty() ? CString() : parts.subfolder + "/") + parts.styleFile;
        CHtml5Stream style;
        QxApplyToMovieTree(m_project.GetMainMovie(),
                           [&](CZivMovie& movie) { CHtml5EffectCode(m_project, movie, style).WriteHtml5CssRules(cssList); });
        // A failure here ends the export before the page's own file is opened.
        if (!style.SaveAs(stylePath))
        {
            QxReportUnwrittenFile(stylePath);
            return FALSE;
        }
    }
    if (parts.bLinks && !bOwn && facts.bTextillate)
    {
        // The names go into the list the CSS3 rules have filled, so that one copy step and one
        // linking loop serve both kinds of effect.
        CHtml5Stream unused;
        QxApplyToMovieTree(m_project.GetMainMovie(), [&](CZivMovie& movie) {
            CHtml5EffectCode(m_project, movie, unused).CollectTextillateCssFiles(cssList);
        });
    }
    // Runs after both collecting steps, as it copies what cssList names by then.
    if (parts.bLinks && !bOwn && (facts.bCss3 || facts.bTextillate))
        QxCopyCss3EffectFiles(m_project, folder, parts.subfolder, cssList, &m_failedCopies);

    // The page goes to its file in pieces as it is written.
    CHtml5Stream out;
    out.WriteToFile(path);
    if (parts.bFullPage)
    {
        out.WriteLine("<!DOCTYPE html>");
        out.WriteLine("<html>");
        out.WriteLine("<head>");
        out.WriteLine("<title>put title here</title>");
    }
    if (parts.bLinks && parts.bPasteComments)
    {
        if (parts.bFullPage)
            out.WriteLine(" ");
        out.WriteLine("<!-- NOTE: paste following code between <head> and </head> tags -->");
    }
    if (parts.bFullPage)
        out.WriteLine("<meta name=\"viewport\" content=\"width=device-width\">");
    // Pages with CSS3 or textillate effects ask Internet Explorer for its mode 10, the others for
    // mode 9.
    if (parts.bFullPage && parts.bPreview)
        out.WriteLine(CString("<meta http-equiv=\"X-UA-Compatible\" content=\"IE=")
                      + (!styleName.IsEmpty() || facts.bTextillate ? "10" : "9") + "\"/> ");
    if (bOwn)
        WriteOwnRuntime(out, parts);
    else
        WriteCreateJs(out, parts, facts, cssList, styleName);
    // The head's end and the body's start are written by the two runtime methods, because the
    // script lies before them and the body tag depends on the runtime.
    if (parts.bFullPage)
    {
        out.WriteLine("</body>");
        out.WriteLine("</html>");
    }
    // The pieces written on the way are not checked one by one; closing the file tells whether the
    // page got there.
    if (!out.CloseFile())
    {
        QxReportUnwrittenFile(path);
        return FALSE;
    }
    return TRUE;
}

void CHtml5PageWriter::WriteScriptEnd(CHtml5Stream& out, const CHtml5PageParts& parts)
{
    // The same condition under which both runtime methods open the inline script element. They
    // have to change together, or the element is left open or closed twice.
    if (parts.bLinks && parts.scriptFile.IsEmpty())
        out.WriteLine("</script>");
    if (parts.bLinks && parts.bPasteComments)
    {
        out.WriteLine("<!-- NOTE: paste preceding code between <head> and </head> tags -->");
        if (parts.bFullPage)
            out.WriteLine(" ");
    }
}

void CHtml5PageWriter::WriteCanvasPartStart(CHtml5Stream& out, const CHtml5PageParts& parts)
{
    if (parts.bPasteComments)
    {
        out.WriteLine(" ");
        out.WriteLine("<!-- NOTE: paste following code where you want the canvas object to display on the page -->");
    }
    // The audio elements use the numbers given in WriteHtml5Page, by which the script names the
    // sounds.
    QxApplyToMovieTree(m_project.GetMainMovie(),
                       [&](CZivMovie& movie) { CHtml5MediaElements(m_project, movie, out).WriteHtml5AudioElements(); });
}

void CHtml5PageWriter::WriteCanvasPartEnd(CHtml5Stream& out, const CHtml5PageParts& parts)
{
    if (parts.bPasteComments)
    {
        out.WriteLine("<!-- NOTE: paste preceding code where you want the canvas object to display on the page -->");
        out.WriteLine(" ");
    }
}

// Writes the head's scripts, then the canvas. The canvas tag itself carries the frame rate, the
// colour and the name of the function that builds the timeline.
void CHtml5PageWriter::WriteOwnRuntime(CHtml5Stream& out, const CHtml5PageParts& parts)
{
    const CString colour = Colour();
    if (parts.bLinks)
    {
        // Browsers run linked scripts in the order of their tags, so the runtime stands before the
        // script that uses it.
        for (const char* name : {"Core.js", "Ease.js", "ImageEffect.js"})
            WriteLink(out, name, TRUE);
        if (!parts.scriptFile.IsEmpty())
            WriteLink(out, parts.scriptFile, TRUE);
        else
            out.WriteLine("<script type=\"text/javascript\">");
    }
    // The timeline is written either inside the page, when no script file is named, or on its own
    // as the contents of that script file.
    if ((parts.bLinks && parts.scriptFile.IsEmpty()) || parts.bScriptBody)
    {
        // The canvas's init attribute below gives this name; the two must stay the same.
        out.WriteLine("function fn_canvas(){");
        out.WriteLine("var root = this.root;");
        out.WriteLine("root.totalFrames=" + Int(TotalFrames()) + ";");
        if (CZivMovie* pMain = m_project.GetMainMovie())
            WriteHtml5RuntimeTimeline(*pMain, out);
        out.WriteLine("}");
    }
    WriteScriptEnd(out, parts);
    if (parts.bFullPage)
    {
        out.WriteLine("</head>");
        // The preview shows the canvas on a fixed grey.
        out.WriteLine(parts.bPreview ? CString("<body bgcolor=\"#777777\">")
                                     : "<body style=\"background-color:#" + colour + "\">");
    }
    if (!parts.bCanvasPart)
        return;
    WriteCanvasPartStart(out, parts);
    out.WriteLine(CentredHolder());
    // The loop attribute is left out altogether for a movie that does not loop, instead of being
    // written as false.
    out.WriteLine("  <canvas" + SizeAttribute() + (m_project.m_Loop ? " loop=\"true\"" : "") + " fps=\""
                  + Int(m_project.m_nFrameRate) + "\" bgcolor=\"#" + colour
                  + "\" init=\"fn_canvas\" style=\"position:absolute; top:0; left:0;\"></canvas>");
    // A null scene with an offset of 0 is the form for a page that is not divided by scenes;
    // WalkElements passes a real scene and the header's height.
    QxApplyToMovieTree(m_project.GetMainMovie(), [&](CZivMovie& movie) {
        CHtml5MediaElements(m_project, movie, out).WriteHtml5VideoElements(nullptr, 0);
    });
    out.WriteLine("</div>");
    WriteCanvasPartEnd(out, parts);
}

// Writes the page around the CreateJS libraries. At the jQuery Mobile level every scene becomes a
// page with its own canvas; otherwise one canvas shows the whole movie. The facts decide which
// further libraries are linked, so a page without images to load or text effects does not fetch
// scripts for them.
void CHtml5PageWriter::WriteCreateJs(CHtml5Stream& out, const CHtml5PageParts& parts, const CHtml5TreeFacts& facts,
                                     const CStringArray& cssList, const CString& styleName)
{
    const BOOL bJq = QxAtJQueryMobileLevel();
    const BOOL bPreload = !facts.preloadList.IsEmpty();
    const CString colour = Colour();
    if (parts.bLinks)
    {
        if (bJq)
        {
            // jQuery stands before jQuery Mobile and the text effect scripts, which attach
            // themselves to it as they load.
            WriteLink(out, "jquery.mobile-1.4.3.min.css", FALSE, "\" />");
            WriteLink(out, "jquery.min.js", TRUE);
            WriteLink(out, "jquery.mobile-1.4.3.min.js", TRUE);
            if (facts.bTextillate)
            {
                WriteLink(out, "jquery.lettering.js", TRUE);
                WriteLink(out, "jquery.textillate.js", TRUE);
            }
        }
        else if (facts.bTextillate)
        {
            for (const char* name : {"jquery.min.js", "jquery.lettering.js", "jquery.textillate.js"})
                WriteLink(out, name, TRUE);
        }
        // The doubled backslashes leave \r\n as an escape in the written script. A real line break
        // there would cut the quoted string in two.
        const char* alert = parts.bPreview
                                ? "alert('HTML5 Canvas is not supported by this browser version.\\r\\n\\r\\nCanvas is "
                                  "supported in Internet Explorer 9 or greater.\\r\\nTry switching to Default Browser in "
                                  "File > Preferences - Play tab.');"
                                : "alert('HTML5 Canvas is not supported by this browser version.');";
        // In a browser without canvas support the element has no getContext method, so the call
        // throws and the catch shows the message.
        for (const char* line : {"<script type=\"text/javascript\">", "try{", "document.createElement('canvas').getContext('2d');",
                                 "} catch(e){", alert, "}", "</script>"})
            out.WriteLine(line);
        for (int i = 0; i < cssList.GetSize(); ++i)
            WriteLink(out, QxHtml5Url(cssList[i]), FALSE);
        if (!styleName.IsEmpty())
            WriteLink(out, QxHtml5Url(styleName), FALSE);
        for (const char* name : {"easeljs.min.js", "tweenx.min.js", "movieclip.min.js"})
            WriteLink(out, name, TRUE);
        // These two are needed only where the script builds a sld.Preloader, which depends on the
        // same list.
        if (bPreload)
        {
            WriteLink(out, "preloadjs.min.js", TRUE);
            WriteLink(out, "preloader.min.js", TRUE);
        }
        if (facts.bSlideShow)
            WriteLink(out, "slideshow.min.js", TRUE);
        WriteLink(out, "zentjs.min.js", TRUE);
        // Comes after the libraries and before the page's own script element is opened, so it does
        // not land inside that element.
        if (const auto* pScript = dynamic_cast<const CAction*>(m_project.GetJQueryScript()))
        {
            CString lines;
            pScript->WriteJQueryScript(lines);
            out.Write(lines);
        }
        if (!parts.scriptFile.IsEmpty())
            WriteLink(out, parts.scriptFile, TRUE);
        else
            out.WriteLine("<script type=\"text/javascript\">");
    }
    if ((parts.bLinks && parts.scriptFile.IsEmpty()) || parts.bScriptBody)
    {
        // Both counters live outside the walks, so the numbering goes on from one movie to the
        // next instead of starting again.
        int actions = 0, transitions = 0;
        QxApplyToMovieTree(m_project.GetMainMovie(), [&](CZivMovie& movie) {
            CHtml5EffectCode(m_project, movie, out).WriteHtml5ActionFunctions(actions);
        });
        // The slides whose transition has its class in this script.
        std::vector<CSlidePage*> written;
        QxApplyToMovieTree(m_project.GetMainMovie(), [&](CZivMovie& movie) {
            CHtml5EffectCode(m_project, movie, out).WriteHtml5TransitionClasses(transitions, written);
        });
        if (bJq)
            WritePagesScript(out, facts, parts.bPreview);
        else
            WriteSingleStageScript(out, facts, parts.bPreview);
    }
    WriteScriptEnd(out, parts);
    if (parts.bFullPage)
        out.WriteLine("</head>");
    // In this branch the tag is written whether or not a full page was asked for.
    if (parts.bPreview && !bJq)
    {
        // The preview starts from the body whatever the onload option says.
        out.WriteLine("<body onload=\"init();\" style=\"background-color:#" + colour + "\">");
    }
    else if (m_project.m_nHtml5Onload == 1 || bJq)
    {
        // No onload here: with option 1 the script registers init itself, and jQuery Mobile pages
        // start from their pagecreate handlers. A second call would build the stage twice.
        if (parts.bFullPage)
            out.WriteLine("<body style=\"background-color:#" + colour + "\">");
    }
    else if (m_project.m_nHtml5Onload == 0 && (parts.bCanvasPart || parts.bFullPage))
    {
        if (parts.bPasteComments)
        {
            out.WriteLine(" ");
            out.WriteLine("<!-- NOTE: edit body tag to include onload=init(); -->");
        }
        // A page part without the full page gets the body tag as well, since with option 0 this is
        // what starts the script.
        out.WriteLine("<body onload=\"init();\" style=\"background-color:#" + colour + "\">");
    }
    if (!parts.bCanvasPart)
        return;
    if (bJq && parts.bPreview)
    {
        // The preview's pages play the main movie's sounds only.
        if (CZivMovie* pMain = m_project.GetMainMovie())
            CHtml5MediaElements(m_project, *pMain, out).WriteHtml5AudioElements();
    }
    else
    {
        WriteCanvasPartStart(out, parts);
    }
    if (bJq)
    {
        WritePageDivisions(out);
    }
    else
    {
        if (parts.bPreview)
        {
            // The preview leaves the project's canvas layout options aside and uses the centred
            // holder with a canvas of fixed size.
            out.WriteLine(CentredHolder());
            out.WriteLine("  <canvas id=\"canvas1\" " + SizeAttribute()
                          + " style=\"position:absolute; top:0; left:0;\"></canvas>");
        }
        else
        {
            WriteCanvasHolder(out);
        }
        // The elements are written one kind at a time over the whole tree, in the order
        // WalkElements uses for a single page. They go inside the holder, which is closed after
        // the last walk.
        QxApplyToMovieTree(m_project.GetMainMovie(), [&](CZivMovie& movie) {
            CHtml5MediaElements(m_project, movie, out).WriteHtml5VideoElements(nullptr, 0);
        });
        QxApplyToMovieTree(m_project.GetMainMovie(), [&](CZivMovie& movie) {
            CHtml5PageElements(m_project, movie, out).WriteHtml5TextAreas(nullptr, 0);
        });
        QxApplyToMovieTree(m_project.GetMainMovie(),
                           [&](CZivMovie& movie) { CHtml5PageElements(m_project, movie, out).WriteHtml5Divs(nullptr, 0); });
        QxApplyToMovieTree(m_project.GetMainMovie(), [&](CZivMovie& movie) {
            CHtml5PageElements(m_project, movie, out).WriteHtml5CssAnimatedElements(nullptr, 0);
        });
        QxApplyToMovieTree(m_project.GetMainMovie(), [&](CZivMovie& movie) {
            CHtml5PageElements(m_project, movie, out).WriteHtml5TextillateDivs(nullptr, 0);
        });
        out.WriteLine("</div>");
    }
    WriteCanvasPartEnd(out, parts);
}

// Writes the two functions of a single-canvas page: init sets up the stage and the ticker, and
// body fills the timeline. They are apart because body may have to wait for the images.
void CHtml5PageWriter::WriteSingleStageScript(CHtml5Stream& out, const CHtml5TreeFacts& facts, BOOL bPreview)
{
    const BOOL bPreload = !facts.preloadList.IsEmpty();
    // Whole-number halves: a width of 551 gives 275. The same halves go to the timeline writer
    // below, so both sides agree on the centre.
    const CString halfW = Int(m_project.m_nMovieWidth / 2), halfH = Int(m_project.m_nMovieHeight / 2);
    QxApplyToMovieTree(m_project.GetMainMovie(),
                       [&](CZivMovie& movie) { CHtml5EffectCode(m_project, movie, out).WriteHtml5TextillateCalls(); });
    out.WriteLine("var _m;");
    if (bPreload)
        out.WriteLine("var _preloader;");
    // The plugins are installed before body makes the first tween, so that they apply to the
    // timeline's tweens.
    for (const char* line : {"function init() {", "createjs.ColorPlugin.install();", "createjs.ShapeTweenPlugin.install();",
                             "createjs.TransformPlugin.install();", "var stage = new createjs.Stage(\"canvas1\");"})
        out.WriteLine(line);
    // The rate before the first listener, so that the first tick comes a
    // frame after the start and not at the ticker's own default interval.
    out.WriteLine("createjs.Ticker.setFPS(" + Int(m_project.m_nFrameRate) + ");");
    out.WriteLine("createjs.Ticker.addEventListener(\"tick\",stage);");
    out.WriteLine("stage.enableMouseOver();");
    // The timeline is put at the middle of the stage, so places inside it are counted from there.
    // WriteBackgroundImage takes off half the stage for this reason.
    out.WriteLine("_m=new MC(false, " + FrameLabels() + ").set({x:" + halfW + ", y:" + halfH + "});");
    out.WriteLine("stage.addChild(_m);");
    // body is handed over without being called, so that it runs once the images are loaded.
    // Without a preload list it is called at once.
    if (bPreload)
        out.WriteLine("_preloader=new sld.Preloader([" + facts.preloadList + "],_m,body,100,'#333',120,5,2);");
    else
        out.WriteLine("body();");
    out.WriteLine("createjs.Ticker.addListener(stage,false);");
    out.WriteLine("}");
    // The timeline's tweens are CreateJS tweens, counted in positions and
    // driven by their timeline (zentjs.min.js pauses them).
    out.WriteLine("function body() {");
    out.WriteLine("var Tw=createjs.Tween;");
    if (CZivMovie* pMain = m_project.GetMainMovie())
        WriteHtml5CreateJsTimeline(*pMain, "_m", m_project.m_nMovieWidth / 2, m_project.m_nMovieHeight / 2, out);
    // Written into body and not into init, because the code asks _preloader for the image.
    WriteBackgroundImage(out, "_m");
    out.WriteLine("}");
    // The preview's body tag calls init already, so the listener is left out there to keep init
    // from running twice. attachEvent covers old versions of Internet Explorer.
    if (m_project.m_nHtml5Onload == 1 && !bPreview)
        out.WriteLine("window.addEventListener ? window.addEventListener(\"load\",init,false) : "
                      "window.attachEvent && window.attachEvent(\"onload\",init);");
}

// Writes a numbered pair of functions for each scene. WritePageDivisions calls them by the same
// numbers, so both loops must run over the scenes alike.
void CHtml5PageWriter::WritePagesScript(CHtml5Stream& out, const CHtml5TreeFacts& facts, BOOL bPreview)
{
    const BOOL bPreload = !facts.preloadList.IsEmpty();
    const int halfW = m_project.m_nMovieWidth / 2, halfH = m_project.m_nMovieHeight / 2;
    // Called directly, as the scenes go to the timeline writer here without passing through
    // WriteHtml5CreateJsTimeline.
    RemoveUnfitEffectsInTree();
    // One set of counters for all scenes, because their code shares one script and its numbering
    // must not start again on a later page.
    CCreateJsCounters counters;
    if (bPreload)
        out.WriteLine("var _preloader;");
    for (int i = 0; i < m_project.GetSceneCount(); ++i)
    {
        // Numbers start at 1: scene 0 gets init1, body1, _m1 and canvas1.
        const CString n = Int(i + 1);
        out.WriteLine("var _m" + n + ";");
        out.WriteLine("function init" + n + "() {");
        if (i == 0)
            for (const char* line : {"createjs.ColorPlugin.install();", "createjs.ShapeTweenPlugin.install();",
                                     "createjs.TransformPlugin.install();"})
                out.WriteLine(line);
        // The preview names each page's stage after its number.
        const CString stage = bPreview ? "stage" + n : CString("stage");
        out.WriteLine("var " + stage + "=new createjs.Stage(\"canvas" + n + "\");");
        out.WriteLine("createjs.Ticker.addEventListener(\"tick\"," + stage + ");");
        out.WriteLine(stage + ".enableMouseOver();");
        out.WriteLine("_m" + n + "=new MC(false, null).set({x:" + Int(halfW) + ", y:" + Int(halfH) + "});");
        out.WriteLine(stage + ".addChild(_m" + n + ");");
        if (i == 0 && bPreload)
            out.WriteLine("_preloader=new sld.Preloader([" + facts.preloadList + "],_m" + n + ",body" + n
                          + ",100,'#333',120,5,2);");
        else if (bPreload)
            // A visit may open a later page first: its images are loaded
            // then, before its body runs.
            out.WriteLine("if (!_preloader) _preloader=new sld.Preloader([" + facts.preloadList + "],_m" + n
                          + ",body" + n + ",100,'#333',120,5,2); else body" + n + "();");
        else
            out.WriteLine("body" + n + "();");
        out.WriteLine("createjs.Ticker.setFPS(" + Int(m_project.m_nFrameRate) + ");");
        out.WriteLine("createjs.Ticker.addListener(" + stage + ",false);");
        out.WriteLine("}");
        out.WriteLine("function body" + n + "() {");
        if (CZivMovie* pMain = m_project.GetMainMovie())
            CCreateJsTimelineWriter(m_project, *pMain, out)
                .ExportHtml5ComponentSkins(counters, "_m" + n, halfW, halfH, m_project.GetScene(i));
        // The variable is local to its body function, so the plain name can be used again on the
        // next page.
        WriteBackgroundImage(out, "_m" + n, bPreview ? "bg" + n : CString("bg"));
        out.WriteLine("}");
    }
}

// Writes the holder and the canvas, leaving the holder open for the elements; WriteCreateJs closes
// it. The responsive layout is tested first and so wins when the absolute one is set too.
void CHtml5PageWriter::WriteCanvasHolder(CHtml5Stream& out)
{
    const CString W = Int(m_project.m_nMovieWidth), H = Int(m_project.m_nMovieHeight);
    const BOOL bCentre = m_project.m_bCenterDiv;
    if (m_project.m_bCanvasResponsive)
    {
        // The holder fills the width it is given up to the movie's size, and the canvas fills the
        // holder. The canvas's own width and height still set its pixels.
        out.WriteLine("<div class=\"canvasHolder\" style=\"max-width:" + W + "px; max-height:" + H
                      + (bCentre ? "px; width:100%; margin:0 auto\">" : "px; width:100%\">"));
        out.WriteLine("  <canvas id=\"canvas1\"" + SizeAttribute() + " style=\"width:100%\"></canvas>");
        return;
    }
    const CString head = "<div class=\"canvasHolder\" style=\"width: " + W + "px; height: " + H + "px";
    if (m_project.m_bCanvasAbsolute)
    {
        // The relative position is needed in both forms, or the canvas at top 0, left 0 would be
        // placed against something further out on the page.
        out.WriteLine(head + (bCentre ? "; margin: 0 auto; position: relative;\">" : "; position: relative;\">"));
        out.WriteLine("  <canvas id=\"canvas1\"" + SizeAttribute() + " style=\"position:absolute; top:0; left:0;\"></canvas>");
    }
    else
    {
        // The canvas stays in the normal flow here, so the elements that follow come after it
        // instead of starting from its corner.
        out.WriteLine(head + (bCentre ? "; margin: 0 auto;\">" : ";\">"));
        out.WriteLine("  <canvas id=\"canvas1\"" + SizeAttribute() + "></canvas>");
    }
}

// Writes one scene's elements from the main movie alone, while the single-canvas page walks the
// whole tree. The offset is the header's height, and the widgets come between the divisions and
// the animated elements.
void CHtml5PageWriter::WalkElements(CHtml5Stream& out, CScene* pScene, int offset, BOOL bWidgets)
{
    CZivMovie* pMain = m_project.GetMainMovie();
    if (!pMain)
        return;
    CHtml5MediaElements(m_project, *pMain, out).WriteHtml5VideoElements(pScene, offset);
    CHtml5PageElements elements(m_project, *pMain, out);
    elements.WriteHtml5TextAreas(pScene, offset);
    elements.WriteHtml5Divs(pScene, offset);
    if (bWidgets)
        elements.WriteJQueryWidgetDivs(pScene, offset);
    elements.WriteHtml5CssAnimatedElements(pScene, offset);
    elements.WriteHtml5TextillateDivs(pScene, offset);
}

void CHtml5PageWriter::WritePageDivisions(CHtml5Stream& out)
{
    CZivMovie* pMain = m_project.GetMainMovie();
    for (int i = 0; i < m_project.GetSceneCount(); ++i)
    {
        CScene* pScene = m_project.GetScene(i);
        const CString n = Int(i + 1);
        // Set before the page's writers run, as they get the project and can tell the page from
        // it. After the loop it stays at the last scene.
        m_project.m_nHtml5Page = i;
        // The three lists are parallel, an entry's id, left and top sharing one index. They are
        // emptied so that the pageshow script below places the elements of this run and not those
        // of an earlier one.
        pScene->m_ElementIds.RemoveAll();
        pScene->m_ElementLefts.RemoveAll();
        pScene->m_ElementTops.RemoveAll();
        const CString pageId = QxJQueryPageIdAt(m_project, i);
        out.WriteLine("<!-- Start of page-->");
        // The theme is left out when it is "a", so the attribute stands for a departure from that
        // one.
        out.WriteLine("<div data-role=\"page\" id=\"" + pageId + "\""
                      + (pScene->m_strTheme != "a" ? " data-theme=\"" + QxEscapeHtml(pScene->m_strTheme) + "\"" : CString())
                      + (pScene->m_bDialog ? " data-dialog=\"true\"" : "") + ">");
        out.WriteLine("  <script type=\"text/javascript\">");
        out.WriteLine("    $('#" + pageId + "').on('pagecreate', function() {");
        // Each page starts its own stage when jQuery Mobile creates it, so a page that is not
        // visited does not run its timeline.
        out.WriteLine("       init" + n + "();");
        out.WriteLine("    });");
        out.WriteLine("  </script>");
        CString headerName;
        int headerHeight = 0;
        if (pMain)
        {
            CHtml5EffectCode(m_project, *pMain, out).WriteHtml5TextillatePageCalls(pScene);
            CHtml5PageElements bars(m_project, *pMain, out);
            bars.WriteJQueryHeaderToolbars(headerName, headerHeight, pScene);
            // The navigation bars are tried only when no toolbar has given a header name, so a
            // page gets its header from one of the two.
            if (headerName.IsEmpty())
                bars.WriteJQueryHeaderNavbars(headerName, headerHeight, pScene);
        }
        out.WriteLine("  <canvas id=\"canvas" + n + "\" " + SizeAttribute() + "></canvas>");
        WalkElements(out, pScene, headerHeight, TRUE);
        if (pMain)
        {
            CHtml5PageElements bars(m_project, *pMain, out);
            bars.WriteJQueryFooterToolbars(pScene);
            bars.WriteJQueryFooterNavbars(pScene);
        }
        if (!headerName.IsEmpty())
        {
            out.WriteLine("  <script type=\"text/javascript\">");
            out.WriteLine("    $('#" + pageId + "').on('pageshow', function() {");
            // The header's real height is known only in the browser once the page shows, so the
            // script measures it there. An element with a top of 40 under a header 44 high is
            // moved to 84.
            out.WriteLine("      var _header = $('#" + headerName + "').outerHeight();");
            // Taking the shortest list keeps the loop to entries that have an id, a left and a
            // top.
            const int count = std::min({pScene->m_ElementIds.GetSize(), pScene->m_ElementLefts.GetSize(),
                                        pScene->m_ElementTops.GetSize()});
            for (int j = 0; j < count; ++j)
                out.WriteLine("      $('#" + pScene->m_ElementIds[j] + "').offset({'top': " + pScene->m_ElementTops[j]
                              + " + _header, 'left': " + pScene->m_ElementLefts[j] + "});");
            out.WriteLine("    });");
            out.WriteLine("  </script>");
        }
        out.WriteLine("</div><!-- end of page -->");
    }
}

// Adds the background picture to the timeline through code that reads it from _preloader. Nothing
// is written when the picture is hidden, has no file or is of another type.
void CHtml5PageWriter::WriteBackgroundImage(CHtml5Stream& out, const CString& timeline, const CString& variable)
{
    const CString& file = m_project.m_strBackgroundImageFile;
    if (!m_project.IsBackgroundImageShown() || file.IsEmpty())
        return;
    const CString ext = PageExtensionOf(file);
    // The extension is already in lower case, so "JPG" passes; "jpeg" is not among the three and
    // writes nothing.
    if (ext != "jpg" && ext != "gif" && ext != "png")
        return;
    const CString name = QxEscapeScriptString(QxGetPublishedMediaUrl(m_project, file));
    // The image's place on the stage: its offset from the canvas origin,
    // less the stage's corner there and half the stage.
    CRect stage;
    CPoint origin;
    int x = m_project.m_BackgroundImageOffset.x, y = m_project.m_BackgroundImageOffset.y;
    // Without a stage frame from the host, the stored offset is used as it is, less half the
    // stage.
    if (QxModelHost().GetStageFrame(stage, origin))
    {
        x += origin.x - stage.left;
        y += origin.y - stage.top;
    }
    // With an offset of 30, an origin of 100, a stage starting at 80 and a width of 400, x is 30 +
    // 20 - 200 = -150, counted from the middle of the stage.
    x -= m_project.m_nMovieWidth / 2;
    y -= m_project.m_nMovieHeight / 2;
    out.WriteLine("var " + variable + "=D.i(_preloader.getAsset('" + name + "')).set({x:" + Int(x) + ",y:" + Int(y) + "});");
    out.WriteLine(timeline + ".add(" + variable + ");");
}
