/*
 * Gathers what is known of one card into a record filled through setters and read through getters.
 * Three groups belong together: the processing level with its three range configurations, the
 * encrypted data with its format, key id, type and initialization vector, and the chip and
 * contactless data. The class doesn't check one value against another, so whoever fills the record
 * keeps each group consistent. Copies of the record share the objects behind its pointers.
 */
#pragma once

#include "IntegratedCircuitCardDetails.h"
#include "IssuerIdentificationNumberRangeConfiguration.h"
#include "PaymentEnumerations.h"

#include <memory>
#include <string>

namespace TransactionProcessor::Payments
{

// The card as the terminal read it. The account data never appears in clear: only its
// encrypted form, with what the gateway needs to decrypt it. There is deliberately no
// stream operator, so the record cannot end up in a log line by accident.
class CardDetails
{
public:
    // 1: the scheme configuration governs the card, 2: the product one, 3: the sub-product one.
    int getProductProcessingLevel() const { return productProcessingLevel_; }
    // Null until set. The processing level says which of the three configurations to read: at
    // level 2 the product one governs, so that is the pointer to test and use.
    std::shared_ptr<IssuerIdentificationNumberRangeSchemeConfiguration> getIssuerIdentificationNumberRangeSchemeConfiguration() const { return schemeConfiguration_; }
    std::shared_ptr<IssuerIdentificationNumberRangeProductConfiguration> getIssuerIdentificationNumberRangeProductConfiguration() const { return productConfiguration_; }
    std::shared_ptr<IssuerIdentificationNumberRangeSubProductConfiguration> getIssuerIdentificationNumberRangeSubProductConfiguration() const { return subProductConfiguration_; }

    int getCardCollectionId() const { return cardCollectionId_; }
    // Keep together with the format, key id, encryption type and initialization vector below: they
    // describe this text, and values taken from another card read would not fit it.
    std::string const& getEncryptedCardData() const { return encryptedCardData_; }
    EncryptedCardDataFormatType getEncryptedCardDataFormatType() const { return encryptedCardDataFormatType_; }
    std::string const& getEncryptionKeyId() const { return encryptionKeyId_; }
    EncryptionType getEncryptionType() const { return encryptionType_; }
    std::string const& getEncryptionKeyInitializationVector() const { return encryptionKeyInitializationVector_; }
    // Issue number and start date are empty when not set; being text, a month such as "03" keeps
    // its leading zero.
    std::string const& getIssueNumber() const { return issueNumber_; }
    std::string const& getStartDateMM() const { return startDateMM_; }
    std::string const& getStartDateYY() const { return startDateYY_; }
    std::string const& getContactlessFormFactorIndicator() const { return contactlessFormFactorIndicator_; }
    std::string const& getContactlessDiscretionaryData() const { return contactlessDiscretionaryData_; }
    std::shared_ptr<IntegratedCircuitCardDetails> getIntegratedCircuitCardDetails() const { return integratedCircuitCardDetails_; }

    // Takes the number as it is, without a range check, so pass 1, 2 or 3 and set the matching
    // configuration as well.
    void setProductProcessingLevel(int level) { productProcessingLevel_ = level; }
    void setIssuerIdentificationNumberRangeSchemeConfiguration(std::shared_ptr<IssuerIdentificationNumberRangeSchemeConfiguration> value) { schemeConfiguration_ = std::move(value); }
    void setIssuerIdentificationNumberRangeProductConfiguration(std::shared_ptr<IssuerIdentificationNumberRangeProductConfiguration> value) { productConfiguration_ = std::move(value); }
    void setIssuerIdentificationNumberRangeSubProductConfiguration(std::shared_ptr<IssuerIdentificationNumberRangeSubProductConfiguration> value) { subProductConfiguration_ = std::move(value); }
    void setCardCollectionId(int id) { cardCollectionId_ = id; }
    // The strings are taken by value and moved in, so a temporary or moved argument isn't copied.
    void setEncryptedCardData(std::string value) { encryptedCardData_ = std::move(value); }
    void setEncryptedCardDataFormatType(EncryptedCardDataFormatType value) { encryptedCardDataFormatType_ = value; }
    void setEncryptionKeyId(std::string value) { encryptionKeyId_ = std::move(value); }
    void setEncryptionType(EncryptionType value) { encryptionType_ = value; }
    void setEncryptionKeyInitializationVector(std::string value) { encryptionKeyInitializationVector_ = std::move(value); }
    void setIssueNumber(std::string value) { issueNumber_ = std::move(value); }
    void setStartDateMM(std::string value) { startDateMM_ = std::move(value); }
    void setStartDateYY(std::string value) { startDateYY_ = std::move(value); }
    void setContactlessFormFactorIndicator(std::string value) { contactlessFormFactorIndicator_ = std::move(value); }
    void setContactlessDiscretionaryData(std::string value) { contactlessDiscretionaryData_ = std::move(value); }
    void setIntegratedCircuitCardDetails(std::shared_ptr<IntegratedCircuitCardDetails> value) { integratedCircuitCardDetails_ = std::move(value); }

private:
    // Level 1 is the default, so a record that only gets a scheme configuration already points at
    // it.
    int productProcessingLevel_ = 1;
    std::shared_ptr<IssuerIdentificationNumberRangeSchemeConfiguration> schemeConfiguration_;
    std::shared_ptr<IssuerIdentificationNumberRangeProductConfiguration> productConfiguration_;
    std::shared_ptr<IssuerIdentificationNumberRangeSubProductConfiguration> subProductConfiguration_;
    int cardCollectionId_ = 0;
    std::string encryptedCardData_;
    // Unlike the strings, the enumerations start with a real value: an unset format reads as
    // Standard and an unset encryption type as Dukpt, so neither shows whether card data was
    // filled in.
    EncryptedCardDataFormatType encryptedCardDataFormatType_ = EncryptedCardDataFormatType::Standard;
    std::string encryptionKeyId_;
    EncryptionType encryptionType_ = EncryptionType::Dukpt;
    std::string encryptionKeyInitializationVector_;
    std::string issueNumber_;
    std::string startDateMM_;
    std::string startDateYY_;
    std::string contactlessFormFactorIndicator_;
    std::string contactlessDiscretionaryData_;
    // Stays null until set, so test it before use.
    std::shared_ptr<IntegratedCircuitCardDetails> integratedCircuitCardDetails_;
};

} // namespace TransactionProcessor::Payments
