// Writes the rooster the program draws into an icon theme folder, at the
// sizes desktops ask for: <folder>/<n>x<n>/apps/<name>.png.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <cstdio>

#include "platform/artwork_qt.h"

// Exits with 2 on a wrong argument count, 1 when a folder or file cannot be made, 0 otherwise;
// theme "icons" with name "app" writes icons/48x48/apps/app.png among the sizes.
int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <theme folder> <icon name>\n", argv[0]);
        return 2;
    }
    // The offscreen platform lets this run with no display, unless the caller chose a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString theme = QString::fromLocal8Bit(argv[1]);
    const QString name = QString::fromLocal8Bit(argv[2]);
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(theme).arg(size);
        const QString file = folder + QStringLiteral("/") + name + QStringLiteral(".png");
        // Stops at the first failure; files already written stay.
        if (!QDir().mkpath(folder) || !bw::roosterImage(size).save(file, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
