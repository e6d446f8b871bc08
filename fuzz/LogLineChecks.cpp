#include "LogLineChecks.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace AnswerFuzz
{
namespace
{

// The well-formed byte sequences of the Unicode standard (its table of well-formed UTF-8),
// by the range each byte after the first may take.
struct SequenceForm
{
    unsigned char firstFrom, firstTo;
    std::size_t length;
    unsigned char secondFrom, secondTo;
};

constexpr SequenceForm kSequenceForms[] = {
    {0x00, 0x7F, 1, 0, 0},       {0xC2, 0xDF, 2, 0x80, 0xBF}, {0xE0, 0xE0, 3, 0xA0, 0xBF},
    {0xE1, 0xEC, 3, 0x80, 0xBF}, {0xED, 0xED, 3, 0x80, 0x9F}, {0xEE, 0xEF, 3, 0x80, 0xBF},
    {0xF0, 0xF0, 4, 0x90, 0xBF}, {0xF1, 0xF3, 4, 0x80, 0xBF}, {0xF4, 0xF4, 4, 0x80, 0x8F},
};

struct CodePoint
{
    std::uint32_t value = 0;
    std::size_t length = 0; // 0: the bytes at that place are not well-formed UTF-8
};

CodePoint codePointAt(std::string const& text, std::size_t at)
{
    auto const byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    for (SequenceForm const& form : kSequenceForms)
    {
        if (byte(0) < form.firstFrom || byte(0) > form.firstTo)
            continue;
        if (at + form.length > text.size())
            return {};
        if (form.length == 1)
            return {byte(0), 1};
        if (byte(1) < form.secondFrom || byte(1) > form.secondTo)
            return {};
        std::uint32_t value = byte(0) & (0xFFu >> (form.length + 1));
        for (std::size_t i = 1; i < form.length; ++i)
        {
            if ((byte(i) & 0xC0) != 0x80)
                return {};
            value = (value << 6) | (byte(i) & 0x3Fu);
        }
        return {value, form.length};
    }
    return {};
}

bool isControl(std::uint32_t codePoint)
{
    return codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F) || codePoint == 0x2028 ||
           codePoint == 0x2029;
}

std::string hex(std::uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%04X", static_cast<unsigned>(value));
    return text;
}

// Why the text holds something a log line must not, or empty.
std::string faultOfCharacters(std::string const& text, bool rowBreaksAllowed)
{
    for (std::size_t at = 0; at < text.size();)
    {
        CodePoint const character = codePointAt(text, at);
        if (character.length == 0)
            return "malformed UTF-8 at byte " + std::to_string(at);
        if (isControl(character.value) && !(rowBreaksAllowed && character.value == '\n'))
            return "raw control U+" + hex(character.value) + " at byte " + std::to_string(at);
        at += character.length;
    }
    return {};
}

// The text without the notes that say a gateway text was cut ("... (cut, N bytes in all)").
std::string withoutCutNotes(std::string const& text)
{
    static std::string const opening = "... (cut, ";
    static std::string const closing = " bytes in all)";
    std::string out;
    std::size_t at = 0;
    for (std::size_t note = text.find(opening); note != std::string::npos; note = text.find(opening, at))
    {
        std::size_t digits = note + opening.size();
        while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9')
            ++digits;
        bool const isNote = digits > note + opening.size() && text.compare(digits, closing.size(), closing) == 0;
        std::size_t const next = isNote ? digits + closing.size() : note + 1;
        out.append(text, at, isNote ? note - at : next - at);
        at = next;
    }
    return out + text.substr(at);
}

std::size_t utf8Length(std::uint32_t codePoint) { return codePoint < 0x80 ? 1 : codePoint < 0x800 ? 2 : 3; }

bool isHex(std::string const& text, std::size_t at, std::size_t count)
{
    if (at + count > text.size())
        return false;
    for (std::size_t i = at; i < at + count; ++i)
        if (std::isxdigit(static_cast<unsigned char>(text[i])) == 0)
            return false;
    return true;
}

// How many bytes of the gateway's texts the shown text stands for: each escape a loggable text
// is written with ("\\\\", "\\n", "\\r", "\\t", "\\xHH", "\\uHHHH") stands for the bytes it
// replaced, any other byte for itself. Cut notes stand for nothing.
std::size_t shownBytes(std::string const& shown)
{
    std::string const text = withoutCutNotes(shown);
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size();)
    {
        std::size_t step = 1;
        std::size_t stands = 1;
        if (text[at] == '\\' && at + 1 < text.size())
        {
            char const kind = text[at + 1];
            if (kind == '\\' || kind == 'n' || kind == 'r' || kind == 't')
                step = 2;
            else if (kind == 'x' && isHex(text, at + 2, 2))
                step = 4;
            else if (kind == 'u' && isHex(text, at + 2, 4))
            {
                step = 6;
                stands = utf8Length(static_cast<std::uint32_t>(std::stoul(text.substr(at + 2, 4), nullptr, 16)));
            }
        }
        count += stands;
        at += step;
    }
    return count;
}

std::string faultOfShownText(std::string const& shown, std::size_t texts, char const* where)
{
    std::size_t const bytes = shownBytes(shown);
    if (bytes > texts * kShownGatewayTextBytes)
        return std::string(where) + " shows " + std::to_string(bytes) + " bytes of gateway text, more than the cut";
    return {};
}

void appendUtf8(std::string& out, std::uint32_t codePoint)
{
    if (codePoint < 0x80)
        out += static_cast<char>(codePoint);
    else if (codePoint < 0x800)
    {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
    else if (codePoint < 0x10000)
    {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
    else
    {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

// The JSON string that starts at `at` (its opening quote), unescaped; `at` is left after its
// closing quote. False when the string is not closed or holds a broken escape.
bool readJsonString(std::string const& json, std::size_t& at, std::string& value)
{
    for (++at; at < json.size(); ++at)
    {
        char const c = json[at];
        if (c == '"')
        {
            ++at;
            return true;
        }
        if (c != '\\')
        {
            value += c;
            continue;
        }
        if (++at >= json.size())
            return false;
        switch (json[at])
        {
        case '"': value += '"'; break;
        case '\\': value += '\\'; break;
        case '/': value += '/'; break;
        case 'b': value += '\b'; break;
        case 'f': value += '\f'; break;
        case 'n': value += '\n'; break;
        case 'r': value += '\r'; break;
        case 't': value += '\t'; break;
        case 'u':
        {
            if (!isHex(json, at + 1, 4))
                return false;
            auto codePoint = static_cast<std::uint32_t>(std::stoul(json.substr(at + 1, 4), nullptr, 16));
            at += 4;
            if (codePoint >= 0xD800 && codePoint <= 0xDBFF && json.compare(at + 1, 2, "\\u") == 0 &&
                isHex(json, at + 3, 4))
            {
                auto const low = static_cast<std::uint32_t>(std::stoul(json.substr(at + 3, 4), nullptr, 16));
                if (low >= 0xDC00 && low <= 0xDFFF)
                {
                    codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (low - 0xDC00);
                    at += 6;
                }
            }
            if (codePoint >= 0xD800 && codePoint <= 0xDFFF)
                return false;
            appendUtf8(value, codePoint);
            break;
        }
        default: return false;
        }
    }
    return false;
}

// In a JSON form every string may be a gateway text, and each must be one as the loggable
// filter leaves it: the JSON writer's own escapes hide no control.
std::string faultOfJsonForm(std::string const& line)
{
    for (std::size_t at = line.find('"'); at != std::string::npos; at = line.find('"', at))
    {
        std::string value;
        if (!readJsonString(line, at, value))
            return "a JSON string that is not closed or holds a broken escape";
        if (std::string fault = faultOfCharacters(value, false); !fault.empty())
            return "once unescaped, a JSON string holds " + fault;
        if (std::string fault = faultOfShownText(value, 1, "a JSON string"); !fault.empty())
            return fault;
    }
    return {};
}

// The host's fault printer writes three rows, each ended by a line break:
//   SOAP 1.1 fault <code>[<subcode>]     (or "Error <n> fault ..." for the engine's own errors)
//   "<fault string>"
//   Detail: <detail>
// The first row holds two texts, the others one each; no text may add a row.
std::string faultOfFaultReport(std::string const& report)
{
    std::vector<std::string> rows;
    std::size_t at = 0;
    for (std::size_t end = report.find('\n'); end != std::string::npos; end = report.find('\n', at))
    {
        rows.push_back(report.substr(at, end - at));
        at = end + 1;
    }
    if (at != report.size() || rows.size() != 3)
        return "a fault report of " + std::to_string(rows.size()) + " rows, or one not ended by a line break";
    std::size_t const codeAt = rows[0].find(" fault ");
    if ((rows[0].rfind("SOAP 1.", 0) != 0 && rows[0].rfind("Error ", 0) != 0) || codeAt == std::string::npos)
        return "a fault report whose first row is not the printer's";
    if (rows[1].size() < 2 || rows[1].front() != '"' || rows[1].back() != '"')
        return "a fault report whose fault string is not quoted";
    if (rows[2].rfind("Detail: ", 0) != 0)
        return "a fault report without its detail row";
    if (std::string fault = faultOfShownText(rows[0].substr(codeAt + 7), 2, "the fault code row"); !fault.empty())
        return fault;
    if (std::string fault = faultOfShownText(rows[1].substr(1, rows[1].size() - 2), 1, "the fault string");
        !fault.empty())
        return fault;
    return faultOfShownText(rows[2].substr(8), 1, "the fault detail");
}

enum class Layout
{
    OneText,     // everything after the prefix is one gateway text
    JsonForm,    // an answer's JSON form
    FaultReport, // the host's LogGsoapError line
};

struct LineForm
{
    char const* prefix;
    Layout layout;
};

// The lines that carry gateway texts, as the clients write them.
LineForm const kLineForms[] = {
    {"gSOAP error ", Layout::FaultReport},
    {"GsoapAuthorizationProxy::authorize, response has error : ", Layout::OneText},
    {"GsoapSettlementProxy::settle, response has error : ", Layout::OneText},
    {"GsoapTokenizationProxy::tokenize, response has error : ", Layout::JsonForm},
    {"TOKENIZATION RX: {", Layout::JsonForm},
    {"GsoapTransactionSummaryServerClient::submitTransactionSummary error, attempting retry. ErrorMessage = ",
     Layout::OneText},
    {"Invalid transaction summary result returned : ", Layout::JsonForm},
    {"GsoapLogUploadServerClientImpl::uploadLogEntryData error, attempting retry. ErrorMessage = ", Layout::OneText},
    {"Invalid log upload result returned : ", Layout::JsonForm},
    {"GsoapLogUploadServerClientImpl::uploadPrognosticData error, attempting retry. BadReponse = ", Layout::OneText},
    {"Invalid prognostic upload result returned : ", Layout::JsonForm},
    {"{\"PrognosticUploadResponse\":", Layout::JsonForm},
};

} // namespace

bool isWellFormedUtf8(std::string const& text)
{
    for (std::size_t at = 0; at < text.size();)
    {
        std::size_t const length = codePointAt(text, at).length;
        if (length == 0)
            return false;
        at += length;
    }
    return true;
}

std::string faultOfLogLine(std::string const& line)
{
    for (LineForm const& form : kLineForms)
    {
        std::string const prefix = form.prefix;
        if (line.compare(0, prefix.size(), prefix) != 0)
            continue;
        switch (form.layout)
        {
        case Layout::OneText:
            if (std::string fault = faultOfCharacters(line, false); !fault.empty())
                return fault;
            return faultOfShownText(line.substr(prefix.size()), 1, "the line");
        case Layout::JsonForm:
            // Tokenization's form is written over several rows; JSON keeps line breaks out of
            // its strings, which are checked on their own.
            if (std::string fault = faultOfCharacters(line, true); !fault.empty())
                return fault;
            return faultOfJsonForm(line);
        case Layout::FaultReport:
        {
            if (std::string fault = faultOfCharacters(line, true); !fault.empty())
                return fault;
            std::size_t const report = line.find(": ");
            if (report == std::string::npos)
                return "a gSOAP error line without its fault report";
            return faultOfFaultReport(line.substr(report + 2));
        }
        }
    }
    if (std::string fault = faultOfCharacters(line, false); !fault.empty())
        return fault;
    return faultOfShownText(line, 1, "the line");
}

} // namespace AnswerFuzz
