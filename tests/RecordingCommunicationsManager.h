#pragma once

#include <CapturingLogSink.h>
#include <IExternalCommunicationsManager.h>

#include <cstddef>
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
        if (watchedLog != nullptr)
            lastFailureAtLine = watchedLog->lines().size();
    }

    bool connectResult = true;
    int connects = 0;
    int uploadConnects = 0;
    int disconnects = 0;
    std::vector<int> failures;
    // With a log to watch, how many lines it held when the last failure was reported: the
    // place of the report among the client's lines.
    CapturingLogSink const* watchedLog = nullptr;
    std::optional<std::size_t> lastFailureAtLine;
};
