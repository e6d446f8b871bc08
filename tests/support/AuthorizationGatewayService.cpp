#include "AuthorizationGatewayService.h"

#include "XmlQuery.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <sstream>
#include <vector>

namespace loopback
{
namespace
{
void textElement(std::ostringstream& out, char const* name, std::string const& value)
{
    if (value.empty())
        out << '<' << name << " i:nil=\"true\"/>";
    else
        out << '<' << name << '>' << escapeXml(value) << "</" << name << '>';
}

std::optional<int> intValue(std::optional<std::string> const& text)
{
    if (!text)
        return std::nullopt;
    try
    {
        return std::stoi(*text);
    }
    catch (std::exception const&)
    {
        return std::nullopt;
    }
}

// "2024-03-05T14:07:09Z" -> "05/03/2024 14:07:09", the form the signature covers.
std::string signedDateText(std::string const& wireTime)
{
    if (wireTime.size() < 19)
        return {};
    return wireTime.substr(8, 2) + "/" + wireTime.substr(5, 2) + "/" + wireTime.substr(0, 4) + " " +
           wireTime.substr(11, 8);
}

std::string base64HmacSha256(std::string const& text, std::string const& key)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<unsigned char const*>(text.data()),
         text.size(), digest, &length);
    std::vector<unsigned char> encoded(4 * ((length + 2) / 3) + 1);
    int const size = EVP_EncodeBlock(encoded.data(), digest, static_cast<int>(length));
    return std::string(reinterpret_cast<char const*>(encoded.data()), static_cast<std::size_t>(size));
}
} // namespace

GatewayNamespaces buildNamespaces() { return {SERVERCLIENT_SERVICE_NAMESPACE, SERVERCLIENT_DATA_CONTRACT_BASE}; }

SignedRequestFacts readSignedAuthorizationRequest(RecordedRequest const& request, std::string const& merchantKey,
                                                  GatewayNamespaces const& namespaces)
{
    SignedRequestFacts facts;
    facts.soapAction = request.soapAction().value_or("");
    XmlQuery const xml(request.body);
    if (!xml.parsed())
        return facts;
    facts.parsed = true;
    std::string const messaging = namespaces.area("Halvorex.Messaging.EntryPoint");
    std::string const authorization = namespaces.area("Halvorex.Eft.AuthorizationEntryPoint.Messages.Request");

    facts.sendAttempt = intValue(xml.text(messaging, "SendAttempt"));
    facts.transactionGuid = xml.text(authorization, "TransactionGuid");
    facts.merchantSignatureKeyId = intValue(xml.text(messaging, "MerchantSignatureKeyId"));
    facts.requestDateTimeUtc = xml.text(messaging, "RequestDateTimeUtc");
    facts.requestType = xml.text(messaging, "RequestType");
    facts.merchantStoreId = intValue(xml.text(messaging, "MerchantStoreId"));
    facts.signature = xml.text(messaging, "Signature");

    // Absent numbers were zero on the terminal: the client leaves zeros out.
    std::string const signedText = std::to_string(facts.merchantSignatureKeyId.value_or(0)) +
                                   signedDateText(facts.requestDateTimeUtc.value_or("")) +
                                   facts.requestType.value_or("") +
                                   std::to_string(facts.merchantStoreId.value_or(0));
    facts.signatureValid = facts.signature && *facts.signature == base64HmacSha256(signedText, merchantKey);
    return facts;
}

std::string authorizeResponseEnvelope(AuthorizationAnswer const& answer, GatewayNamespaces const& namespaces)
{
    std::ostringstream out;
    out << "<s:Envelope xmlns:s=\"" << soap11EnvelopeNamespace() << "\"><s:Body>"
        << "<AuthorizeResponse xmlns=\"" << escapeXml(namespaces.service) << "\">"
        << "<AuthorizeResult"
        << " xmlns:a=\"" << escapeXml(namespaces.area("Halvorex.Messaging.EntryPoint")) << "\""
        << " xmlns:b=\"" << escapeXml(namespaces.area("Halvorex.Eft.AuthorizationEntryPoint.Messages.Response"))
        << "\""
        << " xmlns:c=\"" << escapeXml(namespaces.area("Halvorex.Eft.AuthorizationEntryPoint.Messages.Request"))
        << "\""
        << " xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\" i:type=\"b:EftResponse\">";
    out << "<a:Reference i:nil=\"true\"/>";
    if (answer.errorCode)
        out << "<a:ErrorCode>" << *answer.errorCode << "</a:ErrorCode>";
    textElement(out, "a:ErrorMessage", answer.errorMessage);
    out << "<a:ResponseTime>0.125</a:ResponseTime>";
    textElement(out, "b:AuthCode", answer.authCode);
    if (!answer.authDateTimeUtc.empty())
        out << "<b:AuthDateTimeUtc>" << answer.authDateTimeUtc << "</b:AuthDateTimeUtc>";
    textElement(out, "b:CardAcceptorDisplayData", answer.cardAcceptorDisplayData);
    if (!answer.panStarred.empty())
        out << "<b:CardDetails><b:CardSchemeId>1</b:CardSchemeId><b:PanStarred>" << escapeXml(answer.panStarred)
            << "</b:PanStarred></b:CardDetails>";
    textElement(out, "b:EftPaymentId", answer.eftPaymentId);
    if (answer.stan != 0 || !answer.terminalId.empty())
    {
        out << "<b:PaymentChannel>";
        if (answer.stan != 0)
            out << "<c:Stan>" << answer.stan << "</c:Stan>";
        if (!answer.terminalId.empty())
            out << "<c:TerminalId>" << escapeXml(answer.terminalId) << "</c:TerminalId>";
        out << "</b:PaymentChannel>";
    }
    textElement(out, "b:ResponseCode", answer.responseCode);
    out << "</AuthorizeResult></AuthorizeResponse></s:Body></s:Envelope>";
    return out.str();
}

AuthorizationGatewayService::AuthorizationGatewayService(std::string merchantKey, GatewayNamespaces namespaces)
    : merchantKey_(std::move(merchantKey)), namespaces_(std::move(namespaces))
{
}

void AuthorizationGatewayService::script(AuthorizationAnswer answer)
{
    std::lock_guard<std::mutex> const lock(mutex_);
    script_.push_back(std::move(answer));
}

GatewayReply AuthorizationGatewayService::answer(RecordedRequest const& request)
{
    SignedRequestFacts facts = readSignedAuthorizationRequest(request, merchantKey_, namespaces_);
    AuthorizationAnswer answer;
    {
        std::lock_guard<std::mutex> const lock(mutex_);
        if (!script_.empty())
        {
            answer = script_.front();
            script_.pop_front();
        }
        answer.stan = nextStan_++;
        seen_.push_back(facts);
    }
    if (!facts.signatureValid)
    {
        answer.errorCode = kBadSignatureErrorCode;
        answer.errorMessage = "Signature verification failed";
        answer.authCode.clear();
        answer.responseCode = "05";
    }
    GatewayReply reply;
    reply.body = authorizeResponseEnvelope(answer, namespaces_);
    return reply;
}

std::vector<SignedRequestFacts> AuthorizationGatewayService::seen() const
{
    std::lock_guard<std::mutex> const lock(mutex_);
    return seen_;
}

} // namespace loopback
