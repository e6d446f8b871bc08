#pragma once

#include <MerchantStoreSignature.h>

#include <string>

// The merchant store every online test signs as; the loopback gateway's services are given the
// same key to check the signatures with.
namespace TestMerchant
{
inline std::string const kKey = "merchant-secret-key";
inline MerchantStoreSignature const kSignature{3456, 12, kKey};
} // namespace TestMerchant
