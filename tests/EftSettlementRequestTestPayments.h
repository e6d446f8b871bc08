#pragma once

#include "EftAuthorizationRequestTestPayments.h"

#include <EftSettlementRequest.h>

#include <memory>
#include <string>

// Host payments for the settlement tests: the authorization test payments, authorized online
// and ready for settlement, every value distinct so a test can tell which one ended up where.
namespace EftSettlementRequestTestPayments
{

using namespace EftAuthorizationRequestTestPayments;

inline std::shared_ptr<Eft::AuthorizationResult> onlineAuthorization()
{
    auto result = earlierAuthorization();
    result->setElectronicFundsTransferPaymentId("eft-pay-9");
    result->setAuthorizationEntity(Eft::AuthorizationEntityType::CardIssuer);
    result->setResponseCode("00");
    result->setSchemeReferenceData("SRD-1");
    result->setAddressVerificationSystemHouseNumberResult(Eft::AddressVerificationSystemResultType::Matched);
    result->setAddressVerificationSystemPostcodeResult(Eft::AddressVerificationSystemResultType::PartialMatch);
    result->setCardSecurityCodeResult(Eft::CardSecurityCodeResultType::NotMatched);
    result->setErrorCode(0);
    return result;
}

inline std::shared_ptr<Payments::VoiceReferralResult> voiceReferral(bool authorized)
{
    auto referral = std::make_shared<Payments::VoiceReferralResult>();
    referral->setAuthorized(authorized);
    referral->setAuthorizationCode("VOICE7");
    return referral;
}

// A chip payment authorized online and ready for settlement.
inline Eft::Payment settlementPayment(Payments::CaptureModeType mode = Payments::CaptureModeType::IntegratedCircuitCard)
{
    Eft::Payment payment = fullPayment(mode);
    payment.setStatus(Payments::PaymentStatus::ReadyForSettlement);
    payment.setAuthorizationResult(onlineAuthorization());
    payment.setRejectReason(Payments::RejectReasonType::NotSet);
    return payment;
}

// What the client adds before the send.
inline ServerClient::AuthenticationDetails signedDetails(std::string const& requestType)
{
    ServerClient::AuthenticationDetails details;
    details.merchantSignatureKeyId = 12;
    details.requestDateTimeUtc = transactionTime();
    details.requestType = requestType;
    details.merchantStoreId = 3456;
    details.signature = "c2lnbmF0dXJl";
    return details;
}

inline ServerClient::EftSettlementRequest signedSettlementRequest(Eft::Payment const& payment)
{
    ServerClient::EftSettlementRequest request(payment);
    request.setAuthenticationDetails(signedDetails(request.getType()));
    request.setSendAttempts(1);
    return request;
}

} // namespace EftSettlementRequestTestPayments
