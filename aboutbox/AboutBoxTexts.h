#pragma once
// The about box's product texts, translated in the context "AboutTabWidget", and the install
// information it reads. The support addresses are the installation's: a value it does not give
// is shown as "Not available".

#include <QtGlobal>

namespace aboutboxtexts {

constexpr const char kContext[] = "AboutTabWidget";

// The footer of every page with a header.
constexpr const char* kFooter = QT_TRANSLATE_NOOP(
    "AboutTabWidget",
    "This program is protected by copyright law and international treaties. Copying or distributing "
    "it, or any part of it, without the authorisation of ZENTA Technologies may be prosecuted.");
// The maker's notice of the intellectual-property page; %1 is the year.
constexpr const char* kCopyright =
    QT_TRANSLATE_NOOP("AboutTabWidget", "Copyright \u00A9 %1 ZENTA Technologies. All rights reserved.");
constexpr const char* kMakerName = QT_TRANSLATE_NOOP("AboutTabWidget", "ZENTA Technologies");
constexpr const char* kVersion = QT_TRANSLATE_NOOP("AboutTabWidget", "Version ");
constexpr const char* kContactSupport = QT_TRANSLATE_NOOP("AboutTabWidget", "Contact Support: ");
// %1: the support telephone numbers.
constexpr const char* kTelephone = QT_TRANSLATE_NOOP("AboutTabWidget", "Telephone: %1");
constexpr const char* kNotAvailable = QT_TRANSLATE_NOOP("AboutTabWidget", "Not available");
constexpr const char* kCannotRead = QT_TRANSLATE_NOOP("AboutTabWidget", "Cannot read the file.\n");

// Where the installation keeps its information (system scope of the settings store).
constexpr const wchar_t kInstallInformationKey[] =
    L"Software\\ZENTA Technologies\\ZENTA Board Drivers\\Install Information";
constexpr const wchar_t kDomain[] = L"com.korvix.Registry";
constexpr const wchar_t kDocumentationValue[] = L"Documentation";
// Company, street, city with province and postal code, country, one a line.
constexpr const wchar_t kPostalAddressValue[] = L"Support Postal Address";
constexpr const wchar_t kTelephoneValue[] = L"Support Telephone";
constexpr const wchar_t kWebAddressValue[] = L"Support Web Address";

}  // namespace aboutboxtexts
