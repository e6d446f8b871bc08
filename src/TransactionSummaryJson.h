#pragma once

#include "RapidJsonConfig.h"

#include <ElectronicReceipt.h>
#include <PaymentReceiptData.h>
#include <PaymentSummary.h>

#include <rapidjson/document.h>

// The objects the transaction summary request's JSON form is made of. Each is built with the
// given document allocator, every text copied into it.
namespace ServerClient
{

// "SettingId" and the lengths of the e-mail address and the mobile number, never the texts.
rapidjson::Value serializeElectronicReceipt(ElectronicReceipt const& receipt,
                                            rapidjson::MemoryPoolAllocator<rapidjson::CrtAllocator>& allocator);

// Every field of the record except its currency.
rapidjson::Value serializePaymentSummary(txn_storage::PaymentSummary const& payment,
                                         rapidjson::MemoryPoolAllocator<rapidjson::CrtAllocator>& allocator);

rapidjson::Value serializePaymentReceiptData(txn_storage::PaymentReceiptData const& receipt,
                                             rapidjson::MemoryPoolAllocator<rapidjson::CrtAllocator>& allocator);

} // namespace ServerClient
