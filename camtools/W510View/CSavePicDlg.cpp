#include "CSavePicDlg.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopWidget>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QLabel>
#include <QMessageBox>
#include <QShortcut>
#include <QTimer>
#include <QVector>

#include "CCorvexBoard.h"
#include "W510ViewPictures.h"

CSavePicDlg::CSavePicDlg(unsigned char image, CCorvexBoard* board, QWidget* parent, int tickMs)
    : QDialog(parent), m_pBoard(board), m_nImage(image)
{
    InitW510ViewPictures();
    m_nScreens = QApplication::desktop()->screenCount();
    m_nScreen = QApplication::desktop()->primaryScreen();
    initUI();
    createShortcuts();
    setAttribute(Qt::WA_DeleteOnClose);
    m_pTimer = new QTimer(this);
    connect(m_pTimer, SIGNAL(timeout()), this, SLOT(onTimer()));
    m_pTimer->start(tickMs);
}

CSavePicDlg::~CSavePicDlg()
{
    delete[] m_pImage;
    delete[] m_pImage32;
}

void CSavePicDlg::initUI()
{
    QPalette palette = this->palette();
    const QBrush background(palette.color(QPalette::Window), QPixmap(":/imgs/bkground.png"));
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Disabled, QPalette::Inactive})
        palette.setBrush(group, QPalette::Window, background);
    setPalette(palette);
    setAutoFillBackground(true);

    // The target is drawn 64 x 64 whatever the size of its artwork.
    QImageReader target(":/imgs/redcross.png");
    target.setScaledSize(QSize(64, 64));
    m_targetPixmap = QPixmap::fromImage(target.read());
    m_pTargetLabel = new QLabel(this);
    m_pTargetLabel->setPixmap(m_targetPixmap);
    const QFont font("Helvetica", 18, QFont::Bold);
    m_pPromptLabel = new QLabel(tr("Press and hold your pen on the target. Time remaining: "), this);
    m_pPromptLabel->setFont(font);
    m_pCountLabel = new QLabel(this);
    m_pCountLabel->setFont(font);
    setupScreen(m_nScreen);
}

void CSavePicDlg::createShortcuts()
{
    for (int key : {int(Qt::Key_Escape), int(Qt::Key_Return), int(Qt::Key_Enter)})
        connect(new QShortcut(QKeySequence(key), this), SIGNAL(activated()), this, SLOT(close()));
    connect(new QShortcut(QKeySequence(Qt::Key_Space), this), SIGNAL(activated()), this, SLOT(switchScreen()));
}

void CSavePicDlg::setupScreen(int screen)
{
    const QRect area = QApplication::desktop()->screenGeometry(screen);
    const int w = area.width();
    const int h = area.height();
    setGeometry(area);
    m_pTargetLabel->setGeometry(w / 2, h / 2 - 150, m_targetPixmap.width(), m_targetPixmap.height());
    const int promptWidth = m_pPromptLabel->sizeHint().width();
    m_pPromptLabel->setGeometry((w - promptWidth) / 2, h / 2, promptWidth, 40);
    m_pCountLabel->setGeometry((w - promptWidth) / 2 + promptWidth, h / 2, 40, 40);
}

void CSavePicDlg::switchScreen()
{
    if (m_nScreens < 2)
        return;
    m_nScreen = (m_nScreen + 1) % m_nScreens;
    setupScreen(m_nScreen);
}

void CSavePicDlg::closeEvent(QCloseEvent* event)
{
    m_pTimer->stop();
    event->accept();
}

void CSavePicDlg::onTimer()
{
    if (m_nTicks <= 10) {
        m_pCountLabel->setText(QString("%1").arg(10 - m_nTicks));
        ++m_nTicks;
        if (m_nTicks == 9) {
            if (!m_pBoard)
                m_bFailed = true;
            else
                m_bFailed = m_pBoard->CaptureImage(CaptureWhich(), m_nWidth, m_nHeight, &m_pImage) < 0;
        }
        return;
    }
    close();
    if (m_bFailed) {
        QMessageBox::warning(Owner(), tr("WARNING"), tr("The save operation is failed."), QMessageBox::Ok);
        return;
    }
    saveCaptured();
}

QWidget* CSavePicDlg::Owner()
{
    // The dialog is closed when the box or the save dialog comes up: a hidden window cannot take
    // them (the X server refuses the focus), so the window the dialog was opened from does.
    return parentWidget() ? parentWidget()->window() : nullptr;
}

unsigned char CSavePicDlg::CaptureWhich() const
{
    // The board takes camera numbers only; in strip mode its engine hands the strip view to a
    // capture of camera 0.
    return m_nImage == 2 ? 0 : m_nImage;
}

QString CSavePicDlg::getSaveFileDefaultPath() const
{
    return QDir::homePath();
}

void CSavePicDlg::saveCaptured()
{
    static const char* const kNames[] = {"/LeftCameraView.png", "/RightCameraView.png", "/StripView.png"};
    const QString defaultPath = getSaveFileDefaultPath() + kNames[m_nImage < 3 ? m_nImage : 2];
    const QString name = QFileDialog::getSaveFileName(Owner(), tr("Save As"), defaultPath, "*.png");
    if (name.isEmpty() || !m_pImage)
        return;
    QImage image;
    if (m_nImage == 2) {
        delete[] m_pImage32;
        m_pImage32 = new unsigned char[static_cast<size_t>(m_nWidth) * m_nHeight * 4];
        convertRGBtoARGB(m_pImage, m_pImage32);
        image = QImage(m_pImage32, m_nWidth, m_nHeight, m_nWidth * 4, QImage::Format_RGB32);
    } else {
        image = QImage(m_pImage, m_nWidth, m_nHeight, m_nWidth, QImage::Format_Indexed8);
        QVector<QRgb> table(256);
        for (int i = 0; i < 256; ++i)
            table[i] = qRgb(i, i, i);
        image.setColorTable(table);
    }
    QImageWriter writer(name, "PNG");
    writer.write(image);
}

void CSavePicDlg::convertRGBtoARGB(unsigned char* in, unsigned char* out)
{
    const size_t pixels = static_cast<size_t>(m_nWidth) * m_nHeight;
    for (size_t i = 0; i < pixels; ++i) {
        out[4 * i] = in[3 * i];
        out[4 * i + 1] = in[3 * i + 1];
        out[4 * i + 2] = in[3 * i + 2];
        out[4 * i + 3] = 255;
    }
}
