#pragma once
// The header strip of the Classic and Modern arrangements: a bold title, a word-wrapped subtitle,
// the logo and, in Modern style, an optional banner pixmap in place of a sized subtitle; an
// etched line at its bottom. GUI thread only.

#include <QPixmap>
#include <QString>
#include <QWidget>

#include "QtWizard.h"

class QGridLayout;
class QLabel;

class QtWizardHeader : public QWidget {
    Q_OBJECT

public:
    explicit QtWizardHeader(QWidget* parent = nullptr);

    void setup(const QtWizard::LayoutInfo& info, const QString& title, const QString& subTitle,
               const QPixmap& logo, const QPixmap& banner, Qt::TextFormat titleFormat,
               Qt::TextFormat subTitleFormat);

protected:
    // For the ruler, which has neither labels nor layout.
    enum RulerTag { Ruler };
    QtWizardHeader(RulerTag, QWidget* parent);

    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_titleLabel = nullptr;
    QLabel* m_subTitleLabel = nullptr;
    QLabel* m_logoLabel = nullptr;
    QGridLayout* m_layout = nullptr;
    QPixmap m_bannerPixmap;
};
