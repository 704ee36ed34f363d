// The packaged programs carry what Windows shows of them: the version, read
// through the language block their translation names, as Explorer and the
// installer read it, and the icon group MAINICON, the first, at every size
// a desktop asks for, each picture one that Windows draws. Runs in the folder
// of the packaged programs, whose names RAWDATAFILE_PROGRAMS lists.

#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Splits the list at its commas and keeps all else, so a space after a comma would become part of
// the next program's name.
std::vector<std::string> PackagedPrograms() {
    std::vector<std::string> Programs;
    std::istringstream Names(RAWDATAFILE_PROGRAMS);
    for (std::string Name; std::getline(Names, Name, ',');) Programs.push_back(Name);
    return Programs;
}

// Widens unit by unit, which is right for ASCII only: a UTF-8 character of two bytes would come
// out as two wrong units.
std::wstring Widened(const std::string& Ascii) { return std::wstring(Ascii.begin(), Ascii.end()); }

// The copyright notice of the packaged LICENSE.txt, its second line.
std::string PackagedCopyright() {
    std::ifstream License("LICENSE.txt");
    std::string Line;
    std::getline(License, Line);
    std::getline(License, Line);
    return Line;
}

// The parameter is a program's name without ".exe", the form that InternalName is compared with;
// File() adds the ending.
class ProgramResources : public testing::TestWithParam<std::string> {
protected:
    std::wstring File() const { return Widened(GetParam() + ".exe"); }
};

// Holds a file's version resource in Bytes. What Value and Fixed return points into Bytes, so it
// must not outlive the object; Text returns a copy.
class VersionBlock {
public:
    explicit VersionBlock(const std::wstring& File) {
        DWORD Ignored = 0;
        // The size is 0 for a file with no version resource. A failed read clears Bytes as well,
        // so Bytes that are not empty hold a block read whole.
        Bytes.resize(::GetFileVersionInfoSizeW(File.c_str(), &Ignored));
        if (Bytes.empty() || !::GetFileVersionInfoW(File.c_str(), 0, static_cast<DWORD>(Bytes.size()), Bytes.data()))
            Bytes.clear();
    }
    bool Present() const { return !Bytes.empty(); }

    const VS_FIXEDFILEINFO* Fixed() {
        return static_cast<const VS_FIXEDFILEINFO*>(Value(L"\\"));
    }

    // The string under Key in the block of the first translation, empty where there is none.
    std::wstring Text(const std::wstring& Key) {
        struct Translation {
            WORD Language;
            WORD CodePage;
        };
        const auto* First = static_cast<const Translation*>(Value(L"\\VarFileInfo\\Translation"));
        if (First == nullptr) return {};
        wchar_t Block[32];
        // The key is the language and the code page, four hex digits each: 0x0409 and 0x04B0 give
        // \StringFileInfo\040904b0\. That is 25 characters and the closing null, within the 32 of
        // Block.
        swprintf(Block, 32, L"\\StringFileInfo\\%04x%04x\\", First->Language, First->CodePage);
        const auto* Found = static_cast<const wchar_t*>(Value(Block + Key));
        return Found == nullptr ? std::wstring() : std::wstring(Found);
    }

private:
    const void* Value(const std::wstring& Path) {
        void* Found = nullptr;
        UINT Length = 0;
        // A value of length 0 counts as missing, so callers have only nullptr to test for.
        if (!Present() || !::VerQueryValueW(Bytes.data(), Path.c_str(), &Found, &Length) || Length == 0) return nullptr;
        return Found;
    }

    std::vector<BYTE> Bytes;
};

TEST_P(ProgramResources, VersionIsTheProjectsAndNamesTheProgram) {
    VersionBlock Version(File());
    ASSERT_TRUE(Version.Present()) << GetParam() << ".exe has no version resource";
    const VS_FIXEDFILEINFO* Fixed = Version.Fixed();
    ASSERT_NE(Fixed, nullptr);
    EXPECT_EQ(Fixed->dwSignature, 0xFEEF04BDu);
    EXPECT_EQ(Fixed->dwFileType, static_cast<DWORD>(VFT_APP));
    std::wostringstream Words;
    // Each DWORD packs two numbers, the higher first: 1.4.2 is stored as 0x00010004 and
    // 0x00020000. The fourth number is left out of the comparison.
    Words << HIWORD(Fixed->dwFileVersionMS) << L'.' << LOWORD(Fixed->dwFileVersionMS) << L'.'
          << HIWORD(Fixed->dwFileVersionLS);
    EXPECT_EQ(Words.str(), Widened(RAWDATAFILE_VERSION));
    EXPECT_EQ(Fixed->dwProductVersionMS, Fixed->dwFileVersionMS);
    EXPECT_EQ(Fixed->dwProductVersionLS, Fixed->dwFileVersionLS);

    EXPECT_EQ(Version.Text(L"ProductName"), L"rawdatafile");
    EXPECT_EQ(Version.Text(L"ProductVersion"), Widened(RAWDATAFILE_VERSION));
    EXPECT_EQ(Version.Text(L"FileVersion"), Widened(RAWDATAFILE_VERSION));
    EXPECT_EQ(Version.Text(L"OriginalFilename"), File());
    EXPECT_EQ(Version.Text(L"InternalName"), Widened(GetParam()));
    EXPECT_NE(Version.Text(L"FileDescription"), L"");
    const std::string Copyright = PackagedCopyright();
    // With position 0, rfind looks at the start of the line only. This keeps an empty line from
    // matching an empty LegalCopyright below.
    EXPECT_EQ(Copyright.rfind("Copyright ", 0), 0u) << "LICENSE.txt: " << Copyright;
    EXPECT_EQ(Version.Text(L"LegalCopyright"), Widened(Copyright));
}

// A group icon as stored in the resource: its header, then an entry per picture.
#pragma pack(push, 2)
struct IconGroupHeader {
    WORD Reserved;
    WORD Type;
    WORD Count;
};
// Takes 14 bytes under the packing of 2. With default alignment it would take 16, and each entry
// after the first would be read from the wrong place.
struct IconEntry {
    BYTE Width;
    BYTE Height;
    BYTE ColourCount;
    BYTE Reserved;
    WORD Planes;
    WORD BitCount;
    DWORD Bytes;
    WORD Id;
};
#pragma pack(pop)

// RT_ICON and RT_GROUP_ICON, for the wide calls.
const LPCWSTR IconType = MAKEINTRESOURCEW(3);
const LPCWSTR GroupIconType = MAKEINTRESOURCEW(14);

// Returns FALSE to end the enumeration at the first name. The name is copied since its pointer is
// good only during the call; a numeric one is kept as "#" and its number, so it can't equal
// MAINICON.
BOOL CALLBACK KeepFirstName(HMODULE, LPCWSTR, LPWSTR Name, LONG_PTR First) {
    *reinterpret_cast<std::wstring*>(First) = IS_INTRESOURCE(Name) ? L"#" + std::to_wstring(reinterpret_cast<ULONG_PTR>(Name)) : Name;
    return FALSE;
}

TEST_P(ProgramResources, IconIsFirstAndDrawnAtEachSize) {
    // Maps the program as data: none of its code runs and its imports are not loaded.
    HMODULE Module = ::LoadLibraryExW(File().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(Module, nullptr) << "error " << ::GetLastError();
    std::wstring First;
    ::EnumResourceNamesW(Module, GroupIconType, KeepFirstName, reinterpret_cast<LONG_PTR>(&First));
    EXPECT_EQ(First, L"MAINICON");

    HRSRC GroupResource = ::FindResourceW(Module, L"MAINICON", GroupIconType);
    ASSERT_NE(GroupResource, nullptr);
    const auto* Group = static_cast<const BYTE*>(::LockResource(::LoadResource(Module, GroupResource)));
    ASSERT_NE(Group, nullptr);
    IconGroupHeader Header;
    std::memcpy(&Header, Group, sizeof Header);
    EXPECT_EQ(Header.Type, 1);
    std::set<int> Sizes;
    for (WORD Index = 0; Index < Header.Count; ++Index) {
        IconEntry Entry;
        // The entries follow the 6-byte header without a gap, so entry 1 starts at 6 + 14 = 20.
        // Copying them out asks no alignment of the resource's address.
        std::memcpy(&Entry, Group + sizeof Header + Index * sizeof Entry, sizeof Entry);
        // A byte holds 255 at most, so the format writes a width of 256 as 0. The height is
        // written alike, and the two raw bytes can be compared.
        const int Size = Entry.Width == 0 ? 256 : Entry.Width;
        Sizes.insert(Size);
        EXPECT_EQ(Entry.Height, Entry.Width);
        EXPECT_EQ(Entry.BitCount, 32) << Size << " px";
        // The entry only describes its picture; the pixels are a resource of their own, found by
        // the entry's Id.
        HRSRC PictureResource = ::FindResourceW(Module, MAKEINTRESOURCEW(Entry.Id), IconType);
        ASSERT_NE(PictureResource, nullptr) << Size << " px";
        auto* Picture = static_cast<BYTE*>(::LockResource(::LoadResource(Module, PictureResource)));
        HICON Icon = ::CreateIconFromResourceEx(Picture, ::SizeofResource(Module, PictureResource), TRUE, 0x00030000,
                                                Size, Size, LR_DEFAULTCOLOR);
        ASSERT_NE(Icon, nullptr) << Size << " px: error " << ::GetLastError();
        // GetIconInfo makes new bitmaps for the colours and the mask, which the caller has to
        // delete apart from the icon.
        ICONINFO Info{};
        ASSERT_TRUE(::GetIconInfo(Icon, &Info));
        BITMAP Colour{};
        // An icon without a colour bitmap has a null hbmColor, for which GetObjectW returns 0.
        ASSERT_NE(::GetObjectW(Info.hbmColor, sizeof Colour, &Colour), 0) << Size << " px";
        EXPECT_EQ(Colour.bmWidth, Size);
        EXPECT_EQ(Colour.bmHeight, Size);
        ::DeleteObject(Info.hbmColor);
        ::DeleteObject(Info.hbmMask);
        ::DestroyIcon(Icon);
    }
    // A size too many fails as one too few does; the order of the entries and a size held twice
    // make no difference.
    EXPECT_EQ(Sizes, (std::set<int>{16, 32, 48, 256}));
    ::FreeLibrary(Module);
}

INSTANTIATE_TEST_SUITE_P(Packaged, ProgramResources, testing::ValuesIn(PackagedPrograms()),
                         [](const testing::TestParamInfo<std::string>& Info) {
                             // GoogleTest takes only letters, digits and underscores in a
                             // parameter's name, so "a-b" becomes "a_b".
                             std::string Name = Info.param;
                             for (char& Character : Name)
                                 if (Character == '-') Character = '_';
                             return Name;
                         });

}  // namespace
