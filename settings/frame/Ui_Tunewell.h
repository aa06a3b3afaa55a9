#pragma once
// The main window's form: the navigation bar on top, the navigation column at the left, the page
// area and the dialog buttons at the right, and the frame a modal page fills.

#include <QFont>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMetaObject>
#include <QPushButton>
#include <QSpacerItem>

#include "NavigationButton.h"

class Ui_TunewellClass {
public:
    QFrame* navTreeCtrlFrame;
    QFrame* navigationFrame;
    QHBoxLayout* hboxLayout;
    QPushButton* previousNavButton;
    QPushButton* forwardNavButton;
    QSpacerItem* spacerItem;
    QLineEdit* searchLineEdit;
    QFrame* pageViewFrame;
    QFrame* buttonsFrame;
    QHBoxLayout* hboxLayout1;
    QPushButton* helpButton;
    QSpacerItem* spacerItem1;
    QPushButton* okButton;
    QPushButton* cancelButton;
    QPushButton* applyButton;
    QFrame* modalPageFrame;

    void setupUi(QMainWindow* window)
    {
        if (window->objectName().isEmpty())
            window->setObjectName(QStringLiteral("TunewellClass"));
        window->resize(750, 550);
        window->setMinimumSize(750, 550);
        window->setMaximumSize(750, 550);
        QFont font;
        font.setFamily(QStringLiteral("Sans Serif"));
        font.setPointSize(9);
        font.setWeight(50);
        font.setBold(false);
        font.setItalic(false);
        font.setUnderline(false);
        font.setStrikeOut(false);
        window->setFont(font);

        navTreeCtrlFrame = Frame(window, "navTreeCtrlFrame", QRect(0, 33, 200, 517), QFrame::NoFrame, QFrame::Plain);
        navTreeCtrlFrame->setLineWidth(0);
        navigationFrame = Frame(window, "navigationFrame", QRect(0, 0, 750, 33), QFrame::StyledPanel, QFrame::Raised);
        hboxLayout = Row(navigationFrame, "hboxLayout");
        previousNavButton = Placed(new NavigationButton(navigationFrame), "previousNavButton", hboxLayout);
        forwardNavButton = Placed(new NavigationButton(navigationFrame), "forwardNavButton", hboxLayout);
        spacerItem = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
        hboxLayout->addItem(spacerItem);
        searchLineEdit = new QLineEdit(navigationFrame);
        searchLineEdit->setObjectName(QStringLiteral("searchLineEdit"));
        searchLineEdit->setMinimumSize(230, 0);
        searchLineEdit->setMaximumSize(230, 16777215);
        hboxLayout->addWidget(searchLineEdit);
        pageViewFrame = Frame(window, "pageViewFrame", QRect(200, 33, 550, 484), QFrame::NoFrame, QFrame::Plain);
        buttonsFrame = Frame(window, "buttonsFrame", QRect(200, 517, 550, 33), QFrame::StyledPanel, QFrame::Raised);
        hboxLayout1 = Row(buttonsFrame, "hboxLayout1");
        helpButton = Button(buttonsFrame, "helpButton", hboxLayout1);
        spacerItem1 = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
        hboxLayout1->addItem(spacerItem1);
        okButton = Button(buttonsFrame, "okButton", hboxLayout1);
        cancelButton = Button(buttonsFrame, "cancelButton", hboxLayout1);
        applyButton = Button(buttonsFrame, "applyButton", hboxLayout1);
        modalPageFrame = Frame(window, "modalPageFrame", QRect(0, 33, 751, 518), QFrame::NoFrame, QFrame::Plain);
        modalPageFrame->setMinimumSize(10, 10);
        modalPageFrame->setMaximumSize(5000, 5000);
        modalPageFrame->setLineWidth(0);

        retranslateUi(window);
        QMetaObject::connectSlotsByName(window);
    }

    void retranslateUi(QMainWindow*) {}

private:
    static QFrame* Frame(QWidget* parent, const char* name, const QRect& geometry, QFrame::Shape shape,
                         QFrame::Shadow shadow)
    {
        QFrame* frame = new QFrame(parent);
        frame->setObjectName(QString::fromLatin1(name));
        frame->setGeometry(geometry);
        frame->setFrameShape(shape);
        frame->setFrameShadow(shadow);
        return frame;
    }
    static QHBoxLayout* Row(QWidget* parent, const char* name)
    {
        QHBoxLayout* row = new QHBoxLayout(parent);
        row->setObjectName(QString::fromLatin1(name));
        row->setSpacing(5);
        row->setContentsMargins(5, 3, 5, 3);
        return row;
    }
    static QPushButton* Button(QWidget* parent, const char* name, QHBoxLayout* row)
    {
        return Placed(new QPushButton(parent), name, row);
    }
    // The button named and put at the end of the row.
    static QPushButton* Placed(QPushButton* button, const char* name, QHBoxLayout* row)
    {
        button->setObjectName(QString::fromLatin1(name));
        row->addWidget(button);
        return button;
    }
};
