/*
 * Keeps the parts of a settlement as separate doubles under one currency id; nothing here adds
 * them up or rounds them.
 */
#pragma once

namespace ServerClient
{

// The settled amounts in major units of one currency; 0.0 means "none".
struct EftSettlementAmounts
{
    int currencyId = 0;
    double amount = 0.0;
    double cashback = 0.0;
    double gratuity = 0.0;
    double charitableDonation = 0.0;
    double surcharge = 0.0;
};

// Compares doubles exactly, without tolerance: a surcharge computed as 0.1 + 0.2 is unequal to one
// written as 0.3.
inline bool operator==(EftSettlementAmounts const& a, EftSettlementAmounts const& b)
{
    return a.currencyId == b.currencyId && a.amount == b.amount && a.cashback == b.cashback
        && a.gratuity == b.gratuity && a.charitableDonation == b.charitableDonation && a.surcharge == b.surcharge;
}
inline bool operator!=(EftSettlementAmounts const& a, EftSettlementAmounts const& b) { return !(a == b); }

} // namespace ServerClient
