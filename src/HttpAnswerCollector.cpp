#include "HttpAnswerCollector.h"

#include "GsoapAnswerRefusals.h"
#include "GsoapEngineSetup.h"

#include <stdsoap2.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace ServerClient
{
namespace
{

// The engine's notion of a blank, which it skips around values and before the first line.
bool isBlank(unsigned char byte) { return byte <= ' '; }

bool isLetter(unsigned char byte) { return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z'); }

int hexValue(unsigned char byte)
{
    if (byte >= '0' && byte <= '9')
        return byte - '0';
    if (byte >= 'a' && byte <= 'f')
        return byte - 'a' + 10;
    if (byte >= 'A' && byte <= 'F')
        return byte - 'A' + 10;
    return -1;
}

// A plain decimal number no larger than the answer bound; the engine would read "-5" as almost
// 2^64, "12abc" as 12 and an overflowing number as the largest it holds.
bool isAcceptableContentLength(std::string const& value)
{
    if (value.empty() || value.size() > 6 || value.find_first_not_of("0123456789") != std::string::npos)
        return false;
    return std::strtoull(value.c_str(), nullptr, 10) <= GsoapAnswerLimits::maxAnswerBytes;
}

// A value as the engine hands it on: without the blanks around it and the quotes that enclose it.
std::string headerValue(std::string const& line, std::size_t colon)
{
    std::size_t first = colon + 1;
    while (first < line.size() && isBlank(static_cast<unsigned char>(line[first])))
        ++first;
    std::size_t last = line.size();
    while (last > first && isBlank(static_cast<unsigned char>(line[last - 1])))
        --last;
    if (last - first >= 2 && line[first] == '"' && line[last - 1] == '"')
    {
        ++first;
        --last;
    }
    return line.substr(first, last - first);
}

// The status as the engine reads it: the number after the first space, ended by a blank.
unsigned statusOf(std::string const& line)
{
    std::size_t const space = line.find(' ');
    if (space == std::string::npos)
        return 0;
    char* end = nullptr;
    unsigned long const status = std::strtoul(line.c_str() + space, &end, 10);
    return isBlank(static_cast<unsigned char>(*end)) ? static_cast<unsigned>(status) : 0;
}

// The engine's own comparison of names and values, so that collector and engine agree on what
// a head says.
bool sameName(std::string const& name, char const* expected) { return soap_tag_cmp(name.c_str(), expected) == 0; }

} // namespace

void HttpAnswerCollector::reset()
{
    raw_.clear();
    presented_.clear();
    parsed_ = 0;
    state_ = State::Start;
    refusal_ = nullptr;
    status_ = 0;
    headerLines_ = 0;
    pendingHeader_.clear();
    pendingRaw_.clear();
    lengthLines_.clear();
    chunked_ = false;
    hasLength_ = false;
    bodyStart_ = 0;
    bodyLeft_ = 0;
    compressed_ = false;
}

std::size_t HttpAnswerCollector::room() const
{
    std::size_t const bound = GsoapAnswerLimits::maxAnswerBytes;
    return raw_.size() > bound ? 0 : bound + 1 - raw_.size();
}

void HttpAnswerCollector::takeReceived()
{
    parse();
    if (!done() && raw_.size() > GsoapAnswerLimits::maxAnswerBytes)
        refuse(kAnswerTooLarge);
}

void HttpAnswerCollector::end()
{
    if (done())
        return;
    // A head cut short reaches the engine as it came, which then fails on it.
    if (state_ == State::Start || state_ == State::StatusLine || state_ == State::HeaderLines)
    {
        presented_ += pendingRaw_;
        presented_.append(raw_, parsed_, std::string::npos);
    }
    state_ = State::Complete;
}

void HttpAnswerCollector::refuse(char const* reason)
{
    refusal_ = reason;
    state_ = State::Refused;
    presented_.clear();
}

// Only the answer's own bytes are parsed: what follows the bound is never part of it, and what
// follows a complete answer is not read.
void HttpAnswerCollector::parse()
{
    std::size_t const available = std::min(raw_.size(), std::size_t{GsoapAnswerLimits::maxAnswerBytes});
    for (;;)
    {
        State const state = state_;
        std::size_t const parsed = parsed_;
        switch (state_)
        {
        case State::Start: parseStart(available); break;
        case State::StatusLine:
        case State::HeaderLines: parseLine(available); break;
        case State::ChunkSize: parseChunkSize(available); break;
        case State::SizedBody:
        case State::BodyToTheEnd:
        case State::ChunkData: takeBody(available); break;
        case State::Complete:
        case State::Refused: return;
        }
        if (state_ == state && parsed_ == parsed)
            return;
    }
}

// The engine takes an answer that starts with a letter (after blanks) for an HTTP head; a
// message without one (an envelope, MIME or DIME, a gzip stream) is all body.
void HttpAnswerCollector::parseStart(std::size_t available)
{
    if (available == 0)
        return;
    if (static_cast<unsigned char>(raw_[0]) == 0x1F)
    {
        compressed_ = true;
        state_ = State::BodyToTheEnd;
        return;
    }
    std::size_t at = parsed_;
    while (at < available && isBlank(static_cast<unsigned char>(raw_[at])))
        ++at;
    if (at == available)
    {
        parsed_ = at;
        return;
    }
    if (!isLetter(static_cast<unsigned char>(raw_[at])))
    {
        parsed_ = 0;
        state_ = State::BodyToTheEnd;
        return;
    }
    presented_.assign(raw_, 0, at);
    parsed_ = at;
    state_ = State::StatusLine;
}

void HttpAnswerCollector::parseLine(std::size_t available)
{
    auto const* const start = raw_.data() + parsed_;
    auto const* const newline = static_cast<char const*>(std::memchr(start, '\n', available - parsed_));
    if (newline == nullptr)
    {
        // Room for the line's CR; a line still longer is refused before it ends.
        if (available - parsed_ > GsoapAnswerLimits::maxHeaderLineBytes + 1)
            refuse(kHeaderLineTooLong);
        return;
    }
    std::size_t const end = static_cast<std::size_t>(newline - raw_.data());
    std::size_t contentEnd = end;
    if (contentEnd > parsed_ && raw_[contentEnd - 1] == '\r')
        --contentEnd;
    if (contentEnd - parsed_ > GsoapAnswerLimits::maxHeaderLineBytes)
    {
        refuse(kHeaderLineTooLong);
        return;
    }
    std::string const content = raw_.substr(parsed_, contentEnd - parsed_);
    std::string const line = raw_.substr(parsed_, end + 1 - parsed_);
    parsed_ = end + 1;

    if (state_ == State::StatusLine)
    {
        status_ = statusOf(content);
        presented_ += line;
        state_ = State::HeaderLines;
        return;
    }
    if (content.empty())
    {
        applyPendingHeader();
        if (state_ == State::Refused)
            return;
        presented_ += line;
        endHead();
        return;
    }
    if (++headerLines_ > GsoapAnswerLimits::maxHeaderLines)
    {
        refuse(kTooManyHeaderLines);
        return;
    }
    bool const continues = (content[0] == ' ' || content[0] == '\t') && !pendingRaw_.empty();
    if (!continues)
        applyPendingHeader();
    if (state_ == State::Refused)
        return;
    pendingHeader_ += content;
    pendingRaw_ += line;
    if (pendingHeader_.size() > GsoapAnswerLimits::maxHeaderLineBytes)
    {
        refuse(kHeaderLineTooLong);
        return;
    }
}

// A header line is judged once the next line shows it does not go on.
void HttpAnswerCollector::applyPendingHeader()
{
    if (pendingRaw_.empty())
        return;
    std::string const header = std::move(pendingHeader_);
    std::string const line = std::move(pendingRaw_);
    pendingHeader_.clear();
    pendingRaw_.clear();
    std::size_t const colon = header.find(':');
    if (colon == std::string::npos)
    {
        presented_ += line;
        return;
    }
    std::string const name = header.substr(0, colon);
    std::string const value = headerValue(header, colon);
    // As for the engine, the last Transfer-Encoding decides; the engine itself never sees one,
    // since it reads the body de-chunked.
    if (sameName(name, "Transfer-Encoding"))
    {
        chunked_ = sameName(value, "chunked");
        return;
    }
    if (sameName(name, "Content-Length"))
    {
        if (!isAcceptableContentLength(value))
        {
            refuse(kBadContentLength);
            return;
        }
        hasLength_ = true;
        bodyLeft_ = std::strtoul(value.c_str(), nullptr, 10);
        lengthLines_.emplace_back(presented_.size(), line.size());
    }
    else if (sameName(name, "Content-Encoding"))
    {
        compressed_ = compressed_ || sameName(value, "gzip") || sameName(value, "deflate");
    }
    presented_ += line;
}

void HttpAnswerCollector::endHead()
{
    // The engine reads the next head after a 100 Continue with what it has learnt so far, but a
    // length of its own.
    if (status_ == 100)
    {
        hasLength_ = false;
        bodyLeft_ = 0;
        lengthLines_.clear();
        state_ = State::StatusLine;
        return;
    }
    // A chunked body's length is the chunks' alone: a Content-Length beside it means nothing.
    if (chunked_)
    {
        for (auto line = lengthLines_.rbegin(); line != lengthLines_.rend(); ++line)
            presented_.erase(line->first, line->second);
        bodyLeft_ = 0;
    }
    bodyStart_ = presented_.size();
    if (chunked_)
        state_ = State::ChunkSize;
    else if (hasLength_)
        state_ = bodyLeft_ == 0 ? State::Complete : State::SizedBody;
    else
        state_ = State::BodyToTheEnd;
}

// A size line as the engine reads it: anything before the first hex digit is passed over (the
// line end after the chunk before), the digits are the size, the rest of the line (extensions)
// is ignored. After the last chunk nothing more is read, trailers included, as by the engine.
void HttpAnswerCollector::parseChunkSize(std::size_t available)
{
    auto const* const start = raw_.data() + parsed_;
    auto const* const newline = static_cast<char const*>(std::memchr(start, '\n', available - parsed_));
    if (newline == nullptr)
        return;
    std::size_t const end = static_cast<std::size_t>(newline - raw_.data());
    std::size_t at = parsed_;
    while (at < end && hexValue(static_cast<unsigned char>(raw_[at])) < 0)
        ++at;
    parsed_ = end + 1;
    if (at == end)
        return; // no size on this line
    std::size_t size = 0;
    for (; at < end && hexValue(static_cast<unsigned char>(raw_[at])) >= 0; ++at)
    {
        size = size * 16 + static_cast<std::size_t>(hexValue(static_cast<unsigned char>(raw_[at])));
        if (size > GsoapAnswerLimits::maxAnswerBytes)
        {
            refuse(kAnswerTooLarge);
            return;
        }
    }
    if (size == 0)
    {
        state_ = State::Complete;
        return;
    }
    bodyLeft_ = size;
    state_ = State::ChunkData;
}

void HttpAnswerCollector::takeBody(std::size_t available)
{
    std::size_t taken = available - parsed_;
    if (state_ != State::BodyToTheEnd)
        taken = std::min(taken, bodyLeft_);
    presented_.append(raw_, parsed_, taken);
    parsed_ += taken;
    if (state_ == State::BodyToTheEnd)
        return;
    bodyLeft_ -= taken;
    if (bodyLeft_ == 0)
        state_ = state_ == State::ChunkData ? State::ChunkSize : State::Complete;
}

} // namespace ServerClient
