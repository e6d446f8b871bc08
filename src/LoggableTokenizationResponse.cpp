/*
 * Gives a tokenization answer's JSON form for logging: error message and starred number are made
 * loggable in a copy, which is then streamed.
 */
#include "LoggableTokenizationResponse.h"

#include "LoggableGatewayText.h"

#include <sstream>

namespace ServerClient
{

std::string loggableJsonForm(TokenizationResponse const& response)
{
    TokenizationResponse loggable = response;
    loggable.setErrorMessage(loggableGatewayText(response.getErrorMessage()));
    loggable.setStarredPan(loggableGatewayText(response.getStarredPan()));
    std::ostringstream form;
    form << loggable;
    return form.str();
}

} // namespace ServerClient
