#pragma once

namespace TransactionProcessor::Payments
{

// An ISO 4217 currency as far as amounts need it: its numeric id and how many minor units
// make one major unit (as a power of ten).
class Currency
{
public:
    Currency() = default;
    Currency(int id, int minorUnitExponent) : id_(id), minorUnitExponent_(minorUnitExponent) {}

    int getId() const { return id_; }
    int getMinorUnitExponent() const { return minorUnitExponent_; }

    void setId(int id) { id_ = id; }
    void setMinorUnitExponent(int exponent) { minorUnitExponent_ = exponent; }

private:
    int id_ = 0;
    int minorUnitExponent_ = 2;
};

} // namespace TransactionProcessor::Payments
