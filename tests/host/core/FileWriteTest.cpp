// Whole-file writes: a file is replaced completely or left as it was, and a failure says why.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "TestFiles.h"
#include "host/core/FileWrite.h"

namespace {

namespace fs = std::filesystem;

using testing_support::ReadWhole;

// Files in the folder besides `keep`: a failed write leaves no temporary file behind.
size_t Others(const fs::path& folder, const fs::path& keep) {
    size_t n = 0;
    for (const auto& e : fs::directory_iterator(folder)) n += e.path() != keep;
    return n;
}

TEST(WriteWholeFile, ReplacesAFileWholeOrLeavesItAsItWas) {
    fs::path folder = fs::path(::testing::TempDir()) / "whole-file";
    fs::remove_all(folder);
    fs::create_directories(folder);
    fs::path file = folder / "shot.png";
    std::string error;
    ASSERT_TRUE(host::WriteWholeFile(file.string(), "first", error)) << error;
    ASSERT_TRUE(host::WriteWholeFile(file.string(), "second", error)) << error;
    EXPECT_EQ(ReadWhole(file), "second");
    EXPECT_EQ(Others(folder, file), 0u);

    struct Case {
        const char* what;
        std::string path;
        const char* mustSay;
    };
    const Case cases[] = {
        {"a device", "/dev/full", "not a regular file"},
        {"a folder", folder.string(), "not a regular file"},
        {"a missing folder", (folder / "no" / "shot.png").string(), "No such file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        error.clear();
        EXPECT_FALSE(host::WriteWholeFile(c.path, "bytes", error));
        EXPECT_NE(error.find(c.path), std::string::npos) << error;
        EXPECT_NE(error.find(c.mustSay), std::string::npos) << error;
    }
    struct stat st {};
    ASSERT_EQ(stat("/dev/full", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));  // never replaced by a rename

    // A disk that fills up in the middle of the file: the old picture stays, no part of the new one.
    int status = testing_support::WithFullDisk(100, [&] {
        std::string why;
        bool wrote = host::WriteWholeFile(file.string(), std::string(10000, 'x'), why);
        return !wrote && why.find("File too large") != std::string::npos ? 0 : 1;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(ReadWhole(file), "second");
    EXPECT_EQ(Others(folder, file), 0u);
    fs::remove_all(folder);
}

}  // namespace
