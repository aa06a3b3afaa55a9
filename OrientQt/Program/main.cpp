// The orientation program Veraze: one copy per user; a later start tells the running copy and
// ends. Every run ends with 0.

#include <cstdio>
#include <cctype>
#include <string>

#include <QCoreApplication>
#include <QIcon>
#include <QStringList>

#include "Artwork.h"
#include "CSingleApplication.h"
#include "LanguageSetup.h"
#include "cooldengine.h"

namespace {

// Whether argument 1 asks for the usage ("--help" or "-h" in any case).
bool AsksForHelp(int argc, char** argv)
{
    if (argc < 2)
        return false;
    std::string option = argv[1];
    for (char& c : option)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return option == "--help" || option == "-h";
}

// Whether the argument looks like an option and is none of the program's; a number is a value.
bool UnknownOption(const QString& argument)
{
    bool number = false;
    argument.toInt(&number, 10);
    if (number || !argument.startsWith(QLatin1Char('-')) || argument.size() < 2)
        return false;
    for (const char* option : {"-NoOrientAfterCalibrate", "-Force", "-Resizable", "--help", "-h"})
        if (argument == QLatin1String(option))
            return false;
    return !argument.contains(QLatin1String("-HorizontalOverride")) && !argument.contains(QLatin1String("-Rect:"));
}

// Names on stderr each option the program does not know; the run goes on without it.
void ReportUnknownOptions()
{
    const QStringList arguments = QCoreApplication::arguments();
    for (int i = 1; i < arguments.size(); ++i)
        if (UnknownOption(arguments.at(i)))
            std::fprintf(stderr, "Veraze: unknown option '%s' (Veraze --help lists the command line)\n",
                         arguments.at(i).toLocal8Bit().constData());
}

}  // namespace

int main(int argc, char** argv)
{
    // Answered before the display or the running copy is asked anything.
    if (AsksForHelp(argc, argv)) {
        std::fputs(CCOOldEngine::usageText().toLocal8Bit().constData(), stdout);
        return 0;
    }
    CSingleApplication application(QStringLiteral("ZENTA Veraze Instance"), argc, argv);
    // After the application took out the toolkit's own options (-reverse, -style ...).
    ReportUnknownOptions();
    LoadTranslator(ZENTA_APP_GROUP_DRIVERS, application, CAtlString(L"Veraze"));
    if (application.isRunning()) {
        application.sendMessage(QStringLiteral("Do I exist"), 5000);
        return 0;
    }
    application.initialize(false);
    artwork::InitArtwork();
    application.setWindowIcon(artwork::Drawing(QStringLiteral("Tunewell/Veraze")));
    CCOOldEngine* engine = new CCOOldEngine(argc, argv);
    engine->engineProcessing();
    delete engine;
    return 0;
}
