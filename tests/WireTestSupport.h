#pragma once

// Helpers for the wire tests: run a client operation with the engine writing to and reading
// from strings instead of a connection, read a body element back from written text, and
// look at the XML with an independent parser.

#include "ServerClientBlobClientProxy.h"

#include <pugixml.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace WireTest
{

// A proxy whose engine exchanges text with the test: with an empty endpoint and streams
// installed, the stock operation writes its envelope into `sent` and reads `answer`.
class StreamExchange
{
public:
    StreamExchange() : proxy_("") {}
    ~StreamExchange() { proxy_.destroy(); }
    StreamExchange(StreamExchange const&) = delete;
    StreamExchange& operator=(StreamExchange const&) = delete;

    ServerClientBlob::ClientProxy& proxy() { return proxy_; }
    soap* context() { return proxy_.soap; }

    int run(std::string const& answer, std::function<int(ServerClientBlob::ClientProxy&)> const& call)
    {
        std::ostringstream sent;
        std::istringstream input(answer);
        proxy_.soap->os = &sent;
        proxy_.soap->is = &input;
        int const result = call(proxy_);
        proxy_.soap->os = nullptr;
        proxy_.soap->is = nullptr;
        sent_ = sent.str();
        return result;
    }

    std::string const& sent() const { return sent_; }

private:
    ServerClientBlob::ClientProxy proxy_;
    std::string sent_;
};

// Reads one body element of a written envelope into a context of its own.
class BodyReader
{
public:
    BodyReader() = default;
    ~BodyReader() { proxy_.destroy(); }
    BodyReader(BodyReader const&) = delete;
    BodyReader& operator=(BodyReader const&) = delete;

    soap* context() { return proxy_.soap; }

    // The reader's result, or null; error() tells why.
    template <typename T>
    T* read(std::string const& envelope, std::function<T*(soap*)> const& reader)
    {
        std::istringstream input(envelope);
        soap* const engine = proxy_.soap;
        engine->is = &input;
        T* result = nullptr;
        if (soap_begin_recv(engine) == SOAP_OK && soap_envelope_begin_in(engine) == SOAP_OK &&
            soap_recv_header(engine) == SOAP_OK && soap_body_begin_in(engine) == SOAP_OK)
        {
            result = reader(engine);
            if (result != nullptr &&
                (soap_body_end_in(engine) != SOAP_OK || soap_envelope_end_in(engine) != SOAP_OK ||
                 soap_end_recv(engine) != SOAP_OK))
                result = nullptr;
        }
        engine->is = nullptr;
        return result;
    }

    int error() const { return proxy_.soap->error; }

private:
    ServerClientBlob::ClientProxy proxy_;
};

// An envelope as a .NET service writes it: its own prefixes, the body's namespaces declared
// where they are used.
inline std::string dotNetEnvelope(std::string const& body)
{
    return "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>" + body +
           "</s:Body></s:Envelope>";
}

// The namespace URI the engine's table gives a prefix.
inline std::string namespaceOf(soap const* engine, std::string const& prefix)
{
    for (Namespace const* row = engine->namespaces; row != nullptr && row->id != nullptr; ++row)
        if (prefix == row->id)
            return row->ns;
    ADD_FAILURE() << "no namespace row for " << prefix;
    return {};
}

inline std::string localName(pugi::xml_node const& node)
{
    std::string const name = node.name();
    auto const colon = name.find(':');
    return colon == std::string::npos ? name : name.substr(colon + 1);
}

// The namespace URI of an element or attribute name as XML scoping resolves it.
inline std::string resolvedNamespace(pugi::xml_node node, std::string const& qualifiedName)
{
    auto const colon = qualifiedName.find(':');
    std::string const attribute =
        colon == std::string::npos ? std::string("xmlns") : "xmlns:" + qualifiedName.substr(0, colon);
    for (; node; node = node.parent())
        if (pugi::xml_attribute const declaration = node.attribute(attribute.c_str()))
            return declaration.value();
    return {};
}

inline std::string resolvedNamespace(pugi::xml_node const& node) { return resolvedNamespace(node, node.name()); }

// "{namespace}local" of each child element, in document order.
inline std::vector<std::string> expandedChildNames(pugi::xml_node const& node)
{
    std::vector<std::string> names;
    for (pugi::xml_node const child : node.children())
        if (child.type() == pugi::node_element)
            names.push_back("{" + resolvedNamespace(child) + "}" + localName(child));
    return names;
}

// The first child element with the local name, whatever its prefix.
inline pugi::xml_node childByLocalName(pugi::xml_node const& node, std::string const& name)
{
    for (pugi::xml_node const child : node.children())
        if (child.type() == pugi::node_element && localName(child) == name)
            return child;
    return {};
}

// The element reached through local names from the document element, e.g. {"Body", "Authorize"}.
inline pugi::xml_node pathByLocalNames(pugi::xml_document const& document, std::vector<std::string> const& path)
{
    pugi::xml_node node = document.document_element();
    for (std::string const& name : path)
        node = childByLocalName(node, name);
    return node;
}

// The xsi:type of an element as "{namespace}local", or "" when it has none.
inline std::string expandedXsiType(pugi::xml_node const& node)
{
    for (pugi::xml_attribute const attribute : node.attributes())
    {
        std::string const name = attribute.name();
        auto const colon = name.find(':');
        if (colon == std::string::npos || name.substr(colon + 1) != "type" ||
            resolvedNamespace(node, name) != "http://www.w3.org/2001/XMLSchema-instance")
            continue;
        std::string const value = attribute.value();
        auto const valueColon = value.find(':');
        std::string const local = valueColon == std::string::npos ? value : value.substr(valueColon + 1);
        return "{" + resolvedNamespace(node, value) + "}" + local;
    }
    return {};
}

} // namespace WireTest
