#include "BenchTables.h"

#include "WorkingDirectory.h"

#include <map>

std::int64_t EnsureTableFile(const std::string& Name, TableSpec Spec, std::int64_t Bytes, std::int64_t Rows) {
    static std::map<std::string, std::int64_t> Written;
    const auto Found = Written.find(Name);
    if (Found != Written.end()) return Found->second;
    const std::string Text = Rows > 0 ? TableOfRows(Spec, Rows) : TableOfBytes(Spec, Bytes);
    WorkingDirectory::Write(Name, Text);
    return Written[Name] = static_cast<std::int64_t>(Text.size());
}
