#pragma once

#include "RapidJsonConfig.h"

#include <rapidjson/document.h>

#include <ostream>

namespace ServerClient
{

// Writes the value with RapidJSON's compact writer (no white space, no line end) and inserts
// the text into the stream with a single write, so a log statement holds the whole form or
// nothing.
std::ostream& writeCompactJson(std::ostream& out, rapidjson::Value const& value);

// Writes {"<className>":<object>} the same way. `object` must have been built with the
// document's allocator; the document becomes that one-member object.
std::ostream& writeJsonForm(std::ostream& out, char const* className, rapidjson::Value& object,
                            rapidjson::Document& document);

} // namespace ServerClient
