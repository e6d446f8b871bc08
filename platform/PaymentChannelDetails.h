/*
 * Holds the acceptor, terminal and trace number as a plain value; nothing is checked on the way
 * in.
 */
#pragma once

#include <string>

namespace TransactionProcessor::Payments::ElectronicFundsTransfer
{

// The acceptor identity and trace number under which the gateway processed an authorization.
class PaymentChannelDetails
{
public:
    // The reference is to the member itself: it shows later set calls and ends with the object, so
    // copy the text to keep it.
    std::string const& getCardAcceptorNumber() const { return cardAcceptorNumber_; }
    int getSystemTraceAuditNumber() const { return systemTraceAuditNumber_; }
    std::string const& getTerminalIdentifier() const { return terminalIdentifier_; }

    void setCardAcceptorNumber(std::string const& value) { cardAcceptorNumber_ = value; }
    void setSystemTraceAuditNumber(int value) { systemTraceAuditNumber_ = value; }
    void setTerminalIdentifier(std::string const& value) { terminalIdentifier_ = value; }

private:
    std::string cardAcceptorNumber_;
    int systemTraceAuditNumber_ = 0;
    std::string terminalIdentifier_;
};

} // namespace TransactionProcessor::Payments::ElectronicFundsTransfer
