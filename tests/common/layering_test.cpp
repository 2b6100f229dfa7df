// The lower layers (model, file, swf, script, text) should not reach up into
// the application or the view. Many files still do; the table below lists
// every such include today, and it may only shrink: a new one fails, and so
// does a listed one that is gone, until it is taken off the table.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {
namespace layering {

namespace fs = std::filesystem;

using IncludePair = std::pair<std::string, std::string>; // including file, included header

// Every include of an application or view header from the lower layers, sorted.
const std::vector<IncludePair> kKnownUpwardIncludes = {
    {"file/MissingFileDlg.cpp", "app/ZivDoc.h"},
    {"file/ZivFile.cpp", "app/ZivDoc.h"},
    {"file/ZivLibraryRecords.cpp", "app/ZivDoc.h"},
    {"file/ZivMovieContent.cpp", "app/ZivDoc.h"},
    {"file/ZivReader.cpp", "app/ZivDoc.h"},
    {"file/ZivSettingsTable.cpp", "app/ZivDoc.h"},
    {"file/ZivTempBuffer.cpp", "app/ZivDoc.h"},
    {"model/BonesShape.cpp", "app/ZivDoc.h"},
    {"model/BonesShape.cpp", "view/DibSurface.h"},
    {"model/BonesShape.cpp", "view/Mask.h"},
    {"model/BonesShape.cpp", "view/RenderBorders.h"},
    {"model/BonesShape.cpp", "view/RenderPolygon.h"},
    {"model/FrameGroup.cpp", "app/ZivDoc.h"},
    {"model/GlyphParent.cpp", "app/ZivDoc.h"},
    {"model/ImportedClip.cpp", "view/DibSurface.h"},
    {"model/ImportedClip.cpp", "view/Mask.h"},
    {"model/InstanceNames.cpp", "app/ZivDoc.h"},
    {"model/KeyFrame.cpp", "app/MainFrame.h"},
    {"model/KeyFrame.cpp", "app/ZivDoc.h"},
    {"model/KeyFrame.cpp", "view/ZivView.h"},
    {"model/KeyFrameArrange.cpp", "app/ZivDoc.h"},
    {"model/KeyFrameDefinitionSettings.cpp", "app/ZivDoc.h"},
    {"model/KeyFrameEdit.cpp", "app/MainFrame.h"},
    {"model/KeyFrameEdit.cpp", "app/ZivDoc.h"},
    {"model/KeyFrameEdit.cpp", "view/ShapeFootPrint.h"},
    {"model/KeyFrameEdit.cpp", "view/ZivView.h"},
    {"model/KeyFramePaint.cpp", "app/MainFrame.h"},
    {"model/KeyFramePaint.cpp", "app/ZivDoc.h"},
    {"model/KeyFramePaint.cpp", "view/DibSurface.h"},
    {"model/KeyFramePaint.cpp", "view/Grid.h"},
    {"model/KeyFramePaint.cpp", "view/Mask.h"},
    {"model/NSidedByFrame.cpp", "view/DibSurface.h"},
    {"model/NSidedByFrame.cpp", "view/RenderMask.h"},
    {"model/NSidedByFrame.cpp", "view/RenderPolygon.h"},
    {"model/NSidedByFrame.cpp", "view/ShapeFootPrint.h"},
    {"model/NonTextSymbol.cpp", "app/ZivDoc.h"},
    {"model/NonTextSymbol.cpp", "view/DibSurface.h"},
    {"model/Scene.cpp", "app/ZivDoc.h"},
    {"model/ShapeByFrame.cpp", "app/ZivDoc.h"},
    {"model/ShapeByFrame.cpp", "view/DibSurface.h"},
    {"model/ShapeByFrameBones.cpp", "view/ShapeFootPrint.h"},
    {"model/ShapeByFramePresets.cpp", "app/MainFrame.h"},
    {"model/ShapeByFramePresets.cpp", "app/ZivDoc.h"},
    {"model/ShapeByFramePreview.cpp", "app/ZivDoc.h"},
    {"model/ShapeByFramePreview.cpp", "view/DibSurface.h"},
    {"model/ShapeByFrameProperties.cpp", "app/MainFrame.h"},
    {"model/ShapeByFrameProperties.cpp", "app/ZivApp.h"},
    {"model/ShapeByFrameProperties.cpp", "app/ZivDoc.h"},
    {"model/ShapeByFrameTextOutlines.cpp", "app/ZivDoc.h"},
    {"model/ShapeByFrameTransfer.cpp", "app/ZivDoc.h"},
    {"model/ShapeByFrameTree.cpp", "app/MainFrame.h"},
    {"model/ShapeByFrameTree.cpp", "app/TreeCtrlEx.h"},
    {"model/ShapeByFrameTree.cpp", "app/ZivDoc.h"},
    {"model/ShapeByFrameTween.cpp", "app/ZivDoc.h"},
    {"model/ShapeDiv.cpp", "app/ZivDoc.h"},
    {"model/ShapeDiv.cpp", "view/DibSurface.h"},
    {"model/ShapeGroup.cpp", "app/ZivDoc.h"},
    {"model/ShapeGroupPaint.cpp", "view/DibSurface.h"},
    {"model/ShapeGroupParent.cpp", "app/ZivDoc.h"},
    {"model/ShapeGroupSelect.cpp", "app/ZivDoc.h"},
    {"model/ShapeGroupTree.cpp", "app/TreeCtrlEx.h"},
    {"model/ShapeGroupTree.cpp", "app/ZivDoc.h"},
    {"model/ShapeParent.cpp", "app/ZivDoc.h"},
    {"model/ShapeSprite.cpp", "app/ZivDoc.h"},
    {"model/ShapeSwf.cpp", "view/DibSurface.h"},
    {"model/ShapeSwf.cpp", "view/Mask.h"},
    {"model/ShapeSymbol.cpp", "app/ZivDoc.h"},
    {"model/ShapeSymbol.cpp", "view/DibSurface.h"},
    {"model/ShapeWVByFrame.cpp", "app/ZivDoc.h"},
    {"model/ShapeWVPaint.cpp", "view/BitmapPolygon.h"},
    {"model/ShapeWVPaint.cpp", "view/DibSurface.h"},
    {"model/ShapeWVPaint.cpp", "view/Mask.h"},
    {"model/ShapeWVPaint.cpp", "view/RenderBorders.h"},
    {"model/ShapeWVPaint.cpp", "view/RenderMask.h"},
    {"model/ShapeWVPaint.cpp", "view/RenderPolygon.h"},
    {"model/SpriteByFrame.cpp", "view/Mask.h"},
    {"model/TweenPaint.cpp", "view/BitmapPolygon.h"},
    {"model/TweenPaint.cpp", "view/DibSurface.h"},
    {"model/TweenPaint.cpp", "view/Mask.h"},
    {"model/TweenPaint.cpp", "view/RenderBorders.h"},
    {"model/TweenPaint.cpp", "view/RenderMask.h"},
    {"model/TweenPaint.cpp", "view/RenderPolygon.h"},
    {"model/TweenShape.cpp", "app/ZivDoc.h"},
    {"model/TweenSymbolShape.cpp", "view/Mask.h"},
    {"model/VertexByFrame.cpp", "app/ZivDoc.h"},
    {"model/ZivMovie.cpp", "app/ZivDoc.h"},
    {"model/ZivMovieButtons.cpp", "app/ZivDoc.h"},
    {"model/ZivMovieExportSteps.cpp", "app/ZivDoc.h"},
    {"model/ZivMovieFrames.cpp", "app/MainFrame.h"},
    {"model/ZivMovieFrames.cpp", "app/TopToolBar.h"},
    {"model/ZivMovieFrames.cpp", "app/ZivDoc.h"},
    {"model/ZivMovieFrames.cpp", "view/ZivView.h"},
    {"model/ZivMovieInsert.cpp", "app/MainFrame.h"},
    {"model/ZivMovieInsert.cpp", "app/TopToolBar.h"},
    {"model/ZivMovieInsert.cpp", "app/ZivDoc.h"},
    {"model/ZivMovieInsert.cpp", "view/ZivView.h"},
    {"model/ZivMovieLibrary.cpp", "app/ZivDoc.h"},
    {"model/ZivMovieLibraryInsert.cpp", "app/ZivDoc.h"},
    {"model/ZivMovieMerge.cpp", "app/ZivDoc.h"},
    {"model/ZivMovieObjects.cpp", "app/MainFrame.h"},
    {"model/ZivMoviePasses.cpp", "app/MainFrame.h"},
    {"model/ZivMoviePasses.cpp", "app/ZivDoc.h"},
    {"model/ZivMoviePasses.cpp", "view/ZivView.h"},
    {"model/ZivMoviePlace.cpp", "app/MainFrame.h"},
    {"model/ZivMoviePlace.cpp", "app/ZivApp.h"},
    {"model/ZivMoviePlace.cpp", "app/ZivDoc.h"},
    {"model/ZivMoviePlay.cpp", "app/MainFrame.h"},
    {"model/ZivMoviePlay.cpp", "app/PlayTimer.h"},
    {"model/ZivMoviePlay.cpp", "app/ZivApp.h"},
    {"model/ZivMoviePlay.cpp", "app/ZivDoc.h"},
    {"model/ZivMoviePlay.cpp", "view/DibSurface.h"},
    {"model/ZivMoviePlay.cpp", "view/Mask.h"},
    {"model/ZivMoviePlay.cpp", "view/ZivView.h"},
    {"model/ZivMovieProbes.cpp", "app/ZivDoc.h"},
    {"model/ZivMovieScripts.cpp", "app/ZivDoc.h"},
    {"model/ZivMovieScriptsStyle.cpp", "app/ZivDoc.h"},
    {"model/ZivMovieStateButtons.cpp", "app/ZivDoc.h"},
    {"model/ZivMovieStep.cpp", "app/MainFrame.h"},
    {"model/ZivMovieStep.cpp", "app/ZivDoc.h"},
    {"model/ZivMovieStep.cpp", "view/DibSurface.h"},
    {"model/ZivMovieStep.cpp", "view/Mask.h"},
    {"model/ZivMovieStep.cpp", "view/ZivView.h"},
    {"script/ParseClassFile.cpp", "app/ZivApp.h"},
    {"script/ParseClassFile.cpp", "app/ZivDoc.h"},
    {"script/ParseExpressions.cpp", "app/ZivDoc.h"},
    {"script/ParseLoop.cpp", "app/ZivDoc.h"},
    {"script/ParseNames.cpp", "app/ZivApp.h"},
    {"script/ParseNames.cpp", "app/ZivDoc.h"},
    {"script/as3/ClassRegistry.cpp", "app/ZivDoc.h"},
    {"script/as3/ScriptContainer.cpp", "app/ZivApp.h"},
    {"script/as3/ScriptContainer.cpp", "app/ZivDoc.h"},
    {"script/as3/SymbolHolder.cpp", "app/ZivDoc.h"},
    {"swf/ExportClipPrepass.cpp", "app/ZivDoc.h"},
    {"swf/ExportMovieBody.cpp", "app/ZivDoc.h"},
    {"swf/ExportMoviePrepass.cpp", "app/ZivDoc.h"},
    {"swf/ExportPreloaderFrames.cpp", "app/ZivDoc.h"},
    {"swf/ExportSwfBitmap.cpp", "app/ZivDoc.h"},
    {"swf/ExportSwfFont.cpp", "app/ZivDoc.h"},
    {"swf/ExportSwfLabels.cpp", "app/ZivDoc.h"},
    {"swf/ExportSwfPreloader.cpp", "app/ZivDoc.h"},
    {"swf/ExportSwfSound.cpp", "app/ZivDoc.h"},
    {"swf/ExportSwfSprite.cpp", "app/ZivDoc.h"},
    {"swf/ExportSymbolDefs.cpp", "app/ZivDoc.h"},
    {"swf/ExportTestPlacement.cpp", "app/ZivDoc.h"},
    {"text/dialogs/FontChoice.cpp", "app/MainFrame.h"},
    {"text/dialogs/FontChoice.cpp", "app/ZivApp.h"},
    {"text/dialogs/FontListPage.cpp", "app/ZivApp.h"},
    {"text/dialogs/FontListPage.cpp", "app/ZivDoc.h"},
    {"text/dialogs/FontsPage.cpp", "app/ZivDoc.h"},
    {"text/dialogs/TextHtmlSettings.cpp", "app/MainFrame.h"},
    {"text/fonts/CharGlyph.cpp", "app/ZivDoc.h"},
    {"text/fonts/FrameLabel.cpp", "app/ZivDoc.h"},
    {"text/fonts/GlyphCreation.cpp", "app/ZivApp.h"},
    {"text/fonts/GlyphCreation.cpp", "app/ZivDoc.h"},
    {"text/fonts/GlyphHolder.cpp", "app/ZivDoc.h"},
    {"text/shapes/NameLabel.cpp", "app/ZivApp.h"},
    {"text/shapes/NameLabel.cpp", "app/ZivDoc.h"},
    {"text/shapes/NameLabel.cpp", "view/DibSurface.h"},
    {"text/shapes/ShapeText.cpp", "app/ZivDoc.h"},
    {"text/shapes/TextByFrame.cpp", "app/ZivDoc.h"},
    {"text/shapes/TextByFrame.cpp", "view/Mask.h"},
    {"text/shapes/TextField.cpp", "app/ZivDoc.h"},
    {"text/shapes/TextFieldByFrame.cpp", "view/DibSurface.h"},
    {"text/shapes/TextFieldByFrame.cpp", "view/Mask.h"},
    {"text/shapes/TextGlyph.cpp", "app/ZivDoc.h"},
};

const char* const kLowerLayers[] = {"model", "file", "swf", "script", "text"};

// The application and view headers each source file of the lower layers
// includes, as (file relative to the source folder, header).
std::set<IncludePair> ScanUpwardIncludes()
{
    static const std::regex upward(R"re(^\s*#\s*include\s*"((app|view)/[^"]*)")re");
    const fs::path root(QX_SOURCE_DIR);
    std::set<IncludePair> found;
    for (const char* layer : kLowerLayers) {
        const fs::path folder = root / layer;
        EXPECT_TRUE(fs::is_directory(folder)) << folder;
        if (!fs::is_directory(folder))
            continue;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
            const std::string extension = entry.path().extension().string();
            if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h"))
                continue;
            const std::string file = entry.path().lexically_relative(root).generic_string();
            std::ifstream in(entry.path());
            EXPECT_TRUE(in) << "cannot read " << entry.path();
            std::string line;
            std::smatch match;
            while (std::getline(in, line)) {
                if (line.find("include") != std::string::npos && std::regex_search(line, match, upward))
                    found.emplace(file, match[1].str());
            }
        }
    }
    return found;
}

} // namespace layering
} // namespace

TEST(Layering, LowerLayersAddNoIncludeOfTheApplicationOrView)
{
    const std::set<layering::IncludePair> known(layering::kKnownUpwardIncludes.begin(),
                                                layering::kKnownUpwardIncludes.end());
    for (const auto& [file, header] : layering::ScanUpwardIncludes()) {
        EXPECT_TRUE(known.count({file, header}))
            << file << " includes \"" << header << "\": new code should take what it needs as arguments "
            << "or read published state instead of including the application or view layer";
    }
}

TEST(Layering, EveryListedIncludeStillExists)
{
    const std::set<layering::IncludePair> found = layering::ScanUpwardIncludes();
    for (const auto& [file, header] : layering::kKnownUpwardIncludes) {
        EXPECT_TRUE(found.count({file, header}))
            << file << " no longer includes \"" << header << "\": remove it from the table in "
            << "tests/common/layering_test.cpp (the list may only shrink)";
    }
}
