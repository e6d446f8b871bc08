// The shared message types on the wire: the authentication block, the signature type, the
// base classes choosing the derived class from xsi:type, and the enumeration texts.

#include "WireTestSupport.h"

#include "ServerClientBlobH.h"

#include <pugixml.hpp>

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using namespace ServerClientBlob;
using namespace WireTest;

namespace
{

// Fixture in which the writers, readers and enumeration converters of a test share one gSOAP
// context, the one held by the proxy. written() points that context's output at a string,
// readFrom() points its input at one, so each test checks a single element without a call or an
// envelope.
class WireMessagingTest : public ::testing::Test
{
protected:
    // Releases what the context manages, so objects returned by the readers may be used until the
    // end of the test but must not be deleted by it.
    ~WireMessagingTest() override { proxy.destroy(); }

    soap* engine() { return proxy.soap; }
    // Test input is built with the URIs the engine itself knows; an element bound to another URI
    // would not match the tag a reader is asked for.
    std::string ns(std::string const& prefix) { return namespaceOf(engine(), prefix); }

    // The element as a class writer produces it on its own, without an envelope.
    template <typename T>
    std::string written(T const& object, char const* tag, char const* type = "")
    {
        // The steps keep gSOAP's sending order: reset the context, mark the object's pointers,
        // open the output, write the element, flush. The engine stores only the address of this
        // local stream, so it has to be set before the output is opened.
        std::ostringstream out;
        engine()->os = &out;
        soap_begin(engine());
        // A null encoding style selects literal XML, the form used for document/literal messages,
        // instead of SOAP encoding.
        engine()->encodingStyle = nullptr;
        // This pass records the pointers reachable from the object and writes nothing; it has to
        // precede soap_out, which relies on the result to recognise data that is referenced more
        // than once.
        object.soap_serialize(engine());
        // The checks are EXPECT because gtest's ASSERT macros return without a value, which a
        // function returning a string does not allow.
        EXPECT_EQ(SOAP_OK, soap_begin_send(engine()));
        EXPECT_EQ(SOAP_OK, object.soap_out(engine(), tag, -1, type));
        // Output is buffered in the context, so the text is complete only after this call; reading
        // the stream earlier could miss the end of the element.
        EXPECT_EQ(SOAP_OK, soap_end_send(engine()));
        // The stream dies when the function returns, and the context must not keep pointing at it.
        engine()->os = nullptr;
        return out.str();
    }

    // Starts reading the given XML; the caller then runs one reader.
    void readFrom(std::string const& xml)
    {
        // The stream is a member because reading goes on after this function has returned. str()
        // replaces the text but leaves the state flags alone, so clear() is needed as well: a
        // previous read that reached the end of its text would otherwise make the next one in the
        // same test fail at once.
        input.str(xml);
        input.clear();
        engine()->is = &input;
        // Resets the parsing state and the error left by an earlier message in the same context;
        // this has to happen before reception is opened.
        soap_begin(engine());
        ASSERT_EQ(SOAP_OK, soap_begin_recv(engine()));
    }

    // The children passed in must use the prefix d for contract elements and i for schema instance
    // attributes such as i:nil, as only these two are bound here. The reader is asked for the same
    // element under another prefix, so it finds a match only by comparing URIs.
    std::string authenticationElement(std::string const& children)
    {
        return "<d:AuthenticationDetails xmlns:d=\"" + ns("MessagingEntryPoint") +
               "\" xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\">" + children + "</d:AuthenticationDetails>";
    }

    // The null object pointer makes the reader allocate the result in the context. A null result
    // means the element could not be read, with the reason in engine()->error.
    MessagingEntryPoint__AuthenticationDetails* readAuthentication(std::string const& children)
    {
        readFrom(authenticationElement(children));
        return soap_in_MessagingEntryPoint__AuthenticationDetails(engine(), "MessagingEntryPoint:AuthenticationDetails",
                                                                  nullptr, nullptr);
    }

    ClientProxy proxy;
    std::istringstream input;
};

TEST_F(WireMessagingTest, AuthenticationDetailsAreWrittenInContractOrderLeavingOutUnsetFields)
{
    MessagingEntryPoint__AuthenticationDetails details;
    // With every field null the element is still written, but without children: an unset field is
    // left out rather than sent as nil. The empty type argument of written() likewise gives no
    // xsi:type.
    details.soap_default(engine());
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(written(details, "MessagingEntryPoint:AuthenticationDetails").c_str()));
    EXPECT_TRUE(expandedChildNames(document.document_element()).empty());
    EXPECT_TRUE(expandedXsiType(document.document_element()).empty());

    // A single field proves that the others are left out one by one, not just when the whole
    // object is empty.
    details.Signature = engineText(engine(), "sig");
    ASSERT_TRUE(document.load_string(written(details, "MessagingEntryPoint:AuthenticationDetails").c_str()));
    EXPECT_EQ(std::vector<std::string>{"{" + ns("MessagingEntryPoint") + "}Signature"},
              expandedChildNames(document.document_element()));

    // Signature was assigned before these fields and is still expected last, so the order on the
    // wire comes from the writer and not from the order of assignment. The service's contract
    // order is not alphabetical either: MerchantStoreId follows RequestType.
    details.MerchantSignatureKeyId = engineValue<short>(engine(), 3);
    // 86400 seconds are exactly one day after the epoch, hence the expected text
    // 1970-01-02T00:00:00Z.
    details.RequestDateTimeUtc = engineValue<time_t>(engine(), 86400);
    details.RequestType = engineText(engine(), "EftRequest");
    details.MerchantStoreId = engineValue(engine(), 17);
    details.SignatureType = engineValue(engine(), MessagingEntryPoint__SignatureType__Hmac256);
    ASSERT_TRUE(document.load_string(written(details, "MessagingEntryPoint:AuthenticationDetails").c_str()));
    std::vector<std::string> names;
    std::vector<std::string> texts;
    // Names and texts are collected in step, so the two comparisons below tie each value to its
    // element by position. The namespace is checked per child because localName() drops it.
    for (pugi::xml_node const child : document.document_element().children())
    {
        names.push_back(localName(child));
        texts.push_back(child.text().get());
        EXPECT_EQ(ns("MessagingEntryPoint"), resolvedNamespace(child)) << child.name();
    }
    EXPECT_EQ((std::vector<std::string>{"MerchantSignatureKeyId", "RequestDateTimeUtc", "RequestType", "MerchantStoreId",
                                        "SignatureType", "Signature"}),
              names);
    EXPECT_EQ((std::vector<std::string>{"3", "1970-01-02T00:00:00Z", "EftRequest", "17", "Hmac256", "sig"}), texts);
}

TEST_F(WireMessagingTest, AuthenticationDetailsReadFromAnyOrderTakingTheFirstOfEachAndSkippingTheRest)
{
    // The fields come in reverse order, with an unknown element that has a child of its own, a
    // repeated RequestType and a nil key id. The unknown element has to be skipped together with
    // its content, the first RequestType wins over the second, and nil becomes a null pointer just
    // as a missing element would.
    MessagingEntryPoint__AuthenticationDetails const* details = readAuthentication(
        "<d:Signature>sig</d:Signature><d:SignatureType>Hmac256</d:SignatureType><d:Later><d:X>1</d:X></d:Later>"
        "<d:MerchantStoreId>17</d:MerchantStoreId><d:RequestType>first</d:RequestType><d:RequestType>second</d:RequestType>"
        "<d:RequestDateTimeUtc>1970-01-02T01:00:00+01:00</d:RequestDateTimeUtc>"
        "<d:MerchantSignatureKeyId i:nil=\"true\"/>");
    ASSERT_NE(nullptr, details) << engine()->error;
    EXPECT_EQ(nullptr, details->MerchantSignatureKeyId);
    // 01:00 at offset +01:00 is midnight UTC on 2 January 1970, which is 86400; ignoring the
    // offset would give 90000.
    EXPECT_EQ(86400, *details->RequestDateTimeUtc);
    EXPECT_EQ("first", *details->RequestType);
    EXPECT_EQ(17, *details->MerchantStoreId);
    EXPECT_EQ(MessagingEntryPoint__SignatureType__Hmac256, *details->SignatureType);
    EXPECT_EQ("sig", *details->Signature);
}

TEST_F(WireMessagingTest, SignatureTypeTextIsItsNameOrTheNumberItHas)
{
    // A value with a name is written by name. Five has none, so the converter falls back to its
    // decimal digits instead of failing.
    EXPECT_STREQ("Hmac256", soap_MessagingEntryPoint__SignatureType2s(engine(), MessagingEntryPoint__SignatureType__Hmac256));
    EXPECT_STREQ("5", soap_MessagingEntryPoint__SignatureType2s(engine(), static_cast<MessagingEntryPoint__SignatureType>(5)));

    struct Case
    {
        char const* text;
        int error;
    };
    // Reading takes the exact name or the number behind it, so "0" gives Hmac256 too. Names are
    // case sensitive: both other spellings end in SOAP_TYPE.
    for (Case const& c : std::vector<Case>{{"Hmac256", SOAP_OK}, {"0", SOAP_OK}, {"hmac256", SOAP_TYPE}, {"HMAC256", SOAP_TYPE}})
    {
        // Seven is not a result any case expects, so a converter that reported success without
        // storing a value would be caught by the comparison below.
        MessagingEntryPoint__SignatureType value = static_cast<MessagingEntryPoint__SignatureType>(7);
        // The context is shared by the cases, and a failed conversion records its error there;
        // each case starts from a cleared one.
        engine()->error = SOAP_OK;
        EXPECT_EQ(c.error, soap_s2MessagingEntryPoint__SignatureType(engine(), c.text, &value)) << c.text;
        if (c.error == SOAP_OK)
        {
            EXPECT_EQ(MessagingEntryPoint__SignatureType__Hmac256, value) << c.text;
        }
    }
}

TEST_F(WireMessagingTest, BaseReadersCreateTheClassTheXsiTypeNames)
{
    std::string const answerAttributes = "xmlns:m=\"" + ns("MessagingEntryPoint") + "\" xmlns:z=\"" +
                                         ns("AuthorizationEntryPointMessagesResponse") +
                                         "\" xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\"";
    // The same two children are used for all three elements of this test: ErrorCode belongs to the
    // base class and AuthCode to the derived one. What differs in the results therefore comes from
    // the i:type attribute and the reader called.
    std::string const children = "<m:ErrorCode>12</m:ErrorCode><z:AuthCode>A1</z:AuthCode>";

    readFrom("<m:BaseResponse " + answerAttributes + " i:type=\"z:EftResponse\">" + children + "</m:BaseResponse>");
    MessagingEntryPoint__BaseResponse* read =
        soap_in_MessagingEntryPoint__BaseResponse(engine(), "MessagingEntryPoint:BaseResponse", nullptr, nullptr);
    ASSERT_NE(nullptr, read) << engine()->error;
    // The reader returns a base pointer. The cast succeeds only if the object was created as
    // EftResponse, which is also what makes its AuthCode available.
    auto const* derived = dynamic_cast<AuthorizationEntryPointMessagesResponse__EftResponse*>(read);
    ASSERT_NE(nullptr, derived);
    EXPECT_EQ(12, *derived->ErrorCode);
    EXPECT_EQ("A1", *derived->AuthCode);
    EXPECT_EQ(engine(), derived->soap);

    // Without i:type the reader creates the class it is named after. AuthCode is then an unknown
    // element and is skipped without failing the read.
    readFrom("<m:BaseResponse " + answerAttributes + ">" + children + "</m:BaseResponse>");
    read = soap_in_MessagingEntryPoint__BaseResponse(engine(), "MessagingEntryPoint:BaseResponse", nullptr, nullptr);
    ASSERT_NE(nullptr, read) << engine()->error;
    // soap_type() reports the class the object was created as, whatever the type of the pointer it
    // is called through.
    EXPECT_EQ(SOAP_TYPE_ServerClientBlob_MessagingEntryPoint__BaseResponse, read->soap_type());
    EXPECT_EQ(12, *read->ErrorCode);

    // One level further up the choice works the same way: the BaseMessage reader creates a
    // BaseResponse when the attribute names it.
    readFrom("<m:BaseMessage " + answerAttributes + " i:type=\"m:BaseResponse\">" + children + "</m:BaseMessage>");
    MessagingEntryPoint__BaseMessage* message =
        soap_in_MessagingEntryPoint__BaseMessage(engine(), "MessagingEntryPoint:BaseMessage", nullptr, nullptr);
    ASSERT_NE(nullptr, message) << engine()->error;
    EXPECT_EQ(SOAP_TYPE_ServerClientBlob_MessagingEntryPoint__BaseResponse, message->soap_type());
}

TEST_F(WireMessagingTest, EachBaseReaderChoosesOnlyAClassOfItsOwnFamily)
{
    struct Case
    {
        char const* base;
        char const* xsiType; // prefixes bound below: m, q (request area), z (answer area)
        // The type id of the class that must be created, as reported by soap_type().
        long expected;
    };
    // BaseMessage is above both families, so its reader accepts request and response classes. The
    // request and response readers fall back to their own class when the attribute names a class
    // of the other family or an unknown one; for example, z:EftResponse given to the request
    // reader yields a plain BaseRequest and no error.
    std::vector<Case> const cases{
        {"message", "m:BaseRequest", SOAP_TYPE_ServerClientBlob_MessagingEntryPoint__BaseRequest},
        {"message", "q:EftRequest", SOAP_TYPE_ServerClientBlob_AuthorizationEntryPointMessagesRequest__EftRequest},
        {"message", "z:EftResponse", SOAP_TYPE_ServerClientBlob_AuthorizationEntryPointMessagesResponse__EftResponse},
        {"message", nullptr, SOAP_TYPE_ServerClientBlob_MessagingEntryPoint__BaseMessage},
        {"request", "q:EftRequest", SOAP_TYPE_ServerClientBlob_AuthorizationEntryPointMessagesRequest__EftRequest},
        {"request", "z:EftResponse", SOAP_TYPE_ServerClientBlob_MessagingEntryPoint__BaseRequest},
        {"response", "q:EftRequest", SOAP_TYPE_ServerClientBlob_MessagingEntryPoint__BaseResponse},
        {"response", "m:Unknown", SOAP_TYPE_ServerClientBlob_MessagingEntryPoint__BaseResponse},
    };
    for (Case const& c : cases)
    {
        // The element has a neutral name that is the same for all readers, so the class can be
        // chosen only by the attribute. Reference is a member all three base classes share and
        // shows that the content is still read after a fallback.
        std::string const element = std::string("<m:Element xmlns:m=\"") + ns("MessagingEntryPoint") + "\" xmlns:q=\"" +
                                    ns("AuthorizationEntryPointMessagesRequest") + "\" xmlns:z=\"" +
                                    ns("AuthorizationEntryPointMessagesResponse") +
                                    "\" xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\"" +
                                    (c.xsiType ? std::string(" i:type=\"") + c.xsiType + "\"" : std::string()) +
                                    "><m:Reference>r</m:Reference></m:Element>";
        readFrom(element);
        // A pointer to the common base can hold the result of any of the three readers.
        MessagingEntryPoint__BaseMessage* read = nullptr;
        std::string const base = c.base;
        if (base == "message")
            read = soap_in_MessagingEntryPoint__BaseMessage(engine(), "MessagingEntryPoint:Element", nullptr, nullptr);
        else if (base == "request")
            read = soap_in_MessagingEntryPoint__BaseRequest(engine(), "MessagingEntryPoint:Element", nullptr, nullptr);
        else
            read = soap_in_MessagingEntryPoint__BaseResponse(engine(), "MessagingEntryPoint:Element", nullptr, nullptr);
        // A null xsiType stands for a missing attribute and is replaced here, since a std::string
        // must not be built from a null pointer.
        std::string const label = base + " " + (c.xsiType ? c.xsiType : "(none)");
        ASSERT_NE(nullptr, read) << label << ": " << engine()->error;
        EXPECT_EQ(c.expected, read->soap_type()) << label;
        EXPECT_EQ("r", *read->Reference) << label;
        EXPECT_EQ(engine(), read->soap) << label;
    }
}

// The texts the service knows its enumerations by; a misspelt constant in the interface
// header would send a value the service rejects.
template <typename E>
void expectNames(soap* engine, char const* (*toText)(soap*, E), int (*fromText)(soap*, char const*, E*),
                 std::vector<std::string> const& names)
{
    // The position in the list is the numeric value, so the names must start at 0 and follow the
    // enumeration without gaps. For "Sale", "Refund" the value 1 must be written as "Refund", and
    // "Refund" must be read back as 1; a wrong order fails just as a wrong spelling does.
    for (std::size_t value = 0; value < names.size(); ++value)
    {
        EXPECT_EQ(names[value], toText(engine, static_cast<E>(value)));
        E read{};
        EXPECT_EQ(SOAP_OK, fromText(engine, names[value].c_str(), &read)) << names[value];
        EXPECT_EQ(static_cast<E>(value), read) << names[value];
    }
}

TEST_F(WireMessagingTest, AuthorizationEnumerationsCarryTheServiceNames)
{
    soap* const e = engine();
    // The lists below are compared exactly, including case. A new enumerator belongs at the
    // position of its value, here after SalePreAuth, which is 7.
    expectNames(e, soap_AuthorizationEntryPointMessages__AuthorizationType2s, soap_s2AuthorizationEntryPointMessages__AuthorizationType,
                {"Sale", "Refund", "SaleWithCashback", "CashAdvance", "AccountVerification", "SaleMaximumAmount",
                 "SaleCompletion", "SalePreAuth"});
    expectNames(e, soap_AuthorizationEntryPointMessages__CaptureModeType2s, soap_s2AuthorizationEntryPointMessages__CaptureModeType,
                {"NotSet", "IntegratedCircuitCard", "IntegratedCircuitCardFallbackToSwipe", "Swipe", "Keyed",
                 "ContactlessEmv", "ContactlessMagneticStripeData", "AccountOnFile"});
    expectNames(e, soap_AuthorizationEntryPointMessages__EncryptedCardDataFormatType2s,
                soap_s2AuthorizationEntryPointMessages__EncryptedCardDataFormatType, {"Standard"});
    expectNames(e, soap_AuthorizationEntryPointMessages__EncryptionType2s, soap_s2AuthorizationEntryPointMessages__EncryptionType,
                {"Dukpt", "Rsa"});
    expectNames(e, soap_AuthorizationEntryPointMessages__CardholderEngagementMethodType2s,
                soap_s2AuthorizationEntryPointMessages__CardholderEngagementMethodType,
                {"NotSet", "CardholderPresent", "MailOrder", "Telephone", "Ecom", "CardholderPresentUnattended",
                 "ContinuousAuthority"});
    // The spellings are not uniform and must not be evened out: value 4 is EncipherPinOnline,
    // while value 6 is EncipheredPin.
    expectNames(e, soap_AuthorizationEntryPointMessages__CardholderVerificationMethodType2s,
                soap_s2AuthorizationEntryPointMessages__CardholderVerificationMethodType,
                {"NotSet", "NoCardholderVerification", "Signature", "PlaintextPin", "EncipherPinOnline",
                 "PlaintextPinAndSignature", "EncipheredPin", "EncipheredPinAndSignature", "Unknown",
                 "AddressCardSecurityCode", "ConsumerDeviceCardholderVerification", "EncipherPinOnlineAndSignature"});
    expectNames(e, soap_AuthorizationEntryPointMessages__DccIndicatorType2s, soap_s2AuthorizationEntryPointMessages__DccIndicatorType,
                {"NotSet", "CardNotEligible", "DccWasRefused", "DccAccepted"});
    expectNames(e, soap_AuthorizationEntryPointMessages__EncryptedMcc6012DataFormatType2s,
                soap_s2AuthorizationEntryPointMessages__EncryptedMcc6012DataFormatType, {"Standard"});
    expectNames(e, soap_AuthorizationEntryPointMessages__EncryptedTokenDataFormatType2s,
                soap_s2AuthorizationEntryPointMessages__EncryptedTokenDataFormatType, {"Standard"});
    expectNames(e, soap_AuthorizationEntryPointMessages__AuthEntityType2s, soap_s2AuthorizationEntryPointMessages__AuthEntityType,
                {"NotSet", "CardAcceptor", "Acquirer", "CardScheme", "CardIssuer"});
    // The first four names equal those of the CscResultType list below, but only this enumeration
    // goes on to PartialMatch, value 4.
    expectNames(e, soap_AuthorizationEntryPointMessages__AvsResultType2s, soap_s2AuthorizationEntryPointMessages__AvsResultType,
                {"NotSet", "NotChecked", "Matched", "NotMatched", "PartialMatch"});
    expectNames(e, soap_AuthorizationEntryPointMessages__CscResultType2s, soap_s2AuthorizationEntryPointMessages__CscResultType,
                {"NotSet", "NotChecked", "Matched", "NotMatched"});
    expectNames(e, soap_AuthorizationEntryPointMessages__RecurringPaymentDeclineResultType2s,
                soap_s2AuthorizationEntryPointMessages__RecurringPaymentDeclineResultType,
                {"NotSet", "NewAccountInformationAvailable", "CannotApproveAtThisTime", "DoNotTryAgain",
                 "PaymentBlockedByCardScheme"});
}

TEST_F(WireMessagingTest, NamespaceTableHoldsEveryAreaOnceUnderTheDataContractBase)
{
    std::vector<std::string> uris;
    // The table has no stored length; a row with a null id marks its end.
    for (Namespace const* row = engine()->namespaces; row->id != nullptr; ++row)
        uris.push_back(row->ns);
    // Compares each pair once. Two prefixes bound to one URI would make it ambiguous which of them
    // an element or type name belongs to.
    for (std::size_t i = 0; i < uris.size(); ++i)
        for (std::size_t j = i + 1; j < uris.size(); ++j)
            EXPECT_NE(uris[i], uris[j]);

    std::string const messaging = ns("MessagingEntryPoint");
    std::string const suffix = "/Halvorex.Messaging.EntryPoint";
    // The strict size check comes first because the subtraction below is unsigned and would wrap
    // around for a shorter URI. It also guarantees that something is left as the base.
    ASSERT_GT(messaging.size(), suffix.size());
    ASSERT_EQ(suffix, messaging.substr(messaging.size() - suffix.size()));
    // The common base is what remains of the messaging URI without its last part. The other areas
    // are checked against it, so the base itself is stated nowhere in the test.
    std::string const base = messaging.substr(0, messaging.size() - suffix.size());
    for (auto const& [prefix, path] : std::vector<std::pair<std::string, std::string>>{
             {"AuthorizationEntryPointMessagesRequest", "Halvorex.Eft.AuthorizationEntryPoint.Messages.Request"},
             {"AuthorizationEntryPointMessages", "Halvorex.Eft.AuthorizationEntryPoint.Messages"},
             {"AuthorizationEntryPointMessagesResponse", "Halvorex.Eft.AuthorizationEntryPoint.Messages.Response"},
             {"SettlementEntryPoint", "Halvorex.Eft.SettlementEntryPoint"},
             {"SettlementEntryPointModels", "Halvorex.Eft.SettlementEntryPoint.Models"},
             {"TokenizationEntryPoint", "Halvorex.Tokenization.EntryPoint"},
             {"ReportingTransactionSummaryMessages", "Halvorex.Reporting.TransactionSummary.Messages"},
             {"LoggingRemoteStorageMessages", "Halvorex.Logging.RemoteStorage.Messages"},
             {"LoggingLogAgent", "Halvorex.Logging.LogAgent"}})
        EXPECT_EQ(base + "/" + path, ns(prefix));
    // This prefix belongs to the data-contract serializer's own schema, not to the service, and
    // therefore lies outside the base.
    EXPECT_EQ("http://schemas.microsoft.com/2003/10/Serialization/", ns("ser"));
}

} // namespace
