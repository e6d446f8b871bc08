// The authorization call on the wire: the request as the proxy writes it, and answers as the
// gateway's data-contract SOAP service sends them, both through the engine's own writer and reader.

#include "WireTestSupport.h"

#include "ServerClientBlobClientProxy.h"

#include <pugixml.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ServerClientBlob;
using namespace WireTest;

namespace
{

// Copies the text into memory managed by the engine, for members declared as plain char pointers
// rather than std::string pointers, such as TransactionGuid. The copy does not depend on the
// lifetime of the argument.
char* cText(soap* engine, std::string const& value) { return soap_strdup(engine, value.c_str()); }

// Builds a temporary T only to ask for its generated type number, then lets the generated
// instantiate function make the real object under the engine's memory management. The caller must
// therefore not delete the result, and it is usable only while the engine keeps its objects.
template <typename T>
T* create(soap* engine)
{
    return static_cast<T*>(ServerClientBlob_instantiate(engine, T().soap_type(), nullptr, nullptr, nullptr));
}

// A request with every element the client can send, and the three detail groups it never
// fills, so that the order of every element is seen.
AuthorizationEntryPointMessagesRequest__EftRequest* fullRequest(soap* s)
{
    auto* request = create<AuthorizationEntryPointMessagesRequest__EftRequest>(s);
    request->Reference = engineText(s, "merchant-ref-1");
    auto* authentication = create<MessagingEntryPoint__AuthenticationDetails>(s);
    // The template argument is needed: a bare 7 would be deduced as int, and the resulting pointer
    // would not fit a member that points to short. The time_t values below are spelled out for the
    // same reason.
    authentication->MerchantSignatureKeyId = engineValue<short>(s, 7);
    authentication->RequestDateTimeUtc = engineValue<time_t>(s, 1700000000);
    authentication->RequestType = engineText(s, "EftRequest");
    authentication->MerchantStoreId = engineValue(s, 4242);
    authentication->SignatureType = engineValue(s, MessagingEntryPoint__SignatureType__Hmac256);
    authentication->Signature = engineText(s, "c2lnbmF0dXJl");
    request->AuthenticationDetails = authentication;
    request->SendAttempt = engineValue<short>(s, 2);

    auto* amounts = create<AuthorizationEntryPointMessagesRequest__Amounts>(s);
    // Amounts are texts, not numbers, so the digits go out exactly as given here, trailing zeros
    // included. The wire test looks for "12.500000" and not for 12.5.
    amounts->Amount = engineText(s, "12.500000");
    amounts->Cashback = engineText(s, "1.000000");
    amounts->CharitableDonation = engineText(s, "0.500000");
    amounts->CurrencyId = engineValue<short>(s, 826);
    amounts->Gratuity = engineText(s, "2.000000");
    // A pointer to false is not the same as a null pointer: this one must be written as an element
    // with the text "false", while a null one would leave the element out.
    amounts->IsEstimate = engineValue(s, false);
    amounts->Surcharge = engineText(s, "0.250000");
    request->Amounts = amounts;
    request->AuthorizationType = engineValue(s, AuthorizationEntryPointMessages__AuthorizationType__SaleWithCashback);
    request->CaptureModeType = engineValue(s, AuthorizationEntryPointMessages__CaptureModeType__Keyed);
    auto* card = create<AuthorizationEntryPointMessagesRequest__CardDetails>(s);
    card->CardCollectionId = engineValue(s, 3);
    card->EncryptedCardData = engineText(s, "ENC");
    card->EncryptedCardDataFormatType =
        engineValue(s, AuthorizationEntryPointMessages__EncryptedCardDataFormatType__Standard);
    card->EncryptionKeyId = engineText(s, "key-1");
    card->EncryptionType = engineValue(s, AuthorizationEntryPointMessages__EncryptionType__Rsa);
    card->IV = engineText(s, "iv");
    card->IssueNo = engineText(s, "01");
    request->CardDetails = card;
    auto* cardholder = create<AuthorizationEntryPointMessagesRequest__CardholderDetails>(s);
    cardholder->AvsHouseNumber = engineText(s, "12");
    cardholder->AvsPostcode = engineText(s, "AB1 2CD");
    request->CardholderDetails = cardholder;
    request->CardholderEngagementMethodType =
        engineValue(s, AuthorizationEntryPointMessages__CardholderEngagementMethodType__CardholderPresent);
    request->CardholderVerificationMethodType =
        engineValue(s,
                    AuthorizationEntryPointMessages__CardholderVerificationMethodType__EncipherPinOnlineAndSignature);
    auto* contactless = create<AuthorizationEntryPointMessagesRequest__ContactlessDetails>(s);
    contactless->FormFactorIndicator = engineText(s, "FFI");
    request->ContactlessDetails = contactless;
    request->CountryId = engineValue<short>(s, 826);
    auto* dcc = create<AuthorizationEntryPointMessagesRequest__Dcc>(s);
    dcc->ConversionRate = engineText(s, "1.170000");
    dcc->DccIndicatorType = engineValue(s, AuthorizationEntryPointMessages__DccIndicatorType__DccAccepted);
    dcc->MerchantCurrencyId = engineValue<short>(s, 978);
    request->Dcc = dcc;
    auto* emv = create<AuthorizationEntryPointMessagesRequest__Emv>(s);
    emv->Aid = engineText(s, "A0000000031010");
    emv->CryptogramCurrencyCode = engineValue<short>(s, 826);
    emv->UnpredictableNumber = engineText(s, "1234ABCD");
    request->Emv = emv;
    auto* mcc6012 = create<AuthorizationEntryPointMessagesRequest__Mcc6012Details>(s);
    mcc6012->IV = engineText(s, "mcc-iv");
    request->Mcc6012Details = mcc6012;
    request->MerchantDepartmentId = engineValue(s, 5);
    auto* pin = create<AuthorizationEntryPointMessagesRequest__OnlinePin>(s);
    pin->PinBlock = engineText(s, "PIN");
    request->OnlinePin = pin;
    auto* payerAuth = create<AuthorizationEntryPointMessagesRequest__PayerAuth>(s);
    payerAuth->Eci = engineText(s, "05");
    request->PayerAuth = payerAuth;
    auto* channel = create<AuthorizationEntryPointMessagesRequest__PaymentChannel>(s);
    channel->AcquirerId = engineValue(s, 11);
    channel->CardAcceptorNumber = engineText(s, "CAN");
    auto* device = create<AuthorizationEntryPointMessagesRequest__Device>(s);
    device->TerminalType = engineText(s, "22");
    channel->Device = device;
    channel->PaymentChannelId = engineValue(s, 9);
    channel->Stan = engineValue(s, 123);
    channel->TerminalId = engineText(s, "T1");
    request->PaymentChannel = channel;
    request->PreAuthReferenceNumber = engineText(s, "PRE");
    request->ReasonOnlineCode = engineText(s, "R1");
    auto* reversal = create<AuthorizationEntryPointMessagesRequest__ReversalRequestDetails>(s);
    reversal->AuthCode = engineText(s, "AUTH");
    // Zero is a real date here, the start of 1970. Because the member is a pointer, it must still
    // be written, as 1970-01-01T00:00:00Z, and must not be taken for an unset value.
    reversal->AuthDateTimeUtc = engineValue<time_t>(s, 0);
    reversal->SuspectedFraud = engineValue(s, true);
    request->ReversalDetails = reversal;
    request->SchemeReferenceData = engineText(s, "SRD");
    auto* token = create<AuthorizationEntryPointMessagesRequest__TokenDetails>(s);
    token->MerchantTokenId = engineText(s, "TOKEN");
    request->TokenDetails = token;
    // This member is held by value, so unlike the pointer members around it there is no way to
    // mark it as absent.
    request->TransactionDateTimeUtc = 1700000000;
    request->TransactionGuid = cText(s, "0f8fad5b-d9cb-469f-a165-70867728950e");
    return request;
}

// Shares one exchange between the helpers and the test body. A test builds its objects in the
// exchange's engine, passes them with a canned reply to authorize, and then looks at the response
// or at the text in exchange.sent(). GoogleTest makes a new fixture for each test, so no engine
// state carries over from one test to the next.
class WireAuthorizationTest : public ::testing::Test
{
protected:
    // Asks the engine for the namespace behind a prefix, so that the expectations follow the
    // client's own namespace table and do not repeat its addresses.
    std::string ns(std::string const& prefix) { return namespaceOf(exchange.context(), prefix); }
    std::string qualified(std::string const& prefix, std::string const& local)
    {
        return expanded(exchange.context(), prefix, local);
    }
    std::vector<std::string> qualifiedAll(std::string const& prefix, std::vector<std::string> const& locals)
    {
        return expandedNames(exchange.context(), prefix, locals);
    }
    // Wraps the body in the envelope first and replaces @SERVICES@ afterwards, so the placeholder
    // may stand anywhere in the body. Only that placeholder is given a value here: a body with
    // others, such as @RESPONSE@, must have them replaced before it is passed in.
    std::string answer(std::string const& body)
    {
        return withNamespaces(dataContractEnvelope(body), exchange.context(), {{"@SERVICES@", "Services"}});
    }

    // Runs one call in which the given reply stands for the service's answer, and returns the
    // engine's code, SOAP_OK on success. The two null arguments pass neither an endpoint nor an
    // action. The response is filled in place, so whatever it pointed to before the call matters
    // to tests that check for a missing result.
    int authorize(_Services__Authorize* request, _Services__AuthorizeResponse& response, std::string const& reply)
    {
        return exchange.run(reply, [&](ClientProxy& proxy) { return proxy.Authorize(nullptr, nullptr, request, response); });
    }

    // A null request is allowed and gives an operation element without a request child. Tests that
    // care only about the answer use wrap(nullptr) for this.
    _Services__Authorize* wrap(AuthorizationEntryPointMessagesRequest__EftRequest* request)
    {
        auto* wrapper = create<_Services__Authorize>(exchange.context());
        wrapper->request = request;
        return wrapper;
    }

    // Its engine owns what create, cText and the engine helpers hand out, so those pointers must
    // not be used after the fixture is gone.
    StreamExchange exchange;
};

TEST_F(WireAuthorizationTest, RequestGoesOutQualifiedInSchemaOrderWithItsTypeOnTheRequestElementOnly)
{
    _Services__AuthorizeResponse response;
    // The reply is an empty response element, which is enough for the call to succeed; this test
    // looks only at what was sent.
    ASSERT_EQ(SOAP_OK, authorize(wrap(fullRequest(exchange.context())), response, answer("<AuthorizeResponse xmlns=\"@SERVICES@\"/>")));

    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(exchange.sent().c_str())) << exchange.sent();
    pugi::xml_node const envelope = document.document_element();
    // This is the SOAP 1.1 envelope namespace. The check on the next line goes with it: a
    // document/literal message carries no encodingStyle attribute.
    EXPECT_EQ("http://schemas.xmlsoap.org/soap/envelope/", resolvedNamespace(envelope));
    EXPECT_FALSE(envelope.attribute("SOAP-ENV:encodingStyle"));

    pugi::xml_node const body = childByLocalName(envelope, "Body");
    // Comparing whole vectors checks the number and order of the children as well as their names,
    // so an extra element in the body fails here too.
    EXPECT_EQ(std::vector<std::string>{qualified("Services", "Authorize")}, expandedChildNames(body));
    pugi::xml_node const operation = childByLocalName(body, "Authorize");
    EXPECT_EQ(std::vector<std::string>{qualified("Services", "request")}, expandedChildNames(operation));
    pugi::xml_node const request = childByLocalName(operation, "request");
    EXPECT_EQ(qualified("AuthorizationEntryPointMessagesRequest", "EftRequest"), expandedXsiType(request));

    // The members from the messaging namespace must come before those of the request's own
    // namespace. Data-contract readers expect base members first and can silently skip an element
    // that arrives out of order, so a wrong order would lose data without an error.
    std::vector<std::string> expected = qualifiedAll("MessagingEntryPoint", {"Reference", "AuthenticationDetails", "SendAttempt"});
    for (auto const& name : qualifiedAll("AuthorizationEntryPointMessagesRequest",
                                         {"Amounts", "AuthorizationType", "CaptureModeType", "CardDetails",
                                          "CardholderDetails", "CardholderEngagementMethodType",
                                          "CardholderVerificationMethodType", "ContactlessDetails", "CountryId", "Dcc",
                                          "Emv", "Mcc6012Details", "MerchantDepartmentId", "OnlinePin", "PayerAuth",
                                          "PaymentChannel", "PreAuthReferenceNumber", "ReasonOnlineCode",
                                          "ReversalDetails", "SchemeReferenceData", "TokenDetails",
                                          "TransactionDateTimeUtc", "TransactionGuid"}))
        expected.push_back(name);
    EXPECT_EQ(expected, expandedChildNames(request));

    EXPECT_EQ(qualifiedAll("MessagingEntryPoint", {"MerchantSignatureKeyId", "RequestDateTimeUtc", "RequestType",
                                                   "MerchantStoreId", "SignatureType", "Signature"}),
              expandedChildNames(childByLocalName(request, "AuthenticationDetails")));
    // PaymentChannelCounter is missing from this list because fullRequest leaves it null, and null
    // members are not written.
    EXPECT_EQ(qualifiedAll("AuthorizationEntryPointMessagesRequest",
                           {"AcquirerId", "CardAcceptorNumber", "Device", "PaymentChannelId", "Stan", "TerminalId"}),
              expandedChildNames(childByLocalName(request, "PaymentChannel")));
    EXPECT_EQ(qualifiedAll("AuthorizationEntryPointMessagesRequest", {"Amount", "Cashback", "CharitableDonation",
                                                                      "CurrencyId", "Gratuity", "IsEstimate", "Surcharge"}),
              expandedChildNames(childByLocalName(request, "Amounts")));
    EXPECT_EQ(qualifiedAll("AuthorizationEntryPointMessagesRequest", {"AuthCode", "AuthDateTimeUtc", "SuspectedFraud"}),
              expandedChildNames(childByLocalName(request, "ReversalDetails")));

    // One expected value: the local names to follow down from the request element, and the text at
    // the end of that path.
    struct Leaf
    {
        std::vector<std::string> path;
        std::string text;
    };
    // These cover the conversions from typed values to text. For example, 1700000000 becomes
    // 2023-11-14T22:13:20Z, a bool becomes "true" or "false", and an enumerator such as
    // MessagingEntryPoint__SignatureType__Hmac256 becomes just its last part, "Hmac256".
    for (Leaf const& leaf : std::vector<Leaf>{
             {{"AuthenticationDetails", "RequestDateTimeUtc"}, "2023-11-14T22:13:20Z"},
             {{"AuthenticationDetails", "SignatureType"}, "Hmac256"},
             {{"Amounts", "Amount"}, "12.500000"},
             {{"Amounts", "IsEstimate"}, "false"},
             {{"AuthorizationType"}, "SaleWithCashback"},
             {{"CaptureModeType"}, "Keyed"},
             {{"CardholderVerificationMethodType"}, "EncipherPinOnlineAndSignature"},
             {{"Dcc", "DccIndicatorType"}, "DccAccepted"},
             {{"CardDetails", "EncryptionType"}, "Rsa"},
             {{"ReversalDetails", "AuthDateTimeUtc"}, "1970-01-01T00:00:00Z"},
             {{"ReversalDetails", "SuspectedFraud"}, "true"},
             {{"TransactionDateTimeUtc"}, "2023-11-14T22:13:20Z"},
             {{"TransactionGuid"}, "0f8fad5b-d9cb-469f-a165-70867728950e"},
         })
    {
        pugi::xml_node node = request;
        for (auto const& name : leaf.path)
            node = childByLocalName(node, name);
        // An element that was not found leaves an empty pugixml node, whose text is "". A missing
        // element thus shows up as a mismatch named by the last path step, not as a crash.
        EXPECT_EQ(leaf.text, std::string(node.text().get())) << leaf.path.back();
    }

    // Only the request element names its type; the service's reader needs nothing more, and
    // no element of the generator's placeholder namespace reaches the wire.
    std::vector<std::string> typed;
    std::vector<std::string> placeholder;
    // The query selects the elements at any depth, from the envelope down, so a stray type
    // attribute or placeholder namespace inside a nested group is found as well.
    for (pugi::xpath_node const found : document.select_nodes("//*"))
    {
        pugi::xml_node const node = found.node();
        if (!expandedXsiType(node).empty())
            typed.push_back(node.name());
        if (resolvedNamespace(node) == ns("tempuri"))
            placeholder.push_back(node.name());
    }
    // The list holds names as written, prefix included. A second typed element, even another one
    // called request, would make it longer and fail the comparison.
    EXPECT_EQ(std::vector<std::string>{"Services:request"}, typed);
    EXPECT_TRUE(placeholder.empty());
}

TEST_F(WireAuthorizationTest, WrittenRequestReadsBackAsTheRequestClassByItsXsiType)
{
    _Services__AuthorizeResponse response;
    ASSERT_EQ(SOAP_OK, authorize(wrap(fullRequest(exchange.context())), response, answer("<AuthorizeResponse xmlns=\"@SERVICES@\"/>")));

    BodyReader reader;
    // The sent text is parsed as a server would do it, starting from the operation element, with
    // the engine handed to the lambda.
    auto* wrapper = reader.read<_Services__Authorize>(exchange.sent(), [](soap* engine) {
        return soap_get__Services__Authorize(engine, nullptr, "Services:Authorize", nullptr);
    });
    ASSERT_NE(nullptr, wrapper) << reader.error();
    // The cast gives null if the reader built some other class for the request. The type number
    // checked below is stricter, since a class derived from this one would still pass the cast.
    auto* request = dynamic_cast<AuthorizationEntryPointMessagesRequest__EftRequest*>(wrapper->request);
    ASSERT_NE(nullptr, request);
    EXPECT_EQ(SOAP_TYPE_ServerClientBlob_AuthorizationEntryPointMessagesRequest__EftRequest, request->soap_type());
    ASSERT_NE(nullptr, request->AuthenticationDetails);
    EXPECT_EQ(7, *request->AuthenticationDetails->MerchantSignatureKeyId);
    EXPECT_EQ(1700000000, *request->AuthenticationDetails->RequestDateTimeUtc);
    EXPECT_EQ(4242, *request->AuthenticationDetails->MerchantStoreId);
    EXPECT_EQ("c2lnbmF0dXJl", *request->AuthenticationDetails->Signature);
    EXPECT_EQ(2, *request->SendAttempt);
    EXPECT_EQ("12.500000", *request->Amounts->Amount);
    EXPECT_FALSE(*request->Amounts->IsEstimate);
    EXPECT_EQ(AuthorizationEntryPointMessages__CaptureModeType__Keyed, *request->CaptureModeType);
    ASSERT_NE(nullptr, request->PaymentChannel->Device);
    EXPECT_EQ("22", *request->PaymentChannel->Device->TerminalType);
    // fullRequest never sets this member, nor CardSchemeId below, so both must come back as null
    // pointers and not as zero values.
    EXPECT_EQ(nullptr, request->PaymentChannel->PaymentChannelCounter);
    // The counterpart to an unset member: a date of zero comes back as a pointer to 0, not as
    // null.
    EXPECT_EQ(0, *request->ReversalDetails->AuthDateTimeUtc);
    EXPECT_EQ(1700000000, request->TransactionDateTimeUtc);
    EXPECT_STREQ("0f8fad5b-d9cb-469f-a165-70867728950e", request->TransactionGuid);
    EXPECT_EQ(nullptr, request->CardDetails->CardSchemeId);
}

TEST_F(WireAuthorizationTest, UnsetMembersAreLeftOutAndTheDateTimeIsAlwaysWritten)
{
    _Services__AuthorizeResponse response;
    ASSERT_EQ(SOAP_OK, authorize(wrap(create<AuthorizationEntryPointMessagesRequest__EftRequest>(exchange.context())),
                                 response, answer("<AuthorizeResponse xmlns=\"@SERVICES@\"/>")));
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(exchange.sent().c_str()));
    pugi::xml_node const request = pathByLocalNames(document, {"Body", "Authorize", "request"});
    // The newly created request has nothing set, so its pointer members and the TransactionGuid
    // text are null and left out. Only the date held by value remains, and its default of 0 is
    // written as the start of 1970.
    EXPECT_EQ(std::vector<std::string>{qualified("AuthorizationEntryPointMessagesRequest", "TransactionDateTimeUtc")},
              expandedChildNames(request));
    EXPECT_STREQ("1970-01-01T00:00:00Z", childByLocalName(request, "TransactionDateTimeUtc").text().get());

    ASSERT_EQ(SOAP_OK, authorize(wrap(nullptr), response, answer("<AuthorizeResponse xmlns=\"@SERVICES@\"/>")));
    // Loading again discards the earlier tree, so the request node taken from it above must not be
    // used from here on.
    ASSERT_TRUE(document.load_string(exchange.sent().c_str()));
    pugi::xml_node const operation = pathByLocalNames(document, {"Body", "Authorize"});
    // This has to be asserted first: an operation element that was never written would also have
    // no children, and the next check would pass for the wrong reason.
    ASSERT_TRUE(operation);
    EXPECT_TRUE(expandedChildNames(operation).empty());
}

// What the service sends: its own prefixes and default namespaces, nil for absent texts,
// elements it added after this client was built, and base elements after the own ones.
std::string const dataContractAnswerBody = R"(<AuthorizeResponse xmlns="@SERVICES@">
  <AuthorizeResult xmlns:a="@RESPONSE@" xmlns:b="@MESSAGING@" xmlns:i="http://www.w3.org/2001/XMLSchema-instance">
    <a:AuthCode>123456</a:AuthCode>
    <a:AuthDateTimeUtc>2024-01-02T03:04:05+01:00</a:AuthDateTimeUtc>
    <a:AuthEntity>CardIssuer</a:AuthEntity>
    <a:AvsHouseNumberResult>Matched</a:AvsHouseNumberResult>
    <a:AvsPostcodeResult>PartialMatch</a:AvsPostcodeResult>
    <a:CardAcceptorDisplayData i:nil="true"/>
    <a:CardDetails><a:CardSchemeName>VISA</a:CardSchemeName><a:IssuingCountry>826</a:IssuingCountry>
      <a:PanStarred>************1234</a:PanStarred><a:FutureField>x</a:FutureField></a:CardDetails>
    <a:CscResult>NotMatched</a:CscResult>
    <a:EmvResult><a:Isd>ISD</a:Isd><a:Iad>IAD</a:Iad></a:EmvResult>
    <a:NewElement><c:Nested xmlns:c="urn:other"><c:Deeper>1</c:Deeper></c:Nested></a:NewElement>
    <a:PaymentChannel xmlns:r="@REQUEST@"><r:Stan>77</r:Stan><r:TerminalId>T9</r:TerminalId>
      <r:CardAcceptorNumber>CAN9</r:CardAcceptorNumber></a:PaymentChannel>
    <a:RecurringPaymentDeclineResult>DoNotTryAgain</a:RecurringPaymentDeclineResult>
    <a:ResponseCode>00</a:ResponseCode>
    <a:ReversalResponseDetails><a:AcquirerReferenceData>ARD</a:AcquirerReferenceData></a:ReversalResponseDetails>
    <b:ResponseTime>0.125</b:ResponseTime>
    <b:ErrorMessage i:nil="true"/>
    <b:ErrorCode>0</b:ErrorCode>
    <b:Reference>merchant-ref-1</b:Reference>
  </AuthorizeResult>
</AuthorizeResponse>)";

TEST_F(WireAuthorizationTest, DataContractAnswerIsReadWhateverItsPrefixesOrderAndExtraElements)
{
    // Replaces the three placeholders used inside the result; @SERVICES@ is left for answer() to
    // replace. The text uses prefixes a, b and r, which differ from the client's own, so the
    // elements can only be matched by namespace.
    std::string const body = withNamespaces(dataContractAnswerBody, exchange.context(),
                                            {{"@RESPONSE@", "AuthorizationEntryPointMessagesResponse"},
                                             {"@MESSAGING@", "MessagingEntryPoint"},
                                             {"@REQUEST@", "AuthorizationEntryPointMessagesRequest"}});

    _Services__AuthorizeResponse response;
    ASSERT_EQ(SOAP_OK, authorize(wrap(nullptr), response, answer(body))) << exchange.sent();
    AuthorizationEntryPointMessagesResponse__EftResponse const* result = response.AuthorizeResult;
    ASSERT_NE(nullptr, result);
    EXPECT_EQ("merchant-ref-1", *result->Reference);
    EXPECT_EQ(0, *result->ErrorCode);
    // An element marked nil gives a null pointer, not an empty text. The same holds for
    // CardAcceptorDisplayData below.
    EXPECT_EQ(nullptr, result->ErrorMessage);
    EXPECT_DOUBLE_EQ(0.125, *result->ResponseTime);
    EXPECT_EQ("123456", *result->AuthCode);
    // The offset is subtracted: 03:04:05+01:00 is 7445 seconds after midnight UTC, and midnight on
    // 2 January 2024 is 1704153600, which gives 1704161045.
    EXPECT_EQ(1704161045, *result->AuthDateTimeUtc); // 02:04:05 UTC
    EXPECT_EQ(AuthorizationEntryPointMessages__AuthEntityType__CardIssuer, *result->AuthEntity);
    EXPECT_EQ(AuthorizationEntryPointMessages__AvsResultType__Matched, *result->AvsHouseNumberResult);
    EXPECT_EQ(AuthorizationEntryPointMessages__AvsResultType__PartialMatch, *result->AvsPostcodeResult);
    EXPECT_EQ(nullptr, result->CardAcceptorDisplayData);
    EXPECT_EQ("VISA", *result->CardDetails->CardSchemeName);
    EXPECT_EQ(826, *result->CardDetails->IssuingCountry);
    // PanStarred is followed by the unknown FutureField, and later the answer has NewElement with
    // two nested levels. Both must be skipped whole, or the members read after them would be lost.
    EXPECT_EQ("************1234", *result->CardDetails->PanStarred);
    EXPECT_EQ(AuthorizationEntryPointMessages__CscResultType__NotMatched, *result->CscResult);
    // The answer sends Isd before Iad, and puts Stan and TerminalId before CardAcceptorNumber in
    // the payment channel. The values must arrive although the client itself writes the channel's
    // members in another order.
    EXPECT_EQ("IAD", *result->EmvResult->Iad);
    EXPECT_EQ("ISD", *result->EmvResult->Isd);
    ASSERT_NE(nullptr, result->PaymentChannel);
    EXPECT_EQ(77, *result->PaymentChannel->Stan);
    EXPECT_EQ("T9", *result->PaymentChannel->TerminalId);
    EXPECT_EQ("CAN9", *result->PaymentChannel->CardAcceptorNumber);
    EXPECT_EQ(AuthorizationEntryPointMessages__RecurringPaymentDeclineResultType__DoNotTryAgain,
              *result->RecurringPaymentDeclineResult);
    EXPECT_EQ("00", *result->ResponseCode);
    EXPECT_EQ("ARD", *result->ReversalResponseDetails->AcquirerReferenceData);
    // This element does not occur in the answer at all. The result is the same null pointer as for
    // a nil element, so callers cannot tell the two apart.
    EXPECT_EQ(nullptr, result->MerchantTokenId);
}

// Plays the service's part with the client's own classes: an answer is written by hand through the
// engine, checked as XML, and then fed to the proxy as a reply.
TEST_F(WireAuthorizationTest, WrittenAnswerReadsBackThroughTheProxy)
{
    soap* const s = exchange.context();
    auto* written = create<AuthorizationEntryPointMessagesResponse__EftResponse>(s);
    written->Reference = engineText(s, "ref");
    written->ErrorCode = engineValue(s, 5);
    // The ampersand and angle brackets must be escaped when written and restored when read;
    // otherwise the document would not parse or the text would come back changed.
    written->ErrorMessage = engineText(s, "declined & <logged>");
    written->ResponseTime = engineValue(s, 1.5);
    written->AuthDateTimeUtc = engineValue<time_t>(s, 1700000000);
    written->AuthEntity = engineValue(s, AuthorizationEntryPointMessages__AuthEntityType__CardScheme);
    written->CardDetails = create<AuthorizationEntryPointMessagesResponse__CardDetails>(s);
    // An empty text is a value of its own. It must come back as a pointer to "", not as null.
    written->CardDetails->ExpiryMM = engineText(s, "");
    written->PaymentChannel = create<AuthorizationEntryPointMessagesRequest__PaymentChannel>(s);
    written->PaymentChannel->Stan = engineValue(s, 1);
    auto* wrapper = create<_Services__AuthorizeResponse>(s);
    wrapper->AuthorizeResult = written;

    std::ostringstream out;
    // Sends the engine's output into a local stream for the steps below, which follow the engine's
    // required order: reset the message state, let soap_serialize go through the object graph,
    // then open envelope and body, write the element, and close them in reverse. Serializing must
    // come before output because it records which objects are referenced more than once.
    s->os = &out;
    soap_begin(s);
    soap_set_version(s, 1);
    // With no encoding style the envelope is written as plain document/literal, like the messages
    // the proxy writes.
    s->encodingStyle = nullptr;
    wrapper->soap_serialize(s);
    ASSERT_EQ(SOAP_OK, soap_begin_send(s));
    ASSERT_EQ(SOAP_OK, soap_envelope_begin_out(s));
    ASSERT_EQ(SOAP_OK, soap_body_begin_out(s));
    ASSERT_EQ(SOAP_OK, wrapper->soap_out(s, "Services:AuthorizeResponse", -1, ""));
    ASSERT_EQ(SOAP_OK, soap_body_end_out(s));
    ASSERT_EQ(SOAP_OK, soap_envelope_end_out(s));
    ASSERT_EQ(SOAP_OK, soap_end_send(s));
    // The engine lives longer than the local stream and is used again below, so it must not keep a
    // pointer to it.
    s->os = nullptr;

    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(out.str().c_str())) << out.str();
    pugi::xml_node const result = pathByLocalNames(document, {"Body", "AuthorizeResponse", "AuthorizeResult"});
    // Here the base members come first, while the service-style answer above puts them last.
    // Together the two tests show that the reader accepts both orders.
    std::vector<std::string> expected = qualifiedAll("MessagingEntryPoint", {"Reference", "ErrorCode", "ErrorMessage", "ResponseTime"});
    for (auto const& name : qualifiedAll("AuthorizationEntryPointMessagesResponse",
                                         {"AuthDateTimeUtc", "AuthEntity", "CardDetails", "PaymentChannel"}))
        expected.push_back(name);
    EXPECT_EQ(expected, expandedChildNames(result));
    EXPECT_STREQ("CardScheme", childByLocalName(result, "AuthEntity").text().get());
    // The payment channel element belongs to the response namespace, but its type is shared with
    // the request, so its children keep the request namespace.
    EXPECT_EQ(qualifiedAll("AuthorizationEntryPointMessagesRequest", {"Stan"}),
              expandedChildNames(childByLocalName(result, "PaymentChannel")));

    _Services__AuthorizeResponse response;
    // The text is already a complete envelope, so it goes in directly and not through answer(),
    // which would wrap it a second time.
    ASSERT_EQ(SOAP_OK, authorize(wrap(nullptr), response, out.str())) << out.str();
    ASSERT_NE(nullptr, response.AuthorizeResult);
    // A different address shows that the reader built a new object, so the values checked below
    // really passed through the text.
    EXPECT_NE(written, response.AuthorizeResult);
    EXPECT_EQ("ref", *response.AuthorizeResult->Reference);
    EXPECT_EQ(5, *response.AuthorizeResult->ErrorCode);
    EXPECT_EQ("declined & <logged>", *response.AuthorizeResult->ErrorMessage);
    EXPECT_DOUBLE_EQ(1.5, *response.AuthorizeResult->ResponseTime);
    EXPECT_EQ(1700000000, *response.AuthorizeResult->AuthDateTimeUtc);
    EXPECT_EQ(AuthorizationEntryPointMessages__AuthEntityType__CardScheme, *response.AuthorizeResult->AuthEntity);
    ASSERT_NE(nullptr, response.AuthorizeResult->CardDetails->ExpiryMM);
    EXPECT_EQ("", *response.AuthorizeResult->CardDetails->ExpiryMM);
    EXPECT_EQ(1, *response.AuthorizeResult->PaymentChannel->Stan);
}

TEST_F(WireAuthorizationTest, AnswerShapesGiveTheirResultOrFailTheCall)
{
    // An answer body and what the call should make of it. hasResult counts only when succeeds is
    // true; after a failed call the result pointer is not checked.
    struct Case
    {
        char const* name;
        std::string body;
        bool succeeds;
        bool hasResult;
    };
    std::string const open = "<AuthorizeResponse xmlns=\"@SERVICES@\">";
    std::string const close = "</AuthorizeResponse>";
    std::string const messaging = "xmlns:b=\"" + ns("MessagingEntryPoint") + "\"";
    std::string const response = "xmlns:a=\"" + ns("AuthorizationEntryPointMessagesResponse") + "\"";
    // The three bad-value cases expect the whole call to fail, not just the member to stay unset.
    // Letter case matters too: "matched" is refused although "Matched" is a valid name. The fault
    // entry must stay last, because it is picked out with cases.back() further down.
    std::vector<Case> const cases{
        {"no result element", open + close, true, false},
        {"nil result", open + "<AuthorizeResult xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\" i:nil=\"true\"/>" + close, true, false},
        {"other children around the result", open + "<Note>x</Note><AuthorizeResult " + messaging +
             "><b:ErrorCode>3</b:ErrorCode></AuthorizeResult><AuthorizeResult " + messaging +
             "><b:ErrorCode>4</b:ErrorCode></AuthorizeResult>" + close, true, true},
        {"number that is no number", open + "<AuthorizeResult " + messaging + "><b:ErrorCode>three</b:ErrorCode></AuthorizeResult>" + close, false, false},
        {"name of another enumeration", open + "<AuthorizeResult " + response + "><a:CscResult>PartialMatch</a:CscResult></AuthorizeResult>" + close, false, false},
        {"enumeration name in other letter case", open + "<AuthorizeResult " + response + "><a:CscResult>matched</a:CscResult></AuthorizeResult>" + close, false, false},
        {"another operation's answer", "<SettleResponse xmlns=\"@SERVICES@\"/>", false, false},
        {"fault", "<s:Fault><faultcode>s:Client</faultcode><faultstring>Bad signature</faultstring></s:Fault>", false, false},
    };
    for (Case const& c : cases)
    {
        _Services__AuthorizeResponse answerWrapper;
        // The result is filled beforehand on purpose. For an absent or nil result the call must
        // reset the pointer to null, or a caller would take an old object for the service's
        // answer.
        answerWrapper.AuthorizeResult = create<AuthorizationEntryPointMessagesResponse__EftResponse>(exchange.context());
        int const result = authorize(wrap(nullptr), answerWrapper, answer(c.body));
        EXPECT_EQ(c.succeeds, result == SOAP_OK) << c.name << ": " << result;
        if (c.succeeds)
        {
            EXPECT_EQ(c.hasResult, answerWrapper.AuthorizeResult != nullptr) << c.name;
        }
    }

    _Services__AuthorizeResponse answerWrapper;
    // The loop has already shown that two results are accepted; this run shows which one counts.
    // The first, with code 3, is kept and the second, with code 4, is ignored.
    authorize(wrap(nullptr), answerWrapper,
              answer(open + "<AuthorizeResult " + messaging + "><b:ErrorCode>3</b:ErrorCode></AuthorizeResult>"
                            "<AuthorizeResult " + messaging + "><b:ErrorCode>4</b:ErrorCode></AuthorizeResult>" + close));
    ASSERT_NE(nullptr, answerWrapper.AuthorizeResult);
    EXPECT_EQ(3, *answerWrapper.AuthorizeResult->ErrorCode);

    // A fault must make the call return an error and also leave its text readable through the
    // proxy, so that the service's reason can be reported.
    EXPECT_NE(SOAP_OK, authorize(wrap(nullptr), answerWrapper, answer(cases.back().body)));
    ASSERT_NE(nullptr, exchange.proxy().soap_fault_string());
    EXPECT_STREQ("Bad signature", exchange.proxy().soap_fault_string());
}

// The children here carry the response namespace instead of the request one. They are treated as
// unknown elements and skipped: the call succeeds and the channel object exists, but its members
// stay null. A mismatch of this kind therefore gives no error, only missing values.
TEST_F(WireAuthorizationTest, AnswerPaymentChannelKeepsTheRequestPrefixForItsChildren)
{
    std::string const body = "<AuthorizeResponse xmlns=\"@SERVICES@\"><AuthorizeResult xmlns:a=\"" +
                             ns("AuthorizationEntryPointMessagesResponse") +
                             "\"><a:PaymentChannel><a:Stan>5</a:Stan><a:TerminalId>T</a:TerminalId></a:PaymentChannel>"
                             "</AuthorizeResult></AuthorizeResponse>";
    _Services__AuthorizeResponse response;
    ASSERT_EQ(SOAP_OK, authorize(wrap(nullptr), response, answer(body)));
    ASSERT_NE(nullptr, response.AuthorizeResult);
    ASSERT_NE(nullptr, response.AuthorizeResult->PaymentChannel);
    EXPECT_EQ(nullptr, response.AuthorizeResult->PaymentChannel->Stan);
    EXPECT_EQ(nullptr, response.AuthorizeResult->PaymentChannel->TerminalId);
}

} // namespace
