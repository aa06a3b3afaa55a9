// The test main's Qt message handler: an unexpected warning fails the running test, from any
// thread; an expected one, and messages below warnings, pass.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QtGlobal>

#include <string>
#include <thread>

#include "QtMessageCheck.h"

TEST(QtMessageCheck, AnUnexpectedWarningOrCriticalMessageFailsTheTest)
{
    EXPECT_NONFATAL_FAILURE(qWarning("QLayout: Attempting to add QLayout \"\" to QWidget \"\""),
                            "unexpected Qt warning message: QLayout: Attempting");
    EXPECT_NONFATAL_FAILURE(qCritical("a critical one"), "unexpected Qt critical message: a critical one");
}

TEST(QtMessageCheck, AWarningOfAnotherThreadFailsTheTest)
{
    EXPECT_NONFATAL_FAILURE_ON_ALL_THREADS(std::thread([] { qWarning("from a worker"); }).join(),
                                           "unexpected Qt warning message: from a worker");
}

TEST(QtMessageCheck, AnExpectedWarningPassesWhileItsScopeLivesAndIsCounted)
{
    {
        zbtest::ExpectQtWarnings expected({"No matching signal for", "QPainter::begin"});
        qWarning("QMetaObject::connectSlotsByName: No matching signal for on_x_clicked()");
        qWarning("QPainter::begin: Paint device returned engine == 0, type: 1");
        EXPECT_EQ(2u, expected.Seen());
        EXPECT_NONFATAL_FAILURE(qWarning("QObject::connect: No such signal"), "No such signal");
        EXPECT_EQ(2u, expected.Seen());
    }
    EXPECT_NONFATAL_FAILURE(qWarning("QMetaObject::connectSlotsByName: No matching signal for on_x_clicked()"),
                            "No matching signal for");
}

TEST(QtMessageCheck, DebugAndInfoMessagesPass)
{
    testing::internal::CaptureStderr();
    qDebug("a debug message");
    qInfo("an info message");
    const std::string printed = testing::internal::GetCapturedStderr();
    // Printed as Qt would print them, and no failure of the test.
    EXPECT_NE(std::string::npos, printed.find("a debug message")) << printed;
    EXPECT_NE(std::string::npos, printed.find("an info message")) << printed;
    EXPECT_FALSE(HasFailure());
}
