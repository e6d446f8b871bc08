// The JSON forms of the tokenization messages, against cereal's own text: what a host or the
// client's log lines show of a request or an answer.

#include "GroupingLocale.h"
#include "RapidJsonConfig.h"

#include <TokenizationRequest.h>
#include <TokenizationResponse.h>

#include <cereal/archives/json.hpp>

#include <boost/date_time/posix_time/posix_time.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

using namespace ServerClient;
namespace Payments = TransactionProcessor::Payments;

namespace
{

// The secrets are made of characters that no other part of the forms below writes, so that a
// single one of them leaking shows.
std::string const kEncryptedCardData = "QXZJ+/QXZJ+/WG==";
// The masked forms show only lengths, so a change here also changes the expected texts: 8 for this
// one, 6 for the key id, 12 for the signature and 16 for the card data.
std::string const kIv = "WWGGQQXX";
std::string const kEncryptionKeyId = "QX#ZJW";
std::string const kSignature = "Q/X+Z=J/W+G=";
// Used by the response cases, where it appears once as length 16 and doubled as length 32.
std::string const kMerchantToken = "QXJZWGQXJZWGQXJZ";

// Serves requests and responses alike through their stream operators, which are the forms under
// test.
template <typename Message>
std::string streamed(Message const& message)
{
    std::ostringstream stream;
    stream << message;
    return stream.str();
}

// The negative collection id shows that the sign is kept, and Aes shows that the JSON form writes
// a type which the wire request leaves out.
Payments::CardDetails cardWithSecrets()
{
    Payments::CardDetails card;
    card.setCardCollectionId(-7);
    card.setEncryptedCardData(kEncryptedCardData);
    card.setEncryptionKeyInitializationVector(kIv);
    card.setEncryptedCardDataFormatType(Payments::EncryptedCardDataFormatType::Standard);
    card.setEncryptionType(Payments::EncryptionType::Aes);
    card.setEncryptionKeyId(kEncryptionKeyId);
    card.setStartDateMM("04");
    card.setStartDateYY("22");
    card.setIssueNumber("01");
    return card;
}

TokenizationRequest signedRequest()
{
    TokenizationRequest request(cardWithSecrets());
    AuthenticationDetails details;
    details.merchantSignatureKeyId = -12;
    // Close to the next second on purpose: the form must cut the fraction off and give 1709647629,
    // where rounding would give 1709647630.
    details.requestDateTimeUtc = boost::posix_time::time_from_string("2024-03-05 14:07:09.987654");
    details.requestType = request.getType();
    details.merchantStoreId = 3456;
    details.signature = kSignature;
    request.setAuthDetails(details);
    request.setSendAttempts(1);
    request.setMerchantId(-42);
    // The quotes and the backslash need escaping in JSON. The raw string below shows the escaped
    // form, so it matches this literal as it is typed here.
    request.setRequestId("req \"7\" \\ x");
    return request;
}

// The `json` delimiter is needed because the masks contain a closing bracket followed by a quote,
// which would end a plain raw string. Enumerations appear as numbers, for instance 2 for Aes, and
// the date as seconds since 1970. No line end follows the last brace.
std::string const kSignedRequestJson = R"json({
    "TokenizationRequest": {
        "AuthenticationDetails::MerchantSignatureKeyId": -12,
        "AuthenticationDetails::RequestDateTimeUtc": 1709647629,
        "AuthenticationDetails::RequestType": "TokenizeRequest",
        "AuthenticationDetails::MerchantStoreId": 3456,
        "AuthenticationDetails::SignatureType": 0,
        "AuthenticationDetails::Signature": "*** Signature Removed ( Length 12 )",
        "SendAttempts": 1,
        "MerchantId": -42,
        "RequestId": "req \"7\" \\ x",
        "CardCollectionId": -7,
        "EncryptedCardData": "*** EncryptedCardData Removed ( Length 16 )",
        "IV": "*** IV Removed ( Length 8 )",
        "EncryptedCardDataFormatType": 0,
        "EncryptionType": 2,
        "EncryptionKeyId": "*** EncryptionKeyId Removed ( Length 6 )",
        "StartMM": "04",
        "StartYY": "22",
        "IssueNo": "01"
    }
})json";

} // namespace

TEST(TokenizationJsonForm, RequestShowsOnlyTheLengthsOfItsSecrets)
{
    GroupingLocale const grouping; // a host locale with digit grouping changes nothing
    TokenizationRequest const request = signedRequest();
    std::string const text = streamed(request);

    EXPECT_EQ(text, kSignedRequestJson);
    // find_first_of looks for any one character of the secret, not for the whole of it, so even a
    // partial leak fails. This holds only while the expected form has none of these characters in
    // its keys, masks and plain values.
    for (std::string const& secret : {kEncryptedCardData, kIv, kEncryptionKeyId, kSignature})
        EXPECT_EQ(text.find_first_of(secret), std::string::npos) << secret;
}

TEST(TokenizationJsonForm, RequestFromEmptyCardDetailsGivesZeroLengthsAndTime)
{
    // The date of an unsigned request is not a date at all, and the form has to give 0 for it. The
    // request type is empty too, since it is filled in with the signature details and not by the
    // constructor.
    std::string const expected = R"json({
    "TokenizationRequest": {
        "AuthenticationDetails::MerchantSignatureKeyId": 0,
        "AuthenticationDetails::RequestDateTimeUtc": 0,
        "AuthenticationDetails::RequestType": "",
        "AuthenticationDetails::MerchantStoreId": 0,
        "AuthenticationDetails::SignatureType": 0,
        "AuthenticationDetails::Signature": "*** Signature Removed ( Length 0 )",
        "SendAttempts": 0,
        "MerchantId": 0,
        "RequestId": "",
        "CardCollectionId": 0,
        "EncryptedCardData": "*** EncryptedCardData Removed ( Length 0 )",
        "IV": "*** IV Removed ( Length 0 )",
        "EncryptedCardDataFormatType": 0,
        "EncryptionType": 0,
        "EncryptionKeyId": "*** EncryptionKeyId Removed ( Length 0 )",
        "StartMM": "",
        "StartYY": "",
        "IssueNo": ""
    }
})json";
    EXPECT_EQ(streamed(TokenizationRequest(Payments::CardDetails())), expected);
}

// A host may serialize the request through its own cereal archive or with operator<<. Both ways
// must give the same text, and the operator must leave the stream usable for what follows.
TEST(TokenizationJsonForm, HostArchiveAndStreamOperatorWriteTheSameObjectWithoutLineEnd)
{
    TokenizationRequest const request = signedRequest();
    std::ostringstream hostStream;
    {
        // The inner scope matters: cereal's JSON archive writes its closing brace when it is
        // destroyed, so reading hostStream any earlier would find an unfinished object.
        cereal::JSONOutputArchive archive(hostStream);
        // The name given here becomes the outer key, so it has to be the one the stream operator
        // uses.
        archive(cereal::make_nvp("TokenizationRequest", request));
    }
    EXPECT_EQ(hostStream.str(), kSignedRequestJson);

    std::ostringstream line;
    // Two messages in one chain show that each operator closes its own object before the next text
    // is written.
    line << "before " << request << TokenizationResponse() << " after";
    EXPECT_EQ(line.str().substr(0, 8), "before {");
    // The first object's last brace is followed directly by the second object's first one, with no
    // separator or line end between them.
    EXPECT_NE(line.str().find("\n}{\n    \"TokenizationResponse\""), std::string::npos) << line.str();
    // The last 8 characters are the line break, the brace and " after", so nothing is added behind
    // the closing brace.
    EXPECT_EQ(line.str().substr(line.str().size() - 8), "\n} after");
}

// `fill` works on a default response, so whatever it leaves alone appears in the expected text
// with its default, such as -1 for the error code.
struct ResponseCase
{
    char const* name;
    std::function<void(TokenizationResponse&)> fill;
    std::string expectedJson;
};

void PrintTo(ResponseCase const& c, std::ostream* os) { *os << c.name; }

class TokenizationJsonFormResponses : public ::testing::TestWithParam<ResponseCase>
{
};

// cereal writes a double in RapidJSON's shortest form that reads back the same: 0 as "0.0"
// and 0.1 as "0.1".
std::vector<ResponseCase> const responseCases{
    {"Default", [](TokenizationResponse&) {}, R"json({
    "TokenizationResponse": {
        "ErrorCode": -1,
        "ErrorMessage": "",
        "ResponseTime": 0.0,
        "MerchantTokenId": "*** MerhcantToken Removed ( Length 0 ) ***",
        "BaseCardSchemeId": 0,
        "StarredPan": ""
    }
})json"},
    {"SuccessWithToken",
     [](TokenizationResponse& r) {
         r.setErrorCode(0);
         r.setMerchantTokenId(kMerchantToken);
         r.setBaseCardSchemeId(2);
     },
     R"json({
    "TokenizationResponse": {
        "ErrorCode": 0,
        "ErrorMessage": "",
        "ResponseTime": 0.0,
        "MerchantTokenId": "*** MerhcantToken Removed ( Length 16 ) ***",
        "BaseCardSchemeId": 2,
        "StarredPan": ""
    }
})json"},
    {"NegativeNumbersTenthOfASecondAndTexts",
     [](TokenizationResponse& r) {
         // The form has no key for the reference. Setting it here makes the exact comparison fail
         // if one is ever written.
         std::string reference = "ref-not-in-the-form";
         r.setReference(reference);
         r.setErrorCode(-5);
         r.setErrorMessage("Card \"unknown\"\tto scheme");
         r.setResponseTime(0.1);
         // A token of twice the length must give 32 in the mask, which shows that the length is
         // measured and not fixed.
         r.setMerchantTokenId(kMerchantToken + kMerchantToken);
         r.setBaseCardSchemeId(-3);
         r.setStarredPan("476173******0119");
     },
     R"json({
    "TokenizationResponse": {
        "ErrorCode": -5,
        "ErrorMessage": "Card \"unknown\"\tto scheme",
        "ResponseTime": 0.1,
        "MerchantTokenId": "*** MerhcantToken Removed ( Length 32 ) ***",
        "BaseCardSchemeId": -3,
        "StarredPan": "476173******0119"
    }
})json"},
    {"LargeNumbersUngrouped",
     [](TokenizationResponse& r) {
         // Numbers with more than three digits, because only these would show separators under the
         // grouping locale that the test sets.
         r.setErrorCode(1234567);
         r.setResponseTime(1234.5);
         r.setBaseCardSchemeId(7654321);
     },
     R"json({
    "TokenizationResponse": {
        "ErrorCode": 1234567,
        "ErrorMessage": "",
        "ResponseTime": 1234.5,
        "MerchantTokenId": "*** MerhcantToken Removed ( Length 0 ) ***",
        "BaseCardSchemeId": 7654321,
        "StarredPan": ""
    }
})json"},
    // A gateway may send "NaN" as its response time; the form still gives the key a value.
    {"NotANumberResponseTime", [](TokenizationResponse& r) { r.setResponseTime(std::nan("")); }, R"json({
    "TokenizationResponse": {
        "ErrorCode": -1,
        "ErrorMessage": "",
        "ResponseTime": NaN,
        "MerchantTokenId": "*** MerhcantToken Removed ( Length 0 ) ***",
        "BaseCardSchemeId": 0,
        "StarredPan": ""
    }
})json"},
};

INSTANTIATE_TEST_SUITE_P(Values, TokenizationJsonFormResponses, ::testing::ValuesIn(responseCases),
                         [](::testing::TestParamInfo<ResponseCase> const& info) { return info.param.name; });

TEST_P(TokenizationJsonFormResponses, IsCerealsTextWithTheTokenMasked)
{
    // In force before the response is filled and streamed, and until the end of the test.
    GroupingLocale const grouping;
    TokenizationResponse response;
    GetParam().fill(response);
    std::string const text = streamed(response);
    EXPECT_EQ(text, GetParam().expectedJson);
    // Also run for cases without a token, where it shows that the form's fixed text shares no
    // character with kMerchantToken. A new plain value in a case must avoid these characters too.
    EXPECT_EQ(text.find_first_of(kMerchantToken), std::string::npos);
}
