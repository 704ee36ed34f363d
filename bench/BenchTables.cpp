/*
 * Remembers the size of each table file written in a map that lasts as long as the process.
 */
#include "BenchTables.h"

#include "WorkingDirectory.h"

#include <map>

std::int64_t EnsureTableFile(const std::string& Name, const std::function<std::string()>& Make) {
    static std::map<std::string, std::int64_t> Written;
    // The name alone is the key: a different Make under a known Name is ignored.
    const auto Found = Written.find(Name);
    if (Found != Written.end()) return Found->second;
    const std::string Text = Make();
    WorkingDirectory::Write(Name, Text);
    return Written[Name] = static_cast<std::int64_t>(Text.size());
}
