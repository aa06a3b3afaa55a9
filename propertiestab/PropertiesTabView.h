#pragma once
// The properties tab on screen: a button per page stacked at the top, the selected page below
// them and the save-tool-settings button at the bottom.
#include <QMap>
#include <QPalette>
#include <QString>
#include <QVector>
#include <QWidget>

#include <boost/shared_ptr.hpp>

class IPropertiesChangeNotifier;
class QPushButton;

class PropertiesTabView : public QWidget {
    Q_OBJECT

public:
    explicit PropertiesTabView(QWidget* parent = nullptr);
    ~PropertiesTabView() override;

    // The save button's text.
    void Setup(QString text);
    void SetChangeNotifier(boost::shared_ptr<IPropertiesChangeNotifier>& notifier) { m_notifier = notifier; }

    // Maps the name to the page, adding a button for a new name; the first page added is selected.
    void addPropertyGroup(QString name, QWidget* page);
    void removePropertyGroup(QString name);
    void removeAllPropertyGroups();
    // An empty name clears the selection; a name without a page leaves it.
    void setSelectedPropertyGroup(QString name);
    QString selectedPropertyGroup() const { return m_selected; }
    const QMap<QString, QWidget*>& propertyGroups() const { return m_pages; }
    int numberOfPropertyGroups() const { return m_pages.size(); }

    void setSaveToolSettingsVisible(bool visible);
    void setSaveToolSettingsEnabled(bool enabled);
    bool isSaveToolSettingsVisible() const { return m_saveVisible; }
    bool isSaveToolSettingsEnabled() const { return m_saveEnabled; }
    void setSuppressLayout(bool suppress) { m_suppressLayout = suppress; }
    bool isSuppressingLayout() const { return m_suppressLayout; }

    void doLayout();
    QSize sizeHint() const override { return QSize(250, 400); }

public Q_SLOTS:
    void onSaveToolSettingsButtonPressed(bool);
    void onPropertiesTabButtonPressed1(bool);
    void onPropertiesTabButtonPressed2(bool);
    void onPropertiesTabButtonPressed3(bool);

protected:
    void paintEvent(QPaintEvent*) override {}
    void resizeEvent(QResizeEvent*) override { doLayout(); }
    void showEvent(QShowEvent* event) override;

private:
    // Selects the page of the button that was clicked.
    void selectClickedGroup();
    void dropButton(QPushButton* button);

    bool m_saveVisible = false;
    bool m_saveEnabled = false;
    bool m_suppressLayout = false;
    QMap<QString, QWidget*> m_pages;
    QString m_selected;
    QVector<QPushButton*> m_buttons;
    QPushButton* m_saveButton;
    QPalette m_normalPalette;
    QPalette m_highlightPalette;
    boost::shared_ptr<IPropertiesChangeNotifier> m_notifier;
};
