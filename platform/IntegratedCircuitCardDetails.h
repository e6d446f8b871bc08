/*
 * A plain value holder for the chip's answers: each setter moves a text in and each getter returns
 * a reference to the stored one, valid only while the object lives. No text is decoded or checked,
 * so odd lengths or characters that are not hexadecimal pass through to the reader.
 */
#pragma once

#include <string>

namespace TransactionProcessor::Payments
{

// What the chip returned during the transaction, as hexadecimal texts of the EMV tags.
class IntegratedCircuitCardDetails
{
public:
    std::string const& getApplicationCryptogramFirstGenerate() const { return applicationCryptogramFirstGenerate_; }
    // Stays empty when the card was not asked for a second cryptogram, so an empty text here is
    // not in itself an error.
    std::string const& getApplicationCryptogramSecondGenerate() const { return applicationCryptogramSecondGenerate_; }
    // Empty and "00" differ: the first means that nothing was stored, the second is a sequence
    // number the card really gave.
    std::string const& getApplicationPanSequenceNumber() const { return applicationPanSequenceNumber_; }
    std::string const& getApplicationInterchangeProfile() const { return applicationInterchangeProfile_; }
    // As hexadecimal text it has to be parsed in base 16: "001F" is a count of 31.
    std::string const& getApplicationTransactionCounter() const { return applicationTransactionCounter_; }
    std::string const& getApplicationIdentifier() const { return applicationIdentifier_; }
    std::string const& getApplicationUsageControl() const { return applicationUsageControl_; }
    std::string const& getCardApplicationVersionNumber() const { return cardApplicationVersionNumber_; }

    void setApplicationCryptogramFirstGenerate(std::string value) { applicationCryptogramFirstGenerate_ = std::move(value); }
    void setApplicationCryptogramSecondGenerate(std::string value) { applicationCryptogramSecondGenerate_ = std::move(value); }
    void setApplicationPanSequenceNumber(std::string value) { applicationPanSequenceNumber_ = std::move(value); }
    void setApplicationInterchangeProfile(std::string value) { applicationInterchangeProfile_ = std::move(value); }
    void setApplicationTransactionCounter(std::string value) { applicationTransactionCounter_ = std::move(value); }
    void setApplicationIdentifier(std::string value) { applicationIdentifier_ = std::move(value); }
    void setApplicationUsageControl(std::string value) { applicationUsageControl_ = std::move(value); }
    void setCardApplicationVersionNumber(std::string value) { cardApplicationVersionNumber_ = std::move(value); }

private:
    std::string applicationCryptogramFirstGenerate_;
    std::string applicationCryptogramSecondGenerate_;
    std::string applicationPanSequenceNumber_;
    std::string applicationInterchangeProfile_;
    std::string applicationTransactionCounter_;
    std::string applicationIdentifier_;
    std::string applicationUsageControl_;
    std::string cardApplicationVersionNumber_;
};

} // namespace TransactionProcessor::Payments
