#include "GsoapAnswerGuard.h"

#include "GsoapAnswerRefusals.h"
#include "GsoapEngineSetup.h"
#include "HttpAnswerCollector.h"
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

struct AnswerGuard
{
    // The engine's own receive hook, which the guard's calls on.
    std::size_t (*engineReceive)(soap*, char*, std::size_t);

    // The answer being read.
    HttpAnswerCollector answer;
    std::size_t served = 0;
    std::uint64_t inflatedBytes = 0;
    char const* refusal = nullptr;
    bool refusalTaken = false;
    bool started = false;
    bool finished = false;
    MalformedUtf8Marker marker;
};

AnswerGuard& guardOf(soap* context)
{
    return *static_cast<AnswerGuard*>(soap_lookup_plugin(context, kAnswerGuardPlugin));
}

int startAnswer(soap* context)
{
    AnswerGuard& guard = guardOf(context);
    guard.answer.reset();
    guard.served = 0;
    guard.inflatedBytes = 0;
    guard.refusal = nullptr;
    guard.refusalTaken = false;
    guard.started = true;
    guard.finished = false;
    guard.marker.reset();
    return SOAP_OK;
}

// The whole answer is read before the engine gets any of it; its text is marked then, unless
// it is compressed, when the engine's inflated pieces are marked as they come.
void collectAnswer(soap* context, AnswerGuard& guard)
{
    while (!guard.answer.done())
        guard.answer.readOnce([&](char* buffer, std::size_t size) { return guard.engineReceive(context, buffer, size); });
    if (guard.answer.refusal() != nullptr)
    {
        guard.refusal = guard.answer.refusal();
        return;
    }
    std::string& presented = guard.answer.presented();
    std::size_t const body = guard.answer.bodyStart();
    if (!guard.answer.compressed() && body < presented.size())
        guard.marker.markPiece(&presented[body], presented.size() - body);
}

// Nothing of a refused answer reaches the engine, which then finds the connection ended.
std::size_t receiveWholeAnswer(soap* context, char* buffer, std::size_t size)
{
    AnswerGuard& guard = guardOf(context);
    if (!guard.answer.done())
        collectAnswer(context, guard);
    if (guard.refusal != nullptr)
        return 0;
    std::string const& presented = guard.answer.presented();
    std::size_t const served = std::min(size, presented.size() - guard.served);
    std::memcpy(buffer, presented.data() + guard.served, served);
    guard.served += served;
    return served;
}

// The engine shows each piece it is about to parse. Pieces of an uncompressed answer are the
// bytes served above, already marked; those it has inflated are marked now. The whole answer
// having been handed over at once, an inflated body comes in one piece, unless it is larger
// than the bound.
int markInflatedText(soap* context, char const* piece, std::size_t size)
{
    if (context->zlib_in == SOAP_ZLIB_NONE)
        return SOAP_OK;
    AnswerGuard& guard = guardOf(context);
    guard.inflatedBytes += size;
    if (guard.inflatedBytes > GsoapAnswerLimits::maxAnswerBytes)
    {
        guard.refusal = kAnswerInflatesTooLarge;
        return SOAP_EOF;
    }
    // The piece lies in the engine's own buffer; the marks keep its length.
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
    AnswerGuard& guard = guardOf(context);
    guard.finished = true;
    if (guard.refusal != nullptr)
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
    auto fresh = std::make_unique<AnswerGuard>();
    fresh->engineReceive = static_cast<AnswerGuard const*>(original->data)->engineReceive;
    copy->data = fresh.release();
    return SOAP_OK;
}

int createAnswerGuard(soap* context, soap_plugin* plugin, void*)
{
    auto guard = std::make_unique<AnswerGuard>();
    guard->engineReceive = context->frecv;
    plugin->id = kAnswerGuardPlugin;
    plugin->data = guard.release();
    plugin->fcopy = copyAnswerGuard;
    plugin->fdelete = deleteAnswerGuard;
    context->frecv = receiveWholeAnswer;
    context->fprepareinitrecv = startAnswer;
    context->fpreparerecv = markInflatedText;
    context->fpreparefinalrecv = finishAnswer;
    return SOAP_OK;
}

} // namespace

void guardGsoapAnswers(soap* context)
{
    if (soap_lookup_plugin(context, kAnswerGuardPlugin) == nullptr)
        soap_register_plugin(context, createAnswerGuard);
}

int finishGsoapAnswer(soap* context, int code)
{
    if (code != SOAP_OK || context == nullptr || soap_lookup_plugin(context, kAnswerGuardPlugin) == nullptr)
        return code;
    AnswerGuard const& guard = guardOf(context);
    if (!guard.started || guard.finished)
        return code;
    // The engine took the answer without reading it to its end, as it does when the SOAP Body is
    // empty: the end is read now, with the checks and the repair that come with it (a gzip
    // checksum among them), and the connection closed as after any answer.
    int const finished = soap_end_recv(context);
    soap_closesock(context);
    return context->error = finished;
}

char const* takeGsoapAnswerRefusal(soap* context)
{
    if (context == nullptr || soap_lookup_plugin(context, kAnswerGuardPlugin) == nullptr)
        return nullptr;
    AnswerGuard& guard = guardOf(context);
    if (guard.refusalTaken)
        return nullptr;
    guard.refusalTaken = true;
    return guard.refusal;
}

} // namespace ServerClient
