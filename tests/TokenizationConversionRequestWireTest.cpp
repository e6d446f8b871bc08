// Tokenization requests built from the host's card details, as the client proxy's Tokenize
// operation writes them, with the log lines the conversion writes on the way.

#include "WireTestSupport.h"

#include "CreateGsoapTokenizationRequest.h"

#include <TokenizationRequest.h>

#include <CapturingLogSink.h>

#include <boost/date_time/posix_time/posix_time.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

using namespace ServerClient;
using namespace WireTest;
namespace Payments = TransactionProcessor::Payments;

namespace
{

using LogLines = std::vector<std::pair<LogLevel, std::string>>;

// Turns the capture into level and text pairs, so that one comparison covers the number of lines,
// their order, their levels and their texts.
LogLines linesOf(CapturingLogSink const& sink)
{
    LogLines lines;
    for (auto const& line : sink.lines())
        lines.emplace_back(line.level, line.text);
    return lines;
}

// The baseline that the card cases alter. Its values must stay in step with kRsaCardElements, and
// its 19 characters of card data with the lengths written out in the threshold test.
Payments::CardDetails rsaCard()
{
    Payments::CardDetails card;
    card.setCardCollectionId(9);
    card.setEncryptedCardData("ENCRYPTED-CARD-DATA");
    card.setEncryptionKeyInitializationVector("00112233");
    card.setEncryptedCardDataFormatType(Payments::EncryptedCardDataFormatType::Standard);
    card.setEncryptionType(Payments::EncryptionType::Rsa);
    card.setEncryptionKeyId("KEY-0001");
    card.setStartDateMM("04");
    card.setStartDateYY("22");
    card.setIssueNumber("01");
    return card;
}

// What the client adds before its send; the merchant id and the request id are the host's.
TokenizationRequest signedRequest(Payments::CardDetails const& card)
{
    // The request copies the card here; everything set afterwards stands for the signing step. The
    // signature type is not set, so the Hmac256 expected on the wire is the default of
    // AuthenticationDetails.
    TokenizationRequest request(card);
    AuthenticationDetails details;
    details.merchantSignatureKeyId = 12;
    // The quarter of a second is there to be dropped: the wire form expected below ends in
    // 14:07:09Z.
    details.requestDateTimeUtc = boost::posix_time::time_from_string("2024-03-05 14:07:09.250000");
    details.requestType = request.getType();
    details.merchantStoreId = 3456;
    details.signature = "c2lnbmF0dXJl";
    request.setAuthDetails(details);
    request.setSendAttempts(1);
    // The test searches the whole sent text for 4242 and for the request id, so neither may occur
    // inside another value of this request.
    request.setMerchantId(4242);
    request.setRequestId("REQUEST-ID-77");
    return request;
}

// One Tokenize call whose request element is looked at after the engine wrote it.
class WrittenTokenizeRequest
{
public:
    // Converts a request that is gone before the engine writes, so that the wire request
    // shows it holds copies.
    ServerClientBlob::TokenizationEntryPoint__TokenizeRequest* convert(Payments::CardDetails const& card)
    {
        // The temporary request dies at the end of this statement, while wire_ is read later by
        // send(). This class never deletes wire_, which was made with the context of exchange_, so
        // both have to stay together.
        wire_ = createGsoapTokenizationRequest(signedRequest(card), exchange_.context());
        return wire_;
    }

    ::testing::AssertionResult send()
    {
        // Needs convert() first, because wire_ is null until then. The answer is only there to let
        // the call finish, and an empty TokenizeResult is enough for that; nothing reads it
        // afterwards.
        ServerClientBlob::_Services__TokenizeResponse answer;
        std::string const answerBody = "<TokenizeResponse xmlns=\"@S@\"><TokenizeResult/></TokenizeResponse>";
        int const code = callOperation(exchange_, &ServerClientBlob::ClientProxy::Tokenize, wire_, answer, answerBody);
        if (code != SOAP_OK)
            return ::testing::AssertionFailure() << "engine error " << code << "\n" << exchange_.sent();
        // Parsing into the member and not into a local keeps the tree alive for children(), since
        // request_ is only a handle into document_.
        if (!document_.load_string(exchange_.sent().c_str()))
            return ::testing::AssertionFailure() << "unparsable\n" << exchange_.sent();
        request_ = pathByLocalNames(document_, {"Body", "Tokenize", "request"});
        // A pugixml node that was not found tests false, so a wrong element path ends here with
        // the sent text in the message and not later as an empty comparison.
        if (!request_)
            return ::testing::AssertionFailure() << "no request element\n" << exchange_.sent();
        return ::testing::AssertionSuccess();
    }

    // Gives the request's content on one line: name=value for a text element, name{...} for one
    // with children, separated by commas. It is meaningful only after send() has succeeded, as
    // request_ is an empty handle before.
    std::string children() const { return compact(request_); }
    std::string const& sent() const { return exchange_.sent(); }

private:
    StreamExchange exchange_;
    ServerClientBlob::TokenizationEntryPoint__TokenizeRequest* wire_ = nullptr;
    pugi::xml_document document_;
    pugi::xml_node request_;
};

// What signedRequest() must look like on the wire. SendAttempt stands outside the braces because
// it is a sibling of AuthenticationDetails. As the expected text starts here, an element written
// before the details would fail the comparison.
std::string const kAuthenticationDetails =
    "AuthenticationDetails{MerchantSignatureKeyId=12,RequestDateTimeUtc=2024-03-05T14:07:09Z,"
    "RequestType=TokenizeRequest,MerchantStoreId=3456,SignatureType=Hmac256,Signature=c2lnbmF0dXJl},SendAttempt=1";

// The card's elements in wire order, as the Rsa card gives them; a case changes or removes some.
std::vector<std::string> const kCardElementOrder{"CardCollectionId", "EncryptedCardData",
                                                 "EncryptedCardDataFormatType", "EncryptionKeyId",
                                                 "EncryptionType", "IV", "IssueNo", "StartMM", "StartYY"};
// Keyed by element name so that a case can change or erase one entry; the order of the output
// comes from kCardElementOrder.
std::map<std::string, std::string> const kRsaCardElements{
    {"CardCollectionId", "9"}, {"EncryptedCardData", "ENCRYPTED-CARD-DATA"}, {"EncryptedCardDataFormatType", "Standard"},
    {"EncryptionKeyId", "KEY-0001"}, {"EncryptionType", "Rsa"}, {"IV", "00112233"},
    {"IssueNo", "01"}, {"StartMM", "04"}, {"StartYY", "22"}};

// Builds the expected text by walking the wire order and skipping names the case has erased. With
// only the format and encryption type left, it ends in
// "SendAttempt=1,EncryptedCardDataFormatType=Standard,EncryptionType=Rsa". A name missing from
// kCardElementOrder is ignored silently, so a new element has to be added there too.
std::string expectedChildren(std::map<std::string, std::string> const& cardElements)
{
    std::string text = kAuthenticationDetails;
    for (auto const& name : kCardElementOrder)
        if (auto const element = cardElements.find(name); element != cardElements.end())
            text += "," + name + "=" + element->second;
    return text;
}

// One variation of the baseline card. `change` edits the card and `expectedChange` edits the
// expected elements to match, so the two have to be altered together. The expected lines are those
// after the two length lines that the test adds itself.
struct CardCase
{
    char const* name;
    std::function<void(Payments::CardDetails&)> change;
    std::function<void(std::map<std::string, std::string>&)> expectedChange;
    LogLines expectedEnumerationLines;
};

// GoogleTest finds this by argument lookup and shows the case name in place of a dump of the
// object's bytes.
void PrintTo(CardCase const& c, std::ostream* os) { *os << c.name; }

class TokenizationConversionRequestWireCards : public ::testing::TestWithParam<CardCase>
{
};

// Two ways for an enumeration to stay off the wire are covered. Aes is a known value without a
// wire counterpart and is reported as information; 3 and -1 lie on either side of the known values
// and are reported as warnings. In both, the other elements are still written.
std::vector<CardCase> const cardCases{
    {"RsaStandard", [](Payments::CardDetails&) {}, [](auto&) {}, {}},
    {"Dukpt",
     [](Payments::CardDetails& c) { c.setEncryptionType(Payments::EncryptionType::Dukpt); },
     [](auto& e) { e["EncryptionType"] = "Dukpt"; },
     {}},
    {"AesIsNotSent",
     [](Payments::CardDetails& c) { c.setEncryptionType(Payments::EncryptionType::Aes); },
     [](auto& e) { e.erase("EncryptionType"); },
     {{LOG_INFO, "EncryptionType::Aes not supproted by TokenizationEntryPoint__EncryptionType"}}},
    {"EncryptionTypeThreeIsOutOfRange",
     [](Payments::CardDetails& c) { c.setEncryptionType(static_cast<Payments::EncryptionType>(3)); },
     [](auto& e) { e.erase("EncryptionType"); },
     {{LOG_WARNING, "convertToGsoapEnumPtr::EncryptionType out of range = 3"}}},
    {"NegativeEncryptionTypeIsOutOfRange",
     [](Payments::CardDetails& c) { c.setEncryptionType(static_cast<Payments::EncryptionType>(-1)); },
     [](auto& e) { e.erase("EncryptionType"); },
     {{LOG_WARNING, "convertToGsoapEnumPtr::EncryptionType out of range = -1"}}},
    {"FormatTypeOneIsOutOfRange",
     [](Payments::CardDetails& c) {
         // Standard is 0, so 1 is the nearest value above it.
         c.setEncryptedCardDataFormatType(static_cast<Payments::EncryptedCardDataFormatType>(1));
     },
     [](auto& e) { e.erase("EncryptedCardDataFormatType"); },
     {{LOG_WARNING, "convertToGsoapEnumPtr::EncryptedCardDataFormatType out of range = 1"}}},
    {"EmptyTextsAndNoCardCollectionAreLeftOut",
     [](Payments::CardDetails& c) {
         // Starting from a fresh card also clears the texts rsaCard() had set. Only the encryption
         // type is set again; the format type is left at its default, which is expected on the
         // wire as Standard.
         Payments::CardDetails empty;
         empty.setEncryptionType(Payments::EncryptionType::Rsa);
         c = empty;
     },
     [](auto& e) {
         // Replaces the whole map, where the other cases touch a single entry.
         e = {{"EncryptedCardDataFormatType", "Standard"}, {"EncryptionType", "Rsa"}};
     },
     {}},
};

// The case names become part of the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(FormatAndEncryptionTypes, TokenizationConversionRequestWireCards,
                         ::testing::ValuesIn(cardCases),
                         [](::testing::TestParamInfo<CardCase> const& info) { return info.param.name; });

} // namespace

TEST_P(TokenizationConversionRequestWireCards, CarriesTheCardAndTheSignedDetailsOnly)
{
    CardCase const& c = GetParam();
    Payments::CardDetails card = rsaCard();
    c.change(card);
    auto expectedElements = kRsaCardElements;
    c.expectedChange(expectedElements);
    // Taken after the change, so it is 19 for most cases and 0 for the empty card.
    std::string const dataLength = std::to_string(card.getEncryptedCardData().size());

    // Has to exist before convert(), because the request's constructor already writes a line while
    // signedRequest() runs.
    CapturingLogSink sink(LOG_TRACE);
    WrittenTokenizeRequest written;
    ASSERT_NE(written.convert(card), nullptr);
    // The first line comes from building the TokenizationRequest, the second from its conversion
    // to the wire type.
    LogLines expectedLines{{LOG_TRACE, "$$ ENCRYPTED CARD DATA: " + dataLength},
                           {LOG_TRACE, "$$ GSOAP CARD DATA S: " + dataLength}};
    expectedLines.insert(expectedLines.end(), c.expectedEnumerationLines.begin(), c.expectedEnumerationLines.end());
    // Compared before send(), so that nothing logged during the call can mix with the conversion's
    // lines.
    EXPECT_EQ(linesOf(sink), expectedLines);

    ASSERT_TRUE(written.send());
    // No Reference and neither of the host's own ids reach the wire.
    EXPECT_EQ(written.children(), expectedChildren(expectedElements));
    // Searches everything that was sent, not just the request element.
    EXPECT_EQ(written.sent().find("REQUEST-ID-77"), std::string::npos);
    EXPECT_EQ(written.sent().find("4242"), std::string::npos);
}

TEST(TokenizationConversionRequestWire, ThresholdDecidesWhichConversionLinesAreWritten)
{
    Payments::CardDetails card = rsaCard();
    // Aes and format type 1 together make one conversion write both an information line and a
    // warning, so a single card can show where each threshold cuts. The format line comes first.
    card.setEncryptionType(Payments::EncryptionType::Aes);
    card.setEncryptedCardDataFormatType(static_cast<Payments::EncryptedCardDataFormatType>(1));
    std::pair<LogLevel, std::string> const formatLine{
        LOG_WARNING, "convertToGsoapEnumPtr::EncryptedCardDataFormatType out of range = 1"};
    std::pair<LogLevel, std::string> const aesLine{
        LOG_INFO, "EncryptionType::Aes not supproted by TokenizationEntryPoint__EncryptionType"};
    struct ThresholdCase
    {
        LogLevel threshold;
        LogLines lines;
    };
    // Each row lists what remains as the threshold rises: the two length lines go at LOG_DEBUG,
    // the Aes line at LOG_WARNING and the format warning at LOG_ERROR.
    std::vector<ThresholdCase> const cases{
        {LOG_TRACE,
         {{LOG_TRACE, "$$ ENCRYPTED CARD DATA: 19"}, {LOG_TRACE, "$$ GSOAP CARD DATA S: 19"}, formatLine, aesLine}},
        {LOG_DEBUG, {formatLine, aesLine}},
        {LOG_INFO, {formatLine, aesLine}},
        {LOG_WARNING, {formatLine}},
        {LOG_ERROR, {}},
    };
    for (auto const& c : cases)
    {
        // A new sink and a new request for each row, so no lines carry over from the row before.
        CapturingLogSink sink(c.threshold);
        WrittenTokenizeRequest written;
        ASSERT_NE(written.convert(card), nullptr);
        EXPECT_EQ(linesOf(sink), c.lines) << "threshold " << c.threshold;
    }
}
