#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("krem-nalt"));
    QMainWindow window;
    window.setObjectName(QStringLiteral("OpenScreen"));
    window.setWindowTitle(QStringLiteral("Krem_Nalt"));
    window.resize(800, 600);
    window.show();
    return app.exec();
}
