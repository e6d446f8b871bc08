/*
 * Uploads log entries and prognostic data, both through one template that performs a single
 * exchange and a constant record for each kind that supplies its conversions and operation.
 * sendWhileFailing drives the attempts, and a running response carries the outcome from one to the
 * next. Once they end, a success is copied field by field into the host's result, while a failure
 * is logged and the result returned with its defaults. The proxy and its engine context are shared
 * by both uploads.
 */
#include "GsoapLogUploadServerClientImpl.h"

#include "FinalFailure.h"
#include "GatewayAnswerLogLines.h"
#include "GsoapEngineSetup.h"
#include "GsoapExchange.h"
#include "LogMacros.h"
#include "LogUploadGsoapConversions.h"
#include "RequestAuthenticator.h"
#include "SendAttempts.h"

namespace ServerClient
{
namespace
{
using ServerClientBlob::ClientProxy;

// What differs between the two uploads in one attempt's exchange.
template <typename Request, typename Body, typename Answer, typename Running>
struct UploadExchange
{
    // Builds the wire body in the given context, which owns it until the exchange ends; null means
    // it could not be built.
    Body* (*createBody)(Request const&, soap*);
    int (ClientProxy::*operation)(char const*, char const*, Body*, Answer&);
    // Must copy what it keeps out of the answer, since the wire objects are released when the
    // attempt returns.
    Running (*convert)(Answer const&);
    char const* noBodyLine;
    // Logged at level 2 before each send, when set.
    char const* sendLine;
};

// The four template arguments tie body, answer and response types together, so pairing an
// operation with the wrong conversion does not compile.
UploadExchange<LogUploadRequest, ServerClientBlob::_Services__Log, ServerClientBlob::_Services__LogResponse,
               LogUploadResponse> const kLogExchange{
    createLogUploadGsoapRequest, &ClientProxy::Log, createLogUploadResponse,
    "GsoapLogUploadServerClientImpl::uploadLogEntryData : gsoapRequest null!", "LOG UPLOAD TX"};

// No send line here: the caller writes the whole request to the log before each attempt instead.
UploadExchange<PrognosticUploadRequest, ServerClientBlob::_Services__Prognostic,
               ServerClientBlob::_Services__PrognosticResponse, PrognosticUploadResponse> const kPrognosticExchange{
    createPrognosticUploadGsoapRequest, &ClientProxy::Prognostic, createPrognosticUploadResponse,
    "GsoapLogUploadServerClientImpl::uploadPrognosticData : gsoapRequest null!", nullptr};

// One attempt: the running response it leaves. A body that cannot be built sends nothing and
// leaves the response as it was; a failed exchange leaves the default one, which reports an
// error, whatever the engine read before it failed.
template <typename Request, typename Body, typename Answer, typename Running>
Running exchangeOnce(ClientProxy& proxy, Request const& request,
                     UploadExchange<Request, Body, Answer, Running> const& upload, Running const& running)
{
    // Comes before the body and the answer: locals are destroyed in reverse order, so the
    // context's objects are released last, on early returns and throws too.
    GsoapExchange exchange(proxy);
    Body* const body = upload.createBody(request, exchange.context());
    if (body == nullptr)
    {
        SC_LOG(0) << upload.noBodyLine;
        return running;
    }
    Answer answer;
    // Puts the members at their defaults before the engine reads into them, so an element the
    // gateway leaves out has a defined value at conversion.
    answer.soap_default(exchange.context());
    if (upload.sendLine != nullptr)
    {
        SC_LOG(2) << upload.sendLine;
    }
    if (!exchange.send(upload.operation, body, answer))
        return Running();
    return upload.convert(answer);
}
} // namespace

// The proxy takes its pointer from the member, not from the parameter of the same name, whose text
// may be gone once the constructor returns.
GsoapLogUploadServerClientImpl::GsoapLogUploadServerClientImpl(
    ExternalCommunications::IExternalCommunicationsManager& manager, std::string const& endpoint)
    : communicationsManager(manager), endpoint(endpoint), proxy(this->endpoint.c_str())
{
    setUpGsoapEngine(proxy.soap, this->endpoint, "GsoapLogUploadServerClientImpl");
}

GsoapLogUploadServerClientImpl::~GsoapLogUploadServerClientImpl() { proxy.destroy(); }

bool GsoapLogUploadServerClientImpl::connect()
{
    SC_LOG(2) << "GsoapLogUploadServerClientImpl::connect";
    // Uses the manager's separate upload connection call, while disconnecting goes through the
    // general one.
    return communicationsManager.connectForUpload();
}

void GsoapLogUploadServerClientImpl::disconnect()
{
    SC_LOG(2) << "GsoapLogUploadServerClientImpl::disconnect";
    communicationsManager.disconnect();
}

LogEntryDataUploadResponse GsoapLogUploadServerClientImpl::uploadLogEntryData(LogUploadDetails const& details,
                                                                              MerchantStoreSignature const& signature)
{
    // Kept apart from the running response: it is filled after a success and otherwise goes back
    // as constructed, so the error code of a failed upload reaches the log and the manager but not
    // this result.
    LogEntryDataUploadResponse result;
    LogUploadRequest request(details);
    RequestAuthenticator authenticator(signature, "RemoteLogEntryRequest");
    LogUploadResponse running;

    sendWhileFailing(
        running, authenticator,
        [&](int const attempt, AuthenticationDetails const& authDetails) {
            request.setSendAttempt(static_cast<unsigned int>(attempt));
            request.setAuthDetails(authDetails);
            // The running response goes in as well as out. If attempt 1 got an error answer and
            // the body of attempt 2 cannot be built, attempt 2 gives back the error of attempt 1.
            return exchangeOnce(proxy, request, kLogExchange, running);
        },
        [&](int) { logLogUploadRetry(running); });
    SC_LOG(2) << "LOG UPLOAD RX";

    if (running.hasError())
    {
        SC_LOG(0) << "ErrorCode: " << running.getErrorCode();
        notifyFinalFailure(communicationsManager, running.getErrorCode());
        logLogUploadFinalFailure(running);
        return result;
    }
    // The service's message stays out of the host's result.
    result.setErrorCode(running.getErrorCode());
    result.setMerchantPaymentReference(running.getMerchantPaymentReference());
    result.setResponseTime(running.getResponseTime());
    return result;
}

PrognosticDataUploadResponse
GsoapLogUploadServerClientImpl::uploadPrognosticData(PrognosticUploadDetails const& details,
                                                     MerchantStoreSignature const& signature)
{
    PrognosticDataUploadResponse result;
    PrognosticUploadRequest request(details);
    // Made once per upload, outside the attempts, with the request name that belongs to this
    // operation; the log upload passes a different one.
    RequestAuthenticator authenticator(signature, "PrognosticRequest");
    PrognosticUploadResponse running;

    sendWhileFailing(
        running, authenticator,
        [&](int const attempt, AuthenticationDetails const& authDetails) {
            // Number and details are set before the request is logged, so the log line shows what
            // this attempt sends.
            request.setSendAttempt(static_cast<unsigned int>(attempt));
            request.setAuthDetails(authDetails);
            // The request's JSON form writes the signature as its length only.
            SC_LOG(0) << request;
            return exchangeOnce(proxy, request, kPrognosticExchange, running);
        },
        [&](int) { logPrognosticUploadRetry(running); });

    if (running.hasError())
    {
        // Deliberately not reported to the manager, unlike a failed log upload.
        logPrognosticUploadFinalFailure(running);
        return result;
    }
    logPrognosticUploadSuccess(running);
    result.setErrorCode(running.getErrorCode());
    // Here the service's message does reach the host, which the log upload withholds.
    result.setErrorMessage(running.getErrorMessage());
    result.setMerchantPaymentReference(running.getMerchantPaymentReference());
    result.setResponseTime(running.getResponseTime());
    return result;
}

} // namespace ServerClient
