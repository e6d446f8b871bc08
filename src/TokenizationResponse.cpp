#include "TokenizationResponse.h"

#include "TokenizationJson.h"

namespace ServerClient
{

template <class Archive>
void TokenizationResponse::save(Archive& archive) const
{
    // The token stands for the card wherever the merchant stores it, so only its length is shown.
    archive(cereal::make_nvp("ErrorCode", errorCode_), cereal::make_nvp("ErrorMessage", errorMessage_),
            cereal::make_nvp("ResponseTime", responseTime_),
            cereal::make_nvp("MerchantTokenId",
                             tokenizationRemovedText("MerhcantToken", merchantTokenId_.size()) + " ***"),
            cereal::make_nvp("BaseCardSchemeId", baseCardSchemeId_), cereal::make_nvp("StarredPan", starredPan_));
}

template void TokenizationResponse::save<cereal::JSONOutputArchive>(cereal::JSONOutputArchive&) const;

std::ostream& operator<<(std::ostream& stream, TokenizationResponse const& response)
{
    return stream << tokenizationJsonDocument("TokenizationResponse", response);
}

} // namespace ServerClient
