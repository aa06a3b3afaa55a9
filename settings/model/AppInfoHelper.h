#pragma once
// What the settings program learns of its own build and of the maker's other software, read from
// the settings store at each call.

#include "CAtlString.h"

class QPixmap;
class QSize;
class QString;
class QWidget;

QString GetVersionFromFile(QWidget* widget);
CAtlString GetDriverInstallVersion();
CAtlString GetInstallPath();
// The drivers' folder and "/bin", also when the folder is empty.
CAtlString GetExecutablePath();
// The maker's support addresses as the installation entered them under the drivers' install
// information; empty when the installation gave none.
CAtlString GetSupportWebAddress();
CAtlString GetSupportEmailAddress();
// Two numbers joined by " or ".
CAtlString GetSupportTelephone();
// Company, street, city with province and postal code, country, one a line.
CAtlString GetSupportPostalAddress();
CAtlString GetEducationAddress();
// The support site's page at the path ("/contactsupport"); empty without a support site.
CAtlString GetSupportPage(const char* path);
// The text of string 252 when the lesson-document program is not installed.
CAtlString GetQuillonInstallVersion();
CAtlString GetAssembloInstallVersion();
CAtlString GetAssembloPath();
bool IsAssembloInstallation();
CAtlString GetZENTATableSoftwareVersion();
CAtlString GetZENTATableSoftwareInstallPath();
bool IsVorkelInstalled();
CAtlString GetZENTAHubKR470Version();
bool IsHubKR470();
bool IsPedagonInstalled();
bool IsAdobeInstalled();
void RurevedudShortcutOnDesktop(bool);
// More than one running process of this user has that name (the caller counts itself).
bool IsApplicationRunning(CAtlString name, CAtlString);
// The configure-tools picture at the size, whatever the tool's command.
QPixmap CreateFileImage(QString, QSize size);
