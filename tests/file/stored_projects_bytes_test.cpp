// Every project kept with the program's sources (the fuzz target's seeds,
// the fuzz findings that open, the text effects under resources/) opened as
// File > Open opens it and saved plain gives the bytes it always gave: the
// table holds the size and the 64-bit FNV-1a hash of each saved file. A
// change to the reader or the writer that alters what a project saves shows
// here with the project's name, and a row changes only with a fix.
//
// A save writes the files a project names relative to the folder it is saved
// in, so each project is opened from a copy of its folder (with the media
// beside it) at a fixed depth below the test's temporary folder, and saved
// into that same folder.
#include "platform/Dialog.h"
#include "support/MessageLog.h"
#include "ProjectFixtures.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

using namespace qxtest;

namespace stored_projects_bytes_test {
namespace {

struct StoredProject
{
    const char* path; // from the source folder
    size_t size;      // of the plain saved file
    uint64_t hash;    // FNV-1a of its bytes
};

const StoredProject kProjects[] = {
    {"fuzz/seeds/bones.ziv", 2438, 0xbf7e8b237a0d9017},
    {"fuzz/seeds/components.ziv", 718, 0xd6d75893908e1786},
    {"fuzz/seeds/library-media.ziv", 1042, 0x583514caf2c4d443},
    {"fuzz/seeds/library-samples.ziv", 12205, 0x22739f82a2102b3e},
    {"fuzz/seeds/missing-files.ziv", 3596, 0x20ce4a31202fce74},
    {"fuzz/seeds/nested-clips.ziv", 5039, 0xf975a57c2971f9d4},
    {"fuzz/seeds/old-media.ziv", 711, 0x327ea0ed22246525},
    {"fuzz/seeds/project.ziv", 5003, 0xc0ce4cc1c8d7bee0},
    {"fuzz/seeds/samples.ziv", 718, 0xd6d75893908e1786},
    {"fuzz/seeds/symbols.gz.ziv", 2475, 0xcf616a77d74f207d},
    {"fuzz/seeds/symbols.ziv", 2475, 0xcf616a77d74f207d},
    {"fuzz/seeds/widgets.ziv", 35798, 0xdfde4f2a09335508},
    // A key frame's count of shapes no longer keeps the entries reserved for
    // shapes the reader refused (here a border scale beyond a hundred).
    {"tests/data/fuzz/border-scale-huge.ziv", 1194, 0x6e1910732e5ff9d9},
    {"resources/program/Text Effects/Bounce.ziv", 8047, 0x25a5c1d800e39480},
    {"resources/program/Text Effects/Colour Cycle.ziv", 11618, 0xaa650c3f818c1b48},
    {"resources/program/Text Effects/Drop In.ziv", 8666, 0xc1d2acf0ad0a8fc9},
    {"resources/program/Text Effects/Fade In Letters.ziv", 8081, 0x2e378e01f7e04d6b},
    {"resources/program/Text Effects/Fade In and Out.ziv", 12790, 0x5589d19b8880f14d},
    {"resources/program/Text Effects/Grow.ziv", 13195, 0xcd4f7cb4bb6d1354},
    {"resources/program/Text Effects/Rise Up.ziv", 8657, 0x12922881d2fb7fb7},
    {"resources/program/Text Effects/Shadow Slide.ziv", 10020, 0x3d05be766d55b5d9},
    {"resources/program/Text Effects/Spin Out.ziv", 8695, 0x88b18fbe8734dadb},
    {"resources/program/Text Effects/Wave.ziv", 11645, 0xb4db657aff2a46d0},
    {"resources/program/Text Effects/Words Pop.ziv", 21071, 0x3125872292485a63},
    {"resources/program/Text Effects/Words Slide In.ziv", 17599, 0x47eae64891e50d85},
    {"resources/program/Text Effects/Zoom Letters.ziv", 8642, 0x27aecaa3b01f282c},
};

uint64_t Fnv1a(const std::string& bytes)
{
    uint64_t hash = 14695981039346656037ull;
    for (const unsigned char c : bytes) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

std::string Hex(uint64_t value)
{
    char text[20];
    std::snprintf(text, sizeof text, "0x%016llx", static_cast<unsigned long long>(value));
    return text;
}

// The projects of the sources that the table must hold: the seeds, every
// project under resources/, and the files under tests/data/ that open (the
// others are checked not to, below).
std::set<std::string> StoredProjectFiles(const std::filesystem::path& source, const char* folder, bool bRecursive)
{
    std::set<std::string> files;
    const auto add = [&](const std::filesystem::directory_entry& entry) {
        if (entry.is_regular_file() && entry.path().extension() == ".ziv")
            files.insert(std::filesystem::relative(entry.path(), source).generic_string());
    };
    if (bRecursive)
        for (const auto& entry : std::filesystem::recursive_directory_iterator(source / folder))
            add(entry);
    else
        for (const auto& entry : std::filesystem::directory_iterator(source / folder))
            add(entry);
    return files;
}

// Opens the copy as File > Open does and saves it plain beside itself: the
// saved bytes, or empty when the project did not open or save.
std::string OpenedAndSaved(const std::filesystem::path& project, bool& bOpened)
{
    const std::filesystem::path saved = project.parent_path() / "saved.ziv";
    std::filesystem::remove(saved);
    TestDocument doc;
    bOpened = doc.doc->OnOpenDocument(project.c_str());
    if (!bOpened)
        return std::string();
    doc.doc->m_bSaveCompressed = FALSE;
    EXPECT_EQ(doc.doc->OnSave(saved.c_str(), 0), 1) << Messages().Last();
    const std::string bytes = ReadBytes(saved.string());
    std::filesystem::remove(saved);
    return bytes;
}

TEST(StoredProjects, OpenAndSavePlainToTheBytesTheyAlwaysGave)
{
    const std::filesystem::path source(QX_SOURCE_DIR);
    const std::filesystem::path folder(TestFolder("stored_projects"));
    // A project that names a missing file asks for it; the dialog is closed
    // unanswered and the file stays missing.
    const CDialog::ModalDriver former = CDialog::SetModalDriver([](CDialog&) {});
    const auto copied = [&](const std::string& path) {
        const std::filesystem::path from = source / path;
        const std::filesystem::path copy = folder / path;
        if (!std::filesystem::exists(copy.parent_path())) {
            std::filesystem::create_directories(copy.parent_path());
            std::filesystem::copy(from.parent_path(), copy.parent_path(), std::filesystem::copy_options::recursive);
        }
        return copy;
    };

    std::set<std::string> inTable;
    for (const StoredProject& p : kProjects) {
        inTable.insert(p.path);
        bool bOpened = false;
        const std::string bytes = OpenedAndSaved(copied(p.path), bOpened);
        EXPECT_TRUE(bOpened) << p.path << " does not open: " << Messages().Last();
        EXPECT_TRUE(bytes.size() == p.size && Fnv1a(bytes) == p.hash)
            << p.path << " saves " << bytes.size() << " bytes of hash " << Hex(Fnv1a(bytes)) << ", not " << p.size
            << " bytes of hash " << Hex(p.hash);
    }

    std::set<std::string> stored = StoredProjectFiles(source, "fuzz/seeds", false);
    stored.merge(StoredProjectFiles(source, "resources", true));
    for (const std::string& path : stored)
        EXPECT_TRUE(inTable.count(path)) << path << " is not in the table";
    for (const std::string& path : StoredProjectFiles(source, "tests/data", true)) {
        if (inTable.count(path))
            continue;
        bool bOpened = false;
        OpenedAndSaved(copied(path), bOpened);
        EXPECT_FALSE(bOpened) << path << " opens and is not in the table";
    }
    CDialog::SetModalDriver(former);
}

} // namespace
} // namespace stored_projects_bytes_test
