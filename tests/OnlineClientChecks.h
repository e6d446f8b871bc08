#pragma once

// Checks that every online client's tests make the same way: a long-lived proxy's engine memory
// stays flat, and no log line gives away what the payment or the merchant must keep secret.

#include "RecordingCommunicationsManager.h"
#include "WireTestSupport.h"

#include <CapturingLogSink.h>
#include <EftPayment.h>
#include <SignedRequest.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace OnlineClientChecks
{

// Makes `oneCall` a few times, then `manyCalls` times more: a long-lived proxy must hold no
// more engine allocations after the many calls than after the few.
template <typename OneCall>
void expectFlatEngineMemory(soap const* engine, OneCall&& oneCall, int manyCalls)
{
    auto const callTimes = [&](int calls) {
        for (int i = 0; i < calls && !::testing::Test::HasFatalFailure(); ++i)
            oneCall();
    };
    callTimes(3);
    std::size_t const afterFew = WireTest::liveAllocationCount(engine);
    callTimes(manyCalls);
    std::size_t const afterMany = WireTest::liveAllocationCount(engine);
    EXPECT_EQ(afterMany, afterFew);
}

// What the payment carries that no log line may: the encrypted card data with its key id and
// IV, the PIN block with its key serial number, and the merchant token.
inline std::vector<std::string> paymentSecrets(TransactionProcessor::Payments::ElectronicFundsTransfer::Payment const& payment)
{
    auto const card = payment.getCardDetails();
    auto const pin = payment.getOnlinePinDetails();
    return {card->getEncryptedCardData(),
            card->getEncryptionKeyId(),
            card->getEncryptionKeyInitializationVector(),
            pin->getPinBlock(),
            pin->getKeySerialNumber(),
            payment.getTokenDetails()->getMerchantTokenId()};
}

// The signatures of the requests the gateway saw, from the `first` on: each one replayable.
inline std::vector<std::string> signaturesSeen(std::vector<loopback::SignedRequestFacts> const& seen,
                                               std::size_t first = 0)
{
    std::vector<std::string> signatures;
    for (std::size_t i = first; i < seen.size(); ++i)
    {
        EXPECT_TRUE(seen[i].signature) << "request " << i << " carried no signature";
        if (seen[i].signature)
            signatures.push_back(*seen[i].signature);
    }
    return signatures;
}

// Which of the manager's links a client's connect() uses.
enum class Link
{
    General,
    Upload,
};

// connect() hands back the manager's answer on the client's own link and disconnect() forwards,
// each after its level-2 line "<className>::connect" / "::disconnect"; neither touches the
// gateway. Leaves the manager connecting again.
template <typename Client>
void expectConnectOnlyForwards(Client& client, RecordingCommunicationsManager& manager, CapturingLogSink& log,
                               std::string const& className, Link link = Link::General)
{
    log.clear();
    manager.connectResult = false;
    EXPECT_FALSE(client.connect());
    manager.connectResult = true;
    EXPECT_TRUE(client.connect());
    client.disconnect();

    EXPECT_EQ(link == Link::General ? manager.connects : manager.uploadConnects, 2);
    EXPECT_EQ(link == Link::General ? manager.uploadConnects : manager.connects, 0) << "the other link";
    EXPECT_EQ(manager.disconnects, 1);
    std::size_t connectLines = 0;
    std::size_t disconnectLines = 0;
    for (auto const& line : log.lines())
    {
        connectLines += line.level == LOG_INFO && line.text == className + "::connect" ? 1 : 0;
        disconnectLines += line.level == LOG_INFO && line.text == className + "::disconnect" ? 1 : 0;
    }
    EXPECT_EQ(connectLines, 2u);
    EXPECT_EQ(disconnectLines, 1u);
}

// Fails for every secret that some captured line carries.
inline void expectNoLineCarries(CapturingLogSink const& log, std::vector<std::string> const& secrets)
{
    std::string const all = log.joined();
    for (std::string const& secret : secrets)
    {
        ASSERT_FALSE(secret.empty());
        EXPECT_EQ(all.find(secret), std::string::npos) << secret;
    }
}

} // namespace OnlineClientChecks
