#pragma once

#include <EftPayment.h>
#include <IExternalCommunicationsManager.h>
#include <MerchantStoreSignature.h>

#include <string>

// Authorizes the payment online at the URL and keeps the approval with it; true when approved.
bool authorizeOnce(ExternalCommunications::IExternalCommunicationsManager& manager, std::string const& url,
                   MerchantStoreSignature const& signature,
                   TransactionProcessor::Payments::ElectronicFundsTransfer::Payment& payment);
