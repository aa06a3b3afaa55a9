#pragma once
// The meeting-room product's conferencing values: the room name, the conference server and its two
// passwords, read once under the product's current version and written there and under
// "Version 1.1"; the room name also goes to the mobile device manager. A save asks both programs
// to take up the change.

#include <QString>

#include "CPage.h"

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QSpacerItem;
class QVBoxLayout;

class Ui_CCollaborationPageClass {
public:
    QHBoxLayout* hboxLayout = nullptr;
    QLabel* imageLabel = nullptr;
    QVBoxLayout* vboxLayout = nullptr;
    QLabel* titleLabel = nullptr;
    QLabel* descriptionLabel = nullptr;
    QSpacerItem* spacerItem = nullptr;
    QGridLayout* gridLayout = nullptr;
    QLabel* roomNameLabel = nullptr;
    QLineEdit* roomNameEdit = nullptr;
    QLabel* serverAddressLabel = nullptr;
    QLineEdit* serverAddressEdit = nullptr;
    QLabel* serverPWLabel = nullptr;
    QLineEdit* serverPWEdit = nullptr;
    QLabel* creationPWLabel = nullptr;
    QLineEdit* creationPWEdit = nullptr;
    QLabel* IPAddressLabel = nullptr;
    QSpacerItem* spacerItem1 = nullptr;

    void setupUi(QWidget* page);
};

class CCollaborationPage : public CPage {
    Q_OBJECT
public:
    explicit CCollaborationPage(QWidget* parent);

    void RetranslateUI();
    void SetFont();
    QString GetMeetingName();
    QString GetServerAddress();
    QString GetAccessPassword();
    QString GetCreationPassword();
    // The first IPv4 address of an interface other than the loopback, "Not available" when there is
    // none.
    QString GetIPAddress();
    // Once changed, every save shows the box, then writes the values and tells both programs.
    bool SaveChanges() override;
    void LaunchHelp() override;

    const Ui_CCollaborationPageClass& form() const { return ui; }

public Q_SLOTS:
    void on_roomNameEdit_textChanged(const QString& text);
    void on_serverAddressEdit_textChanged(const QString& text);
    void on_serverPWEdit_textChanged(const QString& text);
    void on_creationPWEdit_textChanged(const QString& text);

private:
    void MarkChanged();

    QString m_roomName;
    QString m_serverAddress;
    QString m_accessPassword;
    QString m_creationPassword;
    bool m_loading = false;
    Ui_CCollaborationPageClass ui;
};
