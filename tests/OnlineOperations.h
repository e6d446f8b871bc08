/*
 * Holds a table of operations that tests can loop over without knowing any client. Each entry
 * pairs functions that build the gateway's success and refusal envelopes with a function that
 * makes the call through a new client, and one that gives the result expected when nothing was
 * answered. The clients return different result types, so the outcomeOf overloads reduce them to
 * one comparable value. A test can thus set an envelope as the gateway's reply, make the call and
 * compare the outcome.
 */
#pragma once

// The six online operations as the host calls them, each described once, so that a check made
// through one client is made through every client: the client and a sample request, the
// gateway's answers, the attempts, and what the host gets when no answer counted.

#include "EftSettlementRequestTestPayments.h"
#include "RecordingCommunicationsManager.h"
#include "TestMerchant.h"
#include "TransactionSummaryTestRecords.h"
#include "UploadTestSupport.h"

#include <GsoapAuthorizationServerClient.h>
#include <GsoapLogUploadServerClient.h>
#include <GsoapSettlementServerClient.h>
#include <GsoapTokenizationServerClient.h>
#include <GsoapTransactionSummaryServerClient.h>

#include <AuthorizationGatewayService.h>
#include <RemoteStorageGatewayService.h>
#include <SettlementGatewayService.h>
#include <SummaryGatewayService.h>
#include <TokenizationGatewayService.h>

#include <ostream>
#include <string>
#include <vector>

namespace OnlineOperations
{

// What the host reads of any operation's result.
struct HostOutcome
{
    // Zero, the success code, is only a starting value: outcomeOf sets all three members from the
    // result.
    int errorCode = 0;
    std::string errorMessage;
    std::string reference;

    // Compares all three members, so a result with the right code but a foreign message or
    // reference does not pass as equal.
    bool operator==(HostOutcome const& other) const
    {
        return errorCode == other.errorCode && errorMessage == other.errorMessage && reference == other.reference;
    }
};

// GoogleTest finds this by argument-dependent lookup and uses it in failure messages, so it has to
// stay in the namespace of the type it prints.
inline void PrintTo(HostOutcome const& outcome, std::ostream* out)
{
    *out << "{ErrorCode " << outcome.errorCode << ", ErrorMessage \"" << outcome.errorMessage << "\", Reference \""
         << outcome.reference << "\"}";
}

// Also takes results of classes derived from this message, such as the two upload results. The
// texts are copied, so the outcome stays valid after the result is gone.
inline HostOutcome outcomeOf(TransactionProcessor::Payments::AuthorizationBaseResponseMessage const& result)
{
    return {result.getErrorCode(), result.getErrorMessage(), result.getMerchantPaymentReference()};
}

// The settlement result needs an overload of its own, although its getters have the same names.
inline HostOutcome outcomeOf(ServerClient::EftSettlementResponse const& result)
{
    return {result.getErrorCode(), result.getErrorMessage(), result.getMerchantPaymentReference()};
}

// This result calls its reference getter getReference, which is why one template over all results
// would not do.
inline HostOutcome outcomeOf(ServerClient::TokenizationResponse const& result)
{
    return {result.getErrorCode(), result.getErrorMessage(), result.getReference()};
}

// The members are filled by position in the table below, so a change in their order has to be made
// in every entry too. The functions are plain pointers, so the lambdas given for them must not
// capture anything.
struct OnlineOperation
{
    char const* name;
    char const* path;
    // Settle and Tokenize have 1 here, the other four 3.
    int attempts;
    // Whether a final failure is reported to the host's communications manager (with 0).
    bool notifiesManager;
    // A successful answer whose text the host's result shows in `shown`: its ErrorMessage, or
    // its Reference where the host gets no message.
    std::string (*answerShowing)(std::string const& text);
    // A pointer to member, so that a test reads the right text with outcome.*operation.shown and
    // needs no branch for each operation.
    std::string HostOutcome::*shown;
    // An error answer (code 5) with the text in every text member the answer has.
    std::string (*refusalSaying)(std::string const& text);
    // One call of the operation's client with its sample request, as the host makes it.
    HostOutcome (*call)(RecordingCommunicationsManager& manager, std::string const& url);
    // What the host gets when no answer counted.
    HostOutcome (*unanswered)();
};

// Prints the name alone; otherwise GoogleTest would fall back to dumping the bytes of the entry.
inline void PrintTo(OnlineOperation const& operation, std::ostream* out) { *out << operation.name; }

// Shared by the refusals in the table, so a test can compare the host's code with this constant
// whichever operation it runs.
constexpr int kRefusalCode = 5;

// Takes the message before the reference. Both are strings, so swapped arguments would compile and
// only show up as wrong texts.
inline loopback::BaseAnswer baseAnswer(int errorCode, std::string const& message, std::string const& reference)
{
    loopback::BaseAnswer answer;
    answer.errorCode = errorCode;
    answer.errorMessage = message;
    answer.reference = reference;
    return answer;
}

// Makes an answer of a type derived from the common base: the base part is replaced as a whole,
// and members that the derived type adds keep their defaults.
template <typename Answer>
Answer answerWithBase(loopback::BaseAnswer const& base)
{
    Answer answer;
    // The cast is to a reference, so the assignment writes into the base part of this answer. A
    // cast to a value would change only a temporary copy.
    static_cast<loopback::BaseAnswer&>(answer) = base;
    return answer;
}

// The table is built on the first call and lives until the program ends, so callers may keep
// references to its entries.
inline std::vector<OnlineOperation> const& onlineOperations()
{
    using namespace ServerClient;
    static std::vector<OnlineOperation> const all = {
        {"Authorize", "/Authorization.svc", 3, true,
         [](std::string const& text) {
             // Only the text is set; the error code and all other members keep the defaults of the
             // answer type.
             loopback::AuthorizationAnswer approval;
             approval.errorMessage = text;
             return loopback::authorizeResponseEnvelope(approval);
         },
         &HostOutcome::errorMessage,
         [](std::string const& text) {
             loopback::AuthorizationAnswer declined;
             declined.errorCode = kRefusalCode;
             declined.errorMessage = text;
             declined.responseCode = "05";
             return loopback::authorizeResponseEnvelope(declined);
         },
         [](RecordingCommunicationsManager& manager, std::string const& url) {
             // The client is a temporary that lives to the end of this statement, long enough for
             // outcomeOf to copy what it needs. Each call gets a new client, so only the manager
             // carries state from one call to the next.
             return outcomeOf(GsoapAuthorizationServerClient(manager, url)
                                  .authorize(EftAuthorizationRequestTestPayments::fullPayment(), TestMerchant::kSignature));
         },
         [] { return outcomeOf(TransactionProcessor::Payments::ElectronicFundsTransfer::AuthorizationResult("pay-1")); }},
        {"Settle", "/SettlementEntryPointService.svc", 1, true,
         [](std::string const& text) {
             loopback::SettlementAnswer settled;
             settled.errorMessage = text;
             return loopback::settleResponseEnvelope(settled);
         },
         &HostOutcome::errorMessage,
         [](std::string const& text) {
             loopback::SettlementAnswer refused;
             refused.errorCode = kRefusalCode;
             refused.errorMessage = text;
             return loopback::settleResponseEnvelope(refused);
         },
         [](RecordingCommunicationsManager& manager, std::string const& url) {
             return outcomeOf(GsoapSettlementServerClient(manager, url)
                                  .settle(EftSettlementRequestTestPayments::settlementPayment(), TestMerchant::kSignature));
         },
         [] { return outcomeOf(EftSettlementResponse()); }},
        {"Tokenize", "/TokenizationEntryPointService.svc", 1, false,
         [](std::string const& text) {
             loopback::TokenizationAnswer tokenized;
             // Here the common part is a member called base, not a base class, so it is assigned
             // directly and answerWithBase is not used. The reference stays empty, as the text is
             // to show in the message.
             tokenized.base = baseAnswer(0, text, "");
             return loopback::tokenizeResponseEnvelope(tokenized);
         },
         &HostOutcome::errorMessage,
         [](std::string const& text) {
             loopback::TokenizationAnswer refused;
             // The text goes into both the message and the reference, so a check sees whichever of
             // them a client lets through.
             refused.base = baseAnswer(kRefusalCode, text, text);
             // Cleared so that the refusal carries no token.
             refused.merchantTokenId.clear();
             return loopback::tokenizeResponseEnvelope(refused);
         },
         [](RecordingCommunicationsManager& manager, std::string const& url) {
             return outcomeOf(GsoapTokenizationServerClient(manager, url)
                                  .tokenize(EftAuthorizationRequestTestPayments::fullPayment(), TestMerchant::kSignature));
         },
         [] { return outcomeOf(TokenizationResponse()); }},
        {"Submit", "/TransactionSummaryService.svc", 3, true,
         [](std::string const& text) {
             // The reference is a fixed value, so only the message varies with the text given.
             return loopback::submitResponseEnvelope(answerWithBase<loopback::SummaryAnswer>(baseAnswer(0, text, "TS-1")));
         },
         &HostOutcome::errorMessage,
         [](std::string const& text) {
             return loopback::submitResponseEnvelope(
                 answerWithBase<loopback::SummaryAnswer>(baseAnswer(kRefusalCode, text, text)));
         },
         [](RecordingCommunicationsManager& manager, std::string const& url) {
             // Kept in a named variable because several arguments are taken from the same set of
             // records and must stay valid during the call.
             auto records = TransactionSummaryTestRecords::sampleRecords();
             return outcomeOf(GsoapTransactionSummaryServerClient(manager, url)
                                  .submitTransactionSummary(records.summary, records.references(), records.receipts,
                                                            TestMerchant::kSignature));
         },
         [] { return outcomeOf(TransactionSummarySubmissionResponse()); }},
        {"Log", "/RemoteStorageRepository.svc", 3, true,
         [](std::string const& text) {
             // The message is left empty and the text goes into the reference, which is why this
             // entry alone names the reference as the member shown.
             return loopback::logResponseEnvelope(answerWithBase<loopback::RemoteStorageAnswer>(baseAnswer(0, "", text)));
         },
         &HostOutcome::reference,
         [](std::string const& text) {
             return loopback::logResponseEnvelope(
                 answerWithBase<loopback::RemoteStorageAnswer>(baseAnswer(kRefusalCode, text, text)));
         },
         [](RecordingCommunicationsManager& manager, std::string const& url) {
             return outcomeOf(GsoapLogUploadServerClient(manager, url).uploadLogEntryData(UploadTest::logDetails(), TestMerchant::kSignature));
         },
         [] { return outcomeOf(LogEntryDataUploadResponse()); }},
        {"Prognostic", "/RemoteStorageRepository.svc", 3, false,
         [](std::string const& text) {
             // Shares its path and answer type with Log, yet its text shows in the message and a
             // final failure is not reported to the manager.
             return loopback::prognosticResponseEnvelope(
                 answerWithBase<loopback::RemoteStorageAnswer>(baseAnswer(0, text, "prognostic-1")));
         },
         &HostOutcome::errorMessage,
         [](std::string const& text) {
             return loopback::prognosticResponseEnvelope(
                 answerWithBase<loopback::RemoteStorageAnswer>(baseAnswer(kRefusalCode, text, text)));
         },
         [](RecordingCommunicationsManager& manager, std::string const& url) {
             return outcomeOf(
                 GsoapLogUploadServerClient(manager, url).uploadPrognosticData(UploadTest::prognosticDetails(), TestMerchant::kSignature));
         },
         [] { return outcomeOf(PrognosticDataUploadResponse()); }},
    };
    // Returned by reference to the static table, so callers do not copy the six entries.
    return all;
}

} // namespace OnlineOperations
