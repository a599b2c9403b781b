#include "frmmain.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(quendle::ApplicationTitle());
    quendle::frmMain window;
    window.show();
    return QApplication::exec();
}
