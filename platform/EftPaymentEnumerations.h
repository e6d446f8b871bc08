#pragma once

#include <cstdint>

// Enumerations of card payments. Fixed 32-bit underlying types, so out-of-range numbers
// from stored data or a gateway can be held and recognised as such.
namespace TransactionProcessor::Payments::ElectronicFundsTransfer
{

enum class DynamicCurrencyConversionIndicatorType : std::int32_t
{
    NotSet = 0,
    CardNotEligible = 1,
    DccWasRefused = 2,
    DccAccepted = 3
};

// The outcomes of an authorization are single bits so that a host can collect several
// of them in one mask.
enum class AuthorizationEntityType : std::int32_t
{
    NotSet = 0,
    CardAcceptor = 1,
    Acquirer = 2,
    CardScheme = 4,
    CardIssuer = 8
};

enum class AddressVerificationSystemResultType : std::int32_t
{
    NotSet = 0,
    NotChecked = 1,
    Matched = 2,
    NotMatched = 4,
    PartialMatch = 8
};

enum class CardSecurityCodeResultType : std::int32_t
{
    NotSet = 0,
    NotChecked = 1,
    Matched = 2,
    NotMatched = 4
};

enum class RecurringPaymentDeclineResultType : std::int32_t
{
    NotSet = 0,
    NewAccountInformationAvailable = 1,
    CannotApproveAtThisTime = 2,
    DoNotTryAgain = 4,
    PaymentBlockedByCardScheme = 8
};

enum class ReversalReason : std::int32_t
{
    NotSet = 0,
    CancelledByCardholder = 1,
    CardRemoved = 2,
    Timeout = 3,
    TerminalError = 4,
    SuspectedFraud = 5
};

} // namespace TransactionProcessor::Payments::ElectronicFundsTransfer
