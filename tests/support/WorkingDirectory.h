#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>

// A fresh temporary directory made the current one for a test's life, since
// the data class works on fixed names in the current directory.
class WorkingDirectory {
public:
    WorkingDirectory() : FPrevious(std::filesystem::current_path()) {
        FPath = MadeAnew();
        std::filesystem::current_path(FPath);
    }
    ~WorkingDirectory() {
        std::error_code Ignored;
        std::filesystem::current_path(FPrevious, Ignored);
        std::filesystem::remove_all(FPath, Ignored);
    }
    WorkingDirectory(const WorkingDirectory&) = delete;
    WorkingDirectory& operator=(const WorkingDirectory&) = delete;

    const std::filesystem::path& Path() const { return FPath; }

    static void Write(const std::filesystem::path& Name, std::string_view Bytes) {
        std::ofstream Out(Name, std::ios::binary | std::ios::trunc);
        Out.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
    }

    // The bytes of a file, none where there is no file. A read refused part
    // way (bytes another handle holds locked, on Windows) ends the stream as
    // its end would, so a regular file read short of its size fails the test
    // (a file of the system may give more than its size says).
    static std::string Read(const std::filesystem::path& Name) {
        std::ifstream In(Name, std::ios::binary);
        std::string Bytes(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>{});
        std::error_code Error;
        const std::uintmax_t Size = std::filesystem::file_size(Name, Error);
        if (!Error && std::filesystem::is_regular_file(Name, Error) && Bytes.size() < Size) {
            throw std::runtime_error("cannot read all of " + Name.string());
        }
        return Bytes;
    }

    // The names in the current directory.
    static std::set<std::string> Names() {
        std::set<std::string> Found;
        for (const auto& Entry : std::filesystem::directory_iterator(".")) Found.insert(Entry.path().filename().string());
        return Found;
    }

private:
    // A folder of a random name in the temporary folder, one that did not exist.
    static std::filesystem::path MadeAnew() {
        std::random_device Source;
        for (;;) {
            const auto Candidate = std::filesystem::temp_directory_path() / ("rawdatafile-test-" + std::to_string(Source()));
            if (std::filesystem::create_directory(Candidate)) return Candidate;
        }
    }

    std::filesystem::path FPrevious;
    std::filesystem::path FPath;
};
