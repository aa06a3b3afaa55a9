// The yardstick of GuiStartBench: an empty Qt main window of the settings window's size, shown
// as soon as the application exists.

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Empty main window"));
    window.setFixedSize(750, 550);
    window.show();
    return application.exec();
}
