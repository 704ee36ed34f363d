// What a name leads to, through any links: FileExists is true for anything
// but a folder, and a folder is what the start folder must be.

#include "Folders.h"
#include "SysUtils.h"
#include "WorkingDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

struct NameCase {
    const char* Name;
    NameLeadsTo Leads;
};

TEST(FolderNames, EachNameLeadsWhereItsEntryGoes) {
    const WorkingDirectory Directory;
    WorkingDirectory::Write("FILE", "bytes");
    std::filesystem::create_directory("FOLDER");
    std::filesystem::create_symlink("FILE", "LINK-TO-FILE");
    std::filesystem::create_directory_symlink("FOLDER", "LINK-TO-FOLDER");
    std::filesystem::create_symlink("MISSING", "DANGLING");
    const NameCase Cases[] = {{"FILE", NameLeadsTo::File},           {"FOLDER", NameLeadsTo::Folder},
                              {"LINK-TO-FILE", NameLeadsTo::File},   {"LINK-TO-FOLDER", NameLeadsTo::Folder},
                              {"DANGLING", NameLeadsTo::Nothing},    {"MISSING", NameLeadsTo::Nothing},
                              {"FILE/INSIDE", NameLeadsTo::Nothing}};
    for (const NameCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        EXPECT_EQ(WhatNameLeadsTo(Case.Name), Case.Leads);
        EXPECT_EQ(FileExists(Case.Name), Case.Leads == NameLeadsTo::File);
    }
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
