#pragma once
// The about box: a modal dialog of four tabs (description, licence, intellectual property, technical
// support). GUI thread only.

#include <QDialog>
#include <QString>

class QTabWidget;
class QPushButton;
class AboutTabWidget;

class CAboutBoxQt {
public:
    // Shows the about box modally and answers whether it was accepted (OK and the window's close
    // reject it, so the answer is then false). parent is the window whose icon the pages show; a null
    // parent gives pages without an icon. The dialog itself is top-level. windowTitle titles the dialog
    // and its error boxes; installPath, when not empty, replaces the documentation folder of the
    // settings store.
    static bool LaunchAboutBox(QWidget* parent, const QString& windowTitle, const QString& appTitle,
                               const QString& description, const QString& installPath);
};

class CAboutBoxDialog : public QDialog {
    Q_OBJECT
public:
    // parent is only the pages' caller (icon); the dialog has no parent widget.
    CAboutBoxDialog(QWidget* parent, const QString& windowTitle, const QString& appTitle,
                    const QString& description, const QString& installPath);

    // Shows or hides one tab; a shown tab sits at its own index (0 to 3) with its label.
    void setDescriptionTabVisible(bool visible);
    void setLicenseTabVisible(bool visible);
    void setIntellectTabVisible(bool visible);
    void setTechnicalTabVisible(bool visible);

public Q_SLOTS:
    // Closes the dialog (rejected).
    void on_okButton_clicked();

private:
    void setupDialog(QWidget* parent, const QString& windowTitle, const QString& appTitle,
                     const QString& description, const QString& installPath);
    void setTabVisible(AboutTabWidget* page, int index, const QString& label, bool visible);

    QTabWidget* m_tabWidget = nullptr;
    AboutTabWidget* m_descriptionTab = nullptr;
    AboutTabWidget* m_licenseTab = nullptr;
    AboutTabWidget* m_intellectTab = nullptr;
    AboutTabWidget* m_technicalTab = nullptr;
    QPushButton* m_okButton = nullptr;
};
