#pragma once
// The home and support pages beside the start page: language, collaboration, the support hub and
// its contacts, resources, about and tools pages.

#include <QVariant>

#include <boost/shared_ptr.hpp>

#include "CAtlString.h"
#include "CCollaborationPage.h"
#include "CPage.h"
#include "LanguagePage.h"

class CBoardSettingsHelper;
class QCheckBox;
class QClickableUrl;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

// A navigable page of that id.
class CHomePage : public CPage {
    Q_OBJECT
public:
    CHomePage(int resourceID, QWidget* parent);
};

// A support page: its help is the settings program's, reported as a support action.
class CSupportPage : public CHomePage {
    Q_OBJECT
public:
    CSupportPage(int resourceID, QWidget* parent);
    void LaunchHelp() override;
};

class Ui_CSupportMainPageClass {
public:
    QPushButton* contactPushButton;
    QPushButton* resourcesPushButton;
    QPushButton* aboutPushButton;
    QPushButton* toolsPushButton;
    QClickableUrl* contactsLabel;
    QClickableUrl* resourcesLabel;
    QClickableUrl* aboutLabel;
    QClickableUrl* toolsLabel;

    void setupUi(QWidget* page);
    void retranslateUi(QWidget* page);
};

// The hub: four buttons with their links, each opening one of the pages 6 to 9.
class CSupportMainPage : public CSupportPage {
    Q_OBJECT
public:
    explicit CSupportMainPage(QWidget* parent);

    // The pages this one leads to, known before it is built.
    static QList<unsigned int> ChildPages() { return {6, 7, 8, 9}; }
    QList<unsigned int> Children() override { return m_children; }
    void RetranslateUI();
    void SetControlSize();
    void SetupAccessibilityDetails();
    void AdjustLabelsFont();

    const Ui_CSupportMainPageClass& form() const { return ui; }

Q_SIGNALS:
    void ControlSelected(UINT resourceID);

private Q_SLOTS:
    void on_contactPushButton_clicked() { Q_EMIT ControlSelected(6); }
    void on_contactsLabel_clicked() { Q_EMIT ControlSelected(6); }
    void on_resourcesPushButton_clicked() { Q_EMIT ControlSelected(7); }
    void on_resourcesLabel_clicked() { Q_EMIT ControlSelected(7); }
    void on_aboutPushButton_clicked() { Q_EMIT ControlSelected(8); }
    void on_aboutLabel_clicked() { Q_EMIT ControlSelected(8); }
    void on_toolsPushButton_clicked() { Q_EMIT ControlSelected(9); }
    void on_toolsLabel_clicked() { Q_EMIT ControlSelected(9); }

private:
    Ui_CSupportMainPageClass ui;
};

class Ui_CSupportContactsPageClass {
public:
    QLabel* addressLabel;
    QGridLayout* gridLayout;
    QLabel* phoneLabel;
    QLabel* canadaPhoneLabel;
    QLabel* outsidePhoneLabel;
    QLabel* faxLabel;
    QLabel* faxInfoLabel;
    QLabel* label_2;
    QFrame* contactLinks;

    void setupUi(QWidget* page);
    void retranslateUi(QWidget* page);
};

// The maker's postal address, support phone line and contact-support web page.
class CSupportContactsPage : public CSupportPage {
    Q_OBJECT
public:
    explicit CSupportContactsPage(QWidget* parent);

    void RetranslateUI();
    void AddContactLinks();
    static void AdjustLabelFont(QLabel* label);
    void AdjustStaticFontLabels();
    static void SetLabelFont(QLabel* label);

    const Ui_CSupportContactsPageClass& form() const { return ui; }
    QLabel* phoneText() const { return m_phoneText; }
    QClickableUrl* contactLink() const { return m_contactLink; }

private Q_SLOTS:
    void onContactLinksClicked();

private:
    Ui_CSupportContactsPageClass ui;
    QLabel* m_phoneText = nullptr;
    QClickableUrl* m_contactLink = nullptr;
};

class Ui_CSupportResourcesPageClass {
public:
    QClickableUrl* helpCenterLabel;
    QClickableUrl* onlineSupportLabel;
    QClickableUrl* trainingLabel;
    QClickableUrl* educationSolutionsLabel;

    void setupUi(QWidget* page);
    void retranslateUi(QWidget* page);
};

// Links to the online help and the maker's support, training and education web pages.
class CSupportResourcesPage : public CSupportPage {
    Q_OBJECT
public:
    explicit CSupportResourcesPage(QWidget* parent);

    void RetranslateUI();
    static void LaunchWebBrowser(QString address);
    void AdjustLabelsFont();

    const Ui_CSupportResourcesPageClass& form() const { return ui; }

private Q_SLOTS:
    void on_helpCenterLabel_clicked();
    void on_onlineSupportLabel_clicked();
    void on_trainingLabel_clicked();
    void on_educationSolutionsLabel_clicked();

private:
    Ui_CSupportResourcesPageClass ui;
};

class Ui_CSupportAboutPageClass {
public:
    QClickableUrl* legalLabel;
    QClickableUrl* intellectualLabel;
    QLabel* versionInfoLabel;
    QLabel* versionLabel2;
    QLabel* CEPText0;
    QLabel* CEPText1;
    QLabel* CEPText2;
    QLabel* CEPText3;
    QCheckBox* ParticipateCheckBox;

    void setupUi(QWidget* page);
    void retranslateUi(QWidget* page);
};

// The installed versions of the drivers and related products, and the legal documents.
class CSupportAboutPage : public CSupportPage {
    Q_OBJECT
public:
    explicit CSupportAboutPage(QWidget* parent);

    void RetranslateUI();
    static QString GetIntellectualPropertyFileName() { return QStringLiteral("DriversIntellectualProperty"); }
    // The document in the user's interface language, else the "en_US" one.
    static QString GetFilePath(QString name, QString extension);
    // The same for a language code: "en_US" for an empty one and for "en_CA".
    static QString GetFilePath(QString name, QString extension, QString language);
    // Opens an existing file in the document viewer; on failure, with showError, says so in a box.
    bool displayFile(QString path, bool showError);
    void AdjustLabelsFont();

    const Ui_CSupportAboutPageClass& form() const { return ui; }

Q_SIGNALS:
    void MessageToMain(UINT messageID, QVariant data);

private Q_SLOTS:
    void on_legalLabel_clicked();
    void on_intellectualLabel_clicked();
    void on_ParticipateCheckBox_clicked(bool bChecked);

private:
    // The PDF, else the text file of the document; when neither opens, the box names the text
    // file, after a line on stderr when one of them was there for want of a viewer.
    void OpenDocument(const QString& name);
    // The box saying that the file at `path` could not be opened.
    void ShowNotOpened(const QString& path);

    Ui_CSupportAboutPageClass ui;
};

class Ui_CSupportToolsPageClass {
public:
    QPushButton* diagnosticsButton;
    QClickableUrl* diagnosticsLabel;
    QClickableUrl* SendLabel;
    QClickableUrl* USBConfig;
    QClickableUrl* VideoToUSBMappingLabel;
    QPushButton* updateButton;
    QClickableUrl* updatesLabel;
    QPushButton* supportSessionButton;
    QClickableUrl* supportSessionLabel;

    void setupUi(QWidget* page);
    void retranslateUi(QWidget* page);
};

// Starts the diagnostics program; its further entries stay hidden on this platform.
class CSupportToolsPage : public CSupportPage {
    Q_OBJECT
public:
    CSupportToolsPage(boost::shared_ptr<CBoardSettingsHelper> bridge, QWidget* parent);

    void RetranslateUI();
    void SetControlSize();
    void AdjustAccessibilityDetails();
    void AdjustLabelsFont();
    static void LaunchWebBrowser(QString address);
    bool ShouldUSBConfigAppear() const { return false; }
    bool IsQuickmeetEnabled() const { return !(!IsNorthAmericanTimeZone() && IsDefaultServer()); }
    bool IsNorthAmericanTimeZone() const { return true; }
    bool IsDefaultServer() const { return true; }
    bool IsZPUInstalled() const;
    bool ShouldVideoToUSBMappingAppear() const;

    const Ui_CSupportToolsPageClass& form() const { return ui; }

public Q_SLOTS:
    void on_deviceConnected(bool);

protected:
    void paintEvent(QPaintEvent* event) override;

private Q_SLOTS:
    void on_diagnosticsButton_clicked() { StartDiagnostics(); }
    void on_diagnosticsLabel_clicked() { StartDiagnostics(); }
    void on_updateButton_clicked() { StartUpdater(); }
    void on_updatesLabel_clicked() { StartUpdater(); }
    void on_VideoToUSBMappingLabel_clicked();
    void onSendLabelClicked();
    void on_USBConfig_clicked() {}
    void on_supportSessionButton_clicked() {}
    void on_supportSessionLabel_clicked() {}

private:
    void StartDiagnostics();
    void StartUpdater();

    Ui_CSupportToolsPageClass ui;
    boost::shared_ptr<CBoardSettingsHelper> m_bridge;
};
