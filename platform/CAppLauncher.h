#pragma once
// Opens the desktop's calculator, web browser and document viewer. Programs are started
// detached, each in a session of its own, with the URL or file as one argument and without a
// shell; nothing waits for them, and a thread of this process reaps each one when it ends.

#include <QStringList>

#include "CAtlString.h"

class CAppLauncher {
public:
    // The desktop's calculator, falling back to xcalc.
    static bool OpenCalculator();
    static bool OpenKDECalculator();    // kcalc, xcalc
    static bool OpenGnomeCalculator();  // gnome-calculator, xcalc
    static bool OpenOtherCalculator();  // xcalc

    // The desktop's opener (KDE, GNOME), falling back to OpenOtherBrowser.
    static bool OpenDefaultBrowser(const CAtlString& url);
    // KDE tries OpenOtherBrowser before the desktop's opener; otherwise as OpenDefaultBrowser.
    static bool OpenDefaultBrowserForHelp(const CAtlString& url);
    // xdg-open with the URL.
    static bool OpenKDEBrowser(const CAtlString& url);
    static bool OpenGnomeBrowser(const CAtlString& url);
    // The first of firefox, mozilla, netscape, opera, konqueror found on PATH.
    static bool OpenOtherBrowser(const CAtlString& url);

    // False when the file does not exist; else the desktop's opener, falling back to OpenOtherPDF.
    static bool OpenPDFViewer(const CAtlString& file);
    // xdg-open with the file.
    static bool OpenKDEPDF(const CAtlString& file);
    static bool OpenGnomePDF(const CAtlString& file);
    // The first of xpdf, acroread, kpdf, evince, gpdf found on PATH.
    static bool OpenOtherPDF(const CAtlString& file);
    // The programs OpenPDFViewer looks for on PATH on this desktop, in the order it tries them.
    static QStringList PDFViewerNames();

    // Starts, detached, the first existing PATH folder + "/" + name, PATH folders first and names
    // (a null-terminated list) second, with argument as its one argument (none when empty).
    // True when a candidate existed, whether or not it started; false without PATH or candidate,
    // and for an argument that begins with '-' (it would be read as an option).
    static bool LaunchApp(const char* const* programs, const CAtlString& argument);

    // Starts the program file at `path`, detached, with exactly these arguments. False when it
    // could not be started (missing, not executable, empty path).
    static bool StartProgram(const CAtlString& path, const QStringList& arguments);
    // The same with each "NAME=value" of `environment` set in the program's environment only.
    static bool StartProgram(const CAtlString& path, const QStringList& arguments, const QStringList& environment);
    // Starts, detached, the program file open on `descriptor` (OpenTrustedProgramFile), named
    // `path` as its first argument, with exactly these arguments: what runs is the file that was
    // checked, whatever the path names by now. False when it could not be started.
    static bool StartProgramFile(int descriptor, const CAtlString& path, const QStringList& arguments);
    // xdg-open with the document or URL as its one argument. False when xdg-open is not on PATH,
    // and for an empty target or one that begins with '-' (it would be read as an option).
    static bool OpenDocument(const CAtlString& target);
};
