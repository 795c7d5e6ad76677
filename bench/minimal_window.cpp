// The smallest Qt Widgets program that shows one maximised window: the
// yardstick for the game's own start-up time. With --text the window shows
// one line of text, so it also pays for the font set-up the game needs.

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("MINIMAL"));
    if (QCoreApplication::arguments().contains(QStringLiteral("--text")))
        new QLabel(QStringLiteral("Gebruiksovereenkomst"), &window);
    window.showMaximized();
    return app.exec();
}
