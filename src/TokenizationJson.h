#pragma once

#include "RapidJsonConfig.h"

#include <cereal/archives/json.hpp>

#include <cstddef>
#include <sstream>
#include <string>

// The JSON forms of the tokenization messages: cereal's pretty JSON of one top-level member,
// and the text that stands in for a secret.
namespace ServerClient
{

// "*** <field> Removed ( Length <n> )": only the byte length survives, so the text holds
// nothing of the value, whatever it contains. The tokenization service's log readers know
// this form; it is not the one the other services' forms use.
std::string tokenizationRemovedText(char const* fieldName, std::size_t length);

// {"<name>": <the value's own object>} with cereal's default options, complete (the archive
// closes the outer object when it goes away), with no line end after the last "}".
template <typename Message>
std::string tokenizationJsonDocument(char const* name, Message const& message)
{
    std::ostringstream text;
    {
        cereal::JSONOutputArchive archive(text);
        archive(cereal::make_nvp(name, message));
    }
    return text.str();
}

} // namespace ServerClient
