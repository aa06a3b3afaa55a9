#pragma once
// The video-to-USB tab: a picture and a link that both start the video-to-USB tool.

#include "CSettingsPage.h"

class QClickableUrl;
class QGridLayout;
class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

class Ui_VideoToUSBPageClass {
public:
    QVBoxLayout* vboxLayout = nullptr;
    QGridLayout* gridLayout = nullptr;
    QPushButton* videoToUSBButton = nullptr;
    QHBoxLayout* videoToUSBLabelLayout = nullptr;
    QClickableUrl* videoToUSBLabel = nullptr;

    void setupUi(QWidget* page);
    void retranslateUi(QWidget* page);
};

class CVideoToUSBPage : public CSettingsPage {
    Q_OBJECT
public:
    CVideoToUSBPage(boost::shared_ptr<CZentaBoard> board, QString title, QWidget* parent);

    const Ui_VideoToUSBPageClass& form() const { return ui; }

private Q_SLOTS:
    void on_videoToUSBButton_clicked();
    void on_videoToUSBLabel_clicked();

private:
    void RetranslateUI();
    void SetControlSize();
    void AdjustAccessibilityDetails();
    void AdjustLabelsFont();

    Ui_VideoToUSBPageClass ui;
};
