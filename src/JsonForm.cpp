#include "JsonForm.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace ServerClient
{

std::ostream& writeJsonForm(std::ostream& out, char const* className, rapidjson::Value& object,
                            rapidjson::Document& document)
{
    document.SetObject();
    document.AddMember(rapidjson::StringRef(className), object, document.GetAllocator());
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    document.Accept(writer);
    return out.write(buffer.GetString(), static_cast<std::streamsize>(buffer.GetSize()));
}

} // namespace ServerClient
