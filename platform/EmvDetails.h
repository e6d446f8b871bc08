/*
 * Keeps the results of the first and second GENERATE AC in separate fields, so storing the second
 * step does not overwrite the first. Values are kept as given: nothing here checks length, format
 * or whether the two steps agree. An empty text, a zero cryptogram byte or a null cryptogram
 * record is the state before a setter ran, and readers have to allow for it, for instance when
 * only the first command took place.
 */
#pragma once

#include "CryptogramDetails.h"

#include <cstdint>
#include <memory>
#include <string>

namespace TransactionProcessor::Payments::ElectronicFundsTransfer
{

// The terminal's side of the EMV exchange, for both GENERATE AC commands.
class EmvDetails
{
public:
    // A raw byte, not text: streamed to an ostream it comes out as a character, so convert it
    // first if 0x80 is to appear as "80".
    std::uint8_t getCryptogramInformationDataFirstGenerate() const { return cidFirstGenerate_; }
    std::uint8_t getCryptogramInformationDataSecondGenerate() const { return cidSecondGenerate_; }
    std::string const& getTerminalVerificationResultFirstGenerate() const { return tvrFirstGenerate_; }
    std::string const& getTerminalVerificationResultSecondGenerate() const { return tvrSecondGenerate_; }
    std::string const& getTransactionStatusInformationFirstGenerate() const { return tsiFirstGenerate_; }
    std::string const& getTransactionStatusInformationSecondGenerate() const { return tsiSecondGenerate_; }
    std::string const& getIadFirstGen() const { return iadFirstGen_; }
    std::string const& getIadSecondGen() const { return iadSecondGen_; }
    std::string const& getTerminalApplicationVersionNumber() const { return terminalApplicationVersionNumber_; }
    // The card's cryptogram depends on this value, so it must be passed on exactly as the card
    // received it; with any other number the issuer's check of the cryptogram would fail.
    std::string const& getUnpredictableNumber() const { return unpredictableNumber_; }
    // Returned as stored, even if malformed; checkCvmr is the separate step that puts a default in
    // place of a value the gateway would not accept.
    std::string const& getCardholderVerificationMethodResult() const { return cardholderVerificationMethodResult_; }
    std::string const& getEmvTerminalType() const { return emvTerminalType_; }
    // The three action codes are bit masks over the same positions as the terminal verification
    // result, so a trimmed or reordered value would test the wrong bits.
    std::string const& getIssuerActionCodeDefault() const { return issuerActionCodeDefault_; }
    std::string const& getIssuerActionCodeDenial() const { return issuerActionCodeDenial_; }
    std::string const& getIssuerActionCodeOnline() const { return issuerActionCodeOnline_; }
    std::string const& getIssuerScriptResult() const { return issuerScriptResult_; }
    // The data of the cryptogram the issuer first authorized, when a payment is re-authorized.
    std::shared_ptr<CryptogramDetails> getOriginalAuthorizationCryptogramDetails() const { return originalAuthorizationCryptogramDetails_; }
    // Independent of the original authorization's record: either pointer may be null without the
    // other, and setting one leaves the other alone.
    std::shared_ptr<CryptogramDetails> getCryptogramDetails() const { return cryptogramDetails_; }

    void setCryptogramInformationDataFirstGenerate(std::uint8_t value) { cidFirstGenerate_ = value; }
    void setCryptogramInformationDataSecondGenerate(std::uint8_t value) { cidSecondGenerate_ = value; }
    void setTerminalVerificationResultFirstGenerate(std::string value) { tvrFirstGenerate_ = std::move(value); }
    void setTerminalVerificationResultSecondGenerate(std::string value) { tvrSecondGenerate_ = std::move(value); }
    void setTransactionStatusInformationFirstGenerate(std::string value) { tsiFirstGenerate_ = std::move(value); }
    void setTransactionStatusInformationSecondGenerate(std::string value) { tsiSecondGenerate_ = std::move(value); }
    void setIadFirstGen(std::string value) { iadFirstGen_ = std::move(value); }
    void setIadSecondGen(std::string value) { iadSecondGen_ = std::move(value); }
    void setTerminalApplicationVersionNumber(std::string value) { terminalApplicationVersionNumber_ = std::move(value); }
    void setUnpredictableNumber(std::string value) { unpredictableNumber_ = std::move(value); }
    void setCardholderVerificationMethodResult(std::string value) { cardholderVerificationMethodResult_ = std::move(value); }
    void setEmvTerminalType(std::string value) { emvTerminalType_ = std::move(value); }
    void setIssuerActionCodeDefault(std::string value) { issuerActionCodeDefault_ = std::move(value); }
    void setIssuerActionCodeDenial(std::string value) { issuerActionCodeDenial_ = std::move(value); }
    void setIssuerActionCodeOnline(std::string value) { issuerActionCodeOnline_ = std::move(value); }
    void setIssuerScriptResult(std::string value) { issuerScriptResult_ = std::move(value); }
    // Null is accepted and clears the record. A caller that keeps its own pointer shares the
    // record with this object, so later changes show up here too.
    void setOriginalAuthorizationCryptogramDetails(std::shared_ptr<CryptogramDetails> value) { originalAuthorizationCryptogramDetails_ = std::move(value); }
    void setCryptogramDetails(std::shared_ptr<CryptogramDetails> value) { cryptogramDetails_ = std::move(value); }

private:
    // Zero can also come from a card: in EMV, clear top bits stand for a declined transaction. The
    // byte alone does not tell that from a field that was never set.
    std::uint8_t cidFirstGenerate_ = 0;
    std::uint8_t cidSecondGenerate_ = 0;
    std::string tvrFirstGenerate_;
    std::string tvrSecondGenerate_;
    std::string tsiFirstGenerate_;
    std::string tsiSecondGenerate_;
    std::string iadFirstGen_;
    std::string iadSecondGen_;
    std::string terminalApplicationVersionNumber_;
    std::string unpredictableNumber_;
    std::string cardholderVerificationMethodResult_;
    std::string emvTerminalType_;
    std::string issuerActionCodeDefault_;
    std::string issuerActionCodeDenial_;
    std::string issuerActionCodeOnline_;
    std::string issuerScriptResult_;
    std::shared_ptr<CryptogramDetails> originalAuthorizationCryptogramDetails_;
    std::shared_ptr<CryptogramDetails> cryptogramDetails_;
};

} // namespace TransactionProcessor::Payments::ElectronicFundsTransfer
