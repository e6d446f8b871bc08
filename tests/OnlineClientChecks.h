#pragma once

// Checks that every online client's tests make the same way: a long-lived proxy's engine memory
// stays flat, and no log line gives away what the payment or the merchant must keep secret.

#include "WireTestSupport.h"

#include <CapturingLogSink.h>
#include <EftPayment.h>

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
