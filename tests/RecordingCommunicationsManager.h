#pragma once

#include <IExternalCommunicationsManager.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

// The host's communications manager as the tests see it: remembers what the clients asked.
class RecordingCommunicationsManager : public ExternalCommunications::IExternalCommunicationsManager
{
public:
    bool connect() override
    {
        ++connects;
        return connectResult;
    }
    bool connectForUpload() override
    {
        ++uploadConnects;
        return connectResult;
    }
    void disconnect() override { ++disconnects; }
    void reportFailure(int reason) override
    {
        failures.push_back(reason);
        if (logLineCount)
            lastFailureAtLine = logLineCount();
    }

    bool connectResult = true;
    int connects = 0;
    int uploadConnects = 0;
    int disconnects = 0;
    std::vector<int> failures;
    // With the count of a log's lines to watch, how many it held when the last failure was
    // reported: the place of the report among the client's lines. (A count, not the log itself:
    // a host on a platform of its own has no capturing log.)
    std::function<std::size_t()> logLineCount;
    std::optional<std::size_t> lastFailureAtLine;
};
