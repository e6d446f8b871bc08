/*
 * Reads single values out of the payment's card, EMV and amount records in the form that request
 * records hold: flags, ids, doubles and texts. The functions share no state and need no order of
 * calls. The header's templates are built on them: cardRecordOf takes its scheme id from
 * cardSchemeIdByProcessingLevel, and copyCryptogramDetails picks its record through
 * cryptogramDetailsOf before it converts the currency text.
 */
#include "PaymentRecordReaders.h"

#include <cstdlib>

namespace ServerClient
{

namespace Payments = TransactionProcessor::Payments;
namespace Eft = TransactionProcessor::Payments::ElectronicFundsTransfer;

namespace
{

// One template serves all three configuration types, which need only offer getCardSchemeId().
// nullText must not itself be null, since std::runtime_error reads it as a C string.
template <typename Configuration>
int cardSchemeIdOf(std::shared_ptr<Configuration> const& configuration, char const* nullText)
{
    if (!configuration)
        throw std::runtime_error(nullText);
    return configuration->getCardSchemeId();
}

} // namespace

bool isKnownCaptureMode(Payments::CaptureModeType const mode)
{
    // Compared as a number, so a value cast into the enumeration without a name there is tested
    // too: 0 and 8 both give false.
    auto const value = static_cast<std::int32_t>(mode);
    return value >= 1 && value <= 7;
}

CaptureModeChoice captureModeChoice(Payments::CaptureModeType const mode)
{
    using Mode = Payments::CaptureModeType;
    // Starts from the member defaults, card details on and the rest off, so each case sets only
    // what differs.
    CaptureModeChoice choice;
    switch (mode)
    {
    case Mode::IntegratedCircuitCard: choice.chipData = true; break;
    case Mode::Keyed: choice.cardholderAddress = true; break;
    case Mode::ContactlessEmv: choice.contactless = true; choice.chipData = true; break;
    case Mode::ContactlessMagneticStripeData: choice.contactless = true; break;
    // The one mode that turns the card details off: the token goes in their place.
    case Mode::AccountOnFile: choice.token = true; choice.cardDetails = false; break;
    default: break; // fallback, swipe and unknown modes: the card details alone
    }
    return choice;
}

int cardSchemeIdByProcessingLevel(Payments::CardDetails const& card, IinRangeConfigurationTexts const& texts)
{
    // Only the selected configuration is read, so a card of level 2 may lack the other two without
    // an error.
    switch (card.getProductProcessingLevel())
    {
    case 1:
        return cardSchemeIdOf(card.getIssuerIdentificationNumberRangeSchemeConfiguration(), texts.schemeIsNull);
    case 2:
        return cardSchemeIdOf(card.getIssuerIdentificationNumberRangeProductConfiguration(), texts.productIsNull);
    case 3:
        return cardSchemeIdOf(card.getIssuerIdentificationNumberRangeSubProductConfiguration(), texts.subProductIsNull);
    default:
        throw std::invalid_argument("product processing level out of range, = "
                                    + std::to_string(card.getProductProcessingLevel()));
    }
}

double majorUnitsOrZero(boost::optional<std::uint64_t> const& minorUnits, int const minorUnitExponent)
{
    // Tests for presence, not for value: a stored 0 still goes through the conversion.
    return minorUnits ? common::lowestDenominationToDouble(*minorUnits, minorUnitExponent) : 0.0;
}

std::shared_ptr<Eft::CryptogramDetails> cryptogramDetailsOf(Eft::EmvDetails const& emvDetails)
{
    auto original = emvDetails.getOriginalAuthorizationCryptogramDetails();
    return original ? original : emvDetails.getCryptogramDetails();
}

int cryptogramCurrencyCodeNumber(std::string const& text)
{
    // Base 10 is given explicitly because base 0 would take a leading zero for octal: "0826" would
    // stop at the 8 and give 0.
    return text.empty() ? 0 : static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
}

std::string cryptogramInformationDataText(std::uint8_t const cid)
{
    // The count-and-character constructor makes exactly one byte, so a cid of 0 is kept as a byte
    // and not taken for the end of a text.
    return toHexString(std::string(1, static_cast<char>(cid)), "");
}

} // namespace ServerClient
