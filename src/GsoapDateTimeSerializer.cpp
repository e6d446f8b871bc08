// The serializer of the wire's xsd__dateTime (a time_t), which the interface header leaves to
// the library. Writing is the engine's own: the instant in UTC. Reading differs from the
// engine's in two ways only:
// - a text without a zone designator is read as UTC, as the service means it (a data-contract service
//   writes an unspecified time that way); the engine would take the terminal's local time;
// - a text whose year no host time can hold (before 1400, after 9999) is not handed to the
//   engine, whose calendar arithmetic overflows on huge years; it is stored as seconds the
//   answer conversion turns into not-a-date-time, and the answer is read on.
// The shape of the text is checked first with every number bounded in length; the engine then
// does the calendar work on the text as it is (or with "Z" added).

#include "WireTime.h"

#include "ServerClientBlobH.h"

#include <cctype>
#include <cstddef>
#include <string>
#include <string_view>

namespace
{

enum class DateTimeText
{
    Malformed,
    OutsideHostYears,
    Zoned,
    Unzoned
};

// Walks a text the way the engine's reader does: a date (YYYY-MM-DD, or YYYYMMDD when not
// strict), an optional time after 'T' (or 't' or ' ' when not strict) as hh:mm:ss (or hhmmss),
// an optional fraction, then the zone designator: none, 'Z', or an offset (+hh:mm, or +hhmm
// and +hh as the engine takes them).
class DateTimeScanner
{
public:
    DateTimeScanner(std::string_view text, bool strict) : text_(text), strict_(strict) {}

    DateTimeText classify()
    {
        // A year before the common era.
        bool const signedYear = eat('-');
        std::size_t const yearStart = at_;
        std::size_t const yearDigits = digits(std::string_view::npos);
        long year = 0;
        if (peek() == '-')
        {
            if (yearDigits == 0 || !scanMonthAndDay())
                return DateTimeText::Malformed;
            // More than four digits is a year past 9999 (XML Schema allows no leading zeros).
            if (!signedYear)
                year = yearDigits > 4 ? 10000 : number(yearStart, yearDigits);
        }
        else if (!strict_ && !signedYear && yearDigits == 8)
            year = number(yearStart, 4);
        else
            return DateTimeText::Malformed;

        if (!scanTime())
            return DateTimeText::Malformed;
        skipFraction();
        if (!strict_ && peek() == ' ')
            ++at_;
        DateTimeText const zone = scanZone();
        if (zone == DateTimeText::Malformed)
            return zone;
        return ServerClient::hostHoldsYear(year) ? zone : DateTimeText::OutsideHostYears;
    }

private:
    char peek() const { return at_ < text_.size() ? text_[at_] : '\0'; }

    bool eat(char const c)
    {
        if (peek() != c)
            return false;
        ++at_;
        return true;
    }

    // Consumes up to `most` digits (npos: all) and says how many.
    std::size_t digits(std::size_t const most)
    {
        std::size_t count = 0;
        while (count < most && std::isdigit(static_cast<unsigned char>(peek())))
        {
            ++at_;
            ++count;
        }
        return count;
    }

    bool field(std::size_t const most) { return digits(most) > 0 && !std::isdigit(static_cast<unsigned char>(peek())); }

    long number(std::size_t const start, std::size_t const length) const
    {
        return std::stol(std::string(text_.substr(start, length)));
    }

    bool scanMonthAndDay() { return eat('-') && field(2) && eat('-') && field(2); }

    bool scanTime()
    {
        char const separator = peek();
        if (!(separator == 'T' || (!strict_ && (separator == 't' || separator == ' '))))
            return true;
        ++at_;
        std::size_t const start = at_;
        if (field(2) && eat(':'))
            return field(2) && eat(':') && field(2);
        at_ = start;
        return !strict_ && digits(6) == 6 && !std::isdigit(static_cast<unsigned char>(peek()));
    }

    // The engine reads no number from the fraction, so its length is free.
    void skipFraction()
    {
        if (eat('.'))
            digits(std::string_view::npos);
    }

    DateTimeText scanZone()
    {
        if (at_ == text_.size())
            return DateTimeText::Unzoned;
        if (eat('Z'))
            return atEnd();
        if (!eat('+') && !eat('-'))
            return DateTimeText::Malformed;
        std::size_t const start = at_;
        if (field(2) && eat(':'))
            return field(2) ? atEnd() : DateTimeText::Malformed;
        at_ = start;
        return field(4) ? atEnd() : DateTimeText::Malformed;
    }

    DateTimeText atEnd() const { return at_ == text_.size() ? DateTimeText::Zoned : DateTimeText::Malformed; }

    std::string_view const text_;
    bool const strict_;
    std::size_t at_ = 0;
};

} // namespace

// Only the library's own generated code calls these; hidden, so that a host with gSOAP
// bindings of its own (and a custom xsd__dateTime of another type) cannot take their place.
#pragma GCC visibility push(hidden)

void soap_default_xsd__dateTime(struct soap*, time_t* value) { *value = 0; }

const char* soap_xsd__dateTime2s(struct soap* soap, time_t const value) { return soap_dateTime2s(soap, value); }

int soap_out_xsd__dateTime(struct soap* soap, const char* tag, int id, const time_t* value, const char* type)
{
    return soap_outdateTime(soap, tag, id, value, type, SOAP_TYPE_xsd__dateTime);
}

int soap_s2xsd__dateTime(struct soap* soap, const char* text, time_t* value)
{
    if (text == nullptr || *text == '\0')
        return soap_s2dateTime(soap, text, value);
    std::string_view const view(text);
    switch (DateTimeScanner(view, (soap->mode & SOAP_XML_STRICT) != 0).classify())
    {
    case DateTimeText::Malformed:
        return soap->error = SOAP_TYPE;
    case DateTimeText::OutsideHostYears:
        *value = ServerClient::unrepresentableWireSeconds();
        return SOAP_OK;
    case DateTimeText::Zoned:
        return soap_s2dateTime(soap, text, value);
    case DateTimeText::Unzoned:
        break;
    }
    std::string const utc = std::string(view) + "Z";
    return soap_s2dateTime(soap, utc.c_str(), value);
}

time_t* soap_in_xsd__dateTime(struct soap* soap, const char* tag, time_t* value, const char* type)
{
    if (soap_element_begin_in(soap, tag, 0, nullptr))
        return nullptr;
    if (*soap->type && soap_match_tag(soap, soap->type, type) && soap_match_tag(soap, soap->type, ":dateTime"))
    {
        soap->error = SOAP_TYPE;
        return nullptr;
    }
    value = static_cast<time_t*>(soap_id_enter(soap, soap->id, value, SOAP_TYPE_xsd__dateTime, sizeof(time_t),
                                               nullptr, nullptr, nullptr, nullptr));
    if (value == nullptr)
        return nullptr;
    if (*soap->href != '#')
    {
        int const error = soap_s2xsd__dateTime(soap, soap_value(soap), value);
        if ((soap->body && soap_element_end_in(soap, tag)) || error)
            return nullptr;
    }
    else
    {
        value = static_cast<time_t*>(soap_id_forward(soap, soap->href, value, 0, SOAP_TYPE_xsd__dateTime,
                                                     SOAP_TYPE_xsd__dateTime, sizeof(time_t), 0, nullptr, nullptr));
        if (soap->body && soap_element_end_in(soap, tag))
            return nullptr;
    }
    return value;
}

#pragma GCC visibility pop
