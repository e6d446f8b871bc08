#pragma once

#include <IExternalCommunicationsManager.h>
#include <MerchantStoreSignature.h>

#include <EftPayment.h>

#include <iostream>
#include <map>
#include <string>

// What the demo terminal host's services share: the merchant's credentials, one endpoint URL
// per service, the communications manager and the sample payment.

// The terminal's link is always up in the demo; the manager just says what it is asked.
class DemoCommunicationsManager : public ExternalCommunications::IExternalCommunicationsManager
{
public:
    bool connect() override
    {
        std::cout << "[comms] connect\n";
        return true;
    }
    bool connectForUpload() override
    {
        std::cout << "[comms] connect for upload\n";
        return true;
    }
    void disconnect() override { std::cout << "[comms] disconnect\n"; }
    void reportFailure(int reason) override { std::cout << "[comms] failure reported (" << reason << ")\n"; }
};

struct DemoHost
{
    MerchantStoreSignature signature{3456, 12, "demo-merchant-key"};
    // By service, in the order the demo runs them: "authorization", "tokenization", "settlement",
    // "summary", "upload". A service without an endpoint runs its offline client only.
    std::map<std::string, std::string> endpoints;
    DemoCommunicationsManager manager;
    TransactionProcessor::Payments::ElectronicFundsTransfer::Payment payment{"demo-payment-1"};

    std::string endpoint(std::string const& service) const
    {
        auto const found = endpoints.find(service);
        return found == endpoints.end() ? std::string() : found->second;
    }
};

// Each service's part of the demo: runs its offline and (given an endpoint) its online client
// and prints what they answered. False when the online call failed.
bool demoAuthorization(DemoHost& host);
bool demoTokenization(DemoHost& host);
// Settles the payment that demoAuthorization authorized.
bool demoSettlement(DemoHost& host);
bool demoTransactionSummary(DemoHost& host);
bool demoUpload(DemoHost& host);
