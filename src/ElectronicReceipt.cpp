/*
 * Takes receipt setting and contact data from a transaction summary; with setting 0 the address
 * and number are ignored.
 */
#include "ElectronicReceipt.h"

namespace ServerClient
{

ElectronicReceipt::ElectronicReceipt(txn_storage::TransactionSummary const& summary)
{
    if (summary.electronicReceiptSetting == 0)
        return;
    settingId_ = static_cast<ElectronicReceiptSetting>(summary.electronicReceiptSetting);
    emailAddress_ = summary.emailAddress;
    mobileNumber_ = summary.mobileNumber;
}

} // namespace ServerClient
