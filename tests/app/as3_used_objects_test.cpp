// The objects of a timeline that the ActionScript 3 export takes as used
// (held by a key frame) when it makes the program: the classes of clips,
// buttons, scroll bars and embedded SWF files (read back from the movie's
// SymbolClass tag after File > Export SWF), the properties of the named
// objects and the runtime of the version-10 filters of dynamic texts (in the
// strings of the code block), against the walk over the key frames that asks
// each of them (the reference below).
#include "actions/ScriptActions.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "effects/filters/FilterEffectV10.h"
#include "model/KeyFrame.h"
#include "model/ModifiedFrame.h"
#include "model/ShapeButton.h"
#include "model/ShapeGroup.h"
#include "model/ShapeGroupParent.h"
#include "model/ShapeSprite.h"
#include "model/ShapeSwf.h"
#include "model/SpriteByFrame.h"
#include "model/ZivMovie.h"
#include "support/MessageLog.h"
#include "support/NewDocument.h"
#include "support/ProgramWindow.h"
#include "swf/swf_test_support.h"
#include "text/shapes/TextField.h"
#include "text/shapes/TextFieldByFrame.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace as3_used_objects_test {

namespace {

constexpr UINT kExportSwfCommand = 4000;

// Whether a key frame of either list finds a shape of the object: the walk
// the export asked for each object.
bool HeldByKeyFrames(CZivMovie& movie, CShapeParent* pObject)
{
    for (int i = 0; i < movie.GetKeyFrameCount(); ++i)
        if (CKeyFrame* pFrame = movie.GetKeyFrame(i); pFrame && pFrame->FindShapeByParent(pObject))
            return true;
    for (int i = 0; i < movie.GetAltKeyFrameCount(); ++i)
        if (CKeyFrame* pFrame = movie.GetAltKeyFrame(i); pFrame && pFrame->FindShapeByParent(pObject))
            return true;
    return false;
}

// One object of a case: its kind and where it is placed.
// Kinds: 'c' a clip with a frame script (a class named after it), 'n' a clip
// that holds an embedded SWF file in its first frame, 'b' a button (a class
// of qx.instances), 's' an embedded SWF file (a loader class and a bytes
// class), 't' a text field with a scroll bar (a class of qx.instances), 'f' a
// dynamic text with a version-10 filter (set up by the frames that show it).
// Places: one character a key frame of the main list, then '|', then one for
// each key frame of the second list: '.' none, 'x' an instance, 'g' a member
// of a group, 'e' an instance behind an empty entry, 'r' an instance that
// only the key frame's former version holds (taken out since).
struct Placed
{
    char kind;
    std::string frames;
};

class As3UsedObjectsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(qxtest::NewWindowDocument(window, doc));
        movie = doc->GetMainMovie();
        // The file the embedded objects carry: an empty movie of version 8.
        std::ofstream(inner, std::ios::binary)
            .write("FWS\x08\x0f\x00\x00\x00\x00\x00\x0c\x01\x00\x00\x00", 15);
        qxtest::Messages().Clear();
    }

    // The movie's key frames for the places of the first object.
    void LayOutKeyFrames(const std::string& frames)
    {
        const size_t bar = frames.find('|');
        while (movie->GetKeyFrameCount() < static_cast<int>(bar))
            movie->AppendNewKeyFrame();
        for (size_t i = bar + 1; i < frames.size(); ++i) {
            auto* pFrame = new CKeyFrame;
            pFrame->InitHistory();
            movie->AddAltKeyFrame(pFrame);
        }
    }

    // An object of the kind (see Placed) in the main timeline's list.
    CShapeParent* Define(char kind, const std::string& name)
    {
        if (kind == 't' || kind == 'f') {
            auto* pField = new CTextField(name.c_str(), "one\r\ntwo\r\nthree\r\nfour", nullptr, 14, 0);
            pField->SetFontName("DejaVu Sans");
            if (kind == 't')
                pField->SetScrollBar(1);
            else
                pField->AddFilterEffectV10(new CTritoneFilter);
            pField->AssignNextLevelIn(movie);
            doc->AddShapeParent(pField);
            return pField;
        }
        if (kind == 's') {
            auto* pSwf = CShapeSwf::CShapeSwfFor(name.c_str(), inner.c_str(), CRect(0, 0, 50, 50));
            pSwf->m_bSwfEmbed = 1;
            doc->AddShapeParent(pSwf);
            return pSwf;
        }
        CShapeSprite* pClip = kind == 'b' ? new CShapeButton(name.c_str()) : new CShapeSprite(name.c_str());
        pClip->InitMovie(doc);
        pClip->AssignNextLevelIn(movie);
        doc->AddShapeParent(pClip);
        CZivMovie* pTimeline = pClip->GetClipMovie();
        while (pTimeline->GetKeyFrameCount() < (kind == 'b' ? 3 : 1))
            pTimeline->AppendNewKeyFrame();
        if (kind == 'c')
            pTimeline->GetKeyFrame(0)->AddAction(new CActionScripting("var n:int = 1;\r\n"));
        if (kind == 'n') {
            auto* pSwf = CShapeSwf::CShapeSwfFor(("in_" + name).c_str(), inner.c_str(), CRect(0, 0, 50, 50));
            pSwf->m_bSwfEmbed = 1;
            pTimeline->AddShapeParent(pSwf);
            EXPECT_TRUE(pTimeline->GetKeyFrame(0)->AddShape(CSwfByFrame::CSwfByFrameFor(pSwf)));
        }
        return pClip;
    }

    // A new instance of the object for a key frame.
    static ShapeByFrame* NewInstance(CShapeParent* pObject)
    {
        if (pObject->IsSwfDefinition())
            return CSwfByFrame::CSwfByFrameFor(pObject);
        if (pObject->IsButton())
            return new CButtonByFrame(pObject);
        if (auto* pField = dynamic_cast<CTextField*>(pObject)) {
            auto* pShape = new CTextFieldByFrame(pField);
            pShape->SetWidth(120);
            pShape->SetHeight(40);
            return pShape;
        }
        return new CSpriteByFrame(pObject);
    }

    // Places the object in the key frames as its places say (see Placed).
    void Place(CShapeParent* pObject, const std::string& frames)
    {
        const size_t bar = frames.find('|');
        for (size_t i = 0; i < frames.size(); ++i) {
            const char place = frames[i];
            if (i == bar || place == '.')
                continue;
            CKeyFrame* pFrame = i < bar ? movie->GetKeyFrame(static_cast<int>(i))
                                        : movie->GetAltKeyFrame(static_cast<int>(i - bar - 1));
            ShapeByFrame* pShape = NewInstance(pObject);
            if (place == 'g') {
                auto* pGroupDef = new CShapeGroupParent("group");
                doc->AddShapeParent(pGroupDef);
                auto* pGroup = new CShapeGroup(pGroupDef);
                pGroup->AddMember(pShape);
                pShape = pGroup;
            }
            ASSERT_TRUE(pFrame->AddShape(pShape));
            if (place == 'e')
                pFrame->GetCurrentMod()->m_Shapes.InsertAt(0, static_cast<ShapeByFrame*>(nullptr));
            if (place == 'r') {
                pFrame->NewModFrame(0, "Delete", doc->NewObjectNumber());
                ShapeByFrame* pCopy = pFrame->FindShapeByParent(pObject);
                ASSERT_NE(nullptr, pCopy);
                ASSERT_TRUE(pFrame->RemoveShape(pCopy));
                delete pCopy;
            }
        }
    }

    // Whether the strings of the movie's code block hold the text.
    static bool CodeHolds(const std::string& path, const std::string& text)
    {
        const std::string code = swftest::AbcCodeOf(path);
        // A string of the constant pool: its length, then its bytes.
        return code.find(static_cast<char>(text.size()) + text) != std::string::npos;
    }

    // The class names of the movie's SymbolClass tag, without their ids; the
    // images of the scroll bars' skin (every one a class of qx.skins) stand
    // as "qx.skins".
    std::set<std::string> LinkedClasses(const std::string& path)
    {
        const swftest::ReaderResult read = swftest::ReadWithReaderScript("as3_movie_read.py", path);
        EXPECT_EQ(0, read.status) << "python3-yaswfp must be installed";
        std::set<std::string> names;
        for (int i = 0; read.Get("symbol." + std::to_string(i)) != "<none>"; ++i) {
            const std::string entry = read.Get("symbol." + std::to_string(i));
            const std::string name = entry.substr(entry.find(':') + 1);
            names.insert(name.rfind("qx.skins.", 0) == 0 ? std::string("qx.skins") : name);
        }
        return names;
    }

    qxtest::ProgramWindow window;
    // The base classes of buttons and scroll bars, and the skins, come from
    // the source tree's program folder.
    swftest::SourceProgramFolder programFolder;
    swftest::ScratchFolder scratch;
    CZivDoc* doc = nullptr;
    CZivMovie* movie = nullptr;
    const std::string inner = scratch.File("inner.swf");
};

TEST_F(As3UsedObjectsTest, ClassesGoToTheObjectsTheKeyFramesHold)
{
    struct Case
    {
        const char* what;
        std::vector<Placed> objects;
    };
    const Case cases[] = {
        {"used in every key frame", {{'c', "xxx|"}, {'b', "xxx|"}, {'s', "xxx|"}, {'t', "xxx|"}, {'f', "xxx|"}}},
        {"none used", {{'c', "...|"}, {'b', "...|"}, {'s', "...|"}, {'t', "...|"}, {'f', "...|"}}},
        {"used only in the last key frame", {{'c', "....x|"}, {'s', "....x|"}, {'b', "....x|"}, {'f', "....x|"}}},
        {"first and last objects used, the middle ones not",
         {{'b', "x..|"}, {'b', "...|"}, {'s', "...|"}, {'s', "..x|"}, {'b', "..x|"}}},
        {"every other button, file and scroll bar used",
         {{'b', ".x.|"}, {'b', "...|"}, {'b', "x..|"}, {'s', "...|"}, {'s', ".x.|"}, {'s', "...|"}, {'s', "..x|"},
          {'t', "...|"}, {'t', "x..|"}, {'t', "...|"}, {'t', "..x|"}}},
        {"only in the second list", {{'c', "..|.x"}, {'b', "..|x."}, {'s', "..|.."}, {'s', "..|x."}, {'f', "..|x."}}},
        {"in both lists", {{'b', "x.|.x"}, {'c', ".x|x."}, {'s', "x.|x."}}},
        {"only as members of groups",
         {{'c', "g..|"}, {'b', "..g|"}, {'s', ".g.|"}, {'s', "...|"}, {'t', "g..|"}, {'f', ".g.|"}}},
        {"behind empty entries",
         {{'b', "e..|"}, {'s', ".e.|"}, {'c', "..e|"}, {'b', "...|"}, {'t', ".e.|"}, {'f', "e..|"}}},
        {"taken out of the current version",
         {{'c', "r..|"}, {'b', ".r.|"}, {'s', "..r|"}, {'s', "x..|"}, {'b', "xr.|"}, {'t', "r..|"}, {'f', ".r.|"}}},
        {"clips holding embedded files", {{'n', "x..|"}, {'s', ".x.|"}, {'n', "...|"}, {'n', "..x|"}}},
    };
    for (const int version : {9, 10})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + ", version " + std::to_string(version));
            ASSERT_TRUE(doc->OnNewDocument());
            doc->m_bCompressSwf = 0;
            doc->m_nSwfVersion = version;
            doc->LoadAS3ComponentSkins(QxGetZivApp());
            movie = doc->GetMainMovie();
            qxtest::Messages().Clear();
            LayOutKeyFrames(c.objects[0].frames);
            std::vector<CShapeParent*> objects;
            for (size_t k = 0; k < c.objects.size(); ++k) {
                objects.push_back(Define(c.objects[k].kind, "item" + std::to_string(k)));
                ASSERT_NO_FATAL_FAILURE(Place(objects.back(), c.objects[k].frames));
            }

            // What the reference walk gives: the main timeline's class; a
            // clip's, a button's and a scroll bar's class for each held one,
            // a pair for each held file (those of the main timeline numbered
            // first, then those inside its clips), the skin's images with a
            // scroll bar; a property for each held
            // object but the files; the filters' runtime when a held text
            // carries them in a version-10 movie.
            std::set<std::string> expected{"doc_ziv.MainTimeline"};
            std::vector<bool> named;
            int buttons = 0, files = 0, bars = 0;
            bool bFilters = false;
            const auto file = [&] {
                expected.insert("qx.swfinstances.__EmbedSwf" + std::to_string(files));
                expected.insert("qx.swfbytes.__EmbedSwf" + std::to_string(files++));
            };
            for (size_t k = 0; k < objects.size(); ++k) {
                const char kind = c.objects[k].kind;
                const bool bHeld = HeldByKeyFrames(*movie, objects[k]);
                named.push_back(bHeld && kind != 's');
                if (!bHeld)
                    continue;
                if (kind == 'c')
                    expected.insert("doc_ziv.item" + std::to_string(k));
                else if (kind == 'b')
                    expected.insert("qx.instances.__DefineButton" + std::to_string(buttons++));
                else if (kind == 't')
                    expected.insert("qx.instances.__TextFieldSB" + std::to_string(bars++));
                else if (kind == 's')
                    file();
                bFilters = bFilters || (kind == 'f' && version == 10);
            }
            for (size_t k = 0; k < objects.size(); ++k)
                if (c.objects[k].kind == 'n' && HeldByKeyFrames(*movie, objects[k]))
                    file();
            if (bars > 0)
                expected.insert("qx.skins");

            const std::string path =
                qxtest::ExportThroughMenu(window, kExportSwfCommand, scratch.File("used.swf"));
            EXPECT_EQ(0u, qxtest::Messages().Count()) << qxtest::Messages().Texts();
            EXPECT_EQ(expected, LinkedClasses(path));
            for (size_t k = 0; k < objects.size(); ++k)
                EXPECT_EQ(named[k], CodeHolds(path, "item" + std::to_string(k))) << k;
            EXPECT_EQ(bFilters, CodeHolds(path, "qx.filters")) << "qx.filters";
            movie->DeleteAltKeyFrames();
        }
}

} // namespace

}  // namespace as3_used_objects_test
