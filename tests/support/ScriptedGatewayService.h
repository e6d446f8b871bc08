#pragma once

#include "GatewayNamespaces.h"
#include "GatewayReply.h"
#include "RecordedRequest.h"
#include "SignedRequest.h"

#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace loopback
{

// Requests whose signature does not verify are answered with this error code.
inline constexpr int kBadSignatureErrorCode = 401;

// One operation of the gateway: checks each request's signature, answers with the next scripted
// answer (or the default one), and keeps what it read. `Answer` is a service's answer record; the
// service gives how one is written as an envelope, and how it is turned into a refusal when the
// signature does not verify. Use handler() as the gateway's handler, or route() several.
template <typename Answer>
class ScriptedGatewayService
{
public:
    struct Rendering
    {
        std::function<std::string(Answer const&, GatewayNamespaces const&)> envelope;
        std::function<void(Answer&)> refuseSignature;
        // Applied to every answer before it is written (e.g. a counter the gateway assigns).
        std::function<void(Answer&)> stamp;
    };

    ScriptedGatewayService(std::string merchantKey, Rendering rendering, GatewayNamespaces namespaces = buildNamespaces())
        : merchantKey_(std::move(merchantKey)), rendering_(std::move(rendering)), namespaces_(std::move(namespaces))
    {
    }

    void script(Answer answer)
    {
        std::lock_guard<std::mutex> const lock(mutex_);
        script_.push_back(std::move(answer));
    }

    // The answer while nothing is scripted; a default-made Answer unless told otherwise.
    void answerByDefault(Answer answer)
    {
        std::lock_guard<std::mutex> const lock(mutex_);
        default_ = std::move(answer);
    }

    GatewayReply answer(RecordedRequest const& request)
    {
        SignedRequestFacts const facts = readSignedRequest(request, merchantKey_, namespaces_);
        Answer answer;
        {
            std::lock_guard<std::mutex> const lock(mutex_);
            if (!script_.empty())
            {
                answer = std::move(script_.front());
                script_.pop_front();
            }
            else
                answer = default_;
            if (rendering_.stamp)
                rendering_.stamp(answer);
            seen_.push_back(facts);
        }
        if (!facts.signatureValid)
            rendering_.refuseSignature(answer);
        GatewayReply reply;
        reply.body = rendering_.envelope(answer, namespaces_);
        return reply;
    }

    std::function<GatewayReply(RecordedRequest const&)> handler()
    {
        return [this](RecordedRequest const& request) { return answer(request); };
    }

    std::vector<SignedRequestFacts> seen() const
    {
        std::lock_guard<std::mutex> const lock(mutex_);
        return seen_;
    }

    GatewayNamespaces const& namespaces() const { return namespaces_; }

private:
    std::string const merchantKey_;
    Rendering const rendering_;
    GatewayNamespaces const namespaces_;
    mutable std::mutex mutex_;
    std::deque<Answer> script_;
    Answer default_{};
    std::vector<SignedRequestFacts> seen_;
};

// A gateway handler that hands each request to the operation its SOAP action names, e.g.
// {{"Authorize", authorization.handler()}, {"Settle", settlement.handler()}}; any other
// operation gets an HTTP 404.
std::function<GatewayReply(RecordedRequest const&)>
routeByOperation(std::map<std::string, std::function<GatewayReply(RecordedRequest const&)>> operations);

// The common members of every answer, as the services write them.
struct BaseAnswer
{
    std::optional<int> errorCode = 0; // no value: the element is left out
    std::string errorMessage;         // empty: written as nil
    std::string reference;            // empty: written as nil
    double responseTime = 0.125;
};

// "<operation>Response" holding "<operation>Result" of the given xsi:type in a SOAP 1.1
// envelope, written as a data-contract SOAP service writes it: default namespace on the operation elements,
// prefixes of its own (a: messaging, i: XMLSchema-instance, plus `prefixes` as prefix and area
// path), i:nil for empty members. `ownMembers` follow the base members, already written with
// those prefixes.
std::string dataContractAnswerEnvelope(std::string const& operation, std::string const& resultType,
                                 std::vector<std::pair<std::string, std::string>> const& prefixes,
                                 BaseAnswer const& base, std::string const& ownMembers,
                                 GatewayNamespaces const& namespaces);

// One element of an answer: nil when the text is empty, escaped otherwise.
std::string textElement(std::string const& name, std::string const& value);

} // namespace loopback
