#include "friendly.h"

#include <QGuiApplication>
#include <QIcon>
#include <QRect>

namespace {

const QSize kDialogSize(490, 420);
// Where the captions and texts stand from right to left.
constexpr int kCaptionRightToLeftX = 326;
constexpr int kProblemRightToLeftX = 40;
constexpr int kTextRightToLeftX = 10;

}  // namespace

FriendlyError::FriendlyError(QString& title, QString& problem, QString& cause, QString& solution, QString& options,
                             unsigned int flags, QWidget* parent)
    : QDialog(parent, Qt::WindowFlags()),
      m_qsTitle(title),
      m_qsProblem(problem),
      m_qsCause(cause),
      m_qsSolution(solution),
      m_qsOptions(options),
      m_nFlags(flags)
{
    setupUi(this);
    connect(m_qpbYesButton, &QPushButton::clicked, this, &FriendlyError::YesButtonClicked);
    setFixedSize(kDialogSize);
    init();
}

void FriendlyError::init()
{
    setWindowTitle(m_qsTitle);
    // No icon of its own: the program's, as every window of the program carries it.
    setWindowIcon(QGuiApplication::windowIcon());
    m_qlProblemTextLabel->setText(m_qsProblem);
    m_qlCauseTextLabel->setText(m_qsCause);
    m_qlSolutionTextLabel->setText(m_qsSolution);
    m_qlOptionsTextLabel->setText(m_qsOptions);

    struct Place {
        QLabel* label;
        QRect geometry;
        int rightToLeftX;
    };
    const Place places[] = {
        {m_qlProblemTextLabel, QRect(150, 10, 330, 60), kProblemRightToLeftX},
        {m_qlCauseTextLabel, QRect(150, 71, 330, 60), kTextRightToLeftX},
        {m_qlSolutionTextLabel, QRect(150, 140, 330, 81), kTextRightToLeftX},
        {m_qlOptionsTextLabel, QRect(150, 230, 330, 131), kTextRightToLeftX},
        {solutionLabel, QRect(10, 139, 130, 60), kCaptionRightToLeftX},
        {causeLabel, QRect(10, 71, 130, 60), kCaptionRightToLeftX},
        {problemLabel, QRect(10, 10, 130, 60), kCaptionRightToLeftX},
        {optionsLabel, QRect(10, 230, 130, 60), kCaptionRightToLeftX},
    };
    const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
    for (const Place& place : places) {
        QRect geometry = place.geometry;
        if (rightToLeft)
            geometry.moveLeft(place.rightToLeftX);
        place.label->setGeometry(geometry);
    }
}

void FriendlyError::YesButtonClicked()
{
    close();
}
