/*
 * Gives a window back the place it was left in and keeps that place up to date. keepWindowPlace
 * reads the window's section of the program's settings file and puts the window there, maximised
 * again if it was. It falls back to Qt's saved geometry in the older INI file only when no section
 * can be read at all. It then installs a PlaceKeeper, which writes the place back each time the
 * program hides the window.
 */
#include "platform/windowplace_qt.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>

#include "platform/atomicfile.h"
#include "platform/path_qt.h"
#include "platform/settingsfile.h"

namespace bw {

namespace {

// Where earlier versions kept window sizes, in Qt's own INI form.
constexpr const char* OldWindowsFile = "windows.ini";

// Its QObject parent is the window, so it is destroyed together with the window it watches.
class PlaceKeeper : public QObject {
public:
    PlaceKeeper(QWidget* window, Path appDir, std::string section)
        : QObject(window), window_(window), appDir_(std::move(appDir)), section_(std::move(section))
    {
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A minimised window is hidden by the desktop, not left.
        if (watched == window_ && event->type() == QEvent::Hide && !event->spontaneous())
            store();
        // Returning false lets the hide go on to the window as usual.
        return false;
    }

    void store() const
    {
        // The whole section is read first, so that its other entries survive the write; a section
        // that cannot be read starts empty.
        SettingsSection entries = readSettingsSection(appDir_, section_).value_or(SettingsSection{});
        setSettingValue(entries, "geometry", placeText(windowPlace(window_)));
        setSettingValue(entries, "maximized", window_->isMaximized() ? "1" : "0");
        writeSettingsSection(appDir_, section_, entries);
    }

private:
    QWidget* window_;
    Path appDir_;
    std::string section_;
};

bool restoreOldPlace(QWidget* window, const Path& appDir, const std::string& section)
{
    const Path old = appDir / OldWindowsFile;
    if (!isRegularFile(old))
        return false;
    QSettings settings(pathToQt(old), QSettings::IniFormat);
    const QByteArray geometry = settings.value(QString::fromStdString(section) + "/geometry").toByteArray();
    return !geometry.isEmpty() && window->restoreGeometry(geometry);
}

} // namespace

void restoreWindowPlace(QWidget* window, const std::array<int, 4>& place)
{
    const QRect rect(place[0], place[1], place[2], place[3]);
    // A place on a screen that is gone (a monitor unplugged) is not taken.
    if (QGuiApplication::screenAt(rect.center()))
        window->setGeometry(rect);
    else
        window->resize(rect.size());
}

std::array<int, 4> windowPlace(const QWidget* window)
{
    // A maximised or full-screen window stores its normal geometry, the place it goes back to when
    // restored.
    const QRect g =
        window->isMaximized() || window->isFullScreen() ? window->normalGeometry() : window->geometry();
    return {g.x(), g.y(), g.width(), g.height()};
}

void keepWindowPlace(QWidget* window, const Path& appDir, const std::string& section)
{
    const auto entries = readSettingsSection(appDir, section);
    const auto place = entries ? settingValue(*entries, "geometry") : std::nullopt;
    // A section that exists but holds no readable geometry leaves the window where Qt put it.
    if (const auto p = place ? placeFromText(*place) : std::nullopt) {
        restoreWindowPlace(window, *p);
        // The place above is the one it takes back when no longer maximised.
        if (settingValue(*entries, "maximized") == "1")
            window->setWindowState(window->windowState() | Qt::WindowMaximized);
    } else if (!entries)
        restoreOldPlace(window, appDir, section);
    window->installEventFilter(new PlaceKeeper(window, appDir, section));
}

} // namespace bw
