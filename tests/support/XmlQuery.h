#pragma once

#include <pugixml.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace loopback
{

// An element's expanded name: namespace URI and local name.
struct QualifiedName
{
    std::string namespaceUri;
    std::string localName;
    bool operator==(QualifiedName const& other) const
    {
        return namespaceUri == other.namespaceUri && localName == other.localName;
    }
};

// Reads a message with pugixml and answers questions by namespace URI and local name, the way
// a receiving service would see the message, whatever prefixes the sender chose. Namespace
// declarations are resolved by scope, so tests do not depend on the client's prefix table.
class XmlQuery
{
public:
    explicit XmlQuery(std::string const& xml);

    bool parsed() const { return parsed_; }
    std::string const& parseError() const { return parseError_; }
    pugi::xml_node root() const { return document_.document_element(); }

    // Every element with that expanded name, in document order.
    std::vector<pugi::xml_node> elements(std::string const& namespaceUri, std::string const& localName) const;
    std::size_t count(std::string const& namespaceUri, std::string const& localName) const;
    // The first such element, or an empty node.
    pugi::xml_node first(std::string const& namespaceUri, std::string const& localName) const;
    // Text content of the first such element; nullopt when there is none.
    std::optional<std::string> text(std::string const& namespaceUri, std::string const& localName) const;
    // Every element and attribute name (attributes other than xmlns declarations) in that namespace.
    std::size_t countInNamespace(std::string const& namespaceUri) const;

    static QualifiedName nameOf(pugi::xml_node const& element);
    // Element children only (no text, comments or processing instructions).
    static std::vector<pugi::xml_node> childElements(pugi::xml_node const& element);
    static std::vector<pugi::xml_node> childElements(pugi::xml_node const& element, std::string const& namespaceUri,
                                                     std::string const& localName);
    // Attribute by expanded name (an unprefixed attribute has no namespace).
    static std::optional<std::string> attribute(pugi::xml_node const& element, std::string const& namespaceUri,
                                                std::string const& localName);
    // Resolves a "prefix:name" value (e.g. of xsi:type) in the element's scope.
    static std::optional<QualifiedName> resolveValue(pugi::xml_node const& element, std::string const& qname);
    static std::optional<std::string> namespaceForPrefix(pugi::xml_node const& element, std::string const& prefix);

private:
    pugi::xml_document document_;
    bool parsed_ = false;
    std::string parseError_;
};

} // namespace loopback
