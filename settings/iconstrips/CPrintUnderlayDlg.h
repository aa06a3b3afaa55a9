#pragma once
// The dialog in which the user sets a slate underlay's colours, lines and picture for one board
// and strip, sees the sheet, prints it and keeps the settings in the board's record on OK.

#include <QString>

#include <boost/shared_ptr.hpp>

#include "CAtlString.h"
#include "CButtonCustomization.h"
#include "CUnderlayBitmap.h"
#include "CUnderlayBitmapQT410.h"

class QCheckBox;
class QComboBox;
class QClickableLabel;
class QGroupBox;
class QLabel;
class QPainter;
class QPixmap;
class QPushButton;
class QSlider;
class QWidget;

class Ui_PrintUnderlayForm {
public:
    QWidget* frame;
    QPushButton* helpButton;
    QPushButton* printButton;
    QPushButton* okButton;
    QPushButton* closeButton;
    QWidget* layoutWidget;
    QLabel* underlayBmpLabel;
    QGroupBox* backgroundGroupBox;
    QCheckBox* horizontalCheckBox;
    QCheckBox* verticalCheckBox;
    QClickableLabel* sampleBorderColor;
    QClickableLabel* borderColorLabel;
    QClickableLabel* sampleCenterColor;
    QClickableLabel* centerColorLabel;
    QClickableLabel* sampleIconStripColor;
    QClickableLabel* iconStripColorLabel;
    QGroupBox* imageGroupBox;
    QPushButton* addImageButton;
    QPushButton* removeImageButton;
    QLabel* transparencyLabel;
    QLabel* percentLabel0;
    QSlider* transparencySlider;
    QLabel* percentLabel100;
    QLabel* imagePositionLabel;
    QComboBox* imagePositionComboBox;

    void setupUi(QWidget* form);
};

// Prints the sheet on a Letter page in landscape at 600 dots per inch, filling `fraction` of the
// page with its proportions kept, once the user accepts the print dialog. False when cancelled.
bool PrintUnderlaySheet(QWidget* parent, const QPixmap* sheet, const QString& documentName, double fraction);
// Draws the sheet, one window unit a sheet pixel, into `fraction` of the painter's viewport with
// its proportions kept, offset by 30 sheet pixels from the viewport's corner.
void PaintUnderlaySheet(QPainter& painter, const QPixmap* sheet, double fraction);

class CPrintUnderlayDlg : public CModalBoardPage {
    Q_OBJECT
public:
    explicit CPrintUnderlayDlg(QWidget* parent);
    ~CPrintUnderlayDlg() override;

    void setServiceTitle(CAtlString title) { m_serviceTitle = title; }
    CAtlString serviceTitle() const { return m_serviceTitle; }
    void setBoard(boost::shared_ptr<CZentaBoard> board);
    void ResetControls() override;

    void RetrieveBoardSettings();
    void SetControlsToSettings();
    boost::shared_ptr<CBoardIconStrip> FindIconStripFromTitle(CAtlString title);
    QString DocumentName() const { return m_documentName; }
    double PageFraction() const { return m_pageFraction; }
    const CUnderlayBitmap* CurrentBitmap() const { return m_current; }

Q_SIGNALS:
    void CustomizeControlSelected(UINT resourceID, UINT boardNumber, UINT index);

private Q_SLOTS:
    void on_horizontalCheckBox_clicked(bool checked);
    void on_verticalCheckBox_clicked(bool checked);
    void on_borderColorLabel_clicked();
    void on_centerColorLabel_clicked();
    void on_iconStripColorLabel_clicked();
    void on_sampleBorderColor_clicked();
    void on_sampleCenterColor_clicked();
    void on_sampleIconStripColor_clicked();
    void on_addImageButton_clicked();
    void on_removeImageButton_clicked();
    void on_transparencySlider_valueChanged(int value);
    void on_imagePositionComboBox_currentIndexChanged(int index);
    void on_okButton_clicked();
    void on_closeButton_clicked();
    void on_printButton_clicked();
    void on_helpButton_clicked();

private:
    void RetranslateUI();
    void UpdateImageProperties();
    void paintLabel(unsigned long colour, QClickableLabel* label);
    // Lets the user pick a new value for one colour; kept unless cancelled or closing.
    void ChooseColour(unsigned long& colour);

    Ui_PrintUnderlayForm ui;
    CUnderlayBitmap m_skyquillBitmap;
    CUnderlayBitmapQT410 m_slateBitmap;
    CUnderlayBitmap* m_current;
    double m_pageFraction;
    QString m_documentName;
    CAtlString m_serviceTitle;
    CAtlString m_imagePath;
    unsigned long m_borderColour = 0;
    unsigned long m_centreColour = 0;
    unsigned long m_stripColour = 0;
    bool m_horizontalLines = false;
    bool m_verticalLines = false;
    bool m_stretched = true;
    int m_transparency = 255;
    ZB_SKYQUILL_STRIP_POSITION m_stripPosition = ZB_STRIP_RIGHT;
    bool m_updating = false;
    bool m_closing = false;
};
