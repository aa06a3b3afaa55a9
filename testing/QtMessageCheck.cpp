#include "QtMessageCheck.h"

#include <gtest/gtest.h>

#include <QtGlobal>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <utility>

namespace zbtest {
namespace {

// Warnings the test environment prints whatever the code under test does; each passes.
struct Allowance {
    const char* category;  // empty: any
    const char* text;      // a part of the message
    const char* also = "";  // another part of it
};
const Allowance kEnvironment[] = {
    // The minimal platform plugin of display-less tests has no window system to hand a window's
    // size limits to; it says so each time a window with a fixed size is shown.
    {"", "This plugin does not support propagateSizeHints()"},
    // Nor windows to stack: raising one is refused the same way.
    {"", "This plugin does not support raise()"},
    // Xvfb runs without a window manager, so the xcb plugin gives a window the focus itself, which
    // the server refuses while the window is not yet viewable (with a window manager Qt asks it).
    {"qt.qpa.xcb", "XCB error: 8 (BadMatch)", "(SetInputFocus)"},
    // Without a window manager a window is mapped at once; a window state set while the plugin
    // still waits for the map's notice finds it mapped already (seen under load).
    {"qt.qpa.xcb", "setNetWmStateOnUnmappedWindow() called on mapped window"},
};

std::mutex g_mutex;
std::vector<ExpectQtWarnings*> g_expected;

bool Allowed(const char* category, const std::string& message)
{
    const std::string in = category ? category : "";
    return std::any_of(std::begin(kEnvironment), std::end(kEnvironment), [&](const Allowance& allowance) {
        return (!*allowance.category || in == allowance.category) && message.find(allowance.text) != std::string::npos &&
               message.find(allowance.also) != std::string::npos;
    });
}

bool Expected(const std::string& message)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return std::any_of(g_expected.rbegin(), g_expected.rend(),
                       [&](ExpectQtWarnings* expected) { return expected->Takes(message); });
}

void Check(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    const QByteArray formatted = qFormatLogMessage(type, context, text).toLocal8Bit();
    std::fprintf(stderr, "%s\n", formatted.constData());
    std::fflush(stderr);
    if (type != QtWarningMsg && type != QtCriticalMsg && type != QtFatalMsg)
        return;
    const std::string message = text.toStdString();
    if (Allowed(context.category, message) || Expected(message))
        return;
    const std::string category = context.category ? context.category : "default";
    ADD_FAILURE() << "unexpected Qt " << (type == QtWarningMsg ? "warning" : type == QtCriticalMsg ? "critical" : "fatal")
                  << " message: " << message << (category == "default" ? "" : " [" + category + "]");
}

}  // namespace

void InstallQtMessageCheck()
{
    qInstallMessageHandler(&Check);
}

ExpectQtWarnings::ExpectQtWarnings(std::vector<std::string> texts) : m_texts(std::move(texts))
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_expected.push_back(this);
}

ExpectQtWarnings::~ExpectQtWarnings()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_expected.erase(std::remove(g_expected.begin(), g_expected.end(), this), g_expected.end());
}

size_t ExpectQtWarnings::Seen() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_seen;
}

bool ExpectQtWarnings::Takes(const std::string& message)
{
    const bool taken = std::any_of(m_texts.begin(), m_texts.end(),
                                   [&](const std::string& text) { return message.find(text) != std::string::npos; });
    if (taken) {
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_seen;
    }
    return taken;
}

}  // namespace zbtest
