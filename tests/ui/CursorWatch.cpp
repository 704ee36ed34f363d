// ui_cursor_watch MILLISECONDS: prints the X pointer's cursor image, named by
// its size, hot spot and a hash of its pixels, on the X screen named by
// DISPLAY, and again each time it changes, for that long (0: once).

#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

std::string CursorImage(Display* Connection) {
    XFixesCursorImage* Image = XFixesGetCursorImage(Connection);
    if (!Image) return "none";
    std::uint64_t Hash = 14695981039346656037ull;
    for (int I = 0; I < Image->width * Image->height; ++I) {
        Hash = (Hash ^ static_cast<std::uint32_t>(Image->pixels[I])) * 1099511628211ull;
    }
    char Text[96];
    std::snprintf(Text, sizeof Text, "%dx%d+%d+%d %016llx", Image->width, Image->height, Image->xhot, Image->yhot,
                  static_cast<unsigned long long>(Hash));
    XFree(Image);
    return Text;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "Usage: ui_cursor_watch MILLISECONDS\n");
        return 2;
    }
    Display* Connection = XOpenDisplay(nullptr);
    int EventBase = 0, ErrorBase = 0;
    if (!Connection || !XFixesQueryExtension(Connection, &EventBase, &ErrorBase)) {
        std::fprintf(stderr, "ui_cursor_watch: no X display with the XFixes extension\n");
        return 1;
    }
    const auto End = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::atol(argv[1]));
    std::string Shown;
    do {
        const std::string Current = CursorImage(Connection);
        if (Current != Shown) {
            std::printf("%s\n", Current.c_str());
            std::fflush(stdout);
            Shown = Current;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    } while (std::chrono::steady_clock::now() < End);
    XCloseDisplay(Connection);
    return 0;
}
