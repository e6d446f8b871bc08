/*
 * Carries the card's display values from whoever fills them in to whoever prints or shows them,
 * storing each exactly as given.
 */
#pragma once

#include <string>

namespace TransactionProcessor::Payments::ElectronicFundsTransfer
{

// What the gateway tells about the card it authorized, for receipts and display.
class AuthorizationResultCardDetails
{
public:
    int getCardSchemeId() const { return cardSchemeId_; }
    // Month and year are separate texts, so "05" keeps its leading zero; empty means the value was
    // not set.
    std::string const& getExpiryDateMM() const { return expiryDateMM_; }
    std::string const& getExpiryDateYY() const { return expiryDateYY_; }
    std::string const& getIssueNumber() const { return issueNumber_; }
    std::string const& getStarredPrimaryAccountNumber() const { return starredPrimaryAccountNumber_; }
    std::string const& getStartDateMM() const { return startDateMM_; }
    std::string const& getStartDateYY() const { return startDateYY_; }

    void setCardSchemeId(int value) { cardSchemeId_ = value; }
    void setExpiryDateMM(std::string const& value) { expiryDateMM_ = value; }
    void setExpiryDateYY(std::string const& value) { expiryDateYY_ = value; }
    void setIssueNumber(std::string const& value) { issueNumber_ = value; }
    // No masking happens here: the caller passes a number whose digits are already starred out,
    // and it is returned unchanged.
    void setStarredPrimaryAccountNumber(std::string const& value) { starredPrimaryAccountNumber_ = value; }
    void setStartDateMM(std::string const& value) { startDateMM_ = value; }
    void setStartDateYY(std::string const& value) { startDateYY_ = value; }

private:
    // Stays 0 until setCardSchemeId() is called; the strings below stay empty in the same way.
    int cardSchemeId_ = 0;
    std::string expiryDateMM_;
    std::string expiryDateYY_;
    std::string issueNumber_;
    std::string starredPrimaryAccountNumber_;
    std::string startDateMM_;
    std::string startDateYY_;
};

} // namespace TransactionProcessor::Payments::ElectronicFundsTransfer
