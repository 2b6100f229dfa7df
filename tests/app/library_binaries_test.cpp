// Binary data in the document's symbol library: listed once per file object
// with the library's use counted, found by its exact file, written into the
// project between the bitmaps and the fonts and read back field for field,
// a damaged record refusing the open (and leaving the former library), and
// a library binary's class making its package known to the class search.
#include "file/ProjectFixtures.h"

#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "file/ZivTagStream.h"
#include "import/ShapeBitmap.h"
#include "library/SwfBinary.h"
#include "support/MessageLog.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include <memory>
#include <sstream>
#include <string>

using namespace qxtest;

namespace {

// The object comes from new with no library use yet; AddLibBinary brings its count to 1 and
// RemoveLibBinary back to 0. Until a library holds it, the caller must delete it.
CSwfBinary* MakeBinary(const char* file, const char* name, const char* linkage, const char* className,
                       const char* baseClass, BOOL bExport)
{
    auto* pBinary = new CSwfBinary(file);
    pBinary->m_strName = name;
    pBinary->m_LinkageName = linkage;
    pBinary->m_ClassName = className;
    pBinary->m_BaseClass = baseClass;
    pBinary->m_bExport = bExport;
    return pBinary;
}

class LibraryBinariesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // The message log is shared between tests, and several tests here search it, so messages
        // left by an earlier test must not be matched.
        Messages().Clear();
    }
    CString Path(const char* name) const { return CString(m_dir.filePath(name).toUtf8().constData()); }

    // Each test gets a new fixture and so its own folder, which is removed with its files when the
    // test ends.
    QTemporaryDir m_dir;
};

TEST_F(LibraryBinariesTest, AFileObjectIsListedOnceAndFoundByItsExactFile)
{
    TestDocument t;
    CZivDoc& doc = *t.doc;
    CSwfBinary* pLevel = MakeBinary("data/level1.bin", "Level", "", "", "", 1);
    CSwfBinary* pTable = MakeBinary("data/table.bin", "Table", "", "", "", 1);
    EXPECT_TRUE(doc.AddLibBinary(pLevel));
    EXPECT_TRUE(doc.AddLibBinary(pTable));
    // The refused second add must change nothing: the list stays at two entries and the use count
    // at 1, not 2.
    EXPECT_FALSE(doc.AddLibBinary(pLevel)) << "the same object twice";
    EXPECT_EQ(doc.GetLibBinaryCount(), 2);
    EXPECT_EQ(pLevel->GetUseCount(), 1);

    EXPECT_EQ(doc.FindLibBinary("data/table.bin"), pTable);
    // The whole path is compared, case included: "data/Table.bin" differs in one letter and
    // "table.bin" lacks the folder, so neither finds the entry.
    EXPECT_EQ(doc.FindLibBinary("data/Table.bin"), nullptr);
    EXPECT_EQ(doc.FindLibBinary("table.bin"), nullptr);

    // Taken out, the library's use goes and the caller keeps the object.
    EXPECT_TRUE(doc.RemoveLibBinary(pLevel));
    // A second removal is refused and must not count down again, which would take the use count
    // below 0.
    EXPECT_FALSE(doc.RemoveLibBinary(pLevel));
    EXPECT_EQ(pLevel->GetUseCount(), 0);
    // With the entry at index 0 gone, pTable moves up from index 1.
    EXPECT_EQ(doc.GetLibBinary(0), static_cast<CObject*>(pTable));
    delete pLevel;

    // Emptied, the library deletes what no one else uses and keeps the rest.
    pTable->AddRef();
    // pTable stands at 2 here, the library's use and the one just added. Emptying the library
    // takes it to 1, so the object may still be read and is deleted by the test itself.
    doc.DeleteLibraries();
    EXPECT_EQ(doc.GetLibBinaryCount(), 0);
    EXPECT_EQ(pTable->GetUseCount(), 1);
    delete pTable;
}

TEST_F(LibraryBinariesTest, BinariesSurviveASaveAndOpenBetweenBitmapsAndFonts)
{
    const CString path = Path("binaries.ziv");
    {
        // This scope ends before the project is opened, so what the second document holds can only
        // have come from the file.
        TestDocument source;
        BuildProject(*source.doc, 1);
        const CString sky = Path("sky.png");
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        ASSERT_TRUE(picture.save(QString::fromUtf8(static_cast<LPCTSTR>(sky)), "PNG"));
        source.doc->AddLibBitmap(new CShapeBitmap(sky));
        // Every text of this record is different, so fields exchanged between writing and reading
        // would show. The next record covers the empty texts and an export flag of 0.
        source.doc->AddLibBinary(MakeBinary("data/level1.bin", "Level one", "level1", "game.data.Level", "flash.utils.ByteArray", 1));
        source.doc->AddLibBinary(MakeBinary("data/notes.txt", "", "", "", "", 0));
        source.doc->m_bSaveCompressed = FALSE;   // read as text below
        ASSERT_EQ(source.doc->OnSave(path, 0), 1);
    }
    const std::string text = ReadBytes(std::string(path));
    const size_t bitmap = text.find("$blb$");
    const size_t binary = text.find("$bflb$");
    ASSERT_NE(binary, std::string::npos);
    // This also fails when no bitmap was written: find then returns npos, the largest size_t,
    // which is not below any position.
    EXPECT_LT(bitmap, binary);
    // The search starts one past the first tag, so a hit is the second binary's own record.
    EXPECT_NE(text.find("$bflb$", binary + 1), std::string::npos);

    TestDocument opened;
    ASSERT_EQ(opened.doc->OpenProject(path), 1);
    ASSERT_EQ(opened.doc->GetLibBinaryCount(), 2);
    const auto* pFirst = dynamic_cast<const CSwfBinary*>(opened.doc->GetLibBinary(0));
    ASSERT_NE(pFirst, nullptr);
    EXPECT_EQ(std::string(pFirst->m_strName), "Level one");
    EXPECT_EQ(std::string(pFirst->GetFileName()), "data/level1.bin");
    EXPECT_EQ(std::string(pFirst->m_LinkageName), "level1");
    EXPECT_EQ(std::string(pFirst->m_ClassName), "game.data.Level");
    EXPECT_EQ(std::string(pFirst->m_BaseClass), "flash.utils.ByteArray");
    EXPECT_EQ(pFirst->m_bExport, 1);
    // A binary read from a project is counted like one added by hand: one use, the library's.
    EXPECT_EQ(pFirst->GetUseCount(), 1);
    const auto* pSecond = dynamic_cast<const CSwfBinary*>(opened.doc->GetLibBinary(1));
    ASSERT_NE(pSecond, nullptr);
    EXPECT_EQ(std::string(pSecond->GetFileName()), "data/notes.txt");
    EXPECT_EQ(pSecond->m_bExport, 0);
    // The open can return 1 and still have reported something, so the log is searched too;
    // messages that do not name CSwfBinary are let through.
    for (const ShownMessage& m : Messages().Messages())
        EXPECT_EQ(std::string(m.text).find("CSwfBinary"), std::string::npos) << std::string(m.text);
}

// Each field's tag must stand in its place; the message names the field and
// the record, and the read fails.
TEST_F(LibraryBinariesTest, AMisplacedTagOrABadExportFlagFailsTheRecord)
{
    struct Case
    {
        const char* record;
        const char* message;
    };
    // The order is $n$, $fi$, $lk$, $cl$, $bc$, $ex$, each tag followed by a line with its value,
    // where a blank line is an empty value. Messages call the first two $name$ and $file$, though
    // the tags in the text are shorter. In the sixth case the text ends after $bc$, and the absent
    // $ex$ is reported like a misplaced one.
    const Case cases[] = {
        {"$fi$\nx\n", "expected $name$ in CSwfBinary"},
        {"$n$\nA\n$file$\nx\n", "expected $file$ in CSwfBinary"},
        {"$n$\nA\n$fi$\nx\n$cl$\n\n", "expected $lk$ in CSwfBinary"},
        {"$n$\nA\n$fi$\nx\n$lk$\n\n$bc$\n\n", "expected $cl$ in CSwfBinary"},
        {"$n$\nA\n$fi$\nx\n$lk$\n\n$cl$\n\n$ex$\n1\n", "expected $bc$ in CSwfBinary"},
        {"$n$\nA\n$fi$\nx\n$lk$\n\n$cl$\n\n$bc$\n\n", "expected $ex$ in CSwfBinary"},
        {"$n$\nA\n$fi$\nx\n$lk$\n\n$cl$\n\n$bc$\n\n$ex$\n2\n", "bad value for $ex$ in CSwfBinary"},
        {"$n$\nA\n$fi$\nx\n$lk$\nL\n$cl$\nC\n$bc$\nB\n$ex$\n0\n", ""},
    };
    TestDocument t;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        Messages().Clear();
        std::istringstream text(c.record);
        ZivInStream in(text, *t.doc);
        char line[kZivTextLimit + 1] = {};
        CSwfBinary binary;
        // Load starts at $n$; the $bflb$ that opens a record in a project is not part of what it
        // reads.
        const BOOL ok = binary.Load(in, t.doc.get(), line);
        // An empty message marks the one good record, so Load must return 1 for it and 0 for the
        // others.
        EXPECT_EQ(ok, *c.message == '\0');
        EXPECT_EQ(std::string(Messages().Last()), c.message);
        if (ok) {
            EXPECT_EQ(std::string(binary.m_LinkageName), "L");
            EXPECT_EQ(std::string(binary.m_ClassName), "C");
            EXPECT_EQ(std::string(binary.m_BaseClass), "B");
            EXPECT_EQ(binary.m_bExport, 0);
        }
    }
}

TEST_F(LibraryBinariesTest, ADamagedRecordRefusesTheOpenAndKeepsTheFormerLibrary)
{
    const CString path = Path("damaged.ziv");
    {
        TestDocument source;
        BuildProject(*source.doc, 1);
        source.doc->AddLibBinary(MakeBinary("data/level1.bin", "Level", "", "", "", 1));
        source.doc->m_bSaveCompressed = FALSE;   // read as text below
        ASSERT_EQ(source.doc->OnSave(path, 0), 1);
    }
    std::string text = ReadBytes(std::string(path));
    // The search starts at the binary's record so that an $ex$ further up is not hit. If $bflb$ is
    // absent, the search starts at npos and finds nothing, which the assertion below catches.
    const size_t at = text.find("$ex$", text.find("$bflb$"));
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 4, "$xx$");
    WriteBytes(std::string(path), text);

    TestDocument t;
    CSwfBinary* pKept = MakeBinary("keep.bin", "Keep", "", "", "", 1);
    t.doc->AddLibBinary(pKept);
    // OpenProject reports success with 1, so any other value counts as a refusal.
    EXPECT_NE(t.doc->OpenProject(path), 1);
    // All messages are searched because the record's own need not be the last one shown.
    bool told = false;
    for (const ShownMessage& m : Messages().Messages())
        told = told || std::string(m.text) == "expected $ex$ in CSwfBinary";
    EXPECT_TRUE(told) << std::string(Messages().Last());
    ASSERT_EQ(t.doc->GetLibBinaryCount(), 1);
    // The same object must still be listed, with its use count neither raised nor lowered by the
    // failed open.
    EXPECT_EQ(t.doc->GetLibBinary(0), static_cast<CObject*>(pKept));
    EXPECT_EQ(pKept->GetUseCount(), 1);
}

TEST_F(LibraryBinariesTest, ADamagedAssetFailsTheSaveOfItsList)
{
    TestDocument t;
    CSwfBinary* pGood = MakeBinary("a.bin", "A", "", "", "", 1);
    CSwfBinary* pBad = MakeBinary("b.bin", "B", "", "", "", 1);
    t.doc->AddLibBinary(pGood);
    t.doc->AddLibBinary(pBad);
    // A check value of 0 makes the binary count as damaged. It stands second, so the save has to
    // fail even though the entry before it is good.
    pBad->m_nCheck = 0;
    std::ostringstream text;
    ZivOutStream out(text, *t.doc);
    EXPECT_FALSE(t.doc->SaveLibBinaries(out));
    EXPECT_EQ(text.str().find("b.bin"), std::string::npos);
    pBad->m_nCheck = 1;
}

// A package that is only the package of a library binary's class is found
// in the library.
TEST_F(LibraryBinariesTest, ABinaryClassMakesItsPackageKnown)
{
    TestDocument t;
    // The application object is global. One is made only if none exists yet, and it goes away with
    // this test.
    std::unique_ptr<CZivApp> pOwnApp;
    if (!QxGetZivApp())
        pOwnApp = std::make_unique<CZivApp>();
    CZivApp* pApp = QxGetZivApp();
    ASSERT_NE(pApp, nullptr);
    const CString core = pApp->m_strCoreClassesFolder;
    // The core folder is pointed at one that was not created and the project folder is emptied, so
    // the package can be found only through the library.
    pApp->m_strCoreClassesFolder = Path("core");
    t.doc->m_strProjectFolder.Empty();

    t.doc->AddLibBinary(MakeBinary("level.bin", "", "", "game.data.Level", "flash.utils.ByteArray", 1));
    CString found;
    BOOL bInLibrary = FALSE;
    // The class "game.data.Level" has the package "game.data", which is asked for here as a path
    // with backslashes.
    EXPECT_TRUE(pApp->FindPackagePath(t.doc.get(), "game\\data", found, bInLibrary));
    EXPECT_TRUE(bInLibrary);
    // "game" is only the start of that package, so it is not found, and the flag left TRUE by the
    // call above must be set back to FALSE.
    EXPECT_FALSE(pApp->FindPackagePath(t.doc.get(), "game", found, bInLibrary));
    EXPECT_FALSE(bInLibrary);
    // The application may outlive this test, so it gets its former folder back.
    pApp->m_strCoreClassesFolder = core;
}

} // namespace
