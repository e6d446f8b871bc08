#pragma once

// A request model converted into wire objects and written by the client proxy's own
// operation, exchanged as text. The XML is then looked at with pugixml in a compact
// "Name=text" / "Name{...}" form, so that expected fragments read like the message.

#include "WireTestSupport.h"

#include <pugixml.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace WireTest
{

// Child elements by local name, in document order; texts after "=", groups in braces.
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

inline std::vector<std::string> childNames(pugi::xml_node const& node)
{
    std::vector<std::string> names;
    for (pugi::xml_node const child : node.children())
        if (child.type() == pugi::node_element)
            names.push_back(localName(child));
    return names;
}

// One call of an operation whose request element is looked at after the engine wrote it.
// Operation gives the model and wire types, the model conversion, the proxy's operation and
// the operation's element names.
template <typename Operation>
class WrittenWireRequest
{
public:
    using Wire = typename Operation::Wire;

    // The model converted in the exchange's context, or null when the conversion gave none.
    Wire* convert(typename Operation::Model const& model)
    {
        wire_ = Operation::convert(model, exchange_.context());
        return wire_;
    }

    // Writes the converted request with the proxy's operation; the "answer" is an empty one.
    ::testing::AssertionResult send()
    {
        typename Operation::Answer answer;
        std::string const emptyAnswer = "<" + std::string(Operation::answerElement) + " xmlns=\"@S@\"/>";
        int const code = callOperation(exchange_, Operation::operation, wire_, answer, emptyAnswer);
        if (code != SOAP_OK)
            return ::testing::AssertionFailure() << "engine error " << code << "\n" << exchange_.sent();
        if (!document_.load_string(exchange_.sent().c_str()))
            return ::testing::AssertionFailure() << "unparsable\n" << exchange_.sent();
        request_ = pathByLocalNames(document_, {"Body", Operation::operationElement, "request"});
        if (!request_)
            return ::testing::AssertionFailure() << "no request element\n" << exchange_.sent();
        return ::testing::AssertionSuccess();
    }

    ::testing::AssertionResult convertAndSend(typename Operation::Model const& model)
    {
        if (convert(model) == nullptr)
            return ::testing::AssertionFailure() << "conversion gave no request";
        return send();
    }

    pugi::xml_node request() const { return request_; }
    std::vector<std::string> elements() const { return childNames(request_); }
    // "" when the element is absent.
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
    Wire* wire() const { return wire_; }

private:
    StreamExchange exchange_;
    Wire* wire_ = nullptr;
    pugi::xml_document document_;
    pugi::xml_node request_;
};

} // namespace WireTest
