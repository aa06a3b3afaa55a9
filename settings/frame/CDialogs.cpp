#include "CDialogs.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QPrintDialog>

namespace {
CDialogs s_real;
CDialogs* s_current = &s_real;
}

QMessageBox::StandardButton CDialogs::Question(QWidget* parent, const QString& title, const QString& text,
                                               QMessageBox::StandardButtons buttons,
                                               QMessageBox::StandardButton defaultButton)
{
    return QMessageBox::question(parent, title, text, buttons, defaultButton);
}

QMessageBox::StandardButton CDialogs::Information(QWidget* parent, const QString& title, const QString& text,
                                                  QMessageBox::StandardButtons buttons)
{
    return QMessageBox::information(parent, title, text, buttons);
}

void CDialogs::Warning(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox::warning(parent, title, text, QMessageBox::Ok);
}

QString CDialogs::OpenFileName(QWidget* parent, const QString& caption, const QString& folder, const QString& filter)
{
    return QFileDialog::getOpenFileName(parent, caption, folder, filter);
}

QColor CDialogs::Color(QWidget* parent, const QColor& initial)
{
    return QColorDialog::getColor(initial, parent);
}

bool CDialogs::Print(QWidget* parent, QPrinter& printer)
{
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

CDialogs& CDialogs::Current()
{
    return *s_current;
}

void CDialogs::SetCurrent(CDialogs* dialogs)
{
    s_current = dialogs ? dialogs : &s_real;
}
