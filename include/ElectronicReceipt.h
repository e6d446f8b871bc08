#pragma once

#include <TransactionSummary.h>

#include <cstdint>
#include <string>

namespace ServerClient
{

// The numbers are the gateway's. Other numbers can be stored; the wire conversion leaves
// them out of the request.
enum class ElectronicReceiptSetting : std::int32_t
{
    NoElectronicReceipt = 0,
    Email = 1,
    Sms = 2,
    EmailAndSms = 3
};

// The cardholder's choice of an electronic receipt and where to send it.
class ElectronicReceipt
{
public:
    ElectronicReceipt() = default;
    // Takes the setting and both contact texts only when the cardholder chose an electronic
    // receipt: with setting 0 no contact data leaves the terminal, whatever the record holds.
    // Not explicit: host code may initialise a receipt straight from a summary record.
    ElectronicReceipt(txn_storage::TransactionSummary const& summary);

    ElectronicReceiptSetting getSettingId() const { return settingId_; }
    void setSettingId(ElectronicReceiptSetting value) { settingId_ = value; }
    std::string const& getEmailAddress() const { return emailAddress_; }
    void setEmailAddress(std::string const& value) { emailAddress_ = value; }
    std::string const& getMobileNumber() const { return mobileNumber_; }
    void setMobileNumber(std::string const& value) { mobileNumber_ = value; }

private:
    ElectronicReceiptSetting settingId_ = ElectronicReceiptSetting::NoElectronicReceipt;
    std::string emailAddress_;
    std::string mobileNumber_;
};

} // namespace ServerClient
