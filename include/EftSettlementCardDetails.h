/*
 * Groups the encrypted card data with what is needed to interpret it, so that the ciphertext, key
 * id, initialization vector and format travel and compare as one value.
 */
#pragma once

#include <PaymentEnumerations.h>

#include <string>

namespace ServerClient
{

// The settled card: encrypted account data with its key and format, and the card attributes
// the terminal read in clear.
struct EftSettlementCardDetails
{
    int cardCollectionId = 0;
    // The default already names a scheme, so this member cannot tell whether card data was filled
    // in; set it together with the key id and the data.
    TransactionProcessor::Payments::EncryptionType encryptionType = TransactionProcessor::Payments::EncryptionType::Dukpt;
    std::string encryptionKeyId;
    std::string encryptedCardData;
    std::string encryptionKeyInitializationVector;
    TransactionProcessor::Payments::EncryptedCardDataFormatType encryptedCardDataFormatType =
        TransactionProcessor::Payments::EncryptedCardDataFormatType::Standard;
    // Kept as text so that a leading zero survives: "03" and "3" are different values to
    // operator==.
    std::string startDateMM;
    std::string startDateYY;
    std::string issueNumber;
    int cardSchemeId = 0;
};

// Compares the ciphertext and not the card behind it, so one card encrypted under two keys
// normally gives unequal details.
inline bool operator==(EftSettlementCardDetails const& a, EftSettlementCardDetails const& b)
{
    return a.cardCollectionId == b.cardCollectionId && a.encryptionType == b.encryptionType
        && a.encryptionKeyId == b.encryptionKeyId && a.encryptedCardData == b.encryptedCardData
        && a.encryptionKeyInitializationVector == b.encryptionKeyInitializationVector
        && a.encryptedCardDataFormatType == b.encryptedCardDataFormatType && a.startDateMM == b.startDateMM
        && a.startDateYY == b.startDateYY && a.issueNumber == b.issueNumber && a.cardSchemeId == b.cardSchemeId;
}
inline bool operator!=(EftSettlementCardDetails const& a, EftSettlementCardDetails const& b) { return !(a == b); }

} // namespace ServerClient
