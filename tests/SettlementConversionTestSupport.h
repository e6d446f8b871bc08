#pragma once

// The settlement conversions seen through the engine: a request model written by the client
// proxy's own Settle operation, and gateway answers read by it, both exchanged as text.

#include "WrittenWireRequest.h"

#include "ConvertToGsoapSettlementRequest.h"
#include "ServerClientBlobClientProxy.h"

#include <EftSettlementRequest.h>

namespace SettlementConversionTest
{

// The Settle call as WrittenWireRequest needs it.
struct SettleOperation
{
    using Model = ServerClient::EftSettlementRequest;
    using Wire = ServerClientBlob::SettlementEntryPoint__SettlementRequest;
    using Answer = ServerClientBlob::_Services__SettleResponse;
    static Wire* convert(Model const& model, soap* context) { return ServerClient::createGsoapSettlementRequest(model, context); }
    static constexpr int (ServerClientBlob::ClientProxy::*operation)(ServerClientBlob::_Services__Settle*, Answer&) =
        &ServerClientBlob::ClientProxy::Settle;
    static constexpr char const* operationElement = "Settle";
    static constexpr char const* answerElement = "SettleResponse";
};

using WrittenSettlement = WireTest::WrittenWireRequest<SettleOperation>;

} // namespace SettlementConversionTest
