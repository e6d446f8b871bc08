// The tokenization request as built from the host's card details, and the response's defaults.

#include <TokenizationRequest.h>
#include <TokenizationResponse.h>

#include <CapturingLogSink.h>

#include <gtest/gtest.h>

#include <string>
#include <type_traits>

using namespace ServerClient;
namespace Payments = TransactionProcessor::Payments;

// Host code may initialise a request straight from the card details.
static_assert(std::is_convertible_v<Payments::CardDetails const&, TokenizationRequest>);

// Covers what the constructor takes from the card and what it leaves for signing. The format type
// is not set on the card, so the Standard expected below is the card's own default.
TEST(TokenizationRequest, CopiesTheCardFieldsAndStartsUnsigned)
{
    Payments::CardDetails card;
    card.setCardCollectionId(7);
    card.setEncryptedCardData("ENCRYPTED-0123456789");
    card.setEncryptionKeyInitializationVector("IV-01");
    card.setEncryptionType(Payments::EncryptionType::Rsa);
    card.setEncryptionKeyId("KEY-9");
    card.setStartDateMM("04");
    card.setStartDateYY("22");
    card.setIssueNumber("03");

    TokenizationRequest const request(card);
    card = Payments::CardDetails(); // the request keeps copies

    EXPECT_EQ(request.getType(), "TokenizeRequest");
    EXPECT_EQ(request.getCardCollectionId(), 7);
    EXPECT_EQ(request.getEncryptedCardData(), "ENCRYPTED-0123456789");
    EXPECT_EQ(request.getIv(), "IV-01");
    EXPECT_EQ(request.getEncryptedCardDataFormatType(), Payments::EncryptedCardDataFormatType::Standard);
    EXPECT_EQ(request.getEncryptionType(), Payments::EncryptionType::Rsa);
    EXPECT_EQ(request.getEncryptionKeyId(), "KEY-9");
    EXPECT_EQ(request.getStartMm(), "04");
    EXPECT_EQ(request.getStartYy(), "22");
    EXPECT_EQ(request.getIssueNo(), "03");

    // From here on the values are those the constructor does not get from the card. They stay at
    // zero or empty until the request is signed.
    EXPECT_EQ(request.getSendAttempts(), 0);
    EXPECT_EQ(request.getMerchantId(), 0);
    EXPECT_EQ(request.getRequestId(), "");
    AuthenticationDetails const details = request.getAuthDetails();
    EXPECT_EQ(details.merchantSignatureKeyId, 0);
    // An unset date is an explicit not-a-date value, not 1970, so an unsigned request can be told
    // from one with a real time.
    EXPECT_TRUE(details.requestDateTimeUtc.is_not_a_date_time());
    EXPECT_EQ(details.requestType, "");
    EXPECT_EQ(details.merchantStoreId, 0);
    EXPECT_EQ(details.signatureType, SignatureType::Hmac256);
    EXPECT_EQ(details.signature, "");
}

TEST(TokenizationRequest, LogsOnlyTheCardDataLengthAndOnlyAtTheMostVerboseThreshold)
{
    Payments::CardDetails card;
    card.setEncryptedCardData("ENCRYPTED-0123456789");
    // LOG_DEBUG is the next threshold after LOG_TRACE, so it is enough to show that the line
    // disappears as soon as tracing is off.
    for (LogLevel const threshold : {LOG_TRACE, LOG_DEBUG})
    {
        // Created before the request, because the line is written by the constructor.
        CapturingLogSink sink(threshold);
        TokenizationRequest const request(card);
        if (threshold == LOG_TRACE)
        {
            // Has to stop the test on failure, since the next lines index the first entry. The 20
            // expected there is the length of the card data above.
            ASSERT_EQ(sink.lines().size(), 1u);
            EXPECT_EQ(sink.lines()[0].text, "$$ ENCRYPTED CARD DATA: 20");
            EXPECT_EQ(sink.lines()[0].level, LOG_TRACE);
        }
        else
            EXPECT_TRUE(sink.lines().empty()) << sink.joined();
    }
}

// A response that nobody filled must read as a failure, so the default code is -1 and not 0.
TEST(TokenizationResponse, DefaultIsAFailureWithNothingInIt)
{
    TokenizationResponse response;
    EXPECT_EQ(response.getErrorCode(), -1);
    EXPECT_TRUE(response.hasError());
    EXPECT_EQ(response.getReference(), "");
    EXPECT_EQ(response.getErrorMessage(), "");
    EXPECT_EQ(response.getResponseTime(), 0.0);
    EXPECT_EQ(response.getMerchantTokenId(), "");
    EXPECT_EQ(response.getBaseCardSchemeId(), 0);
    EXPECT_EQ(response.getStarredPan(), "");

    // The error flag follows the code alone: 0 clears it, and both a negative and a positive code
    // set it, whatever the message says.
    response.setErrorCode(0);
    EXPECT_FALSE(response.hasError());
    response.setErrorCode(99);
    EXPECT_TRUE(response.hasError());
}
