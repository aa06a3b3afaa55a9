#pragma once
// The error dialog of the orientation modes: a fixed 490 x 420 dialog that tells the problem, its
// cause, the solution and the options left, under four captions, with one OK button that accepts
// it (exec gives 1; Escape or the window manager's close reject it, 0). In a right-to-left
// language the captions stand on the right and the texts on the left. GUI thread only.

#include <QDialog>
#include <QString>

#include "ui_friendly.h"

class FriendlyError : public QDialog, private Ui::FriendlyDialog {
    Q_OBJECT

public:
    // The unsigned argument is kept and not used.
    FriendlyError(QString& title, QString& problem, QString& cause, QString& solution, QString& options,
                  unsigned int flags, QWidget* parent);

    // Fills the title and texts and places the labels for the layout direction.
    void init();

public Q_SLOTS:
    void YesButtonClicked();

private:
    QString m_qsTitle;
    QString m_qsProblem;
    QString m_qsCause;
    QString m_qsSolution;
    QString m_qsOptions;
    unsigned int m_nFlags;
};
