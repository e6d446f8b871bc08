/*
 * Builds JSON log forms of answers in two steps: the gateway's texts are escaped and cut in a
 * copy, then the copy is streamed through its own operator<<. Three answer types share one
 * template; tokenization has its own overload.
 */
#include "LoggableJsonForm.h"

#include "LoggableGatewayText.h"

#include <sstream>

namespace ServerClient
{
namespace
{

// Must be given the copy with loggable texts, as it escapes nothing itself.
template <typename Response>
std::string jsonFormOf(Response const& response)
{
    std::ostringstream form;
    form << response;
    return form.str();
}

// The texts every answer shares: both are the gateway's.
template <typename Response>
std::string jsonFormWithLoggableCommonTexts(Response const& response)
{
    Response loggable = response;
    loggable.setMerchantPaymentReference(loggableGatewayText(response.getMerchantPaymentReference()));
    loggable.setErrorMessage(loggableGatewayText(response.getErrorMessage()));
    return jsonFormOf(loggable);
}

} // namespace

// Treats the starred number where the shared template treats the payment reference. A line feed in
// a text becomes \n here, and the JSON writer then doubles that backslash.
std::string loggableJsonForm(TokenizationResponse const& response)
{
    TokenizationResponse loggable = response;
    loggable.setErrorMessage(loggableGatewayText(response.getErrorMessage()));
    loggable.setStarredPan(loggableGatewayText(response.getStarredPan()));
    return jsonFormOf(loggable);
}

std::string loggableJsonForm(TransactionSummaryResponse const& response) { return jsonFormWithLoggableCommonTexts(response); }

std::string loggableJsonForm(LogUploadResponse const& response) { return jsonFormWithLoggableCommonTexts(response); }

std::string loggableJsonForm(PrognosticUploadResponse const& response) { return jsonFormWithLoggableCommonTexts(response); }

} // namespace ServerClient
