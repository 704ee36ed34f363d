// The way through the conversion that ran on this process's settings is the
// one its environment asks for, so that a variant of the test run that forces
// a path really tests it.

#include "ConversionPaths.h"
#include "ConversionSettings.h"
#include "FileStream.h"
#include "ScratchFile.h"
#include "ProcessorFeatures.h"
#include "TableConversion.h"
#include "WorkingDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

TEST(PathThatRan, IsTheOneTheEnvironmentAsksFor) {
    WorkingDirectory Directory;
    WorkingDirectory::Write("TEST.TXT", "a,b\n1,2\n3,4\n5,\"6\"\n");
    const char* Setting = std::getenv("RAWDATAFILE_PATH");
    const std::string Asked = Setting != nullptr && *Setting != '\0' ? Setting : NameOf(FastestPath());
    if (Asked == "avx2" && !HasAvx2()) GTEST_SKIP() << "no AVX2 here";
    if (Asked == "avx512" && !HasAvx512()) GTEST_SKIP() << "no AVX-512 here";
    TFileStream Input("TEST.TXT", fmOpenRead);
    ScratchFile Scratch("TEMP.DAT", ReleaseBy::Thread);
    EXPECT_EQ(NameOf(ConvertTable(Input, Scratch, "TEST.TXT", ConversionSettings::Default()).Path), Asked);
}

}  // namespace
