#pragma once

#include <cstddef>
#include <string>

namespace ServerClient
{

// What the JSON forms of the summary and upload messages write in place of a secret or a
// piece of contact data: "*** <field> Removed ( Length <n> ***". Only the length survives.
std::string removedFieldText(char const* fieldName, std::size_t length);

} // namespace ServerClient
