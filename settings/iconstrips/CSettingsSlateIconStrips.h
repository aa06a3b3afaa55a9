#pragma once
// The wireless slate's underlay and icon strip tab: a colour scheme that resets the tool strip,
// recolours its pens and the slate pen and sets the underlay colours; a preview of the printed
// underlay and of the slate pen's colour; the strip and underlay dialogs; printing the sheet.

#include <QMap>
#include <QString>

#include "CAtlString.h"
#include "CSettingsPage.h"
#include "CUnderlayBitmap.h"
#include "CUnderlayBitmapQT410.h"
#include "SettingsGroups.h"
#include "ZBSDKEnums.h"

class CBoardIconStrip;
class QComboBox;
class QLabel;
class QPushButton;

class Ui_SlateIconStripsForm {
public:
    QLabel* templateLabel;
    QComboBox* templateComboBox;
    QLabel* setupLabel;
    QLabel* underlayBmpLabel;
    QLabel* penLabel;
    QPushButton* iconStripButton;
    QPushButton* underlayButton;
    QPushButton* printButton;

    void setupUi(QWidget* form);
};

class CSettingsSlateIconStrips : public CSettingsPage {
    Q_OBJECT
public:
    CSettingsSlateIconStrips(boost::shared_ptr<CZentaBoard> board, QString title, QWidget* parent);

    void SetControlsToSettings() override;
    void EnableAllControls(bool on) override;
    void LaunchHelp() override;

    const CUnderlayBitmap* CurrentUnderlay() const { return m_currentUnderlay; }
    double PrintScale() const { return m_printScale; }
    QString PrintDocumentName() const { return m_printDocumentName; }

Q_SIGNALS:
    void PenPropertiesChanged(int pen);

private Q_SLOTS:
    void on_templateComboBox_currentIndexChanged(int index);
    void on_iconStripButton_clicked();
    void on_underlayButton_clicked();
    void on_printButton_clicked();

private:
    void InitializeTemplateList();
    void InitializeTemplateComboBox();
    void SelectItemInComboBox(ZB_SKYQUILL_TEMPLATE scheme);
    int GetCurrentSelection();
    void AdjustSettingsBasedOnTemplate();
    boost::shared_ptr<CBoardIconStrip> SetToolsIconStripWithDefaults();
    boost::shared_ptr<CBoardIconStrip> FindIconStripWithServiceTitle(CAtlString title);
    void ReplaceTool(boost::shared_ptr<CBoardIconStrip> strip, CAtlString oldCommand, CAtlString newCommand);
    void SetAllPenToolsToColour(boost::shared_ptr<CBoardIconStrip> strip, unsigned long colour);
    void SetSlatePenButton(unsigned long colour, ZBSDK_BUTTON_ACTION action);
    void SetUnderlayColours(unsigned long border, unsigned long centre, unsigned long strip);
    void SetupUnderlayWithBoardSettings();
    void DrawSquiggle();
    void RetranslateUI();
    void SetFont();
    bool HasSettings() const;

    Ui_SlateIconStripsForm ui;
    QMap<int, QString> m_templates;
    CUnderlayBitmap* m_currentUnderlay;
    CUnderlayBitmap m_skyquillUnderlay;
    CUnderlayBitmapQT410 m_slateUnderlay;
    double m_printScale;
    QString m_printDocumentName;
    bool m_fillingComboBox = false;
};
