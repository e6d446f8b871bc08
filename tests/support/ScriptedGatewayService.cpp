/*
 * Routes requests to operation handlers by SOAP action and writes the answer envelopes as text.
 * The envelope function takes the shared members from the base answer and puts the caller's own
 * members after them; text members go through one helper that escapes them or marks them nil.
 */
#include "ScriptedGatewayService.h"

#include <sstream>

namespace loopback
{

std::function<GatewayReply(RecordedRequest const&)>
routeByOperation(std::map<std::string, std::function<GatewayReply(RecordedRequest const&)>> operations)
{
    return [operations = std::move(operations)](RecordedRequest const& request) {
        // A request without the header is routed as if its action were empty.
        auto const found = operations.find(operationOf(request.soapAction().value_or("")));
        if (found == operations.end())
            return GatewayReply::html(404, "no such operation");
        return found->second(request);
    };
}

std::string textElement(std::string const& name, std::string const& value)
{
    // The i prefix must be declared by an enclosing element, as the Result element does.
    if (value.empty())
        return '<' + name + " i:nil=\"true\"/>";
    return '<' + name + '>' + escapeXml(value) + "</" + name + '>';
}

std::string dataContractAnswerEnvelope(std::string const& operation, std::string const& resultType,
                                 std::vector<std::pair<std::string, std::string>> const& prefixes,
                                 BaseAnswer const& base, std::string const& ownMembers,
                                 GatewayNamespaces const& namespaces)
{
    std::ostringstream out;
    // Keeps a global locale from grouping digits, such as 1,234 for 1234.
    out.imbue(std::locale::classic());
    out << "<s:Envelope xmlns:s=\"" << soap11EnvelopeNamespace() << "\"><s:Body>"
        << '<' << operation << "Response xmlns=\"" << escapeXml(namespaces.service) << "\">"
        << '<' << operation << "Result"
        << " xmlns:a=\"" << escapeXml(namespaces.area("Halvorex.Messaging.EntryPoint")) << "\"";
    for (auto const& [prefix, area] : prefixes)
        out << " xmlns:" << prefix << "=\"" << escapeXml(namespaces.area(area)) << "\"";
    out << " xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\" i:type=\"" << resultType << "\">";
    out << textElement("a:Reference", base.reference);
    // An unset code leaves the element out, unlike empty text, which is written as nil.
    if (base.errorCode)
        out << "<a:ErrorCode>" << *base.errorCode << "</a:ErrorCode>";
    out << textElement("a:ErrorMessage", base.errorMessage);
    out << "<a:ResponseTime>" << base.responseTime << "</a:ResponseTime>";
    // Written unescaped, so the caller must pass finished XML.
    out << ownMembers;
    out << "</" << operation << "Result></" << operation << "Response></s:Body></s:Envelope>";
    return out.str();
}

} // namespace loopback
