#pragma once

namespace ServerClient
{

// A settlement that asks for the payment's reversal: its presence is the whole message.
struct EftSettlementReversalRequestDetails
{
};

inline bool operator==(EftSettlementReversalRequestDetails const&, EftSettlementReversalRequestDetails const&) { return true; }
inline bool operator!=(EftSettlementReversalRequestDetails const&, EftSettlementReversalRequestDetails const&) { return false; }

} // namespace ServerClient
