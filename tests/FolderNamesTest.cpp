// What a name leads to, through any links: FileExists is true for anything
// but a folder, and a folder is what the start folder must be.

#include "Folders.h"
#include "SysUtils.h"
#include "WorkingDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

struct NameCase {
    const char* Name;
    NameLeadsTo Leads;
};

void ExpectEachLeads(const std::initializer_list<NameCase>& Cases) {
    for (const NameCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        EXPECT_EQ(WhatNameLeadsTo(Case.Name), Case.Leads);
        EXPECT_EQ(FileExists(Case.Name), Case.Leads == NameLeadsTo::File);
    }
}

// A symbolic link Name to Target, whether or not Target exists; false where
// the system makes none. Wine 8's CreateSymbolicLinkW reports success and
// makes nothing, and mingw's std::filesystem makes no link, so on Windows
// the link is asked of the system and then looked for.
bool MadeSymbolicLink(const char* Target, const char* Name, bool ToFolder) {
#ifdef _WIN32
    const std::wstring WideTarget = std::filesystem::path(Target).wstring();
    const std::wstring WideName = std::filesystem::path(Name).wstring();
    const DWORD Flags = SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE | (ToFolder ? SYMBOLIC_LINK_FLAG_DIRECTORY : 0);
    if (!::CreateSymbolicLinkW(WideName.c_str(), WideTarget.c_str(), Flags)) return false;
    const DWORD Attributes = ::GetFileAttributesW(WideName.c_str());
    return Attributes != INVALID_FILE_ATTRIBUTES && (Attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
#else
    std::error_code Error;
    if (ToFolder) {
        std::filesystem::create_directory_symlink(Target, Name, Error);
    } else {
        std::filesystem::create_symlink(Target, Name, Error);
    }
    return !Error;
#endif
}

TEST(FolderNames, EachNameLeadsWhereItsEntryGoes) {
    const WorkingDirectory Directory;
    WorkingDirectory::Write("FILE", "bytes");
    std::filesystem::create_directory("FOLDER");
    ExpectEachLeads({{"FILE", NameLeadsTo::File},
                     {"FOLDER", NameLeadsTo::Folder},
                     {"MISSING", NameLeadsTo::Nothing},
                     {"FILE/INSIDE", NameLeadsTo::Nothing}});
}

TEST(FolderNames, EachLinkLeadsWhereItsTargetGoes) {
    const WorkingDirectory Directory;
    WorkingDirectory::Write("FILE", "bytes");
    std::filesystem::create_directory("FOLDER");
    const bool Made = MadeSymbolicLink("FILE", "LINK-TO-FILE", false) &&
                      MadeSymbolicLink("FOLDER", "LINK-TO-FOLDER", true) &&
                      MadeSymbolicLink("MISSING", "DANGLING", false);
#ifdef _WIN32
    if (!Made) GTEST_SKIP() << "this system makes no symbolic links";
#endif
    ASSERT_TRUE(Made);
    ExpectEachLeads({{"LINK-TO-FILE", NameLeadsTo::File},
                     {"LINK-TO-FOLDER", NameLeadsTo::Folder},
                     {"DANGLING", NameLeadsTo::Nothing}});
}

TEST(FolderNames, EnteringAFolderMovesTheWorkButNotIntoAFile) {
    const WorkingDirectory Directory;
    WorkingDirectory::Write("FILE", "bytes");
    std::filesystem::create_directory("FOLDER");
    EXPECT_FALSE(EnterFolder("FILE"));
    EXPECT_EQ(std::filesystem::current_path(), Directory.Path());
    ASSERT_TRUE(EnterFolder("FOLDER"));
    EXPECT_EQ(std::filesystem::current_path(), Directory.Path() / "FOLDER");
}

}  // namespace
