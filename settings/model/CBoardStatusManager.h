#pragma once
// The start page's status line: whether the service runs, whether a board is connected, the state
// of the one board connected, or how many boards work and how many do not.

#include <QMap>
#include <QObject>

#include <boost/shared_ptr.hpp>

#include "ZBSDKTypes.h"

class QLabel;
class QClickableUrl;
class CBoardSettingsHelper;

class CBoardStatusManager : public QObject {
    Q_OBJECT
public:
    // Codes of its own beside the board statuses.
    static const int kNoBoardConnected = -1;
    static const int kServiceNotRunning = -2;
    // The service client's discovery at start-up still runs.
    static const int kLookingForService = -4;
    // The picture of the line while the service is looked for.
    static const int kWaitPicture = 263;

    CBoardStatusManager();

    void setBoardSettingsHelper(boost::shared_ptr<CBoardSettingsHelper> helper) { m_helper = helper; }
    void setLabels(QLabel* picture, QClickableUrl* link);
    // Without the service: that it is being looked for while the client's start-up discovery
    // runs, that it is not running afterwards. While the unconnected client still looks for the
    // service, that it is being looked for, also when the caller takes the service for running.
    void updateMessage(bool serviceRunning);
    void setMessageFromStatus(int status);
    void setMultiBoardMessage();
    // Boards 1 to count, as the service client last heard of them.
    void fillBoardStatusList(int count);
    // The smallest counted board; -1 when none is.
    int IDOfSingleConnectedBoard() const;

    int workingCount() const { return m_working; }
    int notWorkingCount() const { return m_notWorking; }
    // The picture id the line shows; 0 for none.
    int pictureID() const { return m_pictureID; }

private:
    static bool IsCounted(ZB_BOARD_STATUS status);
    int BoardType() const;
    void Show(const QString& text, int picture);

    boost::shared_ptr<CBoardSettingsHelper> m_helper;
    QMap<int, ZB_BOARD_STATUS> m_statuses;
    int m_working = 0;
    int m_notWorking = 0;
    QLabel* m_picture = nullptr;
    QClickableUrl* m_link = nullptr;
    int m_pictureID = 0;
};
