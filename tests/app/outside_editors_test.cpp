// The application's outside editors and class paths: starting an editor on
// a file as its own process (the path one argument, never read by a shell;
// one editor at a time; a program that cannot start is reported), and the
// search for ActionScript class files and packages in the project folder,
// the shared class paths and the core classes folder, in the order the
// settings give.
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "media/SwfSound.h"
#include "model/ZivMovie.h"
#include "platform/Process.h"
#include "support/DocumentFixture.h"
#include "support/MessageLog.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <memory>
#include <string>
#include <vector>

namespace {

using qxtest::Messages;

QString Q(const CString& s)
{
    return QString::fromUtf8(static_cast<LPCTSTR>(s));
}

class OutsideEditorsTest : public qxtest::DocumentTest
{
protected:
    void SetUp() override
    {
        qxtest::DocumentTest::SetUp();
        if (!QxGetZivApp())
            m_pOwnApp = std::make_unique<CZivApp>();
        m_pApp = QxGetZivApp();
        ASSERT_NE(nullptr, m_pApp);
        ASSERT_TRUE(m_dir.isValid());
        m_root = CString(m_dir.path().toUtf8().constData());
        m_saved.nProject = m_pApp->m_nProjectFolderOrder;
        m_saved.nCore = m_pApp->m_nCoreClassesOrder;
        m_saved.core = m_pApp->m_strCoreClassesFolder;
        m_saved.paths.Append(m_pApp->m_SharedClassPaths);
        m_pApp->m_SharedClassPaths.RemoveAll();
        m_pApp->m_bEditorRunning = FALSE;
        Messages().Clear();
    }
    void TearDown() override
    {
        m_pApp->m_nProjectFolderOrder = m_saved.nProject;
        m_pApp->m_nCoreClassesOrder = m_saved.nCore;
        m_pApp->m_strCoreClassesFolder = m_saved.core;
        m_pApp->m_SharedClassPaths.RemoveAll();
        m_pApp->m_SharedClassPaths.Append(m_saved.paths);
        m_pApp->DeleteImageEditors();
        m_pApp->DeleteAudioEditors();
        m_pApp->m_bEditorRunning = FALSE;
        m_pOwnApp.reset();
        qxtest::DocumentTest::TearDown();
    }

    CString Path(const char* relative) const { return m_root + "/" + relative; }
    void MakeFile(const char* relative, const char* text = "x") const
    {
        const QString path = Q(Path(relative));
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    void MakeFolder(const char* relative) const { QDir().mkpath(Q(Path(relative))); }
    // An editor that writes the number of its arguments and each argument,
    // one a line, into "args.txt" beside itself.
    CString MakeRecordingEditor() const
    {
        const CString out = Path("args.txt");
        const std::string script = "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" + std::string(out) + "'\n";
        MakeFile("editor.sh", script.c_str());
        QFile::setPermissions(Q(Path("editor.sh")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        return Path("editor.sh");
    }
    static void WaitForEnd(HANDLE hProcess)
    {
        QElapsedTimer timer;
        timer.start();
        while (!QxProcessHasEnded(hProcess) && timer.elapsed() < 10000) {
            QCoreApplication::processEvents();
            QThread::msleep(10);
        }
    }
    std::string ReadArgs() const
    {
        QFile file(Q(Path("args.txt")));
        if (!file.open(QIODevice::ReadOnly))
            return "<none>";
        return file.readAll().toStdString();
    }

    std::unique_ptr<CZivApp> m_pOwnApp;
    CZivApp* m_pApp = nullptr;
    QTemporaryDir m_dir;
    CString m_root;
    struct
    {
        int nProject = 0, nCore = 1;
        CString core;
        CStringArray paths;
    } m_saved;
};

// Which folder answers a class search, for each order setting: the project
// folder is never looked at while the project was never saved, and at most
// one of the project and core folders comes before the shared paths.
TEST_F(OutsideEditorsTest, TheClassSearchFollowsTheOrderSettings)
{
    enum Folder { None, Project, Shared1, Shared2, Core };
    const char* const kFolders[] = {"", "project", "shared1", "shared2", "core"};
    struct Case
    {
        const char* name;
        int nProjectOrder, nCoreOrder;
        bool bSaved;                    // the project folder is known
        std::vector<Folder> holders;    // folders with the class file
        Folder expected;
    };
    const Case cases[] = {
        {"unsaved project: shared paths, then core", 0, 1, false, {Shared2, Core}, Shared2},
        {"unsaved project: the core folder last", 0, 1, false, {Core}, Core},
        {"unsaved project: a file in its folder is not seen", 0, 1, false, {Project}, None},
        {"saved project first", 0, 1, true, {Project, Shared1, Core}, Project},
        {"both first: the core folder is never searched", 0, 0, true, {Core}, None},
        {"project never searched", 2, 1, true, {Project}, None},
        {"project last, core first", 1, 0, true, {Project, Core}, Core},
        {"project last wins over core last", 1, 1, true, {Project, Core}, Project},
        {"a shared path without the file does not stop the search", 0, 1, true, {Shared2}, Shared2},
        {"nothing anywhere", 0, 1, true, {}, None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir caseDir;
        ASSERT_TRUE(caseDir.isValid());
        const CString root(caseDir.path().toUtf8().constData());
        for (const char* folder : {"project", "shared1", "shared2", "core"})
            QDir().mkpath(Q(root + "/" + folder));
        for (Folder f : c.holders) {
            QFile file(Q(root + "/" + kFolders[f] + "/com/acme/Widget.as"));
            QDir().mkpath(QFileInfo(file).path());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        m_pApp->m_nProjectFolderOrder = c.nProjectOrder;
        m_pApp->m_nCoreClassesOrder = c.nCoreOrder;
        m_pApp->m_strCoreClassesFolder = root + "/core";
        m_pApp->m_SharedClassPaths.RemoveAll();
        m_pApp->AddSharedClassPath(root + "/shared1");
        m_pApp->AddSharedClassPath(root + "/shared2/");
        doc->m_strProjectFolder = c.bSaved ? root + "/project/" : CString();
        Messages().Clear();

        CString path;
        const BOOL bQuiet = m_pApp->FindClassFileQuiet(doc.get(), "\\com\\acme", "Widget", path);
        EXPECT_EQ(0u, Messages().Count());
        CString loudPath;
        const BOOL bFound = m_pApp->FindClassFile(doc.get(), "\\com\\acme", "Widget", loudPath);
        EXPECT_EQ(bQuiet, bFound);
        if (c.expected == None) {
            EXPECT_FALSE(bFound);
            ASSERT_EQ(1u, Messages().Count());
            EXPECT_STREQ("Can't find class file - /com/acme/Widget.as", Messages().Last());
        } else {
            EXPECT_TRUE(bFound);
            EXPECT_EQ(std::string(root + "/" + kFolders[c.expected] + "/com/acme/Widget.as"), std::string(path));
            EXPECT_EQ(0u, Messages().Count());
        }
    }
}

// A package found as a folder, as the package of a library entry's class,
// or nowhere (reported with the hints); a component's clip does not count.
TEST_F(OutsideEditorsTest, APackageIsAFolderOrTheClassPackageOfALibraryEntry)
{
    MakeFolder("core/fl/controls");
    m_pApp->m_strCoreClassesFolder = Path("core");
    doc->m_strProjectFolder.Empty();

    CString path;
    BOOL bInLibrary = TRUE;
    EXPECT_TRUE(m_pApp->FindPackagePath(doc.get(), "fl\\controls", path, bInLibrary));
    EXPECT_FALSE(bInLibrary);
    EXPECT_EQ(std::string(Path("core/fl/controls")), std::string(path));

    auto* pClip = new CZivMovie;
    pClip->m_ClassName = "com.acme.Widget";
    pClip->m_bComponentMovie = 1;
    doc->m_LibMovieClips.Add(pClip);
    EXPECT_FALSE(m_pApp->FindPackagePath(doc.get(), "com\\acme", path, bInLibrary));
    EXPECT_FALSE(bInLibrary);
    ASSERT_EQ(1u, Messages().Count());
    const std::string shown(Messages().Last());
    EXPECT_EQ(0u, shown.find("Can't find package path - /com/acme\r\n\r\nPossible explanations:")) << shown;

    pClip->m_bComponentMovie = 0;
    Messages().Clear();
    EXPECT_TRUE(m_pApp->FindPackagePath(doc.get(), "com\\acme", path, bInLibrary));
    EXPECT_TRUE(bInLibrary);
    EXPECT_EQ(0u, Messages().Count());
    // Only the package itself: not its parent.
    EXPECT_FALSE(m_pApp->FindPackagePath(doc.get(), "com", path, bInLibrary));
    EXPECT_FALSE(bInLibrary);

    doc->m_LibMovieClips.RemoveAll();
    delete pClip;
}

// The editor gets the file as one argument, made absolute against the
// project folder, with characters a shell would act on left as they are.
TEST_F(OutsideEditorsTest, AnEditorStartsOnTheAbsoluteFileAsOneArgument)
{
    m_pApp->AddImageEditor(new CImageEditor("Recorder", MakeRecordingEditor()));
    doc->m_strProjectFolder = m_root + "/";
    CString image = "pics/a b;$(touch hacked).png";
    PROCESS_INFORMATION info;
    ASSERT_TRUE(m_pApp->LaunchImageEditor(0, &info, image));
    EXPECT_TRUE(m_pApp->m_bEditorRunning);
    EXPECT_EQ(std::string(m_root + "/pics/a b;$(touch hacked).png"), std::string(image));

    // A second editor is refused, without a word, while the first runs.
    CString other = "b.png";
    PROCESS_INFORMATION second;
    EXPECT_FALSE(m_pApp->LaunchImageEditor(0, &second, other));
    EXPECT_EQ(0u, Messages().Count());

    WaitForEnd(info.hProcess);
    CloseHandle(info.hProcess);
    EXPECT_EQ("1\n" + std::string(image) + "\n", ReadArgs());
    EXPECT_FALSE(QFile::exists(Q(Path("hacked"))));

    // The sound's own file, for the audio editors.
    m_pApp->m_bEditorRunning = FALSE;
    m_pApp->AddAudioEditor(new CAudioEditor("Recorder", Path("editor.sh")));
    CSwfSound sound("sounds/beep.wav");
    ASSERT_TRUE(m_pApp->LaunchAudioEditor(0, &info, &sound));
    WaitForEnd(info.hProcess);
    CloseHandle(info.hProcess);
    EXPECT_EQ("1\n" + std::string(m_root) + "/sounds/beep.wav\n", ReadArgs());
}

TEST_F(OutsideEditorsTest, AnEditorThatCannotStartIsReportedAndLeavesNoneRunning)
{
    struct Case
    {
        bool bAudio;
        const char* expected;
    };
    const Case cases[] = {{false, "Unable to launch image editor."}, {true, "Unable to launch audio editor."}};
    m_pApp->AddImageEditor(new CImageEditor("Gone", Path("no-such-editor")));
    m_pApp->AddAudioEditor(new CAudioEditor("Gone", Path("no-such-editor")));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        Messages().Clear();
        PROCESS_INFORMATION info;
        CString image = "a.png";
        const BOOL bStarted =
            c.bAudio ? m_pApp->LaunchAudioEditor(0, &info, nullptr) : m_pApp->LaunchImageEditor(0, &info, image);
        EXPECT_FALSE(bStarted);
        EXPECT_FALSE(m_pApp->m_bEditorRunning);
        ASSERT_EQ(1u, Messages().Count());
        EXPECT_STREQ(c.expected, Messages().Last());
    }
}

// The lists own their entries: removing by entry or by index deletes it and
// tells whether it was there.
TEST_F(OutsideEditorsTest, EditorListsRemoveByEntryAndByIndex)
{
    auto* pFirst = new CImageEditor("One", "/bin/one");
    auto* pSecond = new CImageEditor("Two", "/bin/two");
    m_pApp->AddImageEditor(pFirst);
    m_pApp->AddImageEditor(pSecond);
    ASSERT_EQ(2, m_pApp->GetImageEditorCount());
    EXPECT_TRUE(m_pApp->RemoveImageEditor(pFirst));
    EXPECT_FALSE(m_pApp->RemoveImageEditorAt(1));
    ASSERT_EQ(1, m_pApp->GetImageEditorCount());
    EXPECT_STREQ("Two", m_pApp->GetImageEditor(0)->m_strName);
    EXPECT_TRUE(m_pApp->RemoveImageEditorAt(0));
    EXPECT_EQ(0, m_pApp->GetImageEditorCount());

    m_pApp->AddSharedClassPath("/a");
    m_pApp->AddSharedClassPath("/b");
    m_pApp->AddSharedClassPath("/c");
    m_pApp->SwapSharedClassPaths(0, 2);
    m_pApp->RemoveSharedClassPath(1);
    ASSERT_EQ(2, m_pApp->GetSharedClassPathCount());
    EXPECT_STREQ("/c", m_pApp->GetSharedClassPath(0));
    EXPECT_STREQ("/a", m_pApp->GetSharedClassPath(1));
}

} // namespace
