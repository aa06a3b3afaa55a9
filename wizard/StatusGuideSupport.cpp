#include "StatusGuideSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QVBoxLayout>

#include "CBoardHelper.h"
#include "CZBSDK2BoardSettings.h"
#include "TestPageSupport.h"

namespace statusguide {

const StatusShown& Lookup(const StatusShown* table, int count, ZB_BOARD_STATUS status)
{
    for (int entry = 0; entry < count - 1; ++entry)
        if (table[entry].status == status)
            return table[entry];
    return table[count - 1];
}

bool IssueDecides(ZB_BOARD_STATUS status)
{
    switch (status) {
    case ZB_BOARD_OPEN:
    case ZB_BOARD_DEVICE_IN_USE:
    case ZB_BOARD_ANALYZING_DATA:
    case ZB_BOARD_NOT_RESPONDING:
    case ZB_BOARD_USB_UNPLUGGED:
        return true;
    default:
        return false;
    }
}

QVBoxLayout* GuideLayout(QLabel* icon, QLabel* sentence, QLabel* prompt, const QList<QAbstractButton*>& issues)
{
    auto* statusRow = new QHBoxLayout;
    statusRow->addWidget(icon);
    statusRow->addWidget(sentence, 1);
    auto* layout = new QVBoxLayout;
    layout->addLayout(statusRow);
    layout->addItem(TestPageSupport::FixedSpacer(10, 10));
    layout->addWidget(prompt);
    layout->addItem(TestPageSupport::FixedSpacer(10, 10));
    for (QAbstractButton* issue : issues)
        layout->addWidget(issue);
    return layout;
}

namespace {

const QIcon* IconOf(StatusIcon kind, const StatusIcons& icons)
{
    switch (kind) {
    case StatusIcon::OK:
        return icons.ok;
    case StatusIcon::Bad:
        return icons.bad;
    case StatusIcon::Warning:
        return icons.warning;
    case StatusIcon::Unknown:
        break;
    }
    return icons.unknown;
}

}  // namespace

void SetVisible(const QList<QAbstractButton*>& buttons, bool visible)
{
    for (QAbstractButton* button : buttons)
        button->setVisible(visible);
}

void ShowStatus(const char* context, const StatusShown& shown, const StatusIcons& icons, QLabel* icon, QLabel* sentence,
    QLabel* prompt)
{
    icon->setPixmap(TestPageSupport::IconPicture(*IconOf(shown.icon, icons), QSize(30, 30)));
    sentence->setText(QCoreApplication::translate(context, shown.sentence));
    if (shown.prompt)
        prompt->setText(QCoreApplication::translate(context, shown.prompt));
    prompt->setVisible(shown.prompt != nullptr);
}

}  // namespace statusguide
