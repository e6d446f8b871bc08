#include "JsonForm.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace ServerClient
{

std::ostream& writeCompactJson(std::ostream& out, rapidjson::Value const& value)
{
    rapidjson::StringBuffer buffer;
    // The default flags (RapidJsonConfig.h) write a NaN or an infinity, e.g. an answer's response
    // time, as such; otherwise the writer would stop there and leave half a form behind.
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return out.write(buffer.GetString(), static_cast<std::streamsize>(buffer.GetSize()));
}

std::ostream& writeJsonForm(std::ostream& out, char const* className, rapidjson::Value& object,
                            rapidjson::Document& document)
{
    document.SetObject();
    document.AddMember(rapidjson::StringRef(className), object, document.GetAllocator());
    return writeCompactJson(out, document);
}

} // namespace ServerClient
