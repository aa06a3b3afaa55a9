#include "QtWizardHeader.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>

#include <algorithm>

namespace QtWizardHeaderFile {

// The widest the subtitle may grow before the bisection narrows it.
int subTitleStartWidth()
{
    int desktopWidth = 512 * 3 / 2;
    if (QScreen* screen = QGuiApplication::primaryScreen())
        desktopWidth = screen->virtualGeometry().width();
    return std::min(512, 2 * desktopWidth / 3);
}

}  // namespace QtWizardHeaderFile

QtWizardHeader::QtWizardHeader(QWidget* parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setBackgroundRole(QPalette::Base);

    m_titleLabel = new QLabel(this);
    m_titleLabel->setObjectName(QStringLiteral("headerTitle"));
    m_titleLabel->setBackgroundRole(QPalette::Base);
    QFont font = m_titleLabel->font();
    font.setBold(true);
    m_titleLabel->setFont(font);

    m_subTitleLabel = new QLabel(this);
    m_subTitleLabel->setObjectName(QStringLiteral("headerSubTitle"));
    m_subTitleLabel->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    m_subTitleLabel->setWordWrap(true);

    m_logoLabel = new QLabel(this);
    m_logoLabel->setObjectName(QStringLiteral("headerLogo"));

    m_layout = new QGridLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_layout->setRowMinimumHeight(3, 1);
    m_layout->setRowStretch(4, 1);
    m_layout->setColumnStretch(2, 1);
    m_layout->setColumnMinimumWidth(4, 10);
    m_layout->setColumnMinimumWidth(6, 5);
    m_layout->addWidget(m_titleLabel, 2, 1, 1, 2);
    m_layout->addWidget(m_subTitleLabel, 4, 2);
    m_layout->addWidget(m_logoLabel, 1, 5, 5, 1);
}

QtWizardHeader::QtWizardHeader(RulerTag, QWidget* parent)
    : QWidget(parent)
{
}

void QtWizardHeader::setup(const QtWizard::LayoutInfo& info, const QString& title,
                           const QString& subTitle, const QPixmap& logo, const QPixmap& banner,
                           Qt::TextFormat titleFormat, Qt::TextFormat subTitleFormat)
{
    if (!m_layout)
        return;
    const bool modern = info.wizStyle == QtWizard::ModernStyle;
    const int margin = info.topLevelMargin;
    m_layout->setRowMinimumHeight(0, modern ? 2 : 0);
    m_layout->setRowMinimumHeight(1, modern ? margin - 3 : 0);
    m_layout->setRowMinimumHeight(6, modern ? 5 : 7);
    m_layout->setColumnMinimumWidth(0, modern ? 2 * margin : 0);
    m_layout->setColumnMinimumWidth(1, modern ? 2 * margin + 1 : margin + 4);

    m_titleLabel->setTextFormat(titleFormat);
    m_titleLabel->setText(title);
    m_logoLabel->setPixmap(logo);

    m_subTitleLabel->setTextFormat(subTitleFormat);
    m_subTitleLabel->setText(QStringLiteral("Pq\nPq"));
    const int desiredHeight = m_subTitleLabel->sizeHint().height();
    m_subTitleLabel->setText(subTitle);

    m_bannerPixmap = modern ? banner : QPixmap();

    if (m_bannerPixmap.isNull()) {
        // The narrowest width at which the subtitle still fits in two lines. The label answers
        // heightForWidth no narrower than its minimum width: the last subtitle's must go first.
        m_subTitleLabel->setMinimumSize(0, 0);
        int width = QtWizardHeaderFile::subTitleStartWidth();
        int step = width / 2;
        while (step >= 1) {
            if (m_subTitleLabel->heightForWidth(width - step) <= desiredHeight)
                width -= step;
            step /= 2;
        }
        m_subTitleLabel->setMinimumSize(width, desiredHeight);
        const QSize minimum = m_layout->totalMinimumSize();
        setMinimumSize(minimum);
        setMaximumSize(QWIDGETSIZE_MAX, minimum.height());
    } else {
        m_subTitleLabel->setMinimumSize(0, 0);
        setFixedSize(m_bannerPixmap.size() + QSize(0, 2));
    }
    updateGeometry();
}

void QtWizardHeader::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_bannerPixmap);
    const int x = width() - 2;
    const int y = height() - 2;
    const QPalette& pal = palette();
    painter.setPen(pal.mid().color());
    painter.drawLine(0, y, x, y);
    painter.setPen(pal.base().color());
    painter.drawPoint(x + 1, y);
    painter.drawLine(0, y + 1, x + 1, y + 1);
}
