#include "GsoapAnswerGuard.h"

#include "GsoapEngineSetup.h"
#include "Utf8Repair.h"

#include "ServerClientBlobH.h"

#include <stdsoap2.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

namespace ServerClient
{
namespace
{

char const kAnswerGuardPlugin[] = "ServerClient-answer-guard";

char const kAnswerTooLarge[] = "the answer is larger than 65536 bytes";
char const kHeaderLineTooLong[] = "a header line of the answer is longer than 4096 bytes";
char const kTooManyHeaderLines[] = "the answer has more than 64 header lines";
char const kBadContentLength[] = "the answer's Content-Length is not a number of at most 65536 bytes";

static_assert(GsoapAnswerLimits::maxAnswerBytes == 65536 && GsoapAnswerLimits::maxHeaderLineBytes == 4096 &&
                  GsoapAnswerLimits::maxHeaderLines == 64,
              "the refusal texts name the bounds");

// Where the answer being read stands.
enum class Reading
{
    Start,  // nothing of it seen yet
    Header, // the HTTP head, which the engine parses itself
    Body,   // the message, as the engine has framed it: de-chunked and inflated
};

struct AnswerGuard
{
    // The engine's own hooks, which the guard's call on.
    std::size_t (*engineReceive)(soap*, char*, std::size_t);
    int (*engineParse)(soap*);
    int (*engineParseHeader)(soap*, char const*, char const*);

    // The answer being read.
    std::uint64_t receivedBytes = 0;
    unsigned headerLines = 0;
    char const* refusal = nullptr;
    Reading reading = Reading::Start;
    MalformedUtf8Marker marker;
};

AnswerGuard& guardOf(soap* context)
{
    return *static_cast<AnswerGuard*>(soap_lookup_plugin(context, kAnswerGuardPlugin));
}

int refuse(soap* context, char const* reason, int code)
{
    AnswerGuard& guard = guardOf(context);
    if (guard.refusal == nullptr)
        guard.refusal = reason;
    return context->error = code;
}

int startAnswer(soap* context)
{
    AnswerGuard& guard = guardOf(context);
    guard.receivedBytes = 0;
    guard.headerLines = 0;
    guard.refusal = nullptr;
    guard.reading = Reading::Start;
    guard.marker.reset();
    return SOAP_OK;
}

// Asks the connection for one byte more than the bound still allows, so that an answer past it
// is seen as such; nothing more is read once an answer is refused.
std::size_t receiveCounted(soap* context, char* buffer, std::size_t size)
{
    AnswerGuard& guard = guardOf(context);
    if (guard.refusal != nullptr)
        return 0;
    std::uint64_t const allowed = GsoapAnswerLimits::maxAnswerBytes - guard.receivedBytes;
    std::size_t const asked = static_cast<std::size_t>(std::min<std::uint64_t>(size, allowed + 1));
    std::size_t const received = guard.engineReceive(context, buffer, asked);
    if (received > allowed)
    {
        refuse(context, kAnswerTooLarge, SOAP_EOF);
        return 0;
    }
    guard.receivedBytes += received;
    return received;
}

int parseHead(soap* context)
{
    AnswerGuard& guard = guardOf(context);
    guard.reading = Reading::Header;
    int const code = guard.engineParse(context);
    guard.reading = Reading::Body;
    if (guard.refusal != nullptr && code == SOAP_OK)
        return context->error = SOAP_HDR;
    return code;
}

// A plain decimal number no larger than the answer bound; the engine would read "-5" as almost
// 2^64, "12abc" as 12 and an overflowing number as the largest it holds.
bool isAcceptableContentLength(char const* value)
{
    std::size_t const digits = std::strlen(value);
    if (digits == 0 || digits > 6 || std::strspn(value, "0123456789") != digits)
        return false;
    return std::strtoull(value, nullptr, 10) <= GsoapAnswerLimits::maxAnswerBytes;
}

int parseHeaderLine(soap* context, char const* key, char const* value)
{
    AnswerGuard& guard = guardOf(context);
    if (++guard.headerLines > GsoapAnswerLimits::maxHeaderLines)
        return refuse(context, kTooManyHeaderLines, SOAP_HDR);
    if (std::strlen(key) + std::strlen(value) > GsoapAnswerLimits::maxHeaderLineBytes)
        return refuse(context, kHeaderLineTooLong, SOAP_HDR);
    // The engine's own comparison, so the guard and the engine agree on which line this is.
    if (soap_tag_cmp(key, "Content-Length") == 0 && !isAcceptableContentLength(value))
        return refuse(context, kBadContentLength, SOAP_HDR);
    return guard.engineParseHeader(context, key, value);
}

// The engine shows each piece it has read before it parses it. The first piece of an answer with
// an HTTP head is the raw head; the engine shows its message part again, framed, once the head is
// parsed. An answer that starts with its message (after blanks, or a byte order mark) has no head.
bool startsWithMessage(char const* piece, std::size_t size)
{
    std::size_t at = 0;
    while (at < size && static_cast<unsigned char>(piece[at]) <= ' ')
        ++at;
    return at < size && (piece[at] == '<' || static_cast<unsigned char>(piece[at]) == 0xEF);
}

int markMalformedText(soap* context, char const* piece, std::size_t size)
{
    AnswerGuard& guard = guardOf(context);
    if (guard.reading == Reading::Start)
        guard.reading = startsWithMessage(piece, size) ? Reading::Body : Reading::Header;
    // The piece lies in the engine's own buffer, which it is about to parse; the marks keep its
    // length.
    if (guard.reading == Reading::Body)
        guard.marker.markPiece(const_cast<char*>(piece), size);
    return SOAP_OK;
}

bool isText(int type) { return type == SOAP_TYPE_ServerClientBlob_std__string || type == SOAP_TYPE_ServerClientBlob_xsd__decimal; }

// Every text of the answer is a std::string the engine created and keeps in its list of objects.
void repairTexts(soap* context)
{
    for (soap_clist const* object = context->clist; object != nullptr; object = object->next)
    {
        if (!isText(object->type) || object->ptr == nullptr)
            continue;
        auto* const texts = static_cast<std::string*>(object->ptr);
        int const count = object->size < 0 ? 1 : object->size;
        for (int i = 0; i < count; ++i)
            if (needsUtf8Repair(texts[i]))
                texts[i] = wellFormedUtf8(texts[i]);
    }
}

int finishAnswer(soap* context)
{
    if (guardOf(context).refusal != nullptr)
        return SOAP_LENGTH;
    repairTexts(context);
    return SOAP_OK;
}

void deleteAnswerGuard(soap*, soap_plugin* plugin)
{
    std::unique_ptr<AnswerGuard>(static_cast<AnswerGuard*>(plugin->data));
    plugin->data = nullptr;
}

// A copied context reads answers of its own.
int copyAnswerGuard(soap*, soap_plugin* copy, soap_plugin* original)
{
    auto const* const guard = static_cast<AnswerGuard const*>(original->data);
    auto fresh = std::make_unique<AnswerGuard>();
    fresh->engineReceive = guard->engineReceive;
    fresh->engineParse = guard->engineParse;
    fresh->engineParseHeader = guard->engineParseHeader;
    copy->data = fresh.release();
    return SOAP_OK;
}

int createAnswerGuard(soap* context, soap_plugin* plugin, void*)
{
    auto guard = std::make_unique<AnswerGuard>();
    guard->engineReceive = context->frecv;
    guard->engineParse = context->fparse;
    guard->engineParseHeader = context->fparsehdr;
    plugin->id = kAnswerGuardPlugin;
    plugin->data = guard.release();
    plugin->fcopy = copyAnswerGuard;
    plugin->fdelete = deleteAnswerGuard;
    context->frecv = receiveCounted;
    context->fparse = parseHead;
    context->fparsehdr = parseHeaderLine;
    context->fprepareinitrecv = startAnswer;
    context->fpreparerecv = markMalformedText;
    context->fpreparefinalrecv = finishAnswer;
    return SOAP_OK;
}

} // namespace

void guardGsoapAnswers(soap* context)
{
    if (soap_lookup_plugin(context, kAnswerGuardPlugin) == nullptr)
        soap_register_plugin(context, createAnswerGuard);
}

char const* takeGsoapAnswerRefusal(soap* context)
{
    if (context == nullptr || soap_lookup_plugin(context, kAnswerGuardPlugin) == nullptr)
        return nullptr;
    AnswerGuard& guard = guardOf(context);
    char const* const reason = guard.refusal;
    guard.refusal = nullptr;
    return reason;
}

} // namespace ServerClient
