/*
 * Finds elements and attributes in an XML document by namespace URI and local name, whatever
 * prefixes the sender chose. The constructor parses the text into a tree, and lookups walk it in
 * document order, resolving each prefix through the declarations in scope at that element. The
 * document-wide searches share one recursive walk, while the static helpers work from a node the
 * caller already holds. Returned nodes are handles into the tree, so they must not be used after
 * the query object is gone.
 */
#include "XmlQuery.h"

#include <cstring>

namespace loopback
{
namespace
{
// "a:Reference" gives "a" and "Reference"; a name without a colon gets an empty prefix.
std::pair<std::string, std::string> splitName(char const* name)
{
    std::string const text(name);
    auto const colon = text.find(':');
    if (colon == std::string::npos)
        return {"", text};
    return {text.substr(0, colon), text.substr(colon + 1)};
}

// The colon is part of the second comparison so that an ordinary attribute whose name merely
// begins with xmlns is not taken for a declaration.
bool isNamespaceDeclaration(char const* name)
{
    return std::strcmp(name, "xmlns") == 0 || std::strncmp(name, "xmlns:", 6) == 0;
}

// Visits a parent before its children and siblings in order, which is what makes the first match
// the first in the document. The starting node itself is not visited.
template <typename Visit>
void forEachElement(pugi::xml_node const& node, Visit const& visit)
{
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
    {
        if (child.type() != pugi::node_element)
            continue;
        visit(child);
        forEachElement(child, visit);
    }
}
} // namespace

XmlQuery::XmlQuery(std::string const& xml)
{
    // load_buffer copies the text, so the caller's string need not outlive this object.
    pugi::xml_parse_result const result = document_.load_buffer(xml.data(), xml.size(), pugi::parse_default);
    parsed_ = static_cast<bool>(result);
    if (!parsed_)
        parseError_ = result.description();
}

// Returns the URI bound to a prefix at this element. The empty prefix stands for the default
// namespace.
std::optional<std::string> XmlQuery::namespaceForPrefix(pugi::xml_node const& element, std::string const& prefix)
{
    // XML binds this prefix by definition, so documents may use it without declaring it.
    if (prefix == "xml")
        return std::string("http://www.w3.org/XML/1998/namespace");
    std::string const declaration = prefix.empty() ? "xmlns" : "xmlns:" + prefix;
    for (pugi::xml_node scope = element; scope; scope = scope.parent())
    {
        if (scope.type() != pugi::node_element)
            continue;
        // Searching from the element outwards makes the nearest declaration win. An inner xmlns=""
        // yields an empty URI, which cancels an outer default namespace.
        if (pugi::xml_attribute const attr = scope.attribute(declaration.c_str()))
            return std::string(attr.value());
    }
    // No default declaration is legal and means no namespace, whereas an unknown prefix is an
    // error and gives no value.
    if (prefix.empty())
        return std::string();
    return std::nullopt;
}

QualifiedName XmlQuery::nameOf(pugi::xml_node const& element)
{
    auto const [prefix, local] = splitName(element.name());
    // An undeclared prefix cannot match any real namespace; keep it visible for diagnostics.
    return {namespaceForPrefix(element, prefix).value_or("undeclared-prefix:" + prefix), local};
}

std::vector<pugi::xml_node> XmlQuery::elements(std::string const& namespaceUri, std::string const& localName) const
{
    QualifiedName const wanted{namespaceUri, localName};
    std::vector<pugi::xml_node> found;
    forEachElement(document_, [&](pugi::xml_node const& element) {
        if (nameOf(element) == wanted)
            found.push_back(element);
    });
    return found;
}

std::size_t XmlQuery::count(std::string const& namespaceUri, std::string const& localName) const
{
    return elements(namespaceUri, localName).size();
}

pugi::xml_node XmlQuery::first(std::string const& namespaceUri, std::string const& localName) const
{
    auto const found = elements(namespaceUri, localName);
    // A null node stands for no match; text() turns it into no value.
    return found.empty() ? pugi::xml_node() : found.front();
}

std::optional<std::string> XmlQuery::text(std::string const& namespaceUri, std::string const& localName) const
{
    pugi::xml_node const element = first(namespaceUri, localName);
    if (!element)
        return std::nullopt;
    // An element that is present but empty, such as a nil one, gives an empty string, so callers
    // can tell it from an absent element.
    return std::string(element.text().get());
}

// Counts element and attribute names that belong to the namespace. With a bound to it, <a:X
// a:k="1" m="2"/> counts 2: the element and a:k.
std::size_t XmlQuery::countInNamespace(std::string const& namespaceUri) const
{
    std::size_t total = 0;
    forEachElement(document_, [&](pugi::xml_node const& element) {
        if (nameOf(element).namespaceUri == namespaceUri)
            ++total;
        for (pugi::xml_attribute attr = element.first_attribute(); attr; attr = attr.next_attribute())
        {
            // A declaration holds the URI as its value and is not itself a name in that namespace.
            if (isNamespaceDeclaration(attr.name()))
                continue;
            auto const [prefix, local] = splitName(attr.name());
            // The default namespace does not apply to attributes, so one without a prefix belongs
            // to no namespace and is passed over.
            if (!prefix.empty() && namespaceForPrefix(element, prefix) == namespaceUri)
                ++total;
        }
    });
    return total;
}

std::vector<pugi::xml_node> XmlQuery::childElements(pugi::xml_node const& element)
{
    std::vector<pugi::xml_node> children;
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling())
    {
        if (child.type() == pugi::node_element)
            children.push_back(child);
    }
    return children;
}

std::vector<pugi::xml_node> XmlQuery::childElements(pugi::xml_node const& element, std::string const& namespaceUri,
                                                    std::string const& localName)
{
    QualifiedName const wanted{namespaceUri, localName};
    std::vector<pugi::xml_node> children;
    for (pugi::xml_node const& child : childElements(element))
    {
        if (nameOf(child) == wanted)
            children.push_back(child);
    }
    return children;
}

std::optional<std::string> XmlQuery::attribute(pugi::xml_node const& element, std::string const& namespaceUri,
                                               std::string const& localName)
{
    for (pugi::xml_attribute attr = element.first_attribute(); attr; attr = attr.next_attribute())
    {
        if (isNamespaceDeclaration(attr.name()))
            continue;
        auto const [prefix, local] = splitName(attr.name());
        if (local != localName)
            continue;
        // An attribute without a prefix has an empty URI even under a default namespace, so
        // callers look it up with an empty namespaceUri.
        std::string const uri = prefix.empty() ? std::string() : namespaceForPrefix(element, prefix).value_or("");
        if (uri == namespaceUri)
            return std::string(attr.value());
    }
    return std::nullopt;
}

// Resolves a qualified name held in a value, such as the "b:SettlementResponse" of an xsi:type.
// Unlike an attribute name, a value without a prefix takes the default namespace in scope at the
// element.
std::optional<QualifiedName> XmlQuery::resolveValue(pugi::xml_node const& element, std::string const& qname)
{
    auto const [prefix, local] = splitName(qname.c_str());
    auto const uri = namespaceForPrefix(element, prefix);
    if (!uri)
        return std::nullopt;
    return QualifiedName{*uri, local};
}

} // namespace loopback
