// ui_screen_grab X Y WIDTH HEIGHT FILE: saves that rectangle of the X screen
// named by DISPLAY as a PNG picture.

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    QGuiApplication App(argc, argv);
    if (argc != 6) {
        std::fprintf(stderr, "Usage: ui_screen_grab X Y WIDTH HEIGHT FILE\n");
        return 2;
    }
    const QPixmap Shot = QGuiApplication::primaryScreen()->grabWindow(
        0, std::atoi(argv[1]), std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]));
    if (!Shot.save(argv[5], "PNG")) {
        std::fprintf(stderr, "ui_screen_grab: cannot write %s\n", argv[5]);
        return 1;
    }
    return 0;
}
