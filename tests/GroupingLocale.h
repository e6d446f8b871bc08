#pragma once

#include <locale>

// A global locale that groups digits in threes and writes a decimal comma, as many terminal
// languages do; installed for the lifetime of the object.
class GroupingLocale
{
public:
    GroupingLocale() : previous_(std::locale::global(std::locale(std::locale::classic(), new Punct))) {}
    ~GroupingLocale() { std::locale::global(previous_); }
    GroupingLocale(GroupingLocale const&) = delete;
    GroupingLocale& operator=(GroupingLocale const&) = delete;

private:
    struct Punct : std::numpunct<char>
    {
        char do_thousands_sep() const override { return ','; }
        char do_decimal_point() const override { return ','; }
        std::string do_grouping() const override { return "\3"; }
    };
    std::locale previous_;
};
