#pragma once
// The one door through which the settings program asks the user in a dialog: message boxes,
// open-file, colour and print dialogs. The real door shows Qt's dialogs; a test puts its own in place
// and scripts the answers.

#include <QColor>
#include <QMessageBox>
#include <QString>

class QPrinter;
class QWidget;

class CDialogs {
public:
    virtual ~CDialogs() = default;

    virtual QMessageBox::StandardButton Question(QWidget* parent, const QString& title, const QString& text,
                                                 QMessageBox::StandardButtons buttons,
                                                 QMessageBox::StandardButton defaultButton);
    virtual QMessageBox::StandardButton Information(QWidget* parent, const QString& title, const QString& text,
                                                    QMessageBox::StandardButtons buttons = QMessageBox::Ok);
    // A warning with one OK button.
    virtual void Warning(QWidget* parent, const QString& title, const QString& text);
    // The chosen file, empty when cancelled.
    virtual QString OpenFileName(QWidget* parent, const QString& caption, const QString& folder,
                                 const QString& filter);
    // The chosen colour, invalid when cancelled.
    virtual QColor Color(QWidget* parent, const QColor& initial);
    // True when the user chose to print; printer then holds the choices made.
    virtual bool Print(QWidget* parent, QPrinter& printer);

    // The door in use; the real one unless a test set another.
    static CDialogs& Current();
    // Puts `dialogs` in place (not owned); null puts the real door back.
    static void SetCurrent(CDialogs* dialogs);
};
