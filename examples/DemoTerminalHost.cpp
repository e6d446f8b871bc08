// A minimal terminal host: creates an authorization client, authorizes one payment and
// prints what the library answered.
#include <EftPayment.h>
#include <ServerClientBlobVersion.h>
#include <SpuriousAuthorizationServerClient.h>

#include <iostream>
#include <memory>

int main()
{
    std::cout << "ServerClientBlob version: " << getServerClientBlobVersion() << '\n';

    std::unique_ptr<ServerClient::IAuthorizationServerClient> client =
        std::make_unique<ServerClient::SpuriousAuthorizationServerClient>();
    std::cout << "offline client connect(): " << std::boolalpha << client->connect() << '\n';

    TransactionProcessor::Payments::ElectronicFundsTransfer::Payment const payment("demo-payment-1");
    MerchantStoreSignature const signature{3456, 12, "demo-merchant-key"};
    auto const result = client->authorize(payment, signature);
    std::cout << "offline result: " << result << " (hasError=" << result.hasError() << ")\n";
    client->disconnect();
    return 0;
}
