// Filters on components as the author gives them: Effects > Flash 8
// Filters... and Flash 10 Filters... on a selected component of each
// version, the canvas's effect marker, the project record and the two SWF
// roads read back by the independent reader and played. A version-6
// component (no clip of its own) is refused; a version-8 one is placed with
// its native filter list beside its clip actions; a version-9 one with its
// native list, and its instance class adds the version-10 filters behind it.
#include "actions/ScriptActions.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "components/ComponentByFrame.h"
#include "components/ComponentsProjectFile.h"
#include "components/SimpleComponents.h"
#include "effects/filters/FilterEffectV10.h"
#include "effects/filters/NativeFilters.h"
#include "model/KeyFrame.h"
#include "model/ZivMovie.h"
#include "support/As3TestRun.h"
#include "support/ComponentFixtures.h"
#include "support/DialogControls.h"
#include "support/MessageLog.h"
#include "support/PlayerRun.h"
#include "support/ProgramWindow.h"
#include "swf/ExportSwf.h"
#include "swf/swf_test_support.h"
#include "tools/EffectTargetWindow.h"
#include "tools/GlobalSelect.h"
#include "view/DibSurface.h"

#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace component_filters_test {

using qxtest::Messages;

constexpr UINT kFlash8Filters = 33227, kFlash10Filters = 33261, kExportSwf = 4000;
constexpr UINT kAddDropShadow = 992, kAddPosterize = 6167;

class ComponentFilters : public ::testing::Test
{
protected:
    void SetUp() override
    {
        doc = window.Doc();
        ASSERT_NE(nullptr, doc);
        Messages().Clear();
    }

    // The component alone selected in the first key frame.
    void Select(CShapeParent* pDef)
    {
        CMainFrame* pFrame = window.Frame();
        CGlobalUnselectShapes(pFrame).Execute();
        doc->GetKeyFrame(0)->UnselectShapes(0);
        CGlobalSelectShape(pFrame, doc->GetKeyFrame(0)->FindShapeByParent(pDef)).Execute();
        pFrame->UpdateSelectionState();
        qxtest::PumpEvents();
    }
    // Selects the component, chooses the filter command and, when its
    // dialog opens, adds the filter of the add menu's entry and says OK.
    // The dialogs that opened.
    std::vector<UINT> AddFilterThroughMenu(CShapeParent* pDef, UINT nCommand, UINT nAddEntry)
    {
        Select(pDef);
        qxtest::DialogScript script({{CFilterEffectsDlg::IDD, [nAddEntry](CDialog& d) {
                                          qxtest::AddThroughMenu(d, nAddEntry);
                                          qxtest::Click(d, IDOK);
                                      }}});
        EXPECT_TRUE(window.ChooseMenu(nCommand));
        return script.Seen();
    }
    // Whether the canvas paints the effect marker round the component: its
    // dotted frame 4 pixels above the box.
    bool PaintsEffectMarker(CShapeParent* pDef)
    {
        auto* pShape = dynamic_cast<CComponentByFrame*>(doc->GetKeyFrame(0)->FindShapeByParent(pDef));
        if (!pShape)
            return false;
        CDibSurface surface;
        EXPECT_TRUE(surface.Create(400, 300));
        surface.FillColor(RGB(255, 255, 255));
        ShapePaintArgs args;
        args.pDoc = doc;
        args.pSurface = &surface;
        args.origin = CPoint(0, 0);
        args.zoom = 1.0f;
        pShape->Paint(args);
        const int top = static_cast<int>(pShape->GetY()) - 4, left = static_cast<int>(pShape->GetX());
        for (int x = left + 10; x < left + 20; ++x)
            if (surface.GetPixel(x, top) == RGB(150, 130, 255))
                return true;
        return false;
    }
    // Exports through File > Export into the scratch folder; any message
    // fails the test.
    std::string Export(const char* name)
    {
        const std::string path = scratch.File(name);
        Messages().Clear();
        qxtest::Choosers().QueuePath(path.c_str());
        EXPECT_TRUE(window.ChooseMenu(kExportSwf));
        for (const auto& message : Messages().Messages())
            ADD_FAILURE() << message.text.GetString();
        EXPECT_TRUE(std::filesystem::exists(path)) << path;
        return path;
    }
    // The placement of the named object as the independent reader gives it:
    // its tag name and fields ("tag[9].SurfaceFilterList..." without the
    // "tag[9]." part).
    static std::map<std::string, std::string> Placement(const swftest::ReaderResult& read, const std::string& name)
    {
        std::map<std::string, std::string> fields;
        for (int i = 0; read.Get("tag[" + std::to_string(i) + "]") != "<none>"; ++i) {
            const std::string tag = "tag[" + std::to_string(i) + "]";
            if (read.Get(tag).rfind("PlaceObject", 0) != 0 || read.Get(tag + ".Name") != name)
                continue;
            fields["tag"] = read.Get(tag).substr(0, read.Get(tag).find('/'));
            for (const auto& [key, value] : read.values)
                if (key.rfind(tag + ".", 0) == 0)
                    fields[key.substr(tag.size() + 1)] = value;
            break;
        }
        return fields;
    }
    // The record tags of the saved project from the component's "$sk9$"
    // line up to its first per-frame record, in order.
    std::vector<std::string> ChildTagsAfterSkin(const std::string& project, const std::string& kindTag)
    {
        std::ifstream in(project);
        std::vector<std::string> tags;
        std::string line;
        bool inKind = false, afterSkin = false;
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (line == kindTag)
                inKind = true;
            else if (inKind && line == "$sk9$")
                afterSkin = true;
            else if (afterSkin && (line == "$pbs$" || line == "$cbs$" || line == "$pbn$" || line == "$cbx$"))
                break;
            else if (afterSkin && (line == "$dsf$" || line == "$pzf$" || line == "$blr$"))
                tags.push_back(line);
        }
        return tags;
    }

    qxtest::ProgramWindow window;
    CZivDoc* doc = nullptr;
    swftest::ScratchFolder scratch;
};

// The version-8 clip of the components project takes native filters; a
// version-6 component, which has no clip, is refused with the filters'
// message and opens no dialog. The filtered button is placed with
// PlaceObject3 carrying its drop shadow and its clip actions, and the
// shadow falls below and right of the drawn button when played.
TEST_F(ComponentFilters, ASharedClipComponentIsPlacedWithItsFilterListAndAVersion6OneIsRefused)
{
    // The components project as the build writes it, and the program's
    // ActionScript 1 library beside the movies.
    const std::string project = scratch.File("zc8.ziv");
    {
        CZivDoc source;
        QxSetDocument(&source);
        ASSERT_TRUE(source.OnNewDocument());
        source.DeleteSamples();
        CString error;
        ASSERT_TRUE(QxAddComponentsProjectClips(source, QX_SOURCE_DIR "/resources/components/zc8", error))
            << error.GetString();
        ASSERT_EQ(source.OnSave(project.c_str(), 0), 1);
        QxSetDocument(doc);
    }
    qxtest::ComponentLibraryFolder library(scratch.File("program"));
    ASSERT_TRUE(doc->OnNewDocument());
    doc->m_bCompressSwf = 0;
    doc->m_nSwfVersion = 8;
    doc->m_nSwfVersionWord = 8;
    ASSERT_EQ(doc->OpenComponentsProject(project.c_str()), 1);

    auto* pPlain = qxtest::PlaceComponent<CShapePushButton, CPushButtonByFrame>(*doc, "plain", 20, 20, 90, 24);
    pPlain->ConvertComponentVersion(doc, 6);
    auto* pShaded = qxtest::PlaceComponent<CShapePushButton, CPushButtonByFrame>(*doc, "shaded", 120, 100, 90, 24);
    ASSERT_TRUE(pShaded->IsVersion8());

    Messages().Clear();
    EXPECT_TRUE(AddFilterThroughMenu(pPlain, kFlash8Filters, kAddDropShadow).empty());
    EXPECT_EQ("Filter effects can only be applied to movie clips, dynamic text, and buttons.",
              Messages().Last().str());
    EXPECT_EQ(0, pPlain->GetFilterEffectCount());
    EXPECT_FALSE(PaintsEffectMarker(pPlain));

    EXPECT_EQ(std::vector<UINT>{CFilterEffectsDlg::IDD},
              AddFilterThroughMenu(pShaded, kFlash8Filters, kAddDropShadow));
    ASSERT_EQ(1, pShaded->GetFilterEffectCount());
    auto* pShadow = dynamic_cast<CDropShadowFilter*>(pShaded->GetFilterEffect(0));
    ASSERT_NE(nullptr, pShadow);
    EXPECT_TRUE(PaintsEffectMarker(pShaded));
    // A hard shadow that shows plainly.
    pShadow->m_nDistance = 12;
    pShadow->m_nBlurX = pShadow->m_nBlurY = 0;
    pShadow->m_nAlpha = 255;

    const std::string path = Export("shaded.swf");
    const swftest::ReaderResult read = swftest::ReadWithReaderScript("swf_read.py", path);
    ASSERT_EQ(read.status, 0);
    std::map<std::string, std::string> placed = Placement(read, "shaded");
    EXPECT_EQ("PlaceObject3", placed["tag"]);
    EXPECT_EQ("1", placed["PlaceFlagHasClipActions"]);
    EXPECT_EQ("1", placed["SurfaceFilterList.NumberOfFilters"]);
    EXPECT_EQ("0", placed["SurfaceFilterList.Filter[0].FilterId"]) << "a drop shadow";
    EXPECT_DOUBLE_EQ(12.0, std::stod(placed["SurfaceFilterList.Filter[0].DropShadowFilter.Distance"]));
    EXPECT_EQ("PlaceObject2", Placement(read, "plain")["tag"]);

    // The filter deleted in its dialog: the button is placed as before.
    Select(pShaded);
    {
        qxtest::DialogScript script({{CFilterEffectsDlg::IDD, [](CDialog& d) {
                                          qxtest::Click(d, CFilterEffectsDlg::IDC_DELETE);
                                          qxtest::Click(d, IDOK);
                                      }}});
        ASSERT_TRUE(window.ChooseMenu(kFlash8Filters));
    }
    EXPECT_EQ(0, pShaded->GetFilterEffectCount());
    EXPECT_FALSE(PaintsEffectMarker(pShaded));
    const std::string unfiltered = Export("unfiltered.swf");
    EXPECT_EQ("PlaceObject2", Placement(swftest::ReadWithReaderScript("swf_read.py", unfiltered), "shaded")["tag"]);

    // Played, the two movies differ only by the shadow: a dark band 12 x
    // sin 45 pixels below and right of the button's 91 x 25 pixels, where
    // the unfiltered movie shows the stage.
    ASSERT_EQ("", qxtest::PlayInPlayer({path, unfiltered}, "2", scratch.File("played")));
    const QImage shot(QString::fromStdString(scratch.File("played") + "/shaded-f2.png"));
    const QImage bare(QString::fromStdString(scratch.File("played") + "/unfiltered-f2.png"));
    ASSERT_FALSE(shot.isNull());
    ASSERT_EQ(shot.size(), bare.size());
    QRect band;
    int nShaded = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (shot.pixelColor(x, y).lightness() < 40 && bare.pixelColor(x, y).lightness() > 240) {
                band = band.united(QRect(x, y, 1, 1));
                ++nShaded;
            }
    EXPECT_GT(nShaded, 600);
    EXPECT_NEAR(band.width(), 91, 4);
    EXPECT_NEAR(band.height(), 25, 4);
}

// A version-9 button takes a native drop shadow and a version-10 filter
// through both menu entries, a check box the version-10 filter alone. The
// project keeps each list (the native one first) and reads them back; the
// ActionScript 3 export places the button with its native list, and each
// instance class adds its version-10 filter behind what the placement gave.
TEST_F(ComponentFilters, AClassComponentKeepsBothListsInItsRecordAndPlaysThemInOrder)
{
    ASSERT_TRUE(doc->OnNewDocument());
    swftest::SourceProgramFolder folder;
    doc->m_bCompressSwf = 0;
    doc->m_bSaveCompressed = 0;
    doc->m_nSwfVersion = 9;
    doc->LoadAS3ComponentSkins(QxGetZivApp());
    auto* pButton = qxtest::PlaceComponent<CShapePushButton, CPushButtonByFrame>(*doc, "go", 100, 100, 90, 24);
    pButton->ConvertComponentVersion(doc, 9);
    auto* pCheck = qxtest::PlaceComponent<CShapeCheckBox, CCheckBoxByFrame>(*doc, "agree", 100, 200, 100, 22);
    pCheck->ConvertComponentVersion(doc, 9);
    ASSERT_TRUE(pButton->IsVersion9() && pCheck->IsVersion9());

    EXPECT_EQ(std::vector<UINT>{CFilterEffectsDlg::IDD},
              AddFilterThroughMenu(pButton, kFlash8Filters, kAddDropShadow));
    for (CShapeComponent* pDef : {static_cast<CShapeComponent*>(pButton), static_cast<CShapeComponent*>(pCheck)}) {
        Messages().QueueAnswer(IDYES);
        EXPECT_EQ(std::vector<UINT>{CFilterEffectsDlg::IDD},
                  AddFilterThroughMenu(pDef, kFlash10Filters, kAddPosterize));
        EXPECT_TRUE(PaintsEffectMarker(pDef));
    }
    EXPECT_EQ(10, doc->m_nSwfVersion);
    EXPECT_TRUE(pButton->IsVersion9());
    EXPECT_EQ(1, pButton->GetFilterEffectCount());
    EXPECT_EQ(1, pButton->GetFilterEffectV10Count());
    EXPECT_EQ(1, pCheck->GetFilterEffectV10Count());

    doc->GetKeyFrame(0)->AddAction(new CActionScripting(
        "import flash.utils.getQualifiedClassName;\n"
        "for each (var c:* in [go, agree]) {\n"
        "  var kinds:String = c.name + \":\";\n"
        "  for (var i:int = 0; i < c.filters.length; ++i) kinds += \" \" + getQualifiedClassName(c.filters[i]);\n"
        "  trace(kinds);\n"
        "}\n"));
    const std::string path = Export("class.swf");
    const swftest::ReaderResult read = swftest::ReadWithReaderScript("swf_read.py", path);
    ASSERT_EQ(read.status, 0);
    std::map<std::string, std::string> placed = Placement(read, "go");
    EXPECT_EQ("PlaceObject3", placed["tag"]);
    EXPECT_EQ("1", placed["SurfaceFilterList.NumberOfFilters"]);
    EXPECT_EQ("0", placed["SurfaceFilterList.Filter[0].FilterId"]);
    EXPECT_EQ("PlaceObject2", Placement(read, "agree")["tag"]);
    std::string failure;
    const std::vector<as3test::Played> played =
        as3test::PlayMovies({path}, scratch.File("played"), failure, 2);
    EXPECT_EQ("", failure);
    ASSERT_EQ(1u, played.size());
    EXPECT_EQ("", played[0].errors);
    EXPECT_EQ("go: flash.filters::DropShadowFilter flash.filters::ShaderFilter\n"
              "agree: flash.filters::ShaderFilter\n",
              as3test::Joined(played[0].trace));

    // The record: the native list, then the version-10 one; both read back.
    const std::string project = scratch.File("filtered.ziv");
    ASSERT_EQ(1, doc->OnSave(project.c_str(), 0));
    EXPECT_EQ((std::vector<std::string>{"$dsf$", "$pzf$"}), ChildTagsAfterSkin(project, "$pbn$"));
    Messages().Clear();
    ASSERT_TRUE(doc->OnOpenDocument(project.c_str()));
    for (const auto& message : Messages().Messages())
        EXPECT_LT(message.text.Find("expected "), 0) << message.text.GetString();
    int found = 0;
    for (int i = 0; i < doc->GetMainMovie()->m_ShapeParents.GetSize(); ++i) {
        const CShapeParent* pDef = doc->GetMainMovie()->m_ShapeParents[i];
        if (!pDef || !pDef->IsComponentDefinition())
            continue;
        ++found;
        const bool bButton = pDef->m_strName == "go";
        EXPECT_EQ(bButton ? 1 : 0, pDef->GetFilterEffectCount()) << pDef->m_strName.GetString();
        EXPECT_EQ(1, pDef->GetFilterEffectV10Count()) << pDef->m_strName.GetString();
        if (bButton) {
            EXPECT_NE(nullptr, dynamic_cast<const CDropShadowFilter*>(pDef->GetFilterEffect(0)));
        }
        EXPECT_NE(nullptr, dynamic_cast<const CPosterizeFilter*>(pDef->GetFilterEffectV10(0)));
    }
    EXPECT_EQ(2, found);
}

} // namespace component_filters_test

