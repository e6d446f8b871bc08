/*
 * Keeps six terminal texts by value and compares them as a set, so that two descriptions of a
 * terminal can be told apart without interpreting a tag. The setters take the texts unchecked.
 */
#pragma once

#include <string>

namespace TransactionProcessor::Payments::ElectronicFundsTransfer
{

// The terminal's EMV capabilities and attributes, as hexadecimal texts of the EMV tags.
class PaymentDeviceDetails
{
public:
    // Returns a copy, as the getters below do, so the result stays valid after a later set call or
    // the object's end.
    std::string getTerminalAttributes() const { return terminalAttributes_; }
    std::string getTerminalAttributesUsed() const { return terminalAttributesUsed_; }
    std::string getEmvTerminalCapabilities() const { return emvTerminalCapabilities_; }
    std::string getEmvTerminalCapabilitiesUsed() const { return emvTerminalCapabilitiesUsed_; }
    std::string getPointOfInteractionCapabilities() const { return pointOfInteractionCapabilities_; }
    std::string getTerminalType() const { return terminalType_; }

    void setTerminalAttributes(std::string value) { terminalAttributes_ = std::move(value); }
    void setTerminalAttributesUsed(std::string value) { terminalAttributesUsed_ = std::move(value); }
    void setEmvTerminalCapabilities(std::string value) { emvTerminalCapabilities_ = std::move(value); }
    void setEmvTerminalCapabilitiesUsed(std::string value) { emvTerminalCapabilitiesUsed_ = std::move(value); }
    void setPointOfInteractionCapabilities(std::string value) { pointOfInteractionCapabilities_ = std::move(value); }
    void setTerminalType(std::string value) { terminalType_ = std::move(value); }

    // Compares the texts character by character, not the bytes they spell: "E0F8" and "e0f8" count
    // as different, and so do an empty text and "00". A new field must be added here, or a change
    // in it goes unnoticed.
    friend bool operator==(PaymentDeviceDetails const& a, PaymentDeviceDetails const& b)
    {
        return a.terminalAttributes_ == b.terminalAttributes_ && a.terminalAttributesUsed_ == b.terminalAttributesUsed_
            && a.emvTerminalCapabilities_ == b.emvTerminalCapabilities_
            && a.emvTerminalCapabilitiesUsed_ == b.emvTerminalCapabilitiesUsed_
            && a.pointOfInteractionCapabilities_ == b.pointOfInteractionCapabilities_
            && a.terminalType_ == b.terminalType_;
    }
    // Defined through ==, so the two cannot disagree.
    friend bool operator!=(PaymentDeviceDetails const& a, PaymentDeviceDetails const& b) { return !(a == b); }

private:
    std::string terminalAttributes_;
    std::string terminalAttributesUsed_;
    std::string emvTerminalCapabilities_;
    std::string emvTerminalCapabilitiesUsed_;
    std::string pointOfInteractionCapabilities_;
    std::string terminalType_;
};

} // namespace TransactionProcessor::Payments::ElectronicFundsTransfer
