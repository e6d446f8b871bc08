#pragma once

#include <string>

namespace ServerClient
{

// The chip data of a settled payment, as hexadecimal texts of the EMV tags. The cryptogram
// members (application cryptogram, TVR, IAD, CID, TSI) are those of the GENERATE AC whose
// cryptogram the settlement stands on: the second one when the first asked to go online.
struct EftSettlementEmvDetails
{
    std::string applicationCryptogram;
    std::string applicationPanSequenceNumber;
    std::string applicationInterchangeProfile;
    std::string applicationTransactionCounter;
    std::string terminalVerificationResult;
    std::string cryptogramTransactionType;
    std::string issuerApplicationData;
    std::string applicationIdentifier;
    std::string terminalApplicationVersionNumber;
    std::string unpredictableNumber;
    std::string cardholderVerificationMethodResult;
    std::string cryptogramInformationData;
    std::string emvTerminalType;
    int cryptogramCurrencyCode = 0; // 0 when the host gives no code
    std::string applicationUsageControl;
    std::string issuerActionCode; // default, denial and online action codes, joined
    std::string issuerScriptResult;
    std::string cryptogramDate;
    std::string cryptogramAmount;
    std::string transactionStatusInformation;
};

inline bool operator==(EftSettlementEmvDetails const& a, EftSettlementEmvDetails const& b)
{
    return a.applicationCryptogram == b.applicationCryptogram
        && a.applicationPanSequenceNumber == b.applicationPanSequenceNumber
        && a.applicationInterchangeProfile == b.applicationInterchangeProfile
        && a.applicationTransactionCounter == b.applicationTransactionCounter
        && a.terminalVerificationResult == b.terminalVerificationResult
        && a.cryptogramTransactionType == b.cryptogramTransactionType
        && a.issuerApplicationData == b.issuerApplicationData && a.applicationIdentifier == b.applicationIdentifier
        && a.terminalApplicationVersionNumber == b.terminalApplicationVersionNumber
        && a.unpredictableNumber == b.unpredictableNumber
        && a.cardholderVerificationMethodResult == b.cardholderVerificationMethodResult
        && a.cryptogramInformationData == b.cryptogramInformationData && a.emvTerminalType == b.emvTerminalType
        && a.cryptogramCurrencyCode == b.cryptogramCurrencyCode
        && a.applicationUsageControl == b.applicationUsageControl && a.issuerActionCode == b.issuerActionCode
        && a.issuerScriptResult == b.issuerScriptResult && a.cryptogramDate == b.cryptogramDate
        && a.cryptogramAmount == b.cryptogramAmount && a.transactionStatusInformation == b.transactionStatusInformation;
}
inline bool operator!=(EftSettlementEmvDetails const& a, EftSettlementEmvDetails const& b) { return !(a == b); }

} // namespace ServerClient
