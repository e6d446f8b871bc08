/*
 * Checks that the offline tokenization client gives the default response without logging or asking
 * the payment for its card. The payment counts such questions, so a client that looked at the card
 * and then dropped the data would still fail.
 */
#include <SpuriousTokenizationServerClient.h>

#include <CapturingLogSink.h>

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

using namespace ServerClient;
using TransactionProcessor::Payments::CardDetails;
using TransactionProcessor::Payments::IPayment;

namespace
{
std::string jsonOf(TokenizationResponse const& response)
{
    std::ostringstream text;
    text << response;
    return text.str();
}

// A payment that counts every question about its card.
class CountingPayment : public IPayment
{
public:
    std::string getId() const override { return "card-1"; }
    // Returns a filled card rather than null, so a client that did ask would get usable data and
    // the count alone would give it away.
    std::shared_ptr<CardDetails> getCardDetails() const override
    {
        ++cardQuestions;
        auto card = std::make_shared<CardDetails>();
        card->setEncryptedCardData("ENCRYPTED");
        return card;
    }
    // Mutable because getCardDetails is const and the test holds the payment as a const object.
    mutable int cardQuestions = 0;
};
} // namespace

TEST(SpuriousTokenizationServerClient, AnswersTheDefaultWithoutNetworkLogOrLookingAtThePayment)
{
    CapturingLogSink sink;
    std::unique_ptr<ITokenizationServerClient> const client = std::make_unique<SpuriousTokenizationServerClient>();
    EXPECT_FALSE(client->connect());

    CountingPayment const payment;
    TokenizationResponse const response = client->tokenize(payment, MerchantStoreSignature{1, 2, "key"});
    EXPECT_EQ(response.getErrorCode(), -1);
    EXPECT_EQ(response.getReference(), "");
    // The form shows every other member, the token by its length.
    EXPECT_EQ(jsonOf(response), jsonOf(TokenizationResponse()));
    EXPECT_EQ(payment.cardQuestions, 0);

    client->disconnect();
    EXPECT_TRUE(sink.lines().empty());
}
