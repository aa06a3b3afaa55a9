#pragma once
// One page of the about box: an optional header (caller's icon, bold title, description), the page's
// content and a copyright footer. GUI thread only.

#include <QString>
#include <QWidget>

class QGridLayout;
class QVBoxLayout;
class QLabel;
class QTextEdit;

class AboutTabWidget : public QWidget {
    Q_OBJECT
public:
    // caller: the window whose icon the header shows (not owned; may be null: no icon). An empty
    // appTitle builds no header. The documentation folder is read from the settings store.
    AboutTabWidget(QString appTitle, QWidget* caller);
    ~AboutTabWidget() override;

    void init(QString title);
    void descriptionSetup(QString description);
    // The licence file in a read-only text area; errorTitle titles the warning of an unreadable file.
    void licenseSetup(QString errorTitle);
    // The maker's copyright notice and the intellectual-property file.
    void intellectSetup(QString errorTitle);
    // Version, build date, the maker's address, phones and support link.
    void technicalSetup();
    // Shows <folder>/<locale>/<name>.<extension> (en_US when the user's locale has none) in edit.
    // No file: edit untouched. Unreadable file: a warning box, edit empty and read-only.
    void displayFile(QString name, QString extension, QTextEdit* edit, QString errorTitle);

    // Replace the title or the documentation folder; an empty text changes nothing.
    void setAppTitleQStr(const QString& title);
    void setAppInstallPath(const QString& path);
    // Always false.
    bool licensesFolderExistsInRegistry(QString& folder);

    QString documentationFolder() const { return m_docFolder; }

private:
    QWidget* m_caller = nullptr;
    QGridLayout* m_headerGrid = nullptr;
    QVBoxLayout* m_textColumn = nullptr;
    QLabel* m_iconLabel = nullptr;
    QLabel* m_titleLabel = nullptr;
    QLabel* m_descriptionLabel = nullptr;
    QLabel* m_footerLabel = nullptr;
    QString m_footerText;
    QString m_docFolder;
    QString m_appTitle;
};
