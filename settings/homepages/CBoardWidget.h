#pragma once
// One board as the settings program shows it: picture, "index - type" title, status light and,
// when interactive, a row of links to the board's settings tabs.

#include <QFont>
#include <QList>
#include <QSize>
#include <QWidget>

#include <boost/shared_ptr.hpp>

#include "CDeviceModel.h"
#include "CPageFactory.h"
#include "WinDefs.h"
#include "ZBSDKTypes.h"

class QLabel;
class QClickableUrl;
class CZentaBoard;

class CBoardWidget : public QWidget {
    Q_OBJECT
public:
    // Nothing shows before update().
    CBoardWidget(boost::shared_ptr<CZentaBoard> board, QSize size, int index, bool interactive, QWidget* parent);
    ~CBoardWidget() override;

    void SetBoard(boost::shared_ptr<CZentaBoard> board) { m_board = board; }
    boost::shared_ptr<CZentaBoard> GetBoard() const { return m_board; }
    void SetIndex(int index) { m_index = index; }

    // Picture, title, light and, when interactive, the links, made anew.
    virtual void update();
    // The blue light, or back to the light of the board's status.
    void HighlightBoard(bool on);
    // Green for status 0, red for any other.
    static QString StatusPixmap(ZB_BOARD_STATUS status);
    // The board's tabs in the factory's order, children of this widget; empty without a board or
    // for an unknown model of a family other than touch boards and overlays.
    CSettingsPageList BoardSettingsPageList();

    QLabel* imageLabel() const { return m_imageLabel; }
    QLabel* titleLabel() const { return m_titleLabel; }
    QLabel* statusLabel() const { return m_statusLabel; }
    // The picture path the light shows.
    QString statusLight() const { return m_statusLight; }
    QList<QClickableUrl*> settingsLinks() const { return m_settingsLinks; }

Q_SIGNALS:
    void LaunchSettingsPage(UINT boardID, int settingsPageIndex);

public Q_SLOTS:
    void onImageLabelClicked();
    void onTitleLabelClicked();
    void onSettingsLabelClicked(UINT id);

private:
    // As tall as the lowest of its picture, title, light and links.
    void FitHeightToParts();
    void CreateBoardImage();
    void CreateBoardTitle();
    void CreateBoardStatusLED();
    void CreateBoardSettings();
    void ShowLight(const QString& picture);
    QLabel* MakeLabel();
    bool RightToLeft() const { return layoutDirection() == Qt::RightToLeft; }

    boost::shared_ptr<CZentaBoard> m_board;
    QLabel* m_imageLabel = nullptr;
    QLabel* m_titleLabel = nullptr;
    QLabel* m_statusLabel = nullptr;
    QList<QClickableUrl*> m_settingsLinks;
    int m_index;
    QFont m_titleFont;
    QFont m_linkFont;
    bool m_interactive;
    CDeviceModelList m_deviceModels;
    QString m_statusLight;
};
