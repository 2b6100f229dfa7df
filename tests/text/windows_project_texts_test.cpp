// The names and labels of a project written on Windows, where every text of
// the file is in the Windows code page: 1252, or the code page of the
// character set of the font a text belongs to. They read back as this
// program's UTF-8; the files written here hold UTF-8 and stay as they are.
#include "file/ProjectFixtures.h"
#include "model/KeyFrame.h"
#include "model/Scene.h"
#include "model/ShapeSprite.h"
#include "model/SpriteByFrame.h"
#include "model/ZivMovie.h"
#include "text/fonts/ShapeFont.h"
#include "text/shapes/TextField.h"
#include "text/shapes/TextFieldByFrame.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace qxtest;

namespace {

// Replaces the one value line that holds the text.
void ReplaceValueLine(std::string& file, const std::string& from, const std::string& to)
{
    const std::string line = "\r\n" + from + "\r\n";
    const size_t at = file.find(line);
    ASSERT_NE(at, std::string::npos) << from;
    ASSERT_EQ(file.find(line, at + 1), std::string::npos) << from;
    file.replace(at, line.size(), "\r\n" + to + "\r\n");
}

CString NameOf(const CShapeParent* pParent)
{
    CString name;
    pParent->GetName(name);
    return name;
}

CShapeParent* FindParent(CZivMovie& movie, const std::function<bool(CShapeParent*)>& match)
{
    for (int i = 0; i < movie.GetShapeParentCount(); ++i)
        if (CShapeParent* pParent = movie.GetShapeParent(i); pParent && match(pParent))
            return pParent;
    return nullptr;
}

CTextField* FieldNamed(CZivMovie& movie, const char* name)
{
    return dynamic_cast<CTextField*>(FindParent(movie, [name](CShapeParent* p) {
        return dynamic_cast<CTextField*>(p) && NameOf(p) == name;
    }));
}

CShapeSprite* Clip(CZivMovie& movie)
{
    return dynamic_cast<CShapeSprite*>(FindParent(movie, [](CShapeParent* p) { return dynamic_cast<CShapeSprite*>(p); }));
}

} // namespace

// Each text as this program writes it (UTF-8) is replaced in the file by the
// bytes a Windows project holds; the euro sign, the curly quotes and the
// dashes lie in 0x80-0x9F of code page 1252. The field of a Japanese face
// takes its font's code page, 932, and the texts already in UTF-8 stay.
TEST(WindowsProjectTexts, NamesAndLabelsReadThroughTheWindowsCodePage)
{
    struct Case
    {
        const char* what;
        const char* text;           // UTF-8, as read back
        const char* windowsBytes;   // as a Windows project holds it; none: the UTF-8 stays in the file
        std::function<CString(CZivDoc&)> read;
    };
    const std::vector<Case> cases = {
        {"scene name", "Szene \xE2\x80\x9C" "1\xE2\x80\x9D \xE2\x80\x93 \xE2\x82\xAC", "Szene \x93" "1\x94 \x96 \x80",
         [](CZivDoc& doc) { return doc.GetScene(0)->GetSceneName(); }},
        {"frame label", "\xE2\x80\x9ESt\xC3\xA4rt\xE2\x80\x9C \xE2\x80\x94 \xE2\x82\xAC" "5",
         "\x84St\xE4rt\x93 \x97 \x80" "5", [](CZivDoc& doc) { return doc.GetKeyFrame(1)->GetUserName(); }},
        {"clip name", "Clip \xE2\x80\x98\xE2\x82\xAC\xE2\x80\x99 \xE2\x80\x93 2", "Clip \x91\x80\x92 \x96 2",
         [](CZivDoc& doc) { return NameOf(Clip(*doc.GetMainMovie())); }},
        {"clip id", "id\xE2\x80\x9C\xE2\x82\xAC\xE2\x80\x9D", "id\x93\x80\x94",
         [](CZivDoc& doc) { return Clip(*doc.GetMainMovie())->m_strId; }},
        {"field text", "Preis 5 \xE2\x82\xAC \xE2\x80\x93 \xE2\x80\x9Cneu\xE2\x80\x9D", "Preis 5 \x80 \x96 \x93neu\x94",
         [](CZivDoc& doc) { return FieldNamed(*doc.GetMainMovie(), "latin")->GetStoredText(); }},
        {"field variable", "v\xE2\x82\xAC\xE2\x80\x93x", "v\x80\x96x",
         [](CZivDoc& doc) { return FieldNamed(*doc.GetMainMovie(), "latin")->GetVariableName(); }},
        {"Japanese field text", "\xE6\x97\xA5\xE6\x9C\xAC", "\x93\xFA\x96\x7B",
         [](CZivDoc& doc) { return FieldNamed(*doc.GetMainMovie(), "japanese")->GetStoredText(); }},
        {"UTF-8 field text", "caf\xC3\xA9 \xE2\x80\x93 ok", nullptr,
         [](CZivDoc& doc) { return FieldNamed(*doc.GetMainMovie(), "utf8")->GetStoredText(); }},
    };
    const auto textOf = [&](const char* what) {
        for (const Case& c : cases)
            if (std::string(c.what) == what)
                return CString(c.text);
        ADD_FAILURE() << what;
        return CString();
    };

    const std::string folder = TestFolder("windows_project_texts");
    TestDocument built;
    CZivDoc& doc = *built.doc;
    doc.GetScene(0)->SetName(textOf("scene name"));
    doc.AppendNewKeyFrame();
    doc.GetKeyFrame(1)->SetName(textOf("frame label"));

    auto* pClip = new CShapeSprite(textOf("clip name"));
    pClip->m_strId = textOf("clip id");
    pClip->InitMovie(&doc);
    pClip->AssignNextLevelIn(doc.GetCurrentMovie());
    doc.AddShapeParent(pClip);
    ASSERT_TRUE(doc.GetKeyFrame(0)->AddShape(new CSpriteByFrame(pClip)));

    auto* pLatin = new CShapeFont("DejaVu Sans", 400, FALSE, 0);
    auto* pJapanese = new CShapeFont("DejaVu Sans", 400, FALSE, 128);
    doc.AddFont(pLatin);
    doc.AddFont(pJapanese);
    const struct { const char* name; const char* text; CShapeFont* pFont; } fields[] = {
        {"latin", "field text", pLatin}, {"japanese", "Japanese field text", pJapanese}, {"utf8", "UTF-8 field text", pLatin}};
    for (const auto& f : fields) {
        auto* pField = new CTextField(f.name, textOf(f.text), f.pFont, 16, 0);
        if (std::string(f.name) == "latin")
            pField->SetVariableName(textOf("field variable"));
        pField->AssignNextLevelIn(doc.GetCurrentMovie());
        doc.AddShapeParent(pField);
        ASSERT_TRUE(doc.GetKeyFrame(0)->AddShape(new CTextFieldByFrame(pField)));
    }
    doc.GetMainMovie()->NumberParentsByFirstUse();
    doc.m_bSaveCompressed = FALSE;
    const std::string path = folder + "/windows.ziv";
    ASSERT_EQ(doc.OnSave(path.c_str(), 0), 1);
    std::string file = ReadBytes(path);
    for (const Case& c : cases)
        if (c.windowsBytes)
            ReplaceValueLine(file, c.text, c.windowsBytes);
    WriteBytes(path, file);

    TestDocument reopened;
    ASSERT_EQ(reopened.doc->OpenProject(path.c_str()), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(std::string(c.read(*reopened.doc).GetString()), c.text);
    }
    // Saved here, the project holds the texts in UTF-8.
    const std::string again = folder + "/again.ziv";
    reopened.doc->m_bSaveCompressed = FALSE;
    ASSERT_EQ(reopened.doc->OnSave(again.c_str(), 0), 1);
    const std::string saved = ReadBytes(again);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NE(saved.find("\r\n" + std::string(c.text) + "\r\n"), std::string::npos);
    }
}
