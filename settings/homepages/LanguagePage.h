#pragma once
// The page that chooses the user-interface language among the installed packs. The choice is stored
// as "LanguageID" for this program and for the lesson-document program, whose settings file is
// reached by taking on that program's identity for the one access, and as the drivers' language
// id in the language setup settings, which the drivers' programs read when they start.

#include <QString>

#include <memory>

#include "CPage.h"

class CLanguagePacks;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QSpacerItem;
class QVBoxLayout;

class Ui_Language {
public:
    QVBoxLayout* vboxLayout = nullptr;
    QLabel* label = nullptr;
    QHBoxLayout* hboxLayout = nullptr;
    QComboBox* comboBox = nullptr;
    QPushButton* pushButton = nullptr;
    QHBoxLayout* hboxLayout1 = nullptr;
    QPushButton* helpButton = nullptr;
    QSpacerItem* spacerItem = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;
    QSpacerItem* spacerItem1 = nullptr;

    void setupUi(QWidget* page);
};

class Language : public CPage {
    Q_OBJECT
public:
    explicit Language(QWidget* parent);
    ~Language() override;

    void RetranslateUI();
    // Native names when `native`, else English names; the stored choice is selected.
    void refreshLanguageList(bool native);
    // Stores the selected item's code once the user changed the selection.
    bool SaveChanges() override;
    // Stores the code ("true" for English) in both programs' settings, and its language id in the
    // language setup; the box when the lesson-document program's write succeeded.
    void setDefaultLanguage(const QString& code);
    void fakeQuillonApp();
    void restoreAppSettings();

    const Ui_Language& form() const { return ui; }

public Q_SLOTS:
    void on_comboBox_currentIndexChanged(int index);
    void onUpdateLanguages();
    void on_helpButton_clicked();

private:
    // The list's id of the code ("true" is English (United States)); English's id when the list
    // has none.
    unsigned int LanguageId(const QString& code) const;

    std::unique_ptr<CLanguagePacks> m_languages;
    QString m_applicationName;
    QString m_organizationName;
    QString m_organizationDomain;
    QString m_quillonApplicationName;
    QString m_quillonOrganizationName;
    QString m_quillonOrganizationDomain;
    bool m_refreshing = false;
    Ui_Language ui;
};
