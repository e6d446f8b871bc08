#include "GsoapEngineSetup.h"

#include "GsoapAnswerGuard.h"
#include "GsoapAttemptBounds.h"
#include "GsoapTlsSetup.h"

#include <GsoapDefaults.h>

#include <stdsoap2.h>

#include <openssl/ssl.h>

namespace ServerClient
{
namespace
{

char const kPromptClosePlugin[] = "ServerClient-prompt-close";

struct PromptClose
{
    int (*engineClose)(soap*);
};

// After a failed exchange the engine would send its TLS close and then wait up to five
// seconds for the peer's, which a stalled gateway never sends. A quiet shutdown marks both
// directions closed, so the engine's close returns at once. A good exchange still sends its
// close_notify first, but waits for nothing either.
int closeWithoutWaiting(soap* context)
{
    auto const* const plugin = static_cast<PromptClose const*>(soap_lookup_plugin(context, kPromptClosePlugin));
    if (context->ssl != nullptr)
    {
        if (context->error == SOAP_OK)
            SSL_shutdown(context->ssl);
        SSL_set_quiet_shutdown(context->ssl, 1);
    }
    return plugin->engineClose(context);
}

void deletePromptClose(soap*, soap_plugin* plugin)
{
    delete static_cast<PromptClose*>(plugin->data);
    plugin->data = nullptr;
}

// A copied context gets its own record, so each can be deleted on its own.
int copyPromptClose(soap*, soap_plugin* copy, soap_plugin* original)
{
    copy->data = new PromptClose(*static_cast<PromptClose const*>(original->data));
    return SOAP_OK;
}

int createPromptClose(soap* context, soap_plugin* plugin, void*)
{
    plugin->id = kPromptClosePlugin;
    plugin->data = new PromptClose{context->fclose};
    plugin->fcopy = copyPromptClose;
    plugin->fdelete = deletePromptClose;
    context->fclose = closeWithoutWaiting;
    return SOAP_OK;
}

// No operation answers with attachments. Left to itself the engine would buffer them, and for a
// DIME record it reserves the announced size (up to 4 GiB) before reading a byte of it; with a
// handler installed it hands each attachment over instead, and this one refuses it at once.
void* refuseDimeAttachment(soap* context, char const*, char const*, char const*)
{
    context->error = SOAP_DIME_ERROR;
    return nullptr;
}

void* refuseMimeAttachment(soap* context, void*, char const*, char const*, char const*, soap_mime_encoding)
{
    context->error = SOAP_MIME_ERROR;
    return nullptr;
}

void limitAnswers(soap* context)
{
    // The guard counts the answer itself and names the bound it refuses; the engine's own count
    // (of inflated bytes, where compressed) is left as a backstop past the guard's.
    context->recv_maxlength = 2 * GsoapAnswerLimits::maxAnswerBytes;
    context->maxlength = GsoapAnswerLimits::maxTextBytes;
    context->fdimewriteopen = refuseDimeAttachment;
    context->fmimewriteopen = refuseMimeAttachment;
    guardGsoapAnswers(context);
}

} // namespace

bool setUpGsoapEngine(soap* context, std::string const& endpointUrl, std::string const& ownerName)
{
    // Without this mode the engine reads text as Latin-1 and re-encodes it.
    soap_set_imode(context, SOAP_C_UTFSTRING);
    soap_set_omode(context, SOAP_C_UTFSTRING);
    boundGsoapAttempts(context);
    limitAnswers(context);
    if (soap_lookup_plugin(context, kPromptClosePlugin) == nullptr)
        soap_register_plugin(context, createPromptClose);
    bool const tlsReady = setUpTlsClient(context, endpointUrl, ownerName);
    gsoap::setGsoapDefaultTimeouts(context);
    return tlsReady;
}

} // namespace ServerClient
