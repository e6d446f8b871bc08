#pragma once

// Drives a bare engine context over HTTP(S) without any generated bindings, so the transport
// and TLS behaviour can be shown on its own. Header-only on purpose: the loopback_gateway
// library stays free of the engine, and every includer already builds with the engine's flags.

#include <stdsoap2.h>

#include <memory>
#include <string>

// The runtime's DOM reader; generated headers declare it too, but this helper needs none of them.
SOAP_FMAC1 struct soap_dom_element* SOAP_FMAC2 soap_in_xsd__anyType(struct soap*, char const*,
                                                                  struct soap_dom_element*, char const*);

namespace loopback
{

struct EngineContextDeleter
{
    void operator()(soap* context) const
    {
        soap_destroy(context);
        soap_end(context);
        soap_free(context);
    }
};
using EngineContext = std::unique_ptr<soap, EngineContextDeleter>;

inline EngineContext makeEngineContext(int outputMode = SOAP_IO_DEFAULT)
{
    return EngineContext(soap_new2(SOAP_IO_DEFAULT, outputMode));
}

struct RawExchangeResult
{
    int code = SOAP_OK;        // the engine's error code, 0 after a complete exchange
    std::string bodyElement;   // local name (with prefix, as sent) of the first element in the reply's Body
};

// POSTs the body with the given SOAP action and reads the whole reply as XML with the engine's
// own parser, the way generated proxy code sequences the engine: length counting (unless the
// context sends chunked), connect, send, receive, close. A reply cut short is an XML error.
inline RawExchangeResult postRaw(soap* context, std::string const& url, std::string const& action,
                                 std::string const& body)
{
    RawExchangeResult result;
    auto const failed = [&] {
        int const error = context->error;
        soap_closesock(context);
        result.code = error != SOAP_OK ? error : SOAP_EOF;
        return result;
    };
    soap_begin(context);
    context->http_content = "text/xml; charset=utf-8";
    if (soap_begin_count(context) != SOAP_OK)
        return failed();
    if ((context->mode & SOAP_IO_LENGTH) && soap_send(context, body.c_str()) != SOAP_OK)
        return failed();
    if (soap_end_count(context) != SOAP_OK || soap_connect(context, url.c_str(), action.c_str()) != SOAP_OK ||
        soap_send(context, body.c_str()) != SOAP_OK || soap_end_send(context) != SOAP_OK)
        return failed();
    soap_dom_element envelope;
    if (soap_begin_recv(context) != SOAP_OK || !soap_in_xsd__anyType(context, nullptr, &envelope, nullptr) ||
        soap_end_recv(context) != SOAP_OK)
        return failed();
    soap_dom_element const* const bodyElement = envelope.elts;
    if (bodyElement && bodyElement->elts && bodyElement->elts->name)
        result.bodyElement = bodyElement->elts->name;
    result.code = soap_closesock(context);
    return result;
}

} // namespace loopback
