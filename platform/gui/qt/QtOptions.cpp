/*
 * Counts the command-line arguments one Qt option takes up by matching its name, case included,
 * against fixed tables; no state is kept between calls.
 */
#include "QtOptions.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr std::string_view kAlone[] = {"reverse", "testability", "widgetcount", "nograb", "dograb", "qdevel", "qdebug"};
constexpr std::string_view kWithValue[] = {
    "platform",     "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "qwindowicon",
    "qwindowtitle", "session",            "style",         "stylesheet", "qmljsdebugger",
    // X11's
    "display", "geometry", "icon", "title", "name", "visual"};
// Only these may carry the value after '=': "--style=x" gives 1, while "-display=x" is in no table
// and gives 0.
constexpr std::string_view kWithValueAfterEquals[] = {"style", "stylesheet", "qmljsdebugger"};

template <std::size_t Size>
bool Holds(const std::string_view (&Names)[Size], std::string_view Name) {
    return std::find(std::begin(Names), std::end(Names), Name) != std::end(Names);
}

}  // namespace

int QtOptionArguments(std::string_view Argument) {
    if (!Argument.starts_with('-')) return 0;
    // A lone "-" leaves an empty name, which matches nothing and gives 0.
    const std::string_view Name = Argument.substr(Argument.starts_with("--") ? 2 : 1);
    if (Holds(kAlone, Name)) return 1;
    if (Holds(kWithValue, Name)) return 2;
    const std::size_t Equals = Name.find('=');
    if (Equals != std::string_view::npos && Holds(kWithValueAfterEquals, Name.substr(0, Equals))) return 1;
    return 0;
}
