#pragma once
#include <charconv>
#include <string>

#include <gtest/gtest.h>

// Compares a value with a number written in a design of reference, to exactly the
// digits written there: "11.22497" checks five decimals.
inline ::testing::AssertionResult hasDigits(double value, const std::string& expected) {
    const auto point = expected.find('.');
    const int decimals =
        point == std::string::npos ? 0 : static_cast<int>(expected.size() - point - 1);
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    const std::string got(buf, res.ptr);
    if (got == expected)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << got << " expected " << expected;
}
