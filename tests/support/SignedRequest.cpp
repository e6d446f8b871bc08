/*
 * Reads a recorded SOAP request into plain facts and decides whether its signature holds. The body
 * is parsed once, each member is looked up by namespace and local name, and the signature is
 * recomputed from the values found. Missing or malformed input throws nothing here: it leaves
 * facts empty and signatureValid false, which the scripted service answers with a refusal.
 */
#include "SignedRequest.h"

#include "XmlQuery.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <vector>

namespace loopback
{
namespace
{
// Absent text, text that starts with no number and a number too large for int all end up as no
// value.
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
    // The seconds end at character 19, so shorter text cannot be cut up. An absent time arrives
    // here as empty text and adds nothing to the signed text.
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
    // Base64 writes 4 characters for each 3 bytes begun, and EVP_EncodeBlock adds a NUL. A 32-byte
    // digest needs 4 * 11 + 1 = 45 bytes; the returned size, 44, leaves the NUL out.
    std::vector<unsigned char> encoded(4 * ((length + 2) / 3) + 1);
    int const size = EVP_EncodeBlock(encoded.data(), digest, static_cast<int>(length));
    return std::string(reinterpret_cast<char const*>(encoded.data()), static_cast<std::size_t>(size));
}
} // namespace

GatewayNamespaces buildNamespaces() { return {SERVERCLIENT_SERVICE_NAMESPACE, SERVERCLIENT_DATA_CONTRACT_BASE}; }

SignedRequestFacts readSignedRequest(RecordedRequest const& request, std::string const& merchantKey,
                                     GatewayNamespaces const& namespaces)
{
    SignedRequestFacts facts;
    facts.soapAction = request.soapAction().value_or("");
    XmlQuery const xml(request.body);
    if (!xml.parsed())
        return facts;
    facts.parsed = true;
    std::string const messaging = namespaces.area("Halvorex.Messaging.EntryPoint");

    facts.reference = xml.text(messaging, "Reference");
    facts.sendAttempt = intValue(xml.text(messaging, "SendAttempt"));
    facts.merchantSignatureKeyId = intValue(xml.text(messaging, "MerchantSignatureKeyId"));
    facts.requestDateTimeUtc = xml.text(messaging, "RequestDateTimeUtc");
    facts.requestType = xml.text(messaging, "RequestType");
    facts.merchantStoreId = intValue(xml.text(messaging, "MerchantStoreId"));
    facts.signature = xml.text(messaging, "Signature");
    facts.transactionGuid =
        xml.text(namespaces.area("Halvorex.Eft.AuthorizationEntryPoint.Messages.Request"), "TransactionGuid");

    // Absent numbers were zero on the terminal: the client leaves zeros out.
    std::string const signedText = std::to_string(facts.merchantSignatureKeyId.value_or(0)) +
                                   signedDateText(facts.requestDateTimeUtc.value_or("")) +
                                   facts.requestType.value_or("") +
                                   std::to_string(facts.merchantStoreId.value_or(0));
    // The parts are joined without separators: key id 3, 2024-03-05T14:07:09Z, type "Sale" and
    // store 42 give "305/03/2024 14:07:09Sale42". A request without a Signature element is
    // invalid.
    facts.signatureValid = facts.signature && *facts.signature == base64HmacSha256(signedText, merchantKey);
    return facts;
}

std::string operationOf(std::string const& soapAction)
{
    auto const slash = soapAction.rfind('/');
    return slash == std::string::npos ? soapAction : soapAction.substr(slash + 1);
}

} // namespace loopback
