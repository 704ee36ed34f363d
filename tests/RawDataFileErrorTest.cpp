// Tables whose content cannot be converted: the error names the first bad
// value and its line, and "TEMP.DAT" keeps every value before it.

#include "Exceptions.h"
#include "RawDataFile.h"
#include "ScratchExpectations.h"
#include "WorkingDirectory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#ifndef _WIN32
#include "PipeFeeder.h"

#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#endif

namespace {

// Checks how constructing a TRawDataFile fails, and what TEMP.DAT holds afterwards. The ErrorCase
// tables run through ConversionError, which writes the table, expects EConvertError and compares
// both the message and the values kept. FileError covers trouble with the files themselves: a
// table that cannot be opened and a scratch file that cannot be created. Its two named pipe tests
// expect success instead, since a pipe is a valid table that merely arrives slowly.
struct ErrorCase {
    const char* Name;
    std::string Table;
    std::string Message;
    // In reading order across lines, so a row cut off by the error still counts: "1,2" followed by
    // "3,x4" leaves 1, 2, 3.
    std::vector<std::int32_t> ValuesBefore;
};

void PrintTo(const ErrorCase& Case, std::ostream* Out) { *Out << Case.Name; }

std::string Invalid(const std::string& Token, int Line) {
    return "'" + Token + "' is not a valid integer value (TEST.TXT, line " + std::to_string(Line) + ")";
}

const ErrorCase kErrorCases[] = {
    {"BadTokenMidBody", "a,b\n1,2\n3,x4\n5,6\n", Invalid("x4", 3), {1, 2, 3}},
    {"EmptyTokenBetweenCommas", "a\n1,,2\n", Invalid("", 2), {1}},
    {"EmptyTokenBetweenCommasAcrossLines", "a\n1,\n,2\n", Invalid("", 3), {1}},
    {"CommaAtStartOfBody", "a\n\n ,1\n", Invalid("", 3), {}},
    {"CommaAndBlanksOnlyBetweenCommas", "a\n1, ,2\n", Invalid("", 2), {1}},
    {"AboveRange", "a\n7\n2147483648\n", Invalid("2147483648", 3), {7}},
    {"BelowRange", "a\n-2147483649\n", Invalid("-2147483649", 2), {}},
    {"ManyDigitsAboveRange", "a\n0000000000099999999999\n", Invalid("0000000000099999999999", 2), {}},
    {"Hexadecimal", "a\n0x10\n", Invalid("0x10", 2), {}},
    {"SignAlone", "a\n1 - 2\n", Invalid("-", 2), {1}},
    {"DoubleSign", "a\n+-3\n", Invalid("+-3", 2), {}},
    {"BlankInsideQuotes", "a\n\"1 2\"\n", Invalid("1 2", 2), {}},
    {"QuoteInsideUnquotedRunIsText", "a\n1\"2\"\n", Invalid("1\"2\"", 2), {}},
    {"DoubledQuoteInsideQuotes", "a\n4,\"1\"\"2\"\n", Invalid("1\"2", 2), {4}},
    {"QuotedTokenNamesItsOpeningLine", "a\n1\n\"\nx\"\n", Invalid("x", 3), {1}},
    {"QuotedBlanksOnly", "a\n\" \"\n", Invalid("", 2), {}},
    {"NulAloneIsEmpty", std::string("a\n5 \0 6\n", 8), Invalid("", 2), {5}},
    {"LongTokenCutShort", "a\n" + std::string(100, '9') + "x\n",
     Invalid(std::string(40, '9') + "...", 2), {}},
    {"BlankAtTheCutKept", "a\n\"" + std::string(39, '9') + " 99\"\n",
     Invalid(std::string(39, '9') + " ...", 2), {}},
    {"CharacterAtTheCutLeftWhole", "a\n" + std::string(39, 'x') + "\xC3\xA9x\n",
     Invalid(std::string(39, 'x') + "...", 2), {}},
    {"CharacterEndingAtTheCutKept", "a\n" + std::string(38, 'x') + "\xC3\xA9yy\n",
     Invalid(std::string(38, 'x') + "\xC3\xA9...", 2), {}},
    {"CrLfInQuotesAsItStands", "a\n\"1\r\n2\"\n", Invalid("1\r\n2", 2), {}},
    {"CrInQuotesAsItStands", "a\n\"1\r2\"\n", Invalid("1\r2", 2), {}},
    {"LfInQuotesAsItStands", "a\n\"1\n2\"\n", Invalid("1\n2", 2), {}},
    {"LineEndsInQuotesCountOnce", "a\n\" 1\r\n\" , \" 2\r\"\nz\n", Invalid("z", 5), {1, 2}},
    {"FirstOfSeveralFaultsReported", "a\n1\nx\n\"y\n", Invalid("x", 3), {1}},
    {"UnterminatedQuoteNamesOpeningLine", "a\n1\n2 \"3\n4\n",
     "Quoted value has no closing quote (TEST.TXT, line 3)", {1, 2}},
    {"LineNumbersCountCrLfOnce", "a\r\n1\r\n\r\n2\rz\r\n", Invalid("z", 5), {1, 2}},
};

class ConversionError : public ::testing::TestWithParam<ErrorCase> {
protected:
    WorkingDirectory Directory;
};

TEST_P(ConversionError, NamesTheTokenAndKeepsValuesBeforeIt) {
    const ErrorCase& Case = GetParam();
    WorkingDirectory::Write("TEST.TXT", Case.Table);
    WriteOlderScratchFile();

    try {
        TRawDataFile Data("TEST.TXT");
        // FAIL returns from the test, so the scratch file is compared only after the expected
        // exception. An exception of another type passes this handler and is reported by
        // GoogleTest as a failure.
        FAIL() << "constructed without error";
    } catch (const EConvertError& Error) {
        EXPECT_EQ(Error.Message(), Case.Message);
    }
    // The constructor threw, so no object is left to write anything: the values before the bad
    // token must have reached the file by the time the exception arrives here.
    EXPECT_EQ(WorkingDirectory::Read("TEMP.DAT"), ScratchBytes(Case.ValuesBefore));
}

INSTANTIATE_TEST_SUITE_P(Tables, ConversionError, ::testing::ValuesIn(kErrorCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

class FileError : public ::testing::Test {
protected:
    WorkingDirectory Directory;
};

// Sockets and named pipes by a name in the folder: on POSIX systems.
#ifndef _WIN32
TEST_F(FileError, TableThatCannotBeOpened) {
    // A socket exists as a name but cannot be opened as a file.
    const int Socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(Socket, 0);
    sockaddr_un Address{};
    Address.sun_family = AF_UNIX;
    // The relative name keeps the address short; sun_path is a small fixed array that a full path
    // could overrun.
    std::strcpy(Address.sun_path, "TEST.TXT");
    // Binding is what creates the name TEST.TXT in the file system.
    ASSERT_EQ(::bind(Socket, reinterpret_cast<sockaddr*>(&Address), sizeof Address), 0);
    WriteOlderScratchFile();

    try {
        TRawDataFile Data("TEST.TXT");
        FAIL() << "constructed without error";
    } catch (const EFOpenError& Error) {
        // Searching backwards from position 0 can match only at the start, so this tests the
        // prefix and leaves the system's reason open.
        EXPECT_EQ(Error.Message().rfind("Cannot open file \"TEST.TXT\": ", 0), 0u) << Error.Message();
    }
    ::close(Socket);
    // The older scratch content is gone even though no table could be read.
    EXPECT_EQ(WorkingDirectory::Read("TEMP.DAT"), "");
}

// A named pipe is read once its writer comes, however late: never as an
// empty table because the reader came first.
TEST_F(FileError, NamedPipeWhoseWriterComesLateIsWaitedFor) {
    ASSERT_EQ(::mkfifo("TEST.TXT", 0600), 0);
    std::thread Writer([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        // This open blocks until a reader has the pipe open, so the two sides meet whichever comes
        // first.
        const int Pipe = ::open("TEST.TXT", O_WRONLY);
        const std::string Table = "a,b\n1,2\n3,4\n";
        // Closing the only writing end gives the reader its end of file; until then it would wait
        // for more rows.
        if (Pipe >= 0 && ::write(Pipe, Table.data(), Table.size()) >= 0) ::close(Pipe);
    });

    TRawDataFile Data("TEST.TXT");
    // A std::thread must be joined before it is destroyed, or the program terminates.
    Writer.join();

    EXPECT_EQ(Data.DataCount(), 2);
    EXPECT_EQ(Data.FieldCount(), 2);
    EXPECT_EQ(WorkingDirectory::Read("TEMP.DAT"), ScratchBytes({1, 2, 3, 4}));
}

// A pipe has no positions: it is read in order, in pieces of whatever size
// the chunks ask for, across many blocks.
TEST_F(FileError, NamedPipeWithAWriterIsReadInOrder) {
    // About 390 kB of rows whose lengths vary with the numbers, so that borders between pieces
    // fall at many different places within a value.
    std::string Table = "a,b\n";
    std::vector<std::int32_t> Values;
    for (std::int32_t Row = 0; Row < 30000; ++Row) {
        Table += std::to_string(Row) + "," + std::to_string(-7 * Row) + "\n";
        Values.insert(Values.end(), {Row, -7 * Row});
    }
    const PipeFeeder Feeder("TEST.TXT", Table);

    TRawDataFile Data("TEST.TXT");

    EXPECT_EQ(Data.DataCount(), 30000);
    EXPECT_EQ(Data.FieldCount(), 2);
    EXPECT_EQ(WorkingDirectory::Read("TEMP.DAT"), ScratchBytes(Values));
    EXPECT_EQ(Data.GetData(29999, 1), -7 * 29999);
}
#endif

TEST_F(FileError, ScratchFileThatIsADirectory) {
    WorkingDirectory::Write("TEST.TXT", "a\n1\n");
    // The table itself is valid, so only the directory in the scratch file's place can cause the
    // error.
    std::filesystem::create_directory("TEMP.DAT");

    try {
        TRawDataFile Data("TEST.TXT");
        FAIL() << "constructed without error";
    } catch (const EFCreateError& Error) {
        EXPECT_EQ(Error.Message(), "Cannot create file \"TEMP.DAT\": Is a directory");
    }
}

TEST_F(FileError, ScratchFileHeldByAnotherInstance) {
    WorkingDirectory::Write("TEST.TXT", "a\n1\n2\n");
    {
        // Holder must outlive the failed attempt below: it is what keeps TEMP.DAT in use.
        TRawDataFile Holder("TEST.TXT");

        try {
            TRawDataFile Other("TEST.TXT");
            FAIL() << "constructed without error";
        } catch (const EFCreateError& Error) {
            EXPECT_EQ(Error.Message(), "Cannot create file \"TEMP.DAT\": File is in use by another instance");
        }
        // The refused instance must not have emptied or changed the file, and Holder must still
        // read its cells from it.
        ExpectHeldScratchBytes(ScratchBytes({1, 2}));
        EXPECT_EQ(Holder.GetData(1, 0), 2);
    }
    EXPECT_EQ(WorkingDirectory::Read("TEMP.DAT"), ScratchBytes({1, 2}));
}

}  // namespace
