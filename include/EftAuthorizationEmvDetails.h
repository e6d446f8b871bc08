/*
 * Carries chip data as a flat set of texts plus one number, and compares two such sets for exact
 * equality. Nothing here parses, pads or checks a value, so the spelling of each text is settled
 * by whoever fills the struct.
 */
#pragma once

#include <string>

namespace ServerClient
{

// The chip data of the first GENERATE AC, as hexadecimal texts of the EMV tags.
struct EftAuthorizationEmvDetails
{
    std::string applicationCryptogram;
    std::string applicationPanSequenceNumber;
    std::string aip;
    std::string atc;
    std::string tvr;
    std::string cryptogramTransactionType;
    std::string iad;
    std::string aid;
    std::string terminalApplicationVersionNumber;
    std::string unpredictableNumber;
    std::string cvmr;
    std::string cid;
    std::string emvTerminalType;
    // A number among texts: without the initializer, a default-initialized struct would hold an
    // indeterminate value that the comparison below reads.
    int cryptogramCurrencyCode = 0;
    std::string auc;
    std::string iac; // default, denial and online action codes, joined
    std::string isr;
    std::string cryptogramDate;
    std::string cryptogramAmount;
    std::string tsi;
    std::string cardApplicationVersionNumber;
};

// Texts are compared as characters and not as the bytes they spell: "9F" and "9f" are unequal here
// although they are the same hexadecimal value.
inline bool operator==(EftAuthorizationEmvDetails const& a, EftAuthorizationEmvDetails const& b)
{
    return a.applicationCryptogram == b.applicationCryptogram
        && a.applicationPanSequenceNumber == b.applicationPanSequenceNumber && a.aip == b.aip && a.atc == b.atc
        && a.tvr == b.tvr && a.cryptogramTransactionType == b.cryptogramTransactionType && a.iad == b.iad
        && a.aid == b.aid && a.terminalApplicationVersionNumber == b.terminalApplicationVersionNumber
        && a.unpredictableNumber == b.unpredictableNumber && a.cvmr == b.cvmr && a.cid == b.cid
        && a.emvTerminalType == b.emvTerminalType && a.cryptogramCurrencyCode == b.cryptogramCurrencyCode
        && a.auc == b.auc && a.iac == b.iac && a.isr == b.isr && a.cryptogramDate == b.cryptogramDate
        && a.cryptogramAmount == b.cryptogramAmount && a.tsi == b.tsi
        && a.cardApplicationVersionNumber == b.cardApplicationVersionNumber;
}
inline bool operator!=(EftAuthorizationEmvDetails const& a, EftAuthorizationEmvDetails const& b) { return !(a == b); }

} // namespace ServerClient
