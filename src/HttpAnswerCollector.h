#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace ServerClient
{

// One gateway answer, taken whole from the connection before the engine reads a byte of it, so
// that what the engine makes of it cannot depend on how the network cut it into pieces, and so
// that its head is judged before the engine acts on it. The answer's bounds
// (GsoapAnswerLimits) are checked as its bytes arrive:
//  - everything received counts against the answer bound: every head (a 100 Continue's too),
//    chunk sizes and extensions, the body as sent, compressed or not;
//  - every line of a head counts against the header-line bound, and none may be longer than
//    the line bound, whether or not it holds a name and a colon;
//  - a Content-Length must be a plain decimal number within the answer bound.
// The engine then reads the answer as presented(): the heads as they came, with any
// Transfer-Encoding line left out, and the body de-chunked, so that the engine always reads the
// body in one piece, as sent or compressed. The heads are read as the engine reads them: lines
// end with LF (a CR before it is dropped), a line that starts with a blank continues the one
// before, a line without a colon is skipped, names compare without regard to case.
class HttpAnswerCollector
{
public:
    // Forgets the answer before: a new one starts.
    void reset();

    // The most bytes the next read should ask for: one more than the bound still allows, so
    // that an answer past it is seen as such.
    std::size_t room() const;

    // Reads once from the connection straight into the answer: `read(buffer, size)` puts up to
    // `size` bytes there and gives how many, 0 when the connection has nothing more. Gives that
    // number; at 0 the answer ends as with end().
    template <typename Read>
    std::size_t readOnce(Read&& read)
    {
        std::size_t const before = raw_.size();
        raw_.resize(before + room());
        std::size_t const received = read(&raw_[before], raw_.size() - before);
        raw_.resize(before + received);
        if (received == 0)
            end();
        else
            takeReceived();
        return received;
    }

    // The connection has nothing more: what arrived is the answer, however much it lacks; the
    // engine will judge it.
    void end();

    // Whether nothing more needs to be read: the answer is complete, or refused.
    bool done() const { return state_ == State::Complete || state_ == State::Refused; }

    // Why the answer was refused, or null.
    char const* refusal() const { return refusal_; }

    // What the engine is to read; complete once done() and not refused. Its body may be
    // rewritten in place, keeping its length.
    std::string const& presented() const { return presented_; }
    std::string& presented() { return presented_; }

    // Where the body starts in presented().
    std::size_t bodyStart() const { return bodyStart_; }

    // Whether the body is compressed (by its Content-Encoding, or as a bare gzip stream), so that
    // its text can be seen only once the engine has inflated it.
    bool compressed() const { return compressed_; }

private:
    enum class State
    {
        Start,        // nothing but blanks yet
        StatusLine,
        HeaderLines,
        SizedBody,    // Content-Length bytes
        BodyToTheEnd, // until the connection ends
        ChunkSize,
        ChunkData,
        Complete,
        Refused,
    };

    void takeReceived();
    // Each step reads what it can of the answer's first `available` bytes.
    void parse();
    void parseStart(std::size_t available);
    void parseLine(std::size_t available);
    void parseChunkSize(std::size_t available);
    void takeBody(std::size_t available);
    void endHead();
    void applyPendingHeader();
    void refuse(char const* reason);

    std::string raw_;
    std::string presented_;
    std::size_t parsed_ = 0;
    State state_ = State::Start;
    char const* refusal_ = nullptr;

    // The head being read.
    unsigned status_ = 0;
    unsigned headerLines_ = 0;
    // A header line, with its continuation lines, waiting for the line after it.
    std::string pendingHeader_;
    std::string pendingRaw_;
    // Where the Content-Length lines of the head stand in presented(), should the body prove
    // chunked.
    std::vector<std::pair<std::size_t, std::size_t>> lengthLines_;
    bool chunked_ = false;
    bool hasLength_ = false;

    std::size_t bodyStart_ = 0;
    std::size_t bodyLeft_ = 0;
    bool compressed_ = false;
};

} // namespace ServerClient
