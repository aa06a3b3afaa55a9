#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "CSocketException.h"
#include "CSocketLibException.h"
#include "CSystemException.h"
#include "DebugTracer.h"
#include "MessagingTestDoubles.h"

TEST(Exceptions, InternalErrorsAreUnknownWhateverTheirCode)
{
    CSocketLibException error(5);
    EXPECT_EQ(error.GetExceptionType(), EXCEPTION_TYPE_INTERNAL);
    EXPECT_EQ(error.GetErrorCode(), 5);
    EXPECT_STREQ(error.GetErrorDescriptionW(), L"Unknown error");
    EXPECT_STREQ(error.GetErrorDescriptionA(), "Unknown error");
}

TEST(Exceptions, SystemErrorsCarryTheErrorNumberAndItsText)
{
    ASSERT_NE(close(-1), 0);
    CSystemException error;
    EXPECT_EQ(error.GetExceptionType(), EXCEPTION_TYPE_SYSTEM);
    EXPECT_EQ(error.GetErrorCode(), EBADF);
    EXPECT_STREQ(error.GetErrorDescriptionA(), strerror(EBADF));
    std::string narrow = strerror(EBADF);
    EXPECT_EQ(std::wstring(error.GetErrorDescriptionW()), std::wstring(narrow.begin(), narrow.end()));

    errno = ECONNREFUSED;
    CSocketException socketError;
    CSocketException copy(socketError);
    EXPECT_EQ(copy.GetErrorCode(), ECONNREFUSED);
    EXPECT_EQ(copy.GetExceptionType(), EXCEPTION_TYPE_SYSTEM);
}

TEST(Exceptions, DebugTraceGoesThroughTheInstalledLogger)
{
    CapturingLogger logger;
    CSocketLibException(0).PrintDebugTrace();
    ASSERT_EQ(logger.Lines().size(), 1u);
    EXPECT_EQ(logger.Lines()[0], "Exception (Error code = 0) : Unknown error\n");
}

TEST(LogError, DoesNothingWithoutLoggerAndCutsLongLines)
{
    LogError("dropped %d", 1);
    CapturingLogger logger;
    EXPECT_TRUE(logger.Lines().empty());
    LogError("%s", std::string(5000, 'x').c_str());
    ASSERT_EQ(logger.Lines().size(), 1u);
    EXPECT_EQ(logger.Lines()[0], std::string(4095, 'x'));
}

TEST(DebugTracer, LivesFromFirstStartToLastEnd)
{
    StartDebugTracer();
    StartDebugTracer();
    EndDebugTracer();
    EXPECT_NE(pTraceBuffer_G, nullptr);
    EndDebugTracer();
    EXPECT_EQ(pTraceBuffer_G, nullptr);
    EXPECT_EQ(pDebugTracerCS_G, nullptr);
    EndDebugTracer();
    EXPECT_EQ(iDebugTracerRefCnt_G, 0);
}
