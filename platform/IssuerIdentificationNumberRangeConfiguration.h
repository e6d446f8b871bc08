#pragma once

namespace TransactionProcessor::Payments
{

// What the terminal's card table says about the IIN range a card falls in. The table is
// matched at three depths (scheme, product, sub-product); the card's product processing
// level tells which match governs its processing.
class IssuerIdentificationNumberRangeConfiguration
{
public:
    explicit IssuerIdentificationNumberRangeConfiguration(int cardSchemeId = 0) : cardSchemeId_(cardSchemeId) {}
    virtual ~IssuerIdentificationNumberRangeConfiguration() = default;
    IssuerIdentificationNumberRangeConfiguration(IssuerIdentificationNumberRangeConfiguration const&) = default;
    IssuerIdentificationNumberRangeConfiguration& operator=(IssuerIdentificationNumberRangeConfiguration const&) = default;

    int getCardSchemeId() const { return cardSchemeId_; }
    void setCardSchemeId(int id) { cardSchemeId_ = id; }

private:
    int cardSchemeId_;
};

class IssuerIdentificationNumberRangeSchemeConfiguration : public IssuerIdentificationNumberRangeConfiguration
{
public:
    using IssuerIdentificationNumberRangeConfiguration::IssuerIdentificationNumberRangeConfiguration;
};

class IssuerIdentificationNumberRangeProductConfiguration : public IssuerIdentificationNumberRangeConfiguration
{
public:
    using IssuerIdentificationNumberRangeConfiguration::IssuerIdentificationNumberRangeConfiguration;
};

class IssuerIdentificationNumberRangeSubProductConfiguration : public IssuerIdentificationNumberRangeConfiguration
{
public:
    using IssuerIdentificationNumberRangeConfiguration::IssuerIdentificationNumberRangeConfiguration;
};

} // namespace TransactionProcessor::Payments
