#pragma once
// What the status guides share: their status tables' form and look-up, the layout of a guide
// (status icon and sentence, prompt, issue buttons) and the status display. GUI thread only.

#include <QList>
#include <QSize>
#include <QString>

#include "ZBSDKTypes.h"

class CBoardHelper;
class QAbstractButton;
class QIcon;
class QLabel;
class QVBoxLayout;

namespace statusguide {

enum class StatusIcon { Unknown, OK, Bad, Warning };

// How a guide shows one status. Texts are untranslated, looked up in the page's context.
struct StatusShown {
    int status;
    StatusIcon icon;
    const char* sentence;
    const char* prompt;  // null: the prompt and the issue buttons are hidden
    bool issues;         // with a prompt: whether the issue buttons are shown too
};

// The guide's icons, loaded once.
struct StatusIcons {
    const QIcon* unknown;
    const QIcon* ok;
    const QIcon* bad;
    const QIcon* warning;
};

// The entry of `status` in the table; the table's last entry (the undetermined status) when it
// has none.
const StatusShown& Lookup(const StatusShown* table, int count, ZB_BOARD_STATUS status);

// Whether the checked issue decides the next page at this status (0, 2, 6, 7 and 9).
bool IssueDecides(ZB_BOARD_STATUS status);

// The layout of a guide, top to bottom: the icon with the sentence taking the spare width, a
// 10 x 10 gap, the prompt, another gap, the issue buttons one under the other.
QVBoxLayout* GuideLayout(QLabel* icon, QLabel* sentence, QLabel* prompt, const QList<QAbstractButton*>& issues);

// Shows `shown` (texts in `context`): the icon drawn for 30 x 30, the sentence, and the prompt
// line with its text or hidden. The issue buttons are the page's to show.
void ShowStatus(const char* context, const StatusShown& shown, const StatusIcons& icons, QLabel* icon, QLabel* sentence,
    QLabel* prompt);
// Whether the issue buttons are shown with `shown`.
inline bool ShowsIssues(const StatusShown& shown)
{
    return shown.prompt != nullptr && shown.issues;
}

void SetVisible(const QList<QAbstractButton*>& buttons, bool visible);

}  // namespace statusguide
