#pragma once
// The help button's form: five picture buttons and a link under each, at fixed places.

#include <QDialog>
#include <QFont>
#include <QPushButton>
#include <QRect>
#include <QSize>

#include "Artwork.h"
#include "TrayPictures.h"
#include "QClickableUrl.h"

class Ui_ZENTAHelpButton {
public:
    QPushButton* orientButton = nullptr;
    QPushButton* helpButton = nullptr;
    QPushButton* supportButton = nullptr;
    QPushButton* wizardButton = nullptr;
    QPushButton* touchRecognitionButton = nullptr;
    QClickableUrl* orientLink = nullptr;
    QClickableUrl* helpLink = nullptr;
    QClickableUrl* supportLink = nullptr;
    QClickableUrl* wizardLink = nullptr;
    QClickableUrl* touchRecognitionLink = nullptr;

    void setupUi(QDialog* dialog)
    {
        InitTrayPictures();
        dialog->setObjectName(QStringLiteral("ZENTAHelpButton"));
        dialog->resize(445, 345);
        dialog->setFixedSize(445, 345);
        dialog->setWindowIcon(artwork::Icon(QStringLiteral(":/ZENTAHelpButton/resources/ZENTABoardToolsWithShading.ico")));
        orientButton = Button(dialog, "orientButton", QRect(50, 30, 80, 80), "Veraze.png", 48);
        helpButton = Button(dialog, "helpButton", QRect(180, 30, 80, 80), "Help.png", 64);
        supportButton = Button(dialog, "supportButton", QRect(310, 30, 80, 80), "Support.png", 64);
        wizardButton = Button(dialog, "wizardButton", QRect(95, 180, 80, 80), "ConnectionWizard.png", 64);
        touchRecognitionButton =
            Button(dialog, "touchRecognitionButton", QRect(225, 180, 80, 80), "TouchRecognitionSettings.png", 64);
        orientLink = Link(dialog, "orientLink", QRect(25, 120, 130, 50));
        helpLink = Link(dialog, "helpLink", QRect(155, 120, 130, 50));
        supportLink = Link(dialog, "supportLink", QRect(285, 120, 130, 50));
        wizardLink = Link(dialog, "wizardLink", QRect(70, 270, 130, 50));
        touchRecognitionLink = Link(dialog, "touchRecognitionLink", QRect(200, 270, 130, 50));
        // Reading order: each row of pictures, then the captions under it.
        QWidget* const order[] = {orientButton, helpButton, supportButton, orientLink, helpLink, supportLink,
                                  wizardButton, touchRecognitionButton, wizardLink, touchRecognitionLink};
        for (size_t i = 1; i < sizeof order / sizeof order[0]; ++i)
            QWidget::setTabOrder(order[i - 1], order[i]);
    }

private:
    static QPushButton* Button(QDialog* dialog, const char* name, const QRect& place, const char* picture, int iconSize)
    {
        QPushButton* button = new QPushButton(dialog);
        button->setObjectName(QLatin1String(name));
        button->setGeometry(place);
        button->setIcon(artwork::Icon(QStringLiteral(":/ZENTAHelpButton/resources/") + QLatin1String(picture)));
        button->setIconSize(QSize(iconSize, iconSize));
        return button;
    }

    static QClickableUrl* Link(QDialog* dialog, const char* name, const QRect& place)
    {
        QClickableUrl* link = new QClickableUrl(dialog);
        link->setObjectName(QLatin1String(name));
        link->setGeometry(place);
        QFont font(QStringLiteral("Arial"), 9);
        font.setUnderline(true);
        link->setFont(font);
        return link;
    }
};
