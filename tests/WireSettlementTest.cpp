// Wire form of the Settle call: the request as the settlement service receives it, and answers
// in the shapes a data-contract SOAP service sends. Messages go through the client proxy's own
// Settle operation over streams and are checked with pugixml by namespace URI and local name,
// so nothing here depends on the prefixes the engine picks.

#include "WireTestSupport.h"

#include "ServerClientBlobH.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace ServerClientBlob;
using namespace WireTest;

namespace
{
// The smallest answer that still yields a result object: SettleResult is present but empty. Tests
// that look just at the outgoing request use it by default. The @S@ marker is replaced by the
// service namespace before the text is parsed.
std::string const kOkAnswer = "<SettleResponse xmlns=\"@S@\"><SettleResult/></SettleResponse>";

// Sends the request through the proxy's Settle operation.
int settle(StreamExchange& exchange, SettlementEntryPoint__SettlementRequest* request,
           _Services__SettleResponse& answer, std::string const& answerBody = kOkAnswer)
{
    // Passing the member pointer keeps the generated proxy method in the path, so both its writer
    // and its reader run. The return value is the engine's code, SOAP_OK on success, and callers
    // check it before they look at the answer.
    return callOperation(exchange, &ClientProxy::Settle, request, answer, answerBody);
}

// Builds a request in which each member that the wire-order test lists has a value, so that test
// can compare complete child lists. Everything is allocated in the engine passed in, which owns
// it: callers do not delete the result and must not use it after that engine is cleaned up. A
// member added to the request class needs a value here and a place in the expected lists.
SettlementEntryPoint__SettlementRequest* fullRequest(soap* s)
{
    auto* const r = soap_new_SettlementEntryPoint__SettlementRequest(s);
    // These first members come out in the messaging namespace, ahead of all settlement ones. The
    // order of the assignments has no effect on the wire; the generated writer fixes the order
    // there.
    r->Reference = engineText(s, "merchant-ref-7");
    r->AuthenticationDetails = soap_new_MessagingEntryPoint__AuthenticationDetails(s);
    r->AuthenticationDetails->Signature = engineText(s, "c2ln");
    // The explicit short is needed because the literal 1 would make the template deduce int, and
    // the resulting pointer would not fit the member. Members that hold an int can leave the
    // argument out.
    r->SendAttempt = engineValue<short>(s, 1);

    r->Amounts = soap_new_SettlementEntryPoint__Amounts(s);
    // Amounts travel as text, not as floating-point numbers, so the trailing zeros survive: the
    // read-back test expects exactly "12.340000" again.
    r->Amounts->Amount = engineText(s, "12.340000");
    r->Amounts->Cashback = engineText(s, "5.000000");
    r->Amounts->CharitableDonation = engineText(s, "0.500000");
    r->Amounts->CurrencyId = engineValue<short>(s, 826);
    r->Amounts->Gratuity = engineText(s, "1.000000");
    r->Amounts->Surcharge = engineText(s, "0.250000");
    r->AuthCode = engineText(s, "A1B2C3");
    r->AuthEntity = engineValue(s, SettlementEntryPoint__AuthEntityType__CardScheme);
    r->AuthorizationType = engineValue(s, SettlementEntryPoint__AuthorizationType__SalePreAuth);
    r->AvsHouseNumberResult = engineValue(s, SettlementEntryPoint__AvsResultType__Matched);
    // Differs from the house number result on purpose of the check: if the two were swapped, the
    // text table would find Matched where it expects PartialMatch.
    r->AvsPostcodeResult = engineValue(s, SettlementEntryPoint__AvsResultType__PartialMatch);
    r->CaptureModeType = engineValue(s, SettlementEntryPoint__CaptureModeType__ContactlessEmv);
    r->CardDetails = soap_new_SettlementEntryPoint__CardDetails(s);
    r->CardDetails->CardCollectionId = engineValue(s, 3);
    r->CardDetails->CardSchemeId = engineValue(s, 4);
    r->CardDetails->EncryptedCardData = engineText(s, "ENC");
    r->CardDetails->EncryptedCardDataFormatType =
        engineValue(s, SettlementEntryPoint__EncryptedCardDataFormatType__Standard);
    r->CardDetails->EncryptionKeyId = engineText(s, "key-9");
    r->CardDetails->EncryptionType = engineValue(s, SettlementEntryPoint__EncryptionType__Aes);
    r->CardDetails->IV = engineText(s, "iv");
    r->CardDetails->IssueNo = engineText(s, "01");
    r->CardDetails->StartMM = engineText(s, "02");
    r->CardDetails->StartYY = engineText(s, "23");
    r->CardholderEngagementMethodType =
        engineValue(s, SettlementEntryPoint__CardholderEngagementMethodType__CardholderPresentUnattended);
    r->CardholderVerificationMethodType =
        engineValue(s, SettlementEntryPoint__CardholderVerificationMethodType__EncipherPinOnlineAndSignature);
    r->ContactlessDetails = soap_new_SettlementEntryPoint__ContactlessDetails(s);
    r->ContactlessDetails->ContactlessDiscretionaryData = engineText(s, "dd");
    r->ContactlessDetails->FormFactorIndicator = engineText(s, "ffi");
    r->CountryId = engineValue<short>(s, 0); // a set pointer is written whatever it holds
    r->CscResult = engineValue(s, SettlementEntryPoint__CscResultType__NotMatched);
    r->Dcc = soap_new_SettlementEntryPoint__Dcc(s);
    r->Dcc->CommissionFee = engineText(s, "0.100000");
    r->Dcc->ConversionRate = engineText(s, "1.171200");
    r->Dcc->DccIndicatorType = engineValue(s, SettlementEntryPoint__DccIndicatorType__DccAccepted);
    r->Dcc->MarkupFee = engineText(s, "0.030000");
    r->Dcc->MerchantCurrencyAmount = engineText(s, "14.450000");
    r->Dcc->MerchantCurrencyId = engineValue<short>(s, 978);
    r->DonationDetails = soap_new_SettlementEntryPointModels__DonationDetails(s);
    r->DonationDetails->DonationProviderType = engineValue(s, SettlementEntryPoint__DonationProviderType__Pennies);
    r->DonationDetails->FirstName = engineText(s, "Ada");
    r->DonationDetails->HouseNameNumber = engineText(s, "12");
    // A false behind a pointer differs from a null pointer: it must reach the wire as the word
    // false, which the text table checks.
    r->DonationDetails->IsGiftAid = engineValue(s, false);
    r->DonationDetails->LastName = engineText(s, "Lovelace");
    r->DonationDetails->MerchantNumber = engineText(s, "m-1");
    r->DonationDetails->Postcode = engineText(s, "AB1 2CD");
    r->DonationDetails->StoreId = engineText(s, "s-2");
    r->EftPaymentId = engineText(s, "pay-42");
    r->Emv = soap_new_SettlementEntryPoint__Emv(s);
    // Walks the text members by pointer-to-member, so one statement fills them all. They can share
    // a value because the wire test compares their names and order, and the read-back test looks
    // at the text of UnpredictableNumber alone.
    for (std::string* SettlementEntryPoint__Emv::*member :
         {&SettlementEntryPoint__Emv::Aid, &SettlementEntryPoint__Emv::Aip,
          &SettlementEntryPoint__Emv::ApplicationCryptogram, &SettlementEntryPoint__Emv::ApplicationPanSequenceNumber,
          &SettlementEntryPoint__Emv::Atc, &SettlementEntryPoint__Emv::Auc, &SettlementEntryPoint__Emv::Cid,
          &SettlementEntryPoint__Emv::CryptogramAmount, &SettlementEntryPoint__Emv::CryptogramDate,
          &SettlementEntryPoint__Emv::CryptogramTransactionType, &SettlementEntryPoint__Emv::Cvmr,
          &SettlementEntryPoint__Emv::EmvTerminalType, &SettlementEntryPoint__Emv::Iac,
          &SettlementEntryPoint__Emv::Iad, &SettlementEntryPoint__Emv::Isr,
          &SettlementEntryPoint__Emv::TerminalApplicationVersionNumber, &SettlementEntryPoint__Emv::Tsi,
          &SettlementEntryPoint__Emv::Tvr, &SettlementEntryPoint__Emv::UnpredictableNumber})
        r->Emv->*member = engineText(s, "0A");
    // Set apart from the loop because it is a short and not text. On the wire it still falls
    // between CryptogramAmount and CryptogramDate.
    r->Emv->CryptogramCurrencyCode = engineValue<short>(s, 826);
    r->MerchantDepartmentId = engineValue(s, 77);
    r->PayerAuth = soap_new_SettlementEntryPoint__PayerAuth(s);
    r->PayerAuth->Ats = engineText(s, "ats");
    r->PayerAuth->AuthenticationStatus = engineText(s, "Y");
    r->PayerAuth->Cavv = engineText(s, "cavv");
    r->PayerAuth->Eci = engineText(s, "05");
    r->PayerAuth->TransactionId = engineText(s, "tx");
    r->PaymentChannel = soap_new_SettlementEntryPoint__PaymentChannel(s);
    r->PaymentChannel->AcquirerId = engineValue(s, 11);
    r->PaymentChannel->CardAcceptorNumber = engineText(s, "ca");
    r->PaymentChannel->Device = soap_new_SettlementEntryPoint__Device(s);
    r->PaymentChannel->Device->Attributes = engineText(s, "a");
    r->PaymentChannel->Device->AttributesUsed = engineText(s, "au");
    r->PaymentChannel->Device->Capabilities = engineText(s, "c");
    r->PaymentChannel->Device->CapabilitiesUsed = engineText(s, "cu");
    r->PaymentChannel->Device->PoiCapabilities = engineText(s, "poi");
    r->PaymentChannel->Device->TerminalType = engineText(s, "22");
    // The counter and the id are plain integers, not pointers, so they have no absent state: once
    // a payment channel exists, both are written, as 0 if nobody set them.
    r->PaymentChannel->PaymentChannelCounter = 5;
    r->PaymentChannel->PaymentChannelId = 6;
    r->PaymentChannel->Stan = engineValue(s, 123);
    r->PaymentChannel->TerminalId = engineText(s, "T1");
    r->PlaceOnHold = engineValue(s, false);
    r->ReasonOnlineCode = engineText(s, "1508");
    r->Referred = engineValue(s, true);
    r->RejectReasonType = engineValue(s, SettlementEntryPoint__RejectReasonType__DeclinedByCard);
    r->ResponseCode = engineText(s, "00");
    // Left without content on purpose of the test: a set pointer to an empty object must give an
    // empty element, and reading that element back must give an object and not null.
    r->ReversalRequestDetails = soap_new_SettlementEntryPoint__ReversalRequestDetails(s);
    r->SchemeReferenceData = engineText(s, "srd");
    r->Settle = engineValue(s, true);
    r->TokenDetails = soap_new_SettlementEntryPoint__TokenDetails(s);
    r->TokenDetails->MerchantTokenId = engineText(s, "tok");
    // A plain number of seconds since 1970, so this member cannot be left out of the message
    // either.
    r->TransactionDateTimeUtc = 1709647629; // 2024-03-05T14:07:09Z
    // This member is a C string, unlike the std::string pointers around it. soap_strdup puts the
    // copy in engine memory, so it lives as long as the rest of the request.
    r->TransactionGuid = soap_strdup(s, "0f8fad5b-d9cb-469f-a165-70867728950e");
    return r;
}

} // namespace

// Sends the full request and checks the captured XML from the outside in: the type of the request
// element, its children in order, the children of the detail elements, and last the text of
// selected leaves.
TEST(WireSettlement, RequestWritesEveryMemberInWireOrderWithItsTypeName)
{
    StreamExchange exchange;
    soap const* const engine = exchange.context();
    _Services__SettleResponse answer;
    // The request is built in the exchange's own engine, so the objects and the call that
    // serializes them share one context and one lifetime.
    ASSERT_EQ(settle(exchange, fullRequest(exchange.context()), answer), SOAP_OK);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(exchange.sent().c_str())) << exchange.sent();
    auto const request = pathByLocalNames(doc, {"Body", "Settle", "request"});
    ASSERT_TRUE(request) << exchange.sent();

    // Turns a local name into the form {URI}local, with the URI looked up in the engine's
    // namespace table. The comparisons therefore hold whatever prefix the document uses.
    auto const settlement = [engine](char const* local) { return expanded(engine, "SettlementEntryPoint", local); };
    // The proxy declares the request as a base class, so xsi:type is what tells the receiver which
    // derived class it is. Without it the settlement members would have no declared meaning for
    // the reader.
    EXPECT_EQ(expandedXsiType(request), settlement("SettlementRequest"));
    // The expected list is built in two parts because the inherited members come first and in
    // another namespace. Order is part of the contract: a data-contract reader can pass over a
    // member that arrives out of turn without reporting an error.
    std::vector<std::string> expected = expandedNames(engine, "MessagingEntryPoint",
                                                      {"Reference", "AuthenticationDetails", "SendAttempt"});
    for (auto const& n :
         expandedNames(engine, "SettlementEntryPoint",
                       {"Amounts", "AuthCode", "AuthEntity", "AuthorizationType", "AvsHouseNumberResult",
                        "AvsPostcodeResult", "CaptureModeType", "CardDetails", "CardholderEngagementMethodType",
                        "CardholderVerificationMethodType", "ContactlessDetails", "CountryId", "CscResult", "Dcc",
                        "DonationDetails", "EftPaymentId", "Emv", "MerchantDepartmentId", "PayerAuth",
                        "PaymentChannel", "PlaceOnHold", "ReasonOnlineCode", "Referred", "RejectReasonType",
                        "ResponseCode", "ReversalRequestDetails", "SchemeReferenceData", "Settle", "TokenDetails",
                        "TransactionDateTimeUtc", "TransactionGuid"}))
        expected.push_back(n);
    // Comparing the whole lists catches a missing, an extra and a misplaced member alike, as well
    // as one in the wrong namespace.
    EXPECT_EQ(expandedChildNames(request), expected);

    // Detail elements: children in wire order, in the area of the class that declares them, and
    // no xsi:type (their classes have no base).
    struct DetailCase
    {
        // Local names to follow down from the request element, each taken in the settlement
        // namespace. Device needs two steps, since it sits inside PaymentChannel.
        std::vector<char const*> path;
        // The namespace of the children, which can differ from that of the element itself:
        // DonationDetails is a settlement element, but its children belong to
        // SettlementEntryPointModels.
        char const* childArea;
        std::vector<std::string> children;
    };
    std::vector<DetailCase> const details = {
        {{"Amounts"}, "SettlementEntryPoint",
         {"Amount", "Cashback", "CharitableDonation", "CurrencyId", "Gratuity", "Surcharge"}},
        {{"CardDetails"}, "SettlementEntryPoint",
         {"CardCollectionId", "CardSchemeId", "EncryptedCardData", "EncryptedCardDataFormatType", "EncryptionKeyId",
          "EncryptionType", "IV", "IssueNo", "StartMM", "StartYY"}},
        {{"ContactlessDetails"}, "SettlementEntryPoint", {"ContactlessDiscretionaryData", "FormFactorIndicator"}},
        {{"Dcc"}, "SettlementEntryPoint",
         {"CommissionFee", "ConversionRate", "DccIndicatorType", "MarkupFee", "MerchantCurrencyAmount",
          "MerchantCurrencyId"}},
        {{"DonationDetails"}, "SettlementEntryPointModels",
         {"DonationProviderType", "FirstName", "HouseNameNumber", "IsGiftAid", "LastName", "MerchantNumber",
          "Postcode", "StoreId"}},
        {{"Emv"}, "SettlementEntryPoint",
         {"Aid", "Aip", "ApplicationCryptogram", "ApplicationPanSequenceNumber", "Atc", "Auc", "Cid",
          "CryptogramAmount", "CryptogramCurrencyCode", "CryptogramDate", "CryptogramTransactionType", "Cvmr",
          "EmvTerminalType", "Iac", "Iad", "Isr", "TerminalApplicationVersionNumber", "Tsi", "Tvr",
          "UnpredictableNumber"}},
        {{"PayerAuth"}, "SettlementEntryPoint", {"Ats", "AuthenticationStatus", "Cavv", "Eci", "TransactionId"}},
        {{"PaymentChannel"}, "SettlementEntryPoint",
         {"AcquirerId", "CardAcceptorNumber", "Device", "PaymentChannelCounter", "PaymentChannelId", "Stan",
          "TerminalId"}},
        {{"PaymentChannel", "Device"}, "SettlementEntryPoint",
         {"Attributes", "AttributesUsed", "Capabilities", "CapabilitiesUsed", "PoiCapabilities", "TerminalType"}},
        {{"ReversalRequestDetails"}, "SettlementEntryPoint", {}},
        {{"TokenDetails"}, "SettlementEntryPoint", {"MerchantTokenId"}},
    };
    for (auto const& d : details)
    {
        // The walk restarts at the request for each row. For {"PaymentChannel", "Device"} it moves
        // to the channel and then to the device inside it.
        pugi::xml_node element = request;
        for (auto const* step : d.path)
            element = childNamed(element, settlement(step));
        // A step that finds nothing leaves a null node, so the test stops here instead of
        // comparing the names of an element that does not exist.
        ASSERT_TRUE(element) << d.path.back();
        EXPECT_EQ(expandedChildNames(element), expandedNames(engine, d.childArea, d.children)) << d.path.back();
        EXPECT_EQ(expandedXsiType(element), "") << d.path.back();
    }
    // first_child also counts text nodes, so this shows that the element holds no text, not just
    // that it has no child elements.
    EXPECT_TRUE(childNamed(request, settlement("ReversalRequestDetails")).first_child().empty());
    // Checked outside the table because this element is in the messaging namespace, while the
    // table's steps are all looked up in the settlement one.
    EXPECT_EQ(
        expandedXsiType(childNamed(request, expanded(engine, "MessagingEntryPoint", "AuthenticationDetails"))), "");

    // Values as the service reads them: enumerations by name, booleans as words, times in UTC.
    struct TextCase
    {
        // Full {URI}local names, unlike the local names in DetailCase, because one path can cross
        // namespaces: the donation rows go from a settlement element to a child in the models
        // namespace.
        std::vector<std::string> path;
        char const* text;
    };
    std::string const models = namespaceOf(engine, "SettlementEntryPointModels");
    TextCase const texts[] = {
        {{settlement("AuthEntity")}, "CardScheme"},
        {{settlement("AuthorizationType")}, "SalePreAuth"},
        {{settlement("AvsPostcodeResult")}, "PartialMatch"},
        {{settlement("CaptureModeType")}, "ContactlessEmv"},
        {{settlement("CardDetails"), settlement("EncryptionType")}, "Aes"},
        {{settlement("CardDetails"), settlement("EncryptedCardDataFormatType")}, "Standard"},
        {{settlement("CardholderEngagementMethodType")}, "CardholderPresentUnattended"},
        {{settlement("CardholderVerificationMethodType")}, "EncipherPinOnlineAndSignature"},
        {{settlement("CountryId")}, "0"},
        {{settlement("CscResult")}, "NotMatched"},
        {{settlement("Dcc"), settlement("DccIndicatorType")}, "DccAccepted"},
        {{settlement("Dcc"), settlement("ConversionRate")}, "1.171200"},
        {{settlement("DonationDetails"), "{" + models + "}DonationProviderType"}, "Pennies"},
        {{settlement("DonationDetails"), "{" + models + "}IsGiftAid"}, "false"},
        {{settlement("PaymentChannel"), settlement("PaymentChannelCounter")}, "5"},
        {{settlement("PlaceOnHold")}, "false"},
        {{settlement("Referred")}, "true"},
        {{settlement("RejectReasonType")}, "DeclinedByCard"},
        {{settlement("TransactionDateTimeUtc")}, "2024-03-05T14:07:09Z"},
        {{settlement("TransactionGuid")}, "0f8fad5b-d9cb-469f-a165-70867728950e"},
        {{expanded(engine, "MessagingEntryPoint", "SendAttempt")}, "1"},
    };
    for (auto const& t : texts)
    {
        pugi::xml_node element = request;
        for (auto const& step : t.path)
            element = childNamed(element, step);
        // In pugixml a null node has an empty child_value, so a missing element shows up as a text
        // mismatch and does not crash the loop.
        EXPECT_STREQ(element.child_value(), t.text) << t.path.back();
    }
}

// Reads the sent bytes back with a second engine and the generated reader. The wire test looks at
// the XML itself; this one shows that the text also turns back into the same class and values, so
// writer and reader agree.
TEST(WireSettlement, RequestReadsBackThroughItsTypeName)
{
    StreamExchange exchange;
    _Services__SettleResponse answer;
    ASSERT_EQ(settle(exchange, fullRequest(exchange.context()), answer), SOAP_OK);

    // The objects that call points to are created in this reader's engine, so the reader has to
    // stay in scope until the last check.
    BodyReader reader;
    auto const* const call = reader.read<_Services__Settle>(exchange.sent(), [](soap* engine) {
        // The null object pointer makes the generated function allocate the Settle object itself,
        // and the null type means that no particular xsi:type is demanded of the outer element.
        return soap_get__Services__Settle(engine, nullptr, "Services:Settle", nullptr);
    });
    ASSERT_NE(call, nullptr) << reader.error();
    // The field is declared with a base type, so the cast succeeds only if the reader followed
    // xsi:type to the derived class. With the base class alone, none of the settlement members
    // could be examined.
    auto const* const r = dynamic_cast<SettlementEntryPoint__SettlementRequest const*>(call->request);
    ASSERT_NE(r, nullptr) << "xsi:type should select the settlement request class";
    // Optional members are pointers, so each group is asserted to be non-null before it is
    // dereferenced. A lost member then ends the test with a message and not with a crash.
    ASSERT_TRUE(r->Reference && r->SendAttempt && r->AuthenticationDetails && r->AuthenticationDetails->Signature);
    EXPECT_EQ(*r->Reference, "merchant-ref-7");
    EXPECT_EQ(*r->SendAttempt, 1);
    EXPECT_EQ(*r->AuthenticationDetails->Signature, "c2ln");
    ASSERT_TRUE(r->Amounts && r->Amounts->Amount && r->Amounts->CurrencyId);
    EXPECT_EQ(*r->Amounts->Amount, "12.340000");
    EXPECT_EQ(*r->Amounts->CurrencyId, 826);
    ASSERT_TRUE(r->CardDetails && r->CardDetails->EncryptionType && r->CardDetails->IV);
    EXPECT_EQ(*r->CardDetails->EncryptionType, SettlementEntryPoint__EncryptionType__Aes);
    EXPECT_EQ(*r->CardDetails->IV, "iv");
    ASSERT_TRUE(r->DonationDetails && r->DonationDetails->DonationProviderType && r->DonationDetails->IsGiftAid);
    EXPECT_EQ(*r->DonationDetails->DonationProviderType, SettlementEntryPoint__DonationProviderType__Pennies);
    EXPECT_FALSE(*r->DonationDetails->IsGiftAid);
    ASSERT_TRUE(r->Emv && r->Emv->UnpredictableNumber && r->Emv->CryptogramCurrencyCode);
    EXPECT_EQ(*r->Emv->UnpredictableNumber, "0A");
    EXPECT_EQ(*r->Emv->CryptogramCurrencyCode, 826);
    ASSERT_TRUE(r->PaymentChannel && r->PaymentChannel->Device && r->PaymentChannel->Device->TerminalType);
    EXPECT_EQ(r->PaymentChannel->PaymentChannelCounter, 5);
    EXPECT_EQ(r->PaymentChannel->PaymentChannelId, 6);
    EXPECT_EQ(*r->PaymentChannel->Device->TerminalType, "22");
    ASSERT_TRUE(r->RejectReasonType && r->Referred && r->CountryId);
    EXPECT_EQ(*r->RejectReasonType, SettlementEntryPoint__RejectReasonType__DeclinedByCard);
    EXPECT_TRUE(*r->Referred);
    EXPECT_EQ(*r->CountryId, 0);
    // The element was sent empty, so its presence is all there is to check.
    EXPECT_NE(r->ReversalRequestDetails, nullptr);
    ASSERT_TRUE(r->TokenDetails && r->TokenDetails->MerchantTokenId);
    EXPECT_EQ(*r->TokenDetails->MerchantTokenId, "tok");
    // The same number of seconds has to come back: a shift by the local time zone in either
    // direction would show up here.
    EXPECT_EQ(r->TransactionDateTimeUtc, 1709647629);
    ASSERT_NE(r->TransactionGuid, nullptr);
    EXPECT_STREQ(r->TransactionGuid, "0f8fad5b-d9cb-469f-a165-70867728950e");
}

// Covers the opposite extreme to fullRequest: a request with nothing set but an empty payment
// channel, which shows which members can be absent and which cannot.
TEST(WireSettlement, NullMembersAreLeftOutButRequiredOnesAreAlwaysWritten)
{
    StreamExchange exchange;
    soap* const engine = exchange.context();
    auto* const request = soap_new_SettlementEntryPoint__SettlementRequest(engine);
    // The channel itself is optional. It is set here so that its own required members have an
    // element to appear in.
    request->PaymentChannel = soap_new_SettlementEntryPoint__PaymentChannel(engine);
    _Services__SettleResponse answer;
    ASSERT_EQ(settle(exchange, request, answer), SOAP_OK);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(exchange.sent().c_str()));
    auto const element = pathByLocalNames(doc, {"Body", "Settle", "request"});
    auto const settlement = [engine](char const* local) { return expanded(engine, "SettlementEntryPoint", local); };

    // PaymentChannel appears because its pointer is set, and the time because it is a plain value.
    // All other members are null, including the inherited ones from the messaging namespace, so
    // they leave no element behind.
    EXPECT_EQ(expandedChildNames(element),
              expandedNames(engine, "SettlementEntryPoint", {"PaymentChannel", "TransactionDateTimeUtc"}));
    // An untouched time is 0 seconds, which is written as the start of 1970. A caller that does
    // not set the time therefore sends this date and not a message without one.
    EXPECT_STREQ(childNamed(element, settlement("TransactionDateTimeUtc")).child_value(), "1970-01-01T00:00:00Z");
    auto const channel = childNamed(element, settlement("PaymentChannel"));
    EXPECT_EQ(expandedChildNames(channel),
              expandedNames(engine, "SettlementEntryPoint", {"PaymentChannelCounter", "PaymentChannelId"}));
    // The same rule for integers: zero is written out as a value and is not treated as unset.
    EXPECT_STREQ(childNamed(channel, settlement("PaymentChannelCounter")).child_value(), "0");
    EXPECT_STREQ(childNamed(channel, settlement("PaymentChannelId")).child_value(), "0");
    // Outside the engine's nil mode nothing is written as nil.
    EXPECT_EQ(nilElementCount(doc.document_element()), 0u);
}

namespace
{
// One enumeration's code table as the service knows it, with the generated text conversions.
struct EnumerationCase
{
    // Used just to label failures, so that a mismatch in the shared loop can be traced to its
    // enumeration.
    char const* type;
    // The position of a name is its numeric value, starting at 0. In {"Dukpt", "Rsa", "Aes"} the
    // value of Aes is therefore 2.
    std::vector<char const*> names;
    // Works on int instead of the enumeration type, which lets one vector and one loop cover all
    // the types, and lets the test pass values that have no name.
    std::function<std::string(soap*, int)> toText;
    // Returns the engine's code and stores the value through the last parameter.
    std::function<int(soap*, char const*, int&)> fromText;
};

// Wraps one pair of generated conversions in the common int-based form. The functions are template
// arguments, so the lambdas need no captures and the compiler checks that both functions belong to
// the same enumeration.
template <class E, char const* (*ToText)(soap*, E), int (*FromText)(soap*, char const*, E*)>
EnumerationCase enumeration(char const* type, std::vector<char const*> names)
{
    // The text is copied into a std::string at once, so the result does not depend on how long the
    // engine keeps the memory it returned.
    return {type, std::move(names), [](soap* s, int v) { return std::string(ToText(s, static_cast<E>(v))); },
            [](soap* s, char const* text, int& v) {
                // The starting value lies outside all the tables. A conversion that reported
                // success without storing anything would give -99 and fail the comparison, where a
                // start of 0 could pass for the first name.
                E value = static_cast<E>(-99);
                s->error = SOAP_OK; // the number parser reports a failure left over from an earlier call
                int const code = FromText(s, text, &value);
                v = static_cast<int>(value);
                return code;
            }};
}

// The tables are written out by hand and not derived from the generated code, so they check it
// independently. Inserting, removing or moving a name shifts the value of each name after it. A
// value added at the end of an enumeration must be added here too, since the test expects the
// first number past the table to be refused.
std::vector<EnumerationCase> settlementEnumerations()
{
    // Zero does not mean unset everywhere: AuthorizationType starts with Sale, EncryptionType with
    // Dukpt, and EncryptedCardDataFormatType has Standard as its single value.
    return {
        enumeration<SettlementEntryPoint__AuthEntityType, soap_SettlementEntryPoint__AuthEntityType2s,
                    soap_s2SettlementEntryPoint__AuthEntityType>(
            "AuthEntityType", {"NotSet", "CardAcceptor", "Acquirer", "CardScheme", "CardIssuer"}),
        enumeration<SettlementEntryPoint__AuthorizationType, soap_SettlementEntryPoint__AuthorizationType2s,
                    soap_s2SettlementEntryPoint__AuthorizationType>(
            "AuthorizationType", {"Sale", "Refund", "SaleWithCashback", "CashAdvance", "AccountVerification",
                                  "SaleMaximumAmount", "SaleCompletion", "SalePreAuth"}),
        enumeration<SettlementEntryPoint__AvsResultType, soap_SettlementEntryPoint__AvsResultType2s,
                    soap_s2SettlementEntryPoint__AvsResultType>(
            "AvsResultType", {"NotSet", "NotChecked", "Matched", "NotMatched", "PartialMatch"}),
        enumeration<SettlementEntryPoint__CaptureModeType, soap_SettlementEntryPoint__CaptureModeType2s,
                    soap_s2SettlementEntryPoint__CaptureModeType>(
            "CaptureModeType", {"NotSet", "IntegratedCircuitCard", "IntegratedCircuitCardFallbackToSwipe", "Swipe",
                                "Keyed", "ContactlessEmv", "ContactlessMagneticStripeData", "AccountOnFile"}),
        enumeration<SettlementEntryPoint__CardholderEngagementMethodType,
                    soap_SettlementEntryPoint__CardholderEngagementMethodType2s,
                    soap_s2SettlementEntryPoint__CardholderEngagementMethodType>(
            "CardholderEngagementMethodType", {"NotSet", "CardholderPresent", "MailOrder", "Telephone", "Ecom",
                                               "CardholderPresentUnattended", "ContinuousAuthority"}),
        enumeration<SettlementEntryPoint__CardholderVerificationMethodType,
                    soap_SettlementEntryPoint__CardholderVerificationMethodType2s,
                    soap_s2SettlementEntryPoint__CardholderVerificationMethodType>(
            "CardholderVerificationMethodType",
            {"NotSet", "NoCardholderVerification", "Signature", "PlaintextPin", "EncipherPinOnline",
             "PlaintextPinAndSignature", "EncipheredPin", "EncipheredPinAndSignature", "Unknown",
             "AddressCardSecurityCode", "ConsumerDeviceCardholderVerification", "EncipherPinOnlineAndSignature"}),
        enumeration<SettlementEntryPoint__CscResultType, soap_SettlementEntryPoint__CscResultType2s,
                    soap_s2SettlementEntryPoint__CscResultType>("CscResultType",
                                                                {"NotSet", "NotChecked", "Matched", "NotMatched"}),
        enumeration<SettlementEntryPoint__DccIndicatorType, soap_SettlementEntryPoint__DccIndicatorType2s,
                    soap_s2SettlementEntryPoint__DccIndicatorType>(
            "DccIndicatorType", {"NotSet", "CardNotEligible", "DccWasRefused", "DccAccepted"}),
        enumeration<SettlementEntryPoint__DonationProviderType, soap_SettlementEntryPoint__DonationProviderType2s,
                    soap_s2SettlementEntryPoint__DonationProviderType>("DonationProviderType",
                                                                       {"NotSet", "Pennies"}),
        enumeration<SettlementEntryPoint__EncryptedCardDataFormatType,
                    soap_SettlementEntryPoint__EncryptedCardDataFormatType2s,
                    soap_s2SettlementEntryPoint__EncryptedCardDataFormatType>("EncryptedCardDataFormatType",
                                                                              {"Standard"}),
        enumeration<SettlementEntryPoint__EncryptionType, soap_SettlementEntryPoint__EncryptionType2s,
                    soap_s2SettlementEntryPoint__EncryptionType>("EncryptionType", {"Dukpt", "Rsa", "Aes"}),
        enumeration<SettlementEntryPoint__RejectReasonType, soap_SettlementEntryPoint__RejectReasonType2s,
                    soap_s2SettlementEntryPoint__RejectReasonType>(
            "RejectReasonType", {"NotSet", "Error", "Cancelled", "Declined", "DeclinedByCard", "Cvmr", "Abandoned",
                                 "FraudSuspected"}),
    };
}

std::string lowerCase(std::string text)
{
    // The cast to unsigned char is required: tolower is undefined for a negative char, which a
    // character outside ASCII can be where char is signed.
    for (auto& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}
} // namespace

// Takes each value of each table through writing, reading by name and reading by number, and then
// tries texts just outside the table.
TEST(WireSettlement, EnumerationsTravelByTheirNames)
{
    StreamExchange exchange;
    // One engine serves all the conversions, including those that are meant to fail. That is why
    // the wrapper clears its error state before each read.
    soap* const s = exchange.context();
    for (auto const& en : settlementEnumerations())
    {
        int const count = static_cast<int>(en.names.size());
        // For EncryptionType, v = 2 is written as "Aes", and both "Aes" and "2" must read back as
        // 2.
        for (int v = 0; v < count; ++v)
        {
            EXPECT_EQ(en.toText(s, v), en.names[v]) << en.type << " " << v;
            int read = -1;
            EXPECT_EQ(en.fromText(s, en.names[v], read), SOAP_OK) << en.type << " " << en.names[v];
            EXPECT_EQ(read, v) << en.type << " " << en.names[v];
            // The reader takes the number as well as the name, although the writer uses the name
            // wherever there is one.
            EXPECT_EQ(en.fromText(s, std::to_string(v).c_str(), read), SOAP_OK) << en.type;
            EXPECT_EQ(read, v) << en.type;
            // Names match by exact case: "aes" is refused where "Aes" is accepted. The condition
            // skips a name without capitals, since its lowered form would be the valid name
            // itself.
            if (lowerCase(en.names[v]) != en.names[v])
            {
                EXPECT_EQ(en.fromText(s, lowerCase(en.names[v]).c_str(), read), SOAP_TYPE) << en.type;
            }
        }
        // A value the table lacks is still sent, as its number.
        EXPECT_EQ(en.toText(s, count + 4), std::to_string(count + 4)) << en.type;
        // The generated reader refuses numbers outside the table in every mode, and an empty text.
        int read = -1;
        // Tests both edges of the range. With three encryption types, 0 to 2 are accepted, while
        // "3" and "-1" are refused. Writing is more tolerant than reading: the value 7 goes out as
        // "7", but the reader would not take it back.
        EXPECT_EQ(en.fromText(s, std::to_string(count).c_str(), read), SOAP_TYPE) << en.type;
        EXPECT_EQ(en.fromText(s, "-1", read), SOAP_TYPE) << en.type;
        // Empty text has its own code, so a caller that tests for SOAP_TYPE alone would not notice
        // it.
        EXPECT_EQ(en.fromText(s, "", read), SOAP_EMPTY) << en.type;
    }
}

namespace
{
// One answer body and what the proxy should make of it. In the optional fields nullopt means that
// the member must be null after reading, whether its element was absent or marked nil.
struct AnswerCase
{
    char const* what;
    std::string body; // @S@, @M@ and @A@ stand for the service, messaging and settlement namespaces
    // False when SettleResult itself must be null. The test then stops before the member checks,
    // so the fields below carry no meaning.
    bool hasResult;
    std::optional<std::string> reference;
    std::optional<int> errorCode;
    std::optional<std::string> errorMessage;
    // The values used, 12.5 and 0.25, have exact binary forms, so no rounding enters the
    // comparison.
    std::optional<double> responseTime;
};

} // namespace

// Runs each body through the full proxy call. The rows vary what may differ between services, such
// as prefixes, member order, unknown elements and nil, while the values expected from the reader
// stay well defined.
TEST(WireSettlement, AnswersAreReadInTheFormsOfADataContractService)
{
    // The default namespace here is that of the service, so members placed between open and close
    // have to declare the messaging namespace themselves. The prefix a is declared for content
    // from the settlement namespace.
    std::string const open = "<SettleResponse xmlns=\"@S@\"><SettleResult xmlns:a=\"@A@\" "
                             "xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\">";
    std::string const close = "</SettleResult></SettleResponse>";
    // Two pairs are worth comparing. An empty result gives an object whose members are all null,
    // while a nil result gives no object. And when ErrorCode occurs twice, as 3 and then 4, the
    // reader keeps 3 and passes over the second like an unknown element.
    std::vector<AnswerCase> const cases = {
        {"schema order, default namespaces",
         open + "<Reference xmlns=\"@M@\">ref-1</Reference><ErrorCode xmlns=\"@M@\">0</ErrorCode>"
                "<ErrorMessage xmlns=\"@M@\">OK</ErrorMessage><ResponseTime xmlns=\"@M@\">12.5</ResponseTime>" +
             close,
         true, "ref-1", 0, "OK", 12.5},
        {"other prefixes, reverse order, nil message, result typed",
         "<x:SettleResponse xmlns:x=\"@S@\"><x:SettleResult xmlns:m=\"@M@\" "
         "xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:a=\"@A@\" i:type=\"a:SettlementResponse\">"
         "<m:ResponseTime>0.25</m:ResponseTime><m:ErrorMessage i:nil=\"true\"/><m:ErrorCode>17</m:ErrorCode>"
         "<m:Reference>ref-2</m:Reference></x:SettleResult></x:SettleResponse>",
         true, "ref-2", 17, std::nullopt, 0.25},
        {"unknown children around known ones; the first of two codes counts",
         open + "<a:Unexpected>1</a:Unexpected><ErrorCode xmlns=\"@M@\">3</ErrorCode>"
                "<Extra xmlns=\"urn:other\"><Deep/></Extra><ErrorCode xmlns=\"@M@\">4</ErrorCode>" +
             close,
         true, std::nullopt, 3, std::nullopt, std::nullopt},
        {"empty result", open + close, true, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"nil result",
         "<SettleResponse xmlns=\"@S@\"><SettleResult i:nil=\"true\" "
         "xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\"/></SettleResponse>",
         false, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
    };
    for (auto const& c : cases)
    {
        // A new exchange for each row keeps the engine state and the captured text of one answer
        // from affecting the next.
        StreamExchange exchange;
        _Services__SettleResponse answer;
        // An empty request is enough, because just the answer is under test here.
        ASSERT_EQ(settle(exchange, soap_new_SettlementEntryPoint__SettlementRequest(exchange.context()), answer,
                         c.body),
                  SOAP_OK)
            << c.what;
        auto const* const result = answer.SettleResult;
        // Asserted before any dereference. From here on a null result can only be the expected
        // one, and the loop moves on.
        ASSERT_EQ(result != nullptr, c.hasResult) << c.what;
        if (!result)
            continue;
        expectBaseAnswer(*result, c.reference, c.errorCode, c.errorMessage, c.responseTime, c.what);
    }
}

// The library never reads requests strictly, but a host may switch the engine's strict mode on.
TEST(WireSettlement, StrictReadingInsistsOnTheRequiredMembers)
{
    // Pairs the content of a request element with the code expected from each of the two reading
    // modes.
    struct StrictCase
    {
        char const* what;
        // Goes inside the request element, where the prefix a stands for the settlement namespace.
        std::string children;
        int lenient;
        int strict;
    };
    // The rows separate the causes of failure. The first shows that the time alone satisfies
    // strict mode. The second has a member but no time. The third has the time, so its failure
    // comes from the channel, which lacks its counter and id.
    StrictCase const cases[] = {
        {"only the time", "<a:TransactionDateTimeUtc>2024-03-05T14:07:09Z</a:TransactionDateTimeUtc>", SOAP_OK,
         SOAP_OK},
        {"no time", "<a:Settle>true</a:Settle>", SOAP_OK, SOAP_OCCURS},
        {"empty payment channel",
         "<a:PaymentChannel/><a:TransactionDateTimeUtc>2024-03-05T14:07:09Z</a:TransactionDateTimeUtc>", SOAP_OK,
         SOAP_OCCURS},
    };
    for (auto const& c : cases)
        for (int const mode : {0, SOAP_XML_STRICT})
        {
            // Each mode gets its own reader, so an error or a flag from the lenient pass cannot
            // reach the strict one.
            BodyReader reader;
            // The input mode has to be set before the read, since the engine consults it while
            // parsing. Mode 0 adds no flags and stands for the lenient case.
            soap_set_imode(reader.context(), mode);
            // The request is written by hand because the proxy could not produce it: its writer
            // puts the required members in every time. The i:type attribute is still needed, as
            // the members under test belong to the derived class.
            std::string const body =
                withNamespaces("<Settle xmlns=\"" + namespaceOf(reader.context(), "Services") +
                                   "\"><request xmlns:a=\"@A@\" xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\" "
                                   "i:type=\"a:SettlementRequest\">" +
                                   c.children + "</request></Settle>",
                               reader.context());
            auto const* const call = reader.read<_Services__Settle>(dataContractEnvelope(body), [](soap* engine) {
                return soap_get__Services__Settle(engine, nullptr, "Services:Settle", nullptr);
            });
            int const expected = mode ? c.strict : c.lenient;
            // A null call means that the read failed, and the engine's code says why. A non-null
            // one counts as SOAP_OK, so both outcomes fit one comparison.
            EXPECT_EQ(call ? SOAP_OK : reader.error(), expected) << c.what << (mode ? " (strict)" : "");
            // Looks into the object just where a successful read was expected and took place. A
            // lenient read with missing members must still produce the derived class.
            if (call && expected == SOAP_OK)
            {
                EXPECT_NE(dynamic_cast<SettlementEntryPoint__SettlementRequest const*>(call->request), nullptr)
                    << c.what;
            }
        }
}
