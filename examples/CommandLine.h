#pragma once

#include <charconv>
#include <stdexcept>
#include <string>
#include <system_error>

// How the demo programs read their options: NAME VALUE pairs in any order.

// Options a program cannot use; its main prints the text and exits with 2.
class UsageError : public std::invalid_argument
{
public:
    using std::invalid_argument::invalid_argument;
};

// The value that follows the option argv[at].
inline std::string optionValue(int argc, char** argv, int at)
{
    std::string const name = argv[at];
    // A value that is itself an option means this one's was left out.
    if (at + 1 >= argc || std::string(argv[at + 1]).rfind("--", 0) == 0)
        throw UsageError(name + " needs a value");
    return argv[at + 1];
}

inline int wholeNumber(std::string const& option, std::string const& text)
{
    int number = 0;
    char const* const end = text.data() + text.size();
    auto const [stop, error] = std::from_chars(text.data(), end, number);
    if (error == std::errc::result_out_of_range)
        throw UsageError(option + " is out of range: " + text);
    if (text.empty() || error != std::errc() || stop != end)
        throw UsageError(option + " takes a whole number, not \"" + text + "\"");
    return number;
}
