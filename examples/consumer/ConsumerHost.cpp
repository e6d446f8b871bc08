// A terminal host built against an installed ServerClientBlob: authorizes one payment online
// (AuthorizeOnce.cpp, which README.md quotes) and says whether the gateway approved it.
//
//   consumer_host AUTHORIZATION_URL [MERCHANT_KEY]
//
// The gateway's CA certificate must be in ./certs/cacert.pem. Exits with 0 only when the
// authorization was approved.
#include "AuthorizeOnce.h"

#include <ServerClientBlobVersion.h>

#include <boost/date_time/posix_time/posix_time.hpp>

#include <iostream>
#include <memory>
#include <string>

namespace
{
// The terminal's link is always up here.
class AlwaysConnected : public ExternalCommunications::IExternalCommunicationsManager
{
public:
    // Success is unconditional, so a missing network cannot be noticed here and has to show up in
    // the exchange itself.
    bool connect() override { return true; }
    bool connectForUpload() override { return true; }
    void disconnect() override {}
    // Goes to stderr, leaving stdout to the result line; it does not touch the exit code, which
    // main takes from the result.
    void reportFailure(int reason) override { std::cerr << "consumer_host: failure reported (" << reason << ")\n"; }
};

// The payment id and merchant reference are fixed, so repeated runs send the same ones and only
// the transaction time differs.
TransactionProcessor::Payments::ElectronicFundsTransfer::Payment samplePayment()
{
    namespace Payments = TransactionProcessor::Payments;
    Payments::ElectronicFundsTransfer::Payment payment("consumer-payment-1");
    // Must be UTC: local_time() here would shift the stamp by the machine's zone offset. The clock
    // counts whole seconds.
    payment.setTransactionDateTimeUtc(boost::posix_time::second_clock::universal_time());
    payment.setAmountDetails(std::make_shared<Payments::AmountDetails>(500, Payments::Currency(826, 2)));
    payment.setCaptureMode(Payments::CaptureModeType::IntegratedCircuitCard);
    payment.setCardholderEngagementMethod(Payments::CardholderEngagementMethodType::CardholderPresent);
    payment.setCardholderVerificationMethod(Payments::CardholderVerificationMethodType::EncipherPinOnline);
    payment.setAuthorizationType(Payments::AuthorizationType::Sale);
    payment.setMerchantReference("consumer-order-1");
    payment.setPaymentDeviceDetails(std::make_shared<Payments::ElectronicFundsTransfer::PaymentDeviceDetails>());
    return payment;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3)
    {
        std::cerr << "usage: consumer_host AUTHORIZATION_URL [MERCHANT_KEY]\n";
        return 2;
    }
    MerchantStoreSignature const signature{3456, 12, argc == 3 ? argv[2] : "demo-merchant-key"};
    AlwaysConnected manager;
    auto payment = samplePayment();
    std::cout << "ServerClientBlob " << getServerClientBlobVersion() << '\n';
    return authorizeOnce(manager, argv[1], signature, payment) ? 0 : 1;
}
