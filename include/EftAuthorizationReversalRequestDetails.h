/*
 * Holds what is known about an earlier authorization, each item independently present or absent. A
 * new object starts with all fields empty, the setters fill or clear them one at a time, and
 * nothing here checks that the filled ones suffice to find the authorization. Equality takes
 * absence into account.
 */
#pragma once

#include <boost/date_time/posix_time/ptime.hpp>
#include <boost/optional.hpp>

#include <string>

namespace ServerClient
{

// Identifies the earlier authorization that a reversal undoes. Unlike the request's own
// setters, these take optionals and so can also clear a field.
class EftAuthorizationReversalRequestDetails
{
public:
    // Must be spelled out, because declaring the copy constructor below suppresses the implicit
    // default constructor.
    EftAuthorizationReversalRequestDetails() = default;
    // With the copy operations declared, the compiler generates no move operations, so std::move
    // on such an object still copies its strings.
    EftAuthorizationReversalRequestDetails(EftAuthorizationReversalRequestDetails const&) = default;
    EftAuthorizationReversalRequestDetails& operator=(EftAuthorizationReversalRequestDetails const&) = default;

    boost::optional<boost::posix_time::ptime> const& getAuthDateTimeUtcField() const { return authDateTimeUtc_; }
    boost::optional<std::string> const& getAcquirerReferenceDataField() const { return acquirerReferenceData_; }
    boost::optional<std::string> const& getAuthCodeField() const { return authCode_; }
    boost::optional<std::string> const& getEftPaymentIdField() const { return eftPaymentId_; }
    boost::optional<std::string> const& getIssuerScriptResultField() const { return issuerScriptResult_; }
    boost::optional<int> const& getStanField() const { return stan_; }
    // An empty optional says nothing about fraud, while a stored false is an explicit "no"; test
    // for presence first and then dereference.
    boost::optional<bool> const& getSuspectedFraudField() const { return suspectedFraud_; }

    void setAuthDateTimeUtcField(boost::optional<boost::posix_time::ptime> const& value) { authDateTimeUtc_ = value; }
    void setAcquirerReferenceDataField(boost::optional<std::string> const& value) { acquirerReferenceData_ = value; }
    void setAuthCodeField(boost::optional<std::string> const& value) { authCode_ = value; }
    void setEftPaymentIdField(boost::optional<std::string> const& value) { eftPaymentId_ = value; }
    void setIssuerScriptResultField(boost::optional<std::string> const& value) { issuerScriptResult_ = value; }
    // Passing boost::none empties the field, whereas passing 0 stores the number 0; the two are
    // different states for the getter and for operator==.
    void setStanField(boost::optional<int> const& value) { stan_ = value; }
    void setSuspectedFraudField(boost::optional<bool> const& value) { suspectedFraud_ = value; }

    // A friend because it reads the private fields directly. Two empty optionals are equal, but an
    // empty one never equals a filled one: a missing stan differs from a stan of 0.
    friend bool operator==(EftAuthorizationReversalRequestDetails const& a, EftAuthorizationReversalRequestDetails const& b)
    {
        return a.authDateTimeUtc_ == b.authDateTimeUtc_ && a.acquirerReferenceData_ == b.acquirerReferenceData_
            && a.authCode_ == b.authCode_ && a.eftPaymentId_ == b.eftPaymentId_
            && a.issuerScriptResult_ == b.issuerScriptResult_ && a.stan_ == b.stan_
            && a.suspectedFraud_ == b.suspectedFraud_;
    }
    friend bool operator!=(EftAuthorizationReversalRequestDetails const& a, EftAuthorizationReversalRequestDetails const& b)
    {
        return !(a == b);
    }

private:
    // Optional even though ptime has its own not-a-date-time state, so absence is tested in the
    // same way as for the other fields.
    boost::optional<boost::posix_time::ptime> authDateTimeUtc_;
    boost::optional<std::string> acquirerReferenceData_;
    boost::optional<std::string> authCode_;
    boost::optional<std::string> eftPaymentId_;
    boost::optional<std::string> issuerScriptResult_;
    boost::optional<int> stan_;
    boost::optional<bool> suspectedFraud_;
};

} // namespace ServerClient
