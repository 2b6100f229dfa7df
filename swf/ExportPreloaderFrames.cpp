// The preloaders that the SWF writer draws itself: the text message with
// its optional progress bar (two frames in front of the movie), and the
// progress-bar characters that it shares with the preloader taken from a
// project file (an outline rectangle, and a clip "barmc" holding the filled
// bar, which the preloader's actions scale by the bytes loaded); and the
// two scripted frames of the gradient bar, whose drawing is the program's
// "Bin/preloader.as". The export reaches both through the writePreloader
// hook installed here.
#include "swf/ExportSwf.h"
#include "swf/SwfTagCodes.h"

#include "common/RunReport.h"
#include "effects/Preloader.h"
#include "model/ZivProject.h"
#include "platform/File.h"
#include "swf/ExportDriver.h"
#include "text/fonts/GlyphCreation.h"
#include "text/fonts/ShapeFont.h"
#include "text/shapes/ShapeText.h"

#include <algorithm>
#include <cstdio>

namespace {

// A preloader style keeps its colours as 0xRRGGBB (with an opaque alpha byte
// when set from an old file); the writer takes Windows colour values.
COLORREF StyleColor(COLORREF rgb)
{
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// The styles' bar transparency is a percentage; the writer's runs to 255.
int StyleTransparency(int percent)
{
    return std::clamp(SwfTrunc(percent * 255.0 / 100.0 + 0.5), 0, 255);
}

// The bar's rectangle from (0, 0) to (width, height) in pixels: an outline
// one pixel wide, or a filled rectangle without a line.
SwfFrameShape BarRectangle(int width, int height, COLORREF color, int transparency, bool bOutline)
{
    SwfFrameShape shape;
    for (auto [x, y] : {std::pair{0, 0}, {width, 0}, {width, height}, {0, height}}) {
        SwfOutlineVertex v;
        v.x = x;
        v.y = y;
        shape.vertices.push_back(v);
    }
    shape.bounds = RECT{0, 0, width, height};
    shape.filled = !bOutline;
    shape.closed = true;
    shape.bodyColor = color;
    shape.bodyTransparency = transparency;
    shape.borderColor = color;
    shape.borderTransparency = bOutline ? transparency : 0;
    shape.borderWidth = bOutline ? 1 : 0;
    shape.scaledBorderWidth = bOutline ? 1.0 : 0.0;
    return shape;
}

} // namespace

int CExportSwf0::WriteProgressBarShape(int* pCounter, int barWidth, int barHeight, COLORREF barColor,
                                       int barTransparency)
{
    const int id = ++*pCounter;
    WriteFrameShape(BarRectangle(barWidth, barHeight, barColor, barTransparency, true), FALSE, id, 0.0, 0.0, 1.0,
                    1.0, 0.0, 0.0);
    return id;
}

int CExportSwf0::WriteProgressBarClip(int* pCounter, int frameTotal, int barWidth, int barHeight, COLORREF barColor,
                                      int barTransparency)
{
    (void)frameTotal;
    const int rectangle = ++*pCounter;
    WriteFrameShape(BarRectangle(barWidth, barHeight, barColor, barTransparency, false), FALSE, rectangle, 0.0, 0.0,
                    1.0, 1.0, 0.0, 0.0);
    const int sprite = ++*pCounter;
    CheckCapacity();
    BeginNestedTag(kTagDefineSprite);
    WriteU16(sprite);
    WriteU16(2);
    WritePlaceWithMatrix(rectangle, 1, 0, 0, 65536, 65536, 0, 0, 0);
    WriteShowFrame();
    // Not BeginDoAction: its flush would take the sprite's header out of
    // the buffer before the sprite's length is known.
    BeginTag(kTagDoAction);
    CSwfActionBuffer actions = MakeActionBuffer();
    WriteLoopTail(actions);
    WriteActionBytes(actions);
    WriteU8(0);
    EndTag(FALSE);
    WriteShowFrame();
    WriteEndTag();
    EndNestedTag();
    return sprite;
}

BOOL CExportSwf0::WriteTextPreloader(int frame, double fraction, int* pCounter, int cx, int cy, const CString& message,
                                     int fontSize, COLORREF textColor, const CString& fontName, int weight,
                                     BOOL bItalic, int charSet, BOOL bBar, int barWidth, int barHeight,
                                     COLORREF barColor, int barTransparency, int barX, int barY)
{
    // The message's own font asset, named apart from the movie's fonts so
    // that its glyphs stay the preloader's; the outlines come from the face.
    CShapeFont font("_" + fontName, weight, bItalic, charSet);
    LOGFONT logFont = QxDesignLogFont(font);
    std::snprintf(logFont.lfFaceName, sizeof logFont.lfFaceName, "%s", fontName.GetString());
    CString name = message;
    name.Replace("\r\r\n", "");
    name.Replace("\r\n", "");
    CShapeText text(name.Left(12), message, &font, fontSize, 0);
    QxGlyphCreation created;
    // Library mode: the glyphs' definitions belong to the font, not to the movie.
    QxCreateProjectGlyphs(m_pProject, logFont, &font, message, TRUE, &created);
    const int width = text.GetTextWidth();

    const int fontId = ++*pCounter;
    if (!DefineFontAsset(fontId, &font))
        return FALSE;

    // Frame 1: the check, which jumps to the movie's first frame (3) once
    // the share of the file has arrived; the bar starts empty.
    BeginDoAction();
    WriteGeneratedLoadCheck(fraction, 3);
    if (bBar) {
        CSwfActionBuffer actions = MakeActionBuffer();
        WriteProgressBarInit(actions);
        WriteActionBytes(actions);
    }
    EndActions();
    if (HasFailed())
        return FALSE;

    const int textId = ++*pCounter;
    BeginTag(kTagDefineText2);
    WriteDefineText2(&text, textId, fontId, textColor, 0, 0.0, 0.0);
    WritePlaceTranslated(textId, 1, (cx - width / 2) * 20, (cy + fontSize) * 20, 0, 0, 0, 0, TRUE, 0);
    if (bBar) {
        const int shape = WriteProgressBarShape(pCounter, barWidth, barHeight, barColor, barTransparency);
        const int clip = WriteProgressBarClip(pCounter, frame, barWidth, barHeight, barColor, barTransparency);
        const int x = (cx + barX - barWidth / 2) * 20;
        const int y = (cy + barY + fontSize + 5) * 20;
        WritePlaceTranslated(shape, 2, x, y, 0, 0, 0, 0, TRUE, 0);
        WritePlaceNamedTranslated(clip, 3, "barmc", nullptr, x, y, 0, 0, 0, 0, TRUE, 0);
    }
    WriteShowFrame();

    // Frame 2: the bar follows the bytes loaded, and the movie goes back to
    // the check; the text (and the bar and its clip) go.
    WriteFilePreloaderLoop(1, bBar);
    return !HasFailed();
}

BOOL CExportSwf0::WriteScriptPreloader(const CZivProject* pProject)
{
    const CString path = GetProgramFolder() + "/Bin/preloader.as";
    CString file;
    {
        CFile source;
        if (!source.Open(path, CFile::modeRead | CFile::typeBinary)) {
            QxRunReport().Tell("Can't find preload.as file in bin folder", MB_OK, ReportSeverity::kError, path);
            return FALSE;
        }
        char chunk[4096];
        UINT n = 0;
        try {
            while ((n = source.Read(chunk, sizeof chunk)) > 0)
                file += CString(chunk, static_cast<int>(n));
        } catch (CFileException* e) {
            e->Delete();
            QxRunReport().Tell("Can't find preload.as file in bin folder", MB_OK, ReportSeverity::kError, path);
            return FALSE;
        }
    }
    // Frame 1: the style's settings, the download simulation, then the
    // file's lines without their carriage returns.
    CString text;
    if (const auto* pStyle = pProject ? dynamic_cast<const CPreloaderEffect*>(pProject->GetPreloader()) : nullptr)
        pStyle->WriteScriptVariables(text);
    AppendDownloadSimulation(text, pProject);
    file.Remove('\r');
    int start = 0;
    while (start < file.GetLength()) {
        int end = file.Find('\n', start);
        if (end < 0)
            end = file.GetLength();
        if (!text.IsEmpty())
            text += "\r\n";
        text += file.Mid(start, end - start);
        start = end + 1;
    }
    BeginDoAction();
    if (QxExport().compileActions)
        QxExport().compileActions(*this, text);
    EndActions();
    WriteShowFrame();
    // Frame 2 waits there until the script has seen the whole file.
    BeginDoAction();
    if (QxExport().compileActions)
        QxExport().compileActions(*this, "if (perc != 1) stop();");
    EndActions();
    WriteShowFrame();
    return TRUE;
}

// The hook that the export calls for the preloaders that are not taken
// from a project file: the text message and the gradient bar write their
// two frames; the other styles have no frames of their own in an
// ActionScript 1/2 movie.
void QxInstallPreloaderExportHooks()
{
    QxExportHooks& hooks = QxExport();
    if (hooks.writePreloader)
        return;
    hooks.writePreloader = [](CZivProject& project, CExportSwf0& writer, const CPreloaderEffect& style, int* pCounter,
                              int movieFrames) -> int {
        if (style.IsCorvelPreloader()) {
            if (!writer.WriteScriptPreloader(&project))
                return writer.HasFailed() ? -1 : 0;
            return writer.HasFailed() ? -1 : 2;
        }
        const auto* pText = dynamic_cast<const CTextPreloader*>(&style);
        if (!pText)
            return 0;
        const int percent = pText->m_nPercent;
        CString message = pText->m_strMessage;
        CString face = pText->m_strFontFace;
        if (!writer.WriteTextPreloader(movieFrames * percent / 100 + 2, percent / 100.0, pCounter,
                                       project.m_nMovieWidth / 2, project.m_nMovieHeight / 2, message, pText->m_nFontSize,
                                       StyleColor(pText->m_crTextColor), face, pText->m_nWeight, pText->m_bItalic,
                                       pText->m_nCharSet, pText->m_bHasProgressBar, pText->m_nBarWidth,
                                       pText->m_nBarHeight, StyleColor(pText->m_crBarColor),
                                       StyleTransparency(pText->m_nBarTransparency), pText->m_nOffsetX,
                                       pText->m_nOffsetY))
            return -1;
        return 2;
    };
}

void QxFilePreloaderBar(const CZivProject& project, int& width, int& height, COLORREF& color, int& transparency, int& x,
                        int& y)
{
    width = height = transparency = x = y = 0;
    color = 0;
    const auto* pStyle = dynamic_cast<const CZivFilePreloader*>(project.GetPreloader());
    if (!pStyle)
        return;
    width = pStyle->m_nBarWidth;
    height = pStyle->m_nBarHeight;
    color = StyleColor(pStyle->m_crBarColor);
    transparency = StyleTransparency(pStyle->m_nBarTransparency);
    x = pStyle->m_nOffsetX;
    y = pStyle->m_nOffsetY;
}
