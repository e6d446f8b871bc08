#pragma once

#include <string>

// The merchant store's signing credentials. The key only ever goes to the signature
// function: there is deliberately no stream operator.
struct MerchantStoreSignature
{
    int merchantStoreId = 0;
    int merchantSignatureKeyId = 0;
    std::string key;
};
