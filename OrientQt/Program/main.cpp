// The orientation program Veraze: one copy per user; a later start tells the running copy and
// ends. Every run ends with 0.

#include <cstdio>
#include <cctype>
#include <string>

#include <QIcon>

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

}  // namespace

int main(int argc, char** argv)
{
    // Answered before the display or the running copy is asked anything.
    if (AsksForHelp(argc, argv)) {
        std::fputs(CCOOldEngine::usageText().toLocal8Bit().constData(), stdout);
        return 0;
    }
    CSingleApplication application(QStringLiteral("ZENTA Veraze Instance"), argc, argv);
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
