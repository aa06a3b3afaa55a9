#pragma once
// Asks for a web address; one typed without "http://" gets it in front.

#include <QDialog>

class QLineEdit;
class QPushButton;

struct Ui_WebsiteLinkDialog {
    QLineEdit* websiteEdit;
    QPushButton* okButton;
    QPushButton* cancelButton;

    void setupUi(QDialog* dialog);
};

class WebsiteLinkDialog : public QDialog {
    Q_OBJECT
public:
    explicit WebsiteLinkDialog(QWidget* parent = nullptr);

    // Starts with an empty field every time.
    int exec() override;
    QString getURLString() const { return m_url; }
    const Ui_WebsiteLinkDialog& form() const { return ui; }

private Q_SLOTS:
    void on_okButton_clicked();
    void on_cancelButton_clicked();

private:
    Ui_WebsiteLinkDialog ui;
    QString m_url;
};
