// A picture file's stamp: what it names and holds when looked at, told apart from any later state.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include <QString>

#include "SDImageDecoding.h"
#include "TestSandbox.h"

namespace {

QString Q(const std::string& path)
{
    return QString::fromStdString(path);
}

void Write(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Sets the file's modification time to exactly `time`, as a copy or an archive would.
void SetModified(const std::string& path, const timespec& time)
{
    const timespec times[2] = {{0, UTIME_OMIT}, time};
    ASSERT_EQ(0, utimensat(AT_FDCWD, path.c_str(), times, 0));
}

SDPictureFileStamp Stamp(const std::string& path)
{
    SDPictureFileStamp stamp;
    EXPECT_TRUE(SDStampPictureFile(Q(path), &stamp)) << path;
    return stamp;
}

}  // namespace

// Bytes of the same count under the same modification time, to the nanosecond, are still another
// state: written in place, or another file renamed over the path.
TEST(PictureFileStamp, ASameSizedFileWithTheSameTimeHasAnotherStamp)
{
    const std::string path = zbtest::SandboxPath("picture.png");
    Write(path, "first picture");
    const SDPictureFileStamp first = Stamp(path);
    EXPECT_EQ(first, Stamp(path)) << "unchanged";

    Write(path, "other picture");
    SetModified(path, first.modified);
    const SDPictureFileStamp rewritten = Stamp(path);
    ASSERT_EQ(first.inode, rewritten.inode);
    ASSERT_EQ(first.modified.tv_nsec, rewritten.modified.tv_nsec);
    EXPECT_NE(first, rewritten) << "written in place";

    const std::string other = zbtest::SandboxPath("other.png");
    Write(other, "third picture");
    SetModified(other, rewritten.modified);
    ASSERT_EQ(0, std::rename(other.c_str(), path.c_str()));
    const SDPictureFileStamp replaced = Stamp(path);
    ASSERT_EQ(rewritten.size, replaced.size);
    EXPECT_NE(rewritten, replaced) << "another file renamed over it";
}

// Only a regular file of at most the cap is taken, and looking never blocks.
TEST(PictureFileStamp, OnlyARegularFileOfAtMostTheCapIsTaken)
{
    const std::string fifo = zbtest::SandboxPath("fifo.png");
    ASSERT_EQ(0, mkfifo(fifo.c_str(), 0600));
    const std::string large = zbtest::SandboxPath("large.png");
    Write(large, "");
    ASSERT_EQ(0, truncate(large.c_str(), kSDMaxPictureFileBytes + 1));
    const std::string folder = zbtest::SandboxPath("folder.png");
    ASSERT_EQ(0, mkdir(folder.c_str(), 0700));
    for (const std::string& path : {fifo, large, folder, std::string("/dev/zero"), zbtest::SandboxPath("missing.png")})
        EXPECT_FALSE(SDStampPictureFile(Q(path), nullptr)) << path;
    ASSERT_EQ(0, truncate(large.c_str(), kSDMaxPictureFileBytes));
    EXPECT_TRUE(SDStampPictureFile(Q(large), nullptr));
}
