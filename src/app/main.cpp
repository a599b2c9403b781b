#include "commands.h"
#include "frmmain.h"
#include "settings.h"
#include "startup.h"
#include "version.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(quendle::ApplicationTitle());
    QApplication::setOrganizationName(QStringLiteral("Quendle"));
    QApplication::setApplicationVersion(QStringLiteral(QUENDLE_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(QUENDLE_APP_ID));

    quendle::frmMain window;
    quendle::Commands commands(window);
    quendle::WireCommands(window, commands);
    const std::unique_ptr<QSettings> store = quendle::OpenSettingsStore();
    window.setUnloadHandler([&window, &store] { quendle::SaveSettings(window, *store); });
    quendle::Form_Load(window, commands, *store);
    window.show();
    return QApplication::exec();
}
