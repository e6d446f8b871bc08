#include "CompactJson.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace ServerClient
{

std::ostream& writeCompactJson(std::ostream& out, rapidjson::Value const& value)
{
    rapidjson::StringBuffer buffer;
    // An answer may carry INF or NaN as its response time; without the flag the writer stops at
    // such a number and leaves half a form behind.
    rapidjson::Writer<rapidjson::StringBuffer, rapidjson::UTF8<>, rapidjson::UTF8<>, rapidjson::CrtAllocator,
                      rapidjson::kWriteNanAndInfFlag>
        writer(buffer);
    value.Accept(writer);
    return out.write(buffer.GetString(), static_cast<std::streamsize>(buffer.GetSize()));
}

} // namespace ServerClient
