#pragma once

#include <cstdint>

// Enumerations shared by every kind of payment. Each has a fixed 32-bit underlying type:
// values arrive from stored transactions and other processes, so code must cope with numbers
// that have no enumerator.
namespace TransactionProcessor::Payments
{

enum class CaptureModeType : std::int32_t
{
    NotSet = 0,
    IntegratedCircuitCard = 1,
    IntegratedCircuitCardFallbackToSwipe = 2,
    Swipe = 3,
    Keyed = 4,
    ContactlessEmv = 5,
    ContactlessMagneticStripeData = 6,
    AccountOnFile = 7
};

enum class CardholderEngagementMethodType : std::int32_t
{
    NotSet = 0,
    CardholderPresent = 1,
    MailOrder = 2,
    Telephone = 3,
    Ecom = 4,
    CardholderPresentUnattended = 5,
    ContinuousAuthority = 6
};

enum class CardholderVerificationMethodType : std::int32_t
{
    NotSet = 0,
    NoCardholderVerification = 1,
    Signature = 2,
    PlaintextPin = 3,
    EncipherPinOnline = 4,
    PlaintextPinAndSignature = 5,
    EncipheredPin = 6,
    EncipheredPinAndSignature = 7,
    Unknown = 8,
    AddressCardSecurityCode = 9,
    ConsumerDeviceCardholderVerification = 10,
    EncipherPinOnlineAndSignature = 11
};

enum class AuthorizationType : std::int32_t
{
    Sale = 0,
    Refund = 1,
    SaleWithCashback = 2,
    CashAdvance = 3,
    AccountVerification = 4,
    SaleMaximumAmount = 5,
    SaleCompletion = 6
};

enum class EncryptionType : std::int32_t
{
    Dukpt = 0,
    Rsa = 1,
    Aes = 2 // settled, but never sent for authorization
};

enum class EncryptedCardDataFormatType : std::int32_t
{
    Standard = 0
};

// Why the terminal or the card turned a payment down.
enum class RejectReasonType : std::int32_t
{
    NotSet = 0,
    Error = 1,
    Cancelled = 2,
    Declined = 3,
    DeclinedByCard = 4,
    Cvmr = 5,
    Abandoned = 6,
    FraudSuspected = 7
};

// Where a payment stands in its life; only the settlement hand-over is fixed.
enum class PaymentStatus : std::int32_t
{
    NotSet = 0,
    ReadyForSettlement = 1
};

} // namespace TransactionProcessor::Payments
