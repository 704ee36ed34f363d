#pragma once

#include "LinePrefix.h"

#include <string>

// A line prefix compared as Windows compares text without regard to case:
// both lower cased by the invariant locale's rule.
class WideLinePrefix final : public LinePrefix {
public:
    explicit WideLinePrefix(const std::wstring& Text);

private:
    bool TextStartsWith(std::string_view Line) const override;

    std::wstring FLower;
};
