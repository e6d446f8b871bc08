#pragma once

// Helpers for the wire tests: run a client operation with the engine writing to and reading
// from strings instead of a connection, read a body element back from written text, and
// look at the XML with an independent parser.

#include "ServerClientBlobClientProxy.h"

#include <pugixml.hpp>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace WireTest
{

inline constexpr char kXsiNamespace[] = "http://www.w3.org/2001/XMLSchema-instance";

// A copy of the value in engine memory, as the request conversions fill optional members.
template <typename T>
T* engineValue(soap* engine, T const& value)
{
    T* const slot = static_cast<T*>(soap_malloc(engine, sizeof(T)));
    *slot = value;
    return slot;
}

inline std::string* engineText(soap* engine, std::string const& value)
{
    std::string* const copy = ServerClientBlob::soap_new_std__string(engine);
    *copy = value;
    return copy;
}

// An optional member as a value that compares with the expected one, nullopt when unset.
template <typename T>
std::optional<T> optionalOf(T const* value)
{
    return value ? std::optional<T>(*value) : std::nullopt;
}

// With SERVERCLIENT_FUZZ_SEED_DIR set, every answer a wire test gives the engine is also kept
// there, as a seed of the answer fuzzer.
inline void keepAsFuzzSeed(std::string const& answer)
{
    char const* const directory = std::getenv("SERVERCLIENT_FUZZ_SEED_DIR");
    if (directory == nullptr || *directory == '\0')
        return;
    std::ofstream(std::string(directory) + "/" + std::to_string(std::hash<std::string>{}(answer)) + ".xml",
                  std::ios::binary)
        << answer;
}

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
        keepAsFuzzSeed(answer);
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

// An envelope as a data-contract SOAP service writes it: its own prefixes, the body's namespaces declared
// where they are used.
inline std::string dataContractEnvelope(std::string const& body)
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

// Objects the context manages (wire objects and strings).
inline std::size_t managedObjectCount(soap const* engine)
{
    std::size_t count = 0;
    for (soap_clist const* object = engine->clist; object != nullptr; object = object->next)
        ++count;
    return count;
}

// Everything the context still holds: managed objects plus raw soap_malloc blocks.
inline std::size_t liveAllocationCount(soap const* engine)
{
    std::size_t count = managedObjectCount(engine);
    for (char* block = static_cast<char*>(engine->alist); block != nullptr; block = *reinterpret_cast<char**>(block))
        ++count;
    return count;
}

// Replaces each mark in the text by the namespace URI the engine's table gives its prefix.
inline std::string withNamespaces(std::string text, soap const* engine,
                                  std::vector<std::pair<std::string, std::string>> const& marks)
{
    for (auto const& [mark, prefix] : marks)
        for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark))
            text.replace(at, mark.size(), namespaceOf(engine, prefix));
    return text;
}

// The marks the wire tests write namespaces with: @S@ services, @M@ messaging, @A@ settlement,
// @R@ transaction summary, @T@ tokenization, @L@ remote storage and @G@ log agent.
inline std::string withNamespaces(std::string text, soap const* engine)
{
    return withNamespaces(std::move(text), engine,
                          {{"@S@", "Services"},
                           {"@M@", "MessagingEntryPoint"},
                           {"@A@", "SettlementEntryPoint"},
                           {"@R@", "ReportingTransactionSummaryMessages"},
                           {"@T@", "TokenizationEntryPoint"},
                           {"@L@", "LoggingRemoteStorageMessages"},
                           {"@G@", "LoggingLogAgent"}});
}

// Calls a stock operation with the request in its wrapper; the service answers with
// `answerBody`, its marks replaced, in such an envelope.
template <typename Call, typename Answer>
int callOperation(StreamExchange& exchange, int (ServerClientBlob::ClientProxy::*operation)(Call*, Answer&),
                  decltype(Call::request) request, Answer& answer, std::string const& answerBody)
{
    Call call;
    call.soap_default(exchange.context());
    call.request = request;
    return exchange.run(dataContractEnvelope(withNamespaces(answerBody, exchange.context())),
                        [&](ServerClientBlob::ClientProxy& proxy) { return (proxy.*operation)(&call, answer); });
}

// "{namespace}local" for a prefix of the engine's namespace table.
inline std::string expanded(soap const* engine, std::string const& prefix, std::string const& local)
{
    return "{" + namespaceOf(engine, prefix) + "}" + local;
}

// "{namespace}local" for "Prefix:local".
inline std::string expanded(soap const* engine, std::string const& qualifiedName)
{
    auto const colon = qualifiedName.find(':');
    return expanded(engine, qualifiedName.substr(0, colon), qualifiedName.substr(colon + 1));
}

inline std::vector<std::string> expandedNames(soap const* engine, std::string const& prefix,
                                              std::vector<std::string> const& locals)
{
    std::vector<std::string> names;
    for (auto const& local : locals)
        names.push_back(expanded(engine, prefix, local));
    return names;
}

inline std::vector<std::string> expandedNames(soap const* engine, std::vector<std::string> const& qualifiedNames)
{
    std::vector<std::string> names;
    for (auto const& name : qualifiedNames)
        names.push_back(expanded(engine, name));
    return names;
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

// "{namespace}local" of an element.
inline std::string expandedName(pugi::xml_node const& node)
{
    return "{" + resolvedNamespace(node) + "}" + localName(node);
}

// "{namespace}local" of each child element, in document order.
inline std::vector<std::string> expandedChildNames(pugi::xml_node const& node)
{
    std::vector<std::string> names;
    for (pugi::xml_node const child : node.children())
        if (child.type() == pugi::node_element)
            names.push_back(expandedName(child));
    return names;
}

// The child elements with that expanded name, in document order.
inline std::vector<pugi::xml_node> childrenNamed(pugi::xml_node const& node, std::string const& name)
{
    std::vector<pugi::xml_node> found;
    for (pugi::xml_node const child : node.children())
        if (child.type() == pugi::node_element && expandedName(child) == name)
            found.push_back(child);
    return found;
}

// The first child element with that expanded name, or an empty node.
inline pugi::xml_node childNamed(pugi::xml_node const& node, std::string const& name)
{
    for (pugi::xml_node const child : node.children())
        if (child.type() == pugi::node_element && expandedName(child) == name)
            return child;
    return {};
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

// Child elements by local name, in document order, as "Name=text" and "Name{...}" joined by
// commas, so that expected fragments read like the message.
inline std::string compact(pugi::xml_node const& node)
{
    std::string text;
    for (pugi::xml_node const child : node.children())
    {
        if (child.type() != pugi::node_element)
            continue;
        if (!text.empty())
            text += ",";
        text += localName(child);
        if (child.find_child([](pugi::xml_node const& n) { return n.type() == pugi::node_element; }))
            text += "{" + compact(child) + "}";
        else
            text += "=" + std::string(child.text().get());
    }
    return text;
}

// The local names of the child elements, in document order.
inline std::vector<std::string> childNames(pugi::xml_node const& node)
{
    std::vector<std::string> names;
    for (pugi::xml_node const child : node.children())
        if (child.type() == pugi::node_element)
            names.push_back(localName(child));
    return names;
}

// The xsi:type of an element as "{namespace}local", or "" when it has none.
inline std::string expandedXsiType(pugi::xml_node const& node)
{
    for (pugi::xml_attribute const attribute : node.attributes())
    {
        std::string const name = attribute.name();
        auto const colon = name.find(':');
        if (colon == std::string::npos || name.substr(colon + 1) != "type" ||
            resolvedNamespace(node, name) != kXsiNamespace)
            continue;
        std::string const value = attribute.value();
        auto const valueColon = value.find(':');
        std::string const local = valueColon == std::string::npos ? value : value.substr(valueColon + 1);
        return "{" + resolvedNamespace(node, value) + "}" + local;
    }
    return {};
}

// The value of the element's xsi attribute with that local name, whatever its prefix.
inline std::optional<std::string> xsiAttribute(pugi::xml_node const& node, char const* local)
{
    for (pugi::xml_attribute const attribute : node.attributes())
    {
        std::string const name = attribute.name();
        auto const colon = name.find(':');
        if (colon != std::string::npos && name.substr(colon + 1) == local &&
            resolvedNamespace(node, name) == kXsiNamespace)
            return std::string(attribute.value());
    }
    return std::nullopt;
}

// Elements at or below the node that carry xsi:nil.
inline std::size_t nilElementCount(pugi::xml_node const& node)
{
    std::size_t count = xsiAttribute(node, "nil") ? 1 : 0;
    for (pugi::xml_node const child : node.children())
        if (child.type() == pugi::node_element)
            count += nilElementCount(child);
    return count;
}

// The messaging members every answer carries, against what a case expects of them.
inline void expectBaseAnswer(ServerClientBlob::MessagingEntryPoint__BaseResponse const& result,
                             std::optional<std::string> const& reference, std::optional<int> errorCode,
                             std::optional<std::string> const& errorMessage, std::optional<double> responseTime,
                             std::string const& label)
{
    EXPECT_EQ(optionalOf(result.Reference), reference) << label;
    EXPECT_EQ(optionalOf(result.ErrorCode), errorCode) << label;
    EXPECT_EQ(optionalOf(result.ErrorMessage), errorMessage) << label;
    EXPECT_EQ(optionalOf(result.ResponseTime), responseTime) << label;
}

// A text given to a generated enumeration reader, the code it answers and the value it leaves.
struct EnumerationRead
{
    char const* text;
    int code;
    int value;
};

// Each read starts from `untouched`, so a refused text shows that the reader left the value alone.
template <typename E>
void expectEnumerationReads(soap* engine, int (*fromText)(soap*, char const*, E*), int untouched,
                            std::vector<EnumerationRead> const& reads)
{
    for (auto const& read : reads)
    {
        auto value = static_cast<E>(untouched);
        engine->error = SOAP_OK; // the number parser reports a failure left over from an earlier call
        EXPECT_EQ(fromText(engine, read.text, &value), read.code) << read.text;
        EXPECT_EQ(static_cast<int>(value), read.value) << read.text;
    }
}

// One request written by a stock operation and looked at afterwards; the service's answer is
// an empty response element.
class WrittenOperation
{
public:
    template <typename Call, typename Answer>
    ::testing::AssertionResult send(int (ServerClientBlob::ClientProxy::*operation)(char const*, char const*, Call*,
                                                                                     Answer&),
                                    Call* call, std::string const& operationName)
    {
        Answer answer;
        std::string const reply = dataContractEnvelope("<" + operationName + "Response xmlns=\"" +
                                                 namespaceOf(exchange_.context(), "Services") + "\"/>");
        int const code = exchange_.run(reply, [&](ServerClientBlob::ClientProxy& proxy) {
            return (proxy.*operation)(nullptr, nullptr, call, answer);
        });
        if (code != SOAP_OK)
            return ::testing::AssertionFailure() << "engine error " << code << "\n" << exchange_.sent();
        if (!document_.load_string(exchange_.sent().c_str()))
            return ::testing::AssertionFailure() << "unparsable\n" << exchange_.sent();
        request_ = pathByLocalNames(document_, {"Body", operationName, "request"});
        if (!request_)
            return ::testing::AssertionFailure() << "no request element\n" << exchange_.sent();
        return ::testing::AssertionSuccess();
    }

    pugi::xml_node request() const { return request_; }
    std::vector<std::string> elements() const { return childNames(request_); }
    // The compact form of the request's child with that local name, "" when it is absent.
    std::string element(std::string const& name) const
    {
        pugi::xml_node const child = childByLocalName(request_, name);
        if (!child)
            return {};
        pugi::xml_document copy;
        pugi::xml_node holder = copy.append_child("holder");
        holder.append_copy(child);
        return compact(holder);
    }
    std::string const& sent() const { return exchange_.sent(); }
    soap* context() { return exchange_.context(); }

private:
    StreamExchange exchange_;
    pugi::xml_document document_;
    pugi::xml_node request_;
};

} // namespace WireTest
