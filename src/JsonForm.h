#pragma once

#include "RapidJsonConfig.h"

#include <rapidjson/document.h>

#include <ostream>

namespace ServerClient
{

// Writes {"<className>":<object>} into the stream with RapidJSON's compact writer: no white
// space, no line end. `object` must have been built with the document's allocator; the
// document becomes that one-member object.
std::ostream& writeJsonForm(std::ostream& out, char const* className, rapidjson::Value& object,
                            rapidjson::Document& document);

} // namespace ServerClient
