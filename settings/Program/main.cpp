// The settings program Tunewell: one copy per user; a later start only raises the running copy.

#include <QIcon>

#include "CHAL.h"
#include "CResourceManager.h"
#include "CSingleApplication.h"
#include "LanguageSetup.h"
#include "Tunewell.h"

// The device layer's root, for the life of the process.
CHAL gHAL;

int main(int argc, char** argv)
{
    CSingleApplication application(QStringLiteral("ZENTA Tunewell Instance"), argc, argv);
    Q_INIT_RESOURCE(libPropQt);
    LoadTranslator(ZENTA_APP_GROUP_DRIVERS, application, CAtlString(L"Tunewell"));
    if (application.isRunning()) {
        application.sendMessage(QStringLiteral("Do I exist"), 5000);
        return 0;
    }
    application.initialize(true);
    application.setWindowIcon(QIcon(CResourceManager::LoadImageFromID(351)));
    // Never deleted: closing the window ends the process.
    Tunewell* window = new Tunewell(nullptr, Qt::WindowFlags());
    application.setActivationWindow(window);
    window->show();
    QObject::connect(&application, &QApplication::lastWindowClosed, &application, &QApplication::quit);
    return application.exec();
}
